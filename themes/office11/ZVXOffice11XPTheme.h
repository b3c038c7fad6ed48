// SPDX-License-Identifier: MIT
// The Office 11 style with one fixed grey scheme that ignores the visual
// style: white-to-grey toolbar gradients, white popups with a gradient image
// column, square frames on hovered items and a classic raised status bar.
//
// Built on the Office11Adaptive class; the operations that differ are
// virtual and protected pieces stay reusable for the themes built on this one.
#pragma once

#include <memory>
#include <string>

#include "themes/office11/ZVXOffice11AdaptiveTheme.h"

namespace zvx {

class TZVXOffice11XPTheme : public TZVXOffice11AdaptiveTheme {
 public:
  explicit TZVXOffice11XPTheme(const std::string& Name);

  void QueryMargins(int32_t MarginId, TZVXMargins& Margins) override;
  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                      const TZVXEditInfo& EditInfo) override;
  void PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) override;
  void PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) override;
  void PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) override;
  void PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                      bool LineSeparator) override;
  void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;
  void SetupColorCache() override;

  TColor GetMenuBarColor() const { return MenuBarColor; }
  static const TZVXOffice11UnitColors& ClassUnitColors();
  static const TZVXOffice11ClassResources& ClassResources();

 protected:
  // For themes built on this one: they pass their own unit-wide colours and
  // resources and build their colour cache themselves when BuildColors is False.
  TZVXOffice11XPTheme(const std::string& Name, TZVXOffice11UnitColors& UnitColors,
                      TZVXOffice11ClassResources& Resources, bool BuildColors);

  TColor MenuBarFill() const override { return MenuBarColor; }
  void PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& ItemInfo) override;

  // Pieces of this theme's colour cache.
  // The floating-window colours; ActiveCaptionText is the caption text of an
  // active floating toolbar before its contrast step against clBtnShadow.
  void SetupWindowColors(TColor ActiveCaptionText);
  // Button states 3 (pushed, with the given fill) and 4 (hot) and menu state
  // 2 (hot: the fill and text of button state 4 with a lighter frame).
  void SetupPushedAndHotStates(TColor PushedFill);

  // The two rings of a dock panel inside R: with a low-colour display or an
  // extreme button face, a ring of the panel colour B, a checkered ring and
  // another B ring; otherwise a FaceRing ring (clBtnFace here) and a B ring.
  // AlwaysNormal skips the first form. Corner pixels next to the caption bar
  // follow the outer ring's colour.
  void PaintPanelRings(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& Info, TColor B, bool AlwaysNormal,
                       TColor FaceRing = clBtnFace);
  // The size grip in the button-face colours.
  void PaintFaceSizeGrip(Canvas& Canvas, const TRect& R);

  TColor MenuBarColor = clBtnFace;  // per instance, rebuilt with the cache
};

std::unique_ptr<TZVXTheme> CreateOffice11XPTheme(const std::string& Name);

}  // namespace zvx
