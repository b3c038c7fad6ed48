// The popups that items open (the theme list and the colour drop-down), the
// popup window itself with its placement, and its shadow windows.
#include "explorer/qt/ZVXToolbarLayer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef ZVX_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

#include "explorer/qt/Accessibility.h"
#include "explorer/qt/ZVXToolbarDetail.h"

namespace zvx {

using namespace toolbar_detail;

// ---- Popups: the theme list and the colour drop-down ------------------------------------------

namespace {

// Text height plus 6 plus the theme's top and bottom item margins: 13 with margins of 1 and 1
// gives 21. The floor of 8 keeps the result positive, which matters because FitClient divides by
// it.
int MenuLineHeight() {
  const TZVXMargins m = Margins(MID_MENU_ITEM);
  return std::max(ToolbarTextHeight() + 6 + m.TopMargin + m.BottomMargin, 8);
}

// The theme list: one line per string. When the screen has no room for all
// of them, a window of lines shows between two page-scroll buttons, which
// scroll it while the mouse rests on them; the keyboard and the wheel scroll
// it too.
class TZVXListPopup : public TZVXPopup {
 public:
  // The popup starts with the combo's current choice hot. The cap counts as at least 1, so 30
  // strings with MaxVisibleItems 12 show 12 lines, while an empty list shows 0 until FitClient
  // sets the count again.
  explicit TZVXListPopup(TZVXComboBoxItem* owner) : TZVXPopup(owner, PVT_LISTBOX), combo_(owner) {
    hot_ = owner->ItemIndex;
    visible_ = std::min<int>(int(combo_->Strings.size()), std::max(combo_->MaxVisibleItems, 1));
    scroller_.setInterval(60);
    // Each tick moves the window one line in the hovered direction; ScrollBy stops the timer
    // itself once an end is reached.
    QObject::connect(&scroller_, &QTimer::timeout, this, [this] { ScrollBy(scrollDir_); });
  }
  int LineCount() const override { return int(combo_->Strings.size()); }
  int FirstVisibleLine() const override { return top_; }
  int VisibleLineCount() const override { return visible_; }
  // LineRect, ScrollButtonRect and ClientSize all make room for the two buttons on this one test,
  // so painting, hit testing and size agree.
  bool Scrolls() const override { return visible_ < LineCount(); }
  TRect LineRect(int index) const override {
    if (index < top_ || index >= top_ + visible_) return TRect{};
    const TPoint b = Border();
    const int h = MenuLineHeight(), y = b.Y + (Scrolls() ? kScrollButtonHeight : 0) + (index - top_) * h;
    return TRect{b.X, y, width() - b.X, y + h};
  }
  // The rectangles are empty when all lines fit. Any type other than PSB_UP yields the lower
  // button.
  TRect ScrollButtonRect(int32_t type) const override {
    if (!Scrolls()) return TRect{};
    const TPoint b = Border();
    if (type == PSB_UP) return TRect{b.X, b.Y, width() - b.X, b.Y + kScrollButtonHeight};
    return TRect{b.X, height() - b.Y - kScrollButtonHeight, width() - b.X, height() - b.Y};
  }
  void ScrollBy(int lines) override {
    // The last allowed top leaves the window full: with 30 lines and 12 visible it is 18, so
    // scrolling by 3 from 17 lands on 18. A list shorter than the window stays at 0.
    const int top = std::clamp(top_ + lines, 0, std::max(LineCount() - visible_, 0));
    // Nothing moved, so an end has been reached and the hover timer has no more work. scrollDir_
    // stays set, so the button is still painted as hovered.
    if (top == top_) {
      scroller_.stop();
      return;
    }
    top_ = top;
    update();
  }

