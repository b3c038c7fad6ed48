// SPDX-License-Identifier: MIT
// The toolbar's overflow: items that do not fit go behind a chevron painted
// by the theme, whose popup lists them and does what they do, with the mouse
// and with the keyboard; a wide window shows every item and no chevron.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/platform/Environment.h"
#include "tests/explorer/RecordingTheme.h"
#include "themes/ZVXThemeList.h"
#include "tests/gui/GuiTestSupport.h"

namespace zvx {
namespace {

testing::RecordingTheme* chevronRecorder = nullptr;

class ToolbarOverflow : public testing::ExplorerWindowTest {
 protected:
  static void SetUpTestSuite() {
    ExplorerWindowTest::SetUpTestSuite();
    testing::RegisterRecordingTheme("ChevronRecorder", &chevronRecorder);
  }
  void SetUp() override {
    SetEnvironment(Environment::Classic());
    SetCurrentTheme("Default");
    ASSERT_TRUE(OpenWindow());
    tb = window->ZVXToolbar1();
    chevron = tb->Chevron();
  }
  // The index of the chevron popup's line whose text starts with `text`.
  static int LineStarting(TZVXPopup* popup, const QString& text) {
    for (int i = 0; i < popup->LineCount(); ++i)
      if (popup->LineName(i).startsWith(text)) return i;
    return -1;
  }
  TZVXToolbar* tb = nullptr;
  TZVXChevronItem* chevron = nullptr;
};

TEST_F(ToolbarOverflow, DefaultWidthPutsTheLastItemsBehindTheChevron) {
  TZVXComboBoxItem* env = window->cbiEnvironment();
  ASSERT_FALSE(chevron->Hidden);
  EXPECT_TRUE(env->Hidden);
  // What shows lies whole in the client area, left of the chevron, which
  // ends at the client area's right edge.
  const TRect client = tb->ClientRect();
  const std::vector<TZVXItem*> shown = tb->ShownItems();
  ASSERT_EQ(shown.back(), chevron);
  for (TZVXItem* it : shown) {
    SCOPED_TRACE(it->Name());
    EXPECT_GE(it->Bounds.Left, client.Left);
    EXPECT_LE(it->Bounds.Right, client.Right);
    EXPECT_LT(it->Bounds.Left, it->Bounds.Right);
    if (it != chevron) {
      EXPECT_LE(it->Bounds.Right, chevron->Bounds.Left);
    }
  }
  EXPECT_LE(chevron->Bounds.Right, client.Right);
  EXPECT_GE(chevron->Bounds.Right, client.Right - 4);
  // Behind it: the items that did not fit, a label going with its item.
  const std::vector<TZVXItem*> hidden = tb->OverflowItems();
  EXPECT_NE(std::find(hidden.begin(), hidden.end(), env), hidden.end());
  EXPECT_NE(std::find(hidden.begin(), hidden.end(), tb->FindItem("ZVXLabelItemEnv")), hidden.end());
  for (TZVXItem* it : hidden) EXPECT_EQ(std::find(shown.begin(), shown.end(), it), shown.end()) << it->Name();
  // The last thing shown before the chevron is never a label or separator.
  const TZVXItem* last = shown[shown.size() - 2];
  EXPECT_TRUE(last->Selectable()) << last->Name();
  // Selecting a hidden item (as its shortcut does) selects the chevron.
  tb->Select(env, false);
  EXPECT_EQ(tb->SelectedItem(), chevron);
}

TEST_F(ToolbarOverflow, ChevronIsPaintedByTheThemeAndHiddenItemsAreNot) {
  ASSERT_TRUE(window->ChooseTheme("ChevronRecorder"));
  ASSERT_NE(chevronRecorder, nullptr);
  ASSERT_FALSE(chevron->Hidden);
  chevronRecorder->calls.clear();
  tb->Render();
  const auto& calls = chevronRecorder->calls;
  const auto at = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == "PaintChevron"; });
  ASSERT_NE(at, calls.end());
  EXPECT_EQ(at + 1, calls.end());  // painted last, after the items in view
  EXPECT_EQ(testing::Str(at->rect), testing::Str(chevron->Bounds));
  EXPECT_NE(at->item.find("vt=0x1001"), std::string::npos) << at->item;
  for (const auto& c : calls) EXPECT_EQ(c.args.find("caption=Desktop"), std::string::npos) << c.args;
  // Under the mouse it is hot, and pushed while its popup is open.
  QTest::mouseMove(tb, Centre(chevron->Bounds));
  EXPECT_EQ(tb->ItemInfoFor(*chevron).HoverKind, hkMouseHover);
  QTest::mouseClick(tb, Qt::LeftButton, {}, Centre(chevron->Bounds));
  ASSERT_NE(chevron->Popup(), nullptr);
  EXPECT_TRUE(tb->ItemInfoFor(*chevron).IsPopupParent);
  chevron->Popup()->close();
}

