// SPDX-License-Identifier: MIT
#include "themes/gradient/ZVXXitoTheme.h"

#include <algorithm>

#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"
#include "themes/gradient/ZVXAthenShared.h"
#include "themes/gradient/nvoGradient.h"
#include "themes/gradient/nvoThemes.h"

namespace zvx {

using namespace officexp;

namespace {

// Paints a grey and white look over the Dream theme, with flat fills for most items and a glass
// gradient for bars. The constructor fills the colour cache, and the painters combine those
// entries with fixed greys according to the item's state. Painters that open a TZVXClipGuard leave
// at once when it reports an empty area. BarFill serves both toolbar backgrounds and the status
// bar, which keeps them alike. PaintToolbarNCArea works inwards from the bevel to the grip lines
// and then the close button.
constexpr TColor kGlassGrey = 0xF0F0F0;
// Used as a fill as well as an edge: hot frames, checked image columns and hot spin halves share
// it, so a change here reaches all of them.
constexpr TColor kPressedEdge = 0xD0D0D0;

// The grip lines of a docked toolbar inside the grip strip R: three-pixel
// lines every second row (column), grey then white.
void GripLines(Canvas& Canvas, const TRect& R, const TZVXToolbarInfo& TI) {
  if (TI.GripStyle == GRIP_NONE) return;
  const TRect box = VisibleBox(Canvas);
  if (IsRectEmpty(box)) return;
  const bool c = (TI.CloseButtonState & CDBS_VISIBLE) != 0;
  const int G = GripSize(TI);
  // The row depends on whether a close button is shown, the column on the grip style. Style 0 sits
  // 2 pixels into the strip without the button and 5 with it.
  static constexpr int kOffsets[2][3] = {{2, 0, 1}, {5, 0, 5}};
  // The clamp keeps the index inside the table for any style value.
  const int o = kOffsets[c ? 1 : 0][std::clamp<int>(TI.GripStyle, 0, 2)];
  TRect K = R;
  HDC dc = Canvas.Handle();
  if (!TI.IsVertical) {
    K.Left += o;
    // Moves the lines clear of the close button at the top. With G = 12 the button fills rows 0 to
    // 10 of the strip and the first line falls on row 10 + 3 = 13.
    if (c) K.Top += G - 2;
    K.Right = K.Left + 3;
    // Ends the loop near the visible bottom, so a very long bar costs no extra drawing. The 64-bit
    // sums cannot overflow at extreme coordinates.
    const int64_t hi = std::min<int64_t>(int64_t(K.Bottom) - 3, int64_t(box.Bottom) + 1);
    // For a fully visible strip from 0 to 20, hi is 17: grey lines on rows 3, 5, ... 15 and white
    // ones on 4, 6, ... 16.
    for (int64_t y = FirstStep(int64_t(K.Top) + 3, 2, int64_t(box.Top) - 2); y < hi; y += 2) {
      LineColor(dc, K.Left, int(y), K.Right, int(y), 0xA0A0A0);
      LineColor(dc, K.Left, int(y + 1), K.Right, int(y + 1), clWhite);
    }
  } else {
    K.Top += o;
    // On a vertical bar the close button is at the right end, so the lines are shortened there
    // instead of starting later.
    if (c) K.Right -= G - 2;
    K.Bottom = K.Top + 3;
    const int64_t hi = std::min<int64_t>(int64_t(K.Right) - 3, int64_t(box.Right) + 1);
    for (int64_t x = FirstStep(int64_t(K.Left) + 3, 2, int64_t(box.Left) - 2); x < hi; x += 2) {
      LineColor(dc, int(x), K.Top, int(x), K.Bottom, 0xA0A0A0);
      LineColor(dc, int(x + 1), K.Top, int(x + 1), K.Bottom, clWhite);
    }
  }
}

}  // namespace

// ---- Construction -------------------------------------------------------------------------------

TDreamClassResources& TZVXXitoTheme::XitoResources() {
  // Each thread has its own object, which lasts until that thread ends.
  static thread_local TDreamClassResources resources;
  return resources;
}

TZVXXitoTheme::TZVXXitoTheme(const std::string& Name) : TZVXDreamTheme(Name, XitoResources()) {
  // Called in the body because a virtual call made from a base constructor would not reach the
  // override below.
  SetupColorCache();
}

std::unique_ptr<TZVXTheme> CreateXitoTheme(const std::string& Name) { return std::make_unique<TZVXXitoTheme>(Name); }

// ---- Colour cache -------------------------------------------------------------------------------

void TZVXXitoTheme::SetupColorCache() {
  // Calls Athen's version by name and must come first, since the entries below overwrite what it
  // sets.
  TZVXAthenTheme::SetupColorCache();
  unit_.BevelShadowColor = 0xB0B0B0;
  cache_.ButtonColors[kBtnChecked][kPartFrame] = clSilver;
  cache_.ButtonColors[kBtnHot][kPartFrame] = 0xA0A0A0;
  cache_.ButtonColors[kBtnPopupOpen][kPartFrame] = 0xA0A0A0;
  cache_.MenuSeparatorColor = 0x909090;
}

// ---- Fills ----------------------------------------------------------------------------------------

void TZVXXitoTheme::BarFill(Canvas& Canvas, const TRect& Q, bool Vertical) {
  Glass(Canvas, Q, kGlassGrey, clWhite, Vertical);
}

// ---- Items --------------------------------------------------------------------------------------

void TZVXXitoTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                 bool Transparent, int32_t ViewType) {
  TZVXClipGuard area(Canvas, *this, slPaintBackgnd, ARect);
  if (area.Empty()) return;
  if (Transparent) return;
  TRect P;
  if (!IntersectRect(P, ARect, ClipRect)) return;
  // Only these bars get the gradient. Embedded toolbars and other views are filled with AColor,
  // which the gradient path ignores.
  const bool banded = (IsNormalToolbar(ViewType) && !(ViewType & TVT_EMBEDDED)) || IsToolWindow(ViewType) ||
                      IsMenuStrip(ViewType);
  if (!banded) {
    FillRectColor(Canvas.Handle(), P, AColor);
    return;
  }
  // The gradient and its direction come from the whole area, so a partial
  // clip shows the same pixels as a full repaint.
  const bool docked = DockRect.Left || DockRect.Top || DockRect.Right || DockRect.Bottom;
  const int64_t w = int64_t(ARect.Right) - ARect.Left, h = int64_t(ARect.Bottom) - ARect.Top;
  // A docked bar compares absolute sizes: 300 by 26 gives true because 26 < 300. The 64-bit
  // differences avoid overflow.
  const bool vertical = docked ? (h < 0 ? -h : h) < (w < 0 ? -w : w) : ARect.Bottom < ARect.Right;
  HDC dc = Canvas.Handle();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, P.Left, P.Top, P.Right, P.Bottom);
  BarFill(Canvas, ARect, vertical);
  RestoreDC(Canvas.Handle(), saved);
}

