// SPDX-License-Identifier: MIT
// zvx-render --syscolor in every mode that paints: the picture changes, and
// in the modes that show several themes or desktops side by side every
// panel changes, also a panel whose target names a desktop of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "explorer/PreviewPainter.h"
#include "explorer/Scene.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Png.h"
#include "tools/render/RenderCommand.h"

namespace zvx {
namespace {

namespace fs = std::filesystem;

int Render(const std::vector<std::string>& args, std::string* err = nullptr) {
  std::ostringstream out, errors;
  const int status = RunRender(args, out, errors);
  if (err) *err = errors.str();
  return status;
}

class RenderSysColor : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zvx-render-syscolor-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
    SetEnvironment(Environment::Classic());
  }
  Bitmap Picture(const std::vector<std::string>& args, const std::string& file) {
    std::vector<std::string> all = args;
    const std::string out = (dir / file).string();
    all.insert(all.end(), {"-o", out});
    std::string err;
    EXPECT_EQ(Render(all, &err), 0) << err;
    Bitmap image;
    std::string error;
    EXPECT_TRUE(ReadPng(out, image, &error)) << error;
    return image;
  }
  fs::path dir;
};

// Whether the two pictures differ inside the panel of `width` x `height`
// whose left edge is at `left` and whose bottom is the picture's bottom
// (the panels sit below their name bands).
bool PanelDiffers(const Bitmap& a, const Bitmap& b, int left, int width, int height) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return true;
  for (int y = std::max(a.Height() - height, 0); y < a.Height(); ++y)
    for (int x = left; x < std::min(left + width, a.Width()); ++x)
      if ((a.PixelAt(x, y) ^ b.PixelAt(x, y)) & 0xFFFFFF) return true;
  return false;
}

TEST_F(RenderSysColor, EveryPaintingModeShowsTheColour) {
  const int rowsHeight = kListItemHeight * kPreviewRowCount;
  struct Panel {
    int left, width, height;  // width 0: the whole picture
  };
  struct Case {
    const char* mode;
    std::vector<std::string> args;
    std::vector<Panel> panels;
  };
  // Compare panels: A, a gap, B, a gap, the difference.
  const int gap = 6;
  const std::vector<Case> cases = {
      {"rows", {"--theme", "OfficeXP"}, {{0, 0, 0}}},
      {"rows on a styled desktop", {"--theme", "Office2003", "--env", "Blue"}, {{0, 0, 0}}},
      {"states", {"--states", "--theme", "OfficeXP"}, {{0, 0, 0}}},
      {"sheet", {"--sheet", "--themes", "OfficeXP,Office2003@Blue"},
       {{0, kListClientWidth, rowsHeight}, {kListClientWidth, kListClientWidth, rowsHeight}}},
      {"compare", {"--compare", "OfficeXP@Olive", "Office11Adaptive@HighContrast"},
       {{0, kListClientWidth, rowsHeight}, {kListClientWidth + gap, kListClientWidth, rowsHeight}}},
      {"compare of state grids", {"--compare", "OfficeXP", "OfficeXP@Silver", "--states"}, {{0, 0, 0}}},
      {"scene", {"--scene", "--theme", "Nexos2", "--env", "Silver"}, {{0, 0, 0}}},
      {"scene sheet", {"--scene", "--sheet", "--themes", "OfficeXP@Blue,Default"},
       {{0, kSceneWidth, kSceneHeight}, {kSceneWidth, kSceneWidth, kSceneHeight}}},
      {"scene compare", {"--scene", "--compare", "Whidbey@Olive", "OfficeXP@WhiteFace"},
       {{0, kSceneWidth, kSceneHeight}, {kSceneWidth + gap, kSceneWidth, kSceneHeight}}},
      {"parts", {"--parts", "--env", "Blue"}, {{0, 0, 0}}},
      {"palette swatches", {"--palette", "Office2003", "--env", "Olive"}, {{0, 0, 0}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const Bitmap plain = Picture(c.args, "plain" + std::to_string(n) + ".png");
    std::vector<std::string> coloured = c.args;
    coloured.insert(coloured.end(), {"--syscolor", "15=FF0000", "--syscolor", "16=00FF00", "--syscolor", "13=0000FF"});
    const Bitmap changed = Picture(coloured, "changed" + std::to_string(n++) + ".png");
    for (const Panel& p : c.panels) {
      SCOPED_TRACE("panel at " + std::to_string(p.left));
      EXPECT_TRUE(PanelDiffers(plain, changed, p.left, p.width ? p.width : plain.Width(),
                               p.height ? p.height : plain.Height()));
    }
  }
}

// The gallery: every picture of every desktop changes.
TEST_F(RenderSysColor, EveryGalleryPictureShowsTheColour) {
  const std::string plain = (dir / "plain").string(), changed = (dir / "changed").string();
  const std::vector<std::string> common = {"--envs", "Classic,Silver", "--themes", "Office2003"};
  std::vector<std::string> a = {"--gallery", plain}, b = {"--gallery", changed, "--syscolor", "15=FF0000"};
  a.insert(a.end(), common.begin(), common.end());
  b.insert(b.end(), common.begin(), common.end());
  std::string err;
  ASSERT_EQ(Render(a, &err), 0) << err;
  ASSERT_EQ(Render(b, &err), 0) << err;
  int pictures = 0;
  for (const auto& e : fs::recursive_directory_iterator(plain)) {
    if (e.path().extension() != ".png" || e.path().string().find("thumb") != std::string::npos) continue;
    // The state grid's cells are named by their pixels: a changed colour
    // gives them other names (checked below).
    if (fs::relative(e.path(), plain).begin()->string() == "cell") continue;
    const fs::path other = fs::path(changed) / fs::relative(e.path(), plain);
    SCOPED_TRACE(e.path().string());
    Bitmap x, y;
    ASSERT_TRUE(ReadPng(e.path().string(), x, nullptr));
    ASSERT_TRUE(ReadPng(other.string(), y, nullptr));
    EXPECT_TRUE(PanelDiffers(x, y, 0, x.Width(), x.Height()));
    ++pictures;
  }
  EXPECT_GE(pictures, 4);
  auto cells = [](const std::string& gallery) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(gallery) / "cell")) names.insert(e.path().filename().string());
    return names;
  };
  EXPECT_NE(cells(plain), cells(changed));
}

}  // namespace
}  // namespace zvx
