// SPDX-License-Identifier: MIT
// What a theme switch, a desktop switch, a zoom step, a colour changed on
// the page "Appearance" and a save of the style file in use cost in the real
// window: the window is shown offscreen at its default size, the change is
// made as its key or picker makes it, the events it posts are processed, and
// everything visible is repainted (QWidget::render of the whole window into
// an image, as a frame would be). A key the window ignores, followed by the
// same repaint, is the yardstick. CPU time of the process; a 60 Hz frame is
// 16.7 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "explorer/qt/AppearancePage.h"
#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/StyleExport.h"

namespace zvx {
namespace {

TfrmZVXThemeExplorer* gWindow = nullptr;

// The repaint of everything visible, then the events the change posted.
void Frame(QImage& image) {
  QCoreApplication::processEvents();
  gWindow->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  benchmark::DoNotOptimize(image.constBits());
}

QImage WindowImage() { return QImage(gWindow->size(), QImage::Format_RGB32); }

void BM_Window_NoOpKey(benchmark::State& state) {
  QImage image = WindowImage();
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F20, Qt::NoModifier), release(QEvent::KeyRelease, Qt::Key_F20, Qt::NoModifier);
    QApplication::sendEvent(gWindow, &press);
    QApplication::sendEvent(gWindow, &release);
    Frame(image);
  }
}
BENCHMARK(BM_Window_NoOpKey)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Window_SwitchTheme(benchmark::State& state) {
  QImage image = WindowImage();
  for (auto _ : state) {
    gWindow->StepTheme(1);
    Frame(image);
  }
}
BENCHMARK(BM_Window_SwitchTheme)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A theme switch while the window shows the scene: the whole mock application
// painted again by the next theme, with its record of who painted each pixel.
void BM_Window_SwitchTheme_Scene(benchmark::State& state) {
  QImage image = WindowImage();
  gWindow->Inspector()->SetView(ExplorerView::Scene);
  Frame(image);
  for (auto _ : state) {
    gWindow->StepTheme(1);
    Frame(image);
  }
  gWindow->Inspector()->SetView(ExplorerView::Rows);
}
BENCHMARK(BM_Window_SwitchTheme_Scene)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Window_SwitchDesktop(benchmark::State& state) {
  QImage image = WindowImage();
  const std::vector<std::string> desktops = {"Classic", "Blue"};
  size_t i = 0;
  for (auto _ : state) {
    gWindow->ChooseEnvironment(desktops[++i % desktops.size()]);
    Frame(image);
  }
  gWindow->ChooseEnvironment("Classic");
}
BENCHMARK(BM_Window_SwitchDesktop)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Window_ZoomStep(benchmark::State& state) {
  QImage image = WindowImage();
  int zoom = 1;
  for (auto _ : state) {
    zoom = zoom >= 8 ? 1 : zoom + 1;
    gWindow->Inspector()->SetZoom(zoom);
    Frame(image);
  }
  gWindow->Inspector()->SetZoom(1);
}
BENCHMARK(BM_Window_ZoomStep)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A colour changed on the page "Appearance": applied through the change
// manager, then the window repainted.
void BM_Window_AppearanceColour(benchmark::State& state) {
  QImage image = WindowImage();
  TAppearancePage* page = gWindow->AppearancePage();
  const COLORREF faces[] = {RGB(0xC0, 0xD0, 0xE0), RGB(0xE0, 0xD0, 0xC0)};
  size_t i = 0;
  for (auto _ : state) {
    page->ChooseColor(COLOR_BTNFACE, faces[++i % 2]);
    Frame(image);
  }
  page->Reset();
}
BENCHMARK(BM_Window_AppearanceColour)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The style file in use (Blue with another button face, written as the page
// saves it), saved again with the other face. Argument 1: from the write to
// the repainted window, the watcher's notice and the reload pause included
// (real time); argument 0: the write, then the re-read as F5 does it and the
// repaint (CPU time of the process).
void BM_Window_StyleFileSaveToRepaint(benchmark::State& state) {
  const bool watched = state.range(0) == 1;
  QImage image = WindowImage();
  QTemporaryDir dir;
  const std::string path = dir.filePath("bench-save.ini").toStdString();
  const COLORREF faces[] = {RGB(0xC0, 0xD0, 0xE0), RGB(0xE0, 0xD0, 0xC0)};
  auto write = [&](COLORREF face) {
    DesktopOverrides o;
    o.sysColors[COLOR_BTNFACE] = face;
    std::string error;
    return WriteDesktopFile("Blue", o, path, "BenchSave", &error);
  };
  if (!write(faces[0]) || !gWindow->LoadStyleFile(path)) {
    state.SkipWithError("cannot write or load the style file");
    return;
  }
  Frame(image);
  size_t i = 0;
  for (auto _ : state) {
    const COLORREF face = faces[++i % 2];
    write(face);
    if (watched) {
      QElapsedTimer waited;
      waited.start();
      while (GetSysColor(COLOR_BTNFACE) != face && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      if (GetSysColor(COLOR_BTNFACE) != face) {
        state.SkipWithError("the save was not noticed");
        break;
      }
    } else {
      gWindow->ReloadStyleFile();
    }
    Frame(image);
  }
  gWindow->ChooseEnvironment("Classic");
}
BENCHMARK(BM_Window_StyleFileSaveToRepaint)->ArgName("watched")->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Window_StyleFileSaveToRepaint)->ArgName("watched")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
}  // namespace zvx

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  zvx::KeepFreedPixelMemory();  // as the window's program does
  QApplication app(argc, argv);
  auto window = std::make_unique<zvx::TfrmZVXThemeExplorer>();
  zvx::gWindow = window.get();
  window->show();
  QCoreApplication::processEvents();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  window.reset();
  return 0;
}
