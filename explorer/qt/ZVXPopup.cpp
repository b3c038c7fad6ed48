// SPDX-License-Identifier: MIT
// The popup window itself: its placement beside the opener, painting,
// mouse and keyboard, and the shadow windows it keeps beside it.
#include "explorer/qt/ZVXPopup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>

#include "explorer/qt/Accessibility.h"
#include "explorer/qt/ZVXShadows.h"
#include "explorer/qt/ZVXToolbar.h"
#include "explorer/qt/ZVXToolbarDetail.h"

namespace zvx {

using namespace toolbar_detail;

// ---- Popup windows -----------------------------------------------------------------------------------

TZVXPopup::TZVXPopup(TZVXDropDownBase* owner, int32_t viewType)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      owner_(owner),
      viewType_(viewType) {
  setObjectName(QString::fromStdString(owner->Name() + "Popup"));
  // Without tracking, Qt sends move events only while a button is held, and the hot line would not
  // follow a free mouse.
  setMouseTracking(true);
  // paintEvent covers the whole window with the bitmap from Render, so Qt need not erase the
  // background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Defined here because the header only declares TZVXShadowWindow; destroying the unique_ptrs in
// shadows_ needs the complete type.
TZVXPopup::~TZVXPopup() { FreeShadows(); }

TPoint TZVXPopup::Border() const {
  TPoint b;
  if (TZVXTheme* theme = CurrentTheme()) theme->QueryViewBorder(viewType_, b);
  // Negative sizes count as 0, so the client area never becomes larger than the window.
  return TPoint{std::max(b.X, 0), std::max(b.Y, 0)};
}

// The opener's rectangle comes in toolbar coordinates and is mapped through the toolbar. Without a
// toolbar the result is empty, which PopupInfo and BuildShadows test for.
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
  // The theme gets the opener relative to the popup's corner, and the + 1 turns QRect's inclusive
  // right and bottom into exclusive edges. An opener at (100,100), 50 by 20, with the popup at
  // (100,119), gives {0, -19, 50, 1}: one row of overlap.
  if (!ir.isEmpty())
    pi.ParentItemRect = TRect{ir.left() - o.x(), ir.top() - o.y(), ir.right() + 1 - o.x(), ir.bottom() + 1 - o.y()};
  return pi;
}

// The order matters: the geometry is set before show(), and shown_ only after it, so the move and
// resize handlers build no shadows until the popup stands in its place.
void TZVXPopup::Open(bool byKeyboard) {
  // Opened by mouse, a starting line that cannot be chosen is dropped. Opened by keyboard with no
  // hot line, the first selectable one is taken, so that Enter has a target.
  if (!byKeyboard && hot_ >= 0 && !LineSelectable(hot_)) hot_ = -1;
  if (byKeyboard && hot_ < 0) hot_ = Neighbour(-1, Qt::Key_Down);
  const QRect ir = ParentScreenRect();
  QScreen* screen = QGuiApplication::screenAt(ir.center());
  // screenAt gives null when the opener's centre lies on no screen. With no screen at all, the
  // empty area makes Placement open below without limits.
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect avail = screen ? screen->availableGeometry() : QRect();
  setGeometry(Placement(ir, avail));
  show();
  shown_ = true;
  BuildShadows();
  raise();
  // The popup belongs where its opener is: it closes when the window moves.
  if (TZVXToolbar* tb = owner_->Toolbar()) {
    openerWindow_ = tb->window();
    openerWindow_->installEventFilter(this);
  }
}

bool TZVXPopup::eventFilter(QObject* watched, QEvent* event) {
  // Only the opener's window counts here. close() leads to hideEvent, which removes this filter
  // again, and the event itself still reaches the window.
  if (watched == openerWindow_ && isVisible() &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Hide))
    close();
  return QWidget::eventFilter(watched, event);
}

