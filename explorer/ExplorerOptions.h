// SPDX-License-Identifier: MIT
// The option controls of the explorer window as one plain value: every
// control's state under the control's own name, with the window's defaults.
// The window binds its widgets to these names; the command-line renderer and
// the tests set them by name ("cbIIHOverKind=hkMouseHover").
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/platform/Types.h"

namespace zvx {

// A control name or value that the options do not accept. The message names
// the control (or the bad name) and says what is allowed.
class OptionError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct ExplorerOptions {
  // ---- Toolbar -----------------------------------------------------------------------
  std::string cbiThemes = "Default";      // the chosen theme's name
  double seiPreviewHeight = 48;           // spin-edit item value (the list truncates it)
  TColor ColorPalette = clWhite;          // background colour when the checker is off
  bool tbiFillCheckerBackground = true;

  // ---- Page "ItemInfo" -----------------------------------------------------------------
  bool chkVT_TOOLBAR = false;
  bool chkVT_POPUP = false;
  bool chkVT_DOCKPANEL = false;
  bool chkVT_DOCKWINDOW = false;
  bool chkVT_STATUSBAR = false;
  bool chkTVT_FLOATING = false;
  bool chkTVT_RESIZABLE = false;
  bool chkTVT_EMBEDDED = false;
  bool chkTVT_NORMALTOOLBAR = true;
  bool chkTVT_TOOLWINDOW = false;
  bool chkPVT_POPUPMENU = false;
  bool chkPVT_LISTBOX = false;
  bool chkPVT_TOOLBOX = false;
  bool chkPVT_CHEVRONMENU = false;
  bool chkDPVT_FLOATING = false;
  bool chkDPVT_RESIZABLE = false;
  bool chkDPVT_NORMAL = false;
  bool chkDWVT_FLOATING = false;
  bool chkDWVT_RESIZABLE = false;
  bool chkDWVT_NORMAL = false;
  bool chkIO_TOOLBARSTYLE = true;
  bool chkIO_SUBMENUITEM = false;
  bool chkIO_COMBO = false;
  bool chkIO_DESIGNING = false;
  bool chkIO_APPACTIVE = true;
  bool chkIO_RADIO = false;
  bool chkIIEnabled = true;
  bool chkIIPushed = false;
  bool chkIISelected = false;
  bool chkIIImageShown = false;
  bool chkIIIsVertical = false;
  bool chkIIIsPopupParent = false;
  int cbIIHOverKind = 0;   // item index: hkNone, hkKeyboardHover, hkMouseHover
  int cbIIComboPart = 0;   // item index: cpNone, cpCombo, cpSplitLeft, cpSplitRight
  int32_t seIIPopupMargin = 0;
  int32_t seIIImageWidth = 0;
  int32_t seIIImageHeight = 0;

  // ---- Page "EditInfo/EditBtnInfo" ---------------------------------------------------------
  int32_t seEILeftButtonWidth = 18;
  int32_t seEIRightButtonWidth = 18;
  int cbEIButtonType = 0;            // EBT_DROPDOWN, EBT_SPIN
  int cbEIButtonStateDropDown = 0;   // EBDS_DISABLED, EBDS_HOT, EBDS_PRESSED
  int cbEIButtonStateSpin = 0;       // EBSS_DISABLED, EBSS_HOT, EBSS_UP, EBSS_DOWN

  // ---- Page "DockPanelInfo" -------------------------------------------------------------
  bool chkDPI_DPVT_FLOATING = false;
  bool chkDPI_DPVT_RESIZABLE = false;
  bool chkDPI_DPVT_NORMAL = true;
  bool chkDPIIsVertical = false;
  bool chkDPIAllowDrag = true;
  bool chkDPIShowCaption = true;
  int cbDPIBorderStyle = 1;          // bsNone, bsSingle
  int cbDPICloseButtonState = 0;     // CDBS_VISIBLE, CDBS_HOT, CDBS_PRESSED

  // ---- Page "WindowInfo" ------------------------------------------------------------------
  bool chkWI_TVT_FLOATING = false;
  bool chkWI_TVT_RESIZABLE = false;
  bool chkWI_TVT_EMBEDDED = false;
  bool chkWI_TVT_NORMALTOOLBAR = true;
  bool chkWI_TVT_TOOLWINDOW = false;
  bool chkWI_DPVT_FLOATING = false;
  bool chkWI_DPVT_RESIZABLE = false;
  bool chkWI_DPVT_NORMAL = true;
  bool chkWIShowCaption = true;
  int cbWICloseButtonState = 0;      // CDBS_VISIBLE, CDBS_HOT, CDBS_PRESSED

