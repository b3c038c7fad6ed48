// SPDX-License-Identifier: MIT
// Drawing helpers: fills, frames, bevels, blends, gradients, texture, the
// image-list routines, one-colour glyphs and rotated captions.
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"

namespace zvx {
namespace {

// Bitmap pixels are 0x00RRGGBB.
constexpr uint32_t Px(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }
constexpr uint32_t kWhitePx = 0xFFFFFF, kRedPx = 0xFF0000, kBluePx = 0x0000FF;

// A bitmap with its canvas for one drawing, filled with a known colour so that a test can count
// what was painted. Tests that must not see earlier paint or clipping build a fresh one.
struct Surface {
  Bitmap bmp;
  Surface(int w, int h, uint32_t fill = kWhitePx) : bmp(w, h) { bmp.Fill(fill); }
  Canvas& canvas() { return bmp.GetCanvas(); }
  HDC dc() { return bmp.GetCanvas().Handle(); }
  // The mask drops the top byte, so a pixel compares equal to a Px value whatever that byte holds.
  uint32_t at(int x, int y) const { return bmp.PixelAt(x, y) & 0xFFFFFF; }
  // Number of pixels that differ from `fill`.
  int changed(uint32_t fill = kWhitePx) const {
    int n = 0;
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x) n += at(x, y) != fill;
    return n;
  }
};

// ---- Fills and frames ------------------------------------------------------------------

TEST(FillRectColor, FillsResolvesAndSkipsClNone) {
  Surface s(10, 10);
  EXPECT_TRUE(FillRectColor(s.dc(), Rect(2, 3, 5, 6), clRed));
  EXPECT_EQ(s.at(2, 3), kRedPx);
  EXPECT_EQ(s.at(4, 5), kRedPx);
  EXPECT_EQ(s.at(5, 5), kWhitePx);
  // Right and bottom are exclusive: columns 2 to 4 and rows 3 to 5 give 3 x 3 = 9 pixels.
  EXPECT_EQ(s.changed(), 9);
  EXPECT_TRUE(FillRectColor(s.dc(), Rect(0, 0, 1, 1), clBtnFace));
  EXPECT_EQ(s.at(0, 0), Px(212, 208, 200));
  EXPECT_FALSE(FillRectColor(s.dc(), Rect(0, 0, 10, 10), clNone));
  // The nine red pixels plus the one button-face pixel at the corner. The clNone call covered the
  // whole surface and added nothing.
  EXPECT_EQ(s.changed(), 10);
  EXPECT_FALSE(FillRectColor(nullptr, Rect(0, 0, 10, 10), clNone));
  // The result is true although the rows -5 to -1 all lie above the bitmap: the return value tells
  // a real colour from clNone, not whether a pixel changed.
  EXPECT_TRUE(FillRectColor(s.dc(), Rect(-100000, -5, 100000, 0), clRed));  // off-bitmap, nothing to do
  EXPECT_EQ(s.changed(), 10);
}

TEST(FrameRectColor, BorderInsideAndShrinkEvenForClNone) {
  Surface s(10, 10);
  TRect r = Rect(1, 1, 6, 5);
  EXPECT_TRUE(FrameRectColor(s.dc(), r, clBlue, true));
  EXPECT_EQ(r, Rect(2, 2, 5, 4));
  EXPECT_EQ(s.at(1, 1), kBluePx);
  EXPECT_EQ(s.at(5, 4), kBluePx);
  EXPECT_EQ(s.at(3, 2), kWhitePx);
  // The rectangle is 5 wide and 4 high, so its outline has two full rows of 5 and two side columns
  // of 2 between them, 14 in all.
  EXPECT_EQ(s.changed(), 2 * 5 + 2 * 2);

  TRect n = Rect(0, 0, 10, 10);
  EXPECT_FALSE(FrameRectColor(s.dc(), n, clNone, true));
  // The rectangle shrinks although nothing is drawn and the result is false, so the space inside a
  // frame is the same with and without a colour.
  EXPECT_EQ(n, Rect(1, 1, 9, 9));
  EXPECT_EQ(s.changed(), 14);
  TRect k = Rect(0, 0, 10, 10);
  EXPECT_FALSE(FrameRectColor(s.dc(), k, clNone, false));
  EXPECT_EQ(k, Rect(0, 0, 10, 10));
}

// The colour fills paint what the device context's FillRect and FrameRect
// paint with the colour's brush, on random rectangles (inverted and empty
// ones included), clips, colours (system ones included) and surfaces.
TEST(FillRectColor, PaintsWhatTheColoursBrushPaints) {
  uint32_t seed = 99;
  // The comma operator first advances the generator and then returns a value from 0 to n - 1. The
  // shift discards the low eight bits, which repeat with short periods in such a generator. The
  // fixed seed makes a failing round repeatable.
  auto next = [&seed](int n) { return seed = seed * 1103515245u + 12345u, int((seed >> 8) % uint32_t(n)); };
  const TColor colours[] = {clRed, clBtnFace, clBtnShadow, clHighlight, TColor(0x00123456), clWhite, clBlack};
  for (int round = 0; round < 600; ++round) {
    // Both sizes run from 1 to 30. The second surface copies its size from the first instead of
    // drawing new numbers, so the two are comparable.
    Surface fast(next(30) + 1, next(30) + 1), brush(fast.bmp.Width(), fast.bmp.Height());
    if (next(5) == 0) {
      fast.bmp.SetMonochrome(true);
      brush.bmp.SetMonochrome(true);
    }
    // Coordinates run from -5 to 34, which yields inverted and empty rectangles as well as ones
    // that stick out of the surface. The value is drawn once and shared, so both surfaces get the
    // same rectangle.
    const TRect r = Rect(next(40) - 5, next(40) - 5, next(40) - 5, next(40) - 5);
    const TColor c = colours[next(int(std::size(colours)))];
    for (Surface* s : {&fast, &brush}) {
      // The clip depends on the round number: odd rounds keep a box, multiples of three cut one
      // out, and round 3, for example, does both. Both surfaces must get the same clip before
      // either is painted.
      if (round % 2) IntersectClipRect(s->dc(), 2, 3, 20, 25);
      if (round % 3 == 0) ExcludeClipRect(s->dc(), 4, 1, 9, 30);
    }
    const bool frame = next(2) == 1;
    if (frame) {
      TRect a = r;
      // FrameRectColor takes a rectangle it may change, so it gets a copy and r stays intact for
      // the reference call.
      FrameRectColor(fast.dc(), a, c, false);
      FrameRect(brush.dc(), r, MakeBrush(c));
    } else {
      FillRectColor(fast.dc(), r, c);
      // The reference is skipped for a rectangle without area, so in that case the comparison
      // below demands that FillRectColor leaves its surface as it was.
      if (HasArea(r)) FillRect(brush.dc(), r, MakeBrush(c));
    }
    // ASSERT ends the test at the first differing pixel, so one bad round does not flood the log
    // with hundreds of messages.
    for (int y = 0; y < fast.bmp.Height(); ++y)
      for (int x = 0; x < fast.bmp.Width(); ++x)
        ASSERT_EQ(fast.at(x, y), brush.at(x, y)) << "round " << round << (frame ? " frame" : " fill") << " at " << x
                                                 << "," << y;
  }
}

TEST(Checker, PhaseFollowsTheSurfaceNotTheRectangle) {
  const TColor c1 = clRed, c2 = clBlue;
  Surface s(16, 10);
  // Two neighbouring rectangles, one starting at an odd and one at an even x.
  FillRectChecker(s.dc(), Rect(0, 0, 5, 10), c1, c2);
  FillRectChecker(s.dc(), Rect(5, 1, 16, 9), c1, c2);
  // This strip overlaps the first rectangle in columns 3 and 4 of row 9. Painting those pixels
  // twice must not change them, because the phase comes from the surface position.
  FillRectChecker(s.dc(), Rect(3, 9, 12, 10), c1, c2);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 16; ++x) {
      // No rectangle reaches this part: the strip on row 9 ends before column 12, and the second
      // rectangle ends above row 9. The next test leaves out row 0 right of column 4 for the same
      // reason.
      if (x >= 12 && y == 9) continue;
      if (x >= 5 && y == 0) continue;
      // An even x + y takes the second colour and an odd one the first. At (5, 1), the second
      // rectangle's own corner, the sum is 6, so the pixel is blue.
      EXPECT_EQ(s.at(x, y), (x + y) % 2 == 0 ? kBluePx : kRedPx) << x << "," << y;
    }
  const GdiBrush b = MakeCheckerBrush(clWhite, clBlack);
  EXPECT_EQ(b.kind, GdiBrush::ColorPattern);
  EXPECT_EQ(b.pattern[0], 0u);
  EXPECT_EQ(b.pattern[1], kWhitePx);
  // Taken as rows of eight, entry 9 is column 1 of row 1. Its sum is even, so it holds the second
  // colour again, like entry 0.
  EXPECT_EQ(b.pattern[9], 0u);
}

