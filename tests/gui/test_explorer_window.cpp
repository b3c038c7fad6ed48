// SPDX-License-Identifier: MIT
// The explorer window on the offscreen platform: its start-up state, the
// handlers, the toolbar painted through the theme, popups with mouse and
// keyboard, and the screenshot option of the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QProcess>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "explorer/qt/ExplorerCommandLine.h"
#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "tests/explorer/RecordingTheme.h"
#include "themes/ZVXThemeList.h"
#include "tests/gui/GuiTestSupport.h"

namespace zvx {
namespace {

testing::RecordingTheme* recorder = nullptr;

class ExplorerWindow : public testing::ExplorerWindowTest {
 protected:
  static void SetUpTestSuite() {
    ExplorerWindowTest::SetUpTestSuite();
    testing::RegisterRecordingTheme("Recorder", &recorder);
  }
  void SetUp() override { ASSERT_TRUE(OpenWindow()); }
  // The rows as the list surface shows them: pixel (x, y) of row `row`.
  uint32_t ListPixel(int row, int x, int y) {
    TDrawListBox* list = window->DrawListBox();
    return list->Surface().PixelAt(x, (row - list->TopIndex()) * list->ItemHeight() + y) & 0xFFFFFF;
  }
  std::vector<std::string> RecordedOps() {
    std::vector<std::string> ops;
    if (recorder)
      for (const auto& c : recorder->calls) ops.push_back(c.op);
    return ops;
  }
};

// ---- Start-up state ---------------------------------------------------------------------------------

TEST_F(ExplorerWindow, WindowLayoutAsDesigned) {
  EXPECT_EQ(window->windowTitle(), "ZVX Theme Explorer");
  EXPECT_EQ(window->size(), QSize(601, 553));  // the client area of the 609 x 587 window
  EXPECT_EQ(window->ZVXDock1()->geometry(), QRect(0, 0, 601, 25));
  EXPECT_EQ(window->ZVXToolbar1()->geometry(), QRect(0, 0, 601, 25));  // FullSize
  // Places in the window's coordinates (the panels sit in a splitter).
  auto placed = [&](QWidget* w) { return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()); };
  EXPECT_EQ(placed(window->findChild<QWidget*>("panOptions")), QRect(0, 25, 369, 528));
  EXPECT_EQ(placed(window->findChild<QWidget*>("panPreview")), QRect(369, 25, 232, 528));
  // Inside the preview panel's 4-pixel border the view bar comes first and
  // the list fills the rest: 224 wide, down to the border.
  QWidget* bar = window->Inspector()->ViewBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->parentWidget(), window->findChild<QWidget*>("panPreview"));
  EXPECT_EQ(bar->geometry().topLeft(), QPoint(4, 4));
  EXPECT_EQ(bar->width(), 224);
  const QRect list = window->DrawListBox()->geometry();
  EXPECT_EQ(list, QRect(4, bar->geometry().bottom() + 1, 224, 524 - bar->geometry().bottom() - 1));
  EXPECT_GE(list.height(), 8 * 48);  // eight whole rows at the default height
  EXPECT_FALSE(window->ZVXDock1()->AllowDrag);
}

TEST_F(ExplorerWindow, ViewZoomFitAndDesktopInSightAtTheDefaultSize) {
  // The controls that choose what the preview shows are whole in the window
  // at first start, on no page and behind no chevron.
  const QRect client = window->rect();
  for (const char* name : {"cbView", "seZoom", "btnFitWidth", "cbViewDesktop", "btnExport"}) {
    SCOPED_TRACE(name);
    auto* w = window->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(client.contains(QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size())));
    EXPECT_FALSE(window->PageControl1()->isAncestorOf(w));
    EXPECT_GE(w->width(), w->minimumSizeHint().width());
  }
  // The desktop line offers what the toolbar's picker does and chooses as it does.
  auto* desktop = window->findChild<QComboBox*>("cbViewDesktop");
  const auto& lines = window->cbiEnvironment()->Strings;
  ASSERT_EQ(desktop->count(), int(lines.size()));
  for (int i = 0; i < desktop->count(); ++i) EXPECT_EQ(desktop->itemText(i).toStdString(), lines[size_t(i)]);
  EXPECT_EQ(desktop->currentText(), "Classic");
  const int blue = desktop->findText("Blue");
  ASSERT_GE(blue, 0);
  desktop->setCurrentIndex(blue);
  emit desktop->activated(blue);
  Flush();
  EXPECT_EQ(CurrentEnvironment().name, "Blue");
  EXPECT_EQ(window->cbiEnvironment()->DisplayText(), "Blue");
  ASSERT_TRUE(window->ChooseEnvironment("Classic"));
  Flush();
  EXPECT_EQ(desktop->currentText(), "Classic");
  // The compare partner shows while comparing, and only then.
  QWidget* partner = window->findChild<QWidget*>("cbCompareWith");
  ASSERT_NE(partner, nullptr);
  EXPECT_FALSE(partner->isVisible());
  window->Inspector()->SetView(ExplorerView::Compare);
  Flush();
  EXPECT_TRUE(partner->isVisible());
  EXPECT_TRUE(window->rect().contains(QRect(partner->mapTo(window.get(), QPoint(0, 0)), partner->size())));
  window->Inspector()->SetView(ExplorerView::Rows);
  Flush();
  EXPECT_FALSE(partner->isVisible());
}

