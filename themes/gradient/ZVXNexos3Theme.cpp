// SPDX-License-Identifier: MIT
#include "themes/gradient/ZVXNexos3Theme.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/ZVXClipGuard.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"
#include "themes/gradient/ZVXAthenShared.h"

namespace zvx {

namespace {

// Derives a lighter look from the Nexos2 theme: near-white faces, fills made of scheme gradients,
// and silver or grey outlines. The public constructor hands the unit settings and class-wide
// resources to the base class and then runs SetupColorCache, whose overridden steps let the Nexos2
// step fill a table and afterwards replace single cells. The painting methods read these colours
// and never write them, so the cache must be built before anything is painted. Public paint
// operations open a clip guard first; the smaller hooks, such as the caption bar, close button and
// grip pieces, draw with no guard of their own inside an operation already running.
TNexosSettings MakeNexos3Settings() {
  TNexosSettings s;
  s.GradientCaptions = true;
  s.CaptionTextGlow = false;
  s.DottedSizeGrip = false;
  s.BaseColor = 0x00E0A030;  // replaced by SetupColorCache
  return s;
}

}  // namespace

const TNexosSettings& TZVXNexos3Theme::Nexos3Settings() {
  // Built on first use and shared by every instance. Settings in the base class is a value member,
  // so SetupUnitColors can write BaseColor there without touching this object.
  static const TNexosSettings settings = MakeNexos3Settings();
  return settings;
}

const TNexos3Settings& TZVXNexos3Theme::Nexos3OwnSettings() {
  static const TNexos3Settings settings{};
  return settings;
}

TNexosClassResources& TZVXNexos3Theme::Nexos3Resources() {
  // Each thread gets its own object, with its own instance count and bitmaps. A theme keeps a
  // reference to the one it was constructed with, so it must not outlive the thread that created
  // it.
  static thread_local TNexosClassResources resources;
  return resources;
}

TZVXNexos3Theme::TZVXNexos3Theme(const std::string& Name)
    : TZVXNexos2Theme(Name, Nexos3Settings(), Nexos3Resources()), Own(Nexos3OwnSettings()) {
  // Must run here and not in the base constructor: during base construction virtual calls still
  // reach the Nexos2 steps, and Own is not yet initialised.
  SetupColorCache();
}

// For derived themes. It leaves the colour cache unbuilt, so the derived constructor has to call
// SetupColorCache once its own members are ready.
TZVXNexos3Theme::TZVXNexos3Theme(const std::string& Name, const TNexosSettings& UnitSettings,
                                 TNexosClassResources& ClassResources)
    : TZVXNexos2Theme(Name, UnitSettings, ClassResources), Own(Nexos3OwnSettings()) {}

std::unique_ptr<TZVXTheme> CreateNexos3Theme(const std::string& Name) {
  return std::make_unique<TZVXNexos3Theme>(Name);
}

// ---- Colour cache -------------------------------------------------------------------------------

void TZVXNexos3Theme::SetupUnitColors() {
  // The base colour comes first: every derived colour uses it.
  Settings.BaseColor = Own.SchemeColored ? 0x00E0A030 : 0x00A8A8A8;
  TZVXNexos2Theme::SetupUnitColors();
}

void TZVXNexos3Theme::SetupViewColors() {
  TZVXNexos2Theme::SetupViewColors();
  // Assigned after the base step, which would otherwise overwrite it. Menu bar, faces, popups and
  // panels share one value, so a face fill blends into whichever of them lies beneath.
  Cache.MenuBarColor = Cache.FaceColor = Cache.PopupColor = Cache.PanelColor = 0xF7F7F7;
}

void TZVXNexos3Theme::SetupWindowColors() {
  TZVXNexos2Theme::SetupWindowColors();
  auto& W = Cache.WindowColors;
  W[0][0][2] = Own.CaptionTextColor;
  // The contrast step works on the toolbar cell in place, so the copy to the panel below has to
  // follow it, or the panel would keep the unadjusted colour.
  EnsureContrast(W[0][0][2], clGray, 180);
  W[1][0][2] = W[0][0][2];  // the active panel's caption text follows the toolbar's
  W[1][1][0] = clSilver;
}

// Needs the base step first, because row 2 copies its text colour from row 0, and needs the
// BaseColor chosen in SetupUnitColors. The frame cells are read directly elsewhere: row 2 outlines
// a selected button, row 6 a selected and hovered one, and row 4 a check box or radio button in
// scheme look.
void TZVXNexos3Theme::SetupButtonColors() {
  TZVXNexos2Theme::SetupButtonColors();
  auto& B = Cache.ButtonColors;
  const TColor base = Settings.BaseColor;
  B[2][1] = B[0][1];
  B[2][2] = PercentMix(base, clWhite, 90);
  B[3][0] = PercentMix(base, clWhite, 50);
  B[4][1] = Own.CaptionTextColor;
  B[4][2] = PercentMix(base, clWhite, 80);
  B[6][2] = PercentMix(base, clWhite, 75);
}

TColor TZVXNexos3Theme::CheckMarkColor(const TZVXItemInfo& I) const {
  return I.Enabled ? clBlack : Cache.MenuItemColors[1][1];
}

// ---- Items --------------------------------------------------------------------------------------

void TZVXNexos3Theme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                   bool Transparent, int32_t ViewType) {
  TZVXClipGuard clip(Canvas, *this, slPaintBackgnd, ARect);
  // Low-colour displays get no background at all, not even a plain fill in AColor.
  if (LowColorDisplay) return;
  TZVXNexos2Theme::PaintBackgnd(Canvas, DockRect, ARect, ClipRect, AColor, Transparent, ViewType);
}

