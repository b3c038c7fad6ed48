// SPDX-License-Identifier: MIT
// The Roma theme: the Stripes look with finer stripes every 3 pixels, raised
// dots in its toolbar grips, plain left-aligned captions without dots, and
// MonaiXP's window-coloured popups and shaded status bar.
#pragma once

#include <memory>
#include <string>

#include "themes/classic/ZVXStripesPattern.h"

namespace zvx {

class TZVXRomaTheme : public TZVXStripesPattern {
 public:
  explicit TZVXRomaTheme(const std::string& Name);
  ~TZVXRomaTheme() override;

  TColor QueryViewColor(int32_t ViewType) override;
  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) override;
  void PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                      bool LineSeparator) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;

  classic::TClassResources& Resources() const override { return ClassResources(); }
  static classic::TClassResources& ClassResources();

 protected:
  bool PressedInnerLine() const override { return false; }
  void PaintToolbarGrip(Canvas& Canvas, const TRect& A, int32_t S, const TZVXToolbarInfo& ToolbarInfo,
                        const TBrush& Brush) override;
  void PaintDockPanelCaption(Canvas& Canvas, TRect A, const TZVXDockPanelInfo& DockPanelInfo) override;
  void PaintFloatingCaption(Canvas& Canvas, TRect T, const TZVXWindowInfo& WindowInfo) override;
};

std::unique_ptr<TZVXTheme> CreateRomaTheme(const std::string& Name);

}  // namespace zvx
