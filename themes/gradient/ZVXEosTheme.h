// SPDX-License-Identifier: MIT
// Eos: the dark, flat member of the Nexos family. Bars, popups and panels
// share one olive-grey face derived from a pale yellow base colour, text is
// white, hot text and accents are gold, and nothing is drawn with a
// gradient: every highlight is a flat fill, every frame square.
//
// The class keeps Nexos2's cache, state rows, selectors, queries and
// lifecycle (through Nexos2's protected constructor, with Eos's own settings
// and its own class-wide glyph list, without a gradient bitmap) and replaces
// the operations that differ. Its settings and unit colours live in each
// instance. Every operation keeps to its rectangle, apart from the few
// lines the theme deliberately places just outside it (dock outline, raised
// bar edge, last status pane, separators and submenu arrows measured from
// the canvas origin).
#pragma once

#include <memory>
#include <string>

#include "themes/gradient/ZVXNexos2Theme.h"

namespace zvx {

class TZVXEosTheme : public TZVXNexos2Theme {
 public:
  explicit TZVXEosTheme(const std::string& Name);

  // Eos's unit settings and class-wide resources (glyph list only).
  static const TNexosSettings& EosSettings();
  static TNexosClassResources& EosResources();

  // The base colour (pale yellow) and the gold of hot text and hot marks,
  // both set again at the start of every SetupColorCache.
  static constexpr TColor kEosBaseColor = 0x00E0FFFF;
  static constexpr TColor kEosHotTextColor = 0x0068CAE6;

  TColor HotText() const { return HotTextColor; }
  TColor GripFace() const { return GripFaceColor; }
  TColor GripDark() const { return GripDarkColor; }

  int32_t QueryIntegerMetric(int32_t Id) override;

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
  void PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, unsigned ButtonKind) override;
  void PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) override;
  void PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) override;
  void PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) override;
  void PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) override;
  void PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const TImageList* ImageList,
                  int32_t ImageIndex) override;
  void PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) override;
  void PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                      bool LineSeparator) override;
  void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) override;
  void PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;

 protected:
  void SetupUnitColors() override;
  void SetupViewColors() override;
  void SetupHotColors() override;
  void SetupWindowColors() override;
  void SetupButtonColors() override;
  void SetupMenuItemColors() override;
  void SetupMarkColors() override;
  void ApplyNearestColors() override;

  // The close button of a floating window's or dock panel's caption in
  // state row Row (0, 1, 3 or 4), flat.
  void PaintCaptionCloseButton(Canvas& Canvas, TRect Q, int Row, bool Vertical) override;
  // The dock panel: its own solid border, divider, caption bar and text
  // colour in the family's layout.
  void PaintDockPanelBorder(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& DockPanelInfo,
                            TColor Back) override;
  TColor DockCaptionDividerColor(TColor) const override { return Cache.FaceColor; }
  void PaintDockCaptionBar(Canvas& Canvas, const TRect& C, bool Across) override;
  TColor DockCaptionTextColor() const override { return Cache.WindowColors[0][0][2]; }

 private:
  // The gold of hot text; the face and dark colours of the grip dots.
  TColor HotTextColor = kEosHotTextColor;
  TColor GripFaceColor = clNone;
  TColor GripDarkColor = clNone;
};

std::unique_ptr<TZVXTheme> CreateEosTheme(const std::string& Name);

}  // namespace zvx
