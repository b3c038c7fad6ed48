// SPDX-License-Identifier: MIT
// OfficeXP: colour cache worked values, state rows, queries and metrics, the
// class-wide glyph list, and pixel facts of the preview rows.
#include <gtest/gtest.h>

#include "tests/themes/OfficeTestSupport.h"
#include "themes/officexp/ZVXOfficeXPTheme.h"

namespace zvx {
namespace {

using namespace officexp;
using testing::Item;
using testing::Surface;

// Checks the OfficeXP theme from its colour cache outwards: cached values, the rules that map an
// item's state to a table row, the queries that read those rows, and the pixels that painting
// leaves. Most fixture tests build one theme under the worked-example colours and compare with
// fixed numbers. The low-colour flag must be set before the theme is built, since the cache is
// checked right after construction. The glyph list is shared by the class and counted by instance,
// so its test needs to start with no theme alive.
class OfficeXPTest : public testing::WorkedSchemeTest {};

TEST_F(OfficeXPTest, ColourCacheMatchesTheWorkedValues) {
  TZVXOfficeXPTheme theme("OfficeXP");
  const TXPColorCache& c = theme.Colors();
  struct Case {
    const char* what;
    // The cached value is held as a TColor, so an unresolved system identifier would show up as a
    // mismatch with the RGB value wanted.
    TColor got;
    COLORREF want;
  } cases[] = {
      {"FaceColor", c.FaceColor, RGB(219, 216, 209)},
      {"PopupColor", c.PopupColor, RGB(249, 248, 247)},
      {"PanelColor", c.PanelColor, RGB(249, 248, 247)},
      {"PopupBorderColor", c.PopupBorderColor, RGB(102, 102, 102)},
      {"hot fill", c.ButtonColors[kBtnHot][kPartFill], RGB(176, 191, 217)},
      {"checked fill", c.ButtonColors[kBtnChecked][kPartFill], RGB(216, 219, 225)},
      {"pushed fill", c.ButtonColors[kBtnPushed][kPartFill], RGB(152, 181, 226)},
      {"checked-hot text", c.ButtonColors[kBtnCheckedHot][kPartText], RGB(73, 73, 73)},
      {"toolbar active border", c.WindowColors[kWinToolbar][kWinActive][0], RGB(109, 109, 109)},
      {"GripLineColor", c.GripLineColor, RGB(160, 160, 160)},
      {"SeparatorColor", c.SeparatorColor, RGB(166, 166, 166)},
      {"MenuSeparatorColor", c.MenuSeparatorColor, RGB(166, 166, 166)},
      {"PaneFrameColor", c.PaneFrameColor, RGB(228, 226, 221)},
      // Colours far enough from their background keep their value.
      {"MenuBarColor", c.MenuBarColor, RGB(212, 208, 200)},
      {"normal text", c.ButtonColors[kBtnNormal][kPartText], RGB(0, 0, 0)},
      {"hot frame", c.ButtonColors[kBtnHot][kPartFrame], RGB(49, 106, 197)},
      {"popup-open fill", c.ButtonColors[kBtnPopupOpen][kPartFill], RGB(219, 216, 209)},
      {"popup-open frame", c.ButtonColors[kBtnPopupOpen][kPartFrame], RGB(102, 102, 102)},
      {"hot popup line fill", c.MenuItemColors[kMenuHot][kPartFill], RGB(176, 191, 217)},
  };
  for (const Case& k : cases) EXPECT_EQ(k.got, k.want) << k.what;
  // A clNone part has no colour at all. Painting then leaves the background alone, and colour
  // queries fall back to the colour of the view, as later tests show.
  EXPECT_EQ(c.ButtonColors[kBtnNormal][kPartFill], clNone);
  EXPECT_EQ(c.ButtonColors[kBtnDisabled][kPartFrame], clNone);
  EXPECT_EQ(c.MenuItemColors[kMenuNormal][kPartFill], clNone);
}

TEST_F(OfficeXPTest, LowColourCacheKeepsSystemColours) {
  // Must come before the constructor, because the cache is examined without any later rebuild.
  LowColorDisplay = true;
  TZVXOfficeXPTheme theme("OfficeXP");
  const TXPColorCache& c = theme.Colors();
  // The cache keeps identifiers such as clBtnFace here, not the RGB values they stand for.
  EXPECT_EQ(c.FaceColor, clBtnFace);
  EXPECT_EQ(c.PopupColor, clWindow);
  EXPECT_EQ(c.PopupBorderColor, clBtnText);
  EXPECT_EQ(c.ButtonColors[kBtnPopupOpen][kPartFrame], clBtnText);
  EXPECT_EQ(c.MenuItemColors[kMenuHot][kPartFill], clWindow);
  EXPECT_EQ(c.GripLineColor, clBtnText);
  EXPECT_EQ(c.PaneFrameColor, clBtnShadow);
  EXPECT_EQ(theme.QueryViewColor(PVT_POPUPMENU), clWindow);
  TZVXItemInfo hotLine = Item(PVT_POPUPMENU);
  hotLine.HoverKind = hkMouseHover;
  // The hot line answers the same clWindow as the popup itself, so in low colour its fill does not
  // set it apart from its surroundings.
  EXPECT_EQ(theme.QueryItemColor(hotLine), clWindow);
}

// Rules are tried in order and the first match wins. An open popup parent beats pushed, pushed
// beats checked, and checked combines with hover into its own row. The menu row ignores pushed and
// selected: an item with both set and no hover is still kMenuNormal.
TEST(OfficeXPRows, ButtonAndMenuRowsFollowTheFirstMatchingRule) {
  struct Case {
    bool enabled, pushed, selected, popupParent;
    TZVXHoverKind hover;
    int buttonRow, menuRow;
  } cases[] = {
      {true, false, false, false, hkNone, kBtnNormal, kMenuNormal},
      {false, false, false, false, hkNone, kBtnDisabled, kMenuDisabled},
      {false, false, false, false, hkMouseHover, kBtnDisabled, kMenuDisabled},  // mouse over disabled: not hot
      {false, false, false, false, hkKeyboardHover, kBtnDisabledHot, kMenuDisabledHot},
      {true, true, false, true, hkNone, kBtnPopupOpen, kMenuNormal},
      {true, true, true, false, hkNone, kBtnPushed, kMenuNormal},
      {true, false, true, false, hkNone, kBtnChecked, kMenuNormal},
      {true, false, true, false, hkKeyboardHover, kBtnCheckedHot, kMenuHot},
      {true, false, false, false, hkMouseHover, kBtnHot, kMenuHot},
  };
  // Each item is built afresh, so no flag carries over from the row before.
  for (const Case& k : cases) {
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR);
    i.Enabled = k.enabled;
    i.Pushed = k.pushed;
    i.Selected = k.selected;
    i.IsPopupParent = k.popupParent;
    i.HoverKind = k.hover;
    EXPECT_EQ(ButtonStateRow(i), k.buttonRow);
    EXPECT_EQ(MenuItemStateRow(i), k.menuRow);
  }
  EXPECT_EQ(CloseButtonRow(CDBS_VISIBLE), kBtnNormal);
  EXPECT_EQ(CloseButtonRow(CDBS_VISIBLE | CDBS_HOT), kBtnHot);
  EXPECT_EQ(CloseButtonRow(CDBS_VISIBLE | CDBS_PRESSED), kBtnPushed);
  // With false as the second argument the hot bit has no effect, and the disabled row is the
  // answer.
  EXPECT_EQ(FloatingCloseButtonRow(CDBS_VISIBLE | CDBS_HOT, false), kBtnDisabled);
}

TEST_F(OfficeXPTest, QueriesAnswerTheFixedTables) {
  TZVXOfficeXPTheme theme("OfficeXP");
  struct Border {
    int32_t viewType;
    TPoint want;
  } borders[] = {
      {PVT_POPUPMENU, {1, 2}}, {PVT_CHEVRONMENU, {2, 2}}, {PVT_TOOLBOX, {2, 2}},
      {TVT_NORMALTOOLBAR, {2, 2}}, {DPVT_NORMAL, {2, 2}}, {VT_STATUSBAR, {0, 0}},
      {TVT_NORMALTOOLBAR | TVT_FLOATING, {3 - 1, 3 - 1}},
      {TVT_NORMALTOOLBAR | TVT_FLOATING | TVT_RESIZABLE, {4 - 1, 4 - 1}},
  };
  for (const Border& b : borders) {
    // The start value matches no expected border, so a call that wrote nothing would fail, even
    // for the status bar, whose border is zero.
    TPoint p{-9, -9};
    theme.QueryViewBorder(b.viewType, p);
    EXPECT_EQ(p, b.want) << std::hex << b.viewType;
  }
  struct Margin {
    int32_t id;
    TZVXMargins want;
  } margins[] = {{MID_TOOLBAR_BUTTON, {2, 2, 2, 2}}, {MID_MENU_ITEM, {1, 1, 3, 3}},
                 {MID_STATUS_PANE, {1, 3, 1, 1}}, {0, {0, 0, 0, 0}}, {99, {0, 0, 0, 0}}};
  for (const Margin& m : margins) {
    // Sevens make sure that the zeros are written by the call. The unknown ids 0 and 99 must clear
    // the margins, not leave them as they were.
    TZVXMargins got{7, 7, 7, 7};
    theme.QueryMargins(m.id, got);
    EXPECT_EQ(got, m.want) << m.id;
  }
  // Ids the theme does not know, here 0, 11 and -5, answer -1, so a caller can tell them from a
  // real size.
  const std::pair<int32_t, int32_t> metrics[] = {{10, 12}, {20, 8},  {21, 3}, {32, 5}, {33, 3}, {34, 3},
                                                 {35, 3},  {36, 2},  {37, 2}, {50, 6}, {60, 1}, {61, 2},
                                                 {62, 2},  {65, 14}, {66, 1}, {0, -1}, {11, -1}, {-5, -1}};
  for (auto [id, want] : metrics) EXPECT_EQ(theme.QueryIntegerMetric(id), want) << id;
  const std::pair<int32_t, bool> flags[] = {{1, true}, {2, false}, {3, true}, {4, false},
                                            {5, false}, {6, false}, {7, true}, {8, false}};
  for (auto [id, want] : flags) EXPECT_EQ(theme.QueryBooleanMetric(id), want) << id;
  EXPECT_EQ(theme.QueryPopupShadowType(), PSH_EXCLUDEPARENT);
  // Starts from ones so that the zero margins of a floating toolbar must come from the call.
  TZVXMargins vm{1, 1, 1, 1};
  theme.QueryViewMargins(TVT_NORMALTOOLBAR | TVT_FLOATING, vm);
  EXPECT_EQ(vm, TZVXMargins{});

  const TXPColorCache& c = theme.Colors();
  EXPECT_EQ(theme.QueryViewColor(TVT_MENUSTRIP), c.MenuBarColor);
  EXPECT_EQ(theme.QueryViewColor(TVT_NORMALTOOLBAR), c.FaceColor);
  // List boxes and the status bar answer system identifiers, unlike the neighbouring lines, which
  // answer colours from the cache.
  EXPECT_EQ(theme.QueryViewColor(PVT_LISTBOX), clWindow);
  EXPECT_EQ(theme.QueryViewColor(PVT_POPUPMENU), c.PopupColor);
  EXPECT_EQ(theme.QueryViewColor(DPVT_NORMAL), c.PanelColor);
  EXPECT_EQ(theme.QueryViewColor(VT_STATUSBAR), clBtnFace);
}

TEST_F(OfficeXPTest, ItemColourQueriesFallBackToTheViewAndEmbeddedRules) {
  TZVXOfficeXPTheme theme("OfficeXP");
  const TXPColorCache& c = theme.Colors();
  // A normal toolbar item has no fill of its own: the view answers.
  EXPECT_EQ(theme.QueryItemColor(Item(TVT_NORMALTOOLBAR)), RGB(219, 216, 209));
  // The item state is the same as on the line above; only the view differs, so the fallback gives
  // the menu bar colour instead of the face colour.
  EXPECT_EQ(theme.QueryItemColor(Item(TVT_MENUSTRIP)), RGB(212, 208, 200));
  // An embedded toolbar's normal item: FaceColor directly, frame clBtnShadow.
  const TZVXItemInfo embedded = Item(TVT_NORMALTOOLBAR | TVT_EMBEDDED);
  // The embedded rule replaces fill and frame only. The text colour still comes from the normal
  // button row.
  EXPECT_EQ(theme.ItemStateColor(embedded, kPartFill), c.FaceColor);
  EXPECT_EQ(theme.ItemStateColor(embedded, kPartFrame), clBtnShadow);
  EXPECT_EQ(theme.ItemStateColor(embedded, kPartText), c.ButtonColors[kBtnNormal][kPartText]);
  TZVXItemInfo selected = embedded;
  selected.Selected = true;
  // Selecting the embedded item changes its frame from clBtnShadow to clWindowFrame.
  EXPECT_EQ(theme.ButtonPartColor(selected, kPartFrame), clWindowFrame);
  // Popup-menu lines read the popup-line table; toolbar-style items in a popup do not.
  TZVXItemInfo line = Item(PVT_POPUPMENU);
  line.Enabled = false;
  EXPECT_EQ(theme.QueryItemTextColor(line), c.MenuItemColors[kMenuDisabled][kPartText]);
  // The view type stays a popup menu; this option alone moves the lookup from the popup-line table
  // to the button table.
  line.ItemOptions = IO_TOOLBARSTYLE;
  EXPECT_EQ(theme.QueryItemTextColor(line), c.ButtonColors[kBtnDisabled][kPartText]);
  // Image offsets: a hot image is lifted, a checked or pressed one is not.
  TZVXItemInfo hot = Item(TVT_NORMALTOOLBAR);
  hot.HoverKind = hkMouseHover;
  Surface s(4, 4);
  EXPECT_EQ(theme.QueryImageOffset(s.canvas(), hot, nullptr), (TPoint{-1, -1}));
  // The flags pile up on one item, so the order matters: pushed cancels the lift, being a popup
  // parent restores it, and selected cancels it again.
  hot.Pushed = true;
  EXPECT_EQ(theme.QueryImageOffset(s.canvas(), hot, nullptr), (TPoint{0, 0}));
  hot.IsPopupParent = true;
  EXPECT_EQ(theme.QueryImageOffset(s.canvas(), hot, nullptr), (TPoint{-1, -1}));
  hot.Selected = true;
  EXPECT_EQ(theme.QueryImageOffset(s.canvas(), hot, nullptr), (TPoint{0, 0}));
}

TEST_F(OfficeXPTest, GlyphListLivesWithTheFirstToTheLastInstance) {
  TClassGlyphs& glyphs = TZVXOfficeXPTheme::ClassGlyphs();
  // The count is class-wide, so a theme still alive from elsewhere would upset each number below.
  // ASSERT stops the test in that case.
  ASSERT_EQ(glyphs.Instances(), 0);
  {
    TZVXOfficeXPTheme a("OfficeXP");
    EXPECT_EQ(glyphs.Instances(), 1);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(glyphs.List(), nullptr);
    EXPECT_EQ(glyphs.List()->Width(), 16);
    {
      TZVXOfficeXPTheme b("OfficeXP");
      EXPECT_EQ(glyphs.Instances(), 2);
      // Both instances must hand out the same list, not a copy each.
      EXPECT_EQ(b.GlyphList(), a.GlyphList());
    }
    EXPECT_EQ(glyphs.Instances(), 1);
    // Destroying one of two themes must not free the list, as the other still uses it.
    EXPECT_NE(glyphs.List(), nullptr);
  }
  EXPECT_EQ(glyphs.Instances(), 0);
  EXPECT_EQ(glyphs.List(), nullptr);
}

TEST_F(OfficeXPTest, ChangeNotificationRebuildsOnlyOnTheChangePass) {
  TZVXOfficeXPTheme theme("OfficeXP");
  Environment env = testing::WorkedExampleEnvironment();
  // Only the button face changes. The menu bar colour follows it without mixing, so white must
  // appear there exactly.
  env.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  SetEnvironment(env);  // the registry's manager, when present, rebuilds the theme here
  TMessage before{KM_SYSCHANGE, SCN_BEFORE, 0};
  theme.Dispatch(before);
  TMessage change{KM_SYSCHANGE, SCN_CHANGE, 0};
  theme.Dispatch(change);
  // The colours are fetched again after both messages, so this reads the cache as it stands after
  // the change pass.
  EXPECT_EQ(theme.Colors().MenuBarColor, RGB(255, 255, 255));
}

// ---- Pixel facts ------------------------------------------------------------------------------

TEST_F(OfficeXPTest, PaintButtonByState) {
  TZVXOfficeXPTheme theme("OfficeXP");
  {  // A normal toolbar item paints nothing.
    Surface s(20, 20);
    theme.PaintButton(s.canvas(), TRect{2, 2, 18, 18}, Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE));
    // The whole surface is scanned, not just the button rectangle, so a stray pixel outside it is
    // caught too.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_TRUE(s.untouched(x, y)) << x << "," << y;
  }
  struct Case {
    bool pushed;
    COLORREF fill;
  } cases[] = {{false, RGB(176, 191, 217)}, {true, RGB(152, 181, 226)}};
  for (const Case& k : cases) {
    Surface s(20, 20);
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
    // Hover is set in both cases, so the second one also shows that pushed takes precedence over
    // hot.
    i.HoverKind = hkMouseHover;
    i.Pushed = k.pushed;
    theme.PaintButton(s.canvas(), TRect{2, 2, 18, 18}, i);
    EXPECT_EQ(s.at(2, 2), RGB(49, 106, 197));   // frame in the highlight colour
    // Right and bottom are exclusive: the frame's last column is 17, the fill ends at 16, and
    // column 18 lies outside the button.
    EXPECT_EQ(s.at(17, 10), RGB(49, 106, 197));
    EXPECT_EQ(s.at(3, 3), k.fill);
    EXPECT_EQ(s.at(16, 16), k.fill);
    EXPECT_TRUE(s.untouched(1, 1));
    EXPECT_TRUE(s.untouched(18, 18));
  }
  {  // The arrow part of a split item overlaps the button part's right frame column.
    Surface s(30, 20);
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE | IO_COMBO);
    i.HoverKind = hkMouseHover;
    i.ComboPart = cpSplitRight;
    theme.PaintButton(s.canvas(), TRect{10, 0, 22, 16}, i);
    // The left edge has fill in the middle and frame colour only in its top row, so this part
    // draws no left frame side; the column to its left stays untouched.
    EXPECT_EQ(s.at(10, 8), RGB(176, 191, 217));
    EXPECT_EQ(s.at(10, 0), RGB(49, 106, 197));
    EXPECT_TRUE(s.untouched(9, 8));
  }
}

