// SPDX-License-Identifier: MIT
// The preview list: one row per paint operation of the theme contract, each
// painted by a theme into an off-screen row bitmap (background, focus tint,
// the operation's name, then the operation itself) and copied into the list.
// No toolkit here: the window, the command-line renderer and the tests all
// paint through this code.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "explorer/ExplorerOptions.h"
#include "framework/ZVXOperations.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/Canvas.h"
#include "framework/platform/ImageList.h"

namespace zvx {

constexpr int kPreviewRowCount = kPaintSlotCount;

// The list's strings in order; the row index selects the operation.
const std::array<std::string_view, kPreviewRowCount>& PreviewRowNames();
// The row of a name (case ignored), or -1.
int FindPreviewRow(std::string_view name);

// The window's caption, also the sample text that measures a line of text.
constexpr std::string_view kExplorerCaption = "ZVX Theme Explorer";

// The list box at the window's design size: it fills a 232-pixel panel with a
// 4-pixel border (224 pixels), less its 2-pixel sunken frame on each side
// (220) and the 16-pixel vertical scroll bar that 22 rows of 48 pixels need.
constexpr int kListClientWidth = 204;
constexpr int kListItemHeight = 48;

// ---- Record builders: each starts from a record of all zeros. -----------------------------
TZVXItemInfo BuildItemInfo(const ExplorerOptions& o);
void BuildEditInfo(const ExplorerOptions& o, TZVXEditInfo& EditInfo, TZVXEditBtnInfo& EditBtnInfo);
TZVXDockPanelInfo BuildDockPanelInfo(const ExplorerOptions& o);
TZVXWindowInfo BuildWindowInfo(const ExplorerOptions& o);
TZVXToolbarInfo BuildToolbarInfo(const ExplorerOptions& o);
TZVXPopupInfo BuildPopupInfo(const ExplorerOptions& o);

// ---- Pieces of a row ----------------------------------------------------------------------
// The 16 x 16 checker tile: button face with the top-left and bottom-right
// 8 x 8 squares in button highlight (colours as the environment has them now).
Bitmap MakeCheckerTile();
// Mixes a quarter of `highlight` (0x00BBGGRR) into every pixel, rounding
// halves to even; the fourth byte of each pixel is kept.
void TintBitmap(Bitmap& bmp, COLORREF highlight);
// The list's row height after the preview height spin item changes to
// `value`: truncated towards zero; below 1 the previous height stays.
int ListItemHeight(double value, int previous);
// The colour in which a row's name is written over `backgrounds` (the
// colours behind the text, 0x00BBGGRR): `text` itself when it stands out
// from each of them (a luminance contrast ratio of at least 4.5 to 1), else
// black or white, whichever stands out more from the least contrasting one.
COLORREF ReadableTextColor(COLORREF text, const std::vector<COLORREF>& backgrounds);
// The list's font: the desktop font in window-text colour.
TFont ListFont();
// The image list of the `PaintImage` row (one 16 x 16 image), or nullptr
// when the program carries no such picture.
std::unique_ptr<TImageList> LoadPreviewImageList();

class PreviewPainter {
 public:
  // Creates the checker tile and the row bitmap for a list of the given
  // client width and row height.
  explicit PreviewPainter(int listClientWidth = kListClientWidth, int itemHeight = kListItemHeight);

  // The list's geometry as the window has it now. The row bitmap follows it
  // lazily, in PaintRow.
  void SetListClientWidth(int width) { listWidth_ = width; }
  int ListClientWidth() const { return listWidth_; }
  // The preview height spin item changed (heights below 1 are ignored).
  void SetPreviewHeight(double value) { itemHeight_ = ListItemHeight(value, itemHeight_); }
  int ItemHeight() const { return itemHeight_; }
  void SetListFont(const TFont& font) { listFont_ = font; }

  // The list's draw handler: paints `row` into the row bitmap with `theme`
  // (nothing is asked of a null theme) and copies it to `list` at the item
  // rectangle's top-left, with a focus rectangle when `focused`. When the row
  // bitmap first has to follow a change of the list's width or row height it
  // is resized, nothing is drawn and false is returned: the caller repaints
  // the whole list.
  bool PaintRow(Canvas& list, const TRect& itemRect, int row, bool focused, const ExplorerOptions& options,
                TZVXTheme* theme);
  // The same with the current theme.
  bool PaintRow(Canvas& list, const TRect& itemRect, int row, bool focused, const ExplorerOptions& options) {
    return PaintRow(list, itemRect, row, focused, options, CurrentTheme());
  }

  const Bitmap& RowBitmap() const { return rowBitmap_; }
  const Bitmap& CheckerTile() const { return checkerTile_; }
  const TImageList* ImageList1() const { return imageList1_.get(); }
  // The paint area handed to the theme by the last painted row.
  const TRect& LastPaintArea() const { return lastArea_; }

 private:
  void PaintRowBitmap(int row, bool focused, const ExplorerOptions& options, TZVXTheme* theme);

  int listWidth_;
  int itemHeight_;
  TFont listFont_;
  Bitmap checkerTile_;
  Bitmap rowBitmap_;
  std::unique_ptr<TImageList> imageList1_;
  TRect lastArea_;
};

// The rows `rows` stacked top to bottom as the list shows them, `width`
// pixels wide and as high as the options' preview height makes the rows,
// painted by `theme` (each row focused when `focused`).
Bitmap RenderPreview(const ExplorerOptions& options, const std::vector<int>& rows, int width, bool focused,
                     TZVXTheme* theme);

// The same rows painted straight onto `list` with the first row's top left
// corner at (left, top), as RenderPreview paints them onto its own bitmap.
void PaintPreview(Canvas& list, int left, int top, const ExplorerOptions& options, const std::vector<int>& rows,
                  int width, bool focused, TZVXTheme* theme);

}  // namespace zvx
