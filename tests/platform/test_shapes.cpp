// SPDX-License-Identifier: MIT
// Lines and shapes of the drawing platform: stepping and end-point rules,
// pen and brush roles, degenerate and inverted rectangles, clipping, huge
// coordinates, and the geometric properties every ellipse must have.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tuple>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/Gdi.h"

namespace {

using namespace zvx;

constexpr COLORREF kBack = RGB(0, 255, 0);
constexpr COLORREF kPen = RGB(255, 0, 0);
constexpr COLORREF kBrush = RGB(0, 0, 255);
constexpr uint32_t kBackPx = ColorRefToPixel(kBack);
constexpr uint32_t kPenPx = ColorRefToPixel(kPen);
constexpr uint32_t kBrushPx = ColorRefToPixel(kBrush);

// A bitmap filled with the background, its canvas holding a red pen and a
// blue brush.
struct Surface {
  Bitmap bmp;
  HDC dc;
  Surface(int w, int h) : bmp(w, h) {
    bmp.Fill(kBackPx);
    dc = &bmp.GetCanvas();
    SelectObject(dc, CreatePen(PS_SOLID, 1, kPen));
    SelectObject(dc, CreateSolidBrush(kBrush));
  }
  uint32_t At(int x, int y) const { return bmp.PixelAt(x, y); }
  std::set<std::pair<int, int>> PixelsOf(uint32_t px) const {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x)
        if (bmp.PixelAt(x, y) == px) s.insert({x, y});
    return s;
  }
  std::set<std::pair<int, int>> Painted() const {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x)
        if (bmp.PixelAt(x, y) != kBackPx) s.insert({x, y});
    return s;
  }
  bool SameAs(const Surface& o) const {
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x)
        if (bmp.PixelAt(x, y) != o.bmp.PixelAt(x, y)) return false;
    return true;
  }
};

using PixelSet = std::set<std::pair<int, int>>;

// ---- Lines -----------------------------------------------------------------------------

// Pixels worked out by hand from the stepping rule: step the major axis,
// round the minor coordinate to nearest with ties to the smaller value,
// leave the end point out.
struct LineCase {
  const char* name;
  TPoint from, to;
  PixelSet pixels;
};