 protected:
  QSize ClientSize() override {
    const TZVXMargins m = Margins(MID_MENU_ITEM);
    int w = 0;
    for (const std::string& s : combo_->Strings) w = std::max(w, TextWidthOf(s));
    w += m.LeftMargin + m.RightMargin + Metric(IMT_MENU_CAPTION_LEFT, 4) + Metric(IMT_MENU_CAPTION_RIGHT, 4);
    const TPoint b = Border();
    // The client is at least as wide as the item's frame less both borders, which Placement adds
    // back: a frame of 150 with a border of 2 gives 146 here and 150 for the window.
    w = std::max(w, combo_->FrameRect().Right - combo_->FrameRect().Left - 2 * b.X);
    return QSize(w, visible_ * MenuLineHeight() + (Scrolls() ? 2 * kScrollButtonHeight : 0));
  }
  // maxHeight is a client height, without borders. Room for both scroll buttons is taken off
  // before dividing, so 200 pixels left over hold 9 lines of 21. The count is worked out from the
  // combo's limit again on each call, so a later call with more room can show more lines; at least
  // 1 line is kept even for an empty list.
  QSize FitClient(int maxHeight) override {
    const int lines = (maxHeight - 2 * kScrollButtonHeight) / MenuLineHeight();
    visible_ = std::clamp(lines, 1, std::max(std::min(LineCount(), combo_->MaxVisibleItems), 1));
    // This has to follow the new visible_, which decides where the window must start, so that the
    // hot line is still in view after the popup shrinks.
    EnsureVisible(hot_);
    return ClientSize();
  }
  void PaintClient(Canvas& canvas, const TRect&) override {
    TZVXTheme* theme = CurrentTheme();
    TZVXMargins m;
    theme->QueryMargins(MID_MENU_ITEM, m);
    // The bound by LineCount() matters for an empty list, where FitClient leaves visible_ at 1 and
    // there is no string to read.
    for (int i = top_; i < std::min(top_ + visible_, LineCount()); ++i) {
      TRect r = LineRect(i);
      TZVXItemInfo info = LineInfo(i == hot_, false);
      theme->PaintMenuItem(canvas, r, info);
      canvas.Font = ToolbarFont();
      canvas.Font.Color = theme->QueryItemTextColor(info);
      TRect c{r.Left + m.LeftMargin + Metric(IMT_MENU_CAPTION_LEFT, 4), r.Top + m.TopMargin,
              r.Right - m.RightMargin - Metric(IMT_MENU_CAPTION_RIGHT, 4), r.Bottom - m.BottomMargin};
      theme->PaintCaption(canvas, c, info, combo_->Strings[size_t(i)], kLineFormat | DT_LEFT, false);
    }
    if (Scrolls()) {
      theme->PaintPageScrollButton(canvas, ScrollButtonRect(PSB_UP), PSB_UP, scrollDir_ < 0);
      theme->PaintPageScrollButton(canvas, ScrollButtonRect(PSB_DOWN), PSB_DOWN, scrollDir_ > 0);
    }
  }
  QString LineName(int index) const override {
    return index >= 0 && index < LineCount() ? QString::fromStdString(combo_->Strings[size_t(index)]) : QString();
  }
  void HotChanged() override { EnsureVisible(hot_); }
  void ScrollButtonHover(int dir) override {
    // mouseMoveEvent calls this on every move. Acting only on a change keeps the timer running;
    // calling start() each time would restart its interval and hold the scrolling back while the
    // mouse moves.
    if (dir == scrollDir_) return;
    scrollDir_ = dir;
    if (dir)
      scroller_.start();
    else
      scroller_.stop();
    update();
  }
  void Choose(int index) override {
    // The owner is copied first because close() hides the popup, and hideEvent then hands control
    // to the owner's CloseUp. Nothing after close() reads the popup's members.
    TZVXComboBoxItem* combo = combo_;
    close();
    combo->ChooseItem(index);
  }

 private:
  void EnsureVisible(int index) {
    if (index < 0) return;
    if (index < top_)
      top_ = index;
    else if (index >= top_ + visible_)
      top_ = index - visible_ + 1;
    // Needed when visible_ has grown, since the old top_ could then leave blank space after the
    // last line.
    top_ = std::clamp(top_, 0, std::max(LineCount() - visible_, 0));
  }
  TZVXComboBoxItem* combo_;
  int top_ = 0, visible_ = 1;
  int scrollDir_ = 0;  // -1 up, 1 down while the mouse rests on a scroll button
  QTimer scroller_;
};

// Lines: 0 the colour item, 1 the separator, 2.. the palette's cells, then
// a line naming the colour under the cursor (or the palette's colour).
class TZVXColorPopup : public TZVXPopup {
 public:
  static constexpr int kColumns = 8, kCell = 18, kFirstCell = 2;
  explicit TZVXColorPopup(TZVXDropDownItem* owner) : TZVXPopup(owner, PVT_TOOLBOX), item_(owner) {}