TEST(Bevel3DRect, CornerOwnershipAndResultingRect) {
  // The 7 x 6 rectangle becomes 5 x 4 in both cases. With shrink it moves in by one on all four
  // sides; without it the top-left corner stays and right and bottom drop by two. A caller's
  // rectangle therefore changes even when shrink is false.
  const struct { bool shrink; TRect after; } cases[] = {{true, Rect(3, 2, 8, 6)}, {false, Rect(2, 1, 7, 5)}};
  for (const auto& c : cases) {
    Surface s(12, 10);
    TRect r = Rect(2, 1, 9, 7);  // R' = 8, B' = 6
    Bevel3DRect(s.dc(), r, clRed, clBlue, c.shrink);
    EXPECT_EQ(r, c.after);
    EXPECT_EQ(s.at(2, 1), kRedPx);   // top-left: TL
    EXPECT_EQ(s.at(8, 1), kBluePx);  // top-right: BR
    EXPECT_EQ(s.at(2, 6), kBluePx);  // bottom-left: BR
    EXPECT_EQ(s.at(8, 6), kBluePx);
    for (int y = 1; y <= 5; ++y) EXPECT_EQ(s.at(2, y), kRedPx) << y;
    for (int x = 2; x <= 7; ++x) EXPECT_EQ(s.at(x, 1), kRedPx) << x;
    for (int y = 2; y <= 5; ++y) EXPECT_EQ(s.at(8, y), kBluePx) << y;
    for (int x = 3; x <= 7; ++x) EXPECT_EQ(s.at(x, 6), kBluePx) << x;
    // Two rows of 7 and two columns of 4 between them make 22. More would mean that the interior
    // was touched, fewer that the border has a gap.
    EXPECT_EQ(s.changed(), 2 * 7 + 2 * 4);  // the border only
  }
}

TEST(Bevel3DRect, DegenerateRectangles) {
  Surface s(6, 6);
  TRect one = Rect(2, 2, 3, 3);
  Bevel3DRect(s.dc(), one, clRed, clBlue, true);
  EXPECT_EQ(s.at(2, 2), kBluePx);  // the single pixel is the bottom-left one: BR
  EXPECT_EQ(s.changed(), 1);
  // Zero width and a bottom above its top: the count must stay at the one pixel painted before.
  TRect empty = Rect(4, 4, 4, 1);
  Bevel3DRect(s.dc(), empty, clRed, clBlue, true);
  EXPECT_EQ(s.changed(), 1);
  // The width and height of this rectangle do not fit in 32 bits. No pixel is checked afterwards;
  // the calls just have to return, the second one with no device context.
  TRect huge = Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  Bevel3DRect(s.dc(), huge, clRed, clBlue, false);
  Bevel3DRect(nullptr, huge, clRed, clBlue, true);
}

TEST(BlendPixel, WorkedValuesAndLimits) {
  // The expected values fit (c * a + under * (256 - a) + 127) >> 8, where a is alpha for 64 and
  // 127 but alpha + 1 for 128. Red in the last row: (10 * 127 + 200 * 129 + 127) >> 8 = 27197 >> 8
  // = 106. Alpha 1000 acts like 255 and gives the pure colour.
  const struct { TColor color; int alpha; uint32_t under, expected; } cases[] = {
      {clBlack, 128, kWhitePx, Px(127, 127, 127)},
      {clBlack, 64, kWhitePx, Px(191, 191, 191)},
      {clBlack, 0, kWhitePx, kWhitePx},
      {clRed, 255, kWhitePx, kRedPx},
      {clRed, 1000, kWhitePx, kRedPx},
      {clWhite, 128, 0, Px(128, 128, 128)},  // a = 129: (255 * 129 + 127) >> 8
      {RGB(10, 20, 30), 127, Px(200, 100, 50), Px(106, 60, 40)},
  };
  for (const auto& c : cases) {
    Surface s(3, 3, c.under);
    BlendPixel(s.dc(), 1, 1, c.color, c.alpha);
    EXPECT_EQ(s.at(1, 1), c.expected) << c.alpha;
    // One pixel may change, and none where the blend gives back the colour underneath, as with
    // alpha 0.
    EXPECT_EQ(s.changed(c.under), s.at(1, 1) != c.under ? 1 : 0);
  }
  Surface s(3, 3);
  BlendPixel(s.dc(), -1, 5, clBlack, 100);  // unreadable: nothing
  IntersectClipRect(s.dc(), 0, 0, 1, 1);
  // The pixel (2, 2) is inside the bitmap but outside the clip. Both a partial and a full alpha
  // have to respect that.
  BlendPixel(s.dc(), 2, 2, clBlack, 100);
  BlendPixel(s.dc(), 2, 2, clBlack, 255);
  EXPECT_EQ(s.changed(), 0);
  BlendPixel(nullptr, 0, 0, clBlack, 100);
}