void TZVXXitoTheme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard area(Canvas, *this, slPaintButton, ARect);
  if (area.Empty()) return;
  TRect R = ARect;
  int lc, rc;
  // Sets both corner cuts and takes R by reference, so it has to run before R, lc or rc is used.
  ButtonCuts(I, R, lc, rc);
  const bool hot = IsHot(I), hovered = I.HoverKind != hkNone;
  // This resting look does not return: a selected or pushed item goes on and is painted over by
  // the code below.
  if (IsEmbeddedToolbar(I.ViewType) && !hot) {
    if (I.Enabled) FillRectColor(Canvas.Handle(), Deflated(R, 1), FaceColor());
    PenCutCornerOutline(Canvas, PercentMix(clHighlight, clWindow, I.Enabled ? 20 : 15), R, lc, rc);
  }
  if (IsMenuStrip(I.ViewType)) {
    // A menu bar item is drawn only when hot, or when enabled and pushed or selected. Of these,
    // only a pushed one is filled; the rest get an outline.
    if (!(((I.Pushed || I.Selected) && I.Enabled) || hot)) return;
    if (I.Pushed) {
      PenCutCornerOutline(Canvas, kPressedEdge, R, 1, 1);
      FillRectColor(Canvas.Handle(), Deflated(R, 1), kPressedEdge);
      SetPen(Canvas, 0x808080);
    } else {
      SetPen(Canvas, ButtonColor(kBtnHot, kPartFrame));
    }
    CutCornerOutline(Canvas, R, 1, 1);
    return;
  }
  if ((I.Pushed || I.Selected) && I.Enabled) {
    TColor outline;
    if (I.Pushed || hovered) {
      PenCutCornerOutline(Canvas, kPressedEdge, R, 1, 1);
      FillRectColor(Canvas.Handle(), Deflated(R, 1), clSilver);
      outline = 0x909090;
    } else {
      FillRectColor(Canvas.Handle(), Deflated(R, 1), 0xD8D8D8);
      InnerTopLeftLine(Canvas, Deflated(R, 1), 0xB8B8B8);
      outline = 0xF8F8F8;
    }
    PenCutCornerOutline(Canvas, outline, R, lc, rc);
    // Replaces what was just drawn: a checked button under the mouse first gets the silver fill
    // and 0x909090 outline, then ends with kPressedEdge and 0x808080.
    if (I.Selected && !I.Pushed && hovered) {
      PenCutCornerOutline(Canvas, kPressedEdge, R, 1, 1);
      FillRectColor(Canvas.Handle(), Deflated(R, 1), kPressedEdge);
      PenCutCornerOutline(Canvas, 0x808080, R, lc, rc);
    }
  } else if (hot || (I.ItemOptions & IO_DESIGNING)) {
    PenCutCornerOutline(Canvas, 0xE0E0E0, R, 1, 1);
    FillRectColor(Canvas.Handle(), Deflated(R, 1), 0xE0E0E0);
    PenCutCornerOutline(Canvas, ButtonPartColor(I, kPartFrame), R, lc, rc);
  }
  // Comes last so that no fill can cover the arrow.
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, I);
}

