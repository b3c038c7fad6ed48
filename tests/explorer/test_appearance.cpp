// SPDX-License-Identifier: MIT
// The appearance model: typed colours, the switches on desktops that start
// with them on or off, and the style file it saves loading back to the
// edited desktop.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "explorer/Appearance.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Environment.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

// Tests the appearance model on desktops switched in by name. A fixture test switches the desktop
// first and builds an AppearanceModel on it second, since the model's base and edits are relative
// to the desktop it starts from. It then edits through SetColor and SetSwitch and checks HasEdits,
// Follows, the current environment or a saved file. The environment is state shared by the whole
// process, so TearDown puts Classic back.
TEST(AppearanceText, TypedColoursAreSixHexDigits) {
  struct Case {
    const char* text;
    std::optional<COLORREF> colour;
  };
  // Accepted are six hex digits in either case, with one optional # and blanks around them.
  // "0x1234" and "-12345" have the right length and must still fail, since x and - are no hex
  // digits.
  const Case cases[] = {
      {"FF0000", RGB(0xFF, 0, 0)},  {"#0000ff", RGB(0, 0, 0xFF)}, {"  a1b2C3\t", RGB(0xA1, 0xB2, 0xC3)},
      {"", std::nullopt},           {"#", std::nullopt},          {"12345", std::nullopt},
      {"1234567", std::nullopt},    {"12 456", std::nullopt},     {"GG0000", std::nullopt},
      {"0x1234", std::nullopt},     {"##123456", std::nullopt},   {"-12345", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseColorText(c.text), c.colour);
    if (c.colour) {
      // What ColorText writes must read back as the same colour; the check needs a value, so
      // refused texts skip it.
      EXPECT_EQ(ParseColorText(ColorText(*c.colour)), c.colour);
    }
  }
  EXPECT_EQ(SystemColorPlatformName(COLOR_BTNFACE), "COLOR_BTNFACE");
  EXPECT_EQ(SystemColorPlatformName(25), "");
  // COLOR_COUNT is one past the last index and must give an empty name, not read beyond the table.
  EXPECT_EQ(SystemColorPlatformName(COLOR_COUNT), "");
}

class Appearance : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterAllThemes(); }
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's directory.
    // SetUp empties it first, in case an earlier process with the same id left files.
    dir_ = std::filesystem::path(testing::TempDir()) / ("zvx-appearance-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing out of TearDown.
    std::filesystem::remove_all(dir_, ec);
    ForgetLoadedEnvironments();
    SetEnvironment(Environment::Classic());
  }
  std::filesystem::path dir_;
};

// A switch turned against its desktop's own value and back leaves no edit;
// the white face turned off on a white desktop gives Classic's face.
TEST_F(Appearance, SwitchesFollowTheirDesktop) {
  struct Case {
    const char* desktop;
    AppearanceSwitch which;
  };
  const Case cases[] = {
      {"Classic", AppearanceSwitch::FlatMenus},       {"Blue", AppearanceSwitch::FlatMenus},
      {"Blue", AppearanceSwitch::VisualStyles},       {"Classic", AppearanceSwitch::LowColor},
      {"LowColor", AppearanceSwitch::LowColor},       {"Classic", AppearanceSwitch::WhiteButtonFace},
      {"WhiteFace", AppearanceSwitch::WhiteButtonFace}, {"Classic", AppearanceSwitch::GradientCaptions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.desktop) + " " + AppearanceSwitchCaption(c.which));
    ASSERT_TRUE(SwitchEnvironment(c.desktop));
    AppearanceModel model;
    // Reading the starting value lets one body cover switches that begin on and off: !own is an
    // edit in both cases, and own takes it back.
    const bool own = model.Switch(c.which);
    ASSERT_TRUE(model.SetSwitch(c.which, !own));
    EXPECT_EQ(model.Switch(c.which), !own);
    EXPECT_TRUE(model.HasEdits());
    // The model's own edits change the current environment but must not look like a change from
    // elsewhere.
    EXPECT_TRUE(model.Follows());
    ASSERT_TRUE(model.SetSwitch(c.which, own));
    EXPECT_EQ(model.Switch(c.which), own);
    EXPECT_FALSE(model.HasEdits());
  }
  ASSERT_TRUE(SwitchEnvironment("WhiteFace"));
  AppearanceModel model;
  model.SetSwitch(AppearanceSwitch::WhiteButtonFace, false);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), Environment::Classic().sysColors[COLOR_BTNFACE]);
  // The framework's global flag has to go off together with the system colour.
  EXPECT_FALSE(WhiteButtonFace);
  // Visual styles cannot be switched on a desktop without a style.
  ASSERT_TRUE(SwitchEnvironment("Classic"));
  AppearanceModel classic;
  // A refused switch returns false and must leave no edit behind.
  EXPECT_FALSE(classic.SetSwitch(AppearanceSwitch::VisualStyles, true));
  EXPECT_FALSE(classic.HasEdits());
}