void TZVXNexos3Theme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintButton, ARect);
  TRect R = ARect;
  int lc, rc;
  // Sets lc and rc, which have no value before this call, and moves R for a split item. Everything
  // below except the menu-bar stripes works on this R, not on ARect.
  ButtonCuts(I, R, lc, rc);
  const bool hot = IsHot(I), hovered = IsHovered(I);
  // This outline does not end the method: a pushed or selected item goes on to paint its fill and
  // frame over it.
  if (IsEmbeddedToolbar(I.ViewType) && !hot) {
    if (I.Enabled && HasArea(Deflated(R, 1))) FillRectColor(Canvas.Handle(), Deflated(R, 1), Cache.FaceColor);
    SetPen(Canvas, I.Enabled ? clSilver : PercentMix(clSilver, clWhite, 80));
    CutCornerOutline(Canvas, R, lc, rc);
  }
  if (InMenuBar(I.ViewType) && !Settings.MenuBarItemsAsButtons) {
    if (((I.Pushed || I.Selected) && I.Enabled) || hot) PaintStripes(Canvas, ARect, Cache.MenuItemColors[2][0]);
    return;
  }
  if ((I.Pushed || I.Selected) && I.Enabled) {
    // The gradient goes one pixel inside and R is then restored for the frame. For R (0, 0, 24,
    // 22) the fill covers (1, 1, 23, 21) and the frame runs along the full rectangle.
    InflateRect(R, -1, -1);
    if (I.Pushed) {
      TwoColorGradientFill(Canvas, R, 0xE0E0E0, Settings.AccentColor, true);
      InflateRect(R, 1, 1);
      RoundFrame(Canvas, R, lc, rc, 0x585858, 0x888888, 0xA0A0A0);
      // Drawn last, because it darkens the top row of the gradient just inside the frame; the cuts
      // keep it clear of the corners.
      LineColor(Canvas.Handle(), R.Left + lc, R.Top + 1, R.Right - rc, R.Top + 1, 0xB6B6B6);
    } else {
      SchemeGradientFillLight(Canvas, R, Own.SchemeColored, true);
      InflateRect(R, 1, 1);
      RoundFrame(Canvas, R, lc, rc, hovered ? Cache.ButtonColors[6][2] : Cache.ButtonColors[2][2], clNone,
                 hovered ? 0xD8D8D8 : 0xD0D0D0);
    }
  } else if (hot || (I.ItemOptions & IO_DESIGNING)) {
    // Items in design mode get this look even when not hot. A pushed or selected item that is
    // disabled fails the test above and gets here only if it is hot or being designed.
    SchemeGradientFillLight(Canvas, Deflated(R, 1), Own.SchemeColored, true);
    RoundFrame(Canvas, R, lc, rc, ButtonPartColor(I, 2), clNone, 0xD0D0D0);
  }
  // Comes after the fills so that they cannot cover the arrow. Menu-bar items painted as stripes
  // have already returned.
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, I);
}