// ---- Gradients and texture ----------------------------------------------------------------

TEST(GradientRect, BandsFollowTheRampFormula) {
  // Band i of n: c1 + (i * (c2 - c1) + (n - 1) div 2) div (n - 1), truncating.
  const struct { int n; TColor c1, c2; std::vector<int> grey; } cases[] = {
      {5, clBlack, clWhite, {0, 64, 128, 191, 255}},
      {4, clWhite, clBlack, {255, 171, 86, 1}},
      {2, clBlack, clWhite, {0, 255}},
      {1, clBlack, clWhite, {127}},
      {1, clWhite, clBlack, {128}},
  };
  // The falling ramp shows the truncation: for n = 4, band 3 is 255 + (-765 + 1) div 3 = 255 - 254
  // = 1, not 0. With n = 1 the formula would divide by zero, and the single band takes the middle
  // instead: 0 + 127 or 255 - 127.
  for (const auto& c : cases) {
    for (int dir : {0, 1}) {
      // The background is not a grey, so even a pure black or white band counts as changed.
      Surface s(8, 8, Px(1, 2, 3));
      const TRect r = dir == 0 ? Rect(1, 2, 1 + c.n, 5) : Rect(2, 1, 6, 1 + c.n);
      GradientRect(s.dc(), r, c.c1, c.c2, dir);
      for (int i = 0; i < c.n; ++i) {
        const int v = c.grey[size_t(i)];
        const uint32_t e = Px(v, v, v);
        if (dir == 0) {
          EXPECT_EQ(s.at(1 + i, 2), e) << "n " << c.n << " band " << i;
          EXPECT_EQ(s.at(1 + i, 4), e);
        } else {
          EXPECT_EQ(s.at(2, 1 + i), e) << "n " << c.n << " band " << i;
          EXPECT_EQ(s.at(5, 1 + i), e);
        }
      }
      // The horizontal case is 3 rows high and the vertical one 4 columns wide, so the count also
      // proves that nothing outside the rectangle was painted.
      EXPECT_EQ(s.changed(Px(1, 2, 3)), c.n * (dir == 0 ? 3 : 4));
    }
  }
}

TEST(GradientRect, EmptyInvisibleAndClippedRects) {
  Surface s(10, 10);
  // In order: no width, no height, inverted, and valid but wholly off the bitmap.
  for (const TRect& r : {Rect(3, 3, 3, 8), Rect(3, 3, 8, 3), Rect(8, 8, 2, 2), Rect(20, 20, 30, 30)})
    GradientRect(s.dc(), r, clRed, clBlue, 0);
  EXPECT_EQ(s.changed(), 0);
  // Only the part inside the clip is painted, with the bands of the whole.
  IntersectClipRect(s.dc(), 0, 0, 3, 10);
  // The five one-pixel bands are 0, 64, 128, 191 and 255. The clip ends before column 3, so the
  // first three appear with the values they have in the full ramp, not in a ramp squeezed into the
  // clip.
  GradientRect(s.dc(), Rect(0, 0, 5, 1), clBlack, clWhite, 0);
  EXPECT_EQ(s.at(1, 0), Px(64, 64, 64));
  EXPECT_EQ(s.at(2, 0), Px(128, 128, 128));
  EXPECT_EQ(s.at(3, 0), kWhitePx);
  EXPECT_EQ(s.changed(), 3);
  // Huge extents compute only what is visible.
  GradientRect(s.dc(), Rect(INT32_MIN / 2, 5, INT32_MAX / 2, 6), clBlack, clWhite, 0);
  GradientRect(s.dc(), Rect(0, INT32_MIN / 2, 1, INT32_MAX / 2), clBlack, clWhite, 1);
  GradientRect(nullptr, Rect(0, 0, 5, 5), clBlack, clWhite, 0);
}

TEST(GradientRect, CachedRampsGiveTheSamePixels) {
  Surface a(40, 3), b(40, 3);
  // Forty different start colours at the same length put many ramps through the cache before the
  // one under test is asked for again.
  for (int i = 0; i < 40; ++i) GradientRect(a.dc(), Rect(0, 0, 40, 1), RGB(i, 0, 0), clBtnFace, 0);
  GradientRect(a.dc(), Rect(0, 1, 40, 2), RGB(3, 0, 0), clBtnFace, 0);
  // With the caches emptied, surface b gets a newly computed ramp to hold against the one drawn on
  // a.
  ResetGradientCaches();
  GradientRect(b.dc(), Rect(0, 1, 40, 2), RGB(3, 0, 0), clBtnFace, 0);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(a.at(x, 1), b.at(x, 1)) << x;
  EXPECT_EQ(a.at(0, 1), Px(3, 0, 0));
  // The last band meets the end colour exactly because all three channels rise here. A falling
  // channel could stop one short, as in the ramp formula test.
  EXPECT_EQ(a.at(39, 1), Px(212, 208, 200));
}

TEST(BrushedTexture, ChannelsStayAtOrBelow239AndCentreOnTheColour) {
  Surface s(200, 64);
  // White starts above the cap in all channels, so the limit of 239 has to take effect here,
  // whatever the roughness adds or subtracts.
  BrushedTextureFill(s.dc(), nullptr, Rect(0, 0, 200, 64), clWhite, 40);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 200; ++x) {
      const uint32_t p = s.at(x, y);
      EXPECT_LE((p >> 16) & 0xFF, 239u);
      EXPECT_LE((p >> 8) & 0xFF, 239u);
      EXPECT_LE(p & 0xFF, 239u);
    }
  // Roughness 0: every pixel is the colour, channels capped at 239.
  Surface f(50, 20);
  BrushedTextureFill(f.dc(), nullptr, Rect(0, 0, 50, 20), RGB(100, 150, 250), 0);
  EXPECT_EQ(f.changed(Px(100, 150, 239)), 0);
}

