// SPDX-License-Identifier: MIT
// The Office 11 style that follows the visual style like Office11Adaptive,
// with a softer caption-colour gradient, checked buttons in a fixed orange
// gradient, and gradients and grips on popups, docks and dock-panel captions.
#pragma once

#include <memory>
#include <string>

#include "themes/office11/ZVXOffice11AdaptiveTheme.h"

namespace zvx {

class TZVXNewOfficeAdaptiveTheme : public TZVXOffice11AdaptiveTheme {
 public:
  // The fixed ends of the checked-button gradient.
  static constexpr TColor CheckedLight = 0x0080E0FF;  // R 255, G 224, B 128
  static constexpr TColor CheckedDark = 0x002090E8;   // R 232, G 144, B 32

  explicit TZVXNewOfficeAdaptiveTheme(const std::string& Name);

  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) override;
  void PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) override;
  void PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) override;
  void PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                      bool LineSeparator) override;
  void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) override;
  void SetupColorCache() override;

  static const TZVXOffice11UnitColors& ClassUnitColors();
  static const TZVXOffice11ClassResources& ClassResources();

 protected:
  TZVXNewOfficeAdaptiveTheme(const std::string& Name, TZVXOffice11UnitColors& UnitColors,
                             TZVXOffice11ClassResources& Resources, bool BuildColors);

  void SetupGradientColors() override;
  TColor DesignFrameColor(const TZVXItemInfo& ItemInfo) const override;
  TColor ButtonFrameColor(const TZVXItemInfo& ItemInfo) const override;
  void PaintButtonFill(Canvas& Canvas, const TRect& R, const TZVXItemInfo& ItemInfo) override;
  void PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& ItemInfo) override;
};

std::unique_ptr<TZVXTheme> CreateNewOfficeAdaptiveTheme(const std::string& Name);

}  // namespace zvx
