// What a theme switch, a desktop switch and a zoom step cost in the real
// window: the window is shown offscreen at its default size, the change is
// made as its key or picker makes it, the events it posts are processed, and
// everything visible is repainted (QWidget::render of the whole window into
// an image, as a frame would be). A key the window ignores, followed by the
// same repaint, is the yardstick. CPU time of the process; a 60 Hz frame is
// 16.7 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/platform/Bitmap.h"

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
