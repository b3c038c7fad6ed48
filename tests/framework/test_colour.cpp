// SPDX-License-Identifier: MIT
// Colour arithmetic: the worked values and edge cases of every function.
#include <gtest/gtest.h>

#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"

namespace zvx {
namespace {

// Pins the colour functions to exact results, mostly through tables of inputs and expected colours
// that a loop feeds to one function each. Many inputs are greys, because equal channels reduce the
// arithmetic to a single number that can be checked by hand. The tests near the end depend on the
// process-wide environment: true-colour screens leave a resolved colour as it is, while a fixture
// switches to 8 bits per pixel to get the fixed palette and then puts the old environment back.
constexpr TColor Grey(int v) { return RGB(v, v, v); }

// Shared by the WeightMix and PercentMix tables. In both, w is the share of c1, but on different
// scales: up to 255 in the first, per cent or per mille in the second.
struct MixCase {
  TColor c1, c2;
  int w;
  TColor expected;
};

// The expected values fit (c1 * w + c2 * (255 - w)) / 256, rounded down. For 64 and 255 at weight
// 96 that is (6144 + 40545) / 256 = 182.4, so 182. The two weights add up to 255 but the divisor
// is 256, which is why white mixed with white gives 254.
TEST(WeightMix, WorkedValues) {
  const MixCase cases[] = {
      {clWhite, clBlack, 128, RGB(127, 127, 127)},
      {RGB(64, 128, 192), clWhite, 96, RGB(182, 206, 230)},
      {clWhite, clWhite, 0, RGB(254, 254, 254)},
      {clWhite, clWhite, 255, RGB(254, 254, 254)},
      // A weight of 0 is not C2: every non-zero channel comes out one lower.
      {clBlack, RGB(255, 0, 100), 0, RGB(254, 0, 99)},
      {clBlack, clBlack, 77, clBlack},
      // System colours are resolved first (window is white, window text black).
      {clWindow, clWindowText, 128, RGB(127, 127, 127)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WeightMix(c.c1, c.c2, c.w), c.expected) << std::hex << c.c1 << " " << c.c2 << " w " << std::dec << c.w;
}

// 256 is the first weight past the top of the range. The try block is there to compare the message
// too, which EXPECT_THROW cannot do.
TEST(WeightMix, WeightOutsideRangeIsAnAssertionFailure) {
  for (int w : {256, 1000, -1}) {
    try {
      WeightMix(clWhite, clBlack, w);
      ADD_FAILURE() << "no assertion for weight " << w;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Assertion failure");
    }
  }
  // Together with the loop above, this requires EAssertionFailed to derive from std::logic_error,
  // so handlers for either type catch it.
  EXPECT_THROW(WeightMix(clWhite, clBlack, 256), EAssertionFailed);
}

// Each channel moves by delta and stops at 0 or 255 on its own: 192 + 80 = 272 becomes 255 while
// 64 becomes 144. The INT32_MAX row would overflow a plain 32-bit sum, so the limit has to hold
// for extreme deltas as well.
TEST(ShiftColor, WorkedValues) {
  const struct { TColor c; int delta; TColor expected; } cases[] = {
      {RGB(64, 128, 192), 80, RGB(144, 208, 255)},
      {RGB(64, 128, 192), -80, RGB(0, 48, 112)},
      {RGB(1, 77, 200), 255, clWhite},
      {RGB(254, 77, 200), -255, clBlack},
      {RGB(10, 20, 30), 0, RGB(10, 20, 30)},
      {RGB(10, 20, 30), INT32_MAX, clWhite},
      {RGB(10, 20, 30), INT32_MIN, clBlack},
      {clBtnShadow, 16, RGB(144, 144, 144)},
  };
  for (const auto& c : cases) EXPECT_EQ(ShiftColor(c.c, c.delta), c.expected) << c.delta;
}

// The primaries give 75 + 149 + 29 = 253, not the 255 of white, so the luma of a colour cannot be
// built by adding up separately computed channel lumas.
TEST(ColorLuma, WorkedValues) {
  EXPECT_EQ(ColorLuma(clWhite), 255);
  EXPECT_EQ(ColorLuma(clRed), 75);
  EXPECT_EQ(ColorLuma(clLime), 149);
  EXPECT_EQ(ColorLuma(clBlue), 29);
  EXPECT_EQ(ColorLuma(Grey(192)), 192);
  EXPECT_EQ(ColorLuma(clBlack), 0);
}

TEST(LumaBelow, IsStrict) {
  EXPECT_TRUE(LumaBelow(Grey(128), 129));
  EXPECT_FALSE(LumaBelow(Grey(128), 128));
  EXPECT_FALSE(LumaBelow(clWhite, 255));
  EXPECT_TRUE(LumaBelow(clWhite, 256));
  EXPECT_FALSE(LumaBelow(clBlack, 0));
}

// Unlike WeightMix this rounds to nearest: half of 255 is 127.5 and gives 128. The change of scale
// makes the result jump, from 252 at weight 99 to 26 at weight 100.
TEST(PercentMix, WorkedValues) {
  const MixCase cases[] = {
      {clWhite, clBlack, 30, Grey(77)},
      {clWhite, clBlack, 50, Grey(128)},
      // From 100 upward the weight is in per mille: 100 is 10 per cent.
      {clWhite, clBlack, 100, Grey(26)},
      {clWhite, clBlack, 143, Grey(36)},
      {clWhite, clBlack, 99, Grey(252)},
      {clWhite, clBlack, 1000, clWhite},
      {clWhite, clBlack, 0, clBlack},
      {RGB(64, 128, 192), clWhite, 25, RGB(207, 223, 239)},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentMix(c.c1, c.c2, c.w), c.expected) << "w " << c.w;
}

TEST(ColorDistance, WorkedValues) {
  EXPECT_NEAR(ColorDistance(clWhite, clBlack), 440.85f, 0.01f);
  // Distance between greys is proportional to the level difference, about 1.729 per level: 192 *
  // 1.729 = 331.9.
  EXPECT_NEAR(ColorDistance(Grey(192), clBlack), 331.93f, 0.01f);
  EXPECT_FLOAT_EQ(ColorDistance(RGB(10, 20, 30), RGB(10, 20, 30)), 0.0f);
  // Symmetric, and the green axis weighs most.
  EXPECT_FLOAT_EQ(ColorDistance(clRed, clBlack), ColorDistance(clBlack, clRed));
  EXPECT_GT(ColorDistance(clLime, clBlack), ColorDistance(clRed, clBlack));
  EXPECT_GT(ColorDistance(clRed, clBlack), ColorDistance(clBlue, clBlack));
}

TEST(EnsureContrast, GreyWorkedValues) {
  // The threshold T depends on the background: twice min on black, min itself on white. At 1.729
  // per grey level, T = 400 on black lands on level 231, and T = 40 on white is 23 levels, so 255
  // - 23 = 232.
  const struct { int c, bg, min, expected; } cases[] = {
      {128, 0, 200, 231},    // T is 400 on black: moved towards white
      {255, 255, 40, 232},   // white on white moves towards black
      {0, 0, 60, 69},        // black on black moves towards white (T is 120)
      {64, 96, 80, 38},
      {192, 255, 50, 192},   // distance 108.9: unchanged
  };
  for (const auto& c : cases) {
    TColor col = Grey(c.c);
    EnsureContrast(col, Grey(c.bg), c.min);
    EXPECT_EQ(col, Grey(c.expected)) << c.c << " on " << c.bg << " min " << c.min;
  }
}

// The colour is an in-out argument, and it is overwritten with plain RGB even when no move is
// needed, so a caller no longer holds a system colour afterwards.
TEST(EnsureContrast, ResolvesSystemColourEvenWhenFarEnough) {
  TColor c = clBtnFace;
  EnsureContrast(c, clBlack, 10);
  EXPECT_EQ(c, RGB(212, 208, 200));
}

TEST(EnsureContrast, ResultIsFarEnoughForColours) {
  // Coloured cases: whatever the direction, the result keeps roughly the
  // threshold distance from the background.
  const struct { TColor c, bg; int min; } cases[] = {
      {RGB(200, 30, 30), RGB(190, 40, 35), 60},
      {RGB(10, 10, 90), RGB(0, 0, 80), 100},
      {RGB(250, 250, 200), RGB(255, 255, 255), 30},
  };
  for (const auto& k : cases) {
    TColor c = k.c;
    EnsureContrast(c, k.bg, k.min);
    // Channels are whole numbers, so the result can fall slightly short of the exact distance; 2
    // units are allowed for that.
    EXPECT_GE(ColorDistance(c, k.bg), float(k.min) - 2.0f) << std::hex << k.c;
  }
}

// Hue is a fraction of a full turn: 210 degrees / 360 = 0.5833. Lightness is (192 + 64) / 510 =
// 0.5020, and saturation is 128 / (510 - 256) = 0.5039.
TEST(ColorHSL, WorkedValueAndRoundTrip) {
  float h, s, l;
  ColorToHSL(RGB(64, 128, 192), h, s, l);
  EXPECT_NEAR(h, 0.5833f, 0.0001f);
  EXPECT_NEAR(s, 0.5039f, 0.0001f);
  EXPECT_NEAR(l, 0.5020f, 0.0001f);
  EXPECT_EQ(HSLToColor(h, s, l), RGB(64, 128, 192));

  // The last colour has red largest and blue above green, so its raw hue is negative, (0 - 199) /
  // 200 = -0.995 sixths, and must wrap to 5.005 / 6 = 0.834 to stay within 0..1.
  const TColor colours[] = {clRed, clLime, clBlue, RGB(212, 208, 200), RGB(10, 36, 106), RGB(255, 128, 0),
                            RGB(1, 2, 3), RGB(200, 0, 199)};
  for (TColor c : colours) {
    ColorToHSL(c, h, s, l);
    EXPECT_GE(h, 0.0f);
    EXPECT_LT(h, 1.0f);
    EXPECT_EQ(HSLToColor(h, s, l), c) << std::hex << c;
  }
}

TEST(ColorHSL, GreysHaveNoHueAndRoundHalfToEven) {
  // Starting at -1 shows that hue and saturation are really written as 0 for a grey, not left
  // untouched.
  float h = -1, s = -1, l = -1;
  ColorToHSL(Grey(100), h, s, l);
  EXPECT_EQ(h, 0.0f);
  EXPECT_EQ(s, 0.0f);
  EXPECT_NEAR(l, 100.0f / 255.0f, 1e-6f);
  EXPECT_EQ(HSLToColor(0.0f, 0.0f, 0.5f), Grey(128));  // 127.5 -> 128 (even)
  EXPECT_EQ(HSLToColor(0.0f, 0.0f, 1.0f), clWhite);
  EXPECT_EQ(HSLToColor(0.3f, 0.0f, 0.0f), clBlack);
  // Hues outside 0..1 wrap.
  EXPECT_EQ(HSLToColor(1.0f, 1.0f, 0.5f), HSLToColor(0.0f, 1.0f, 0.5f));
}

TEST(SwapRedBlue, ExchangesBytesAndDropsTopByte) {
  EXPECT_EQ(SwapRedBlue(0x12345678u), 0x00785634u);
  // RGB keeps red in the low byte, so RGB(1, 2, 3) is 0x00030201 before the swap.
  EXPECT_EQ(SwapRedBlue(RGB(1, 2, 3)), 0x00010203u);
  // System colours are not resolved.
  EXPECT_EQ(SwapRedBlue(clBtnFace), 0x000F0000u);
}

class LowColourScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the change, since the environment is global and later tests in the same process
    // would otherwise run on the 8-bit screen.
    saved_ = CurrentEnvironment();
    Environment e = saved_;
    e.bitsPerPixel = 8;
    SetEnvironment(e);
  }
  void TearDown() override { SetEnvironment(saved_); }
  Environment saved_;
};

TEST(NearestColor, IdentityOnTrueColourScreen) {
  // Stops the test on a low-colour screen, where the identities below do not hold.
  ASSERT_GE(CurrentEnvironment().bitsPerPixel * CurrentEnvironment().planes, 12);
  EXPECT_EQ(NearestColor(RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(NearestColor(clBtnFace), RGB(212, 208, 200));
  EXPECT_EQ(WeightMixNearest(clWhite, clBlack, 128), RGB(127, 127, 127));
  EXPECT_EQ(ShiftColorNearest(RGB(64, 128, 192), 80), RGB(144, 208, 255));
}

TEST_F(LowColourScreen, MapsToTheFixedPalette) {
  // The cube levels seen here are multiples of 51, such as 153 and 204. For the button face, (204,
  // 204, 204) is off by 8, 4 and 4, while silver at 192 is off by 20, 16 and 8.
  const struct { TColor in, out; } cases[] = {
      {RGB(1, 2, 3), clBlack},
      {RGB(250, 250, 250), clWhite},
      {RGB(212, 208, 200), RGB(204, 204, 204)},  // cube beats silver
      {RGB(166, 202, 240), RGB(166, 202, 240)},  // a static colour
      {RGB(200, 0, 0), RGB(204, 0, 0)},
      {RGB(130, 126, 128), RGB(128, 128, 128)},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestColor(c.in), c.out) << std::hex << c.in;
  // The Nearest variants compute first and map afterwards: the mix gives 127, which maps to 128,
  // and the shift below gives (144, 208, 255), which maps to (153, 204, 255).
  EXPECT_EQ(WeightMixNearest(clWhite, clBlack, 128), RGB(128, 128, 128));
  EXPECT_EQ(ShiftColorNearest(RGB(64, 128, 192), 80), RGB(153, 204, 255));
}

}  // namespace
}  // namespace zvx
