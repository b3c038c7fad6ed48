// SPDX-License-Identifier: MIT
// The option pages of the window: every option control in its place with
// its default, each change repainting the preview.
#include "explorer/qt/ThemeExplorerWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace zvx {

namespace {

// Pixel geometry relative to the page that holds the control. Entries with four numbers leave
// labelX at -1, which means no separate label; {240, 236, 109, 21, 180, 240} puts the control at x
// 240 and its label at x 180, y 240.
struct Place {
  int x, y, w, h;
  int labelX = -1, labelY = -1;  // the label beside the control, if any
};

// Captions repeat among the boxes, so name is the key that a control's group is matched against.
struct GroupPlace {
  const char* name;
  const char* caption;
  int x, y, w, h;
};

// The heights must fit the rows BuildPages stacks in a box, because a box does not grow: row n
// starts at 20 + 16 * n and is 17 high, so a fifth row ends at 101 in a box of 109. One more
// control needs 16 more pixels.
const std::vector<GroupPlace>& Groups() {
  static const std::vector<GroupPlace> groups{
      {"grpVT", "View types", 4, 4, 169, 109},
      {"grpTVT", "Toolbar view types", 4, 116, 169, 109},
      {"drpPVT", "Popup view types", 4, 228, 169, 93},
      {"grpDPVT", "Dockable panel view types", 4, 328, 169, 77},
      {"grpDWVT", "Dockable window view types", 4, 412, 169, 77},
      {"grpItemOptions", "Item options", 180, 4, 169, 125},
      {"GroupBox1", "Dockable panel view types", 4, 4, 169, 77},
      {"GroupBox2", "Toolbar view types", 4, 4, 169, 109},
      {"GroupBox3", "Dockable panel view types", 4, 120, 169, 77},
      {"GroupBox4", "Toolbar view types", 4, 4, 169, 109},
  };
  return groups;
}

// Controls outside the group boxes.
const std::map<std::string_view, Place>& Places() {
  // Consulted just for controls without a group; one missing here lands at the default place in
  // the page's top left corner.
  static const std::map<std::string_view, Place> places{
      {"chkIIEnabled", {180, 136, 97, 17}},
      {"chkIIPushed", {180, 152, 97, 17}},
      {"chkIISelected", {180, 168, 97, 17}},
      {"chkIIImageShown", {180, 184, 97, 17}},
      {"chkIIIsVertical", {180, 200, 97, 17}},
      {"chkIIIsPopupParent", {180, 216, 97, 17}},
      {"cbIIHOverKind", {240, 236, 109, 21, 180, 240}},
      {"cbIIComboPart", {240, 260, 109, 21, 180, 264}},
      {"seIIPopupMargin", {248, 288, 97, 22, 180, 292}},
      {"seIIImageWidth", {248, 312, 97, 22, 180, 316}},
      {"seIIImageHeight", {248, 336, 97, 22, 180, 340}},
      {"seEILeftButtonWidth", {132, 8, 97, 22, 8, 12}},
      {"seEIRightButtonWidth", {132, 32, 97, 22, 8, 36}},
      {"cbEIButtonType", {132, 60, 145, 21, 8, 64}},
      {"cbEIButtonStateDropDown", {132, 84, 145, 21, 8, 88}},
      {"cbEIButtonStateSpin", {132, 108, 145, 21, 8, 112}},
      {"chkDPIIsVertical", {4, 88, 97, 17}},
      {"chkDPIAllowDrag", {4, 104, 97, 17}},
      {"chkDPIShowCaption", {4, 120, 97, 17}},
      {"cbDPIBorderStyle", {92, 140, 145, 21, 4, 144}},
      {"cbDPICloseButtonState", {92, 164, 145, 21, 4, 168}},
      {"chkWIShowCaption", {4, 200, 97, 17}},
      {"cbWICloseButtonState", {92, 220, 145, 21, 4, 224}},
      {"chkTIIsVertical", {4, 120, 97, 17}},
      {"chkTIAllowDrag", {4, 136, 97, 17}},
      {"cbTIBorderStyle", {92, 164, 145, 21, 4, 168}},
      {"cbTICloseButtonState", {92, 188, 145, 21, 4, 192}},
  };
  return places;
}

struct PageDef {
  const char* objectName;
  const char* caption;
};
// The order is the tab order. The caption is also the key looked up for ControlInfo::page, so
// changing it here alone makes that page's controls get skipped.
const PageDef kPages[] = {
    {"tsItemInfo", "ItemInfo"},         {"tsEditInfo", "EditInfo/EditBtnInfo"},
    {"tsDockPanelInfo", "DockPanelInfo"}, {"tsWindowInfo", "WindowInfo"},
    {"tsPopupInfo", "PopupInfo"},       {"tsToolbarInfo", "ToolbarInfo"},
};

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace
// Makes the tabs first, then goes once through ControlTable(): find the page, settle parent and
// place, create the widget with its value from options_, and connect it. Table order therefore
// decides the order of rows inside a group box.
void TfrmZVXThemeExplorer::BuildPages() {
  std::map<std::string_view, QWidget*> pageByCaption;
  for (const PageDef& def : kPages) {
    auto* page = new QWidget();
    page->setObjectName(def.objectName);
    pages_->addTab(page, def.caption);
    pageByCaption[def.caption] = page;
  }
  pages_->setCurrentIndex(0);

  std::map<std::string_view, QGroupBox*> groups;
  std::map<std::string_view, int> rowInGroup;
  for (const ControlInfo& info : ControlTable()) {
    auto pageIt = pageByCaption.find(info.page);
    if (pageIt == pageByCaption.end()) continue;  // toolbar controls
    QWidget* page = pageIt->second;
    QWidget* parent = page;
    Place place{0, 0, 97, 17};
    if (!info.group.empty()) {
      // A reference into the map: the first control of a group finds null here, and assigning box
      // below stores the new one for the controls that follow. The box belongs to the page of that
      // first control.
      QGroupBox*& box = groups[info.group];
      if (!box) {
        // A group without an entry still gets a box, with an empty caption and no geometry set.
        const auto g = std::find_if(Groups().begin(), Groups().end(),
                                    [&](const GroupPlace& gp) { return info.group == gp.name; });
        box = new QGroupBox(g != Groups().end() ? g->caption : "", page);
        box->setObjectName(Q(info.group));
        if (g != Groups().end()) box->setGeometry(g->x, g->y, g->w, g->h);
      }
      parent = box;
      // The counter starts at 0 for a new group, so its third control has row 2 and y = 20 + 32 =
      // 52.
      const int row = rowInGroup[info.group]++;
      place = Place{12, 20 + 16 * row, 149, 17};
    } else if (auto p = Places().find(info.name); p != Places().end()) {
      place = p->second;
    }
    // A string of its own, which the handlers below copy, since they run long after this loop has
    // ended.
    const std::string name(info.name);
    QWidget* control = nullptr;
    switch (info.kind) {
      case ControlKind::Check: {
        auto* box = new QCheckBox(Q(info.caption), parent);
        // Set before connecting, so that filling in the starting value does not write it back and
        // refresh the preview; the other two kinds keep the same order.
        box->setChecked(options_.GetCheck(name));
        QObject::connect(box, &QCheckBox::toggled, this, [this, name](bool on) {
          options_.SetCheck(name, on);
          RefreshDrawListBox();
        });
        control = box;
        break;
      }
      case ControlKind::Choice: {
        auto* combo = new QComboBox(parent);
        for (std::string_view item : info.items) combo->addItem(Q(item));
        combo->setCurrentIndex(options_.GetItemIndex(name));
        QObject::connect(combo, &QComboBox::currentIndexChanged, this, [this, name](int index) {
          // Qt reports -1 when a combo box loses its current item; that is no choice to store.
          if (index < 0) return;
          options_.SetItemIndex(name, index);
          RefreshDrawListBox();
        });
        control = combo;
        break;
      }
      case ControlKind::Spin: {
        auto* spin = new QSpinBox(parent);
        // Must come before setValue: a new QSpinBox allows 0 to 99 and would clamp a stored value
        // outside that.
        spin->setRange(INT_MIN, INT_MAX);  // MinValue = MaxValue = 0: no limits
        spin->setValue(options_.GetValue(name));
        QObject::connect(spin, &QSpinBox::valueChanged, this, [this, name](int v) {
          options_.SetValue(name, v);
          RefreshDrawListBox();
        });
        control = spin;
        break;
      }
      default: break;
    }
    // Kinds that have no widget here end up null and get neither geometry nor label.
    if (!control) continue;
    control->setObjectName(Q(info.name));
    control->setGeometry(place.x, place.y, place.w, place.h);
    if (place.labelX >= 0) {
      auto* label = new QLabel(Q(info.caption), parent);
      // The label stops 2 pixels short of the control but is at least 40 wide: from 180 to a
      // control at 240 it gets 58.
      label->setGeometry(place.labelX, place.labelY, std::max(place.x - place.labelX - 2, 40), 14);
      label->setBuddy(control);
    }
  }
}
}  // namespace zvx
