// The toolbar component layer of the explorer window: a dock, a toolbar and
// its items, and the popups the items open, all painted through the current
// theme with the contract's records and call order. Every element is
// rendered into a platform bitmap and copied to the screen as an image, so
// what shows is exactly what the theme painted.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "explorer/qt/TypeAhead.h"
#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"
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

class TZVXToolbar;
class TZVXPopup;

// ---- Items ------------------------------------------------------------------------------------

// One item of a toolbar. Geometry is in the toolbar widget's coordinates;
// input arrives in the same coordinates.
class TZVXItem {
 public:
  TZVXItem(std::string name, std::string caption);
  virtual ~TZVXItem() = default;
  TZVXItem(const TZVXItem&) = delete;
  TZVXItem& operator=(const TZVXItem&) = delete;

  const std::string& Name() const { return name_; }
  std::string Caption;
  bool Enabled = true;
  TRect Bounds;  // placed by the toolbar
  // The toolbar had no room for the item: it is reached through the chevron.
  bool Hidden = false;

  TZVXToolbar* Toolbar() const { return toolbar_; }
  // Whether the mouse and the keyboard can select the item.
  virtual bool Selectable() const { return Enabled; }
  // Width in a horizontal toolbar whose item row is `height` high.
  virtual int Width(int height) = 0;
  virtual void Paint(Canvas& canvas, TZVXItemInfo& info) = 0;
  // The checked state passed as `Selected`.
  virtual bool Checked() const { return false; }
  virtual bool PopupOpen() const { return false; }

  // Input. MouseDown/MouseUp report the left button; `inside` tells whether
  // the release happened over the item.
  virtual void MouseDown(const TPoint&) {}
  virtual void MouseUp(const TPoint&, bool) {}
  virtual void MouseMove(const TPoint&) {}
  virtual void MouseLeave() {}
  // Returns true when the key was used.
  virtual bool KeyPress(int key, const std::string& text) { return false; }
  // The item loses the toolbar's selection (or the toolbar its focus).
  virtual void Deselect() {}
  virtual void ThemeChanged() {}

 protected:
  void Invalidate();
  friend class TZVXToolbar;
  TZVXToolbar* toolbar_ = nullptr;

 private:
  std::string name_;
};

class TZVXLabelItem : public TZVXItem {
 public:
  using TZVXItem::TZVXItem;
  bool Selectable() const override { return false; }
  int Width(int height) override;
  void Paint(Canvas& canvas, TZVXItemInfo& info) override;
};

class TZVXSeparatorItem : public TZVXItem {
 public:
  explicit TZVXSeparatorItem(std::string name, bool blank = false) : TZVXItem(std::move(name), {}), Blank(blank) {}
  bool Blank;
  bool Selectable() const override { return false; }
  int Width(int height) override;
  void Paint(Canvas& canvas, TZVXItemInfo& info) override;
};

// A checkable button with a caption.
class TZVXButtonItem : public TZVXItem {
 public:
  using TZVXItem::TZVXItem;
  bool AutoCheck = false;
  bool Checked() const override { return checked_; }
  void SetChecked(bool c);
  std::function<void()> OnClick;

  int Width(int height) override;
  void Paint(Canvas& canvas, TZVXItemInfo& info) override;
  void MouseUp(const TPoint&, bool inside) override;
  bool KeyPress(int key, const std::string& text) override;
  void Click();

 private:
  bool checked_ = false;
};

// Common part of the edit-like items: a frame of EditWidth pixels with one
// button at its right.
class TZVXEditItem : public TZVXItem {
 public:
  using TZVXItem::TZVXItem;
  int EditWidth = 100;
  bool ExtendedAccept = false;
  int Width(int height) override { return EditWidth; }
  void Paint(Canvas& canvas, TZVXItemInfo& info) override;
  // The text shown in the frame.
  virtual std::string DisplayText() const = 0;
  // Its one button: type and state for PaintEditButton.
  virtual TZVXEditBtnInfo ButtonInfo(const TZVXItemInfo& info) const = 0;
  int ButtonWidth() const;
  // The edit's frame rectangle (Bounds made even or odd in height, centred).
  TRect FrameRect() const;
  TRect ButtonRect() const;
  // Whether the text shows with a caret (being typed).
  virtual bool Editing() const { return false; }
};

// Shared part of the items that drop down a popup.
class TZVXDropDownBase : public TZVXEditItem {
 public:
  using TZVXEditItem::TZVXEditItem;
  bool PopupOpen() const override;
  TZVXEditBtnInfo ButtonInfo(const TZVXItemInfo& info) const override;
  void MouseDown(const TPoint&) override;
  bool KeyPress(int key, const std::string& text) override;
  void DropDown(bool byKeyboard);
  void CloseUp();
  // The rectangle the popup opens from (the edit frame).
  virtual TRect OpenerRect() const { return FrameRect(); }
  ~TZVXDropDownBase() override;
  TZVXPopup* Popup() const { return popup_; }

