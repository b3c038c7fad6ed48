// SPDX-License-Identifier: MIT
#include "explorer/qt/InspectionViews.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "explorer/Palette.h"
#include "explorer/PreviewPainter.h"
#include "explorer/Zoom.h"
#include "explorer/qt/Accessibility.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Png.h"

namespace zvx {
namespace {

// Shows previews of the current theme enlarged, shrunk or beside a second theme, and reads out the
// pixel under the pointer or the pixel cursor. TZoomView works from a painter callback in source
// pixels: it asks for the part in sight, scales it, and lays frozen headers and labels and then
// the cursor on top. TInspector owns the chosen view, zoom and fit; its setters change a field,
// then ShowView renders and hands over a new source, and SyncControls writes the state back to the
// widgets. Positions return through OnHover and OnCursor to ReadAt. The dirty_ flag marks renders
// as stale, and busy_ and syncing_ stop changes the inspector makes itself from looping back.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A rectangle of `src` (parts outside it stay black).
void CopyPart(const Bitmap& src, Bitmap& out, const TRect& part) {
  // A row outside `src` is skipped and leaves `out` as it was, while a column outside is written
  // as 0. PaintLayer limits the right and bottom of the part to the source size before its painter
  // gets here.
  for (int y = 0; y < out.Height(); ++y) {
    const int sy = part.Top + y;
    if (sy < 0 || sy >= src.Height()) continue;
    const uint32_t* in = src.ScanLine(sy);
    uint32_t* line = out.ScanLine(y);
    for (int x = 0; x < out.Width(); ++x) {
      const int sx = part.Left + x;
      line[x] = (sx >= 0 && sx < src.Width()) ? in[sx] : 0;
    }
  }
}

// Right and bottom are exclusive, so two rectangles that share an edge never both claim a point:
// with Left 0 and Right 10, x = 9 is inside and x = 10 is not.
bool Inside(const TRect& r, const TPoint& p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

}  // namespace

// These words are also what ParseExplorerView accepts, and they go into export file names and the
// zoomed view's title, so changing one changes all of these.
const char* ExplorerViewName(ExplorerView view) {
  switch (view) {
    case ExplorerView::Rows: return "rows";
    case ExplorerView::States: return "states";
    case ExplorerView::Compare: return "compare";
    case ExplorerView::Scene: return "scene";
  }
  // Reached only by a value that is none of the enumerators; it keeps the function from ever
  // returning null.
  return "rows";
}

// Compares against ExplorerViewName, so names and parsing cannot drift apart. The match is exact,
// case included, and a new view has to be added to this list before it can be parsed.
std::optional<ExplorerView> ParseExplorerView(const std::string& name) {
  for (ExplorerView v : {ExplorerView::Rows, ExplorerView::States, ExplorerView::Compare, ExplorerView::Scene})
    if (name == ExplorerViewName(v)) return v;
  return std::nullopt;
}

// ---- The zoomed picture ----------------------------------------------------------------------------

namespace {

// Copies `src` to `dst` with its top-left at (dx, dy), only inside `clip`.
void Blit(Bitmap& dst, const Bitmap& src, int dx, int dy, const QRect& clip) {
  // QRect::right() and bottom() name the last pixel inside, hence the + 1 for exclusive ends. With
  // dx = -3, a source 8 wide and a clip from 0 to 99, x runs from 0 to 4 and reads source columns
  // 3 to 7. When nothing overlaps, the end is not above the start and the loops do not run.
  const int x0 = std::max({clip.left(), dx, 0}), x1 = std::min({clip.right() + 1, dx + src.Width(), dst.Width()});
  const int y0 = std::max({clip.top(), dy, 0}), y1 = std::min({clip.bottom() + 1, dy + src.Height(), dst.Height()});
  for (int y = y0; y < y1; ++y) {
    const uint32_t* in = src.ScanLine(y - dy);
    uint32_t* out = dst.ScanLine(y);
    for (int x = x0; x < x1; ++x) out[x] = in[x - dx];
  }
}

// `src` scaled to `w` x `h` with smoothing (for a picture shown smaller).
Bitmap ScaledDown(const Bitmap& src, int w, int h) {
  // A strong reduction can round a side to 0; at least one pixel is kept so that a thin picture
  // still yields a bitmap.
  Bitmap out(std::max(w, 1), std::max(h, 1));
  if (out.Empty() || src.Empty()) return out;
  // RGB32 guarantees one 32-bit word per pixel, which the cast of the scan lines below depends on.
  const QImage scaled = ToQImage(src).scaled(out.Width(), out.Height(), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.Height(); ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(scaled.constScanLine(y));
    uint32_t* line = out.ScanLine(y);
    // Qt fills the top byte of an RGB32 pixel with 0xFF; it is cleared so that the words hold
    // RRGGBB alone.
    for (int x = 0; x < out.Width(); ++x) line[x] = in[x] & 0xFFFFFF;
  }
  return out;
}

}  // namespace

TZoomView::TZoomView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("ZoomView");
  // paintEvent covers the whole viewport from its own surface, so Qt need not erase the background
  // first, which would flicker.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt sends move events only while a button is held, and hovering would give no
  // read-out.
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

// `paint` is kept and called at later paints, so whatever it captures must stay alive and current
// until the next SetSource. The shrunk copy belongs to the old painter and is dropped. A cursor
// beyond the new size moves to the nearest pixel, without a call to OnCursor.
void TZoomView::SetSource(int width, int height, PartPainter paint) {
  srcWidth_ = std::max(width, 0);
  srcHeight_ = std::max(height, 0);
  paint_ = std::move(paint);
  fitted_ = Bitmap();
  if (cursor_ && (cursor_->X >= srcWidth_ || cursor_->Y >= srcHeight_))
    cursor_ = TPoint{std::min(cursor_->X, srcWidth_ - 1), std::min(cursor_->Y, srcHeight_ - 1)};
  // For an empty source the step above has clamped the cursor to -1, so it has to be removed here.
  if (cursor_ && (srcWidth_ == 0 || srcHeight_ == 0)) cursor_.reset();
  UpdateScrollBars();
  viewport()->update();
}

// Returns a whole number whenever it is 1 or more, which is why PaintLayer and SourceAt may cast
// it to int. While fitting, a view 500 wide shows a source 200 wide at 2, not 2.5, and a source
// 1000 wide at 0.5. The result depends on the viewport width, so it can change with a resize.
double TZoomView::Scale() const {
  if (!fit_ || srcWidth_ <= 0) return zoom_;
  const double s = double(std::max(viewport()->width(), 1)) / srcWidth_;
  // A picture narrower than the view is shown at the whole zoom that fits.
  return s >= 1 ? std::clamp(int(s), kMinZoom, kMaxZoom) : s;
}

void TZoomView::SetZoom(int zoom) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (zoom == zoom_) return;
  // Keep the source pixel at the top-left of the view where it was.
  const double old = Scale();
  // The position is turned into source pixels with the old scale before zoom_ changes. Scrolled to
  // 40 at zoom 2, the left source pixel is 20, and at zoom 4 the bar goes to 80.
  const int sx = int(horizontalScrollBar()->value() / old), sy = int(verticalScrollBar()->value() / old);
  zoom_ = zoom;
  // The ranges must grow before the values are set, because a scroll bar cuts a value to its
  // present range.
  UpdateScrollBars();
  horizontalScrollBar()->setValue(int(sx * Scale()));
  verticalScrollBar()->setValue(int(sy * Scale()));
  viewport()->update();
}

// Only the vertical position is carried over, since a fitted picture is no wider than the view and
// leaves nothing to scroll sideways. zoom_ is untouched, so switching fit off returns to it.
void TZoomView::SetFit(bool on) {
  if (on == fit_) return;
  const double old = Scale();
  const int sy = int(verticalScrollBar()->value() / old);
  fit_ = on;
  fitted_ = Bitmap();
  UpdateScrollBars();
  verticalScrollBar()->setValue(int(sy * Scale()));
  viewport()->update();
}

// The width and the bands are in source pixels; FrozenLayers scales them, so they need no update
// when the zoom changes.
void TZoomView::SetFrozen(int labelWidth, std::vector<TRect> bands) {
  labelWidth_ = std::max(labelWidth, 0);
  bands_ = std::move(bands);
  viewport()->update();
}

// Has to run after any change of source, scale or viewport size. A source 300 high at zoom 2 in a
// view 400 high gives a vertical range of 0 to 200; a picture that fits gives 0 to 0. One step is
// eight source pixels, but at least eight screen pixels when shrunk.
void TZoomView::UpdateScrollBars() {
  const QSize vp = viewport()->size();
  const double s = Scale();
  const int w = int(std::lround(srcWidth_ * s)), h = int(std::lround(srcHeight_ * s));
  const int step = std::max(int(s * 8), 8);
  horizontalScrollBar()->setRange(0, std::max(w - vp.width(), 0));
  horizontalScrollBar()->setPageStep(vp.width());
  horizontalScrollBar()->setSingleStep(step);
  verticalScrollBar()->setRange(0, std::max(h - vp.height(), 0));
  verticalScrollBar()->setPageStep(vp.height());
  verticalScrollBar()->setSingleStep(step);
}

// Each layer pairs a clip in view coordinates with an offset into the scaled picture: view pixel p
// shows picture pixel p + offset. The order is the paint order, with the corner last because it
// overlaps both strips, and SourceAt relies on it too.
std::vector<TZoomView::Layer> TZoomView::FrozenLayers() const {
  std::vector<Layer> layers;
  const double s = Scale();
  const int hs = horizontalScrollBar()->value(), vs = verticalScrollBar()->value();
  const int w = viewport()->width(), h = viewport()->height();
  // The header band of the part in sight, when it has scrolled away.
  QRect top;
  int bandOffset = 0;
  // The last match wins, so bands must be listed from top to bottom. At scale 2, bands starting at
  // 0 and 100 lie at 0 and 200; scrolled to 250, the second one sticks. At scroll 0 the first band
  // is still in its own place and no layer is made.
  for (const TRect& b : bands_)
    if (int(b.Top * s) < vs && int(b.Top * s) >= 0) {
      top = QRect(0, 0, w, int(std::ceil((b.Bottom - b.Top) * s)));
      bandOffset = int(b.Top * s);
    }
  if (top.height() >= h / 2) top = QRect();  // never more than half the view
  // The cap at a third of the width leaves room for the picture itself when labels are wide or the
  // zoom is high.
  const int left = std::min(int(std::ceil(labelWidth_ * s)), w / 3);
  if (!top.isEmpty()) layers.push_back({top, QPoint(hs, bandOffset)});
  // With no sideways scroll the labels are already where they belong. Otherwise this layer keeps x
  // at 0 while y follows the scroll, the reverse of the header band.
  if (left > 0 && hs > 0) {
    layers.push_back({QRect(0, 0, left, h), QPoint(0, vs)});
    if (!top.isEmpty()) layers.push_back({QRect(0, 0, left, top.height()), QPoint(0, bandOffset)});
  }
  return layers;
}

// Answers for what is drawn at `p`: over a frozen strip it gives the header or label pixel shown
// there, not the one hidden beneath. Off the picture it returns nothing.
std::optional<TPoint> TZoomView::SourceAt(const QPoint& p) const {
  QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
  for (const Layer& l : FrozenLayers())
    if (l.clip.contains(p)) offset = l.offset;  // the last layer painted is on top
  const double s = Scale();
  if (s >= 1) return ZoomedToSource(TPoint{p.x() + offset.x(), p.y() + offset.y()}, int(s), srcWidth_, srcHeight_);
  const int x = int((p.x() + offset.x()) / s), y = int((p.y() + offset.y()) / s);
  // The sign is tested on the unscaled sums because the cast rounds towards zero: -0.5 would
  // become 0 and pass as the first pixel.
  if (p.x() + offset.x() < 0 || p.y() + offset.y() < 0 || x >= srcWidth_ || y >= srcHeight_) return std::nullopt;
  return TPoint{x, y};
}

// Near edges round down and far edges up, so the result covers each screen pixel the source
// touches and is at least 1 by 1. At zoom 4 scrolled to 10, source column 5 gives left 10 and
// width 4. It follows the main scroll position and ignores frozen layers.
QRect TZoomView::ViewRect(const TRect& r) const {
  const double s = Scale();
  const int hs = horizontalScrollBar()->value(), vs = verticalScrollBar()->value();
  const int l = int(std::floor(r.Left * s)) - hs, t = int(std::floor(r.Top * s)) - vs;
  return QRect(l, t, std::max(int(std::ceil(r.Right * s)) - hs - l, 1), std::max(int(std::ceil(r.Bottom * s)) - vs - t, 1));
}

void TZoomView::PaintLayer(const QRect& clip, const QPoint& offset) {
  const double s = Scale();
  if (!paint_ || clip.isEmpty()) return;
  if (s >= 1) {
    const int z = int(s);
    // The source pixels in sight, whole pixels only.
    const int ox = offset.x() + clip.left(), oy = offset.y() + clip.top();
    // The start rounds down and the end up, so pixels cut by the clip's edge are included. With z
    // = 3, ox = 10 and a width of 20, Left is 3 and Right is 10, covering picture columns 9 to 29.
    // Blit then places the part at -1 and trims the overhang.
    const TRect part{ox / z, oy / z, std::min((ox + clip.width() + z - 1) / z, srcWidth_),
                     std::min((oy + clip.height() + z - 1) / z, srcHeight_)};
    // The clip can lie wholly beyond the picture's right or bottom edge; the workspace colour
    // stays there.
    if (part.Right <= part.Left || part.Bottom <= part.Top) return;
    // Just the part in sight is painted and enlarged, so the cost follows the size of the view and
    // not that of the picture. part_ is a scratch bitmap used again by each layer.
    part_.SetSize(part.Right - part.Left, part.Bottom - part.Top);
    paint_(part_, part);
    Blit(surface_, ZoomBitmap(part_, z), part.Left * z - offset.x(), part.Top * z - offset.y(), clip);
    return;
  }
  // Shown smaller: the whole picture is scaled once per change.
  if (fitted_.Empty()) {
    Bitmap whole(srcWidth_, srcHeight_);
    if (whole.Empty()) return;
    paint_(whole, TRect{0, 0, srcWidth_, srcHeight_});
    // The size is rounded as in UpdateScrollBars, so the picture ends where the scroll range ends.
    // The frozen layers draw from this same copy; SetSource, SetFit and a resize while fitting
    // discard it.
    fitted_ = ScaledDown(whole, int(std::lround(srcWidth_ * s)), int(std::lround(srcHeight_ * s)));
  }
  Blit(surface_, fitted_, -offset.x(), -offset.y(), clip);
}

// Composes everything on surface_ and copies that to the screen once, so half-drawn layers are not
// seen. It repaints the whole viewport whatever region the event names.
void TZoomView::paintEvent(QPaintEvent*) {
  ++Paints;
  const int w = viewport()->width(), h = viewport()->height();
  if (surface_.Width() != w || surface_.Height() != h) surface_.SetSize(w, h);
  if (surface_.Empty()) return;
  surface_.Fill(ColorRefToPixel(ColorToRGB(clAppWorkSpace)));
  const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
  PaintLayer(QRect(0, 0, w, h), scroll);
  // Has to follow the main picture, as the strips cover parts of it.
  for (const Layer& l : FrozenLayers()) PaintLayer(l.clip, l.offset);
  if (cursor_) {
    // A black frame with a white one inside: it shows on any colour.
    const QRect r = ViewRect(TRect{cursor_->X, cursor_->Y, cursor_->X + 1, cursor_->Y + 1}).adjusted(-2, -2, 2, 2);
    Canvas& c = surface_.GetCanvas();
    // The rectangle was widened by two pixels on each side to keep both frames off the pixel being
    // marked. TRect ends are exclusive and QRect ends are not, hence + 1 on the outer frame and
    // none on the inner, which lies one pixel further in.
    TRect outer{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    TRect inner{r.left() + 1, r.top() + 1, r.right(), r.bottom()};
    FrameRectColor(c.Handle(), outer, clBlack, false);
    FrameRectColor(c.Handle(), inner, clWhite, false);
  }
  QPainter p(viewport());
  DrawBitmap(p, 0, 0, surface_);
}

void TZoomView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The fitted scale follows the viewport width, so the shrunk copy no longer has the right size.
  // At a fixed zoom the scale does not depend on the viewport.
  if (fit_) fitted_ = Bitmap();
  UpdateScrollBars();
}

void TZoomView::mouseMoveEvent(QMouseEvent* e) {
  if (OnHover) OnHover(SourceAt(e->position().toPoint()));
}

void TZoomView::mousePressEvent(QMouseEvent* e) {
  // A click puts the pixel cursor on the pixel.
  if (e->button() == Qt::LeftButton)
    if (const auto p = SourceAt(e->position().toPoint())) SetCursor(*p);
  // A press outside the picture leaves the cursor where it is, and the base class gets the event
  // in either case.
  QAbstractScrollArea::mousePressEvent(e);
}

void TZoomView::leaveEvent(QEvent*) {
  // Tells the listener that the pointer points at nothing; the inspector then goes back to the
  // pixel cursor, if there is one.
  if (OnHover) OnHover(std::nullopt);
}

// The one way the cursor is placed by click, key or toggle, so callers may pass positions outside
// the picture. OnCursor is told of removal as well, with an empty value.
void TZoomView::SetCursor(std::optional<TPoint> at) {
  // Must come before the clamp: with an empty source the upper bound would be -1, and std::clamp
  // is undefined when its bounds are reversed.
  if (at && (srcWidth_ <= 0 || srcHeight_ <= 0)) at.reset();
  if (at) at = TPoint{std::clamp(at->X, 0, srcWidth_ - 1), std::clamp(at->Y, 0, srcHeight_ - 1)};
  cursor_ = at;
  if (cursor_) EnsureCursorVisible();
  viewport()->update();
  // Runs before the accessibility notice below, so the inspector has already put the new text into
  // Readout when assistive tools hear of the move.
  if (OnCursor) OnCursor(cursor_);
  if (cursor_)
    for (size_t i = 0; i < Regions.size(); ++i)
      if (Inside(Regions[i].rect, *cursor_)) NotifyAccessibleFocus(this, int(i));
}

void TZoomView::ToggleCursor() {
  if (cursor_) {
    SetCursor(std::nullopt);
    return;
  }
  // The first whole pixel in sight below and right of the frozen parts.
  const double s = Scale();
  // At scale 4, scrolled to 10 with nothing frozen, 10 / 4 = 2.5 rounds up to column 3, as column
  // 2 is cut by the edge. If that lies past the end of a small picture, SetCursor pulls it back
  // in.
  const QSize frozen = FrozenSize();
  SetCursor(TPoint{int(std::ceil((horizontalScrollBar()->value() + frozen.width()) / s)),
                   int(std::ceil((verticalScrollBar()->value() + frozen.height()) / s))});
}

// Tells the layers apart by their span: one as high as the viewport is the label strip, one as
// wide is the header band. The corner is neither and adds nothing.
QSize TZoomView::FrozenSize() const {
  QSize size(0, 0);
  for (const Layer& l : FrozenLayers()) {
    if (l.clip.height() == viewport()->height()) size.setWidth(std::max(size.width(), l.clip.width()));
    if (l.clip.width() == viewport()->width()) size.setHeight(std::max(size.height(), l.clip.height()));
  }
  return size;
}

// Needs cursor_ to be set, which SetCursor checks before calling.
void TZoomView::EnsureCursorVisible() {
  const QRect r = ViewRect(TRect{cursor_->X, cursor_->Y, cursor_->X + 1, cursor_->Y + 1});
  const int fx = FrozenSize().width(), fy = FrozenSize().height();
  const int w = viewport()->width(), h = viewport()->height();
  QScrollBar* hb = horizontalScrollBar();
  QScrollBar* vb = verticalScrollBar();
  // Scrolls by the least amount that brings the pixel clear. With labels 60 wide, a pixel at 50
  // scrolls back by 10. In a view 100 wide, a right edge at 105 scrolls on by 6 and ends at 99,
  // the last column.
  if (r.left() < fx) hb->setValue(hb->value() + r.left() - fx);
  else if (r.right() >= w) hb->setValue(hb->value() + r.right() + 1 - w);
  if (r.top() < fy) vb->setValue(vb->value() + r.top() - fy);
  else if (r.bottom() >= h) vb->setValue(vb->value() + r.bottom() + 1 - h);
}

void TZoomView::keyPressEvent(QKeyEvent* e) {
  // With the cursor on, the arrows move it; otherwise they scroll.
  if (cursor_) {
    // Steps past the edge are allowed here because SetCursor clamps them: from column 3, Shift
    // with Left ends at column 0.
    const int step = e->modifiers() & Qt::ShiftModifier ? 8 : 1;
    TPoint p = *cursor_;
    switch (e->key()) {
      case Qt::Key_Left: p.X -= step; break;
      case Qt::Key_Right: p.X += step; break;
      case Qt::Key_Up: p.Y -= step; break;
      case Qt::Key_Down: p.Y += step; break;
      // Escape is consumed only while there is a cursor to remove; otherwise it goes to the base
      // class.
      case Qt::Key_Escape: SetCursor(std::nullopt); return;
      default: QAbstractScrollArea::keyPressEvent(e); return;
    }
    SetCursor(p);
    return;
  }
  QAbstractScrollArea::keyPressEvent(e);
}

// ---- The inspector ------------------------------------------------------------------------------------

TInspector::TInspector(TfrmZVXThemeExplorer& window) : QObject(&window), window_(window), list_(window.DrawListBox()) {
  // The panel is looked up by its object name and used without a test, so the window must have
  // built it before the inspector is created.
  QWidget* panel = window.findChild<QWidget*>("panPreview");
  zoomView_ = new TZoomView(panel);
  zoomView_->hide();
  if (panel->layout()) panel->layout()->addWidget(zoomView_);  // in the list's place when shown
  zoomView_->OnHover = [this](std::optional<TPoint> p) {
    // Away from the picture, the read-out goes back to the pixel cursor.
    if (!p) p = zoomView_->Cursor();
    if (p) {
      ReadAt(*p);
    } else {
      readout_.clear();
      probeText_.clear();
      SyncControls();
    }
  };
  // Moving the cursor and hovering share one handler; whichever happened last decides the
  // read-out.
  zoomView_->OnCursor = zoomView_->OnHover;
  overlay_ = new QLabel(panel);
  overlay_->setObjectName("lblPixelReadout");
  overlay_->setAutoFillBackground(true);
  // The label lies over the bottom of the picture. If it took mouse events, the pixels beneath
  // could not be pointed at or clicked.
  overlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
  overlay_->hide();
  listViewport_ = list_->viewport();
  list_->viewport()->setMouseTracking(true);
  listViewport_->installEventFilter(this);

  BuildViewBar();
  BuildPalettePage();
  // Must follow BuildViewBar, whose widgets it writes to without testing them.
  SyncControls();
}

TInspector::~TInspector() = default;

void TInspector::BuildViewBar() {
  // Above the picture: what is shown, at which zoom, on which desktop; the
  // compare partner while comparing.
  QWidget* panel = window_.findChild<QWidget*>("panPreview");
  viewBar_ = new QWidget(panel);
  viewBar_->setObjectName("panViewBar");
  auto* rows = new QVBoxLayout(viewBar_);
  rows->setContentsMargins(0, 0, 0, 4);
  rows->setSpacing(2);
  const auto newRow = [](QVBoxLayout* into) {
    auto* row = new QHBoxLayout();
    row->setSpacing(3);
    row->setContentsMargins(0, 0, 0, 0);
    into->addLayout(row);
    return row;
  };
  // A buddy label also serves assistive tools as the control's name; controls without one, such as
  // the Fit button, set an accessible name instead.
  const auto label = [](const char* text, QWidget* parent, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
  };

  QHBoxLayout* first = newRow(rows);
  cbView_ = new QComboBox(viewBar_);
  cbView_->setObjectName("cbView");
  // The order must be that of ExplorerView, because the index is cast to the enumeration here and
  // back in SyncControls.
  cbView_->addItems({"rows", "states", "compare", "scene"});
  cbView_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  first->addWidget(label("View", viewBar_, cbView_));
  first->addWidget(cbView_, 1);
  // Connected after the items are added, since adding the first one selects it and would count as
  // a choice. Later changes made by SyncControls are told apart by syncing_.
  QObject::connect(cbView_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!syncing_ && i >= 0) SetView(ExplorerView(i));
  });
  seZoom_ = new QSpinBox(viewBar_);
  seZoom_->setObjectName("seZoom");
  seZoom_->setRange(kMinZoom, kMaxZoom);
  seZoom_->setSuffix("x");
  first->addWidget(label("Zoom", viewBar_, seZoom_));
  first->addWidget(seZoom_);
  QObject::connect(seZoom_, &QSpinBox::valueChanged, this, [this](int v) {
    if (!syncing_) SetZoom(v);
  });
  btnFit_ = new QToolButton(viewBar_);
  btnFit_->setObjectName("btnFitWidth");
  btnFit_->setText("Fit");
  btnFit_->setToolTip("Fit the picture to the width of the view");
  btnFit_->setAccessibleName("Fit to width");
  btnFit_->setCheckable(true);
  btnFit_->setFocusPolicy(Qt::StrongFocus);
  first->addWidget(btnFit_);
  QObject::connect(btnFit_, &QToolButton::toggled, this, [this](bool on) {
    if (!syncing_) SetFit(on);
  });

  QHBoxLayout* second = newRow(rows);
  cbDesktop_ = new QComboBox(viewBar_);
  cbDesktop_->setObjectName("cbViewDesktop");
  cbDesktop_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbDesktop_->setMinimumContentsLength(8);
  second->addWidget(label("Desktop", viewBar_, cbDesktop_));
  second->addWidget(cbDesktop_, 1);
  // The same lines as the toolbar's picker, chosen as there.
  QObject::connect(cbDesktop_, &QComboBox::activated, this, [this](int i) {
    // The window's own picker carries out the change. The sync afterwards shows the line that
    // picker ended on, even if it is not the one chosen here.
    if (!syncing_ && i >= 0) window_.cbiEnvironment()->ChooseItem(i);
    SyncControls();
  });
  auto* save = new QToolButton(viewBar_);
  save->setObjectName("btnExport");
  save->setText("Save...");
  save->setToolTip("Save the view as PNG (Ctrl+S)");
  save->setAccessibleName("Save view");
  save->setAutoRaise(true);  // flat until pointed at, as a toolbar's button
  save->setFocusPolicy(Qt::StrongFocus);
  second->addWidget(save);
  QObject::connect(save, &QToolButton::clicked, this, [this] { ExportInteractive(); });

  compareBar_ = new QWidget(viewBar_);
  compareBar_->setObjectName("panCompare");
  auto* compareRows = new QVBoxLayout(compareBar_);
  compareRows->setContentsMargins(0, 0, 0, 0);
  compareRows->setSpacing(2);
  rows->addWidget(compareBar_);
  QHBoxLayout* third = newRow(compareRows);
  cbCompareWith_ = new QComboBox(compareBar_);
  cbCompareWith_->setObjectName("cbCompareWith");
  for (const std::string& t : RegisteredThemeList().Items) cbCompareWith_->addItem(Q(t));
  cbCompareWith_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbCompareWith_->setMinimumContentsLength(6);
  third->addWidget(label("With", compareBar_, cbCompareWith_));
  third->addWidget(cbCompareWith_, 1);
  cbCompareEnv_ = new QComboBox(compareBar_);
  cbCompareEnv_->setObjectName("cbCompareEnv");
  cbCompareEnv_->setAccessibleName("Compare on desktop");
  cbCompareEnv_->addItem("(same desktop)");
  for (const std::string& n : Environment::Names()) cbCompareEnv_->addItem(Q(n));
  cbCompareEnv_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbCompareEnv_->setMinimumContentsLength(6);
  third->addWidget(cbCompareEnv_, 1);
  const auto compareChanged = [this](int) {
    if (syncing_) return;
    const std::string theme = cbCompareWith_->currentText().toStdString();
    // Index 0 is "(same desktop)" and stands for no name. Theme Foo with desktop Bar gives
    // "Foo@Bar", and with index 0 just "Foo".
    const std::string env = cbCompareEnv_->currentIndex() > 0 ? cbCompareEnv_->currentText().toStdString() : "";
    SetCompareWith(env.empty() ? theme : theme + "@" + env);
  };
  QObject::connect(cbCompareWith_, &QComboBox::currentIndexChanged, this, compareChanged);
  QObject::connect(cbCompareEnv_, &QComboBox::currentIndexChanged, this, compareChanged);
  QHBoxLayout* fourth = newRow(compareRows);
  chkMarkDifferences_ = new QCheckBox("Mark differences", compareBar_);
  chkMarkDifferences_->setObjectName("chkMarkDifferences");
  fourth->addWidget(chkMarkDifferences_);
  QObject::connect(chkMarkDifferences_, &QCheckBox::toggled, this, [this](bool on) {
    if (!syncing_) SetMarkDifferences(on);
  });
  chkCompareScenes_ = new QCheckBox("Scenes", compareBar_);
  chkCompareScenes_->setObjectName("chkCompareScenes");
  fourth->addWidget(chkCompareScenes_);
  fourth->addStretch(1);
  QObject::connect(chkCompareScenes_, &QCheckBox::toggled, this, [this](bool on) {
    if (!syncing_) SetCompareScenes(on);
  });
  compareBar_->hide();

  // First in the panel, above the list and the zoomed view; first in the
  // tab order too, so that Tab reaches the picture right after it.
  if (auto* layout = qobject_cast<QBoxLayout*>(panel->layout())) {
    layout->setSpacing(0);
    layout->insertWidget(0, viewBar_);
  }
  // Each call places its second widget right after its first, so the chain has to be built from
  // front to back.
  QWidget::setTabOrder(btnFit_, cbDesktop_);
  QWidget::setTabOrder(cbDesktop_, save);
  QWidget::setTabOrder(save, cbCompareWith_);
  QWidget::setTabOrder(cbCompareWith_, cbCompareEnv_);
  QWidget::setTabOrder(cbCompareEnv_, chkMarkDifferences_);
  QWidget::setTabOrder(chkMarkDifferences_, chkCompareScenes_);
  QWidget::setTabOrder(chkCompareScenes_, list_);
  QWidget::setTabOrder(list_, zoomView_);
}

