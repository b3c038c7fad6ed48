/*
 * Draws and drives the explorer's toolbar, its dock and the popups its items open. The toolbar
 * lays its items out from left to right, turns mouse and key events into calls on the item
 * selected or pressed, and renders everything through the current theme into a bitmap that is then
 * copied to the screen. A drop-down item creates a popup on demand; when the popup hides, it tells
 * the item, which lets go of it and has it deleted later. A theme change triggers a new layout,
 * because item widths come from theme metrics. Popup shadows are separate windows, rebuilt
 * whenever the popup moves.
 */
#include "explorer/qt/ZVXToolbarLayer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "explorer/PreviewPainter.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

TPoint ToPoint(const QPoint& p) { return TPoint{p.x(), p.y()}; }
// Right and bottom edges are excluded, so a point on the border of two adjoining items or lines
// belongs to just one of them.
bool Inside(const TRect& r, const TPoint& p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// A metric of the current theme, or `fallback` when the theme has none.
int Metric(int32_t id, int fallback) {
  TZVXTheme* theme = CurrentTheme();
  const int v = theme ? theme->QueryIntegerMetric(id) : -1;
  // Any negative answer counts as missing, which is also how the case without a theme reaches the
  // fallback. A metric of 0 is a real value and is kept.
  return v < 0 ? fallback : v;
}

TZVXMargins Margins(int32_t id) {
  TZVXMargins m;
  if (TZVXTheme* theme = CurrentTheme()) theme->QueryMargins(id, m);
  return m;
}

int TextWidthOf(const std::string& s) {
  // Measuring needs a canvas but no visible surface, so one bitmap of a single pixel is kept for
  // all calls. Being shared, it ties this function to one thread.
  static Bitmap scratch(1, 1);
  Canvas& c = scratch.GetCanvas();
  c.Font = ToolbarFont();
  return c.TextWidth(s);
}

void DrawTextIn(Canvas& c, TRect r, const std::string& s, TColor color, unsigned format) {
  c.Font.Color = color;
  c.Brush.Style = bsClear;
  HDC dc = c.Handle();
  SetBkMode(dc, TRANSPARENT);
  DrawText(dc, s.c_str(), int(s.size()), r, format);
  // The brush is left solid whatever it was before; callers that need another style have to set it
  // again after drawing text.
  c.Brush.Style = bsSolid;
}

constexpr unsigned kLineFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
// Highest alpha of a translucent shadow: ShadowImage scales a mask value of 255 to 61, and one of
// 128 to 128 * 61 / 255 = 30.
constexpr uint8_t kShadowOpacity = 61;
constexpr int kShadowSize = 4;

}  // namespace

// ---- Bitmaps to the screen ------------------------------------------------------------------------

QImage ToQImage(const Bitmap& bmp) {
  // A QImage without size is null, and drawing a null image does nothing, so DrawBitmap needs no
  // check of its own.
  if (bmp.Empty()) return QImage();
  // Rows are copied one at a time, each 4 bytes per pixel, so the two sides need not agree on
  // their row stride. The image owns its pixels and may outlive the bitmap.
  QImage img(bmp.Width(), bmp.Height(), QImage::Format_RGB32);
  for (int y = 0; y < bmp.Height(); ++y)
    std::memcpy(img.scanLine(y), bmp.ScanLine(y), size_t(bmp.Width()) * 4);
  return img;
}

void DrawBitmap(QPainter& painter, int x, int y, const Bitmap& bmp) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QPoint(x, y), ToQImage(bmp));
}

TFont ToolbarFont() { return ListFont(); }

int ToolbarTextHeight() {
  static Bitmap scratch(1, 1);
  Canvas& c = scratch.GetCanvas();
  c.Font = ToolbarFont();
  // The sample has a tall letter and one with a descender. The result feeds the edit frame, the
  // menu lines and the toolbar height, so a larger font enlarges all three.
  return c.TextHeight("Ag");
}

// ---- Items -------------------------------------------------------------------------------------------

TZVXItem::TZVXItem(std::string name, std::string caption) : Caption(std::move(caption)), name_(std::move(name)) {}

void TZVXItem::Invalidate() {
  // Only the item's own rectangle is marked for repainting. A change that alters the item's width
  // needs Relayout as well, since nothing is moved from here.
  if (toolbar_) toolbar_->InvalidateItem(this);
}

int TZVXLabelItem::Width(int) { return TextWidthOf(Caption) + 6; }

void TZVXLabelItem::Paint(Canvas& canvas, TZVXItemInfo& info) {
  if (TZVXTheme* theme = CurrentTheme())
    theme->PaintCaption(canvas, Bounds, info, Caption, DT_SINGLELINE | DT_VCENTER | DT_CENTER, false);
}

int TZVXSeparatorItem::Width(int) { return Metric(IMT_TOOLBAR_SEPARATOR_SIZE, 6); }

void TZVXSeparatorItem::Paint(Canvas& canvas, TZVXItemInfo& info) {
  info.Enabled = !Blank;  // a separator's Enabled carries the negation of its blank setting
  if (TZVXTheme* theme = CurrentTheme()) theme->PaintSeparator(canvas, Bounds, info, false, true);
}

void TZVXButtonItem::SetChecked(bool c) {
  // Click toggles through this method and invalidates again itself; Qt merges both requests into
  // one paint.
  if (checked_ == c) return;
  checked_ = c;
  Invalidate();
}

int TZVXButtonItem::Width(int) {
  const TZVXMargins m = Margins(MID_TOOLBAR_BUTTON);
  // The two 4s cover the 2 pixel inset that Paint applies on each side, plus 4 pixels of slack.
  // Changing the inset there means changing the width here.
  return TextWidthOf(Caption) + m.LeftMargin + m.RightMargin + 4 + 4;
}

void TZVXButtonItem::Paint(Canvas& canvas, TZVXItemInfo& info) {
  TZVXTheme* theme = CurrentTheme();
  if (!theme) return;
  theme->PaintButton(canvas, Bounds, info);
  TZVXMargins m;
  theme->QueryMargins(MID_TOOLBAR_BUTTON, m);
  // The caption is kept inside the theme's margins and a further 2 pixels, so that it stays clear
  // of the border painted by PaintButton just before.
  TRect r{Bounds.Left + m.LeftMargin + 2, Bounds.Top + m.TopMargin + 2, Bounds.Right - m.RightMargin - 2,
          Bounds.Bottom - m.BottomMargin - 2};
  theme->PaintCaption(canvas, r, info, Caption, DT_SINGLELINE | DT_VCENTER | DT_CENTER, false);
}

void TZVXButtonItem::Click() {
  if (!Enabled) return;
  if (AutoCheck) SetChecked(!checked_);
  Invalidate();
  // The callback comes last, after the state change and the repaint request, so nothing in this
  // method depends on what the handler does.
  if (OnClick) OnClick();
}

void TZVXButtonItem::MouseUp(const TPoint&, bool inside) {
  // Acting on the release lets the user cancel: dragging off the button before letting go reports
  // inside as false and no click follows.
  if (inside) Click();
}

bool TZVXButtonItem::KeyPress(int key, const std::string&) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    Click();
    return true;
  }
  return false;
}

// ---- Edit items ----------------------------------------------------------------------------------

int TZVXEditItem::ButtonWidth() const {
  const int w = Metric(IMT_EDIT_BUTTON_WIDTH, 11);
  // The base class asks for the derived type here, so each class derived from the spin edit gets
  // the wider button too.
  return dynamic_cast<const TZVXSpinEditItem*>(this) ? w + 2 : w;
}

