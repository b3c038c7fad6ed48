// SPDX-License-Identifier: MIT
#include "themes/office11/ZVXTristanTheme.h"

#include <algorithm>
#include <cstdint>

#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// This class's unit-wide colours and class-wide resources.
thread_local TZVXOffice11UnitColors gUnitColors;
thread_local TZVXOffice11ClassResources gResources;

// A colour as the gradients compute with it: system colours resolved, clNone white.
COLORREF PlainColor(TColor C) { return C == clNone ? 0xFFFFFF : (ColorToRGB(C) & 0xFFFFFF); }

}  // namespace

// Paints one solid band per pixel row or column. The first half runs from C2 towards C1; the
// second starts again from a third colour x and ends at C1, so the shade breaks at the middle like
// a reflection on glass.
void GlassGradient(Canvas& Canvas, const TRect& R, TColor C1, bool Vertical, TColor C2) {
  const int64_t first = Vertical ? R.Top : R.Left;
  const int64_t n = (Vertical ? int64_t(R.Bottom) : int64_t(R.Right)) - first;
  // An empty rectangle in either direction ends here, which also keeps n at 1 or more for the
  // divisions below.
  if (n <= 0 || (Vertical ? R.Right <= R.Left : R.Bottom <= R.Top)) return;

  // Only the bands that can be seen are painted.
  TRect limit = R;
  TRect box{0, 0, Canvas.Width(), Canvas.Height()};
  TRect clip;
  HDC dc = Canvas.Handle();
  // If the clip box can't be read, the canvas bounds alone limit the painting. An empty clip box
  // leaves nothing to paint.
  if (GetClipBox(dc, &clip) != ERROR_REGION && !IntersectRect(box, box, clip)) return;
  if (!IntersectRect(limit, limit, box)) return;

  const COLORREF a = PlainColor(C1), b = PlainColor(C2);
  const int64_t c1[3] = {GetRValue(a), GetGValue(a), GetBValue(a)};
  const int64_t c2[3] = {GetRValue(b), GetGValue(b), GetBValue(b)};
  int64_t x[3];
  // x lies beyond C1 by two thirds of the difference: for C2 190 and C1 100 it is 190 - 150 = 40.
  // With 21 bands the channel falls from 190 to 109 over bands 0 to 9, drops to 70 at band 10 and
  // rises to 100 at band 20.
  for (int k = 0; k < 3; ++k) x[k] = c2[k] + ((c1[k] - c2[k]) * 15) / 9;
  // The red channel alone decides for all three. When C1 has more red than C2, x becomes C1 and
  // the second half is plain C1.
  if (c1[0] > c2[0])
    for (int k = 0; k < 3; ++k) x[k] = c1[k];
  // With two bands m is 1 and h is 0, so the first-half branch and its division by h are never
  // reached. A single band has m 0 and is handled separately.
  const int64_t m = n - 1, h = m / 2;

  // Only visible bands are visited, but each is numbered from the start of R, so a partial repaint
  // gives the same colours as a full one.
  const int32_t lo = Vertical ? limit.Top : limit.Left, hi = Vertical ? limit.Bottom : limit.Right;
  for (int32_t p = lo; p < hi; ++p) {
    const int64_t c = p - first;  // band index, counted from the top (or left)
    int64_t v[3];
    for (int k = 0; k < 3; ++k) {
      if (m == 0)
        v[k] = c1[k];  // a single band takes the end colour
      else if (c < h)
        v[k] = c2[k] + (c * (c1[k] - c2[k])) / h;
      else
        v[k] = x[k] + (c * (c1[k] - x[k])) / m;
    }
    // RGB keeps the low 8 bits of each channel: values outside 0..255 wrap.
    const COLORREF colour = RGB(int(v[0] & 0xFF), int(v[1] & 0xFF), int(v[2] & 0xFF));
    const TRect band = Vertical ? TRect{limit.Left, p, limit.Right, p + 1} : TRect{p, limit.Top, p + 1, limit.Bottom};
    FillRect(dc, band, CreateSolidBrush(colour));
  }
}


std::unique_ptr<TZVXTheme> CreateTristanTheme(const std::string& Name) {
  return std::make_unique<TZVXTristanTheme>(Name);
}

const TZVXOffice11UnitColors& TZVXTristanTheme::ClassUnitColors() { return gUnitColors; }
const TZVXOffice11ClassResources& TZVXTristanTheme::ClassResources() { return gResources; }