TEST(ShapesLine, SteppingAndEndPoint) {
  const std::vector<LineCase> cases = {
      {"point", {3, 3}, {3, 3}, {}},
      {"right", {1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {"left", {5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
      {"up", {2, 5}, {2, 2}, {{2, 5}, {2, 4}, {2, 3}}},
      {"diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
      {"anti-diagonal", {4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}}},
      // 4 across, 2 down: y = i / 2, the halves at i = 1 and 3 rounding down.
      {"shallow ties", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      // The same going up: y = 2 - i / 2, halves again to the smaller y.
      {"shallow ties upwards", {0, 2}, {4, 0}, {{0, 2}, {1, 1}, {2, 1}, {3, 0}}},
      // The toolbar corner strokes (R-2, T) -> (R, T+3) and (L, B-2) -> (L+3, B).
      {"corner stroke down", {8, 0}, {10, 3}, {{8, 0}, {9, 1}, {9, 2}}},
      {"corner stroke across", {0, 8}, {3, 10}, {{0, 8}, {1, 9}, {2, 9}}},
  };
  for (const auto& c : cases) {
    Surface s(12, 12);
    MoveToEx(s.dc, c.from.X, c.from.Y, nullptr);
    EXPECT_TRUE(LineTo(s.dc, c.to.X, c.to.Y));
    EXPECT_EQ(s.PixelsOf(kPenPx), c.pixels) << c.name;
    EXPECT_EQ(s.Painted(), c.pixels) << c.name;
  }
}

// Random lines, short and long, inside the surface and far outside it:
// every pixel on the surface is the one the stepping rule gives, worked out
// for each step on its own with exact arithmetic.
TEST(ShapesLine, SteppingRuleHoldsForAnyLengthAndPlace) {
  __extension__ typedef __int128 Wide;
  uint64_t seed = 0x51DE;
  auto next = [&seed](int64_t lo, int64_t hi) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return lo + int64_t((seed >> 17) % uint64_t(hi - lo + 1));
  };
  for (int round = 0; round < 400; ++round) {
    // Far lines end on the surface or pass through its middle.
    const int64_t reach = round % 3 == 0 ? INT_MAX / 2 : 60;
    const int x0 = int(next(-reach, reach)), y0 = int(next(-reach, reach));
    int x1 = int(next(-5, 45)), y1 = int(next(-5, 45));
    if (round % 6 == 3) {
      x1 = 40 - x0 + int(next(-3, 3));
      y1 = 40 - y0 + int(next(-3, 3));
    }
    Surface s(40, 40);
    MoveToEx(s.dc, x0, y0, nullptr);
    LineTo(s.dc, x1, y1);
    PixelSet expected;
    const int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t d = xMajor ? std::llabs(dx) : std::llabs(dy), dn = xMajor ? dy : dx;
    const int64_t sign = (xMajor ? dx : dy) > 0 ? 1 : -1;
    // Only the steps whose major coordinate lies on the surface.
    const int64_t m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
    for (int64_t m = 0; m < 40; ++m) {
      const int64_t i = (m - m0) * sign;
      if (i < 0 || i >= d) continue;
      // Nearest to n0 + i dn / d, a tie going to the smaller coordinate.
      const Wide num = 2 * Wide(i) * dn - d, den = 2 * Wide(d);
      Wide q = num / den;
      if (num % den != 0 && num > 0) ++q;
      const int64_t n = n0 + int64_t(q);
      if (n >= 0 && n < 40) expected.insert(xMajor ? std::pair{int(m), int(n)} : std::pair{int(n), int(m)});
    }
    ASSERT_EQ(s.PixelsOf(kPenPx), expected) << "round " << round << ": (" << x0 << "," << y0 << ") to (" << x1 << ","
                                            << y1 << ")";
  }
}

TEST(ShapesLine, PenPositionFollowsLineToButNotPolyline) {
  Surface s(10, 10);
  TPoint old{-1, -1};
  EXPECT_TRUE(MoveToEx(s.dc, 2, 3, &old));
  EXPECT_EQ(old, (TPoint{0, 0}));
  LineTo(s.dc, 7, 3);
  EXPECT_EQ(s.dc->penPos_, (TPoint{7, 3}));
  LineTo(s.dc, 7, 8);  // continues from (7, 3)
  EXPECT_EQ(s.At(7, 3), kPenPx);
  EXPECT_EQ(s.At(7, 7), kPenPx);
  EXPECT_EQ(s.At(7, 8), kBackPx);

  const TPoint pts[] = {{1, 1}, {4, 1}, {4, 4}};
  EXPECT_TRUE(Polyline(s.dc, pts, 3));
  EXPECT_EQ(s.dc->penPos_, (TPoint{7, 8}));
  EXPECT_EQ(s.At(4, 3), kPenPx);
  EXPECT_EQ(s.At(4, 4), kBackPx);  // the last point is not painted

  // The form library's canvas tracks the same position.
  s.dc->MoveTo(1, 8);
  s.dc->LineTo(3, 8);
  EXPECT_EQ(s.dc->PenPos(), (TPoint{3, 8}));
}

TEST(ShapesLine, NullPenPaintsNothingButMoves) {
  Surface s(10, 10);
  SelectObject(s.dc, GetStockPen(NULL_PEN));
  MoveToEx(s.dc, 0, 0, nullptr);
  LineTo(s.dc, 9, 9);
  EXPECT_TRUE(s.Painted().empty());
  EXPECT_EQ(s.dc->penPos_, (TPoint{9, 9}));
  const TPoint pts[] = {{0, 5}, {9, 5}};
  Polyline(s.dc, pts, 2);
  EXPECT_TRUE(s.Painted().empty());
}

TEST(ShapesLine, BadArgumentsAreRefused) {
  Surface s(4, 4);
  const TPoint pts[] = {{0, 0}, {3, 3}};
  EXPECT_FALSE(LineTo(nullptr, 1, 1));
  EXPECT_FALSE(Polyline(nullptr, pts, 2));
  EXPECT_FALSE(Polyline(s.dc, nullptr, 2));
  EXPECT_FALSE(Polyline(s.dc, pts, 1));
  EXPECT_FALSE(Polygon(s.dc, pts, 1));
  EXPECT_FALSE(Polygon(s.dc, nullptr, 3));
  EXPECT_FALSE(Rectangle(nullptr, 0, 0, 2, 2));
  EXPECT_FALSE(Ellipse(nullptr, 0, 0, 2, 2));
  EXPECT_FALSE(RoundRect(nullptr, 0, 0, 2, 2, 1, 1));
  EXPECT_TRUE(s.Painted().empty());
}

// ---- Rectangles --------------------------------------------------------------------------

TEST(ShapesRectangle, OutlineInsideAndDegenerateSizes) {
  struct Case {
    const char* name;
    TRect r;
    PixelSet pen, brush;
  };
  const std::vector<Case> cases = {
      {"empty width", {3, 2, 3, 8}, {}, {}},
      {"empty height", {2, 3, 8, 3}, {}, {}},
      {"1x1", {3, 2, 4, 3}, {}, {}},
      {"1x3 is a line", {3, 2, 4, 5}, {{3, 2}, {3, 3}, {3, 4}}, {}},
      {"3x1 is a line", {2, 3, 5, 4}, {{2, 3}, {3, 3}, {4, 3}}, {}},
      {"2x2", {1, 1, 3, 3}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, {}},
      {"3x3", {1, 1, 4, 4}, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}, {{2, 2}}},
  };
  for (const auto& c : cases) {
    Surface s(10, 10);
    EXPECT_TRUE(Rectangle(s.dc, c.r.Left, c.r.Top, c.r.Right, c.r.Bottom));
    EXPECT_EQ(s.PixelsOf(kPenPx), c.pen) << c.name;
    EXPECT_EQ(s.PixelsOf(kBrushPx), c.brush) << c.name;
    EXPECT_EQ(s.Painted().size(), c.pen.size() + c.brush.size()) << c.name;
  }
}

TEST(ShapesRectangle, InvertedRectsAreNormalised) {
  const TRect rects[] = {{9, 8, 3, 2}, {9, 2, 3, 8}, {3, 8, 9, 2}};
  for (const TRect& r : rects) {
    Surface a(12, 12), b(12, 12), c(12, 12), d(12, 12);
    Rectangle(a.dc, r.Left, r.Top, r.Right, r.Bottom);
    Rectangle(b.dc, 3, 2, 9, 8);
    EXPECT_TRUE(a.SameAs(b));
    Ellipse(c.dc, r.Left, r.Top, r.Right, r.Bottom);
    Ellipse(d.dc, 3, 2, 9, 8);
    EXPECT_TRUE(c.SameAs(d));
    Surface e(12, 12), f(12, 12);
    RoundRect(e.dc, r.Left, r.Top, r.Right, r.Bottom, 4, 4);
    RoundRect(f.dc, 3, 2, 9, 8, 4, 4);
    EXPECT_TRUE(e.SameAs(f));
  }
}

TEST(ShapesRectangle, NullPenFillsOnePixelLessNullBrushKeepsInside) {
  Surface s(10, 10);
  SelectObject(s.dc, GetStockPen(NULL_PEN));
  Rectangle(s.dc, 2, 2, 6, 5);
  PixelSet want;
  for (int y = 2; y < 4; ++y)
    for (int x = 2; x < 5; ++x) want.insert({x, y});
  EXPECT_EQ(s.Painted(), want);
  EXPECT_EQ(s.PixelsOf(kBrushPx), want);

  Surface h(10, 10);
  h.bmp.SetPixelAt(4, 4, 0x123456);
  SelectObject(h.dc, GetStockBrush(NULL_BRUSH));
  Rectangle(h.dc, 2, 2, 8, 8);
  EXPECT_EQ(h.At(4, 4), 0x123456u);
  EXPECT_EQ(h.At(3, 3), kBackPx);
  EXPECT_EQ(h.PixelsOf(kPenPx).size(), 20u);  // 6 x 6 ring

  Surface n(10, 10);  // neither pen nor brush
  SelectObject(n.dc, GetStockPen(NULL_PEN));
  SelectObject(n.dc, GetStockBrush(NULL_BRUSH));
  Rectangle(n.dc, 1, 1, 9, 9);
  Ellipse(n.dc, 1, 1, 9, 9);
  RoundRect(n.dc, 1, 1, 9, 9, 4, 4);
  const TPoint tri[] = {{1, 1}, {8, 1}, {1, 8}};
  Polygon(n.dc, tri, 3);
  EXPECT_TRUE(n.Painted().empty());
}

TEST(ShapesRectangle, PatternBrushFollowsTheBrushOrigin) {
  const uint8_t bits[] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
  Surface s(12, 12);
  SelectObject(s.dc, CreateMonoPatternBrush(bits, 2));
  SetTextColor(s.dc, RGB(255, 0, 0));
  SetBkColor(s.dc, RGB(0, 0, 255));
  SelectObject(s.dc, GetStockPen(NULL_PEN));
  Rectangle(s.dc, 0, 0, 13, 13);
  // Row 0 of the pattern is 10101010: bit 1 (back colour) at even x.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      EXPECT_EQ(s.At(x, y), (x + y) % 2 == 0 ? kBrushPx : kPenPx) << x << "," << y;
}

// ---- Polygons ------------------------------------------------------------------------------

TEST(ShapesPolygon, InteriorIncludesLeftAndTopEdgesOnly) {
  // Without a pen the interior shows: a 4 x 3 axis rectangle given as a
  // polygon covers the pixel centres [1, 5) x [1, 4).
  Surface s(8, 8);
  SelectObject(s.dc, GetStockPen(NULL_PEN));
  const TPoint box[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
  EXPECT_TRUE(Polygon(s.dc, box, 4));
  PixelSet want;
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 5; ++x) want.insert({x, y});
  EXPECT_EQ(s.Painted(), want);
}

// Random polygons, self-crossing ones and ones reaching far off the surface
// included, in both fill modes: a pixel is filled exactly when its centre is
// inside by the crossing rule (edges own their top end; a crossing counts
// when it lies at or left of the centre), checked pixel by pixel.
TEST(ShapesPolygon, InteriorIsThePixelCentresInside) {
  __extension__ typedef __int128 Wide;
  uint64_t seed = 0x9017;
  auto next = [&seed](int64_t lo, int64_t hi) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return lo + int64_t((seed >> 17) % uint64_t(hi - lo + 1));
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<TPoint> pts(size_t(next(3, 8)));
    for (TPoint& p : pts) {
      const int64_t reach = next(0, 5) == 0 ? INT_MAX / 4 : 50;
      p = TPoint{int(next(-reach, reach)), int(next(-reach, reach))};
    }
    const bool winding = round % 2 == 1;
    Surface s(40, 40);
    SelectObject(s.dc, GetStockPen(NULL_PEN));
    s.dc->polyFillMode = winding ? WINDING : ALTERNATE;
    Polygon(s.dc, pts.data(), int(pts.size()));
    PixelSet expected;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        int crossings = 0, sum = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
          const TPoint& p = pts[i];
          const TPoint& q = pts[(i + 1) % pts.size()];
          const TPoint& a = q.Y > p.Y ? p : q;  // upper end
          const TPoint& b = q.Y > p.Y ? q : p;
          if (a.Y == b.Y || y < a.Y || y >= b.Y) continue;
          // The crossing a.X + (y - a.Y) (b.X - a.X) / (b.Y - a.Y) at or left of x.
          if (Wide(y - int64_t(a.Y)) * (int64_t(b.X) - a.X) <= Wide(int64_t(x) - a.X) * (int64_t(b.Y) - a.Y)) {
            ++crossings;
            sum += q.Y > p.Y ? 1 : -1;
          }
        }
        if (winding ? sum != 0 : crossings % 2 == 1) expected.insert({x, y});
      }
    std::string points;
    for (const TPoint& p : pts) points += " (" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
    ASSERT_EQ(s.PixelsOf(kBrushPx), expected) << "round " << round << (winding ? " winding" : " alternate") << points;
  }
}

