// SPDX-License-Identifier: MIT
// --scale: every output of zvx-render made larger by whole pixels, exactly
// (each pixel an N x N block of its colour), and bad values refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "explorer/Zoom.h"
#include "framework/platform/Png.h"
#include "themes/ZVXThemeList.h"
#include "tools/render/RenderCommand.h"

namespace zvx {
namespace {

namespace fs = std::filesystem;

// Runs the command in the test process and gives back its status. Printed output is dropped, since
// these tests look at pictures and errors; the error text is copied out when the caller passes a
// string for it.
int Render(const std::vector<std::string>& args, std::string* err = nullptr) {
  std::ostringstream out, e;
  const int status = RunRender(args, out, e);
  if (err) *err = e.str();
  return status;
}

// A picture that cannot be read marks the test as failed but still returns a bitmap, because
// gtest's ASSERT macros cannot be used in a function that returns a value. Callers go on with
// whatever was read.
Bitmap Read(const fs::path& p) {
  Bitmap b;
  std::string error;
  EXPECT_TRUE(ReadPng(p.string(), b, &error)) << error;
  return b;
}

// The first pixel where `a` and `b` differ, or "" when they are the same.
std::string FirstDifference(const Bitmap& a, const Bitmap& b) {
  // Sizes are compared first, so the loops below can use one set of bounds for both bitmaps
  // without reading outside either.
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return "sizes " + std::to_string(a.Width()) + "x" + std::to_string(a.Height()) + " and " +
           std::to_string(b.Width()) + "x" + std::to_string(b.Height());
  // Goes line by line from the top, so the pixel named is the topmost difference. Only the low 24
  // bits count: 0x112233 and 0xFF112233 are the same colour here.
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if ((a.PixelAt(x, y) ^ b.PixelAt(x, y)) & 0xFFFFFF) return "pixel " + std::to_string(x) + "," + std::to_string(y);
  return "";
}

class RenderScale : public testing::Test {
 protected:
  void SetUp() override {
    RegisterAllThemes();
    // The test's own name is part of the path, so tests of one process do not share a directory
    // either.
    dir_ = fs::temp_directory_path() / ("zvx-render-scale-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are used again in time, so a directory left by a run that was cut short could
    // have the same name. Old pictures in it would be walked or compared as if they were new.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST(ReplicatePixels, EveryPixelBecomesABlockOfItsColour) {
  Bitmap src(2, 1);
  src.SetPixelAt(0, 0, 0x112233);
  src.SetPixelAt(1, 0, 0xFF00FF);
  const Bitmap big = ReplicatePixels(src, 3);
  ASSERT_EQ(big.Width(), 6);
  ASSERT_EQ(big.Height(), 3);
  // Two pixels times three make columns 0 to 2 the first colour and 3 to 5 the second, on all
  // three lines.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(big.PixelAt(x, y), x < 3 ? 0x112233u : 0xFF00FFu) << x << "," << y;
  // A factor of 1 must give the picture back unchanged; the scaling test relies on that meaning of
  // --scale 1.
  EXPECT_EQ(FirstDifference(ReplicatePixels(src, 1), src), "");
  EXPECT_TRUE(ReplicatePixels(Bitmap(Bitmap::kMaxSide, 1), 2).Empty());  // too wide for a bitmap
}

// --scale 2 is --scale 1 with every pixel doubled, in every mode.
TEST_F(RenderScale, TwoIsAnExactDoublingOfOneInEveryMode) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  // One entry for each kind of picture, with small sizes where the mode takes them. All rows at
  // height 20 are 22 x 20 = 440 pixels high, and 880 when doubled.
  const std::vector<Case> cases = {
      {"rows", {"--theme", "OfficeXP", "--height", "20"}},
      {"one row", {"--theme", "Nexos2", "--row", "PaintButton", "--width", "37"}},
      {"states", {"--states", "--theme", "Office2003", "--height", "20"}},
      {"scene", {"--scene", "--theme", "Aluminum"}},
      {"sheet", {"--sheet", "--themes", "Default,OfficeXP@Blue", "--row", "3"}},
      {"compare", {"--compare", "Default", "OfficeXP", "--height", "20"}},
      {"parts", {"--parts", "--env", "Blue"}},
      {"palette swatches", {"--palette", "Xito"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap pictures[2];
    for (int scale = 1; scale <= 2; ++scale) {
      std::vector<std::string> args = c.args;
      const fs::path out = dir_ / (std::to_string(scale) + ".png");
      // Scale 1 is passed explicitly and not left out, so both runs take the same path through the
      // option's parsing.
      args.insert(args.end(), {"--scale", std::to_string(scale), "-o", out.string()});
      std::string err;
      ASSERT_EQ(Render(args, &err), 0) << err;
      pictures[scale - 1] = Read(out);
    }
    // Two unreadable pictures would be empty and compare as equal, so an empty one stops the test
    // here.
    ASSERT_FALSE(pictures[0].Empty());
    EXPECT_EQ(FirstDifference(pictures[1], ReplicatePixels(pictures[0], 2)), "");
  }
  // And every picture of a gallery.
  for (int scale = 1; scale <= 2; ++scale) {
    std::string err;
    ASSERT_EQ(Render({"--gallery", (dir_ / ("g" + std::to_string(scale))).string(), "--envs", "Classic,Blue",
                      "--themes", "Default", "--height", "20", "--scale", std::to_string(scale)},
                     &err),
              0)
        << err;
  }
  size_t compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir_ / "g1")) {
    if (entry.path().extension() != ".png") continue;
    // The path below g1 finds the twin in g2. A picture that the scaled gallery lacks fails when
    // it is read.
    const fs::path rel = fs::relative(entry.path(), dir_ / "g1");
    SCOPED_TRACE(rel.string());
    EXPECT_EQ(FirstDifference(Read(dir_ / "g2" / rel), ReplicatePixels(Read(entry.path()), 2)), "");
    // Counted because a walk that met no pictures would otherwise pass without comparing anything.
    ++compared;
  }
  EXPECT_GT(compared, 6u);  // rows, state grids, the scene, marked differences, cells
}

TEST_F(RenderScale, BadValuesAreRefusedWithOneLineAndNoFile) {
  const std::string out = (dir_ / "x.png").string();
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // 0 and 9 lie outside the accepted scales. Scale 8 gets past that check but makes 4096 x 8 =
  // 32768 pixels, so that error is about the bitmap. A probe, and a palette without -o, are
  // refused with --scale even though the value 2 is good.
  const std::vector<Case> cases = {
      {{"--scale", "0", "-o", out}, "--scale"},
      {{"--scale", "9", "-o", out}, "--scale"},
      {{"--scale", "2.5", "-o", out}, "--scale"},
      {{"--scale", "x", "-o", out}, "--scale"},
      {{"--scale", "-1", "-o", out}, "--scale"},
      {{"--states", "--scale", "", "-o", out}, "--scale"},
      {{"--scene", "--probe", "3,3", "--scale", "2"}, "--scale"},
      {{"--palette", "Default", "--scale", "2"}, "--scale"},
      {{"--width", "4096", "--row", "0", "--scale", "8", "-o", out}, "bitmap"},
      {{"--gallery", (dir_ / "site").string(), "--scale", "0"}, "--scale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::string err;
    EXPECT_EQ(Render(c.args, &err), 2);
    // Counts newlines, so the single line has to be a finished one.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(out));
    // A refused gallery must not leave its directory behind, not even an empty one.
    EXPECT_FALSE(fs::exists(dir_ / "site"));
  }
}

}  // namespace
}  // namespace zvx
