// SPDX-License-Identifier: MIT
// zvx-render --scene: the picture, the probe, the compare and the sheet of
// scenes, refused combinations, and repeatable output.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "explorer/Scene.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Png.h"
#include "tools/render/RenderCommand.h"

namespace zvx {
namespace {

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out, err;
};

// Calls the command directly with string streams in place of the console, so the exit status and
// both texts can be checked together.
Result Render(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunRender(args, out, err);
  return Result{status, out.str(), err.str()};
}

// A file that is not there reads as an empty string, which the byte comparison below has to rule
// out.
std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Provides a scratch directory named after the process and puts the Classic desktop back
// afterwards, because --env and --syscolor change it for the whole process. It registers no themes
// itself.
class RenderScene : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zvx-render-scene-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
    SetEnvironment(Environment::Classic());
  }
  // One path shared by the cases, so whoever expects no picture there has to remove the one
  // before.
  std::string Out() const { return (dir / "out.png").string(); }
  fs::path dir;
};

// Each form: its exit status and, for a picture, its size; a refused form
// writes nothing and names the option.
TEST_F(RenderScene, EachFormExitStatusAndPictureSize) {
  const int header = 64;  // at most: the name band of a sheet or the titles of a compare
  struct Case {
    std::vector<std::string> args;
    int status;
    int width, minHeight, maxHeight;  // 0: no picture
    std::string says;                 // in the output (status 0) or the error (status 2)
  };
  // The probe test below puts the scene at 640 x 420. A compare is three scenes wide plus 12
  // pixels: 640 x 3 + 12 = 1932. Three themes in two columns need two lines of scenes, each with
  // its own band, so the height lies between 2 x 420 + 2 = 842 and 2 x (420 + 64) = 968. A theme
  // compared with itself must be reported as identical.
  const std::vector<Case> cases = {
      {{"--scene", "--theme", "OfficeXP"}, 0, kSceneWidth, kSceneHeight, kSceneHeight, ""},
      {{"--scene", "--theme", "OfficeXP", "--env", "Blue", "--syscolor", "15=FF0000"}, 0, kSceneWidth, kSceneHeight,
       kSceneHeight, ""},
      {{"--scene", "--compare", "OfficeXP", "Office11XP@Blue"}, 0, kSceneWidth * 3 + 12, kSceneHeight + 1,
       kSceneHeight + header, "differ"},
      {{"--scene", "--compare", "OfficeXP", "OfficeXP"}, 0, kSceneWidth * 3 + 12, kSceneHeight + 1,
       kSceneHeight + header, "identical"},
      {{"--scene", "--sheet", "--themes", "OfficeXP,Office11XP@Silver"}, 0, kSceneWidth * 2, kSceneHeight + 1,
       kSceneHeight + header, ""},
      {{"--scene", "--sheet", "--themes", "OfficeXP,Office11XP,Default", "--columns", "2"}, 0, kSceneWidth * 2,
       2 * kSceneHeight + 2, 2 * (kSceneHeight + header), ""},
      {{"--scene", "--theme", "OfficeXP", "--row", "1"}, 2, 0, 0, 0, "--row is not used with --scene"},
      {{"--scene", "--theme", "OfficeXP", "--set", "chkIIPushed=1"}, 2, 0, 0, 0, "--set is not used with --scene"},
      {{"--scene", "--states", "--theme", "OfficeXP"}, 2, 0, 0, 0, "--scene"},
      {{"--probe", "1,1", "--theme", "OfficeXP"}, 2, 0, 0, 0, "--probe: only with --scene"},
      {{"--scene", "--compare", "OfficeXP", "Nope"}, 2, 0, 0, 0, "Nope"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    // Removes the picture of the case before; otherwise a refused case would find it and seem to
    // have written a file.
    fs::remove(Out());
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", Out()});
    const Result r = Render(args);
    // Stops at a wrong status, because the checks that follow are chosen by the expected one and
    // would only add misleading failures.
    ASSERT_EQ(r.status, c.status) << r.err;
    if (c.status != 0) {
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      // The first newline must also be the last character, so the error is one finished line.
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
      EXPECT_FALSE(fs::exists(Out()));
      continue;
    }
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    Bitmap image;
    std::string error;
    ASSERT_TRUE(ReadPng(Out(), image, &error)) << error;
    EXPECT_EQ(image.Width(), c.width);
    // The width is exact, but the height depends on how tall the names or titles are, so it is
    // held between limits.
    EXPECT_GE(image.Height(), c.minHeight);
    EXPECT_LE(image.Height(), c.maxHeight);
  }
}

// --probe prints what painted a pixel, with no picture; coordinates outside
// the scene and a probe with -o are refused.
TEST_F(RenderScene, ProbeNamesTheOperation) {
  struct Case {
    std::string at;
    int status;
    std::string says;
  };
  // The corners (0, 0) and (639, 419) are accepted, and one step beyond in either direction is
  // refused with the name of the axis at fault. A single number is not a position.
  const std::vector<Case> cases = {
      {"300,380", 0, "operation: framework"},          // the workspace
      {"636,416", 0, "operation: PaintStatusBar"},     // the size grip
      {"0,0", 0, "at (0, 0)"},
      {"639,419", 0, "at (639, 419)"},
      {"640,10", 2, "--probe X"},
      {"10,420", 2, "--probe Y"},
      {"-1,10", 2, "--probe X"},
      {"10", 2, "--probe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const Result r = Render({"--scene", "--theme", "OfficeXP", "--probe", c.at});
    ASSERT_EQ(r.status, c.status) << r.err;
    // An answer is looked for in the output and a refusal in the errors, as the expected status
    // says.
    EXPECT_NE((c.status ? r.err : r.out).find(c.says), std::string::npos) << r.out << r.err;
  }
  const Result withOutput = Render({"--scene", "--theme", "OfficeXP", "--probe", "1,1", "-o", Out()});
  // A probe prints text and makes no picture, so an output file has no meaning with it and is
  // refused, not ignored.
  EXPECT_EQ(withOutput.status, 2);
  EXPECT_FALSE(fs::exists(Out()));
  // A theme call's probe gives its record fields and how to paint it alone.
  const Result grip = Render({"--scene", "--theme", "OfficeXP", "--probe", "636,416"});
  EXPECT_NE(grip.out.find("part: status bar"), std::string::npos) << grip.out;
  // Either line will do: a command that paints the part on its own, or a note in its place.
  EXPECT_TRUE(grip.out.find("alone: zvx-render") != std::string::npos ||
              grip.out.find("note: ") != std::string::npos)
      << grip.out;
}

TEST_F(RenderScene, SameArgumentsSameBytes) {
  const std::vector<std::vector<std::string>> runs = {
      {"--scene", "--theme", "Office11XP", "--env", "Olive"},
      {"--scene", "--compare", "OfficeXP", "Office11XP"},
      {"--scene", "--sheet", "--themes", "OfficeXP,Default"},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(args[1]);
    // Both runs get the same arguments apart from the output name, so the pictures have to match
    // byte for byte.
    std::vector<std::string> a = args, b = args;
    a.insert(a.end(), {"-o", (dir / "a.png").string()});
    b.insert(b.end(), {"-o", (dir / "b.png").string()});
    ASSERT_EQ(Render(a).status, 0);
    ASSERT_EQ(Render(b).status, 0);
    const std::string bytesA = ReadFile(dir / "a.png"), bytesB = ReadFile(dir / "b.png");
    // Without this, two missing files would count as equal.
    EXPECT_FALSE(bytesA.empty());
    EXPECT_EQ(bytesA, bytesB);
  }
  const Result p = Render({"--scene", "--theme", "OfficeXP", "--probe", "100,100"});
  // The printed answer of a probe must repeat as well, not just the pictures.
  EXPECT_EQ(p.out, Render({"--scene", "--theme", "OfficeXP", "--probe", "100,100"}).out);
}

}  // namespace
}  // namespace zvx
