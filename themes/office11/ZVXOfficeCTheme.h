// SPDX-License-Identifier: MIT
// The OfficeC theme: the Office 11 look in a fixed amber scheme. Its
// gradients and frames come from scheme colours fixed at start-up instead of
// the visual style, and hot items get a yellow gradient whose direction
// follows the orientation of the toolbar painted last.
#pragma once

#include <memory>
#include <string>

#include "themes/office11/ZVXOfficeKTheme.h"

namespace zvx {

// The scheme colours, computed once when the program starts and never changed.
struct TZVXOfficeCScheme {
  TColor Light;   // white
  TColor Base;    // amber (R 230, G 185, B 0)
  TColor Glow;    // white
  TColor Accent;  // yellow (R 249, G 238, B 0)
};
const TZVXOfficeCScheme& OfficeCScheme();

class TZVXOfficeCTheme : public TZVXOfficeKTheme {
 public:
  explicit TZVXOfficeCTheme(const std::string& Name);

  void QueryViewBorder(int32_t ViewType, TPoint& Border) override;
  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) override;
  void PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) override;
  void PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) override;
  void PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) override;
  void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;
  void SetupColorCache() override;

  // The separator colour of toolbars (popups use SeparatorColor).
  TColor GetBarSeparatorColor() const { return BarSeparatorColor; }
  // Whether the last toolbar background painted by this class ran across
  // (a toolbar taller than wide); PaintButton follows it.
  static bool VerticalBarPainted();

  static const TZVXOffice11UnitColors& ClassUnitColors();
  static const TZVXOffice11ClassResources& ClassResources();

 protected:
  void PaintSpinHalf(Canvas& Canvas, const TRect& R, TRect Half, const TZVXItemInfo& I, bool Upper, bool Pressed,
                     bool Hot) override;
  void PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& ItemInfo) override;
  TColor MenuBarFill() const override { return Unit.MenuBarColor; }

 private:
  TColor BarSeparatorColor = clBtnShadow;
};

std::unique_ptr<TZVXTheme> CreateOfficeCTheme(const std::string& Name);

}  // namespace zvx
