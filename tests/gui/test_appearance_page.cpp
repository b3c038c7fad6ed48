// SPDX-License-Identifier: MIT
// The page "Appearance": a colour typed or chosen and a switch toggled are
// applied live through the three passes of a system change, a bad value is
// refused without changing anything, Reset brings the desktop's own values
// back, another desktop drops the edits, and "Save as style file" writes a
// file that loads back to the same pixels. A style file given on the command
// line is watched like one opened from the picker.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

#include "explorer/qt/AppearancePage.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "explorer/qt/ZVXSwitcher.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Environment.h"
#include "tests/explorer/RecordingTheme.h"
#include "tests/gui/GuiTestSupport.h"

namespace zvx {
namespace {

class AppearancePage : public testing::ExplorerWindowTest {
 protected:
  void SetUp() override {
    ForgetLoadedEnvironments();
    SetEnvironment(Environment::Classic());
    SetCurrentTheme("Default");
    ASSERT_TRUE(OpenWindow(false));
    page = window->AppearancePage();
    ASSERT_NE(page, nullptr);
    listener.OnThemeChange = [this](int code) { passes.push_back(code); };
    // A theme of its own that writes down the system-change messages.
    SubscribeSysChange(&theme);
  }
  void TearDown() override {
    UnsubscribeSysChange(&theme);
    listener.OnThemeChange = nullptr;
    ExplorerWindowTest::TearDown();
    ForgetLoadedEnvironments();
  }
  // The codes of the system-change messages the recording theme received.
  std::vector<int> ThemeCodes() const {
    std::vector<int> codes;
    for (const TMessage& m : theme.messages)
      if (m.Msg == KM_SYSCHANGE) codes.push_back(int(m.WParam));
    return codes;
  }
  void ClearRecords() {
    passes.clear();
    theme.messages.clear();
  }
  // The preview list as it shows now.
  Bitmap Preview() {
    TDrawListBox* list = window->DrawListBox();
    list->viewport()->repaint();
    return list->Surface();
  }
  static bool SamePixels(const Bitmap& a, const Bitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if ((a.PixelAt(x, y) ^ b.PixelAt(x, y)) & 0xFFFFFF) return false;
    return true;
  }
  void Type(int index, const QString& text) {
    QLineEdit* edit = page->ColorEdit(index);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }

  TAppearancePage* page = nullptr;
  TZVXSwitcher listener;  // the framework's listeners: the passes of every change
  std::vector<int> passes;
  testing::RecordingTheme theme{"AppearanceProbe"};
};

const std::vector<int> kThreePasses{SCN_BEFORE, SCN_CHANGE, SCN_AFTER};

TEST_F(AppearancePage, IsAPageWithEveryColourAndSwitchNamed) {
  EXPECT_GE(window->PageControl1()->indexOf(page), 0);
  for (int i = 0; i < COLOR_COUNT; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(page->ColorEdit(i)->text().toStdString(), ColorText(GetSysColor(i)));
    EXPECT_EQ(page->Swatch(i)->accessibleDescription().toStdString(), ColorText(GetSysColor(i)));
  }
  EXPECT_EQ(page->ColorEdit(COLOR_BTNFACE)->accessibleName(), "15 COLOR_BTNFACE RRGGBB");
  // Every control of the page carries an accessible name.
  for (QWidget* w : page->findChildren<QWidget*>())
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)) {
      SCOPED_TRACE(w->objectName().toStdString());
      EXPECT_FALSE(w->accessibleName().isEmpty());
    }
}

