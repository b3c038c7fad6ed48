// SPDX-License-Identifier: MIT
// Block transfers: the row paths of BitBlt and StretchBlt paint exactly what
// the general pixel-by-pixel transfer paints, on random surfaces, clips,
// brushes, rectangles and raster operations.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/Blit.h"
#include "framework/platform/Gdi.h"

namespace {

using namespace zvx;

// A small deterministic generator, so that a failing case can be replayed.
struct Rng {
  uint64_t state;
  explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t Next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(state >> 33);
  }
  int In(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }
  bool OneIn(int n) { return Next() % uint32_t(n) == 0; }
};

// Raster operations with a row path, plus some without one.
constexpr uint32_t kRops[] = {SRCCOPY,   NOTSRCCOPY, SRCAND,    SRCPAINT,  SRCINVERT, SRCERASE,
                              NOTSRCERASE, MERGEPAINT, MERGECOPY, ROP_DSPDxax, 0x00B8074A, PATCOPY,
                              PATINVERT, DSTINVERT,  BLACKNESS, WHITENESS, PATPAINT,  0x00690000,
                              0x001D0000, 0x00A00000};

// Destination and source of one case, built the same way from the same seed.
struct Scene {
  std::unique_ptr<Bitmap> dst, src;  // src is null when the source is the destination
  HDC Dst() { return &dst->GetCanvas(); }
  HDC Src() { return src ? &src->GetCanvas() : Dst(); }
};

void RandomPixels(Rng& r, Bitmap& b) {
  // Few distinct colours, so that monochrome sources meet their back colour;
  // some pixels carry bits above the colour, which a transfer must drop.
  const uint32_t palette[4] = {r.Next() & 0xFFFFFF, r.Next() & 0xFFFFFF, 0xFFFFFF, 0};
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      b.ScanLine(y)[x] = r.OneIn(3) ? r.Next() : palette[r.Next() % 4];
}

Scene MakeScene(uint64_t seed) {
  Rng r(seed);
  Scene s;
  s.dst = std::make_unique<Bitmap>(r.In(1, 40), r.In(1, 40));
  RandomPixels(r, *s.dst);
  if (r.OneIn(5)) s.dst->SetMonochrome(true);
  if (!r.OneIn(5)) {
    s.src = std::make_unique<Bitmap>(r.In(1, 40), r.In(1, 40));
    RandomPixels(r, *s.src);
    if (r.OneIn(3)) s.src->SetMonochrome(true);
    SetBkColor(&s.src->GetCanvas(), r.Next() % 4 ? 0xFFFFFF : r.Next() & 0xFFFFFF);
  }
  HDC dc = s.Dst();
  SetTextColor(dc, r.Next() & 0xFFFFFF);
  SetBkColor(dc, r.Next() & 0xFFFFFF);
  SetBrushOrgEx(dc, r.In(-9, 9), r.In(-9, 9), nullptr);
  switch (r.Next() % 4) {
    case 0: SelectObject(dc, CreateSolidBrush(r.Next() & 0xFFFFFF)); break;
    case 1: SelectObject(dc, GetStockBrush(NULL_BRUSH)); break;
    case 2: {
      uint8_t bits[16];
      for (auto& b : bits) b = uint8_t(r.Next());
      SelectObject(dc, CreateMonoPatternBrush(bits, 2));
      break;
    }
    default: {
      Bitmap pattern(8, 8);
      RandomPixels(r, pattern);
      SelectObject(dc, CreatePatternBrush(pattern));
      break;
    }
  }
  if (r.OneIn(2)) IntersectClipRect(dc, r.In(-5, 30), r.In(-5, 30), r.In(0, 45), r.In(0, 45));
  if (r.OneIn(2)) ExcludeClipRect(dc, r.In(-5, 30), r.In(-5, 30), r.In(0, 45), r.In(0, 45));
  return s;
}

std::string Describe(const Bitmap& b, int x, int y) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ") = " + std::to_string(b.PixelAt(x, y));
}

