// SPDX-License-Identifier: MIT
// The toolbar's items: labels, separators, buttons, the edit-like items and
// the colour palette.
#include "explorer/qt/ZVXToolbarItems.h"

#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "explorer/qt/ZVXPopup.h"
#include "explorer/qt/ZVXToolbarDetail.h"

namespace zvx {

using namespace toolbar_detail;

// ---- Items -------------------------------------------------------------------------------------------

TZVXItem::TZVXItem(std::string name, std::string caption) : Caption(std::move(caption)), name_(std::move(name)) {}

// An item belongs to no toolbar until it is added, so toolbar_ may be null here; setters such as
// SetChecked can therefore run beforehand.
void TZVXItem::Invalidate() {
  if (toolbar_) toolbar_->InvalidateItem(this);
}

// The caption is centred in Bounds, so the 6 extra pixels leave about 3 on either side of the
// text.
int TZVXLabelItem::Width(int) { return TextWidthOf(Caption) + 6; }

void TZVXLabelItem::Paint(Canvas& canvas, TZVXItemInfo& info) {
  if (TZVXTheme* theme = CurrentTheme())
    theme->PaintCaption(canvas, Bounds, info, Caption, DT_SINGLELINE | DT_VCENTER | DT_CENTER, false);
}

int TZVXSeparatorItem::Width(int) { return Metric(IMT_TOOLBAR_SEPARATOR_SIZE, 6); }

void TZVXSeparatorItem::Paint(Canvas& canvas, TZVXItemInfo& info) {
  info.Enabled = !Blank;  // a separator's Enabled carries the negation of its blank setting
  if (TZVXTheme* theme = CurrentTheme()) theme->PaintSeparator(canvas, Bounds, info, false, true);
}

void TZVXButtonItem::SetChecked(bool c) {
  // Setting the present state again causes no repaint. OnClick is not fired from here, so code can
  // set the state without setting off the action.
  if (checked_ == c) return;
  checked_ = c;
  Invalidate();
}

int TZVXButtonItem::Width(int) {
  const TZVXMargins m = Margins(MID_TOOLBAR_BUTTON);
  // Paint takes the margins and 2 pixels per side away again: with margins of 3 and a 40 pixel
  // caption the item is 54 wide and the caption gets 54 - 6 - 4 = 44 pixels.
  return TextWidthOf(Caption) + m.LeftMargin + m.RightMargin + 4 + 4;
}

void TZVXButtonItem::Paint(Canvas& canvas, TZVXItemInfo& info) {
  TZVXTheme* theme = CurrentTheme();
  if (!theme) return;
  theme->PaintButton(canvas, Bounds, info);
  TZVXMargins m;
  theme->QueryMargins(MID_TOOLBAR_BUTTON, m);
  TRect r{Bounds.Left + m.LeftMargin + 2, Bounds.Top + m.TopMargin + 2, Bounds.Right - m.RightMargin - 2,
          Bounds.Bottom - m.BottomMargin - 2};
  theme->PaintCaption(canvas, r, info, Caption, DT_SINGLELINE | DT_VCENTER | DT_CENTER, false);
}

// Mouse release and keyboard both end here. The checked state changes before OnClick runs, so the
// handler reads the new state from Checked().
void TZVXButtonItem::Click() {
  if (!Enabled) return;
  if (AutoCheck) SetChecked(!checked_);
  Invalidate();
  if (OnClick) OnClick();
}

void TZVXButtonItem::MouseUp(const TPoint&, bool inside) {
  if (inside) Click();
}

bool TZVXButtonItem::KeyPress(int key, const std::string&) {
  // The key counts as used even when Click does nothing because the item is disabled, so the
  // toolbar does not handle it a second time.
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    Click();
    return true;
  }
  return false;
}

// ---- Edit items ----------------------------------------------------------------------------------

int TZVXEditItem::ButtonWidth() const {
  const int w = Metric(IMT_EDIT_BUTTON_WIDTH, 11);
  // A spin button is 2 pixels wider than a drop-down button: the fallback metric of 11 gives 13.
  return dynamic_cast<const TZVXSpinEditItem*>(this) ? w + 2 : w;
}

