// SPDX-License-Identifier: MIT
// Nexos3: the Nexos layout painted with the three-segment scheme gradients
// (blue, or grey when not coloured) on a very light grey face, rounded
// frames with a soft corner colour, and scheme-coloured caption bars.
#pragma once

#include <memory>
#include <string>

#include "themes/gradient/ZVXNexos2Theme.h"

namespace zvx {

// Nexos3's own fixed settings.
struct TNexos3Settings {
  bool SchemeColored = true;  // blue scheme gradients; grey when False
  bool SchemeDark = false;    // the dark blue scheme for pressed edit buttons
  TColor CaptionTextColor = 0x000000;
};

class TZVXNexos3Theme : public TZVXNexos2Theme {
 public:
  explicit TZVXNexos3Theme(const std::string& Name);

  static const TNexosSettings& Nexos3Settings();
  static const TNexos3Settings& Nexos3OwnSettings();
  static TNexosClassResources& Nexos3Resources();

  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const std::string& Caption,
                    unsigned Format, bool Rotated) override;
  void PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const TImageList* ImageList,
                  int32_t ImageIndex) override;
  void PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) override;
  void PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) override;

 protected:
  // For a theme built on Nexos3: its own unit settings and class-wide
  // resources. The derived constructor calls SetupColorCache itself.
  TZVXNexos3Theme(const std::string& Name, const TNexosSettings& UnitSettings, TNexosClassResources& ClassResources);

  void SetupUnitColors() override;
  void SetupViewColors() override;
  void SetupWindowColors() override;
  void SetupButtonColors() override;

  TStripeStyle StripeStyle() const override { return TStripeStyle{4, -8, 2, 11}; }
  TColor CheckMarkColor(const TZVXItemInfo& ItemInfo) const override;
  void EditButtonFrame(Canvas& Canvas, TRect& R, bool Pressed, bool Hot, bool Embedded) override;
  void PaintEditButtonPart(Canvas& Canvas, TRect& Q, const TZVXItemInfo& ItemInfo, TEditButtonPart Part, bool Pressed,
                           bool Hot, bool Disabled) override;
  TColor EditSpinArrowColor(const TZVXItemInfo&, bool, bool) const override { return clBlack; }
  void PaintCaptionCloseButton(Canvas& Canvas, TRect Q, int Row, bool Vertical) override;
  void PaintDockCloseButton(Canvas& Canvas, TRect Q, int Row, bool Vertical) override;
  TRect MenuItemStripeArea(const TRect& ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintDockCaptionBar(Canvas& Canvas, const TRect& Bar, bool Across) override;
  void PaintFloatingCaptionFill(Canvas& Canvas, const TRect& Bar, int LineLead) override;
  void PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& ItemInfo) override;
  void DrawGripStep(Canvas& Canvas, int X, int Y, bool Double, bool Vertical) override;
  void PaintToolbarCloseButton(Canvas& Canvas, TRect Q, int Row) override;
  TColor PanelOuterRingColor() const override { return 0xE0E0E0; }

 private:
  // One seven-pixel grip cell with its top-left at (X, Y).
  void DrawCellDot(Canvas& Canvas, int X, int Y);

  TNexos3Settings Own;
};

std::unique_ptr<TZVXTheme> CreateNexos3Theme(const std::string& Name);

}  // namespace zvx
