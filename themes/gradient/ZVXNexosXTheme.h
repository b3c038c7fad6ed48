// SPDX-License-Identifier: MIT
// NexosX: the Nexos layout with silver glass buttons, rounded dark frames,
// blue scheme gradients on hot items and flat grey caption bars.
#pragma once

#include <memory>
#include <string>

#include "themes/gradient/ZVXNexos2Theme.h"

namespace zvx {

// Restyles the Nexos2 theme by overriding its virtual painting and colour hooks. The class adds no
// data fields, so what it works with comes from the base and from the settings and resources its
// two static functions return. The public overrides take their rectangle by value, while several
// protected hooks take a TRect& and can hand a changed rectangle back to their caller.
class TZVXNexosXTheme : public TZVXNexos2Theme {
 public:
  explicit TZVXNexosXTheme(const std::string& Name);

  static const TNexosSettings& NexosXSettings();
  static TNexosClassResources& NexosXResources();

  void PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) override;
  void PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) override;
  void PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) override;

 protected:
  void SetupButtonColors() override;
  void SetupFixedMixes() override;

  void EditButtonFrame(Canvas& Canvas, TRect& R, bool Pressed, bool Hot, bool Embedded) override;
  void PaintEditButtonPart(Canvas& Canvas, TRect& Q, const TZVXItemInfo& ItemInfo, TEditButtonPart Part, bool Pressed,
                           bool Hot, bool Disabled) override;
  // Both flags are ignored: the arrow colour depends on the item alone, through part 1 of
  // ItemStateColor.
  TColor EditSpinArrowColor(const TZVXItemInfo& ItemInfo, bool, bool) const override {
    return ItemStateColor(ItemInfo, 1);
  }
  void PaintCaptionCloseButton(Canvas& Canvas, TRect Q, int Row, bool Vertical) override;
  void PaintDockCaptionBar(Canvas& Canvas, const TRect& Bar, bool Across) override;
  void PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& ItemInfo) override;
  void PaintToolbarCloseButton(Canvas& Canvas, TRect Q, int Row) override;
};

// Ownership of the new theme passes to the caller.
std::unique_ptr<TZVXTheme> CreateNexosXTheme(const std::string& Name);

}  // namespace zvx