void TInspector::BuildPalettePage() {
  // What the theme answers, one line each: the query, then its value; a
  // colour with its swatch and full RRGGBB.
  palettePage_ = new QWidget();
  palettePage_->setObjectName("tsInspect");
  // Its letter is one that the option pages' labels leave free.
  window_.PageControl1()->addTab(palettePage_, "Answe&rs");
  auto* layout = new QVBoxLayout(palettePage_);
  layout->setContentsMargins(4, 4, 4, 4);
  answers_ = new QTreeWidget(palettePage_);
  answers_->setObjectName("tvAnswers");
  answers_->setAccessibleName("What the theme answers");
  answers_->setColumnCount(2);
  answers_->setHeaderLabels({"Answer", "Value"});
  answers_->setRootIsDecorated(true);
  answers_->setUniformRowHeights(true);
  answers_->setIconSize(QSize(20, 12));
  // The values whole; the queries take the rest, shortened at the left (the
  // group names the query, the end of a line its argument).
  answers_->header()->setStretchLastSection(false);
  answers_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  answers_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  answers_->header()->setMinimumSectionSize(60);
  answers_->setTextElideMode(Qt::ElideLeft);
  layout->addWidget(answers_);
  // The page is filled when it comes to the front, so theme changes cost nothing here while
  // another tab is shown.
  QObject::connect(window_.PageControl1(), &QTabWidget::currentChanged, this, [this] { UpdatePalette(); });
}