TRect TZVXEditItem::FrameRect() const {
  const int fw = Metric(IMT_EDIT_FRAME_WIDTH, 1), mv = Metric(IMT_EDIT_TEXT_MARGIN_V, 1);
  // Two frame lines, two text margins and 2 spare pixels go around the text: text 16 with frame 1
  // and margin 2 gives 16 + 6 + 2 = 24, which becomes 25 when the theme does not ask for even
  // heights.
  int h = ToolbarTextHeight() + 2 * (fw + mv) + 2;
  TZVXTheme* theme = CurrentTheme();
  const bool even = theme && theme->QueryBooleanMetric(BMT_EDIT_EVEN_HEIGHT);
  if (even)
    h += h & 1;
  else
    h |= 1;
  const int avail = std::max(Bounds.Bottom - Bounds.Top, 0);
  if (h > avail) h = avail;
  // An odd remainder goes below the frame: 19 in a row of 24 leaves 5, so the frame starts 2
  // pixels down and 3 remain under it.
  const int top = Bounds.Top + (avail - h) / 2;
  return TRect{Bounds.Left, top, Bounds.Right, top + h};
}

TRect TZVXEditItem::ButtonRect() const {
  const int fw = Metric(IMT_EDIT_FRAME_WIDTH, 1);
  TRect f = FrameRect();
  TRect r{f.Left + fw, f.Top + fw, f.Right - fw, f.Bottom - fw};
  // HalfAt tests mouse positions against this rectangle, so its width has to match the
  // RightBtnWidth that Paint passes to the theme; both come from ButtonWidth.
  r.Left = std::max(r.Left, r.Right - ButtonWidth());
  return r;
}

void TZVXEditItem::Paint(Canvas& canvas, TZVXItemInfo& info) {
  TZVXTheme* theme = CurrentTheme();
  if (!theme) return;
  const TRect f = FrameRect();
  TZVXEditInfo edit;
  edit.RightBtnWidth = ButtonWidth();
  edit.RightButton = ButtonInfo(info);
  theme->PaintEditFrame(canvas, f, info, edit);

  const int fw = Metric(IMT_EDIT_FRAME_WIDTH, 1), mh = Metric(IMT_EDIT_TEXT_MARGIN_H, 2),
            mv = Metric(IMT_EDIT_TEXT_MARGIN_V, 1);
  // The text area ends where the button begins, less one margin. With frame 1, margin 2 and button
  // 11, a frame of 100 pixels leaves 100 - 6 - 11 = 83 for text.
  TRect t{f.Left + fw + mh, f.Top + fw + mv, f.Right - fw - mh - edit.RightBtnWidth, f.Bottom - fw - mv};
  canvas.Font = ToolbarFont();
  const std::string text = DisplayText();
  DrawTextIn(canvas, t, text, Enabled ? clWindowText : clGrayText, kLineFormat | DT_LEFT);
  if (Editing()) {  // a caret after the typed text
    const int x = std::min(t.Left + canvas.TextWidth(text) + 1, t.Right - 1);
    FillRectColor(canvas.Handle(), TRect{x, t.Top, x + 1, t.Bottom}, clWindowText);
  }
}

TZVXDropDownBase::~TZVXDropDownBase() { delete popup_; }

// A popup that exists but is hidden counts as closed, so DropDown can replace it.
bool TZVXDropDownBase::PopupOpen() const { return popup_ && popup_->isVisible(); }

TZVXEditBtnInfo TZVXDropDownBase::ButtonInfo(const TZVXItemInfo& info) const {
  TZVXEditBtnInfo b;
  b.ButtonType = EBT_DROPDOWN;
  if (!Enabled)
    b.ButtonState = EBDS_DISABLED;
  else if (PopupOpen() || (info.Pushed))
    b.ButtonState = EBDS_PRESSED;
  else if (info.HoverKind != hkNone)
    b.ButtonState = EBDS_HOT;
  return b;
}

void TZVXDropDownBase::MouseDown(const TPoint&) {
  // Closing goes through the popup's hideEvent, which calls CloseUp; popup_ may therefore be null
  // once close() returns and must not be used after it.
  if (PopupOpen())
    popup_->close();
  else
    DropDown(false);
}

bool TZVXDropDownBase::KeyPress(int key, const std::string&) {
  if (key == Qt::Key_Down || key == Qt::Key_F4 || key == Qt::Key_Return || key == Qt::Key_Enter ||
      key == Qt::Key_Space) {
    // The flag makes the popup open with a line already highlighted, so that the arrow keys and
    // Enter have a starting point.
    DropDown(true);
    return true;
  }
  return false;
}

void TZVXDropDownBase::DropDown(bool byKeyboard) {
  if (!Enabled || PopupOpen() || !toolbar_) return;
  if (popup_) {
    popup_->deleteLater();
    popup_ = nullptr;
  }
  // popup_ is assigned before Open because the popup's hideEvent compares itself with Popup() to
  // decide whether to report back to this item.
  popup_ = CreatePopup();
  if (!popup_) return;
  popup_->Open(byKeyboard);
  Invalidate();
}

void TZVXDropDownBase::CloseUp() {
  if (popup_) {
    popup_->deleteLater();
    popup_ = nullptr;
  }
  Invalidate();
}

std::string TZVXComboBoxItem::DisplayText() const {
  // The default index of -1, or an index left behind after Strings became shorter, shows as empty
  // text instead of reading outside the vector.
  return ItemIndex >= 0 && ItemIndex < int(Strings.size()) ? Strings[size_t(ItemIndex)] : std::string();
}

void TZVXComboBoxItem::ChooseItem(int index) {
  if (index < 0 || index >= int(Strings.size())) return;
  // The index is stored before the callback, so OnItemClick can read the new choice from ItemIndex
  // or DisplayText.
  ItemIndex = index;
  Invalidate();
  if (OnItemClick) OnItemClick();
}

void TZVXSpinEditItem::SetValue(double v) {
  if (!std::isfinite(v) || v == value_) return;
  value_ = v;
  Invalidate();
  if (OnValueChange) OnValueChange();
}

std::string TZVXSpinEditItem::DisplayText() const {
  if (editing_) return text_;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value_);
  return buf;
}

TZVXEditBtnInfo TZVXSpinEditItem::ButtonInfo(const TZVXItemInfo& info) const {
  TZVXEditBtnInfo b;
  b.ButtonType = EBT_SPIN;
  if (!Enabled) {
    b.ButtonState = EBSS_DISABLED;
    return b;
  }
  // The states are bits that add up: a button can be hot and have its upper half pressed at once.
  // Hover over the text part also makes the button hot.
  if (info.HoverKind != hkNone || hot_ != None) b.ButtonState |= EBSS_HOT;
  const bool inside = toolbar_ && toolbar_->PressedItem() == this && toolbar_->PressedInside();
  if (inside && pressed_ == Up) b.ButtonState |= EBSS_UP;
  if (inside && pressed_ == Down) b.ButtonState |= EBSS_DOWN;
  return b;
}

TZVXSpinEditItem::Half TZVXSpinEditItem::HalfAt(const TPoint& p) const {
  const TRect b = ButtonRect();
  if (!Inside(b, p)) return None;
  // With an odd height the spare row goes to the lower half, as the division rounds down: 17 rows
  // split into 8 and 9.
  return p.Y < b.Top + (b.Bottom - b.Top) / 2 ? Up : Down;
}

