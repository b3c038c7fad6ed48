// SPDX-License-Identifier: MIT
#include "explorer/PreviewPainter.h"

#include <cmath>
#include <limits>
#include <string>

#include "framework/ZVXOperations.h"
#include "framework/platform/Gdi.h"

namespace zvx {
namespace {

// The list's strings: the operations' names in slot order.
const std::array<std::string_view, kPreviewRowCount> kRowNames = [] {
  std::array<std::string_view, kPreviewRowCount> names{};
  // Row i carries the name of the operation PaintRowBitmap runs for row i. The views own no text,
  // so the operations' names have to outlive them.
  for (size_t i = 0; i < names.size(); ++i) names[i] = PaintOperations()[i].Name;
  return names;
}();

// 1 shifted left by a combo's item index; an index no combo can hold gives 0.
int32_t StateBit(int index) { return (index >= 0 && index < 31) ? int32_t(1) << index : 0; }

// Gives the flag or 0, so that the builders can OR the results into one mask.
int32_t Flag(bool checked, int32_t value) { return checked ? value : 0; }

// Records of all zeros (their declarations give some fields other defaults).
TZVXItemInfo ZeroItemInfo() {
  // Each field is overwritten by hand, so a field added to the record with a default other than
  // zero must be reset here too, or that default reaches the previews. The same goes for the three
  // functions after this one.
  TZVXItemInfo r;
  r.ViewType = 0;
  r.ItemOptions = 0;
  r.Enabled = false;
  r.Pushed = false;
  r.HoverKind = hkNone;
  r.Selected = false;
  r.ImageShown = false;
  r.ImageWidth = 0;
  r.ImageHeight = 0;
  r.IsVertical = false;
  r.ComboPart = cpNone;
  r.IsPopupParent = false;
  r.PopupMargin = 0;
  return r;
}

TZVXDockPanelInfo ZeroDockPanelInfo() {
  TZVXDockPanelInfo r;
  r.Window = 0;
  r.ViewType = 0;
  r.IsVertical = false;
  r.AllowDrag = false;
  r.BorderStyle = bsNone;
  r.BorderSize = TPoint{0, 0};
  r.ClientWidth = 0;
  r.ClientHeight = 0;
  r.ShowCaption = false;
  r.CloseButtonState = 0;
  r.Caption = nullptr;
  r.BackColor = 0;
  return r;
}

// BuildWindowInfo fills in only the view type, the caption flag and the close button state;
// handles, sizes, caption text and the mask of parts reach the theme as the zeros set here.
TZVXWindowInfo ZeroWindowInfo() {
  TZVXWindowInfo r;
  r.FrameWindow = 0;
  r.Window = 0;
  r.ViewType = 0;
  r.ClientWidth = 0;
  r.ClientHeight = 0;
  r.ShowCaption = false;
  r.FrameBorderSize = TPoint{0, 0};
  r.CloseButtonState = 0;
  r.PartsToPaint = 0;
  r.Caption = nullptr;
  r.BackColor = 0;
  r.IsActive = false;
  return r;
}

TZVXToolbarInfo ZeroToolbarInfo() {
  TZVXToolbarInfo r;
  r.Window = 0;
  r.ViewType = 0;
  r.IsVertical = false;
  r.AllowDrag = false;
  r.BorderStyle = bsNone;
  r.BorderSize = TPoint{0, 0};
  r.ClientWidth = 0;
  r.ClientHeight = 0;
  r.GripStyle = 0;
  r.CloseButtonState = 0;
  r.BackColor = 0;
  return r;
}

// One channel mixed as a quarter of `h` and three quarters of `old`, the
// exact value rounded to the nearest integer with halves to the even one.
uint32_t MixQuarter(uint32_t h, uint32_t old) {
  const uint32_t v = h + 3 * old;  // four times the exact value
  const uint32_t q = v >> 2, rest = v & 3;
  // Rounds by the remainder: h = 0 over old = 255 gives v = 765, q = 191, rest 1, so 191. On a
  // half the even neighbour wins: v = 6 is 1.5 and gives 2, while v = 2 is 0.5 and gives 0. The
  // largest v, 1020, gives 255, so a channel cannot overflow.
  if (rest > 2 || (rest == 2 && (q & 1))) return q + 1;
  return q;
}

}  // namespace

const std::array<std::string_view, kPreviewRowCount>& PreviewRowNames() { return kRowNames; }

// Ignores case and gives -1 for an unknown name. PaintRowBitmap accepts such a row and paints just
// its background and focus.
int FindPreviewRow(std::string_view name) {
  for (int i = 0; i < kPreviewRowCount; ++i)
    if (CompareTextIgnoreCase(kRowNames[size_t(i)], name) == 0) return i;
  return -1;
}

// ---- Record builders ----------------------------------------------------------------------

TZVXItemInfo BuildItemInfo(const ExplorerOptions& o) {
  // Several view types may be set at once, as the flags are simply combined. QueryPalette uses
  // this builder too, so a change here also alters the item colours it reports.
  TZVXItemInfo r = ZeroItemInfo();
  r.ViewType = Flag(o.chkVT_TOOLBAR, VT_TOOLBAR) | Flag(o.chkVT_POPUP, VT_POPUP) |
               Flag(o.chkVT_DOCKPANEL, VT_DOCKPANEL) | Flag(o.chkVT_DOCKWINDOW, VT_DOCKWINDOW) |
               Flag(o.chkVT_STATUSBAR, VT_STATUSBAR) | Flag(o.chkTVT_FLOATING, TVT_FLOATING) |
               Flag(o.chkTVT_RESIZABLE, TVT_RESIZABLE) | Flag(o.chkTVT_EMBEDDED, TVT_EMBEDDED) |
               Flag(o.chkTVT_NORMALTOOLBAR, TVT_NORMALTOOLBAR) | Flag(o.chkTVT_TOOLWINDOW, TVT_TOOLWINDOW) |
               Flag(o.chkPVT_POPUPMENU, PVT_POPUPMENU) | Flag(o.chkPVT_LISTBOX, PVT_LISTBOX) |
               Flag(o.chkPVT_TOOLBOX, PVT_TOOLBOX) | Flag(o.chkPVT_CHEVRONMENU, PVT_CHEVRONMENU) |
               Flag(o.chkDPVT_FLOATING, DPVT_FLOATING) | Flag(o.chkDPVT_RESIZABLE, DPVT_RESIZABLE) |
               Flag(o.chkDPVT_NORMAL, DPVT_NORMAL) | Flag(o.chkDWVT_FLOATING, DWVT_FLOATING) |
               Flag(o.chkDWVT_RESIZABLE, DWVT_RESIZABLE) | Flag(o.chkDWVT_NORMAL, DWVT_NORMAL);
  r.ItemOptions = Flag(o.chkIO_TOOLBARSTYLE, IO_TOOLBARSTYLE) | Flag(o.chkIO_SUBMENUITEM, IO_SUBMENUITEM) |
                  Flag(o.chkIO_COMBO, IO_COMBO) | Flag(o.chkIO_DESIGNING, IO_DESIGNING) |
                  Flag(o.chkIO_APPACTIVE, IO_APPACTIVE) | Flag(o.chkIO_RADIO, IO_RADIO);
  r.Enabled = o.chkIIEnabled;
  r.Pushed = o.chkIIPushed;
  r.Selected = o.chkIISelected;
  r.ImageShown = o.chkIIImageShown;
  r.IsVertical = o.chkIIIsVertical;
  r.IsPopupParent = o.chkIIIsPopupParent;
  // The item index becomes the enumerator of the same number, so the combo's items must stay in
  // the order of the enumeration. The combo part below is taken the same way.
  r.HoverKind = static_cast<TZVXHoverKind>(static_cast<uint8_t>(o.cbIIHOverKind));
  r.ComboPart = static_cast<TZVXComboPart>(static_cast<uint8_t>(o.cbIIComboPart));
  r.PopupMargin = o.seIIPopupMargin;
  r.ImageWidth = o.seIIImageWidth;
  r.ImageHeight = o.seIIImageHeight;
  return r;
}

// Both records are reset first, so nothing of the caller's earlier contents survives.
void BuildEditInfo(const ExplorerOptions& o, TZVXEditInfo& EditInfo, TZVXEditBtnInfo& EditBtnInfo) {
  EditInfo = TZVXEditInfo{};
  EditBtnInfo = TZVXEditBtnInfo{};
  EditInfo.LeftBtnWidth = o.seEILeftButtonWidth;
  EditInfo.RightBtnWidth = o.seEIRightButtonWidth;
  // The combo has no item for type 0, so its first item, index 0, means type 1.
  const int32_t type = int32_t(o.cbEIButtonType) + 1;
  EditInfo.LeftButton.ButtonType = type;
  // The state comes from a separate combo for each of these two types; a button of another type
  // keeps the state of a fresh record.
  if (type == EBT_DROPDOWN)
    EditInfo.LeftButton.ButtonState = StateBit(o.cbEIButtonStateDropDown);
  else if (type == EBT_SPIN)
    EditInfo.LeftButton.ButtonState = StateBit(o.cbEIButtonStateSpin);
  // Copied only once type and state are complete, so the left button, the right button and the
  // separate button record all describe the same button.
  EditInfo.RightButton = EditInfo.LeftButton;
  EditBtnInfo = EditInfo.LeftButton;
}

TZVXDockPanelInfo BuildDockPanelInfo(const ExplorerOptions& o) {
  TZVXDockPanelInfo r = ZeroDockPanelInfo();
  r.ViewType = Flag(o.chkDPI_DPVT_FLOATING, DPVT_FLOATING) | Flag(o.chkDPI_DPVT_RESIZABLE, DPVT_RESIZABLE) |
               Flag(o.chkDPI_DPVT_NORMAL, DPVT_NORMAL);
  r.IsVertical = o.chkDPIIsVertical;
  r.AllowDrag = o.chkDPIAllowDrag;
  r.ShowCaption = o.chkDPIShowCaption;
  r.BorderStyle = static_cast<TBorderStyle>(static_cast<uint8_t>(o.cbDPIBorderStyle));
  // The state is a single bit: item 0 gives 1, item 3 gives 8, and no selection (-1) gives 0.
  r.CloseButtonState = StateBit(o.cbDPICloseButtonState);
  return r;
}

TZVXWindowInfo BuildWindowInfo(const ExplorerOptions& o) {
  TZVXWindowInfo r = ZeroWindowInfo();
  // Toolbar and dock panel flags can both be set here, as one window record serves either kind of
  // view.
  r.ViewType = Flag(o.chkWI_TVT_FLOATING, TVT_FLOATING) | Flag(o.chkWI_TVT_RESIZABLE, TVT_RESIZABLE) |
               Flag(o.chkWI_TVT_EMBEDDED, TVT_EMBEDDED) | Flag(o.chkWI_TVT_NORMALTOOLBAR, TVT_NORMALTOOLBAR) |
               Flag(o.chkWI_TVT_TOOLWINDOW, TVT_TOOLWINDOW) | Flag(o.chkWI_DPVT_FLOATING, DPVT_FLOATING) |
               Flag(o.chkWI_DPVT_RESIZABLE, DPVT_RESIZABLE) | Flag(o.chkWI_DPVT_NORMAL, DPVT_NORMAL);
  r.ShowCaption = o.chkWIShowCaption;
  r.CloseButtonState = StateBit(o.cbWICloseButtonState);
  return r;
}

TZVXToolbarInfo BuildToolbarInfo(const ExplorerOptions& o) {
  TZVXToolbarInfo r = ZeroToolbarInfo();
  r.ViewType = Flag(o.chkTI_TVT_FLOATING, TVT_FLOATING) | Flag(o.chkTI_TVT_RESIZABLE, TVT_RESIZABLE) |
               Flag(o.chkTI_TVT_EMBEDDED, TVT_EMBEDDED) | Flag(o.chkTI_TVT_NORMALTOOLBAR, TVT_NORMALTOOLBAR) |
               Flag(o.chkTI_TVT_TOOLWINDOW, TVT_TOOLWINDOW);
  r.IsVertical = o.chkTIIsVertical;
  r.AllowDrag = o.chkTIAllowDrag;
  r.BorderStyle = static_cast<TBorderStyle>(static_cast<uint8_t>(o.cbTIBorderStyle));
  r.CloseButtonState = StateBit(o.cbTICloseButtonState);
  return r;
}

// The options have no part in this record, so every popup preview gets the same zeros.
TZVXPopupInfo BuildPopupInfo(const ExplorerOptions&) {
  TZVXPopupInfo r;
  r.Window = 0;
  r.ViewType = 0;
  r.ParentItemRect = TRect{0, 0, 0, 0};
  r.BorderSize = TPoint{0, 0};
  return r;
}

// ---- Pieces of a row ----------------------------------------------------------------------

Bitmap MakeCheckerTile() {
  Bitmap tile(16, 16);
  Canvas& c = tile.GetCanvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = clBtnFace;
  // The whole tile is filled first, then two diagonal squares of 8 pixels go over it. Copies laid
  // 16 pixels apart join into an unbroken checker pattern.
  c.FillRect(TRect{0, 0, 16, 16});
  c.Brush.Color = clBtnHighlight;
  c.FillRect(TRect{0, 0, 8, 8});
  c.FillRect(TRect{8, 8, 16, 16});
  return tile;
}

// Changes the pixels in place and keeps their top byte. A pixel holds red in bits 16 to 23 while a
// COLORREF holds it in the low byte, so the channels are taken apart and matched one by one.
// Calling it twice tints twice.
void TintBitmap(Bitmap& bmp, COLORREF highlight) {
  const uint32_t hr = GetRValue(highlight), hg = GetGValue(highlight), hb = GetBValue(highlight);
  for (int y = 0; y < bmp.Height(); ++y) {
    uint32_t* line = bmp.ScanLine(y);
    for (int x = 0; x < bmp.Width(); ++x) {
      const uint32_t p = line[x];
      line[x] = (p & 0xFF000000u) | (MixQuarter(hr, (p >> 16) & 0xFF) << 16) |
                (MixQuarter(hg, (p >> 8) & 0xFF) << 8) | MixQuarter(hb, p & 0xFF);
    }
  }
}

namespace {

// Relative luminance of an sRGB colour (0x00BBGGRR), 0 for black to 1 for white.
double Luminance(COLORREF c) {
  // Undoes the sRGB curve, which is a straight line near black and a power above it, because
  // luminance is a weighted sum of linear channels.
  auto lin = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(GetRValue(c)) + 0.7152 * lin(GetGValue(c)) + 0.0722 * lin(GetBValue(c));
}

// The order of the arguments does not matter, as the lighter colour always goes on top. The result
// runs from 1 for equal luminance to 21 for black on white (1.05 / 0.05), and the added 0.05 keeps
// the divisor above zero.
double ContrastRatio(COLORREF a, COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double WorstContrast(COLORREF text, const std::vector<COLORREF>& backgrounds) {
  // 21 is the highest ratio possible, so with no backgrounds the text counts as readable and
  // ReadableTextColor returns it unchanged.
  double worst = 21;
  for (COLORREF b : backgrounds) worst = std::min(worst, ContrastRatio(text, b));
  return worst;
}

}  // namespace

COLORREF ReadableTextColor(COLORREF text, const std::vector<COLORREF>& backgrounds) {
  if (WorstContrast(text, backgrounds) >= 4.5) return text;
  const COLORREF black = 0x000000, white = 0xFFFFFF;
  // White text on white has a ratio of 1, so it is replaced by black, which reaches 21. A tie also
  // goes to black. With light and dark backgrounds together the better of the two may still be
  // under 4.5.
  return WorstContrast(white, backgrounds) > WorstContrast(black, backgrounds) ? white : black;
}

// Drops the fraction, so 19.9 gives 19. Zero, negative, fractional values below 1, NaN and
// infinity keep the previous height, and a value too large for int is held at its maximum before
// the cast, which would otherwise be undefined.
int ListItemHeight(double value, int previous) {
  if (!std::isfinite(value) || value < 1) return previous;
  const double t = std::trunc(value);
  if (t > double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(t);
}

TFont ListFont() {
  const GdiFont d = DesktopFont();
  TFont f;
  f.Name = d.face;
  f.Height = d.height;
  // The desktop font has a numeric weight but TFont only a flag; 600 still counts as regular.
  f.Bold = d.weight >= 700;
  f.Italic = d.italic;
  f.Underline = d.underline;
  f.StrikeOut = d.strikeOut;
  f.Color = clWindowText;
  return f;
}

std::unique_ptr<TImageList> LoadPreviewImageList() {
  auto list = ImageList_LoadBitmap("ImageList1", 16, 0, kImageList1MaskColor);
  // A failed load and an empty list both come back as null, so callers have one case to check.
  if (!list || list->Count() == 0) return nullptr;
  return list;
}

// ---- The painter ------------------------------------------------------------------------------

PreviewPainter::PreviewPainter(int listClientWidth, int itemHeight)
    : listWidth_(listClientWidth),
      itemHeight_(itemHeight >= 1 ? itemHeight : kListItemHeight),
      listFont_(ListFont()),
      checkerTile_(MakeCheckerTile()),
      rowBitmap_(std::max(listClientWidth, 0), itemHeight_),
      imageList1_(LoadPreviewImageList()) {}

// Returns false when it has only brought the row bitmap to the right size and painted nothing; the
// caller then has to call again. One call corrects one dimension, width before height, so if both
// differ the third call is the first to paint.
bool PreviewPainter::PaintRow(Canvas& list, const TRect& itemRect, int row, bool focused,
                              const ExplorerOptions& options, TZVXTheme* theme) {
  const int width = std::max(listWidth_, 0);
  if (rowBitmap_.Width() != width) {
    rowBitmap_.SetWidth(width);
    return false;
  }
  if (rowBitmap_.Height() != itemHeight_) {
    rowBitmap_.SetHeight(itemHeight_);
    return false;
  }
  PaintRowBitmap(row, focused, options, theme);
  list.Draw(itemRect.Left, itemRect.Top, rowBitmap_);
  // Drawn on the list after the row has been copied, since the copy would cover it.
  if (focused) DrawFocusRect(list.Handle(), itemRect);
  return true;
}

// The order matters: background, focus tint, name, then the theme's operation, each painting over
// what came before. The result stays in rowBitmap_ for PaintRow to copy.
void PreviewPainter::PaintRowBitmap(int row, bool focused, const ExplorerOptions& options, TZVXTheme* theme) {
  // Every row starts from a fresh canvas state, so that a row paints the same
  // whether it is painted alone or after others.
  Canvas canvas(rowBitmap_);
  canvas.Font = listFont_;

  const int w = rowBitmap_.Width(), h = rowBitmap_.Height();
  const TRect R{0, 0, w, h};
  TRect textRect = R;
  textRect.Left += 2;
  textRect.Top += 2;

  // Background.
  if (options.tbiFillCheckerBackground) {
    for (int y = 0; y < h; y += 16)
      for (int x = 0; x < w; x += 16) canvas.Draw(x, y, checkerTile_);
  } else {
    canvas.Brush.Color = options.ColorPalette;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(R);
  }

  // Focus: a quarter of the highlight colour over the row and a frame.
  if (focused) {
    // Tints the pixels already there, so it must follow the background and precede the text. The
    // clear brush then lets Rectangle draw its frame without filling over the tint.
    TintBitmap(rowBitmap_, ColorToRGB(clHighlight));
    canvas.Pen.Color = clHighlight;
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(0, 0, w, h);
  }

  // The operation's name, in a colour that stands out from the background
  // (the list's font colour whenever it does); the theme then gets the
  // canvas with the list's font as it is.
  const std::string name = (row >= 0 && row < kPreviewRowCount) ? std::string(kRowNames[size_t(row)]) : "";
  // The colours the name can lie on: two for the checker pattern, one for a plain fill.
  std::vector<COLORREF> behind;
  if (options.tbiFillCheckerBackground)
    behind = {ColorToRGB(clBtnFace), ColorToRGB(clBtnHighlight)};
  else
    behind = {ColorToRGB(options.ColorPalette)};
  if (focused) {
    const COLORREF hl = ColorToRGB(clHighlight);
    // Uses the same mix as TintBitmap, so that contrast is measured against the colours really on
    // the row.
    for (COLORREF& b : behind)
      b = RGB(MixQuarter(GetRValue(hl), GetRValue(b)), MixQuarter(GetGValue(hl), GetGValue(b)),
              MixQuarter(GetBValue(hl), GetBValue(b)));
  }
  canvas.Font.Color = ReadableTextColor(ColorToRGB(listFont_.Color), behind);
  canvas.Brush.Style = bsClear;
  HDC dc = canvas.Handle();
  SetBkMode(dc, TRANSPARENT);
  DrawText(dc, name.c_str(), -1, textRect, DT_SINGLELINE | DT_LEFT | DT_TOP);
  // Undoes the changes made for the name, so the theme finds a solid brush and the list's own font
  // colour.
  canvas.Brush.Style = bsSolid;
  canvas.Font.Color = listFont_.Color;

  // The paint area below the name.
  TRect A = R;
  A.Left += 10;
  A.Right -= 10;
  A.Top += 4;
  A.Bottom -= 4;
  // Measured from a fixed caption, not from the row's name, so each row gets the same area. For a
  // row of 300 by 80 and a text height of 13, the area runs from (10, 19) to (290, 76).
  A.Top += canvas.TextHeight(std::string(kExplorerCaption)) + 2;
  // Stored before the return below, so the area is known even when no theme paints.
  lastArea_ = A;

  // Without a theme, or with a row out of range, the row ends here with its background and any
  // name; this also guards the index into PaintOperations.
  if (!theme || row < 0 || row >= kPreviewRowCount) return;
  // The records from the options and the paint area; the row's operation
  // makes its calls from them.
  TZVXPaintCall call;
  call.Rect = A;
  call.Item = BuildItemInfo(options);
  BuildEditInfo(options, call.Edit, call.Button);
  call.Panel = BuildDockPanelInfo(options);
  call.Window = BuildWindowInfo(options);
  call.Toolbar = BuildToolbarInfo(options);
  call.Popup = BuildPopupInfo(options);
  // Lent to the operation; the painter keeps ownership. It is null when the image list could not
  // be loaded.
  call.Images = imageList1_.get();
  PaintOperations()[size_t(row)].Preview(*theme, canvas, call);
}

void PaintPreview(Canvas& list, int left, int top, const ExplorerOptions& options, const std::vector<int>& rows,
                  int width, bool focused, TZVXTheme* theme) {
  PreviewPainter painter(width, kListItemHeight);
  // The height is set before ItemHeight is read, as the rows are placed by it.
  painter.SetPreviewHeight(options.seiPreviewHeight);
  const int h = painter.ItemHeight();
  for (size_t i = 0; i < rows.size(); ++i) {
    // Both edges are computed from the row's position in `rows`, so neighbouring rows meet
    // exactly, whatever operations they show.
    const TRect itemRect{left, top + int(i) * h, left + width, top + int(i + 1) * h};
    // The first row may only bring the row bitmap to the list's geometry.
    if (!painter.PaintRow(list, itemRect, rows[i], focused, options, theme))
      painter.PaintRow(list, itemRect, rows[i], focused, options, theme);
  }
}

Bitmap RenderPreview(const ExplorerOptions& options, const std::vector<int>& rows, int width, bool focused,
                     TZVXTheme* theme) {
  const int h = ListItemHeight(options.seiPreviewHeight, kListItemHeight);
  // Summed in 64 bits, so many tall rows cannot overflow. A total above the bitmap's limit becomes
  // a height of 0 and the caller gets an empty bitmap, as it does when `rows` is empty.
  const int64_t total = int64_t(h) * int64_t(rows.size());
  Bitmap out(width, total > Bitmap::kMaxSide ? 0 : int(total));
  if (out.Empty()) return out;
  PaintPreview(out.GetCanvas(), 0, 0, options, rows, width, focused, theme);
  return out;
}

}  // namespace zvx
