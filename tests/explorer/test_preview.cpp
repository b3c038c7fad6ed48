// SPDX-License-Identifier: MIT
// The preview painter: rows, record builders, the background, the focus tint
// and the operation each row asks of the theme.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "explorer/PreviewPainter.h"
#include "framework/platform/Environment.h"
#include "tests/explorer/RecordingTheme.h"

namespace zvx {
namespace {

using testing::RecordedCall;
using testing::RecordingTheme;
using testing::Str;

// Classic colours as RGB pixels.
constexpr uint32_t kFace = 0xD4D0C8, kLight = 0xFFFFFF, kHighlight = 0x0A246A;

// A row's position in this list is the number that PaintRow() and RenderPreview() take, so
// inserting a name shifts the rows after it. Other tests here use fixed numbers, such as 12 for
// PaintImage and 20 for PaintFrameControl.
TEST(PreviewRows, TwentyTwoOperationsInListOrder) {
  const std::vector<std::string_view> expected = {
      "PaintBackgnd", "PaintButton", "PaintCaption", "PaintCheckMark", "PaintChevron", "PaintEditFrame",
      "PaintEditButton", "PaintDock", "PaintDockPanelNCArea", "PaintDropDownArrow", "PaintFloatingBorder",
      "PaintFrame", "PaintImage", "PaintMDIButton", "PaintMenuItem", "PaintMenuItemFrame",
      "PaintPageScrollButton", "PaintPopupNCArea", "PaintSeparator", "PaintToolbarNCArea", "PaintFrameControl",
      "PaintStatusBar"};
  // Stops the test before the loop could index past the end of a shorter list.
  ASSERT_EQ(PreviewRowNames().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(PreviewRowNames()[i], expected[i]);
    EXPECT_EQ(FindPreviewRow(expected[i]), int(i));
  }
  // Row names are found regardless of case, unlike control names. A name that is not found gives
  // -1, which PaintRow() accepts as a row without name or operation.
  EXPECT_EQ(FindPreviewRow("paintstatusbar"), 21);
  EXPECT_EQ(FindPreviewRow("PaintNothing"), -1);
  EXPECT_EQ(FindPreviewRow(""), -1);
}

// ---- Record builders -----------------------------------------------------------------

TEST(PreviewRecords, DefaultsGiveTheWindowsStartingRecords) {
  const ExplorerOptions o;
  const TZVXItemInfo i = BuildItemInfo(o);
  // chkTVT_NORMALTOOLBAR is the only view type box of the item page that starts checked, so 0x1001
  // is the value of that single constant.
  EXPECT_EQ(i.ViewType, 0x1001);
  // The two boxes that start checked, chkIO_TOOLBARSTYLE and chkIO_APPACTIVE, make up 0x21.
  // Clearing both gives 0 in the flag cases further down.
  EXPECT_EQ(i.ItemOptions, 0x21);
  EXPECT_TRUE(i.Enabled);
  EXPECT_FALSE(i.Pushed || i.Selected || i.ImageShown || i.IsVertical || i.IsPopupParent);
  EXPECT_EQ(i.HoverKind, hkNone);
  EXPECT_EQ(i.ComboPart, cpNone);
  EXPECT_EQ(i.PopupMargin, 0);
  EXPECT_EQ(i.ImageWidth, 0);
  EXPECT_EQ(i.ImageHeight, 0);

  TZVXEditInfo e;
  TZVXEditBtnInfo b;
  // One call fills both records. The left button, the right button and the separate button record
  // receive the same type and state, since the window has one set of controls for them.
  BuildEditInfo(o, e, b);
  EXPECT_EQ(e.LeftBtnWidth, 18);
  EXPECT_EQ(e.RightBtnWidth, 18);
  EXPECT_EQ(e.LeftButton.ButtonType, EBT_DROPDOWN);
  EXPECT_EQ(e.LeftButton.ButtonState, EBDS_DISABLED);
  EXPECT_EQ(e.RightButton.ButtonType, EBT_DROPDOWN);
  EXPECT_EQ(e.RightButton.ButtonState, EBDS_DISABLED);
  EXPECT_EQ(b.ButtonType, EBT_DROPDOWN);
  EXPECT_EQ(b.ButtonState, EBDS_DISABLED);

  const TZVXDockPanelInfo d = BuildDockPanelInfo(o);
  // This is DPVT_NORMAL alone, from the one view type box of the dock panel page that starts
  // checked.
  EXPECT_EQ(d.ViewType, 0x4001);
  EXPECT_FALSE(d.IsVertical);
  EXPECT_TRUE(d.AllowDrag);
  EXPECT_TRUE(d.ShowCaption);
  EXPECT_EQ(d.BorderStyle, bsSingle);
  EXPECT_EQ(d.CloseButtonState, CDBS_VISIBLE);
  // Members from here on have no control in the window. They must come out as zero or null,
  // because a theme may read them and would otherwise see leftover memory.
  EXPECT_EQ(d.Window, 0u);
  EXPECT_EQ(d.BorderSize, (TPoint{0, 0}));
  EXPECT_EQ(d.ClientWidth, 0);
  EXPECT_EQ(d.ClientHeight, 0);
  EXPECT_EQ(d.Caption, nullptr);
  EXPECT_EQ(d.BackColor, TColor(0));

  const TZVXWindowInfo w = BuildWindowInfo(o);
  // The window page mixes two families of constants, and both normal boxes start checked. 0x1001
  // combined with 0x4001 gives 0x5001, the value the floating border row passes on.
  EXPECT_EQ(w.ViewType, TVT_NORMALTOOLBAR | DPVT_NORMAL);
  EXPECT_TRUE(w.ShowCaption);
  EXPECT_EQ(w.CloseButtonState, CDBS_VISIBLE);
  EXPECT_EQ(w.PartsToPaint, 0);
  EXPECT_EQ(w.FrameBorderSize, (TPoint{0, 0}));
  EXPECT_EQ(w.Caption, nullptr);
  EXPECT_FALSE(w.IsActive);
  EXPECT_EQ(w.FrameWindow, 0u);
  EXPECT_EQ(w.BackColor, TColor(0));

  const TZVXToolbarInfo t = BuildToolbarInfo(o);
  EXPECT_EQ(t.ViewType, 0x1001);
  EXPECT_FALSE(t.IsVertical);
  EXPECT_TRUE(t.AllowDrag);
  EXPECT_EQ(t.BorderStyle, bsSingle);
  EXPECT_EQ(t.CloseButtonState, 1);
  EXPECT_EQ(t.GripStyle, GRIP_DOUBLE);
  EXPECT_EQ(t.BorderSize, (TPoint{0, 0}));
  EXPECT_EQ(t.ClientWidth, 0);
  EXPECT_EQ(t.BackColor, TColor(0));

  // The popup record is all zeros by default. The chkPVT_ boxes belong to the item page and show
  // up in the item record's view type instead.
  const TZVXPopupInfo p = BuildPopupInfo(o);
  EXPECT_EQ(p.Window, 0u);
  EXPECT_EQ(p.ViewType, 0);
  EXPECT_EQ(p.ParentItemRect, (TRect{0, 0, 0, 0}));
  EXPECT_EQ(p.BorderSize, (TPoint{0, 0}));
}

// Assignments are applied in order to default options. A misspelt control or value makes Assign()
// throw, so a faulty test case fails instead of quietly running with defaults.
ExplorerOptions With(const std::vector<const char*>& assignments) {
  ExplorerOptions o;
  for (const char* a : assignments) o.Assign(a);
  return o;
}

TEST(PreviewRecords, ItemInfoFollowsEveryControl) {
  struct Case {
    std::vector<const char*> set;
    // Expected masks, combined with OR. chkVT_STATUSBAR adds 0x10000 to the default 0x1001 and
    // gives 0x11001, while chkVT_TOOLBAR changes nothing because its bits are already contained in
    // 0x1001. Cases that first clear chkTVT_NORMALTOOLBAR show the bits of the other boxes without
    // that default.
    int32_t viewType, itemOptions;
  };
  // View types and item options: each box adds its constant.
  const std::vector<Case> flags = {
      {{"chkVT_TOOLBAR=1"}, 0x1001, 0x21},
      {{"chkVT_STATUSBAR=1"}, 0x11001, 0x21},
      {{"chkTVT_NORMALTOOLBAR=0"}, 0, 0x21},
      {{"chkTVT_NORMALTOOLBAR=0", "chkPVT_CHEVRONMENU=1"}, 0x2008, 0x21},
      {{"chkTVT_NORMALTOOLBAR=0", "chkPVT_POPUPMENU=1", "chkPVT_LISTBOX=1", "chkPVT_TOOLBOX=1"}, 0x2007, 0x21},
      {{"chkTVT_NORMALTOOLBAR=0", "chkDWVT_NORMAL=1", "chkDWVT_FLOATING=1"}, 0x8801, 0x21},
      {{"chkTVT_NORMALTOOLBAR=0", "chkDPVT_NORMAL=1", "chkDPVT_RESIZABLE=1"}, 0x4401, 0x21},
      {{"chkTVT_TOOLWINDOW=1", "chkTVT_EMBEDDED=1", "chkTVT_FLOATING=1"}, 0x1A05, 0x21},
      {{"chkVT_POPUP=1", "chkVT_DOCKPANEL=1", "chkVT_DOCKWINDOW=1"}, 0xF001, 0x21},
      {{"chkIO_TOOLBARSTYLE=0", "chkIO_APPACTIVE=0"}, 0x1001, 0},
      {{"chkIO_SUBMENUITEM=1", "chkIO_COMBO=1", "chkIO_DESIGNING=1", "chkIO_RADIO=1"}, 0x1001, 0x7D},
  };
  for (const Case& c : flags) {
    // The mask of item options is compared in each case too, so a view type box that leaks into
    // the options, or the other way round, is caught. The four option boxes that start cleared add
    // 0x5C to 0x21, which gives 0x7D.
    const TZVXItemInfo i = BuildItemInfo(With(c.set));
    EXPECT_EQ(i.ViewType, c.viewType) << c.set.front();
    EXPECT_EQ(i.ItemOptions, c.itemOptions) << c.set.front();
  }

  // Each control here is moved away from its default, and the three numbers differ from each
  // other, so a builder that mixed up margin, width and height would be noticed. The negative
  // height shows that numbers are passed on as they are.
  const TZVXItemInfo i = BuildItemInfo(With({"chkIIEnabled=0", "chkIIPushed=1", "chkIISelected=1",
                                             "chkIIImageShown=1", "chkIIIsVertical=1", "chkIIIsPopupParent=1",
                                             "cbIIHOverKind=hkMouseHover", "cbIIComboPart=cpSplitLeft",
                                             "seIIPopupMargin=3", "seIIImageWidth=16", "seIIImageHeight=-2"}));
  EXPECT_FALSE(i.Enabled);
  EXPECT_TRUE(i.Pushed && i.Selected && i.ImageShown && i.IsVertical && i.IsPopupParent);
  EXPECT_EQ(i.HoverKind, hkMouseHover);
  EXPECT_EQ(i.ComboPart, cpSplitLeft);
  EXPECT_EQ(i.PopupMargin, 3);
  EXPECT_EQ(i.ImageWidth, 16);
  EXPECT_EQ(i.ImageHeight, -2);
  // These three complete the lists: with the default and the record above, each hover kind and
  // each combo part has been converted once.
  EXPECT_EQ(BuildItemInfo(With({"cbIIHOverKind=hkKeyboardHover"})).HoverKind, hkKeyboardHover);
  EXPECT_EQ(BuildItemInfo(With({"cbIIComboPart=cpCombo"})).ComboPart, cpCombo);
  EXPECT_EQ(BuildItemInfo(With({"cbIIComboPart=cpSplitRight"})).ComboPart, cpSplitRight);
}

// The type is the item position plus one, and the state is one bit shifted by the item position.
// EBSS_DOWN, at position 3, gives 8, while EBDS_PRESSED, at position 2, gives 4. The state is
// taken from the list that belongs to the chosen type.
TEST(PreviewRecords, EditButtonTypeChoosesWhichStateListCounts) {
  struct Case {
    std::vector<const char*> set;
    int32_t type, state;
  };
  // Two cases set both state lists to different items. With the drop-down type the result is 4
  // from EBDS_PRESSED, not 8 from EBSS_DOWN; with the spin type it is 8, not the 2 that EBDS_HOT
  // would give.
  const std::vector<Case> cases = {
      {{"cbEIButtonStateDropDown=EBDS_HOT"}, EBT_DROPDOWN, 2},
      {{"cbEIButtonStateDropDown=EBDS_PRESSED", "cbEIButtonStateSpin=EBSS_DOWN"}, EBT_DROPDOWN, 4},
      {{"cbEIButtonType=EBT_SPIN"}, EBT_SPIN, 1},
      {{"cbEIButtonType=EBT_SPIN", "cbEIButtonStateSpin=EBSS_UP"}, EBT_SPIN, 4},
      {{"cbEIButtonType=EBT_SPIN", "cbEIButtonStateSpin=EBSS_DOWN", "cbEIButtonStateDropDown=EBDS_HOT"},
       EBT_SPIN, 8},
      {{"cbEIButtonType=EBT_SPIN", "cbEIButtonStateSpin=EBSS_HOT"}, EBT_SPIN, 2},
  };
  for (const Case& c : cases) {
    TZVXEditInfo e;
    TZVXEditBtnInfo b;
    BuildEditInfo(With(c.set), e, b);
    EXPECT_EQ(e.LeftButton.ButtonType, c.type) << c.set.front();
    EXPECT_EQ(e.LeftButton.ButtonState, c.state) << c.set.front();
    EXPECT_EQ(e.RightButton.ButtonType, c.type);
    EXPECT_EQ(e.RightButton.ButtonState, c.state);
    EXPECT_EQ(b.ButtonType, c.type);
    EXPECT_EQ(b.ButtonState, c.state);
  }
  TZVXEditInfo e;
  TZVXEditBtnInfo b;
  // The two widths are independent of each other, and a negative one is not clamped by the
  // builder.
  BuildEditInfo(With({"seEILeftButtonWidth=7", "seEIRightButtonWidth=-1"}), e, b);
  EXPECT_EQ(e.LeftBtnWidth, 7);
  EXPECT_EQ(e.RightBtnWidth, -1);
}

// The three records each convert a close button list of their own, so the same three items are
// tried on all of them. The state is one bit, not a position and not an accumulation of the
// earlier states.
TEST(PreviewRecords, CloseButtonStatesAreSingleBits) {
  // "CDBS_HOT" gives 2 without CDBS_VISIBLE.
  const std::vector<std::pair<const char*, int32_t>> states = {
      {"CDBS_VISIBLE", 1}, {"CDBS_HOT", 2}, {"CDBS_PRESSED", 4}};
  for (const auto& [item, bit] : states) {
    const std::string v = item;
    // The pointer from c_str() belongs to a temporary string that lives until the end of the whole
    // expression. With() is finished by then, so the pointer stays valid while it is being used.
    EXPECT_EQ(BuildDockPanelInfo(With({("cbDPICloseButtonState=" + v).c_str()})).CloseButtonState, bit);
    EXPECT_EQ(BuildWindowInfo(With({("cbWICloseButtonState=" + v).c_str()})).CloseButtonState, bit);
    EXPECT_EQ(BuildToolbarInfo(With({("cbTICloseButtonState=" + v).c_str()})).CloseButtonState, bit);
  }
  const TZVXDockPanelInfo d = BuildDockPanelInfo(
      With({"chkDPI_DPVT_FLOATING=1", "chkDPI_DPVT_RESIZABLE=1", "chkDPI_DPVT_NORMAL=0", "chkDPIIsVertical=1",
            "chkDPIAllowDrag=0", "chkDPIShowCaption=0", "cbDPIBorderStyle=bsNone"}));
  // With the normal box cleared, floating adds 0x800 and resizable 0x400.
  EXPECT_EQ(d.ViewType, 0xC00);
  EXPECT_TRUE(d.IsVertical);
  EXPECT_FALSE(d.AllowDrag || d.ShowCaption);
  EXPECT_EQ(d.BorderStyle, bsNone);
  const TZVXWindowInfo w = BuildWindowInfo(With({"chkWI_TVT_NORMALTOOLBAR=0", "chkWI_DPVT_NORMAL=0",
                                                 "chkWI_TVT_TOOLWINDOW=1", "chkWI_TVT_EMBEDDED=1",
                                                 "chkWI_DPVT_RESIZABLE=1", "chkWIShowCaption=0"}));
  // 0x400 comes from DPVT_RESIZABLE and the remaining 0x1204 from the two TVT boxes. Constants of
  // both families end up in the one ViewType member.
  EXPECT_EQ(w.ViewType, 0x1604);
  EXPECT_FALSE(w.ShowCaption);
  const TZVXToolbarInfo t = BuildToolbarInfo(With({"chkTI_TVT_FLOATING=1", "chkTI_TVT_RESIZABLE=1",
                                                   "chkTIIsVertical=1", "chkTIAllowDrag=0",
                                                   "cbTIBorderStyle=bsNone"}));
  // The normal toolbar box was not cleared, so its 0x1001 remains and floating and resizable add
  // 0xC00.
  EXPECT_EQ(t.ViewType, 0x1C01);
  EXPECT_TRUE(t.IsVertical);
  EXPECT_FALSE(t.AllowDrag);
  EXPECT_EQ(t.BorderStyle, bsNone);
}

// The members are public, so a caller can store positions that SetItemIndex() would refuse.
// Shifting by a negative amount, or by the full width of the type or more, is undefined in C++.
// The builders must therefore give 0 for such a position instead of shifting by it.
TEST(PreviewRecords, ImpossibleComboIndexesDoNotBreakTheBuilders) {
  ExplorerOptions o;
  o.cbDPICloseButtonState = -1;
  o.cbWICloseButtonState = 40;
  o.cbEIButtonType = 5;
  o.cbEIButtonStateSpin = -3;
  EXPECT_EQ(BuildDockPanelInfo(o).CloseButtonState, 0);
  EXPECT_EQ(BuildWindowInfo(o).CloseButtonState, 0);
  TZVXEditInfo e;
  TZVXEditBtnInfo b;
  BuildEditInfo(o, e, b);
  // The type has no such limit: position 5 still becomes 5 + 1.
  EXPECT_EQ(e.LeftButton.ButtonType, 6);
  // The drop-down list is at its default, which would give 1. The 0 shows that the spin list, with
  // its position of -3, was the one consulted, so a type other than drop-down leads to the spin
  // states.
  EXPECT_EQ(e.LeftButton.ButtonState, 0);
}

// ---- Pieces ----------------------------------------------------------------------------------

class PreviewPixels : public ::testing::Test {
 protected:
  // Colours come from a global environment. Setting the classic one before each test makes the
  // expected pixels independent of the machine and of tests that ran earlier.
  void SetUp() override { SetEnvironment(Environment::Classic()); }
};

// Each square is 8 by 8 pixels. A pixel is light when both coordinates fall in the same half:
// (0,0) and (8,8) are light, (8,0) and (0,8) have the face colour. The mask drops the fourth byte,
// which is not part of the colour.
TEST_F(PreviewPixels, CheckerTileIsTwoByTwoSquaresLightFirst) {
  const Bitmap tile = MakeCheckerTile();
  ASSERT_EQ(tile.Width(), 16);
  ASSERT_EQ(tile.Height(), 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(tile.PixelAt(x, y) & 0xFFFFFF, ((x < 8) == (y < 8)) ? kLight : kFace) << x << "," << y;
}

TEST_F(PreviewPixels, TintTakesAQuarterOfTheHighlightRoundingHalvesToEven) {
  Bitmap b(4, 1);
  b.SetPixelAt(0, 0, kFace);
  b.SetPixelAt(1, 0, kLight);
  // A nonzero fourth byte, to show that the tint changes the three colour bytes and leaves this
  // one as it was.
  b.SetPixelAt(2, 0, 0xAB000000u | 0x000000);
  b.SetPixelAt(3, 0, 0x010203);
  // RGB() puts red in the low byte, while the bitmap's pixels have red in the high byte. Equal red
  // and blue bytes would hide a mix-up of the two orders; here they differ, 0A against 6A.
  TintBitmap(b, RGB(0x0A, 0x24, 0x6A));
  // Face: R (10 + 3*212)/4 = 161.5 -> 162, G 165, B (106 + 600)/4 = 176.5 -> 176.
  EXPECT_EQ(b.PixelAt(0, 0), 0xA2A5B0u);
  // White: 193.75 -> 194, 200.25 -> 200, 217.75 -> 218.
  EXPECT_EQ(b.PixelAt(1, 0), 0xC2C8DAu);
  // Black keeps its fourth byte: 2.5 -> 2, 9, 26.5 -> 26.
  EXPECT_EQ(b.PixelAt(2, 0), 0xAB02091Au);
  // (10 + 3)/4 = 3.25 -> 3, (36 + 6)/4 = 10.5 -> 10, (106 + 9)/4 = 28.75 -> 29.
  EXPECT_EQ(b.PixelAt(3, 0), 0x030A1Du);
}

// The first argument is the requested height and the second is the height to keep when the request
// cannot be used. The fraction is cut off, not rounded, so 12.9 gives 12.
TEST(PreviewList, RowHeightFollowsTheSpinItemTruncated) {
  EXPECT_EQ(ListItemHeight(12.9, 48), 12);
  EXPECT_EQ(ListItemHeight(40, 48), 40);
  EXPECT_EQ(ListItemHeight(1, 48), 1);
  // Truncation turns this into 0, which is below the smallest usable height of 1, so the current
  // 48 stays.
  EXPECT_EQ(ListItemHeight(0.99, 48), 48);
  EXPECT_EQ(ListItemHeight(0, 30), 30);
  EXPECT_EQ(ListItemHeight(-7, 30), 30);
  // NaN compares false with any number, so a test such as "less than 1" would let it through. It
  // has to end up with the kept height as well.
  EXPECT_EQ(ListItemHeight(std::nan(""), 30), 30);
}

// Font metrics depend on the system the tests run on. Measuring a line with the list's own font
// lets the expected rectangles follow those metrics instead of fixing a number.
int LineHeight() {
  // The bitmap merely supplies a canvas to measure with, so one pixel is enough.
  Bitmap b(1, 1);
  Canvas c(b);
  c.Font = ListFont();
  return c.TextHeight(std::string(kExplorerCaption));
}

TEST_F(PreviewPixels, BackgroundIsTiledCheckerOrThePaletteColour) {
  // Built with the same size as the item rectangle, so the first PaintRow() paints at once. When
  // the size has changed, the first call only resizes the row bitmap and returns false.
  PreviewPainter painter(40, 20);
  Bitmap list(40, 20);
  ExplorerOptions o;
  // A row the list does not have: background only, no name, no theme call.
  ASSERT_TRUE(painter.PaintRow(list.GetCanvas(), TRect{0, 0, 40, 20}, -1, false, o, nullptr));
  // The tile repeats from the top left corner: adding the column and row numbers of the 8-pixel
  // squares gives an even sum for light and an odd one for face. Pixel (8,0) gives 1 and is face;
  // (8,8) gives 2 and is light. The last tile is cut off at the bottom edge.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(list.PixelAt(x, y) & 0xFFFFFF, (((x / 8) + (y / 8)) % 2 == 0) ? kLight : kFace) << x << "," << y;

  // The same painter is used again, so this also shows that nothing of the checker from the
  // previous call remains in the row bitmap.
  o.Assign("tbiFillCheckerBackground=0");
  o.Assign("ColorPalette=FF8000");
  ASSERT_TRUE(painter.PaintRow(list.GetCanvas(), TRect{0, 0, 40, 20}, -1, false, o, nullptr));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(list.PixelAt(x, y) & 0xFFFFFF, 0xFF8000u) << x << "," << y;
}

TEST_F(PreviewPixels, FocusedRowIsTintedAndFramedInHighlight) {
  PreviewPainter painter(40, 20);
  Bitmap list(40, 20);
  ExplorerOptions o;
  ASSERT_TRUE(painter.PaintRow(list.GetCanvas(), TRect{0, 0, 40, 20}, -1, true, o, nullptr));
  // The row is painted in this bitmap first and then copied to the list. Tint and frame are
  // examined here, because the list's copy has the focus rectangle over its border.
  const Bitmap& row = painter.RowBitmap();
  // The inner pixels are the two checker colours after the tint, the same results that the tint
  // test works out: white becomes C2C8DA and face becomes A2A5B0. The loop leaves out the
  // outermost pixel on each side, which belongs to the frame.
  for (int y = 1; y < 19; ++y)
    for (int x = 1; x < 39; ++x)
      ASSERT_EQ(row.PixelAt(x, y) & 0xFFFFFF, (((x / 8) + (y / 8)) % 2 == 0) ? 0xC2C8DAu : 0xA2A5B0u)
          << x << "," << y;
  for (int x = 0; x < 40; ++x) {
    EXPECT_EQ(row.PixelAt(x, 0) & 0xFFFFFF, kHighlight) << x;
    EXPECT_EQ(row.PixelAt(x, 19) & 0xFFFFFF, kHighlight) << x;
  }
  for (int y = 0; y < 20; ++y) {
    EXPECT_EQ(row.PixelAt(0, y) & 0xFFFFFF, kHighlight) << y;
    EXPECT_EQ(row.PixelAt(39, y) & 0xFFFFFF, kHighlight) << y;
  }
  // The list gets the row with a focus rectangle drawn over its border.
  int differ = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      // The focus rectangle may touch only this one-pixel border. Inside it the list must be an
      // exact copy of the row bitmap.
      const bool border = x == 0 || y == 0 || x == 39 || y == 19;
      if (!border) {
        ASSERT_EQ(list.PixelAt(x, y), row.PixelAt(x, y)) << x << "," << y;
      } else if (list.PixelAt(x, y) != row.PixelAt(x, y)) {
        ++differ;
      }
    }
  // Requires that some border pixels changed without fixing the pattern of the focus rectangle.
  EXPECT_GT(differ, 0);
}

TEST_F(PreviewPixels, RowNameIsWrittenFromTwoPixelsInAndNowhereElse) {
  PreviewPainter painter(kListClientWidth, kListItemHeight);
  Bitmap list(kListClientWidth, kListItemHeight);
  ExplorerOptions o;
  // A plain white background makes the name easy to find: any pixel that is not white must come
  // from the text.
  o.Assign("tbiFillCheckerBackground=0");
  // Row 0 has a name, but the theme is null, so the background and the name are painted and no
  // operation is asked for.
  ASSERT_TRUE(painter.PaintRow(list.GetCanvas(), TRect{0, 0, kListClientWidth, kListItemHeight}, 0, false, o,
                               nullptr));
  const int line = LineHeight();
  ASSERT_GT(line, 0);
  int inked = 0;
  for (int y = 0; y < kListItemHeight; ++y)
    for (int x = 0; x < kListClientWidth; ++x) {
      const uint32_t p = list.PixelAt(x, y) & 0xFFFFFF;
      if (p == 0xFFFFFF) continue;
      ++inked;
      // Text may start two pixels from the left and top and may not go below one measured line. A
      // stroke outside these limits would run into the area that is handed to the theme.
      ASSERT_GE(x, 2);
      ASSERT_GE(y, 2);
      ASSERT_LT(y, 2 + line) << x;
    }
  // Without this check the loop would also pass if no text had been drawn at all.
  EXPECT_GT(inked, 10);
}

TEST(PreviewNames, ReadableOnAnyBackground) {
  // Colours as 0x00BBGGRR.
  struct Case {
    COLORREF text;
    // A checkered row has two colours behind its text, so the wanted colour is judged against each
    // of them and the least readable pair decides.
    std::vector<COLORREF> behind;
    COLORREF expected;
  };
  // Byte order is blue, green, red: 0x0000FF is red and 0xFF0000 is blue, and 0xC8D0D4 is the
  // classic face colour that the pixel tests write as D4D0C8. In the last case black and white
  // each vanish against one of the two backgrounds, so neither is better and the given black
  // stays.
  const Case cases[] = {
      {0x000000, {0xFFFFFF}, 0x000000},            // black on white stays
      {0x000000, {0xC8D0D4, 0xFFFFFF}, 0x000000},  // on the classic checker it stays
      {0x000000, {0x0000FF}, 0x000000},            // on red (5.25 : 1) it stays
      {0x000000, {0x000000}, 0xFFFFFF},            // on black it turns white
      {0x000000, {0x333333}, 0xFFFFFF},            // on dark grey too
      {0x000000, {0xFF0000}, 0xFFFFFF},            // on blue
      {0x000000, {0x800000}, 0xFFFFFF},            // on dark blue
      {0xFFFFFF, {0xFFFFFF}, 0x000000},            // white text on white turns black
      {0xFFFFFF, {0x000000}, 0xFFFFFF},            // and stays on black
      {0x000000, {0xFFFFFF, 0x000000}, 0x000000},  // no colour fits both: the better of the two
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadableTextColor(c.text, c.behind), c.expected) << std::hex << c.text << " on " << c.behind[0];
}

TEST_F(PreviewPixels, RowNameStandsOutFromABlackBackground) {
  PreviewPainter painter(kListClientWidth, kListItemHeight);
  Bitmap list(kListClientWidth, kListItemHeight);
  ExplorerOptions o;
  o.Assign("tbiFillCheckerBackground=0");
  // Written to the member directly; black is the same in either byte order.
  o.ColorPalette = 0x000000;
  // Focus changes the background under the name: black tinted with the highlight becomes 02091A.
  // That is still dark, so the name has to be light in both rounds.
  for (const bool focused : {false, true}) {
    ASSERT_TRUE(painter.PaintRow(list.GetCanvas(), TRect{0, 0, kListClientWidth, kListItemHeight}, 0, focused, o,
                                 nullptr));
    // The name's strokes are light: some pixels in its line are near white.
    int light = 0;
    // The scan covers the name's line and tests the low byte, which is blue. The background has 00
    // there, or 1A when tinted, so a value above C0 can only come from the light strokes of the
    // text.
    for (int y = 2; y < 2 + LineHeight(); ++y)
      for (int x = 2; x < 80; ++x)
        if ((list.PixelAt(x, y) & 0xFF) > 0xC0) ++light;
    EXPECT_GT(light, 10) << "focused " << focused;
  }
}

// ---- What each row asks of the theme ----------------------------------------------------------

struct ExpectedCall {
  std::string op;
  // In coordinates of the row bitmap, whose top left corner is (0,0), not in those of the list.
  TRect rect;
  // The remaining arguments in the text form that RecordingTheme writes. The whole string is
  // compared, so a change to that format has to be made here as well.
  std::string args;
};

class PreviewCalls : public ::testing::Test {
 protected:
  void SetUp() override { SetEnvironment(Environment::Classic()); }

