// SPDX-License-Identifier: MIT
// The Tristan2 theme: OfficeK whose gradients run on through the arrow part
// of split buttons, whose spin halves are painted one by one, and whose
// popups cast their own shadow and never overlap their parent item.
#pragma once

#include <memory>
#include <string>

#include "themes/office11/ZVXOfficeKTheme.h"

namespace zvx {

class TZVXTristan2Theme : public TZVXOfficeKTheme {
 public:
  explicit TZVXTristan2Theme(const std::string& Name);

  int32_t QueryPopupShadowType() override;
  bool QueryBooleanMetric(int32_t Id) override;
  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void SetupColorCache() override;

  static const TZVXOffice11UnitColors& ClassUnitColors();
  static const TZVXOffice11ClassResources& ClassResources();

 protected:
  void PaintSpinHalf(Canvas& Canvas, const TRect& R, TRect Half, const TZVXItemInfo& I, bool Upper, bool Pressed,
                     bool Hot) override;
  void PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& ItemInfo) override;
};

std::unique_ptr<TZVXTheme> CreateTristan2Theme(const std::string& Name);

}  // namespace zvx
