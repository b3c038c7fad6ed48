// SPDX-License-Identifier: MIT
// Xito: a white and silver theme. Docked toolbars, caption bars and the
// status bar carry a faint glass gradient between light grey and white; hot
// items are light grey boxes with cut corners, pressed items silver, checked
// items a sunken light grey. It keeps Athen's colour cache and paints with
// Dream's structure.
#pragma once

#include <memory>
#include <string>

#include "themes/gradient/ZVXDreamTheme.h"

namespace zvx {

class TZVXXitoTheme : public TZVXDreamTheme {
 public:
  explicit TZVXXitoTheme(const std::string& Name);

  static TDreamClassResources& XitoResources();

  void SetupColorCache() override;

  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) override;
  void PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;

 protected:
  void PaintEditDropDownFace(Canvas& Canvas, const TRect& ARect, const TRect& R, const TZVXItemInfo& ItemInfo,
                             bool Pressed, bool Hot) override;
  void PaintEditSpinFace(Canvas& Canvas, const TRect& Q, const TZVXItemInfo& ItemInfo, bool Upper, bool Pressed,
                         bool Hot) override;

  // The bar glass: light grey towards white.
  void BarFill(Canvas& Canvas, const TRect& Q, bool Vertical) override;
  TColor EtchColor() const override { return unit_.EtchShadowColor; }
  TColor EditEmbeddedFill() const override { return FaceColor(); }
  bool PanelGripDots() const override { return false; }
  int PanelTextInset() const override { return 4; }
  void PaintCheckedColumn(Canvas& Canvas, TRect C, const TZVXItemInfo& ItemInfo, int LeftCut,
                          int RightCut) override;
};

std::unique_ptr<TZVXTheme> CreateXitoTheme(const std::string& Name);

}  // namespace zvx
