// SPDX-License-Identifier: MIT
// The zvx-render command: listings, errors (exit 2, one line, no file) and
// repeatable output.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "explorer/ExplorerOptions.h"
#include "explorer/PreviewPainter.h"
#include "tools/render/RenderCommand.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Png.h"
#include "framework/platform/StyleData.h"
#include "tests/explorer/RecordingTheme.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

namespace fs = std::filesystem;
using testing::RecordingTheme;

// The name the fixture registers the recording theme under. Tests pass it to --theme and then read
// back what was painted, and the first bad-argument case expects it among the names the error
// offers.
constexpr const char* kRecorder = "TestRecorder";

// What one run left behind: its exit status and the full text of both streams, kept apart so a
// test can tell a listing from an error.
struct Result {
  int status;
  std::string out, err;
};

// Runs the command inside the test process, not as a child. That is why a test can look at the
// current theme, the current environment and GetSysColor after the call, and also why such state
// has to be reset between tests.
Result Render(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunRender(args, out, err);
  return Result{status, out.str(), err.str()};
}

// Reads in binary so bytes are compared unchanged. A file that cannot be opened gives an empty
// string and no error, so a comparison of two files needs a separate check that they are not
// empty.
std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Splits as getline does: a final newline adds no empty line, but an empty line in the middle
// counts. "a\n" gives one line, "a\n\nb\n" three and "" none, so a size of 1 means one line of
// text.
std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> lines;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Gives a test a scratch directory and the recording theme. The theme registry, the loaded style
// files and the current environment belong to the whole process and outlive a test; TearDown
// resets the environment, while tests that load style files call ForgetLoadedEnvironments
// themselves.
class RenderCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllThemes();
    // The registration outlasts the test, so the check keeps later tests in the same process from
    // registering the name again. It has to follow RegisterAllThemes: the listing test expects the
    // built-in themes first.
    if (!IsThemeRegistered(kRecorder))
      RegisterThemeClass(kRecorder, [](const std::string& name) { return std::make_unique<RecordingTheme>(name); });
    // The process id keeps test programs running at the same time out of each other's files. Tests
    // in one process share the path, which works because TearDown empties it between them.
    dir = fs::temp_directory_path() / ("zvx-render-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    // With an error_code, remove_all reports a failure there and does not throw, so a file that
    // cannot be deleted does not fail the test and the environment reset below still runs.
    std::error_code ec;
    fs::remove_all(dir, ec);
    // A run with --env, --style-file or --syscolor leaves its desktop current, and the next test
    // would otherwise start with those colours.
    SetEnvironment(Environment::Classic());
  }

  // Null when the last run ended on a theme of another class, so callers check it before use. Ask
  // again after another run and do not keep the old pointer, since the current theme may have been
  // replaced.
  RecordingTheme* Recorder() { return dynamic_cast<RecordingTheme*>(CurrentTheme()); }

  fs::path dir;
};

