// SPDX-License-Identifier: MIT
// The painted parts of the window through the accessibility interface: the
// toolbar's items (the chevron and the combos among them), the theme list
// and the preview rows, the view bar's controls, the cells of the state
// grid, the panels of the compare view and the theme's answers have the
// names and values a user reads and sensible roles.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "explorer/Palette.h"
#include "explorer/PreviewPainter.h"
#include "explorer/StateGrid.h"
#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/platform/Environment.h"
#include "themes/ZVXThemeList.h"
#include "tests/gui/GuiTestSupport.h"

namespace zvx {
namespace {

// Each test opens a real explorer window, asks Qt for the accessible interface of one widget, and
// compares its children, names, roles, values and states with what the widgets and items
// themselves report. Interfaces are mostly read again after an action on the window, so the tests
// also show that the answers follow live state. The tests rely on SetUp for a known start, the
// Classic desktop with the Default theme, and on the base fixture to close what they leave open.
// Find serves the toolbar checks, where a name alone does not identify a child.
class AccessibleWindow : public testing::ExplorerWindowTest {
 protected:
  void SetUp() override {
    SetEnvironment(Environment::Classic());
    SetCurrentTheme("Default");
    // OpenWindow is left at its default and so waits until the window is active, which the
    // keyboard focus check on the theme combo depends on. A fatal failure here makes GoogleTest
    // skip the test body, so the tests can use the window without a null check.
    ASSERT_TRUE(OpenWindow());
  }
  // The toolbar's child with this name and role, or null.
  static QAccessibleInterface* Find(QAccessibleInterface* parent, const QString& name, QAccessible::Role role) {
    // Direct children only, in index order, and the first match wins. The role has to match too,
    // because the label and the combo beside it are both named "Theme". The parent must not be
    // null.
    for (int i = 0; i < parent->childCount(); ++i)
      if (QAccessibleInterface* c = parent->child(i); c && c->text(QAccessible::Name) == name && c->role() == role)
        return c;
    return nullptr;
  }
};

TEST_F(AccessibleWindow, ToolbarItemsHaveTheirCaptionsAndRoles) {
  TZVXToolbar* tb = window->ZVXToolbar1();
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tb);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::ToolBar);
  EXPECT_EQ(bar->childCount(), int(tb->Items().size()) + 1);  // the items and the chevron
  struct Case {
    const char* name;
    QAccessible::Role role;
    TZVXItem* item;
    QString value;
  };
  // An empty value is compared like the others, so the label, the checker button and the chevron
  // must report no value; a null QString equals "" here. The height is taken from the item's own
  // display text, so a new default does not break the test.
  const Case cases[] = {
      {"Theme", QAccessible::StaticText, tb->FindItem("ZVXLabelItem1"), ""},
      {"Theme", QAccessible::ComboBox, window->cbiThemes(), "Default"},
      {"Preview Height", QAccessible::SpinBox, window->seiPreviewHeight(),
       QString::fromStdString(window->seiPreviewHeight()->DisplayText())},
      {"Background Color", QAccessible::ButtonDropDown, window->ddiColor(), "White"},
      {"Checker Background", QAccessible::PushButton, window->tbiFillCheckerBackground(), ""},
      {"Desktop", QAccessible::ComboBox, window->cbiEnvironment(), "Classic"},
      {"More items", QAccessible::ButtonMenu, tb->Chevron(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* i = Find(bar, c.name, c.role);
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->isValid());
    EXPECT_EQ(i->parent(), bar);
    // Compares pointers, not contents: the bar has to hand out the same interface object for a
    // child each time it is asked.
    EXPECT_EQ(bar->child(bar->indexOfChild(i)), i);
    EXPECT_EQ(i->text(QAccessible::Value), c.value);
    EXPECT_EQ(i->state().invisible, c.item->Hidden);
    // The position is checked for shown items only. Bounds are in toolbar coordinates while
    // accessible rectangles are in screen coordinates, hence mapToGlobal; childAt takes a screen
    // point as well, so the centre of rect() can be passed straight back.
    if (!c.item->Hidden) {
      const TRect& b = c.item->Bounds;
      EXPECT_EQ(i->rect(), QRect(tb->mapToGlobal(QPoint(b.Left, b.Top)), QSize(b.Right - b.Left, b.Bottom - b.Top)));
      EXPECT_EQ(bar->childAt(i->rect().center().x(), i->rect().center().y()), i);
    }
  }
  // At start the theme list has the keyboard; the checker button is checked,
  // and its press action toggles it as a click does.
  EXPECT_TRUE(Find(bar, "Theme", QAccessible::ComboBox)->state().focused);
  QAccessibleInterface* checker = Find(bar, "Checker Background", QAccessible::PushButton);
  EXPECT_TRUE(checker->state().checkable);
  EXPECT_TRUE(checker->state().checked);
  ASSERT_NE(checker->actionInterface(), nullptr);
  checker->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The item itself is checked first, then the interface obtained before the press, which must
  // report the new state without being looked up again.
  EXPECT_FALSE(window->tbiFillCheckerBackground()->Checked());
  EXPECT_FALSE(checker->state().checked);
  // The picker behind the chevron opens from there through its action.
  QAccessibleInterface* picker = Find(bar, "Desktop", QAccessible::ComboBox);
  EXPECT_TRUE(picker->state().invisible);
  picker->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  // The popup stays open at the end of the test; TearDown closes the visible top-level windows
  // other than the explorer window.
  ASSERT_NE(window->cbiEnvironment()->Popup(), nullptr);
  EXPECT_TRUE(picker->state().expanded);
}

TEST_F(AccessibleWindow, ThemeListNamesEveryTheme) {
  TZVXComboBoxItem* combo = window->cbiThemes();
  combo->DropDown(true);
  TZVXPopup* popup = combo->Popup();
  ASSERT_NE(popup, nullptr);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(popup);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->text(QAccessible::Name), "Theme");
  ASSERT_EQ(list->childCount(), int(combo->Strings.size()));
  // The line above would still hold if a theme were missing from both the combo and the list, so
  // the total is fixed here as well. Registering another theme means changing this number.
  ASSERT_EQ(list->childCount(), 29);
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleInterface* row = list->child(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->text(QAccessible::Name).toStdString(), combo->Strings[size_t(i)]);
    EXPECT_EQ(row->state().selected, i == combo->ItemIndex) << i;
    EXPECT_EQ(list->indexOfChild(row), i);
  }
  // The keyboard moves the selection.
  QTest::keyClick(popup, Qt::Key_Down);
  // ItemIndex is read after the key press and still names the old row: Down moves the selection in
  // the open list, not the combo's choice. The current theme must therefore not be the last row.
  EXPECT_TRUE(list->child(combo->ItemIndex + 1)->state().selected);
  popup->close();
}