TRect TZVXEditItem::FrameRect() const {
  const int fw = Metric(IMT_EDIT_FRAME_WIDTH, 1), mv = Metric(IMT_EDIT_TEXT_MARGIN_V, 1);
  // With a text height of 13 and both metrics at 1 this is 13 + 4 + 2 = 19. A theme that wants
  // even heights gets 20, any other keeps 19.
  int h = ToolbarTextHeight() + 2 * (fw + mv) + 2;
  TZVXTheme* theme = CurrentTheme();
  const bool even = theme && theme->QueryBooleanMetric(BMT_EDIT_EVEN_HEIGHT);
  if (even)
    h += h & 1;
  else
    h |= 1;
  // The limit is applied after the rounding, so in a low row the height fits Bounds but may lose
  // the wanted parity. Empty or inverted Bounds give height 0.
  const int avail = std::max(Bounds.Bottom - Bounds.Top, 0);
  if (h > avail) h = avail;
  const int top = Bounds.Top + (avail - h) / 2;
  return TRect{Bounds.Left, top, Bounds.Right, top + h};
}

TRect TZVXEditItem::ButtonRect() const {
  const int fw = Metric(IMT_EDIT_FRAME_WIDTH, 1);
  TRect f = FrameRect();
  TRect r{f.Left + fw, f.Top + fw, f.Right - fw, f.Bottom - fw};
  // In a frame narrower than the button, the button shrinks to the inner width instead of starting
  // left of the frame.
  r.Left = std::max(r.Left, r.Right - ButtonWidth());
  return r;
}

void TZVXEditItem::Paint(Canvas& canvas, TZVXItemInfo& info) {
  TZVXTheme* theme = CurrentTheme();
  if (!theme) return;
  const TRect f = FrameRect();
  TZVXEditInfo edit;
  edit.RightBtnWidth = ButtonWidth();
  // The button is painted as part of the frame, so its state has to be in the record before
  // PaintEditFrame is called.
  edit.RightButton = ButtonInfo(info);
  theme->PaintEditFrame(canvas, f, info, edit);

  const int fw = Metric(IMT_EDIT_FRAME_WIDTH, 1), mh = Metric(IMT_EDIT_TEXT_MARGIN_H, 2),
            mv = Metric(IMT_EDIT_TEXT_MARGIN_V, 1);
  TRect t{f.Left + fw + mh, f.Top + fw + mv, f.Right - fw - mh - edit.RightBtnWidth, f.Bottom - fw - mv};
  canvas.Font = ToolbarFont();
  const std::string text = DisplayText();
  DrawTextIn(canvas, t, text, Enabled ? clWindowText : clGrayText, kLineFormat | DT_LEFT);
  if (Editing()) {  // a caret after the typed text
    // The caret stops one pixel inside the right edge of the text area, so long text cannot push
    // it over the button.
    const int x = std::min(t.Left + canvas.TextWidth(text) + 1, t.Right - 1);
    FillRectColor(canvas.Handle(), TRect{x, t.Top, x + 1, t.Bottom}, clWindowText);
  }
}

// The popup is a top-level window without a Qt parent, so the item has to delete it. CloseUp sets
// popup_ to null when it hands the popup to deleteLater, which rules out a second deletion.
TZVXDropDownBase::~TZVXDropDownBase() { delete popup_; }

bool TZVXDropDownBase::PopupOpen() const { return popup_ && popup_->isVisible(); }

TZVXEditBtnInfo TZVXDropDownBase::ButtonInfo(const TZVXItemInfo& info) const {
  TZVXEditBtnInfo b;
  b.ButtonType = EBT_DROPDOWN;
  // The order sets the precedence: disabled beats pressed, and an open popup keeps the button
  // pressed even when the mouse is elsewhere.
  if (!Enabled)
    b.ButtonState = EBDS_DISABLED;
  else if (PopupOpen() || (info.Pushed))
    b.ButtonState = EBDS_PRESSED;
  else if (info.HoverKind != hkNone)
    b.ButtonState = EBDS_HOT;
  return b;
}

void TZVXDropDownBase::MouseDown(const TPoint&) {
  if (PopupOpen())
    popup_->close();
  else
    DropDown(false);
}

bool TZVXDropDownBase::KeyPress(int key, const std::string&) {
  if (key == Qt::Key_Down || key == Qt::Key_F4 || key == Qt::Key_Return || key == Qt::Key_Enter ||
      key == Qt::Key_Space) {
    DropDown(true);
    return true;
  }
  return false;
}

void TZVXDropDownBase::DropDown(bool byKeyboard) {
  if (!Enabled || PopupOpen() || !toolbar_) return;
  // A popup takes its position from the toolbar, so an item outside a toolbar cannot open one.
  if (popup_) {
    popup_->deleteLater();
    popup_ = nullptr;
  }
  popup_ = CreatePopup();
  if (!popup_) return;
  popup_->Open(byKeyboard);
  Invalidate();
}

