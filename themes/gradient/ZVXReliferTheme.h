// SPDX-License-Identifier: MIT
// Relifer: a Nexos5 relative with flat fills and one-pixel 3-D edges in
// place of stripes and gloss: flat bars and popups, etched separators and
// status panes, raised toolbar borders and hot popup lines, sunken pushed
// menu-bar items and checked image columns.
//
// SentimoX derives from this class through its protected constructor.
#pragma once

#include <memory>
#include <string>

#include "themes/gradient/ZVXNexos5Theme.h"

namespace zvx {

class TZVXReliferTheme : public TZVXNexos5Theme {
 public:
  explicit TZVXReliferTheme(const std::string& Name);

  static const TNexosSettings& ReliferSettings();
  static TNexosClassResources& ReliferResources();
  static TColor ReliferButtonMixColor();

  // The two cache fields of this family after PanelColor.
  TColor Highlight3D() const { return Highlight3DColor; }
  TColor Shadow3D() const { return Shadow3DColor; }

  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) override;
  void PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) override;
  void PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                      bool LineSeparator) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;
  int32_t QueryIntegerMetric(int32_t Id) override;

 protected:
  TZVXReliferTheme(const std::string& Name, const TNexosSettings& Settings, TNexosClassResources& Resources,
                   TColor ButtonMix);

  void SetupViewColors() override;
  void ApplyNearestColors() override;

  void PaintMenuBarButton(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintPressedButtonBase(Canvas& Canvas, const TRect& R, const TZVXItemInfo& ItemInfo) override;
  void PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& ItemInfo) override;
  void PaintDropDownFace(Canvas& Canvas, TRect& R, bool Pressed, bool Hot, bool Embedded) override;
  void PaintPressedSpinHalf(Canvas& Canvas, const TRect& Half) override;
  void PaintToolbarShadow(Canvas& Canvas, const TRect& S, const TRect& R,
                          const TZVXToolbarInfo& ToolbarInfo) override;
  TRect FloatingCloseSquare(const TZVXWindowInfo& WindowInfo) const override;
  void PaintCaptionCloseButton(Canvas& Canvas, TRect Q, int Row, bool Vertical) override;

  // A one-pixel edge around R: the top row and left column in TopLeft, the
  // bottom row and right column in BottomRight (which wins at the two
  // corners they share).
  static void Edge3D(Canvas& Canvas, const TRect& R, TColor TopLeft, TColor BottomRight);

  TColor Highlight3DColor = clNone;  // light edge of 3-D lines
  TColor Shadow3DColor = clNone;     // dark edge of 3-D lines
};

std::unique_ptr<TZVXTheme> CreateReliferTheme(const std::string& Name);

}  // namespace zvx
