#include "explorer/qt/InspectionViews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>

#include <algorithm>
#include <cctype>
#include <utility>

#include "explorer/Palette.h"
#include "explorer/PreviewPainter.h"
#include "explorer/Zoom.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/platform/Png.h"

namespace zvx {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A rectangle of `src` (parts outside it stay black).
void CopyPart(const Bitmap& src, Bitmap& out, const TRect& part) {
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

bool Inside(const TRect& r, const TPoint& p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

}  // namespace

const char* ExplorerViewName(ExplorerView view) {
  switch (view) {
    case ExplorerView::Rows: return "rows";
    case ExplorerView::States: return "states";
    case ExplorerView::Compare: return "compare";
    case ExplorerView::Scene: return "scene";
  }
  return "rows";
}

std::optional<ExplorerView> ParseExplorerView(const std::string& name) {
  for (ExplorerView v : {ExplorerView::Rows, ExplorerView::States, ExplorerView::Compare, ExplorerView::Scene})
    if (name == ExplorerViewName(v)) return v;
  return std::nullopt;
}

// ---- The zoomed picture ----------------------------------------------------------------------------

TZoomView::TZoomView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("ZoomView");
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void TZoomView::SetSource(int width, int height, PartPainter paint) {
  srcWidth_ = std::max(width, 0);
  srcHeight_ = std::max(height, 0);
  paint_ = std::move(paint);
  UpdateScrollBars();
  viewport()->update();
}

void TZoomView::SetZoom(int zoom) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (zoom == zoom_) return;
  // Keep the source pixel at the top-left of the view where it was.
  const int sx = horizontalScrollBar()->value() / zoom_, sy = verticalScrollBar()->value() / zoom_;
  zoom_ = zoom;
  UpdateScrollBars();
  horizontalScrollBar()->setValue(sx * zoom_);
  verticalScrollBar()->setValue(sy * zoom_);
  viewport()->update();
}

void TZoomView::UpdateScrollBars() {
  const QSize vp = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(srcWidth_ * zoom_ - vp.width(), 0));
  horizontalScrollBar()->setPageStep(vp.width());
  horizontalScrollBar()->setSingleStep(zoom_ * 8);
  verticalScrollBar()->setRange(0, std::max(srcHeight_ * zoom_ - vp.height(), 0));
  verticalScrollBar()->setPageStep(vp.height());
  verticalScrollBar()->setSingleStep(zoom_ * 8);
}

std::optional<TPoint> TZoomView::SourceAt(const QPoint& p) const {
  return ZoomedToSource(TPoint{p.x() + horizontalScrollBar()->value(), p.y() + verticalScrollBar()->value()}, zoom_,
                        srcWidth_, srcHeight_);
}

void TZoomView::paintEvent(QPaintEvent*) {
  ++Paints;
  const int w = viewport()->width(), h = viewport()->height();
  if (surface_.Width() != w || surface_.Height() != h) surface_.SetSize(w, h);
  if (surface_.Empty()) return;
  surface_.Fill(ColorRefToPixel(ColorToRGB(clAppWorkSpace)));
  const int sx = horizontalScrollBar()->value(), sy = verticalScrollBar()->value();
  // The source pixels in sight, whole pixels only.
  const TRect part{sx / zoom_, sy / zoom_, std::min((sx + w + zoom_ - 1) / zoom_, srcWidth_),
                   std::min((sy + h + zoom_ - 1) / zoom_, srcHeight_)};
  if (paint_ && part.Right > part.Left && part.Bottom > part.Top) {
    part_.SetSize(part.Right - part.Left, part.Bottom - part.Top);
    paint_(part_, part);
    const Bitmap zoomed = ZoomBitmap(part_, zoom_);
    surface_.GetCanvas().Draw(part.Left * zoom_ - sx, part.Top * zoom_ - sy, zoomed);
  }
  QPainter p(viewport());
  DrawBitmap(p, 0, 0, surface_);
}

void TZoomView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollBars();
}

void TZoomView::mouseMoveEvent(QMouseEvent* e) {
  if (OnHover) OnHover(SourceAt(e->position().toPoint()));
}

void TZoomView::leaveEvent(QEvent*) {
  if (OnHover) OnHover(std::nullopt);
}

// ---- The inspector ------------------------------------------------------------------------------------

