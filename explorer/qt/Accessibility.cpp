// SPDX-License-Identifier: MIT
// Accessibility of the painted parts. The toolbar, a popup and the preview
// list are widgets with interfaces of their own; their items, lines and rows
// are painted, so each gets a child interface that finds its element again
// by position on every question (nothing dangles when an element goes).
#include "explorer/qt/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <map>
#include <string>

#include "explorer/PreviewPainter.h"
#include "explorer/qt/InspectionViews.h"
#include "explorer/qt/ThemeExplorerWindow.h"
#include "explorer/qt/ZVXPopup.h"
#include "explorer/qt/ZVXToolbar.h"

namespace zvx {

namespace {

// Serves the accessibility tree of four kinds of painted widget to Qt. InstallAccessibility
// registers Factory, which picks the parent interface for a widget; that parent makes its child
// interfaces through a ChildCache when they are asked for. A child holds just its owner widget and
// an index, and reads name, rectangle and state from the widget at each call, so the order of the
// widget's elements is what ties a child to its element. An open popup hangs under the toolbar
// item that opened it. NotifyAccessibleFocus reports focus with the same indexes.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Turns a rectangle in the coordinates of `w` into screen coordinates, which is what
// QAccessibleInterface::rect() must give. A missing widget or an empty rectangle becomes a null
// QRect, which contains no point.
QRect Global(QWidget* w, const TRect& r) {
  if (!w || r.Right <= r.Left || r.Bottom <= r.Top) return QRect();
  return QRect(w->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Right - r.Left, r.Bottom - r.Top));
}

// Child interfaces made on demand, one per index, registered with the
// accessibility cache and removed with their parent's interface.
class ChildCache {
 public:
  ~ChildCache() {
    // Registering handed the interfaces to Qt's cache, so they are released through their ids and
    // not with delete.
    for (const auto& [index, id] : ids_) QAccessible::deleteAccessibleInterface(id);
  }
  template <typename Make>
  QAccessibleInterface* Get(int index, Make make) {
    // An entry stays when the element count shrinks. Its interface then reports itself invalid,
    // and serves the element at that index again if the count grows back.
    auto it = ids_.find(index);
    if (it == ids_.end()) it = ids_.emplace(index, QAccessible::registerAccessibleInterface(make())).first;
    return QAccessible::accessibleInterface(it->second);
  }

 private:
  std::map<int, QAccessible::Id> ids_;
};

// Common part of a painted element: no object, no children, no editing.
class PaintedElement : public QAccessibleInterface {
 public:
  // `index` is the position among the owner's elements and does not follow an element that moves:
  // after an insertion in front, the same interface speaks for the new element at that position.
  PaintedElement(QWidget* owner, int index) : owner_(owner), index_(index) {}
  // Without a QObject, Qt cannot find the element through its object; parent() and the index are
  // its identity.
  QObject* object() const override { return nullptr; }
  // The native window belongs to the top-level widget, hence the step through window().
  QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  int Index() const { return index_; }
  QWidget* Owner() const { return owner_.data(); }

 protected:
  // Becomes null when the widget is destroyed, so an interface that outlives it can still answer;
  // the accessors of the subclasses pass that null on.
  QPointer<QWidget> owner_;
  int index_;
};

// A widget whose children are its painted elements of type Element, made on
// demand by index.
template <typename Element>
class PaintedParent : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // The bounds test above comes first so that no interface is registered for an index that has
    // no element at the moment.
    return children_.Get(index, [&] { return MakeChild(index); });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Both the element type and the owner must match; an element of another widget of the same
    // kind would otherwise give an index that means nothing here.
    if (const auto* e = dynamic_cast<const Element*>(child); e && e->Owner() == widget()) return e->Index();
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Screen coordinates are compared with each child's rect(). Elements with an empty rectangle,
    // such as hidden toolbar items, are passed over, and where rectangles overlap the lowest index
    // wins.
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
  }

 protected:
  virtual Element* MakeChild(int index) const = 0;

 private:
  // Mutable because child() is const in Qt's interface but fills the cache.
  mutable ChildCache children_;
};

// ---- The toolbar and its items ----------------------------------------------------------------

// The toolbar's elements in order: its items, then the chevron.
TZVXItem* ToolbarElement(const TZVXToolbar* tb, int index) {
  if (!tb || index < 0) return nullptr;
  const auto& items = tb->Items();
  if (index < int(items.size())) return items[size_t(index)].get();
  return index == int(items.size()) ? tb->Chevron() : nullptr;
}

int ToolbarElementCount(const TZVXToolbar* tb) { return tb ? int(tb->Items().size()) + 1 : 0; }

