// SPDX-License-Identifier: MIT
// The flat "office" pattern shared by OfficeXP and the themes built like it:
// item-state rows, the colour-cache layout with its selectors, the fixed
// query tables, class-wide glyph lists, the midpoint and vertical gradients,
// and an abstract theme that implements every operation of the pattern while
// reading its colours through virtual accessors. A concrete theme owns its
// colour cache (per instance) and its class-wide resources (per class); the
// base holds no static state of its own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ZVXClipGuard.h"
#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"

namespace zvx::officexp {

// ---- Colour parts and item-state rows -------------------------------------------------------
enum : int { kPartFill = 0, kPartText = 1, kPartFrame = 2, kParts = 3 };

// Rows of the toolbar-item colour tables.
enum : int {
  kBtnNormal = 0,
  kBtnDisabled = 1,
  kBtnChecked = 2,
  kBtnPushed = 3,
  kBtnHot = 4,
  kBtnDisabledHot = 5,  // disabled and selected by the keyboard
  kBtnCheckedHot = 6,
  kBtnPopupOpen = 7,
  kButtonStates = 8
};

// Rows of the popup-line colour tables.
enum : int { kMenuNormal = 0, kMenuDisabled = 1, kMenuHot = 2, kMenuDisabledHot = 3, kMenuStates = 4 };

// Window-colour kinds and states (floating frames and dock panels).
enum : int { kWinToolbar = 0, kWinPanel = 1 };
enum : int { kWinActive = 0, kWinInactive = 1 };

// A popup-menu line: a popup-menu view and not drawn toolbar style.
bool IsPopupMenuLine(const TZVXItemInfo& Item);
// Row of the popup-line table for a popup-menu line.
int MenuItemStateRow(const TZVXItemInfo& Item);
// Row of the toolbar-item table (the first matching rule wins).
int ButtonStateRow(const TZVXItemInfo& Item);
// Row used by a docked toolbar's or dock panel's close button.
int CloseButtonRow(int32_t CloseButtonState);
// Row used by a floating window's close button.
int FloatingCloseButtonRow(int32_t CloseButtonState, bool IsActive);

// ---- Colour-cache layout of the pattern ------------------------------------------------------
using TPartColors = std::array<TColor, kParts>;  // fill, text, frame

struct TXPColorCache {
  TColor MenuBarColor = clBtnFace;
  TColor FaceColor = clBtnFace;
  TColor PopupColor = clWindow;
  TColor PanelColor = clWindow;
  TColor PopupBorderColor = clBtnText;
  TPartColors WindowColors[2][2]{};  // [kind][state] (border, caption fill, caption text)
  TPartColors MenuItemColors[kMenuStates]{};
  TPartColors ButtonColors[kButtonStates]{};
  TColor GripLineColor = clBtnText;
  TColor MenuSeparatorColor = clBtnShadow;
  TColor SeparatorColor = clBtnShadow;
  TColor PaneFrameColor = clBtnShadow;

  // Calls f on every colour field, in declaration order.
  template <typename F>
  void ForEachColor(F&& f) {
    f(MenuBarColor); f(FaceColor); f(PopupColor); f(PanelColor); f(PopupBorderColor);
    for (auto& kind : WindowColors)
      for (auto& state : kind)
        for (TColor& c : state) f(c);
    for (auto& row : MenuItemColors)
      for (TColor& c : row) f(c);
    for (auto& row : ButtonColors)
      for (TColor& c : row) f(c);
    f(GripLineColor); f(MenuSeparatorColor); f(SeparatorColor); f(PaneFrameColor);
  }
};

// Every field that is not clNone replaced by the nearest colour the screen shows.
void NearestColorPass(TXPColorCache& Cache);

// ---- Fixed query tables of the pattern -------------------------------------------------------
void PatternQueryMargins(int32_t MarginId, TZVXMargins& Margins);
void PatternQueryViewBorder(int32_t ViewType, TPoint& Border);
int32_t PatternQueryIntegerMetric(int32_t Id);
// The lifted-image rule: (-1, -1) for an enabled, hovered, unchecked item
// that is not pressed (or whose popup is open); (0, 0) otherwise.
TPoint PatternImageOffset(const TZVXItemInfo& Item, const TImageList* ImageList);

// ---- Class-wide glyph list behind an instance counter ----------------------------------------
// One object per theme class (a function-local static of that class): the
// first Acquire loads the glyph strip, the last Release frees it.
class TClassGlyphs {
 public:
  void Acquire();
  void Release();
  int Instances() const { return count_; }
  const TImageList* List() const { return list_.get(); }