void TZVXXitoTheme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard area(Canvas, *this, slPaintFrame, ARect);
  if (area.Empty()) return;
  // A disabled item reached by keyboard is let through and gets the hot look below; other disabled
  // items only get a frame in the face colour.
  if (!I.Enabled && I.HoverKind != hkKeyboardHover) {
    TRect R = Deflated(ARect, 1);
    FrameRectColor(Canvas.Handle(), R, FaceColor(), true);
    return;
  }
  if (I.HoverKind == hkNone && !(I.ItemOptions & IO_DESIGNING)) return;
  FillRectColor(Canvas.Handle(), Deflated(ARect, 1), kPressedEdge);
  PenCutCornerOutline(Canvas, I.Pushed ? 0x909090 : ItemStateColor(I, kPartFrame), ARect, 1, 1);
}

void TZVXXitoTheme::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard area(Canvas, *this, slPaintMenuItemFrame, ARect);
  if (area.Empty()) return;
  // The pattern's frame with Athen's white image column.
  TZVXOfficeXPPattern::PaintMenuItemFrame(Canvas, ARect, I);
}

void TZVXXitoTheme::PaintCheckedColumn(Canvas& Canvas, TRect C, const TZVXItemInfo& I, int, int) {
  TColor outline;
  if (I.Pushed || I.HoverKind != hkNone) {
    FillRectColor(Canvas.Handle(), C, kPressedEdge);
    outline = 0x909090;
  } else {
    FillRectColor(Canvas.Handle(), C, 0xD8D8D8);
    InnerTopLeftLine(Canvas, C, 0xB8B8B8);
    if (HasArea(C)) {
      // Darker lines along the bottom and right, inside C. The path turns at the bottom-right
      // corner, and the area test keeps an empty C from producing stray lines.
      SetPen(Canvas, 0xC4C4C4);
      Canvas.MoveTo(C.Left, C.Bottom - 1);
      Canvas.LineTo(C.Right - 1, C.Bottom - 1);
      Canvas.LineTo(C.Right - 1, C.Top);
    }
    outline = clWhite;
  }
  // C is a copy and grows in two steps: from (4, 4, 20, 20) the outline goes on (3, 3, 21, 21) and
  // the arrow is placed in (2, 2, 22, 22).
  InflateRect(C, 1, 1);
  PenCutCornerOutline(Canvas, outline, C, 2, 2);
  InflateRect(C, 1, 1);
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, C, I);
}

void TZVXXitoTheme::PaintEditDropDownFace(Canvas& Canvas, const TRect& ARect, const TRect& R, const TZVXItemInfo& I,
                                          bool Pressed, bool Hot) {
  if (Pressed || Hot) {
    FillRectColor(Canvas.Handle(), R, Pressed ? clSilver : 0xE0E0E0);
    // The divider lies one column to the left of R, outside the filled face.
    LineColor(Canvas.Handle(), R.Left - 1, R.Top, R.Left - 1, R.Bottom, 0x909090);
  } else {
    LineColor(Canvas.Handle(), ARect.Left, R.Top + 1, ARect.Left, R.Bottom - 1, clWhite);
  }
  EditPartFrame(Canvas, R, I, Pressed, Hot);
}

// No edge lines on either half.
void TZVXXitoTheme::PaintEditSpinFace(Canvas& Canvas, const TRect& Q, const TZVXItemInfo& I, bool, bool Pressed,
                                      bool Hot) {
  // Pressed wins over hot, and a resting half gets no fill, only the frame call below.
  if (Pressed)
    Glass(Canvas, Q, clWhite, clSilver, true);
  else if (Hot)
    FillRectColor(Canvas.Handle(), Q, kPressedEdge);
  EditPartFrame(Canvas, Q, I, Pressed, Hot);
}