// The inverse of ToolbarElement. An item that is not found gives -1, which child() answers with
// null and SendFocus drops.
int ToolbarElementIndex(const TZVXToolbar* tb, const TZVXItem* item) {
  for (int i = 0; i < ToolbarElementCount(tb); ++i)
    if (ToolbarElement(tb, i) == item) return i;
  return -1;
}

// An item is named by its caption; an item without one (an edit, a combo)
// by the label in front of it.
QString ItemName(const TZVXToolbar* tb, int index) {
  const TZVXItem* item = ToolbarElement(tb, index);
  if (!item) return {};
  // A label keeps its own caption even when that is empty, so it does not borrow the text of a
  // label before it.
  if (!item->Caption.empty() || dynamic_cast<const TZVXLabelItem*>(item)) return Q(item->Caption);
  // For the first element the index is -1, for which ToolbarElement gives null, and the name stays
  // empty.
  if (const auto* label = dynamic_cast<const TZVXLabelItem*>(ToolbarElement(tb, index - 1)))
    return Q(label->Caption);
  return {};
}

// One toolbar element as a tree node. It looks the item up through ToolbarElement at each call,
// and offers actions through QAccessibleActionInterface, which Qt reaches by interface_cast.
class ItemAccessible : public PaintedElement, public QAccessibleActionInterface {
 public:
  using PaintedElement::PaintedElement;
  TZVXToolbar* Toolbar() const { return static_cast<TZVXToolbar*>(owner_.data()); }
  TZVXItem* Item() const { return ToolbarElement(Toolbar(), index_); }
  bool isValid() const override { return Item() != nullptr; }

