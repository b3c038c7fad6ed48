// SPDX-License-Identifier: MIT
// The Tristan theme: OfficeK with a glassy two-part gradient (a bright upper
// half over a deeper lower half) for checked, popup and menu-bar items, and
// a plain system-colour scheme for low-colour screens.
#pragma once

#include <memory>
#include <string>

#include "themes/office11/ZVXOfficeKTheme.h"

namespace zvx {

// Fills R band by band (rows from the top when Vertical, else columns from
// the left) with a two-part gradient: the first half runs from C2 towards
// C1, the second half starts beyond C1 (or at C1 when C1's red exceeds
// C2's) and ends at C1 in the last band. Channels wrap to 8 bits. A single
// band is C1. System colours are resolved; clNone counts as white.
void GlassGradient(Canvas& Canvas, const TRect& R, TColor C1, bool Vertical, TColor C2);

class TZVXTristanTheme : public TZVXOfficeKTheme {
 public:
  explicit TZVXTristanTheme(const std::string& Name);

  void QueryViewBorder(int32_t ViewType, TPoint& Border) override;
  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const std::string& Caption,
                    unsigned Format, bool Rotated) override;
  void SetupColorCache() override;

  static const TZVXOffice11UnitColors& ClassUnitColors();
  static const TZVXOffice11ClassResources& ClassResources();

 protected:
  void PaintButtonFill(Canvas& Canvas, const TRect& R, const TZVXItemInfo& ItemInfo) override;
  void PaintSpinHalf(Canvas& Canvas, const TRect& R, TRect Half, const TZVXItemInfo& I, bool Upper, bool Pressed,
                     bool Hot) override;
  void PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintTopRightMark(Canvas& Canvas, const TRect& R) override;

 private:
  // The cache of a low-colour screen: plain system colours, no mixing.
  void SetupLowColorCache();
};

std::unique_ptr<TZVXTheme> CreateTristanTheme(const std::string& Name);

}  // namespace zvx