TEST(ShapesPolygon, PenDrawsTheClosedOutlineOverTheBrush) {
  Surface s(8, 8);
  const TPoint tri[] = {{1, 1}, {6, 1}, {1, 6}};  // closing edge (1, 6) -> (1, 1) included
  Polygon(s.dc, tri, 3);
  EXPECT_EQ(s.At(1, 1), kPenPx);
  EXPECT_EQ(s.At(1, 6), kPenPx);
  EXPECT_EQ(s.At(1, 3), kPenPx);
  EXPECT_EQ(s.At(2, 2), kBrushPx);
  EXPECT_EQ(s.At(3, 2), kBrushPx);
  EXPECT_EQ(s.At(4, 3), kPenPx);  // on the long edge x + y = 7
  EXPECT_EQ(s.At(5, 3), kBackPx);
  // Pen pixels: the three edges, each 5 pixels, no pixel counted twice.
  EXPECT_EQ(s.PixelsOf(kPenPx).size(), 15u);
}

TEST(ShapesPolygon, FillModes) {
  // An outer square and an inner one traced the same way round: the inner
  // one is a hole under ALTERNATE and filled under WINDING.
  const TPoint pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0},
                        {3, 3}, {7, 3},  {7, 7},   {3, 7},  {3, 3}};
  Surface alt(12, 12), wind(12, 12);
  for (Surface* s : {&alt, &wind}) SelectObject(s->dc, GetStockPen(NULL_PEN));
  wind.dc->polyFillMode = WINDING;
  Polygon(alt.dc, pts, 10);
  Polygon(wind.dc, pts, 10);
  EXPECT_EQ(alt.At(5, 5), kBackPx);
  EXPECT_EQ(wind.At(5, 5), kBrushPx);
  EXPECT_EQ(alt.At(1, 5), kBrushPx);
  EXPECT_EQ(wind.At(1, 5), kBrushPx);
  EXPECT_EQ(alt.At(10, 5), kBackPx);
}