TEST_F(AccessibleWindow, PreviewRowsAreListItemsNamedByTheirOperation) {
  TDrawListBox* rows = window->DrawListBox();
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(rows);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  // Fixed number of preview rows; the loop below and the last index, 21, used further down depend
  // on it.
  ASSERT_EQ(list->childCount(), 22);
  for (int i = 0; i < 22; ++i) {
    QAccessibleInterface* row = list->child(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->text(QAccessible::Name).toStdString(), std::string(PreviewRowNames()[size_t(i)]));
    EXPECT_EQ(row->parent(), list);
  }
  EXPECT_EQ(list->child(0)->text(QAccessible::Name), "PaintBackgnd");
  EXPECT_TRUE(list->child(0)->state().selected);
  // The last row is chosen because reaching it makes the list scroll. Its rectangle is read only
  // afterwards, since the hit test below needs the place where the row now shows.
  rows->SetItemIndex(21);
  EXPECT_TRUE(list->child(21)->state().selected);
  EXPECT_FALSE(list->child(21)->state().invisible);  // scrolled into view
  EXPECT_EQ(list->text(QAccessible::Value), "PaintStatusBar");
  const QRect r = list->child(21)->rect();
  EXPECT_EQ(list->childAt(r.center().x(), r.center().y()), list->child(21));
}