TEST(Blit, RowPathsPaintWhatTheGeneralTransferPaints) {
  for (uint64_t seed = 1; seed <= 4000; ++seed) {
    Rng r(seed ^ 0xB1B1);
    // Plain copies, the themes' usual case, a third of the time.
    const uint32_t rop = r.OneIn(3) ? SRCCOPY : kRops[r.Next() % std::size(kRops)];
    int x = r.In(-12, 45), y = r.In(-12, 45), w = r.In(-20, 45), h = r.In(-20, 45);
    int sx = r.In(-12, 45), sy = r.In(-12, 45);
    if (r.OneIn(40)) { x = INT_MAX - r.In(0, 20); sx = INT_MIN + r.In(0, 20); }
    // Mostly equal extents, sometimes mirrored or stretched.
    int sw = w, sh = h;
    if (r.OneIn(6)) { sw = -w; x += w; }
    if (r.OneIn(6)) sh = r.In(-20, 45);
    if (r.OneIn(6)) sw = r.In(-20, 45);
    if (r.OneIn(4)) {  // stretched onto the visible area, often past the source's edge
      x = r.In(-5, 20);
      y = r.In(-5, 20);
      sx = r.In(-5, 30);
      sy = r.In(-5, 30);
      w = r.In(1, 45);
      h = r.In(1, 45);
      sw = r.In(1, 45);
      sh = r.In(1, 45);
    }
    const bool bitBlt = w > 0 && h > 0 && sw == w && sh == h && r.OneIn(2);

    Scene fast = MakeScene(seed), general = MakeScene(seed);
    const bool a = bitBlt ? BitBlt(fast.Dst(), x, y, w, h, fast.Src(), sx, sy, rop)
                          : StretchBlt(fast.Dst(), x, y, w, h, fast.Src(), sx, sy, sw, sh, rop);
    const bool b = GeneralStretchBlt(general.Dst(), x, y, w, h, general.Src(), sx, sy, sw, sh, rop);
    const std::string what = "seed " + std::to_string(seed) + " rop " + std::to_string(rop >> 16) +
                             " at " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) +
                             "x" + std::to_string(h) + " from " + std::to_string(sx) + "," +
                             std::to_string(sy) + " " + std::to_string(sw) + "x" + std::to_string(sh);
    ASSERT_EQ(a, b) << what;
    const Bitmap& p = *fast.dst;
    const Bitmap& q = *general.dst;
    for (int yy = 0; yy < p.Height(); ++yy)
      for (int xx = 0; xx < p.Width(); ++xx)
        ASSERT_EQ(p.PixelAt(xx, yy), q.PixelAt(xx, yy)) << what << ": " << Describe(p, xx, yy);
  }
}

// The themes' copies: a whole bitmap onto part of a larger one, clipped, and
// a monochrome mask through the brush.
// Row copies and fills of every length up to well past the short-run
// limit, at every alignment of source and destination: each pixel lands
// where the general transfer puts it (high bits dropped), nothing beside it.
TEST(Blit, EveryRowLengthAndAlignmentCopiesAndFillsExactly) {
  Rng r(77);
  Bitmap src(90, 1);
  for (int x = 0; x < 90; ++x) src.ScanLine(0)[x] = r.Next();
  for (int n = 1; n <= 80; ++n)
    for (int dx = 0; dx < 4; ++dx)
      for (int sx = 0; sx < 4; ++sx)
        for (const uint32_t rop : {SRCCOPY, PATCOPY}) {
          Bitmap fast(90, 1), general(90, 1);
          fast.Fill(0xABCDEF);
          general.Fill(0xABCDEF);
          SelectObject(&fast.GetCanvas(), CreateSolidBrush(0x123456));
          SelectObject(&general.GetCanvas(), CreateSolidBrush(0x123456));
          BitBlt(&fast.GetCanvas(), dx, 0, n, 1, &src.GetCanvas(), sx, 0, rop);
          GeneralStretchBlt(&general.GetCanvas(), dx, 0, n, 1, &src.GetCanvas(), sx, 0, n, 1, rop);
          for (int x = 0; x < 90; ++x)
            ASSERT_EQ(fast.PixelAt(x, 0), general.PixelAt(x, 0))
                << "length " << n << " at " << dx << " from " << sx << " rop " << (rop >> 16) << ": x " << x;
        }
  // Fills of rows 1 and 2 of four: the rows above and below stay.
  for (int n = 1; n <= 80; ++n)
    for (int dx = 0; dx < 8; ++dx) {
      Bitmap b(90, 4);
      b.Fill(0xABCDEF);
      FillRect(&b.GetCanvas(), TRect{dx, 1, dx + n, 3}, CreateSolidBrush(0x123456));
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 90; ++x)
          ASSERT_EQ(b.PixelAt(x, y),
                    x >= dx && x < dx + n && y >= 1 && y < 3 ? ColorRefToPixel(0x123456) : 0xABCDEFu)
              << "fill of " << n << " at " << dx << ": " << x << "," << y;
    }
}

