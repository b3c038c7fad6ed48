// SPDX-License-Identifier: MIT
// Nexos2: the reference theme of the Nexos family. Light grey bars, white
// popups, buttons and selections filled with a two-part glass gradient
// around one base colour (a green), frames with cut corners, striped
// menu-bar and popup highlights.
//
// The class is built for reuse: a sibling theme derives from it, passes its
// own unit settings and its own class-wide resources to the protected
// constructor, adjusts the colour cache in the SetupColorCache steps it
// overrides, and replaces only the operations that differ. Settings and
// colours live in each instance; nothing is kept in a static that another
// class could overwrite.
#pragma once

#include <memory>
#include <string>

#include "framework/ZVXThemes.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/ImageList.h"
#include "themes/gradient/nvoThemes.h"

namespace zvx {

// The fixed settings of one Nexos-family unit (set when the unit starts,
// never changed by painting).
struct TNexosSettings {
  bool MenuBarItemsAsButtons = false;
  bool SolidToolbarShadow = true;
  bool GradientCaptions = true;
  bool CaptionTextGlow = false;
  bool DottedSizeGrip = true;
  bool GlassCheckedControls = true;
  bool GlassEditButtons = true;
  TColor BaseColor = 0x0020D090;
  TColor AccentColor = 0x00C0C0C0;
};

// The class-wide objects of one theme class: the glyph list (from the
// ZVXGLYPHS strip, white transparent) and the 24-bit gradient bitmap,
// created with the first instance of the class and freed with the last.
class TNexosClassResources {
 public:
  explicit TNexosClassResources(bool WithGradientBitmap = true) : withGradientBitmap_(WithGradientBitmap) {}
  TNexosClassResources(const TNexosClassResources&) = delete;
  TNexosClassResources& operator=(const TNexosClassResources&) = delete;

  void Acquire();
  void Release();
  int InstanceCount() const { return count_; }
  const TImageList* GlyphList() const { return glyphList_.get(); }
  Bitmap* GradientBitmap() { return gradientBitmap_.get(); }

 private:
  bool withGradientBitmap_;
  int count_ = 0;
  std::unique_ptr<TImageList> glyphList_;
  std::unique_ptr<Bitmap> gradientBitmap_;
};

// The colour cache of a Nexos-family theme, rebuilt by SetupColorCache.
struct TNexosColorCache {
  // Unit colours.
  TColor CaptionLightColor = clNone;
  TColor CaptionGradientColors[2] = {clNone, clNone};
  TColor GripDotColors[2] = {clNone, clNone};
  // Instance colours.
  TColor MenuBarColor = clNone;
  TColor FaceColor = clNone;
  TColor PopupColor = clNone;
  TColor PanelColor = clNone;
  TColor GripLineColor = clNone;
  TColor EditFrameColor = clNone;
  TColor PopupBorderColor = clNone;
  TColor WindowColors[2][2][3] = {};  // [toolbar 0 | panel 1][active 0 | inactive 1][border, caption fill, text]
  TColor MenuItemColors[4][3] = {};   // [normal, disabled, hot, disabled keyboard-hot][fill, text, frame]
  TColor ButtonColors[8][3] = {};     // [state row][fill, text, frame]
  TColor MenuArrowColor = clNone;
  TColor PaneDotColor = clNone;
  TColor HotFill = clNone;
  TColor DisabledHotTextColor = clNone;
  // Fixed mixes that painting would otherwise compute.
  TColor EditGlassDark = clNone;        // PercentMix(BaseColor, black, 95)
  TColor EditGlassLight = clNone;       // PercentMix(BaseColor, clWhite, 10)
  TColor ScrollButtonFrameColor = clNone;  // WeightMixNearest(clWhite, 0x00808080, 64)
  TColor SizeGripShadeColor = clNone;   // WeightMixNearest(clBtnFace, clBtnShadow, 64)
  TColor SizeGripHiliteColor = clNone;  // WeightMixNearest(clBtnFace, clBtnHighlight, 64)
};

class TZVXNexos2Theme : public TZVXCustomTheme {
 public:
  explicit TZVXNexos2Theme(const std::string& Name);
  ~TZVXNexos2Theme() override;

