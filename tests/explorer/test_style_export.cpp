// SPDX-License-Identifier: MIT
// Desktops written as style files load back to the same desktop: the same
// system colours, metrics, switches and style parts, and the themes paint
// the same pixels on it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "explorer/PreviewPainter.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Environment.h"
#include "framework/platform/StyleCheck.h"
#include "framework/platform/StyleData.h"
#include "framework/platform/StyleExport.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

std::string Base(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The environment a written file describes, as the program builds it.
Environment Loaded(const std::string& path) {
  std::string error;
  auto style = LoadStyleFile(path, &error);
  EXPECT_TRUE(style) << error;
  if (!style) return Environment::Classic();
  Environment env = Environment::FromStyle(style);
  ApplyStyleSettings(env.style, env);
  return env;
}

// Field by field; the style file's folder may differ, its name may not.
void ExpectSameDesktop(const Environment& a, const Environment& b) {
  EXPECT_EQ(a.sysColors, b.sysColors);
  EXPECT_EQ(a.metrics, b.metrics);
  EXPECT_EQ(a.bitsPerPixel, b.bitsPerPixel);
  EXPECT_EQ(a.planes, b.planes);
  EXPECT_EQ(a.gradientCaptions, b.gradientCaptions);
  EXPECT_EQ(a.flatMenus, b.flatMenus);
  EXPECT_EQ(a.visualStyles, b.visualStyles);
  EXPECT_EQ(Base(a.visualStyleFile), Base(b.visualStyleFile));
  EXPECT_EQ(a.visualStyleColorScheme, b.visualStyleColorScheme);
  EXPECT_EQ(a.visualStyleSize, b.visualStyleSize);
  EXPECT_EQ(a.hotLightBrush, b.hotLightBrush);
  ASSERT_EQ(bool(a.style), bool(b.style));
  if (!a.style) return;
  EXPECT_EQ(a.style->colorScheme, b.style->colorScheme);
  EXPECT_EQ(a.style->sizeName, b.style->sizeName);
  ASSERT_EQ(a.style->classes.size(), b.style->classes.size());
  for (size_t i = 0; i < a.style->classes.size(); ++i) {
    const StyleClass& x = a.style->classes[i];
    const StyleClass* y = b.style->FindClass(x.name);
    ASSERT_TRUE(y) << x.name;
    EXPECT_TRUE(x.sections == y->sections) << x.name;
    EXPECT_TRUE(x.resolved == y->resolved) << x.name;
  }
}

class StyleExport : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllThemes();
    // A folder of this process's own: ctest runs the tests side by side.
    dir_ = std::filesystem::path(testing::TempDir()) / ("zvx-style-export-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    ForgetLoadedEnvironments();
    SetEnvironment(Environment::Classic());
  }
  std::filesystem::path dir_;
};

// Every row of a theme in the idle and the hot state.
std::vector<Bitmap> Paint(const char* themeName) {
  std::vector<int> rows;
  for (int r = 0; r < kPreviewRowCount; ++r) rows.push_back(r);
  ExplorerOptions idle, hot;
  hot.cbIIHOverKind = 2;
  TZVXTheme* theme = AcquireTheme(themeName);
  std::vector<Bitmap> out;
  out.push_back(RenderPreview(idle, rows, kListClientWidth, false, theme));
  out.push_back(RenderPreview(hot, rows, kListClientWidth, false, theme));
  ReleaseTheme(theme);
  return out;
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Data(), b.Data(), size_t(a.Width()) * size_t(a.Height()) * 4) == 0;
}

TEST_F(StyleExport, EveryBuiltInDesktopLoadsBackTheSame) {
  for (const std::string& name : BuiltInEnvironmentNames()) {
    SCOPED_TRACE(name);
    Environment env;
    std::string error;
    ASSERT_TRUE(Environment::ByName(name, env, &error)) << error;
    const std::string path = (dir_ / (name + ".ini")).string();
    ASSERT_TRUE(WriteStyleFile(env, path, "", &error)) << error;
    const Environment back = Loaded(path);
    EXPECT_EQ(back.name, name + "Copy");
    ExpectSameDesktop(env, back);
    // A written file is a user's file that checks without errors.
    const StyleCheckResult check = CheckStyleFile(path);
    EXPECT_TRUE(check.errors.empty()) << check.errors.front();
    if (env.visualStyles) {
      for (const std::string& w : check.warnings) ADD_FAILURE() << w;
    }
    // And it loads as a user's desktop under its new name.
    EXPECT_EQ(LoadStyleEnvironment(path, &error), name + "Copy") << error;
  }
}

