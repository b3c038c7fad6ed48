// SPDX-License-Identifier: MIT
// The window's inspection tools around the preview list: the bar above it
// (view, zoom, fit, desktop, compare partner), the state grid, compare and
// scene views, integer zoom with a pixel read-out and a pixel cursor, the
// page of the theme's answers and the export of the current view. The
// pictures come from the toolkit-free models in explorer/; this only shows
// them.
#pragma once

#include <QAbstractScrollArea>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "explorer/Compare.h"
#include "explorer/ExplorerOptions.h"
#include "explorer/Scene.h"
#include "explorer/StateGrid.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/Environment.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMessageBox;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace zvx {

class TfrmZVXThemeExplorer;
class TDrawListBox;
class TZVXComboBoxItem;

enum class ExplorerView { Rows, States, Compare, Scene };
// "rows", "states", "compare", "scene".
const char* ExplorerViewName(ExplorerView view);
// The view of a name, or nothing.
std::optional<ExplorerView> ParseExplorerView(const std::string& name);

// A named part of the picture (a cell of the state grid, a panel of the
// compare view, a preview row), in source pixels: what assistive technology
// is told the picture holds.
struct ViewRegion {
  TRect rect;
  std::string name;
};

// A picture shown zoomed in a scrolling area. Only the part in sight is
// painted: the source paints a rectangle of itself on request. The picture
// can be fitted to the view's width, keep a label column and the header
// band above the part in sight frozen while it scrolls, and carry a pixel
// cursor that the arrow keys move.
class TZoomView : public QAbstractScrollArea {
 public:
  explicit TZoomView(QWidget* parent);

  // The picture's size at zoom 1 and the painter of a part of it: `out` is
  // sized to the part, whose top-left is `part`'s.
  using PartPainter = std::function<void(Bitmap& out, const TRect& part)>;
  void SetSource(int width, int height, PartPainter paint);
  int SourceWidth() const { return srcWidth_; }
  int SourceHeight() const { return srcHeight_; }
  void SetZoom(int zoom);
  int Zoom() const { return zoom_; }
  // Fitted to the width: the whole width of the picture in sight, scaled
  // down smoothly when it is wider than the view (the zoom applies again
  // when fitting ends).
  void SetFit(bool on);
  bool Fit() const { return fit_; }
  // Screen pixels per source pixel as shown now.
  double Scale() const;
  // Source columns [0, labelWidth) stay at the left and, of `bands` (source
  // rectangles of header bands, top to bottom), the last one that starts
  // above the part in sight stays at the top while the picture scrolls. The
  // label column takes at most a third of the view.
  void SetFrozen(int labelWidth, std::vector<TRect> bands);
  // Called with the source pixel under the mouse (nothing when it leaves).
  std::function<void(std::optional<TPoint>)> OnHover;
  // The source pixel at a point of the viewport (frozen parts included).
  std::optional<TPoint> SourceAt(const QPoint& p) const;
  // Where a source rectangle shows in the viewport (frozen parts ignored).
  QRect ViewRect(const TRect& source) const;

  // ---- The pixel cursor -------------------------------------------------------------------------
  // A framed source pixel that the arrow keys move (Shift: 8 pixels), kept
  // in sight; nothing when off (the arrows then scroll).
  void SetCursor(std::optional<TPoint> at);
  const std::optional<TPoint>& Cursor() const { return cursor_; }
  // On at the first pixel in sight, or off.
  void ToggleCursor();
  // Called whenever the cursor moves or goes off.
  std::function<void(std::optional<TPoint>)> OnCursor;

  // The named parts of the picture (for assistive technology).
  std::vector<ViewRegion> Regions;
  std::string Title;
  // What the read-out says of the pixel in question ("" when none).
  std::string Readout;
  // Paint count, for tests and benchmarks.
  int Paints = 0;
  // The last painted viewport surface.
  const Bitmap& Surface() const { return surface_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void leaveEvent(QEvent*) override;
  void scrollContentsBy(int, int) override { viewport()->update(); }

 private:
  void UpdateScrollBars();
  // Paints the part of the scaled picture whose top-left shows at `offset`
  // (scaled pixels) into `clip` of the surface.
  void PaintLayer(const QRect& clip, const QPoint& offset);
  // The frozen layers in sight: clip and offset, painted after the picture.
  struct Layer {
    QRect clip;
    QPoint offset;
  };
  std::vector<Layer> FrozenLayers() const;
  void EnsureCursorVisible();
  // How far the frozen label column and header band reach into the view.
  QSize FrozenSize() const;
  int srcWidth_ = 0, srcHeight_ = 0;
  int zoom_ = 1;
  bool fit_ = false;
  int labelWidth_ = 0;
  std::vector<TRect> bands_;
  std::optional<TPoint> cursor_;
  PartPainter paint_;
  Bitmap part_, surface_;
  Bitmap fitted_;  // the whole picture scaled below 1, while fitted
};

// Everything the inspection adds to the window. Created by the window after
// its own controls; the window tells it when the preview must be repainted.
class TInspector : public QObject {
 public:
  explicit TInspector(TfrmZVXThemeExplorer& window);
  ~TInspector() override;