TEST_F(ExplorerWindow, ThemeListSortedWithDefaultSelected) {
  // The sorted list of all themes, with the test's recording theme in its place.
  const std::vector<std::string> all{
      "Aluminum", "Athen", "Default", "Dream", "Eos", "Monai", "MonaiXP", "NewOffice", "NewOfficeAdaptive",
      "Nexos2", "Nexos3", "Nexos4", "Nexos5", "NexosX", "Office11Adaptive", "Office11XP", "Office2003",
      "OfficeC", "OfficeK", "OfficeXP", "Recorder", "Relifer", "Roma", "SentimoX", "Stripes", "Tristan",
      "Tristan2", "Whidbey", "Xito", "Zezio"};
  std::vector<std::string> expected;
  for (const std::string& n : all)
    if (IsThemeRegistered(n)) expected.push_back(n);
  std::vector<std::string> registered;
  ListRegisteredThemes(&registered);
  ASSERT_EQ(expected.size(), registered.size());

  TZVXComboBoxItem* combo = window->cbiThemes();
  EXPECT_EQ(combo->Strings, expected);
  ASSERT_GE(combo->ItemIndex, 0);
  EXPECT_EQ(combo->Strings[size_t(combo->ItemIndex)], "Default");
  EXPECT_EQ(combo->DisplayText(), "Default");
  EXPECT_EQ(combo->MaxVisibleItems, int(registered.size()));  // the whole list drops down
  EXPECT_EQ(CurrentThemeName(), "Default");
}

TEST_F(ExplorerWindow, ToolbarItemsInOrderWithTheirSettings) {
  const std::vector<std::pair<std::string, std::string>> expected{
      {"ZVXLabelItem1", "Theme"},
      {"cbiThemes", ""},
      {"ZVXSeparatorItem1", ""},
      {"ZVXLabelItem2", "Preview Height"},
      {"seiPreviewHeight", ""},
      {"ZVXSeparatorItem2", ""},
      {"ZVXLabelItem3", "Background Color"},
      {"ddiColor", ""},
      {"ZVXSeparatorItem4", ""},
      {"tbiFillCheckerBackground", "Checker Background"},
      // The desktop picker follows the window's own items.
      {"ZVXSeparatorItemEnv", ""},
      {"ZVXLabelItemEnv", "Desktop"},
      {"cbiEnvironment", ""},
  };
  const auto& items = window->ZVXToolbar1()->Items();
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->Name(), expected[i].first);
    EXPECT_EQ(items[i]->Caption, expected[i].second);
  }
  EXPECT_EQ(window->cbiThemes()->EditWidth, 100);
  EXPECT_TRUE(window->cbiThemes()->DropDownList);
  EXPECT_EQ(window->seiPreviewHeight()->EditWidth, 56);
  EXPECT_EQ(window->seiPreviewHeight()->Value(), 48);
  EXPECT_EQ(window->ddiColor()->EditWidth, 100);
  EXPECT_EQ(window->ddiColor()->Text, "White");
  EXPECT_TRUE(window->ciDefaultChecked());
  EXPECT_EQ(window->ColorPalette().Color(), clWhite);
  EXPECT_TRUE(window->tbiFillCheckerBackground()->Checked());
  EXPECT_TRUE(window->tbiFillCheckerBackground()->AutoCheck);
  const auto* blank = dynamic_cast<TZVXSeparatorItem*>(window->ZVXToolbar1()->FindItem("ZVXSeparatorItem4"));
  ASSERT_NE(blank, nullptr);
  EXPECT_TRUE(blank->Blank);
  const auto* plain = dynamic_cast<TZVXSeparatorItem*>(window->ZVXToolbar1()->FindItem("ZVXSeparatorItem1"));
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->Blank);
}