  QAccessible::Role role() const override {
    // The tests run from top to bottom and the first match decides, so an item that fits several
    // of these classes depends on their order. A null item fails every cast and ends as NoRole.
    const TZVXItem* item = Item();
    if (dynamic_cast<const TZVXChevronItem*>(item)) return QAccessible::ButtonMenu;
    if (dynamic_cast<const TZVXComboBoxItem*>(item)) return QAccessible::ComboBox;
    if (dynamic_cast<const TZVXDropDownItem*>(item)) return QAccessible::ButtonDropDown;
    if (dynamic_cast<const TZVXSpinEditItem*>(item)) return QAccessible::SpinBox;
    if (dynamic_cast<const TZVXButtonItem*>(item)) return QAccessible::PushButton;
    if (dynamic_cast<const TZVXSeparatorItem*>(item)) return QAccessible::Separator;
    if (dynamic_cast<const TZVXLabelItem*>(item)) return QAccessible::StaticText;
    return QAccessible::NoRole;
  }
  QString text(QAccessible::Text t) const override {
    TZVXItem* item = Item();
    if (!item) return {};
    switch (t) {
      case QAccessible::Name: return ItemName(Toolbar(), index_);
      case QAccessible::Value:
        if (const auto* edit = dynamic_cast<const TZVXEditItem*>(item);
            edit && !dynamic_cast<const TZVXChevronItem*>(item))
          return Q(edit->DisplayText());
        return {};
      case QAccessible::Description:
        return item->Hidden ? QStringLiteral("behind the chevron") : QString();
      default: return {};
    }
  }
  QRect rect() const override {
    TZVXItem* item = Item();
    // A hidden item gives an empty rectangle whatever its Bounds hold, which keeps childAt from
    // finding it.
    return item && !item->Hidden ? Global(Toolbar(), item->Bounds) : QRect();
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    TZVXItem* item = Item();
    TZVXToolbar* tb = Toolbar();
    if (!item || !tb) {
      s.invalid = true;
      return s;
    }
    // A hidden item stays in the tree with its name and index, marked invisible, so the indexes of
    // the items after it do not shift.
    if (item->Hidden || !tb->isVisible()) {
      s.invisible = true;
      s.offscreen = true;
    }
    s.disabled = !item->Enabled;
    if (item->Selectable()) {
      s.focusable = true;
      // The selected item has the focus just while the toolbar has it; a selection made by mouse
      // is reported as hot tracking, with or without focus.
      s.focused = tb->hasFocus() && tb->SelectedItem() == item;
      s.hotTracked = tb->SelectedItem() == item && tb->SelectedByMouse();
    }
    if (auto* button = dynamic_cast<const TZVXButtonItem*>(item); button && button->AutoCheck) {
      s.checkable = true;
      s.checked = button->Checked();
    }
    // Expanded and collapsed are set as opposites, so a client can tell a closed popup from an
    // item that has none.
    if (dynamic_cast<const TZVXDropDownBase*>(item)) {
      s.hasPopup = true;
      s.expandable = true;
      s.expanded = item->PopupOpen();
      s.collapsed = !item->PopupOpen();
    }
    if (dynamic_cast<const TZVXSpinEditItem*>(item)) s.editable = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  // An open popup is the item's one child.
  TZVXPopup* OpenPopup() const {
    auto* dd = dynamic_cast<TZVXDropDownBase*>(Item());
    return dd && dd->PopupOpen() ? dd->Popup() : nullptr;
  }
  // The count follows the popup's state at the moment of the call: 1 while it is open, 0
  // otherwise. PopupAccessible::parent() is the link back and must lead to this same item.
  int childCount() const override { return OpenPopup() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    TZVXPopup* popup = OpenPopup();
    return index == 0 && popup ? QAccessible::queryAccessibleInterface(popup) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    TZVXPopup* popup = OpenPopup();
    // Compared by object, since the popup is a real widget with its own interface and not a
    // painted element kept in a ChildCache.
    return popup && child && child->object() == popup ? 0 : -1;
  }

  // The names offered here must match what doAction handles, and both refuse a missing or disabled
  // item.
  QStringList actionNames() const override {
    const TZVXItem* item = Item();
    if (!item || !item->Enabled) return {};
    if (dynamic_cast<const TZVXDropDownBase*>(item)) return {showMenuAction()};
    // Press and toggle both end in Click().
    if (dynamic_cast<const TZVXButtonItem*>(item)) return {pressAction(), toggleAction()};
    if (dynamic_cast<const TZVXSpinEditItem*>(item)) return {increaseAction(), decreaseAction()};
    return {};
  }
  // The item is looked up again here, because it may have gone or been disabled since the client
  // read actionNames. A name that suits none of the branches does nothing.
  void doAction(const QString& name) override {
    TZVXItem* item = Item();
    if (!item || !item->Enabled) return;
    if (auto* dd = dynamic_cast<TZVXDropDownBase*>(item); dd && name == showMenuAction()) {
      // An item behind the chevron opens its popup from the chevron.
      dd->DropDown(true);
    } else if (auto* button = dynamic_cast<TZVXButtonItem*>(item);
               button && (name == pressAction() || name == toggleAction())) {
      button->Click();
    } else if (auto* spin = dynamic_cast<TZVXSpinEditItem*>(item)) {
      // With Value 10 and Increment 5, increase asks for 15 and decrease for 5.
      if (name == increaseAction()) spin->SetValue(spin->Value() + spin->Increment);
      if (name == decreaseAction()) spin->SetValue(spin->Value() - spin->Increment);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

class ToolbarAccessible : public PaintedParent<ItemAccessible> {
 public:
  // The widget must already be a TZVXToolbar, because Toolbar() uses a static_cast; Factory
  // ensures this with its dynamic_cast.
  explicit ToolbarAccessible(TZVXToolbar* tb) : PaintedParent(tb, QAccessible::ToolBar, Q(tb->Caption())) {}
  TZVXToolbar* Toolbar() const { return static_cast<TZVXToolbar*>(widget()); }
  int childCount() const override { return ToolbarElementCount(Toolbar()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Q(Toolbar()->Caption());
    return QAccessibleWidget::text(t);
  }

 protected:
  ItemAccessible* MakeChild(int index) const override { return new ItemAccessible(Toolbar(), index); }
};

// ---- Popups and their lines -----------------------------------------------------------------------

bool IsList(const TZVXPopup* popup) { return popup && popup->ViewType() == PVT_LISTBOX; }

class LineAccessible : public PaintedElement {
 public:
  using PaintedElement::PaintedElement;
  TZVXPopup* Popup() const { return static_cast<TZVXPopup*>(owner_.data()); }
  // Tests the upper bound alone; PaintedParent::child has already refused negative indexes.
  bool isValid() const override { return Popup() && index_ < Popup()->LineCount(); }
  QAccessible::Role role() const override { return IsList(Popup()) ? QAccessible::ListItem : QAccessible::MenuItem; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? Popup()->LineName(index_) : QString();
  }
  QRect rect() const override { return isValid() ? Global(Popup(), Popup()->LineRect(index_)) : QRect(); }
  QAccessible::State state() const override {
    QAccessible::State s;
    TZVXPopup* popup = Popup();
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const bool selectable = popup->LineSelectable(index_);
    s.disabled = !selectable;
    s.focusable = s.selectable = selectable;
    // The hot line counts as both focused and selected, and at most one line can match HotIndex().
    s.focused = s.selected = popup->HotIndex() == index_;
    const TRect r = popup->LineRect(index_);
    // Lines with an empty rectangle stay in the tree at their index but are marked as not on view.
    if (r.Right <= r.Left || r.Bottom <= r.Top || !popup->isVisible()) s.invisible = s.offscreen = true;
    return s;
  }
};

class PopupAccessible : public PaintedParent<LineAccessible> {
 public:
  explicit PopupAccessible(TZVXPopup* popup)
      : PaintedParent(popup, IsList(popup) ? QAccessible::List : QAccessible::PopupMenu) {}
  TZVXPopup* Popup() const { return static_cast<TZVXPopup*>(widget()); }
  int childCount() const override { return Popup()->LineCount(); }
  // Asks the popup itself which line is hit instead of walking the children. An index out of range
  // from LineAt becomes null in child().
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = Popup()->mapFromGlobal(QPoint(x, y));
    return child(Popup()->LineAt(TPoint{p.x(), p.y()}));
  }
  // In the tree under the item that opened it.
  QAccessibleInterface* parent() const override {
    TZVXDropDownBase* owner = Popup()->Owner();
    TZVXToolbar* tb = owner ? owner->Toolbar() : nullptr;
    // A popup without an owner on a toolbar keeps the parent that Qt gives the widget.
    if (!tb) return QAccessibleWidget::parent();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tb);
    // Going through the toolbar's child() returns the cached item interface, so the path up meets
    // the same node as the path down.
    return bar ? bar->child(ToolbarElementIndex(tb, owner)) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    // Named after the item that opened it.
    if (t == QAccessible::Name) {
      TZVXDropDownBase* owner = Popup()->Owner();
      TZVXToolbar* tb = owner ? owner->Toolbar() : nullptr;
      if (tb) return ItemName(tb, ToolbarElementIndex(tb, owner));
    }
    return QAccessibleWidget::text(t);
  }

 protected:
  LineAccessible* MakeChild(int index) const override { return new LineAccessible(Popup(), index); }
};

// ---- The preview list and its rows -------------------------------------------------------------------

class RowAccessible : public PaintedElement {
 public:
  using PaintedElement::PaintedElement;
  TDrawListBox* List() const { return static_cast<TDrawListBox*>(owner_.data()); }
  bool isValid() const override { return List() && index_ < List()->Count(); }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    // The row index is also the index into PreviewRowNames, so the list must not hold more rows
    // than there are names.
    return QString::fromUtf8(PreviewRowNames()[size_t(index_)].data(), qsizetype(PreviewRowNames()[size_t(index_)].size()));
  }
  QRect rect() const override {
    TDrawListBox* list = List();
    if (!isValid()) return {};
    // Rows have equal height and are placed from the first visible one: with TopIndex 3 and height
    // 40, row 5 lies at y 80 to 120. Rows above the top get a negative y.
    const int h = list->ItemHeight(), y = (index_ - list->TopIndex()) * h;
    // The rows are painted in the viewport, so its origin counts and not that of the list with its
    // frame.
    return Global(list->viewport(), TRect{0, y, list->viewport()->width(), y + h});
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    TDrawListBox* list = List();
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.selectable = s.focusable = true;
    s.selected = list->ItemIndex() == index_;
    s.focused = s.selected && list->hasFocus();
    // At least 1, because the next line divides by it.
    const int h = std::max(list->ItemHeight(), 1);
    // Rounded up so that a row partly in view counts: with a viewport of 100, height 40 and
    // TopIndex 2, (100 + 39) / 40 is 3 and rows 2 to 4 are on view.
    const int first = list->TopIndex(), last = first + (list->viewport()->height() + h - 1) / h;
    if (index_ < first || index_ >= last || !list->isVisible()) s.invisible = s.offscreen = true;
    return s;
  }
};

class PreviewListAccessible : public PaintedParent<RowAccessible> {
 public:
  explicit PreviewListAccessible(TDrawListBox* list) : PaintedParent(list, QAccessible::List, "Preview") {}
  TDrawListBox* List() const { return static_cast<TDrawListBox*>(widget()); }
  // The 22 rows.
  int childCount() const override { return List()->Count(); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QStringLiteral("Preview");
    // The value is the name of the selected row. The range test keeps child() from returning null,
    // which the next line would dereference.
    if (t == QAccessible::Value && List()->ItemIndex() >= 0 && List()->ItemIndex() < List()->Count())
      return child(List()->ItemIndex())->text(QAccessible::Name);
    return QAccessibleWidget::text(t);
  }

 protected:
  RowAccessible* MakeChild(int index) const override { return new RowAccessible(List(), index); }
};

// ---- The zoomed picture and its named parts --------------------------------------------------------

class RegionAccessible : public PaintedElement {
 public:
  using PaintedElement::PaintedElement;
  // Regions belong to the view and can be replaced between calls, so Region() fetches the entry
  // anew and its pointer must not be kept.
  TZoomView* View() const { return static_cast<TZoomView*>(owner_.data()); }
  bool isValid() const override { return View() && index_ < int(View()->Regions.size()); }
  const ViewRegion* Region() const { return isValid() ? &View()->Regions[size_t(index_)] : nullptr; }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QString text(QAccessible::Text t) const override {
    const ViewRegion* r = Region();
    return t == QAccessible::Name && r ? Q(r->name) : QString();
  }
  QRect rect() const override {
    const ViewRegion* r = Region();
    if (!r) return {};
    // Region rectangles are in the picture's coordinates; ViewRect turns them into viewport
    // coordinates, and the viewport then maps them to the screen.
    const QRect v = View()->ViewRect(r->rect);
    return QRect(View()->viewport()->mapToGlobal(v.topLeft()), v.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const ViewRegion* r = Region();
    if (!r) {
      s.invalid = true;
      return s;
    }
    s.selectable = true;
    const auto& c = View()->Cursor();
    // Left and top belong to the region, right and bottom do not: with Left 10 and Right 20, X 19
    // is inside and 20 is outside. Two regions that share an edge are thus not both selected.
    // Without a cursor no region is.
    s.selected = c && c->X >= r->rect.Left && c->X < r->rect.Right && c->Y >= r->rect.Top && c->Y < r->rect.Bottom;
    s.focused = s.selected && View()->hasFocus();
    // A region scrolled out of the viewport keeps its place in the tree but is marked offscreen.
    if (!View()->isVisible() || !View()->ViewRect(r->rect).intersects(View()->viewport()->rect()))
      s.invisible = s.offscreen = true;
    return s;
  }
};

class ZoomViewAccessible : public PaintedParent<RegionAccessible> {
 public:
  explicit ZoomViewAccessible(TZoomView* view) : PaintedParent(view, QAccessible::Graphic) {}
  TZoomView* View() const { return static_cast<TZoomView*>(widget()); }
  int childCount() const override { return int(View()->Regions.size()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Q(View()->Title);
    if (t == QAccessible::Value) return Q(View()->Readout);
    return QAccessibleWidget::text(t);
  }

 protected:
  RegionAccessible* MakeChild(int index) const override { return new RegionAccessible(View(), index); }
};

// Qt calls this for objects of every kind; null means the object is not one of ours and leaves it
// to Qt's other factories. The returned interface passes to Qt, which also deletes it.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* view = dynamic_cast<TZoomView*>(object)) return new ZoomViewAccessible(view);
  if (auto* tb = dynamic_cast<TZVXToolbar*>(object)) return new ToolbarAccessible(tb);
  if (auto* popup = dynamic_cast<TZVXPopup*>(object)) return new PopupAccessible(popup);
  if (auto* list = dynamic_cast<TDrawListBox*>(object)) return new PreviewListAccessible(list);
  return nullptr;
}

void SendFocus(QObject* object, int child) {
  // Skips the work when no accessibility client is active, and drops the -1 that stands for an
  // element not found.
  if (!QAccessible::isActive() || child < 0) return;
  QAccessibleEvent event(object, QAccessible::Focus);
  // The event names the widget and a child index, so the index must count exactly as the parent
  // interface's child() does.
  event.setChild(child);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallAccessibility() {
  // A static initialiser runs once, so repeated calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

void NotifyAccessibleFocus(TZVXToolbar* toolbar, const TZVXItem* item) {
  // Without the keyboard focus a change of the selected item is not announced, which agrees with
  // the focused flag in ItemAccessible::state().
  if (toolbar && toolbar->hasFocus()) SendFocus(toolbar, ToolbarElementIndex(toolbar, item));
}

void NotifyAccessibleFocus(TZVXPopup* popup, int line) {
  // Visibility is the condition here and not focus, as LineAccessible::state() also calls the hot
  // line focused without asking who has the keyboard.
  if (popup && popup->isVisible()) SendFocus(popup, line);
}

void NotifyAccessibleFocus(TZoomView* view, int region) {
  // `region` is an index into the view's Regions; a negative one sends nothing.
  if (view && view->hasFocus()) SendFocus(view, region);
}

void NotifyAccessibleFocus(TDrawListBox* list, int row) {
  if (list && list->hasFocus()) SendFocus(list, row);
}

}  // namespace zvx
