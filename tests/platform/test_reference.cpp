// SPDX-License-Identifier: MIT
// Every case of the published reference files and of our own seeded samples,
// replayed on our canvas.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/platform/ReferenceReplay.h"

namespace {

// The published reference files: the classic set (every primitive at the
// sizes the themes use) and the sizes set (frame controls and shapes at many
// sizes, so that their rules are checked beyond the sizes they were read from).
struct ReferenceFile {
  const char* label;
  const char* name;
  size_t minCases;
};
// The stretch set (tools/gdiref) holds every 1-D StretchBlt up to 9 pixels.
constexpr ReferenceFile kFiles[] = {
    {"Classic", "gdi-classic.txt", 900}, {"Sizes", "gdi-sizes.txt", 800}, {"Stretch", "gdi-stretch.txt", 900}};

const std::vector<zvx::ref::Case>& Cases(const std::string& name) {
  static std::map<std::string, std::vector<zvx::ref::Case>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::vector<zvx::ref::Case> c;
  std::string error;
  if (!zvx::ref::ParseFile(std::string(ZVX_TEST_DATA) + "/" + name, c, error)) ADD_FAILURE() << error;
  return cache.emplace(name, std::move(c)).first->second;
}

class ReferenceFileTest : public ::testing::TestWithParam<ReferenceFile> {};

TEST_P(ReferenceFileTest, Parses) { EXPECT_GT(Cases(GetParam().name).size(), GetParam().minCases); }

// Groups the cases by family (the id up to its first '-') so that a failure
// names the family; every case of the family must pass.
TEST_P(ReferenceFileTest, EveryCasePasses) {
  std::map<std::string, std::vector<std::string>> failures;
  for (const auto& c : Cases(GetParam().name)) {
    const auto r = zvx::ref::Run(c);
    if (!r.passed) failures[c.id.substr(0, c.id.find('-'))].push_back(c.id + ": " + r.message);
  }
  for (const auto& [family, list] : failures) {
    std::string msg;
    for (size_t i = 0; i < list.size() && i < 5; ++i) msg += "\n  " + list[i];
    ADD_FAILURE() << family << ": " << list.size() << " case(s) fail" << msg;
  }
}

INSTANTIATE_TEST_SUITE_P(Published, ReferenceFileTest, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<ReferenceFile>& info) {
                           return std::string(info.param.label);
                         });

// Our own seeded samples of every primitive the case grammar expresses, at
// sizes, flags and modes the published files do not use (the modes sample
// mixes wide pens, mix modes and hatched brushes into lines, shapes and
// fills; the glyphs sample holds the scroll and combo box arrows at every
// side up to 48 pixels and on non-square boxes). Their headers name the
// cases that are not compared, one a line
// with the reason:
//   "#   implausible <id>: ..."  the reference breaks its own rules there (rows
//                                missing from a shape, pixels outside the box,
//                                a brush origin ignored); our documented rule stands
//   "#   unmatched <id>: ..."    a frame-control glyph the canvas does not draw
//                                like the reference yet
//   "#   unsupported <id>: ..."  a wide pen round an ellipse or round rect,
//                                whose outline the canvas draws one pixel wide
// Every other case must pass.
struct RandomSample {
  const char* label;
  const char* name;
  size_t minCases;
};
constexpr RandomSample kSamples[] = {{"Seed20261218", "gdi-random-20261218.txt", 800},
                                     {"Seed5150", "gdi-random-5150.txt", 800},
                                     {"Modes31337", "gdi-modes-31337.txt", 400},
                                     {"Glyphs2718", "gdi-glyphs-2718.txt", 700}};

// Exempt case id -> its tag ("implausible", "unmatched" or "unsupported").
std::map<std::string, std::string> ExemptCases(const std::string& name) {
  std::ifstream in(std::string(ZVX_TEST_DATA) + "/" + name);
  std::map<std::string, std::string> ids;
  std::string line;
  while (std::getline(in, line)) {
    for (const char* tag : {"implausible", "unmatched", "unsupported"}) {
      const std::string t = std::string("#   ") + tag + " ";
      if (line.rfind(t, 0) != 0) continue;
      const size_t colon = line.find(':', t.size());
      ids[line.substr(t.size(), colon - t.size())] = tag;
    }
  }
  return ids;
}

