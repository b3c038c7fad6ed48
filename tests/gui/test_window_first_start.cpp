// SPDX-License-Identifier: MIT
// The window's first minutes: it fits the screen at any size and scale, the
// keys keep their standard meanings where they have one, a popup follows its
// window, and the settings survive a one-off start from the defaults.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "explorer/qt/ZVXToolbarDetail.h"
#include "tests/gui/GuiTestSupport.h"

namespace zvx {
namespace {

TEST(WindowPlacement, FitsTheFreeAreaFrameIncluded) {
  // Left 4, top 30, right 4 and bottom 4, so the frame adds 8 to the width and 34 to the height.
  // FitWindowToScreen returns the inner rectangle, but the outer one is what has to fit.
  const QMargins frame(4, 30, 4, 4);
  // Saved positions are those of the frame's corner: (100, 50) puts the inner area at (104, 80).
  // From (900, 700), a 400 x 300 window is pulled back to 800 - 408 + 4 = 396 and 600 - 334 + 30 =
  // 296.
  const QPoint offLeftTop(-300, -200), inside(100, 50), offRightBottom(900, 700);
  const struct {
    const char* what;
    QSize size;
    QRect avail;
    // Null means there is no saved position, and the window is centred. On 800 x 600 the outer
    // size is 609 x 587, which leaves 95 and 6 at the left and top, so the inner area starts at 99
    // and 36.
    const QPoint* at;
    QRect expected;
  } cases[] = {
      {"fits: centred", {601, 553}, {0, 0, 800, 600}, nullptr, {99, 36, 601, 553}},
      {"1280x800 at scale 2: shrunk", {601, 553}, {0, 0, 640, 400}, nullptr, {19, 30, 601, 366}},
      {"screen not at the origin", {601, 553}, {1280, 100, 640, 400}, nullptr, {1299, 130, 601, 366}},
      {"restored above and left of the screen", {400, 300}, {0, 0, 800, 600}, &offLeftTop, {4, 30, 400, 300}},
      {"restored inside: kept", {400, 300}, {0, 0, 800, 600}, &inside, {104, 80, 400, 300}},
      {"restored beyond the right and bottom", {400, 300}, {0, 0, 800, 600}, &offRightBottom, {396, 296, 400, 300}},
      {"restored larger than the screen", {1500, 1200}, {0, 0, 800, 600}, &offLeftTop, {4, 30, 792, 566}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect got = FitWindowToScreen(c.size, frame, c.avail, c.at);
    EXPECT_EQ(got, c.expected);
    // Adding the margins back gives the outer rectangle, and this holds for every row whatever its
    // expected numbers.
    EXPECT_TRUE(c.avail.contains(got.marginsAdded(frame)));
  }
}

// The program on an offscreen screen of a set size and scale: the window it
// shows is never larger than the screen.
TEST(WindowPlacement, ProgramFitsSmallAndScaledScreens) {
  testing::GuiApp();
  QTemporaryDir dir;
  const struct {
    int width, height;
    const char* scale;
  } screens[] = {{1280, 800, "2"}, {1280, 800, "1.5"}, {500, 400, "1"}, {1280, 1024, "1"}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " at " + s.scale);
    const QString config = dir.filePath("screen.json");
    QFile f(config);
    // The same file is rewritten for each screen, so the earlier contents have to be cut off.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The screen's own ratio stays 1, so scaling comes from QT_SCALE_FACTOR alone. 1280 x 800 at
    // scale 2 leaves 640 x 400 logical pixels, the shrunk case of the test above.
    f.write(QString(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1, "height": %2,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                .arg(s.width)
                .arg(s.height)
                .toUtf8());
    // Closing writes the buffered text out before the program reads it.
    f.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    env.insert("QT_SCALE_FACTOR", s.scale);
    p.setProcessEnvironment(env);
    const QString shot = dir.filePath("shot.png");
    // Removes the picture of the previous screen, which could otherwise pass for this run's
    // result.
    QFile::remove(shot);
    p.start(ZVX_EXPLORER_BIN, {"--screenshot", shot});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage img(shot);
    ASSERT_FALSE(img.isNull());
    // The screenshot is in device pixels, as is the screen.
    EXPECT_LE(img.width(), s.width);
    EXPECT_LE(img.height(), s.height);
    // Only the 1280 x 1024 screen gets here. On the others the test asks only that the picture be
    // no larger than the screen.
    if (s.height >= 1024) {
      EXPECT_EQ(img.size(), QSize(601, 553));  // room to spare: the usual size
    }
  }
}

// Environment and theme are both process-wide, so both are set before the window opens. Tests that
// need a second start replace `window` with a new object, which begins without any saved settings
// until RestoreSettings is called.
class FirstStart : public testing::ExplorerWindowTest {
 protected:
  void SetUp() override {
    SetEnvironment(Environment::Classic());
    SetCurrentTheme("Default");
    ASSERT_TRUE(OpenWindow());
  }
};

TEST_F(FirstStart, RestoredGeometryIsKeptOnTheScreen) {
  const QRect avail = window->screen()->availableGeometry();
  QTemporaryDir dir;
  const QString file = dir.filePath("s.ini");
  {
    QSettings settings(file, QSettings::IniFormat);
    // Wrong in both ways at once: the corner lies near the bottom right of the screen, and the
    // size exceeds it by 300 x 200.
    window->setGeometry(avail.right() - 50, avail.bottom() - 40, avail.width() + 300, avail.height() + 200);
    window->SaveSettings(settings);
  }
  window = std::make_unique<TfrmZVXThemeExplorer>();
  {
    QSettings settings(file, QSettings::IniFormat);
    window->RestoreSettings(settings);
  }
  window->show();
  QApplication::processEvents();
  // No larger than the screen, with the caption bar's corner on it (a
  // restored size is taken as saved where it fits, frame aside).
  const QRect g = window->geometry(), f = window->frameGeometry();
  // The size is checked without the frame, the position below with it, since the caption is what
  // the user needs in order to move the window.
  EXPECT_LE(g.width(), avail.width());
  EXPECT_LE(g.height(), avail.height());
  EXPECT_TRUE(avail.contains(f.topLeft())) << f.x() << "," << f.y();
}

// Started from the defaults, the window keeps the saved settings as they
// were; started from them, it writes its changes back.
TEST_F(FirstStart, DefaultsStartLeavesSavedSettings) {
  QTemporaryDir dir;
  const QString file = dir.filePath("s.ini");
  {
    QSettings settings(file, QSettings::IniFormat);
    window->ChooseTheme("Eos");
    window->SaveSettings(settings);  // nothing saved yet: written
  }
  EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("theme").toString(), "Eos");
  // --defaults: no restore; what it changes stays in this run.
  window = std::make_unique<TfrmZVXThemeExplorer>();
  window->ChooseTheme("Xito");
  // A second change besides the theme, to show that the whole save is held back and not just one
  // value.
  window->Inspector()->SetZoom(4);
  {
    QSettings settings(file, QSettings::IniFormat);
    // The file now holds settings that this window never restored, so the same call that wrote
    // them above leaves them alone.
    window->SaveSettings(settings);
  }
  QSettings kept(file, QSettings::IniFormat);
  EXPECT_EQ(kept.value("theme").toString(), "Eos");
  // 1 is the zoom of the first window, saved together with "Eos"; the 4 set since then must not be
  // here.
  EXPECT_EQ(kept.value("zoom").toInt(), 1);
  // An ordinary start takes them and writes its changes back.
  window = std::make_unique<TfrmZVXThemeExplorer>();
  {
    QSettings settings(file, QSettings::IniFormat);
    window->RestoreSettings(settings);
    // Having restored the file, this window may write to it, so the change to "Xito" below does
    // reach it.
    EXPECT_EQ(window->Options().cbiThemes, "Eos");
    window->ChooseTheme("Xito");
    window->SaveSettings(settings);
  }
  EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("theme").toString(), "Xito");
}

TEST_F(FirstStart, ExportProposesADescriptiveNameAndRemembersTheFolder) {
  TInspector* inspector = window->Inspector();
  // The name is made up of theme, environment, view and zoom. All four are changed below, and each
  // must show in the new name.
  EXPECT_EQ(inspector->ExportFileName(), "Default-Classic-rows-1x.png");
  ASSERT_TRUE(window->ChooseTheme("NewOfficeAdaptive"));
  ASSERT_TRUE(window->ChooseEnvironment("Olive"));
  inspector->SetView(ExplorerView::States);
  inspector->SetZoom(3);
  EXPECT_EQ(inspector->ExportFileName(), "NewOfficeAdaptive-Olive-states-3x.png");
  // The folder goes with the settings.
  QTemporaryDir dir;
  // The folder is kept by the inspector, and SaveSettings on the window has to carry it along.
  inspector->SetExportFolder(dir.path());
  {
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    window->SaveSettings(settings);
  }
  window = std::make_unique<TfrmZVXThemeExplorer>();
  QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
  window->RestoreSettings(settings);
  EXPECT_EQ(window->Inspector()->ExportFolder(), dir.path());
}

TEST_F(FirstStart, LongThemeNamesShowWhole) {
  TZVXComboBoxItem* combo = window->cbiThemes();
  const TRect frame = combo->FrameRect();
  const int fw = toolbar_detail::Metric(IMT_EDIT_FRAME_WIDTH, 1), mh = toolbar_detail::Metric(IMT_EDIT_TEXT_MARGIN_H, 2);
  // What is left for text once the frame and margin on both sides and the button are taken off. A
  // frame of 1 and a margin of 2, for example, cost 2 * (1 + 2) = 6 pixels plus the button.
  const int room = frame.Right - frame.Left - 2 * (fw + mh) - combo->ButtonWidth();
  for (const std::string& name : combo->Strings) EXPECT_LE(toolbar_detail::TextWidthOf(name), room) << name;
}

TEST_F(FirstStart, PopupClosesWhenItsWindowMoves) {
  TZVXComboBoxItem* combo = window->cbiThemes();
  combo->DropDown(false);
  Flush();
  // Makes sure that the popup was open, or the check after the move would prove nothing.
  ASSERT_TRUE(combo->PopupOpen());
  window->move(window->pos() + QPoint(20, 10));
  Flush();
  EXPECT_FALSE(combo->PopupOpen());
}

TEST_F(FirstStart, AltArrowsOpenACombosListElsewhereStepTheTheme) {
  auto* view = window->findChild<QComboBox*>("cbView");
  ASSERT_NE(view, nullptr);
  view->setFocus();
  Flush();
  // The key's meaning depends on the focus, so the test stops here if the combo did not get it.
  ASSERT_EQ(QApplication::focusWidget(), view);
  const std::string theme = window->Options().cbiThemes;
  QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
  Flush();
  // The combo takes Alt+Down for itself before the window's shortcut for the next theme can act on
  // it.
  EXPECT_EQ(window->Options().cbiThemes, theme);
  EXPECT_TRUE(view->view()->isVisible());
  // The open list is closed first, so that the keyboard is free to go to the preview.
  view->hidePopup();
  Flush();
  // In the preview: the next theme.
  window->DrawListBox()->setFocus();
  Flush();
  QTest::keyClick(window->DrawListBox(), Qt::Key_Down, Qt::AltModifier);
  Flush();
  EXPECT_NE(window->Options().cbiThemes, theme);
}

TEST_F(FirstStart, AltLGivesTheKeyboardToTheShownPreviewAndKeysScrollIt) {
  QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
  Flush();
  EXPECT_EQ(QApplication::focusWidget(), window->DrawListBox());
  // At zoom 1 the preview is the list; above that a zoom view takes its place, and the same Alt+L
  // has to follow the change.
  window->Inspector()->SetZoom(4);
  Flush();
  QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
  Flush();
  TZoomView* zoom = window->Inspector()->ViewWidget();
  ASSERT_EQ(QApplication::focusWidget(), zoom);
  // At zoom 4 the picture is larger than the view both ways, so the bars have room to move. Only
  // the direction is checked, not the distance.
  const int top = zoom->verticalScrollBar()->value();
  QTest::keyClick(zoom, Qt::Key_PageDown);
  EXPECT_GT(zoom->verticalScrollBar()->value(), top);
  const int left = zoom->horizontalScrollBar()->value();
  QTest::keyClick(zoom, Qt::Key_Right);
  EXPECT_GT(zoom->horizontalScrollBar()->value(), left);
}

TEST_F(FirstStart, FocusInThePreviewLeavesNoHighlightInTheToolbar) {
  TZVXToolbar* tb = window->ZVXToolbar1();
  ASSERT_EQ(QApplication::focusWidget(), tb);
  ASSERT_NE(tb->SelectedItem(), nullptr);
  // Alt+L, a click and Tab alike: one focus shows, in the preview.
  const std::function<void()> ways[] = {
      [&] { QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier); },
      [&] { QTest::mouseClick(window->DrawListBox()->viewport(), Qt::LeftButton, {}, QPoint(20, 20)); },
      [&] {
        // The export button is the stop just before the preview, so a single Tab from it is
        // enough.
        window->findChild<QWidget*>("btnExport")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      },
  };
  for (size_t i = 0; i < std::size(ways); ++i) {
    SCOPED_TRACE(i);
    // Each way starts with the theme list selected again. Without this the second and third would
    // find the selection already gone and pass without doing anything.
    QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier);
    ASSERT_EQ(tb->SelectedItem(), window->cbiThemes());
    ways[i]();
    Flush();
    EXPECT_EQ(QApplication::focusWidget(), window->DrawListBox());
    EXPECT_EQ(tb->SelectedItem(), nullptr);
    // The selection and the painted highlight are checked separately, since a cleared selection
    // could still leave the item drawn as hot.
    EXPECT_EQ(tb->ItemInfoFor(*window->cbiThemes()).HoverKind, hkNone);
  }
  // With a zoomed view, Tab from the bar above it reaches the view.
  window->Inspector()->SetZoom(2);
  Flush();
  window->findChild<QWidget*>("btnExport")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window->Inspector()->ViewWidget());
}