// Passing false keeps the OfficeK constructor from building the cache, which the body then does
// once with Tristan's colours. The storage passed is this file's own, so OfficeK themes are not
// affected.
TZVXTristanTheme::TZVXTristanTheme(const std::string& Name) : TZVXOfficeKTheme(Name, gUnitColors, gResources, false) {
  TZVXTristanTheme::SetupColorCache();
}

// ---- Colours ---------------------------------------------------------------------------------

void TZVXTristanTheme::SetupColorCache() {
  // The unit-wide colours (and a full cache) as OfficeK.
  TZVXOfficeKTheme::SetupColorCache();
  // The OfficeK setup has already run, so the gradient colours in Unit are available to the
  // painters in low colour too. The early return also skips the nearest-colour step at the end.
  if (LowColorDisplay) {
    SetupLowColorCache();
    return;
  }
  const TColor half = PercentMix(clHighlight, clWindow, 50);
  ButtonColors[2].Frame = half;
  ButtonColors[3] = {half, half, PercentMix(clHighlight, clWindow, 30)};
  // Each frame starts from its own copy of half, because the contrast step changes its argument.
  // One is measured against the toolbar, the other below against the checked-hot fill that it
  // surrounds.
  TColor hotFrame = half;
  EnsureContrast(hotFrame, ToolbarColor, 100);
  ButtonColors[4].Text = clMenuText;
  ButtonColors[4].Frame = hotFrame;
  TColor checkedHotFrame = half;
  EnsureContrast(checkedHotFrame, ButtonColors[6].Fill, 100);
  ButtonColors[6].Frame = checkedHotFrame;
  // OfficeK copied the hot button before its text and frame were changed above, so the hot menu
  // line must be copied again.
  MenuItemColors[2] = ButtonColors[4];
  ResolveCacheColors();
}

// Replaces the cache entries listed here with system colours and leaves Unit alone. It relies on
// SetupColorCache having run the OfficeK setup first.
void TZVXTristanTheme::SetupLowColorCache() {
  // Plain system colours: no mixing, no contrast step, no nearest-colour step.
  MenuBarColor = clBtnFace;
  ToolbarColor = clBtnFace;
  PopupColor = clWindow;
  DockPanelColor = clWindow;
  StatusPaneColor = clBtnShadow;
  PopupFrameColor = clBtnText;
  ToolbarWindowColors[0] = ToolbarWindowColors[1] = {clBtnShadow, clBtnShadow, clBtnHighlight};
  PanelWindowColors[0] = PanelWindowColors[1] = {clBtnShadow, clBtnFace, clBtnText};
  SeparatorColor = clBtnShadow;
  MenuItemColors[0] = {clNone, clWindowText, clNone};
  MenuItemColors[1] = {clNone, clGrayText, clNone};
  // The same three colours as ButtonColors[4] below, so the hot menu line matches the hot button
  // here as well; change them together.
  MenuItemColors[2] = {clWindow, clWindowText, clHighlight};
  MenuItemColors[3] = {clWindow, clGrayText, clHighlight};
  ButtonColors[0] = {clNone, clBtnText, clNone};
  ButtonColors[1] = {clNone, clBtnShadow, clNone};
  ButtonColors[2] = {clWindow, clWindowText, clHighlight};
  ButtonColors[3] = {clHighlight, clHighlightText, clHighlight};
  ButtonColors[4] = {clWindow, clWindowText, clHighlight};
  ButtonColors[5] = {clWindow, clBtnShadow, clHighlight};
  ButtonColors[6] = {clHighlight, clHighlightText, clHighlight};
  ButtonColors[7] = {clBtnFace, clBtnText, clBtnText};
}

// ---- Queries --------------------------------------------------------------------------------------

void TZVXTristanTheme::QueryViewBorder(int32_t ViewType, TPoint& Border) {
  // The toolbar bit takes precedence: a view with both bits set gets the inherited border.
  if (!(ViewType & VT_TOOLBAR) && (ViewType & VT_POPUP))
    Border = TPoint{2, 2};  // popup menus included
  else
    TZVXOfficeKTheme::QueryViewBorder(ViewType, Border);
}

// ---- Painting ---------------------------------------------------------------------------------------

void TZVXTristanTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                    bool Transparent, int32_t ViewType) {
  if (Transparent) return;
  // A floating toolbar is painted as other views; tool windows keep the gradient.
  bool vertical = false;
  // Passing true for NoFloatingGradient gives a floating normal toolbar a solid AColor fill, plus
  // the image strip if its view type has one.
  PaintBarBackground(Canvas, DockRect, ARect, ClipRect, AColor, ViewType, TStrip::Horizontal, true, vertical);
}