  int CellCount() const { return int(PaletteColors().size()); }
  // Rounds up so that a partly filled last row gets its full height: 20 cells make 3 rows.
  int Rows() const { return (CellCount() + kColumns - 1) / kColumns; }
  int LineCount() const override { return kFirstCell + CellCount() + 1; }
  int ImageColumn() const { return 20; }
  int SeparatorHeight() const { return Metric(IMT_MENU_SEPARATOR_SIZE, 7); }
  // Cells start 4 pixels inside the border and 2 below the separator. Index 12 is cell 10, so
  // column 2 of row 1: 4 + 36 pixels from the left border and 18 below the first row. An index
  // past the cells yields the naming line at the bottom.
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
  // The separator and the naming line are left out, so neither the mouse nor the keyboard can make
  // them hot or choose them.
  bool LineSelectable(int index) const override { return index == 0 || (index >= kFirstCell && index < kFirstCell + CellCount()); }
  QString LineName(int index) const override {
    if (index == 0) return QString::fromStdString(item_->DefaultCaption);
    const int k = index - kFirstCell;
    return k >= 0 && k < CellCount() ? QString::fromUtf8(PaletteColors()[size_t(k)].Name) : QString();
  }
  QSize ClientSize() override {
    const int lh = MenuLineHeight();
    int w = kColumns * kCell + 8;
    const TZVXMargins m = Margins(MID_MENU_ITEM);
    w = std::max(w, ImageColumn() + Metric(IMT_MENU_IMAGE_TEXT_GAP, 0) + TextWidthOf(item_->DefaultCaption) +
                        m.LeftMargin + m.RightMargin + 16);
    // Every palette name is measured, not just the current one, so the naming line has room for
    // whichever colour becomes hot without resizing the popup.
    for (const TZVXPaletteColor& p : PaletteColors()) w = std::max(w, TextWidthOf(p.Name) + 16);
    // These terms repeat the vertical steps in LineRect, including both gaps of 2. A change to one
    // has to be made in the other, or the last line will not end at the border.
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
      info.PopupMargin = ImageColumn();
      theme->PaintMenuItem(canvas, r, info);
      TRect c{r.Left + m.LeftMargin, r.Top + m.TopMargin, r.Right - m.RightMargin, r.Bottom - m.BottomMargin};
      if (item_->DefaultChecked)
        theme->PaintCheckMark(canvas, TRect{c.Left, c.Top, c.Left + ImageColumn(), c.Bottom}, info);
      canvas.Font = ToolbarFont();
      canvas.Font.Color = theme->QueryItemTextColor(info);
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
      // The button is painted before the swatch, which is inset by 3 on each side. An 18-pixel
      // cell thus shows a 12-pixel swatch with the hot or chosen look as a rim around it.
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
      // With no cell hot, the current colour is named instead. That covers no hot line as well as
      // the colour item, where hot_ is 0 and k is -2.
      const std::string name = (k >= 0 && k < CellCount()) ? PaletteColors()[size_t(k)].Name : PaletteColorName(current);
      TZVXItemInfo info = LineInfo(false, false);
      TRect r = LineRect(LineCount() - 1);
      canvas.Font = ToolbarFont();
      canvas.Font.Color = theme->QueryItemTextColor(info);
      theme->PaintCaption(canvas, r, info, name, kLineFormat | DT_CENTER, false);
    }
  }
  // Walks the cells as a grid instead of line by line. With 40 cells, index 12 goes to 11, 13, 4
  // and 20 for Left, Right, Up and Down. Left and Right run on across row ends, Up from the first
  // row goes to the colour item, and -1 means there is nowhere to go.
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
    // The item is copied before close(), since closing runs the owner's CloseUp through hideEvent.
    // The popup is thus already hidden when the callback or the palette change runs.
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

// The items behind the chevron, one line each: a button toggles, an item
// with a drop-down opens it (under the chevron), a number steps with Left
// and Right or the wheel. A label names the item after it.
class TZVXChevronPopup : public TZVXPopup {
 public:
  // Takes a snapshot of the overflow items when the popup is made; the lines keep plain pointers
  // to the toolbar's items and do not own them.
  explicit TZVXChevronPopup(TZVXChevronItem* owner) : TZVXPopup(owner, PVT_CHEVRONMENU) {
    std::string label;
    if (TZVXToolbar* tb = owner->Toolbar())
      for (TZVXItem* it : tb->OverflowItems()) {
        if (dynamic_cast<TZVXLabelItem*>(it)) {
          label = it->Caption;
          continue;
        }
        if (it->Selectable()) lines_.push_back({it, label});
        // Cleared even when the item got no line, so a label cannot slip on to a later item that
        // it does not describe.
        label.clear();
      }
  }
  int LineCount() const override { return int(lines_.size()); }
  TRect LineRect(int index) const override {
    const TPoint b = Border();
    const int h = MenuLineHeight();
    return TRect{b.X, b.Y + index * h, width() - b.X, b.Y + (index + 1) * h};
  }
  // Returns null outside the lines, including for hot_ at -1. A dynamic_cast of null is null too,
  // so callers can cast the result without checking it first.
  TZVXItem* LineItem(int index) const {
    return index >= 0 && index < LineCount() ? lines_[size_t(index)].item : nullptr;
  }
  // The text of a line: the label's caption and the item's value, or the
  // item's caption.
  std::string LineText(int index) const {
    // The index must be a valid line; it is not checked here. A label "Size" with the value "12"
    // reads "Size: 12", and with an empty value just "Size".
    const Line& l = lines_[size_t(index)];
    std::string value = l.item->Caption;
    if (auto* edit = dynamic_cast<TZVXEditItem*>(l.item)) value = edit->DisplayText();
    if (l.label.empty()) return value;
    return value.empty() ? l.label : l.label + ": " + value;
  }