 private:
  int count_ = 0;
  std::unique_ptr<TImageList> list_;
};

// Glyph indices of the strip.
enum : int { kGlyphClose = 0, kGlyphMaximize = 1, kGlyphMinimize = 2, kGlyphRestore = 3 };

// ---- Monochrome patterns (eight 16-bit rows, first byte = pixels, MSB leftmost) --------------
extern const uint8_t kChevronRightPattern[16];  // 8 x 5
extern const uint8_t kChevronDownPattern[16];   // 5 x 8
extern const uint8_t kCloseCross8x7Pattern[16];  // 8 x 7

// ---- Gradients ----------------------------------------------------------------------------------
// Rows from C1 (first row) to C2 (last row); a single row is C1.
void VerticalGradientFill(HDC DC, const TRect& R, TColor C1, TColor C2);
// One-pixel bands (columns when AlongX, else rows) from C1 through the bend
// colour C1 + (C2 - C1) * Bend / 40 at the middle band to C2 at the end.
void MidpointGradientFill(HDC DC, const TRect& R, TColor C1, TColor C2, bool AlongX, int Bend);
// The colour of band i of MidpointGradientFill over n bands (per channel).
TColor MidpointGradientBand(TColor C1, TColor C2, int n, int i, int Bend);

// ---- The abstract pattern theme -----------------------------------------------------------------
class TZVXOfficeXPPattern : public TZVXCustomTheme {
 public:
  // Acquires the class's glyph list (the common theme part subscribes to
  // system changes). The concrete class builds its colours at the end of its
  // own constructor.
  TZVXOfficeXPPattern(const std::string& Name, TClassGlyphs& Glyphs);
  ~TZVXOfficeXPPattern() override;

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

  // The selectors: popup-menu lines from the popup-line table, every other
  // item from the toolbar-item table; ButtonPartColor always from the latter.
  // Index picks the first or second fill colour where a theme has two.
  TColor ItemStateColor(const TZVXItemInfo& Item, int Part) const;
  TColor ButtonPartColor(const TZVXItemInfo& Item, int Part, int Index = 0) const;

  const TImageList* GlyphList() const { return glyphs_.List(); }

 protected:
  // ---- Colour roles read by the pattern's operations ----
  virtual TColor MenuBarColor() const = 0;
  virtual TColor FaceColor() const = 0;
  virtual TColor PopupColor() const = 0;
  virtual TColor PanelColor() const = 0;
  virtual TColor PopupBorderColor() const = 0;
  virtual TColor GripLineColor() const = 0;
  virtual TColor MenuSeparatorColor() const = 0;
  virtual TColor SeparatorColor() const = 0;
  virtual TColor PaneFrameColor() const = 0;
  // Toolbar-item table: Part 0 is the fill (Index 0 or 1), 1 text, 2 frame.
  virtual TColor ButtonColor(int Row, int Part, int Index = 0) const = 0;
  virtual TColor MenuItemColor(int Row, int Part) const = 0;
  virtual TColor WindowColor(int Kind, int State, int Part) const = 0;
  // An item of an embedded toolbar: what a clNone (or, for a selected item's
  // frame, any) colour becomes. ButtonPart tells which selector asks.
  virtual TColor EmbeddedColor(const TZVXItemInfo& Item, int Part, TColor Raw, bool ButtonPart) const;
  // Colour of the frames drawn around a popup edit item without a frame colour.
  virtual TColor EditFaceFrameColor() const { return FaceColor(); }
  // Split line of a combined popup line that is enabled and not under the mouse.
  virtual TColor MenuSplitLineColor() const { return MenuSeparatorColor(); }
  // The pen that opens a popup's border towards its parent item.
  virtual TColor PopupOpeningColor() const { return FaceColor(); }
  // Frame and fill of a page-scroll button that is not hot.
  virtual TColor ScrollButtonFrameColor() const { return clBtnShadow; }
  virtual TColor ScrollButtonFillColor() const { return clBtnFace; }
  // The image-column strip of popup lines and popup separators.
  virtual void PaintImageColumn(Canvas& Canvas, const TRect& Strip);
  // Dock-panel border colour of the solid variant, and its caption-bar fill.
  virtual TColor PanelEdgeColor() const { return clBtnFace; }
  virtual void PaintPanelCaptionBar(Canvas& Canvas, const TRect& Bar);

  // ---- Pieces shared by the pattern's non-client painters ----
  // Close button of a docked toolbar or dock panel: frame, fill and cross.
  void PaintCloseButton(Canvas& Canvas, TRect B, int Row);
  // Check box or radio button glyph with the given colours (FillBrush may be
  // hollow or a checkerboard).
  static void PaintCheckGlyph(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, TColor Frame,
                              const GdiBrush& FillBrush, TColor Mark);

 private:
  TClassGlyphs& glyphs_;
};

}  // namespace zvx::officexp
