// SPDX-License-Identifier: MIT
// Repaint cost of the explorer's preview when the view, the theme, the
// desktop or the zoom changes: the work of one repaint of the preview at the
// window's default size (a 220 x 516 viewport), as the window does it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "explorer/Compare.h"
#include "explorer/ExplorerOptions.h"
#include "explorer/PreviewPainter.h"
#include "explorer/StateGrid.h"
#include "explorer/Zoom.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/Environment.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

constexpr int kViewWidth = 220, kViewHeight = 516;

// The window keeps freed pixel memory for reuse; so do these measurements.
const bool kMemoryKept = (KeepFreedPixelMemory(), true);

std::vector<int> AllRows() {
  std::vector<int> rows;
  for (int i = 0; i < kPreviewRowCount; ++i) rows.push_back(i);
  return rows;
}

// The rows in sight of the list (11 of 48 pixels), painted one by one.
void PaintVisibleRows(PreviewPainter& painter, Bitmap& surface, const ExplorerOptions& o) {
  Canvas& c = surface.GetCanvas();
  for (int row = 0, y = 0; row < kPreviewRowCount && y < kViewHeight; ++row, y += kListItemHeight)
    painter.PaintRow(c, TRect{0, y, kViewWidth, y + kListItemHeight}, row, false, o);
}

void BM_SwitchTheme_Rows(benchmark::State& state) {
  RegisterAllThemes();
  const std::vector<std::string> themes = RegisteredThemeList().Items;
  ExplorerOptions o;
  PreviewPainter painter(kViewWidth, kListItemHeight);
  Bitmap surface(kViewWidth, kViewHeight);
  size_t i = 0;
  for (auto _ : state) {
    SetCurrentTheme(themes[i++ % themes.size()]);
    PaintVisibleRows(painter, surface, o);
  }
}
BENCHMARK(BM_SwitchTheme_Rows)->Unit(benchmark::kMillisecond);

void BM_SwitchDesktop_Rows(benchmark::State& state) {
  RegisterAllThemes();
  SetCurrentTheme("Office2003");
  ExplorerOptions o;
  PreviewPainter painter(kViewWidth, kListItemHeight);
  Bitmap surface(kViewWidth, kViewHeight);
  Environment other = Environment::Classic();
  other.name = "Other";
  other.sysColors[COLOR_BTNFACE] = RGB(0xEC, 0xE9, 0xD8);
  bool flip = false;
  for (auto _ : state) {
    SetEnvironment((flip = !flip) ? other : Environment::Classic());
    PaintVisibleRows(painter, surface, o);
  }
  SetEnvironment(Environment::Classic());
}
BENCHMARK(BM_SwitchDesktop_Rows)->Unit(benchmark::kMillisecond);

// Switching to the state grid: its layout, then the cells in sight.
void BM_SwitchView_States(benchmark::State& state) {
  RegisterAllThemes();
  SetCurrentTheme("Nexos2");
  ExplorerOptions o;
  Bitmap surface(kViewWidth, kViewHeight);
  for (auto _ : state) {
    const StateGridLayout layout = LayoutStateGrid(o);
    PaintStateGrid(surface.GetCanvas(), TPoint{0, 0}, layout, CurrentTheme(), TRect{0, 0, kViewWidth, kViewHeight});
  }
}
BENCHMARK(BM_SwitchView_States)->Unit(benchmark::kMillisecond);

// Switching to compare: both columns of rows, the difference and the panels
// (the window holds the other theme while it is compared with).
void BM_SwitchView_Compare(benchmark::State& state) {
  RegisterAllThemes();
  SetCurrentTheme("Default");
  ExplorerOptions o;
  const ThemeTarget other = ParseThemeTarget("OfficeXP");
  TZVXTheme* held = AcquireTheme("OfficeXP");
  for (auto _ : state) {
    const Bitmap a = RenderPreview(o, AllRows(), kListClientWidth, false, CurrentTheme());
    const Bitmap b = RenderOnTarget(other, [&](TZVXTheme* t) {
      return RenderPreview(o, AllRows(), kListClientWidth, false, t);
    });
    benchmark::DoNotOptimize(ComposeComparison(a, "Default", b, "OfficeXP", true).differing);
  }
  ReleaseTheme(held);
}
BENCHMARK(BM_SwitchView_Compare)->Unit(benchmark::kMillisecond);