TEST_F(ExplorerWindow, PagesAndEveryOptionControlWithItsDefault) {
  QTabWidget* pages = window->PageControl1();
  const std::vector<std::pair<QString, QString>> expectedPages{
      {"tsItemInfo", "ItemInfo"},       {"tsEditInfo", "EditInfo/EditBtnInfo"}, {"tsDockPanelInfo", "DockPanelInfo"},
      {"tsWindowInfo", "WindowInfo"}, {"tsPopupInfo", "PopupInfo"},           {"tsToolbarInfo", "ToolbarInfo"},
      // The theme's answers follow the option pages, then the desktop's appearance.
      {"tsInspect", "Answers"}, {"tsAppearance", "Appearance"}};
  ASSERT_EQ(pages->count(), 8);
  EXPECT_EQ(pages->currentIndex(), 0);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(pages->widget(i)->objectName(), expectedPages[size_t(i)].first);
    EXPECT_EQ(pages->tabText(i).remove('&'), expectedPages[size_t(i)].second);  // less its mnemonic mark
  }

  int checked = 0;
  for (const ControlInfo& info : ControlTable()) {
    if (info.page == "Toolbar") continue;
    const QString name = QString::fromUtf8(info.name.data(), qsizetype(info.name.size()));
    SCOPED_TRACE(name.toStdString());
    QWidget* w = window->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr);
    switch (info.kind) {
      case ControlKind::Check: {
        auto* box = qobject_cast<QCheckBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString(), info.caption);
        EXPECT_EQ(box->isChecked(), info.defaultValue == "1");
        break;
      }
      case ControlKind::Choice: {
        auto* combo = qobject_cast<QComboBox*>(w);
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->count(), int(info.items.size()));
        for (int i = 0; i < combo->count(); ++i) EXPECT_EQ(combo->itemText(i).toStdString(), info.items[size_t(i)]);
        EXPECT_EQ(combo->currentText().toStdString(), info.defaultValue);
        break;
      }
      case ControlKind::Spin: {
        auto* spin = qobject_cast<QSpinBox*>(w);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(std::to_string(spin->value()), info.defaultValue);
        EXPECT_EQ(spin->minimum(), INT_MIN);  // no limits
        break;
      }
      default: ADD_FAILURE() << "unexpected control kind on a page";
    }
    ++checked;
  }
  EXPECT_EQ(checked, 69);  // 37 + 5 + 8 + 10 + 9 controls on the five pages

  // A few places and groups straight from the form.
  EXPECT_EQ(window->findChild<QGroupBox*>("grpVT")->title(), "View types");
  EXPECT_EQ(window->findChild<QGroupBox*>("grpVT")->geometry(), QRect(4, 4, 169, 109));
  EXPECT_EQ(window->findChild<QGroupBox*>("drpPVT")->geometry(), QRect(4, 228, 169, 93));
  EXPECT_EQ(window->findChild<QWidget*>("chkVT_DOCKPANEL")->geometry(), QRect(12, 52, 149, 17));
  EXPECT_EQ(window->findChild<QWidget*>("chkIO_RADIO")->geometry(), QRect(12, 100, 149, 17));
  EXPECT_EQ(window->findChild<QWidget*>("cbIIComboPart")->geometry(), QRect(240, 260, 109, 21));
  EXPECT_EQ(window->findChild<QWidget*>("seEIRightButtonWidth")->geometry(), QRect(132, 32, 97, 22));
  EXPECT_EQ(window->findChild<QWidget*>("cbTICloseButtonState")->geometry(), QRect(92, 188, 145, 21));
}

