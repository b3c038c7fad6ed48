// SPDX-License-Identifier: MIT
// The gradient helpers: banded scheme and two-colour gradients, cut-corner
// frames, the glass and radio fills, glyph patterns, stripes and grip dots.
// Expected colours come from the helpers' stated formulas and worked values.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "framework/ZVXUtils.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/gradient/nvoThemes.h"

namespace zvx {
namespace {

using testing::kMarker;
using testing::Surface;

constexpr COLORREF Grey(int v) { return RGB(v, v, v); }

// Every pixel outside R still holds the marker.
::testing::AssertionResult NothingOutside(const Surface& s, const TRect& R) {
  for (int y = 0; y < s.bmp.Height(); ++y)
    for (int x = 0; x < s.bmp.Width(); ++x)
      if (!PtInRect(R, {x, y}) && !s.untouched(x, y))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") painted outside";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult NothingPainted(const Surface& s) { return NothingOutside(s, TRect{}); }

class GradientHelpers : public testing::WorkedSchemeTest {};

// ---- SchemeGradientFill ------------------------------------------------------------------

TEST_F(GradientHelpers, SchemeGradientNinePixelsHighRunsThroughTheBlueKeys) {
  // U = 2: rows 0..2 K0 -> K1, 2..4 K1 -> K2, 4..8 K2 -> K3 (rows 7, 8 past K3, clamped).
  const COLORREF want[9] = {RGB(240, 248, 255), RGB(184, 212, 240), RGB(128, 176, 224),
                            RGB(120, 204, 232), RGB(112, 232, 240), RGB(144, 243, 247),
                            RGB(176, 255, 255), RGB(208, 255, 255), RGB(240, 255, 255)};
  Surface s(6, 12);
  const TRect R{1, 2, 5, 11};
  SchemeGradientFill(s.canvas(), R, true, false, true);
  for (int i = 0; i < 9; ++i)
    for (int x = R.Left; x < R.Right; ++x) EXPECT_EQ(s.at(x, R.Top + i), want[i]) << "row " << i << " x " << x;
  EXPECT_TRUE(NothingOutside(s, R));
}

TEST_F(GradientHelpers, SchemeGradientHorizontalDarkAndGreySchemes) {
  struct Case {
    bool colored, dark;
    COLORREF first, third;  // band 0 = K0, band 2 = K1 (width 9, U = 2)
  } cases[] = {{true, true, RGB(224, 232, 239), RGB(112, 160, 208)},
               {false, false, Grey(248), Grey(216)},
               {false, true, Grey(248), Grey(216)}};  // the grey scheme ignores Dark
  for (const Case& c : cases) {
    Surface s(9, 3);
    SchemeGradientFill(s.canvas(), TRect{0, 0, 9, 3}, c.colored, c.dark, false);
    for (int y = 0; y < 3; ++y) {
      EXPECT_EQ(s.at(0, y), c.first);
      EXPECT_EQ(s.at(2, y), c.third);
    }
  }
}

TEST_F(GradientHelpers, SchemeGradientPaintsOnlyBandsInsideItsRectangle) {
  // Extents below 3 force U = 1; bands past the extent are not painted.
  for (int extent = -3; extent <= 3; ++extent) {
    for (bool vertical : {true, false}) {
      Surface s(10, 10);
      const TRect R = vertical ? TRect{2, 4, 6, 4 + extent} : TRect{4, 2, 4 + extent, 6};
      SchemeGradientFill(s.canvas(), R, false, false, vertical);
      EXPECT_TRUE(NothingOutside(s, extent > 0 ? R : TRect{})) << "extent " << extent;
      if (extent >= 1) {
        EXPECT_EQ(s.at(4, 4), Grey(248));
      }
      if (extent == 2) {
        EXPECT_EQ(vertical ? s.at(4, 5) : s.at(5, 4), Grey(216));  // band 1 = K1
      }
    }
  }
}

// ---- TwoColorGradientFill ----------------------------------------------------------------

TEST_F(GradientHelpers, TwoColorGradientWorkedValues) {
  const int want[5] = {192, 208, 224, 240, 255};
  Surface v(3, 7), h(7, 3);
  TwoColorGradientFill(v.canvas(), TRect{0, 1, 3, 6}, clWhite, 0xC0C0C0, true);
  TwoColorGradientFill(h.canvas(), TRect{1, 0, 6, 3}, clWhite, 0xC0C0C0, false);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(v.at(j, 1 + i), Grey(want[i])) << "row " << i;
      EXPECT_EQ(h.at(1 + i, j), Grey(want[i])) << "column " << i;
    }
  EXPECT_TRUE(NothingOutside(v, TRect{0, 1, 3, 6}));
  EXPECT_TRUE(NothingOutside(h, TRect{1, 0, 6, 3}));
}

TEST_F(GradientHelpers, TwoColorGradientDegenerateExtents) {
  Surface one(4, 4);
  TwoColorGradientFill(one.canvas(), TRect{1, 1, 3, 2}, RGB(10, 20, 30), clWhite, true);
  EXPECT_EQ(one.at(1, 1), RGB(10, 20, 30));  // one pixel shows Color1
  EXPECT_TRUE(NothingOutside(one, TRect{1, 1, 3, 2}));
  for (const TRect& R : {TRect{1, 1, 3, 1}, TRect{1, 3, 3, 1}, TRect{3, 1, 1, 3}}) {
    Surface s(4, 4);
    TwoColorGradientFill(s.canvas(), R, clBlack, clWhite, true);
    TwoColorGradientFill(s.canvas(), R, clBlack, clWhite, false);
    EXPECT_TRUE(NothingPainted(s));
  }
}

TEST_F(GradientHelpers, TwoColorGradientResolvesSystemColours) {
  Surface s(2, 2);
  TwoColorGradientFill(s.canvas(), TRect{0, 0, 2, 2}, clBtnFace, clBtnFace, true);
  EXPECT_EQ(s.at(0, 0), RGB(212, 208, 200));
  EXPECT_EQ(s.at(1, 1), RGB(212, 208, 200));
}

TEST_F(GradientHelpers, HugeRectanglesPaintOnlyWhatShows) {
  const TRect huge{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
  Bitmap scratch;
  Surface s(8, 8);
  TwoColorGradientFill(s.canvas(), huge, clBlack, clWhite, true);
  SchemeGradientFill(s.canvas(), huge, true, true, false);
  GlassGradientFill(s.canvas(), huge, clWhite, 0xC0C0C0, true, scratch);
  GlassGradientFill(s.canvas(), huge, RGB(144, 208, 32), clWhite, false, scratch);
  RadioGradientFill(s.canvas(), huge, clWhite, 0xC0C0C0, true);
  RoundFrame(s.canvas(), huge, 2, 2, clBlack, clGray, clSilver);
  StripedFill(s.canvas(), huge, huge, 0xF4F4F4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_FALSE(s.untouched(x, y));
  // A glass fill that far from its ends shows its upper ramp: grey levels between 192 and 255.
  Surface g(4, 4);
  GlassGradientFill(g.canvas(), huge, clWhite, 0xC0C0C0, true, scratch);
  EXPECT_GE(GetRValue(g.at(0, 0)), 192);
}

// ---- RoundFrame and RoundFrameSoft ---------------------------------------------------------

constexpr COLORREF kFrame = RGB(10, 20, 30), kShade = RGB(40, 50, 60), kCorner = RGB(70, 80, 90);

TEST_F(GradientHelpers, RoundFrameWithoutCutsIsAPlainOutline) {
  Surface s(10, 10);
  const TRect R{1, 2, 8, 9};
  s.canvas().Pen.Color = clRed;
  RoundFrame(s.canvas(), R, 0, 0, kFrame, clNone, kCorner);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool edge = PtInRect(R, {x, y}) && (x == 1 || x == 7 || y == 2 || y == 8);
      EXPECT_EQ(s.at(x, y), edge ? kFrame : PixelToColorRef(kMarker)) << x << "," << y;
    }
  EXPECT_EQ(s.canvas().Pen.Color, clRed);  // pen colour restored
}

TEST_F(GradientHelpers, RoundFrameCutCornersShadowAndAntiAliasing) {
  Surface s(12, 12);
  const TRect R{1, 1, 11, 11};  // L = T = 1, X = Y = 10
  RoundFrame(s.canvas(), R, 2, 1, kFrame, kShade, kCorner);
  // Top-left diagonal of 2 and its corner pixels; the corner itself is left alone.
  EXPECT_EQ(s.at(1, 3), kFrame);
  EXPECT_EQ(s.at(2, 2), kFrame);
  EXPECT_EQ(s.at(3, 1), kFrame);
  EXPECT_EQ(s.at(2, 1), kCorner);
  EXPECT_EQ(s.at(1, 2), kCorner);
  EXPECT_TRUE(s.untouched(1, 1));
  // The right edge, the lower right diagonal and the bottom edge up to column L + a in shadow.
  EXPECT_EQ(s.at(10, 5), kShade);
  EXPECT_EQ(s.at(9, 10), kShade);
  EXPECT_EQ(s.at(3, 10), kShade);
  EXPECT_EQ(s.at(2, 9), kFrame);  // the lower left diagonal keeps the frame colour
  // Right cuts of 1: the corner pixel outside each diagonal.
  EXPECT_EQ(s.at(10, 1), kCorner);
  EXPECT_EQ(s.at(10, 10), kCorner);
  EXPECT_EQ(s.at(5, 1), kFrame);
  EXPECT_TRUE(NothingOutside(s, R));
}

TEST_F(GradientHelpers, RoundFramesStayInsideTinyAndEmptyRectangles) {
  for (const TRect& R : {TRect{3, 3, 3, 8}, TRect{3, 3, 8, 3}, TRect{6, 6, 3, 3}, TRect{3, 3, 4, 4},
                         TRect{3, 3, 5, 4}, TRect{3, 3, 4, 6}}) {
    Surface s(10, 10);
    RoundFrame(s.canvas(), R, 2, 2, kFrame, kShade, kCorner);
    RoundFrameSoft(s.canvas(), R, 3, 3, kFrame, kShade);
    s.canvas().Pen.Color = kFrame;
    CutCornerOutline(s.canvas(), R, 2, 2);
    EXPECT_TRUE(NothingOutside(s, IsRectEmpty(R) ? TRect{} : R));
  }
}

TEST_F(GradientHelpers, RoundFrameSoftBlendsCornersFromTheCanvas) {
  Surface s(12, 12);
  s.bmp.Fill(0xFFFFFF);
  RoundFrameSoft(s.canvas(), TRect{1, 1, 11, 11}, 2, 2, clBlack, clNone);
  // 60 % of the white pixel, 40 % of black: (255 * 60 + 50) div 100 = 153.
  EXPECT_EQ(s.at(2, 1), Grey(153));
  EXPECT_EQ(s.at(1, 2), Grey(153));
  EXPECT_EQ(s.at(10, 2), Grey(153));  // no shadow: the right corners take the same pen
  EXPECT_EQ(s.at(3, 1), Grey(0));
}

// ---- GlassGradientFill -------------------------------------------------------------------------

TEST_F(GradientHelpers, GlassWorkedValuesWhiteOverSilver) {
  // 12 rows: an 11-pixel bitmap, rows 192, 204, 217, 229, 242, then white, stretched over 12.
  Surface s(3, 14);
  Bitmap scratch;
  const TRect R{0, 1, 3, 13};
  GlassGradientFill(s.canvas(), R, clWhite, 0xC0C0C0, true, scratch);
  EXPECT_EQ(scratch.Height(), 11);
  EXPECT_EQ(scratch.Width(), 1);
  std::vector<int> levels;
  for (int y = R.Top; y < R.Bottom; ++y) {
    const COLORREF c = s.at(0, y);
    EXPECT_EQ(c, s.at(2, y));
    EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c));
    if (levels.empty() || levels.back() != GetRValue(c)) levels.push_back(GetRValue(c));
  }
  EXPECT_EQ(levels, (std::vector<int>{192, 204, 217, 229, 242, 255}));
  EXPECT_TRUE(NothingOutside(s, R));
}

TEST_F(GradientHelpers, GlassTintedLowerHalfAndHorizontalDirection) {
  const TColor green = RGB(144, 208, 32);
  Bitmap scratch;
  // 21 pixels: H = 20, Half = 10, overshoot X = (70, 177, 0). Vertical pixel 10 is the midpoint of
  // X and Color1 (107, 192, 16), darker than Color1; the last pixel (140, 206, 30) nears Color1.
  Surface v(2, 21);
  GlassGradientFill(v.canvas(), TRect{0, 0, 2, 21}, green, clWhite, true, scratch);
  EXPECT_EQ(v.at(0, 0), Grey(255));
  bool midpointShown = false;
  for (int y = 0; y < 21; ++y) midpointShown |= v.at(1, y) == RGB(107, 192, 16);
  EXPECT_TRUE(midpointShown);
  EXPECT_EQ(v.at(0, 20), RGB(140, 206, 30));
  // Horizontal: the second half darkens from Color1 towards X: last pixel (74, 179, 2).
  Surface h(21, 2);
  GlassGradientFill(h.canvas(), TRect{0, 0, 21, 2}, green, clWhite, false, scratch);
  EXPECT_EQ(h.at(0, 1), Grey(255));
  EXPECT_EQ(h.at(20, 0), RGB(74, 179, 2));
}

TEST_F(GradientHelpers, GlassDegenerateSizes) {
  Bitmap scratch;
  Surface one(5, 5);
  GlassGradientFill(one.canvas(), TRect{1, 2, 4, 3}, RGB(1, 2, 3), clWhite, true, scratch);
  for (int x = 1; x < 4; ++x) EXPECT_EQ(one.at(x, 2), RGB(1, 2, 3));  // one row: Color1
  EXPECT_TRUE(NothingOutside(one, TRect{1, 2, 4, 3}));
  Surface two(5, 5);
  GlassGradientFill(two.canvas(), TRect{1, 1, 3, 3}, RGB(1, 2, 3), clWhite, true, scratch);
  EXPECT_TRUE(NothingOutside(two, TRect{1, 1, 3, 3}));
  for (const TRect& R : {TRect{1, 1, 4, 1}, TRect{1, 3, 4, 1}, TRect{1, 1, 1, 4}, TRect{4, 1, 1, 4}}) {
    Surface s(5, 5);
    GlassGradientFill(s.canvas(), R, clBlack, clWhite, true, scratch);
    GlassGradientFill(s.canvas(), R, clBlack, clWhite, false, scratch);
    EXPECT_TRUE(NothingPainted(s));
  }
}

// ---- RadioGradientFill ---------------------------------------------------------------------------

TEST_F(GradientHelpers, RadioRowOffsetsStayInTheTable) {
  for (int i = 0; i < 11; ++i) EXPECT_EQ(RadioRowOffset(i, 11), kRadioRowOffsets[size_t(i)]);
  const int tall[20] = {3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 3};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RadioRowOffset(i, 20), tall[i]) << i;
  EXPECT_EQ(RadioRowOffset(1000000, 2000001), 0);
  EXPECT_EQ(RadioRowOffset(2000000, 2000001), 3);
}