// ---- Wide pens ---------------------------------------------------------------------------

// A w-pixel pen: a w x w disc on each point and a band along each segment
// spanning ceil(w |dy| / len) columns and ceil(w |dx| / len) rows, an odd span
// one pixel larger on the right (below, for a level segment).
TEST(ShapesWidePen, CapsAndBands) {
  struct Case {
    const char* name;
    int width;
    TPoint from, to;
    PixelSet pixels;
  };
  auto block = [](int l, int t, int r, int b) {
    PixelSet p;
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) p.insert({x, y});
    return p;
  };
  // A 4 x 4 disc has its corners cut; two of them one row apart overlap.
  PixelSet vertical4 = block(0, 2, 4, 6);
  for (int x : {1, 2}) vertical4.insert({{x, 1}, {x, 6}});
  const std::vector<Case> cases = {
      // 2 x 2 square caps at (0..1) and (4..5), the band rows 0 and 1 between.
      {"level, 2 wide", 2, {1, 1}, {5, 1}, block(0, 0, 6, 2)},
      {"level backwards", 2, {5, 1}, {1, 1}, block(0, 0, 6, 2)},
      {"upright, 4 wide", 4, {2, 3}, {2, 5}, vertical4},
  };
  for (const auto& c : cases) {
    Surface s(10, 10);
    SelectObject(s.dc, CreatePen(PS_SOLID, c.width, kPen));
    MoveToEx(s.dc, c.from.X, c.from.Y, nullptr);
    EXPECT_TRUE(LineTo(s.dc, c.to.X, c.to.Y));
    EXPECT_EQ(s.Painted(), c.pixels) << c.name;
  }
}

TEST(ShapesWidePen, OddWidthIsCentredAndEitherDirectionPaintsTheSame) {
  Surface down(12, 12), up(12, 12);
  SelectObject(down.dc, CreatePen(PS_SOLID, 5, kPen));
  SelectObject(up.dc, CreatePen(PS_SOLID, 5, kPen));
  MoveToEx(down.dc, 5, 1, nullptr);
  LineTo(down.dc, 5, 10);
  for (int x = 0; x < 12; ++x) EXPECT_EQ(down.At(x, 5), x >= 3 && x <= 7 ? kPenPx : kBackPx) << x;
  // Slanted lines: the same pixels drawn from either end.
  for (const auto& [a, b] : std::vector<std::pair<TPoint, TPoint>>{{{1, 2}, {9, 7}}, {{2, 10}, {8, 1}}, {{0, 5}, {11, 6}}}) {
    Surface f(12, 12), r(12, 12);
    SelectObject(f.dc, CreatePen(PS_SOLID, 3, kPen));
    SelectObject(r.dc, CreatePen(PS_SOLID, 3, kPen));
    MoveToEx(f.dc, a.X, a.Y, nullptr);
    LineTo(f.dc, b.X, b.Y);
    MoveToEx(r.dc, b.X, b.Y, nullptr);
    LineTo(r.dc, a.X, a.Y);
    EXPECT_TRUE(f.SameAs(r)) << a.X << "," << a.Y << " " << b.X << "," << b.Y;
  }
}

// Caps, joins and bands overlap; under a mix mode each pixel is still mixed
// once, and the brush of a polygon or rectangle stays off the pen's pixels.
TEST(ShapesWidePen, EveryPixelIsMixedOnce) {
  const TPoint path[] = {{2, 2}, {10, 3}, {9, 10}, {3, 8}};
  auto xorOf = [](const Surface& s, uint32_t px) {  // pixels holding the background XOR px
    PixelSet p;
    for (int y = 0; y < s.bmp.Height(); ++y)
      for (int x = 0; x < s.bmp.Width(); ++x)
        if (((s.At(x, y) ^ kBackPx ^ px) & 0xFFFFFF) == 0) p.insert({x, y});
    return p;
  };
  for (int width : {2, 3, 4, 6}) {
    Surface copy(14, 14), xored(14, 14);
    for (Surface* s : {&copy, &xored}) SelectObject(s->dc, CreatePen(PS_SOLID, width, kPen));
    SetROP2(xored.dc, R2_XORPEN);
    Polyline(copy.dc, path, 4);
    Polyline(xored.dc, path, 4);
    EXPECT_EQ(xorOf(xored, kPenPx), copy.PixelsOf(kPenPx)) << width;
    EXPECT_EQ(xored.Painted(), copy.Painted()) << width;
  }
  for (int shape = 0; shape < 2; ++shape) {
    Surface s(14, 14);
    SelectObject(s.dc, CreatePen(PS_SOLID, 3, kPen));
    SetROP2(s.dc, R2_XORPEN);
    if (shape == 0) Polygon(s.dc, path, 4);
    else Rectangle(s.dc, 2, 2, 11, 12);
    const PixelSet pen = xorOf(s, kPenPx), brush = xorOf(s, kBrushPx);
    EXPECT_FALSE(pen.empty()) << shape;
    EXPECT_FALSE(brush.empty()) << shape;
    EXPECT_EQ(pen.size() + brush.size(), s.Painted().size()) << shape;
  }
}

// ---- Ellipses and round rects: properties over many sizes -------------------------------

