// SPDX-License-Identifier: MIT
#include "themes/gradient/ZVXNexosXTheme.h"

#include "framework/ZVXClipGuard.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"
#include "themes/gradient/ZVXAthenShared.h"

namespace zvx {

namespace {

// Draws items, edit buttons, check boxes, captions and floating borders over the Nexos2 base, with
// blue scheme gradients for hot parts and grey or silver glass for buttons. This helper is the
// shared blue fill behind hot and selected states. The constructor fills the colour cache, and the
// painters then combine it with Settings and fixed greys. Most shapes are built in layers, a fill
// one pixel inside and then one or more outlines at full size, so the order of the calls decides
// which pixels remain visible.
void Blue(Canvas& Canvas, const TRect& R) { SchemeGradientFillLight(Canvas, R, true, true); }

TNexosSettings MakeNexosXSettings() {
  TNexosSettings s;
  // The caption settings are not consulted by this theme's own painting;
  // the flat values make the shared caption painters draw flat bars.
  s.GradientCaptions = false;
  s.CaptionTextGlow = false;
  s.DottedSizeGrip = false;  // the size grip is always the line grip
  // The bytes run blue, green, red from high to low, so this is R 32, G 144, B 208.
  s.BaseColor = 0x00D09020;
  return s;
}

}  // namespace

const TNexosSettings& TZVXNexosXTheme::NexosXSettings() {
  static const TNexosSettings settings = MakeNexosXSettings();
  return settings;
}

TNexosClassResources& TZVXNexosXTheme::NexosXResources() {
  static thread_local TNexosClassResources resources;
  return resources;
}

TZVXNexosXTheme::TZVXNexosXTheme(const std::string& Name)
    : TZVXNexos2Theme(Name, NexosXSettings(), NexosXResources()) {
  SetupColorCache();
}

std::unique_ptr<TZVXTheme> CreateNexosXTheme(const std::string& Name) {
  return std::make_unique<TZVXNexosXTheme>(Name);
}

// ---- Colour cache -------------------------------------------------------------------------------

void TZVXNexosXTheme::SetupButtonColors() {
  TZVXNexos2Theme::SetupButtonColors();
  // Column 1 is text. Row 2 copies row 0 after the base has filled both, so hovering does not
  // change the text colour there.
  Cache.ButtonColors[2][1] = Cache.ButtonColors[0][1];
  Cache.ButtonColors[4][1] = clBlack;
}

void TZVXNexosXTheme::SetupFixedMixes() {
  // GripLineColor is copied here and not looked up at paint time, so it must already hold its
  // value for this refresh.
  TZVXNexos2Theme::SetupFixedMixes();
  // The line size grip: shade lines in the grip colour, highlights white.
  Cache.SizeGripShadeColor = Cache.GripLineColor;
  Cache.SizeGripHiliteColor = clWhite;
}

// ---- Items --------------------------------------------------------------------------------------

void TZVXNexosXTheme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintButton, ARect);
  TRect R = ARect;
  int lc, rc;
  ButtonCuts(I, R, lc, rc);
  PaintEmbeddedOutline(Canvas, R, I, lc, rc);
  const bool hot = IsHot(I), hovered = IsHovered(I);
  // A menu bar item in this mode gets stripes or nothing, and returns before the button fills and
  // the split arrow.
  if (InMenuBar(I.ViewType) && !Settings.MenuBarItemsAsButtons) {
    if (((I.Pushed || I.Selected) && I.Enabled) || hot) PaintStripes(Canvas, ARect, Cache.MenuItemColors[2][0]);
    return;
  }
  const TColor accent = Settings.AccentColor;
  if ((I.Pushed || I.Selected) && I.Enabled) {
    InflateRect(R, -1, -1);
    // Checked and hovered but not pushed is the lighter look. Pushed, or checked without hover,
    // takes the darker branch, where Pushed alone selects the three greys.
    if (I.Selected && !I.Pushed && hovered) {
      GlassGradientFill(Canvas, R, clWhite, accent, true);
      // R is still deflated here, so this line covers the top row of the glass just inside the
      // frame. It has to follow the fill, which would hide it.
      if (HasArea(R)) LineColor(Canvas.Handle(), R.Left, R.Top, R.Right, R.Top, 0xE6E6E6);
      InflateRect(R, 1, 1);
      RoundFrame(Canvas, R, lc, rc, clGray, clNone, 0xA0A0A0);
    } else {
      const TColor C = I.Pushed ? 0xD0D0D0 : accent;
      const TColor K = I.Pushed ? 0xCDCDCD : 0xA0A0A0;
      const TColor L = I.Pushed ? 0xE6E6E6 : 0x969696;
      GlassGradientFill(Canvas, R, C, 0xB0B0B0, true);
      InflateRect(R, 1, 1);
      RoundFrame(Canvas, R, lc, rc, 0x484848, 0x888888, K);
      // R is back at full size, so Top + 1 is the first row inside the frame. With R 0,0,24,22 and
      // cuts of 2 the line runs from x 2 to x 22 at y 1, keeping clear of the cut corners.
      if (HasArea(R)) LineColor(Canvas.Handle(), R.Left + lc, R.Top + 1, R.Right - rc, R.Top + 1, L);
    }
  } else if (hot || (I.ItemOptions & IO_DESIGNING)) {
    // Nested rings, worked on copies so that R keeps its size: for R 0,0,20,20 the outline follows
    // R, the pale ring 1,1,19,19, and the highlight lies on row 2.
    const TRect inner = Deflated(R, 1);
    GlassGradientFill(Canvas, inner, clWhite, 0xE0E0E0, true);
    // A left cut of 1 leaves too little room for a second cut, so the inner ring gets square
    // corners and a paler pen.
    const bool narrow = lc == 1;
    SetPen(Canvas, narrow ? 0xE8E8E8 : 0xD0D0D0);
    CutCornerOutline(Canvas, inner, narrow ? 0 : 1, narrow ? 0 : 1);
    const TRect core = Deflated(R, 2);
    if (HasArea(core)) LineColor(Canvas.Handle(), core.Left, core.Top, core.Right, core.Top, 0xF6F6F6);
    SetPen(Canvas, 0xB0B0B0);
    CutCornerOutline(Canvas, R, lc, rc);
  }
  // The branches above leave R at its full size again, so the arrow sits in the same place in each
  // state, idle included.
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, I);
}