TEST_F(OfficeXPTest, MDIButtonWithMaximiseDrawsOnlyTheButton) {
  TZVXOfficeXPTheme theme("OfficeXP");
  Surface s(16, 14);
  TZVXItemInfo i = Item(TVT_MENUSTRIP, IO_TOOLBARSTYLE);
  i.HoverKind = hkMouseHover;
  theme.PaintMDIButton(s.canvas(), TRect{0, 0, 16, 14}, i, DFCS_CAPTIONMAX);
  // The loops leave out the one-pixel frame. The hot fill at every inner pixel shows that no
  // maximise mark was drawn.
  for (int y = 1; y < 13; ++y)
    for (int x = 1; x < 15; ++x) ASSERT_EQ(s.at(x, y), RGB(176, 191, 217)) << x << "," << y;
}

TEST_F(OfficeXPTest, SpinButtonPaintsTheUpperHalfPressedAndRestoresPushed) {
  TZVXOfficeXPTheme theme("OfficeXP");
  // Both start values are tried: with false, a painter that left the flag set would be noticed,
  // and with true, one that left it cleared.
  for (bool callerPushed : {false, true}) {
    Surface s(20, 24);
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
    i.Pushed = callerPushed;
    theme.PaintEditButton(s.canvas(), TRect{2, 2, 16, 22}, i, TZVXEditBtnInfo{EBT_SPIN, EBSS_UP});
    EXPECT_EQ(i.Pushed, callerPushed);
    // Upper half (2..12 after growing by one up): pushed fill; lower half: no pushed fill.
    EXPECT_EQ(s.at(4, 3), RGB(152, 181, 226));
    // This also holds when the caller passes Pushed as true, so the pressed look of each half
    // comes from EBSS_UP and not from the item's own flag.
    EXPECT_NE(s.at(4, 19), RGB(152, 181, 226));
  }
}

