// SPDX-License-Identifier: MIT
// Pixels that a theme's own rules place just outside the rectangle it is
// given, seen in the preview row that the explorer paints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/ExplorerOptions.h"
#include "explorer/PreviewPainter.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Environment.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

// Zezio's edit button: a pressed or hot part's fill inflates the part by one
// pixel, and the divider drawn afterwards takes the inflated rectangle, so
// it runs from the row above the button's rectangle to the row below it.
// In a 240 x 48 row the button spans rows 19 to 43.
TEST(OutsideRows, ZezioEditButtonDividerReachesOneRowAboveAndBelow) {
  RegisterAllThemes();
  SetEnvironment(Environment::Classic());
  struct Case {
    std::vector<std::string> sets;
    std::vector<std::pair<int, int>> shadow;  // pixels in clBtnShadow (808080)
  };
  const std::vector<Case> cases = {
      {{"cbEIButtonStateDropDown=EBDS_HOT"}, {{10, 18}, {10, 44}}},
      {{"cbEIButtonStateDropDown=EBDS_PRESSED"}, {{10, 18}, {10, 44}}},
      {{"cbEIButtonType=EBT_SPIN", "cbEIButtonStateSpin=EBSS_UP"}, {{10, 18}}},
      {{"cbEIButtonType=EBT_SPIN", "cbEIButtonStateSpin=EBSS_DOWN"}, {{10, 44}}},
  };
  TZVXTheme* theme = AcquireTheme("Zezio");
  ASSERT_NE(theme, nullptr);
  for (const Case& c : cases) {
    ExplorerOptions o;
    for (const std::string& s : c.sets) {
      const size_t eq = s.find('=');
      o.Set(s.substr(0, eq), s.substr(eq + 1));
    }
    const Bitmap b = RenderPreview(o, {FindPreviewRow("PaintEditButton")}, 240, false, theme);
    ASSERT_EQ(b.Height(), 48);
    for (const auto& [x, y] : c.shadow)
      EXPECT_EQ(b.PixelAt(x, y) & 0xFFFFFFu, 0x808080u) << c.sets.back() << " at " << x << "," << y;
  }
  ReleaseTheme(theme);
}

}  // namespace
}  // namespace zvx
