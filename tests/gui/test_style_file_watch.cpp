// SPDX-License-Identifier: MIT
// The style file in use is watched: a save applies it through the three
// passes of a system change, a broken save keeps the last good desktop and
// the message bar says why, and the files opened are remembered across runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "explorer/qt/ZVXSwitcher.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "tests/gui/GuiTestSupport.h"

namespace zvx {
namespace {

// Runs the explorer window against style files in a temporary folder and checks the desktop
// colours, preview pixels, message bar and recent files that result. StyleText and Save produce
// the files, and the fixture logs the code of each theme change in passes. Reloads arrive through
// the event loop, so the tests save, wait for the button face colour or a message, and only then
// check. The current environment and theme outlive a window, so SetUp fixes them before one is
// opened.
std::string StyleText(const char* face) {
  return std::string("[Style]\nName = Watched\n[SysColors]\n15 = ") + face + "\n";
}

// Writes `text` to `path` in place, or as editors that keep a backup do:
// a new file renamed over the old one.
bool Save(const QString& path, const std::string& text, bool replace) {
  // The temporary name is in the same folder, so the rename stays on one file system and the
  // watched path never holds a half-written file. Writing in place truncates it first, so for a
  // moment it may be read empty.
  const QString target = replace ? path + ".tmp" : path;
  QFile f(target);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  f.write(text.data(), qint64(text.size()));
  // Closing flushes QFile's buffer. Without it the rename could put an incomplete file in place.
  f.close();
  if (!replace) return true;
  // QFile::rename refuses a target that exists, while std::rename on POSIX replaces it in one step
  // and returns 0 on success. The path then names a different file from the one first watched.
  return std::rename(target.toLocal8Bit().constData(), path.toLocal8Bit().constData()) == 0;
}

class StyleFileWatch : public testing::ExplorerWindowTest {
 protected:
  void SetUp() override {
    ForgetLoadedEnvironments();
    SetEnvironment(Environment::Classic());
    SetCurrentTheme("Default");
    ASSERT_TRUE(OpenWindow(false));
    path = dir.filePath("watched.ini");
    // Set after the window is open, so passes holds only changes made by the test itself.
    recorder.OnThemeChange = [this](int code) { passes.push_back(code); };
  }
  void TearDown() override {
    // The handler writes to passes, which is declared after the recorder and so destroyed before
    // it. Clearing it first keeps a change during teardown from being recorded.
    recorder.OnThemeChange = nullptr;
    ExplorerWindowTest::TearDown();
    ForgetLoadedEnvironments();
  }
  // How many pixels of the preview list show `c`, once it has repainted.
  int PreviewPixels(COLORREF c) {
    TDrawListBox* list = window->DrawListBox();
    // repaint() paints at once, where update() would only queue it, so the surface read next shows
    // the present colours.
    list->viewport()->repaint();
    const Bitmap& s = list->Surface();
    // A COLORREF keeps red in its low byte, so RGB(0x20, 0x30, 0x40) is 0x403020 and must be
    // converted before comparing. The mask leaves the top byte out on both sides.
    const uint32_t want = ColorRefToPixel(c) & 0xFFFFFF;
    return int(std::count_if(s.Data(), s.Data() + size_t(s.Width()) * size_t(s.Height()),
                             [&](uint32_t p) { return (p & 0xFFFFFF) == want; }));
  }
  bool WaitForFace(COLORREF c) {
    // qWaitFor processes events while it waits, which lets file notifications and timers through.
    // It returns as soon as the colour matches, or false after 3000 ms.
    return QTest::qWaitFor([&] { return GetSysColor(COLOR_BTNFACE) == c; }, 3000);
  }
  QTemporaryDir dir;
  QString path;
  TZVXSwitcher recorder;  // records the passes of every change
  std::vector<int> passes;
};

TEST_F(StyleFileWatch, ASaveAppliesTheFileThroughTheThreePasses) {
  const COLORREF first = RGB(0x20, 0x30, 0x40);
  ASSERT_TRUE(Save(path, StyleText("203040"), false));
  ASSERT_TRUE(window->LoadStyleFile(path.toStdString())) << window->StyleError();
  EXPECT_EQ(window->WatchedStyleFile(), path.toStdString());
  EXPECT_GT(PreviewPixels(first), 0);
  // What the user had set up stays through the reloads.
  const std::string theme = window->Options().cbiThemes;

  struct Case {
    const char* how;
    bool replace;
    const char* face;
    COLORREF colour;
  };
  // Two renames in a row: the second is noticed only if the watch went on to the file that the
  // first one put in place.
  const Case cases[] = {
      {"rewritten in place", false, "405060", RGB(0x40, 0x50, 0x60)},
      {"replaced by a rename", true, "607080", RGB(0x60, 0x70, 0x80)},
      {"replaced again", true, "8090A0", RGB(0x80, 0x90, 0xA0)},
  };
  COLORREF before = first;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Emptied for each save, so a save that reloaded twice would leave six codes and fail the
    // comparison.
    passes.clear();
    ASSERT_TRUE(Save(path, StyleText(c.face), c.replace));
    ASSERT_TRUE(WaitForFace(c.colour));
    Flush();
    EXPECT_EQ(passes, (std::vector<int>{SCN_BEFORE, SCN_CHANGE, SCN_AFTER}));
    EXPECT_EQ(CurrentEnvironment().name, "Watched");
    EXPECT_GT(PreviewPixels(c.colour), 0);
    // No pixel of the previous colour may remain, which a partial repaint would leave behind.
    EXPECT_EQ(PreviewPixels(before), 0);
    EXPECT_EQ(window->Options().cbiThemes, theme);
    EXPECT_TRUE(window->MessageBar()->isHidden());
    before = c.colour;
  }
}

TEST_F(StyleFileWatch, ABrokenSaveKeepsTheLastGoodDesktopUntilTheNextGoodOne) {
  ASSERT_TRUE(Save(path, StyleText("203040"), false));
  ASSERT_TRUE(window->LoadStyleFile(path.toStdString())) << window->StyleError();
  struct Case {
    const char* what;
    std::string text;
    const char* line;  // in the message
  };
  // Lines count from 1, blank ones included. The unclosed [SysColors is the third line; in the
  // second text the empty fourth line pushes 40506G, whose G is no hex digit, to the fifth.
  const Case cases[] = {
      {"half written", "[Style]\nName = Watched\n[SysColors\n", ":3"},
      {"bad colour", "[Style]\nName = Watched\n[SysColors]\n\n15 = 40506G\n", ":5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    passes.clear();
    ASSERT_TRUE(Save(path, c.text, true));
    QLabel* bar = window->MessageBar();
    // Visibility alone is not enough: in the second round the bar may still show the first
    // message, with :3, so the wait also asks for the new line number.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isHidden() && bar->text().contains(c.line); }, 3000))
        << bar->text().toStdString();
    const std::string said = bar->text().toStdString();
    EXPECT_NE(said.find("watched.ini"), std::string::npos) << said;
    EXPECT_NE(said.find(c.line), std::string::npos) << said;
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->window(), window.get());  // in the window, not a dialog
    // A file that fails to parse must not start even the first pass.
    EXPECT_TRUE(passes.empty());
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0x20, 0x30, 0x40));
    EXPECT_GT(PreviewPixels(RGB(0x20, 0x30, 0x40)), 0);
    EXPECT_EQ(window->WatchedStyleFile(), path.toStdString());
  }
  ASSERT_TRUE(Save(path, StyleText("A0B0C0"), false));
  ASSERT_TRUE(WaitForFace(RGB(0xA0, 0xB0, 0xC0)));
  Flush();
  EXPECT_TRUE(window->MessageBar()->isHidden());
  EXPECT_GT(PreviewPixels(RGB(0xA0, 0xB0, 0xC0)), 0);
}