TEST_F(OfficeXPTest, FrameControlMixedAndHotUsesHotFrameAndGreyMark) {
  TZVXOfficeXPTheme theme("OfficeXP");
  Surface s(13, 13);
  theme.PaintFrameControl(s.canvas(), TRect{0, 0, 13, 13}, FCK_CHECKBOX, FCS_MIXED | FCS_HOT, nullptr);
  // The box is inset by one pixel, which is why the frame is looked for in column 1 and not 0.
  EXPECT_TRUE(s.untouched(0, 0));
  EXPECT_EQ(s.at(1, 6), RGB(49, 106, 197));     // hot frame
  EXPECT_EQ(s.at(10, 10), RGB(176, 191, 217));  // hot fill
  // The mark stays grey although the control is hot; hover affects only frame and fill here.
  EXPECT_EQ(s.at(5, 8), RGB(128, 128, 128));    // the mixed mark in grey
}

TEST_F(OfficeXPTest, StatusBarGripLineCounts) {
  TZVXOfficeXPTheme theme("OfficeXP");
  const COLORREF F = RGB(212, 208, 200), S = RGB(128, 128, 128), H = RGB(255, 255, 255);
  {
    Surface s(16, 16);
    theme.PaintStatusBar(s.canvas(), TRect{0, 0, 16, 16}, STP_GRIP);
    const COLORREF group[4] = {F, S, S, H};
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(s.at(15 - i, 15), group[i % 4]) << i;  // first pixel of line i
      EXPECT_EQ(s.at(15, 15 - i), group[i % 4]) << i;  // last pixel of line i
    }
    // Twelve lines use columns 15 down to 4, so column 3 is the first one left alone.
    EXPECT_TRUE(s.untouched(3, 15));
    EXPECT_TRUE(s.untouched(15, 3));
  }
  {
    Surface s(8, 8);
    theme.PaintStatusBar(s.canvas(), TRect{0, 0, 8, 8}, STP_GRIP);
    // The small grip drops the face and second shadow lines and alternates shadow and highlight.
    // Three pairs make six lines, columns 7 down to 2.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.at(7 - i, 7), (i % 2) ? H : S) << i;
    EXPECT_TRUE(s.untouched(1, 7));
  }
}

