// SPDX-License-Identifier: MIT
#include "themes/office11/ZVXTristan2Theme.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// This class's unit-wide colours and class-wide resources.
thread_local TZVXOffice11UnitColors gUnitColors;
thread_local TZVXOffice11ClassResources gResources;

}  // namespace

std::unique_ptr<TZVXTheme> CreateTristan2Theme(const std::string& Name) {
  return std::make_unique<TZVXTristan2Theme>(Name);
}

const TZVXOffice11UnitColors& TZVXTristan2Theme::ClassUnitColors() { return gUnitColors; }
const TZVXOffice11ClassResources& TZVXTristan2Theme::ClassResources() { return gResources; }

TZVXTristan2Theme::TZVXTristan2Theme(const std::string& Name)
    : TZVXOfficeKTheme(Name, gUnitColors, gResources, false) {
  TZVXTristan2Theme::SetupColorCache();
}

void TZVXTristan2Theme::SetupColorCache() {
  TZVXOfficeKTheme::SetupColorCache();
  ButtonColors[3].Text = clHighlight;
  ResolveCacheColors();
}

int32_t TZVXTristan2Theme::QueryPopupShadowType() { return PSH_OWN; }

bool TZVXTristan2Theme::QueryBooleanMetric(int32_t Id) {
  if (Id == BMT_POPUP_OVERLAPS_PARENT) return false;
  return TZVXOfficeKTheme::QueryBooleanMetric(Id);
}

void TZVXTristan2Theme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                     bool Transparent, int32_t ViewType) {
  // Office11XP's background: its image-column strip is light at the left.
  TZVXOffice11XPTheme::PaintBackgnd(Canvas, DockRect, ARect, ClipRect, AColor, Transparent, ViewType);
}

void TZVXTristan2Theme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (IsRectEmpty(ARect)) return;
  TZVXClipGuard op(Canvas, *this, slPaintButton, ARect);
  HDC dc = Canvas.Handle();
  // The button part of a split item in a vertical bar runs its gradient on
  // through the 12-pixel arrow part at its right.
  const bool reach = I.IsVertical && I.ComboPart == cpSplitLeft;
  TRect R = ARect;
  {
    TRect limit = ARect;
    if (I.ComboPart == cpSplitRight) limit.Left = Clamp32(int64_t(limit.Left) - 1);
    if (reach) limit.Right = Clamp32(int64_t(limit.Right) + 12);
    TZVXClipGuard clip(Canvas, limit);
    if ((I.ItemOptions & IO_DESIGNING) && !I.Selected) {
      if (I.ComboPart == cpSplitRight) R.Left = Clamp32(int64_t(R.Left) - 1);
      FrameRectColor(dc, R, DesignFrameColor(I), false);
    } else {
      FrameRectColor(dc, R, ButtonFrameColor(I), true);
      // Only the arrow part moves onto the shared edge.
      if (I.ComboPart == cpSplitRight) R.Left = Clamp32(int64_t(R.Left) - 1);
      const TColor F = ImageBackColor(I, kFill);
      TRect W = R;
      W.Right = Clamp32(int64_t(W.Right) + 12);
      auto G = [&](const TRect& Area, bool Vertical) { LinearGradient(Canvas, Area, F, Vertical, Unit.GradLight); };
      const bool bar = I.ViewType & (VT_TOOLBAR | VT_POPUP);
      if (I.Selected && (I.ViewType & VT_TOOLBAR)) {
        if (!I.IsVertical)
          G(R, true);
        else
          G(reach ? W : R, false);
      } else if (I.HoverKind != hkNone) {
        if (!bar) {
          if (F != clNone) FillRectColor(dc, R, F);
        } else if (I.Pushed) {
          LinearGradient(Canvas, reach ? W : R, Unit.GradLight, !I.IsVertical, Unit.GradDark);
        } else if (!I.IsVertical) {
          G(R, true);
        } else if (I.ComboPart == cpSplitRight) {
          // The arrow part keeps the gradient of its button; only its left
          // edge is marked, in whatever pen the canvas holds.
          Canvas.MoveTo(R.Left, R.Top);
          Canvas.LineTo(R.Left, R.Bottom);
        } else {
          G(reach ? W : R, false);
        }
      } else if (F != clNone && !IsRectEmpty(R)) {
        FillRectColor(dc, R, F);
      }
    }
  }
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, I);
}

void TZVXTristan2Theme::PaintSpinHalf(Canvas& Canvas, const TRect&, TRect Half, const TZVXItemInfo& I, bool,
                                      bool Pressed, bool Hot) {
  PaintSpinHalfAlone(Canvas, Half, I, Pressed, Hot);
}

void TZVXTristan2Theme::PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& I) {
  if (I.HoverKind == hkNone) {
    TZVXOfficeKTheme::PaintMenuCheckBox(Canvas, ARect, I);
    return;
  }
  const TRect box{ARect.Left + 2, ARect.Top + 1, Clamp32(int64_t(ARect.Left) + I.PopupMargin), ARect.Bottom - 1};
  if (IsRectEmpty(box)) return;
  // No frame: a line just right of the box, then the gradient over the box.
  const TColor frame = ImageBackColor(I, kFrame);
  if (frame != clNone) LineColor(Canvas.Handle(), box.Right, box.Top, box.Right, box.Bottom, frame);
  LinearGradient(Canvas, box, ImageBackColor(I, kFill), true, Unit.GradLight);
}

}  // namespace zvx