TEST(BrushedTexture, AnchoredToTheOriginAndDeterministic) {
  Surface a(120, 40), b(120, 40);
  // With o2 seven to the right of and five below o1, the same texture must appear on b moved by
  // exactly that much.
  const TPoint o1{0, 0}, o2{7, 5};
  BrushedTextureFill(a.dc(), &o1, Rect(0, 0, 120, 40), RGB(128, 128, 128), 12);
  BrushedTextureFill(b.dc(), &o2, Rect(0, 0, 120, 40), RGB(128, 128, 128), 12);
  // The texture moves with its origin: b at (x + 7, y + 5) is a at (x, y)
  // wherever the strip copies of b reach.
  int compared = 0;
  for (int y = 0; y + 5 < 40; ++y)
    for (int x = 0; x + 7 < 120; ++x) {
      ASSERT_EQ(b.at(x + 7, y + 5), a.at(x, y)) << x << "," << y;
      ++compared;
    }
  // The overlap is 113 x 35 = 3955 pixels. The check keeps the comparison from passing on an empty
  // or tiny loop.
  EXPECT_GT(compared, 3000);
  // Rows differ from one another (the texture is not flat).
  int differing = 0;
  for (int x = 0; x < 120; ++x) differing += a.at(x, 0) != a.at(x, 1);
  EXPECT_GT(differing, 0);
}

TEST(BrushedTexture, OddInputsAreSafe) {
  Surface s(20, 20);
  // Origins at the ends of the int range make any plain subtraction from a pixel coordinate
  // overflow. The calls on s are not checked for pixels; they have to return, also with a huge or
  // negative roughness.
  const TPoint far{INT32_MAX, INT32_MIN}, farther{INT32_MIN, INT32_MAX};
  BrushedTextureFill(s.dc(), &far, Rect(0, 0, 20, 20), clBtnFace, 12);
  BrushedTextureFill(s.dc(), &farther, Rect(0, 0, 20, 20), clBtnFace, INT32_MAX);
  BrushedTextureFill(s.dc(), nullptr, Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), clBtnFace, -12);
  // A second surface takes the inputs that must draw nothing: no colour, an inverted rectangle and
  // no device context.
  Surface n(5, 5);
  BrushedTextureFill(n.dc(), nullptr, Rect(0, 0, 5, 5), clNone, 12);
  BrushedTextureFill(n.dc(), nullptr, Rect(4, 4, 0, 0), clRed, 12);
  BrushedTextureFill(nullptr, nullptr, Rect(0, 0, 5, 5), clRed, 12);
  EXPECT_EQ(n.changed(), 0);
}

// ---- Image-list routines ------------------------------------------------------------------------

// A 4 x 4 image list with one image: row 0 black, white, (120,120,120),
// (200,200,200); row 1 pure red, pure blue, transparent, transparent; the rest
// transparent.
std::unique_ptr<TImageList> TestList() {
  auto list = std::make_unique<TImageList>(4, 4);
  Bitmap img(4, 4);
  // True means transparent. The mask starts fully transparent and six pixels are opened below, the
  // number that the changed counts in the image tests rely on.
  std::vector<bool> mask(16, true);
  const uint32_t row0[4] = {0x000000, 0xFFFFFF, Px(120, 120, 120), Px(200, 200, 200)};
  for (int x = 0; x < 4; ++x) {
    img.SetPixelAt(x, 0, row0[x]);
    mask[size_t(x)] = false;
  }
  img.SetPixelAt(0, 1, kRedPx);
  img.SetPixelAt(1, 1, kBluePx);
  // The mask is stored row by row, so entries 4 and 5 are columns 0 and 1 of row 1.
  mask[4] = mask[5] = false;
  list->Add(img, mask);
  return list;
}

// This green equals none of the opaque colours in the test image, so a painted pixel cannot be
// mistaken for background.
constexpr uint32_t kBg = Px(10, 200, 10);

TEST(DrawListImage, PlainDrawsTheWholeImageAtTheTopLeft) {
  auto list = TestList();
  Surface s(10, 10, kBg);
  DrawListImage(s.canvas(), Rect(3, 2, 5, 4), list.get(), 0, false);  // R smaller than the image
  EXPECT_EQ(s.at(3, 2), 0u);
  EXPECT_EQ(s.at(6, 2), Px(200, 200, 200));  // outside R: unclipped
  EXPECT_EQ(s.at(4, 3), kBluePx);
  EXPECT_EQ(s.changed(kBg), 6);
}

TEST(DrawListImage, HighContrastSwapsDarkAndLight) {
  auto list = TestList();
  Surface s(10, 10, kBg);
  // The rectangle is 8 x 8 and the image 4 x 4: it stays at the top-left corner and is neither
  // centred nor stretched.
  DrawListImage(s.canvas(), Rect(1, 1, 9, 9), list.get(), 0, true);
  EXPECT_EQ(s.at(1, 1), kWhitePx);                // black -> white
  EXPECT_EQ(s.at(2, 1), Px(32, 32, 32));          // white -> (32, 32, 32)
  // With the weights 76, 150 and 29 for red, green and blue, this grey gives 255 * 120 = 30600.
  // That is above the limit of 25600, so it is lightened and not turned white.
  EXPECT_EQ(s.at(3, 1), Px(152, 152, 152));       // others lightened by 32
  EXPECT_EQ(s.at(4, 1), Px(232, 232, 232));
  EXPECT_EQ(s.at(1, 2), kWhitePx);                // red: s = 19380 < 25600
  EXPECT_EQ(s.at(2, 2), kWhitePx);                // blue: s = 7395
  EXPECT_EQ(s.at(3, 2), kBg);                     // transparent
  EXPECT_EQ(s.changed(kBg), 6);
}

