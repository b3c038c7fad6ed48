// SPDX-License-Identifier: MIT
// Zezio: the classic member of the Nexos family. Every colour comes from the
// system colours; buttons are soft 3-D shapes (two-colour gradients inside
// cut-corner frames with blended corners); floating windows, page-scroll
// buttons and close buttons are the platform's own 3-D edges, small captions
// and frame controls.
#pragma once

#include <memory>
#include <string>

#include "themes/gradient/ZVXNexos3Theme.h"

namespace zvx {

class TZVXZezioTheme : public TZVXNexos3Theme {
 public:
  explicit TZVXZezioTheme(const std::string& Name);

  static const TNexosSettings& ZezioSettings();
  static TNexosClassResources& ZezioResources();

  // The two colours Zezio keeps beside the Nexos cache.
  TColor DimTextColor() const { return DimText; }
  TColor EditHoverFrameColor() const { return EditHoverFrame; }

  TColor QueryItemTextColor(const TZVXItemInfo& ItemInfo) override;
  void PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const std::string& Caption,
                    unsigned Format, bool Rotated) override;
  void PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                      const TZVXEditInfo& EditInfo) override;
  void PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& ItemInfo,
                       const TZVXEditBtnInfo& ButtonInfo) override;
  void PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) override;
  void PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) override;
  void PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) override;
  void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) override;
  void PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) override;
  void PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;

 protected:
  void SetupUnitColors() override;
  void SetupViewColors() override;
  void SetupWindowColors() override;
  void SetupButtonColors() override;
  void SetupMenuItemColors() override;
  void SetupMarkColors() override;
  void ApplyNearestColors() override;

  TStripeStyle StripeStyle() const override { return TStripeStyle{}; }
  void PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& ItemInfo) override;

 private:
  // Text and arrow colour of an item: clBtnText for a toolbar-style item,
  // clMenuText otherwise, DimTextColor when disabled.
  TColor ArrowColor(const TZVXItemInfo& ItemInfo) const;
  // The caption fill of a dock panel's caption bar or close square.
  void CaptionFill(Canvas& Canvas, const TRect& R, bool IsVertical);

  TColor DimText = clNone;         // disabled text and arrows
  TColor EditHoverFrame = clNone;  // frame of a hovered edit item
};

std::unique_ptr<TZVXTheme> CreateZezioTheme(const std::string& Name);

}  // namespace zvx