TEST_F(GradientHelpers, RadioFillShapesAndColours) {
  Surface s(13, 13);
  const TRect R{1, 1, 12, 12};  // 11 x 11
  RadioGradientFill(s.canvas(), R, clWhite, 0xC0C0C0, true);
  // Glass: rows 0..4 run 192, 204, 217, 229, 242; the overshoot is white, so rows 5..10 are white.
  const int level[11] = {192, 204, 217, 229, 242, 255, 255, 255, 255, 255, 255};
  for (int i = 0; i < 11; ++i) {
    const int off = kRadioRowOffsets[size_t(i)];
    EXPECT_EQ(s.at(R.Left + off, R.Top + i), Grey(level[i])) << i;
    EXPECT_EQ(s.at(R.Right - off - 1, R.Top + i), Grey(level[i])) << i;
    if (off > 0) {
      EXPECT_TRUE(s.untouched(R.Left + off - 1, R.Top + i)) << i;
    }
  }
  EXPECT_TRUE(NothingOutside(s, R));
  // Plain: Color2 on the top row, Color1 on the bottom row.
  Surface p(13, 13);
  RadioGradientFill(p.canvas(), R, clWhite, RGB(0, 100, 200), false);
  EXPECT_EQ(p.at(6, R.Top), RGB(0, 100, 200));
  EXPECT_EQ(p.at(6, R.Bottom - 1), Grey(255));
}