TEST(Blit, CopiesAndMasksPlaceEveryPixel) {
  Bitmap src(3, 2);
  const uint32_t px[2][3] = {{0x010203, 0x040506, 0x070809}, {0x0A0B0C, 0x0D0E0F, 0x101112}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) src.SetPixelAt(x, y, px[y][x]);
  Bitmap dst(6, 4);
  dst.Fill(0xFFFFFF);
  HDC dc = &dst.GetCanvas();
  IntersectClipRect(dc, 0, 0, 3, 4);
  ASSERT_TRUE(BitBlt(dc, 1, 1, 3, 2, &src.GetCanvas(), 0, 0, SRCCOPY));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
      EXPECT_EQ(dst.PixelAt(x, y), inside ? px[y - 1][x - 1] : 0xFFFFFFu) << x << "," << y;
    }

  // A monochrome mask through (P & S) | (D & ~S): its 1 bits (white) take
  // the brush, its 0 bits (black) keep the destination.
  Bitmap mask(2, 1);
  mask.SetMonochrome(true);
  mask.SetPixelAt(0, 0, 0);
  mask.SetPixelAt(1, 0, 0xFFFFFF);
  Bitmap out(2, 1);
  out.Fill(0x00FF00);
  HDC o = &out.GetCanvas();
  SetTextColor(o, 0);
  SetBkColor(o, 0xFFFFFF);
  SelectObject(o, CreateSolidBrush(RGB(255, 0, 0)));
  ASSERT_TRUE(BitBlt(o, 0, 0, 2, 1, &mask.GetCanvas(), 0, 0, ROP_DSPDxax));
  EXPECT_EQ(out.PixelAt(0, 0), 0x00FF00u);
  EXPECT_EQ(out.PixelAt(1, 0), 0xFF0000u);
}

}  // namespace

namespace {

// The source index (or run of indices) each destination pixel of a 1-D
// stretch shows, read from a reference sample of every size up to 9
// (tools/gdiref's stretch set, tests/data/gdi-stretch.txt): S source pixels onto D destination pixels, along a row or a
// column, the destination mirrored (x = 2 + D, w = -D: it covers 3 .. 2 + D)
// or not (it covers 2 .. 1 + D), each destination pixel left to right.
struct StretchCase {
  bool vertical, mirrored;
  int S, D;
  std::vector<int> pick;
};
const StretchCase kShrinks[] = {
    {false, false, 4, 1, {2}},          {false, false, 4, 2, {1, 3}},       {false, false, 4, 3, {0, 2, 3}},
    {false, false, 5, 3, {1, 2, 4}},    {false, false, 6, 1, {4}},          {false, false, 6, 4, {1, 2, 4, 5}},
    {false, false, 8, 3, {2, 4, 7}},    {false, true, 4, 1, {3}},           {false, true, 4, 3, {3, 2, 0}},
    {false, true, 5, 4, {4, 3, 2, 0}},  {false, true, 8, 3, {7, 4, 2}},     {true, false, 4, 1, {0}},
    {true, false, 4, 3, {0, 1, 3}},     {true, false, 5, 2, {0, 3}},        {true, false, 8, 3, {0, 3, 5}},
    {true, false, 8, 4, {0, 2, 4, 6}},  {true, true, 5, 4, {4, 3, 1, 0}},   {true, true, 6, 3, {4, 2, 0}},
    {true, true, 8, 1, {0}},            {false, false, 2, 4, {0, 0, 1, 1}}, {false, true, 3, 5, {2, 2, 1, 0, 0}},
};

COLORREF IndexColour(int i) { return RGB(10 + 20 * i, 200 - 20 * i, 1 << i); }

}  // namespace