// Reads rowsImage_, grid_ and comparison_, so ShowView calls it after rendering. A region's
// position in the list is the index SetCursor reports for accessibility.
void TInspector::DescribeView() {
  // The picture's named parts, and what stays in place while it scrolls.
  std::vector<ViewRegion> regions;
  int labelWidth = 0;
  std::vector<TRect> bands;
  const auto rowName = [](int row) { return std::string(PreviewRowNames()[size_t(row)]); };
  switch (view_) {
    case ExplorerView::Rows: {
      // ReadAt works out the row height in the same way; the two must agree, or the named region
      // and the read-out would differ. The minimum of 1 also keeps its division valid.
      const int ih = std::max(ListItemHeight(window_.Options().seiPreviewHeight, kListItemHeight), 1);
      for (int r = 0; r < kPreviewRowCount; ++r)
        regions.push_back({TRect{0, r * ih, rowsImage_.Width(), (r + 1) * ih}, rowName(r)});
      break;
    }
    case ExplorerView::States:
      for (const StateGridCell& c : grid_.cells) {
        const GridSection& s = StateGridSections()[size_t(c.section)];
        std::string name = rowName(c.row);
        if (!s.lines[size_t(c.line)].sets.empty()) {
          name += " (";
          for (size_t i = 0; i < s.lines[size_t(c.line)].sets.size(); ++i)
            name += (i ? ", " : "") + s.lines[size_t(c.line)].sets[i];
          name += ")";
        }
        regions.push_back({c.rect, name + ", " + s.columns[size_t(c.column)].label});
      }
      labelWidth = kStateLabelWidth;
      bands = grid_.bands;
      break;
    case ExplorerView::Compare: {
      const std::string names[] = {"A: " + window_.Options().cbiThemes, "B: " + compareWith_.Label(), "difference"};
      for (int i = 0; i < 3; ++i)
        if (comparison_.panels[i].Right > comparison_.panels[i].Left) regions.push_back({comparison_.panels[i], names[i]});
      break;
    }
    case ExplorerView::Scene: break;
  }
  zoomView_->Regions = std::move(regions);
  zoomView_->Title = std::string("Preview: ") + ExplorerViewName(view_);
  // For views without labels or bands this passes 0 and an empty list, which clears what the state
  // grid had frozen.
  zoomView_->SetFrozen(labelWidth, std::move(bands));
}