class RandomSampleTest : public ::testing::TestWithParam<RandomSample> {};

TEST_P(RandomSampleTest, EveryComparedCasePasses) {
  const std::map<std::string, std::string> exempt = ExemptCases(GetParam().name);
  const auto& cases = Cases(GetParam().name);
  EXPECT_GT(cases.size(), GetParam().minCases);
  // The doubts stay a small part of the sample; every exemption names a real
  // case, and an unsupported one really asks for a wide pen.
  size_t doubts = 0;
  std::map<std::string, const zvx::ref::Case*> byId;
  for (const auto& c : cases) byId[c.id] = &c;
  for (const auto& [id, tag] : exempt) {
    const auto it = byId.find(id);
    if (it == byId.end()) {
      ADD_FAILURE() << "exempt case not in the file: " << id;
      continue;
    }
    if (tag != "unsupported") {
      ++doubts;
      continue;
    }
    const auto w = it->second->keys.find("penwidth");
    EXPECT_TRUE(w != it->second->keys.end() && std::stoi(w->second) >= 2 && it->second->keys.at("pen") != "null")
        << "unsupported case without a wide pen: " << id;
  }
  EXPECT_LT(doubts, cases.size() / 8);
  std::map<std::string, std::vector<std::string>> failures;
  for (const auto& c : cases) {
    if (exempt.count(c.id)) continue;
    const auto r = zvx::ref::Run(c);
    if (!r.passed) failures[c.id.substr(0, c.id.find('-', c.id.find('-') + 1))].push_back(c.id + ": " + r.message);
  }
  for (const auto& [family, list] : failures) {
    std::string msg;
    for (size_t i = 0; i < list.size() && i < 5; ++i) msg += "\n  " + list[i];
    ADD_FAILURE() << family << ": " << list.size() << " case(s) fail" << msg;
  }
}

INSTANTIATE_TEST_SUITE_P(Own, RandomSampleTest, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<RandomSample>& info) {
                           return std::string(info.param.label);
                         });

TEST(ReferenceParser, RejectsMalformedInput) {
  std::vector<zvx::ref::Case> cases;
  std::string error;
  EXPECT_FALSE(zvx::ref::ParseText("case a\nop FillRect rect=0,0,1,1 brush=000000\nsize 2 2\npalette .=000000\n..\n", cases, error));
  EXPECT_FALSE(error.empty());
  cases.clear();
  EXPECT_FALSE(zvx::ref::ParseText("case a\nop FillRect rect=0,0,1,1\nsize 2 1\npalette .=000000\n...\n", cases, error));
  cases.clear();
  EXPECT_TRUE(zvx::ref::ParseText("# c\ncase a\nop FillRect rect=0,0,1,1 brush=0000FF\nsize 2 1\npalette .=000000 B=0000FF\nB.\n", cases, error)) << error;
  ASSERT_EQ(cases.size(), 1u);
  EXPECT_TRUE(zvx::ref::Run(cases[0]).passed);
}