  // Paints one row with a new painter of matching size, so the first call paints and does not stop
  // at a resize. It returns a copy of the recorded calls and leaves the paint area in the member,
  // from which tests derive their expected coordinates.
  std::vector<RecordedCall> Paint(int row, const ExplorerOptions& o = ExplorerOptions{}, bool focused = false) {
    PreviewPainter painter(kListClientWidth, kListItemHeight);
    Bitmap list(kListClientWidth, kListItemHeight);
    // The theme is shared by the calls within one test, so both logs are emptied to hold nothing
    // but this row's entries.
    theme.calls.clear();
    theme.queries.clear();
    EXPECT_TRUE(painter.PaintRow(list.GetCanvas(), TRect{0, 0, kListClientWidth, kListItemHeight}, row, focused,
                                 o, &theme));
    area = painter.LastPaintArea();
    return theme.calls;
  }

  RecordingTheme theme;
  // Holds the area of the latest Paint() call, so a test has to read it after that call and before
  // the next one.
  TRect area;
};

TEST_F(PreviewCalls, PaintAreaIsTheRowInsetBelowTheName) {
  Paint(1);
  // 10 pixels in left and right, 4 top and bottom, then a line of text and 2 more.
  EXPECT_EQ(area, (TRect{10, 4 + LineHeight() + 2, kListClientWidth - 10, kListItemHeight - 4}));
}

TEST_F(PreviewCalls, EachRowCallsItsOperationWithTheseArguments) {
  const int top = 4 + LineHeight() + 2;
  const TRect A{10, top, kListClientWidth - 10, kListItemHeight - 4};
  const std::string a = Str(A);
  // The index is the row number. The edit button is as wide as the left button setting, 10 + 18 =
  // 28. The window buttons are 16 by 14 with gaps of 2, so they start at 10, 28 and 46. Row 20
  // keeps an empty entry so that the status bar stays at 21.
  const std::vector<std::vector<ExpectedCall>> rows = {
      {{"PaintBackgnd", A, "dock=" + a + " clip=" + a + " color=0x123456 transparent=0 vt=0x1001"}},
      {{"PaintButton", A, ""}},
      {{"PaintCaption", A, "caption=PaintCaption format=0 rotated=0"}},
      {{"PaintCheckMark", A, ""}},
      {{"PaintChevron", A, ""}},
      {{"PaintEditFrame", A, "lw=18 rw=18 left=1/1 right=1/1"}},
      {{"PaintEditButton", TRect{10, top, 28, A.Bottom}, "btn=1/1"}},
      {{"PaintDock", A, "paint=" + a + " pos=1"}},
      {{"PaintDockPanelNCArea", A, "vt=0x4001 vert=0 drag=1 border=1 caption=1 close=1"}},
      {{"PaintDropDownArrow", A, ""}},
      {{"PaintFloatingBorder", A, "vt=0x5001 caption=1 close=1 parts=0"}},
      {{"PaintFrame", A, ""}},
      {{"PaintImage", A, "index=0"}},
      {{"PaintMDIButton", TRect{10, top, 26, top + 14}, "kind=1"},
       {"PaintMDIButton", TRect{28, top, 44, top + 14}, "kind=3"},
       {"PaintMDIButton", TRect{46, top, 62, top + 14}, "kind=0"}},
      {{"PaintMenuItem", A, ""}},
      {{"PaintMenuItemFrame", A, ""}},
      {{"PaintPageScrollButton", A, "type=1 hot=0"}},
      {{"PaintPopupNCArea", A, "vt=0x0 parent=(0,0,0,0) border=0,0"}},
      {{"PaintSeparator", A, "horizontal=0 line=0"}},
      {{"PaintToolbarNCArea", A, "vt=0x1001 vert=0 drag=1 border=1 grip=0 close=1"}},
      {},  // frame controls: below
      {{"PaintStatusBar", A, "part=0"}},
  };
  ASSERT_EQ(rows.size(), size_t(kPreviewRowCount));
  // The options are at their defaults in each round, so one text serves for all calls that carry
  // an item record.
  const std::string defaultItem = testing::Str(BuildItemInfo(ExplorerOptions{}));
  for (int row = 0; row < kPreviewRowCount; ++row) {
    // This row makes twelve calls at computed positions, which the test after this one checks.
    if (row == 20) continue;
    SCOPED_TRACE(PreviewRowNames()[size_t(row)]);
    const std::vector<RecordedCall> calls = Paint(row);
    // The loop below indexes the expected list with the position of the recorded call, so the
    // counts must agree first.
    ASSERT_EQ(calls.size(), rows[size_t(row)].size());
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].op, rows[size_t(row)][i].op);
      EXPECT_EQ(Str(calls[i].rect), Str(rows[size_t(row)][i].rect));
      EXPECT_EQ(calls[i].args, rows[size_t(row)][i].args);
      // Not every operation passes an item record; calls whose item text is empty are left out of
      // the comparison.
      if (!calls[i].item.empty()) {
        EXPECT_EQ(calls[i].item, defaultItem);
      }
    }
    // Only the background row asks the theme for a view colour, and it asks once. The other rows
    // must not query anything.
    EXPECT_EQ(theme.queries, row == 0 ? std::vector<std::string>{"QueryViewColor vt=0x1000"}
                                      : std::vector<std::string>{});
  }
}