void TZVXSpinEditItem::MouseDown(const TPoint& p) {
  pressed_ = HalfAt(p);
  if (pressed_ == None) {
    if (!editing_) {
      editing_ = true;
      text_ = DisplayText();
    }
    // The toolbar accepts focus only by Tab, so a click on the text has to request it, or the
    // typed keys would go elsewhere.
    if (toolbar_) toolbar_->setFocus(Qt::MouseFocusReason);
  } else {
    AcceptText();
    // The step happens on the press, once per click; MouseUp only clears the drawn state. As
    // AcceptText may already have set a value, OnValueChange can fire twice for one press.
    SetValue(value_ + (pressed_ == Up ? Increment : -Increment));
  }
  Invalidate();
}

void TZVXSpinEditItem::MouseUp(const TPoint&, bool) {
  pressed_ = None;
  Invalidate();
}

void TZVXSpinEditItem::MouseMove(const TPoint& p) {
  const Half h = HalfAt(p);
  // Mouse moves arrive in numbers; comparing first limits repaints to moves that cross from one
  // half to the other or leave the button.
  if (h != hot_) {
    hot_ = h;
    Invalidate();
  }
}

void TZVXSpinEditItem::MouseLeave() {
  if (hot_ != None) {
    hot_ = None;
    Invalidate();
  }
}

void TZVXSpinEditItem::AcceptText() {
  if (!editing_) return;
  editing_ = false;
  // The text is copied out and cleared before parsing, so a rejected entry leaves no remains and
  // the display returns to the last value.
  std::string t = text_;
  text_.clear();
  // Each comma is turned into a point, so "1,5" is parsed as "1.5", while "1,000.5" becomes
  // "1.000.5" and is rejected for its second point.
  for (char& ch : t)
    if (ch == ',') ch = '.';
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  const bool ok = !t.empty() && end && *end == '\0';
  Invalidate();
  if (ok) SetValue(v);
}

bool TZVXSpinEditItem::KeyPress(int key, const std::string& text) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Up and Down finish any typing first, so the step starts from the number on screen. If that
      // text is no number, the step starts from the old value.
      AcceptText();
      SetValue(value_ + (key == Qt::Key_Up ? Increment : -Increment));
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      AcceptText();
      return true;
    case Qt::Key_Escape:
      if (!editing_) return false;
      editing_ = false;
      text_.clear();
      Invalidate();
      return true;
    case Qt::Key_Backspace:
      if (!editing_) {
        editing_ = true;
        text_ = DisplayText();
      }
      if (!text_.empty()) text_.pop_back();
      Invalidate();
      return true;
    default:
      break;
  }
  // Only single characters that can occur in a number are used. Others return false, so Left,
  // Right and Tab reach the toolbar and move the selection.
  if (text.size() == 1 && std::strchr("0123456789.,-+eE", text[0])) {
    if (!editing_) {
      editing_ = true;
      text_.clear();
    }
    if (text_.size() < 32) text_ += text;
    Invalidate();
    return true;
  }
  return false;
}

void TZVXSpinEditItem::Deselect() {
  // ExtendedAccept decides what leaving the item does to typed text: it is taken like Enter when
  // set, and thrown away otherwise.
  if (ExtendedAccept)
    AcceptText();
  else if (editing_) {
    editing_ = false;
    text_.clear();
  }
  hot_ = pressed_ = None;
}

// ---- The colour palette ------------------------------------------------------------------------

const std::vector<TZVXPaletteColor>& PaletteColors() {
  // TColor values are 0x00BBGGRR.
  static const std::vector<TZVXPaletteColor> colors{
      {0x000000, "Black"},        {0x003399, "Brown"},       {0x003333, "Olive Green"}, {0x003300, "Dark Green"},
      {0x663300, "Dark Teal"},    {0x800000, "Dark Blue"},   {0x993333, "Indigo"},      {0x333333, "Gray-80%"},
      {0x000080, "Dark Red"},     {0x0066FF, "Orange"},      {0x008080, "Dark Yellow"}, {0x008000, "Green"},
      {0x808000, "Teal"},         {0xFF0000, "Blue"},        {0x996666, "Blue-Gray"},   {0x808080, "Gray-50%"},
      {0x0000FF, "Red"},          {0x0099FF, "Light Orange"}, {0x00CC99, "Lime"},       {0x669933, "Sea Green"},
      {0xCCCC33, "Aqua"},         {0xFF6633, "Light Blue"},  {0x800080, "Violet"},      {0x969696, "Gray-40%"},
      {0xFF00FF, "Pink"},         {0x00CCFF, "Gold"},        {0x00FFFF, "Yellow"},      {0x00FF00, "Bright Green"},
      {0xFFFF00, "Turquoise"},    {0xFFCC00, "Sky Blue"},    {0x663399, "Plum"},        {0xC0C0C0, "Gray-25%"},
      {0xCC99FF, "Rose"},         {0x99CCFF, "Tan"},         {0x99FFFF, "Light Yellow"}, {0xCCFFCC, "Light Green"},
      {0xFFFFCC, "Light Turquoise"}, {0xFFCC99, "Pale Blue"}, {0xFF99CC, "Lavender"},   {0xFFFFFF, "White"},
  };
  return colors;
}

std::string PaletteColorName(TColor c) {
  // The search is linear and exact, so a colour one step away from an entry gets its hex form and
  // not the neighbour's name.
  for (const TZVXPaletteColor& p : PaletteColors())
    if (p.Color == c) return p.Name;
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", unsigned(c));
  return buf;
}

void TZVXColorPalette::SetColor(TColor c) {
  // Choosing the current colour again is silent, so handlers run on real changes only. The new
  // colour is stored before OnChange runs.
  if (c == color_) return;
  color_ = c;
  if (OnChange) OnChange();
}

// ---- Popups: the theme list and the colour drop-down ------------------------------------------

namespace {

int MenuLineHeight() {
  const TZVXMargins m = Margins(MID_MENU_ITEM);
  // A text height of 13 with margins of 1 gives 21. The floor of 8 keeps lines clickable even when
  // a theme's margins are negative.
  return std::max(ToolbarTextHeight() + 6 + m.TopMargin + m.BottomMargin, 8);
}

// One line per string, line i showing Strings[i]. It reads the combo box directly on each call and
// keeps no copy of the strings, so the owner must outlive it; the owner's destructor deletes the
// popup.
class TZVXListPopup : public TZVXPopup {
 public:
  explicit TZVXListPopup(TZVXComboBoxItem* owner) : TZVXPopup(owner, PVT_LISTBOX), combo_(owner) {
    // The current entry starts highlighted, and arrow keys continue from it. An index of -1 leaves
    // no line highlighted.
    hot_ = owner->ItemIndex;
  }
  int LineCount() const override {
    // At least one line is allowed even if MaxVisibleItems is 0 or less, but an empty list still
    // has none. Twenty strings with a limit of 16 give 16 lines.
    return std::min<int>(int(combo_->Strings.size()), std::max(combo_->MaxVisibleItems, 1));
  }
  TRect LineRect(int index) const override {
    const TPoint b = Border();
    const int h = MenuLineHeight();
    return TRect{b.X, b.Y + index * h, width() - b.X, b.Y + (index + 1) * h};
  }