TEST_F(RenderCommand, BadArgumentsGiveOneLineExitTwoAndNoFile) {
  struct Case {
    std::vector<std::string> args;
    // Pieces that must all occur somewhere in the error line, in no particular order. They name
    // the option, the bad value and often the accepted range, without fixing the whole wording.
    std::vector<std::string> mentions;
  };
  // Several values sit just past a limit: row 22 after the last row 21, width 0 below 1, index 31
  // after 30, five hex digits where six are needed. Width 4096 and height 1024 are each in range,
  // but all 22 rows stacked would be 22 x 1024 = 22528 pixels high, so the error names both
  // options and the bitmap. In the last case --set takes one pair, which leaves chkIISelected=1 as
  // a stray argument.
  const std::vector<Case> cases = {
      {{"--theme", "NoSuchTheme"}, {"--theme", "NoSuchTheme", kRecorder}},
      {{"--theme", kRecorder, "--row", "22"}, {"--row", "'22'", "0 to 21", "PaintStatusBar"}},
      {{"--theme", kRecorder, "--row", "PaintNothing"}, {"--row", "PaintNothing", "all"}},
      {{"--theme", kRecorder, "--width", "0"}, {"--width", "'0'", "1 to 4096"}},
      {{"--theme", kRecorder, "--width", "wide"}, {"--width", "wide"}},
      {{"--theme", kRecorder, "--height", "2000"}, {"--height", "2000", "1 to 1024"}},
      {{"--theme", kRecorder, "--height", "-1"}, {"--height"}},
      {{"--theme", kRecorder, "--set", "chkIIPushed=2"}, {"--set", "chkIIPushed", "0|1"}},
      {{"--theme", kRecorder, "--set", "cbIIHOverKind=hkMaybe"}, {"--set", "cbIIHOverKind", "hkMouseHover"}},
      {{"--theme", kRecorder, "--set", "chkNothing=1"}, {"--set", "chkNothing"}},
      {{"--theme", kRecorder, "--set", "cbiThemes=Nope"}, {"--set cbiThemes", "Nope"}},
      {{"--theme", kRecorder, "--set", "seiPreviewHeight=5000"}, {"seiPreviewHeight", "1024"}},
      {{"--theme", kRecorder, "--env", "Mars"}, {"--env", "Mars", "Classic"}},
      {{"--theme", kRecorder, "--syscolor", "31=FFFFFF"}, {"--syscolor", "31=FFFFFF", "0 to 30"}},
      {{"--theme", kRecorder, "--syscolor", "5=FFFFF"}, {"--syscolor", "RRGGBB"}},
      {{"--theme", kRecorder, "--syscolor", "5"}, {"--syscolor", "INDEX=RRGGBB"}},
      {{"--theme", kRecorder, "--width", "4096", "--height", "1024"}, {"--width/--height", "bitmap"}},
      {{"--sheet", "--theme", kRecorder}, {"--theme", "--sheet"}},
      {{"--theme", kRecorder, "--bogus"}, {"--bogus"}},
      {{"--theme", kRecorder, "--set", "chkIIPushed=1", "chkIISelected=1"}, {"chkIISelected=1"}},
  };
  const fs::path target = dir / "out.png";
  for (const Case& c : cases) {
    // The output option is added to a copy, so the output path is valid in each run and the
    // refusal comes from the arguments under test.
    std::vector<std::string> args = c.args;
    args.push_back("-o");
    args.push_back(target.string());
    SCOPED_TRACE(args[1]);
    const Result r = Render(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    for (const std::string& m : c.mentions) EXPECT_NE(r.err.find(m), std::string::npos) << r.err;
    // Checked after each case against the same path. A case that did write a picture would make
    // the later ones fail here too, so look at the first failure.
    EXPECT_FALSE(fs::exists(target));
  }
}

TEST_F(RenderCommand, OutputProblemsLeaveFilesAlone) {
  // No -o at all.
  Result r = Render({"--theme", kRecorder});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("-o"), std::string::npos);
  // A directory that does not exist.
  const fs::path missing = dir / "no" / "such" / "dir" / "x.png";
  r = Render({"--theme", kRecorder, "-o", missing.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(missing.string()), std::string::npos) << r.err;
  // Looks at the parent directory, not just the file: the command must not create missing
  // directories on the way to refusing.
  EXPECT_FALSE(fs::exists(missing.parent_path()));
  // An existing file keeps its bytes when the arguments are bad.
  const fs::path existing = dir / "keep.png";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file. The bytes are on disk before the command runs.
  std::ofstream(existing, std::ios::binary) << "keep me";
  // Row 99 is outside 0 to 21, while the output path is usable. If the output were opened before
  // the arguments had been checked, the file would be truncated and the comparison below would see
  // it.
  r = Render({"--theme", kRecorder, "--row", "99", "-o", existing.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(ReadFile(existing), "keep me");
}

TEST_F(RenderCommand, ListingsAndHelp) {
  Result r = Render({"--list-rows"});
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> rows = Lines(r.out);
  // An assertion that stops the test, because front(), back() and rows[13] below need the full
  // list. Rows are numbered from 0, so the last of the 22 is 21.
  ASSERT_EQ(rows.size(), size_t(kPreviewRowCount));
  EXPECT_EQ(rows.front(), "0 PaintBackgnd");
  EXPECT_EQ(rows[13], "13 PaintMDIButton");
  EXPECT_EQ(rows.back(), "21 PaintStatusBar");

  r = Render({"--list-controls"});
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> controls = Lines(r.out);
  // The expected count comes from the table itself, so adding a control does not break this line.
  // The lines looked up below then fix the format.
  EXPECT_EQ(controls.size(), ControlTable().size());
  // Compares complete lines, tabs included. The four fields are the name, the kind, the accepted
  // values and the default, so a changed default fails as well as a changed name.
  const auto has = [&](const std::string& line) {
    return std::find(controls.begin(), controls.end(), line) != controls.end();
  };
  EXPECT_TRUE(has("cbIIHOverKind\tchoice\thkNone|hkKeyboardHover|hkMouseHover\thkNone"));
  EXPECT_TRUE(has("chkIIEnabled\tcheck\t0|1\t1"));
  EXPECT_TRUE(has("seEILeftButtonWidth\tspin\ta whole number\t18"));
  EXPECT_TRUE(has("cbDPIBorderStyle\tchoice\tbsNone|bsSingle\tbsSingle"));
  EXPECT_TRUE(has("ColorPalette\tcolor\tRRGGBB (6 hex digits)\tFFFFFF"));

  r = Render({"--list-themes"});
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> registered;
  ListRegisteredThemes(&registered);
  EXPECT_EQ(Lines(r.out), registered);  // registration order
  // The 29 themes in the fixed start-up order come first; only themes that
  // tests register themselves may follow.
  const std::vector<std::string> startUpOrder = {
      "Default", "Zezio", "Xito", "Whidbey", "Tristan", "Tristan2", "SentimoX", "Roma", "Relifer", "OfficeK",
      "OfficeC", "Office2003", "Office11XP", "Office11Adaptive", "NexosX", "Nexos5", "Nexos4", "Nexos3",
      "Nexos2", "NewOffice", "NewOfficeAdaptive", "MonaiXP", "Monai", "Eos", "Dream", "Athen", "OfficeXP",
      "Stripes", "Aluminum"};
  const std::vector<std::string> lines = Lines(r.out);
  // Guards the iterator arithmetic below: begin() + 29 on a shorter list would be undefined
  // behaviour.
  ASSERT_GE(lines.size(), startUpOrder.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(startUpOrder.size())), startUpOrder);

  r = Render({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"--theme", "--row", "--width", "--height", "--set", "--focused", "--env", "--syscolor",
                           "--sheet", "--list-themes", "--list-rows", "--list-controls", "-o"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

// The window's list and the command's listing hold the same themes in different orders: the window
// sorts them by name, while --list-themes keeps the order of registration.
TEST_F(RenderCommand, ThemeListOfTheWindowComesFromTheRegistry) {
  // The model marks the current theme as its selected item, so a known theme has to be current
  // before the model is built.
  SetCurrentTheme("Default");
  const ThemeListModel m = RegisteredThemeList();
  std::vector<std::string> registered;
  ListRegisteredThemes(&registered);
  EXPECT_EQ(m.MaxVisibleItems, int(registered.size()));
  ASSERT_EQ(m.Items.size(), registered.size());
  // Compares neighbours, hence the start at 1. A result strictly below 0 demands ascending order
  // and also rules out two names that differ only in case.
  for (size_t i = 1; i < m.Items.size(); ++i) EXPECT_LT(CompareTextIgnoreCase(m.Items[i - 1], m.Items[i]), 0);
  // Stops the test on a negative index, which the cast to size_t below would turn into a huge one.
  ASSERT_GE(m.ItemIndex, 0);
  EXPECT_EQ(m.Items[size_t(m.ItemIndex)], "Default");
}

// Follows options from the command line to the theme call they end in. The theme and row names are
// written in another case than the registered ones, so this also checks that both are looked up
// without regard to case.
TEST_F(RenderCommand, RendersWithTheOptionsGiven) {
  const fs::path file = dir / "row.png";
  const Result r = Render({"--theme", "testrecorder", "--row", "paintEditButton", "--set", "seEILeftButtonWidth=30",
                        "--set", "cbEIButtonType=EBT_SPIN", "--set", "cbEIButtonStateSpin=EBSS_UP", "--height",
                        "40", "-o", file.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty());
  EXPECT_GT(fs::file_size(file), 0u);
  RecordingTheme* rec = Recorder();
  ASSERT_NE(rec, nullptr);
  // One row was asked for and this row makes one theme call. A second call would mean that other
  // rows were painted too, or that the row was painted twice.
  ASSERT_EQ(rec->calls.size(), 1u);
  EXPECT_EQ(rec->calls[0].op, "PaintEditButton");
  // The rectangle's width is the 30 given for seEILeftButtonWidth, whose default is 18 in the
  // control listing, so this tells the option from its default.
  EXPECT_EQ(rec->calls[0].rect.Width(), 30);
  EXPECT_EQ(rec->calls[0].rect.Bottom, 36);  // a 40-pixel row less 4
  EXPECT_EQ(rec->calls[0].args, "btn=2/4");
}

TEST_F(RenderCommand, AllRowsByDefaultAndSystemColoursOverridden) {
  const fs::path file = dir / "all.png";
  Result r = Render({"--theme", kRecorder, "--syscolor", "15=FF0000", "-o", file.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // Without --row all 22 rows are painted. Two of them make several calls, so those two are taken
  // out and their calls added: 22 - 2 + 3 + 12 = 35.
  RecordingTheme* rec = Recorder();
  ASSERT_NE(rec, nullptr);
  // 22 rows, with 3 MDI buttons and 12 frame controls.
  EXPECT_EQ(rec->calls.size(), size_t(kPreviewRowCount - 2 + 3 + 12));
  // The first and last calls show the order, from row 0 down to row 21. The stacking of the
  // picture depends on it.
  EXPECT_EQ(rec->calls.front().op, "PaintBackgnd");
  EXPECT_EQ(rec->calls.back().op, "PaintStatusBar");
  EXPECT_EQ(rec->calls.front().rect.Right, kListClientWidth - 10);
  EXPECT_EQ(rec->calls.front().penColor, clBlack);
  // The override is still in force after the run has returned, which is what makes it visible
  // here.
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0xFF, 0, 0));
  // The rows stacked, 204 x 48 each; the checker's dark squares take the
  // overridden button face, the light ones stay button highlight.
  Bitmap image;
  std::string error;
  ASSERT_TRUE(ReadPng(file.string(), image, &error)) << error;
  EXPECT_EQ(image.Width(), kListClientWidth);
  EXPECT_EQ(image.Height(), kListItemHeight * kPreviewRowCount);
  EXPECT_EQ(image.PixelAt(0, 47) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.PixelAt(8, 47) & 0xFFFFFF, 0xFFFFFFu);
  // Every row starts the checker afresh at its own top-left.
  EXPECT_EQ(image.PixelAt(0, 1055) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.PixelAt(203, 1055) & 0xFFFFFF, 0xFFFFFFu);
  // The next run starts from the Classic environment again, and paints focused.
  r = Render({"--theme", kRecorder, "--row", "1", "--focused", "-o", file.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // No --syscolor was given this time, so the red button face left by the run before must be gone.
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), Environment::Classic().sysColors[COLOR_BTNFACE]);
  // The recorder is fetched again after the second run. One call, not 36, shows that the 35 of the
  // first run were not carried over.
  ASSERT_EQ(Recorder()->calls.size(), 1u);
  // The highlight pen is the visible effect of --focused; the first run, without it, recorded a
  // black pen.
  EXPECT_EQ(Recorder()->calls[0].penColor, clHighlight);
}

TEST_F(RenderCommand, SheetPutsEveryThemeSideBySide) {
  const fs::path file = dir / "sheet.png";
  const Result r = Render({"--sheet", "--row", "PaintButton", "--width", "50", "--height", "30", "-o",
                           file.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> themes;
  ListRegisteredThemes(&themes);
  Bitmap image;
  std::string error;
  ASSERT_TRUE(ReadPng(file.string(), image, &error)) << error;
  // One column of 50 pixels for each registered theme. The number is read from the registry
  // because tests register themes of their own, which a sheet without a theme list includes.
  EXPECT_EQ(image.Width(), 50 * int(themes.size()));
  EXPECT_GT(image.Height(), 30);  // the names on top
  // The band of names must add at least one line and fewer than 40. A range is used so that the
  // text height can change without breaking the test.
  EXPECT_LT(image.Height(), 30 + 40);
}

TEST_F(RenderCommand, SameArgumentsSameBytes) {
  // The runs cover the stacked rows with changed options, one row that makes many calls at an
  // unusual size, and a sheet of all themes.
  const std::vector<std::vector<std::string>> runs = {
      {"--theme", kRecorder, "--set", "tbiFillCheckerBackground=0", "--set", "ColorPalette=FF8000", "--focused"},
      {"--theme", kRecorder, "--row", "PaintFrameControl", "--width", "300", "--height", "20"},
      {"--sheet", "--row", "1", "--width", "120"},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    // The two argument lists differ in the output path alone, so a difference in the bytes can
    // only come from the painting or the PNG writing.
    std::vector<std::string> a = args, b = args;
    a.insert(a.end(), {"-o", (dir / "a.png").string()});
    b.insert(b.end(), {"-o", (dir / "b.png").string()});
    ASSERT_EQ(Render(a).status, 0);
    ASSERT_EQ(Render(b).status, 0);
    const std::string bytesA = ReadFile(dir / "a.png"), bytesB = ReadFile(dir / "b.png");
    // Two files that could not be read would both give an empty string and pass as equal.
    EXPECT_FALSE(bytesA.empty());
    EXPECT_EQ(bytesA, bytesB);
  }
}

// ---- Desktops and style files ----

TEST_F(RenderCommand, EnvironmentsAreListedAndEachStyledOneHasAPartSheet) {
  // Style files loaded by an earlier test stay in the process and would be listed after the
  // built-in desktops. The exact comparison below needs them gone.
  ForgetLoadedEnvironments();
  Result r = Render({"--list-envs"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"Classic", "Blue", "Olive", "Silver", "HighContrast",
                                                    "WhiteFace", "LowColor"}));
  for (const char* env : {"Blue", "Olive", "Silver"}) {
    SCOPED_TRACE(env);
    const fs::path file = dir / (std::string(env) + "-parts.png");
    r = Render({"--parts", "--env", env, "-o", file.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    Bitmap sheet;
    std::string error;
    ASSERT_TRUE(ReadPng(file.string(), sheet, &error)) << error;
    // A lower bound, not an exact size, so parts can be added to a sheet without a change here.
    EXPECT_GT(sheet.Width(), 600);
    EXPECT_GT(sheet.Height(), 600);
  }
  // A desktop without styles has no part sheet.
  r = Render({"--parts", "--env", "Classic", "-o", (dir / "classic.png").string()});
  // Asking for the parts of an unstyled desktop is an error with a message of its own, not an
  // empty picture.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no visual style"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "classic.png"));
}

TEST_F(RenderCommand, StyleFilesAreLoadedOrRefusedWithTheirLine) {
  const fs::path good = dir / "mine.ini", bad = dir / "bad.ini";
  std::ofstream(good) << "[Style]\nName = Mine\n[SysColors]\n15 = 336699\n[TOOLBAR.BUTTON(HOT)]\nBgType = BorderFill\n";
  // The unknown property stands on the fourth line, after [Style], Name and [TOOLBAR]. That is the
  // 4 in the message expected below.
  std::ofstream(bad) << "[Style]\nName = Bad\n[TOOLBAR]\nFillColour = 000000\n";
  const fs::path out = dir / "out.png";

  Result r = Render({"--style-file", bad.string(), "--theme", kRecorder, "-o", out.string()});
  EXPECT_EQ(r.status, 2);
  // Compares the complete error, so the option, the path, the line, the property and its section
  // are all fixed, along with the closing newline.
  EXPECT_EQ(r.err, "zvx-render: --style-file: " + bad.string() + ":4: unknown property 'FillColour' in [TOOLBAR]\n");
  EXPECT_FALSE(fs::exists(out));
  // A listing reads the style file as well, so a bad one must be refused here and not skipped.
  r = Render({"--list-envs", "--style-file", bad.string()});
  EXPECT_EQ(r.status, 2);

  // The loaded desktop is selected, and --syscolor applies on top of it.
  r = Render({"--style-file", good.string(), "--theme", kRecorder, "--syscolor", "8=010203", "-o", out.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(CurrentEnvironment().name, "Mine");
  // Colour 15 of the style file is the button face: 336699 becomes RGB(0x33, 0x66, 0x99). It shows
  // that the file's own colours survive an override of another index.
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0x33, 0x66, 0x99));
  // Index 8 is the window text, set by --syscolor and not by the style file.
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(1, 2, 3));
  r = Render({"--list-envs", "--style-file", good.string()});
  // Loaded desktops are listed after the built-in ones, so the new name is the last line.
  EXPECT_EQ(Lines(r.out).back(), "Mine");
  r = Render({"--parts", "--style-file", good.string(), "-o", out.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // Takes the loaded desktop out again, so that later tests see the built-in desktops alone.
  ForgetLoadedEnvironments();
}

// Gives the text of a style file that comes with the program. Both a missing directory and an
// unreadable file give an empty string, so callers test for that before searching the text.
std::string ShippedStyle(const std::string& name) {
  const std::string dir = ShippedStylesDirectory();
  return dir.empty() ? std::string() : ReadFile(fs::path(dir) / (name + ".ini"));
}

TEST_F(RenderCommand, CheckStylePrintsErrorsAndWarningsAndExitsTwoOnErrors) {
  std::string blue = ShippedStyle("Blue");
  ASSERT_FALSE(blue.empty()) << "no shipped styles beside the program";
  // Replaces the 11 characters of "Name = Blue" in a copy and leaves the original for the second
  // case. The new name is needed because a file that uses a built-in name is an error. Should the
  // text not be found, replace throws and the test fails.
  const std::string renamed = std::string(blue).replace(blue.find("Name = Blue"), 11, "Name = Meadow");
  struct Case {
    const char* name;
    std::string text;
    int status;
    std::string errorPrefix;    // ":LINE: text" of the first line, after the path; empty: no error
    std::string warningPrefix;  // the same for a warning line; empty: none looked for
  };
  const std::vector<Case> cases = {
      {"good", renamed, 0, "", ""},
      {"shipped as is", blue, 2, ":8: Name 'Blue' is a built-in environment", ""},
      {"broken", "[Style]\nName = Bad\n[TOOLBAR]\nFillColour = 000000\nnonsense\n", 2,
       ":4: unknown property 'FillColour'", ""},
      {"doubtful", "[Style]\nName = Doubt\n[TOOLBAR]\n", 0, "", ":3: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir / (std::string(c.name) + ".ini");
    std::ofstream(path, std::ios::binary) << c.text;
    const Result r = Render({"--check-style", path.string()});
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    // Findings are the result of this command, so they go to the output even when the status is 2;
    // the error stream stays empty.
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    std::vector<std::string> errors, warnings;
    // Sorts the lines into two lists. rfind with position 0 can match only at the start, so this
    // tests for the prefix without searching the rest of the line.
    for (const std::string& line : lines)
      (line.rfind("warning: ", 0) == 0 ? warnings : errors).push_back(line);
    if (c.errorPrefix.empty()) {
      EXPECT_TRUE(errors.empty()) << r.out;
    } else {
      ASSERT_FALSE(errors.empty()) << r.out;
      EXPECT_EQ(errors[0].rfind(path.string() + c.errorPrefix, 0), 0u) << r.out;
      // Errors come first, every one of them.
      EXPECT_EQ(lines[0], errors[0]);
    }
    if (!c.warningPrefix.empty()) {
      // One warning at the expected place is enough, whatever other warnings the file gives.
      EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
        return w.rfind("warning: " + path.string() + c.warningPrefix, 0) == 0;
      })) << r.out;
    }
  }
  // Every error of the broken file, not only the first.
  const Result r = Render({"--check-style", (dir / "broken.ini").string()});
  // The file is still there from the loop above; its unknown property and its nonsense line give
  // at least two findings.
  EXPECT_GE(Lines(r.out).size(), 2u) << r.out;
  EXPECT_EQ(Render({"--check-style", (dir / "missing.ini").string()}).status, 2);
}

// Takes a desktop through export and load and compares the painted pictures, so a value lost or
// rounded in the style file shows up as a changed pixel wherever one of the three themes uses it.
TEST_F(RenderCommand, ExportedDesktopPaintsAsTheBuiltInOne) {
  const fs::path file = dir / "blue.ini";
  Result r = Render({"--export-style", "blue", "-o", file.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  for (const char* theme : {"Office2003", "OfficeXP", "Default"}) {
    SCOPED_TRACE(theme);
    const fs::path fromFile = dir / "from-file.png", builtIn = dir / "built-in.png";
    r = Render({"--style-file", file.string(), "--theme", theme, "--row", "all", "-o", fromFile.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without --style-name the export is called BlueCopy, not Blue, since a style file may not
    // take the name of a built-in desktop. The check also makes sure the picture just painted came
    // from the file.
    EXPECT_EQ(CurrentEnvironment().name, "BlueCopy");
    // The copy stays loaded from the run above, so --env Blue has to pick the built-in desktop
    // beside it.
    r = Render({"--env", "Blue", "--theme", theme, "--row", "all", "-o", builtIn.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(fromFile), ReadFile(builtIn));
  }
  // A loaded desktop exports under the name asked for, and loads back by it.
  r = Render({"--style-file", file.string(), "--export-style", "BlueCopy", "--style-name", "Meadow", "-o",
              (dir / "meadow.ini").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  r = Render({"--list-envs", "--style-file", (dir / "meadow.ini").string()});
  EXPECT_EQ(Lines(r.out).back(), "Meadow");
  // Both BlueCopy and Meadow are still loaded here and would appear in later listings.
  ForgetLoadedEnvironments();
}

TEST_F(RenderCommand, ExportStyleRefusalsWriteNothing) {
  const std::string out = (dir / "out.ini").string();
  struct Case {
    std::vector<std::string> args;
    std::string message;  // the whole line after "zvx-render: ", or its start
  };
  // The name "olive" is refused although the desktop is written Olive, so names are compared
  // without regard to case. In the --check-style case the named file does not exist, yet the error
  // is about --env: options that do not go together are refused before files are read.
  const std::vector<Case> cases = {
      {{"--export-style", "Nowhere", "-o", out}, "--export-style: unknown environment"},
      {{"--export-style", "Blue", "--style-name", "a/b", "-o", out}, "--export-style: Name 'a/b' must be"},
      {{"--export-style", "Blue", "--style-name", "olive", "-o", out}, "--style-name: Name 'olive' is a built-in"},
      {{"--export-style", "Blue"}, "-o: missing output file"},
      {{"--export-style", "Blue", "-o", dir.string()}, "-o: cannot write"},
      {{"--export-style", "Blue", "--theme", "Default", "-o", out}, "--theme is not used with --export-style"},
      {{"--style-name", "Mine", "--theme", "Default", "-o", (dir / "x.png").string()},
       "--style-name is not used with the rows"},
      {{"--check-style", out, "--env", "Blue"}, "--env is not used with --check-style"},
      {{"--version", "--list-themes"}, "--list-themes is not used with --version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Result r = Render(c.args);
    EXPECT_EQ(r.status, 2);
    // The message must start right after the program name, so the first thing reported is the
    // expected refusal.
    EXPECT_EQ(r.err.rfind("zvx-render: " + c.message, 0), 0u) << r.err;
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(dir / "x.png"));
  }
}

}  // namespace
}  // namespace zvx