TEST_F(AccessibleWindow, ViewBarControlsCarryTheirNamesAndCurrentValues) {
  struct Case {
    const char* object;
    QString name, value;
  };
  const Case cases[] = {
      {"cbView", "View", "rows"},
      {"seZoom", "Zoom", "1x"},
      {"cbViewDesktop", "Desktop", "Classic"},
      {"btnFitWidth", "Fit to width", ""},
      {"btnExport", "Save view", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    auto* w = window->findChild<QWidget*>(c.object);
    ASSERT_NE(w, nullptr);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(i, nullptr);
    // Named directly or, as combo boxes are here, by the label that labels it.
    QStringList names{i->text(QAccessible::Name)};
    // A label's text may hold the mnemonic marker, so "&Zoom" has to become "Zoom" before it can
    // match the expected name.
    for (const auto& [other, relation] : i->relations(QAccessible::Label))
      names << other->text(QAccessible::Name).remove('&');
    EXPECT_TRUE(names.contains(c.name)) << names.join('|').toStdString();
    // Unlike in the toolbar test, an empty value here means that the value is not checked.
    if (!c.value.isEmpty()) {
      EXPECT_EQ(i->text(QAccessible::Value), c.value);
    }
  }
  // Values follow the window.
  window->Inspector()->SetView(ExplorerView::States);
  window->Inspector()->SetZoom(3);
  ASSERT_TRUE(window->ChooseEnvironment("Blue"));
  QApplication::processEvents();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window->findChild<QWidget*>("cbView"))->text(QAccessible::Value),
            "states");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window->findChild<QWidget*>("seZoom"))->text(QAccessible::Value),
            "3x");
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(window->findChild<QWidget*>("cbViewDesktop"))->text(QAccessible::Value),
      "Blue");
  // The desktop is shown in two places, the view bar's combo and the toolbar's picker, and one
  // ChooseEnvironment call has to reach both.
  EXPECT_EQ(Find(QAccessible::queryAccessibleInterface(window->ZVXToolbar1()), "Desktop", QAccessible::ComboBox)
                ->text(QAccessible::Value),
            "Blue");
}

TEST_F(AccessibleWindow, AnOpenPopupIsInTheTreeUnderItsItem) {
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window->ZVXToolbar1());
  for (TZVXDropDownBase* dd : std::vector<TZVXDropDownBase*>{window->cbiThemes(), window->ddiColor()}) {
    SCOPED_TRACE(dd->Name());
    const auto& items = window->ZVXToolbar1()->Items();
    // The accessible children follow the order of Items(), so the item's position there is also
    // its child index.
    const auto at = std::find_if(items.begin(), items.end(), [&](const auto& it) { return it.get() == dd; });
    QAccessibleInterface* item = bar->child(int(at - items.begin()));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->childCount(), 0);
    dd->DropDown(true);
    TZVXPopup* popup = dd->Popup();
    ASSERT_NE(popup, nullptr);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(popup);
    // Fatal on purpose, as the next lines use child 0. The link is then checked both ways: from
    // the item down to the list, and from the list up to the item.
    ASSERT_EQ(item->childCount(), 1);
    EXPECT_EQ(item->child(0), list);
    EXPECT_EQ(item->indexOfChild(list), 0);
    EXPECT_EQ(list->parent(), item);
    EXPECT_GT(list->childCount(), 0);
    popup->close();
    // Pending events run before the children are counted again, so that the item is seen after the
    // popup has finished closing.
    QApplication::processEvents();
    EXPECT_EQ(item->childCount(), 0);
  }
}