  // The options, the theme or the desktop changed: the views repaint.
  void Changed();
  // Whether the compare view is rendering on another theme or desktop (the
  // change notifications meanwhile are its own).
  bool Rendering() const { return busy_; }

  void SetView(ExplorerView view);
  ExplorerView View() const { return view_; }
  // The theme (and desktop) the compare view sets beside the current theme,
  // "THEME[@ENV]"; false when it names no registered theme or known desktop.
  bool SetCompareWith(const std::string& target);
  const ThemeTarget& CompareWith() const { return compareWith_; }
  void SetMarkDifferences(bool on);
  // Whether the compare view sets the two scenes side by side instead of the rows.
  void SetCompareScenes(bool on);
  bool CompareScenes() const { return compareScenes_; }
  void SetZoom(int zoom);
  int Zoom() const { return zoom_; }
  // Fits the picture to the view's width (any zoom step ends it).
  void SetFit(bool on);
  bool Fit() const { return fit_; }
  // The pixel cursor of the zoomed view on or off (Enter), and its pixel's
  // colour as RRGGBB to the clipboard (Ctrl+C); false when the cursor is off.
  void TogglePixelCursor();
  bool CopyCursorColor();
  // The current view as a picture at the current zoom: what Ctrl+S saves.
  Bitmap CurrentImage();
  // The current view at zoom 1 (the rows as zvx-render paints them).
  Bitmap ViewImage();
  // Saves CurrentImage() as PNG; false with `error` set when it cannot.
  bool Export(const std::string& path, std::string* error);
  // Asks for a file name and saves (Ctrl+S), proposing ExportFileName() in
  // the folder of the last save (the pictures folder at first).
  void ExportInteractive();
  // "THEME-DESKTOP-VIEW-ZOOMx.png" for what is shown now.
  std::string ExportFileName() const;
  const QString& ExportFolder() const { return exportFolder_; }
  void SetExportFolder(const QString& folder) { exportFolder_ = folder; }

  // The read-out of the pixel under the mouse ("" when none).
  const std::string& Readout() const { return readout_; }
  // In the scene view, all the probe says of the pixel under the mouse: the
  // operation, part, record fields and command ("" elsewhere). Shown as the
  // scene's tool tip and the read-out's.
  const std::string& ProbeText() const { return probeText_; }
  // Shows the read-out for a pixel of the current view at zoom 1.
  void ReadAt(const TPoint& viewPixel);

  // Parts, for the tests.
  TZoomView* ViewWidget() const { return zoomView_; }
  // The bar above the preview: view, zoom, fit, desktop, compare partner.
  QWidget* ViewBar() const { return viewBar_; }
  // The page of the theme's answers, and their list: one line per answer,
  // colours with a swatch and their full RRGGBB.
  QWidget* PalettePage() const { return palettePage_; }
  QTreeWidget* AnswerList() const { return answers_; }
  // Number of times the compare view's two renderings were made.
  int CompareRenders = 0;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildViewBar();
  void BuildPalettePage();
  // The picture's named parts and frozen parts for the view now shown.
  void DescribeView();
  void ShowView();
  void UpdateCompare();
  void UpdatePalette();
  void SyncControls();
  std::vector<int> AllRows() const;
  int RowsWidth() const;

  TfrmZVXThemeExplorer& window_;
  TDrawListBox* list_;
  QObject* listViewport_ = nullptr;
  TZoomView* zoomView_ = nullptr;
  QLabel* overlay_ = nullptr;
  QWidget* viewBar_ = nullptr;
  QWidget* compareBar_ = nullptr;
  QWidget* palettePage_ = nullptr;
  QTreeWidget* answers_ = nullptr;
  QComboBox* cbView_ = nullptr;
  QComboBox* cbDesktop_ = nullptr;
  QToolButton* btnFit_ = nullptr;
  QComboBox* cbCompareWith_ = nullptr;
  QComboBox* cbCompareEnv_ = nullptr;
  QCheckBox* chkMarkDifferences_ = nullptr;
  QCheckBox* chkCompareScenes_ = nullptr;
  QSpinBox* seZoom_ = nullptr;

  ExplorerView view_ = ExplorerView::Rows;
  ThemeTarget compareWith_{"Default", ""};
  bool markDiff_ = true;
  bool compareScenes_ = false;
  int zoom_ = 1;
  bool fit_ = false;
  uint32_t readRgb_ = 0;  // the colour of the pixel last read
  std::string readout_;
  std::string probeText_;
  QString exportFolder_;

  // Caches of the views, rebuilt after a change.
  bool dirty_ = true;
  bool paletteDirty_ = true;
  bool busy_ = false;  // rendering on another desktop: its notifications are ours
  Bitmap rowsImage_;
  Comparison comparison_;
  SceneRecord scene_;  // the scene view's picture and who painted each pixel
  StateGridLayout grid_;
  bool syncing_ = false;
};

}  // namespace zvx