 protected:
  QSize ClientSize() override {
    const TZVXMargins m = Margins(MID_MENU_ITEM);
    int w = 0;
    for (const std::string& s : combo_->Strings) w = std::max(w, TextWidthOf(s));
    w += m.LeftMargin + m.RightMargin + Metric(IMT_MENU_CAPTION_LEFT, 4) + Metric(IMT_MENU_CAPTION_RIGHT, 4);
    const TPoint b = Border();
    // Open adds the border to the client size, so it is subtracted here: a combo frame of 100 with
    // a border of 3 asks for at least 94, and the window becomes 100 wide, flush with the frame.
    w = std::max(w, combo_->FrameRect().Right - combo_->FrameRect().Left - 2 * b.X);
    return QSize(w, LineCount() * MenuLineHeight());
  }
  void PaintClient(Canvas& canvas, const TRect&) override {
    // No null check is needed, because Render returns before calling PaintClient when there is no
    // theme.
    TZVXTheme* theme = CurrentTheme();
    TZVXMargins m;
    theme->QueryMargins(MID_MENU_ITEM, m);
    for (int i = 0; i < LineCount(); ++i) {
      TRect r = LineRect(i);
      TZVXItemInfo info = LineInfo(i == hot_, false);
      theme->PaintMenuItem(canvas, r, info);
      canvas.Font = ToolbarFont();
      // The text colour depends on the line's state, so it is asked for again on each line, after
      // the highlight flag is in the record.
      canvas.Font.Color = theme->QueryItemTextColor(info);
      TRect c{r.Left + m.LeftMargin + Metric(IMT_MENU_CAPTION_LEFT, 4), r.Top + m.TopMargin,
              r.Right - m.RightMargin - Metric(IMT_MENU_CAPTION_RIGHT, 4), r.Bottom - m.BottomMargin};
      theme->PaintCaption(canvas, c, info, combo_->Strings[size_t(i)], kLineFormat | DT_LEFT, false);
    }
  }
  void Choose(int index) override {
    // The owner is copied and the popup closed before the choice is made: OnItemClick then runs
    // with the popup gone from the screen. close() only schedules the deletion, so this object
    // still exists for the rest of the call.
    TZVXComboBoxItem* combo = combo_;
    close();
    combo->ChooseItem(index);
  }

 private:
  TZVXComboBoxItem* combo_;
};

// Lines: 0 the colour item, 1 the separator, 2.. the palette's cells, then
// a line naming the colour under the cursor (or the palette's colour).
class TZVXColorPopup : public TZVXPopup {
 public:
  static constexpr int kColumns = 8, kCell = 18, kFirstCell = 2;
  explicit TZVXColorPopup(TZVXDropDownItem* owner) : TZVXPopup(owner, PVT_TOOLBOX), item_(owner) {}

  int CellCount() const { return int(PaletteColors().size()); }
  // Rounded up so that a last, partly filled row counts: 40 colours in rows of 8 give 47 / 8 = 5.
  int Rows() const { return (CellCount() + kColumns - 1) / kColumns; }
  int LineCount() const override { return kFirstCell + CellCount() + 1; }
  int ImageColumn() const { return 20; }
  int SeparatorHeight() const { return Metric(IMT_MENU_SEPARATOR_SIZE, 7); }
  // Lays out all lines from one running total. With border 3, line height 21 and separator 7 the
  // cells start at y = 33; index 12 is cell 10, so column 2 and row 1, at x = 3 + 4 + 36 = 43 and
  // y = 51. The naming line follows the 5 rows at 33 + 90 + 2 = 125. ClientSize adds up the same
  // parts and has to change with it.
  TRect LineRect(int index) const override {
    const TPoint b = Border();
    const int lh = MenuLineHeight(), sep = SeparatorHeight();
    const int right = width() - b.X;
    if (index == 0) return TRect{b.X, b.Y, right, b.Y + lh};
    if (index == 1) return TRect{b.X, b.Y + lh, right, b.Y + lh + sep};
    const int top = b.Y + lh + sep + 2;
    const int k = index - kFirstCell;
    if (k < CellCount()) {
      const int x = b.X + 4 + (k % kColumns) * kCell, y = top + (k / kColumns) * kCell;
      return TRect{x, y, x + kCell, y + kCell};
    }
    const int y = top + Rows() * kCell + 2;
    return TRect{b.X, y, right, y + lh};
  }

 protected:
  // The separator and the naming line are found by LineAt but cannot be highlighted or chosen.
  bool LineSelectable(int index) const override { return index == 0 || (index >= kFirstCell && index < kFirstCell + CellCount()); }
  QSize ClientSize() override {
    const int lh = MenuLineHeight();
    // Eight cells of 18 plus 4 pixels on either side make 152, the least width.
    int w = kColumns * kCell + 8;
    const TZVXMargins m = Margins(MID_MENU_ITEM);
    w = std::max(w, ImageColumn() + Metric(IMT_MENU_IMAGE_TEXT_GAP, 0) + TextWidthOf(item_->DefaultCaption) +
                        m.LeftMargin + m.RightMargin + 16);
    // The width allows for the longest colour name, so the window need not change size as the
    // naming line follows the cursor.
    for (const TZVXPaletteColor& p : PaletteColors()) w = std::max(w, TextWidthOf(p.Name) + 16);
    return QSize(w, lh + SeparatorHeight() + 2 + Rows() * kCell + 2 + lh);
  }
  void PaintClient(Canvas& canvas, const TRect&) override {
    TZVXTheme* theme = CurrentTheme();
    TZVXMargins m;
    theme->QueryMargins(MID_MENU_ITEM, m);
    const int gap = Metric(IMT_MENU_IMAGE_TEXT_GAP, 0);
    // The colour item "Default".
    {
      TRect r = LineRect(0);
      TZVXItemInfo info = LineInfo(hot_ == 0, item_->DefaultChecked);
      // The record must carry the image column's width before PaintMenuItem, since that call gets
      // it from nowhere else.
      info.PopupMargin = ImageColumn();
      theme->PaintMenuItem(canvas, r, info);
      TRect c{r.Left + m.LeftMargin, r.Top + m.TopMargin, r.Right - m.RightMargin, r.Bottom - m.BottomMargin};
      if (item_->DefaultChecked)
        theme->PaintCheckMark(canvas, TRect{c.Left, c.Top, c.Left + ImageColumn(), c.Bottom}, info);
      canvas.Font = ToolbarFont();
      canvas.Font.Color = theme->QueryItemTextColor(info);
      // The caption skips the image column whether or not the check mark is drawn, so it does not
      // shift when the state changes.
      c.Left += ImageColumn() + gap + Metric(IMT_MENU_CAPTION_LEFT, 4);
      theme->PaintCaption(canvas, c, info, item_->DefaultCaption, kLineFormat | DT_LEFT, false);
    }
    // The separator.
    {
      TZVXItemInfo info = LineInfo(false, false);
      theme->PaintSeparator(canvas, LineRect(1), info, true, true);
    }
    // The palette.
    const TColor current = item_->Palette ? item_->Palette->Color() : clWhite;
    for (int k = 0; k < CellCount(); ++k) {
      const TZVXPaletteColor& p = PaletteColors()[size_t(k)];
      const TRect r = LineRect(kFirstCell + k);
      const bool hot = hot_ == kFirstCell + k, chosen = p.Color == current;
      // A plain cell gets no button behind it. The swatch is painted afterwards and inset by 3, 12
      // pixels in a cell of 18, so the button's edge stays visible around it.
      if (hot || chosen) {
        TZVXItemInfo info = LineInfo(hot, chosen);
        info.ItemOptions |= IO_TOOLBARSTYLE;
        theme->PaintButton(canvas, r, info);
      }
      TRect s{r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3};
      FillRectColor(canvas.Handle(), s, p.Color);
      FrameRectColor(canvas.Handle(), s, clBtnShadow, false);
    }
    // The name of the colour under the cursor.
    {
      const int k = hot_ - kFirstCell;
      const std::string name = (k >= 0 && k < CellCount()) ? PaletteColors()[size_t(k)].Name : PaletteColorName(current);
      TZVXItemInfo info = LineInfo(false, false);
      TRect r = LineRect(LineCount() - 1);
      canvas.Font = ToolbarFont();
      canvas.Font.Color = theme->QueryItemTextColor(info);
      theme->PaintCaption(canvas, r, info, name, kLineFormat | DT_CENTER, false);
    }
  }
  int Neighbour(int index, int key) const override {
    const int k = index - kFirstCell, n = CellCount();
    if (index < kFirstCell) {
      if (key == Qt::Key_Down) return index < 0 ? 0 : kFirstCell;
      if (key == Qt::Key_Up) return 0;
      return -1;
    }
    switch (key) {
      case Qt::Key_Left: return k > 0 ? index - 1 : -1;
      case Qt::Key_Right: return k + 1 < n ? index + 1 : -1;
      case Qt::Key_Up: return k >= kColumns ? index - kColumns : 0;
      case Qt::Key_Down: return k + kColumns < n ? index + kColumns : -1;
      default: return -1;
    }
  }
  void Choose(int index) override {
    // As in the list popup, the owner is taken first and the popup closed before any callback
    // runs. A drop-down without a palette ignores the cells.
    TZVXDropDownItem* item = item_;
    close();
    if (index == 0) {
      if (item->OnDefaultClick) item->OnDefaultClick();
    } else if (index >= kFirstCell && index < kFirstCell + CellCount() && item->Palette) {
      item->Palette->SetColor(PaletteColors()[size_t(index - kFirstCell)].Color);
    }
  }