TEST_F(GradientHelpers, RadioFillDegenerateAndTallBoxes) {
  for (bool glass : {true, false}) {
    Surface one(13, 4);
    RadioGradientFill(one.canvas(), TRect{0, 1, 13, 2}, RGB(9, 8, 7), clWhite, glass);
    EXPECT_EQ(one.at(3, 1), RGB(9, 8, 7));  // one row: its first colour
    EXPECT_TRUE(one.untouched(2, 1));
    EXPECT_TRUE(NothingOutside(one, TRect{0, 1, 13, 2}));
    Surface none(6, 6);
    RadioGradientFill(none.canvas(), TRect{1, 3, 5, 3}, clBlack, clWhite, glass);
    RadioGradientFill(none.canvas(), TRect{1, 4, 5, 2}, clBlack, clWhite, glass);
    RadioGradientFill(none.canvas(), TRect{1, 1, 2, 4}, clBlack, clWhite, glass);  // rows narrowed away
    EXPECT_TRUE(NothingPainted(none));
    Surface tall(13, 30);
    RadioGradientFill(tall.canvas(), TRect{0, 0, 13, 30}, clBlack, clWhite, glass);
    EXPECT_TRUE(tall.untouched(2, 29));
    EXPECT_FALSE(tall.untouched(3, 29));
    EXPECT_FALSE(tall.untouched(0, 15));
  }
}