// Every malformed value is refused while parsing, with the line it is on.
TEST(ReferenceParser, MalformedValuesNameTheirLine) {
  const std::string head = "# comment\ncase a\n";
  const std::string tail = "size 2 1\npalette .=000000 B=0000FF\nB.\n";
  const struct {
    std::string text;
    int line;
    const char* mention;
  } cases[] = {
      {head + "op FillRect rect=0,0,1,1 brush=GG00FF\n" + tail, 3, "brush"},
      {head + "op FillRect rect=0,0,1,1 brush=0000F\n" + tail, 3, "brush"},
      {head + "op FillRect rect=0,0,1,1 brush=pattern:zz00000000000000\n" + tail, 3, "brush"},
      {head + "op FillRect rect=0,0,1,1 brush=pattern:00\n" + tail, 3, "brush"},
      {head + "op FillRect rect=0,0,1 brush=0000FF\n" + tail, 3, "rect"},
      {head + "op FillRect rect=0,0,1,99999999999 brush=0000FF\n" + tail, 3, "rect"},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF brush=0000FF\n" + tail, 3, "twice"},
      {head + "op FillRect rect=0,0,1,1\n" + tail, 3, "brush="},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF colour=1\n" + tail, 3, "colour"},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF text=xyzxyz\n" + tail, 3, "text"},
      {head + "op Explode rect=0,0,1,1\n" + tail, 3, "Explode"},
      {head + "op DrawEdge rect=0,0,1,1 edge=EDGE_NONE flags=BF_RECT\n" + tail, 3, "edge"},
      {head + "op BitBlt dest=0,0,1,1 srcpos=0,0 src=mono:8x1:zz00 rop=CC0020\n" + tail, 3, "src"},
      {head + "op BitBlt dest=0,0,1,1 srcpos=0,0 src=mono:8x1:0 rop=CC0020\n" + tail, 3, "src"},
      {head + "op BitBlt dest=0,0,1,1 srcpos=0,0 src=mono:65536x65536:00 rop=CC0020\n" + tail, 3, "src"},
      {head + "op BitBlt dest=0,0,1,1 srcpos=0,0 src=rgb:1x1:GGGGGG rop=CC0020\n" + tail, 3, "src"},
      {head + "op BitBlt dest=0,0,1,1 srcpos=0,0 src=rgb:1x1:FFFFFF rop=xyz\n" + tail, 3, "rop"},
      {head + "op BitBlt dest=0,0,1,1 srcpos=0,0 src=rgb:1x1:FFFFFF rop=123456789\n" + tail, 3, "rop"},
      {head + "op DrawFocusRect rect=0,0,1,1 preset=0,0,1,1:red\n" + tail, 3, "preset"},
      {head + "op FillRgn rect=0,0,1,1 brush=0000FF rgn=roundrect\n" + tail, 3, "corner"},
      {head + "op FillRect rect=0,0,1,1 brush=hatch:HS_PLAID:0000FF\n" + tail, 3, "brush"},
      {head + "op FillRect rect=0,0,1,1 brush=hatch:HS_CROSS\n" + tail, 3, "brush"},
      {head + "op LineTo pen=0000FF penwidth=-1 from=0,0 to=1,0\n" + tail, 3, "penwidth"},
      {head + "op LineTo pen=0000FF penwidth=wide from=0,0 to=1,0\n" + tail, 3, "penwidth"},
      {head + "op LineTo pen=0000FF rop2=R2_SOMETIMES from=0,0 to=1,0\n" + tail, 3, "rop2"},
      {head + "op LineTo pen=0000FF rop2=R2_XORPEN|R2_NOT from=0,0 to=1,0\n" + tail, 3, "rop2"},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF bkmode=OPAQUE|TRANSPARENT\n" + tail, 3, "bkmode"},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF\nsize 2\n", 4, "size"},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF\nsize 0 1\n", 4, "size"},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF\nsize 100000 100000\n", 4, "size"},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF\nsize two 1\n", 4, "size"},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF\nafter 1 2 x 4\n" + tail, 4, "after"},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF\nsize 2 1\npalette .=00000G\n..\n", 5, "palette"},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF\nsize 2 1\npalette .=000000\n.B\n", 6, "palette"},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF\nsize 2 1\npalette .=000000\n...\n", 6, "row"},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF\nsize 2 2\npalette .=000000\n..\n", 6, "ends"},
      {head + "op FillRect rect=0,0,1,1 brush=0000FF\nsize 2 1\n\n", 2, "rows"},
      {head + "size 2 1\npalette .=000000\n..\n", 2, "op"},
      {"case\n", 1, "case"},
      {"op FillRect\n", 1, "outside"},
      {head + "bogus\n", 3, "bogus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<zvx::ref::Case> parsed;
    std::string error;
    EXPECT_FALSE(zvx::ref::ParseText(c.text, parsed, error));
    EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

// A preset far larger than the canvas only colours the canvas.
TEST(ReferenceParser, HugePresetIsBoundedByTheCanvas) {
  std::vector<zvx::ref::Case> cases;
  std::string error;
  ASSERT_TRUE(zvx::ref::ParseText("case focusrect-huge\nop DrawFocusRect rect=5,5,5,5 preset=-2147483648,-2147483648,2147483647,2147483647:0000FF\n"
                                  "size 2 1\npalette .=000000 B=0000FF\nBB\n",
                                  cases, error))
      << error;
  EXPECT_TRUE(zvx::ref::Run(cases[0]).passed) << zvx::ref::Run(cases[0]).message;
}

}  // namespace