void TZVXNexosXTheme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrame, ARect);
  TRect R = ARect;
  // A disabled item that is not under keyboard hover gets a ring in the face colour one pixel
  // inside, and no blue fill.
  if (!I.Enabled && I.HoverKind != hkKeyboardHover) {
    TRect F = Deflated(R, 1);
    if (HasArea(F)) FrameRectColor(Canvas.Handle(), F, Cache.FaceColor, true);
    return;
  }
  if (!(I.Pushed || I.Selected || IsHovered(I) || (I.ItemOptions & IO_DESIGNING))) return;
  Blue(Canvas, Deflated(R, 1));
  SetPen(Canvas, I.Pushed ? Settings.BaseColor : ItemStateColor(I, 2));
  CutCornerOutline(Canvas, R, 1, 1);
}

void TZVXNexosXTheme::EditButtonFrame(Canvas& Canvas, TRect& R, bool, bool, bool Embedded) {
  HDC dc = Canvas.Handle();
  // The face fill comes before the frame, which it would otherwise cover.
  if (Embedded && HasArea(R)) FillRectColor(dc, R, Cache.FaceColor);
  FrameRectColor(dc, R, Cache.EditFrameColor, true);
}

// The frame first (always), then the fill of a pressed or hot part.
void TZVXNexosXTheme::PaintEditButtonPart(Canvas& Canvas, TRect& Q, const TZVXItemInfo& I, TEditButtonPart,
                                          bool Pressed, bool Hot, bool Disabled) {
  const bool embedded = IsEmbeddedToolbar(I.ViewType);
  if (Disabled) {
    // An embedded button keeps its face fill under the pale frame.
    if (embedded && HasArea(Q)) FillRectColor(Canvas.Handle(), Q, Cache.FaceColor);
    FrameRectColor(Canvas.Handle(), Q, PercentMix(clSilver, clWhite, 50), true);
    return;
  }
  // Q goes by reference, so the fill below uses the rectangle as the frame left it. Pressed is
  // tested before Hot and wins when both are set.
  EditButtonFrame(Canvas, Q, Pressed, Hot, embedded);
  if (Pressed)
    SchemeGradientFill(Canvas, Q, true, true, true);
  else if (Hot)
    Blue(Canvas, Q);
  if (Pressed || Hot) SetPen(Canvas, Settings.BaseColor);
}