void TInspector::Changed() {
  // Without this return, drawing the second theme on its desktop would lead back here and start
  // another comparison inside the first.
  if (busy_) return;  // the compare view's own switch of desktop
  dirty_ = true;
  paletteDirty_ = true;
  // At plain rows the list itself is on show and there is nothing to render, so dirty_ stays set
  // for later.
  if (view_ != ExplorerView::Rows || zoom_ != 1 || fit_) ShowView();
  UpdatePalette();
  SyncControls();
}

std::vector<int> TInspector::AllRows() const {
  std::vector<int> rows;
  for (int i = 0; i < kPreviewRowCount; ++i) rows.push_back(i);
  return rows;
}

// Kept at 1 or more so that a list with no width yet still gives a picture that can be rendered.
int TInspector::RowsWidth() const { return std::max(window_.Painter().ListClientWidth(), 1); }

void TInspector::UpdateCompare() {
  ++CompareRenders;
  const ExplorerOptions& o = window_.Options();
  const std::vector<int> rows = AllRows();
  const int w = RowsWidth();
  const auto paint = [&](TZVXTheme* t) { return compareScenes_ ? PaintScene(t) : RenderPreview(o, rows, w, false, t); };
  // A is painted on the present desktop, outside the guarded stretch; only B needs the switch to
  // another one.
  const Bitmap a = paint(CurrentTheme());
  busy_ = true;
  Bitmap b;
  try {
    b = RenderOnTarget(compareWith_, paint);
  } catch (...) {
    // If busy_ stayed set after a failure, Changed would ignore every later change. The previous
    // comparison_ is kept in that case.
    busy_ = false;
    throw;
  }
  busy_ = false;
  comparison_ = ComposeComparison(a, o.cbiThemes, b, compareWith_.Label(), markDiff_);
}