 protected:
  QSize ClientSize() override {
    const TZVXMargins m = Margins(MID_MENU_ITEM);
    int w = 0;
    for (int i = 0; i < LineCount(); ++i) w = std::max(w, TextWidthOf(LineText(i)) + 24);
    w += m.LeftMargin + m.RightMargin + kCheckColumn + Metric(IMT_MENU_CAPTION_LEFT, 4) +
         Metric(IMT_MENU_CAPTION_RIGHT, 4);
    // With no lines the popup still gets the height of one, so it does not collapse to its
    // borders.
    return QSize(w, std::max(LineCount(), 1) * MenuLineHeight());
  }
  void PaintClient(Canvas& canvas, const TRect&) override {
    TZVXTheme* theme = CurrentTheme();
    TZVXMargins m;
    theme->QueryMargins(MID_MENU_ITEM, m);
    for (int i = 0; i < LineCount(); ++i) {
      const TRect r = LineRect(i);
      TZVXItem* item = LineItem(i);
      TZVXItemInfo info = LineInfo(i == hot_, item->Checked());
      info.Enabled = item->Enabled;
      info.PopupMargin = kCheckColumn;
      theme->PaintMenuItem(canvas, r, info);
      TRect c{r.Left + m.LeftMargin, r.Top + m.TopMargin, r.Right - m.RightMargin, r.Bottom - m.BottomMargin};
      if (item->Checked()) theme->PaintCheckMark(canvas, TRect{c.Left, c.Top, c.Left + kCheckColumn, c.Bottom}, info);
      c.Left += kCheckColumn + Metric(IMT_MENU_IMAGE_TEXT_GAP, 0) + Metric(IMT_MENU_CAPTION_LEFT, 4);
      canvas.Font = ToolbarFont();
      canvas.Font.Color = theme->QueryItemTextColor(info);
      theme->PaintCaption(canvas, c, info, LineText(i), kLineFormat | DT_LEFT, false);
    }
  }
  bool LineSelectable(int index) const override {
    // Enabled is read from the item on each call, so a line follows its item's state while the
    // popup is open.
    return index >= 0 && index < LineCount() && lines_[size_t(index)].item->Enabled;
  }
  QString LineName(int index) const override { return QString::fromStdString(LineText(index)); }
  void keyPressEvent(QKeyEvent* e) override {
    // Left and Right change the value in place and leave the popup open, so the key can be
    // repeated. On other lines these keys go to the base class like the rest.
    if (auto* spin = dynamic_cast<TZVXSpinEditItem*>(LineItem(hot_));
        spin && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
      spin->SetValue(spin->Value() + (e->key() == Qt::Key_Right ? spin->Increment : -spin->Increment));
      update();
      return;
    }
    TZVXPopup::keyPressEvent(e);
  }
  // This popup has no window of lines to move, so the wheel steps the hot number instead.
  // wheelEvent passes -3 for one notch up; dividing by 3 gives -1 and subtracting it raises the
  // value by one Increment.
  void ScrollBy(int lines) override {
    if (auto* spin = dynamic_cast<TZVXSpinEditItem*>(LineItem(hot_))) {
      spin->SetValue(spin->Value() - lines / 3 * spin->Increment);
      update();
    }
  }
  void Choose(int index) override {
    TZVXItem* item = LineItem(index);
    // Closed before the item acts, so that a drop-down opens its own popup after this one has
    // gone. The item was fetched beforehand; one of neither type below merely closes the popup.
    close();
    if (auto* button = dynamic_cast<TZVXButtonItem*>(item))
      button->Click();
    else if (auto* dd = dynamic_cast<TZVXDropDownBase*>(item))
      dd->DropDown(true);
  }