TEST_F(AppearancePage, EachChangeIsAppliedLiveThroughTheThreePasses) {
  const COLORREF red = RGB(0xFF, 0, 0);
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> applied;  // the shared state the themes read
  };
  const Case cases[] = {
      {"button face typed", [&] { Type(COLOR_BTNFACE, "ff0000"); },
       [&] { return GetSysColor(COLOR_BTNFACE) == red; }},
      {"highlight chosen", [&] { page->ChooseColor(COLOR_HIGHLIGHT, RGB(0, 0x80, 0)); },
       [&] { return GetSysColor(COLOR_HIGHLIGHT) == RGB(0, 0x80, 0); }},
      {"flat menus on", [&] { page->SwitchBox(AppearanceSwitch::FlatMenus)->click(); },
       [&] { return FlatMenusActive; }},
      {"low colour on", [&] { page->SwitchBox(AppearanceSwitch::LowColor)->click(); },
       [&] { return LowColorDisplay && NoColorBlending; }},
      {"white button face on", [&] { page->SwitchBox(AppearanceSwitch::WhiteButtonFace)->click(); },
       [&] { return WhiteButtonFace && GetSysColor(COLOR_BTNFACE) == RGB(0xFF, 0xFF, 0xFF); }},
      {"gradient captions off", [&] { page->SwitchBox(AppearanceSwitch::GradientCaptions)->click(); },
       [&] { return !GetGradientCaptions(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRecords();
    const Bitmap before = Preview();
    c.change();
    Flush();
    EXPECT_TRUE(c.applied());
    EXPECT_EQ(ThemeCodes(), kThreePasses);
    EXPECT_EQ(passes, kThreePasses);
    EXPECT_TRUE(page->Model().HasEdits());
    EXPECT_TRUE(page->ResetButton()->isEnabled());
  }
  // The white face shows in its colour field too.
  EXPECT_EQ(page->ColorEdit(COLOR_BTNFACE)->text(), "FFFFFF");
}

TEST_F(AppearancePage, TheCurrentThemeRepaintsWithItsRebuiltPalette) {
  ASSERT_TRUE(window->ChooseTheme("OfficeXP"));
  Flush();
  const TColor viewBefore = CurrentTheme()->QueryViewColor(VT_TOOLBAR);
  const Bitmap before = Preview();
  Type(COLOR_BTNFACE, "336699");
  Flush();
  EXPECT_NE(ColorToRGB(CurrentTheme()->QueryViewColor(VT_TOOLBAR)), ColorToRGB(viewBefore));
  EXPECT_FALSE(SamePixels(before, Preview()));
}

TEST_F(AppearancePage, ATypedValueThatIsNoColourIsMarkedAndNotApplied) {
  struct Case {
    const char* text;
    bool valid;
    COLORREF colour;
  };
  const Case cases[] = {
      {"12345", false, 0},          {"GG0000", false, 0},          {"1234567", false, 0},
      {"", false, 0},               {"12 345", false, 0},          {"#00FF00", true, RGB(0, 0xFF, 0)},
      {" 0000ff ", true, RGB(0, 0, 0xFF)}, {"a1B2c3", true, RGB(0xA1, 0xB2, 0xC3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const COLORREF before = GetSysColor(COLOR_WINDOW);
    ClearRecords();
    // The whole value at once, as a paste gives it.
    page->ColorEdit(COLOR_WINDOW)->setText(c.text);
    page->TypeColor(COLOR_WINDOW, c.text);
    Flush();
    EXPECT_EQ(page->Invalid(COLOR_WINDOW), !c.valid);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), c.valid ? c.colour : before);
    if (!c.valid) {
      EXPECT_TRUE(passes.empty());
      EXPECT_EQ(page->ColorEdit(COLOR_WINDOW)->accessibleDescription(), "invalid: not applied");
    }
  }
  // Typed key by key, each prefix that is a colour is applied; one key more
  // is refused and the last colour stays.
  Type(COLOR_WINDOW, "1234567");
  EXPECT_TRUE(page->Invalid(COLOR_WINDOW));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(0x12, 0x34, 0x56));
  // Leaving a field with a bad value shows the colour in force again.
  Type(COLOR_WINDOW, "nope");
  ASSERT_TRUE(page->Invalid(COLOR_WINDOW));
  emit page->ColorEdit(COLOR_WINDOW)->editingFinished();
  EXPECT_FALSE(page->Invalid(COLOR_WINDOW));
  EXPECT_EQ(page->ColorEdit(COLOR_WINDOW)->text().toStdString(), ColorText(GetSysColor(COLOR_WINDOW)));
}

TEST_F(AppearancePage, ResetBringsBackTheDesktopsOwnValues) {
  ASSERT_TRUE(window->ChooseEnvironment("Blue"));
  Flush();
  const Environment blue = CurrentEnvironment();
  const Bitmap before = Preview();
  Type(COLOR_HIGHLIGHT, "FF8000");
  page->SwitchBox(AppearanceSwitch::FlatMenus)->click();
  page->SwitchBox(AppearanceSwitch::VisualStyles)->click();
  Type(COLOR_MENU, "bad");
  Flush();
  ASSERT_FALSE(VisualStylesActive);
  ClearRecords();
  page->ResetButton()->click();
  Flush();
  EXPECT_EQ(passes, kThreePasses);
  EXPECT_EQ(CurrentEnvironment().sysColors, blue.sysColors);
  EXPECT_EQ(CurrentEnvironment().flatMenus, blue.flatMenus);
  EXPECT_TRUE(VisualStylesActive);
  EXPECT_FALSE(page->Model().HasEdits());
  EXPECT_FALSE(page->ResetButton()->isEnabled());
  EXPECT_FALSE(page->Invalid(COLOR_MENU));
  EXPECT_EQ(page->ColorEdit(COLOR_HIGHLIGHT)->text().toStdString(), ColorText(blue.sysColors[COLOR_HIGHLIGHT]));
  EXPECT_TRUE(page->SwitchBox(AppearanceSwitch::VisualStyles)->isChecked());
  EXPECT_TRUE(SamePixels(before, Preview()));
}

TEST_F(AppearancePage, AnotherDesktopDropsTheEdits) {
  Type(COLOR_BTNFACE, "FF0000");
  Flush();
  ASSERT_TRUE(page->Model().HasEdits());
  // Visual styles can only be switched on a desktop that has a style.
  EXPECT_FALSE(page->SwitchBox(AppearanceSwitch::VisualStyles)->isEnabled());
  ASSERT_TRUE(window->ChooseEnvironment("Blue"));
  Flush();
  EXPECT_FALSE(page->Model().HasEdits());
  EXPECT_EQ(page->Model().Base().name, "Blue");
  EXPECT_TRUE(page->SwitchBox(AppearanceSwitch::VisualStyles)->isEnabled());
  EXPECT_EQ(page->ColorEdit(COLOR_BTNFACE)->text().toStdString(), ColorText(GetSysColor(COLOR_BTNFACE)));
  ASSERT_TRUE(window->ChooseEnvironment("Classic"));
  Flush();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), Environment::Classic().sysColors[COLOR_BTNFACE]);
  EXPECT_EQ(page->ColorEdit(COLOR_BTNFACE)->text().toStdString(),
            ColorText(Environment::Classic().sysColors[COLOR_BTNFACE]));
}

