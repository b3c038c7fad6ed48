// SPDX-License-Identifier: MIT
// The command-line programs as a hostile user meets them: bad arguments and
// unusable inputs exit 2 with one printable line and touch nothing (no file,
// no device, no FIFO); runtime failures (full disk, file-size limit, missing
// text faces) exit 1 with one line and leave no temporary file behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/tools/RunProgram.h"

namespace zvx {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::ProgramSetup;
using testing::RunProgram;
using testing::SlurpFile;

// One line, ending in a newline, with no other control byte in it.
::testing::AssertionResult OneLine(const std::string& err) {
  // The emptiness test comes first because back() on an empty string is undefined. "zvx: bad\n"
  // passes, while "" and "zvx: bad" both fail here.
  if (err.empty() || err.back() != '\n') return ::testing::AssertionFailure() << "no line: [" << err << "]";
  // The last byte, already known to be the newline, is left out of the scan. A newline further in
  // is 0x0A, below 0x20, so "a\nb\n" fails at index 1 and two lines cannot pass for one.
  for (size_t i = 0; i + 1 < err.size(); ++i) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below 0x20.
    // With the cast, bytes from 0x80 up pass; MessagesAreOnePrintableShortLine checks those
    // itself.
    const auto c = static_cast<unsigned char>(err[i]);
    if (c < 0x20 || c == 0x7F) return ::testing::AssertionFailure() << "control byte " << int(c) << " in [" << err << "]";
  }
  return ::testing::AssertionSuccess();
}