TEST_F(ExplorerWindow, PreviewListHas22RowsAndKeyboardNavigation) {
  TDrawListBox* list = window->DrawListBox();
  EXPECT_EQ(list->Count(), 22);
  EXPECT_EQ(list->ItemHeight(), 48);
  EXPECT_EQ(list->ItemIndex(), 0);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->ItemIndex(), 2);
  QTest::keyClick(list, Qt::Key_End);
  EXPECT_EQ(list->ItemIndex(), 21);
  Flush();
  EXPECT_GT(list->TopIndex(), 0);  // the last row scrolled into view
  QTest::keyClick(list, Qt::Key_Home);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(list->TopIndex(), 0);
  Flush();
  // The focused row is tinted with a quarter of clHighlight (0x0A246A in the
  // classic colours): the checker's white at (1, 1) becomes
  // (0.25 * 10 + 0.75 * 255, 0.25 * 36 + 191.25, 0.25 * 106 + 191.25) rounded.
  EXPECT_EQ(ListPixel(0, 1, 1), 0xC2C8DAu);
  // An unfocused row keeps the checker's light top-left square (clBtnHighlight).
  EXPECT_EQ(ListPixel(1, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(ListPixel(1, 8, 0), 0xD4D0C8u);  // clBtnFace beside it
}

// ---- Handlers ------------------------------------------------------------------------------------

TEST_F(ExplorerWindow, ChoosingAThemeRepaintsPreviewAndToolbar) {
  const Bitmap toolbarBefore = window->ZVXToolbar1()->Render();
  const int listPaints = window->DrawListBox()->Paints, toolbarPaints = window->ZVXToolbar1()->Paints;
  const std::vector<uint32_t> before(window->DrawListBox()->Surface().Data(),
                                     window->DrawListBox()->Surface().Data() +
                                         window->DrawListBox()->Surface().Width() *
                                             window->DrawListBox()->Surface().Height());
  ASSERT_TRUE(window->ChooseTheme("officexp"));
  EXPECT_EQ(CurrentThemeName(), "OfficeXP");
  EXPECT_EQ(window->cbiThemes()->DisplayText(), "OfficeXP");
  EXPECT_EQ(window->Options().cbiThemes, "OfficeXP");
  Flush();
  EXPECT_GT(window->DrawListBox()->Paints, listPaints);
  EXPECT_GT(window->ZVXToolbar1()->Paints, toolbarPaints);
  const Bitmap toolbarAfter = window->ZVXToolbar1()->Render();
  EXPECT_FALSE(std::equal(toolbarBefore.Data(), toolbarBefore.Data() + 601 * 25, toolbarAfter.Data()));
  const Bitmap& surface = window->DrawListBox()->Surface();
  EXPECT_FALSE(std::equal(before.begin(), before.end(), surface.Data()));
}

TEST_F(ExplorerWindow, ToolbarPaintsThroughTheThemeInContractOrder) {
  ASSERT_TRUE(window->ChooseTheme("Recorder"));
  ASSERT_NE(recorder, nullptr);
  recorder->calls.clear();
  window->ZVXToolbar1()->Render();
  const std::vector<std::string> expected{
      "PaintBackgnd",   "PaintToolbarNCArea", "PaintCaption",   "PaintEditFrame", "PaintSeparator",
      "PaintCaption",   "PaintEditFrame",     "PaintSeparator", "PaintCaption",   "PaintEditFrame",
      "PaintSeparator", "PaintButton",        "PaintCaption",
      // The desktop picker does not fit: it is behind the chevron.
      "PaintChevron"};
  EXPECT_EQ(RecordedOps(), expected);
  const auto& calls = recorder->calls;
  ASSERT_EQ(calls.size(), expected.size());
  // The recording theme has no border: client and window are the whole toolbar.
  EXPECT_EQ(testing::Str(calls[0].rect), "(0,0,601,25)");
  EXPECT_NE(calls[0].args.find("transparent=0 vt=0x1001"), std::string::npos) << calls[0].args;
  EXPECT_NE(calls[1].args.find("vt=0x1001 vert=0 drag=0 border=1 grip=0 close=0"), std::string::npos)
      << calls[1].args;
  EXPECT_EQ(calls[1].brushColor, testing::RecordingTheme::kViewColor);  // the fill is prepared
  EXPECT_NE(calls[2].args.find("caption=Theme"), std::string::npos);
  EXPECT_NE(calls[12].args.find("caption=Checker Background"), std::string::npos);
  // The checker button is checked: Selected; toolbar style and the active application.
  EXPECT_NE(calls[11].item.find("io=0x21"), std::string::npos) << calls[11].item;
  EXPECT_NE(calls[11].item.find("se=1"), std::string::npos) << calls[11].item;
  // The blank separator is passed as disabled, the plain ones as enabled.
  EXPECT_NE(calls[4].item.find("en=1"), std::string::npos);
  EXPECT_NE(calls[10].item.find("en=0"), std::string::npos);
  // The combo's drop-down button and the spin item's spin button.
  EXPECT_NE(calls[3].args.find("right=1/"), std::string::npos) << calls[3].args;
  EXPECT_NE(calls[6].args.find("right=2/"), std::string::npos) << calls[6].args;
}

TEST_F(ExplorerWindow, ItemsTrackHoverPressAndApplicationActivity) {
  ASSERT_TRUE(window->ChooseTheme("Recorder"));
  TZVXToolbar* tb = window->ZVXToolbar1();
  TZVXButtonItem* button = window->tbiFillCheckerBackground();
  const QPoint at = Centre(button->Bounds);
  QTest::mouseMove(tb, at);
  Flush();
  EXPECT_EQ(tb->SelectedItem(), button);
  EXPECT_EQ(tb->ItemInfoFor(*button).HoverKind, hkMouseHover);
  QTest::mousePress(tb, Qt::LeftButton, {}, at);
  EXPECT_TRUE(tb->ItemInfoFor(*button).Pushed);
  QTest::mouseRelease(tb, Qt::LeftButton, {}, at);
  EXPECT_FALSE(tb->ItemInfoFor(*button).Pushed);
  EXPECT_FALSE(button->Checked());  // the click toggled it
  EXPECT_FALSE(window->Options().tbiFillCheckerBackground);
  EXPECT_EQ(tb->ItemInfoFor(*button).ItemOptions & IO_APPACTIVE, IO_APPACTIVE);
  BroadcastEnvironmentChange(EnvChange::AppDeactivate);
  EXPECT_EQ(tb->ItemInfoFor(*button).ItemOptions & IO_APPACTIVE, 0);
  BroadcastEnvironmentChange(EnvChange::AppActivate);
  EXPECT_EQ(tb->ItemInfoFor(*button).ItemOptions & IO_APPACTIVE, IO_APPACTIVE);
  // The label is never selected.
  QTest::mouseMove(tb, Centre(tb->FindItem("ZVXLabelItem1")->Bounds));
  EXPECT_NE(tb->SelectedItem(), tb->FindItem("ZVXLabelItem1"));
}

TEST_F(ExplorerWindow, PreviewHeightRules) {
  TZVXSpinEditItem* spin = window->seiPreviewHeight();
  TDrawListBox* list = window->DrawListBox();
  struct Case {
    double value;
    int height;
  };
  const Case cases[] = {{0, 48}, {-5, 48}, {12.9, 12}, {30, 30}, {0.5, 30}, {-0.5, 30}, {1, 1}, {48, 48}};
  for (const Case& c : cases) {
    spin->SetValue(c.value);
    EXPECT_EQ(list->ItemHeight(), c.height) << "value " << c.value;
  }
  // Typing into the item and pressing Enter, then the arrow keys.
  TZVXToolbar* tb = window->ZVXToolbar1();
  tb->setFocus();
  tb->Select(spin, false);
  QTest::keyClicks(tb, "12.9");
  EXPECT_EQ(spin->DisplayText(), "12.9");
  EXPECT_EQ(list->ItemHeight(), 48);  // not taken yet
  QTest::keyClick(tb, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(spin->Value(), 12.9);
  EXPECT_EQ(list->ItemHeight(), 12);
  QTest::keyClick(tb, Qt::Key_Up);
  EXPECT_EQ(list->ItemHeight(), 13);
  QTest::keyClick(tb, Qt::Key_Down);
  QTest::keyClick(tb, Qt::Key_Down);
  EXPECT_EQ(list->ItemHeight(), 11);
  // Text that is not a number is dropped; the height stays.
  QTest::keyClicks(tb, "-");
  QTest::keyClick(tb, Qt::Key_Return);
  EXPECT_EQ(list->ItemHeight(), 11);
  // The spin buttons step it with the mouse.
  const TRect b = spin->ButtonRect();
  QTest::mouseClick(tb, Qt::LeftButton, {}, QPoint((b.Left + b.Right) / 2, b.Top + 1));
  EXPECT_EQ(list->ItemHeight(), 12);
  Flush();
  // The rows follow: row 1 starts 12 pixels down.
  EXPECT_EQ(ListPixel(1, 0, 0), 0xFFFFFFu);
}

TEST_F(ExplorerWindow, PaletteAndCheckerRules) {
  TDrawListBox* list = window->DrawListBox();
  Flush();
  const int paints = list->Paints;
  const TColor red = 0x0000FF;
  window->ColorPalette().SetColor(red);
  EXPECT_EQ(window->ddiColor()->Text, "Red");
  EXPECT_FALSE(window->ciDefaultChecked());
  EXPECT_EQ(window->Options().ColorPalette, red);
  Flush();
  EXPECT_EQ(list->Paints, paints);  // the checker hides the colour: no repaint
  EXPECT_EQ(ListPixel(1, 0, 0), 0xFFFFFFu);

  TZVXButtonItem* checker = window->tbiFillCheckerBackground();
  checker->Click();  // unchecks it and repaints
  EXPECT_FALSE(checker->Checked());
  Flush();
  EXPECT_GT(list->Paints, paints);
  EXPECT_EQ(ListPixel(1, 0, 0), 0xFF0000u);  // red as 0x00RRGGBB
  EXPECT_EQ(ListPixel(1, 8, 0), 0xFF0000u);

  // With the checker off, a palette change repaints.
  const int before = list->Paints;
  window->ColorPalette().SetColor(0x00FF00);
  EXPECT_EQ(window->ddiColor()->Text, "Bright Green");
  Flush();
  EXPECT_GT(list->Paints, before);
  EXPECT_EQ(ListPixel(1, 0, 0), 0x00FF00u);

  // White checks "Default"; the colour item sets white.
  window->ColorPalette().SetColor(clWhite);
  EXPECT_TRUE(window->ciDefaultChecked());
  EXPECT_EQ(window->ddiColor()->Text, "White");
  window->ColorPalette().SetColor(red);
  window->ciDefaultClick();
  EXPECT_EQ(window->ColorPalette().Color(), clWhite);
  EXPECT_TRUE(window->ciDefaultChecked());
  Flush();
  EXPECT_EQ(ListPixel(1, 0, 0), 0xFFFFFFu);
}

// ---- Popups --------------------------------------------------------------------------------------------

TEST_F(ExplorerWindow, ThemePopupWithTheMouse) {
  TZVXToolbar* tb = window->ZVXToolbar1();
  TZVXComboBoxItem* combo = window->cbiThemes();
  QTest::mouseClick(tb, Qt::LeftButton, {}, Centre(combo->Bounds));
  TZVXPopup* popup = combo->Popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->isVisible());
  EXPECT_TRUE(combo->PopupOpen());
  EXPECT_TRUE(tb->ItemInfoFor(*combo).IsPopupParent);
  EXPECT_EQ(popup->ViewType(), PVT_LISTBOX);
  EXPECT_EQ(popup->LineCount(), int(combo->Strings.size()));  // all at once
  EXPECT_TRUE(popup->ShadowBands().empty());                  // list popups get no shadow
  // Under the item: the Default theme does not overlap the parent's edge.
  const QRect item = popup->ParentScreenRect();
  EXPECT_EQ(popup->geometry().top(), item.bottom() + 1);
  EXPECT_EQ(popup->geometry().left(), item.left());

  const int target = int(std::find(combo->Strings.begin(), combo->Strings.end(), "OfficeXP") - combo->Strings.begin());
  ASSERT_LT(target, int(combo->Strings.size()));
  const QPoint at = Centre(popup->LineRect(target));
  QTest::mouseMove(popup, at);
  EXPECT_EQ(popup->HotIndex(), target);
  QTest::mouseClick(popup, Qt::LeftButton, {}, at);
  Flush();
  EXPECT_EQ(combo->Popup(), nullptr);
  EXPECT_EQ(CurrentThemeName(), "OfficeXP");

  // Open again (now with a theme whose popups overlap the item) and close
  // with a click outside.
  QTest::mouseClick(tb, Qt::LeftButton, {}, Centre(combo->Bounds));
  popup = combo->Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->geometry().top(), popup->ParentScreenRect().bottom());
  QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-20, -20));
  Flush();
  EXPECT_EQ(combo->Popup(), nullptr);
  EXPECT_EQ(CurrentThemeName(), "OfficeXP");
}

