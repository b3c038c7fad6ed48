// SPDX-License-Identifier: MIT
// Style-library costs: drawing parts at toolbar sizes and on a large area,
// the queries the themes make per paint, and an environment switch (the
// only step that reads a style file).
#include <benchmark/benchmark.h>

#include "framework/platform/Bitmap.h"
#include "framework/platform/Environment.h"
#include "framework/platform/VisualStyles.h"

namespace zvx {
namespace {

// The Blue desktop for the duration of one benchmark.
struct BlueDesktop {
  HTHEME toolbar = 0, button = 0, status = 0;
  BlueDesktop() {
    std::string error;
    if (!SwitchEnvironment("Blue", &error)) return;
    toolbar = OpenThemeData("TOOLBAR");
    button = OpenThemeData("BUTTON");
    status = OpenThemeData("STATUS");
  }
  ~BlueDesktop() {
    CloseThemeData(toolbar);
    CloseThemeData(button);
    CloseThemeData(status);
    SetEnvironment(Environment::Classic());
  }
};

void Sizes(benchmark::internal::Benchmark* b) {
  for (int s : {16, 24, 64, 1000}) b->Arg(s);
}

// A hot toolbar button: round rectangle, border and vertical gradient.
void BM_DrawHotToolbarButton(benchmark::State& state) {
  BlueDesktop desk;
  if (!desk.toolbar) {
    state.SkipWithError("the Blue style is not available");
    return;
  }
  const int n = int(state.range(0));
  Bitmap bmp(n, n);
  for (auto _ : state) {
    DrawThemeBackground(desk.toolbar, &bmp.GetCanvas(), 1, 2, TRect{0, 0, n, n});
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n) * n);
}
BENCHMARK(BM_DrawHotToolbarButton)->Apply(Sizes);

// A checked, hot check box: frame, inner ring, gradient and mark.
void BM_DrawCheckBox(benchmark::State& state) {
  BlueDesktop desk;
  if (!desk.button) {
    state.SkipWithError("the Blue style is not available");
    return;
  }
  Bitmap bmp(13, 13);
  for (auto _ : state) {
    DrawThemeBackground(desk.button, &bmp.GetCanvas(), 3, 6, TRect{0, 0, 13, 13});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawCheckBox);

// The colour, margin and content-rectangle queries of one paint.
void BM_Queries(benchmark::State& state) {
  BlueDesktop desk;
  for (auto _ : state) {
    COLORREF c = 0;
    MARGINS m;
    TRect content;
    GetThemeColor(desk.toolbar, 0, 0, TMT_FILLCOLOR, &c);
    GetThemeMargins(desk.toolbar, nullptr, 1, 2, TMT_CONTENTMARGINS, nullptr, &m);
    GetThemeBackgroundContentRect(desk.status, nullptr, 1, 0, TRect{0, 0, 100, 100}, &content);
    benchmark::DoNotOptimize(c);
    benchmark::DoNotOptimize(content);
  }
}
BENCHMARK(BM_Queries);

// Switching to a styled desktop: reads and parses its style file.
void BM_SwitchToBlue(benchmark::State& state) {
  for (auto _ : state) {
    SwitchEnvironment("Blue");
    SetEnvironment(Environment::Classic());
  }
}
BENCHMARK(BM_SwitchToBlue);

}  // namespace
}  // namespace zvx