void TZVXXitoTheme::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void*) {
  TZVXClipGuard area(Canvas, *this, slPaintFrameControl, R);
  if (area.Empty()) return;
  if ((Kind != FCK_CHECKBOX && Kind != FCK_RADIOBUTTON) || !HasArea(R)) return;
  // Mixed counts as checked for the fill, for both kinds of control.
  const bool checked = State & (FCS_CHECKED | FCS_MIXED);
  const bool hot = State & FCS_HOT, pushed = State & FCS_PUSHED;
  const TColor mark = FrameControlMarkColor(State);
  // The fill colours (none for a resting unchecked box) and the outline.
  TColor c1 = clNone, c2 = clWhite, pen = clSilver;
  bool glass = true;
  // A control that is pushed but not hot gets no look of its own and is drawn as resting, either
  // checked or unchecked.
  if (hot && pushed) {
    c1 = clWhite;
    c2 = clSilver;
    // Matters only to radio buttons; the check box path does not read it.
    glass = !checked;
  } else if (hot) {
    c1 = checked ? clSilver : kGlassGrey;
    pen = ButtonColor(kBtnHot, kPartFrame);
  } else if (checked) {
    c1 = kPressedEdge;
  }
  HDC dc = Canvas.Handle();
  const int saved = SaveDC(dc);
  // The radio outline is placed from Left and Top alone and does not shrink with R, so the clip is
  // what keeps it inside a small rectangle.
  IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
  const TRect Q = Deflated(R, 1);
  if (Kind == FCK_CHECKBOX) {
    if (c1 != clNone) Glass(Canvas, Q, c1, c2, true);
    PenCutCornerOutline(Canvas, pen, R, 1, 1);
    if (checked) {
      SetPen(Canvas, mark);
      // Cleared so that a pattern left on the brush cannot show in place of the solid colour.
      Canvas.Brush.Bitmap = nullptr;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      Canvas.Polygon(CheckBoxMarkPoints(R));
    }
  } else {
    if (c1 != clNone) RadioGradientFill(Canvas, Q, c1, c2, glass);
    SetPen(Canvas, pen);
    Canvas.Brush.Bitmap = nullptr;
    // A clear brush makes the polygon an outline only; a solid one would cover the gradient just
    // drawn.
    Canvas.Brush.Style = bsClear;
    Canvas.Polygon(RadioOutlinePoints(R.Left, R.Top));
    // Tests the checked flag alone, so a mixed radio button has the checked fill but no dot.
    if (State & FCS_CHECKED) {
      SetPen(Canvas, mark);
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      // In a 13 by 13 control the dot's box is (4, 4, 9, 9), five pixels across.
      Canvas.Ellipse(Deflated(R, 4));
    }
  }
  RestoreDC(Canvas.Handle(), saved);
}

// ---- Docks, bars and non-client areas ----------------------------------------------------------

void TZVXXitoTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& TI) {
  TZVXClipGuard area(Canvas, *this, slPaintToolbarNCArea, R);
  if (area.Empty()) return;
  const int32_t vt = TI.ViewType;
  if (IsNormalToolbar(vt) || IsToolWindow(vt) || IsMenuStrip(vt)) PaintBevel(Canvas, R, unit_.BevelShadowColor);
  // Steps inside the two-pixel border, so the grip and close button do not touch the bevel.
  InflateRect(R, -2, -2);
  if (!TI.AllowDrag || !HasArea(R)) return;
  const int G = GripSize(TI);
  if (!TI.IsVertical)
    R.Right = R.Left + G;
  else
    R.Bottom = R.Top + G;
  // Needs R already cut down to the grip strip, which is G pixels thick. The close button is
  // painted afterwards, in the same strip.
  GripLines(Canvas, R, TI);
  if (!(TI.CloseButtonState & CDBS_VISIBLE)) return;
  TRect Q = R;
  // The button is a square of side G - 1. With G = 12 and a strip starting at (2, 2), it is (2, 2,
  // 13, 13); on a vertical bar the square sits at the right end.
  if (!TI.IsVertical) {
    Q.Right = R.Right - 1;
    Q.Bottom = R.Top + (R.Right - R.Left) - 1;
  } else {
    Q.Bottom = R.Bottom - 1;
    Q.Left = R.Right - (R.Bottom - R.Top) + 1;
  }
  // One row index selects the frame, fill and glyph colours, so the three always belong to the
  // same button state.
  const int row = CloseButtonRow(TI.CloseButtonState);
  FrameRectColor(Canvas.Handle(), Q, ButtonColor(row, kPartFrame), true);
  FillRectColor(Canvas.Handle(), Q, ButtonColor(row, kPartFill));
  if (HasArea(Q)) DrawCloseGlyph(Canvas, Q, ButtonColor(row, kPartText));
}

void TZVXXitoTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  TZVXClipGuard area(Canvas, *this, slPaintStatusBar, R);
  if (area.Empty()) return;
  switch (Part) {
    case STP_BODY: BarFill(Canvas, R, true); break;
    case STP_PANE:
    // Part is passed on so that the helper can tell the last pane from the others.
    case STP_LASTPANE: AthenPaneSeparator(Canvas, R, Part); break;
    case STP_GRIP: AthenLineSizeGrip(Canvas, R); break;
    default: break;
  }
}

}  // namespace zvx
