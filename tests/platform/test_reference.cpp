// Every case of the reference file, replayed on our canvas.
#include <gtest/gtest.h>

#include "framework/platform/ReferenceReplay.h"

namespace {

const std::vector<zvx::ref::Case>& Cases() {
  static std::vector<zvx::ref::Case> cases = [] {
    std::vector<zvx::ref::Case> c;
    std::string error;
    if (!zvx::ref::ParseFile(std::string(ZVX_TEST_DATA) + "/gdi-classic.txt", c, error))
      ADD_FAILURE() << error;
    return c;
  }();
  return cases;
}

TEST(ReferenceFile, Parses) { EXPECT_GT(Cases().size(), 900u); }

class ReferenceCase : public ::testing::TestWithParam<std::string> {};

// Groups the cases by family (the id up to its first '-') so that a failure
// names the family; every case of the family must pass.
TEST(ReferenceFile, EveryCasePasses) {
  std::map<std::string, std::vector<std::string>> failures;
  for (const auto& c : Cases()) {
    const auto r = zvx::ref::Run(c);
    if (!r.passed) failures[c.id.substr(0, c.id.find('-'))].push_back(c.id + ": " + r.message);
  }
  for (const auto& [family, list] : failures) {
    std::string msg;
    for (size_t i = 0; i < list.size() && i < 5; ++i) msg += "\n  " + list[i];
    ADD_FAILURE() << family << ": " << list.size() << " case(s) fail" << msg;
  }
}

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