 private:
  static constexpr int kCheckColumn = 20;
  struct Line {
    TZVXItem* item;
    std::string label;
  };
  std::vector<Line> lines_;
};

}  // namespace

// The popups are created without a Qt parent, as the base constructor passes nullptr to QWidget,
// so no parent widget will delete them.
TZVXPopup* TZVXComboBoxItem::CreatePopup() { return new TZVXListPopup(this); }
TZVXPopup* TZVXDropDownItem::CreatePopup() { return new TZVXColorPopup(this); }
TZVXPopup* TZVXChevronItem::CreatePopup() { return new TZVXChevronPopup(this); }

// ---- Popup windows -----------------------------------------------------------------------------------

TZVXPopup::TZVXPopup(TZVXDropDownBase* owner, int32_t viewType)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      owner_(owner),
      viewType_(viewType) {
  setObjectName(QString::fromStdString(owner->Name() + "Popup"));
  // Without tracking, Qt reports moves only while a button is held, and lines would not become hot
  // under a resting pointer.
  setMouseTracking(true);
  // Render fills the whole window, so Qt need not clear it before each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TZVXPopup::~TZVXPopup() { FreeShadows(); }

// Yields zero without a theme and turns negative values into zero, because the result is added on
// both sides of the client when the window is sized.
TPoint TZVXPopup::Border() const {
  TPoint b;
  if (TZVXTheme* theme = CurrentTheme()) theme->QueryViewBorder(viewType_, b);
  return TPoint{std::max(b.X, 0), std::max(b.Y, 0)};
}

// The opener's rectangle in global coordinates, or a null rectangle when the item is on no
// toolbar.
QRect TZVXPopup::ParentScreenRect() const {
  TZVXToolbar* tb = owner_->Toolbar();
  if (!tb) return QRect();
  // An item behind the chevron opens its popup from the chevron.
  const TZVXDropDownBase* opener = owner_->Hidden && !tb->Chevron()->Hidden ? tb->Chevron() : owner_;
  const TRect f = opener->OpenerRect();
  return QRect(tb->mapToGlobal(QPoint(f.Left, f.Top)), QSize(f.Right - f.Left, f.Bottom - f.Top));
}

TZVXPopupInfo TZVXPopup::PopupInfo() const {
  TZVXPopupInfo pi;
  pi.ViewType = viewType_;
  pi.BorderSize = Border();
  const QRect ir = ParentScreenRect();
  const QPoint o = geometry().topLeft();
  if (!ir.isEmpty())
    pi.ParentItemRect = TRect{ir.left() - o.x(), ir.top() - o.y(), ir.right() + 1 - o.x(), ir.bottom() + 1 - o.y()};
  return pi;
}

void TZVXPopup::Open(bool byKeyboard) {
  // hot_ is settled before Placement, because FitClient scrolls a list to it. Opened by mouse, the
  // popup drops a hot line that cannot be selected; opened by keyboard with none, it starts on the
  // first line Down would reach.
  if (!byKeyboard && hot_ >= 0 && !LineSelectable(hot_)) hot_ = -1;
  if (byKeyboard && hot_ < 0) hot_ = Neighbour(-1, Qt::Key_Down);
  const QRect ir = ParentScreenRect();
  QScreen* screen = QGuiApplication::screenAt(ir.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect avail = screen ? screen->availableGeometry() : QRect();
  setGeometry(Placement(ir, avail));
  show();
  // Set only after show(), so the move and resize events of setting up the window do not build
  // shadows; BuildShadows then runs once for the final geometry.
  shown_ = true;
  BuildShadows();
  raise();
}

// Sizes the popup and picks its side in one go, because FitClient both measures and changes how
// many lines a list shows. ir is the opener's rectangle and avail the usable screen area, both in
// global coordinates; an empty avail means opening below with no limits applied.
QRect TZVXPopup::Placement(const QRect& ir, const QRect& avail) {
  const TPoint b = Border();
  QSize cs = FitClient(kUnlimited);  // whole, as far as the popup's own limit goes
  int w = cs.width() + 2 * b.X, h = cs.height() + 2 * b.Y;
  TZVXTheme* theme = CurrentTheme();
  const int overlap = theme && theme->QueryBooleanMetric(BMT_POPUP_OVERLAPS_PARENT) ? 1 : 0;
  const int belowTop = ir.top() + ir.height() - overlap;  // the popup's top when it opens below
  const int aboveBottom = ir.top() + overlap;             // its bottom (exclusive) when above
  if (avail.isEmpty()) return QRect(ir.left(), belowTop, w, h);
  const int below = avail.bottom() + 1 - belowTop, above = aboveBottom - avail.top();
  int y = belowTop;
  // Below is preferred. For an item at top 900, 23 high, with an overlap of 1 on a screen ending
  // at 1080, the popup would start at 922 with 158 pixels of room. A height of 300 does not fit,
  // but 901 are free above, so it opens at 601.
  if (h > below) {
    if (h <= above) {
      y = aboveBottom - h;  // flipped above the item
    } else {
      // Room on neither side: the larger one, the popup shrunk to it (a
      // popup that cannot scroll is moved onto the screen instead).
      const bool down = below >= above;
      // FitClient takes a client height, so both borders come off the room first. The width is
      // read again as well, since the client has been measured anew.
      cs = FitClient(std::max(down ? below : above, 0) - 2 * b.Y);
      w = cs.width() + 2 * b.X;
      h = cs.height() + 2 * b.Y;
      y = down ? belowTop : aboveBottom - h;
      // The upper limit is kept from falling below the lower one, as std::clamp requires. A popup
      // taller than the screen thus starts at the top edge.
      y = std::clamp(y, avail.top(), std::max(avail.bottom() + 1 - h, avail.top()));
    }
  }
  // A popup opened from the chevron at the toolbar's right end lines up with
  // the chevron's right edge, so that it stays over the window.
  const bool fromChevron = viewType_ == PVT_CHEVRONMENU || owner_->Hidden;
  const int want = fromChevron ? ir.left() + ir.width() - w : ir.left();
  // The right edge is applied first and the left edge last, so the left one wins for a popup wider
  // than the screen. With the screen ending at 1920, a popup 200 wide that wants 1800 is placed at
  // 1720.
  const int x = std::max(avail.left(), std::min(want, avail.right() + 1 - w));
  return QRect(x, y, w, h);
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

// Tests the visible lines only and returns -1 over borders, gaps and scroll buttons. Lines that
// cannot be selected are returned too, so callers check LineSelectable as well.
int TZVXPopup::LineAt(const TPoint& p) const {
  const int first = FirstVisibleLine(), end = std::min(first + VisibleLineCount(), LineCount());
  for (int i = first; i < end; ++i)
    if (Inside(LineRect(i), p)) return i;
  return -1;
}

void TZVXPopup::SetHot(int index) {
  if (index == hot_) return;
  hot_ = index;
  // Called before update(), so a list that scrolls to the new line is repainted in its new
  // position at once.
  HotChanged();
  update();
  NotifyAccessibleFocus(this, index);
}

int TZVXPopup::Neighbour(int index, int key) const {
  const int n = LineCount();
  const int step = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
  if (step == 0 || n == 0) return -1;
  int i = index;
  for (int tries = 0; tries < n; ++tries) {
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
  // The lines are clipped to the client, so that a long caption cannot run into the frame.
  Region inner(client);
  c.SetClip(&inner);
  PaintClient(c, client);
  c.SetClip(nullptr);
  Region nc(R);
  // The frame is painted last and clipped to the ring around the client, so it cannot cover the
  // lines drawn before it.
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
  const TPoint p = ToPoint(e->position().toPoint());
  // Runs on every move with -1, 1 or 0, so leaving a button for a line also ends the scrolling.
  ScrollButtonHover(Inside(ScrollButtonRect(PSB_UP), p) ? -1 : Inside(ScrollButtonRect(PSB_DOWN), p) ? 1 : 0);
  const int i = LineAt(p);
  if (i >= 0 && LineSelectable(i)) SetHot(i);
}

// Ends the hover scrolling but leaves hot_ alone, so the keyboard can go on from the line the
// mouse last touched.
void TZVXPopup::leaveEvent(QEvent*) { ScrollButtonHover(0); }

void TZVXPopup::wheelEvent(QWheelEvent* e) {
  const int steps = e->angleDelta().y() / 120;
  if (steps) ScrollBy(-3 * steps);
}

void TZVXPopup::mousePressEvent(QMouseEvent* e) {
  if (!rect().contains(e->position().toPoint())) {
    close();  // a press outside closes the popup
    return;
  }
  // A release chooses a line only after a press in the popup. Otherwise, letting go of the click
  // that opened it could choose whatever lies under the pointer.
  pressInside_ = true;
}

void TZVXPopup::mouseReleaseEvent(QMouseEvent* e) {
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
      if (hot_ >= 0 && LineSelectable(hot_))
        Choose(hot_);
      else
        close();
      return;
    case Qt::Key_Home:
    case Qt::Key_End: {
      const int next = Neighbour(-1, e->key() == Qt::Key_Home ? Qt::Key_Down : Qt::Key_Up);
      if (next >= 0) SetHot(next);
      return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      int next = hot_;
      // One arrow step less than the visible lines, so that one line carries over: 12 visible
      // lines move by 11. The last line reached is kept when the steps run out early, so paging
      // near an end stops at that end.
      for (int k = 0; k < std::max(VisibleLineCount() - 1, 1); ++k) {
        const int n = Neighbour(next, e->key() == Qt::Key_PageUp ? Qt::Key_Up : Qt::Key_Down);
        if (n < 0) break;
        next = n;
      }
      if (next >= 0) SetHot(next);
      return;
    }
    default: {
      const int next = Neighbour(hot_, e->key());
      if (next >= 0) {
        SetHot(next);
        return;
      }
      if (!e->text().isEmpty() && e->text()[0].isLetterOrNumber()) {
        // Reached when Neighbour has no answer for the key. Lines that cannot be selected are
        // given an empty name to keep typed letters from matching them.
        const int i = typeAhead_.Type(e->text(), LineCount(), hot_, [this](int k) {
          return LineSelectable(k) ? LineName(k) : QString();
        });
        if (i >= 0) SetHot(i);
      }
      return;
    }
  }
}

void TZVXPopup::hideEvent(QHideEvent*) {
  FreeShadows();
  if (shown_) {
    // Cleared before CloseUp, so that a further hide caused by it does not call the owner twice.
    // The owner is told only if this is still its popup, so a replaced popup does not close its
    // successor.
    shown_ = false;
    TZVXDropDownBase* owner = owner_;
    if (owner->Popup() == this) owner->CloseUp();
  }
}

void TZVXPopup::moveEvent(QMoveEvent*) {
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
  // The old shadows go first, which lets moveEvent and resizeEvent call this again for each new
  // geometry.
  FreeShadows();
  TZVXTheme* theme = CurrentTheme();
  if (!theme || viewType_ == PVT_LISTBOX) return;
  const int32_t type = theme->QueryPopupShadowType();
  if (type != PSH_EXCLUDEPARENT && type != PSH_OWN) return;
  // Stays empty for PSH_OWN; only PSH_EXCLUDEPARENT passes the opener's rectangle to the layout.
  TRect parent;
  if (type == PSH_EXCLUDEPARENT) {
    const QRect ir = ParentScreenRect();
    if (!ir.isEmpty()) parent = TRect{ir.left(), ir.top(), ir.right() + 1, ir.bottom() + 1};
  }
  const QRect g = geometry();
  const TRect popup{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
  const TShadowLayout layout = PlacePopupShadows(parent, popup, kShadowSize, LowColorDisplay);
  TShadowStyle style = layout.Style;
  if (style == ssLayered && !DisplayComposites()) {
    // Nothing blends translucent windows: each band is blended into a copy
    // of what lies beneath it.
    style = ssBlended;
  }
  bands_ = layout.Bands();
  for (const TShadowBand& band : bands_) {
    auto w = std::make_unique<TZVXShadowWindow>(band, kShadowOpacity, style);
    w->show();
    shadows_.push_back(std::move(w));
  }
  // The shadow windows were shown after the popup, so it is raised back above them.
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
      // Scales the band's alpha by the overall opacity: 128 at an opacity of 128 gives 64, stored
      // as 0x40000000. The colour bytes stay zero because black is zero at any alpha.
      const uint32_t a = (src[x] >> 24) * opacity / 255;
      dst[x] = a << 24;  // premultiplied black
    }
  }
  return img;
}

QImage BlendShadow(const TShadowBand& band, uint8_t opacity, const QImage& beneath) {
  const QImage alpha = ShadowImage(band, opacity);
  if (alpha.isNull()) return QImage();
  // Format_RGB32 has 4 bytes per pixel, which the copy and the loop below count on. A null image
  // stays null here, so its size differs and the black filling takes over.
  QImage out = beneath.convertToFormat(QImage::Format_RGB32);
  if (out.size() != alpha.size()) {
    // Nothing (or a part) could be copied: what is missing counts as black.
    QImage sized(alpha.size(), QImage::Format_RGB32);
    sized.fill(Qt::black);
    for (int y = 0; y < std::min(out.height(), sized.height()); ++y)
      std::memcpy(sized.scanLine(y), out.constScanLine(y), size_t(std::min(out.width(), sized.width())) * 4);
    out = sized;
  }
  for (int y = 0; y < out.height(); ++y) {
    const auto* a = reinterpret_cast<const uint32_t*>(alpha.constScanLine(y));
    auto* px = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      // Source over with a black, premultiplied source: the colour beneath
      // is scaled by what the shadow lets through, rounded to nearest.
      const uint32_t keep = 255 - (a[x] >> 24);
      uint32_t p = px[x], r = 0xFF000000u;
      // Scales the three colour channels, leaving the top byte at 0xFF. With a shadow alpha of 64,
      // keep is 191 and a channel of 200 becomes (38200 + 127) / 255 = 150, where plain division
      // would give 149.
      for (int shift = 0; shift <= 16; shift += 8) r |= (((p >> shift & 0xFF) * keep + 127) / 255) << shift;
      px[x] = r;
    }
  }
  return out;
}

namespace {

// What lies on the screen under a rectangle of global coordinates, at one
// image pixel per logical pixel.
QImage GrabBeneath(const QRect& r) {
  QScreen* screen = QGuiApplication::screenAt(r.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return QImage();
  const QPoint o = screen->geometry().topLeft();
  // grabWindow counts from the screen's own corner, so global coordinates are shifted: x 2000 on a
  // screen starting at 1920 becomes 80.
  QImage img = screen->grabWindow(0, r.x() - o.x(), r.y() - o.y(), r.width(), r.height()).toImage();
  if (!img.isNull() && img.size() != r.size()) img = img.scaled(r.size());  // a device-pixel ratio above 1
  return img;
}

// Negative means ask the platform; 1 forces yes, and any other value from 0 up forces no.
int forcedCompositing = -1;

}  // namespace

void ForceDisplayComposites(int value) { forcedCompositing = value; }

// Tells BuildShadows whether translucent windows will be blended. Whatever cannot be determined
// counts as no, which leads to shadows blended into a copy of the screen.
bool DisplayComposites() {
  if (forcedCompositing >= 0) return forcedCompositing == 1;
  const QString platform = QGuiApplication::platformName();
  if (platform.startsWith("wayland")) return true;
#ifdef ZVX_HAVE_XCB
  if (platform == "xcb") {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    int display = 0, screen = 0;
    // A successful parse allocates the host name, which must be freed though only the screen
    // number is used. Screen 0 gives the name _NET_WM_CM_S0.
    if (char* host = nullptr; xcb_parse_display(nullptr, &host, &display, &screen)) std::free(host);
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.c_str()), nullptr);
    if (!atom) return false;
    const xcb_atom_t a = atom->atom;
    std::free(atom);
    if (a == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a), nullptr);
    const bool composites = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return composites;
  }
#endif
  return false;
}

// The picture is made once here and paintEvent merely copies it. The window takes no input or
// focus, so clicks pass through the shadow and the popup stays active.
TZVXShadowWindow::TZVXShadowWindow(const TShadowBand& band, uint8_t opacity, TShadowStyle style)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      band_(band),
      style_(style) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const QRect r = ToQRect(band.Bounds);
  switch (style) {
    case ssSolid: {
      const QColor c = QColor::fromRgb(ColorRefToPixel(ColorToRGB(clBtnShadow)));
      image_ = QImage(r.size(), QImage::Format_ARGB32_Premultiplied);
      image_.fill(c);
      break;
    }
    case ssBlended:
      // The screen is grabbed while this window is still hidden, so its own shadow is not in the
      // copy. Later changes beneath it do not show until the shadows are built again.
      image_ = BlendShadow(band, opacity, GrabBeneath(r));
      break;
    default:
      setAttribute(Qt::WA_TranslucentBackground);
      image_ = ShadowImage(band, opacity);
      break;
  }
  setGeometry(r);
}

void TZVXShadowWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Source mode replaces the window's pixels, alpha included, instead of blending over them, so
  // repeated paints do not darken the shadow.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, image_);
}

}  // namespace zvx