 private:
  TZVXDropDownItem* item_;
};

}  // namespace

TZVXPopup* TZVXComboBoxItem::CreatePopup() { return new TZVXListPopup(this); }
TZVXPopup* TZVXDropDownItem::CreatePopup() { return new TZVXColorPopup(this); }

// ---- Dock ----------------------------------------------------------------------------------------------

TZVXDock::TZVXDock(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the widget before painting, so paintEvent has to cover every pixel, which
  // is why it has a plain fill for when PaintBackground declines.
  setAttribute(Qt::WA_OpaquePaintEvent);
  AddThemeListener(this);
}

TZVXDock::~TZVXDock() { RemoveThemeListener(this); }

void TZVXDock::SetToolbar(TZVXToolbar* tb) {
  // The dock only keeps a pointer; the toolbar is its child widget and is deleted by Qt with it.
  toolbar_ = tb;
  if (tb) tb->setGeometry(0, 0, width(), height());
}

bool TZVXDock::PaintBackground(Canvas& canvas, const TPoint& origin) {
  TZVXTheme* theme = CurrentTheme();
  if (!theme || !theme->QueryBooleanMetric(BMT_THEME_PAINTS_DOCK)) return false;
  // The dock's rectangle is expressed in the canvas's coordinates: for a toolbar 5 pixels down in
  // the dock it starts at y = -5, so a pattern painted into the toolbar's bitmap lines up with the
  // dock around it.
  const TRect client{-origin.X, -origin.Y, width() - origin.X, height() - origin.Y};
  const TRect paint{0, 0, canvas.Width(), canvas.Height()};
  theme->PaintDock(canvas, client, paint, DOCKPOS_TOP);
  return true;
}

void TZVXDock::paintEvent(QPaintEvent*) {
  ++Paints;
  Bitmap bmp(width(), height());
  Canvas& c = bmp.GetCanvas();
  if (!PaintBackground(c, TPoint{0, 0})) FillRectColor(c.Handle(), TRect{0, 0, width(), height()}, clBtnFace);
  QPainter p(this);
  DrawBitmap(p, 0, 0, bmp);
}

void TZVXDock::resizeEvent(QResizeEvent*) {
  // A toolbar that is not FullSize keeps its own geometry when the dock is resized.
  if (toolbar_ && toolbar_->FullSize) toolbar_->setGeometry(0, 0, width(), height());
}

void TZVXDock::Dispatch(TMessage& msg) {
  // The repaint waits for the notice sent after the change, when the new theme is the current one.
  if (msg.Msg == KM_THEMECHANGE && msg.WParam == SCN_AFTER) update();
}

// ---- Toolbar --------------------------------------------------------------------------------------------

TZVXToolbar::TZVXToolbar(TZVXDock* dock, std::string caption)
    : QWidget(dock), dock_(dock), caption_(std::move(caption)) {
  setObjectName(QString::fromStdString(caption_));
  // Without tracking, Qt reports moves only while a button is held, and items would never show as
  // hovered.
  setMouseTracking(true);
  // Clicking a button must not take the keyboard focus from another widget; an item that needs it
  // asks with setFocus.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  AddThemeListener(this);
  if (dock) dock->SetToolbar(this);
}

TZVXToolbar::~TZVXToolbar() {
  RemoveThemeListener(this);
  // Items are destroyed while the toolbar is still complete, since they point back to it and their
  // popups are deleted along with them.
  items_.clear();
}

void TZVXToolbar::AddItem(std::unique_ptr<TZVXItem> item) {
  // The back pointer is set before the layout, so the item can already reach its toolbar when
  // asked for its width.
  item->toolbar_ = this;
  items_.push_back(std::move(item));
  Relayout();
}

TZVXItem* TZVXToolbar::FindItem(const std::string& name) const {
  // Names are not checked for duplicates on adding; the item added first is the one found.
  for (const auto& it : items_)
    if (it->Name() == name) return it.get();
  return nullptr;
}

TZVXToolbarInfo TZVXToolbar::ToolbarInfo() const {
  TZVXToolbarInfo ti;
  ti.ViewType = ViewType();
  ti.IsVertical = false;
  ti.AllowDrag = dock_ ? dock_->AllowDrag : false;
  ti.BorderStyle = BorderStyle;
  TZVXTheme* theme = CurrentTheme();
  if (theme) theme->QueryViewBorder(ti.ViewType, ti.BorderSize);
  ti.GripStyle = GripStyle;
  ti.CloseButtonState = 0;
  ti.BackColor = theme ? theme->QueryViewColor(ti.ViewType) : clBtnFace;
  // GripSize reads the record, so border and grip style are filled in beforehand, and the client
  // size, which depends on the grip, comes after.
  const int grip = GripSize(ti);
  // A toolbar too narrow for border and grip gets an empty client area: 10 - 2 * 2 - 9 = -3
  // becomes 0.
  ti.ClientWidth = std::max(width() - 2 * ti.BorderSize.X - grip, 0);
  ti.ClientHeight = std::max(height() - 2 * ti.BorderSize.Y, 0);
  return ti;
}

TRect TZVXToolbar::ClientRect() const {
  const TZVXToolbarInfo ti = ToolbarInfo();
  const int left = ti.BorderSize.X + GripSize(ti);
  return TRect{left, ti.BorderSize.Y, left + ti.ClientWidth, ti.BorderSize.Y + ti.ClientHeight};
}

TZVXItemInfo TZVXToolbar::ItemInfoFor(const TZVXItem& item) const {
  TZVXItemInfo ii;
  ii.ViewType = ViewType();
  ii.ItemOptions = IO_TOOLBARSTYLE | (ApplicationActive() ? IO_APPACTIVE : 0);
  ii.Enabled = item.Enabled;
  ii.Pushed = pressed_ == &item && pressedInside_;
  ii.HoverKind = hkNone;
  if (selected_ == &item) {
    // A disabled item is rarely selected, as Select refuses it, but it can be disabled while
    // selected; it then shows a hover only if the keyboard chose it.
    if (item.Enabled)
      ii.HoverKind = hkMouseHover;
    else
      ii.HoverKind = selectedByMouse_ ? hkNone : hkKeyboardHover;
  }
  ii.Selected = item.Checked();
  ii.IsVertical = false;
  ii.IsPopupParent = item.PopupOpen();
  return ii;
}