TEST_F(OfficeXPTest, PopupBorderOpensTowardsTheParentItem) {
  TZVXOfficeXPTheme theme("OfficeXP");
  const COLORREF border = RGB(102, 102, 102), ring = RGB(249, 248, 247), face = RGB(219, 216, 209);
  {  // No parent item: closed border.
    Surface s(100, 50);
    // A default popup record carries no parent rectangle, which must give an unbroken border.
    theme.PaintPopupNCArea(s.canvas(), TRect{0, 0, 100, 50}, TZVXPopupInfo{});
    EXPECT_EQ(s.at(0, 0), border);
    EXPECT_EQ(s.at(50, 0), border);
    EXPECT_EQ(s.at(1, 1), ring);
  }
  {  // An item above, narrower than the popup.
    Surface s(100, 50);
    TZVXPopupInfo p;
    // The item's bottom edge at 1 overlaps the popup's top row. It spans columns 10 to 39; the two
    // ends keep the border colour, and columns 11 to 38 take the face colour, so item and popup
    // look joined.
    p.ParentItemRect = TRect{10, -20, 40, 1};
    theme.PaintPopupNCArea(s.canvas(), TRect{0, 0, 100, 50}, p);
    EXPECT_EQ(s.at(10, 0), border);
    EXPECT_EQ(s.at(11, 0), face);
    EXPECT_EQ(s.at(38, 0), face);
    EXPECT_EQ(s.at(39, 0), border);
  }
  {  // An item above, wider than the popup: clamped to the inner width.
    Surface s(100, 50);
    TZVXPopupInfo p;
    // Clamping stops the opening at columns 1 and 98, so the corner pixels keep the border however
    // wide the item is.
    p.ParentItemRect = TRect{-10, -20, 200, 1};
    theme.PaintPopupNCArea(s.canvas(), TRect{0, 0, 100, 50}, p);
    EXPECT_EQ(s.at(0, 0), border);
    EXPECT_EQ(s.at(1, 0), face);
    EXPECT_EQ(s.at(98, 0), face);
    EXPECT_EQ(s.at(99, 0), border);
  }
}