TEST_F(AccessibleWindow, StateGridCellsAreNamedByOperationAndState) {
  TInspector* inspector = window->Inspector();
  inspector->SetView(ExplorerView::States);
  QApplication::processEvents();
  TZoomView* view = inspector->ViewWidget();
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(view);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->text(QAccessible::Name), "Preview: states");
  // Computed from the window's own options, so that child i of the grid and cell i of this layout
  // are the same cell. Other options could give a different set of cells.
  const StateGridLayout layout = LayoutStateGrid(window->Options());
  ASSERT_EQ(grid->childCount(), int(layout.cells.size()));
  for (size_t i = 0; i < layout.cells.size(); ++i) {
    const StateGridCell& c = layout.cells[i];
    const GridSection& section = StateGridSections()[size_t(c.section)];
    QAccessibleInterface* cell = grid->child(int(i));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->parent(), grid);
    const QString name = cell->text(QAccessible::Name);
    // Only the two ends of the name are fixed: it begins with the operation's row name and ends
    // with a comma, a space and the column's label. Whatever stands between them is left open.
    EXPECT_TRUE(name.startsWith(QString::fromUtf8(PreviewRowNames()[size_t(c.row)].data()))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(", " + QString::fromStdString(section.columns[size_t(c.column)].label)))
        << name.toStdString();
  }
  // Where the first cell shows, and the cursor's cell is the selected one.
  QAccessibleInterface* first = grid->child(0);
  // ViewRect turns the cell's rectangle in the layout into viewport coordinates, and mapToGlobal
  // then gives the screen position that rect() reports.
  const QRect shown = view->ViewRect(layout.cells[0].rect);
  EXPECT_EQ(first->rect(), QRect(view->viewport()->mapToGlobal(shown.topLeft()), shown.size()));
  // Two pixels in from the cell's top left corner, so the point lies inside cell 1 and not on its
  // edge. Selection must move with the cursor, which is why cell 0 is checked as well.
  view->SetCursor(TPoint{layout.cells[1].rect.Left + 2, layout.cells[1].rect.Top + 2});
  EXPECT_TRUE(grid->child(1)->state().selected);
  EXPECT_FALSE(grid->child(0)->state().selected);
  EXPECT_FALSE(grid->text(QAccessible::Value).isEmpty());  // the read-out of the cursor's pixel
}

TEST_F(AccessibleWindow, ComparePanelsAndAnswersAreNamed) {
  TInspector* inspector = window->Inspector();
  // Asserted because the name of panel B below depends on this theme having been accepted.
  ASSERT_TRUE(inspector->SetCompareWith("Office2003"));
  inspector->SetView(ExplorerView::Compare);
  QApplication::processEvents();
  QAccessibleInterface* compare = QAccessible::queryAccessibleInterface(inspector->ViewWidget());
  ASSERT_EQ(compare->childCount(), 3);
  EXPECT_EQ(compare->child(0)->text(QAccessible::Name), "A: Default");
  EXPECT_EQ(compare->child(1)->text(QAccessible::Name), "B: Office2003");
  EXPECT_EQ(compare->child(2)->text(QAccessible::Name), "difference");

  // A colour answer reads as its whole RRGGBB.
  window->PageControl1()->setCurrentWidget(inspector->PalettePage());
  QApplication::processEvents();
  // The expected text comes from the current theme's own answer, so it does not depend on a fixed
  // colour. The result of ResolvedRGB is dereferenced unchecked, so this view colour must resolve
  // to one.
  const QString hex = QString::fromStdString(HexRGB(*ResolvedRGB(CurrentTheme()->QueryViewColor(TVT_NORMALTOOLBAR))));
  // A std::function, because the search calls itself by name. The root is depth 0 and depth 5 is
  // refused, so it looks at the list and four levels below it, stopping at the first name that
  // starts with the hex digits.
  std::function<bool(QAccessibleInterface*, int)> has = [&](QAccessibleInterface* i, int depth) {
    if (!i || depth > 4) return false;
    if (i->text(QAccessible::Name).startsWith(hex)) return true;
    for (int c = 0; c < i->childCount(); ++c)
      if (has(i->child(c), depth + 1)) return true;
    return false;
  };
  EXPECT_TRUE(has(QAccessible::queryAccessibleInterface(inspector->AnswerList()), 0)) << hex.toStdString();
}

}  // namespace
}  // namespace zvx
