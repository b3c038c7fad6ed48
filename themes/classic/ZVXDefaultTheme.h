// SPDX-License-Identifier: MIT
// The framework's own theme: the look of the operating system, drawn with the
// platform's classic edges and frame controls. It is also the base of the
// classic relatives (Stripes, Monai, MonaiXP, Roma, Aluminum), which replace
// some of its operations; operations that use one another go through the
// virtual slots so that a replacement takes part everywhere.
//
// Every operation has a classic branch and a visual-style branch, chosen at
// each call by the shared `VisualStylesActive`: the styled branch draws the
// parts of the style data the registry's manager keeps open (toolbar, rebar,
// button, window, combo box, spin and status classes).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ZVXThemes.h"
#include "framework/platform/Canvas.h"

namespace zvx {

class TZVXDefaultTheme : public TZVXCustomTheme {
 public:
  explicit TZVXDefaultTheme(const std::string& Name) : TZVXDefaultTheme(Name, true) {}

  // Slots 1 to 33.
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

  // Slot 34: rebuilds the colour cache from the system colours and shared state.
  void SetupColorCache() override;

  // The colour cache (valid from the end of the constructor).
  TColor GetFaceColor() const { return FaceColor; }
  TColor GetPanelColor() const { return PanelColor; }
  TColor GetStatusColor() const { return StatusColor; }

  // The theme's own small-caption font: made once from the platform's
  // non-client metrics (at start-up, or when first needed), never rebuilt.
  static const TFont& OwnSmallCaptionFont();

  // The 8 x 8 glyph patterns (first byte of each 16-bit row), for
  // DrawMonoPattern: chevrons and the two close crosses.
  static const uint8_t ChevronHorzBits[16];  // 8 x 5
  static const uint8_t ChevronVertBits[16];  // 5 x 8
  static const uint8_t DockCloseBits[16];    // 7 x 6
  static const uint8_t ToolbarCloseBits[16]; // 7 x 7

 protected:
  // For derived themes: BuildColors False leaves the colour cache to the
  // derived constructor, which calls its own SetupColorCache.
  TZVXDefaultTheme(const std::string& Name, bool BuildColors);

  TColor FaceColor = clBtnFace;    // face of toolbars, buttons and docked bars
  TColor PanelColor = clBtnFace;   // background of dock panels
  TColor StatusColor = clBtnFace;  // background of status bars

  // Whether the styled branches are taken: visual styles are in use.
  static bool UsesVisualStyles();
  // Draws a part of a class's open style data (nothing when the style lacks
  // the class, part or state).
  static void DrawStylePart(Canvas& Canvas, HTHEME Style, int Part, int State, const TRect& R);

  // The tests on item records shared by the classic themes.
  static bool IsMenuStripItem(const TZVXItemInfo& I) { return HasAllBits(I.ViewType, TVT_MENUSTRIP); }
  static bool IsPopupMenuItem(const TZVXItemInfo& I) {
    return HasAllBits(I.ViewType, PVT_POPUPMENU) && (I.ItemOptions & IO_TOOLBARSTYLE) == 0;
  }
  static bool IsEmbeddedItem(const TZVXItemInfo& I) { return IsEmbeddedToolbar(I.ViewType); }
  static bool IsHot(const TZVXItemInfo& I) {
    return (I.Enabled && I.HoverKind != hkNone) || (!I.Enabled && I.HoverKind == hkKeyboardHover);
  }
  static bool HasPressedLook(const TZVXItemInfo& I) { return (I.Pushed || I.Selected) && I.Enabled; }

  // A filled triangle with pen and brush in one colour (the arrows).
  static void FillTriangle(Canvas& Canvas, TPoint A, TPoint B, TPoint C, TColor Color);
  // The classic edge of one edit-button half or of the drop-down button.
  static void PaintEditButtonEdge(Canvas& Canvas, TRect& R, bool Pressed, bool Hot, bool Embedded);
  // The classic caption background of a dock-panel caption bar.
  void PaintDockCaptionBackground(Canvas& Canvas, const TRect& R, bool IsVertical);
  // One grip bar of the classic toolbar grip.
  static void PaintGripBar(Canvas& Canvas, TRect G);
  // The styled branches of the larger operations.
  void PaintStyledButton(Canvas& Canvas, const TRect& R, const TZVXItemInfo& ItemInfo);
  static void PaintStyledEditButton(Canvas& Canvas, TRect R, const TZVXEditBtnInfo& ButtonInfo);
  static void PaintStyledPageScrollButton(Canvas& Canvas, const TRect& R, int32_t ButtonType, bool Hot);
  static void PaintStyledFloatingBorder(Canvas& Canvas, const TRect& ARect, const TZVXWindowInfo& WindowInfo);
};

// The class for the registry: creates a Default theme under the given name.
std::unique_ptr<TZVXTheme> CreateDefaultTheme(const std::string& Name);
// Start-up of the Default theme's unit: makes its small-caption font.
void InitializeDefaultThemeUnit();

}  // namespace zvx
