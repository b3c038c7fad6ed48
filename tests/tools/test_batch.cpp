// SPDX-License-Identifier: MIT
// zvx-render --batch: a batch's outputs have the bytes of separate runs, a
// bad line is reported and the batch goes on, and nothing one command sets
// reaches the next. The painters of a sheet and a gallery run on two threads
// as on one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/RunProgram.h"

namespace zvx {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::RunProgram;
using testing::SlurpFile;

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> lines;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class Batch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zvx-batch-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string P(const std::string& name) const { return (dir / name).string(); }
  std::string WriteBatch(const std::string& text) const {
    const std::string path = P("batch.txt");
    std::ofstream(path) << text;
    return path;
  }

  fs::path dir;
};

// Every mode that writes a picture, in one batch and as separate runs; two
// jobs in the batch, one in the separate runs.
TEST_F(Batch, OutputsHaveTheBytesOfSeparateRuns) {
  const std::vector<std::vector<std::string>> commands = {
      {"--theme", "OfficeXP", "--row", "3"},
      {"--theme", "Office2003", "--env", "Blue", "--set", "chkIIPushed=1", "--focused"},
      {"--states", "--theme", "OfficeC", "--env", "Silver"},
      {"--scene", "--theme", "Zezio", "--env", "Olive"},
      {"--sheet", "--row", "2", "--height", "30"},
      {"--sheet", "--themes", "Default,OfficeC@Blue,Nexos2@LowColor,Office2003", "--columns", "3"},
      {"--sheet", "--scene", "--themes", "Athen,Dream@HighContrast", "--columns", "1"},
      {"--compare", "OfficeXP", "Office11XP@Blue", "--row", "5"},
      {"--palette", "Eos", "--env", "WhiteFace"},
      {"--parts", "--env", "Olive"},
      {"--theme", "Stripes", "--syscolor", "15=336699", "--width", "300"},
  };
  std::string text = "# every mode\n\n";
  for (size_t i = 0; i < commands.size(); ++i) {
    for (const std::string& w : commands[i]) text += "'" + w + "' ";
    text += "-o \"" + P("batch-" + std::to_string(i) + ".png") + "\"\n";
  }
  const ProgramResult batch = RunProgram(ZVX_RENDER_BIN, {"--batch", WriteBatch(text)}, {"", {{"ZVX_JOBS", "2"}}});
  ASSERT_EQ(batch.status, 0) << batch.out << batch.err;
  // One status line per command, after what the command prints (the palette, the compare's count).
  size_t statusLines = 0;
  for (const std::string& line : Lines(batch.out)) statusLines += line.rfind("ok ", 0) == 0;
  EXPECT_EQ(statusLines, commands.size());
  for (size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(commands[i][0] + " " + commands[i][1]);
    std::vector<std::string> args = commands[i];
    args.insert(args.end(), {"-o", P("alone-" + std::to_string(i) + ".png")});
    const ProgramResult alone = RunProgram(ZVX_RENDER_BIN, args, {"", {{"ZVX_JOBS", "1"}}});
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_NE(batch.out.find("ok " + P("batch-" + std::to_string(i) + ".png") + "\n"), std::string::npos);
    EXPECT_EQ(SlurpFile(P("batch-" + std::to_string(i) + ".png")), SlurpFile(P("alone-" + std::to_string(i) + ".png")));
  }
}

// A --set, a desktop or a theme of one line is gone on the
// next: each line paints as a fresh start does. Bad lines report their
// status and message and the batch goes on; it then exits 1.
TEST_F(Batch, LinesAreIndependentAndBadLinesAreReported) {
  const std::string text = "--theme OfficeXP --set chkIIPushed=1 --set ColorPalette=FF0000 --env Blue -o " +
                           P("a.png") + "\n" +
                           "--theme NoSuchTheme -o " + P("never.png") + "\n" +
                           "--row 'unterminated -o " + P("never.png") + "\n" +
                           "   # a comment line\n" +
                           "--gallery " + P("gallery") + "\n" +
                           "--batch " + P("batch.txt") + "\n" +
                           "-o " + P("b.png") + "   # the defaults again\n";
  const ProgramResult r = RunProgram(ZVX_RENDER_BIN, {"--batch", WriteBatch(text)});
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[0], "ok " + P("a.png"));
  EXPECT_EQ(lines[1].rfind("error 2: --theme: unknown theme 'NoSuchTheme'", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "error 2: unterminated ' quote");
  EXPECT_EQ(lines[3], "error 2: --gallery is not allowed inside a batch");
  EXPECT_EQ(lines[4], "error 2: --batch is not allowed inside a batch");
  EXPECT_EQ(lines[5], "ok " + P("b.png"));
  EXPECT_FALSE(fs::exists(P("never.png")));
  EXPECT_FALSE(fs::exists(P("gallery")));
  const ProgramResult fresh = RunProgram(ZVX_RENDER_BIN, {"-o", P("fresh.png")});
  ASSERT_EQ(fresh.status, 0);
  EXPECT_EQ(SlurpFile(P("b.png")), SlurpFile(P("fresh.png")));
  EXPECT_NE(SlurpFile(P("a.png")), SlurpFile(P("b.png")));
}

TEST_F(Batch, UnusableBatchFileIsRefusedWithStatusTwo) {
  fs::create_directories(P("folder"));
  const std::vector<std::vector<std::string>> cases = {
      {"--batch", P("missing.txt")},
      {"--batch", P("folder")},
      {"--batch", "-", "--theme", "OfficeXP"},
      {"--theme", "OfficeXP", "--batch", "-"},
      {"--batch="},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
    const ProgramResult r = RunProgram(ZVX_RENDER_BIN, args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("--batch"), std::string::npos) << r.err;
  }
}

// A gallery and a sweep split over two jobs give what one job gives.
TEST_F(Batch, GalleryAndSweepOnTwoJobsAsOnOne) {
  for (const char* jobs : {"1", "2"}) {
    const ProgramResult r =
        RunProgram(ZVX_RENDER_BIN, {"--gallery", P(std::string("gallery-") + jobs), "--envs", "Classic,Blue",
                                    "--themes", "OfficeC,Office2003,Zezio,Default"},
                   {"", {{"ZVX_JOBS", jobs}}});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  for (const char* file : {"gallery-manifest.txt", "img/Classic/OfficeC-rows.png", "img/Blue/Office2003-states.png",
                           "img/Blue/Zezio-rows.png", "gallery-data.js"})
    EXPECT_EQ(SlurpFile(dir / "gallery-1" / file), SlurpFile(dir / "gallery-2" / file)) << file;
  std::string reports[2];
  for (int j = 0; j < 2; ++j) {
    const ProgramResult r = RunProgram(ZVX_SWEEP_BIN, {"--seed", "11", "--iterations", "400"},
                                       {"", {{"ZVX_JOBS", j ? "2" : "1"}}});
    EXPECT_EQ(r.status, 0) << r.out;
    reports[j] = r.out;
  }
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_EQ(reports[0], "400 passed, 0 failed\n");
}

}  // namespace
}  // namespace zvx
