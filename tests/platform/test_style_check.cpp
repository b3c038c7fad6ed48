// SPDX-License-Identifier: MIT
// Reading style files as users write them (line ends, indentation, comments
// after headers, sizes, files changing while read) and checking them: the
// errors the program refuses a file for, with file and line, and the
// warnings about what it accepts but probably does not mean.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/platform/Environment.h"
#include "framework/platform/StyleCheck.h"
#include "framework/platform/StyleData.h"

namespace zvx {
namespace {

// Takes a colour as the style files write it, red first. A COLORREF keeps red in its low byte, so
// 0x708090 must pass through here before it can be compared with a parsed colour.
constexpr COLORREF Hex(uint32_t rrggbb) { return PixelToColorRef(rrggbb); }

// Wipes what an earlier run left under this name, then makes the directory anew. The wipe matters
// for mkfifo below, which fails if the path already exists. Tests must use different names, or one
// would delete the other's files.
std::filesystem::path TempDir(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Returns the bytes unchanged, line ends included. A file that can't be opened gives an empty
// string and no error, so callers have to check the result or look for text in it.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

using namespace std::string_literals;

const std::string kHead = "[Style]\nName = Mine\n";

TEST(StyleReader, BadFilesAreRefusedAtTheirLine) {
  const std::filesystem::path dir = TempDir("zvx-style-reader-bad");
  // The head's two lines, then lines of 100 bytes: the limit falls on the
  // line holding byte 1048576.
  std::string huge = kHead;
  while (huge.size() <= kMaxStyleFileBytes + 200) huge += "; " + std::string(97, 'x') + "\n";
  const size_t hugeLine = 2 + (kMaxStyleFileBytes - kHead.size()) / 100 + 1;
  struct Case {
    const char* name;
    std::string text;
    std::string expected;  // the message after the file name
  };
  // The NUL cases need the s suffix: it makes a std::string of the literal's full length, where a
  // plain C string would end at the NUL and drop the very byte under test. Note which line is
  // blamed: a missing Name points at the [Style] header, or at no line if there is no such
  // section, and an unknown part is reported on the first property beneath its header.
  const Case cases[] = {
      {"text after a header", kHead + "[TOOLBAR] junk\nFillColor = 000000\n",
       ":3: text after the section header's ']': 'junk'"},
      {"second bracket", kHead + "[TOOLBAR]]\nFillColor = 000000\n", ":3: text after the section header's ']': ']'"},
      {"empty header", kHead + "[]\nFillColor = 000000\n", ":4: empty section name []"},
      {"NUL byte", kHead + "[TOOLBAR]\nFill\0Color = 000000\n"s, ":4: not a text file"},
      {"NUL after CR-only lines", "[Style]\rName = Mine\r\r\0"s, ":4: not a text file"},
      {"no Name in [Style]", "; mine\n[Style]\nScheme = Plain\n", ":2: no Name in a [Style] section"},
      {"no [Style] at all", "[TOOLBAR]\nFillColor = 000000\n", ": no Name in a [Style] section"},
      {"built-in Name", "; mine\n[Style]\nName = silver\n", ":3: Name 'silver' is a built-in environment"},
      {"larger than 1 MiB", huge, ":" + std::to_string(hugeLine) + ": larger than 1048576 bytes"},
      {"CR-only error line", "[Style]\rName = Mine\r[TOOLBAR]\rFoo = 1\r", ":4: unknown property 'Foo'"},
      {"CRLF error line", "[Style]\r\nName = Mine\r\n\r\n[TOOLBAR]\r\nFoo = 1\r\n", ":5: unknown property 'Foo'"},
      {"one section under two names", kHead + "[TOOLBAR.1]\nFillColor = 000000\n[TOOLBAR.BUTTON]\nFillColor = 111111\n",
       ":6: property 'FillColor' repeated in [TOOLBAR.BUTTON] (first on line 4, in [TOOLBAR.1])"},
      {"one system colour twice", kHead + "[SysColors]\n13 = 000000\n013 = 111111\n",
       ":5: property '013' repeated in [SysColors] (first on line 4)"},
      {"bad name of an empty section", kHead + "[TOOLBR]\n", ":3: unknown section [TOOLBR]"},
      {"misspelt property", kHead + "[TOOLBAR]\nFilColor = 000000\n", ":4: unknown property 'FilColor' in [TOOLBAR]"},
      {"misspelt part", kHead + "[TOOLBAR.BUTON]\nFillColor = 000000\n", ":4: unknown part 'BUTON' of TOOLBAR"},
      {"misspelt switch", kHead + "FlatMenu = 1\n", ":3: unknown property 'FlatMenu' in [Style]"},
      {"bad depth", kHead + "BitsPerPixel = 7\n", ":3: BitsPerPixel must be 8, 16, 24 or 32"},
      {"bad switch", kHead + "VisualStyles = yes\n", ":3: VisualStyles must be 0 or 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case name doubles as the file name, so it may hold spaces and brackets but no slash.
    const std::string path = (dir / (std::string(c.name) + ".ini")).string();
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // loader opens the file. Binary mode keeps the CR, CR LF and NUL bytes as given.
    std::ofstream(path, std::ios::binary) << c.text;
    std::string error;
    EXPECT_FALSE(LoadUserStyleFile(path, &error));
    // rfind with position 0 can match nowhere but at the start, so this is a prefix test: the
    // message must begin with the path, line and text, and may go on after that.
    EXPECT_EQ(error.rfind(path + c.expected, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // The checker adds the nearest known name to a misspelt one; the reader's
  // own refusal stays one plain line.
  const std::pair<std::string, std::string> misspelt[] = {
      {"[TOOLBAR.BUTON]\nFillColor = 000000\n", ":4: unknown part 'BUTON' of TOOLBAR (a schema name or 0..99); did you mean BUTTON?"},
      {"[TOOLBAR.BUTTON(HOTCHECK)]\nFillColor = 000000\n", ":4: unknown state 'HOTCHECK' of TOOLBAR part 1 (a schema name or 0..99); did you mean HOTCHECKED?"},
      {"[SysColours]\n1 = 000000\n", ":4: unknown section [SysColours]"},
      {"[TOOLBAR]\nFillType = VertGradiant\n", ":4: bad value 'VertGradiant' for FillType; expected one of Solid, VertGradient, HorzGradient, None in [TOOLBAR]; did you mean VertGradient?"},
      {"[TOOLBAR]\nFilColor = 000000\n", ":4: unknown property 'FilColor' in [TOOLBAR]; did you mean FillColor?"},
      {"FlatMenu = 1\n", ":3: unknown property 'FlatMenu' in [Style]"},
  };
  std::string error;
  for (const auto& [text, expected] : misspelt) {
    const StyleCheckResult r = CheckStyleText(kHead + text, "f.ini");
    // An assertion and not an expectation, because errors[0] is read next and would be out of
    // range if the checker found nothing.
    ASSERT_EQ(r.errors.size(), 1u) << text;
    EXPECT_EQ(r.errors[0].rfind("f.ini" + expected, 0), 0u) << r.errors[0];
    // The same text goes through the reader as well, which must refuse it but leave out the
    // suggestion.
    EXPECT_FALSE(ParseStyleText(kHead + text, "f.ini", &error));
    EXPECT_EQ(error.find("did you mean"), std::string::npos) << error;
  }
  // For this entry and the next one the table gives just the start of the message, so the
  // suggestion is looked for separately, wherever it stands in the text.
  EXPECT_NE(CheckStyleText(kHead + "[SysColours]\n1 = 000000\n", "f.ini").errors[0].find("did you mean SysColors?"),
            std::string::npos);
  EXPECT_NE(CheckStyleText(kHead + "FlatMenu = 1\n", "f.ini").errors[0].find("did you mean FlatMenus?"),
            std::string::npos);
  // The shipped files keep their built-in names: they are read as shipped,
  // not as a user's.
  EXPECT_TRUE(LoadStyleFile(ShippedStylesDirectory() + "/Blue.ini", &error)) << error;
}

// Line ends of any system, indentation and comments after a header read as
// the plain file does.
TEST(StyleReader, LineEndsIndentationAndHeaderCommentsReadAlike) {
  // Covers the kinds of section that the comparison below looks at: system colours, a class on its
  // own, and a part with a state. The cases are made from this text by replacement, so its exact
  // spelling matters: a pattern that no longer occurs would leave a case equal to the plain file
  // without any failure.
  const std::string plain = kHead +
                            "[SysColors]\n15 = 102030\n"
                            "[TOOLBAR]\nFillColor = 405060\nTextColor = 708090\n"
                            "[TOOLBAR.BUTTON(HOT)]\nBgType = BorderFill\nContentMargins = 1, 2, 3, 4\n";
  auto replaceAll = [](std::string s, const std::string& from, const std::string& to) {
    // Steps over the inserted text, not the text replaced. With "\n" turned into "\r\n" the new
    // text contains the old, and a search resumed at the same place would find it again and never
    // end.
    for (size_t i = 0; (i = s.find(from, i)) != std::string::npos; i += to.size()) s.replace(i, from.size(), to);
    return s;
  };
  struct Case {
    const char* name;
    std::string text;
  };
  // Patterns that begin with "\n" match a property at the start of its line, so the indentation
  // goes in after the line end and nothing else moves.
  const Case cases[] = {
      {"LF", plain},
      {"CR LF", replaceAll(plain, "\n", "\r\n")},
      {"CR", replaceAll(plain, "\n", "\r")},
      {"no final line end", plain.substr(0, plain.size() - 1)},
      {"byte order mark", "\xEF\xBB\xBF" + plain},
      {"indented properties", replaceAll(plain, "\nTextColor", "\n    TextColor")},
      {"indented under a tab", replaceAll(replaceAll(plain, "\nFillColor", "\n\tFillColor"), "\nTextColor", "\n\tTextColor")},
      {"comments after headers", replaceAll(plain, "[TOOLBAR]", "[TOOLBAR]   ; the toolbar")},
      {"long CR-only file", replaceAll(plain, "\n", "\r") + std::string(400, '\r')},
  };
  std::string error;
  // The plain text is parsed once as the yardstick; each variant must give the same colours and
  // the same resolved TOOLBAR class.
  const auto expected = ParseStyleText(plain, "plain.ini", &error);
  ASSERT_TRUE(expected) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto style = ParseStyleText(c.text, "plain.ini", &error);
    ASSERT_TRUE(style) << error;
    EXPECT_EQ(style->name, "Mine");
    EXPECT_EQ(style->sysColors, expected->sysColors);
    ASSERT_TRUE(style->FindClass("TOOLBAR"));
    EXPECT_EQ(style->FindClass("TOOLBAR")->resolved, expected->FindClass("TOOLBAR")->resolved);
    // The checks above compare two results of the same parser, which could both lack a value. This
    // one holds the class's own entry, part 0 and state 0, to a fixed colour.
    EXPECT_EQ(style->FindClass("TOOLBAR")->Find(0, 0)->textColor, Hex(0x708090));
  }
}

// A file is read once, whole, into memory: one that changes while it is read
// is read again, and one that never holds still is refused; nothing half
// written is ever parsed.
TEST(StyleReader, FilesChangingWhileReadAreReadWholeOrRefused) {
  const std::filesystem::path dir = TempDir("zvx-style-reader-changing");
  const std::string path = (dir / "live.ini").string();
  // Several read chunks long, so that the file changes between two of them.
  std::string first = kHead;
  while (first.size() < 200000) first += "; padding padding padding padding padding padding\n";
  // At 44 bytes this is far shorter than the first text, which comes to 200020, so a rewrite cuts
  // the file off below the point where the reader may already be.
  const std::string second = kHead + "[SysColors]\n15 = 102030\n";
  // Each step that reads live.ini starts with this, since the step before it left the file
  // rewritten, longer or replaced.
  auto reset = [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << first; };

  std::string text;
  StyleMessage failure;
  {
    SCOPED_TRACE("rewritten in place once");
    reset();
    int calls = 0;
    // The last argument is called by the reader in the course of its work, which lets the test
    // change the file at that moment without threads. The counter limits the change to the first
    // call, so a later reading finds the file at rest and succeeds.
    ASSERT_TRUE(ReadStyleFileBytes(path, text, failure, [&] {
      if (calls++ == 0) std::ofstream(path, std::ios::binary | std::ios::trunc) << second;
    })) << failure.text;
    // Equality with the whole second text rules out a mixture, such as the beginning of the old
    // content followed by the end of the new.
    EXPECT_EQ(text, second);
  }
  {
    SCOPED_TRACE("grows once");
    reset();
    int calls = 0;
    ASSERT_TRUE(ReadStyleFileBytes(path, text, failure, [&] {
      if (calls++ == 0) std::ofstream(path, std::ios::binary | std::ios::app) << "; more\n";
    })) << failure.text;
    EXPECT_EQ(text, first + "; more\n");
  }
  {
    SCOPED_TRACE("grows during every reading");
    reset();
    int calls = 0;
    EXPECT_FALSE(ReadStyleFileBytes(path, text, failure, [&] {
      // Adds 7 bytes on every other call, so the file keeps changing but stays far below the size
      // limit. The refusal expected is therefore the one for change, not the one for size.
      if (calls++ % 2 == 0) std::ofstream(path, std::ios::binary | std::ios::app) << "; more\n";
    }));
    EXPECT_EQ(failure.text.rfind("changed while being read", 0), 0u) << failure.text;
  }
  {
    SCOPED_TRACE("grows without end");
    reset();
    // Large enough to pass the limit soon: from 200020 bytes, eight additions give 1000020 and the
    // ninth 1100020, above 1048576. Growth of this kind must end in the size error, not in endless
    // reading.
    const std::string block(100000, ';');
    EXPECT_FALSE(ReadStyleFileBytes(path, text, failure, [&] {
      std::ofstream(path, std::ios::binary | std::ios::app) << block;
    }));
    EXPECT_EQ(failure.text.rfind("larger than 1048576 bytes", 0), 0u) << failure.text;
  }
  {
    SCOPED_TRACE("replaced by a rename");
    reset();
    const std::string other = (dir / "other.ini").string();
    std::ofstream(other, std::ios::binary) << second;
    int calls = 0;
    ASSERT_TRUE(ReadStyleFileBytes(path, text, failure, [&] {
      // Renaming swaps the directory entry, while a file already open stays the old one with its
      // content intact, so the reading under way is still whole. The counter is needed: other.ini
      // is gone after the first call, and a second rename would throw.
      if (calls++ == 0) std::filesystem::rename(other, path);
    })) << failure.text;
    EXPECT_EQ(text, first);  // the file that was opened, whole
    EXPECT_EQ(Slurp(path), second);
  }
  {
    SCOPED_TRACE("not a regular file");
    const std::string fifo = (dir / "fifo.ini").string();
    // Opening a FIFO for reading normally blocks until a writer appears, and there is none here,
    // so a reader that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ReadStyleFileBytes(fifo, text, failure));  // refused, not waited on
    EXPECT_EQ(failure.text, "is not a regular file");
    // A device that never reports an end of file: it has to be refused for its type before any
    // attempt to read it whole.
    EXPECT_FALSE(ReadStyleFileBytes("/dev/zero", text, failure));
    EXPECT_EQ(failure.text, "is not a regular file");
    std::string error;
    // The same refusal seen through the loader, which puts the path in front and, as no line is
    // involved, gives no line number.
    EXPECT_FALSE(LoadStyleFile(fifo, &error));
    EXPECT_EQ(error, fifo + ": is not a regular file");
  }
}

// ---- The checker ---------------------------------------------------------------------------------

// The shipped desktops, under a name of the user's, check clean: every part
// and state the themes draw is there, with its glyph.
TEST(StyleCheck, TheShippedFilesCheckClean) {
  for (const char* name : {"Blue", "Olive", "Silver"}) {
    SCOPED_TRACE(name);
    std::string text = Slurp(ShippedStylesDirectory() + "/" + name + ".ini");
    const std::string from = std::string("Name = ") + name;
    // std::string::replace throws if given npos as its position, so a shipped file with another
    // spelling of its Name line has to stop the test here.
    ASSERT_NE(text.find(from), std::string::npos);
    // Turns "Name = Blue" into "Name = BlueCopy", which is no built-in name; the rest of the file
    // is checked exactly as shipped.
    text.replace(text.find(from), from.size(), from + "Copy");
    const StyleCheckResult r = CheckStyleText(text, "copy.ini");
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    for (const std::string& w : r.warnings) ADD_FAILURE() << w;
    // As shipped, the built-in name is the one error.
    const StyleCheckResult shipped = CheckStyleFile(ShippedStylesDirectory() + "/" + name + ".ini");
    ASSERT_EQ(shipped.errors.size(), 1u);
    EXPECT_NE(shipped.errors[0].find("is a built-in environment"), std::string::npos);
  }
}

// A complete, quiet base for the doubtful cases: the shipped Blue under
// another name, to which each case adds lines or from which it takes some.
std::string QuietBase() {
  std::string text = Slurp(ShippedStylesDirectory() + "/Blue.ini");
  // 11 is the length of "Name = Blue". The replacement has no line end either, so line numbers
  // stay those of the shipped file.
  text.replace(text.find("Name = Blue"), 11, "Name = Mine");
  return text;
}

// Counts line ends, which equals the number of lines as long as the text ends with one. Only then
// does appended text start on a line of its own, at this count plus one.
int LineCount(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// Removes the first occurrence of the lines, which must match byte for byte. If they are not found
// the test fails but goes on with the text unchanged; an ASSERT can't be used here, since it
// returns without a value.
std::string Without(std::string text, const std::string& lines) {
  const size_t at = text.find(lines);
  EXPECT_NE(at, std::string::npos) << lines;
  if (at != std::string::npos) text.erase(at, lines.size());
  return text;
}

TEST(StyleCheck, ErrorsAndWarningsNameFileLineAndWhatIsMeant) {
  const std::string base = QuietBase();
  const int end = LineCount(base);  // lines appended start at end + 1
  const std::string at1 = ":" + std::to_string(end + 1) + ": ", at2 = ":" + std::to_string(end + 2) + ": ",
                    at3 = ":" + std::to_string(end + 3) + ": ";
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> errors;    // each a prefix after the file name
    std::vector<std::string> warnings;  // each a prefix after the file name
  };
  // A list with entries names messages that must be there and lets others through; an empty list
  // means that no message of that kind may appear. A case that should stay quiet on one side
  // therefore needs its {} kept empty.
  const std::vector<Case> cases = {
      {"every error, not just the first", base + "[TOOLBAR.BUTTON(HOT)]\nFilColor = 000000\nnonsense\n",
       {at2 + "unknown property 'FilColor' in [TOOLBAR.BUTTON(HOT)]; did you mean FillColor?", at3 + "syntax error"},
       {at1 + "section [TOOLBAR.BUTTON(HOT)] appears again"}},
      {"misspelt state", base + "[SPIN.UP(HOTT)]\nFillColor = 000000\n",
       {at2 + "unknown state 'HOTT' of SPIN part 1"}, {}},
      {"a class no theme draws", base + "[SCROLLBAR]\nFillColor = 000000\n", {},
       {at1 + "no theme draws class SCROLLBAR"}},
      {"a part no theme draws", base + "[REBAR.CHEVRON]\nFillColor = 000000\n", {},
       {at1 + "no theme draws REBAR.CHEVRON"}},
      {"a part by a number the schema lacks", base + "[TOOLBAR.40]\nFillColor = 000000\n", {},
       {at1 + "no theme draws TOOLBAR.40"}},
      {"a state no theme draws", base + "[BUTTON.CHECKBOX(13)]\nFillColor = 000000\n", {},
       {at1 + "no theme draws BUTTON.CHECKBOX(13) (the themes draw BUTTON.CHECKBOX in UNCHECKEDNORMAL"}},
      {"an empty section", base + "[STATUS.GRIPPER]\n", {},
       {at1 + "section [STATUS.GRIPPER] appears again", at1 + "section [STATUS.GRIPPER] is empty"}},
      {"a state left to its part",
       Without(base, "[SPIN.UP(HOT)]\nBorderColor = C2D4FB\nFillType = VertGradient\nGradientColor1 = D2E0FD\n"
                     "GradientColor2 = E0EAFE\n\n"),
       {},
       {"SPIN.UP: the themes draw state HOT, which the file leaves to the part's own section"}},
      {"a part without state sections", kHead + "[COMBOBOX.DROPDOWNBUTTON]\nBgType = BorderFill\nGlyph = ArrowDown\n",
       {},
       {":3: COMBOBOX.DROPDOWNBUTTON has no state sections: the 4 states the themes draw (NORMAL, HOT, PRESSED, "
        "DISABLED) all look the same"}},
      {"a glyph-bearing part without its glyph",
       Without(base, "Glyph = ArrowUp\n"), {},
       {"SPIN.UP has no Glyph in NORMAL, HOT, PRESSED, DISABLED; the themes expect ArrowUp"}},
      {"a check mark missing in one state",
       Without(base, "[BUTTON.CHECKBOX(CHECKEDHOT)]\nGlyph = Check\n"),
       {},
       {"BUTTON.CHECKBOX has no Glyph in CHECKEDHOT; the themes expect Check"}},
      {"a part the themes draw missing",
       Without(base, "[STATUS.GRIPPER]\nGlyph = SizeGrip\nGlyphColor = ACA899\nTrueSize = 13, 13\n"), {},
       {": the file lacks [STATUS.GRIPPER], which the themes draw (the size grip): it draws nothing"}},
      {"a class the themes draw missing", kHead + "[TOOLBAR]\nFillColor = 000000\n", {},
       {": the file lacks class BUTTON", ": the file lacks class COMBOBOX", ": the file lacks class SPIN"}},
      {"styles off, no parts: nothing to draw", kHead + "VisualStyles = 0\n[SysColors]\n15 = FFFFFF\n", {}, {}},
      {"a built-in name", "[Style]\nName = Classic\n", {":2: Name 'Classic' is a built-in environment"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StyleCheckResult r = CheckStyleText(c.text, "my.ini");
    auto covers = [](const std::vector<std::string>& got, const std::vector<std::string>& want, const char* kind) {
      for (const std::string& w : want) {
        const bool found = std::any_of(got.begin(), got.end(), [&](const std::string& g) {
          // An expectation that starts with ':' must follow the file name directly. One without it
          // may stand anywhere in the message, which suits warnings whose line depends on the
          // shipped file. Expectations must not be empty, as front() needs a character.
          return g.rfind("my.ini" + w, 0) == 0 || (w.front() != ':' && g.find(w) != std::string::npos);
        });
        EXPECT_TRUE(found) << kind << " missing: " << w;
      }
    };
    covers(r.errors, c.errors, "error");
    covers(r.warnings, c.warnings, "warning");
    // Lists the unexpected messages one by one, so that a failure shows their text and not just a
    // count.
    if (c.errors.empty()) {
      for (const std::string& e : r.errors) ADD_FAILURE() << "unexpected error: " << e;
    }
    // A message must stay on one line, whether or not the case expected it.
    for (const std::string& m : r.errors) EXPECT_EQ(m.find('\n'), std::string::npos);
    for (const std::string& m : r.warnings) EXPECT_EQ(m.find('\n'), std::string::npos);
    if (c.warnings.empty()) {
      for (const std::string& w : r.warnings) ADD_FAILURE() << "unexpected warning: " << w;
    }
  }
}

// The list of what the themes draw agrees with the schema: every class, part
// and state in it has a name, and every glyph use is a drawn part.
TEST(StyleCheck, TheThemesUsesNameSchemaPartsAndStates) {
  for (const StyleUse& u : StyleThemeUses()) {
    SCOPED_TRACE(StyleSectionName(u.cls, u.part));
    const auto& classes = StyleSchemaClasses();
    EXPECT_NE(std::find(classes.begin(), classes.end(), u.cls), classes.end());
    // Part 0 stands for the class as a whole, so there is no part or state to look up.
    if (u.part == 0) continue;
    const auto& parts = StyleSchemaParts(u.cls);
    const auto part = std::find_if(parts.begin(), parts.end(), [&](const StylePartInfo& p) { return p.part == u.part; });
    // Must stop the test on failure, because the iterator is dereferenced in the loop below.
    ASSERT_NE(part, parts.end());
    for (int state : u.states) {
      // State 0 is the part without a particular state and is not looked up among the schema's
      // named ones.
      if (state == 0) continue;
      EXPECT_TRUE(std::any_of(part->states.begin(), part->states.end(), [&](const auto& s) { return s.first == state; }))
          << state;
    }
  }
  for (const StyleGlyphUse& g : StyleThemeGlyphs()) {
    // Making a std::string of one side compares the class names as text, even if both are C
    // strings at different addresses. The iterators come from separate calls to StyleThemeUses(),
    // so it has to hand out the same container each time.
    const auto use = std::find_if(StyleThemeUses().begin(), StyleThemeUses().end(),
                                  [&](const StyleUse& u) { return std::string(u.cls) == g.cls && u.part == g.part; });
    ASSERT_NE(use, StyleThemeUses().end()) << g.cls << " " << g.part;
    // A glyph may be expected only in states the themes draw for that part; otherwise the checker
    // would ask for a glyph that is never shown.
    for (int state : g.states)
      EXPECT_NE(std::find(use->states.begin(), use->states.end(), state), use->states.end()) << state;
  }
}

TEST(StyleCheck, BuiltInNamesAreTheEnvironmentsBuiltIn) {
  // Environments that earlier tests loaded in this process could otherwise appear among the names
  // and upset the comparison.
  ForgetLoadedEnvironments();
  EXPECT_EQ(Environment::Names(), BuiltInEnvironmentNames());
}

}  // namespace
}  // namespace zvx

namespace zvx {
namespace {

// The manual page names every class, every part the themes draw, every
// glyph, and renders without complaint where groff is at hand.
TEST(StyleManual, NamesWhatTheReaderKnowsAndRenders) {
  const std::string page = std::string(ZVX_TEST_DATA) + "/../../docs/man/zvx-style.5";
  const std::string text = Slurp(page);
  // Slurp gives an empty string for a file it can't open, so this catches a wrong path before each
  // word is reported as missing.
  ASSERT_FALSE(text.empty()) << page;
  auto mentions = [&](const std::string& word) {
    // Roff escapes hyphens; the words checked here have none.
    return text.find(word) != std::string::npos;
  };
  for (const std::string& cls : StyleSchemaClasses()) EXPECT_TRUE(mentions(cls)) << cls;
  for (const StyleUse& u : StyleThemeUses())
    if (u.part != 0) {
      // Keeps what follows the dot, for instance BUTTON from TOOLBAR.BUTTON, so the page may list
      // parts under their class without writing the full section name. The classes themselves are
      // looked for in the loop above.
      const std::string name = StyleSectionName(u.cls, u.part);
      EXPECT_TRUE(mentions(name.substr(name.find('.') + 1))) << name;
    }
  for (const StyleGlyphUse& g : StyleThemeGlyphs()) EXPECT_TRUE(mentions(StyleGlyphName(g.glyph)));
  for (const char* key : {"Name", "File", "Scheme", "Size", "FlatMenus", "VisualStyles", "BitsPerPixel",
                          "GradientCaptions", "HotLightBrush", "BgType", "BorderType", "RoundCornerWidth",
                          "RoundCornerHeight", "BorderSize", "BorderColor", "InnerBorderSize", "InnerBorderColor",
                          "FillType", "FillColor", "GradientColor1", "GradientRatio1", "TextColor", "ContentMargins",
                          "SizingMargins", "TrueSize", "Glyph", "GlyphColor"})
    EXPECT_TRUE(mentions(key)) << key;
  // Comes after the word checks so that these run on machines without groff too; only the
  // rendering is skipped.
  if (std::system("command -v groff >/dev/null 2>&1") != 0) GTEST_SKIP() << "no groff here";
  // -ww turns on all warnings and -z drops the formatted page, so what remains is complaints. They
  // go to standard error, and 2>&1 is needed because popen hands over standard output alone. The
  // quotes keep a path with spaces in one piece.
  const std::string command = "groff -man -Tutf8 -ww -z '" + page + "' 2>&1";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_TRUE(p);
  std::string complaints;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) complaints += buf;
  // Called after the pipe has been read to its end, so groff is not cut off while writing. A
  // status of 0 means a normal exit without error; the text is compared as well, since a mere
  // warning need not change the status.
  EXPECT_EQ(pclose(p), 0);
  EXPECT_EQ(complaints, "");
}

}  // namespace
}  // namespace zvx
