// SPDX-License-Identifier: MIT
// NewOffice with colours taken from the button face and window colours, a
// separate colour for toolbar separators, gradient menu-bar hover and
// dock-panel captions, and soft lines around idle edit fields.
#pragma once

#include <memory>
#include <string>

#include "themes/office11/ZVXNewOfficeTheme.h"

namespace zvx {

class TZVXWhidbeyTheme : public TZVXNewOfficeTheme {
 public:
  explicit TZVXWhidbeyTheme(const std::string& Name);

  void PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                      const TZVXEditInfo& EditInfo) override;
  void PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) override;
  void PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const TImageList* ImageList,
                  int32_t ImageIndex) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;

  static const TZVXOffice11UnitColors& ClassUnitColors();
  static const TZVXOffice11ClassResources& ClassResources();

 protected:
  void SetupSchemeColors() override;
  void AdjustStateColors() override;
  TColor SoftGradientDark() const override { return clBtnFace; }
  TColor DesignFrameColor(const TZVXItemInfo& ItemInfo) const override;
  TColor ButtonFrameColor(const TZVXItemInfo& ItemInfo) const override;
  void PaintButtonFill(Canvas& Canvas, const TRect& R, const TZVXItemInfo& ItemInfo) override;
  void PaintEditPart(Canvas& Canvas, TRect& P, TZVXItemInfo& ItemInfo, bool Active, bool LowerHalf) override;
  TColor SpinArrowColor(const TZVXItemInfo& ItemInfo, bool Pressed) const override;
  TRect PaintPanelBar(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& Info, int32_t h) override;
  void PaintVerticalToolbarEnd(Canvas& Canvas, const TRect& R) override;
  TColor SeparatorLight() const override { return clBtnHighlight; }
  // The soft line of idle edit fields and buttons: nine tenths GradDark.
  TColor EditLineColor() const;
};

std::unique_ptr<TZVXTheme> CreateWhidbeyTheme(const std::string& Name);

}  // namespace zvx
