// SPDX-License-Identifier: MIT
// The popup window that a toolbar item opens: its border and background
// painted by the theme, its lines by the concrete popup (the theme list, the
// colour drop-down, the chevron's items), its placement beside the opener
// and its shadow.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

#include "explorer/qt/TypeAhead.h"
#include "explorer/qt/ZVXToolbarItems.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Bitmap.h"

namespace zvx {

class TZVXShadowWindow;

// A popup window opened by an item: its border by PaintPopupNCArea, its
// client area by PaintBackgnd and the lines of the concrete popup. Placed
// under the item, overlapping its edge by one pixel when the theme asks.
class TZVXPopup : public QWidget {
 public:
  TZVXPopup(TZVXDropDownBase* owner, int32_t viewType);
  ~TZVXPopup() override;

  int32_t ViewType() const { return viewType_; }
  TZVXDropDownBase* Owner() const { return owner_; }
  // Opens the popup under its owner item (screen coordinates from the toolbar).
  void Open(bool byKeyboard);
  TPoint Border() const;
  TZVXPopupInfo PopupInfo() const;
  // The opener's rectangle in screen coordinates.
  QRect ParentScreenRect() const;
  // Renders the whole popup as it paints itself.
  Bitmap Render();
  // The shadow bands now shown beside the popup.
  std::vector<TShadowBand> ShadowBands() const;
  // The line under the keyboard or mouse (-1 none).
  int HotIndex() const { return hot_; }
  virtual int LineCount() const = 0;
  // A line's rectangle in the popup window's coordinates (empty while the
  // line is scrolled out of view).
  virtual TRect LineRect(int index) const = 0;
  // Scrolling, for popups taller than the screen: the lines in view, the
  // page-scroll buttons (PSB_UP, PSB_DOWN; empty when the popup does not
  // scroll) and a scroll by a number of lines.
  virtual bool Scrolls() const { return false; }
  virtual int FirstVisibleLine() const { return 0; }
  virtual int VisibleLineCount() const { return LineCount(); }
  virtual TRect ScrollButtonRect(int32_t type) const { return TRect{}; }
  virtual void ScrollBy(int lines) {}
  // Where the popup goes for an opener at `itemRect` on a screen whose free
  // area is `avail`: below the opener, or above it when only there is room;
  // with room on neither side, on the larger side, shrunk to fit.
  QRect Placement(const QRect& itemRect, const QRect& avail);
  // Height of a page-scroll button.
  static constexpr int kScrollButtonHeight = 12;
  static constexpr int kUnlimited = 1 << 24;
  // The line at a point of the window (-1 none).
  int LineAt(const TPoint& p) const;

 protected:
  // Size of the client area.
  virtual QSize ClientSize() = 0;
  // Size of the client area when at most `maxHeight` is free: a popup that
  // scrolls shows fewer lines; others keep their size.
  virtual QSize FitClient(int maxHeight) { return ClientSize(); }

 public:
  // A line's name, for type-ahead and the accessibility interface (empty: none).
  virtual QString LineName(int index) const { return {}; }
  virtual bool LineSelectable(int index) const { return index >= 0; }

 protected:
  // The hot line changed (a scrolling popup brings it into view).
  virtual void HotChanged() {}
  // The mouse rests on a page-scroll button: -1 up, 1 down, 0 none.
  virtual void ScrollButtonHover(int dir) {}
  virtual void PaintClient(Canvas& canvas, const TRect& client) = 0;
  virtual void Choose(int index) = 0;
  // Keys other than Up, Down, Enter and Escape.
  // The line that a navigation key leads to from `index` (-1: stay).
  virtual int Neighbour(int index, int key) const;
  // A record for a line of this popup.
  TZVXItemInfo LineInfo(bool hot, bool checked) const;
  void SetHot(int index);

  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void hideEvent(QHideEvent*) override;
  void leaveEvent(QEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void moveEvent(QMoveEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  int hot_ = -1;
  bool pressInside_ = false;
  TypeAhead typeAhead_;

 private:
  void BuildShadows();
  void FreeShadows();
  TZVXDropDownBase* owner_;
  int32_t viewType_;
  std::vector<std::unique_ptr<TZVXShadowWindow>> shadows_;
  std::vector<TShadowBand> bands_;
  bool shown_ = false;
  QPointer<QWidget> openerWindow_;  // watched while open: moving it closes the popup
};

}  // namespace zvx
