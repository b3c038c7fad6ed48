// SPDX-License-Identifier: MIT
// The frame-control row of the glass themes as the preview paints it: twelve
// calls on one canvas, each theme setting its pens and brushes inside its own
// saved device-context state. Every sample must look the same as when it is
// painted alone, whatever the samples before it left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/PreviewPainter.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Environment.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

constexpr uint32_t kBack = 0x00FF00;    // the palette background (RGB pixel)
constexpr uint32_t kSilver = 0xC0C0C0;  // resting outline pen of these themes

ExplorerOptions GreenBackground() {
  ExplorerOptions o;
  o.Assign("tbiFillCheckerBackground=0");
  o.Assign("ColorPalette=00FF00");
  return o;
}

struct RowPixels {
  Bitmap bmp;
  TRect area;
};

RowPixels PaintFrameControlRow(const std::string& name, bool focused) {
  TZVXTheme* theme = AcquireTheme(name);
  PreviewPainter painter(kListClientWidth, kListItemHeight);
  Bitmap list(kListClientWidth, kListItemHeight);
  painter.PaintRow(list.GetCanvas(), TRect{0, 0, kListClientWidth, kListItemHeight}, 20, focused,
                   GreenBackground(), theme);
  RowPixels r{painter.RowBitmap(), painter.LastPaintArea()};
  ReleaseTheme(theme);
  return r;
}

// Left edge of sample i (0 to 11) from the paint area's left edge.
constexpr int kSampleLeft[12] = {0, 15, 30, 45, 60, 75, 94, 109, 124, 139, 154, 169};

TEST(FrameControlRow, RestingSamplesOfTheGlassThemesKeepTheirOwnPenAndBrush) {
  SetEnvironment(Environment::Classic());
  RegisterAllThemes();
  struct Case {
    const char* theme;
    bool hollowRadio;  // the resting, unchecked radio button has no fill
  };
  const Case cases[] = {{"Nexos2", true},  {"Nexos3", false}, {"Nexos4", true},   {"Nexos5", true},
                        {"NexosX", false}, {"Relifer", true}, {"SentimoX", true}, {"Athen", false},
                        {"Dream", true},   {"Xito", true}};
  for (const Case& c : cases) {
    for (bool focused : {false, true}) {
      SCOPED_TRACE(std::string(c.theme) + (focused ? " focused" : ""));
      const RowPixels row = PaintFrameControlRow(c.theme, focused);
      // The sixth check box (state 32, the plain control) and the sixth radio.
      for (int sample : {5, 11}) {
        const int x = row.area.Left + kSampleLeft[sample], y = row.area.Top;
        // The middle of the top edge: the outline of both the square and the
        // 13 x 13 circle.
        EXPECT_EQ(row.bmp.PixelAt(x + 6, y) & 0xFFFFFF, kSilver) << "sample " << sample;
      }
      if (c.hollowRadio && !focused) {
        const int x = row.area.Left + kSampleLeft[11], y = row.area.Top;
        EXPECT_EQ(row.bmp.PixelAt(x + 6, y + 6) & 0xFFFFFF, kBack);
        EXPECT_EQ(row.bmp.PixelAt(x + 3, y + 3) & 0xFFFFFF, kBack);
      }
    }
  }
}

}  // namespace
}  // namespace zvx