TEST_F(AppearancePage, ASavedStyleFileLoadsBackToTheSamePixels) {
  QTemporaryDir dir;
  struct Case {
    const char* desktop;
    const char* file;
    std::function<void()> edit;
  };
  const Case cases[] = {
      {"Classic", "mine.ini",
       [&] {
         Type(COLOR_BTNFACE, "C0D0E0");
         page->SwitchBox(AppearanceSwitch::GradientCaptions)->click();
       }},
      {"Blue", "blue-edited.ini",
       [&] {
         Type(COLOR_HIGHLIGHT, "804020");
         page->SwitchBox(AppearanceSwitch::FlatMenus)->click();
       }},
      {"Silver", "silver-classic.ini", [&] { page->SwitchBox(AppearanceSwitch::VisualStyles)->click(); }},
      {"Classic", "low.ini", [&] { page->SwitchBox(AppearanceSwitch::LowColor)->click(); }},
      {"HighContrast", "Olive.ini", [&] { page->SwitchBox(AppearanceSwitch::WhiteButtonFace)->click(); }},
  };
  for (const char* themeName : {"Default", "Office2003"}) {
    ASSERT_TRUE(window->ChooseTheme(themeName));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(themeName) + " on " + c.desktop + " as " + c.file);
      ASSERT_TRUE(window->ChooseEnvironment(c.desktop));
      Flush();
      c.edit();
      Flush();
      const Bitmap edited = Preview();
      const std::string path = dir.filePath(c.file).toStdString();
      ASSERT_TRUE(page->SaveTo(path)) << page->Status()->text().toStdString();
      // Back to the desktop's own look, then the saved file as a desktop.
      page->Reset();
      Flush();
      ASSERT_TRUE(window->LoadStyleFile(path)) << window->StyleError();
      Flush();
      EXPECT_TRUE(SamePixels(edited, Preview()));
      EXPECT_FALSE(page->Model().HasEdits());
    }
  }
}