TEST_F(Appearance, AChangeFromElsewhereIsNoticed) {
  AppearanceModel model;
  model.SetColor(COLOR_BTNFACE, RGB(1, 2, 3));
  EXPECT_TRUE(model.Follows());
  // Switches past the model, which still holds its colour edit on the former desktop.
  ASSERT_TRUE(SwitchEnvironment("Olive"));
  EXPECT_FALSE(model.Follows());
  // Takes Olive as the new base and drops the earlier edit, hence no edits below.
  model.Rebase();
  EXPECT_TRUE(model.Follows());
  EXPECT_FALSE(model.HasEdits());
  EXPECT_EQ(model.Base().name, "Olive");
}

TEST_F(Appearance, TheSavedFileLoadsBackToTheEditedDesktop) {
  struct Case {
    const char* desktop;
    const char* file;
    const char* name;  // its [Style] Name
  };
  // The file name without its last extension becomes the style's name: "silver.2.ini" gives
  // "silver.2". A name with a space or that of a built-in desktop falls back to the desktop's name
  // plus "Copy".
  const Case cases[] = {
      {"Classic", "mine.ini", "mine"},
      {"Blue", "Blue.ini", "BlueCopy"},  // a built-in name is no file's
      {"LowColor", "bad name.ini", "LowColorCopy"},
      {"Silver", "silver.2.ini", "silver.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktop);
    ASSERT_TRUE(SwitchEnvironment(c.desktop));
    AppearanceModel model;
    model.SetColor(COLOR_HIGHLIGHT, RGB(0x12, 0x34, 0x56));
    model.SetColor(COLOR_BTNTEXT, RGB(0x65, 0x43, 0x21));
    model.SetSwitch(AppearanceSwitch::FlatMenus, !model.Switch(AppearanceSwitch::FlatMenus));
    // Inverted, not set to a constant, so that the edit is a real change on LowColor as well as on
    // the others.
    model.SetSwitch(AppearanceSwitch::LowColor, !model.Switch(AppearanceSwitch::LowColor));
    model.SetSwitch(AppearanceSwitch::GradientCaptions, false);
    if (model.SwitchAvailable(AppearanceSwitch::VisualStyles)) model.SetSwitch(AppearanceSwitch::VisualStyles, false);
    // Copied before the load, as the expected result.
    const Environment edited = CurrentEnvironment();
    const std::string path = (dir_ / c.file).string();
    // SaveName is empty when the file gives no usable name: for "Blue.ini" the table holds
    // "BlueCopy", which equals desktop plus "Copy", so "" is expected; for "mine.ini" it is
    // "mine".
    EXPECT_EQ(model.SaveName(path), std::string(c.name) == c.desktop + std::string("Copy") ? "" : c.name);
    std::string error;
    ASSERT_TRUE(model.Save(path, &error)) << error;
    const std::string name = LoadStyleEnvironment(path, &error);
    ASSERT_EQ(name, c.name) << error;
    Environment loaded;
    ASSERT_TRUE(Environment::ByName(name, loaded));
    EXPECT_EQ(loaded.sysColors, edited.sysColors);
    EXPECT_EQ(loaded.metrics, edited.metrics);
    EXPECT_EQ(loaded.bitsPerPixel, edited.bitsPerPixel);
    EXPECT_EQ(loaded.flatMenus, edited.flatMenus);
    EXPECT_EQ(loaded.gradientCaptions, edited.gradientCaptions);
    EXPECT_EQ(loaded.visualStyles, edited.visualStyles);
    EXPECT_EQ(loaded.hotLightBrush, edited.hotLightBrush);
  }
}

}  // namespace
}  // namespace zvx
