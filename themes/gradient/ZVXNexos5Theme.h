// SPDX-License-Identifier: MIT
// Nexos5: Nexos4 on white bars with sparse stripes (one line in five), grey
// caption bars whatever the caption setting says, grips of short lines and a
// glossy close button on gradient captions.
//
// Relifer and SentimoX derive from this class through its protected
// constructor.
#pragma once

#include <memory>
#include <string>

#include "themes/gradient/ZVXNexos4Theme.h"

namespace zvx {

class TZVXNexos5Theme : public TZVXNexos4Theme {
 public:
  explicit TZVXNexos5Theme(const std::string& Name);

  static const TNexosSettings& Nexos5Settings();
  static TNexosClassResources& Nexos5Resources();
  static TColor Nexos5ButtonMixColor();

 protected:
  TZVXNexos5Theme(const std::string& Name, const TNexosSettings& Settings, TNexosClassResources& Resources,
                  TColor ButtonMix);

  void SetupViewColors() override;
  void SetupWindowColors() override;
  void SetupMenuItemColors() override;

  TStripeStyle StripeStyle() const override { return TStripeStyle{5, -12, -1, 0}; }
  void PaintPressedButtonBase(Canvas& Canvas, const TRect& R, const TZVXItemInfo& ItemInfo) override;
  TColor CheckedColumnHotPen() const override { return 0x00808080; }
  void PaintCaptionCloseButton(Canvas& Canvas, TRect Q, int Row, bool Vertical) override;
  void PaintDockCaptionBar(Canvas& Canvas, const TRect& C, bool Across) override;
  TColor DockCaptionTextColor() const override { return 0x000000; }
  void PaintFloatingCaptionFill(Canvas& Canvas, const TRect& C, int LineLead) override;
  TColor FloatingCaptionTextColor(int Kind, int State) const override;
  void PaintToolbarShadow(Canvas& Canvas, const TRect& S, const TRect& R,
                          const TZVXToolbarInfo& ToolbarInfo) override;
  void DrawGripStep(Canvas& Canvas, int X, int Y, bool Double, bool Vertical) override;

  // The glossy close button of a caption bar: hot (Row 4), the hot-fill glass
  // with a white cross; pressed (Row 3), a grey two-colour fill with a cross
  // in PressedGlyph; both inside a cut-corner outline on Q deflated by 1.
  // Other rows: false, nothing painted.
  bool PaintGlossyCloseButton(Canvas& Canvas, TRect Q, int Row, TColor PressedGlyph);
};

std::unique_ptr<TZVXTheme> CreateNexos5Theme(const std::string& Name);

}  // namespace zvx
