// SPDX-License-Identifier: MIT
// The flat, light look shared by Stripes, Monai, MonaiXP and Roma: soft
// checkerboard item backgrounds, thin frames with cut corners, dotted grips
// and captions, striped bar backgrounds. Each of the four themes is its own
// class on top of this code, with its own class-wide resources (glyph list,
// dot pattern, instance counter) reached through Resources(); the places
// where the four differ are virtual operations or the hooks below.
#pragma once

#include <string>

#include "themes/classic/ZVXClassicShared.h"
#include "themes/classic/ZVXDefaultTheme.h"

namespace zvx {

class TZVXStripesPattern : public TZVXDefaultTheme {
 public:
  ~TZVXStripesPattern() override;

  // Replaced queries.
  TColor QueryItemColor(const TZVXItemInfo& ItemInfo) override;
  TColor QueryItemTextColor(const TZVXItemInfo& ItemInfo) override;
  void QueryMargins(int32_t MarginId, TZVXMargins& Margins) override;
  int32_t QueryPopupShadowType() override;
  void QueryViewBorder(int32_t ViewType, TPoint& Border) override;
  TColor QueryViewColor(int32_t ViewType) override;
  int32_t QueryIntegerMetric(int32_t Id) override;
  bool QueryBooleanMetric(int32_t Id) override;

  // Replaced paint operations.
  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const std::string& Caption,
                    unsigned Format, bool Rotated) override;
  // The Default theme's check mark and chevron, kept inside their rectangle.
  void PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintChevron(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                      const TZVXEditInfo& EditInfo) override;
  void PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& ItemInfo,
                       const TZVXEditBtnInfo& ButtonInfo) override;
  void PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) override;
  void PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) override;
  void PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) override;
  void PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const TImageList* ImageList,
                  int32_t ImageIndex) override;
  void PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, unsigned ButtonKind) override;
  void PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) override;
  void PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) override;
  void PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                      bool LineSeparator) override;
  void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) override;
  void PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;

  void SetupColorCache() override;

  TColor GetPanelFillColor() const { return PanelFillColor; }
  TColor GetShadeColor() const { return ShadeColor; }

  // The class-wide resources of the concrete class.
  virtual classic::TClassResources& Resources() const = 0;
  const TImageList* GlyphList() const { return Resources().GlyphList.get(); }

  // The mixed colours of the look (low-colour displays get the plain ones).
  static TColor Light1();
  static TColor Light2();
  static TColor Light3();
  static TColor EdgeSoft();
  static TColor EdgeMid();
  static TColor Dark0();
  static TColor Line96();

 protected:
  // Builds no colours: the concrete class acquires its resources and then
  // calls SetupColorCache.
  explicit TZVXStripesPattern(const std::string& Name);

  TColor PanelFillColor = clBtnFace;  // background of dock panels
  TColor ShadeColor = clBtnShadow;    // frame lines, separators and disabled marks

  // ---- Hooks where the four looks differ ----
  // The dot pattern of the class for a colour (classes without dots never call it).
  virtual classic::DotPatternBuilder DotBuilder() const { return classic::BuildLightDarkDots; }
  // The pressed button's inner top-left line in the face colour.
  virtual bool PressedInnerLine() const { return true; }
  // The grip of a docked toolbar in its strip A (S = grip size); Brush is the
  // caller's brush remembered on entry.
  virtual void PaintToolbarGrip(Canvas& Canvas, const TRect& A, int32_t S, const TZVXToolbarInfo& ToolbarInfo,
                                const TBrush& Brush);
  // The caption text (and its dots) of a dock panel's caption bar A.
  virtual void PaintDockPanelCaption(Canvas& Canvas, TRect A, const TZVXDockPanelInfo& DockPanelInfo);
  // The caption band T of a floating window (after the two lines), text included.
  virtual void PaintFloatingCaption(Canvas& Canvas, TRect T, const TZVXWindowInfo& WindowInfo);

  // ---- Pieces shared by the variants ----
  void Dotted(Canvas& Canvas, const TRect& R, TColor Color, int32_t Inset);
  // The edit button face: checkerboards when pressed or hot, a plain face
  // for an embedded item, nothing otherwise.
  static void EditButtonFace(HDC DC, const TRect& R, bool Hot, bool Pressed, bool Embedded);
  // Background stripes anchored to ARect.Top, every Step rows, painted only
  // inside R (ARect clipped).
  static void PaintStripes(HDC DC, const TRect& ARect, const TRect& R, int32_t Step, TColor Dark, TColor Light);
  // The background of the variants with finer stripes (Step 3, shift 8) or
  // the standard ones (Step 5, shift 16).
  void StripedBackgnd(Canvas& Canvas, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                      int32_t ViewType, int32_t Step, int32_t Shift, bool VisibilityTest, bool StripesWhenTransparent);
  // The Monai-style grip: a dotted block filling the strip, through Fill.
  void PaintBlockGrip(Canvas& Canvas, const TRect& A, int32_t S, const TZVXToolbarInfo& ToolbarInfo,
                      const TBrush& Brush, bool PatternOnly);
  // The MonaiXP and Roma pieces shared by both.
  TColor ShadedQueryViewColor(int32_t ViewType);
  void PanelPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo);
  void ItemCoordSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal);
  void ShadedStatusBar(Canvas& Canvas, TRect R, int32_t Part);
  // Status-bar panes (a divider line), shared by all four.
  void PaneDivider(Canvas& Canvas, TRect R, int32_t Part);
};

}  // namespace zvx
