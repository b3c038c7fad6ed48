// SPDX-License-Identifier: MIT
// The dock and the toolbar: layout, painting through the theme, mouse and
// keyboard; and the copy of platform bitmaps to the screen.
#include "explorer/qt/ZVXToolbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

#include "explorer/PreviewPainter.h"
#include "explorer/qt/Accessibility.h"

#include "explorer/qt/ZVXPopup.h"
#include "explorer/qt/ZVXToolbarDetail.h"

namespace zvx {

using namespace toolbar_detail;

// ---- Bitmaps to the screen ------------------------------------------------------------------------

QImage ToQImage(const Bitmap& bmp) {
  if (bmp.Empty()) return QImage();
  QImage img(bmp.Width(), bmp.Height(), QImage::Format_RGB32);
  // Copying the rows gives the result its own pixels, so it may outlive the bitmap, unlike the
  // view that DrawBitmap builds.
  for (int y = 0; y < bmp.Height(); ++y)
    std::memcpy(img.scanLine(y), bmp.ScanLine(y), size_t(bmp.Width()) * 4);
  return img;
}

void DrawBitmap(QPainter& painter, int x, int y, const Bitmap& bmp) {
  if (bmp.Empty()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // The image reads the bitmap's own rows: a list or toolbar repaint draws
  // without first copying megabytes of pixels into fresh memory.
  const QImage view(reinterpret_cast<const uchar*>(bmp.Data()), bmp.Width(), bmp.Height(),
                    qsizetype(bmp.Width()) * 4, QImage::Format_RGB32);
  painter.drawImage(QPoint(x, y), view);
}

TFont ToolbarFont() { return ListFont(); }

int ToolbarTextHeight() {
  // Measuring text needs a canvas, so one pixel is kept for that across calls. The font is set
  // again on each call because ToolbarFont may answer differently later.
  static Bitmap scratch(1, 1);
  Canvas& c = scratch.GetCanvas();
  c.Font = ToolbarFont();
  return c.TextHeight("Ag");
}

// ---- Dock ----------------------------------------------------------------------------------------------

TZVXDock::TZVXDock(QWidget* parent) : QWidget(parent) {
  // Qt does not clear the background of such a widget, so paintEvent has to cover every pixel
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  AddThemeListener(this);
}

TZVXDock::~TZVXDock() { RemoveThemeListener(this); }

void TZVXDock::SetToolbar(TZVXToolbar* tb) {
  toolbar_ = tb;
  if (tb) tb->setGeometry(0, 0, width(), height());
}

// Paints the part of the dock that lies under a canvas whose top left corner is at origin in dock
// coordinates. For an 800 x 30 dock and origin (10, 4) the dock's rectangle becomes (-10, -4, 790,
// 26), so a pattern continues unbroken into the toolbar. False means that nothing was painted and
// the caller must fill the canvas.
bool TZVXDock::PaintBackground(Canvas& canvas, const TPoint& origin) {
  TZVXTheme* theme = CurrentTheme();
  if (!theme || !theme->QueryBooleanMetric(BMT_THEME_PAINTS_DOCK)) return false;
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
  // The new geometry raises the toolbar's own resizeEvent, which lays the items out again.
  if (toolbar_ && toolbar_->FullSize) toolbar_->setGeometry(0, 0, width(), height());
}

void TZVXDock::Dispatch(TMessage& msg) {
  if (msg.Msg == KM_THEMECHANGE && msg.WParam == SCN_AFTER) update();
}

// ---- Toolbar --------------------------------------------------------------------------------------------

TZVXToolbar::TZVXToolbar(TZVXDock* dock, std::string caption)
    : QWidget(dock), dock_(dock), caption_(std::move(caption)) {
  setObjectName(QString::fromStdString(caption_));
  // Without tracking, moves would arrive only while a button is held, and hovering could not
  // select an item.
  setMouseTracking(true);
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  AddThemeListener(this);
  // Relayout and ShownItems use chevron_ without a null test, so it must exist before the dock
  // sizes the toolbar at the end of this constructor.
  chevron_ = std::make_unique<TZVXChevronItem>();
  chevron_->toolbar_ = this;
  chevron_->Hidden = true;
  if (dock) dock->SetToolbar(this);
}

TZVXToolbar::~TZVXToolbar() {
  // Theme messages are stopped first, since Dispatch would lay out items that are about to go. The
  // items are then destroyed while the toolbar they point back to is still whole.
  RemoveThemeListener(this);
  chevron_.reset();
  items_.clear();
}

// Gives the items from left to right with the chevron last. Painting, hit testing and keyboard
// movement all use this order.
std::vector<TZVXItem*> TZVXToolbar::ShownItems() const {
  std::vector<TZVXItem*> shown;
  for (const auto& it : items_)
    if (!it->Hidden) shown.push_back(it.get());
  if (!chevron_->Hidden) shown.push_back(chevron_.get());
  return shown;
}

std::vector<TZVXItem*> TZVXToolbar::OverflowItems() const {
  std::vector<TZVXItem*> hidden;
  for (const auto& it : items_)
    if (it->Hidden) hidden.push_back(it.get());
  return hidden;
}

// Takes ownership of the item. The back pointer is set before Relayout, which already asks the
// item for its width.
void TZVXToolbar::AddItem(std::unique_ptr<TZVXItem> item) {
  item->toolbar_ = this;
  items_.push_back(std::move(item));
  Relayout();
}

TZVXItem* TZVXToolbar::FindItem(const std::string& name) const {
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
  // With no theme the border size keeps its default, and the sizes below are worked out from that.
  if (theme) theme->QueryViewBorder(ti.ViewType, ti.BorderSize);
  ti.GripStyle = GripStyle;
  ti.CloseButtonState = 0;
  ti.BackColor = theme ? theme->QueryViewColor(ti.ViewType) : clBtnFace;
  const int grip = GripSize(ti);
  // With width 300, a border of 2 and a grip of 10, the client is 300 - 4 - 10 = 286 wide, and
  // ClientRect places it from 12 to 298. A toolbar smaller than its border and grip gets 0, not a
  // negative size.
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
  // A pressed item looks pushed only while the pointer is over it; dragging off shows that a
  // release there will count as outside.
  ii.Pushed = pressed_ == &item && pressedInside_;
  ii.HoverKind = hkNone;
  if (selected_ == &item) {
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

// Places the items from left to right and sets Hidden anew on each of them, so Hidden records the
// outcome of the last layout and a value set from outside does not last. It must run after a
// change to the size, the theme or the item list.
void TZVXToolbar::Relayout() {
  const TRect client = ClientRect();
  TZVXMargins m;
  if (TZVXTheme* theme = CurrentTheme()) theme->QueryViewMargins(ViewType(), m);
  const int left = client.Left + m.LeftMargin, right = client.Right - m.RightMargin;
  const int top = client.Top + m.TopMargin;
  // Keeps the height handed to Width from going negative when the margins are larger than the
  // client area.
  const int bottom = std::max(client.Bottom - m.BottomMargin, top);
  std::vector<int> widths;
  int total = 0;
  for (auto& it : items_) {
    widths.push_back(std::max(it->Width(bottom - top), 0));
    total += widths.back();
  }
  // Items that do not fit whole go behind the chevron at the right end.
  const bool overflow = left + total > right;
  // The chevron takes room only when it is needed. With left 0, right 100, three items of 40 and a
  // chevron of 12, the total of 120 overflows and the limit is 88: two items end at 80, the third
  // would end at 120 and is hidden.
  const int limit = overflow ? right - chevron_->Width(bottom - top) : right;
  int x = left;
  bool full = false;
  for (size_t i = 0; i < items_.size(); ++i) {
    TZVXItem& it = *items_[i];
    // Once one item fails to fit, the rest are hidden too, even a narrow one that would fit, so
    // the visible items remain an unbroken run from the start.
    full = full || x + widths[i] > limit;
    it.Hidden = full;
    it.Bounds = full ? TRect{} : TRect{x, top, x + widths[i], bottom};
    if (!full) x += widths[i];
  }
  // A label or separator left last before the chevron goes with the item
  // after it.
  if (overflow)
    for (auto i = items_.rbegin(); i != items_.rend(); ++i) {
      TZVXItem& it = **i;
      if (it.Hidden) continue;
      // The walk from the right stops at the first visible item of another kind, so a separator or
      // label between two visible buttons is left alone.
      if (!dynamic_cast<TZVXLabelItem*>(&it) && !dynamic_cast<TZVXSeparatorItem*>(&it)) break;
      it.Hidden = true;
      it.Bounds = TRect{};
    }
  chevron_->Hidden = !overflow;
  // On a very narrow toolbar the limit can lie left of the first item; the chevron then starts at
  // left.
  chevron_->Bounds = overflow ? TRect{std::max(limit, left), top, right, bottom} : TRect{};
  if (chevron_->Hidden && chevron_->PopupOpen()) chevron_->Popup()->close();
  if (selected_ && selected_->Hidden) Select(nullptr, false);
  update();
}

void TZVXToolbar::Select(TZVXItem* item, bool byMouse) {
  // An item behind the chevron is reached through the chevron.
  if (item && item->Hidden && item != chevron_.get()) item = chevron_->Hidden ? nullptr : chevron_.get();
  // Tested after the redirection above, so it is the chevron's own answer that counts for a hidden
  // item.
  if (item && !item->Selectable()) item = nullptr;
  if (item == selected_) {
    // How the item was selected still matters when the item stays the same: a selection by mouse
    // is dropped when the pointer leaves, one by keyboard is not.
    if (item) selectedByMouse_ = byMouse;
    return;
  }
  if (selected_) selected_->Deselect();
  // Called before and after the change, so both the old and the new item are repainted;
  // InvalidateItem accepts null for either.
  InvalidateItem(selected_);
  selected_ = item;
  selectedByMouse_ = byMouse;
  InvalidateItem(selected_);
  // Only keyboard selection is announced; otherwise each item the pointer passes over would be
  // reported as focused.
  if (item && !byMouse) NotifyAccessibleFocus(this, item);
}

void TZVXToolbar::InvalidateItem(const TZVXItem* item) {
  if (item) update(ToQRect(item->Bounds));
}

TZVXItem* TZVXToolbar::ItemAt(const TPoint& p) const {
  for (TZVXItem* it : ShownItems())
    if (Inside(it->Bounds, p)) return it;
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
  // The client may be left transparent only if the dock has really been painted into this bitmap;
  // otherwise there is nothing underneath to show. The same holds for the border below.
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
  // Taking the client out of the clip keeps the border painting from covering the client
  // background just drawn. The clip refers to this local region, so it is removed before the items
  // are painted.
  nc.Subtract(client);
  c.SetClip(&nc);
  c.Brush.Color = ti.BackColor;
  c.Brush.Style = clearNC ? bsClear : bsSolid;
  theme->PaintToolbarNCArea(c, R, ti);
  c.SetClip(nullptr);
  c.Brush.Style = bsSolid;

  // Items, each clipped to its place within the client area.
  for (TZVXItem* it : ShownItems()) {
    TRect r = it->Bounds;
    r.Left = std::max(r.Left, client.Left);
    r.Top = std::max(r.Top, client.Top);
    r.Right = std::min(r.Right, client.Right);
    r.Bottom = std::min(r.Bottom, client.Bottom);
    Region clip(r);
    c.SetClip(&clip);
    TZVXItemInfo info = ItemInfoFor(*it);
    c.Font = ToolbarFont();
    // The colour depends on the item's state and is set after the font, since assigning the font
    // replaces its colour as well.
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
  // The press is ended before MouseUp runs, so whatever the item does there already sees a
  // released toolbar. The local pointer is used once more afterwards, so the item must survive its
  // own MouseUp.
  pressed_ = nullptr;
  pressedInside_ = false;
  it->MouseUp(p, inside);
  InvalidateItem(it);
}

void TZVXToolbar::mouseMoveEvent(QMouseEvent* e) {
  const TPoint p = ToPoint(e->position().toPoint());
  TZVXItem* it = ItemAt(p);
  // While a button is held on an item, moves go to that item alone and others do not light up. It
  // is repainted only when the pointer crosses its edge.
  if (pressed_) {
    const bool inside = it == pressed_;
    if (inside != pressedInside_) {
      pressedInside_ = inside;
      InvalidateItem(pressed_);
    }
    pressed_->MouseMove(p);
    return;
  }
  if (it && it->Selectable())
    Select(it, true);
  else if (selectedByMouse_ && !hasFocus())
    Select(nullptr, true);
  for (TZVXItem* item : ShownItems())
    if (item != it) item->MouseLeave();
  if (it) it->MouseMove(p);
}

void TZVXToolbar::leaveEvent(QEvent*) {
  for (TZVXItem* item : ShownItems()) item->MouseLeave();
  // An item with an open popup stays selected, as the pointer usually leaves the toolbar to enter
  // that popup.
  if (selectedByMouse_ && !hasFocus() && !(selected_ && selected_->PopupOpen())) Select(nullptr, true);
}

void TZVXToolbar::MoveSelection(int step) {
  const std::vector<TZVXItem*> items = ShownItems();
  const int n = int(items.size());
  if (n == 0) return;
  int i = -1;
  for (int k = 0; k < n; ++k)
    if (items[size_t(k)] == selected_) i = k;
  for (int tries = 0; tries < n; ++tries) {
    // Wraps at both ends: with 4 items, 3 steps on to 0 and 0 steps back to (0 - 1 + 4) % 4 = 3.
    // With nothing selected it starts at the end that step comes from. The bound on tries ends the
    // search when no item is selectable.
    i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
    if (items[size_t(i)]->Selectable()) {
      Select(items[size_t(i)], false);
      return;
    }
  }
}

bool TZVXToolbar::StepSelection(int step) {
  const std::vector<TZVXItem*> items = ShownItems();
  const int n = int(items.size());
  int i = -1;
  for (int k = 0; k < n; ++k)
    if (items[size_t(k)] == selected_) i = k;
  // Starts just outside the row, so the first step lands on the first or last item. Unlike
  // MoveSelection this does not wrap: false tells the Tab handling that the focus should leave the
  // toolbar.
  if (i < 0) i = step > 0 ? -1 : n;
  for (i += step; i >= 0 && i < n; i += step)
    if (items[size_t(i)]->Selectable()) {
      Select(items[size_t(i)], false);
      return true;
    }
  return false;
}

void TZVXToolbar::keyPressEvent(QKeyEvent* e) {
  // The selected item sees the key first, so it can take arrows, Tab or Escape for itself by
  // returning true.
  if (selected_ && selected_->KeyPress(e->key(), e->text().toStdString())) return;
  switch (e->key()) {
    case Qt::Key_Left: MoveSelection(-1); return;
    case Qt::Key_Right: MoveSelection(1); return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      // Tab goes through the items and then on to the window's next control.
      const bool forward = e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier);
      if (!StepSelection(forward ? 1 : -1)) {
        Select(nullptr, false);
        QWidget::focusNextPrevChild(forward);
      }
      return;
    }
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
  // With the mouse the click selects; any other way in selects an item so
  // that the focus shows.
  if (e->reason() == Qt::BacktabFocusReason)
    MoveSelection(-1);
  else if (e->reason() != Qt::MouseFocusReason && e->reason() != Qt::PopupFocusReason)
    MoveSelection(1);
}

void TZVXToolbar::focusOutEvent(QFocusEvent* e) {
  // A popup of an item takes the keyboard for a while: the selection stays.
  if (e->reason() == Qt::PopupFocusReason || (selected_ && selected_->PopupOpen())) return;
  Select(nullptr, false);
}

void TZVXToolbar::Dispatch(TMessage& msg) {
  if (msg.Msg != KM_THEMECHANGE) return;
  if (msg.WParam == SCN_AFTER) {
    // Borders, margins and font may differ under the new theme, so a repaint alone would leave the
    // items at their old places.
    Relayout();
  } else if (msg.WParam == SCN_APPACTIVATE || msg.WParam == SCN_APPDEACTIVATE) {
    update();  // IO_APPACTIVE changes on every item
  }
}

}  // namespace zvx
