// SPDX-License-Identifier: MIT
// Office2003: the OfficeXP pattern with vertical gradients and, under the
// standard visual style in its blue, silver or olive colour scheme, a fixed
// palette for that scheme; otherwise a palette mixed from system colours.
#pragma once

#include <memory>
#include <string>

#include "themes/officexp/ZVXOfficeXPShared.h"

namespace zvx {

// Palettes of the theme.
enum : int { kSchemeBlue = 0, kSchemeSilver = 1, kSchemeOlive = 2, kSchemeSystem = 3 };

// The palette for a visual style, from the style's file and colour-scheme
// names. StylesActive and QueryOk false give the system palette.
int Office2003SchemeFromNames(bool StylesActive, bool QueryOk, const std::string& StyleFile,
                              const std::string& ColorScheme);
// The palette for the current platform state.
int DetectOffice2003Scheme();
// The gradient bend (out of 40) of each palette.
int Office2003SchemeBend(int Scheme);

struct TOffice2003Colors {
  TColor DockColor = clBtnFace;
  TColor FaceColor = clBtnFace;
  TColor FaceEndColor = clBtnFace;
  TColor ToolbarShadowColor = clBtnShadow;
  TColor ToolbarCornerColor = clBtnShadow;
  TColor SeparatorColor = clBtnShadow;
  TColor SeparatorLightColor = clBtnHighlight;
  TColor GripDotColor = clBtnText;
  TColor GripDotLightColor = clBtnHighlight;
  TColor EmbeddedFaceColor = clBtnFace;
  TColor EmbeddedFrameColor = clBtnShadow;
  TColor PopupColor = clWindow;
  TColor PopupBorderColor = clBtnText;
  TColor PanelColor = clWindow;
  TColor WindowBorderColor = clBtnShadow;
  TColor WindowCaptionColor = clBtnShadow;
  TColor WindowCaptionTextColor = clBtnHighlight;
  TColor MenuItemColors[officexp::kMenuStates][3]{};  // fill, text, frame
  TColor ButtonColors[officexp::kButtonStates][2]{};  // text, frame
  TColor ButtonFills[officexp::kButtonStates][2]{};   // first, second gradient colour
  TColor PaneFrameColor = clBtnShadow;

  template <typename F>
  void ForEachColor(F&& f) {
    for (TColor* p : {&DockColor, &FaceColor, &FaceEndColor, &ToolbarShadowColor, &ToolbarCornerColor,
                      &SeparatorColor, &SeparatorLightColor, &GripDotColor, &GripDotLightColor, &EmbeddedFaceColor,
                      &EmbeddedFrameColor, &PopupColor, &PopupBorderColor, &PanelColor, &WindowBorderColor,
                      &WindowCaptionColor, &WindowCaptionTextColor})
      f(*p);
    for (auto& row : MenuItemColors)
      for (TColor& c : row) f(c);
    for (auto& row : ButtonColors)
      for (TColor& c : row) f(c);
    for (auto& row : ButtonFills)
      for (TColor& c : row) f(c);
    f(PaneFrameColor);
  }
};

class TZVXOffice2003Theme : public officexp::TZVXOfficeXPPattern {
 public:
  explicit TZVXOffice2003Theme(const std::string& Name);

  void SetupColorCache() override;

  const TOffice2003Colors& Colors() const { return cache_; }
  // The palette chosen by the last setup outside low colour.
  int Scheme() const { return scheme_; }
  // The class-wide gradient bend (0 until the first setup outside low colour).
  static int GradientBend() { return bend_; }
  static officexp::TClassGlyphs& ClassGlyphs();

  TColor QueryViewColor(int32_t ViewType) override;
  bool QueryBooleanMetric(int32_t Id) override;
  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) override;
  void PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const TImageList* ImageList,
                  int32_t ImageIndex) override;
  void PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                      bool LineSeparator) override;
  void PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) override;
  void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;

 protected:
  TColor MenuBarColor() const override { return cache_.DockColor; }
  TColor FaceColor() const override { return cache_.FaceColor; }
  TColor PopupColor() const override { return cache_.PopupColor; }
  TColor PanelColor() const override { return cache_.PanelColor; }
  TColor PopupBorderColor() const override { return cache_.PopupBorderColor; }
  TColor GripLineColor() const override { return cache_.GripDotColor; }
  TColor MenuSeparatorColor() const override { return cache_.SeparatorColor; }
  TColor SeparatorColor() const override { return cache_.SeparatorColor; }
  TColor PaneFrameColor() const override { return cache_.PaneFrameColor; }
  TColor ButtonColor(int Row, int Part, int Index = 0) const override;
  TColor MenuItemColor(int Row, int Part) const override;
  TColor WindowColor(int Kind, int State, int Part) const override;
  TColor EmbeddedColor(const TZVXItemInfo& Item, int Part, TColor Raw, bool ButtonPart) const override;
  TColor EditFaceFrameColor() const override { return cache_.FaceEndColor; }
  TColor MenuSplitLineColor() const override { return cache_.PopupBorderColor; }
  TColor PopupOpeningColor() const override { return cache_.PopupColor; }
  TColor ScrollButtonFrameColor() const override { return cache_.EmbeddedFrameColor; }
  TColor ScrollButtonFillColor() const override { return cache_.EmbeddedFaceColor; }
  void PaintImageColumn(Canvas& Canvas, const TRect& Strip) override;
  TColor PanelEdgeColor() const override { return cache_.FaceEndColor; }
  void PaintPanelCaptionBar(Canvas& Canvas, const TRect& Bar) override;

 private:
  void SetupFixedPalette(int Scheme);
  void SetupSystemPalette();

  TOffice2003Colors cache_;
  int scheme_ = kSchemeSystem;
  static thread_local int bend_;
};

std::unique_ptr<TZVXTheme> CreateOffice2003Theme(const std::string& Name);

}  // namespace zvx
