// SPDX-License-Identifier: MIT
// Nexos4: Nexos2 around a pale blue-grey base colour. Hot items keep black
// text, pressed and checked buttons are white or silver glass with a plain
// cut-corner outline, edit buttons have no separator lines, and flat caption
// bars are a light grey glass.
//
// Nexos5, Relifer and SentimoX derive from this class through its protected
// constructor, with their own settings, resources and ButtonMixColor.
#pragma once

#include <memory>
#include <string>

#include "themes/gradient/ZVXNexos2Theme.h"

namespace zvx {

class TZVXNexos4Theme : public TZVXNexos2Theme {
 public:
  explicit TZVXNexos4Theme(const std::string& Name);

  // Nexos4's unit settings, class-wide resources and the unit's
  // ButtonMixColor: PercentMix(BaseColor, AccentColor, 90), fixed when the
  // unit starts.
  static const TNexosSettings& Nexos4Settings();
  static TNexosClassResources& Nexos4Resources();
  static TColor Nexos4ButtonMixColor();

  TColor ButtonMix() const { return ButtonMixColor; }

  void PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& ItemInfo,
                       const TZVXEditBtnInfo& ButtonInfo) override;
  int32_t QueryIntegerMetric(int32_t Id) override;

 protected:
  TZVXNexos4Theme(const std::string& Name, const TNexosSettings& Settings, TNexosClassResources& Resources,
                  TColor ButtonMix);

  void SetupButtonColors() override;
  void SetupMenuItemColors() override;

  TColor CheckMarkColor(const TZVXItemInfo& ItemInfo) const override;
  TColor MenuBarHotTextColor() const override { return Cache.MenuItemColors[2][1]; }
  TColor PushedFramePen() const override { return Cache.ButtonColors[2][2]; }
  void PaintPressedButton(Canvas& Canvas, TRect R, const TZVXItemInfo& ItemInfo, int LeftCut,
                          int RightCut) override;
  TRect CheckedColumnRect(const TRect& ARect, const TZVXItemInfo& ItemInfo) const override;
  void PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& ItemInfo) override;
  bool MoveDoubleGrip() const override { return false; }
  void PaintDockCaptionBar(Canvas& Canvas, const TRect& C, bool Across) override;

  // ---- Further variation points ----
  // The first fill of a pushed or checked button (R already deflated); sets the
  // outline pen. Pushed or hovered: white-to-accent glass; otherwise white.
  virtual void PaintPressedButtonBase(Canvas& Canvas, const TRect& R, const TZVXItemInfo& ItemInfo);
  // The outline pen of a hovered or pushed checked popup column.
  virtual TColor CheckedColumnHotPen() const { return Settings.BaseColor; }
  // An enabled drop-down edit button before its arrow: pressed, the glass
  // (or the checker); otherwise the edit-button frame. R shrinks with a frame.
  virtual void PaintDropDownFace(Canvas& Canvas, TRect& R, bool Pressed, bool Hot, bool Embedded);
  // The fill of a pressed spin half.
  virtual void PaintPressedSpinHalf(Canvas& Canvas, const TRect& Half);

  TColor ButtonMixColor;
};

std::unique_ptr<TZVXTheme> CreateNexos4Theme(const std::string& Name);

}  // namespace zvx
