// SPDX-License-Identifier: MIT
// Shared set-up for the office-style theme tests: the worked-example colour
// scheme, a bitmap canvas filled with a marker colour, and pixel reading.
#pragma once

#include <gtest/gtest.h>

#include "framework/ZVXThemes.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/Canvas.h"
#include "framework/platform/Environment.h"

namespace zvx::testing {

// A colour no theme paints, left wherever nothing was drawn.
constexpr uint32_t kMarker = 0x123456;  // bitmap pixel 0x00RRGGBB

inline Environment WorkedExampleEnvironment() {
  Environment env = Environment::Classic();
  env.sysColors[COLOR_BTNFACE] = RGB(212, 208, 200);
  env.sysColors[COLOR_WINDOW] = RGB(255, 255, 255);
  env.sysColors[COLOR_BTNSHADOW] = RGB(128, 128, 128);
  env.sysColors[COLOR_GRAYTEXT] = RGB(128, 128, 128);
  env.sysColors[COLOR_BTNTEXT] = RGB(0, 0, 0);
  env.sysColors[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
  env.sysColors[COLOR_MENUTEXT] = RGB(0, 0, 0);
  env.sysColors[COLOR_HIGHLIGHT] = RGB(49, 106, 197);
  env.sysColors[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
  env.sysColors[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
  env.bitsPerPixel = 32;
  return env;
}

// Installs the worked-example scheme on a true-colour screen for one test.
class WorkedSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedEnv_ = CurrentEnvironment();
    SetEnvironment(WorkedExampleEnvironment());
    savedLow_ = LowColorDisplay;
    savedWhite_ = WhiteButtonFace;
    savedStyles_ = VisualStylesActive;
    LowColorDisplay = false;
    WhiteButtonFace = false;
    VisualStylesActive = false;
  }
  void TearDown() override {
    LowColorDisplay = savedLow_;
    WhiteButtonFace = savedWhite_;
    VisualStylesActive = savedStyles_;
    SetEnvironment(savedEnv_);
  }

 private:
  Environment savedEnv_;
  bool savedLow_ = false, savedWhite_ = false, savedStyles_ = false;
};

// A bitmap filled with the marker colour, with its canvas.
struct Surface {
  Bitmap bmp;
  explicit Surface(int w, int h) : bmp(w, h) {
    bmp.Fill(kMarker);
    bmp.GetCanvas().Brush.Color = RGB(0x56, 0x34, 0x12);
  }
  Canvas& canvas() { return bmp.GetCanvas(); }
  // The pixel as a colour (0x00BBGGRR).
  COLORREF at(int x, int y) const { return PixelToColorRef(bmp.PixelAt(x, y)); }
  bool untouched(int x, int y) const { return bmp.PixelAt(x, y) == kMarker; }
};

inline TZVXItemInfo Item(int32_t viewType, int32_t options = 0) {
  TZVXItemInfo i;
  i.ViewType = viewType;
  i.ItemOptions = options;
  i.Enabled = true;
  return i;
}

}  // namespace zvx::testing