TEST_F(PreviewCalls, FrameControlRowPaintsSixCheckBoxesThenSixRadioButtons) {
  const std::vector<RecordedCall> calls = Paint(20);
  ASSERT_EQ(calls.size(), 12u);
  // Offsets from the left edge of the paint area. Controls are 13 wide with a gap of 2, which
  // makes steps of 15. Between the last check box at 75 and the first radio button at 94 the step
  // is 19, which sets the two groups apart.
  const int lefts[12] = {0, 15, 30, 45, 60, 75, 94, 109, 124, 139, 154, 169};
  const int top = area.Top;
  for (size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].op, "PaintFrameControl");
    EXPECT_EQ(calls[i].rect, Bounds(10 + lefts[i], top, 13, 13));
    const int kind = i < 6 ? FCK_CHECKBOX : FCK_RADIOBUTTON;
    // The state is a single bit that moves with the position in the group, 1, 2, 4, 8, 16, 32, and
    // starts again at 1 for the radio buttons.
    EXPECT_EQ(calls[i].args, "kind=" + std::to_string(kind) + " state=" + std::to_string(1 << (i % 6)) + " null");
  }
}

TEST_F(PreviewCalls, OptionsReachTheRecordsOfTheirRows) {
  ExplorerOptions o = With({"cbEIButtonType=EBT_SPIN", "cbEIButtonStateSpin=EBSS_UP", "seEILeftButtonWidth=25",
                            "cbTICloseButtonState=CDBS_HOT", "chkIIPushed=1", "cbIIHOverKind=hkMouseHover"});
  // Row 6 takes its rectangle as well as its record from the options: the left button width of 25
  // sets the right edge at 35. In "2/4" the first number is the spin type and the second is the
  // bit for EBSS_UP.
  std::vector<RecordedCall> calls = Paint(6, o);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].rect.Right, 10 + 25);
  EXPECT_EQ(calls[0].args, "btn=2/4");
  EXPECT_EQ(calls[0].item, testing::Str(BuildItemInfo(o)));
  // The edit frame gets both widths. The right one was not set and stays at 18, while both buttons
  // share the one type and state.
  calls = Paint(5, o);
  EXPECT_EQ(calls[0].args, "lw=25 rw=18 left=2/4 right=2/4");
  calls = Paint(19, o);
  EXPECT_EQ(calls[0].args, "vt=0x1001 vert=0 drag=1 border=1 grip=0 close=2");
  // A negative button width leaves an inverted rectangle; the theme still gets it.
  calls = Paint(6, With({"seEILeftButtonWidth=-30"}));
  EXPECT_EQ(calls[0].rect.Right, 10 - 30);
}