int TZVXToolbar::PreferredHeight() const {
  TPoint b;
  TZVXMargins m;
  if (TZVXTheme* theme = CurrentTheme()) {
    theme->QueryViewBorder(ViewType(), b);
    theme->QueryViewMargins(ViewType(), m);
  }
  // With border 2, margins of 1 and a text height of 13 this is 4 + 2 + 21 = 27. The row never
  // drops below 21, however small the font.
  return 2 * b.Y + m.TopMargin + m.BottomMargin + std::max(ToolbarTextHeight() + 8, 21);
}

void TZVXToolbar::Relayout() {
  const TRect client = ClientRect();
  TZVXMargins m;
  if (TZVXTheme* theme = CurrentTheme()) theme->QueryViewMargins(ViewType(), m);
  // Items are placed edge to edge: starting at x = 13, widths of 40 and 6 give 13 to 53 and 53 to
  // 59. Those beyond the client area still get Bounds, and Render clips them.
  int x = client.Left + m.LeftMargin;
  const int top = client.Top + m.TopMargin;
  const int bottom = std::max(client.Bottom - m.BottomMargin, top);
  for (auto& it : items_) {
    const int w = std::max(it->Width(bottom - top), 0);
    it->Bounds = TRect{x, top, x + w, bottom};
    x += w;
  }
  update();
}

void TZVXToolbar::Select(TZVXItem* item, bool byMouse) {
  if (item && !item->Selectable()) item = nullptr;
  // Selecting the same item again only records whether mouse or keyboard did it. Deselect is not
  // called, so moving the mouse over a spin edit does not end the typing in it.
  if (item == selected_) {
    if (item) selectedByMouse_ = byMouse;
    return;
  }
  // The old item is told first, while it is still the selected one, and may fire its change
  // handler here. Both items are then repainted; InvalidateItem accepts null on either side.
  if (selected_) selected_->Deselect();
  InvalidateItem(selected_);
  selected_ = item;
  selectedByMouse_ = byMouse;
  InvalidateItem(selected_);
}

void TZVXToolbar::InvalidateItem(const TZVXItem* item) {
  if (item) update(ToQRect(item->Bounds));
}

TZVXItem* TZVXToolbar::ItemAt(const TPoint& p) const {
  for (const auto& it : items_)
    if (Inside(it->Bounds, p)) return it.get();
  return nullptr;
}

Bitmap TZVXToolbar::Render() {
  Bitmap bmp(width(), height());
  Canvas& c = bmp.GetCanvas();
  const TRect R{0, 0, width(), height()};
  TZVXTheme* theme = CurrentTheme();
  if (!theme) {
    FillRectColor(c.Handle(), R, clBtnFace);
    return bmp;
  }
  const TZVXToolbarInfo ti = ToolbarInfo();
  const TRect client = ClientRect();
  const TPoint origin{x(), y()};
  // The dock's own background shows through where the theme lets it.
  const bool dockShows = dock_ && dock_->PaintBackground(c, origin);
  // The client area is transparent only if the dock's background was really painted beneath it and
  // the theme does not insist on a solid one. The next line decides the same for border and grip.
  const bool transparentClient = dockShows && !theme->QueryBooleanMetric(BMT_SOLID_TOOLBAR_CLIENT);
  const bool clearNC = dockShows && !theme->QueryBooleanMetric(BMT_SOLID_TOOLBAR_NC);
  const TRect dockRect = dock_ ? TRect{-origin.X, -origin.Y, dock_->width() - origin.X, dock_->height() - origin.Y}
                               : TRect{};

  // Client area.
  c.Brush.Color = ti.BackColor;
  c.Brush.Style = bsSolid;
  theme->PaintBackgnd(c, dockRect, client, client, ti.BackColor, transparentClient, ti.ViewType);

  // Non-client area: border and grip, the client area excluded.
  Region nc(R);
  // Border and grip are painted after the client background, so the client is cut out of the clip
  // to keep that background intact.
  nc.Subtract(client);
  c.SetClip(&nc);
  c.Brush.Color = ti.BackColor;
  // A clear brush is how the theme learns that the dock's background should stay visible behind
  // the border.
  c.Brush.Style = clearNC ? bsClear : bsSolid;
  theme->PaintToolbarNCArea(c, R, ti);
  c.SetClip(nullptr);
  c.Brush.Style = bsSolid;

  // Items, each clipped to its place within the client area.
  for (const auto& it : items_) {
    TRect r = it->Bounds;
    r.Left = std::max(r.Left, client.Left);
    r.Top = std::max(r.Top, client.Top);
    r.Right = std::min(r.Right, client.Right);
    r.Bottom = std::min(r.Bottom, client.Bottom);
    Region clip(r);
    c.SetClip(&clip);
    // Each item gets a fresh record that its Paint may alter, as the separator does with Enabled,
    // without effect on the next item. Font, text colour and brush are reset for the same reason.
    TZVXItemInfo info = ItemInfoFor(*it);
    c.Font = ToolbarFont();
    c.Font.Color = theme->QueryItemTextColor(info);
    c.Brush.Style = bsSolid;
    it->Paint(c, info);
    c.SetClip(nullptr);
  }
  return bmp;
}

void TZVXToolbar::paintEvent(QPaintEvent*) {
  ++Paints;
  // Painted whole into one bitmap and copied at once: no flicker.
  buffer_ = Render();
  QPainter p(this);
  DrawBitmap(p, 0, 0, buffer_);
}

void TZVXToolbar::resizeEvent(QResizeEvent*) { Relayout(); }

void TZVXToolbar::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const TPoint p = ToPoint(e->position().toPoint());
  TZVXItem* it = ItemAt(p);
  if (!it || !it->Selectable()) return;
  // Selecting comes before MouseDown, so a spin edit being left settles its typed text before the
  // newly pressed item acts.
  Select(it, true);
  pressed_ = it;
  pressedInside_ = true;
  it->MouseDown(p);
  InvalidateItem(it);
}

void TZVXToolbar::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !pressed_) return;
  const TPoint p = ToPoint(e->position().toPoint());
  TZVXItem* it = pressed_;
  const bool inside = ItemAt(p) == it;
  // The press is cleared before MouseUp, because that call may run a click handler, and any
  // painting done meanwhile should show the item released.
  pressed_ = nullptr;
  pressedInside_ = false;
  it->MouseUp(p, inside);
  InvalidateItem(it);
}

void TZVXToolbar::mouseMoveEvent(QMouseEvent* e) {
  const TPoint p = ToPoint(e->position().toPoint());
  TZVXItem* it = ItemAt(p);
  // While the button is held, the pressed item gets all moves and the selection stays, even over
  // other items; only its pressed look follows the pointer.
  if (pressed_) {
    const bool inside = it == pressed_;
    if (inside != pressedInside_) {
      pressedInside_ = inside;
      InvalidateItem(pressed_);
    }
    pressed_->MouseMove(p);
    return;
  }
  // Over empty space or a label, the selection is dropped only if the mouse made it and the
  // toolbar lacks the focus; a keyboard user keeps the current item.
  if (it && it->Selectable())
    Select(it, true);
  else if (selectedByMouse_ && !hasFocus())
    Select(nullptr, true);
  // The item left last is not remembered, so all others are told; MouseLeave does nothing in an
  // item that was not hot.
  for (auto& item : items_)
    if (item.get() != it) item->MouseLeave();
  if (it) it->MouseMove(p);
}