 protected:
  virtual TZVXPopup* CreatePopup() = 0;
  TZVXPopup* popup_ = nullptr;  // deleted later once it has closed
};

// A drop-down list of strings (the theme list).
class TZVXComboBoxItem : public TZVXDropDownBase {
 public:
  using TZVXDropDownBase::TZVXDropDownBase;
  bool DropDownList = true;
  int MaxVisibleItems = 16;
  std::vector<std::string> Strings;
  int ItemIndex = -1;
  std::function<void()> OnItemClick;

  std::string DisplayText() const override;
  // Selects entry `index` as a click in the list does, then fires OnItemClick.
  void ChooseItem(int index);

 protected:
  TZVXPopup* CreatePopup() override;
};

// A number with spin buttons; typing replaces the text, Enter (or leaving
// the item, with ExtendedAccept) takes it, the arrow keys step it.
class TZVXSpinEditItem : public TZVXEditItem {
 public:
  using TZVXEditItem::TZVXEditItem;
  bool SpaceAfterPrefix = true;
  bool SpaceBeforePostfix = true;
  double Increment = 1;
  double Value() const { return value_; }
  // Changes the value; fires OnValueChange when it differs.
  void SetValue(double v);
  std::function<void()> OnValueChange;

  std::string DisplayText() const override;
  TZVXEditBtnInfo ButtonInfo(const TZVXItemInfo& info) const override;
  bool Editing() const override { return editing_; }
  void MouseDown(const TPoint& p) override;
  void MouseUp(const TPoint& p, bool inside) override;
  void MouseMove(const TPoint& p) override;
  void MouseLeave() override;
  bool KeyPress(int key, const std::string& text) override;
  void Deselect() override;
  // Takes the typed text (as Enter does); text that is not a number is dropped.
  void AcceptText();

 private:
  enum Half { None, Up, Down };
  // Starts editing the value as shown (a click into the text, Backspace).
  void BeginEditing();
  Half HalfAt(const TPoint& p) const;
  double value_ = 0;
  bool editing_ = false;
  std::string text_;
  Half hot_ = None, pressed_ = None;
};

// An entry of a colour palette: the colour and its name.
struct TZVXPaletteColor {
  TColor Color;
  const char* Name;
};
// The palette's colours, row by row (8 per row).
const std::vector<TZVXPaletteColor>& PaletteColors();
// The palette's name for a colour, or the colour as "$00BBGGRR" when it has none.
std::string PaletteColorName(TColor c);

// The colour palette shown in a drop-down: one colour chosen at a time.
class TZVXColorPalette {
 public:
  TColor Color() const { return color_; }
  // Sets the colour; fires OnChange when it differs.
  void SetColor(TColor c);
  std::function<void()> OnChange;
  std::string ColorName() const { return PaletteColorName(color_); }

 private:
  TColor color_ = clWhite;
};

// A drop-down item whose popup holds a colour item, a separator and a palette.
class TZVXDropDownItem : public TZVXDropDownBase {
 public:
  using TZVXDropDownBase::TZVXDropDownBase;
  std::string Text;
  // The popup's colour item "Default".
  std::string DefaultCaption = "Default";
  bool DefaultChecked = false;
  std::function<void()> OnDefaultClick;
  TZVXColorPalette* Palette = nullptr;

  std::string DisplayText() const override { return Text; }

 protected:
  TZVXPopup* CreatePopup() override;
};

// The chevron at the toolbar's right end when items do not fit: painted by
// the theme's PaintChevron, it opens a popup with the items behind it.
class TZVXChevronItem : public TZVXDropDownBase {
 public:
  TZVXChevronItem() : TZVXDropDownBase("tbiChevron", "More items") {}
  static constexpr int kWidth = 13;
  int Width(int height) override { return kWidth; }
  void Paint(Canvas& canvas, TZVXItemInfo& info) override;
  std::string DisplayText() const override { return {}; }
  TRect OpenerRect() const override { return Bounds; }

 protected:
  TZVXPopup* CreatePopup() override;
};

// ---- Dock and toolbar ---------------------------------------------------------------------------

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
  // Height the toolbar needs.
  int PreferredHeight() const;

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

// ---- Popups ---------------------------------------------------------------------------------------

class TZVXShadowWindow;

// A popup window opened by an item: its border by PaintPopupNCArea, its
// client area by PaintBackgnd and the lines of the concrete popup. Placed
// under the item, overlapping its edge by one pixel when the theme asks.
class TZVXPopup : public QWidget {
 public:
  TZVXPopup(TZVXDropDownBase* owner, int32_t viewType);
  ~TZVXPopup() override;

