// Single pixel facts of several themes that each follow from one stated rule
// of that theme (a table per family), worked out from the rule's text.
#include <gtest/gtest.h>

#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/office11/ZVXWhidbeyTheme.h"

namespace zvx {
namespace {

using testing::Surface;

class SingleFacts : public testing::WorkedSchemeTest {};

COLORREF Rgb(TColor c) { return ColorToRGB(c) & 0xFFFFFF; }

// ---- Office 11 family ------------------------------------------------------------------------

TEST_F(SingleFacts, WhidbeyDockPanelCaptionBarRunsAlongTheBar) {
  // The caption bar is LinearGradient(K, GradLight, horizontal, clBtnFace)
  // on top and the same, vertical, at the left: the light colour at the
  // right (bottom) end, button face at the left (top) end, every column
  // (row) one colour.
  TZVXWhidbeyTheme t("Whidbey");
  const COLORREF light = Rgb(TZVXWhidbeyTheme::ClassUnitColors().GradLight), face = Rgb(clBtnFace);
  ASSERT_NE(light, face);
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  struct Case {
    bool onTop;
    TPoint faceEnd, lightEnd, sameBandA, sameBandB;
  };
  // R = (0, 0, 100, 80), border 3: K = (3, 3, 97, 3 + h) on top, (3, 3, 3 + h, 77) at the left.
  const Case cases[] = {
      {true, {3, 4}, {96, 4}, {50, 3}, {50, 2 + h}},
      {false, {4, 3}, {4, 76}, {3, 40}, {2 + h, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onTop ? "bar on top" : "bar at the left");
    TZVXDockPanelInfo d;
    d.ViewType = DPVT_NORMAL;
    d.IsVertical = c.onTop;
    d.BorderSize = TPoint{3, 3};
    d.ClientWidth = 94;
    d.ClientHeight = 74;
    d.ShowCaption = true;
    Surface s(100, 80);
    t.PaintDockPanelNCArea(s.canvas(), TRect{0, 0, 100, 80}, d);
    EXPECT_EQ(s.at(c.faceEnd.X, c.faceEnd.Y), face);
    EXPECT_EQ(s.at(c.lightEnd.X, c.lightEnd.Y), light);
    EXPECT_EQ(s.at(c.sameBandA.X, c.sameBandA.Y), s.at(c.sameBandB.X, c.sameBandB.Y));
  }
}

}  // namespace
}  // namespace zvx