void TZVXDropDownBase::CloseUp() {
  // The popup's own hideEvent leads here, so the popup is still running code; deleteLater
  // postpones its destruction until control is back in the event loop.
  if (popup_) {
    popup_->deleteLater();
    popup_ = nullptr;
  }
  Invalidate();
}

int TZVXComboBoxItem::Width(int height) {
  if (!FitStrings) return EditWidth;
  int text = 0;
  for (const std::string& s : Strings) text = std::max(text, TextWidthOf(s));
  const int fw = Metric(IMT_EDIT_FRAME_WIDTH, 1), mh = Metric(IMT_EDIT_TEXT_MARGIN_H, 2);
  // For a longest string of 120 pixels, frame 1, margin 2 and button 11 this gives 120 + 6 + 11 +
  // 1 = 138. EditWidth stays the lower limit.
  return std::max(EditWidth, text + 2 * (fw + mh) + ButtonWidth() + 1);
}

std::string TZVXComboBoxItem::DisplayText() const {
  return ItemIndex >= 0 && ItemIndex < int(Strings.size()) ? Strings[size_t(ItemIndex)] : std::string();
}

void TZVXComboBoxItem::ChooseItem(int index) {
  // An index out of range changes nothing and fires nothing. Choosing the current entry again does
  // fire OnItemClick, unlike SetValue of the spin edit, which ignores an equal value.
  if (index < 0 || index >= int(Strings.size())) return;
  ItemIndex = index;
  Invalidate();
  if (OnItemClick) OnItemClick();
}

void TZVXSpinEditItem::SetValue(double v) {
  // Infinity and NaN are refused. Because an equal value returns early, a handler that sets the
  // same value again does not recurse.
  if (!std::isfinite(v) || v == value_) return;
  value_ = v;
  Invalidate();
  if (OnValueChange) OnValueChange();
}

std::string TZVXSpinEditItem::DisplayText() const {
  if (editing_) return text_;
  char buf[64];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
  std::snprintf(buf, sizeof buf, "%.15g", value_);
  return buf;
}

TZVXEditBtnInfo TZVXSpinEditItem::ButtonInfo(const TZVXItemInfo& info) const {
  TZVXEditBtnInfo b;
  b.ButtonType = EBT_SPIN;
  if (!Enabled) {
    b.ButtonState = EBSS_DISABLED;
    return b;
  }
  if (info.HoverKind != hkNone || hot_ != None) b.ButtonState |= EBSS_HOT;
  // Dragging off the item with the button held releases the drawn half, and dragging back presses
  // it again; pressed_ itself keeps the half until MouseUp.
  const bool inside = toolbar_ && toolbar_->PressedItem() == this && toolbar_->PressedInside();
  if (inside && pressed_ == Up) b.ButtonState |= EBSS_UP;
  if (inside && pressed_ == Down) b.ButtonState |= EBSS_DOWN;
  return b;
}

TZVXSpinEditItem::Half TZVXSpinEditItem::HalfAt(const TPoint& p) const {
  const TRect b = ButtonRect();
  if (!Inside(b, p)) return None;
  // For a button from y = 3 to 20 the border is 3 + 17 / 2 = 11: rows 3 to 10 step up, 11 to 19
  // step down.
  return p.Y < b.Top + (b.Bottom - b.Top) / 2 ? Up : Down;
}

void TZVXSpinEditItem::MouseDown(const TPoint& p) {
  pressed_ = HalfAt(p);
  if (pressed_ == None) {
    BeginEditing();
    if (toolbar_) toolbar_->setFocus(Qt::MouseFocusReason);
  } else {
    // Typed text is taken before stepping: with 25 typed over a value of 10, Up gives 26 and not
    // 11.
    AcceptText();
    SetValue(value_ + (pressed_ == Up ? Increment : -Increment));
  }
  Invalidate();
}

void TZVXSpinEditItem::MouseUp(const TPoint&, bool) {
  pressed_ = None;
  Invalidate();
}

void TZVXSpinEditItem::MouseMove(const TPoint& p) {
  const Half h = HalfAt(p);
  if (h != hot_) {
    hot_ = h;
    Invalidate();
  }
}

void TZVXSpinEditItem::MouseLeave() {
  if (hot_ != None) {
    hot_ = None;
    Invalidate();
  }
}

void TZVXSpinEditItem::BeginEditing() {
  if (editing_) return;
  // The shown value becomes the text being edited: copied before the item
  // switches to showing that text.
  text_ = DisplayText();
  editing_ = true;
}