// Gives the full view at its natural size. Rows and states are rendered on each call, while the
// comparison and the scene are reused until dirty_ is set. SetView sets it, so the two can share
// one flag.
Bitmap TInspector::ViewImage() {
  const ExplorerOptions& o = window_.Options();
  switch (view_) {
    case ExplorerView::Rows: return RenderPreview(o, AllRows(), RowsWidth(), false, CurrentTheme());
    case ExplorerView::States: return RenderStateGrid(o, CurrentTheme(), kStateCellWidth);
    case ExplorerView::Compare:
      if (dirty_) {
        UpdateCompare();
        dirty_ = false;
      }
      return comparison_.image;
    case ExplorerView::Scene:
      if (dirty_ || scene_.Image().Empty()) {
        scene_ = RecordScene(CurrentTheme());
        dirty_ = false;
      }
      return scene_.Image();
  }
  return Bitmap();
}

// The whole view, not just the part scrolled into sight, enlarged by zoom_; fitting has no
// influence on it.
Bitmap TInspector::CurrentImage() { return ZoomBitmap(ViewImage(), zoom_); }

bool TInspector::Export(const std::string& path, std::string* error) {
  Bitmap image = CurrentImage();
  if (image.Empty()) {
    if (error) *error = "the view is empty";
    return false;
  }
  return WritePng(std::move(image), path, error);
}