TEST_F(StyleFileWatch, F5ReadsTheFileAgainAndAnotherDesktopEndsTheWatch) {
  ASSERT_TRUE(Save(path, StyleText("203040"), false));
  ASSERT_TRUE(window->LoadStyleFile(path.toStdString())) << window->StyleError();
  ASSERT_TRUE(TfrmZVXThemeExplorer::KeysText().contains("F5"));
  ASSERT_TRUE(testing::ShowActive(window.get()));
  window->DrawListBox()->SetItemIndex(21);
  const int top = window->DrawListBox()->TopIndex();
  window->Inspector()->SetZoom(3);
  const ExplorerView view = window->Inspector()->View();
  // The file has not changed since it was loaded, so the passes that follow come from the key and
  // not from a save.
  passes.clear();
  QTest::keyClick(window.get(), Qt::Key_F5);
  Flush();
  EXPECT_EQ(passes, (std::vector<int>{SCN_BEFORE, SCN_CHANGE, SCN_AFTER}));
  EXPECT_EQ(window->Inspector()->Zoom(), 3);
  EXPECT_EQ(window->Inspector()->View(), view);
  EXPECT_EQ(window->DrawListBox()->ItemIndex(), 21);
  EXPECT_EQ(window->DrawListBox()->TopIndex(), top);

  ASSERT_TRUE(window->ChooseEnvironment("Olive"));
  EXPECT_TRUE(window->WatchedStyleFile().empty());
  ASSERT_TRUE(Save(path, StyleText("405060"), true));
  // That nothing happens cannot be waited for as a condition, so this outlasts the reload delay
  // three times over. A reload still pending would have run by then.
  QTest::qWait(3 * TfrmZVXThemeExplorer::kStyleReloadDelayMs);
  EXPECT_EQ(CurrentEnvironment().name, "Olive");
  // Chosen again from the picker, the file's desktop is watched again.
  ASSERT_TRUE(window->ChooseEnvironment("Watched"));
  EXPECT_EQ(window->WatchedStyleFile(), path.toStdString());
}

