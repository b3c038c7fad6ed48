// SPDX-License-Identifier: MIT
// Every theme on the styled desktops: the themes that leave the platform's
// visual styles alone paint the same preview with styles switched on and off
// while the system colours stay those of the desktop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "explorer/PreviewPainter.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Environment.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

// The preview in several item states, so that hot, pushed, checked,
// disabled, embedded, popup and split items are all asked for.
std::vector<ExplorerOptions> StateVariations() {
  std::vector<ExplorerOptions> all;
  ExplorerOptions o;
  all.push_back(o);
  o.cbIIHOverKind = 2;
  all.push_back(o);
  o.chkIIPushed = true;
  all.push_back(o);
  o.chkIIPushed = false;
  o.chkIISelected = true;
  all.push_back(o);
  o = ExplorerOptions();
  o.chkIIEnabled = false;
  all.push_back(o);
  o = ExplorerOptions();
  o.chkTVT_EMBEDDED = true;
  o.chkIO_DESIGNING = true;
  o.cbIIHOverKind = 2;
  o.cbIIComboPart = 3;
  all.push_back(o);
  o = ExplorerOptions();
  o.chkVT_TOOLBAR = false;
  o.chkTVT_NORMALTOOLBAR = false;
  o.chkVT_POPUP = true;
  o.chkPVT_POPUPMENU = true;
  o.chkIO_TOOLBARSTYLE = false;
  o.cbIIHOverKind = 2;
  all.push_back(o);
  o = ExplorerOptions();
  o.cbEIButtonType = 1;
  o.cbEIButtonStateSpin = 1;
  o.cbDPICloseButtonState = 1;
  o.cbWICloseButtonState = 2;
  o.cbTICloseButtonState = 3;
  all.push_back(o);
  return all;
}

// Every row of the first `count` state variations, stacked.
std::vector<Bitmap> PaintAll(TZVXTheme* theme, size_t count) {
  std::vector<int> rows;
  for (int r = 0; r < kPreviewRowCount; ++r) rows.push_back(r);
  std::vector<Bitmap> out;
  const std::vector<ExplorerOptions> all = StateVariations();
  for (size_t i = 0; i < all.size() && i < count; ++i)
    out.push_back(RenderPreview(all[i], rows, kListClientWidth, false, theme));
  return out;
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Data(), b.Data(), size_t(a.Width()) * size_t(a.Height()) * 4) == 0;
}

class StyledDesktops : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllThemes(); }
  void TearDown() override {
    SetSystemOption(2, 0);
    SetEnvironment(Environment::Classic());
  }
};

// The themes that never consult the visual styles (those that do are the
// Default theme and its relatives that forward to it, Office2003, Zezio,
// Office11Adaptive and NewOfficeAdaptive).
const char* const kStyleBlindThemes[] = {
    "Aluminum", "OfficeXP", "Nexos2", "Nexos3", "Nexos4", "Nexos5", "NexosX", "Relifer", "SentimoX", "Eos",
    "Athen", "Dream", "Xito", "Office11XP", "NewOffice", "Whidbey", "OfficeK", "Tristan2", "Tristan", "OfficeC",
};

TEST_F(StyledDesktops, ThemesThatIgnoreStylesPaintTheSameWithStylesOnAndOff) {
  // Every state on Blue; the idle and hot previews on Olive and Silver.
  const std::pair<std::string, size_t> desktops[] = {{"Blue", SIZE_MAX}, {"Olive", 2}, {"Silver", 2}};
  for (const auto& [env, count] : desktops) {
    Environment e;
    if (!Environment::ByName(env, e)) GTEST_SKIP() << "no " << env << " desktop";
    SetEnvironment(e);
    for (const char* name : kStyleBlindThemes) {
      ASSERT_TRUE(IsThemeRegistered(name)) << name;
      TZVXTheme* theme = AcquireTheme(name);
      SetSystemOption(2, 0);  // styles on
      ASSERT_TRUE(VisualStylesActive) << env;
      const std::vector<Bitmap> on = PaintAll(theme, count);
      SetSystemOption(2, 1);  // styles off, the desktop's colours kept
      ASSERT_FALSE(VisualStylesActive);
      const std::vector<Bitmap> off = PaintAll(theme, count);
      SetSystemOption(2, 0);
      ReleaseTheme(theme);
      for (size_t i = 0; i < on.size(); ++i)
        EXPECT_TRUE(SamePixels(on[i], off[i])) << name << " on " << env << ", state variation " << i;
    }
  }
}

}  // namespace
}  // namespace zvx
