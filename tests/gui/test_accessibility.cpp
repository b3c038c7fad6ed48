// The painted parts of the window through the accessibility interface: the
// toolbar's items (the chevron and the combos among them), the theme list
// and the preview rows have the names a user reads and sensible roles.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "explorer/PreviewPainter.h"
#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "framework/platform/Environment.h"
#include "themes/ZVXThemeList.h"
#include "tests/gui/GuiTestSupport.h"

namespace zvx {
namespace {

class AccessibleWindow : public testing::ExplorerWindowTest {
 protected:
  void SetUp() override {
    SetEnvironment(Environment::Classic());
    SetCurrentTheme("Default");
    ASSERT_TRUE(OpenWindow());
  }
  // The toolbar's child with this name and role, or null.
  static QAccessibleInterface* Find(QAccessibleInterface* parent, const QString& name, QAccessible::Role role) {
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
    EXPECT_EQ(bar->child(bar->indexOfChild(i)), i);
    EXPECT_EQ(i->text(QAccessible::Value), c.value);
    EXPECT_EQ(i->state().invisible, c.item->Hidden);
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
  EXPECT_FALSE(window->tbiFillCheckerBackground()->Checked());
  EXPECT_FALSE(checker->state().checked);
  // The picker behind the chevron opens from there through its action.
  QAccessibleInterface* picker = Find(bar, "Desktop", QAccessible::ComboBox);
  EXPECT_TRUE(picker->state().invisible);
  picker->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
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
  EXPECT_TRUE(list->child(combo->ItemIndex + 1)->state().selected);
  popup->close();
}

TEST_F(AccessibleWindow, PreviewRowsAreListItemsNamedByTheirOperation) {
  TDrawListBox* rows = window->DrawListBox();
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(rows);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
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
  rows->SetItemIndex(21);
  EXPECT_TRUE(list->child(21)->state().selected);
  EXPECT_FALSE(list->child(21)->state().invisible);  // scrolled into view
  EXPECT_EQ(list->text(QAccessible::Value), "PaintStatusBar");
  const QRect r = list->child(21)->rect();
  EXPECT_EQ(list->childAt(r.center().x(), r.center().y()), list->child(21));
}

}  // namespace
}  // namespace zvx
