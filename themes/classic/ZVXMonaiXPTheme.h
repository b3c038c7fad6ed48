// SPDX-License-Identifier: MIT
// The MonaiXP theme: the Stripes look without background stripes, with small
// raised dots in its grips and captions, popups and dock panels in the window
// colour, and a shaded status bar with a triangle of raised dots as its grip.
#pragma once

#include <memory>
#include <string>

#include "themes/classic/ZVXStripesPattern.h"

namespace zvx {

class TZVXMonaiXPTheme : public TZVXStripesPattern {
 public:
  explicit TZVXMonaiXPTheme(const std::string& Name);
  ~TZVXMonaiXPTheme() override;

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
  classic::DotPatternBuilder DotBuilder() const override { return classic::BuildRaisedDots; }
  void PaintToolbarGrip(Canvas& Canvas, const TRect& A, int32_t S, const TZVXToolbarInfo& ToolbarInfo,
                        const TBrush& Brush) override;
};

std::unique_ptr<TZVXTheme> CreateMonaiXPTheme(const std::string& Name);

}  // namespace zvx