void TZVXToolbar::leaveEvent(QEvent*) {
  for (auto& item : items_) item->MouseLeave();
  // When a popup opens, the pointer often leaves the toolbar; the opener stays selected until the
  // popup is gone.
  if (selectedByMouse_ && !hasFocus() && !(selected_ && selected_->PopupOpen())) Select(nullptr, true);
}

void TZVXToolbar::MoveSelection(int step) {
  const int n = int(items_.size());
  if (n == 0) return;
  int i = -1;
  for (int k = 0; k < n; ++k)
    if (items_[size_t(k)].get() == selected_) i = k;
  for (int tries = 0; tries < n; ++tries) {
    // Wraps at both ends: from 0 with step -1 and 5 items, (0 - 1 + 5) % 5 = 4. With nothing
    // selected it starts at the first or last item. At most n tries are made, so a toolbar of
    // labels and separators ends the loop without a selection.
    i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
    if (items_[size_t(i)]->Selectable()) {
      Select(items_[size_t(i)].get(), false);
      return;
    }
  }
}

void TZVXToolbar::keyPressEvent(QKeyEvent* e) {
  // The selected item is asked first, so a spin edit can use Escape to drop its text; only a
  // second Escape leaves the toolbar.
  if (selected_ && selected_->KeyPress(e->key(), e->text().toStdString())) return;
  switch (e->key()) {
    case Qt::Key_Left: MoveSelection(-1); return;
    case Qt::Key_Right:
    // Tab arrives here as a plain key because focusNextPrevChild returns false; it walks the items
    // instead of leaving the toolbar.
    case Qt::Key_Tab: MoveSelection(1); return;
    case Qt::Key_Backtab: MoveSelection(-1); return;
    case Qt::Key_Escape:
      Select(nullptr, false);
      clearFocus();
      return;
    default: QWidget::keyPressEvent(e);
  }
}

void TZVXToolbar::focusInEvent(QFocusEvent* e) {
  // Entered with the keyboard: the first (or, going back, the last) item.
  if (selected_) return;
  if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::ShortcutFocusReason)
    MoveSelection(1);
  else if (e->reason() == Qt::BacktabFocusReason)
    MoveSelection(-1);
}

void TZVXToolbar::focusOutEvent(QFocusEvent* e) {
  // A popup of an item takes the keyboard for a while: the selection stays.
  if (e->reason() == Qt::PopupFocusReason || (selected_ && selected_->PopupOpen())) return;
  Select(nullptr, false);
}

void TZVXToolbar::Dispatch(TMessage& msg) {
  if (msg.Msg != KM_THEMECHANGE) return;
  if (msg.WParam == SCN_AFTER) {
    // Items hear of the new theme before they are measured again, since Relayout takes widths and
    // margins from it.
    for (auto& it : items_) it->ThemeChanged();
    Relayout();
  } else if (msg.WParam == SCN_APPACTIVATE || msg.WParam == SCN_APPDEACTIVATE) {
    update();  // IO_APPACTIVE changes on every item
  }
}

// ---- Popup windows -----------------------------------------------------------------------------------