void TZVXNexos3Theme::PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const std::string& Caption,
                                   unsigned Format, bool Rotated) {
  TZVXClipGuard clip(Canvas, *this, slPaintCaption, ARect);
  Canvas.Brush.Style = bsClear;
  // The order matters: the first two cases override a font colour set by the caller, while the
  // last fills in the item's text colour only if the caller left clNone.
  if (IsHovered(I) && InMenuBar(I.ViewType) && !Settings.MenuBarItemsAsButtons)
    Canvas.Font.Color = clWhite;
  else if (I.ComboPart == cpSplitLeft && I.IsPopupParent)
    Canvas.Font.Color = clBlack;
  else if (Canvas.Font.Color == clNone)
    Canvas.Font.Color = ItemStateColor(I, 1);
  HDC dc = Canvas.Handle();
  if (Rotated)
    DrawRotatedCaption(dc, Caption, ARect, Format);
  else
    DrawText(dc, Caption.c_str(), int(Caption.size()), ARect, Format);
  // The brush is left solid whatever its style was on entry, and the font keeps the colour chosen
  // above.
  Canvas.Brush.Style = bsSolid;
}

void TZVXNexos3Theme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrame, ARect);
  TRect R = ARect;
  // A disabled item under keyboard hover is let through on purpose: IsHovered is true for it, so
  // it gets the round frame below.
  if (!I.Enabled && I.HoverKind != hkKeyboardHover) {
    TRect F = Deflated(R, 1);
    if (HasArea(F)) FrameRectColor(Canvas.Handle(), F, Cache.FaceColor, true);
    return;
  }
  if (!(I.Pushed || I.Selected || IsHovered(I) || (I.ItemOptions & IO_DESIGNING))) return;
  // Pushed takes precedence over the item's own state colour.
  RoundFrame(Canvas, R, 1, 1, I.Pushed ? Cache.ButtonColors[2][2] : ItemStateColor(I, 2), clNone, 0xD8D8D8);
}

void TZVXNexos3Theme::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const TImageList* ImageList,
                                 int32_t ImageIndex) {
  TZVXClipGuard clip(Canvas, *this, slPaintImage, ARect);
  if (!ImageList) return;
  PaintImageRaisedInPlace(Canvas, ARect, I, ImageList, ImageIndex, ColorLuma(QueryItemImageBackground(I)));
}

// Pressed and Hot are ignored, so the edit frame is drawn in every state. R comes back one pixel
// smaller on each side whether or not it had an area: (0, 0, 16, 20) becomes (1, 1, 15, 19), and
// callers rely on that inner box.
void TZVXNexos3Theme::EditButtonFrame(Canvas& Canvas, TRect& R, bool, bool, bool Embedded) {
  HDC dc = Canvas.Handle();
  if (Embedded && HasArea(R)) FillRectColor(dc, R, Cache.FaceColor);
  if (HasArea(R))
    FrameRectColor(dc, R, Cache.EditFrameColor, true);
  else
    InflateRect(R, -1, -1);
}

// Every part is framed, also when pressed or hot (disabled: a pale frame).
void TZVXNexos3Theme::PaintEditButtonPart(Canvas& Canvas, TRect& Q, const TZVXItemInfo& I, TEditButtonPart,
                                          bool Pressed, bool Hot, bool Disabled) {
  const bool embedded = IsEmbeddedToolbar(I.ViewType);
  if (Disabled) {
    // An embedded button keeps its face fill under the pale frame.
    if (embedded && HasArea(Q)) FillRectColor(Canvas.Handle(), Q, Cache.FaceColor);
    // Both branches shrink Q by one pixel, as for an enabled part, so the arrow does not shift
    // when the button is disabled.
    if (HasArea(Q))
      FrameRectColor(Canvas.Handle(), Q, PercentMix(clSilver, clWhite, 50), true);
    else
      InflateRect(Q, -1, -1);
    return;
  }
  if (Pressed)
    SchemeGradientFill(Canvas, Q, Own.SchemeColored, Own.SchemeDark, true);
  else if (Hot)
    SchemeGradientFillLight(Canvas, Q, Own.SchemeColored, true);
  // The frame takes its colour as an argument, so this pen does not affect it; it stays on the
  // canvas when the method returns.
  if (Pressed || Hot) SetPen(Canvas, Settings.BaseColor);
  EditButtonFrame(Canvas, Q, Pressed, Hot, embedded);
}