// Per row, the leftmost and rightmost painted pixel, and whether the painted
// pixels of the row are one run.
struct RowInfo {
  int lo = INT_MAX, hi = INT_MIN, count = 0;
};

std::vector<RowInfo> Rows(const Surface& s) {
  std::vector<RowInfo> rows(size_t(s.bmp.Height()));
  for (int y = 0; y < s.bmp.Height(); ++y)
    for (int x = 0; x < s.bmp.Width(); ++x)
      if (s.At(x, y) != kBackPx) {
        RowInfo& r = rows[size_t(y)];
        r.lo = std::min(r.lo, x);
        r.hi = std::max(r.hi, x);
        ++r.count;
      }
  return rows;
}

TEST(ShapesEllipse, ConvexSymmetricAndFillsItsBox) {
  for (int w = 3; w <= 34; ++w)
    for (int h = 3; h <= 34; ++h) {
      Surface s(w + 4, h + 4);
      Ellipse(s.dc, 2, 2, 2 + w, 2 + h);
      const auto rows = Rows(s);
      const std::string at = std::to_string(w) + "x" + std::to_string(h);
      int minX = INT_MAX, maxX = INT_MIN;
      for (int y = 0; y < h + 4; ++y) {
        const RowInfo& r = rows[size_t(y)];
        const bool inside = y >= 2 && y < 2 + h;
        ASSERT_EQ(r.count > 0, inside) << at << " row " << y;
        if (!inside) continue;
        EXPECT_EQ(r.hi - r.lo + 1, r.count) << at << " row " << y << " is not one run";
        EXPECT_EQ(r.lo - 2, (2 + w - 1) - r.hi) << at << " row " << y << " is not symmetric";
        const RowInfo& m = rows[size_t(2 + h - 1 - (y - 2))];
        EXPECT_EQ(r.lo, m.lo) << at << " rows " << y << " is not mirrored";
        minX = std::min(minX, r.lo);
        maxX = std::max(maxX, r.hi);
      }
      EXPECT_EQ(minX, 2) << at;
      EXPECT_EQ(maxX, 2 + w - 1) << at;
      // Widening towards the middle row.
      for (int y = 3; y < 2 + (h + 1) / 2; ++y) EXPECT_LE(rows[size_t(y)].lo, rows[size_t(y - 1)].lo) << at;
    }
}

TEST(ShapesEllipse, OutlineIsConnectedAndEnclosesTheInside) {
  for (int w = 3; w <= 40; ++w)
    for (int h = 3; h <= 40; h += (h < 12 ? 1 : 5)) {
      Surface s(w + 4, h + 4);
      Ellipse(s.dc, 2, 2, 2 + w, 2 + h);
      const std::string at = std::to_string(w) + "x" + std::to_string(h);
      const PixelSet pen = s.PixelsOf(kPenPx);
      // Every brush pixel has pen or brush on all four sides.
      for (const auto& [x, y] : s.PixelsOf(kBrushPx)) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          EXPECT_NE(s.At(x + dx, y + dy), kBackPx) << at << " brush leaks at " << x << "," << y;
        }
      }
      // The outline row by row: each row's left run touches the next row's.
      int prevLo = -1, prevHi = -1;
      for (int y = 2; y < 2 + h; ++y) {
        int lo = INT_MAX, hi = INT_MIN;
        for (int x = 0; x < 2 + (w + 1) / 2; ++x)
          if (pen.count({x, y})) {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
          }
        ASSERT_NE(lo, INT_MAX) << at << " row " << y << " has no outline";
        if (prevLo >= 0) {
          EXPECT_TRUE(lo <= prevHi + 1 && prevLo <= hi + 1) << at << " gap above row " << y;
        }
        prevLo = lo;
        prevHi = hi;
      }
    }
}

// In every ellipse and round rect of the reference the outline is exactly
// the shape's pixels with an axis neighbour outside it: where the curve steps
// diagonally nothing is added, where it turns a corner both pixels are kept.
// Tall, narrow ellipses, whose curve reaches the top only at the middle
// column, keep that column as their tip.
TEST(ShapesEllipse, OutlineIsTheAxisBoundaryOfTheShape) {
  std::vector<std::tuple<int, int, int, int>> boxes;  // w, h, corner w, corner h (0: ellipse)
  for (int w = 3; w <= 30; ++w)
    for (int h = 3; h <= 30; ++h) boxes.emplace_back(w, h, 0, 0);
  for (int w = 3; w <= 6; ++w)
    for (int h = 31; h <= 90; h += 7) boxes.emplace_back(w, h, 0, 0);
  for (int cw : {3, 4, 7, 12, 40})
    for (int ch : {3, 5, 16, 33}) boxes.emplace_back(25, 30, cw, ch);
  for (const auto& [w, h, cw, ch] : boxes) {
    Surface s(w + 4, h + 4);
    if (cw == 0) Ellipse(s.dc, 2, 2, 2 + w, 2 + h);
    else RoundRect(s.dc, 2, 2, 2 + w, 2 + h, cw, ch);
    const std::string at = std::to_string(w) + "x" + std::to_string(h) + " c" + std::to_string(cw) + "x" +
                           std::to_string(ch);
    const PixelSet shape = s.Painted();
    PixelSet boundary;
    for (const auto& [x, y] : shape)
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (!shape.count({x + dx, y + dy})) boundary.insert({x, y});
    EXPECT_EQ(s.PixelsOf(kPenPx), boundary) << at;
    for (int y = 2; y < 2 + h; ++y) EXPECT_TRUE(shape.count({2 + (w - 1) / 2, y})) << at << " row " << y << " is empty";
  }
}