TInspector::TInspector(TfrmZVXThemeExplorer& window) : QObject(&window), window_(window), list_(window.DrawListBox()) {
  QWidget* panel = window.findChild<QWidget*>("panPreview");
  zoomView_ = new TZoomView(panel);
  zoomView_->hide();
  if (panel->layout()) panel->layout()->addWidget(zoomView_);  // in the list's place when shown
  zoomView_->OnHover = [this](std::optional<TPoint> p) {
    if (p) {
      ReadAt(*p);
    } else {
      readout_.clear();
      probeText_.clear();
      SyncControls();
    }
  };
  overlay_ = new QLabel(panel);
  overlay_->setObjectName("lblPixelReadout");
  overlay_->setAutoFillBackground(true);
  overlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
  overlay_->hide();
  listViewport_ = list_->viewport();
  list_->viewport()->setMouseTracking(true);
  listViewport_->installEventFilter(this);

  BuildInspectPage();
  BuildPalettePage();

  const auto shortcut = [&](QKeySequence keys, std::function<void()> action) {
    auto* s = new QShortcut(keys, &window_);
    s->setContext(Qt::WindowShortcut);
    QObject::connect(s, &QShortcut::activated, this, std::move(action));
  };
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { SetZoom(ZoomIn(zoom_)); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { SetZoom(ZoomIn(zoom_)); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { SetZoom(ZoomOut(zoom_)); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { SetZoom(1); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { ExportInteractive(); });

  SyncControls();
}

TInspector::~TInspector() = default;

void TInspector::BuildInspectPage() {
  QTabWidget* pages = window_.PageControl1();
  inspectPage_ = new QWidget();
  inspectPage_->setObjectName("tsInspect");
  pages->addTab(inspectPage_, "Views");
  const auto label = [&](const char* text, int x, int y, QWidget* buddy) {
    auto* l = new QLabel(text, inspectPage_);
    l->setGeometry(x, y + 4, 84, 14);
    if (buddy) l->setBuddy(buddy);
  };

  cbView_ = new QComboBox(inspectPage_);
  cbView_->setObjectName("cbView");
  cbView_->addItems({"rows", "states", "compare", "scene"});
  cbView_->setGeometry(92, 8, 145, 21);
  label("Show", 8, 8, cbView_);
  QObject::connect(cbView_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!syncing_ && i >= 0) SetView(ExplorerView(i));
  });

  cbCompareWith_ = new QComboBox(inspectPage_);
  cbCompareWith_->setObjectName("cbCompareWith");
  for (const std::string& t : RegisteredThemeList().Items) cbCompareWith_->addItem(Q(t));
  cbCompareWith_->setGeometry(92, 36, 145, 21);
  label("Compare with", 8, 36, cbCompareWith_);
  cbCompareEnv_ = new QComboBox(inspectPage_);
  cbCompareEnv_->setObjectName("cbCompareEnv");
  cbCompareEnv_->addItem("(same desktop)");
  for (const std::string& n : Environment::Names()) cbCompareEnv_->addItem(Q(n));
  cbCompareEnv_->setGeometry(92, 60, 145, 21);
  label("on desktop", 8, 60, cbCompareEnv_);
  const auto compareChanged = [this](int) {
    if (syncing_) return;
    const std::string theme = cbCompareWith_->currentText().toStdString();
    const std::string env = cbCompareEnv_->currentIndex() > 0 ? cbCompareEnv_->currentText().toStdString() : "";
    SetCompareWith(env.empty() ? theme : theme + "@" + env);
  };
  QObject::connect(cbCompareWith_, &QComboBox::currentIndexChanged, this, compareChanged);
  QObject::connect(cbCompareEnv_, &QComboBox::currentIndexChanged, this, compareChanged);

  chkMarkDifferences_ = new QCheckBox("Mark differences", inspectPage_);
  chkMarkDifferences_->setObjectName("chkMarkDifferences");
  chkMarkDifferences_->setGeometry(92, 86, 145, 17);
  QObject::connect(chkMarkDifferences_, &QCheckBox::toggled, this, [this](bool on) {
    if (!syncing_) SetMarkDifferences(on);
  });
  chkCompareScenes_ = new QCheckBox("Scenes", inspectPage_);
  chkCompareScenes_->setObjectName("chkCompareScenes");
  chkCompareScenes_->setGeometry(240, 86, 110, 17);
  QObject::connect(chkCompareScenes_, &QCheckBox::toggled, this, [this](bool on) {
    if (!syncing_) SetCompareScenes(on);
  });

  seZoom_ = new QSpinBox(inspectPage_);
  seZoom_->setObjectName("seZoom");
  seZoom_->setRange(kMinZoom, kMaxZoom);
  seZoom_->setSuffix("x");
  seZoom_->setGeometry(92, 110, 97, 22);
  label("Zoom", 8, 110, seZoom_);
  QObject::connect(seZoom_, &QSpinBox::valueChanged, this, [this](int v) {
    if (!syncing_) SetZoom(v);
  });

  auto* hint = new QLabel("Ctrl+plus, Ctrl+minus, Ctrl+0: zoom; Ctrl+S: save the view as PNG", inspectPage_);
  hint->setGeometry(8, 138, 345, 16);
  lblReadout_ = new QLabel(inspectPage_);
  lblReadout_->setObjectName("lblReadout");
  lblReadout_->setGeometry(8, 158, 345, 16);
  lblReadout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* save = new QPushButton("Save view...", inspectPage_);
  save->setObjectName("btnExport");
  save->setGeometry(8, 180, 97, 23);
  auto* swatches = new QLabel("What the theme answers: colours, borders, margins, metrics", inspectPage_);
  swatches->setGeometry(8, 212, 345, 16);
  QObject::connect(save, &QPushButton::clicked, this, [this] { ExportInteractive(); });
}

void TInspector::BuildPalettePage() {
  // The swatches fill the rest of the views page, under its controls.
  palettePage_ = inspectPage_;
  auto* area = new QScrollArea(inspectPage_);
  area->setObjectName("scPalette");
  area->setGeometry(4, 232, 349, 256);
  paletteLabel_ = new QLabel();
  paletteLabel_->setObjectName("lblPalette");
  paletteLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  area->setWidget(paletteLabel_);
  area->setWidgetResizable(false);
  QObject::connect(window_.PageControl1(), &QTabWidget::currentChanged, this, [this] { UpdatePalette(); });
}

void TInspector::Changed() {
  if (busy_) return;  // the compare view's own switch of desktop
  dirty_ = true;
  paletteDirty_ = true;
  if (view_ != ExplorerView::Rows || zoom_ != 1) ShowView();
  UpdatePalette();
}

std::vector<int> TInspector::AllRows() const {
  std::vector<int> rows;
  for (int i = 0; i < kPreviewRowCount; ++i) rows.push_back(i);
  return rows;
}

int TInspector::RowsWidth() const { return std::max(window_.Painter().ListClientWidth(), 1); }

void TInspector::UpdateCompare() {
  ++CompareRenders;
  const ExplorerOptions& o = window_.Options();
  const std::vector<int> rows = AllRows();
  const int w = RowsWidth();
  const auto paint = [&](TZVXTheme* t) { return compareScenes_ ? PaintScene(t) : RenderPreview(o, rows, w, false, t); };
  const Bitmap a = paint(CurrentTheme());
  busy_ = true;
  Bitmap b;
  try {
    b = RenderOnTarget(compareWith_, paint);
  } catch (...) {
    busy_ = false;
    throw;
  }
  busy_ = false;
  comparison_ = ComposeComparison(a, o.cbiThemes, b, compareWith_.Label(), markDiff_);
}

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

Bitmap TInspector::CurrentImage() { return ZoomBitmap(ViewImage(), zoom_); }

bool TInspector::Export(const std::string& path, std::string* error) {
  Bitmap image = CurrentImage();
  if (image.Empty()) {
    if (error) *error = "the view is empty";
    return false;
  }
  return WritePng(std::move(image), path, error);
}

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
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  const QString proposed = QDir(folder).filePath(Q(ExportFileName()));
  const QString file = QFileDialog::getSaveFileName(&window_, "Save view", proposed, "PNG (*.png)");
  if (file.isEmpty()) return;
  exportFolder_ = QFileInfo(file).absolutePath();
  std::string error;
  if (!Export(file.toStdString(), &error))
    QMessageBox::warning(&window_, "Save view", Q("Cannot save the view: " + error));
}