TRect TZVXNexos3Theme::MenuItemStripeArea(const TRect& ARect, const TZVXItemInfo& I) {
  // The image column of a line with an image or a check stays unstriped (the
  // frame painted on its own stripes all of ARect).
  TRect F = ARect;
  if (I.ImageWidth > 0 || I.Selected) {
    // Summed in 64 bits and clamped, so extreme coordinates or margins cannot wrap. With Left 10,
    // a gap of 4 and a margin of 22, the stripes start at 36.
    const int64_t left = int64_t(ARect.Left) + QueryIntegerMetric(IMT_MENU_IMAGE_TEXT_GAP) + I.PopupMargin;
    F.Left = int32_t(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
  }
  return F;
}

// The class name in the call is essential: an unqualified call would dispatch to this class's own
// PaintCaptionCloseButton.
void TZVXNexos3Theme::PaintDockCloseButton(Canvas& Canvas, TRect Q, int Row, bool Vertical) {
  // The floating window's close button has its own look; the dock panel's
  // keeps the family's.
  TZVXNexos2Theme::PaintCaptionCloseButton(Canvas, Q, Row, Vertical);
}

void TZVXNexos3Theme::PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& I) {
  InflateRect(C, -1, -1);
  SchemeGradientFillLight(Canvas, C, Own.SchemeColored, true);
  // C must return to its entry size, because the caller goes on to use it as the drop-down arrow's
  // box.
  InflateRect(C, 1, 1);
  const bool active = I.Pushed || IsHovered(I);
  RoundFrame(Canvas, C, 2, 2, active ? Cache.ButtonColors[6][2] : Cache.ButtonColors[2][2], clNone, 0xD8D8D8);
}

void TZVXNexos3Theme::PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) {
  TZVXClipGuard clip(Canvas, *this, slPaintPageScrollButton, ARect);
  TRect R = Deflated(ARect, 1);
  if (Hot) {
    SchemeGradientFillLight(Canvas, R, Own.SchemeColored, true);
    SetPen(Canvas, Settings.BaseColor);
  } else {
    if (HasArea(R)) FillRectColor(Canvas.Handle(), R, Cache.FaceColor);
    SetPen(Canvas, Cache.ScrollButtonFrameColor);
  }
  InflateRect(R, 1, 1);
  CutCornerOutline(Canvas, R, 1, 1);
  if (!HasArea(R)) return;
  // Silver softens the corners that the outline cuts off. Right and Bottom are exclusive, so a 16
  // by 12 button at the origin gets (0, 0), (15, 0), (15, 11) and (0, 11).
  Canvas.SetPixel(R.Left, R.Top, clSilver);
  Canvas.SetPixel(R.Right - 1, R.Top, clSilver);
  Canvas.SetPixel(R.Right - 1, R.Bottom - 1, clSilver);
  Canvas.SetPixel(R.Left, R.Bottom - 1, clSilver);
  DrawPageScrollArrow(Canvas, R, ButtonType, Hot ? clWhite : clBlack);
}