void TZVXSpinEditItem::AcceptText() {
  if (!editing_) return;
  // Editing ends before SetValue runs, so an OnValueChange handler that asks for DisplayText gets
  // the number and not the typed text.
  editing_ = false;
  std::string t = text_;
  text_.clear();
  for (char& ch : t)
    if (ch == ',') ch = '.';
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // The whole text must parse: "12e" stops at the "e" and is dropped, and so is an empty text.
  // "1e999" parses as infinity, which SetValue refuses.
  const bool ok = !t.empty() && end && *end == '\0';
  Invalidate();
  if (ok) SetValue(v);
}

bool TZVXSpinEditItem::KeyPress(int key, const std::string& text) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      AcceptText();
      SetValue(value_ + (key == Qt::Key_Up ? Increment : -Increment));
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      AcceptText();
      return true;
    case Qt::Key_Escape:
      // Outside editing, Escape is left to the toolbar, which then drops its selection and focus.
      if (!editing_) return false;
      editing_ = false;
      text_.clear();
      Invalidate();
      return true;
    case Qt::Key_Backspace:
      BeginEditing();
      if (!text_.empty()) text_.pop_back();
      Invalidate();
      return true;
    default:
      break;
  }
  if (text.size() == 1 && std::strchr("0123456789.,-+eE", text[0])) {
    // The first character replaces the shown value: typing 5 over 10 gives "5", not "105". From 32
    // characters on, further ones are swallowed.
    if (!editing_) {
      editing_ = true;
      text_.clear();
    }
    if (text_.size() < 32) text_ += text;
    Invalidate();
    return true;
  }
  return false;
}

void TZVXSpinEditItem::Deselect() {
  if (ExtendedAccept)
    AcceptText();
  else if (editing_) {
    editing_ = false;
    text_.clear();
  }
  // No repaint is requested here; the toolbar's Select invalidates the item right after calling
  // Deselect.
  hot_ = pressed_ = None;
}

// ---- The colour palette ------------------------------------------------------------------------

const std::vector<TZVXPaletteColor>& PaletteColors() {
  // TColor values are 0x00BBGGRR.
  static const std::vector<TZVXPaletteColor> colors{
      {0x000000, "Black"},        {0x003399, "Brown"},       {0x003333, "Olive Green"}, {0x003300, "Dark Green"},
      {0x663300, "Dark Teal"},    {0x800000, "Dark Blue"},   {0x993333, "Indigo"},      {0x333333, "Gray-80%"},
      {0x000080, "Dark Red"},     {0x0066FF, "Orange"},      {0x008080, "Dark Yellow"}, {0x008000, "Green"},
      {0x808000, "Teal"},         {0xFF0000, "Blue"},        {0x996666, "Blue-Gray"},   {0x808080, "Gray-50%"},
      {0x0000FF, "Red"},          {0x0099FF, "Light Orange"}, {0x00CC99, "Lime"},       {0x669933, "Sea Green"},
      {0xCCCC33, "Aqua"},         {0xFF6633, "Light Blue"},  {0x800080, "Violet"},      {0x969696, "Gray-40%"},
      {0xFF00FF, "Pink"},         {0x00CCFF, "Gold"},        {0x00FFFF, "Yellow"},      {0x00FF00, "Bright Green"},
      {0xFFFF00, "Turquoise"},    {0xFFCC00, "Sky Blue"},    {0x663399, "Plum"},        {0xC0C0C0, "Gray-25%"},
      {0xCC99FF, "Rose"},         {0x99CCFF, "Tan"},         {0x99FFFF, "Light Yellow"}, {0xCCFFCC, "Light Green"},
      {0xFFFFCC, "Light Turquoise"}, {0xFFCC99, "Pale Blue"}, {0xFF99CC, "Lavender"},   {0xFFFFFF, "White"},
  };
  return colors;
}

std::string PaletteColorName(TColor c) {
  for (const TZVXPaletteColor& p : PaletteColors())
    if (p.Color == c) return p.Name;
  // A colour outside the palette shows as eight hex digits: 0x123456 becomes "$00123456".
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", unsigned(c));
  return buf;
}

void TZVXColorPalette::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  if (OnChange) OnChange();
}

void TZVXChevronItem::Paint(Canvas& canvas, TZVXItemInfo& info) {
  if (TZVXTheme* theme = CurrentTheme()) theme->PaintChevron(canvas, Bounds, info);
}

}  // namespace zvx