void TZVXTristanTheme::PaintButtonFill(Canvas& Canvas, const TRect& R, const TZVXItemInfo& I) {
  const TColor F = ImageBackColor(I, kFill);
  // All bits of the constant must be set; a plain & would also accept a view that shares just one
  // of them.
  const bool chevron = HasAllBits(I.ViewType, PVT_CHEVRONMENU);
  const bool bar = I.ViewType & (VT_TOOLBAR | VT_POPUP);
  // Popup items get the glass fill in every state, idle included, and so do checked toolbar items.
  // Items of a chevron popup go on to the branches below and are painted like toolbar buttons.
  if (((I.Selected && (I.ViewType & VT_TOOLBAR)) || (I.ViewType & VT_POPUP)) && !chevron) {
    GlassGradient(Canvas, R, F, !I.IsVertical, Unit.GradLight);
  } else if (I.HoverKind != hkNone) {
    if (!bar) {
      if (F != clNone && !IsRectEmpty(R)) FillRectColor(Canvas.Handle(), R, F);
    } else if (I.Pushed) {
      // The colours change places compared with a hot item, so a pushed button has F at the top or
      // left.
      LinearGradient(Canvas, R, Unit.GradLight, !I.IsVertical, F);
    } else if (I.IsVertical) {
      LinearGradient(Canvas, R, F, false, Unit.GradLight);
    } else if (IsMenuStrip(I.ViewType)) {
      // Hot items of a menu strip have the glass look only in a horizontal strip, as vertical
      // items were taken by the branch above.
      GlassGradient(Canvas, R, F, true, Unit.GradLight);
    } else {
      LinearGradient(Canvas, R, F, true, Unit.GradLight);
    }
  } else if (F != clNone && !IsRectEmpty(R)) {
    FillRectColor(Canvas.Handle(), R, F);
  }
}

void TZVXTristanTheme::PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const std::string& Caption,
                                    unsigned Format, bool Rotated) {
  // A pushed item of a popup (other than a chevron popup) is written in the
  // highlight text colour.
  const bool highlighted = I.Pushed && (I.ViewType & VT_POPUP) && !HasAllBits(I.ViewType, PVT_CHEVRONMENU);
  // A clear brush keeps the text from painting a box behind itself. It is set back to solid at the
  // end, on the path with nothing to draw as well.
  Canvas.Brush.Style = bsClear;
  Canvas.Font.Color = highlighted ? clHighlightText : ItemColor(I, kText);
  if (!IsRectEmpty(ARect) && !Caption.empty()) {
    TZVXClipGuard clip(Canvas, *this, slPaintCaption, ARect);
    if (Rotated) {
      DrawRotatedCaption(Canvas.Handle(), Caption, ARect, Format);
    } else {
      // DrawTextA may change the rectangle it is given, so it works on a copy. The length -1 makes
      // it read up to the terminating zero.
      TRect R = ARect;
      DrawTextA(Canvas.Handle(), Caption.c_str(), -1, R, Format);
    }
  }
  Canvas.Brush.Style = bsSolid;
}

// Each half is filled on its own, so the rectangle of the whole button and the upper flag aren't
// needed.
void TZVXTristanTheme::PaintSpinHalf(Canvas& Canvas, const TRect&, TRect Half, const TZVXItemInfo& I, bool,
                                     bool Pressed, bool Hot) {
  PaintSpinHalfAlone(Canvas, Half, I, Pressed, Hot);
}

void TZVXTristanTheme::PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& I) {
  if (I.HoverKind == hkNone) {
    TZVXOfficeKTheme::PaintMenuCheckBox(Canvas, ARect, I);
    return;
  }
  // No frame: only the gradient over the box.
  const TRect box{ARect.Left + 2, ARect.Top + 1, int32_t(std::clamp<int64_t>(int64_t(ARect.Left) + I.PopupMargin,
                                                                            INT32_MIN, INT32_MAX)),
                  ARect.Bottom - 1};
  // With ARect from (0,0) to (100,22) and a PopupMargin of 24 the box is (2,1) to (24,21). A
  // margin of 2 or less leaves it empty and nothing is painted.
  if (IsRectEmpty(box)) return;
  LinearGradient(Canvas, box, ImageBackColor(I, kFill), true, Unit.GradLight);
}

// Called only for the horizontal form of the border, after the bar's gradient and bottom line, so
// the mark lies on top of them.
void TZVXTristanTheme::PaintTopRightMark(Canvas& Canvas, const TRect& R) {
  LineColor(Canvas.Handle(), R.Right - 1, R.Top, R.Right - 3, R.Top + 1, clBtnFace);
}

}  // namespace zvx