void TZVXNexos3Theme::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void*) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrameControl, R);
  if ((Kind != FCK_CHECKBOX && Kind != FCK_RADIOBUTTON) || !HasArea(R)) return;
  // A mixed state counts as checked for the fill and for the check box mark, but the radio dot
  // below tests FCS_CHECKED alone.
  const bool checked = State & (FCS_CHECKED | FCS_MIXED);
  const bool hot = State & FCS_HOT, pushed = State & FCS_PUSHED;
  const TColor mark = FrameControlMarkColor(State);
  const TColor accent = Settings.AccentColor;
  // Scheme look for a hot (not pushed) or checked control; silver otherwise.
  const bool scheme = hot ? !pushed : checked;
  HDC dc = Canvas.Handle();
  // Saved so that the clip to R set next ends with the RestoreDC at the bottom; a return added in
  // between would leave the clip in place.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
  const TRect Q = Deflated(R, 1);
  SetPen(Canvas, scheme ? Cache.ButtonColors[4][2] : clSilver);
  if (Kind == FCK_CHECKBOX) {
    if (scheme)
      SchemeGradientFillLight(Canvas, Q, Own.SchemeColored, true);
    else if (hot)
      TwoColorGradientFill(Canvas, Q, clWhite, accent, true);
    else
      GlassGradientFill(Canvas, Q, clWhite, accent, true);
    // Set again after the fill, so the outline does not depend on the pen a fill helper leaves
    // behind.
    SetPen(Canvas, scheme ? Cache.ButtonColors[4][2] : clSilver);
    CutCornerOutline(Canvas, R, 1, 1);
    if (checked) {
      SetPen(Canvas, mark);
      // Drops any pattern bitmap, so that the mark is filled in the same plain colour as its
      // outline.
      Canvas.Brush.Bitmap = nullptr;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      Canvas.Polygon(CheckBoxMarkPoints(R));
    }
  } else {
    if (scheme)
      SchemeRadioFillKeys(Canvas, Q, SchemeKeyColors(Own.SchemeColored, false));
    else
      SchemeRadioFill(Canvas, Q, clWhite, accent, false);
    SetPen(Canvas, scheme ? Cache.ButtonColors[4][2] : clSilver);
    // A clear brush keeps the polygon from painting over the fill. The outline is placed from the
    // top-left corner alone and does not follow the size of R.
    Canvas.Brush.Style = bsClear;
    Canvas.Polygon(RadioOutlinePoints(R.Left, R.Top));
    if (State & FCS_CHECKED) {
      SetPen(Canvas, mark);
      Canvas.Brush.Bitmap = nullptr;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      // A 13 by 13 control gives (4, 4, 9, 9), a centred dot of 5 by 5.
      Canvas.Ellipse(Deflated(R, 4));
    }
  }
  RestoreDC(Canvas.Handle(), saved);
}

// ---- Bars and non-client areas ------------------------------------------------------------------

void TZVXNexos3Theme::PaintDockCaptionBar(Canvas& Canvas, const TRect& Bar, bool Across) {
  if (!Settings.GradientCaptions) {
    TZVXNexos2Theme::PaintDockCaptionBar(Canvas, Bar, Across);
    return;
  }
  if (!HasArea(Bar)) return;
  SchemeGradientFillLight(Canvas, Bar, Own.SchemeColored, Across);
  HDC dc = Canvas.Handle();
  constexpr TColor kEdge = 0x00FFD090;
  if (Across) {
    // The edge line lies on the bar's own last row, so the gradient must be painted before it.
    LineColor(dc, Bar.Left, Bar.Bottom - 1, Bar.Right, Bar.Bottom - 1, kEdge);
  } else {
    LineColor(dc, Bar.Right - 1, Bar.Top, Bar.Right - 1, Bar.Bottom, kEdge);
    Canvas.SetPixel(Bar.Right - 1, Bar.Top, clWhite);
    Canvas.SetPixel(Bar.Right - 1, Bar.Bottom - 1, clWhite);
  }
}

void TZVXNexos3Theme::PaintFloatingCaptionFill(Canvas& Canvas, const TRect& Bar, int LineLead) {
  if (!Settings.GradientCaptions) {
    TZVXNexos2Theme::PaintFloatingCaptionFill(Canvas, Bar, LineLead);
    return;
  }
  TRect B = Bar;
  B.Bottom += 1;  // over the dividing line below the bar
  // The extra row moves the edge line as well: with Bar.Bottom at 20 the enlarged bar ends at 21
  // and the line falls on row 20, the first row below the bar.
  PaintDockCaptionBar(Canvas, B, true);
}

