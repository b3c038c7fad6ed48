// SPDX-License-Identifier: MIT
// An Office 11 style theme with a fixed grey scheme: docked toolbars with a
// square border and a shadow line, flat floating captions, and a size grip
// of diagonal lines.
#pragma once

#include <memory>
#include <string>

#include "themes/office11/ZVXOffice11XPTheme.h"

namespace zvx {

class TZVXNewOfficeTheme : public TZVXOffice11XPTheme {
 public:
  explicit TZVXNewOfficeTheme(const std::string& Name);

  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                      const TZVXEditInfo& EditInfo) override;
  void PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& ItemInfo,
                       const TZVXEditBtnInfo& ButtonInfo) override;
  void PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) override;
  void PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) override;
  void PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) override;
  void PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const TImageList* ImageList,
                  int32_t ImageIndex) override;
  void PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                      bool LineSeparator) override;
  void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;
  void SetupColorCache() override;

  TColor GetBarSeparatorColor() const { return BarSeparatorColor; }
  static const TZVXOffice11UnitColors& ClassUnitColors();
  static const TZVXOffice11ClassResources& ClassResources();

 protected:
  TZVXNewOfficeTheme(const std::string& Name, TZVXOffice11UnitColors& UnitColors,
                     TZVXOffice11ClassResources& Resources, bool BuildColors);

  // Colour set-up: the scheme's own colours (unit-wide set, MenuBarColor,
  // ToolbarColor, HotFill, DimText), then the adjustments made after the
  // common state tables.
  virtual void SetupSchemeColors();
  virtual void AdjustStateColors() {}

  // The far end of the gradients of popups, docks, the menu bar and other
  // views (the near end, at the right, is GradLight).
  virtual TColor SoftGradientDark() const { return Unit.GradDark; }

  TColor DesignFrameColor(const TZVXItemInfo& ItemInfo) const override;
  TColor ButtonFrameColor(const TZVXItemInfo& ItemInfo) const override;
  void PaintButtonFill(Canvas& Canvas, const TRect& R, const TZVXItemInfo& ItemInfo) override;
  void PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& ItemInfo) override;

  // One part of an edit button (the drop-down, or a spin half): when Active
  // (pressed or hot) the part grows by a pixel on every side (the lower
  // spin half keeps its top) and gets a button; otherwise a light frame.
  virtual void PaintEditPart(Canvas& Canvas, TRect& P, TZVXItemInfo& ItemInfo, bool Active, bool LowerHalf);
  // The colour of a spin arrow.
  virtual TColor SpinArrowColor(const TZVXItemInfo& ItemInfo, bool Pressed) const;

  // The caption bar of a dock panel; answers the bar's room for the close
  // button and the text.
  virtual TRect PaintPanelBar(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& Info, int32_t h);
  // The end of a vertical docked toolbar: its last row and border line.
  virtual void PaintVerticalToolbarEnd(Canvas& Canvas, const TRect& R);
  // The separator colours: the light line, and the dark line in a view.
  virtual TColor SeparatorLight() const { return clWhite; }
  virtual TColor SeparatorDark(int32_t ViewType) const;

  // Separators in toolbars (the same as SeparatorColor in this theme).
  TColor BarSeparatorColor = clBtnShadow;
};

std::unique_ptr<TZVXTheme> CreateNewOfficeTheme(const std::string& Name);

}  // namespace zvx
