// Every case of the published reference files, replayed on our canvas.
#include <gtest/gtest.h>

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
constexpr ReferenceFile kFiles[] = {{"Classic", "gdi-classic.txt", 900}, {"Sizes", "gdi-sizes.txt", 800}};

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

}  // namespace
