// SPDX-License-Identifier: MIT
// The option controls as a value: defaults, setting by name, errors, and the
// theme list of the toolbar.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "explorer/ExplorerOptions.h"

namespace zvx {
namespace {

// The window's controls with their defaults, as the window's tables give them.
struct Expected {
  // Control names are matched in exact case, so the spelling here is the lookup key for
  // FindControl() and Get().
  const char* name;
  ControlKind kind;
  // The default in the text form that Get() returns: "0" or "1" for a check box, the item's text
  // for a choice, upper-case RRGGBB digits for a colour.
  const char* value;
};

// A control added to or removed from ControlTable() needs the same change here, because the first
// test compares the two sizes. The order of the rows is not compared.
const std::vector<Expected> kWindowDefaults = {
    {"cbiThemes", ControlKind::Theme, "Default"},
    {"seiPreviewHeight", ControlKind::Number, "48"},
    {"ColorPalette", ControlKind::Color, "FFFFFF"},
    {"tbiFillCheckerBackground", ControlKind::Check, "1"},
    // ItemInfo
    {"chkVT_TOOLBAR", ControlKind::Check, "0"}, {"chkVT_POPUP", ControlKind::Check, "0"},
    {"chkVT_DOCKPANEL", ControlKind::Check, "0"}, {"chkVT_DOCKWINDOW", ControlKind::Check, "0"},
    {"chkVT_STATUSBAR", ControlKind::Check, "0"},
    {"chkTVT_FLOATING", ControlKind::Check, "0"}, {"chkTVT_RESIZABLE", ControlKind::Check, "0"},
    {"chkTVT_EMBEDDED", ControlKind::Check, "0"}, {"chkTVT_NORMALTOOLBAR", ControlKind::Check, "1"},
    {"chkTVT_TOOLWINDOW", ControlKind::Check, "0"},
    {"chkPVT_POPUPMENU", ControlKind::Check, "0"}, {"chkPVT_LISTBOX", ControlKind::Check, "0"},
    {"chkPVT_TOOLBOX", ControlKind::Check, "0"}, {"chkPVT_CHEVRONMENU", ControlKind::Check, "0"},
    {"chkDPVT_FLOATING", ControlKind::Check, "0"}, {"chkDPVT_RESIZABLE", ControlKind::Check, "0"},
    {"chkDPVT_NORMAL", ControlKind::Check, "0"},
    {"chkDWVT_FLOATING", ControlKind::Check, "0"}, {"chkDWVT_RESIZABLE", ControlKind::Check, "0"},
    {"chkDWVT_NORMAL", ControlKind::Check, "0"},
    {"chkIO_TOOLBARSTYLE", ControlKind::Check, "1"}, {"chkIO_SUBMENUITEM", ControlKind::Check, "0"},
    {"chkIO_COMBO", ControlKind::Check, "0"}, {"chkIO_DESIGNING", ControlKind::Check, "0"},
    {"chkIO_APPACTIVE", ControlKind::Check, "1"}, {"chkIO_RADIO", ControlKind::Check, "0"},
    {"chkIIEnabled", ControlKind::Check, "1"}, {"chkIIPushed", ControlKind::Check, "0"},
    {"chkIISelected", ControlKind::Check, "0"}, {"chkIIImageShown", ControlKind::Check, "0"},
    {"chkIIIsVertical", ControlKind::Check, "0"}, {"chkIIIsPopupParent", ControlKind::Check, "0"},
    {"cbIIHOverKind", ControlKind::Choice, "hkNone"}, {"cbIIComboPart", ControlKind::Choice, "cpNone"},
    {"seIIPopupMargin", ControlKind::Spin, "0"}, {"seIIImageWidth", ControlKind::Spin, "0"},
    {"seIIImageHeight", ControlKind::Spin, "0"},
    // EditInfo/EditBtnInfo
    {"seEILeftButtonWidth", ControlKind::Spin, "18"}, {"seEIRightButtonWidth", ControlKind::Spin, "18"},
    {"cbEIButtonType", ControlKind::Choice, "EBT_DROPDOWN"},
    {"cbEIButtonStateDropDown", ControlKind::Choice, "EBDS_DISABLED"},
    {"cbEIButtonStateSpin", ControlKind::Choice, "EBSS_DISABLED"},
    // DockPanelInfo
    {"chkDPI_DPVT_FLOATING", ControlKind::Check, "0"}, {"chkDPI_DPVT_RESIZABLE", ControlKind::Check, "0"},
    {"chkDPI_DPVT_NORMAL", ControlKind::Check, "1"}, {"chkDPIIsVertical", ControlKind::Check, "0"},
    {"chkDPIAllowDrag", ControlKind::Check, "1"}, {"chkDPIShowCaption", ControlKind::Check, "1"},
    {"cbDPIBorderStyle", ControlKind::Choice, "bsSingle"},
    {"cbDPICloseButtonState", ControlKind::Choice, "CDBS_VISIBLE"},
    // WindowInfo
    {"chkWI_TVT_FLOATING", ControlKind::Check, "0"}, {"chkWI_TVT_RESIZABLE", ControlKind::Check, "0"},
    {"chkWI_TVT_EMBEDDED", ControlKind::Check, "0"}, {"chkWI_TVT_NORMALTOOLBAR", ControlKind::Check, "1"},
    {"chkWI_TVT_TOOLWINDOW", ControlKind::Check, "0"}, {"chkWI_DPVT_FLOATING", ControlKind::Check, "0"},
    {"chkWI_DPVT_RESIZABLE", ControlKind::Check, "0"}, {"chkWI_DPVT_NORMAL", ControlKind::Check, "1"},
    {"chkWIShowCaption", ControlKind::Check, "1"},
    {"cbWICloseButtonState", ControlKind::Choice, "CDBS_VISIBLE"},
    // ToolbarInfo
    {"chkTI_TVT_FLOATING", ControlKind::Check, "0"}, {"chkTI_TVT_RESIZABLE", ControlKind::Check, "0"},
    {"chkTI_TVT_EMBEDDED", ControlKind::Check, "0"}, {"chkTI_TVT_NORMALTOOLBAR", ControlKind::Check, "1"},
    {"chkTI_TVT_TOOLWINDOW", ControlKind::Check, "0"}, {"chkTIIsVertical", ControlKind::Check, "0"},
    {"chkTIAllowDrag", ControlKind::Check, "1"}, {"cbTIBorderStyle", ControlKind::Choice, "bsSingle"},
    {"cbTICloseButtonState", ControlKind::Choice, "CDBS_VISIBLE"},
};

// Equal sizes alone would not prove that the two tables match. Together with a successful lookup
// of each name and the check for repeated names, they leave no room for a control that is in one
// table and not in the other.
TEST(ExplorerOptionsTable, EveryWindowControlIsListedOnceWithItsDefault) {
  // Defaults exist in two places, the table's defaultValue and the state of a newly built
  // ExplorerOptions. Both are compared with the same expected text, so they cannot drift apart
  // unnoticed.
  const ExplorerOptions defaults;
  ASSERT_EQ(ControlTable().size(), kWindowDefaults.size());
  std::set<std::string> seen;
  for (const Expected& e : kWindowDefaults) {
    SCOPED_TRACE(e.name);
    const ControlInfo* info = FindControl(e.name);
    // An ASSERT rather than an EXPECT, because the next lines dereference the pointer.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind, e.kind);
    EXPECT_EQ(info->defaultValue, e.value);
    EXPECT_EQ(defaults.Get(e.name), e.value);
    // insert() returns false in second for a name already seen. A duplicate row here could
    // otherwise make the sizes match while some control of the table is never looked at.
    EXPECT_TRUE(seen.insert(e.name).second);
  }
}

// The order of the items matters as much as their text, since an option stores the position of the
// chosen item. Swapping two entries would change what a stored index means: EBSS_DOWN is 3 because
// it is the fourth entry of its list.
TEST(ExplorerOptionsTable, ComboItemsAndCaptionsFollowTheWindow) {
  struct Combo {
    const char* name;
    // Views into string literals, which live as long as the program, so they can be compared with
    // the table's items without copying any text.
    std::vector<std::string_view> items;
    const char* caption;
  };
  const std::vector<Combo> combos = {
      {"cbIIHOverKind", {"hkNone", "hkKeyboardHover", "hkMouseHover"}, "HoverKind"},
      {"cbIIComboPart", {"cpNone", "cpCombo", "cpSplitLeft", "cpSplitRight"}, "ComboPart"},
      {"cbEIButtonType", {"EBT_DROPDOWN", "EBT_SPIN"}, "Button Type"},
      {"cbEIButtonStateDropDown", {"EBDS_DISABLED", "EBDS_HOT", "EBDS_PRESSED"}, "Button State(DropDown)"},
      {"cbEIButtonStateSpin", {"EBSS_DISABLED", "EBSS_HOT", "EBSS_UP", "EBSS_DOWN"}, "Button State(Spin)"},
      {"cbDPIBorderStyle", {"bsNone", "bsSingle"}, "BorderStyle"},
      {"cbDPICloseButtonState", {"CDBS_VISIBLE", "CDBS_HOT", "CDBS_PRESSED"}, "CloseButtonState"},
      {"cbWICloseButtonState", {"CDBS_VISIBLE", "CDBS_HOT", "CDBS_PRESSED"}, "CloseButtonState"},
      {"cbTIBorderStyle", {"bsNone", "bsSingle"}, "BorderStyle"},
      {"cbTICloseButtonState", {"CDBS_VISIBLE", "CDBS_HOT", "CDBS_PRESSED"}, "CloseButtonState"},
  };
  for (const Combo& c : combos) {
    SCOPED_TRACE(c.name);
    const ControlInfo* info = FindControl(c.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->items, c.items);
    EXPECT_EQ(info->caption, c.caption);
  }
  // Check boxes are captioned as their constants or their roles.
  EXPECT_EQ(FindControl("chkWI_TVT_TOOLWINDOW")->caption, "TVT_TOOLWINDOW");
  // The caption leaves out the chkII prefix of the control's name, so the remaining
  // "IsPopupParent" keeps its own capital I.
  EXPECT_EQ(FindControl("chkIIIsPopupParent")->caption, "IsPopupParent");
  EXPECT_EQ(FindControl("tbiFillCheckerBackground")->caption, "Checker Background");
  // Page and group are the names under which a control is filed. This box belongs to the dock
  // panel page, although its constant also appears among the item boxes as chkDPVT_NORMAL.
  EXPECT_EQ(FindControl("chkDPI_DPVT_NORMAL")->page, "DockPanelInfo");
  EXPECT_EQ(FindControl("chkPVT_TOOLBOX")->group, "drpPVT");
}

// The stored text is a normal form, not a copy of the input. "true" and "False" become 1 and 0,
// "cpsplitright" takes the table's spelling cpSplitRight, "+30" loses its sign, and "#00ff7f"
// loses the hash and becomes 00FF7F. Names must match in exact case, while item texts and truth
// words need not.
TEST(ExplorerOptionsSet, EveryKindAcceptsItsValues) {
  struct Case {
    const char* assignment;
    const char* control;
    const char* stored;  // Get() afterwards
  };
  const std::vector<Case> cases = {
      {"chkIIPushed=1", "chkIIPushed", "1"},
      {"chkIIEnabled=0", "chkIIEnabled", "0"},
      {"chkVT_POPUP=true", "chkVT_POPUP", "1"},
      {"tbiFillCheckerBackground=False", "tbiFillCheckerBackground", "0"},
      {"cbIIHOverKind=hkMouseHover", "cbIIHOverKind", "hkMouseHover"},
      {"cbIIComboPart=cpsplitright", "cbIIComboPart", "cpSplitRight"},
      {"cbEIButtonType=EBT_SPIN", "cbEIButtonType", "EBT_SPIN"},
      {"cbTIBorderStyle=bsNone", "cbTIBorderStyle", "bsNone"},
      {"seIIImageWidth=16", "seIIImageWidth", "16"},
      {"seIIPopupMargin=-7", "seIIPopupMargin", "-7"},
      {"seEILeftButtonWidth=+30", "seEILeftButtonWidth", "30"},
      {"seiPreviewHeight=40", "seiPreviewHeight", "40"},
      {"seiPreviewHeight=12.9", "seiPreviewHeight", "12.9"},
      {"ColorPalette=FF8000", "ColorPalette", "FF8000"},
      {"ColorPalette=#00ff7f", "ColorPalette", "00FF7F"},
      {"cbiThemes=OfficeXP", "cbiThemes", "OfficeXP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assignment);
    // A new object for each case, since some controls appear more than once and a value left by an
    // earlier case could hide an assignment that did nothing.
    ExplorerOptions o;
    o.Assign(c.assignment);
    EXPECT_EQ(o.Get(c.control), c.stored);
  }
}

// Get() works on text, but painting code uses the members directly. This checks the stored form:
// item positions for choices, int for spin controls, double for the preview height and a TColor
// for the palette.
TEST(ExplorerOptionsSet, ValuesLandInTheFieldsThePainterReads) {
  ExplorerOptions o;
  o.Assign("cbIIHOverKind=hkKeyboardHover");
  o.Assign("cbEIButtonStateSpin=EBSS_DOWN");
  // The largest value a signed 32-bit int can hold must still be accepted. The error cases use
  // 99999999999, which no longer fits and is refused.
  o.Assign("seIIImageHeight=2147483647");
  o.Assign("ColorPalette=FF8000");  // red FF, green 80, blue 00
  // A negative height is accepted as an option. It is the row height calculation that later
  // refuses to use values below 1.
  o.Assign("seiPreviewHeight=-3.5");
  EXPECT_EQ(o.cbIIHOverKind, 1);
  EXPECT_EQ(o.cbEIButtonStateSpin, 3);
  EXPECT_EQ(o.seIIImageHeight, 2147483647);
  // The text is RRGGBB but TColor holds 0x00BBGGRR, so the bytes change places: FF 80 00 in the
  // text becomes 00 80 FF in the number.
  EXPECT_EQ(o.ColorPalette, TColor(0x0080FF));
  // The result follows the palette colour: false with FF8000, and true again once the colour is
  // back at its default FFFFFF.
  EXPECT_FALSE(o.ciDefaultChecked());
  EXPECT_DOUBLE_EQ(o.seiPreviewHeight, -3.5);
  o.Assign("ColorPalette=FFFFFF");
  EXPECT_TRUE(o.ciDefaultChecked());
}

TEST(ExplorerOptionsSet, ErrorsNameTheControlTheValueAndWhatIsAllowed) {
  struct Case {
    const char* assignment;
    // Fragments that must each occur somewhere in the message. The wording around them is free to
    // change, but the control, the refused value and the allowed values have to stay. Quoting the
    // value keeps an empty one visible, as '' for "chkIIPushed=".
    std::vector<std::string> mentions;
  };
  const std::vector<Case> cases = {
      {"chkNoSuchBox=1", {"unknown control", "chkNoSuchBox"}},
      {"chkiipushed=1", {"unknown control", "chkiipushed"}},  // names are exact
      {"chkIIPushed=2", {"chkIIPushed", "'2'", "0|1"}},
      {"chkIIPushed=", {"chkIIPushed", "''", "0|1"}},
      {"cbIIHOverKind=hkHover", {"cbIIHOverKind", "hkHover", "hkNone|hkKeyboardHover|hkMouseHover"}},
      {"cbEIButtonType=1", {"cbEIButtonType", "EBT_DROPDOWN|EBT_SPIN"}},
      {"seIIImageWidth=16.5", {"seIIImageWidth", "16.5", "whole number"}},
      {"seIIImageWidth=99999999999", {"seIIImageWidth", "99999999999", "whole number"}},
      {"seIIImageWidth=abc", {"seIIImageWidth", "abc"}},
      {"seiPreviewHeight=tall", {"seiPreviewHeight", "tall", "number"}},
      {"ColorPalette=FF80", {"ColorPalette", "FF80", "RRGGBB"}},
      {"ColorPalette=GG0000", {"ColorPalette", "GG0000", "RRGGBB"}},
      {"cbiThemes=", {"cbiThemes", "theme"}},
      {"chkIIPushed", {"chkIIPushed", "CONTROL=VALUE"}},
      {"=1", {"CONTROL=VALUE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assignment);
    ExplorerOptions o;
    // The copy is taken before the attempt so that a partly applied assignment would show up in
    // the comparison after the catch block.
    const ExplorerOptions before = o;
    try {
      o.Assign(c.assignment);
      // Reached only when Assign() returned without throwing. ADD_FAILURE does not leave the
      // function, so the comparison with the earlier copy still runs for this case.
      ADD_FAILURE() << "accepted";
    } catch (const OptionError& e) {
      const std::string msg = e.what();
      for (const std::string& m : c.mentions) EXPECT_NE(msg.find(m), std::string::npos) << msg;
    }
    EXPECT_EQ(o, before);  // a refused value changes nothing
  }
}

// The typed accessors look a control up by name and also compare its kind with the kind they
// serve. Each successful set is read back twice, from the member and through the getter, to show
// that both reach the same storage.
TEST(ExplorerOptionsTyped, BindingByNameChecksTheKind) {
  ExplorerOptions o;
  o.SetCheck("chkIISelected", true);
  EXPECT_TRUE(o.chkIISelected);
  EXPECT_TRUE(o.GetCheck("chkIISelected"));
  o.SetItemIndex("cbDPICloseButtonState", 2);
  EXPECT_EQ(o.cbDPICloseButtonState, 2);
  EXPECT_EQ(o.GetItemIndex("cbDPICloseButtonState"), 2);
  // Spin values may be negative; they are stored without being clamped to zero.
  o.SetValue("seEIRightButtonWidth", -4);
  EXPECT_EQ(o.seEIRightButtonWidth, -4);
  EXPECT_EQ(o.GetValue("seEIRightButtonWidth"), -4);

  // Getters check the kind as strictly as setters do, and an unknown name raises the same
  // OptionError as a wrong kind.
  EXPECT_THROW(o.SetCheck("cbIIComboPart", true), OptionError);
  EXPECT_THROW(o.GetItemIndex("chkIIPushed"), OptionError);
  EXPECT_THROW(o.SetValue("nothing", 1), OptionError);
  // cbIIComboPart has four items, so the valid positions are 0 to 3. The values 4 and -1 lie just
  // outside at either end.
  EXPECT_THROW(o.SetItemIndex("cbIIComboPart", 4), OptionError);
  EXPECT_THROW(o.SetItemIndex("cbIIComboPart", -1), OptionError);
  // The refused calls above must have left the member at its default position.
  EXPECT_EQ(o.cbIIComboPart, 0);
}

TEST(ExplorerOptionsTable, AllowedValuesDescribeEachKind) {
  EXPECT_EQ(AllowedValues(*FindControl("chkIO_RADIO")), "0|1");
  EXPECT_EQ(AllowedValues(*FindControl("cbEIButtonStateSpin")), "EBSS_DISABLED|EBSS_HOT|EBSS_UP|EBSS_DOWN");
  EXPECT_EQ(ControlKindName(FindControl("seIIPopupMargin")->kind), "spin");
  // Looking up an unknown name yields a null pointer, whereas the typed accessors throw for one.
  // Callers of FindControl() have to test the result themselves.
  EXPECT_EQ(FindControl("nothing"), nullptr);
  // Every control's default is a value its own setter accepts.
  for (const ControlInfo& info : ControlTable()) {
    // Setting a default on a new object must leave it equal to another new object. This would
    // expose a default text that parses to something other than the member's initial value, or a
    // setter that writes to the wrong member.
    ExplorerOptions o;
    EXPECT_NO_THROW(o.Set(info.name, info.defaultValue)) << info.name;
    EXPECT_EQ(o, ExplorerOptions{}) << info.name;
  }
}

// ---- Theme list -------------------------------------------------------------------------

// Registration order at start-up: "Default" first, then the theme units.
const std::vector<std::string> kRegistrationOrder = {
    "Default", "Zezio", "Xito", "Whidbey", "Tristan", "Tristan2", "SentimoX", "Roma", "Relifer", "OfficeK",
    "OfficeC", "Office2003", "Office11XP", "Office11Adaptive", "NexosX", "Nexos5", "Nexos4", "Nexos3",
    "Nexos2", "NewOffice", "NewOfficeAdaptive", "MonaiXP", "Monai", "Eos", "Dream", "Athen", "OfficeXP",
    "Stripes", "Aluminum"};

// Names are ordered character by character, not by numeric value: Office11XP comes before
// Office2003 because '1' sorts before '2', and digits come before letters, so Nexos5 precedes
// NexosX.
TEST(ThemeList, SortedIgnoringCaseWithDefaultSelected) {
  const ThemeListModel m = BuildThemeList(kRegistrationOrder, "Default");
  const std::vector<std::string> sorted = {
      "Aluminum", "Athen", "Default", "Dream", "Eos", "Monai", "MonaiXP", "NewOffice", "NewOfficeAdaptive",
      "Nexos2", "Nexos3", "Nexos4", "Nexos5", "NexosX", "Office11Adaptive", "Office11XP", "Office2003",
      "OfficeC", "OfficeK", "OfficeXP", "Relifer", "Roma", "SentimoX", "Stripes", "Tristan", "Tristan2",
      "Whidbey", "Xito", "Zezio"};
  EXPECT_EQ(m.Items, sorted);
  // The position refers to the sorted list, not to the registration order: Aluminum is 0, Athen 1
  // and Default 2, although Default was registered first.
  EXPECT_EQ(m.ItemIndex, 2);
  // This equals the number of registered themes, so the drop-down can show the whole list without
  // scrolling.
  EXPECT_EQ(m.MaxVisibleItems, 29);
}

// A plain byte comparison would give Alpha, GAMMA, alphabet, beta, because capitals sort before
// small letters. The items keep the spelling they were registered with, even when the selection is
// written differently.
TEST(ThemeList, CaseIsIgnoredForOrderAndSelection) {
  const ThemeListModel m = BuildThemeList({"beta", "Alpha", "GAMMA", "alphabet"}, "ALPHABET");
  EXPECT_EQ(m.Items, (std::vector<std::string>{"Alpha", "alphabet", "beta", "GAMMA"}));
  EXPECT_EQ(m.ItemIndex, 1);
  // A current theme that is not in the list selects nothing; it does not fall back to the first
  // item.
  EXPECT_EQ(BuildThemeList({"One"}, "Two").ItemIndex, -1);
  const ThemeListModel empty = BuildThemeList({}, "Default");
  EXPECT_TRUE(empty.Items.empty());
  EXPECT_EQ(empty.ItemIndex, -1);
  EXPECT_EQ(empty.MaxVisibleItems, 0);
}

}  // namespace
}  // namespace zvx