  // Nexos2's unit settings and class-wide resources.
  static const TNexosSettings& Nexos2Settings();
  static TNexosClassResources& Nexos2Resources();

  const TNexosSettings& UnitSettings() const { return Settings; }
  const TNexosColorCache& ColorCache() const { return Cache; }
  const TNexosClassResources& ClassResources() const { return Resources; }

  TPoint QueryImageOffset(Canvas& Canvas, const TZVXItemInfo& ItemInfo, const TImageList* ImageList) override;
  TColor QueryItemColor(const TZVXItemInfo& ItemInfo) override;
  TColor QueryItemTextColor(const TZVXItemInfo& ItemInfo) override;
  TColor QueryItemImageBackground(const TZVXItemInfo& ItemInfo) override;
  void QueryMargins(int32_t MarginId, TZVXMargins& Margins) override;
  int32_t QueryPopupShadowType() override;
  void QueryViewBorder(int32_t ViewType, TPoint& Border) override;
  TColor QueryViewColor(int32_t ViewType) override;
  void QueryViewMargins(int32_t ViewType, TZVXMargins& Margins) override;
  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const std::string& Caption,
                    unsigned Format, bool Rotated) override;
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
  int32_t QueryIntegerMetric(int32_t Id) override;
  bool QueryBooleanMetric(int32_t Id) override;

  // Rebuilds the cache: the steps below, in this order (later colours are
  // made to contrast with earlier ones).
  void SetupColorCache() override;

  // The state rows and the two colour selectors (Part: 0 fill, 1 text, 2 frame).
  int ButtonStateRow(const TZVXItemInfo& ItemInfo) const;
  int MenuItemStateRow(const TZVXItemInfo& ItemInfo) const;
  TColor ItemStateColor(const TZVXItemInfo& ItemInfo, int Part) const;
  TColor ButtonPartColor(const TZVXItemInfo& ItemInfo, int Part) const;

  // Item predicates shared by the family.
  static bool IsHot(const TZVXItemInfo& ItemInfo);
  static bool IsHovered(const TZVXItemInfo& ItemInfo) { return ItemInfo.HoverKind != hkNone; }
  static bool IsPopupMenuLine(const TZVXItemInfo& ItemInfo);
  static bool InMenuBar(int32_t ViewType) { return IsMenuStrip(ViewType); }

 protected:
  // For sibling themes: their own settings and class-wide resources. The
  // derived constructor calls SetupColorCache itself.
  TZVXNexos2Theme(const std::string& Name, const TNexosSettings& Settings, TNexosClassResources& Resources);

  // ---- SetupColorCache steps ----
  virtual void SetupUnitColors();
  virtual void SetupViewColors();
  virtual void SetupHotColors();
  virtual void SetupWindowColors();
  virtual void SetupButtonColors();
  virtual void SetupMenuItemColors();
  virtual void SetupMarkColors();
  virtual void SetupFixedMixes();
  // Every cache colour except EditFrameColor and GripLineColor becomes the
  // nearest colour the screen shows.
  virtual void ApplyNearestColors();

