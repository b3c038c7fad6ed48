// SPDX-License-Identifier: MIT
// The style checker's list of what the themes draw holds everything they do
// draw: on a desktop whose every part and state fills with a colour of its
// own, the preview rows of every theme in many item states show only the
// colours of listed parts and states.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "explorer/PreviewPainter.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Environment.h"
#include "framework/platform/StyleCheck.h"
#include "framework/platform/StyleData.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

using Key = std::tuple<std::string, int, int>;  // class, part, state (-1: a state the schema lacks)

// Item states that reach every style call: hot, pressed, checked, disabled,
// embedded and designing, each combo part, popup items, edit buttons, close
// buttons, floating and docked bars.
std::vector<ExplorerOptions> Variations() {
  std::vector<ExplorerOptions> all;
  for (int hover : {0, 1, 2})
    for (int combo : {0, 1, 2, 3}) {
      ExplorerOptions o;
      o.cbIIHOverKind = hover;
      o.cbIIComboPart = combo;
      all.push_back(o);
      o.chkIIPushed = true;
      all.push_back(o);
      o.chkIIPushed = false;
      o.chkIISelected = true;
      all.push_back(o);
      o.chkIISelected = false;
      o.chkIIEnabled = false;
      all.push_back(o);
      o.chkIIEnabled = true;
      o.chkTVT_EMBEDDED = true;
      o.chkIO_DESIGNING = true;
      all.push_back(o);
    }
  ExplorerOptions popup;
  popup.chkVT_POPUP = true;
  popup.chkPVT_POPUPMENU = true;
  popup.chkIO_TOOLBARSTYLE = false;
  popup.cbIIHOverKind = 2;
  all.push_back(popup);
  for (int type : {0, 1})
    for (int state : {0, 1, 2, 3}) {
      ExplorerOptions o;
      o.cbEIButtonType = type;
      o.cbEIButtonStateDropDown = state;
      o.cbEIButtonStateSpin = state;
      o.cbDPICloseButtonState = state;
      o.cbWICloseButtonState = state;
      o.cbTICloseButtonState = state;
      o.chkTVT_FLOATING = state % 2 == 1;
      o.chkIIIsVertical = state >= 2;
      o.chkDPIIsVertical = state >= 2;
      all.push_back(o);
    }
  return all;
}

class StyleUses : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllThemes(); }
  void TearDown() override { SetEnvironment(Environment::Classic()); }
};

TEST_F(StyleUses, TheThemesDrawOnlyWhatTheCheckerListsAsDrawn) {
  // A colour of its own for every class, part and state, unlike any the
  // themes compute from the Classic desktop's colours.
  std::ostringstream text;
  text << "[Style]\nName = Marked\n";
  std::map<uint32_t, Key> marks;
  uint32_t next = 0;
  auto mark = [&](const std::string& cls, int part, int state) {
    // Red and green walk a lattice, blue is a scrambled check of the two,
    // so that a blend of two marks is hardly ever a third.
    const uint32_t id = next++;
    const uint32_t rgb = ((0x20 + (id / 32) * 12) << 16) | ((0x20 + (id % 32) * 6) << 8) | ((id * 151 + 77) % 200 + 40);
    marks[rgb] = {cls, part, state};
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", rgb);
    text << "\n[" << StyleSectionName(cls, part, state) << "]\nBgType = BorderFill\nBorderSize = 0\n"
         << "FillType = Solid\nFillColor = " << hex << '\n';
  };
  for (const std::string& cls : StyleSchemaClasses()) {
    std::vector<StylePartInfo> parts = StyleSchemaParts(cls);
    parts.insert(parts.begin(), StylePartInfo{0, "", {}});
    for (const StylePartInfo& p : parts) {
      mark(cls, p.part, -1);  // any state the schema does not name
      mark(cls, p.part, 0);
      for (const auto& [state, name] : p.states) mark(cls, p.part, state);
    }
  }
  std::string error;
  auto style = ParseStyleText(text.str(), "marked.ini", &error);
  ASSERT_TRUE(style) << error;
  SetEnvironment(Environment::FromStyle(style));

  std::vector<int> rows;
  for (int r = 0; r < kPreviewRowCount; ++r) rows.push_back(r);
  std::map<Key, std::string> drawn;  // -> the first theme seen drawing it
  std::vector<std::string> names;
  ListRegisteredThemes(&names);
  const std::vector<ExplorerOptions> variations = Variations();
  for (const std::string& name : names) {
    TZVXTheme* theme = AcquireTheme(name);
    for (const ExplorerOptions& o : variations) {
      const Bitmap b = RenderPreview(o, rows, kListClientWidth, false, theme);
      std::map<uint32_t, int> counts;
      const uint32_t* px = b.Data();
      for (size_t i = 0; i < size_t(b.Width()) * size_t(b.Height()); ++i)
        if (marks.count(px[i] & 0xFFFFFF)) ++counts[px[i] & 0xFFFFFF];
      // A few pixels are needed, so that a colour a theme happens to compute
      // is not taken for a part.
      for (const auto& [rgb, n] : counts)
        if (n >= 4) drawn.emplace(marks[rgb], name);
    }
    ReleaseTheme(theme);
  }
  ASSERT_FALSE(drawn.empty());
  for (const auto& [key, theme] : drawn) {
    const auto& [cls, part, state] = key;
    const bool listed = std::any_of(StyleThemeUses().begin(), StyleThemeUses().end(), [&](const StyleUse& u) {
      return cls == u.cls && part == u.part &&
             std::find(u.states.begin(), u.states.end(), state) != u.states.end();
    });
    EXPECT_TRUE(listed) << theme << " draws " << StyleSectionName(cls, part, state) << " (state " << state
                        << "), which the checker's list lacks";
  }
}

}  // namespace
}  // namespace zvx