TEST_F(ExplorerWindow, ThemePopupWithTheKeyboard) {
  TZVXToolbar* tb = window->ZVXToolbar1();
  TZVXComboBoxItem* combo = window->cbiThemes();
  tb->setFocus(Qt::TabFocusReason);
  Flush();
  EXPECT_EQ(tb->SelectedItem(), combo);  // the first selectable item
  EXPECT_FALSE(tb->SelectedByMouse());
  QTest::keyClick(tb, Qt::Key_Return);
  Flush();
  TZVXPopup* popup = combo->Popup();
  ASSERT_NE(popup, nullptr);
  const int start = combo->ItemIndex;
  EXPECT_EQ(popup->HotIndex(), start);
  QTest::keyClick(popup, Qt::Key_Escape);
  Flush();
  EXPECT_EQ(combo->Popup(), nullptr);
  EXPECT_EQ(CurrentThemeName(), "Default");

  EXPECT_EQ(tb->SelectedItem(), combo) << (tb->SelectedItem() ? tb->SelectedItem()->Name() : "none");
  QTest::keyClick(tb, Qt::Key_Down);
  Flush();
  popup = combo->Popup();
  ASSERT_NE(popup, nullptr);
  QTest::keyClick(popup, Qt::Key_Down);
  EXPECT_EQ(popup->HotIndex(), start + 1);
  QTest::keyClick(popup, Qt::Key_Return);
  Flush();
  EXPECT_EQ(combo->Popup(), nullptr);
  EXPECT_EQ(CurrentThemeName(), combo->Strings[size_t(start + 1)]);

  // Right moves the selection on to the next selectable item.
  QTest::keyClick(tb, Qt::Key_Right);
  EXPECT_EQ(tb->SelectedItem(), window->seiPreviewHeight());
}

