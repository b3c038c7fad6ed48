// SPDX-License-Identifier: MIT
// Style files opened from the desktop picker: a good one becomes a desktop
// and is chosen; a broken one changes nothing and the window says why.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "themes/ZVXThemeList.h"
#include "tests/gui/GuiTestSupport.h"

namespace zvx {
namespace {

// Loads style files into the explorer window directly, without waiting for a watch, and checks the
// outcome in the environment, the system colours, the picker and the message box. Write puts a
// file in the fixture's temporary folder and returns the path that the tests hand to
// LoadStyleFile. SetUp starts each test from the Classic environment and the Default theme,
// because both are shared beyond the window.
class StyleFileWindow : public testing::ExplorerWindowTest {
 protected:
  void SetUp() override {
    SetEnvironment(Environment::Classic());
    SetCurrentTheme("Default");
    ASSERT_TRUE(OpenWindow(false));
    inspector = window->Inspector();
  }
  std::string Write(const char* name, const std::string& text) {
    const QString path = dir.filePath(name);
    QFile f(path);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a string. The QFile closes on return, so the text is flushed before
    // the caller uses the path.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), qint64(text.size()));
    return path.toStdString();
  }
  QTemporaryDir dir;
  TInspector* inspector = nullptr;
};

TEST_F(StyleFileWindow, BrokenFilesChangeNothingAndTheWindowSaysWhy) {
  // A desktop other than the one from SetUp, so falling back to Classic after an error would show
  // as a change.
  ASSERT_TRUE(window->ChooseEnvironment("Olive"));
  const TColor face = GetSysColor(COLOR_BTNFACE);
  // A copy, not a reference: a reference would follow the picker and always compare equal to it.
  const std::vector<std::string> pickerBefore = window->cbiEnvironment()->Strings;
  struct Case {
    const char* what;
    std::string path;
    const char* says;  // part of the message
  };
  // The files are all written while this table is built, before the first load. Each message must
  // name its own file, so a message left from the case before does not pass.
  const Case cases[] = {
      {"missing", dir.filePath("nothing-here.ini").toStdString(), "nothing-here.ini"},
      {"bad syntax", Write("syntax.ini", "[Style]\nName = Broken\n[SysColors\n15 = 102030\n"), "syntax.ini"},
      {"bad colour", Write("colour.ini", "[Style]\nName = Broken\n[SysColors]\n15 = 10203G\n"), "colour.ini"},
      {"unknown property", Write("property.ini", "[Style]\nName = Broken\nShininess = 9\n"), "property.ini"},
      {"a built-in name", Write("builtin.ini", "[Style]\nName = Classic\n"), "builtin.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(window->LoadStyleFile(c.path));
    EXPECT_NE(window->StyleError().find(c.says), std::string::npos) << window->StyleError();
    // The message has to stay on one line.
    EXPECT_EQ(window->StyleError().find('\n'), std::string::npos);
    QMessageBox* box = window->StyleMessage();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text().toStdString(), window->StyleError());
    EXPECT_EQ(box->window()->parentWidget(), window.get());
    // Nothing of the file is applied.
    EXPECT_EQ(CurrentEnvironment().name, "Olive");
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), face);
    EXPECT_EQ(window->cbiEnvironment()->Strings, pickerBefore);
    EXPECT_EQ(window->cbiEnvironment()->DisplayText(), "Olive");
    // Closed so that the next case has to bring up a visible box of its own.
    box->close();
  }
}

TEST_F(StyleFileWindow, AGoodFileBecomesADesktopOfThePicker) {
  TZVXComboBoxItem* picker = window->cbiEnvironment();
  EXPECT_EQ(picker->Strings.back(), TfrmZVXThemeExplorer::kOpenStyleFileLine);
  const std::string path = Write("mine.ini", "[Style]\nName = Mine\n[SysColors]\n15 = 203040\n");
  ASSERT_TRUE(window->LoadStyleFile(path)) << window->StyleError();
  EXPECT_TRUE(window->StyleError().empty());
  EXPECT_EQ(CurrentEnvironment().name, "Mine");
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0x20, 0x30, 0x40));
  EXPECT_EQ(picker->DisplayText(), "Mine");
  // Still last after the load, so the new desktop was added above the line that opens a file.
  EXPECT_EQ(picker->Strings.back(), TfrmZVXThemeExplorer::kOpenStyleFileLine);
  // Back to another desktop and to this one through the picker's lines.
  ASSERT_TRUE(window->ChooseEnvironment("Classic"));
  const auto& names = picker->Strings;
  const auto mine = std::find(names.begin(), names.end(), "Mine");
  ASSERT_NE(mine, names.end());
  // The index is worked out before the call, so the iterator is not needed if choosing changes the
  // list.
  picker->ChooseItem(int(mine - names.begin()));
  EXPECT_EQ(CurrentEnvironment().name, "Mine");
}

}  // namespace
}  // namespace zvx