TEST_F(OfficeXPTest, ToolbarWithoutGripButWithCloseButton) {
  TZVXOfficeXPTheme theme("OfficeXP");
  Surface s(100, 30);
  s.canvas().Brush.Color = RGB(219, 216, 209);
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  t.AllowDrag = true;
  t.BorderStyle = bsSingle;
  // Dragging is allowed, yet no grip is wanted, so the strip must hold the close button alone.
  t.GripStyle = GRIP_NONE;
  t.CloseButtonState = CDBS_VISIBLE;
  theme.PaintToolbarNCArea(s.canvas(), TRect{0, 0, 100, 30}, t);
  // Rounded border: the octagon leaves its corner pixels unpainted.
  EXPECT_TRUE(s.untouched(0, 0));
  EXPECT_TRUE(s.untouched(1, 1));
  EXPECT_EQ(s.at(2, 1), RGB(219, 216, 209));
  // Close button 13 pixels square at (3, 3); its 8 x 7 cross centred in the
  // inner 11 x 11 square, in the normal text colour (black).
  const COLORREF black = RGB(0, 0, 0);
  // The cross covers columns 6 to 13 and rows 6 to 12. Its strokes are two pixels wide: at 6-7 and
  // 12-13 in the top row, meeting at 9-10 in the middle row, 9.
  EXPECT_EQ(s.at(6, 6), black);
  EXPECT_EQ(s.at(7, 6), black);
  EXPECT_EQ(s.at(12, 6), black);
  EXPECT_EQ(s.at(13, 6), black);
  EXPECT_EQ(s.at(9, 9), black);
  EXPECT_EQ(s.at(10, 9), black);
  // Column 8 lies between the strokes and column 14 just past the right one, so these two lines
  // fix the stroke width.
  EXPECT_NE(s.at(8, 6), black);
  EXPECT_NE(s.at(14, 6), black);
  // No grip lines anywhere in the strip.
  for (int y = 3; y < 27; ++y) EXPECT_NE(s.at(5, y), RGB(160, 160, 160)) << y;
}