void TZVXNexosXTheme::PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& I) {
  // C belongs to the caller. It is deflated for the glass and inflated again in both branches, so
  // it returns with its original size, while Cp stays two pixels inside that.
  InflateRect(C, -1, -1);
  const TRect Cp = Deflated(C, 1);
  HDC dc = Canvas.Handle();
  if (I.Pushed || IsHovered(I)) {
    GlassGradientFill(Canvas, C, clWhite, Settings.AccentColor, true);
    InflateRect(C, 1, 1);
    SetPen(Canvas, 0xA0A0A0);
    CutCornerOutline(Canvas, C, 1, 1);
    if (HasArea(Cp)) LineColor(dc, Cp.Left, Cp.Top, Cp.Right, Cp.Top, 0xE6E6E6);
    SetPen(Canvas, clGray);
    // The second outline cuts the corners deeper than the first, so the first one's paler pen
    // remains visible at the corners and softens them.
    CutCornerOutline(Canvas, C, 2, 2);
  } else {
    GlassGradientFill(Canvas, C, Settings.AccentColor, 0xA0A0A0, true);
    InflateRect(C, 1, 1);
    SetPen(Canvas, 0xA6A6A6);
    CutCornerOutline(Canvas, C, 1, 1);
    SetPen(Canvas, 0x484848);
    CutCornerOutline(Canvas, C, 2, 2);
    if (HasArea(C)) {
      SetPen(Canvas, 0x888888);
      // Repaints the bottom and right edges in a lighter grey over the dark outline. For C
      // 0,0,20,20 the points are 2,19, then 17,19, then 19,17, then 19,1.
      Canvas.Polyline({{C.Left + 2, C.Bottom - 1}, {C.Right - 3, C.Bottom - 1}, {C.Right - 1, C.Bottom - 3},
                       {C.Right - 1, C.Top + 1}});
    }
    if (HasArea(Cp)) LineColor(Canvas.Handle(), Cp.Left + 1, Cp.Top, Cp.Right - 1, Cp.Top, 0x969696);
  }
}

void TZVXNexosXTheme::PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) {
  TZVXClipGuard clip(Canvas, *this, slPaintPageScrollButton, ARect);
  TRect R = Deflated(ARect, 1);
  if (Hot) {
    Blue(Canvas, R);
    SetPen(Canvas, Settings.BaseColor);
  } else {
    if (HasArea(R)) FillRectColor(Canvas.Handle(), R, Cache.FaceColor);
    SetPen(Canvas, Cache.ScrollButtonFrameColor);
  }
  InflateRect(R, 1, 1);
  CutCornerOutline(Canvas, R, 1, 1);
  // An empty rectangle has no corners to tint and no room for the arrow.
  if (!HasArea(R)) return;
  // The outline cuts its corners by one pixel, and these four silver pixels fill the gaps. Right
  // and Bottom are exclusive, hence the minus one.
  Canvas.SetPixel(R.Left, R.Top, clSilver);
  Canvas.SetPixel(R.Right - 1, R.Top, clSilver);
  Canvas.SetPixel(R.Right - 1, R.Bottom - 1, clSilver);
  Canvas.SetPixel(R.Left, R.Bottom - 1, clSilver);
  DrawPageScrollArrow(Canvas, R, ButtonType, clBlack);
}

