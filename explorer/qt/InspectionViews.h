// The window's inspection tools around the preview list: the state grid,
// compare and scene views, integer zoom with a pixel read-out, the palette page and
// the export of the current view. The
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

namespace zvx {

class TfrmZVXThemeExplorer;
class TDrawListBox;
class TZVXComboBoxItem;

enum class ExplorerView { Rows, States, Compare, Scene };
// "rows", "states", "compare", "scene".
const char* ExplorerViewName(ExplorerView view);
// The view of a name, or nothing.
std::optional<ExplorerView> ParseExplorerView(const std::string& name);

// A picture shown zoomed in a scrolling area. Only the part in sight is
// painted: the source paints a rectangle of itself on request.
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
  // Called with the source pixel under the mouse (nothing when it leaves).
  std::function<void(std::optional<TPoint>)> OnHover;
  // The source pixel at a point of the viewport.
  std::optional<TPoint> SourceAt(const QPoint& p) const;
  // Paint count, for tests and benchmarks.
  int Paints = 0;
  // The last painted viewport surface.
  const Bitmap& Surface() const { return surface_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  void scrollContentsBy(int, int) override { viewport()->update(); }

 private:
  void UpdateScrollBars();
  int srcWidth_ = 0, srcHeight_ = 0;
  int zoom_ = 1;
  PartPainter paint_;
  Bitmap part_, surface_;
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
  // The page of the swatches (the views page).
  QWidget* PalettePage() const { return palettePage_; }
  QLabel* PaletteLabel() const { return paletteLabel_; }
  // Number of times the compare view's two renderings were made.
  int CompareRenders = 0;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildInspectPage();
  void BuildPalettePage();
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
  QWidget* inspectPage_ = nullptr;
  QWidget* palettePage_ = nullptr;
  QLabel* paletteLabel_ = nullptr;
  QComboBox* cbView_ = nullptr;
  QComboBox* cbCompareWith_ = nullptr;
  QComboBox* cbCompareEnv_ = nullptr;
  QCheckBox* chkMarkDifferences_ = nullptr;
  QCheckBox* chkCompareScenes_ = nullptr;
  QSpinBox* seZoom_ = nullptr;
  QLabel* lblReadout_ = nullptr;

  ExplorerView view_ = ExplorerView::Rows;
  ThemeTarget compareWith_{"Default", ""};
  bool markDiff_ = true;
  bool compareScenes_ = false;
  int zoom_ = 1;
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