// A theme may draw with whatever pen, brush and font the canvas already has, so the state left
// behind by the row's own painting is part of what a theme can notice. Reordering the steps before
// the theme call can change it.
TEST_F(PreviewCalls, ThemeFindsTheCanvasAsTheRowLeftIt) {
  std::vector<RecordedCall> calls = Paint(1);
  EXPECT_EQ(calls[0].penColor, clBlack);
  EXPECT_EQ(calls[0].brushStyle, bsSolid);
  EXPECT_EQ(calls[0].font, ListFont());
  calls = Paint(1, ExplorerOptions{}, true);
  // With focus, the frame in the highlight colour leaves its pen selected on the canvas.
  EXPECT_EQ(calls[0].penColor, clHighlight);
  EXPECT_EQ(calls[0].brushStyle, bsSolid);
  calls = Paint(1, With({"tbiFillCheckerBackground=0", "ColorPalette=00FF00"}));
  // The plain fill leaves the palette colour in the brush.
  EXPECT_EQ(calls[0].brushColor, TColor(0x00FF00));
  EXPECT_EQ(calls[0].brushStyle, bsSolid);
}

TEST_F(PreviewCalls, ShortRowsStillCallTheThemeWithWhatIsLeft) {
  PreviewPainter painter(kListClientWidth, kListItemHeight);
  // The painter's row bitmap still has its first height here; setting the height does not resize
  // it at once.
  painter.SetPreviewHeight(5);
  Bitmap list(kListClientWidth, 5);
  const TRect item{0, 0, kListClientWidth, 5};
  // The first call finds a bitmap of the wrong size, resizes it and returns false without painting
  // or calling the theme. The caller has to ask for the row again, as the second call does.
  EXPECT_FALSE(painter.PaintRow(list.GetCanvas(), item, 1, false, ExplorerOptions{}, &theme));
  EXPECT_TRUE(theme.calls.empty());
  EXPECT_EQ(painter.RowBitmap().Height(), 5);
  EXPECT_TRUE(painter.PaintRow(list.GetCanvas(), item, 1, false, ExplorerOptions{}, &theme));
  ASSERT_EQ(theme.calls.size(), 1u);
  // The bottom is 5 - 4 = 1, which lies above the top. The inverted rectangle is passed on
  // unchanged, so a theme has to cope with one.
  EXPECT_EQ(theme.calls[0].rect, (TRect{10, 4 + LineHeight() + 2, kListClientWidth - 10, 1}));
}

