// SPDX-License-Identifier: MIT
#include "explorer/ExplorerOptions.h"

#include "framework/ZVXThemes.h"
#include "framework/platform/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <variant>

namespace zvx {
namespace {

using CheckField = bool ExplorerOptions::*;
using IntField = int ExplorerOptions::*;          // combo item indexes and spin values
using NumberField = double ExplorerOptions::*;
using ColorField = TColor ExplorerOptions::*;
using TextField = std::string ExplorerOptions::*;
using Field = std::variant<CheckField, IntField, NumberField, ColorField, TextField>;

// Gives access to every option control by its name, through one table that pairs a control's
// description with a pointer to its ExplorerOptions member. Set, Get and the typed accessors look
// up the row and apply its member pointer to their own object, so a new control needs a member and
// a row but no code of its own. The table is built on first use and stays constant, while the
// values live in the ExplorerOptions objects. The theme list at the end is sorted and searched
// with the same case-insensitive comparison that matches item texts.
static_assert(std::is_same_v<int32_t, int>, "spin values are stored as int");

// One row of the table. A member pointer is tied to no object, so the same row serves every
// ExplorerOptions.
struct Entry {
  ControlInfo info;
  // Must hold the alternative that info.kind stands for: CheckField for Check, IntField for Choice
  // and Spin, NumberField for Number, ColorField for Color, TextField for Theme. The accessors
  // pick the alternative by kind, and std::get throws std::bad_variant_access on a mismatch.
  Field field;
};

// The position of an item in these lists is the number stored in the option's int member.
// Reordering a list or inserting in the middle changes what the defaults and stored indexes mean.
const std::vector<std::string_view> kHoverKinds{"hkNone", "hkKeyboardHover", "hkMouseHover"};
const std::vector<std::string_view> kComboParts{"cpNone", "cpCombo", "cpSplitLeft", "cpSplitRight"};
const std::vector<std::string_view> kButtonTypes{"EBT_DROPDOWN", "EBT_SPIN"};
const std::vector<std::string_view> kDropDownStates{"EBDS_DISABLED", "EBDS_HOT", "EBDS_PRESSED"};
const std::vector<std::string_view> kSpinStates{"EBSS_DISABLED", "EBSS_HOT", "EBSS_UP", "EBSS_DOWN"};
const std::vector<std::string_view> kBorderStyles{"bsNone", "bsSingle"};
const std::vector<std::string_view> kCloseStates{"CDBS_VISIBLE", "CDBS_HOT", "CDBS_PRESSED"};

using O = ExplorerOptions;

// `def` only fills the descriptive defaultValue; the member's real default is its initializer in
// ExplorerOptions, and the two have to be kept equal by hand.
Entry Check(std::string_view name, std::string_view page, std::string_view group, std::string_view caption,
            CheckField f, bool def) {
  return Entry{ControlInfo{name, ControlKind::Check, page, group, caption, {}, def ? "1" : "0"}, f};
}

// `def` is an index into `items` and is not range checked. The row stores the item's text, so
// index 1 of kBorderStyles is listed as "bsSingle".
Entry Choice(std::string_view name, std::string_view page, std::string_view caption,
             const std::vector<std::string_view>& items, IntField f, int def) {
  return Entry{ControlInfo{name, ControlKind::Choice, page, "", caption, items, items[size_t(def)]}, f};
}

// The default is passed as text and kept as a view, like the names and captions, so the arguments
// must outlive the table. String literals do.
Entry Spin(std::string_view name, std::string_view page, std::string_view caption, IntField f,
           std::string_view def) {
  return Entry{ControlInfo{name, ControlKind::Spin, page, "", caption, {}, def}, f};
}

// The order of the rows is the order ControlTable reports. Names must be unique, because a lookup
// stops at the first match and a second row of the same name would never be reached.
std::vector<Entry> MakeTable() {
  constexpr std::string_view tb = "Toolbar", ii = "ItemInfo", ei = "EditInfo/EditBtnInfo",
                             dp = "DockPanelInfo", wi = "WindowInfo", ti = "ToolbarInfo";
  std::vector<Entry> t;
  // The theme, number and colour rows are written out because the helpers above build only check,
  // choice and spin rows. Their defaults use the form Get returns: "48" rather than "48.0", and
  // six hex digits without '#'.
  t.push_back({ControlInfo{"cbiThemes", ControlKind::Theme, tb, "", "Theme", {}, "Default"}, &O::cbiThemes});
  t.push_back({ControlInfo{"seiPreviewHeight", ControlKind::Number, tb, "", "Preview Height", {}, "48"},
               &O::seiPreviewHeight});
  t.push_back({ControlInfo{"ColorPalette", ControlKind::Color, tb, "ddiColor", "Background Color", {}, "FFFFFF"},
               &O::ColorPalette});
  t.push_back(Check("tbiFillCheckerBackground", tb, "", "Checker Background", &O::tbiFillCheckerBackground, true));

  // Captions such as DPVT_FLOATING return on later pages, so only the name identifies a control.
  t.push_back(Check("chkVT_TOOLBAR", ii, "grpVT", "VT_TOOLBAR", &O::chkVT_TOOLBAR, false));
  t.push_back(Check("chkVT_POPUP", ii, "grpVT", "VT_POPUP", &O::chkVT_POPUP, false));
  t.push_back(Check("chkVT_DOCKPANEL", ii, "grpVT", "VT_DOCKPANEL", &O::chkVT_DOCKPANEL, false));
  t.push_back(Check("chkVT_DOCKWINDOW", ii, "grpVT", "VT_DOCKWINDOW", &O::chkVT_DOCKWINDOW, false));
  t.push_back(Check("chkVT_STATUSBAR", ii, "grpVT", "VT_STATUSBAR", &O::chkVT_STATUSBAR, false));
  t.push_back(Check("chkTVT_FLOATING", ii, "grpTVT", "TVT_FLOATING", &O::chkTVT_FLOATING, false));
  t.push_back(Check("chkTVT_RESIZABLE", ii, "grpTVT", "TVT_RESIZABLE", &O::chkTVT_RESIZABLE, false));
  t.push_back(Check("chkTVT_EMBEDDED", ii, "grpTVT", "TVT_EMBEDDED", &O::chkTVT_EMBEDDED, false));
  t.push_back(Check("chkTVT_NORMALTOOLBAR", ii, "grpTVT", "TVT_NORMALTOOLBAR", &O::chkTVT_NORMALTOOLBAR, true));
  t.push_back(Check("chkTVT_TOOLWINDOW", ii, "grpTVT", "TVT_TOOLWINDOW", &O::chkTVT_TOOLWINDOW, false));
  t.push_back(Check("chkPVT_POPUPMENU", ii, "drpPVT", "PVT_POPUPMENU", &O::chkPVT_POPUPMENU, false));
  t.push_back(Check("chkPVT_LISTBOX", ii, "drpPVT", "PVT_LISTBOX", &O::chkPVT_LISTBOX, false));
  t.push_back(Check("chkPVT_TOOLBOX", ii, "drpPVT", "PVT_TOOLBOX", &O::chkPVT_TOOLBOX, false));
  t.push_back(Check("chkPVT_CHEVRONMENU", ii, "drpPVT", "PVT_CHEVRONMENU", &O::chkPVT_CHEVRONMENU, false));
  t.push_back(Check("chkDPVT_FLOATING", ii, "grpDPVT", "DPVT_FLOATING", &O::chkDPVT_FLOATING, false));
  t.push_back(Check("chkDPVT_RESIZABLE", ii, "grpDPVT", "DPVT_RESIZABLE", &O::chkDPVT_RESIZABLE, false));
  t.push_back(Check("chkDPVT_NORMAL", ii, "grpDPVT", "DPVT_NORMAL", &O::chkDPVT_NORMAL, false));
  t.push_back(Check("chkDWVT_FLOATING", ii, "grpDWVT", "DWVT_FLOATING", &O::chkDWVT_FLOATING, false));
  t.push_back(Check("chkDWVT_RESIZABLE", ii, "grpDWVT", "DWVT_RESIZABLE", &O::chkDWVT_RESIZABLE, false));
  t.push_back(Check("chkDWVT_NORMAL", ii, "grpDWVT", "DWVT_NORMAL", &O::chkDWVT_NORMAL, false));
  t.push_back(Check("chkIO_TOOLBARSTYLE", ii, "grpItemOptions", "IO_TOOLBARSTYLE", &O::chkIO_TOOLBARSTYLE, true));
  t.push_back(Check("chkIO_SUBMENUITEM", ii, "grpItemOptions", "IO_SUBMENUITEM", &O::chkIO_SUBMENUITEM, false));
  t.push_back(Check("chkIO_COMBO", ii, "grpItemOptions", "IO_COMBO", &O::chkIO_COMBO, false));
  t.push_back(Check("chkIO_DESIGNING", ii, "grpItemOptions", "IO_DESIGNING", &O::chkIO_DESIGNING, false));
  t.push_back(Check("chkIO_APPACTIVE", ii, "grpItemOptions", "IO_APPACTIVE", &O::chkIO_APPACTIVE, true));
  t.push_back(Check("chkIO_RADIO", ii, "grpItemOptions", "IO_RADIO", &O::chkIO_RADIO, false));
  t.push_back(Check("chkIIEnabled", ii, "", "Enabled", &O::chkIIEnabled, true));
  t.push_back(Check("chkIIPushed", ii, "", "Pushed", &O::chkIIPushed, false));
  t.push_back(Check("chkIISelected", ii, "", "Selected", &O::chkIISelected, false));
  t.push_back(Check("chkIIImageShown", ii, "", "ImageShown", &O::chkIIImageShown, false));
  t.push_back(Check("chkIIIsVertical", ii, "", "IsVertical", &O::chkIIIsVertical, false));
  t.push_back(Check("chkIIIsPopupParent", ii, "", "IsPopupParent", &O::chkIIIsPopupParent, false));
  // The last argument is an item index, here 0 for hkNone.
  t.push_back(Choice("cbIIHOverKind", ii, "HoverKind", kHoverKinds, &O::cbIIHOverKind, 0));
  t.push_back(Choice("cbIIComboPart", ii, "ComboPart", kComboParts, &O::cbIIComboPart, 0));
  t.push_back(Spin("seIIPopupMargin", ii, "PopupMargin", &O::seIIPopupMargin, "0"));
  t.push_back(Spin("seIIImageWidth", ii, "ImageWidth", &O::seIIImageWidth, "0"));
  t.push_back(Spin("seIIImageHeight", ii, "ImageHeight", &O::seIIImageHeight, "0"));

  t.push_back(Spin("seEILeftButtonWidth", ei, "LeftBtnWidth", &O::seEILeftButtonWidth, "18"));
  t.push_back(Spin("seEIRightButtonWidth", ei, "RightBtnWidth", &O::seEIRightButtonWidth, "18"));
  t.push_back(Choice("cbEIButtonType", ei, "Button Type", kButtonTypes, &O::cbEIButtonType, 0));
  // The drop-down and the spin button have separate state lists and members, so setting one state
  // leaves the other alone.
  t.push_back(Choice("cbEIButtonStateDropDown", ei, "Button State(DropDown)", kDropDownStates,
                     &O::cbEIButtonStateDropDown, 0));
  t.push_back(Choice("cbEIButtonStateSpin", ei, "Button State(Spin)", kSpinStates, &O::cbEIButtonStateSpin, 0));

  // These boxes repeat captions of the ItemInfo page but have members of their own, and
  // DPVT_NORMAL starts checked here while it starts unchecked there.
  t.push_back(Check("chkDPI_DPVT_FLOATING", dp, "GroupBox1", "DPVT_FLOATING", &O::chkDPI_DPVT_FLOATING, false));
  t.push_back(Check("chkDPI_DPVT_RESIZABLE", dp, "GroupBox1", "DPVT_RESIZABLE", &O::chkDPI_DPVT_RESIZABLE, false));
  t.push_back(Check("chkDPI_DPVT_NORMAL", dp, "GroupBox1", "DPVT_NORMAL", &O::chkDPI_DPVT_NORMAL, true));
  t.push_back(Check("chkDPIIsVertical", dp, "", "IsVertical", &O::chkDPIIsVertical, false));
  t.push_back(Check("chkDPIAllowDrag", dp, "", "AllowDrag", &O::chkDPIAllowDrag, true));
  t.push_back(Check("chkDPIShowCaption", dp, "", "ShowCaption", &O::chkDPIShowCaption, true));
  // Index 1 is bsSingle, which matches the initializer of cbDPIBorderStyle.
  t.push_back(Choice("cbDPIBorderStyle", dp, "BorderStyle", kBorderStyles, &O::cbDPIBorderStyle, 1));
  t.push_back(Choice("cbDPICloseButtonState", dp, "CloseButtonState", kCloseStates, &O::cbDPICloseButtonState, 0));

  // This page holds two sets of type flags, TVT in GroupBox2 and DPVT in GroupBox3, each with its
  // NORMAL variant checked at the start.
  t.push_back(Check("chkWI_TVT_FLOATING", wi, "GroupBox2", "TVT_FLOATING", &O::chkWI_TVT_FLOATING, false));
  t.push_back(Check("chkWI_TVT_RESIZABLE", wi, "GroupBox2", "TVT_RESIZABLE", &O::chkWI_TVT_RESIZABLE, false));
  t.push_back(Check("chkWI_TVT_EMBEDDED", wi, "GroupBox2", "TVT_EMBEDDED", &O::chkWI_TVT_EMBEDDED, false));
  t.push_back(
      Check("chkWI_TVT_NORMALTOOLBAR", wi, "GroupBox2", "TVT_NORMALTOOLBAR", &O::chkWI_TVT_NORMALTOOLBAR, true));
  t.push_back(Check("chkWI_TVT_TOOLWINDOW", wi, "GroupBox2", "TVT_TOOLWINDOW", &O::chkWI_TVT_TOOLWINDOW, false));
  t.push_back(Check("chkWI_DPVT_FLOATING", wi, "GroupBox3", "DPVT_FLOATING", &O::chkWI_DPVT_FLOATING, false));
  t.push_back(Check("chkWI_DPVT_RESIZABLE", wi, "GroupBox3", "DPVT_RESIZABLE", &O::chkWI_DPVT_RESIZABLE, false));
  t.push_back(Check("chkWI_DPVT_NORMAL", wi, "GroupBox3", "DPVT_NORMAL", &O::chkWI_DPVT_NORMAL, true));
  t.push_back(Check("chkWIShowCaption", wi, "", "ShowCaption", &O::chkWIShowCaption, true));
  t.push_back(Choice("cbWICloseButtonState", wi, "CloseButtonState", kCloseStates, &O::cbWICloseButtonState, 0));

  t.push_back(Check("chkTI_TVT_FLOATING", ti, "GroupBox4", "TVT_FLOATING", &O::chkTI_TVT_FLOATING, false));
  t.push_back(Check("chkTI_TVT_RESIZABLE", ti, "GroupBox4", "TVT_RESIZABLE", &O::chkTI_TVT_RESIZABLE, false));
  t.push_back(Check("chkTI_TVT_EMBEDDED", ti, "GroupBox4", "TVT_EMBEDDED", &O::chkTI_TVT_EMBEDDED, false));
  t.push_back(
      Check("chkTI_TVT_NORMALTOOLBAR", ti, "GroupBox4", "TVT_NORMALTOOLBAR", &O::chkTI_TVT_NORMALTOOLBAR, true));
  t.push_back(Check("chkTI_TVT_TOOLWINDOW", ti, "GroupBox4", "TVT_TOOLWINDOW", &O::chkTI_TVT_TOOLWINDOW, false));
  t.push_back(Check("chkTIIsVertical", ti, "", "IsVertical", &O::chkTIIsVertical, false));
  t.push_back(Check("chkTIAllowDrag", ti, "", "AllowDrag", &O::chkTIAllowDrag, true));
  // Shares kBorderStyles with the dock panel page, so a change to that list affects both controls.
  t.push_back(Choice("cbTIBorderStyle", ti, "BorderStyle", kBorderStyles, &O::cbTIBorderStyle, 1));
  t.push_back(Choice("cbTICloseButtonState", ti, "CloseButtonState", kCloseStates, &O::cbTICloseButtonState, 0));
  return t;
}

// The static is built once, on the first call, and never changes, so references to its rows stay
// valid afterwards. That first call must come after the item lists above are initialized, because
// MakeTable copies them.
const std::vector<Entry>& Table() {
  static const std::vector<Entry> table = MakeTable();
  return table;
}

// A linear search with an exact, case-sensitive match. It throws instead of returning null, so
// callers can use the row without a check.
const Entry& Lookup(std::string_view name) {
  for (const Entry& e : Table())
    if (e.info.name == name) return e;
  throw OptionError("unknown control " + cli::Quote(name));
}

// Compares the kinds before the caller reads the variant, so a wrong control ends in an
// OptionError with a readable text. GetCheck("seIIImageWidth") reports "seIIImageWidth: a spin
// control, not a check control".
const Entry& LookupKind(std::string_view name, ControlKind a) {
  const Entry& e = Lookup(name);
  if (e.info.kind != a)
    throw OptionError(std::string(name) + ": a " + std::string(ControlKindName(e.info.kind)) +
                      " control, not a " + std::string(ControlKindName(a)) + " control");
  return e;
}

// Never returns, which lets Set call it in place of storing a value.
[[noreturn]] void BadValue(const ControlInfo& info, std::string_view value) {
  throw OptionError(std::string(info.name) + ": bad value " + cli::Quote(value) + "; allowed: " +
                    AllowedValues(info));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return CompareTextIgnoreCase(a, b) == 0; }

std::optional<int32_t> ParseInt(std::string_view s) {
  // from_chars reads a minus sign but not a plus, so one leading plus is dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int32_t v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: "12px" stops at 'p' and is refused. A number beyond 32 bits,
  // such as 2147483648, is refused through ec.
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseNumber(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  // The fixed format reads no exponent, so "1e3" stops at 'e' and fails the check for leftover
  // text, while "48.5" passes.
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  // from_chars also accepts "inf" and "nan"; isfinite keeps them out.
  if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<TColor> ParseColor(std::string_view s) {
  if (!s.empty() && s.front() == '#') s.remove_prefix(1);
  // The length is checked after the optional '#' is gone, so "#FF8000" and "FF8000" both pass, and
  // the short form "F80" does not.
  if (s.size() != 6) return std::nullopt;
  uint32_t rgb = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), rgb, 16);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  // "FF8000" is read as 0xFF8000 and stored as 0x000080FF.
  return PixelToColorRef(rgb);  // RRGGBB text -> 0x00BBGGRR colour
}

std::string FormatNumber(double v) {
  char buf[64];
  // Fifteen significant digits without trailing zeros: 48.0 gives "48", and 0.1 gives "0.1" rather
  // than its longer binary approximation. The buffer has ample room for the digits, sign, point
  // and exponent.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace

int CompareTextIgnoreCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Folds A to Z only and ignores the locale. Folding to lower case puts '_' before the letters.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII whether or not plain char is
    // signed.
    const unsigned char ca = static_cast<unsigned char>(lower(a[i]));
    const unsigned char cb = static_cast<unsigned char>(lower(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // The common part is equal here, so the shorter text sorts first: "Default" comes before
  // "Default2".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// There is no default label, so a compiler can warn when a new kind is not handled; "?" is left
// for a value outside the enum.
std::string_view ControlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Check: return "check";
    case ControlKind::Choice: return "choice";
    case ControlKind::Spin: return "spin";
    case ControlKind::Number: return "number";
    case ControlKind::Color: return "color";
    case ControlKind::Theme: return "theme";
  }
  return "?";
}

std::string AllowedValues(const ControlInfo& info) {
  switch (info.kind) {
    case ControlKind::Check: return "0|1";
    case ControlKind::Choice: {
      std::string s;
      for (std::string_view item : info.items) {
        // s is empty only before the first item, so bars stand between items and not at the ends,
        // as in "EBT_DROPDOWN|EBT_SPIN".
        if (!s.empty()) s += '|';
        s += item;
      }
      return s;
    }
    case ControlKind::Spin: return "a whole number";
    case ControlKind::Number: return "a number";
    case ControlKind::Color: return "RRGGBB (6 hex digits)";
    case ControlKind::Theme: return "a registered theme name";
  }
  return "";
}

// Copies the descriptions out of the rows once, in the same order, and leaves the member pointers
// behind, which are private to this source file.
const std::vector<ControlInfo>& ControlTable() {
  static const std::vector<ControlInfo> infos = [] {
    std::vector<ControlInfo> v;
    for (const Entry& e : Table()) v.push_back(e.info);
    return v;
  }();
  return infos;
}

const ControlInfo* FindControl(std::string_view name) {
  for (const ControlInfo& info : ControlTable())
    if (info.name == name) return &info;
  return nullptr;
}

// Each case parses or matches the text before it writes, so a refused value leaves the old one in
// place.
void ExplorerOptions::Set(std::string_view control, std::string_view value) {
  const Entry& e = Lookup(control);
  const ControlInfo& info = e.info;
  switch (info.kind) {
    case ControlKind::Check:
      if (value == "1" || EqualsIgnoreCase(value, "true")) this->*std::get<CheckField>(e.field) = true;
      else if (value == "0" || EqualsIgnoreCase(value, "false")) this->*std::get<CheckField>(e.field) = false;
      else BadValue(info, value);
      return;
    case ControlKind::Choice:
      // Matches the item's text, not its number: "hkmousehover" stores 2, while "2" itself is
      // refused.
      for (size_t i = 0; i < info.items.size(); ++i)
        if (EqualsIgnoreCase(value, info.items[i])) {
          this->*std::get<IntField>(e.field) = int(i);
          return;
        }
      // No return is needed, since BadValue throws and control cannot run on into the Spin case.
      BadValue(info, value);
    case ControlKind::Spin:
      // Every 32-bit value is taken, negative ones included; no narrower range is applied.
      if (const auto v = ParseInt(value)) this->*std::get<IntField>(e.field) = *v;
      else BadValue(info, value);
      return;
    case ControlKind::Number:
      if (const auto v = ParseNumber(value)) this->*std::get<NumberField>(e.field) = *v;
      else BadValue(info, value);
      return;
    case ControlKind::Color:
      if (const auto v = ParseColor(value)) this->*std::get<ColorField>(e.field) = *v;
      else BadValue(info, value);
      return;
    case ControlKind::Theme:
      // Only an empty name is refused. Whether the theme is registered is not checked at this
      // point.
      if (value.empty()) BadValue(info, value);
      this->*std::get<TextField>(e.field) = std::string(value);
      return;
  }
}

void ExplorerOptions::Assign(std::string_view assignment) {
  // The split is at the first '=', so the value may contain more of them. "=1" is refused for lack
  // of a name, while "cbiThemes=" passes an empty value on to Set, which refuses it.
  const size_t eq = assignment.find('=');
  if (eq == std::string_view::npos || eq == 0)
    throw OptionError(cli::Quote(assignment) + " is not CONTROL=VALUE");
  Set(assignment.substr(0, eq), assignment.substr(eq + 1));
}

std::string ExplorerOptions::Get(std::string_view control) const {
  const Entry& e = Lookup(control);
  switch (e.info.kind) {
    case ControlKind::Check: return this->*std::get<CheckField>(e.field) ? "1" : "0";
    case ControlKind::Choice: {
      const int i = this->*std::get<IntField>(e.field);
      // The members are public, so an index outside the items can be written directly. It is then
      // shown as a bare number instead of being used to read past the list.
      return (i >= 0 && size_t(i) < e.info.items.size()) ? std::string(e.info.items[size_t(i)]) : std::to_string(i);
    }
    case ControlKind::Spin: return std::to_string(this->*std::get<IntField>(e.field));
    case ControlKind::Number: return FormatNumber(this->*std::get<NumberField>(e.field));
    case ControlKind::Color: {
      char buf[8];
      // Masking to 24 bits keeps the output at six digits, which fit the eight bytes with the
      // terminator. The conversion reverses the one in ParseColor, so 0x000080FF comes out as
      // "FF8000".
      std::snprintf(buf, sizeof buf, "%06X", unsigned(ColorRefToPixel(this->*std::get<ColorField>(e.field) & 0xFFFFFF)));
      return buf;
    }
    case ControlKind::Theme: return this->*std::get<TextField>(e.field);
  }
  return "";
}

bool ExplorerOptions::GetCheck(std::string_view control) const {
  // LookupKind has already confirmed the kind, so std::get finds the alternative it asks for; the
  // other typed accessors rely on this too.
  return this->*std::get<CheckField>(LookupKind(control, ControlKind::Check).field);
}

void ExplorerOptions::SetCheck(std::string_view control, bool checked) {
  this->*std::get<CheckField>(LookupKind(control, ControlKind::Check).field) = checked;
}

int ExplorerOptions::GetItemIndex(std::string_view control) const {
  // Returns the stored number as it is, without a check against the items.
  return this->*std::get<IntField>(LookupKind(control, ControlKind::Choice).field);
}

void ExplorerOptions::SetItemIndex(std::string_view control, int index) {
  const Entry& e = LookupKind(control, ControlKind::Choice);
  // The negative test has to come first, because the cast would turn -1 into a huge unsigned
  // number. For the two items of cbEIButtonType, index 2 is reported as out of range 0 to 1.
  if (index < 0 || size_t(index) >= e.info.items.size())
    throw OptionError(std::string(control) + ": item index " + std::to_string(index) + " out of range 0 to " +
                      std::to_string(e.info.items.size() - 1));
  this->*std::get<IntField>(e.field) = index;
}

int32_t ExplorerOptions::GetValue(std::string_view control) const {
  return this->*std::get<IntField>(LookupKind(control, ControlKind::Spin).field);
}

void ExplorerOptions::SetValue(std::string_view control, int32_t value) {
  this->*std::get<IntField>(LookupKind(control, ControlKind::Spin).field) = value;
}

// ParseThemeTarget also calls this, with an empty `current`, just to get the names sorted for its
// error message.
ThemeListModel BuildThemeList(const std::vector<std::string>& registered, const std::string& current) {
  ThemeListModel m;
  m.MaxVisibleItems = int(registered.size());
  m.Items = registered;
  // Stable, so names that differ only in case stay in registration order.
  std::stable_sort(m.Items.begin(), m.Items.end(),
                   [](const std::string& a, const std::string& b) { return CompareTextIgnoreCase(a, b) < 0; });
  for (size_t i = 0; i < m.Items.size(); ++i)
    if (CompareTextIgnoreCase(m.Items[i], current) == 0) {
      m.ItemIndex = int(i);
      break;
    }
  return m;
}

ThemeListModel RegisteredThemeList() {
  std::vector<std::string> names;
  // The names are a snapshot: a theme registered later appears only in a newly built list.
  ListRegisteredThemes(&names);
  return BuildThemeList(names, CurrentThemeName());
}

}  // namespace zvx
