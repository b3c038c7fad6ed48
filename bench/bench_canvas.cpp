// SPDX-License-Identifier: MIT
// Canvas and drawing-helper throughput at toolbar sizes (8 to 64 pixels) and
// on a 1000 x 1000 area.
#include <benchmark/benchmark.h>

#include "framework/ZVXUtils.h"

namespace zvx {
namespace {

// Times the drawing helpers on an in-memory bitmap. A benchmark builds a Target for its size
// argument before the timed loop, so that allocation and the white fill stay out of the result,
// and then repeats its helper on the same area. Sizes hands the edge lengths to the benchmarks
// that take one argument; the cached gradient crosses the same lengths with two directions, and
// the image routines use one fixed cell. ClobberMemory closes each pass so that the compiler must
// treat the pixel writes as observed.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int s : {8, 16, 32, 64, 1000}) b->Arg(s);
}

// Holds a white bitmap with a margin of one pixel around the n x n area drawn on: for 8 it is 10 x
// 10 and the drawing covers 1 to 8. The handle comes from the bitmap's own canvas, so the Target
// must outlive its use.
struct Target {
  Bitmap bmp;
  explicit Target(int size) : bmp(size + 2, size + 2) { bmp.Fill(0xFFFFFF); }
  HDC dc() { return bmp.GetCanvas().Handle(); }
};

void BM_FillRectColor(benchmark::State& state) {
  const int n = int(state.range(0));
  Target t(n);
  HDC dc = t.dc();
  for (auto _ : state) {
    FillRectColor(dc, Rect(1, 1, 1 + n, 1 + n), clBtnFace);
    benchmark::ClobberMemory();
  }
  // Items are pixels, 4096 a pass at size 64, so rates can be compared between sizes.
  state.SetItemsProcessed(state.iterations() * int64_t(n) * n);
}
BENCHMARK(BM_FillRectColor)->Apply(Sizes);

void BM_FrameRectColor(benchmark::State& state) {
  const int n = int(state.range(0));
  Target t(n);
  HDC dc = t.dc();
  for (auto _ : state) {
    // Built anew on each pass, so that each starts from the same rectangle whatever the helper
    // does with the variable.
    TRect r = Rect(1, 1, 1 + n, 1 + n);
    FrameRectColor(dc, r, clBtnShadow, true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameRectColor)->Apply(Sizes);

void BM_Bevel3DRect(benchmark::State& state) {
  const int n = int(state.range(0));
  Target t(n);
  HDC dc = t.dc();
  for (auto _ : state) {
    TRect r = Rect(1, 1, 1 + n, 1 + n);
    Bevel3DRect(dc, r, clBtnHighlight, clBtnShadow, true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Bevel3DRect)->Apply(Sizes);

// The reported time is the sum of three lines from the same start point, one per orientation.
void BM_LineColor(benchmark::State& state) {
  const int n = int(state.range(0));
  Target t(n);
  HDC dc = t.dc();
  for (auto _ : state) {
    LineColor(dc, 1, 1, 1 + n, 1, clBtnShadow);        // horizontal
    LineColor(dc, 1, 1, 1, 1 + n, clBtnShadow);        // vertical
    LineColor(dc, 1, 1, 1 + n, 1 + n, clBtnShadow);    // diagonal
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LineColor)->Apply(Sizes);

void BM_GradientRect(benchmark::State& state) {
  const int n = int(state.range(0));
  const int dir = int(state.range(1));
  Target t(n);
  HDC dc = t.dc();
  for (auto _ : state) {
    GradientRect(dc, Rect(1, 1, 1 + n, 1 + n), clWhite, clBtnFace, dir);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n) * n);
}
// Five sizes times two directions give ten runs; the second argument reaches the helper as its
// direction.
BENCHMARK(BM_GradientRect)->ArgsProduct({{8, 16, 32, 64, 1000}, {0, 1}});

// Alternating colours defeat the ramp cache: every call computes its ramp.
void BM_GradientRectUncached(benchmark::State& state) {
  const int n = int(state.range(0));
  Target t(n);
  HDC dc = t.dc();
  int k = 0;
  for (auto _ : state) {
    // Red steps through 0 to 255 and starts again at pass 256.
    GradientRect(dc, Rect(1, 1, 1 + n, 1 + n), RGB(k & 0xFF, 0, 0), clBtnFace, 0);
    ++k;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GradientRectUncached)->Apply(Sizes);

void BM_FillRectChecker(benchmark::State& state) {
  const int n = int(state.range(0));
  Target t(n);
  HDC dc = t.dc();
  for (auto _ : state) {
    FillRectChecker(dc, Rect(1, 1, 1 + n, 1 + n), clBtnFace, clBtnHighlight);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n) * n);
}
BENCHMARK(BM_FillRectChecker)->Apply(Sizes);

void BM_BrushedTexture(benchmark::State& state) {
  const int n = int(state.range(0));
  Target t(n);
  HDC dc = t.dc();
  for (auto _ : state) {
    BrushedTextureFill(dc, nullptr, Rect(1, 1, 1 + n, 1 + n), RGB(200, 200, 200), 12);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n) * n);
}
BENCHMARK(BM_BrushedTexture)->Apply(Sizes);

void BM_DrawText(benchmark::State& state) {
  const int n = int(state.range(0));
  Target t(n);
  HDC dc = t.dc();
  SetBkMode(dc, TRANSPARENT);
  // A five-character label suits the toolbar sizes; the 1000 pixel case gets 120 wide letters so
  // that the text has a long line to fill.
  const std::string text = n >= 1000 ? std::string(120, 'W') : "&File";
  for (auto _ : state) {
    TRect r = Rect(1, 1, 1 + n, 1 + n);
    DrawTextA(dc, text.c_str(), -1, r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawText)->Apply(Sizes);

void BM_DrawRotatedCaption(benchmark::State& state) {
  const int n = int(state.range(0));
  Target t(n);
  HDC dc = t.dc();
  for (auto _ : state) {
    DrawRotatedCaption(dc, "&Toolbar", Rect(1, 1, 1 + n, 1 + n), DT_END_ELLIPSIS);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawRotatedCaption)->Apply(Sizes);

void BM_ImageRoutines(benchmark::State& state) {
  // Loaded once, outside the timing; the owner stays in scope while the loop borrows the list
  // through get().
  auto glyphs = ImageList_LoadBitmap("ZVXGLYPHS", 16, 0, 0xFFFFFF);
  Target t(16);
  Canvas& c = t.bmp.GetCanvas();
  const TRect r = Rect(1, 1, 17, 17);
  for (auto _ : state) {
    // All five routines paint the same 16 pixel cell, so the result is their combined cost and not
    // that of one of them.
    DrawListImage(c, r, glyphs.get(), 0, true);
    DrawListImageFaded(c, r, glyphs.get(), 1, 128);
    DrawListImageShade(c, r, glyphs.get(), 2, 1);
    DrawListImageSilhouette(c, r, glyphs.get(), 3, clBtnShadow);
    DrawMonoImageCentered(c.Handle(), r, glyphs.get(), 0, clBtnText);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ImageRoutines);

}  // namespace
}  // namespace zvx