// Tries below, then above, then the larger side. On a screen of rows 0 to 599, an opener at top
// 560, 20 high, with an overlap of 1, has 21 rows below and 561 above; a popup 300 high therefore
// goes to y = 261.
QRect TZVXPopup::Placement(const QRect& ir, const QRect& avail) {
  const TPoint b = Border();
  // FitClient may change how many lines a popup shows, so this first call also undoes a smaller
  // fit left by an earlier placement.
  QSize cs = FitClient(kUnlimited);  // whole, as far as the popup's own limit goes
  int w = cs.width() + 2 * b.X, h = cs.height() + 2 * b.Y;
  TZVXTheme* theme = CurrentTheme();
  const int overlap = theme && theme->QueryBooleanMetric(BMT_POPUP_OVERLAPS_PARENT) ? 1 : 0;
  const int belowTop = ir.top() + ir.height() - overlap;  // the popup's top when it opens below
  const int aboveBottom = ir.top() + overlap;             // its bottom (exclusive) when above
  if (avail.isEmpty()) return QRect(ir.left(), belowTop, w, h);
  const int below = avail.bottom() + 1 - belowTop, above = aboveBottom - avail.top();
  int y = belowTop;
  if (h > below) {
    if (h <= above) {
      y = aboveBottom - h;  // flipped above the item
    } else {
      // Room on neither side: the larger one, the popup shrunk to it (a
      // popup that cannot scroll is moved onto the screen instead).
      const bool down = below >= above;
      // FitClient measures the client area alone, so both borders come off the free height first.
      cs = FitClient(std::max(down ? below : above, 0) - 2 * b.Y);
      w = cs.width() + 2 * b.X;
      h = cs.height() + 2 * b.Y;
      y = down ? belowTop : aboveBottom - h;
      // A popup that kept its size may still be too tall. The inner max keeps clamp's upper bound
      // from falling below the lower one, and then the popup's top stays in view rather than its
      // bottom.
      y = std::clamp(y, avail.top(), std::max(avail.bottom() + 1 - h, avail.top()));
    }
  }
  // A popup opened from the chevron at the toolbar's right end lines up with
  // the chevron's right edge, so that it stays over the window.
  const bool fromChevron = viewType_ == PVT_CHEVRONMENU || owner_->Hidden;
  const int want = fromChevron ? ir.left() + ir.width() - w : ir.left();
  // The left limit is applied last and wins when the popup is wider than the screen. Otherwise a
  // popup 200 wide wanting x = 700 on columns 0 to 799 moves to 600.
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

// Returns separators and disabled lines too; the mouse handlers test LineSelectable themselves.
int TZVXPopup::LineAt(const TPoint& p) const {
  const int first = FirstVisibleLine(), end = std::min(first + VisibleLineCount(), LineCount());
  for (int i = first; i < end; ++i)
    if (Inside(LineRect(i), p)) return i;
  return -1;
}

void TZVXPopup::SetHot(int index) {
  // Mouse moves call this again and again for the same line; leaving early saves a repaint and a
  // repeated accessibility notice.
  if (index == hot_) return;
  hot_ = index;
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
  // PaintClient in the concrete popups uses the theme without a test, so it must not be reached
  // without one.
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
  Region inner(client);
  c.SetClip(&inner);
  PaintClient(c, client);
  c.SetClip(nullptr);
  // The border is painted last, clipped to the window minus the client area, so it cannot cover
  // the lines already drawn.
  Region nc(R);
  nc.Subtract(client);
  c.SetClip(&nc);
  // PaintClient had the same canvas and may have changed the brush, so it is set again.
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
  ScrollButtonHover(Inside(ScrollButtonRect(PSB_UP), p) ? -1 : Inside(ScrollButtonRect(PSB_DOWN), p) ? 1 : 0);
  const int i = LineAt(p);
  // Over a gap or a disabled line the previous hot line stays, so the keyboard can go on from it.
  if (i >= 0 && LineSelectable(i)) SetHot(i);
}

void TZVXPopup::leaveEvent(QEvent*) { ScrollButtonHover(0); }

void TZVXPopup::wheelEvent(QWheelEvent* e) {
  // Qt reports 120 per wheel notch, positive when turned away from the user. Two such notches give
  // ScrollBy(-6), six lines towards the top.
  const int steps = e->angleDelta().y() / 120;
  if (steps) ScrollBy(-3 * steps);
}

void TZVXPopup::mousePressEvent(QMouseEvent* e) {
  if (!rect().contains(e->position().toPoint())) {
    close();  // a press outside closes the popup
    return;
  }
  // Only a press that began in the popup arms the release; the release of the click that opened
  // the popup must not choose a line.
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
      for (int k = 0; k < std::max(VisibleLineCount() - 1, 1); ++k) {
        const int n = Neighbour(next, e->key() == Qt::Key_PageUp ? Qt::Key_Up : Qt::Key_Down);
        if (n < 0) break;
        next = n;
      }
      if (next >= 0) SetHot(next);
      return;
    }
    default: {
      // Neighbour gets each remaining key first, since a popup may also navigate with Left and
      // Right. Only a key it answers with -1 goes on to type-ahead.
      const int next = Neighbour(hot_, e->key());
      if (next >= 0) {
        SetHot(next);
        return;
      }
      if (!e->text().isEmpty() && e->text()[0].isLetterOrNumber()) {
        const int i = typeAhead_.Type(e->text(), LineCount(), hot_, [this](int k) {
          return LineSelectable(k) ? LineName(k) : QString();
        });
        if (i >= 0) SetHot(i);
      }
      return;
    }
  }
}

// Every way of closing ends here. shown_ is cleared before CloseUp, so a further hide does not
// report twice, and nothing of the popup is used after that call.
void TZVXPopup::hideEvent(QHideEvent*) {
  FreeShadows();
  if (openerWindow_) openerWindow_->removeEventFilter(this);
  openerWindow_ = nullptr;
  if (shown_) {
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

// Windows and bands are cleared together, so ShadowBands never reports a band that is no longer
// shown.
void TZVXPopup::FreeShadows() {
  shadows_.clear();
  bands_.clear();
}

std::vector<TShadowBand> TZVXPopup::ShadowBands() const { return bands_; }

// Rebuilds from nothing after each move or resize; the early returns below therefore leave the
// popup without shadows.
void TZVXPopup::BuildShadows() {
  FreeShadows();
  TZVXTheme* theme = CurrentTheme();
  if (!theme || viewType_ == PVT_LISTBOX) return;
  const int32_t type = theme->QueryPopupShadowType();
  if (type != PSH_EXCLUDEPARENT && type != PSH_OWN) return;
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
  // The shadow windows were shown after the popup, so it is raised above them again.
  raise();
}

}  // namespace zvx
