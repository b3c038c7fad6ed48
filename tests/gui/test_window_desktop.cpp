// SPDX-License-Identifier: MIT
// The window as a desktop program: keyboard traversal and shortcuts,
// mnemonics, type-ahead, the preview-height edit typed into as a user does,
// the splitter layout, settings, and the command line before the toolkit.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QPointer>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "explorer/qt/ExplorerCommandLine.h"
#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/platform/Environment.h"
#include "themes/ZVXThemeList.h"
#include "tests/gui/GuiTestSupport.h"

namespace zvx {
namespace {

// Each test here begins with a freshly opened window under the "Default" theme. The theme belongs
// to the whole process, so it is set before the window is built, and a theme left by an earlier
// test cannot leak in. Keys then go to a chosen widget or to the one Focus() reports, and the
// effects are read back from the window, its toolbar items and the current theme.
class DesktopWindow : public testing::ExplorerWindowTest {
 protected:
  void SetUp() override {
    SetCurrentTheme("Default");
    // A fatal failure in SetUp keeps GoogleTest from running the test body, which is why the tests
    // use `window` without a null check.
    ASSERT_TRUE(OpenWindow());
  }
  // Asked anew at each call, so a key sent after a Tab goes to the widget that Tab reached.
  QWidget* Focus() const { return QApplication::focusWidget(); }
};

// ---- Keyboard ---------------------------------------------------------------------------------------

TEST_F(DesktopWindow, FocusShowsAtStartOnTheThemeList) {
  // Nothing has been clicked or focused yet: opening the window must be enough to put the keyboard
  // here.
  EXPECT_EQ(Focus(), window->ZVXToolbar1());
  EXPECT_EQ(window->ZVXToolbar1()->SelectedItem(), window->cbiThemes());
  EXPECT_NE(window->ZVXToolbar1()->ItemInfoFor(*window->cbiThemes()).HoverKind, hkNone);
}

TEST_F(DesktopWindow, TabGoesThroughEveryControlAndTheToolbarItems) {
  TZVXToolbar* tb = window->ZVXToolbar1();
  // Through the toolbar's items in view, then out of it. The last ones do
  // not fit at this width: the chevron in their place opens them.
  std::vector<TZVXItem*> items;
  // Toolbar items are not widgets. While Tab walks through them the focus widget stays the
  // toolbar, and progress shows in SelectedItem() instead.
  for (TZVXItem* it : tb->ShownItems())
    if (it->Selectable()) items.push_back(it);
  // Fatal, because begin() + 3 and back() below need the items to be there.
  ASSERT_GE(items.size(), 4u);
  EXPECT_EQ(std::vector<TZVXItem*>(items.begin(), items.begin() + 3),
            (std::vector<TZVXItem*>{window->cbiThemes(), window->seiPreviewHeight(), window->ddiColor()}));
  EXPECT_EQ(items.back(), tb->Chevron());
  // Starts at 1, since items[0] is already selected when the window opens.
  for (size_t i = 1; i < items.size(); ++i) {
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(tb->SelectedItem(), items[i]) << i;
  }
  // One Tab past the last item hands focus to another widget and must also clear the toolbar's own
  // selection.
  QTest::keyClick(Focus(), Qt::Key_Tab);
  ASSERT_NE(Focus(), tb);
  EXPECT_EQ(tb->SelectedItem(), nullptr);
  // On through every focusable control of the first page and the list, and
  // back round to the toolbar's first item.
  std::set<QWidget*> seen;
  int steps = 0;
  // The limit of 200 steps turns a traversal that never comes back into a failed assertion below
  // instead of an endless loop.
  while (Focus() != tb && steps < 200) {
    // A spin box has the keyboard in its line edit.
    QWidget* f = Focus();
    // The spin box is recorded in place of its line edit, so that the set matches the page count
    // below, which leaves those inner edits out.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(f->parentWidget())) f = spin;
    seen.insert(f);
    QTest::keyClick(Focus(), Qt::Key_Tab);
    ++steps;
  }
  ASSERT_EQ(Focus(), tb);
  EXPECT_EQ(tb->SelectedItem(), window->cbiThemes());
  EXPECT_TRUE(seen.count(window->DrawListBox()));
  int pageControls = 0;
  // The expected controls are found from the widget tree, independently of the traversal: Tab must
  // be in the focus policy, and the widget must count as visible within the window.
  for (QWidget* w : window->PageControl1()->widget(0)->findChildren<QWidget*>())
    if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(window.get()) &&
        !qobject_cast<QAbstractSpinBox*>(w->parentWidget())) {
      ++pageControls;
      EXPECT_TRUE(seen.count(w)) << w->objectName().toStdString();
    }
  // 32 + 2 + 3 = 37. The fixed total keeps the loop above from passing merely because it found few
  // controls or none.
  EXPECT_EQ(pageControls, 37);  // 32 check boxes, 2 combos, 3 spin edits
  // Shift+Tab from the toolbar's first item leaves backwards; coming back
  // with Shift+Tab enters at its last item.
  QTest::keyClick(tb, Qt::Key_Backtab, Qt::ShiftModifier);
  // The preview list is the last stop of the ring, so going back from the toolbar's first item
  // lands on it, and one Tab returns.
  EXPECT_EQ(Focus(), window->DrawListBox());
  QTest::keyClick(Focus(), Qt::Key_Tab);
  EXPECT_EQ(tb->SelectedItem(), window->cbiThemes());
  // One press per item: all but the last walk to the final item, and the last one leaves. With 5
  // items, four presses reach the fifth and the next goes out.
  for (size_t i = 0; i < items.size(); ++i) QTest::keyClick(Focus(), Qt::Key_Tab);
  ASSERT_NE(Focus(), tb);
  QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focus(), tb);
  EXPECT_EQ(tb->SelectedItem(), tb->Chevron());
}