TEST(DrawListImage, RecolouredVariants) {
  auto list = TestList();
  {
    Surface s(6, 6, Px(0, 100, 200));
    DrawListImageFaded(s.canvas(), Rect(0, 0, 6, 6), list.get(), 0, 128);
    // (image x 128 + background x 127) >> 8
    EXPECT_EQ(s.at(0, 0), Px(0, 49, 99));
    // The weights add up to 255 while the shift divides by 256, so results come out slightly dark.
    // Green: (255 * 128 + 100 * 127) >> 8 = 45340 >> 8 = 177.
    EXPECT_EQ(s.at(1, 0), Px(127, 177, 226));
    EXPECT_EQ(s.at(0, 1), Px(127, 49, 99));
    EXPECT_EQ(s.at(2, 1), Px(0, 100, 200));
  }
  {
    Surface s(6, 6, kBg);
    DrawListImageTinted(s.canvas(), Rect(0, 0, 6, 6), list.get(), 0, clRed, 64);
    // (image x 64 + tint x 191) >> 8
    EXPECT_EQ(s.at(0, 0), Px(190, 0, 0));
    // The second part of the mix is the tint, not the background, so the green of the surface
    // leaves no trace. Blue is (255 * 64) >> 8 = 63 and red is (255 * 191) >> 8 = 190.
    EXPECT_EQ(s.at(1, 1), Px(190, 0, 63));
    EXPECT_EQ(s.at(3, 3), kBg);
  }
}