// ---- Glyph patterns --------------------------------------------------------------------------

TEST_F(GradientHelpers, CloseGlyphPlacementAndPattern) {
  Surface s(20, 20);
  const TRect R{2, 3, 18, 19};  // origin ((2 + 18 - 7) div 2, (3 + 19 - 7) div 2) = (6, 7)
  DrawCloseGlyph(s.canvas(), R, clRed);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const int gx = x - 6, gy = y - 7;
      const bool ink = gx >= 0 && gx < 8 && gy >= 0 && gy < 7 && (kCloseCrossBits[size_t(gy)] & (0x80 >> gx));
      EXPECT_EQ(s.untouched(x, y), !ink) << x << "," << y;
      if (ink) {
        EXPECT_EQ(s.at(x, y), RGB(255, 0, 0));
      }
    }
  Surface none(20, 20);
  DrawCloseGlyph(none.canvas(), R, clNone);
  DrawCloseGlyph(none.canvas(), TRect{5, 5, 5, 9}, clRed);
  EXPECT_TRUE(NothingPainted(none));
  Surface tiny(20, 20);
  DrawCloseGlyph(tiny.canvas(), TRect{5, 5, 8, 8}, clRed);
  EXPECT_TRUE(NothingOutside(tiny, TRect{5, 5, 8, 8}));
}