TEST_F(ExplorerWindow, ColorPopupPaletteAndShadows) {
  ASSERT_TRUE(window->ChooseTheme("OfficeXP"));  // draws its own shadows, leaving out the item
  TZVXToolbar* tb = window->ZVXToolbar1();
  TZVXDropDownItem* dd = window->ddiColor();
  QTest::mouseClick(tb, Qt::LeftButton, {}, Centre(dd->Bounds));
  TZVXPopup* popup = dd->Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ViewType(), PVT_TOOLBOX);

  // Item above, popup below (stacked): a band under the popup's bottom
  // edge, s = 4 to the right, and one beside the item's right edge.
  const QRect i = popup->ParentScreenRect(), p = popup->geometry();
  const TRect P{p.left(), p.top(), p.right() + 1, p.bottom() + 1};
  const TRect I{i.left(), i.top(), i.right() + 1, i.bottom() + 1};
  const auto bands = popup->ShadowBands();
  auto has = [&](bool vertical, TRect r) {
    return std::any_of(bands.begin(), bands.end(),
                       [&](const TShadowBand& b) { return b.Vertical == vertical && b.Bounds == r; });
  };
  EXPECT_TRUE(has(false, TRect{P.Left + 4, P.Bottom, P.Right + 4, P.Bottom + 4}));
  EXPECT_TRUE(has(true, TRect{I.Right, I.Top + 4, I.Right + 4, I.Bottom}));
  int shadowWindows = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* s = dynamic_cast<TZVXShadowWindow*>(w); s && s->isVisible()) {
      ++shadowWindows;
      EXPECT_TRUE(s->testAttribute(Qt::WA_TransparentForMouseEvents));
      EXPECT_TRUE(s->windowFlags() & Qt::WindowTransparentForInput);
    }
  EXPECT_EQ(shadowWindows, int(bands.size()));

  // Keyboard: down from "Default" into the palette, right, Enter.
  QTest::keyClick(popup, Qt::Key_Down);
  EXPECT_EQ(popup->HotIndex(), 0);
  QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Right);
  const int hot = popup->HotIndex();
  QTest::keyClick(popup, Qt::Key_Return);
  Flush();
  EXPECT_EQ(dd->Popup(), nullptr);
  const TZVXPaletteColor chosen = PaletteColors()[size_t(hot - 2)];
  EXPECT_EQ(window->ColorPalette().Color(), chosen.Color);
  EXPECT_EQ(dd->Text, chosen.Name);
  EXPECT_FALSE(window->ciDefaultChecked());
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* s = dynamic_cast<TZVXShadowWindow*>(w);
    EXPECT_FALSE(s && s->isVisible());
  }

  // Mouse: the colour item "Default" sets white and checks itself.
  QTest::mouseClick(tb, Qt::LeftButton, {}, Centre(dd->Bounds));
  popup = dd->Popup();
  ASSERT_NE(popup, nullptr);
  QTest::mouseClick(popup, Qt::LeftButton, {}, Centre(popup->LineRect(0)));
  Flush();
  EXPECT_EQ(dd->Popup(), nullptr);
  EXPECT_EQ(window->ColorPalette().Color(), clWhite);
  EXPECT_TRUE(window->ciDefaultChecked());
  EXPECT_EQ(dd->Text, "White");
}

