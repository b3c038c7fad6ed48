// SPDX-License-Identifier: MIT
// The dock and the toolbar of the explorer window, painted through the
// current theme with the contract's records and call order. Every element is
// rendered into a platform bitmap and copied to the screen as an image, so
// what shows is exactly what the theme painted.
#pragma once

#include <QImage>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "explorer/qt/ZVXToolbarItems.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Bitmap.h"

class QPainter;

namespace zvx {

// ---- Bitmaps to the screen ------------------------------------------------------------------
// A copy of the bitmap as an image (0x00RRGGBB is the image's RGB32 layout).
QImage ToQImage(const Bitmap& bmp);
// Draws the bitmap at (x, y) in logical pixels, scaled by the device's whole
// pixel ratio without smoothing.
void DrawBitmap(QPainter& painter, int x, int y, const Bitmap& bmp);
// The font in which toolbars and popups draw their items.
TFont ToolbarFont();
// Text height of the toolbar font.
int ToolbarTextHeight();

class TZVXDock : public QWidget, public TZVXMessageTarget {
 public:
  explicit TZVXDock(QWidget* parent);
  ~TZVXDock() override;
  bool AllowDrag = false;
  TZVXToolbar* Toolbar() const { return toolbar_; }
  void SetToolbar(TZVXToolbar* tb);
  // Paints the dock's background into `canvas`, whose (0, 0) lies at `origin`
  // in the dock's coordinates. Returns false when the theme leaves docks plain.
  bool PaintBackground(Canvas& canvas, const TPoint& origin);
  void Dispatch(TMessage& msg) override;
  // Paint count, for tests.
  int Paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  TZVXToolbar* toolbar_ = nullptr;
};

class TZVXToolbar : public QWidget, public TZVXMessageTarget {
 public:
  TZVXToolbar(TZVXDock* dock, std::string caption);
  ~TZVXToolbar() override;

  const std::string& Caption() const { return caption_; }
  bool FullSize = true;
  TBorderStyle BorderStyle = bsSingle;
  int GripStyle = GRIP_DOUBLE;

  // Adds an item (the toolbar owns it) and returns it.
  template <typename T>
  T* Add(std::unique_ptr<T> item) {
    T* raw = item.get();
    AddItem(std::move(item));
    return raw;
  }
  void AddItem(std::unique_ptr<TZVXItem> item);
  const std::vector<std::unique_ptr<TZVXItem>>& Items() const { return items_; }
  TZVXItem* FindItem(const std::string& name) const;
  // The items in view, the chevron last when it shows; the items behind it.
  std::vector<TZVXItem*> ShownItems() const;
  std::vector<TZVXItem*> OverflowItems() const;
  TZVXChevronItem* Chevron() const { return chevron_.get(); }

  int32_t ViewType() const { return TVT_NORMALTOOLBAR; }
  TZVXToolbarInfo ToolbarInfo() const;
  TRect ClientRect() const;
  // The record for painting `item` in its present state.
  TZVXItemInfo ItemInfoFor(const TZVXItem& item) const;
  // Places the items; the toolbar's height follows from them.
  void Relayout();

  // Selection: the item hovered by the mouse or chosen with the keyboard.
  TZVXItem* SelectedItem() const { return selected_; }
  bool SelectedByMouse() const { return selectedByMouse_; }
  void Select(TZVXItem* item, bool byMouse);
  TZVXItem* PressedItem() const { return pressed_; }
  bool PressedInside() const { return pressedInside_; }
  void InvalidateItem(const TZVXItem* item);

  // Renders the whole toolbar as it paints itself.
  Bitmap Render();

  void Dispatch(TMessage& msg) override;
  int Paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  TZVXItem* ItemAt(const TPoint& p) const;
  void MoveSelection(int step);
  // Selects the next selectable item in the direction of `step` without
  // wrapping; false when there is none.
  bool StepSelection(int step);
  TZVXDock* dock_;
  std::string caption_;
  std::vector<std::unique_ptr<TZVXItem>> items_;
  std::unique_ptr<TZVXChevronItem> chevron_;
  TZVXItem* selected_ = nullptr;
  bool selectedByMouse_ = false;
  TZVXItem* pressed_ = nullptr;
  bool pressedInside_ = false;
  Bitmap buffer_;
};

}  // namespace zvx