TEST(DrawListImage, ShadeDarkensTheBackground) {
  auto list = TestList();
  // l = (29 R + 150 G + 76 B) >> 8; f = l div d + a; channel = (c x f) >> 8.
  const struct { int density; uint32_t black, white, red, blue; } cases[] = {
      {0, Px(169, 169, 169), Px(253, 253, 253), Px(178, 178, 178), Px(194, 194, 194)},
      {1, Px(223, 223, 223), Px(254, 254, 254), Px(226, 226, 226), Px(232, 232, 232)},
      {2, Px(242, 242, 242), Px(254, 254, 254), Px(243, 243, 243), Px(245, 245, 245)},
  };
  // The first row fits d = 3 and a = 170. Black has l = 0, so f = 170 and 255 * 170 >> 8 = 169.
  // Red has l = 28, so f = 9 + 170 = 179 and the channel is 178. Here red weighs 29 and blue 76,
  // the reverse of the silhouette weights, so red shades darker than blue.
  for (const auto& c : cases) {
    // Over white the white image pixel equals the background and is skipped.
    Surface s(4, 4, Px(255, 255, 254));
    DrawListImageShade(s.canvas(), Rect(0, 0, 4, 4), list.get(), 0, c.density);
    // The background's blue channel is 254, not 255, and can round to a different value: 254 * 170
    // >> 8 = 168. The mask therefore compares red and green alone.
    EXPECT_EQ(s.at(0, 0) & 0xFFFF00, c.black & 0xFFFF00) << c.density;
    EXPECT_EQ(s.at(1, 0) & 0xFFFF00, c.white & 0xFFFF00) << c.density;
    EXPECT_EQ(s.at(0, 1) & 0xFFFF00, c.red & 0xFFFF00) << c.density;
    EXPECT_EQ(s.at(1, 1) & 0xFFFF00, c.blue & 0xFFFF00) << c.density;
    EXPECT_EQ(s.at(2, 2), Px(255, 255, 254));
  }
  // The faintest shade over white keeps every channel at 242 or more (the
  // factor is at least 243).
  Surface w(4, 4);
  DrawListImageShade(w.canvas(), Rect(0, 0, 4, 4), list.get(), 0, 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_GE(w.at(x, y) & 0xFF, 242u);
  // Densities run from 0 to 2; the next value raises an assertion instead of being clamped.
  EXPECT_THROW(DrawListImageShade(w.canvas(), Rect(0, 0, 4, 4), list.get(), 0, 3), EAssertionFailed);
}

TEST(DrawListImage, Silhouettes) {
  auto list = TestList();
  {
    Surface s(6, 6, kBg);
    // The three weights add up to 255, so a grey v sums to 255 * v. Grey 120 gives 30600 and is
    // drawn; grey 200 gives 51000 and is left out.
    DrawListImageSilhouette(s.canvas(), Rect(1, 0, 6, 6), list.get(), 0, clBlue);
    // Dark where 76 R + 150 G + 29 B < 46081: black, (120,120,120), red, blue.
    EXPECT_EQ(s.at(1, 0), kBluePx);
    EXPECT_EQ(s.at(2, 0), kBg);
    EXPECT_EQ(s.at(3, 0), kBluePx);
    EXPECT_EQ(s.at(4, 0), kBg);
    EXPECT_EQ(s.at(1, 1), kBluePx);
    EXPECT_EQ(s.at(2, 1), kBluePx);
    EXPECT_EQ(s.changed(kBg), 4);
    EXPECT_EQ(s.canvas().Brush.Color, RGB(0, 0, 255));  // left as set
  }
  {
    Surface s(6, 6, kBg);
    // Brightness plays no part here: white and light grey are filled too, so all six opaque pixels
    // take the colour.
    DrawListImageFullSilhouette(s.canvas(), Rect(0, 0, 6, 6), list.get(), 0, clBtnShadow);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(s.at(x, 0), Px(128, 128, 128)) << x;
    EXPECT_EQ(s.changed(kBg), 6);
  }
}

TEST(DrawListImage, EmptyBlocksAndBadInputsDrawNothing) {
  auto list = TestList();
  Surface s(8, 8, kBg);
  // No width, no height, and each axis inverted. A small rectangle with area does not clip the
  // image, but one without area suppresses it completely, in all the drawing variants.
  for (const TRect& r : {Rect(2, 2, 2, 6), Rect(2, 2, 6, 2), Rect(2, 6, 6, 1), Rect(6, 2, 1, 6)}) {
    DrawListImage(s.canvas(), r, list.get(), 0, false);
    DrawListImage(s.canvas(), r, list.get(), 0, true);
    DrawListImageFaded(s.canvas(), r, list.get(), 0, 100);
    DrawListImageTinted(s.canvas(), r, list.get(), 0, clRed, 100);
    DrawListImageShade(s.canvas(), r, list.get(), 0, 0);
    DrawListImageSilhouette(s.canvas(), r, list.get(), 0, clRed);
    DrawListImageFullSilhouette(s.canvas(), r, list.get(), 0, clRed);
  }
  // The list holds one image, so index 0 is the sole valid one. 1 is the first index past the end.
  for (int index : {-1, 1, 1000}) {
    DrawListImage(s.canvas(), Rect(0, 0, 8, 8), list.get(), index, true);
    DrawListImageFullSilhouette(s.canvas(), Rect(0, 0, 8, 8), list.get(), index, clRed);
  }
  DrawListImage(s.canvas(), Rect(0, 0, 8, 8), nullptr, 0, true);
  DrawListImageFullSilhouette(s.canvas(), Rect(0, 0, 8, 8), list.get(), 0, clNone);
  EXPECT_EQ(s.changed(kBg), 0);
  // Off the bitmap, partly and wholly.
  DrawListImage(s.canvas(), Rect(-2, -2, 8, 8), list.get(), 0, true);
  DrawListImageFaded(s.canvas(), Rect(6, 7, 20, 20), list.get(), 0, 100);
  DrawListImageSilhouette(s.canvas(), Rect(-100, 100, 8, 200), list.get(), 0, clRed);
  EXPECT_EQ(s.at(0, 0), kBg);  // the image's (2, 2) is transparent
  EXPECT_EQ(s.at(1, 0), kBg);
}

// ---- One-colour glyphs ----------------------------------------------------------------------------

TEST(DrawMonoImage, InkTakesTheColourAndStateIsRestored) {
  auto glyphs = ImageList_LoadBitmap("ZVXGLYPHS", 16, 0, 0xFFFFFF);
  ASSERT_TRUE(glyphs);
  Surface s(20, 20);
  HDC dc = s.dc();
  // Unusual colours, so that a routine which puts back defaults instead of the previous values is
  // caught.
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  const GdiBrush before = dc->dcBrush;
  // Drawing at x = 1 moves the glyph's columns 4 to 9 to 5 to 10; the rows stay.
  DrawMonoImage(dc, 1, 0, glyphs.get(), 2, clRed);  // minimise: columns 4-9, rows 11-12
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      EXPECT_EQ(s.at(x, y), (x >= 5 && x <= 10 && y >= 11 && y <= 12) ? kRedPx : kWhitePx) << x << "," << y;
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
  EXPECT_TRUE(dc->dcBrush == before);

  Surface c(20, 20);
  // X = (0 + 20 - 16 + 1) div 2 = 2, Y = 2.
  DrawMonoImageCentered(c.dc(), Rect(0, 0, 20, 20), glyphs.get(), 2, clBtnText);
  EXPECT_EQ(c.at(6, 13), 0u);
  EXPECT_EQ(c.at(11, 14), 0u);
  // The ink is 6 columns by 2 rows, here at columns 6 to 11 and rows 13 and 14.
  EXPECT_EQ(c.changed(), 12);

  Surface n(20, 20);
  DrawMonoImage(n.dc(), 0, 0, glyphs.get(), 0, clNone);
  DrawMonoImage(n.dc(), 0, 0, glyphs.get(), 9, clRed);
  DrawMonoImage(n.dc(), 0, 0, nullptr, 0, clRed);
  DrawMonoImageCentered(n.dc(), Rect(5, 5, -100, -100), nullptr, 0, clRed);
  // At y = INT32_MAX, adding the image height would overflow an int.
  DrawMonoImage(n.dc(), -100000, INT32_MAX, glyphs.get(), 0, clRed);
  EXPECT_EQ(n.changed(), 0);
}

TEST(DrawMonoPattern, PlacesThePatternCentred) {
  // Two bytes per row, with the pixels in the first and the leftmost one in its highest bit. 0xC6
  // is 11000110, which sets columns 0, 1, 5 and 6. The two last rows are beyond the height of 6
  // passed below.
  const uint8_t cross7x6[16] = {0xC6, 0, 0x6C, 0, 0x38, 0, 0x38, 0, 0x6C, 0, 0xC6, 0, 0, 0, 0, 0};
  Surface s(16, 16);
  HDC dc = s.dc();
  const COLORREF text = GetTextColor(dc), bk = GetBkColor(dc);
  DrawMonoPattern(dc, Rect(0, 0, 16, 16), 7, 6, cross7x6, clRed);
  int ink = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The position fits the rounding of the centred glyph: (16 - 7 + 1) div 2 = 5 across and (16
      // - 6 + 1) div 2 = 5 down.
      const int px = x - 5, py = y - 5;  // placed at (5, 5)
      const bool on = px >= 0 && px < 7 && py >= 0 && py < 6 && ((cross7x6[py * 2] >> (7 - px)) & 1);
      ink += on;
      EXPECT_EQ(s.at(x, y), on ? kRedPx : kWhitePx) << x << "," << y;
    }
  // The rows hold 4, 4, 3, 3, 4 and 4 set bits. The sum guards against a wrong expectation in the
  // loop above.
  EXPECT_EQ(ink, 22);
  EXPECT_EQ(GetTextColor(dc), text);
  EXPECT_EQ(GetBkColor(dc), bk);

  // Width 8 on a row whose last bit is set shows that bit; Width 7 hides it.
  const uint8_t cross8x7[16] = {0xC3, 0, 0x66, 0, 0x3C, 0, 0x18, 0, 0x3C, 0, 0x66, 0, 0xC3, 0, 0, 0};
  Surface w(8, 7);
  DrawMonoPattern(w.dc(), Rect(0, 0, 8, 7), 8, 7, cross8x7, clBlue);
  EXPECT_EQ(w.at(7, 0), kBluePx);
  EXPECT_EQ(w.at(0, 6), kBluePx);
  // Six rows with four set bits and the middle row with two, 26 in all. The rectangle has the size
  // of the pattern, so a shift by one pixel would lose some of them.
  EXPECT_EQ(w.changed(), 2 * 4 + 2 * 4 + 2 * 4 + 2);

  Surface n(16, 16);
  DrawMonoPattern(n.dc(), Rect(0, 0, 16, 16), 0, 6, cross7x6, clRed);
  DrawMonoPattern(n.dc(), Rect(0, 0, 16, 16), 7, -6, cross7x6, clRed);
  DrawMonoPattern(n.dc(), Rect(0, 0, 16, 16), 7, 6, nullptr, clRed);
  DrawMonoPattern(n.dc(), Rect(0, 0, 16, 16), 7, 6, cross7x6, clNone);
  // An empty rectangle at the lowest coordinate: subtracting the pattern size while centring would
  // overflow.
  DrawMonoPattern(n.dc(), Rect(INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN), 7, 6, cross7x6, clRed);
  EXPECT_EQ(n.changed(), 0);
}

// ---- Text --------------------------------------------------------------------------------------------

// The caption's expected pixels: `text` output with the rotated font at
// (x, y), bottom-aligned, on a fresh white surface.
struct RotatedReference {
  Surface s;
  TEXTMETRIC tm;
  RotatedReference(int w, int h) : s(w, h) {
    GdiFont f = s.dc()->dcFont;
    // Angles are in tenths of a degree, counted anticlockwise, so 2700 makes the text run from top
    // to bottom.
    f.escapement = f.orientation = 2700;
    f.face = "Arial";
    SelectObject(s.dc(), f);
    // The bottom of a character cell turned this way faces left, so x in Out is the left edge of
    // the text column and y is where the text starts.
    SetTextAlign(s.dc(), TA_BOTTOM);
    // The metrics belong to the selected font, so this has to follow SelectObject.
    GetTextMetrics(s.dc(), &tm);
  }
  // The extent along the line of text, which on a rotated caption is a distance down the surface.
  int Length(const std::string& t) {
    TSize size;
    GetTextExtentPoint32(s.dc(), t.c_str(), int(t.size()), &size);
    return size.cx;
  }
  void Out(int x, int y, const std::string& t) { TextOutA(s.dc(), x, y, t.c_str(), int(t.size())); }
};

// The loops run over the size of a, so b must be at least as large.
int Differences(const Surface& a, const Surface& b) {
  int n = 0;
  for (int y = 0; y < a.bmp.Height(); ++y)
    for (int x = 0; x < a.bmp.Width(); ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

TEST(DrawRotatedCaption, PrefixesAndUnderline) {
  const TRect R = Rect(4, 6, 34, 146);
  {
    // "&&" shows one ampersand and nothing is underlined.
    Surface got(40, 150);
    DrawRotatedCaption(got.dc(), "A&&B", R, 0);
    RotatedReference want(40, 150);
    // Across the rectangle the caption is centred by the font's cell height; along it, the text
    // starts at the top unless DT_CENTER is given.
    const int x = R.Left + (R.Width() - want.tm.tmHeight) / 2;
    want.Out(x, R.Top, "A&B");
    // Two blank surfaces would also match, so this makes sure that the caption was drawn at all.
    EXPECT_GT(got.changed(), 20);
    EXPECT_EQ(Differences(got, want.s), 0);
  }
  {
    // A single ampersand before a letter underlines that letter: a vertical
    // line at X + descent - 2 along the letter's extent.
    Surface got(40, 150);
    DrawRotatedCaption(got.dc(), "Fi&le", R, 0);
    RotatedReference want(40, 150);
    const int x = R.Left + (R.Width() - want.tm.tmHeight) / 2;
    want.Out(x, R.Top, "File");
    const int w1 = want.Length("Fi"), w2 = want.Length("Fil");
    // The baseline lies tmDescent to the right of x, because the descenders point left. Two pixels
    // less puts the line just below the letters.
    const int ux = x + want.tm.tmDescent - 2;
    // The letter l starts where "Fi" ends and stops where "Fil" ends. The range is half open, so
    // the line does not run into the next letter.
    for (int y = R.Top + w1; y < R.Top + w2; ++y) want.s.bmp.SetPixelAt(ux, y, 0);
    EXPECT_EQ(Differences(got, want.s), 0);
    EXPECT_EQ(got.at(ux, R.Top + w1), 0u);
    // DT_HIDEPREFIX removes the ampersand but draws no underline;
    // DT_NOPREFIX shows it as it stands.
    Surface hidden(40, 150), plain(40, 150);
    DrawRotatedCaption(hidden.dc(), "Fi&le", R, DT_HIDEPREFIX);
    DrawRotatedCaption(plain.dc(), "File", R, 0);
    EXPECT_EQ(Differences(hidden, plain), 0);
    Surface raw(40, 150);
    DrawRotatedCaption(raw.dc(), "Fi&le", R, DT_NOPREFIX);
    RotatedReference amp(40, 150);
    amp.Out(x, R.Top, "Fi&le");
    EXPECT_EQ(Differences(raw, amp.s), 0);
  }
}

TEST(DrawRotatedCaption, CentringEllipsisAndClipping) {
  const std::string text = "Vertical caption";
  {
    const TRect R = Rect(0, 0, 30, 150);
    Surface got(30, 160);
    DrawRotatedCaption(got.dc(), text, R, DT_CENTER);
    RotatedReference want(30, 160);
    const int x = (30 - want.tm.tmHeight) / 2;
    // DT_CENTER works along the text, that is down the 150 pixels of the rectangle.
    want.Out(x, (150 - want.Length(text)) / 2, text);
    EXPECT_EQ(Differences(got, want.s), 0);
  }
  {
    // Too long for 40 pixels: characters are dropped until the rest plus
    // "..." fits.
    const TRect R = Rect(0, 0, 30, 40);
    Surface got(30, 160);
    DrawRotatedCaption(got.dc(), text, R, DT_END_ELLIPSIS);
    RotatedReference want(30, 160);
    // The search starts with one character already removed, since an ellipsis has to replace
    // something, and it stops at one character even if that is still too long.
    std::string kept = text.substr(0, text.size() - 1);
    while (kept.size() >= 2 && want.Length(kept + "...") > 40) kept.pop_back();
    // Makes sure the loop above dropped more than one character, so the case tests repeated
    // shortening.
    ASSERT_LT(kept.size(), text.size() - 1);
    want.Out((30 - want.tm.tmHeight) / 2, 0, kept + "...");
    EXPECT_EQ(Differences(got, want.s), 0);
    // Under 3 pixels high only the first character is kept (clipped away
    // here, so nothing shows beyond the rectangle).
    Surface tiny(30, 160);
    DrawRotatedCaption(tiny.dc(), text, Rect(0, 0, 30, 2), DT_END_ELLIPSIS);
    for (int y = 2; y < 160; ++y)
      for (int xx = 0; xx < 30; ++xx) ASSERT_EQ(tiny.at(xx, y), kWhitePx);
  }
  {
    // Clipped to R unless DT_NOCLIP.
    const TRect R = Rect(0, 0, 30, 20);
    // Both surfaces are much taller than the rectangle, which leaves room for unclipped text to
    // show below row 20.
    Surface clipped(30, 160), free(30, 160);
    DrawRotatedCaption(clipped.dc(), text, R, 0);
    DrawRotatedCaption(free.dc(), text, R, DT_NOCLIP);
    int below = 0, belowFree = 0;
    for (int y = 20; y < 160; ++y)
      for (int x = 0; x < 30; ++x) {
        below += clipped.at(x, y) != kWhitePx;
        belowFree += free.at(x, y) != kWhitePx;
      }
    EXPECT_EQ(below, 0);
    EXPECT_GT(belowFree, 20);
  }
}

TEST(DrawRotatedCaption, LeavesTheDeviceContextAsItWas) {
  Surface s(40, 80);
  HDC dc = s.dc();
  const GdiFont font = dc->dcFont;
  const unsigned align = GetTextAlign(dc);
  // The number of visible rectangles stands in for the clip region: a clip left behind by the
  // caption could change it.
  const size_t clipRects = dc->VisibleRects().size();
  DrawRotatedCaption(dc, "", Rect(0, 0, 40, 80), 0);
  EXPECT_EQ(s.changed(), 0);
  for (unsigned flags : {0u, unsigned(DT_CENTER | DT_END_ELLIPSIS), unsigned(DT_NOCLIP | DT_NOPREFIX)}) {
    DrawRotatedCaption(dc, "&File && more", Rect(0, 0, 40, 80), flags);
    // A height of 2 takes the path that keeps a single character, and the context must be restored
    // from there too.
    DrawRotatedCaption(dc, "Long caption text", Rect(0, 0, 40, 2), flags | DT_END_ELLIPSIS);
    DrawRotatedCaption(dc, "&", Rect(10, 10, 0, 0), flags);
    // The trailing ampersand has no letter after it to underline, and the width and height of the
    // rectangle do not fit in an int.
    DrawRotatedCaption(dc, "x&", Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), flags | DT_END_ELLIPSIS);
    EXPECT_TRUE(dc->dcFont == font);
    EXPECT_EQ(GetTextAlign(dc), align);
    EXPECT_EQ(dc->VisibleRects().size(), clipRects);
  }
  DrawRotatedCaption(nullptr, "x", Rect(0, 0, 4, 4), 0);
}

TEST(SmCaptionFont, IsTheSmallCaptionFontAndSurvivesRebuilds) {
  const GdiFont f = SmallCaptionFont();
  EXPECT_EQ(SmCaptionFont().Name, f.face);
  EXPECT_EQ(SmCaptionFont().Height, f.height);
  // A weight of 700 is the usual value for bold, so the heavier weights count as bold as well.
  EXPECT_EQ(SmCaptionFont().Bold, f.weight >= 700);
  EXPECT_EQ(SmCaptionFont().Color, clWindowText);
  // The font has to keep its name when the shared drawing objects are thrown away and built again.
  RebuildScratchObjects();
  EXPECT_EQ(SmCaptionFont().Name, f.face);
  // The image routines still work on the rebuilt scratch bitmaps.
  auto list = TestList();
  Surface s(4, 4, kBg);
  DrawListImage(s.canvas(), Rect(0, 0, 4, 4), list.get(), 0, true);
  EXPECT_EQ(s.at(0, 0), kWhitePx);
}

// ---- Lines and polygons: objects are restored -------------------------------------------------------

TEST(LinesAndPolygons, DrawInTheColourAndRestoreThePenAndBrush) {
  Surface s(10, 10);
  HDC dc = s.dc();
  const GdiPen pen = dc->dcPen;
  const GdiBrush brush = dc->dcBrush;
  LineColor(dc, 0, 0, 5, 0, clBtnShadow);  // the end point is not painted
  for (int x = 0; x < 10; ++x) EXPECT_EQ(s.at(x, 0), x < 5 ? Px(128, 128, 128) : kWhitePx) << x;
  EXPECT_TRUE(PolylineColor(dc, {{1, 2}, {5, 2}, {5, 5}}, clRed));
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(s.at(x, 2), kRedPx) << x;
  EXPECT_EQ(s.at(5, 4), kRedPx);
  EXPECT_EQ(s.at(5, 5), kWhitePx);  // the last point
  EXPECT_FALSE(PolylineColor(dc, {{0, 9}, {9, 9}}, clNone));
  // Five pixels from the line, four from the first leg before its corner, and three from the
  // second leg, which has the corner but not its last point.
  EXPECT_EQ(s.changed(), 5 + 4 + 3);
  EXPECT_TRUE(dc->dcPen == pen);

  Surface p(10, 10);
  // The point list does not repeat its first point; the polygon closes itself. The first colour
  // draws the edge and the second fills the inside.
  PolygonColor(p.dc(), {{1, 1}, {7, 1}, {7, 6}, {1, 6}}, clRed, clBlue);
  EXPECT_EQ(p.at(1, 1), kRedPx);
  EXPECT_EQ(p.at(4, 1), kRedPx);
  EXPECT_EQ(p.at(4, 3), kBluePx);
  Surface fillOnly(10, 10);
  PolygonColor(fillOnly.dc(), {{1, 1}, {7, 1}, {7, 6}, {1, 6}}, clNone, clBlue);
  EXPECT_EQ(fillOnly.at(4, 3), kBluePx);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_TRUE(fillOnly.at(x, y) == kWhitePx || fillOnly.at(x, y) == kBluePx);
  Surface edgeOnly(10, 10);
  PolygonColor(edgeOnly.dc(), {{1, 1}, {7, 1}, {7, 6}, {1, 6}}, clRed, clNone);
  EXPECT_EQ(edgeOnly.at(1, 1), kRedPx);
  EXPECT_EQ(edgeOnly.at(4, 3), kWhitePx);
  Surface none(10, 10);
  // No colours, then no points, then no device context: none of these may paint.
  PolygonColor(none.dc(), {{1, 1}, {7, 1}, {7, 6}}, clNone, clNone);
  PolygonColor(none.dc(), {}, clRed, clBlue);
  PolygonColor(nullptr, {{1, 1}, {7, 1}, {7, 6}}, clRed, clBlue);
  EXPECT_EQ(none.changed(), 0);
  // The saved pen and brush come from the first surface. The comparison works because new device
  // contexts start with the same objects.
  EXPECT_TRUE(p.dc()->dcPen == pen);
  EXPECT_TRUE(p.dc()->dcBrush == brush);
}

TEST(LinesAndPolygons, ObjectFactories) {
  EXPECT_TRUE(MakePen(clNone).null);
  EXPECT_FALSE(MakePen(clBtnShadow).null);
  // A system colour is turned into its RGB value when the pen is made, so the pen holds a plain
  // colour.
  EXPECT_EQ(MakePen(clBtnShadow).color, RGB(128, 128, 128));
  EXPECT_EQ(MakeBrush(clNone).kind, GdiBrush::Null);
  EXPECT_EQ(MakeBrush(clBtnFace).color, RGB(212, 208, 200));
  EXPECT_EQ(MakeBrush(RGB(1, 2, 3)).color, RGB(1, 2, 3));
  EXPECT_EQ(SmallerOf(-3, 2), -3);
  EXPECT_EQ(SmallerOf(5, 5), 5);
  // A comparison by subtracting the two values would overflow here and pick the wrong one.
  EXPECT_EQ(SmallerOf(INT32_MAX, INT32_MIN), INT32_MIN);
}

}  // namespace
}  // namespace zvx