// Two themes that read the style, and one that reads only system colours,
// paint the same rows on the desktop and on its written copy.
TEST_F(StyleExport, ThemesPaintTheSameOnADesktopAndItsWrittenCopy) {
  for (const char* desktop : {"Blue", "HighContrast", "LowColor"}) {
    Environment env;
    ASSERT_TRUE(Environment::ByName(desktop, env));
    const std::string path = (dir_ / (std::string(desktop) + ".ini")).string();
    std::string error;
    ASSERT_TRUE(WriteStyleFile(env, path, "", &error)) << error;
    const Environment copy = Loaded(path);
    for (const char* theme : {"Default", "Office2003", "OfficeXP"}) {
      SCOPED_TRACE(std::string(theme) + " on " + desktop);
      SetEnvironment(env);
      const std::vector<Bitmap> original = Paint(theme);
      SetEnvironment(copy);
      const std::vector<Bitmap> written = Paint(theme);
      for (size_t i = 0; i < original.size(); ++i) EXPECT_TRUE(SamePixels(original[i], written[i])) << i;
    }
  }
}

// The window's appearance page: a base desktop with system colours and
// switches changed, written, loads back as that changed desktop.
TEST_F(StyleExport, ADesktopWithChangesLoadsBackWithThem) {
  struct Case {
    const char* base;
    DesktopOverrides changes;
  };
  DesktopOverrides colors;
  colors.sysColors = {{COLOR_BTNFACE, PixelToColorRef(0x102030)}, {COLOR_HIGHLIGHT, PixelToColorRef(0xA0B0C0)}};
  DesktopOverrides switches;
  switches.flatMenus = false;
  switches.gradientCaptions = false;
  DesktopOverrides stylesOff;
  stylesOff.visualStyles = false;
  DesktopOverrides stylesOnClassic;
  stylesOnClassic.visualStyles = true;  // Classic has no style to switch on
  const Case cases[] = {{"Blue", colors}, {"Silver", switches}, {"Olive", stylesOff},
                        {"Classic", colors}, {"LowColor", switches}, {"Classic", stylesOnClassic}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    Environment base;
    ASSERT_TRUE(Environment::ByName(c.base, base));
    const Environment changed = WithOverrides(base, c.changes);
    const std::string path = (dir_ / "mine.ini").string();
    std::string error;
    ASSERT_TRUE(WriteDesktopFile(c.base, c.changes, path, "Mine", &error)) << error;
    const Environment back = Loaded(path);
    EXPECT_EQ(back.name, "Mine");
    ExpectSameDesktop(changed, back);
    for (const auto& [index, color] : c.changes.sysColors) EXPECT_EQ(back.sysColors[size_t(index)], color);
    // The head says what it was made from.
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.rfind(std::string("; Desktop ") + c.base, 0), 0u) << first;
  }
  // Styles switched off keep the parts, so that switching them on again
  // brings the desktop back.
  DesktopOverrides off;
  off.visualStyles = false;
  std::string error;
  const std::string path = (dir_ / "off.ini").string();
  ASSERT_TRUE(WriteDesktopFile("Blue", off, path, "BlueOff", &error)) << error;
  DesktopOverrides on;
  on.visualStyles = true;
  Environment blue;
  ASSERT_TRUE(Environment::ByName("Blue", blue));
  ExpectSameDesktop(blue, WithOverrides(Loaded(path), on));
}

TEST_F(StyleExport, WhatCannotBeWrittenIsRefusedAndNothingIsLeft) {
  Environment env = Environment::Classic();
  std::string error;
  const std::string path = (dir_ / "refused.ini").string();
  EXPECT_FALSE(WriteStyleFile(env, path, "a/b", &error));
  EXPECT_NE(error.find("Name 'a/b'"), std::string::npos) << error;
  env.planes = 4;
  EXPECT_FALSE(WriteStyleFile(env, path, "Planes", &error));
  EXPECT_NE(error.find("colour planes"), std::string::npos) << error;
  env = Environment::Classic();
  env.metrics[SM_CXFRAME] = -3;
  EXPECT_FALSE(WriteStyleFile(env, path, "Metric", &error));
  EXPECT_NE(error.find("metric 32"), std::string::npos) << error;
  EXPECT_FALSE(WriteDesktopFile("Nowhere", DesktopOverrides{}, path, "X", &error));
  EXPECT_NE(error.find("unknown environment 'Nowhere'"), std::string::npos) << error;
  DesktopOverrides bad;
  bad.sysColors[31] = 0;
  EXPECT_FALSE(WriteDesktopFile("Classic", bad, path, "X", &error));
  EXPECT_NE(error.find("index 31"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(WriteStyleFile(Environment::Classic(), dir_.string(), "Folder", &error));  // a folder is no file
  EXPECT_TRUE(std::filesystem::is_directory(dir_));
}

}  // namespace
}  // namespace zvx