TEST(Stretch, ShrinkingPicksTheReferenceRowsAndColumns) {
  for (const auto& c : kShrinks) {
    SCOPED_TRACE((c.vertical ? "rows " : "columns ") + std::to_string(c.S) + " -> " + std::to_string(c.D) +
                 (c.mirrored ? " mirrored" : ""));
    Bitmap src(c.vertical ? 1 : c.S, c.vertical ? c.S : 1);
    for (int i = 0; i < c.S; ++i) src.ScanLine(c.vertical ? i : 0)[c.vertical ? 0 : i] = ColorRefToPixel(IndexColour(i));
    Bitmap dst(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) dst.ScanLine(y)[x] = 0x00FF00;
    HDC dc = &dst.GetCanvas();
    SetStretchBltMode(dc, COLORONCOLOR);
    const int at = c.mirrored ? 2 + c.D : 2, extent = c.mirrored ? -c.D : c.D;
    if (c.vertical) StretchBlt(dc, 2, at, 1, extent, &src.GetCanvas(), 0, 0, 1, c.S, SRCCOPY);
    else StretchBlt(dc, at, 2, extent, 1, &src.GetCanvas(), 0, 0, c.S, 1, SRCCOPY);
    const int first = c.mirrored ? 3 : 2;
    for (int i = 0; i < c.D; ++i) {
      const int x = c.vertical ? 2 : first + i, y = c.vertical ? first + i : 2;
      EXPECT_EQ(dst.PixelAt(x, y) & 0xFFFFFF, ColorRefToPixel(IndexColour(c.pick[size_t(i)]))) << "pixel " << i;
    }
    // Nothing outside the covered run changes.
    const uint32_t before = c.vertical ? dst.PixelAt(2, first - 1) : dst.PixelAt(first - 1, 2);
    const uint32_t after = c.vertical ? dst.PixelAt(2, first + c.D) : dst.PixelAt(first + c.D, 2);
    EXPECT_EQ(before & 0xFFFFFF, 0x00FF00);
    EXPECT_EQ(after & 0xFFFFFF, 0x00FF00);
  }
}

// BLACKONWHITE ANDs, WHITEONBLACK ORs the source pixels a shrink folds into
// one destination pixel; a one-pixel destination drops the last row or
// column (reference: tools/gdiref's stretch set).
TEST(Stretch, AndOrModesCombineTheDroppedPixels) {
  const uint32_t v[6] = {0x800000, 0x008000, 0x000080, 0xFFFF00, 0x00FFFF, 0xC0C0C0};
  const struct {
    int mode;
    bool vertical;
    int S, D;
    std::vector<uint32_t> want;
  } cases[] = {
      {WHITEONBLACK, false, 6, 2, {v[0] | v[1] | v[2], v[3] | v[4] | v[5]}},
      {BLACKONWHITE, false, 6, 2, {v[0] & v[1] & v[2], v[3] & v[4] & v[5]}},
      {WHITEONBLACK, false, 4, 1, {v[0] | v[1] | v[2]}},
      {BLACKONWHITE, true, 5, 2, {v[0] & v[1] & v[2], v[3] & v[4]}},
      {WHITEONBLACK, true, 4, 1, {v[0] | v[1] | v[2]}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.S) + " -> " + std::to_string(c.D) + (c.vertical ? " rows" : " columns"));
    Bitmap src(c.vertical ? 1 : c.S, c.vertical ? c.S : 1);
    for (int i = 0; i < c.S; ++i) src.ScanLine(c.vertical ? i : 0)[c.vertical ? 0 : i] = v[i];
    Bitmap dst(10, 10);
    HDC dc = &dst.GetCanvas();
    SetStretchBltMode(dc, c.mode);
    if (c.vertical) StretchBlt(dc, 2, 2, 1, c.D, &src.GetCanvas(), 0, 0, 1, c.S, SRCCOPY);
    else StretchBlt(dc, 2, 2, c.D, 1, &src.GetCanvas(), 0, 0, c.S, 1, SRCCOPY);
    for (int i = 0; i < c.D; ++i)
      EXPECT_EQ(dst.PixelAt(c.vertical ? 2 : 2 + i, c.vertical ? 2 + i : 2) & 0xFFFFFF, c.want[size_t(i)]) << i;
  }
}