void TZVXNexosXTheme::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void*) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrameControl, R);
  if ((Kind != FCK_CHECKBOX && Kind != FCK_RADIOBUTTON) || !HasArea(R)) return;
  // Mixed counts as checked here, so a mixed check box gets both the blue fill and the mark. A
  // mixed radio button gets just the blue fill, because its dot tests FCS_CHECKED alone.
  const bool checked = State & (FCS_CHECKED | FCS_MIXED);
  const bool hot = State & FCS_HOT, pushed = State & FCS_PUSHED;
  const TColor mark = FrameControlMarkColor(State);
  const TColor accent = Settings.AccentColor;
  // Three looks: silver glass (hot and pushed), blue (hot, or checked) and grey.
  const bool glass = hot && pushed;
  // Glass wins over checked: hot and pushed is silver even with a mark. Pushed without hot stays
  // grey unless the control is checked.
  const bool blue = !glass && (hot || checked);
  const TColor pen = blue ? Cache.ButtonColors[4][2] : clSilver;
  HDC dc = Canvas.Handle();
  // The clip keeps the shapes inside R. There is no return between this call and RestoreDC, and a
  // new one would leave the clip in place for later painting.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
  const TRect Q = Deflated(R, 1);
  if (Kind == FCK_CHECKBOX) {
    if (glass)
      GlassGradientFill(Canvas, Q, clWhite, accent, true);
    else
      SchemeGradientFillLight(Canvas, Q, blue, true);
    SetPen(Canvas, pen);
    CutCornerOutline(Canvas, R, 1, 1);
    if (checked) {
      SetPen(Canvas, mark);
      // A pattern bitmap left on the brush would be used in place of the solid mark colour.
      Canvas.Brush.Bitmap = nullptr;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      Canvas.Polygon(CheckBoxMarkPoints(R));
    }
  } else {
    if (glass)
      SchemeRadioFill(Canvas, Q, clWhite, accent, false);
    else
      SchemeRadioFillKeys(Canvas, Q, SchemeKeyColors(blue, false));
    SetPen(Canvas, pen);
    // With a clear brush the polygon draws just its outline and leaves the radio fill visible.
    Canvas.Brush.Style = bsClear;
    // The outline is placed from the top left corner alone, so its size does not follow R.
    Canvas.Polygon(RadioOutlinePoints(R.Left, R.Top));
    if (State & FCS_CHECKED) {
      SetPen(Canvas, mark);
      Canvas.Brush.Bitmap = nullptr;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      // The dot is four pixels in from each side: a 13 by 13 control gets a 5 by 5 dot.
      Canvas.Ellipse(Deflated(R, 4));
    }
  }
  RestoreDC(Canvas.Handle(), saved);
}

// ---- Bars and non-client areas ------------------------------------------------------------------

void TZVXNexosXTheme::PaintDockCaptionBar(Canvas& Canvas, const TRect& Bar, bool Across) {
  // The rule under the bar takes the cached grip colour, and GradientCaptions is not consulted.
  GreyCaptionBar(Canvas, Bar, Across, Cache.GripLineColor);
}

void TZVXNexosXTheme::PaintCaptionCloseButton(Canvas& Canvas, TRect Q, int Row, bool) {
  // The close button of a dock panel's caption bar.
  HDC dc = Canvas.Handle();
  TColor glyph = clBlack;
  if (Row == 4) {
    InflateRect(Q, -1, -1);
    Blue(Canvas, Q);
    SetPen(Canvas, Cache.ButtonColors[4][2]);
    CutCornerOutline(Canvas, Q, 1, 1);
  } else if (Row == 3) {
    InflateRect(Q, -1, -1);
    TwoColorGradientFill(Canvas, Q, 0xF0F0F0, 0xD0D0D0, true);
    SetPen(Canvas, clSilver);
    CutCornerOutline(Canvas, Q, 1, 1);
    glyph = clWhite;
  } else {
    // Row 1 keeps its own frame colour, and the rows left over from the tests above share that of
    // row 0.
    FrameRectColor(dc, Q, Cache.ButtonColors[Row == 1 ? 1 : 0][2], true);
  }
  DrawCloseGlyph(Canvas, Q, glyph);
}

void TZVXNexosXTheme::PaintToolbarCloseButton(Canvas& Canvas, TRect Q, int Row) {
  Q.Left += 1;
  HDC dc = Canvas.Handle();
  if (Row == 4) {
    FrameRectColor(dc, Q, Cache.ButtonColors[4][2], true);
    Blue(Canvas, Q);
  } else if (Row == 3) {
    TwoColorGradientFill(Canvas, Q, clWhite, clSilver, true);
    FrameRectColor(dc, Q, 0xD0D0D0, true);
  } else {
    // Row is used directly as an index here, so it must be a valid row of the button table.
    FrameRectColor(dc, Q, Cache.ButtonColors[Row][2], true);
  }
  DrawCloseGlyph(Canvas, Q, clBlack);
}