TEST_F(ExplorerWindow, PopupPaintsThroughTheTheme) {
  ASSERT_TRUE(window->ChooseTheme("Recorder"));
  QTest::mouseClick(window->ZVXToolbar1(), Qt::LeftButton, {}, Centre(window->ddiColor()->Bounds));
  TZVXPopup* popup = window->ddiColor()->Popup();
  ASSERT_NE(popup, nullptr);
  recorder->calls.clear();
  popup->Render();
  const auto ops = RecordedOps();
  ASSERT_GE(ops.size(), 4u);
  EXPECT_EQ(ops.front(), "PaintBackgnd");
  EXPECT_EQ(ops.back(), "PaintPopupNCArea");
  EXPECT_EQ(ops[1], "PaintMenuItem");  // the colour item "Default"
  EXPECT_NE(std::find(ops.begin(), ops.end(), "PaintCheckMark"), ops.end());  // it is checked
  EXPECT_NE(std::find(ops.begin(), ops.end(), "PaintSeparator"), ops.end());
  EXPECT_NE(recorder->calls.back().args.find("vt=0x2004"), std::string::npos);
  popup->close();
}

// ---- Shadow images -------------------------------------------------------------------------------

TEST(ShadowImage, AlphaScaledByTheWindowOpacity) {
  testing::GuiApp();
  // A horizontal band of height 4 without corners: rows 255, 191, 127, 63,
  // each scaled by 61 / 255 as the layered window's constant opacity.
  const TShadowBand band{false, TRect{0, 0, 10, 4}, 0};
  const QImage img = ShadowImage(band, 61);
  ASSERT_EQ(img.size(), QSize(10, 4));
  const int rows[] = {255, 191, 127, 63};
  for (int y = 0; y < 4; ++y) {
    const QRgb px = img.pixel(5, y);
    EXPECT_EQ(qAlpha(px), rows[y] * 61 / 255) << y;
    EXPECT_EQ(qRed(px), 0);
  }
}