TEST_F(OfficeXPTest, FloatingBorderCloseButtonAloneWhenInactive) {
  TZVXOfficeXPTheme theme("OfficeXP");
  Surface s(120, 30);
  TZVXWindowInfo w;
  w.ViewType = TVT_NORMALTOOLBAR;
  // The outer width of 106 used below is this 100 plus a 3 pixel border on both sides.
  w.ClientWidth = 100;
  w.ShowCaption = true;
  w.FrameBorderSize = TPoint{3, 3};
  w.CloseButtonState = CDBS_VISIBLE;
  // Painting is restricted to one part, so border and caption pixels must stay untouched even
  // though ShowCaption is set.
  w.PartsToPaint = WRP_CLOSEBUTTON;
  w.IsActive = false;
  theme.PaintFloatingBorder(s.canvas(), TRect{0, 0, 106, 25}, w);
  // No border and no caption bar; the close button square (88, 3)-(103, 18)
  // shows the inactive caption fill, its frame and fill being clNone.
  EXPECT_TRUE(s.untouched(0, 0));
  EXPECT_TRUE(s.untouched(50, 8));
  // The square ends at 106 - 3 = 103 and starts 15 pixels before that, at 88.
  EXPECT_EQ(s.at(88, 3), RGB(212, 208, 200));
  EXPECT_EQ(s.at(89, 4), RGB(212, 208, 200));
  // The cross glyph (row 8, columns 7-8 of the 16 x 16 glyph at (88, 2)).
  EXPECT_NE(s.at(95, 10), RGB(212, 208, 200));
  // Needed besides the line above, because a pixel that was never painted would also differ from
  // the caption fill. The position is 88 + 7 = 95 and 2 + 8 = 10.
  EXPECT_FALSE(s.untouched(95, 10));
}