// With theme "My Theme", desktop "desk", the states view and zoom 2 the result is
// "My_Theme-desk-states-2x.png". A character of several bytes becomes several underscores where
// its bytes are not letters in the current locale. The cast matters because isalnum is undefined
// for negative values.
std::string TInspector::ExportFileName() const {
  std::string name = window_.Options().cbiThemes + "-" + CurrentEnvironment().name + "-" + ExplorerViewName(view_) +
                     "-" + std::to_string(zoom_) + "x";
  // Only characters that every file system and shell takes as they are.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') c = '_';
  return name + ".png";
}

void TInspector::ExportInteractive() {
  QString folder = exportFolder_;
  // The remembered folder may have been removed since the last save, so it is tested again before
  // falling back to Pictures and then to the home folder.
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  const QString proposed = QDir(folder).filePath(Q(ExportFileName()));
  const QString file = QFileDialog::getSaveFileName(&window_, "Save view", proposed, "PNG (*.png)");
  // An empty name means the dialog was cancelled; the remembered folder then stays as it was.
  if (file.isEmpty()) return;
  exportFolder_ = QFileInfo(file).absolutePath();
  std::string error;
  if (!Export(file.toStdString(), &error))
    QMessageBox::warning(&window_, "Save view", Q("Cannot save the view: " + error));
}