TEST_F(FirstStart, TheKeysListIsTheTableThatBindsThem) {
  const QString text = TfrmZVXThemeExplorer::KeysText();
  const auto& table = TfrmZVXThemeExplorer::KeyTable();
  // Each table entry gives one line that ends in a line break, so equal counts mean that the text
  // has no line without an entry.
  EXPECT_EQ(text.count('\n'), qsizetype(table.size()));
  // Direct children only, so each shortcut is counted for the widget that owns it and not again
  // for the window above.
  const QList<QShortcut*> windowKeys = window->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly);
  const QList<QShortcut*> viewKeys =
      window->Inspector()->ViewWidget()->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly);
  int bound = 0;
  for (const auto& k : table) {
    const QString line = TfrmZVXThemeExplorer::KeyText(k) + ": " + QString::fromUtf8(k.action) + "\n";
    EXPECT_TRUE(text.contains(line)) << line.toStdString();
    for (const QKeySequence& seq : k.keys) {
      SCOPED_TRACE(seq.toString().toStdString());
      // Counts key sequences, not entries, as one entry may have several. The total is compared
      // with the shortcuts that exist.
      ++bound;
      const auto& owners = k.scope == TfrmZVXThemeExplorer::KeyScope::Picture ? viewKeys : windowKeys;
      // Exactly one: with none the listed key does nothing, and with two on the same owner Qt
      // finds the key ambiguous and triggers neither action normally.
      EXPECT_EQ(std::count_if(owners.begin(), owners.end(), [&](QShortcut* s) { return s->key() == seq; }), 1);
    }
  }
  // Nothing is bound that the list does not name.
  EXPECT_EQ(windowKeys.size() + viewKeys.size(), bound);
  for (const char* key : {"Ctrl+PageDown", "Alt+L", "Enter", "Ctrl+C", "Ctrl+9", "Ctrl+S", "F1"})
    EXPECT_TRUE(text.contains(key)) << key;
}

TEST_F(FirstStart, WindowCarriesTheProgramsIcon) {
  EXPECT_FALSE(window->windowIcon().isNull());
  // Desktops that look up a window's icon through its desktop entry need this name, so the icon
  // set on the window is not enough there.
  EXPECT_EQ(QGuiApplication::desktopFileName(), "zvx-theme-explorer");
}

}  // namespace
}  // namespace zvx