TEST_F(StyleFileWatch, TheFilesOpenedAndTheOneInUseComeBackAtTheNextStart) {
  const QString ini = dir.filePath("settings.ini");
  std::vector<std::string> opened;
  for (int i = 0; i < 7; ++i) {
    const QString p = dir.filePath(QString("style%1.ini").arg(i));
    ASSERT_TRUE(Save(p, "[Style]\nName = Style" + std::to_string(i) + "\n", false));
    ASSERT_TRUE(window->LoadStyleFile(p.toStdString())) << window->StyleError();
    // Newest first, as the window lists them: style6 at index 0, style4 at 2, style2 at 4.
    opened.insert(opened.begin(), p.toStdString());
  }
  opened.resize(TfrmZVXThemeExplorer::kMaxRecentStyleFiles);
  EXPECT_EQ(window->RecentStyleFiles(), opened);
  ASSERT_TRUE(window->LoadStyleFile(opened[2]));  // in use at quit
  {
    // The inner scope destroys the QSettings, which writes the ini file before the next window
    // reads it.
    QSettings settings(ini, QSettings::IniFormat);
    window->SaveSettings(settings);
  }
  window.reset();
  // Together with the closed window this imitates a new process: Style4 can come back only by
  // reading its file again.
  ForgetLoadedEnvironments();
  SetEnvironment(Environment::Classic());

  ASSERT_TRUE(OpenWindow(false));
  {
    QSettings settings(ini, QSettings::IniFormat);
    window->RestoreSettings(settings);
  }
  EXPECT_EQ(CurrentEnvironment().name, "Style4");
  EXPECT_EQ(window->WatchedStyleFile(), opened[2]);
  EXPECT_TRUE(window->MessageBar()->isHidden());
  std::vector<std::string> recent = opened;
  // Loading style4 again moved it to the front without a duplicate: 6, 5, 4, 3, 2 becomes 4, 6, 5,
  // 3, 2.
  std::rotate(recent.begin(), recent.begin() + 2, recent.begin() + 3);
  EXPECT_EQ(window->RecentStyleFiles(), recent);
  // The picker offers those not loaded as lines of their own, before the last line.
  const std::vector<std::string>& lines = window->cbiEnvironment()->Strings;
  EXPECT_EQ(lines.back(), TfrmZVXThemeExplorer::kOpenStyleFileLine);
  const auto line = std::find(lines.begin(), lines.end(), opened[4]);
  ASSERT_NE(line, lines.end());
  // The line is found by its path, since this file has not been loaded in this run. Choosing it
  // loads it, and the desktop then goes by the name inside, Style2.
  window->cbiEnvironment()->ChooseItem(int(line - lines.begin()));
  EXPECT_EQ(CurrentEnvironment().name, "Style2");
}

TEST_F(StyleFileWatch, ARememberedFileThatHasGoneIsSaidInTheWindow) {
  const QString ini = dir.filePath("settings.ini");
  const QString kept = dir.filePath("kept.ini");
  const QString gone = dir.filePath("gone.ini");
  ASSERT_TRUE(Save(kept, "[Style]\nName = Kept\n", false));
  ASSERT_TRUE(Save(gone, StyleText("203040"), false));
  ASSERT_TRUE(window->LoadStyleFile(kept.toStdString()));
  // Loaded last, so this is the file in use when the settings are saved.
  ASSERT_TRUE(window->LoadStyleFile(gone.toStdString()));
  {
    QSettings settings(ini, QSettings::IniFormat);
    window->SaveSettings(settings);
  }
  window.reset();
  ForgetLoadedEnvironments();
  SetEnvironment(Environment::Classic());
  // Removed only after the window has closed, so the loss is first met while restoring.
  ASSERT_TRUE(QFile::remove(gone));

  ASSERT_TRUE(OpenWindow(false));
  {
    QSettings settings(ini, QSettings::IniFormat);
    window->RestoreSettings(settings);
  }
  EXPECT_EQ(CurrentEnvironment().name, "Classic");
  QLabel* bar = window->MessageBar();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_NE(bar->text().toStdString().find("gone.ini"), std::string::npos) << bar->text().toStdString();
  // The missing file leaves the recent list, and the other one stays.
  EXPECT_EQ(window->RecentStyleFiles(), std::vector<std::string>{kept.toStdString()});
  // Put back, it applies and the message goes.
  ASSERT_TRUE(Save(gone, StyleText("405060"), true));
  // No load is asked for here, so the path must be watched even though restoring found no file
  // there.
  ASSERT_TRUE(WaitForFace(RGB(0x40, 0x50, 0x60)));
  Flush();
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(CurrentEnvironment().name, "Watched");
}

}  // namespace
}  // namespace zvx