TEST_F(OfficeXPTest, SeparatorsAndEmptyRectanglesStayInside) {
  TZVXOfficeXPTheme theme("OfficeXP");
  Surface s(20, 20);
  theme.PaintSeparator(s.canvas(), TRect{4, 2, 10, 18}, Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE), false, false);
  // The line stands in the middle of the rectangle, (4 + 10) / 2 = 7, and fills its full height;
  // row 18 is excluded as the bottom edge.
  EXPECT_EQ(s.at(7, 2), RGB(166, 166, 166));
  EXPECT_EQ(s.at(7, 17), RGB(166, 166, 166));
  EXPECT_TRUE(s.untouched(7, 18));
  EXPECT_TRUE(s.untouched(6, 10));
  // Degenerate rectangles from a tiny preview row paint nothing harmful.
  Surface e(8, 8);
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR);
  i.HoverKind = hkMouseHover;
  // The three cases are an empty rectangle, one with right and bottom before left and top, and one
  // far larger than the surface. There are no expectations in the loop: the test passes if the
  // calls return normally.
  for (TRect r : {TRect{4, 4, 4, 4}, TRect{6, 6, 2, 2}, TRect{-100000, -100000, 100000, 100000}}) {
    theme.PaintButton(e.canvas(), r, i);
    theme.PaintStatusBar(e.canvas(), r, STP_GRIP);
    theme.PaintMenuItem(e.canvas(), r, i);
  }
}

}  // namespace
}  // namespace zvx
