// SPDX-License-Identifier: MIT
// The OfficeK theme: the fixed grey Office11XP scheme with square toolbar
// borders, gradient fills for hot, pushed and checked items and a shade
// under hot images. Tristan2, Tristan and OfficeC build on it.
#pragma once

#include <memory>
#include <string>

#include "themes/office11/ZVXOffice11XPTheme.h"

namespace zvx {

class TZVXOfficeKTheme : public TZVXOffice11XPTheme {
 public:
  explicit TZVXOfficeKTheme(const std::string& Name);

  int32_t QueryIntegerMetric(int32_t Id) override;
  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& ItemInfo,
                       const TZVXEditBtnInfo& ButtonInfo) override;
  void PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) override;
  void PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) override;
  void PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const TImageList* ImageList,
                  int32_t ImageIndex) override;
  void PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                      bool LineSeparator) override;
  void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) override;
  void SetupColorCache() override;

  static const TZVXOffice11UnitColors& ClassUnitColors();
  static const TZVXOffice11ClassResources& ClassResources();

 protected:
  TZVXOfficeKTheme(const std::string& Name, TZVXOffice11UnitColors& UnitColors,
                   TZVXOffice11ClassResources& Resources, bool BuildColors);

  // The colour changes OfficeK makes to the Office11XP cache: a stronger hot
  // fill (and so new hot and disabled-hot states), the pushed state and the
  // hot menu line taken from the hot button. Ends with the nearest-colour step.
  void ApplyOfficeKColors();

  // The hot, pushed and checked fills: gradients towards GradLight.
  void PaintButtonFill(Canvas& Canvas, const TRect& R, const TZVXItemInfo& ItemInfo) override;

  // How the image column of popups is painted by PaintBackgnd: a 24-pixel
  // strip light at the top or at the left, or the whole area light at the left.
  enum class TStrip { Vertical, Horizontal, Full };
  // The background of the family: the toolbar gradient (without enlargement)
  // for normal toolbars that are not embedded and for tool windows, unless
  // NoFloatingGradient and the toolbar floats; otherwise a solid fill and,
  // for views with an image column, the strip Strip names. Returns True when
  // the gradient is used, with its direction in Vertical.
  bool PaintBarBackground(Canvas& Canvas, const TRect& DockRect, const TRect& ARect, const TRect& ClipRect,
                          TColor AColor, int32_t ViewType, TStrip Strip, bool NoFloatingGradient, bool& Vertical);

  // One half of a spin button, where the reference theme paints a button:
  // Upper is the top half, R the whole button, Half the half itself.
  virtual void PaintSpinHalf(Canvas& Canvas, const TRect& R, TRect Half, const TZVXItemInfo& I, bool Upper,
                             bool Pressed, bool Hot);
  // Tristan2's spin half: each half painted by itself (pressed: light to
  // fill; hot: fill to light; embedded alone: no fill), then framed.
  void PaintSpinHalfAlone(Canvas& Canvas, TRect Half, const TZVXItemInfo& I, bool Pressed, bool Hot);

  // Office11XP's dock-panel frame with the caption bar reversed (dark at the
  // top or left); FaceRing is the colour of the outer ring and its corner
  // pixels in the normal (not low-colour) form.
  void PaintPanelWithLightBar(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& Info, TColor FaceRing);

  // The top-right mark of a horizontal toolbar border (a pixel; Tristan: a line).
  virtual void PaintTopRightMark(Canvas& Canvas, const TRect& R);
  // The square border of a docked normal toolbar or tool window.
  void PaintSquareToolbarBorder(Canvas& Canvas, const TRect& R);
};

std::unique_ptr<TZVXTheme> CreateOfficeKTheme(const std::string& Name);

}  // namespace zvx
