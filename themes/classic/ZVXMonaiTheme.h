// SPDX-License-Identifier: MIT
// The Monai theme: the Stripes look without background stripes, with square
// dots in its grips and captions and a plain status bar with a triangle of
// square dots for its size grip.
#pragma once

#include <memory>
#include <string>

#include "themes/classic/ZVXStripesPattern.h"

namespace zvx {

class TZVXMonaiTheme : public TZVXStripesPattern {
 public:
  explicit TZVXMonaiTheme(const std::string& Name);
  ~TZVXMonaiTheme() override;

  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;

  classic::TClassResources& Resources() const override { return ClassResources(); }
  static classic::TClassResources& ClassResources();

 protected:
  classic::DotPatternBuilder DotBuilder() const override { return classic::BuildSquareDots; }
  void PaintToolbarGrip(Canvas& Canvas, const TRect& A, int32_t S, const TZVXToolbarInfo& ToolbarInfo,
                        const TBrush& Brush) override;
};

std::unique_ptr<TZVXTheme> CreateMonaiTheme(const std::string& Name);

}  // namespace zvx