TEST_F(DesktopWindow, ShortcutsStepTheThemeQuitAndShowTheKeys) {
  const auto& names = window->cbiThemes()->Strings;
  const int start = window->cbiThemes()->ItemIndex;
  struct Case {
    QKeyCombination key;
    int step;
  };
  // The steps +1, -1, +1, -1 cancel out, so every target begins at the same theme and the index
  // after all three equals `start`.
  const Case cases[] = {{Qt::CTRL | Qt::Key_PageDown, 1}, {Qt::CTRL | Qt::Key_PageUp, -1},
                        {Qt::ALT | Qt::Key_Down, 1},      {Qt::ALT | Qt::Key_Up, -1}};
  // Three different widgets hold the focus in turn, as the shortcuts must work wherever the
  // keyboard is and not be swallowed by a tab bar or a list that uses arrows and page keys itself.
  QWidget* targets[] = {window->ZVXToolbar1(), window->PageControl1()->tabBar(), window->DrawListBox()};
  for (QWidget* target : targets) {
    target->setFocus();
    for (const Case& c : cases) {
      const int before = window->cbiThemes()->ItemIndex;
      QTest::keyClick(target, c.key.key(), c.key.keyboardModifiers());
      const int n = int(names.size());
      // The second + n is needed because % keeps the sign in C++. With n = 20, stepping back from
      // 0 gives -1 % 20 = -1, then 19; stepping on from 19 gives 20 % 20 = 0.
      const int expected = ((before + c.step) % n + n) % n;
      EXPECT_EQ(window->cbiThemes()->ItemIndex, expected) << target->metaObject()->className();
      // The combo's index and the theme in force are separate state and must move together.
      EXPECT_EQ(CurrentThemeName(), names[size_t(expected)]);
    }
  }
  EXPECT_EQ(window->cbiThemes()->ItemIndex, start);
  // From the first theme, previous wraps to the last.
  window->ChooseTheme(names.front());
  // Only the wrap at the front is forced here; the loop above meets it only if the starting theme
  // is the first.
  QTest::keyClick(window->DrawListBox(), Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(CurrentThemeName(), names.back());

  QTest::keyClick(window->DrawListBox(), Qt::Key_F1);
  // The help window is looked up after F1 and must exist before it is asked whether it is visible.
  ASSERT_NE(window->KeysHelp(), nullptr);
  EXPECT_TRUE(window->KeysHelp()->isVisible());
  for (const char* key : {"Ctrl+PageDown", "Alt+Down", "Ctrl+Q", "F1", "Tab", "Home"})
    EXPECT_TRUE(TfrmZVXThemeExplorer::KeysText().contains(key)) << key;
  window->KeysHelp()->close();

  QTest::keyClick(window->DrawListBox(), Qt::Key_Q, Qt::ControlModifier);
  // Lets pending events run, so that a close that was posted rather than done at once has taken
  // effect before the check.
  QApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
}

TEST_F(DesktopWindow, MnemonicsOnPagesAndLabelsAreUniqueAndWork) {
  QTabWidget* pages = window->PageControl1();
  std::set<QChar> pageLetters;
  // Gives the upper-case letter after the first '&': "&Edit" yields 'E' and "Wi&dth" yields 'D'.
  // Text without '&', or with it as the last character, yields a null QChar, which the callers
  // treat as a failure.
  auto letterOf = [](const QString& text) {
    const qsizetype at = text.indexOf('&');
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toUpper() : QChar();
  };
  // A first pass gathers the letters of all pages, since a page's letter has to work whichever
  // page is open and so must clash with no label on any of them.
  for (int i = 0; i < pages->count(); ++i) {
    const QChar c = letterOf(pages->tabText(i));
    ASSERT_FALSE(c.isNull()) << pages->tabText(i).toStdString();
    EXPECT_TRUE(pageLetters.insert(c).second) << pages->tabText(i).toStdString();
  }
  for (int i = 0; i < pages->count(); ++i) {
    // Each page starts from a fresh copy: labels on different pages may share a letter, because
    // only one page shows at a time, but none may repeat a page letter or a reserved one.
    std::set<QChar> letters = pageLetters;
    // Letters kept for use outside the pages; H, for one, is pressed at the end of this test to
    // reach the preview height.
    for (char reserved : std::string("THBKL")) letters.insert(QChar(reserved));
    for (QLabel* label : pages->widget(i)->findChildren<QLabel*>()) {
      // A label without a buddy has no control to pass the focus to, so its text needs no
      // mnemonic.
      if (!label->buddy()) continue;
      const QChar c = letterOf(label->text());
      ASSERT_FALSE(c.isNull()) << label->text().toStdString();
      // insert() reports false in `second` when the letter is already taken, which is how a
      // duplicate shows.
      EXPECT_TRUE(letters.insert(c).second) << label->text().toStdString();
    }
  }
  // Alt and a page's letter opens the page; a label's letter focuses its control.
  const QChar editLetter = letterOf(pages->tabText(1));
  // Qt's key codes for A to Z equal the upper-case character codes, so the letter can be cast to a
  // key. This is why letterOf upper-cases.
  QTest::keyClick(window->DrawListBox(), Qt::Key(editLetter.unicode()), Qt::AltModifier);
  EXPECT_EQ(pages->currentIndex(), 1);
  QLabel* label = nullptr;
  // text() returns a copy, so removing the '&' for the comparison leaves the label's mnemonic in
  // place.
  for (QLabel* l : pages->widget(1)->findChildren<QLabel*>())
    if (l->buddy() && l->text().remove('&') == "RightBtnWidth") label = l;
  ASSERT_NE(label, nullptr);
  // Page 1 has to be open by now, since the mnemonic of a label on a hidden page does not fire.
  QTest::keyClick(window->DrawListBox(), Qt::Key(letterOf(label->text()).unicode()), Qt::AltModifier);
  // A spin box passes the focus on to its inner line edit, so a focused descendant of the buddy
  // counts as well.
  EXPECT_TRUE(label->buddy()->hasFocus() || label->buddy()->isAncestorOf(Focus()));
  // The toolbar's labels: Alt+H selects the preview height.
  QTest::keyClick(Focus(), Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(Focus(), window->ZVXToolbar1());
  EXPECT_EQ(window->ZVXToolbar1()->SelectedItem(), window->seiPreviewHeight());
}

TEST_F(DesktopWindow, HomeEndAndTypeAheadInThePreviewList) {
  TDrawListBox* list = window->DrawListBox();
  list->setFocus();
  struct Step {
    const char* keys;
    int row;
  };
  // Rows: 5 PaintEditFrame, 6 PaintEditButton, 13 PaintMDIButton,
  // 14 PaintMenuItem, 15 PaintMenuItemFrame, 21 PaintStatusBar.
  const Step steps[] = {{"m", 13}, {"m", 14}, {"m", 15}, {"m", 13}, {"s", 18}};
  // A single letter is matched against the names without their leading "Paint". Repeating "m" goes
  // through rows 13, 14 and 15 and then wraps to 13, while "s" moves on to 18.
  for (const Step& s : steps) {
    // Waiting past the timeout makes the next key start a new search; sent sooner, it would be
    // added to the letters already typed. The extra 50 ms keeps the wait clear of the limit.
    QTest::qWait(TypeAhead::kTimeoutMs + 50);
    QTest::keyClicks(list, s.keys);
    EXPECT_EQ(list->ItemIndex(), s.row) << s.keys;
  }
  QTest::qWait(TypeAhead::kTimeoutMs + 50);
  // "edit" alone fits both rows 5 and 6, and the "b" settles it on PaintEditButton.
  QTest::keyClicks(list, "editb");  // typed together: one name
  EXPECT_EQ(list->ItemIndex(), 6);
  QTest::qWait(TypeAhead::kTimeoutMs + 50);
  QTest::keyClicks(list, "paintst");  // the full name works too
  EXPECT_EQ(list->ItemIndex(), 21);
  QTest::keyClick(list, Qt::Key_Home);
  EXPECT_EQ(list->ItemIndex(), 0);
  QTest::keyClick(list, Qt::Key_End);
  // Rows run from 0 to 21, so End must stop at 21.
  EXPECT_EQ(list->ItemIndex(), 21);
}

// ---- The preview-height edit, typed into as a user does ------------------------------------------

TEST_F(DesktopWindow, PreviewHeightTypedAsAUserDoes) {
  TZVXToolbar* tb = window->ZVXToolbar1();
  TZVXSpinEditItem* spin = window->seiPreviewHeight();
  // The rectangle is in toolbar coordinates, since the item has no widget of its own. That is also
  // why each click and key in this test is sent to `tb`.
  const TRect f = spin->FrameRect();
  const QPoint inText(f.Left + 6, (f.Top + f.Bottom) / 2);
  // A click into the text keeps it; Backspace takes one character.
  QTest::mouseClick(tb, Qt::LeftButton, {}, inText);
  // Had the click selected the whole text, the Backspace below would have emptied it. It must only
  // place the caret, so that 48 becomes 4.
  EXPECT_EQ(spin->DisplayText(), "48");
  EXPECT_TRUE(spin->Editing());
  QTest::keyClick(tb, Qt::Key_Backspace);
  EXPECT_EQ(spin->DisplayText(), "4");
  // "4" followed by "0" gives 40, but the value and the preview's row height take it only with
  // Return.
  QTest::keyClicks(tb, "0");
  QTest::keyClick(tb, Qt::Key_Return);
  EXPECT_EQ(spin->Value(), 40);
  EXPECT_EQ(window->DrawListBox()->ItemHeight(), 40);
  // Backspace on the value shown, without a click first.
  QTest::keyClick(tb, Qt::Key_Backspace);
  EXPECT_EQ(spin->DisplayText(), "4");
  // The first Backspace turned 40 into 4 and this one empties the text, so the keys below give 33
  // and not 433.
  QTest::keyClick(tb, Qt::Key_Backspace);
  QTest::keyClicks(tb, "33");
  EXPECT_EQ(spin->DisplayText(), "33");
  // Leaving the item takes the text (ExtendedAccept).
  QTest::keyClick(tb, Qt::Key_Tab);
  EXPECT_EQ(spin->Value(), 33);
  EXPECT_EQ(window->DrawListBox()->ItemHeight(), 33);
}

// ---- Layout -----------------------------------------------------------------------------------------

TEST_F(DesktopWindow, SplitterLayoutAndMinimumSize) {
  QSplitter* splitter = window->Splitter();
  ASSERT_NE(splitter, nullptr);
  // 369 + 232 = 601, the window's usual width: the two parts cover it with nothing set aside for
  // the handle.
  EXPECT_EQ(splitter->sizes(), QList<int>({369, 232}));
  // A wider and taller window gives the preview the width and the list the height.
  window->resize(1001, 753);
  QApplication::processEvents();
  // The 400 extra pixels all go to the second part, 232 + 400 = 632, while the options keep their
  // 369.
  EXPECT_EQ(splitter->sizes(), QList<int>({369, 632}));
  // The list below the view bar: the whole width and the height left.
  EXPECT_EQ(window->DrawListBox()->size(), QSize(624, 720 - window->Inspector()->ViewBar()->height()));
  // The splitter moves.
  splitter->setSizes({250, 751});
  QApplication::processEvents();
  // 751 less the same 8 pixels that separated 632 from 624 above, so the list follows the splitter
  // exactly.
  EXPECT_EQ(window->DrawListBox()->width(), 743);
  // The window keeps a minimum size at which the pages scroll instead of
  // being cut off.
  EXPECT_GE(window->minimumWidth(), 300);
  EXPECT_GE(window->minimumHeight(), 200);
  window->resize(1, 1);
  QApplication::processEvents();
  // A request for 1 x 1 is held at the minimum size, the tightest layout the window can take and
  // the one the next checks look at.
  EXPECT_EQ(window->size(), window->minimumSize());
  EXPECT_TRUE(window->OptionsScroll()->verticalScrollBar()->isVisible());
  EXPECT_GT(window->DrawListBox()->width(), 100);
  EXPECT_GT(window->DrawListBox()->height(), 100);
}

// ---- Settings ----------------------------------------------------------------------------------------

TEST_F(DesktopWindow, SettingsRoundTripAndDamagedValuesIgnored) {
  QTemporaryDir dir;
  const QString file = dir.filePath("settings.ini");
  {
    // The block ends this object's life before anything is read back, as QSettings writes its
    // pending values when it is destroyed.
    QSettings settings(file, QSettings::IniFormat);
    // The values chosen differ from those a new window starts with, such as 601 x 553, zoom 1 and
    // the Rows view, so a value that was not restored would show.
    window->ChooseTheme("OfficeXP");
    window->resize(800, 600);
    window->Splitter()->setSizes({300, 500});
    window->Inspector()->SetCompareWith("Eos@Olive");
    window->Inspector()->SetView(ExplorerView::Compare);
    window->Inspector()->SetZoom(3);
    window->Inspector()->SetFit(true);
    // Size and splitter changes settle while events are processed, and only then is the layout
    // worth saving. 300 + 500 fills the width of 800.
    QApplication::processEvents();
    window->SaveSettings(settings);
    EXPECT_EQ(settings.value("environment").toString(), "Classic");
  }
  SetEnvironment(Environment::Classic());
  SetCurrentTheme("Default");
  // Built after the process-wide environment and theme were reset, so what is read after
  // RestoreSettings comes from the file and not from the earlier window.
  window = std::make_unique<TfrmZVXThemeExplorer>();
  EXPECT_EQ(CurrentThemeName(), "Default");
  {
    QSettings settings(file, QSettings::IniFormat);
    // Restored before show(), so the window first appears with its saved size and splitter.
    window->RestoreSettings(settings);
  }
  window->show();
  QApplication::processEvents();
  EXPECT_EQ(CurrentThemeName(), "OfficeXP");
  EXPECT_EQ(window->cbiThemes()->DisplayText(), "OfficeXP");
  EXPECT_EQ(window->size(), QSize(800, 600));
  EXPECT_EQ(window->Splitter()->sizes(), QList<int>({300, 500}));
  EXPECT_EQ(window->Inspector()->View(), ExplorerView::Compare);
  EXPECT_EQ(window->Inspector()->Zoom(), 3);
  EXPECT_TRUE(window->Inspector()->Fit());
  EXPECT_EQ(window->Inspector()->CompareWith().Label(), "Eos@Olive");

  // Damaged or unknown values are ignored one by one; the rest is taken.
  {
    // These go into the same file, over the good values written above. Each one is bad in its own
    // way: unknown names, bytes that are no geometry, and a number that is not accepted as a zoom.
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue("theme", "NoSuchTheme");
    settings.setValue("environment", "Mars");
    settings.setValue("geometry", QByteArray("garbage"));
    settings.setValue("splitter", QByteArray("\x01\x02", 2));
    settings.setValue("view", "sideways");
    settings.setValue("zoom", "12");
    settings.setValue("compareWith", "Nope@Mars");
  }
  SetEnvironment(Environment::Classic());
  // OfficeXP was in force up to this point, so the "Default" expected below cannot be a mere
  // leftover.
  window = std::make_unique<TfrmZVXThemeExplorer>();
  {
    QSettings settings(file, QSettings::IniFormat);
    window->RestoreSettings(settings);
  }
  window->show();
  QApplication::processEvents();
  EXPECT_EQ(CurrentThemeName(), "Default");
  EXPECT_EQ(CurrentEnvironment().name, "Classic");
  // With the geometry refused, the window opens at its usual size, and 369 + 232 again fills that
  // width.
  EXPECT_EQ(window->size(), QSize(601, 553));
  EXPECT_EQ(window->Splitter()->sizes(), QList<int>({369, 232}));
  EXPECT_EQ(window->Inspector()->View(), ExplorerView::Rows);
  EXPECT_EQ(window->Inspector()->Zoom(), 1);
  EXPECT_EQ(window->Inspector()->CompareWith().Label(), "Default");
}

// ---- The program's command line -------------------------------------------------------------------

struct ProgramRun {
  // The exit code, or -1 if the program did not end normally. A crash therefore never passes for
  // one of the expected codes 0, 1 or 2.
  int status;
  QString out, err;
};

// Runs the program; `env` entries replace the inherited ones, an empty value
// removes the variable.
ProgramRun RunProgram(const QStringList& args, const QList<QPair<QString, QString>>& env = {}) {
  QProcess p;
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  // Set before the caller's entries are applied, so that a test can replace it or, with an empty
  // value, take it away.
  e.insert("QT_QPA_PLATFORM", "offscreen");
  // An unset variable and one set to nothing can mean different things to a program, hence
  // remove() rather than inserting an empty string.
  for (const auto& [k, v] : env)
    if (v.isEmpty())
      e.remove(k);
    else
      e.insert(k, v);
  p.setProcessEnvironment(e);
  // The arguments go to the program as a list with no shell between, so control bytes and spaces
  // arrive as written.
  p.start(ZVX_EXPLORER_BIN, args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
          QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(ExplorerProgramArgs, HelpAndVersionWithoutADisplay) {
  testing::GuiApp();
  // The empty values have RunProgram remove all three variables, including the offscreen platform
  // it sets by default. Help and version must therefore be answered before the toolkit looks for a
  // display.
  const QList<QPair<QString, QString>> noDisplay{
      {"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  const ProgramRun help = RunProgram({"--help"}, noDisplay);
  EXPECT_EQ(help.status, 0) << help.err.toStdString();
  EXPECT_TRUE(help.out.startsWith("usage: zvx-explorer")) << help.out.toStdString();
  for (const char* option : {"--theme", "--env", "--screenshot", "--defaults", "--version", "Exit status"})
    EXPECT_TRUE(help.out.contains(option)) << option;
  const ProgramRun version = RunProgram({"--version"}, noDisplay);
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.startsWith("zvx-explorer ")) << version.out.toStdString();
  // A single line break in all: the version is one line and nothing follows it.
  EXPECT_EQ(version.out.count('\n'), 1);
  // Without a display and without help: one line, status 1, no abort.
  const ProgramRun none = RunProgram({}, noDisplay);
  // Status 1 marks a failed start, apart from the 2 that wrong arguments give; an abort would come
  // back as -1.
  EXPECT_EQ(none.status, 1) << none.err.toStdString();
  // trimmed() drops the final line break, so any break still counted would mean a second line.
  EXPECT_EQ(none.err.trimmed().count('\n'), 0) << none.err.toStdString();
}

TEST(ExplorerProgramArgs, BadArgumentsBeforeAndForTheToolkit) {
  testing::GuiApp();
  struct Case {
    QStringList args;
    const char* says;  // part of the one line
  };
  // In the -style row and in the one with --screenshot first, the next word is itself an option.
  // It must not be swallowed as the value: otherwise the picture would be written to a file called
  // "--theme".
  const Case cases[] = {
      {{"--theme", "nope"}, "Aluminum, Athen"},  // the valid names are listed
      {{"--env", "Mars"}, "Classic"},
      {{"-platform", "nope"}, "platform"},
      {{"-style", "--screenshot", "f.png"}, "-style needs a value"},
      {{"-platform"}, "-platform needs a value"},
      {{"--screenshot", "--theme", "Default"}, "--screenshot needs a value"},
      {{"--theme", "a\x1b[2Jb"}, "\\x1B[2Jb"},  // control bytes escaped
  };
  for (const Case& c : cases) {
    const ProgramRun r = RunProgram(c.args);
    // Shared by all rows, whether the program or the toolkit owns the option: status 2 and one
    // line that begins with the program's name.
    EXPECT_EQ(r.status, 2) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("zvx-explorer: ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
  }
  // A toolkit option with its value is passed on: the screenshot is taken.
  QTemporaryDir dir;
  const QString shot = dir.filePath("s.png");
  // Both kinds of toolkit option are mixed with the program's own: -platform takes the next word,
  // while -reverse stands alone.
  const ProgramRun ok = RunProgram({"-platform", "offscreen", "--screenshot", shot, "-reverse"});
  EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
  EXPECT_TRUE(QFile::exists(shot));
}

TEST(ExplorerProgramArgs, ScreenshotNeitherReadsNorWritesSettings) {
  testing::GuiApp();
  QTemporaryDir config, out;
  // Both variables point to an empty folder, so the run cannot find the user's own settings and
  // anything it saved would turn up in that folder.
  const QList<QPair<QString, QString>> env{{"XDG_CONFIG_HOME", config.path()}, {"HOME", config.path()}};
  const ProgramRun clean = RunProgram({"--screenshot", out.filePath("clean.png")}, env);
  ASSERT_EQ(clean.status, 0) << clean.err.toStdString();
  EXPECT_TRUE(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  // Saved settings that would change the picture are not read.
  QDir(config.path()).mkpath("zvx");
  // The place where the program would look for its settings under the folder given in `env`.
  const QString file = config.filePath("zvx/zvx-explorer.conf");
  {
    QSettings saved(file, QSettings::IniFormat);
    saved.setValue("theme", "OfficeXP");
  }
  // Reads the bytes once the block above has written the file, to compare them after the run.
  const QByteArray before = [&] {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  const ProgramRun withSaved = RunProgram({"--screenshot", out.filePath("saved.png")}, env);
  ASSERT_EQ(withSaved.status, 0) << withSaved.err.toStdString();
  // Compares pixels. Had the saved OfficeXP theme been used, the second picture would differ from
  // the first.
  EXPECT_EQ(QImage(out.filePath("saved.png")), QImage(out.filePath("clean.png")));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
}

// Calls the parser directly, without starting the program, so its result can be checked field by
// field.
TEST(ExplorerCommandLineParse, ToolkitOptionsAndOurFlags) {
  std::string error;
  auto cl = ParseExplorerCommandLine({"-platform", "xcb", "--defaults", "-reverse", "--theme=Eos"}, error);
  // An empty result means the arguments were refused, and `error` then says why; the fields may be
  // read only after this check.
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->Defaults);
  EXPECT_EQ(*cl->Theme, "Eos");
  // The toolkit's words keep their order, and "xcb" stays behind its option. The program's own
  // flags are taken out, also in the joined form --theme=Eos.
  EXPECT_EQ(cl->ToolkitArgs, (std::vector<std::string>{"-platform", "xcb", "-reverse"}));
  cl = ParseExplorerCommandLine({"--version"}, error);
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->Version);
  // The line break becomes a backslash and an n, the backslash is doubled, and single quotes go
  // around the whole, so the result stays on one line.
  EXPECT_EQ(QuoteArgument("a\nb\\"), "'a\\nb\\\\'");
}

}  // namespace
}  // namespace zvx

namespace zvx {
namespace {

// ---- Popups kept on the screen ----------------------------------------------------------------------

TEST_F(DesktopWindow, ThemeListFlipsShrinksAndScrollsToStayOnTheScreen) {
  TZVXComboBoxItem* combo = window->cbiThemes();
  TZVXToolbar* tb = window->ZVXToolbar1();
  // The items are painted by the toolbar, so the click goes to `tb`, at the middle of the combo's
  // bounds.
  QTest::mouseClick(tb, Qt::LeftButton, {}, QPoint((combo->Bounds.Left + combo->Bounds.Right) / 2, 12));
  TZVXPopup* popup = combo->Popup();
  ASSERT_NE(popup, nullptr);
  const int n = popup->LineCount();
  ASSERT_EQ(n, int(combo->Strings.size()));
  // The whole popup, unshrunk, for a tall screen.
  const QRect item(100, 100, 100, 20);
  // Placement() takes the anchor and the screen as arguments, so screens that do not exist here
  // can be tried. Scrolls() and VisibleLineCount() then report on the latest call.
  const QRect full = popup->Placement(item, QRect(0, 0, 1920, 2000));
  ASSERT_FALSE(popup->Scrolls());
  // QRect::bottom() is the last row inside the rectangle: an item at 100 with height 20 ends at
  // 119, and the popup starts at 120.
  EXPECT_EQ(full.top(), item.bottom() + 1);
  const int h = full.height();
  struct Case {
    const char* what;
    QRect item, screen;
    bool above, scrolls;
  };
  // Some screens are derived from the full height h, so the rows hold however many themes there
  // are. With h = 400 the screen is 400 high: an item at 100 leaves 100 above and 280 below, and
  // one at 300 leaves 300 above and 80 below. Neither side takes 400, and the larger one wins.
  const Case cases[] = {
      {"room below", QRect(100, 100, 100, 20), QRect(0, 0, 1920, 2000), false, false},
      {"room above only", QRect(100, 1500, 100, 20), QRect(0, 0, 1920, 1600), true, false},
      {"room on neither side, more below", QRect(100, 100, 100, 20), QRect(0, 0, 1920, h / 2 + 200), false, true},
      {"room on neither side, more above", QRect(100, h / 2 + 100, 100, 20), QRect(0, 0, 1920, h / 2 + 200), true,
       true},
      {"a screen not at the origin", QRect(2100, 1000, 100, 20), QRect(1920, 900, 1024, 300), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect r = popup->Placement(c.item, c.screen);
    EXPECT_TRUE(c.screen.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_EQ(popup->Scrolls(), c.scrolls);
    if (c.above)
      EXPECT_EQ(r.bottom() + 1, c.item.top());
    else
      EXPECT_EQ(r.top(), c.item.bottom() + 1);
    // When shrunk, fewer lines show than exist and the scroll buttons get room; an empty rectangle
    // would mean that the button is not there.
    if (c.scrolls) {
      EXPECT_LT(popup->VisibleLineCount(), n);
      EXPECT_FALSE(popup->ScrollButtonRect(PSB_UP) == TRect{});
    }
  }

  // Shown on a small screen (the offscreen platform's 800 x 600): the list
  // scrolls; the keyboard reaches the last theme and the first again.
  popup->close();
  QApplication::processEvents();
  tb->setFocus();
  tb->Select(combo, false);
  QTest::keyClick(tb, Qt::Key_Down);
  // Fetched again, because the earlier pointer belongs to the popup that was closed.
  popup = combo->Popup();
  ASSERT_NE(popup, nullptr);
  const QRect avail = popup->screen()->availableGeometry();
  EXPECT_TRUE(avail.contains(popup->geometry()));
  // Depends on the screen the test runs on: where the whole list fits, there is nothing to scroll
  // and this part is passed over.
  if (popup->Scrolls()) {
    QTest::keyClick(popup, Qt::Key_End);
    EXPECT_EQ(popup->HotIndex(), n - 1);
    // The last line sits at the bottom with no gap after it: with 22 lines and 20 visible, the
    // first visible one is 2.
    EXPECT_EQ(popup->FirstVisibleLine() + popup->VisibleLineCount(), n);
    // A line scrolled out of view has an empty rectangle, so after End the last line has one and
    // the first has not.
    EXPECT_FALSE(popup->LineRect(n - 1) == TRect{});
    EXPECT_TRUE(popup->LineRect(0) == TRect{});
    QTest::keyClick(popup, Qt::Key_Home);
    EXPECT_EQ(popup->FirstVisibleLine(), 0);
    // The wheel scrolls; the page-scroll buttons are painted by the theme.
    QWheelEvent wheel(QPointF(10, 40), popup->mapToGlobal(QPointF(10, 40)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(popup, &wheel);
    // One wheel notch, 120 units, moves three lines but not past the end: with 22 lines and 20
    // visible it stops at 2.
    EXPECT_EQ(popup->FirstVisibleLine(), std::min(3, n - popup->VisibleLineCount()));
  }
  // Type-ahead: "w" names Whidbey, the only theme starting with W.
  QTest::keyClicks(popup, "w");
  EXPECT_EQ(combo->Strings[size_t(popup->HotIndex())], "Whidbey");
  // Type-ahead only moves the hot line; Return is what makes it the current theme.
  QTest::keyClick(popup, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(CurrentThemeName(), "Whidbey");
}

}  // namespace
}  // namespace zvx