// ---- Command line and screenshot ------------------------------------------------------------------

TEST(ExplorerCommandLineParse, OptionsAndErrors) {
  std::string error;
  auto cl = ParseExplorerCommandLine({"--theme", "OfficeXP", "--env=Classic", "--screenshot", "a.png"}, error);
  ASSERT_TRUE(cl);
  EXPECT_EQ(*cl->Theme, "OfficeXP");
  EXPECT_EQ(*cl->Env, "Classic");
  EXPECT_EQ(*cl->Screenshot, "a.png");
  const std::vector<std::vector<std::string>> bad{{"--bogus"}, {"--theme"}, {"--env="}, {"x"},
                                                  {"--theme", "a", "--theme", "b"}};
  for (const auto& args : bad) {
    error.clear();
    EXPECT_FALSE(ParseExplorerCommandLine(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

struct RunResult {
  int status;
  QString err;
};

RunResult RunExplorer(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(ZVX_EXPLORER_BIN, args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(ExplorerProgram, ScreenshotOffscreen) {
  testing::GuiApp();
  QTemporaryDir dir;
  const QString file = dir.filePath("shot.png");
  const RunResult r = RunExplorer({"--theme", "OfficeXP", "--screenshot", file});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  QImage img(file);
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), QSize(601, 553));
}

TEST(ExplorerProgram, BadArgumentsGiveOneLineAndStatus2) {
  testing::GuiApp();
  for (const QStringList& args : {QStringList{"--bogus"}, QStringList{"--theme", "NoSuchTheme"},
                                  QStringList{"--env", "NoSuchEnv"}, QStringList{"--screenshot"}}) {
    const RunResult r = RunExplorer(args);
    EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
    EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("zvx-explorer: ")) << r.err.toStdString();
  }
}

}  // namespace
}  // namespace zvx