// Corners up to 65536 pixels are traced, larger ones follow the closed-form
// curve; on either side of that limit the shapes agree to a pixel per row.
TEST(ShapesRoundRect, HugeCornersAgreeWithTracedOnes) {
  constexpr int kLimit = 1 << 16;
  Surface a(300, 300), b(300, 300);
  RoundRect(a.dc, 0, 0, 3 * kLimit, 3 * kLimit, kLimit, kLimit);
  RoundRect(b.dc, 0, 0, 3 * kLimit, 3 * kLimit, kLimit + 1, kLimit + 1);
  for (int y = 0; y < 300; ++y) {
    int la = 0, lb = 0;
    while (la < 300 && a.At(la, y) == kBackPx) ++la;
    while (lb < 300 && b.At(lb, y) == kBackPx) ++lb;
    EXPECT_LE(std::abs(la - lb), 1) << "row " << y;
  }
}

TEST(ShapesRoundRect, CornerLimitsAndEquivalences) {
  // A corner as large as the box, or larger, is the ellipse.
  for (const auto& [w, h] : {std::pair{8, 8}, {9, 7}, {13, 13}, {20, 6}}) {
    Surface e(w + 4, h + 4), r1(w + 4, h + 4), r2(w + 4, h + 4), r3(w + 4, h + 4);
    Ellipse(e.dc, 2, 2, 2 + w, 2 + h);
    RoundRect(r1.dc, 2, 2, 2 + w, 2 + h, w, h);
    RoundRect(r2.dc, 2, 2, 2 + w, 2 + h, w + 50, h + 50);
    RoundRect(r3.dc, 2, 2, 2 + w, 2 + h, -w, -h);  // the corner's sign does not matter
    EXPECT_TRUE(e.SameAs(r1));
    EXPECT_TRUE(e.SameAs(r2));
    EXPECT_TRUE(e.SameAs(r3));
  }
  // Corners of 2 pixels or less are square.
  for (const auto& [cw, ch] : {std::pair{0, 0}, {2, 2}, {2, 9}, {9, 1}}) {
    Surface r(14, 14), q(14, 14);
    RoundRect(r.dc, 2, 2, 12, 11, cw, ch);
    Rectangle(q.dc, 2, 2, 12, 11);
    EXPECT_TRUE(r.SameAs(q)) << cw << "x" << ch;
  }
  // A longer box only lengthens the straight sides: each corner keeps its
  // shape, and the rows between the corners are the two side pixels.
  Surface a(30, 30), b(30, 30);
  RoundRect(a.dc, 2, 2, 12, 12, 6, 6);
  RoundRect(b.dc, 2, 2, 22, 25, 6, 6);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(a.At(2 + x, 2 + y), b.At(2 + x, 2 + y));                    // top left
      EXPECT_EQ(a.At(11 - x, 11 - y), b.At(21 - x, 24 - y));                // bottom right
    }
  for (int y = 5; y < 21; ++y) {
    EXPECT_EQ(b.At(2, y), kPenPx);
    EXPECT_EQ(b.At(21, y), kPenPx);
    EXPECT_EQ(b.At(3, y), kBrushPx);
  }
}

// Without a pen a round shape fills what its outline and inside would cover
// with a pen (reference: rnd-ellipse-42, rnd-roundrect-43, -58, -94 of our
// samples); square corners keep the rectangle's one-pixel-smaller inside.
TEST(ShapesEllipse, NullPenFillsWhatThePenShapeCovers) {
  const struct {
    int w, h, cw, ch;  // cw < 0: an ellipse
  } cases[] = {{6, 6, -1, -1}, {9, 7, -1, -1}, {12, 12, -1, -1}, {30, 10, -1, -1}, {12, 12, 9, 9},
               {11, 9, 7, 7},  {26, 12, 19, 19}, {10, 20, 11, 20}};
  for (const auto& c : cases) {
    Surface a(c.w + 4, c.h + 4), b(c.w + 4, c.h + 4);
    SelectObject(a.dc, GetStockPen(NULL_PEN));
    SelectObject(b.dc, CreatePen(PS_SOLID, 1, kBrush));
    for (Surface* s : {&a, &b}) {
      if (c.cw < 0) Ellipse(s->dc, 2, 2, 2 + c.w, 2 + c.h);
      else RoundRect(s->dc, 2, 2, 2 + c.w, 2 + c.h, c.cw, c.ch);
    }
    EXPECT_TRUE(a.SameAs(b)) << c.w << "x" << c.h << " c" << c.cw << "x" << c.ch;
  }
  // Corners of 2 pixels or less: the rectangle's inside.
  Surface a(14, 14), b(14, 14);
  SelectObject(a.dc, GetStockPen(NULL_PEN));
  SelectObject(b.dc, GetStockPen(NULL_PEN));
  RoundRect(a.dc, 2, 2, 12, 12, 2, 8);
  Rectangle(b.dc, 2, 2, 12, 12);
  EXPECT_TRUE(a.SameAs(b));
}

TEST(ShapesEllipse, PatternBrushInsideSolidPenOutline) {
  Surface solid(15, 15), pattern(15, 15);
  Ellipse(solid.dc, 2, 2, 13, 13);
  SelectObject(pattern.dc, GetStockPen(BLACK_PEN));
  SelectObject(pattern.dc, CreatePatternBrush(*AllocPatternBitmap(clBlue, clRed)));
  Ellipse(pattern.dc, 2, 2, 13, 13);
  // The colour pattern has red where x + y is even and blue elsewhere; the
  // outline is the pen's.
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 15; ++x) {
      const uint32_t want = solid.At(x, y) == kPenPx     ? 0u
                            : solid.At(x, y) == kBackPx ? kBackPx
                            : (x + y) % 2 == 0          ? kPenPx
                                                        : kBrushPx;
      EXPECT_EQ(pattern.At(x, y), want) << x << "," << y;
    }
}

// ---- Regions ------------------------------------------------------------------------------