TEST_F(AppearancePage, SavingRefusesAPlaceThatCannotTakeAFile) {
  QTemporaryDir dir;
  Type(COLOR_BTNFACE, "010203");
  EXPECT_FALSE(page->SaveTo(dir.path().toStdString()));
  EXPECT_TRUE(page->Status()->text().startsWith("Cannot save the style file: "));
  EXPECT_FALSE(page->SaveTo(dir.filePath("missing/x.ini").toStdString()));
}

// ---- A style file given on the command line -------------------------------------------------

class CommandLineStyleFile : public testing::ExplorerWindowTest {
 protected:
  void TearDown() override {
    ExplorerWindowTest::TearDown();
    ForgetLoadedEnvironments();
  }
  static bool Write(const QString& path, const char* face) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const std::string text = std::string("[Style]\nName = FromCommandLine\n[SysColors]\n15 = ") + face + "\n";
    return f.write(text.data(), qint64(text.size())) == qint64(text.size());
  }
  static bool WaitForFace(COLORREF c) {
    return QTest::qWaitFor([&] { return GetSysColor(COLOR_BTNFACE) == c; }, 3000);
  }
};

TEST_F(CommandLineStyleFile, IsWatchedLikeOneOpenedFromThePicker) {
  QTemporaryDir dir;
  const QString path = dir.filePath("cl.ini");
  ASSERT_TRUE(Write(path, "102030"));
  struct Case {
    const char* what;
    bool chosen;  // no other desktop named: the file's desktop is in use
  };
  for (const Case c : {Case{"in use", true}, Case{"named another desktop", false}}) {
    SCOPED_TRACE(c.what);
    ForgetLoadedEnvironments();
    ASSERT_TRUE(Write(path, "102030"));
    // What the program does before the window: load the file, choose its desktop.
    std::string error;
    const std::string name = LoadStyleEnvironment(path.toStdString(), &error);
    ASSERT_EQ(name, "FromCommandLine") << error;
    ASSERT_TRUE(SwitchEnvironment(c.chosen ? name : "Classic", &error)) << error;
    ASSERT_TRUE(OpenWindow(false));
    window->AdoptStyleFile(path.toStdString(), name);
    EXPECT_EQ(window->RecentStyleFiles().front(), path.toStdString());
    if (!c.chosen) {
      EXPECT_EQ(window->WatchedStyleFile(), "");
      ASSERT_TRUE(window->ChooseEnvironment(name));
    }
    EXPECT_EQ(window->WatchedStyleFile(), path.toStdString());
    ASSERT_TRUE(Write(path, "405060"));
    EXPECT_TRUE(WaitForFace(RGB(0x40, 0x50, 0x60)));
    window.reset();
    SetEnvironment(Environment::Classic());
  }
}

}  // namespace
}  // namespace zvx
