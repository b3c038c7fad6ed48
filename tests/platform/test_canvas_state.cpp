// SPDX-License-Identifier: MIT
// The canvas's Pen, Brush and Font against the device context's own state
// across SaveDC and RestoreDC: whatever sequence of canvas changes, saves and
// restores ran, the next canvas method paints with the canvas's objects, and
// a plain device-context call paints with what the device context holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/Gdi.h"

namespace {

using namespace zvx;

constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kSilver = 0xC0C0C0, kGreen = 0x00FF00;

struct Step {
  enum Kind { Pen, Brush, FontColor, Realise, Save, Restore, RawPen } kind;
  int value = 0;  // a colour, or the state RestoreDC goes back to
};
Step P(TColor c) { return {Step::Pen, int(c)}; }
Step B(TColor c) { return {Step::Brush, int(c)}; }
Step F(TColor c) { return {Step::FontColor, int(c)}; }
Step H() { return {Step::Realise}; }
Step S() { return {Step::Save}; }
Step R(int which = -1) { return {Step::Restore, which}; }
Step Raw(TColor c) { return {Step::RawPen, int(c)}; }

struct Case {
  std::string name;
  std::vector<Step> steps;
  bool canvasDraw;  // true: Canvas.Rectangle; false: the device context's Rectangle
  TColor pen, brush, text;
};

// A 6 x 6 rectangle is drawn after the steps; its corner shows the pen, its
// middle the brush.
void RunCase(const Case& c) {
  SCOPED_TRACE(c.name);
  Bitmap bmp(8, 8);
  bmp.Fill(0x123456);
  Canvas& cv = bmp.GetCanvas();
  for (const Step& s : c.steps) {
    switch (s.kind) {
      case Step::Pen: cv.Pen.Color = TColor(s.value); break;
      case Step::Brush: cv.Brush.Color = TColor(s.value); break;
      case Step::FontColor: cv.Font.Color = TColor(s.value); break;
      case Step::Realise: cv.Handle(); break;
      case Step::Save: SaveDC(cv.Handle()); break;
      case Step::Restore: RestoreDC(&cv, s.value); break;
      case Step::RawPen: SelectObject(&cv, CreatePen(PS_SOLID, 1, COLORREF(s.value))); break;
    }
  }
  if (c.canvasDraw)
    cv.Rectangle(0, 0, 6, 6);
  else
    Rectangle(&cv, 0, 0, 6, 6);
  EXPECT_EQ(bmp.PixelAt(0, 0), ColorRefToPixel(COLORREF(c.pen)));
  EXPECT_EQ(bmp.PixelAt(3, 3), ColorRefToPixel(COLORREF(c.brush)));
  EXPECT_EQ(GetTextColor(&cv), COLORREF(c.text));
}

TEST(CanvasState, SelectSaveRestoreSelectSequences) {
  const TColor black = 0x000000, white = 0xFFFFFF;
  const std::vector<Case> cases = {
      {"fresh canvas", {}, true, black, white, black},
      {"changes reach the next canvas method", {P(kRed), B(kBlue), F(kGreen)}, true, kRed, kBlue, kGreen},
      // A theme sets a colour inside a saved state, restores, and sets the
      // same colour again on its next call: the colour must be realised again.
      {"same pen again after restore", {H(), S(), P(kSilver), H(), R(), P(kSilver)}, true, kSilver, white, black},
      {"same brush again after restore", {H(), S(), B(kBlue), H(), R(), B(kBlue)}, true, black, kBlue, black},
      {"same font colour again after restore", {H(), S(), F(kRed), H(), R(), F(kRed)}, true, black, white, kRed},
      {"second call repeats the first", {H(), S(), P(kSilver), B(kBlue), H(), R(), H(), S(), P(kSilver), B(kBlue), H(), R(), H()},
       true, kSilver, kBlue, black},
      // Without a new assignment the canvas's objects still win at the next
      // canvas method.
      {"canvas objects after restore", {P(kRed), H(), S(), P(kBlue), H(), R()}, true, kBlue, white, black},
      {"back to the saved colours before restore", {P(kRed), H(), S(), P(kBlue), H(), P(kRed), R()}, true, kRed, white, black},
      // The device context itself holds the saved objects again.
      {"device context after restore", {P(kRed), B(kGreen), H(), S(), P(kBlue), B(kBlue), H(), R()}, false, kRed, kGreen, black},
      {"device context after nested restore to the first",
       {P(kRed), H(), S(), P(kGreen), H(), S(), P(kBlue), H(), R(1)}, false, kRed, white, black},
      {"nested restore to the first, then the inner colour",
       {H(), S(), P(kGreen), H(), S(), P(kBlue), H(), R(1), P(kBlue)}, true, kBlue, white, black},
      {"nested restores one by one", {H(), S(), P(kGreen), H(), S(), P(kBlue), H(), R(), R(), P(kGreen)}, true, kGreen, white, black},
      // A state that does not exist restores nothing.
      {"restore without save", {P(kRed), H(), R()}, false, kRed, white, black},
      {"restore of a state too deep", {P(kRed), H(), S(), P(kBlue), H(), R(5)}, false, kBlue, white, black},
      // A pen selected into the device context directly stays there until the
      // canvas's own pen changes.
      {"raw pen, unchanged canvas pen", {P(kRed), H(), Raw(kGreen)}, true, kGreen, white, black},
      {"raw pen restored", {P(kRed), H(), S(), Raw(kGreen), R()}, false, kRed, white, black},
      {"raw pen saved and restored", {P(kRed), H(), Raw(kGreen), S(), P(kBlue), H(), R()}, false, kGreen, white, black},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST(CanvasState, RestoreBringsBackTheBrushsBackgroundMode) {
  // The canvas ties the background mode to its brush; a restored hollow brush
  // gives transparent mode again, and a solid brush set again gives opaque.
  Bitmap bmp(4, 4);
  Canvas& cv = bmp.GetCanvas();
  cv.Brush.Style = bsClear;
  HDC dc = cv.Handle();
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  SaveDC(dc);
  cv.Brush.Style = bsSolid;
  cv.Brush.Color = kBlue;
  cv.Handle();
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  RestoreDC(dc, -1);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  cv.Handle();
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetBkColor(dc), COLORREF(kBlue));
}

}  // namespace