// A change of width follows the same two steps as a change of height: one call that resizes and
// returns false, then one that paints. The new right edge of the paint area is 120 - 10 = 110.
TEST_F(PreviewCalls, WidthChangeResizesTheRowBitmapFirst) {
  PreviewPainter painter(100, 48);
  Bitmap list(120, 48);
  painter.SetListClientWidth(120);
  EXPECT_FALSE(painter.PaintRow(list.GetCanvas(), TRect{0, 0, 120, 48}, 3, false, ExplorerOptions{}, &theme));
  EXPECT_TRUE(theme.calls.empty());
  EXPECT_EQ(painter.RowBitmap().Width(), 120);
  EXPECT_TRUE(painter.PaintRow(list.GetCanvas(), TRect{0, 0, 120, 48}, 3, false, ExplorerOptions{}, &theme));
  ASSERT_EQ(theme.calls.size(), 1u);
  EXPECT_EQ(theme.calls[0].rect.Right, 110);
  // Heights below 1 are ignored by the list.
  painter.SetPreviewHeight(0);
  EXPECT_EQ(painter.ItemHeight(), 48);
}

TEST_F(PreviewCalls, RenderPreviewStacksRowsAsTheListShowsThem) {
  ExplorerOptions o = With({"seiPreviewHeight=30.7"});
  // Rows appear in the order given, not in list order. The height 30.7 is cut to 30, so three rows
  // make a bitmap 90 pixels high.
  const Bitmap b = RenderPreview(o, {2, 0, 21}, 150, false, &theme);
  EXPECT_EQ(b.Width(), 150);
  EXPECT_EQ(b.Height(), 90);
  // Each row reaches the theme exactly once, whatever resizing the painter needs for the requested
  // width and height.
  ASSERT_EQ(theme.calls.size(), 3u);
  EXPECT_EQ(theme.calls[0].op, "PaintCaption");
  EXPECT_EQ(theme.calls[1].op, "PaintBackgnd");
  EXPECT_EQ(theme.calls[2].op, "PaintStatusBar");
  // Each row is painted in its own bitmap: the rectangles do not move down.
  EXPECT_EQ(theme.calls[2].rect, theme.calls[0].rect);
  // A row of 30 pixels less the 4 kept free at the bottom gives 26, for the third row as much as
  // for the first.
  EXPECT_EQ(theme.calls[2].rect.Bottom, 26);
  // Same input, same pixels.
  const Bitmap again = RenderPreview(o, {2, 0, 21}, 150, false, &theme);
  // The heights must match before the pixel loop, which reads both bitmaps at the same
  // coordinates.
  ASSERT_EQ(again.Height(), b.Height());
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) ASSERT_EQ(again.PixelAt(x, y), b.PixelAt(x, y));
}

