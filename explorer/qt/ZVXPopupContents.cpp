// SPDX-License-Identifier: MIT
// The contents of the popups that items open: the theme list, the colour
// drop-down with its palette, and the chevron's list of hidden items.
#include "explorer/qt/ZVXPopup.h"

#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "explorer/qt/Accessibility.h"
#include "explorer/qt/ZVXToolbar.h"
#include "explorer/qt/ZVXToolbarDetail.h"

namespace zvx {

using namespace toolbar_detail;

// ---- Popups: the theme list and the colour drop-down ------------------------------------------

namespace {

// One height serves layout, painting and hit testing in the popups below. Text 13 high with
// margins of 1 and 1 gives 21. The minimum of 8 also keeps FitClient's division away from zero.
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
  explicit TZVXListPopup(TZVXComboBoxItem* owner) : TZVXPopup(owner, PVT_LISTBOX), combo_(owner) {
    // The list opens with the combo's current item hot; FitClient brings it into view during
    // placement.
    hot_ = owner->ItemIndex;
    visible_ = std::min<int>(int(combo_->Strings.size()), std::max(combo_->MaxVisibleItems, 1));
    // While it runs, the timer scrolls one line every 60 ms in the direction of scrollDir_.
    scroller_.setInterval(60);
    QObject::connect(&scroller_, &QTimer::timeout, this, [this] { ScrollBy(scrollDir_); });
  }
  int LineCount() const override { return int(combo_->Strings.size()); }
  int FirstVisibleLine() const override { return top_; }
  int VisibleLineCount() const override { return visible_; }
  // True as soon as a line is left out, whether MaxVisibleItems or the height of the screen is the
  // cause.
  bool Scrolls() const override { return visible_ < LineCount(); }
  TRect LineRect(int index) const override {
    if (index < top_ || index >= top_ + visible_) return TRect{};
    const TPoint b = Border();
    const int h = MenuLineHeight(), y = b.Y + (Scrolls() ? kScrollButtonHeight : 0) + (index - top_) * h;
    return TRect{b.X, y, width() - b.X, y + h};
  }
  TRect ScrollButtonRect(int32_t type) const override {
    if (!Scrolls()) return TRect{};
    const TPoint b = Border();
    if (type == PSB_UP) return TRect{b.X, b.Y, width() - b.X, b.Y + kScrollButtonHeight};
    // Any type other than PSB_UP is taken as the lower button.
    return TRect{b.X, height() - b.Y - kScrollButtonHeight, width() - b.X, height() - b.Y};
  }
  void ScrollBy(int lines) override {
    // With 30 lines and 10 in view, top_ stays within 0 to 20. The hot line is not moved along and
    // may scroll out of view.
    const int top = std::clamp(top_ + lines, 0, std::max(LineCount() - visible_, 0));
    if (top == top_) {
      // At either end there is nothing left to scroll, so the timer rests until the mouse enters a
      // button anew.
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
    // All strings are measured, not just those in view, so the width does not change while
    // scrolling.
    for (const std::string& s : combo_->Strings) w = std::max(w, TextWidthOf(s));
    w += m.LeftMargin + m.RightMargin + Metric(IMT_MENU_CAPTION_LEFT, 4) + Metric(IMT_MENU_CAPTION_RIGHT, 4);
    const TPoint b = Border();
    // At least as wide as the combo's frame, borders included: a frame of 150 with borders of 1
    // asks for a client width of 148.
    w = std::max(w, combo_->FrameRect().Right - combo_->FrameRect().Left - 2 * b.X);
    return QSize(w, visible_ * MenuLineHeight() + (Scrolls() ? 2 * kScrollButtonHeight : 0));
  }
  QSize FitClient(int maxHeight) override {
    const int lines = (maxHeight - 2 * kScrollButtonHeight) / MenuLineHeight();
    // One line remains however little room there is, even for a negative height. The inner max
    // keeps the upper bound valid for an empty list.
    visible_ = std::clamp(lines, 1, std::max(std::min(LineCount(), combo_->MaxVisibleItems), 1));
    // visible_ has just changed, so the hot line may have fallen outside the view; ClientSize
    // below reads the new count as well.
    EnsureVisible(hot_);
    return ClientSize();
  }
  void PaintClient(Canvas& canvas, const TRect&) override {
    TZVXTheme* theme = CurrentTheme();
    TZVXMargins m;
    theme->QueryMargins(MID_MENU_ITEM, m);
    for (int i = top_; i < std::min(top_ + visible_, LineCount()); ++i) {
      TRect r = LineRect(i);
      // No line is marked as checked; the hot highlight alone shows the position in the list.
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
    // Mouse moves over a button repeat the same direction. Starting the timer again each time
    // would restart its interval and hold back the scrolling.
    if (dir == scrollDir_) return;
    scrollDir_ = dir;
    if (dir)
      scroller_.start();
    else
      scroller_.stop();
    update();
  }
  void Choose(int index) override {
    // The pointer is copied before close(), because closing runs hideEvent and the owner's
    // CloseUp; after that no member of the popup is read.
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
  // Rounds up, so that a partly filled last row counts: 40 colours take 5 rows, 41 take 6.
  int Rows() const { return (CellCount() + kColumns - 1) / kColumns; }
  // The extra line at the end holds the colour's name. It has a rectangle but cannot be selected.
  int LineCount() const override { return kFirstCell + CellCount() + 1; }
  int ImageColumn() const { return 20; }
  int SeparatorHeight() const { return Metric(IMT_MENU_SEPARATOR_SIZE, 7); }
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
  bool LineSelectable(int index) const override { return index == 0 || (index >= kFirstCell && index < kFirstCell + CellCount()); }
  QString LineName(int index) const override {
    if (index == 0) return QString::fromStdString(item_->DefaultCaption);
    const int k = index - kFirstCell;
    return k >= 0 && k < CellCount() ? QString::fromUtf8(PaletteColors()[size_t(k)].Name) : QString();
  }
  QSize ClientSize() override {
    const int lh = MenuLineHeight();
    // Eight cells of 18 plus 4 pixels on each side make 152; the 4 on the left is the inset that
    // LineRect adds.
    int w = kColumns * kCell + 8;
    const TZVXMargins m = Margins(MID_MENU_ITEM);
    w = std::max(w, ImageColumn() + Metric(IMT_MENU_IMAGE_TEXT_GAP, 0) + TextWidthOf(item_->DefaultCaption) +
                        m.LeftMargin + m.RightMargin + 16);
    // Each colour's name must fit, since the last line shows a different one as the hot cell
    // changes.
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
      info.PopupMargin = ImageColumn();
      theme->PaintMenuItem(canvas, r, info);
      TRect c{r.Left + m.LeftMargin, r.Top + m.TopMargin, r.Right - m.RightMargin, r.Bottom - m.BottomMargin};
      if (item_->DefaultChecked)
        theme->PaintCheckMark(canvas, TRect{c.Left, c.Top, c.Left + ImageColumn(), c.Bottom}, info);
      canvas.Font = ToolbarFont();
      canvas.Font.Color = theme->QueryItemTextColor(info);
      // The caption starts after the image column even without a check mark, so it does not shift
      // when the mark appears.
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
      // A cell can be hot and chosen at once, and palette entries of equal colour are all marked
      // as chosen.
      const bool hot = hot_ == kFirstCell + k, chosen = p.Color == current;
      if (hot || chosen) {
        TZVXItemInfo info = LineInfo(hot, chosen);
        info.ItemOptions |= IO_TOOLBARSTYLE;
        theme->PaintButton(canvas, r, info);
      }
      // The inset of 3 leaves the button's frame visible around the swatch, which is 12 wide in a
      // cell of 18.
      TRect s{r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3};
      FillRectColor(canvas.Handle(), s, p.Color);
      FrameRectColor(canvas.Handle(), s, clBtnShadow, false);
    }
    // The name of the colour under the cursor.
    {
      const int k = hot_ - kFirstCell;
      // With no hot cell, k is negative and the line names the palette's current colour instead.
      const std::string name = (k >= 0 && k < CellCount()) ? PaletteColors()[size_t(k)].Name : PaletteColorName(current);
      TZVXItemInfo info = LineInfo(false, false);
      TRect r = LineRect(LineCount() - 1);
      canvas.Font = ToolbarFont();
      canvas.Font.Color = theme->QueryItemTextColor(info);
      theme->PaintCaption(canvas, r, info, name, kLineFormat | DT_CENTER, false);
    }
  }
  // Replaces the line-by-line walk with one over the grid. From index 12 (cell 10) in a palette of
  // 40, Left leads to 11, Right to 13, Up to 4 and Down to 20.
  int Neighbour(int index, int key) const override {
    const int k = index - kFirstCell, n = CellCount();
    if (index < kFirstCell) {
      // From no line, Down goes to the colour item; from there it skips the separator and lands on
      // the first cell.
      if (key == Qt::Key_Down) return index < 0 ? 0 : kFirstCell;
      if (key == Qt::Key_Up) return 0;
      return -1;
    }
    switch (key) {
      case Qt::Key_Left: return k > 0 ? index - 1 : -1;
      // Right runs on from the end of one row to the start of the next, and stops only at the last
      // cell.
      case Qt::Key_Right: return k + 1 < n ? index + 1 : -1;
      // From the top row, Up leaves the grid for the colour item, whatever the column.
      case Qt::Key_Up: return k >= kColumns ? index - kColumns : 0;
      case Qt::Key_Down: return k + kColumns < n ? index + kColumns : -1;
      default: return -1;
    }
  }
  void Choose(int index) override {
    TZVXDropDownItem* item = item_;
    // The popup closes before the handler or the palette runs, so what they trigger does not
    // happen under an open popup. The item is kept in a local for that reason.
    close();
    if (index == 0) {
      // An item without a handler, or below without a palette, just closes the popup.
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
  explicit TZVXChevronPopup(TZVXChevronItem* owner) : TZVXPopup(owner, PVT_CHEVRONMENU) {
    std::string label;
    if (TZVXToolbar* tb = owner->Toolbar())
      for (TZVXItem* it : tb->OverflowItems()) {
        if (dynamic_cast<TZVXLabelItem*>(it)) {
          label = it->Caption;
          // Skips the clear() below, so the label lasts until the next item and no further. If
          // that item is not selectable, the label is dropped with it instead of naming a later
          // one.
          continue;
        }
        if (it->Selectable()) lines_.push_back({it, label});
        label.clear();
      }
  }
  int LineCount() const override { return int(lines_.size()); }
  TRect LineRect(int index) const override {
    const TPoint b = Border();
    const int h = MenuLineHeight();
    return TRect{b.X, b.Y + index * h, width() - b.X, b.Y + (index + 1) * h};
  }
  TZVXItem* LineItem(int index) const {
    // Gives null for -1. dynamic_cast passes null on, so the key and wheel handlers need no test
    // of their own for a missing hot line.
    return index >= 0 && index < LineCount() ? lines_[size_t(index)].item : nullptr;
  }
  // The text of a line: the label's caption and the item's value, or the
  // item's caption.
  std::string LineText(int index) const {
    const Line& l = lines_[size_t(index)];
    std::string value = l.item->Caption;
    // An edit item shows its current text rather than its caption. The text is read on each call,
    // so a repaint is enough after a change.
    if (auto* edit = dynamic_cast<TZVXEditItem*>(l.item)) value = edit->DisplayText();
    if (l.label.empty()) return value;
    // A label "Size" with the value "12" reads "Size: 12"; without a value the label stands alone.
    return value.empty() ? l.label : l.label + ": " + value;
  }

 protected:
  QSize ClientSize() override {
    const TZVXMargins m = Margins(MID_MENU_ITEM);
    int w = 0;
    for (int i = 0; i < LineCount(); ++i) w = std::max(w, TextWidthOf(LineText(i)) + 24);
    w += m.LeftMargin + m.RightMargin + kCheckColumn + Metric(IMT_MENU_CAPTION_LEFT, 4) +
         Metric(IMT_MENU_CAPTION_RIGHT, 4);
    // An empty list still gets the height of one line, so the popup does not collapse to its
    // border.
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
      // LineInfo reports each line as enabled, so the item's own state must be set before the
      // theme paints or picks the text colour.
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
    // Selectable() was asked once, when the lines were collected; Enabled is read each time, so an
    // item disabled meanwhile can no longer be chosen.
    return index >= 0 && index < LineCount() && lines_[size_t(index)].item->Enabled;
  }
  QString LineName(int index) const override { return QString::fromStdString(LineText(index)); }
  void keyPressEvent(QKeyEvent* e) override {
    if (auto* spin = dynamic_cast<TZVXSpinEditItem*>(LineItem(hot_));
        spin && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
      // The popup stays open, so the key can be pressed repeatedly. Left and Right on other lines
      // go to the base class.
      spin->SetValue(spin->Value() + (e->key() == Qt::Key_Right ? spin->Increment : -spin->Increment));
      update();
      return;
    }
    TZVXPopup::keyPressEvent(e);
  }
  void ScrollBy(int lines) override {
    if (auto* spin = dynamic_cast<TZVXSpinEditItem*>(LineItem(hot_))) {
      // wheelEvent passes three lines per notch, and dividing by 3 gives the notches back. One
      // notch up arrives as -3, so a value of 100 with an increment of 25 becomes 125.
      spin->SetValue(spin->Value() - lines / 3 * spin->Increment);
      update();
    }
  }
  void Choose(int index) override {
    // The item is fetched before close(), and a drop-down opens only after it, so the chevron's
    // popup is gone before the next appears. An item of neither kind only closes the popup.
    TZVXItem* item = LineItem(index);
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
  // Filled once in the constructor, so line numbers stay fixed while the popup lives. The items
  // are not owned and must outlive it.
  std::vector<Line> lines_;
};

}  // namespace

// The popup is created without a Qt parent, so nothing in Qt deletes it; that is up to the code
// that called CreatePopup.
TZVXPopup* TZVXComboBoxItem::CreatePopup() { return new TZVXListPopup(this); }
TZVXPopup* TZVXDropDownItem::CreatePopup() { return new TZVXColorPopup(this); }
TZVXPopup* TZVXChevronItem::CreatePopup() { return new TZVXChevronPopup(this); }

}  // namespace zvx