  // ---- Pieces of the operations ----
  // The glass gradient through this class's gradient bitmap.
  void GlassGradientFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2, bool Vertical);
  // The striped highlight: PaintBackgnd with no dock, R as area and clip,
  // not transparent, view type 0.
  void PaintStripes(Canvas& Canvas, const TRect& R, TColor AColor);
  // The stripes of PaintBackgnd.
  virtual TStripeStyle StripeStyle() const { return TStripeStyle{}; }
  // Nothing when Pressed or Hot; else the face fill (when embedded) and the
  // edit frame colour, shrinking R by 1.
  virtual void EditButtonFrame(Canvas& Canvas, TRect& R, bool Pressed, bool Hot, bool Embedded);
  // The cuts of PaintButton step 1: R moved for the arrow of a split item.
  void ButtonCuts(const TZVXItemInfo& ItemInfo, TRect& R, int& LeftCut, int& RightCut) const;
  // PaintButton step 2: the outline of an embedded item that is not hot.
  void PaintEmbeddedOutline(Canvas& Canvas, const TRect& R, const TZVXItemInfo& ItemInfo, int LeftCut,
                            int RightCut);
  virtual TColor CheckMarkColor(const TZVXItemInfo& ItemInfo) const;
  // The drop-down triangles of PaintDropDownArrow in one colour.
  static void DrawDropDownTriangles(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& ItemInfo, TColor Color);
  static void FillTriangle(Canvas& Canvas, TPoint A, TPoint B, TPoint C, TColor Color);
  // The filled arrow of a page-scroll button in R (PSB_UP, PSB_DOWN,
  // PSB_LEFT, PSB_RIGHT; other types draw nothing).
  static void DrawPageScrollArrow(Canvas& Canvas, const TRect& R, int32_t ButtonType, TColor Color);
  // A close button of a caption bar in state row Row (0 plain, 1 inactive,
  // 3 pressed, 4 hot); Vertical is the direction of a pressed glass.
  virtual void PaintCaptionCloseButton(Canvas& Canvas, TRect Q, int Row, bool Vertical);
  // Caption text with the optional glow copies; null text draws nothing.
  void DrawCaptionText(Canvas& Canvas, const TRect& C, const char* Caption, unsigned Format, bool Rotated);
  // The colour of a check box's or radio button's mark in State (FCS_*).
  TColor FrameControlMarkColor(int32_t State) const;
  // PaintDockPanelNCArea inside its clip: the border, then the caption bar,
  // its close button and its text; true when the text was drawn (the brush
  // is then clBtnFace, clear). Guarded: nothing of the caption when its area
  // is empty, and the bar's far edge saturates instead of wrapping.
  bool PaintDockPanelParts(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& DockPanelInfo, bool Guarded);
  // The dithered panel border (low-colour screens, extreme face colours):
  // R framed in Back, a dithered ring, then Back again inside; with
  // CornerPixels, Back on the first ring's corners at the caption side.
  void PaintDitheredPanelBorder(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo, TColor Back,
                                bool CornerPixels);
  // C on the top-left corner of At and the corner at the end of the caption
  // side (top-right for a bar across the top, bottom-left otherwise).
  static void PanelCornerPixels(Canvas& Canvas, const TRect& At, const TZVXDockPanelInfo& DockPanelInfo, TColor C);
  // The close-button row of a docked toolbar or caption bar.
  static int CloseButtonRow(int32_t CloseButtonState);

  // ---- Variation points of the family (each does what Nexos2 does here) ----
  // PaintButton, a menu-bar item when MenuBarItemsAsButtons is off: the
  // stripes over ARect when it is pushed, checked or hot.
  virtual void PaintMenuBarButton(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& ItemInfo);
  // PaintButton, (Pushed or Selected) and Enabled: the fills and frames of R
  // (R as cut for a split item).
  virtual void PaintPressedButton(Canvas& Canvas, TRect R, const TZVXItemInfo& ItemInfo, int LeftCut, int RightCut);
  // The caption colour of a hovered menu-bar item.
  virtual TColor MenuBarHotTextColor() const { return 0xFFFFFF; }
  // PaintFrame: the outline pen of a Pushed item.
  virtual TColor PushedFramePen() const { return Settings.BaseColor; }
  // PaintMenuItem: the area its stripes (PaintMenuItemFrame) cover.
  virtual TRect MenuItemStripeArea(const TRect& ARect, const TZVXItemInfo&) { return ARect; }
  // PaintMenuItem: the checked image column of a line.
  virtual TRect CheckedColumnRect(const TRect& ARect, const TZVXItemInfo& ItemInfo) const;
  // PaintMenuItem: the fill and frame of the checked column C (neither a
  // menu-bar item nor embedded-only); C is left as the drop-down arrow's box.
  virtual void PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& ItemInfo);
  // PaintEditButton: the fill and frame of the drop-down button or of one
  // spin half Q, before its separator line (Q shrinks with its frame). Nexos2
  // paints nothing on a disabled spin half; a hot or pressed lower half
  // leaves the pen in the base colour.
  enum class TEditButtonPart { DropDown, SpinUp, SpinDown };
  virtual void PaintEditButtonPart(Canvas& Canvas, TRect& Q, const TZVXItemInfo& ItemInfo, TEditButtonPart Part,
                                   bool Pressed, bool Hot, bool Disabled);
  // PaintEditButton: the colour of a spin half's arrow (Pushed already set
  // to the half's pressed flag).
  virtual TColor EditSpinArrowColor(const TZVXItemInfo& ItemInfo, bool Pressed, bool Hot) const {
    return (Pressed || Hot) ? clWhite : ItemStateColor(ItemInfo, 1);
  }
  // PaintToolbarNCArea: the shadow along the bottom and right of S (S is R
  // with its top one row higher).
  virtual void PaintToolbarShadow(Canvas& Canvas, const TRect& S, const TRect& R, const TZVXToolbarInfo& ToolbarInfo);
  // PaintToolbarNCArea: whether a double grip moves one pixel towards the edge.
  virtual bool MoveDoubleGrip() const { return true; }
  // PaintToolbarNCArea: one step of the grip at (X, Y): a dot, and for a
  // double grip a second one 4 pixels further in.
  virtual void DrawGripStep(Canvas& Canvas, int X, int Y, bool Double, bool Vertical);
  // PaintToolbarNCArea: the close button of a docked toolbar in row Row.
  virtual void PaintToolbarCloseButton(Canvas& Canvas, TRect Q, int Row);
  // PaintDockPanelNCArea: the border inside R; Back is the canvas brush
  // colour on entry.
  virtual void PaintDockPanelBorder(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& DockPanelInfo,
                                    TColor Back);
  // PaintDockPanelNCArea: the line between the caption bar and the client
  // area.
  virtual TColor DockCaptionDividerColor(TColor Back) const { return Back; }
  // PaintDockPanelNCArea: the fill of caption bar C (its last row or column
  // included); Across is a bar across the top.
  virtual void PaintDockCaptionBar(Canvas& Canvas, const TRect& C, bool Across);
  // PaintDockPanelNCArea: the outer ring of the solid border (its corner
  // pixels are clBtnFace whatever the ring).
  virtual TColor PanelOuterRingColor() const { return clBtnFace; }
  // PaintDockPanelNCArea: the close button of the caption bar.
  virtual void PaintDockCloseButton(Canvas& Canvas, TRect Q, int Row, bool Vertical) {
    PaintCaptionCloseButton(Canvas, Q, Row, Vertical);
  }
  // PaintDockPanelNCArea: the caption text colour.
  virtual TColor DockCaptionTextColor() const { return Settings.GradientCaptions ? 0xFFFFFF : 0x000000; }
  // PaintFloatingBorder: the fill of the caption bar or close square C; a
  // dividing line starts LineLead pixels left of C.
  virtual void PaintFloatingCaptionFill(Canvas& Canvas, const TRect& C, int LineLead);
  // PaintFloatingBorder: the caption text colour of Kind (0 toolbar, 1 panel)
  // in State (0 active, 1 inactive).
  virtual TColor FloatingCaptionTextColor(int Kind, int State) const;
  // PaintFloatingBorder: the close square (border-adjusted).
  virtual TRect FloatingCloseSquare(const TZVXWindowInfo& WindowInfo) const;

  TNexosSettings Settings;
  TNexosColorCache Cache;
  TNexosClassResources& Resources;
};

std::unique_ptr<TZVXTheme> CreateNexos2Theme(const std::string& Name);

}  // namespace zvx