TEST_F(PreviewCalls, ImageRowGetsTheProgramsOneImageList) {
  // The default painter already has the size of a standard list row, so its first PaintRow()
  // paints and returns true.
  PreviewPainter painter;
  Bitmap list(kListClientWidth, kListItemHeight);
  ASSERT_TRUE(painter.PaintRow(list.GetCanvas(), TRect{0, 0, kListClientWidth, kListItemHeight}, 12, false,
                               ExplorerOptions{}, &theme));
  ASSERT_NE(painter.ImageList1(), nullptr);
  // The pointers are compared, so the theme must receive this very list and not a copy with the
  // same contents. It holds one image, which fits the index 0 that the image row passes.
  EXPECT_EQ(theme.imageList, painter.ImageList1());
  EXPECT_EQ(painter.ImageList1()->Width(), 16);
  EXPECT_EQ(painter.ImageList1()->Height(), 16);
  EXPECT_EQ(painter.ImageList1()->Count(), 1);
}

}  // namespace
}  // namespace zvx

namespace zvx {
namespace {

// No fixture is used and no environment is set, because nothing here depends on particular
// colours. The checks are about sizes, return values and the absence of theme calls.
TEST(PreviewOddSizes, EmptyAndHugeRowsPaintNothingAndDoNotCrash) {
  testing::RecordingTheme theme;
  Bitmap list(10, 10);
  PreviewPainter narrow(0, 1);
  EXPECT_TRUE(narrow.PaintRow(list.GetCanvas(), TRect{0, 0, 0, 1}, 20, true, ExplorerOptions{}, &theme));
  PreviewPainter huge(-50, 48);
  huge.SetPreviewHeight(1e12);
  // 1e12 is far beyond the range of int, and converting such a double is undefined in C++. The
  // height must stop at the largest int instead.
  EXPECT_EQ(huge.ItemHeight(), std::numeric_limits<int>::max());
  // Two rounds, since a call that finds its bitmap at the wrong size stops after resizing. The
  // results are left unchecked; the point is that neither round crashes.
  for (int i = 0; i < 2; ++i)
    huge.PaintRow(list.GetCanvas(), TRect{0, 0, 10, 10}, 1, true, ExplorerOptions{}, &theme);
  // A width of zero, or no rows at all, gives an empty bitmap and not an error.
  EXPECT_TRUE(RenderPreview(ExplorerOptions{}, {0, 1}, 0, false, &theme).Empty());
  EXPECT_TRUE(RenderPreview(ExplorerOptions{}, {}, 100, false, &theme).Empty());
  // One below the first row, one past the last row 21, and a number far beyond. Each counts as a
  // row without an operation, so PaintRow() succeeds and the theme is left alone.
  for (int row : {-1, 22, 1000}) {
    theme.calls.clear();
    PreviewPainter p(30, 20);
    // The rectangle is 30 by 20, the painter's own size, so no resize comes first. It reaches past
    // the 10 by 10 list on all four sides, which makes the copy depend on clipping.
    EXPECT_TRUE(p.PaintRow(list.GetCanvas(), TRect{-5, -5, 25, 15}, row, true, ExplorerOptions{}, &theme));
    EXPECT_TRUE(theme.calls.empty());
  }
}

}  // namespace
}  // namespace zvx