  int32_t ViewType() const { return viewType_; }
  TZVXDropDownBase* Owner() const { return owner_; }
  // Opens the popup under its owner item (screen coordinates from the toolbar).
  void Open(bool byKeyboard);
  TPoint Border() const;
  TZVXPopupInfo PopupInfo() const;
  // The opener's rectangle in screen coordinates.
  QRect ParentScreenRect() const;
  // Renders the whole popup as it paints itself.
  Bitmap Render();
  // The shadow bands now shown beside the popup.
  std::vector<TShadowBand> ShadowBands() const;
  // The line under the keyboard or mouse (-1 none).
  int HotIndex() const { return hot_; }
  virtual int LineCount() const = 0;
  // A line's rectangle in the popup window's coordinates (empty while the
  // line is scrolled out of view).
  virtual TRect LineRect(int index) const = 0;
  // Scrolling, for popups taller than the screen: the lines in view, the
  // page-scroll buttons (PSB_UP, PSB_DOWN; empty when the popup does not
  // scroll) and a scroll by a number of lines.
  virtual bool Scrolls() const { return false; }
  virtual int FirstVisibleLine() const { return 0; }
  virtual int VisibleLineCount() const { return LineCount(); }
  virtual TRect ScrollButtonRect(int32_t type) const { return TRect{}; }
  virtual void ScrollBy(int lines) {}
  // Where the popup goes for an opener at `itemRect` on a screen whose free
  // area is `avail`: below the opener, or above it when only there is room;
  // with room on neither side, on the larger side, shrunk to fit.
  QRect Placement(const QRect& itemRect, const QRect& avail);
  // Height of a page-scroll button.
  static constexpr int kScrollButtonHeight = 12;
  static constexpr int kUnlimited = 1 << 24;
  // The line at a point of the window (-1 none).
  int LineAt(const TPoint& p) const;

 protected:
  // Size of the client area.
  virtual QSize ClientSize() = 0;
  // Size of the client area when at most `maxHeight` is free: a popup that
  // scrolls shows fewer lines; others keep their size.
  virtual QSize FitClient(int maxHeight) { return ClientSize(); }

 public:
  // A line's name, for type-ahead and the accessibility interface (empty: none).
  virtual QString LineName(int index) const { return {}; }
  virtual bool LineSelectable(int index) const { return index >= 0; }

 protected:
  // The hot line changed (a scrolling popup brings it into view).
  virtual void HotChanged() {}
  // The mouse rests on a page-scroll button: -1 up, 1 down, 0 none.
  virtual void ScrollButtonHover(int dir) {}
  virtual void PaintClient(Canvas& canvas, const TRect& client) = 0;
  virtual void Choose(int index) = 0;
  // Keys other than Up, Down, Enter and Escape.
  // The line that a navigation key leads to from `index` (-1: stay).
  virtual int Neighbour(int index, int key) const;
  // A record for a line of this popup.
  TZVXItemInfo LineInfo(bool hot, bool checked) const;
  void SetHot(int index);

  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void hideEvent(QHideEvent*) override;
  void leaveEvent(QEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void moveEvent(QMoveEvent*) override;
  void resizeEvent(QResizeEvent*) override;

  int hot_ = -1;
  bool pressInside_ = false;
  TypeAhead typeAhead_;

 private:
  void BuildShadows();
  void FreeShadows();
  TZVXDropDownBase* owner_;
  int32_t viewType_;
  std::vector<std::unique_ptr<TZVXShadowWindow>> shadows_;
  std::vector<TShadowBand> bands_;
  bool shown_ = false;
};

// One band of a popup's shadow: a click-through window. Layered, it is
// translucent and the compositor blends it; blended, it is opaque and shows
// the band already blended into a copy of what lay beneath it when it was
// built; solid, it is a band of the button-shadow colour.
class TZVXShadowWindow : public QWidget {
 public:
  TZVXShadowWindow(const TShadowBand& band, uint8_t opacity, TShadowStyle style);
  const TShadowBand& Band() const { return band_; }
  TShadowStyle Style() const { return style_; }
  // What the window shows (premultiplied; opaque unless layered).
  const QImage& Image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  TShadowBand band_;
  TShadowStyle style_;
  QImage image_;
};

// The alpha image of a band: black, premultiplied, each alpha scaled by
// opacity / 255 (the constant opacity of the window).
QImage ShadowImage(const TShadowBand& band, uint8_t opacity);
// The band blended over `beneath` (the band's size): each pixel keeps
// 1 - alpha x opacity / 255^2 of its colour. Opaque RGB32.
QImage BlendShadow(const TShadowBand& band, uint8_t opacity, const QImage& beneath);

// Whether the display blends translucent windows (a compositing manager
// runs on X11; always on Wayland; never on the offscreen and other
// platforms). Without it the layered shadows are drawn blended.
bool DisplayComposites();
// Tests fix the answer: 1 composites, 0 does not, -1 asks the display.
void ForceDisplayComposites(int value);

}  // namespace zvx