// Chooses between the real list and the zoomed view and renders for the latter. The painters read
// member images at paint time, so each new render must be followed by SetSource, as here, for the
// size and the shrunk copy to match.
void TInspector::ShowView() {
  if (view_ == ExplorerView::Rows && zoom_ == 1 && !fit_) {
    zoomView_->hide();
    list_->show();
    return;
  }
  const ExplorerOptions& o = window_.Options();
  switch (view_) {
    case ExplorerView::Rows:
      rowsImage_ = RenderPreview(o, AllRows(), RowsWidth(), false, CurrentTheme());
      zoomView_->SetSource(rowsImage_.Width(), rowsImage_.Height(),
                           [this](Bitmap& out, const TRect& part) { CopyPart(rowsImage_, out, part); });
      break;
    case ExplorerView::States:
      grid_ = LayoutStateGrid(o, kStateCellWidth);
      zoomView_->SetSource(grid_.width, grid_.height, [this](Bitmap& out, const TRect& part) {
        // The grid is never stored as an image; its origin is shifted so that the part's corner
        // falls on pixel 0,0. A part starting at (120, 40) is painted with the origin at (-120,
        // -40).
        PaintStateGrid(out.GetCanvas(), TPoint{-part.Left, -part.Top}, grid_, CurrentTheme(), part);
      });
      break;
    case ExplorerView::Compare:
      UpdateCompare();
      zoomView_->SetSource(comparison_.image.Width(), comparison_.image.Height(),
                           [this](Bitmap& out, const TRect& part) { CopyPart(comparison_.image, out, part); });
      break;
    case ExplorerView::Scene:
      // Recorded anew on every change of theme, desktop or options.
      scene_ = RecordScene(CurrentTheme());
      zoomView_->SetSource(scene_.Image().Width(), scene_.Image().Height(),
                           [this](Bitmap& out, const TRect& part) { CopyPart(scene_.Image(), out, part); });
      break;
  }
  dirty_ = false;
  DescribeView();
  // Follows SetSource, because the scroll ranges are computed from the new size. Both setters
  // return at once when their value is unchanged, which keeps the scroll position across a redraw.
  zoomView_->SetZoom(zoom_);
  zoomView_->SetFit(fit_);
  list_->hide();
  zoomView_->show();
  zoomView_->viewport()->update();
}

void TInspector::SetView(ExplorerView view) {
  if (view == view_) return;
  view_ = view;
  dirty_ = true;
  // The probe text and its tooltip come from the scene and would be wrong over any other view.
  probeText_.clear();
  zoomView_->viewport()->setToolTip(QString());
  ShowView();
  SyncControls();
}

bool TInspector::SetCompareWith(const std::string& target) {
  try {
    // The assignment happens only if parsing succeeds, so a refused target leaves the former
    // partner in place. Exceptions other than OptionError pass on to the caller.
    compareWith_ = ParseThemeTarget(target);
  } catch (const OptionError&) {
    return false;
  }
  dirty_ = true;
  if (view_ == ExplorerView::Compare) ShowView();
  SyncControls();
  return true;
}

void TInspector::SetMarkDifferences(bool on) {
  if (on == markDiff_) return;
  markDiff_ = on;
  dirty_ = true;
  if (view_ == ExplorerView::Compare) ShowView();
  SyncControls();
}

void TInspector::SetCompareScenes(bool on) {
  if (on == compareScenes_) return;
  compareScenes_ = on;
  dirty_ = true;
  if (view_ == ExplorerView::Compare) ShowView();
  SyncControls();
}

void TInspector::SetZoom(int zoom) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  // Asking for the present zoom still counts while fitting: with zoom_ at 3 and fit on, SetZoom(3)
  // switches fit off.
  if (zoom == zoom_ && !fit_) return;
  zoom_ = zoom;
  fit_ = false;  // a zoom step ends fitting
  ShowView();
  SyncControls();
}

void TInspector::SetFit(bool on) {
  if (on == fit_) return;
  // zoom_ is kept for when fitting ends. Fitting also brings up the zoomed view for plain rows at
  // zoom 1, where the list would otherwise be shown.
  fit_ = on;
  ShowView();
  SyncControls();
}

void TInspector::TogglePixelCursor() {
  if (!zoomView_->isVisible()) return;
  zoomView_->ToggleCursor();
}

bool TInspector::CopyCursorColor() {
  const auto& at = zoomView_->Cursor();
  if (!zoomView_->isVisible() || !at) return false;
  // Read anew because readRgb_ may hold the pixel last hovered over and not the one under the
  // cursor.
  ReadAt(*at);
  QGuiApplication::clipboard()->setText(Q(HexRGB(readRgb_)));
  return true;
}

// `p` is in source pixels of the current view. Each case finds the colour and, where it can, a
// named part and the position inside it; outside such a part the position stays that of the whole
// picture.
void TInspector::ReadAt(const TPoint& p) {
  const ExplorerOptions& o = window_.Options();
  std::string where;
  TPoint local = p;
  uint32_t rgb = 0;
  switch (view_) {
    case ExplorerView::Rows: {
      if (rowsImage_.Empty()) rowsImage_ = RenderPreview(o, AllRows(), RowsWidth(), false, CurrentTheme());
      const int ih = std::max(ListItemHeight(o.seiPreviewHeight, kListItemHeight), 1);
      const int row = p.Y / ih;
      if (row >= 0 && row < kPreviewRowCount) where = std::string(PreviewRowNames()[size_t(row)]);
      // With rows 20 high, y = 47 falls in row 2 and becomes y = 7 within it.
      local.Y = p.Y - row * ih;
      rgb = rowsImage_.PixelAt(p.X, p.Y);
      break;
    }
    case ExplorerView::States: {
      // The grid has no stored image to look into, so this one pixel is painted on demand, using
      // the same origin shift as the view.
      Bitmap pixel(1, 1);
      PaintStateGrid(pixel.GetCanvas(), TPoint{-p.X, -p.Y}, grid_, CurrentTheme(), TRect{p.X, p.Y, p.X + 1, p.Y + 1});
      rgb = pixel.PixelAt(0, 0);
      for (const StateGridCell& c : grid_.cells)
        if (Inside(c.rect, p)) {
          const GridSection& s = StateGridSections()[size_t(c.section)];
          where = std::string(PreviewRowNames()[size_t(c.row)]) + " [" + s.columns[size_t(c.column)].label + "]";
          local = TPoint{p.X - c.rect.Left, p.Y - c.rect.Top};
        }
      break;
    }
    case ExplorerView::Compare: {
      rgb = comparison_.image.PixelAt(p.X, p.Y);
      const char* names[] = {"A", "B", "difference"};
      for (int i = 0; i < 3; ++i)
        if (Inside(comparison_.panels[i], p)) {
          where = names[i];
          local = TPoint{p.X - comparison_.panels[i].Left, p.Y - comparison_.panels[i].Top};
        }
      break;
    }
    case ExplorerView::Scene: {
      if (scene_.Image().Empty()) scene_ = RecordScene(CurrentTheme());
      const SceneProbe probe = scene_.Probe(p.X, p.Y);
      rgb = scene_.Image().PixelAt(p.X, p.Y);
      where = probe.Operation + (probe.Part.empty() ? "" : ": " + probe.Part);
      probeText_ = probe.Text();
      zoomView_->viewport()->setToolTip(Q(probeText_));
      break;
    }
  }
  Bitmap one(1, 1);
  // The colour goes through a one-pixel bitmap so that every view uses the same ReadPixel and
  // ReadoutText path, wherever the pixel came from.
  one.SetPixelAt(0, 0, rgb);
  readRgb_ = rgb & 0xFFFFFF;
  const std::string text = ReadoutText(ReadPixel(one, TPoint{0, 0}), local);
  readout_ = where.empty() ? text : where + "  " + text;
  SyncControls();
}