void TZVXNexosXTheme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WI) {
  TZVXClipGuard clip(Canvas, *this, slPaintFloatingBorder, ARect);
  // Read before the painting below changes the brush, since both the inner border line and the row
  // under the caption use this colour.
  const TColor back = Canvas.Brush.Color;
  const int s = WI.IsActive ? 0 : 1;
  const int b = GetSystemMetrics(SM_CYSMCAPTION);
  if (WI.PartsToPaint & WRP_BORDER) {
    TRect inner = ARect;
    InflateRect(inner, -WI.FrameBorderSize.X, -WI.FrameBorderSize.Y);
    HDC dc = Canvas.Handle();
    const int saved = SaveDC(dc);
    // Excluding the inside limits the fill to the border ring. The clip is restored before the
    // next line is drawn.
    ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    if (HasArea(ARect)) FillRectColor(dc, ARect, Cache.WindowColors[1][s][0]);
    RestoreDC(dc, saved);
    const TRect& R = inner;
    SetPen(Canvas, back);
    // The line runs one pixel outside the inner rectangle. An area of 0,0,100,80 with a border of
    // 3 has inner 3,3,97,77, and the line passes through 2,2, then 97,2, then 97,77, then 2,77.
    Canvas.Polyline({{R.Left - 1, R.Top - 1}, {R.Right, R.Top - 1}, {R.Right, R.Bottom}, {R.Left - 1, R.Bottom},
                     {R.Left - 1, R.Top - 1}});
  }
  if (!WI.ShowCaption) return;
  const bool closeVisible = WI.CloseButtonState & CDBS_VISIBLE;
  if (WI.PartsToPaint & WRP_CAPTION) {
    TRect C = CaptionRect(WI, true, false);
    // The row below the caption divides it from the client area.
    LineColor(Canvas.Handle(), C.Left, C.Bottom, C.Right, C.Bottom, back);
    // Keeps the bar and its text out of the button's square: with b at 19 the bar loses 18 pixels
    // on the right.
    if (closeVisible && (WI.PartsToPaint & WRP_CLOSEBUTTON)) C.Right -= b - 1;
    GreyCaptionBar(Canvas, C, true, Cache.GripLineColor);
    InflateRect(C, -2, 0);
    Canvas.Font = SmCaptionFont();
    Canvas.Font.Color = clBlack;
    Canvas.Brush.Style = bsClear;
    // Leaves the bottom row out of the text area, so the vertical centring ignores the rule there.
    C.Bottom -= 1;
    DrawCaptionText(Canvas, C, WI.Caption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX, false);
    // The clear style was needed for the text background; painting after this point starts from a
    // solid brush again.
    Canvas.Brush.Style = bsSolid;
  }
  if (!closeVisible) return;
  TRect Q = CaptionRect(WI, true, false);
  // A square as wide as the caption is high, at its right end, then moved up one row. A caption of
  // 3,3,97,21 gives 79,3,97,21 and then 79,2,97,20, and the background starts one row lower, at 3.
  Q.Left = Q.Right - (Q.Bottom - Q.Top);
  OffsetRect(Q, 0, -1);
  TRect bg = Q;
  bg.Top += 1;
  if (HasArea(bg)) TwoColorGradientFill(Canvas, bg, 0xD0D0D0, 0xF0F0F0, true);
  // After the shift, Q.Bottom is the last row of the caption, so this line continues the rule of
  // the grey bar.
  LineColor(Canvas.Handle(), Q.Left - 1, Q.Bottom, Q.Right, Q.Bottom, Cache.GripLineColor);
  // An inactive window uses row 1 whatever the button state says, so its button shows neither hot
  // nor pressed.
  const int r = !WI.IsActive ? 1 : CloseButtonRow(WI.CloseButtonState);
  HDC dc = Canvas.Handle();
  if (r == 4) {
    InflateRect(Q, -1, -1);
    Blue(Canvas, Q);
    SetPen(Canvas, Cache.ButtonColors[4][2]);
    CutCornerOutline(Canvas, Q, 1, 1);
  } else if (r == 3) {
    InflateRect(Q, -1, -1);
    TwoColorGradientFill(Canvas, Q, 0xF0F0F0, 0xD0D0D0, true);
    SetPen(Canvas, clSilver);
    CutCornerOutline(Canvas, Q, 1, 1);
  } else {
    FrameRectColor(dc, Q, Cache.ButtonColors[r][2], true);
    if (HasArea(Q)) FillRectColor(Canvas.Handle(), Q, Cache.ButtonColors[r][0]);
  }
  DrawCloseGlyph(Canvas, Q, clBlack);
}

}  // namespace zvx
