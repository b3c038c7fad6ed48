// SPDX-License-Identifier: MIT
// The items of a toolbar: labels, separators, buttons, the edit-like items
// (combo box, spin edit, colour drop-down) and the chevron, each painted
// through the current theme with the contract's records. Geometry is in the
// toolbar widget's coordinates.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/ZVXThemes.h"
#include "framework/platform/Bitmap.h"

namespace zvx {

class TZVXToolbar;
class TZVXPopup;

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
  // Widens the frame beyond EditWidth as far as the longest string needs.
  bool FitStrings = false;
  int Width(int height) override;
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

}  // namespace zvx