void TZVXNexos3Theme::PaintCaptionCloseButton(Canvas& Canvas, TRect Q, int Row, bool Vertical) {
  if (!Settings.GradientCaptions) {
    TZVXNexos2Theme::PaintCaptionCloseButton(Canvas, Q, Row, Vertical);
    return;
  }
  TColor glyph;
  // A hot button gets no fill or frame here, only a pale glyph in the unshrunk Q.
  if (Row == 4) {
    glyph = 0xE8E8E8;
  } else if (Row == 3) {
    // The insets are uneven: (0, 0, 18, 18) becomes (2, 1, 16, 16), and the glyph is placed in
    // that smaller box.
    InflateRect(Q, -1, -1);
    Q.Left += 1;
    Q.Right -= 1;
    Q.Bottom -= 1;
    TwoColorGradientFill(Canvas, Q, 0xF0F0F0, 0xD0D0D0, true);
    SetPen(Canvas, clSilver);
    CutCornerOutline(Canvas, Q, 1, 1);
    glyph = clGray;
  } else {
    // Any row other than 1 is treated as plain, so an unexpected Row cannot index outside the
    // table.
    const int r = Row == 1 ? 1 : 0;
    if (HasArea(Q))
      FrameRectColor(Canvas.Handle(), Q, Cache.ButtonColors[r][2], true);
    else
      InflateRect(Q, -1, -1);
    glyph = clBlack;
  }
  DrawCloseGlyph(Canvas, Q, glyph);
}

void TZVXNexos3Theme::PaintToolbarCloseButton(Canvas& Canvas, TRect Q, int Row) {
  HDC dc = Canvas.Handle();
  if (Row == 4) {
    SchemeGradientFillLight(Canvas, Q, true, true);
    RoundFrame(Canvas, Q, 1, 1, clGray, clNone, clSilver);
  } else if (Row == 3) {
    TwoColorGradientFill(Canvas, Q, clWhite, clSilver, true);
    if (HasArea(Q))
      FrameRectColor(dc, Q, 0xD0D0D0, true);
    else
      InflateRect(Q, -1, -1);
  } else {
    // Row indexes the table directly here, so it must be a valid state row. Framing shrinks Q,
    // hence the second test: a 2 by 2 box has nothing left to fill.
    if (HasArea(Q)) {
      FrameRectColor(dc, Q, Cache.ButtonColors[Row][2], true);
      if (HasArea(Q)) FillRectColor(dc, Q, Cache.ButtonColors[Row][0]);
    }
  }
  DrawCloseGlyph(Canvas, Q, clBlack);
}

void TZVXNexos3Theme::DrawGripStep(Canvas& Canvas, int X, int Y, bool Double, bool Vertical) {
  DrawCellDot(Canvas, X, Y);
  if (!Double) return;
  // A cell is three pixels wide, so an offset of 4 leaves one free pixel between the two dots. The
  // addition is done in 64 bits and saturates.
  if (Vertical)
    DrawCellDot(Canvas, X, int(std::min<int64_t>(int64_t(Y) + 4, INT32_MAX)));
  else
    DrawCellDot(Canvas, int(std::min<int64_t>(int64_t(X) + 4, INT32_MAX)), Y);
}

void TZVXNexos3Theme::DrawCellDot(Canvas& Canvas, int X, int Y) {
  // A seven-pixel cell: three dark mixes at the top-left, four light pixels
  // along the right and bottom; the centre is left alone.
  const TColor face = clSilver, dark = Cache.GripDotColors[0], light = Cache.GripDotColors[1];
  // The mixes start from silver, not from the real background, which stays visible in the centre
  // and at the bottom-left pixel, neither of which is written.
  auto mix = [&](int n) { return WeightMixNearest(face, dark, n); };
  auto lit = [&](int n) { return WeightMixNearest(face, light, n); };
  Canvas.SetPixel(X, Y, mix(64));
  Canvas.SetPixel(X + 1, Y, mix(48));
  Canvas.SetPixel(X, Y + 1, mix(32));
  Canvas.SetPixel(X + 2, Y, lit(72));
  Canvas.SetPixel(X + 2, Y + 1, lit(96));
  Canvas.SetPixel(X + 1, Y + 2, lit(72));
  Canvas.SetPixel(X + 2, Y + 2, lit(128));
}

}  // namespace zvx