// The region of a round rect is the round shape of the box one pixel
// narrower and shorter (what a pen would outline and fill there); square
// corners give the rectangle's inside.
TEST(ShapesRegion, RoundRectRegionIsTheShapeOfTheSmallerBox) {
  for (const auto& [w, h, cw, ch] : {std::tuple{8, 8, 3, 3}, {12, 10, 4, 4}, {11, 11, 6, 6}, {14, 10, 14, 10},
                                    {20, 9, 30, 2}, {1, 1, 4, 4}}) {
    Surface a(w + 4, h + 4), b(w + 4, h + 4);
    const Region rgn = CreateRoundRectRgn(2, 2, 2 + w, 2 + h, cw, ch);
    FillRgn(a.dc, rgn, CreateSolidBrush(kBrush));
    SelectObject(b.dc, GetStockPen(NULL_PEN));
    if (std::min(cw, w - 1) <= 2 || std::min(ch, h - 1) <= 2) Rectangle(b.dc, 2, 2, 2 + w, 2 + h);
    else RoundRect(b.dc, 2, 2, 1 + w, 1 + h, cw, ch);
    EXPECT_TRUE(a.SameAs(b)) << w << "x" << h << " c" << cw << "x" << ch;
  }
  EXPECT_TRUE(CreateRoundRectRgn(5, 5, 5, 9, 2, 2).IsEmpty());
}

TEST(ShapesRegion, FrameRgnPaintsPixelsWithAnAxisNeighbourOutside) {
  const Region rgn = CreateRoundRectRgn(2, 2, 16, 12, 14, 10);
  Surface s(18, 14);
  FrameRgn(s.dc, rgn, CreateSolidBrush(kPen), 1, 1);
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 18; ++x) {
      const bool in = rgn.Contains(x, y);
      const bool edge = in && (!rgn.Contains(x - 1, y) || !rgn.Contains(x + 1, y) ||
                               !rgn.Contains(x, y - 1) || !rgn.Contains(x, y + 1));
      EXPECT_EQ(s.At(x, y), edge ? kPenPx : kBackPx) << x << "," << y;
    }
  // A wider frame on a rectangle region is that many pixels thick.
  Surface r(12, 12);
  FrameRgn(r.dc, CreateRectRgn(1, 1, 11, 11), CreateSolidBrush(kPen), 2, 3);
  EXPECT_EQ(r.At(2, 5), kPenPx);
  EXPECT_EQ(r.At(3, 5), kBackPx);
  EXPECT_EQ(r.At(5, 3), kPenPx);
  EXPECT_EQ(r.At(5, 4), kBackPx);
  EXPECT_EQ(r.At(5, 7), kBackPx);
  EXPECT_EQ(r.At(5, 8), kPenPx);
}

// ---- Clipping and huge coordinates ----------------------------------------------------------

// Draws every shape kind with the given offset.
void DrawAll(HDC dc, int ox, int oy) {
  MoveToEx(dc, ox + 1, oy + 1, nullptr);
  LineTo(dc, ox + 37, oy + 14);
  const TPoint poly[] = {{ox + 3, oy + 20}, {ox + 30, oy + 4}, {ox + 38, oy + 33}, {ox + 12, oy + 38}};
  Polygon(dc, poly, 4);
  const TPoint line[] = {{ox + 0, oy + 39}, {ox + 20, oy + 2}, {ox + 39, oy + 39}};
  Polyline(dc, line, 3);
  Rectangle(dc, ox + 5, oy + 5, ox + 25, oy + 18);
  Ellipse(dc, ox + 10, oy + 12, ox + 36, oy + 35);
  RoundRect(dc, ox + 2, oy + 24, ox + 20, oy + 39, 9, 7);
}

TEST(ShapesClip, ClipRegionLimitsEveryShape) {
  Surface full(40, 40), clipped(40, 40);
  DrawAll(full.dc, 0, 0);
  Region clip = CreateRectRgn(6, 4, 31, 27);
  clip.Subtract(TRect{12, 10, 20, 16});
  SelectClipRgn(clipped.dc, &clip);
  DrawAll(clipped.dc, 0, 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      EXPECT_EQ(clipped.At(x, y), clip.Contains(x, y) ? full.At(x, y) : kBackPx) << x << "," << y;
}

TEST(ShapesClip, PartlyOutsideTheBitmapIsACrop) {
  // Drawing 15 pixels up and left on a small bitmap shows the same pixels as
  // the lower right part of a large one.
  Surface big(40, 40), small(25, 25);
  DrawAll(big.dc, 0, 0);
  DrawAll(small.dc, -15, -15);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 25; ++x) EXPECT_EQ(small.At(x, y), big.At(x + 15, y + 15)) << x << "," << y;
}

TEST(ShapesClip, HugeCoordinatesPaintOnlyTheVisiblePart) {
  constexpr int G = 1 << 30;
  Surface s(64, 48);
  // A horizontal and a diagonal line across the whole plane.
  MoveToEx(s.dc, -G, 5, nullptr);
  LineTo(s.dc, G, 5);
  for (int x = 0; x < 64; ++x) EXPECT_EQ(s.At(x, 5), kPenPx);
  Surface d(64, 48);
  MoveToEx(d.dc, -G, -G, nullptr);
  LineTo(d.dc, G, G);
  EXPECT_EQ(d.PixelsOf(kPenPx).size(), 48u);
  for (int i = 0; i < 48; ++i) EXPECT_EQ(d.At(i, i), kPenPx);

  // Shapes enclosing the bitmap: only their inside shows.
  for (int kind = 0; kind < 4; ++kind) {
    Surface e(64, 48);
    switch (kind) {
      case 0: Rectangle(e.dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX); break;
      case 1: Ellipse(e.dc, -G, -G, G, G); break;
      case 2: RoundRect(e.dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX); break;
      case 3: {
        const TPoint tri[] = {{-G, -G}, {G, 0}, {-G, G}};
        Polygon(e.dc, tri, 3);
        break;
      }
    }
    EXPECT_EQ(e.PixelsOf(kBrushPx).size(), size_t(64 * 48)) << "kind " << kind;
  }

  // A huge circle whose top touches row 10: the top row is outline right
  // across the bitmap (it spans about sqrt(2R) pixels either side of the
  // centre), every row below is inside.
  Surface c(64, 48);
  Ellipse(c.dc, 32 - (G / 2), 10, 32 + (G / 2), 10 + G);
  for (int x = 0; x < 64; ++x) {
    EXPECT_EQ(c.At(x, 9), kBackPx);
    EXPECT_EQ(c.At(x, 10), kPenPx);
    EXPECT_EQ(c.At(x, 11), kBrushPx);
    EXPECT_EQ(c.At(x, 47), kBrushPx);
  }

  // A region with huge corners stays small and covers the middle.
  const Region rgn = CreateRoundRectRgn(-G, -G, G, G, INT_MAX, INT_MAX);
  EXPECT_LT(rgn.Rects().size(), 5000u);
  EXPECT_TRUE(rgn.Contains(0, 0));
  EXPECT_FALSE(rgn.Contains(-G + 2, -G + 2));
  Surface f(64, 48);
  FrameRgn(f.dc, rgn, CreateSolidBrush(kPen), 1, 1);
  EXPECT_TRUE(f.Painted().empty());
}