  // ---- Page "ToolbarInfo" -----------------------------------------------------------------
  bool chkTI_TVT_FLOATING = false;
  bool chkTI_TVT_RESIZABLE = false;
  bool chkTI_TVT_EMBEDDED = false;
  bool chkTI_TVT_NORMALTOOLBAR = true;
  bool chkTI_TVT_TOOLWINDOW = false;
  bool chkTIIsVertical = false;
  bool chkTIAllowDrag = true;
  int cbTIBorderStyle = 1;           // bsNone, bsSingle
  int cbTICloseButtonState = 0;      // CDBS_VISIBLE, CDBS_HOT, CDBS_PRESSED

  // ---- Access by control name ----------------------------------------------------------------
  // Sets a control from text: check boxes take 0/1 (or false/true), combo
  // boxes one of their items, spin edits a whole number, the preview height
  // a number, the palette a colour as RRGGBB hex digits, the theme a name.
  // Throws OptionError for an unknown name or a value the control refuses.
  void Set(std::string_view control, std::string_view value);
  // Sets from "CONTROL=VALUE".
  void Assign(std::string_view assignment);
  // The control's value as text, in the form Set accepts.
  std::string Get(std::string_view control) const;

  // Typed access for widgets bound by name; each throws OptionError when the
  // name is unknown or the control is of another kind.
  bool GetCheck(std::string_view control) const;
  void SetCheck(std::string_view control, bool checked);
  // Combo boxes: the item index; SetItemIndex refuses indexes outside the items.
  int GetItemIndex(std::string_view control) const;
  void SetItemIndex(std::string_view control, int index);
  // Spin edits.
  int32_t GetValue(std::string_view control) const;
  void SetValue(std::string_view control, int32_t value);

  // The colour item "Default" is checked exactly when the palette holds white.
  bool ciDefaultChecked() const { return ColorPalette == clWhite; }

  friend bool operator==(const ExplorerOptions&, const ExplorerOptions&) = default;
};

// ---- The table of controls -----------------------------------------------------------------------

enum class ControlKind {
  Check,   // check box or checked button item: 0 or 1
  Choice,  // drop-down list combo box: one of its items
  Spin,    // spin edit without limits: a whole number
  Number,  // spin-edit item holding a number (the preview height)
  Color,   // colour palette: RRGGBB
  Theme,   // theme combo: a registered theme's name
};

struct ControlInfo {
  std::string_view name;
  ControlKind kind;
  std::string_view page;     // "Toolbar", "ItemInfo", "EditInfo/EditBtnInfo", "DockPanelInfo", ...
  std::string_view group;    // the group box holding it, or empty
  std::string_view caption;  // the check box's caption or the label beside the control
  std::vector<std::string_view> items;  // Choice: the items in order
  std::string_view defaultValue;        // as Get() returns it with the defaults
};

// Every option control, in the window's order (toolbar, then page by page).
const std::vector<ControlInfo>& ControlTable();
// The entry of a control, or nullptr for an unknown name (names are exact).
const ControlInfo* FindControl(std::string_view name);
// "check", "choice", "spin", "number", "color", "theme".
std::string_view ControlKindName(ControlKind kind);
// What a control accepts, for listings and messages ("0|1", "hkNone|...").
std::string AllowedValues(const ControlInfo& info);

// ---- The theme list of the toolbar -------------------------------------------------------------

struct ThemeListModel {
  std::vector<std::string> Items;  // sorted, ignoring case
  int ItemIndex = -1;              // the selected entry, -1 when none matches
  int MaxVisibleItems = 16;        // the whole list drops down at once
};

// Fills the theme list from names in registration order: sorted ignoring case
// (ties keep their order), `current` selected by a case-insensitive search.
ThemeListModel BuildThemeList(const std::vector<std::string>& registered, const std::string& current);

// The theme list as the window fills it at creation: the registry's names,
// the current theme selected.
ThemeListModel RegisteredThemeList();

// Case-insensitive comparison of ASCII names, as the platform's string lists sort.
int CompareTextIgnoreCase(std::string_view a, std::string_view b);

}  // namespace zvx