// A change of zoom on the state grid: the source pixels in sight, enlarged.
void BM_SwitchZoom_States(benchmark::State& state) {
  RegisterAllThemes();
  SetCurrentTheme("Nexos2");
  const int zoom = int(state.range(0));
  const StateGridLayout layout = LayoutStateGrid(ExplorerOptions{});
  const int w = (kViewWidth + zoom - 1) / zoom, h = (kViewHeight + zoom - 1) / zoom;
  const TRect part{kStateLabelWidth, 0, kStateLabelWidth + w, h};
  Bitmap source(w, h);
  for (auto _ : state) {
    PaintStateGrid(source.GetCanvas(), TPoint{-part.Left, 0}, layout, CurrentTheme(), part);
    benchmark::DoNotOptimize(ZoomBitmap(source, zoom).Width());
  }
}
BENCHMARK(BM_SwitchZoom_States)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zvx

namespace zvx {
namespace {
void BM_RenderPreviewAllRows(benchmark::State& state) {
  RegisterAllThemes();
  SetCurrentTheme("Default");
  ExplorerOptions o;
  for (auto _ : state) benchmark::DoNotOptimize(RenderPreview(o, AllRows(), kListClientWidth, false, CurrentTheme()).Width());
}
BENCHMARK(BM_RenderPreviewAllRows)->Unit(benchmark::kMillisecond);
void BM_PreviewPainterCreate(benchmark::State& state) {
  for (auto _ : state) PreviewPainter p(kListClientWidth, kListItemHeight);
}
BENCHMARK(BM_PreviewPainterCreate)->Unit(benchmark::kMillisecond);
}  // namespace
}  // namespace zvx

namespace zvx {
namespace {
void BM_ComposeComparison(benchmark::State& state) {
  RegisterAllThemes();
  SetCurrentTheme("Default");
  const Bitmap a = RenderPreview(ExplorerOptions{}, AllRows(), kListClientWidth, false, CurrentTheme());
  Bitmap b = a;
  b.SetPixelAt(5, 5, 0x123456);
  for (auto _ : state) benchmark::DoNotOptimize(ComposeComparison(a, "A", b, "B", true).differing);
}
BENCHMARK(BM_ComposeComparison)->Unit(benchmark::kMillisecond);
void BM_RenderOnOtherTheme(benchmark::State& state) {
  RegisterAllThemes();
  SetCurrentTheme("Default");
  const ThemeTarget other = ParseThemeTarget("OfficeXP");
  for (auto _ : state)
    benchmark::DoNotOptimize(RenderOnTarget(other, [&](TZVXTheme* t) {
      return RenderPreview(ExplorerOptions{}, AllRows(), kListClientWidth, false, t);
    }).Width());
}
BENCHMARK(BM_RenderOnOtherTheme)->Unit(benchmark::kMillisecond);
}  // namespace
}  // namespace zvx

namespace zvx {
namespace {
void BM_CompareBitmaps(benchmark::State& state) {
  RegisterAllThemes();
  SetCurrentTheme("Default");
  const Bitmap a = RenderPreview(ExplorerOptions{}, AllRows(), kListClientWidth, false, CurrentTheme());
  Bitmap b = a;
  for (auto _ : state) benchmark::DoNotOptimize(CompareBitmaps(a, b).differing);
}
BENCHMARK(BM_CompareBitmaps)->Unit(benchmark::kMillisecond);
}  // namespace
}  // namespace zvx