TEST_F(GradientHelpers, ChevronBlocks) {
  Surface h(20, 20), v(20, 20);
  const TRect A{1, 1, 19, 19};
  DrawChevronGlyph(h.canvas(), A, false, clBlack);
  DrawChevronGlyph(v.canvas(), A, true, clBlack);
  // Horizontal: the 8 x 5 block at (3, 5), first row 0xCC; vertical: 5 x 8 at (10, 3), first row 0x88.
  EXPECT_EQ(h.at(3, 5), Grey(0));
  EXPECT_EQ(h.at(4, 5), Grey(0));
  EXPECT_TRUE(h.untouched(5, 5));
  EXPECT_EQ(h.at(5, 7), Grey(0));  // 0x33 in the middle row
  EXPECT_TRUE(NothingOutside(h, TRect{3, 5, 11, 10}));
  EXPECT_EQ(v.at(10, 3), Grey(0));
  EXPECT_EQ(v.at(14, 3), Grey(0));
  EXPECT_TRUE(NothingOutside(v, TRect{10, 3, 15, 11}));
}

// ---- Stripes -----------------------------------------------------------------------------------

TEST_F(GradientHelpers, StripesAnchoredAtTheTopAndKeptInsideTheArea) {
  // Face 0xF4F4F4 (luma 244): dark = shift -8 (236), light = shift +8 (252), period 3.
  Surface s(6, 30);
  const TRect A{1, 2, 5, 27};  // 25 rows: the last period ends with its dark row
  StripedFill(s.canvas(), A, A, 0xF4F4F4);
  for (int i = 0; i < 25; ++i) {
    const int want = i % 3 == 0 ? 236 : (i % 3 == 1 ? 252 : 244);
    EXPECT_EQ(s.at(3, A.Top + i), Grey(want)) << i;
  }
  EXPECT_TRUE(NothingOutside(s, A));
  // A clip starting four rows in keeps the phase of A.
  Surface c(6, 30);
  StripedFill(c.canvas(), A, TRect{0, A.Top + 4, 6, A.Top + 8}, 0xF4F4F4);
  EXPECT_EQ(c.at(3, A.Top + 4), Grey(252));
  EXPECT_EQ(c.at(3, A.Top + 5), Grey(244));
  EXPECT_EQ(c.at(3, A.Top + 6), Grey(236));
  EXPECT_TRUE(NothingOutside(c, TRect{1, A.Top + 4, 5, A.Top + 8}));
  // A darker colour gets a stronger light line: luma 100 -> shift (200 - 100) div 20 + 8 = 13.
  Surface d(4, 4);
  StripedFill(d.canvas(), TRect{0, 0, 4, 4}, TRect{0, 0, 4, 4}, Grey(100));
  EXPECT_EQ(d.at(0, 1), Grey(113));
  EXPECT_EQ(d.at(0, 0), Grey(92));
}

