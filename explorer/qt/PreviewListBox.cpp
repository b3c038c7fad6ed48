// SPDX-License-Identifier: MIT
// The owner-drawn preview list: rows painted by the preview painter into
// one reused surface, keyboard and mouse navigation.
#include "explorer/qt/ThemeExplorerWindow.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "explorer/qt/Accessibility.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {

TDrawListBox::TDrawListBox(QWidget* parent, PreviewPainter& painter, const ExplorerOptions& options)
    : QAbstractScrollArea(parent), painter_(painter), options_(options) {
  setObjectName("DrawListBox");
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the viewport before painting, so paintEvent has to cover all of it,
  // including the area below the last row.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The scroll bar counts rows, not pixels: its value is the index of the top row.
  verticalScrollBar()->setSingleStep(1);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  UpdateScrollBar();
}

// Counts whole rows: 100 pixels at a height of 16 give 6. The minimum of 1 keeps paging and
// scrolling working in a tiny viewport.
int TDrawListBox::VisibleRows() const {
  return std::max(viewport()->height() / std::max(ItemHeight(), 1), 1);
}

int TDrawListBox::TopIndex() const { return verticalScrollBar()->value(); }

void TDrawListBox::UpdateScrollBar() {
  QScrollBar* bar = verticalScrollBar();
  // The last top row that still fills the view: 40 rows with 6 visible give 34. setRange also
  // pulls a larger current value back into range.
  const int max = std::max(Count() - VisibleRows(), 0);
  bar->setRange(0, max);
  bar->setPageStep(VisibleRows());
}

void TDrawListBox::ItemHeightChanged() {
  UpdateScrollBar();
  viewport()->update();
}

// Scrolls no further than needed: with top row 10 and 6 visible, index 16 moves the top to 11,
// making 16 the last whole row.
void TDrawListBox::EnsureVisible(int index) {
  QScrollBar* bar = verticalScrollBar();
  if (index < bar->value())
    bar->setValue(index);
  else if (index >= bar->value() + VisibleRows())
    bar->setValue(index - VisibleRows() + 1);
}

void TDrawListBox::SetItemIndex(int index) {
  // Lets the key handlers pass indexes beyond either end. There must be at least one row, as
  // std::clamp needs its lower bound not above the upper.
  index = std::clamp(index, 0, Count() - 1);
  if (index == itemIndex_) return;
  itemIndex_ = index;
  EnsureVisible(index);
  viewport()->update();
  NotifyAccessibleFocus(this, index);
}

void TDrawListBox::paintEvent(QPaintEvent*) {
  ++Paints;
  const int w = viewport()->width(), h = viewport()->height();
  if (surface_.Width() != w || surface_.Height() != h) surface_.SetSize(w, h);
  Canvas& c = surface_.GetCanvas();
  FillRectColor(c.Handle(), TRect{0, 0, w, h}, clWindow);
  painter_.SetListClientWidth(w);
  const int ih = std::max(ItemHeight(), 1);
  // A change of width or row height makes the painter resize its row
  // bitmap and ask for a repaint of the whole list: done here at once.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // A refused row starts the pass again from the top row, as rows already drawn used the old
    // size. After three passes the surface is shown as it is.
    bool done = true;
    // Runs while y is inside the view, so a row cut off at the bottom is painted too.
    for (int row = TopIndex(), y = 0; row < Count() && y < h; ++row, y += ih) {
      const bool focused = hasFocus() && row == itemIndex_;
      if (!painter_.PaintRow(c, TRect{0, y, w, y + ih}, row, focused, options_)) {
        done = false;
        break;
      }
    }
    if (done) break;
  }
  QPainter p(viewport());
  DrawBitmap(p, 0, 0, surface_);
}

void TDrawListBox::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // A new height changes the number of visible rows, and with it the range and page step.
  UpdateScrollBar();
}

void TDrawListBox::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Up: SetItemIndex(itemIndex_ - 1); return;
    case Qt::Key_Down: SetItemIndex(itemIndex_ + 1); return;
    // Moves one row less than a page, so with 6 visible the index changes by 5.
    case Qt::Key_PageUp: SetItemIndex(itemIndex_ - std::max(VisibleRows() - 1, 1)); return;
    case Qt::Key_PageDown: SetItemIndex(itemIndex_ + std::max(VisibleRows() - 1, 1)); return;
    case Qt::Key_Home: SetItemIndex(0); return;
    case Qt::Key_End: SetItemIndex(Count() - 1); return;
    default:
      // Ctrl and Alt combinations are left to the base class instead of being taken as search
      // text.
      if (!e->text().isEmpty() && e->text()[0].isLetterOrNumber() &&
          !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const auto& names = PreviewRowNames();
        const int i = typeAhead_.Type(e->text(), Count(), itemIndex_, [&](int k) {
          return QString::fromUtf8(names[size_t(k)].data(), qsizetype(names[size_t(k)].size()));
        }, "Paint");
        if (i >= 0) SetItemIndex(i);
        return;
      }
      QAbstractScrollArea::keyPressEvent(e);
  }
}

void TDrawListBox::mousePressEvent(QMouseEvent* e) {
  const int row = TopIndex() + int(e->position().y()) / std::max(ItemHeight(), 1);
  // A click below the last row selects nothing, where SetItemIndex alone would clamp it to the
  // last row.
  if (row >= 0 && row < Count()) SetItemIndex(row);
  setFocus(Qt::MouseFocusReason);
}

// The focused look of the current row depends on hasFocus(), so both focus changes need a repaint.
void TDrawListBox::focusInEvent(QFocusEvent*) { viewport()->update(); }
void TDrawListBox::focusOutEvent(QFocusEvent*) { viewport()->update(); }
}  // namespace zvx