bool TInspector::eventFilter(QObject* watched, QEvent* event) {
  if (watched == listViewport_) {
    if (event->type() == QEvent::MouseMove) {
      // The list at zoom 1: the pixel as the list shows it, in its row.
      const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
      const int ih = std::max(list_->ItemHeight(), 1);
      // The list scrolls by whole rows: with rows 20 high and row 3 on top, y = 47 is row 5, and
      // 47 % 20 gives y = 7 inside it.
      const int row = list_->TopIndex() + pos.y() / ih;
      const Bitmap& s = list_->Surface();
      if (row >= 0 && row < kPreviewRowCount && pos.x() >= 0 && pos.x() < s.Width() && pos.y() < s.Height()) {
        Bitmap one(1, 1);
        one.SetPixelAt(0, 0, s.PixelAt(pos.x(), pos.y()));
        readout_ = std::string(PreviewRowNames()[size_t(row)]) + "  " +
                   ReadoutText(ReadPixel(one, TPoint{0, 0}), TPoint{pos.x(), pos.y() % ih});
      } else {
        readout_.clear();
      }
      SyncControls();
    } else if (event->type() == QEvent::Leave) {
      readout_.clear();
      SyncControls();
    }
  }
  // The event is only observed here and still reaches the list.
  return QObject::eventFilter(watched, event);
}

void TInspector::UpdatePalette() {
  // paletteDirty_ stays set while the page is hidden, so the query is made once when the tab is
  // opened, however many changes came before.
  if (!paletteDirty_ || window_.PageControl1()->currentWidget() != palettePage_) return;
  paletteDirty_ = false;
  answers_->clear();
  QTreeWidgetItem* group = nullptr;
  for (const PaletteEntry& e : QueryPalette(CurrentTheme())) {
    // Compares with the latest heading alone, so entries of a group have to arrive together; a
    // group that came back later would get a second heading.
    if (!group || group->text(0) != Q(e.group)) {
      group = new QTreeWidgetItem(answers_, {Q(e.group)});
      group->setFirstColumnSpanned(true);
      group->setExpanded(true);
    }
    // The value as the text listing gives it: "id<TAB>value".
    const std::string line = PaletteText({e});
    const size_t tab = line.find('\t');
    // Drops the tab and the line's closing newline: for "id", a tab, "red" and a newline, 7 - 2 -
    // 2 = 3 characters remain. A line without a tab gives an empty value.
    const std::string value = tab == std::string::npos ? "" : line.substr(tab + 1, line.size() - tab - 2);
    auto* item = new QTreeWidgetItem(group, {Q(e.id), Q(value)});
    item->setToolTip(0, Q(e.id));
    item->setToolTip(1, Q(value));
    if (e.kind == PaletteKind::Color)
      if (const auto rgb = ResolvedRGB(e.color)) {
        QPixmap swatch(answers_->iconSize());
        swatch.fill(QColor::fromRgb(QRgb(*rgb)));
        QPainter p(&swatch);
        p.setPen(Qt::black);
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
        // so it is made smaller to keep the border within the swatch.
        p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
        p.end();
        item->setIcon(1, QIcon(swatch));
      }
  }
}

// Copies state to widgets and not the other way. syncing_ makes their handlers ignore the signals
// this raises; without it, writing the first widget could call a setter while the others still
// show old values.
void TInspector::SyncControls() {
  syncing_ = true;
  cbView_->setCurrentIndex(int(view_));
  cbCompareWith_->setCurrentText(Q(compareWith_.theme));
  // An environment that is not in the list is shown as index 0, since findText gives -1 for it.
  cbCompareEnv_->setCurrentIndex(compareWith_.env.empty() ? 0 : std::max(cbCompareEnv_->findText(Q(compareWith_.env)), 0));
  chkMarkDifferences_->setChecked(markDiff_);
  chkCompareScenes_->setChecked(compareScenes_);
  seZoom_->setValue(zoom_);
  btnFit_->setChecked(fit_);
  compareBar_->setVisible(view_ == ExplorerView::Compare);
  // The desktop lines as the toolbar's picker has them.
  const TZVXComboBoxItem* picker = window_.cbiEnvironment();
  QStringList lines;
  for (const std::string& l : picker->Strings) lines << Q(l);
  QStringList now;
  for (int i = 0; i < cbDesktop_->count(); ++i) now << cbDesktop_->itemText(i);
  // This runs on each pointer move over a picture, so the list is rebuilt only when its lines
  // differ.
  if (now != lines) {
    cbDesktop_->clear();
    cbDesktop_->addItems(lines);
  }
  cbDesktop_->setCurrentIndex(picker->ItemIndex);
  overlay_->setText(Q(" " + readout_));
  overlay_->setToolTip(Q(probeText_));
  zoomView_->Readout = readout_;
  // Over the bottom of whichever picture is shown.
  const QWidget* shown = zoomView_->isVisible() ? static_cast<QWidget*>(zoomView_) : list_;
  const QRect r = shown->geometry();
  // bottom() is the last row inside, hence + 1. For a picture from 30 and 200 high it is 229, and
  // the strip starts at 214.
  overlay_->setGeometry(r.left(), r.bottom() + 1 - 16, r.width(), 16);
  overlay_->setVisible(!readout_.empty());
  if (!readout_.empty()) overlay_->raise();
  syncing_ = false;
}

}  // namespace zvx