TZVXPopup::TZVXPopup(TZVXDropDownBase* owner, int32_t viewType)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      owner_(owner),
      viewType_(viewType) {
  setObjectName(QString::fromStdString(owner->Name() + "Popup"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TZVXPopup::~TZVXPopup() { FreeShadows(); }

TPoint TZVXPopup::Border() const {
  TPoint b;
  if (TZVXTheme* theme = CurrentTheme()) theme->QueryViewBorder(viewType_, b);
  // Negative border sizes are raised to 0, so the client area never extends beyond the window.
  return TPoint{std::max(b.X, 0), std::max(b.Y, 0)};
}

QRect TZVXPopup::ParentScreenRect() const {
  TZVXToolbar* tb = owner_->Toolbar();
  // An empty rectangle means there is no opener on screen; PopupInfo and BuildShadows test for it
  // and leave the parent rectangle at its default.
  if (!tb) return QRect();
  const TRect f = owner_->FrameRect();
  return QRect(tb->mapToGlobal(QPoint(f.Left, f.Top)), QSize(f.Right - f.Left, f.Bottom - f.Top));
}

TZVXPopupInfo TZVXPopup::PopupInfo() const {
  TZVXPopupInfo pi;
  pi.ViewType = viewType_;
  pi.BorderSize = Border();
  const QRect ir = ParentScreenRect();
  const QPoint o = geometry().topLeft();
  // QRect's right() and bottom() name the last pixel inside, hence the + 1 for an exclusive edge.
  // An opener 100 wide at x = 200 over a popup at 200 gives 0 to 299 + 1 - 200 = 100.
  if (!ir.isEmpty())
    pi.ParentItemRect = TRect{ir.left() - o.x(), ir.top() - o.y(), ir.right() + 1 - o.x(), ir.bottom() + 1 - o.y()};
  return pi;
}

void TZVXPopup::Open(bool byKeyboard) {
  const TPoint b = Border();
  const QSize cs = ClientSize();
  const int w = cs.width() + 2 * b.X, h = cs.height() + 2 * b.Y;
  const QRect ir = ParentScreenRect();
  TZVXTheme* theme = CurrentTheme();
  const bool overlaps = theme && theme->QueryBooleanMetric(BMT_POPUP_OVERLAPS_PARENT);
  // The popup starts at the opener's lower edge, one pixel higher if the theme lets them overlap:
  // top 50 and height 20 give y = 70, or 69.
  int x = ir.left(), y = ir.top() + ir.height() - (overlaps ? 1 : 0);
  if (QScreen* screen = QGuiApplication::screenAt(ir.center())) {
    const QRect avail = screen->availableGeometry();
    // It flips above the opener only when it does not fit below and does fit above; otherwise it
    // stays below.
    if (y + h > avail.bottom() + 1 && ir.top() - h >= avail.top()) y = ir.top() - h + (overlaps ? 1 : 0);
    // The left limit is applied last, so a popup wider than the screen loses its right part and
    // not its left.
    x = std::max(avail.left(), std::min(x, avail.right() + 1 - w));
  }
  if (!byKeyboard && hot_ >= 0 && !LineSelectable(hot_)) hot_ = -1;
  // Opened by key, the popup highlights the first selectable line if none is set, so Enter works
  // at once.
  if (byKeyboard && hot_ < 0) hot_ = Neighbour(-1, Qt::Key_Down);
  // The geometry is set while shown_ is still false, so the move and resize events it causes do
  // not build shadows; that is done once, after show().
  setGeometry(x, y, w, h);
  show();
  shown_ = true;
  BuildShadows();
  raise();
}

TZVXItemInfo TZVXPopup::LineInfo(bool hot, bool checked) const {
  TZVXItemInfo ii;
  ii.ViewType = viewType_;
  ii.ItemOptions = ApplicationActive() ? IO_APPACTIVE : 0;
  ii.Enabled = true;
  ii.HoverKind = hot ? hkMouseHover : hkNone;
  ii.Selected = checked;
  return ii;
}

int TZVXPopup::LineAt(const TPoint& p) const {
  for (int i = 0; i < LineCount(); ++i)
    if (Inside(LineRect(i), p)) return i;
  return -1;
}

void TZVXPopup::SetHot(int index) {
  if (index == hot_) return;
  hot_ = index;
  update();
}

int TZVXPopup::Neighbour(int index, int key) const {
  const int n = LineCount();
  const int step = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
  if (step == 0 || n == 0) return -1;
  int i = index;
  for (int tries = 0; tries < n; ++tries) {
    // Lines that cannot be selected are skipped, and the search stops with -1 at either end
    // instead of wrapping. A start of -1 enters at the first line for Down and at the last for Up.
    i = i < 0 ? (step > 0 ? 0 : n - 1) : i + step;
    if (i < 0 || i >= n) return -1;
    if (LineSelectable(i)) return i;
  }
  return -1;
}

Bitmap TZVXPopup::Render() {
  Bitmap bmp(width(), height());
  Canvas& c = bmp.GetCanvas();
  const TRect R{0, 0, width(), height()};
  TZVXTheme* theme = CurrentTheme();
  if (!theme) {
    FillRectColor(c.Handle(), R, clBtnFace);
    return bmp;
  }
  const TPoint b = Border();
  const TRect client{b.X, b.Y, R.Right - b.X, R.Bottom - b.Y};
  const TColor color = theme->QueryViewColor(viewType_);
  c.Brush.Color = color;
  c.Brush.Style = bsSolid;
  theme->PaintBackgnd(c, client, client, client, color, false, viewType_);
  // The content is clipped to the client area and the border is painted last with that area cut
  // out, so neither can cover the other.
  Region inner(client);
  c.SetClip(&inner);
  PaintClient(c, client);
  c.SetClip(nullptr);
  Region nc(R);
  nc.Subtract(client);
  c.SetClip(&nc);
  c.Brush.Color = color;
  c.Brush.Style = bsSolid;
  theme->PaintPopupNCArea(c, R, PopupInfo());
  c.SetClip(nullptr);
  return bmp;
}

void TZVXPopup::paintEvent(QPaintEvent*) {
  const Bitmap bmp = Render();
  QPainter p(this);
  DrawBitmap(p, 0, 0, bmp);
}

void TZVXPopup::mouseMoveEvent(QMouseEvent* e) {
  const int i = LineAt(ToPoint(e->position().toPoint()));
  // Over a separator or the border the last highlight stays, so it does not flicker on the way to
  // the next line.
  if (i >= 0 && LineSelectable(i)) SetHot(i);
}

void TZVXPopup::mousePressEvent(QMouseEvent* e) {
  // A popup window receives mouse presses from outside its area too, so a position outside the
  // rectangle means the user clicked elsewhere.
  if (!rect().contains(e->position().toPoint())) {
    close();  // a press outside closes the popup
    return;
  }
  pressInside_ = true;
}

void TZVXPopup::mouseReleaseEvent(QMouseEvent* e) {
  // A release counts only after a press in the popup. The release of the click that opened it
  // therefore cannot choose a line by accident.
  if (!pressInside_ || e->button() != Qt::LeftButton) return;
  pressInside_ = false;
  const int i = LineAt(ToPoint(e->position().toPoint()));
  if (i >= 0 && LineSelectable(i)) Choose(i);
}

void TZVXPopup::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
      close();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // With no usable highlight, Enter and Space just close the popup and choose nothing.
      if (hot_ >= 0 && LineSelectable(hot_))
        Choose(hot_);
      else
        close();
      return;
    default: {
      const int next = Neighbour(hot_, e->key());
      if (next >= 0) SetHot(next);
      return;
    }
  }
}

// Each way of closing ends here. Shadows go first, then the owner is told, once per showing thanks
// to shown_, and only if it still holds this popup; one already replaced must not make the owner
// drop its successor.
void TZVXPopup::hideEvent(QHideEvent*) {
  FreeShadows();
  if (shown_) {
    shown_ = false;
    TZVXDropDownBase* owner = owner_;
    if (owner->Popup() == this) owner->CloseUp();
  }
}

void TZVXPopup::moveEvent(QMoveEvent*) {
  // Shadows are windows with screen positions of their own and do not follow the popup, so they
  // are built anew.
  if (isVisible() && shown_) BuildShadows();
}

void TZVXPopup::resizeEvent(QResizeEvent*) {
  if (isVisible() && shown_) BuildShadows();
}

void TZVXPopup::FreeShadows() {
  shadows_.clear();
  bands_.clear();
}

std::vector<TShadowBand> TZVXPopup::ShadowBands() const { return bands_; }

void TZVXPopup::BuildShadows() {
  FreeShadows();
  TZVXTheme* theme = CurrentTheme();
  if (!theme || viewType_ == PVT_LISTBOX) return;
  const int32_t type = theme->QueryPopupShadowType();
  // List popups and themes with any other shadow type get none; the earlier shadows are already
  // gone by now.
  if (type != PSH_EXCLUDEPARENT && type != PSH_OWN) return;
  TRect parent;
  // Only this type passes the opener's rectangle on, so that the shadow's placement can take it
  // into account; otherwise parent keeps its default.
  if (type == PSH_EXCLUDEPARENT) {
    const QRect ir = ParentScreenRect();
    if (!ir.isEmpty()) parent = TRect{ir.left(), ir.top(), ir.right() + 1, ir.bottom() + 1};
  }
  const QRect g = geometry();
  const TRect popup{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
  const TShadowLayout layout = PlacePopupShadows(parent, popup, kShadowSize, LowColorDisplay);
  bands_ = layout.Bands();
  for (const TShadowBand& band : bands_) {
    auto w = std::make_unique<TZVXShadowWindow>(band, kShadowOpacity, layout.Style);
    w->show();
    shadows_.push_back(std::move(w));
  }
  // The shadow windows were shown after the popup and may lie above it, so the popup is brought to
  // the front again.
  raise();
}

// ---- Shadow windows --------------------------------------------------------------------------------

QImage ShadowImage(const TShadowBand& band, uint8_t opacity) {
  Bitmap buffer;
  FillAlpha(band, buffer);
  if (buffer.Empty()) return QImage();
  QImage img(buffer.Width(), buffer.Height(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < buffer.Height(); ++y) {
    const uint32_t* src = buffer.ScanLine(y);
    auto* dst = reinterpret_cast<uint32_t*>(img.scanLine(y));
    for (int x = 0; x < buffer.Width(); ++x) {
      // The mask's alpha is in the top byte. It is scaled in integers and rounded down: 200
      // becomes 200 * 61 / 255 = 47.
      const uint32_t a = (src[x] >> 24) * opacity / 255;
      dst[x] = a << 24;  // premultiplied black
    }
  }
  return img;
}

TZVXShadowWindow::TZVXShadowWindow(const TShadowBand& band, uint8_t opacity, TShadowStyle style)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      band_(band) {
  // Showing a shadow must not take activation from the popup, which needs the keyboard, and the
  // mouse has to pass through to whatever lies beneath.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // A solid shadow is one opaque colour and needs no translucent window; opacity is not used for
  // it.
  if (style == ssSolid) {
    const QColor c = QColor::fromRgb(ColorRefToPixel(ColorToRGB(clBtnShadow)));
    image_ = QImage(band.Bounds.Right - band.Bounds.Left, band.Bounds.Bottom - band.Bounds.Top,
                    QImage::Format_ARGB32_Premultiplied);
    image_.fill(c);
  } else {
    setAttribute(Qt::WA_TranslucentBackground);
    image_ = ShadowImage(band, opacity);
  }
  setGeometry(ToQRect(band.Bounds));
}

void TZVXShadowWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The image replaces the window's pixels, alpha included, instead of being blended over them, so
  // repeated paints do not darken the shadow.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, image_);
}

}  // namespace zvx