TEST(ShapesClip, LargeShapesOnALargeBitmap) {
  // 1000 x 1000 shapes: spans, not per-pixel work, keep this quick.
  Surface s(1000, 1000);
  Ellipse(s.dc, 0, 0, 1000, 1000);
  EXPECT_EQ(s.At(500, 0), kPenPx);
  EXPECT_EQ(s.At(0, 500), kPenPx);
  EXPECT_EQ(s.At(500, 500), kBrushPx);
  EXPECT_EQ(s.At(5, 5), kBackPx);
  RoundRect(s.dc, 0, 0, 1000, 1000, 200, 200);
  EXPECT_EQ(s.At(500, 999), kPenPx);
  EXPECT_EQ(s.At(999, 500), kPenPx);
  const TPoint tri[] = {{0, 0}, {999, 0}, {0, 999}};
  Polygon(s.dc, tri, 3);
  EXPECT_EQ(s.At(200, 200), kBrushPx);
  EXPECT_EQ(s.At(600, 600), kBrushPx);  // left over from the round rect
}


// ---- Mix modes and hatched brushes ---------------------------------------------------

// Every mix mode is the truth table of pen P and destination D that its
// number minus one spells: bit (P << 1 | D) of it is the result bit.
TEST(ShapesMix, EveryModeIsItsTruthTable) {
  for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
    SCOPED_TRACE(mode);
    Surface s(4, 1);
    SetROP2(s.dc, mode);
    MoveToEx(s.dc, 0, 0, nullptr);
    LineTo(s.dc, 4, 0);
    const uint32_t p = kPenPx, d = kBackPx, k = uint32_t(mode - 1);
    const uint32_t want = ((k & 1 ? ~p & ~d : 0) | (k & 2 ? ~p & d : 0) | (k & 4 ? p & ~d : 0) | (k & 8 ? p & d : 0)) & 0xFFFFFF;
    for (int x = 0; x < 4; ++x) EXPECT_EQ(s.At(x, 0) & 0xFFFFFF, want) << x;
  }
}

// The brush of a round shape covers its outline too: inverting twice there
// leaves the outline as it was and the inside inverted once. A rectangle's
// brush stops inside its outline; FillRect does not mix at all.
TEST(ShapesMix, InvertedShapesShowWhereBrushAndPenOverlap) {
  Surface s(12, 10);
  SetROP2(s.dc, R2_NOT);
  Ellipse(s.dc, 1, 1, 11, 9);
  const uint32_t inverted = ~kBackPx & 0xFFFFFF;
  const auto rows = RoundRectOutline(1, 1, 11, 9, 10, 8);
  for (int y = 1; y < 9; ++y) {
    const auto& row = rows[size_t(y - 1)];
    if (row.innerL + 1 >= row.innerR) continue;
    EXPECT_EQ(s.At(row.outerL, y), kBackPx) << y;
    EXPECT_EQ(s.At(row.outerR, y), kBackPx) << y;
    EXPECT_EQ(s.At((row.innerL + row.innerR) / 2, y), inverted) << y;
  }
  Surface r(6, 6);
  SetROP2(r.dc, R2_NOT);
  Rectangle(r.dc, 0, 0, 6, 6);
  EXPECT_EQ(r.At(0, 0), inverted);
  EXPECT_EQ(r.At(3, 3), inverted);
  FillRect(r.dc, TRect{0, 0, 6, 6}, CreateSolidBrush(kBrush));
  EXPECT_EQ(r.At(3, 3), kBrushPx);
}

// A hatch paints its lines in its colour every eight pixels from the brush
// origin; the gaps take the back colour only in OPAQUE mode. The form
// library's hatch styles are hatches drawn transparent.
TEST(ShapesHatch, LinesFollowTheOriginAndGapsTheBackgroundMode) {
  Surface s(8, 8);
  SetBkColor(s.dc, kPen);
  SetBrushOrgEx(s.dc, 2, 1, nullptr);
  FillRect(s.dc, TRect{0, 0, 8, 8}, CreateHatchBrush(HS_CROSS, kBrush));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(s.At(x, y), ((x - 2) & 7) == 4 || ((y - 1) & 7) == 3 ? kBrushPx : kPenPx) << x << "," << y;
  Bitmap bmp(8, 8);
  bmp.Fill(kBackPx);
  Canvas& c = bmp.GetCanvas();
  c.Brush.Color = TColor(kBrush);
  c.Brush.Style = bsFDiagonal;
  c.FillRect(TRect{0, 0, 8, 8});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(bmp.PixelAt(x, y), x == y ? kBrushPx : kBackPx) << x << "," << y;
}

}  // namespace
