// SPDX-License-Identifier: MIT
// The theme units' painter helpers at the ends of their ranges: steps into
// a visible area far from the start, clamps of 64-bit coordinates, and the
// visible box of clipped, unclipped and missing canvases.
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/ZVXPaint.h"

namespace zvx {
namespace {

TEST(PaintSteps, FirstStepAndStepAtOrBeforeOverWholeRanges) {
  struct Case {
    int64_t Start, Step, Bound, First, AtOrBefore;
  };
  const Case cases[] = {
      {10, 4, 3, 10, 10},    // the start is already past the bound
      {10, 4, 10, 10, 10},   // on the bound
      {10, 4, 11, 14, 10},   // one past: the next step, or back to the start
      {10, 4, 18, 18, 18},   // a step lands on the bound
      {-7, 3, 0, 2, -1},     // negative start
      {INT32_MIN, 4, INT32_MAX, INT32_MAX + int64_t(1), INT32_MAX - int64_t(3)},  // the whole 32-bit span
      {INT32_MIN, 2, int64_t(INT32_MAX) + 2, int64_t(INT32_MAX) + 3, int64_t(INT32_MAX) + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Start << " step " << c.Step << " bound " << c.Bound);
    EXPECT_EQ(FirstStep(c.Start, c.Step, c.Bound), c.First);
    EXPECT_EQ(StepAtOrBefore(c.Start, c.Step, c.Bound), c.AtOrBefore);
    // Both stay on the grid of the start.
    EXPECT_EQ((c.First - c.Start) % c.Step, 0);
    EXPECT_EQ((c.AtOrBefore - c.Start) % c.Step, 0);
  }
}

TEST(PaintClamps, SaturateAtBothEndsOfThe32BitRange) {
  EXPECT_EQ(Clamp32(int64_t(INT32_MAX) + 1), INT32_MAX);
  EXPECT_EQ(Clamp32(int64_t(INT32_MIN) - 1), INT32_MIN);
  EXPECT_EQ(Clamp32(INT64_MIN), INT32_MIN);
  EXPECT_EQ(Clamp32(-5), -5);
  EXPECT_EQ(Plus32(INT32_MAX - 1, 4), INT32_MAX);
  EXPECT_EQ(Plus32(INT32_MIN + 1, -4), INT32_MIN);
  EXPECT_EQ(Plus32(7, -2), 5);
  EXPECT_EQ(ClampChannel(-1), 0);
  EXPECT_EQ(ClampChannel(256), 255);
  EXPECT_EQ(ClampChannel(128), 128);
}

TEST(PaintColours, ResolvedRgbTakesClNoneAsWhite) {
  EXPECT_EQ(ResolvedRGB(clNone), COLORREF(0xFFFFFF));
  EXPECT_EQ(ResolvedRGB(clBtnFace), ColorToRGB(clBtnFace) & 0xFFFFFF);
  EXPECT_EQ(ResolvedRGB(TColor(0x00123456)), COLORREF(0x123456));
}

TEST(PaintVisibleBox, IsTheClipWithinTheBitmap) {
  EXPECT_EQ(VisibleBox(HDC(nullptr)), TRect{});
  Bitmap bmp(20, 10);
  Canvas& canvas = bmp.GetCanvas();
  EXPECT_EQ(VisibleBox(canvas), Rect(0, 0, 20, 10));
  // A clip reaching past the bitmap is cut to it.
  IntersectClipRect(canvas.Handle(), -50, 4, 1000, 1000);
  EXPECT_EQ(VisibleBox(canvas), Rect(0, 4, 20, 10));
  // A clip wholly outside the bitmap leaves nothing.
  IntersectClipRect(canvas.Handle(), 30, 4, 40, 10);
  EXPECT_EQ(VisibleBox(canvas), TRect{});
}

}  // namespace
}  // namespace zvx
