// SPDX-License-Identifier: MIT
// The Aluminum theme: a brushed-metal look in fixed greys on the Default
// theme. Surfaces take the brushed texture, items are cut-corner fills under
// soft rounded frames in the colours of their state row, glyphs are embossed,
// captions get a sheen under a soft bevel and grips are fields of sunken
// dots. Hot, pushed and checked colours follow the system highlight.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "themes/classic/ZVXClassicShared.h"
#include "themes/classic/ZVXDefaultTheme.h"

namespace zvx {

class TZVXAluminumTheme : public TZVXDefaultTheme {
 public:
  explicit TZVXAluminumTheme(const std::string& Name);
  ~TZVXAluminumTheme() override;

  // Slots 1 to 8 and 10 to 33 (slot 9 is the Default theme's).
  TPoint QueryImageOffset(Canvas& Canvas, const TZVXItemInfo& ItemInfo, const TImageList* ImageList) override;
  TColor QueryItemColor(const TZVXItemInfo& ItemInfo) override;
  TColor QueryItemTextColor(const TZVXItemInfo& ItemInfo) override;
  TColor QueryItemImageBackground(const TZVXItemInfo& ItemInfo) override;
  void QueryMargins(int32_t MarginId, TZVXMargins& Margins) override;
  int32_t QueryPopupShadowType() override;
  void QueryViewBorder(int32_t ViewType, TPoint& Border) override;
  TColor QueryViewColor(int32_t ViewType) override;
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

  void SetupColorCache() override;

  // Parts of a state row and the rows of the two tables.
  enum : int { kFill = 0, kText = 1, kFrame = 2 };
  using TPartColors = std::array<TColor, 3>;

  // The selectors: the row for the item's state, with an embedded item's
  // missing colours filled in.
  TColor ButtonPartColor(const TZVXItemInfo& ItemInfo, int Part) const;
  TColor ItemStateColor(const TZVXItemInfo& ItemInfo, int Part) const;
  static int ButtonRow(const TZVXItemInfo& ItemInfo);
  static int MenuItemRow(const TZVXItemInfo& ItemInfo);

  // The colour cache (valid from the end of the constructor).
  TColor DockColor = clNone;
  TColor MenuBarColor = clNone;
  TColor BarFaceColor = clNone;
  TColor StatusFillColor = clNone;
  TColor PopupColor = clNone;
  TColor DockPanelColor = clNone;
  TColor PopupBorderColor = clNone;
  TPartColors MenuItemColors[4]{};
  TPartColors ButtonColors[8]{};
  TColor SeparatorColor = clNone;
  int32_t TextureRoughness = 12;

  const TImageList* GlyphList() const { return ClassResources().GlyphList.get(); }
  // The resources shared by every Aluminum instance (and by no other class).
  static classic::TClassResources& ClassResources();

 private:
  // The face of one edit-button half (or of the drop-down button).
  void EditButtonFace(HDC DC, const TRect& Q, const TZVXItemInfo& ItemInfo, bool Pressed, bool Hot, TColor Frame,
                      bool TopRight, bool BottomRight) const;
  // Fill, frame and embossed cross of a close button in a state row.
  void CloseButton(HDC DC, const TRect& B, int Row, int Radius, bool Hot) const;
};

std::unique_ptr<TZVXTheme> CreateAluminumTheme(const std::string& Name);

}  // namespace zvx