// A folder with the things a careless -o may name: an existing PNG to keep,
// a FIFO, a folder, links to them and a dangling link.
class Fixtures : public ::testing::Test {
 protected:
  // Builds the folder anew for each test and takes the listing last, so that ExpectUntouched
  // compares against the finished fixture.
  void SetUp() override {
    // The test name and the process id keep test processes that run side by side out of each
    // other's folders.
    dir = fs::temp_directory_path() /
          ("zvx-programs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    // A folder left by a killed run with the same process id would make mkfifo and create_symlink
    // below fail, since neither accepts a name that exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so
    // the bytes are in the file before a program runs.
    std::ofstream(dir / "keep.png", std::ios::binary) << "keep me";
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
    // half a fixture.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_symlink(dir / "fifo", dir / "link-to-fifo");
    fs::create_symlink(dir / "folder", dir / "link-to-folder");
    // "nowhere" is not created here, which is what makes the link dangle. The gallery tests also
    // use the name for a baseline folder that does not exist.
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    fs::create_symlink("/dev/null", dir / "link-to-null");
    // A test that adds files of its own must take this listing again before it calls
    // ExpectUntouched, or its own files count as changes.
    before = Listing();
  }
  void TearDown() override {
    // With an error code, remove_all reports a failure instead of throwing out of the teardown. It
    // removes links themselves and does not follow them, so /dev/null is not reached through its
    // link.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Returns the names below dir, relative to it. The iterator does not follow links to folders by
  // default, so link-to-folder is one entry. Contents are not part of the listing; a test that
  // cares about them must read the files.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(e.path().lexically_relative(dir).string());
    // The order of directory iteration is unspecified, so two listings can be compared only once
    // sorted.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Nothing was created, replaced or written.
  void ExpectUntouched() const {
    // Catches anything added or missing, a leftover temporary file included. A file replaced under
    // its own name does not show here, hence the checks below.
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(SlurpFile(dir / "keep.png"), "keep me");
    // symlink_status describes the entry itself and does not follow a link. A FIFO replaced by a
    // regular picture keeps its name in the listing but fails here.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "fifo")));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / "folder")));
    // The device lies outside dir, so the listing cannot cover it. A program run as root that
    // renames a finished file onto its target would put a regular file in its place.
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status("/dev/null")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link-to-null")));
  }

  // Builds the argument for a name in the fixture folder without checking that it exists, so it
  // serves for missing targets as well.
  std::string P(const char* name) const { return (dir / name).string(); }

  fs::path dir;
  // The listing that ExpectUntouched takes as the expected state; SetUp fills it, and some helpers
  // and tests refresh it.
  std::vector<std::string> before;
};

struct HostileCase {
  // The arguments without the program name, passed in this order.
  std::vector<std::string> args;
  std::string mention;  // a text the error line contains
};

// ---- zvx-render ----------------------------------------------------------------------------

class Render : public Fixtures {};

TEST_F(Render, HostileArgumentsExitTwoWithOneLineAndTouchNothing) {
  // No fixture file has this name, so a picture written by mistake shows up as a new entry in the
  // listing.
  const std::string out = P("out.png");
  // Where an argument holds control bytes, the expected text is the escaped form: an ESC byte
  // given to --theme must come back as the four characters \x1B. The last case pairs a good target
  // with a bad theme, so keep.png must survive a refusal that has nothing to do with it.
  const std::vector<HostileCase> cases = {
      {{"--width", "", "-o", out}, "--width"},
      {{"--height", "", "-o", out}, "--height"},
      {{"--theme", "", "-o", out}, "--theme"},
      {{"--row", "", "-o", out}, "--row"},
      {{"--env", "", "-o", out}, "--env"},
      {{"--set", "", "-o", out}, "--set"},
      {{"--syscolor", "", "-o", out}, "--syscolor"},
      {{"-o", ""}, "--output"},
      {{"--width", "99999999999999999999", "-o", out}, "99999999999999999999"},
      {{"--width", "+", "-o", out}, "--width"},
      {{"--width", "1e3", "-o", out}, "1e3"},
      {{"--width", " 5", "-o", out}, "--width"},
      {{"--height", "-0x10", "-o", out}, "--height"},
      {{"--theme", "two\nlines", "-o", out}, "two\\nlines"},
      {{"--theme", "\x1b[2J\x1b]0;title\x07", "-o", out}, "\\x1B[2J"},
      {{"--row", "\r\t", "-o", out}, "\\r\\t"},
      {{"--set", "chkIIPushed=\x1b", "-o", out}, "\\x1B"},
      {{"--syscolor", "5=GGGGGG", "-o", out}, "5=GGGGGG"},
      {{"--\x07", "-o", out}, "\\x07"},
      {{"-o", P("folder")}, "folder"},
      {{"-o", P("folder") + "/"}, "folder"},
      {{"-o", P("newfolder") + "/"}, "newfolder"},
      {{"-o", P("fifo")}, "FIFO"},
      {{"-o", P("link-to-fifo")}, "FIFO"},
      {{"-o", P("link-to-folder")}, "folder"},
      {{"-o", P("link-to-null")}, "device"},
      {{"-o", P("dangling")}, "dangling"},
      {{"-o", "/dev/null"}, "device"},
      {{"-o", P("missing/out.png")}, "missing"},
      {{"-o", P("keep.png/inside.png")}, "keep.png"},
      {{"--theme", "NoSuchTheme", "-o", P("keep.png")}, "NoSuchTheme"},
  };
  for (const HostileCase& c : cases) {
    // The trace reads two arguments, so a case in this table needs at least two.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const ProgramResult r = RunProgram(ZVX_RENDER_BIN, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(OneLine(r.err));
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: the line begins with the program's name.
    EXPECT_EQ(r.err.rfind("zvx-render: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // Checked after each case on the same folder, so a leftover is first reported under the case
    // that made it. The cases after it then fail too.
    ExpectUntouched();
  }
}

TEST_F(Render, FullStandardOutputIsAFailure) {
  for (const char* listing : {"--list-controls", "--list-themes", "--list-rows"}) {
    SCOPED_TRACE(listing);
    // Writes to /dev/full fail with ENOSPC. Buffered output may not fail until it is flushed, so
    // the program reaches status 1 only if it also notices an error that comes at the very end.
    const ProgramResult r = RunProgram(ZVX_RENDER_BIN, {listing}, ProgramSetup{"/dev/full", {}, -1, 0});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(OneLine(r.err));
    EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
  }
}

// Every program names itself and the project's version; one that cannot
// print it fails with one line.
TEST(Programs, VersionIsPrintedOrItsFailureReported) {
  const std::vector<std::pair<std::string, std::string>> programs = {
      {ZVX_RENDER_BIN, "zvx-render"}, {ZVX_GDICHECK_BIN, "zvx-gdicheck"}, {ZVX_SWEEP_BIN, "zvx-sweep"}};
  for (const auto& [bin, name] : programs) {
    SCOPED_TRACE(name);
    ProgramResult r = RunProgram(bin, {"--version"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Compares the whole output, not a part of it, so a banner or a second line would fail.
    EXPECT_EQ(r.out, name + " " + ZVX_VERSION + "\n");
    EXPECT_EQ(r.err, "");
    r = RunProgram(bin, {"--version"}, ProgramSetup{"/dev/full", {}, -1, 0});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(OneLine(r.err));
    EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
    // An unknown option after --version still has to be refused, so the program cannot print and
    // leave at the first option it knows.
    r = RunProgram(bin, {"--version", "--help-me"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(OneLine(r.err));
  }
}

TEST_F(Render, AStyleFileThatCannotBeWrittenWholeIsStatusOneAndLeavesNothing) {
  // The limit has to stay below the size of the exported style. If the text fitted into 512 bytes,
  // the write would succeed and there would be no failure to see.
  const ProgramResult r = RunProgram(ZVX_RENDER_BIN, {"--export-style", "Blue", "-o", P("keep.png")},
                                     ProgramSetup{"", {}, 512, 0});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(OneLine(r.err));
  // keep.png must still hold its old text, so the target cannot be truncated before the new
  // contents are complete.
  ExpectUntouched();
}

TEST_F(Render, FileSizeLimitLeavesTheOldFileAndNoTemporaryFile) {
  // A whole preview is far larger than 2 KiB.
  const ProgramResult r = RunProgram(ZVX_RENDER_BIN, {"--theme", "OfficeXP", "-o", P("keep.png")},
                                     ProgramSetup{"", {}, 2048, 0});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(OneLine(r.err));
  EXPECT_NE(r.err.find("keep.png"), std::string::npos) << r.err;
  // The line must describe the failure in terms of the target and not pass on the picture
  // library's own message.
  EXPECT_EQ(r.err.find("libpng"), std::string::npos) << r.err;
  ExpectUntouched();
}

TEST_F(Render, MissingTextFacesExitOneWithOneLine) {
  // Placed beside the fixture folder, not in it, so that the listing taken in SetUp stays valid
  // for ExpectUntouched. TearDown does not reach it there, which is why the test removes it at the
  // end.
  const fs::path config = dir.parent_path() / ("zvx-empty-fonts-" + std::to_string(::getpid()) + ".conf");
  // A configuration without any font folder gives fontconfig no faces to find, whatever is
  // installed on the machine.
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig></fontconfig>\n";
  // Both variables are set, so that neither the default configuration file nor the default
  // configuration folder brings the system's fonts back.
  const ProgramSetup noFonts{"", {{"FONTCONFIG_FILE", config.string()}, {"FONTCONFIG_PATH", dir.string()}}, -1, 0};
  ProgramResult r = RunProgram(ZVX_RENDER_BIN, {"--theme", "OfficeXP", "-o", P("out.png")}, noFonts);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(OneLine(r.err));
  EXPECT_NE(r.err.find("Liberation Sans"), std::string::npos) << r.err;
  ExpectUntouched();
  // Listings paint nothing and need no faces.
  r = RunProgram(ZVX_RENDER_BIN, {"--list-rows"}, noFonts);
  EXPECT_EQ(r.status, 0) << r.err;
  // The sweep paints, so unlike the listing above it needs the faces and must fail in the same
  // way.
  r = RunProgram(ZVX_SWEEP_BIN, {"--iterations", "5"}, noFonts);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(OneLine(r.err));
  // The checks above are EXPECTs, which let the test go on after a failure, so a failed check does
  // not leave this file behind.
  fs::remove(config);
}

// The face found in the distribution's font folders is the one the system's
// fontconfig setup chooses (an environment that names a configuration goes
// through fontconfig): the same text pixels either way.
TEST_F(Render, FontFoldersAndFontconfigFindTheSameFace) {
  const fs::path system = "/etc/fonts/fonts.conf";
  // Without the system's setup there is no second way to find a face, so the comparison would have
  // nothing to compare with.
  if (!fs::exists(system)) GTEST_SKIP() << "no system fontconfig setup";
  const ProgramSetup viaFontconfig{"", {{"FONTCONFIG_FILE", system.string()}}, -1, 0};
  // Both runs share these arguments and differ just in the target's name and the environment, so a
  // difference in the pictures comes from the face that was found.
  const std::vector<std::string> rows = {"--theme", "OfficeXP", "--row", "all", "--env", "Blue", "--focused"};
  auto args = rows;
  args.insert(args.end(), {"-o", P("probed.png")});
  ProgramResult r = RunProgram(ZVX_RENDER_BIN, args);
  // Fatal, because comparing pictures makes no sense when one of them was not written.
  ASSERT_EQ(r.status, 0) << r.err;
  args = rows;
  args.insert(args.end(), {"-o", P("matched.png")});
  r = RunProgram(ZVX_RENDER_BIN, args, viaFontconfig);
  ASSERT_EQ(r.status, 0) << r.err;
  // Compares whole files, not decoded pixels. This works as long as equal pixels give equal files,
  // so the writer must not put a time or the target's name into the picture.
  EXPECT_EQ(SlurpFile(dir / "probed.png"), SlurpFile(dir / "matched.png"));
}

TEST_F(Render, WritesThroughALinkToARegularFile) {
  fs::create_symlink(dir / "keep.png", dir / "link-to-keep");
  const ProgramResult r = RunProgram(ZVX_RENDER_BIN, {"--theme", "OfficeXP", "--row", "0", "-o", P("link-to-keep")});
  ASSERT_EQ(r.status, 0) << r.err;
  // A temporary file renamed onto the link's own name would turn the link into a regular file and
  // leave keep.png as it was. The program has to resolve the link first and replace what it points
  // to.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link-to-keep")));
  // A PNG file starts with the byte 0x89 and then the letters PNG, so the three characters from
  // index 1 are compared. The old text "keep me" would give "eep".
  EXPECT_EQ(SlurpFile(dir / "keep.png").substr(1, 3), "PNG");
}

// --parts refuses, before writing anything, a desktop without a visual style
// and a style whose sheet would be larger than one picture, each for what
// it is.
TEST_F(Render, PartsRefusesWhatItCannotDrawForWhatItIs) {
  std::ofstream big(P("big.ini"), std::ios::binary);
  big << "[Style]\nName = Big\n";
  // 99 parts with 100 states each make 9900 sections, from BUTTON.1(0) to BUTTON.99(99). The file
  // is well formed; what must be refused is the size of the sheet it asks for.
  for (int part = 1; part <= 99; ++part)
    for (int state = 0; state < 100; ++state) big << "[BUTTON." << part << "(" << state << ")]\nFillColor = 808080\n";
  // Closed by hand because the stream lives until the end of the test. Otherwise its last buffered
  // part might not be in the file when the program reads it.
  big.close();
  struct Case {
    std::vector<std::string> args;
    std::string mention;
  };
  const std::vector<Case> cases = {
      {{"--parts", "--env", "Classic", "-o", P("out.png")}, "has no visual style"},
      {{"--parts", "--style-file", P("big.ini"), "-o", P("out.png")}, "too large for one picture"},
  };
  for (const Case& c : cases) {
    const ProgramResult r = RunProgram(ZVX_RENDER_BIN, c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(OneLine(r.err));
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
    // big.ini was added after SetUp took its listing, so ExpectUntouched would fail here; the test
    // looks for the target alone.
    EXPECT_FALSE(fs::exists(P("out.png")));
  }
}

TEST_F(Render, HelpNamesTheExitStatuses) {
  const ProgramResult r = RunProgram(ZVX_RENDER_BIN, {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Exit status: 0"), std::string::npos);
}

// Every mode that writes pictures, through the one start and the one writer:
// a write failure on the way is status 1 and leaves the old file (and no
// temporary file); missing text faces are status 1 before anything is
// created; a target that cannot take a file is status 2.
struct OutputMode {
  const char* name;
  std::string program;
  std::vector<std::string> args;  // the target follows
  std::string target;             // -o, --gallery or --screenshot
};

// The gallery is the one mode whose target is a folder, so the tests below tell it apart by its
// "--gallery" option and choose another target for it. A new mode added here is covered by all
// three OutputModes tests.
std::vector<OutputMode> AllOutputModes() {
  std::vector<OutputMode> modes = {
      {"rows", ZVX_RENDER_BIN, {"--theme", "OfficeXP"}, "-o"},
      {"states", ZVX_RENDER_BIN, {"--states", "--theme", "OfficeXP"}, "-o"},
      {"compare", ZVX_RENDER_BIN, {"--compare", "Default", "OfficeXP"}, "-o"},
      {"sheet", ZVX_RENDER_BIN, {"--sheet", "--themes", "Default,OfficeXP"}, "-o"},
      {"palette", ZVX_RENDER_BIN, {"--palette", "OfficeXP"}, "-o"},
      {"parts", ZVX_RENDER_BIN, {"--parts", "--env", "Blue"}, "-o"},
      {"gallery", ZVX_RENDER_BIN, {"--envs", "Classic", "--themes", "Default"}, "--gallery"},
  };
#ifdef ZVX_EXPLORER_BIN
  // Present only in builds that define the explorer's path; without it the tests run over the
  // other modes.
  modes.push_back({"screenshot", ZVX_EXPLORER_BIN, {}, "--screenshot"});
#endif
  return modes;
}

class OutputModes : public Fixtures {
 protected:
  // Appends the target option and the path to the mode's own arguments. The setup is taken by
  // value, so a caller can reuse one setup in a loop without the variable below piling up in it.
  ProgramResult Run(const OutputMode& m, const std::string& target, ProgramSetup setup = {}) {
    std::vector<std::string> args = m.args;
    args.insert(args.end(), {m.target, target});
    // The offscreen platform lets the Qt program start on a machine without a display. The other
    // modes get the variable too, which spares a special case.
    setup.env.push_back({"QT_QPA_PLATFORM", "offscreen"});
    return RunProgram(m.program, args, setup);
  }
  // Makes a setup in which no face can be found. Call it before the first ExpectUntouched: it puts
  // its configuration into the fixture folder and takes the listing again to account for it.
  ProgramSetup NoFonts() {
    const fs::path config = dir / "empty-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                             "<fontconfig></fontconfig>\n";
    before = Listing();
    return ProgramSetup{"", {{"FONTCONFIG_FILE", config.string()}, {"FONTCONFIG_PATH", dir.string()}}, -1, 0};
  }
};

TEST_F(OutputModes, AWriteFailureIsStatusOneAndKeepsTheOldFiles) {
  for (const OutputMode& m : AllOutputModes()) {
    SCOPED_TRACE(m.name);
    const bool gallery = m.target == "--gallery";
    // The gallery gets the empty folder, the others a file with known contents that they would
    // have to replace.
    const std::string target = gallery ? P("folder") : P("keep.png");
    const ProgramResult r = Run(m, target, ProgramSetup{"", {}, 2048, 0});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(OneLine(r.err));
    // A gallery writes many files, so its line is checked for the system's text for a file over
    // the limit. A single picture's line must name the target.
    EXPECT_NE(r.err.find(gallery ? "File too large" : "keep.png"), std::string::npos) << r.err;
    // What a failed gallery leaves in its folder is checked by
    // FailuresLeaveTheEarlierGalleryWhole.
    if (!gallery) ExpectUntouched();
    std::error_code ec;
    // Puts the empty folder back after each mode, so that anything left in it does not count
    // against the next mode's ExpectUntouched.
    fs::remove_all(dir / "folder", ec);
    fs::create_directories(dir / "folder");
  }
}

TEST_F(OutputModes, MissingTextFacesAreStatusOneBeforeAnythingIsWritten) {
  const ProgramSetup noFonts = NoFonts();
  for (const OutputMode& m : AllOutputModes()) {
    SCOPED_TRACE(m.name);
    // Neither target exists yet, so even an empty folder or file created before the faces are
    // looked up shows in the listing.
    const ProgramResult r = Run(m, m.target == "--gallery" ? P("site") : P("out.png"), noFonts);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(OneLine(r.err));
    EXPECT_NE(r.err.find("Liberation Sans"), std::string::npos) << r.err;
    ExpectUntouched();
  }
}

TEST_F(OutputModes, ATargetThatCannotTakeAFileIsStatusTwo) {
  for (const OutputMode& m : AllOutputModes()) {
    SCOPED_TRACE(m.name);
    // Each mode gets the wrong kind of target: a file where a folder is needed, or a FIFO, whose
    // opening for writing would block until someone reads it.
    const ProgramResult r = Run(m, m.target == "--gallery" ? P("keep.png") : P("fifo"));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(OneLine(r.err));
    ExpectUntouched();
  }
}

// The programs name an unknown theme or desktop in one message.
TEST(UnknownNames, OneMessageInEveryProgram) {
  struct Case {
    std::string program;
    std::vector<std::string> args;
    std::string says;
  };
  // The theme messages are matched up to the second registered name, so a theme added further down
  // the list does not matter, while one listed before Athen means changing these texts.
  std::vector<Case> cases = {
      {ZVX_RENDER_BIN, {"--theme", "Nope", "-o", "/tmp/x.png"}, "--theme: unknown theme 'Nope'; registered themes: Aluminum, Athen"},
      {ZVX_RENDER_BIN, {"--gallery", "/tmp/x", "--themes", "Nope"}, "--themes: unknown theme 'Nope'; registered themes: Aluminum, Athen"},
      {ZVX_SWEEP_BIN, {"--theme", "Nope"}, "--theme: unknown theme 'Nope'; registered themes: Aluminum, Athen"},
      {ZVX_RENDER_BIN, {"--env", "Mars", "-o", "/tmp/x.png"}, "--env: unknown environment 'Mars'; expected one of Classic, "},
      {ZVX_RENDER_BIN, {"--gallery", "/tmp/x", "--envs", "Mars"}, "--envs: unknown environment 'Mars'; expected one of Classic, "},
      {ZVX_SWEEP_BIN, {"--env", "Mars"}, "--env: unknown environment 'Mars'; expected one of Classic, "},
  };
#ifdef ZVX_EXPLORER_BIN
  cases.push_back({ZVX_EXPLORER_BIN, {"--theme", "Nope"}, "--theme: unknown theme 'Nope'; registered themes: Aluminum, Athen"});
  cases.push_back({ZVX_EXPLORER_BIN, {"--env", "Mars"}, "--env: unknown environment 'Mars'; expected one of Classic, "});
#endif
  for (const Case& c : cases) {
    // Different programs get the same option here, so the trace needs the program's name as well.
    SCOPED_TRACE(c.program + " " + c.args[0]);
    const ProgramResult r = RunProgram(c.program, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(OneLine(r.err));
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// ---- The gallery ---------------------------------------------------------------------------

class GalleryProgram : public Fixtures {
 protected:
  // A folder that looks like a gallery to a careless eye, and the user's
  // files in it.
  void MakeLookalike(const char* name) {
    // The folder has a data file and an img folder as a gallery does, but no gallery-manifest.txt,
    // and a run aimed at it must be refused.
    fs::create_directories(dir / name / "img");
    std::ofstream(dir / name / "gallery-data.js") << "mine";
    std::ofstream(dir / name / "notes.html") << "mine";
    std::ofstream(dir / name / "img/photo.jpg") << "mine";
  }
  // Runs the smallest gallery, one environment and one theme, to keep the tests quick. Further
  // options go at the end, so a case can add to the command but not take anything out.
  ProgramResult Gallery(const std::string& folder, std::vector<std::string> more = {}, ProgramSetup setup = {}) {
    std::vector<std::string> args = {"--gallery", P(folder.c_str()), "--envs", "Classic", "--themes", "Default"};
    args.insert(args.end(), more.begin(), more.end());
    return RunProgram(ZVX_RENDER_BIN, args, setup);
  }
  // Maps relative names to bytes, so comparing two maps finds changed contents as well as added
  // and lost files. Empty folders do not appear; Listing covers those.
  std::map<std::string, std::string> Contents(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir / folder))
      if (e.is_regular_file()) files[e.path().lexically_relative(dir / folder).string()] = SlurpFile(e.path());
    return files;
  }
};

// A failing gallery leaves the folder as it was (no half gallery, no staging
// folder, no lock), whatever failed and when; bad inputs are found before
// anything is painted.
TEST_F(GalleryProgram, FailuresLeaveTheEarlierGalleryWhole) {
  ASSERT_EQ(Gallery("site").status, 0);
  // The user's own file goes in before the contents are recorded, so each failing run must leave
  // it alone too.
  std::ofstream(dir / "site/notes.html") << "mine";
  MakeLookalike("lookalike");
  // This folder has a data file and a picture under the expected name, but the picture's bytes are
  // no PNG. As a baseline it must fail on reading, unlike the empty folder, which is refused as no
  // gallery at all.
  fs::create_directories(dir / "broken/img/Classic");
  std::ofstream(dir / "broken/gallery-data.js") << "x";
  std::ofstream(dir / "broken/img/Classic/Default-rows.png") << "not a picture";
  // Taken again now that all folders of this test exist. From here on, each run is expected to
  // fail and to leave this state.
  before = Listing();
  const auto site = Contents("site");
  struct Case {
    std::string folder;
    std::vector<std::string> more;
    // Limits how large a file the program may write, in bytes; the cases that are not about a
    // failing write use -1.
    long fileSizeLimit;
    int status;
    std::string says;
  };
  // Inputs that can be judged beforehand give status 2, and the write that fails on the way gives
  // 1. "new" does not exist yet, so using it as its own baseline must be recognised from the path
  // alone.
  const std::vector<Case> cases = {
      {"lookalike", {}, -1, 2, "not a gallery"},
      {"site", {}, 4096, 1, "File too large"},
      {"site", {"--baseline", P("nowhere")}, -1, 2, "nowhere' is not a folder"},
      {"site", {"--baseline", P("folder")}, -1, 2, "is not a gallery"},
      {"site", {"--baseline", P("broken")}, -1, 2, "cannot read"},
      {"site", {"--baseline", P("site")}, -1, 2, "the gallery being written"},
      {"new", {"--baseline", P("new")}, -1, 2, "the gallery being written"},
      {"site", {"--height", "1024"}, -1, 2, "more than a bitmap can hold"},
  };
  for (const Case& c : cases) {
    // The trace reads two entries when there are any, so "more" must be empty or hold at least an
    // option and its value.
    SCOPED_TRACE(c.folder + " " + (c.more.empty() ? "" : c.more[0] + " " + c.more[1]));
    const ProgramResult r = Gallery(c.folder, c.more, ProgramSetup{"", {}, c.fileSizeLimit, 0});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_TRUE(OneLine(r.err));
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // The listing finds a staging folder or a lock left beside the gallery; the contents below
    // find a picture that was already replaced before the failure.
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(Contents("site"), site);
    EXPECT_EQ(SlurpFile(dir / "lookalike/img/photo.jpg"), "mine");
  }
  // "cannot read 'P': why" names the picture once.
  const ProgramResult r = Gallery("site", {"--baseline", P("broken")});
  // The outer message puts quotes around the path, so the text without quotes can be found only if
  // the reader's own message was nested inside it and named the picture again.
  EXPECT_EQ(r.err.find("cannot read " + P("broken")), std::string::npos) << r.err;
}

// A gallery replaces only what its manifest says it wrote.
TEST_F(GalleryProgram, ReplacesOnlyItsOwnFiles) {
  ASSERT_EQ(Gallery("site").status, 0);
  EXPECT_TRUE(fs::exists(dir / "site/gallery-manifest.txt"));
  // These files of the user's lie at the top of the gallery and inside its img folder, places a
  // run that clears the whole folder would wipe.
  std::ofstream(dir / "site/notes.html") << "mine";
  fs::create_directories(dir / "site/img/mine");
  std::ofstream(dir / "site/img/mine/photo.jpg") << "mine";
  // Uses another environment and another theme than the first run, so the old pictures are not
  // simply overwritten under their own names and have to be removed.
  const ProgramResult r = RunProgram(ZVX_RENDER_BIN, {"--gallery", P("site"), "--envs", "Blue", "--themes", "OfficeXP"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SlurpFile(dir / "site/notes.html"), "mine");
  EXPECT_EQ(SlurpFile(dir / "site/img/mine/photo.jpg"), "mine");
  EXPECT_TRUE(fs::exists(dir / "site/img/Blue/OfficeXP-rows.png"));
  // The folder itself must be gone, not just its pictures: a folder that the removal leaves empty
  // is removed as well.
  EXPECT_FALSE(fs::exists(dir / "site/img/Classic"));
  EXPECT_FALSE(fs::exists(dir / "site/theme-Default.html"));
  // Nothing but the gallery is left beside it.
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find("zvx-gallery"), std::string::npos) << e.path();
}

// Repeated names are painted once; a second run into the same folder while
// one runs is told so.
TEST_F(GalleryProgram, RepeatedNamesOnceAndOneRunAtATime) {
  std::string envs = "Classic";
  // Makes 3001 names for one environment. They differ from the first in case, so repeats must be
  // found after the names are resolved, not by comparing the text.
  for (int i = 0; i < 3000; ++i) envs += ",classic";
  ProgramResult r = RunProgram(ZVX_RENDER_BIN, {"--gallery", P("site"), "--envs", envs, "--themes", "Default,default"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Contents("site").count("img/Classic/Default-rows.png"), 1u);
  size_t pictures = 0;
  // Adds 1 for each PNG below img and 0 for any other file. One environment with one theme gives
  // two pictures; painting repeats under other names would raise the count.
  for (const auto& [name, bytes] : Contents("site")) pictures += name.ends_with(".png") && name.starts_with("img/");
  EXPECT_EQ(pictures, 2u);
  // The lock is held by this process: the program finds it taken.
  const int fd = ::open((dir / ".site.zvx-gallery-lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // A flock belongs to the open file description, so it conflicts with the one the program opens
  // for itself. It holds until the descriptor is closed at the end of the test.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  r = Gallery("site");
  // Status 1, not 2, because the arguments are fine and the same command can succeed later.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("another gallery is being written"), std::string::npos) << r.err;
  ::close(fd);
}

// A disk that fills up on the way: a small tmpfs when one can be mounted.
TEST_F(GalleryProgram, AFullDiskLeavesNoHalfGallery) {
  const fs::path mount = dir / "small";
  fs::create_directories(mount);
  // Mounting usually needs root, so a failure here means a skipped test, not a failed one. The
  // size has to stay too small for three environments, or the disk would not fill up.
  if (std::system(("mount -t tmpfs -o size=200k tmpfs " + mount.string() + " 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  const ProgramResult r =
      RunProgram(ZVX_RENDER_BIN, {"--gallery", (mount / "site").string(), "--envs", "Classic,Blue,Olive"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(OneLine(r.err));
  // The gallery, its staging folder and its lock would all lie on this small disk, so one check
  // for emptiness covers them.
  EXPECT_TRUE(fs::is_empty(mount));
  // Must happen before TearDown, which cannot remove a folder that is still a mount point. The
  // checks above are EXPECTs, so a failed one does not skip this line.
  std::system(("umount " + mount.string()).c_str());
}

// ---- Every option takes effect or is refused ----------------------------------------------

TEST_F(Render, OptionsAModeDoesNotUseAreRefused) {
  const std::string out = P("out.png");
  // The first case is a used option with a bad value. The others are options the chosen mode has
  // no use for, and they must be refused by name even where their value is bad too, as with
  // "nope=1" or "Nope".
  const std::vector<HostileCase> cases = {
      {{"--gallery", P("site"), "--syscolor", "x"}, "--syscolor"},
      {{"--gallery", P("site"), "--theme", "Default"}, "--theme is not used with --gallery"},
      {{"--gallery", P("site"), "-o", out}, "--output is not used with --gallery"},
      {{"--parts", "--env", "Blue", "--set", "nope=1", "-o", out}, "--set is not used with --parts"},
      {{"--parts", "--env", "Blue", "--width", "0", "-o", out}, "--width is not used with --parts"},
      {{"--palette", "Default", "--row", "3"}, "--row is not used with --palette"},
      {{"--states", "--row", "3", "-o", out}, "--row is not used with --states"},
      {{"--list-rows", "--theme", "Nope"}, "--theme is not used with --list-rows"},
      {{"--list-envs", "-o", out}, "--output is not used with --list-envs"},
  };
  for (const HostileCase& c : cases) {
    // Shows the mode and the last argument but one, which is the refused option unless the case
    // ends in "-o" and its target.
    SCOPED_TRACE(c.args[0] + " " + c.args[c.args.size() - 2]);
    const ProgramResult r = RunProgram(ZVX_RENDER_BIN, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(OneLine(r.err));
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    ExpectUntouched();
  }
  // --syscolor takes effect in the gallery: its pictures differ.
  ASSERT_EQ(RunProgram(ZVX_RENDER_BIN, {"--gallery", P("plain"), "--envs", "Classic", "--themes", "Default"}).status, 0);
  // These two runs come after the loop because they write into the fixture folder, after which
  // ExpectUntouched would fail.
  ASSERT_EQ(RunProgram(ZVX_RENDER_BIN, {"--gallery", P("red"), "--envs", "Classic", "--themes", "Default",
                                        "--syscolor", "15=FF0000"}).status, 0);
  // The runs differ only in the --syscolor value, so equal pictures would mean that the option was
  // accepted and then ignored.
  EXPECT_NE(SlurpFile(dir / "plain/img/Classic/Default-rows.png"), SlurpFile(dir / "red/img/Classic/Default-rows.png"));
}

// ---- Messages ------------------------------------------------------------------------------

TEST_F(Render, MessagesAreOnePrintableShortLine) {
  const std::string out = P("out.png");
  const std::string longName(100000, 'n');
  // The literals are split after \x9b because a hex escape takes in all hex digits that follow,
  // and the "31" would become part of it. The cases cover a raw C1 byte, the same control in
  // UTF-8, bytes that are not UTF-8, and a whole letter that must be kept followed by a sequence
  // cut short.
  const std::vector<HostileCase> cases = {
      {{"--theme", "a\x9b" "31mb", "-o", out}, "a\\x9B31mb"},
      {{"--theme", "a\xc2\x9b" "31mb", "-o", out}, "a\\xC2\\x9B31mb"},
      {{"--theme", "a\xff\xfe", "-o", out}, "a\\xFF\\xFE"},
      {{"--theme", "caf\xc3\xa9\xe2\x80", "-o", out}, "caf\xc3\xa9\\xE2\\x80"},
      {{"--theme", longName, "-o", out}, "nnn...nnn"},
      {{"--row", longName, "-o", out}, "nnn...nnn"},
      {{longName}, "nnn"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.mention);
    const ProgramResult r = RunProgram(ZVX_RENDER_BIN, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(OneLine(r.err));
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
    // A name of 100000 bytes must be cut in the middle to "nnn...nnn", or the line would be as
    // long as the input.
    EXPECT_LT(r.err.size(), 1200u);
    // The kept letter is C3 A9, and both bytes lie outside this range. A letter with a second byte
    // from 80 to 9F would trip this check, so choose new cases with that in mind.
    for (const unsigned char b : r.err) EXPECT_FALSE(b >= 0x80 && b <= 0x9F) << int(b);  // no raw C1 byte
  }
}

// ---- zvx-gdicheck --------------------------------------------------------------------------

constexpr const char* kPassingCase =
    "case fill-one\nop FillRect rect=0,0,1,1 brush=0000FF\nsize 2 1\npalette .=000000 B=0000FF\nB.\n";

class GdiCheck : public Fixtures {
 protected:
  // Writes an input file and takes the listing again, so that the test's own inputs do not count
  // as changes. Returns the path, ready to use as an argument.
  std::string Write(const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    before = Listing();
    return P(name);
  }
};

TEST_F(GdiCheck, HostileArgumentsAndInputsExitTwo) {
  // All inputs are written before the first run; the listing that the loop compares with is the
  // one taken by the last Write.
  const std::string good = Write("good.txt", kPassingCase);
  const std::string empty = Write("empty.txt", "");
  const std::string comments = Write("comments.txt", "# nothing but a comment\n");
  const std::string badColour = Write("bad-colour.txt", "case a\nop FillRect rect=0,0,1,1 brush=GG0000\nsize 2 1\npalette .=000000\n..\n");
  const std::string badPattern = Write("bad-pattern.txt", "case a\nop FillRect rect=0,0,1,1 brush=pattern:zz00000000000000\nsize 2 1\npalette .=000000\n..\n");
  // "--skip fill" leaves nothing because the file's single case, fill-one, starts with that text.
  // /dev/zero never reaches an end, so the program must stop reading at its size limit to be able
  // to refuse it.
  const std::vector<HostileCase> cases = {
      {{}, "FILE"},
      {{"--bogus", good}, "--bogus"},
      {{good, "--skip", ""}, "--skip"},
      {{good, "--skip", "fill"}, "nothing to check"},
      {{""}, "FILE"},
      {{P("none.txt")}, "none.txt"},
      {{P("folder")}, "folder"},
      {{"/dev/null"}, "nothing to check"},
      {{"/dev/zero"}, "larger than"},
      {{empty}, "nothing to check"},
      {{comments}, "nothing to check"},
      {{badColour}, "line 2:"},
      {{badPattern}, "line 2:"},
      {{good, "extra"}, "extra"},
  };
  for (const HostileCase& c : cases) {
    // The first case has no arguments, and args[0] on an empty vector would be undefined.
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
    const ProgramResult r = RunProgram(ZVX_GDICHECK_BIN, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(OneLine(r.err));
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
    ExpectUntouched();
  }
}

TEST_F(GdiCheck, PassesAndFailuresAreReported) {
  // FillRect leaves out the right and bottom edges, so the rectangle 0,0,1,1 colours exactly one
  // pixel. On the 2 by 1 picture that gives "B.", as the case expects.
  ProgramResult r = RunProgram(ZVX_GDICHECK_BIN, {Write("good.txt", kPassingCase)});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1 passed, 0 failed\n");
  // The same call against the wrong expectation.
  r = RunProgram(ZVX_GDICHECK_BIN,
                 {Write("differs.txt", "case fill-one\nop FillRect rect=0,0,1,1 brush=0000FF\nsize 2 1\npalette .=000000 B=0000FF\n.B\n")});
  EXPECT_EQ(r.status, 1);
  // A failed case is a result, so it is looked for on standard output; the one-line errors of the
  // other tests go to standard error.
  EXPECT_NE(r.out.find("FAIL fill-one"), std::string::npos) << r.out;
  r = RunProgram(ZVX_GDICHECK_BIN, {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Exit status: 0"), std::string::npos);
}

// ---- zvx-sweep -----------------------------------------------------------------------------

TEST(Sweep, HostileArgumentsExitTwo) {
  // The largest signed 64-bit value. Adding ten iterations to it would overflow, so the range has
  // to be checked without computing that sum.
  const std::string top = std::to_string(LLONG_MAX);
  const std::vector<HostileCase> cases = {
      {{"--iterations", "99999999999999999999"}, "99999999999999999999"},
      {{"--iterations", "0"}, "--iterations"},
      {{"--iterations", "-1"}, "--iterations"},
      {{"--iterations", ""}, "--iterations"},
      {{"--iterations"}, "--iterations"},
      {{"--start", top, "--iterations", "10"}, "--start"},
      {{"--start", "281474976710655", "--iterations", "2"}, "--start"},
      {{"--seed", "x"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--max-canvas", "1"}, "--max-canvas"},
      {{"--max-canvas", "5000"}, "--max-canvas"},
      {{"--theme", ""}, "--theme"},
      {{"--theme", "No\nSuch"}, "No\\nSuch"},
      {{"--bogus\x1b"}, "--bogus\\x1B"},
  };
  for (const HostileCase& c : cases) {
    // Some cases consist of a single option, so the trace reads just the first argument.
    SCOPED_TRACE(c.args[0]);
    const ProgramResult r = RunProgram(ZVX_SWEEP_BIN, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(OneLine(r.err));
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(Sweep, SmallestCanvasRunsAndFullOutputFails) {
  // The fixed seed keeps the run repeatable, and the expected output shows that each iteration
  // counts as one result.
  ProgramResult r = RunProgram(ZVX_SWEEP_BIN, {"--iterations", "200", "--max-canvas", "16", "--seed", "3"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "200 passed, 0 failed\n");
  // Three iterations are enough, since what must fail is writing the summary to the full device.
  r = RunProgram(ZVX_SWEEP_BIN, {"--iterations", "3"}, ProgramSetup{"/dev/full", {}, -1, 0});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(OneLine(r.err));
  r = RunProgram(ZVX_SWEEP_BIN, {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Exit status: 0"), std::string::npos);
}

// ---- zvx-explorer --screenshot -------------------------------------------------------------

#ifdef ZVX_EXPLORER_BIN
class Screenshot : public Fixtures {};

TEST_F(Screenshot, UnusableTargetsExitTwoAndFailedWritesExitOne) {
  const ProgramSetup offscreen{"", {{"QT_QPA_PLATFORM", "offscreen"}}, -1, 0};
  // The device's name is spelled out as a std::string because the elements of a braced list in a
  // range-for must all have one type.
  for (const std::string& target :
       {P("fifo"), P("folder"), P("folder") + "/", P("link-to-fifo"), std::string("/dev/null"), P("dangling")}) {
    SCOPED_TRACE(target);
    const ProgramResult r = RunProgram(ZVX_EXPLORER_BIN, {"--screenshot", target}, offscreen);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(OneLine(r.err));
    ExpectUntouched();
  }
  // A copy of the setup above, so the platform variable stays and the size limit is added. The
  // target is now a good one, and the failure comes while writing.
  ProgramSetup limited = offscreen;
  limited.fileSizeLimit = 2048;
  const ProgramResult r = RunProgram(ZVX_EXPLORER_BIN, {"--screenshot", P("keep.png")}, limited);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(OneLine(r.err));
  ExpectUntouched();
}

// What the toolkit cannot survive is refused before it starts.
TEST_F(Screenshot, ToolkitOptionsTheToolkitCannotSurviveAreRefused) {
  const ProgramSetup offscreen{"", {{"QT_QPA_PLATFORM", "offscreen"}}, -1, 0};
  // Reading /dev/zero would not end and opening a FIFO would wait for a writer, so the kind of
  // file must be checked before the toolkit opens the style sheet.
  const std::vector<HostileCase> cases = {
      {{"-qwindowgeometry", "100000x100000", "--screenshot", P("out.png")}, "-qwindowgeometry"},
      {{"-qwindowgeometry", "10000x10000", "--screenshot", P("out.png")}, "-qwindowgeometry"},
      {{"-qwindowgeometry", "huge", "--screenshot", P("out.png")}, "WIDTHxHEIGHT"},
      {{"-stylesheet", "/dev/zero", "--screenshot", P("out.png")}, "not a regular file"},
      {{"-stylesheet", P("fifo"), "--screenshot", P("out.png")}, "not a regular file"},
      {{"-style", "nope", "--screenshot", P("out.png")}, "unknown style 'nope'"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const ProgramResult r = RunProgram(ZVX_EXPLORER_BIN, c.args, offscreen);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(OneLine(r.err));
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
    ExpectUntouched();
  }
  // These options print and leave; with output going to the full device, they must report the
  // failure like the other programs.
  for (const char* option : {"--help", "--version", "--keys"}) {
    SCOPED_TRACE(option);
    const ProgramResult r = RunProgram(ZVX_EXPLORER_BIN, {option}, ProgramSetup{"/dev/full", {}, -1, 0});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(OneLine(r.err));
    EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
  }
}

// Saved settings that are not a regular file are not read (a FIFO would
// block the start for ever).
TEST_F(Screenshot, SettingsThatAreNotARegularFileAreIgnored) {
  fs::create_directories(dir / "config/zvx");
  // The FIFO lies where the program looks for its settings once XDG_CONFIG_HOME points to the
  // folder above it. Nothing opens it for writing, so a plain open for reading would hang.
  ASSERT_EQ(mkfifo((dir / "config/zvx/zvx-explorer.conf").c_str(), 0644), 0);
  ProgramSetup setup{"", {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_CONFIG_HOME", (dir / "config").string()}}, -1, 0};
  // Without --screenshot the program would go on running with its window, so a signal has to end
  // it. That is why the message is checked and the status is not.
  setup.signalAfterStart = SIGTERM;
  const ProgramResult r = RunProgram(ZVX_EXPLORER_BIN, {"--defaults"}, setup, "is not a regular file");
  EXPECT_NE(r.err.find("ignoring the saved settings"), std::string::npos) << r.err;
}
#endif

}  // namespace
}  // namespace zvx