// ---- Grip dots and shapes -------------------------------------------------------------------------

TEST_F(GradientHelpers, GripDotArrangements) {
  // mix n = WeightMix(Face, Dark, n) = (n * face + (255 - n) * dark) div 256 per channel.
  auto mix = [](int n, int f, int d) { return Grey((n * f + (255 - n) * d) / 256); };
  Surface s(8, 4);
  DrawGripDot(s.canvas(), 0, 0, 0xC0C0C0, 0x808080, 0xFFFFFF);
  DrawGripDot(s.canvas(), 4, 0, 0xC0C0C0, 0x808080, 0xFFFFFF, true);
  EXPECT_EQ(s.at(0, 0), mix(64, 192, 128));
  EXPECT_EQ(s.at(1, 1), mix(16, 192, 128));
  EXPECT_EQ(s.at(2, 2), mix(128, 192, 255));
  EXPECT_TRUE(s.untouched(2, 0));
  EXPECT_TRUE(s.untouched(0, 2));
  EXPECT_EQ(s.at(4, 0), mix(16, 192, 128));
  EXPECT_EQ(s.at(5, 1), mix(64, 192, 128));
}

TEST_F(GradientHelpers, CheckAndRadioShapes) {
  EXPECT_EQ(RadioOutlinePoints(0, 0).size(), 24u);
  EXPECT_EQ(RadioOutlinePoints(5, 7)[7], (TPoint{13, 7}));
  const auto mark = CheckBoxMarkPoints(TRect{0, 0, 13, 13});  // x = 5, cy = 6
  EXPECT_EQ(mark.front(), (TPoint{3, 7}));
  EXPECT_EQ(mark[2], (TPoint{9, 5}));
  EXPECT_EQ(MenuCheckMarkPoints(10, 10)[2], (TPoint{12, 7}));
  EXPECT_EQ(CutCornerPoints(TRect{0, 0, 10, 8}, 2, 1)[2], (TPoint{9, 1}));
}

}  // namespace
}  // namespace zvx