TEST_F(ToolbarOverflow, PopupListsTheHiddenItemsAndChoosingOneActs) {
  window->resize(window->minimumWidth(), window->height());  // the checker button goes behind too
  Flush();
  TZVXButtonItem* checker = window->tbiFillCheckerBackground();
  ASSERT_TRUE(checker->Hidden);
  QTest::mouseClick(tb, Qt::LeftButton, {}, Centre(chevron->Bounds));
  TZVXPopup* popup = chevron->Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ViewType(), PVT_CHEVRONMENU);
  // Opened under the chevron, lined up with its right edge, on the screen.
  EXPECT_EQ(popup->ParentScreenRect().topLeft(), tb->mapToGlobal(QPoint(chevron->Bounds.Left, chevron->Bounds.Top)));
  EXPECT_EQ(popup->geometry().right() + 1, tb->mapToGlobal(QPoint(chevron->Bounds.Right, 0)).x());
  EXPECT_GE(popup->geometry().top(), tb->mapToGlobal(QPoint(0, chevron->Bounds.Bottom - 1)).y());
  EXPECT_TRUE(popup->screen()->availableGeometry().contains(popup->geometry()));
  const int checkerLine = LineStarting(popup, "Checker Background");
  const int envLine = LineStarting(popup, "Desktop: Classic");
  ASSERT_GE(checkerLine, 0);
  ASSERT_GE(envLine, 0);
  // The checker button toggles as its own click does.
  ASSERT_TRUE(checker->Checked());
  QTest::mouseClick(popup, Qt::LeftButton, {}, Centre(popup->LineRect(checkerLine)));
  Flush();
  EXPECT_EQ(chevron->Popup(), nullptr);
  EXPECT_FALSE(checker->Checked());
  EXPECT_FALSE(window->Options().tbiFillCheckerBackground);

  // The desktop picker opens its own list from the chevron; choosing in it
  // switches the desktop.
  QTest::mouseClick(tb, Qt::LeftButton, {}, Centre(chevron->Bounds));
  popup = chevron->Popup();
  ASSERT_NE(popup, nullptr);
  QTest::mouseClick(popup, Qt::LeftButton, {}, Centre(popup->LineRect(LineStarting(popup, "Desktop"))));
  Flush();
  TZVXComboBoxItem* env = window->cbiEnvironment();
  TZVXPopup* list = env->Popup();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ParentScreenRect().topLeft(), tb->mapToGlobal(QPoint(chevron->Bounds.Left, chevron->Bounds.Top)));
  const auto& names = env->Strings;
  const int olive = int(std::find(names.begin(), names.end(), "Olive") - names.begin());
  ASSERT_LT(olive, int(names.size()));
  QTest::mouseClick(list, Qt::LeftButton, {}, Centre(list->LineRect(olive)));
  Flush();
  EXPECT_EQ(CurrentEnvironment().name, "Olive");
  EXPECT_EQ(env->DisplayText(), "Olive");
}