void TInspector::ShowView() {
  if (view_ == ExplorerView::Rows && zoom_ == 1) {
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
  zoomView_->SetZoom(zoom_);
  list_->hide();
  zoomView_->show();
  zoomView_->viewport()->update();
}

void TInspector::SetView(ExplorerView view) {
  if (view == view_) return;
  view_ = view;
  dirty_ = true;
  probeText_.clear();
  zoomView_->viewport()->setToolTip(QString());
  ShowView();
  SyncControls();
}

bool TInspector::SetCompareWith(const std::string& target) {
  try {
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
  if (zoom == zoom_) return;
  zoom_ = zoom;
  ShowView();
  SyncControls();
}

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
      local.Y = p.Y - row * ih;
      rgb = rowsImage_.PixelAt(p.X, p.Y);
      break;
    }
    case ExplorerView::States: {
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
  one.SetPixelAt(0, 0, rgb);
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
  return QObject::eventFilter(watched, event);
}

void TInspector::UpdatePalette() {
  if (!paletteDirty_ || window_.PageControl1()->currentWidget() != palettePage_) return;
  paletteDirty_ = false;
  const Bitmap page = RenderPaletteSwatches(QueryPalette(CurrentTheme()), 560);
  paletteLabel_->setPixmap(QPixmap::fromImage(ToQImage(page)));
  paletteLabel_->resize(page.Width(), page.Height());
}

void TInspector::SyncControls() {
  syncing_ = true;
  cbView_->setCurrentIndex(int(view_));
  cbCompareWith_->setCurrentText(Q(compareWith_.theme));
  cbCompareEnv_->setCurrentIndex(compareWith_.env.empty() ? 0 : std::max(cbCompareEnv_->findText(Q(compareWith_.env)), 0));
  chkMarkDifferences_->setChecked(markDiff_);
  chkCompareScenes_->setChecked(compareScenes_);
  seZoom_->setValue(zoom_);
  lblReadout_->setText(Q(readout_));
  lblReadout_->setToolTip(Q(probeText_));
  overlay_->setText(Q(" " + readout_));
  // Over the bottom of whichever picture is shown.
  const QWidget* shown = zoomView_->isVisible() ? static_cast<QWidget*>(zoomView_) : list_;
  const QRect r = shown->geometry();
  overlay_->setGeometry(r.left(), r.bottom() + 1 - 16, r.width(), 16);
  overlay_->setVisible(!readout_.empty());
  if (!readout_.empty()) overlay_->raise();
  syncing_ = false;
}

}  // namespace zvx