TEST_F(ToolbarOverflow, KeyboardReachesTheChevronAndChoosesInItsPopup) {
  // Tab goes through the items in view and then to the chevron.
  std::vector<TZVXItem*> order;
  for (TZVXItem* it : tb->ShownItems())
    if (it->Selectable()) order.push_back(it);
  ASSERT_EQ(tb->SelectedItem(), order.front());
  for (size_t i = 1; i < order.size(); ++i) QTest::keyClick(tb, Qt::Key_Tab);
  ASSERT_EQ(tb->SelectedItem(), chevron);
  EXPECT_EQ(tb->ItemInfoFor(*chevron).HoverKind, hkMouseHover);
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Down}) {
    QTest::keyClick(tb, key);
    Flush();  // the popup's activation comes through the event loop
    TZVXPopup* popup = chevron->Popup();
    ASSERT_NE(popup, nullptr) << key;
    EXPECT_EQ(popup->HotIndex(), 0) << key;  // opened by the keyboard: the first line is hot
    QTest::keyClick(popup, Qt::Key_Escape);
    Flush();
    EXPECT_EQ(chevron->Popup(), nullptr) << key;
    EXPECT_EQ(tb->SelectedItem(), chevron);
  }
  // Down to the desktop line, Enter: the desktop list opens; Down, Enter
  // chooses the desktop after the current one.
  QTest::keyClick(tb, Qt::Key_Down);
  Flush();
  TZVXPopup* popup = chevron->Popup();
  ASSERT_NE(popup, nullptr);
  const int envLine = LineStarting(popup, "Desktop");
  ASSERT_GE(envLine, 0);
  while (popup->HotIndex() < envLine) QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Return);
  Flush();
  TZVXComboBoxItem* env = window->cbiEnvironment();
  TZVXPopup* list = env->Popup();
  ASSERT_NE(list, nullptr);
  const int current = env->ItemIndex;
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  Flush();
  EXPECT_EQ(CurrentEnvironment().name, Environment::Names()[size_t(current + 1)]);
  // Tab leaves the toolbar after the chevron.
  tb->setFocus();
  tb->Select(chevron, false);
  QTest::keyClick(tb, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), tb);
}

TEST_F(ToolbarOverflow, NumberBehindTheChevronStepsWithLeftAndRight) {
  tb->resize(200, tb->height());  // only the theme list fits
  Flush();
  TZVXSpinEditItem* spin = window->seiPreviewHeight();
  ASSERT_TRUE(spin->Hidden);
  tb->setFocus();
  tb->Select(chevron, false);
  QTest::keyClick(tb, Qt::Key_Down);
  Flush();
  TZVXPopup* popup = chevron->Popup();
  ASSERT_NE(popup, nullptr);
  const int line = LineStarting(popup, "Preview Height: ");
  ASSERT_GE(line, 0);
  while (popup->HotIndex() < line) QTest::keyClick(popup, Qt::Key_Down);
  const double before = spin->Value();
  QTest::keyClick(popup, Qt::Key_Right);
  QTest::keyClick(popup, Qt::Key_Right);
  QTest::keyClick(popup, Qt::Key_Left);
  EXPECT_EQ(spin->Value(), before + 1);
  EXPECT_EQ(window->Options().seiPreviewHeight, before + 1);
  EXPECT_EQ(popup->LineName(line).toStdString(), "Preview Height: " + spin->DisplayText());
  QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(ToolbarOverflow, WideWindowShowsEveryItemAndNoChevron) {
  window->resize(1200, window->height());
  Flush();
  EXPECT_TRUE(chevron->Hidden);
  EXPECT_TRUE(tb->OverflowItems().empty());
  EXPECT_FALSE(window->cbiEnvironment()->Hidden);
  const TRect client = tb->ClientRect();
  for (const auto& it : tb->Items()) EXPECT_LE(it->Bounds.Right, client.Right) << it->Name();
  const std::vector<TZVXItem*> shown = tb->ShownItems();
  EXPECT_EQ(std::find(shown.begin(), shown.end(), chevron), shown.end());
  // Narrow again: the chevron comes back, and so does a theme's own width.
  window->resize(601, window->height());
  Flush();
  EXPECT_FALSE(chevron->Hidden);
  for (const char* theme : {"OfficeXP", "Aluminum", "Nexos5", "Office11Adaptive"}) {
    ASSERT_TRUE(window->ChooseTheme(theme));
    EXPECT_FALSE(chevron->Hidden) << theme;
    EXPECT_LE(chevron->Bounds.Right, tb->ClientRect().Right) << theme;
  }
}

}  // namespace
}  // namespace zvx
