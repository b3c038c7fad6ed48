// SPDX-License-Identifier: MIT
// Nexos2: its colour cache and selectors, queries, the class-wide objects,
// and pixel facts of the preview rows, worked out from the theme's stated
// rules and the colour arithmetic (never from the theme's own output).
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "framework/ZVXUtils.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/ZVXThemeList.h"
#include "themes/gradient/ZVXNexos2Theme.h"

namespace zvx {
namespace {

using testing::Item;
using testing::Surface;

constexpr COLORREF Grey(int v) { return RGB(v, v, v); }
// The base colour is written out here instead of being read from Nexos2Settings, so a changed
// setting fails the tests rather than moving their expectations along with it.
constexpr COLORREF kBase = RGB(144, 208, 32);
// Each channel is (c x 80 + 255 x 20 + 50) div 100, the 50 rounding to nearest. For red that is
// (11520 + 5100 + 50) div 100 = 166, for green 217 and for blue 77.
constexpr COLORREF kPale = RGB(166, 217, 77);  // PercentMix(base, white, 80)

// Builds a new theme for each test, so no painted or cached state carries over from one test to
// the next inside the theme object.
class Nexos2 : public testing::WorkedSchemeTest {
 protected:
  // The base class prepares first and the theme is built afterwards, because the theme's colours
  // are worked out from the scheme that must already be in place.
  void SetUp() override {
    WorkedSchemeTest::SetUp();
    theme = std::make_unique<TZVXNexos2Theme>("Nexos2");
  }
  // Reverse of SetUp: the theme goes before the base class undoes its own preparations. A test may
  // already have reset the pointer; a second reset of an empty unique_ptr does nothing.
  void TearDown() override {
    theme.reset();
    WorkedSchemeTest::TearDown();
  }
  // Dereferences the theme, so a test that resets the pointer itself, as the instance count test
  // does, must not call this afterwards.
  const TNexosColorCache& C() const { return theme->ColorCache(); }
  std::unique_ptr<TZVXNexos2Theme> theme;
};

// ---- Colours and selectors ------------------------------------------------------------------

TEST_F(Nexos2, ColourCacheWorkedValues) {
  EXPECT_EQ(C().CaptionLightColor, kPale);
  EXPECT_EQ(C().FaceColor, Grey(244));
  EXPECT_EQ(C().MenuBarColor, Grey(244));
  EXPECT_EQ(C().PopupColor, Grey(255));
  EXPECT_EQ(C().PanelColor, Grey(255));
  EXPECT_EQ(C().EditFrameColor, Grey(205));
  EXPECT_EQ(C().GripLineColor, Grey(160));
  EXPECT_EQ(C().PopupBorderColor, Grey(192));
  EXPECT_EQ(C().WindowColors[0][0][0], Grey(153));
  EXPECT_EQ(C().WindowColors[0][1][0], Grey(153));
  EXPECT_EQ(C().WindowColors[0][1][1], kBase);
  EXPECT_EQ(C().WindowColors[1][1][0], Grey(128));
  // A row is an item state; part 0 is its fill, 1 its text and 2 its frame. clNone stands for a
  // part that is not drawn, which is why a plain button (row 0) later leaves its area untouched.
  // The hot fill and frame of row 4 are not in the table but are compared with other entries or
  // used as expected values below.
  struct Entry {
    int row, part;
    TColor want;
  } buttons[] = {{0, 0, clNone}, {0, 1, Grey(0)},   {0, 2, clNone}, {1, 0, Grey(255)}, {1, 1, Grey(166)},
                 {1, 2, Grey(224)}, {2, 1, Grey(0)}, {2, 2, Grey(224)}, {3, 0, kPale},   {3, 1, Grey(0)},
                 {3, 2, kBase},     {4, 1, Grey(255)}, {5, 1, Grey(141)}, {5, 2, clNone}, {7, 0, kPale},
                 {7, 2, kBase}};
  // The row and part are streamed into the message because a failure inside the loop would
  // otherwise not tell which entry was wrong.
  for (const Entry& e : buttons) EXPECT_EQ(C().ButtonColors[e.row][e.part], e.want) << e.row << "," << e.part;
  EXPECT_EQ(C().ButtonColors[5][0], C().ButtonColors[4][0]);  // both the hot fill
  EXPECT_EQ(C().MenuItemColors[0][1], Grey(0));
  EXPECT_EQ(C().MenuItemColors[1][1], Grey(166));
  EXPECT_EQ(C().MenuItemColors[2][0], kBase);
  EXPECT_EQ(C().MenuItemColors[2][1], Grey(255));
  // The hot menu line shares its frame colour with the hot button, so changing one of the two
  // entries alone breaks this.
  EXPECT_EQ(C().MenuItemColors[2][2], C().ButtonColors[4][2]);
  EXPECT_EQ(C().MenuItemColors[3][0], Grey(255));
  EXPECT_EQ(C().MenuItemColors[3][1], Grey(192));
  EXPECT_EQ(C().MenuArrowColor, Grey(0));
  EXPECT_EQ(C().PaneDotColor, Grey(0));
}

TEST_F(Nexos2, StateRowsAndSelectors) {
  TZVXItemInfo tb = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE), pm = Item(PVT_POPUPMENU);
  // Both items are disabled and keyboard-hovered, differing in their view and style. The same
  // state must then lead to row 5 with the hot fill in the toolbar, but to the menu's own colours
  // in the popup.
  tb.Enabled = pm.Enabled = false;
  tb.HoverKind = pm.HoverKind = hkKeyboardHover;
  EXPECT_EQ(theme->ButtonStateRow(tb), 5);
  EXPECT_EQ(theme->QueryItemColor(tb), C().HotFill);  // hot fill, grey text in a toolbar
  EXPECT_EQ(theme->QueryItemColor(pm), Grey(255));  // the popup fill in a popup menu
  EXPECT_EQ(theme->QueryItemTextColor(pm), Grey(192));
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR);
  i.Pushed = i.Selected = true;
  EXPECT_EQ(theme->ButtonStateRow(i), 3);  // pushed wins over checked
  // With Pushed and Selected still set, being the parent of an open popup overrides both: the row
  // moves from 3 to 7, whose fill is kPale and whose frame is kBase.
  i.IsPopupParent = true;
  EXPECT_EQ(theme->ButtonStateRow(i), 7);
  EXPECT_EQ(theme->QueryItemColor(Item(DPVT_NORMAL)), C().PanelColor);
  EXPECT_EQ(theme->QueryItemColor(Item(TVT_NORMALTOOLBAR | TVT_EMBEDDED)), C().FaceColor);
  // Without IO_TOOLBARSTYLE the frame part of an embedded item is a system colour constant, so the
  // expected value is clBtnShadow itself and not an RGB value from the cache.
  EXPECT_EQ(theme->ItemStateColor(Item(TVT_NORMALTOOLBAR | TVT_EMBEDDED), 2), clBtnShadow);
  TZVXItemInfo sel = Item(TVT_NORMALTOOLBAR);
  sel.Selected = true;
  EXPECT_EQ(theme->ButtonPartColor(sel, 2), clWindowFrame);
  // A popup-menu line drawn in toolbar style uses the button rows.
  TZVXItemInfo styled = Item(PVT_POPUPMENU, IO_TOOLBARSTYLE);
  // The hot menu text and the hot button text are both white here, so this item is also put
  // through ItemStateColor, where part 99 has to give the same answer as the last part, 2.
  styled.HoverKind = hkMouseHover;
  EXPECT_EQ(theme->QueryItemTextColor(styled), Grey(255));
  EXPECT_EQ(theme->ItemStateColor(styled, 99), theme->ItemStateColor(styled, 2));  // parts clamp
}

TEST_F(Nexos2, Queries) {
  EXPECT_EQ(theme->QueryViewColor(PVT_LISTBOX), clWindow);
  EXPECT_EQ(theme->QueryViewColor(PVT_POPUPMENU), C().PopupColor);
  EXPECT_EQ(theme->QueryViewColor(TVT_MENUSTRIP), C().MenuBarColor);
  EXPECT_EQ(theme->QueryViewColor(DPVT_NORMAL), C().PanelColor);
  EXPECT_EQ(theme->QueryViewColor(VT_STATUSBAR), clBtnFace);
  // The margins start at 9 so that an unknown id, such as 77, is seen to write zeros. Had the
  // theme left the struct alone, the nines would remain.
  TZVXMargins m{9, 9, 9, 9};
  theme->QueryMargins(77, m);
  EXPECT_EQ(m, (TZVXMargins{0, 0, 0, 0}));
  theme->QueryMargins(MID_MENU_ITEM, m);
  EXPECT_EQ(m, (TZVXMargins{1, 1, 3, 3}));
  theme->QueryMargins(MID_STATUS_PANE, m);
  EXPECT_EQ(m, (TZVXMargins{3, 3, 1, 1}));
  // Pairs of metric id and expected value. The last pair covers an id the theme has no value for,
  // which is answered with -1.
  const std::pair<int, int> metrics[] = {{10, 12}, {20, 8}, {21, 3}, {32, 3}, {33, 3}, {34, 3}, {35, 3}, {36, 2},
                                         {37, 2},  {50, 5}, {60, 1}, {61, 2}, {62, 2}, {65, 14}, {66, 1}, {2, -1}};
  for (auto [id, v] : metrics) EXPECT_EQ(theme->QueryIntegerMetric(id), v) << id;
  // Only ids 5, 6 and 7 are true; the loop runs past them on both sides so that a shifted range is
  // noticed.
  for (int id = 0; id < 10; ++id) EXPECT_EQ(theme->QueryBooleanMetric(id), id >= 5 && id <= 7) << id;
  EXPECT_EQ(theme->QueryPopupShadowType(), PSH_OWN);
  TPoint b;
  theme->QueryViewBorder(PVT_POPUPMENU, b);
  EXPECT_EQ(b, (TPoint{2, 2}));
  theme->QueryViewBorder(VT_STATUSBAR, b);
  EXPECT_EQ(b, (TPoint{0, 0}));
  theme->QueryViewBorder(TVT_NORMALTOOLBAR | TVT_FLOATING, b);
  // The expected border is computed from the running system's frame metrics less one pixel, since
  // those sizes vary between machines. A resizable dock panel takes the sizing frame instead of
  // the fixed one.
  EXPECT_EQ(b, (TPoint{GetSystemMetrics(SM_CXFIXEDFRAME) - 1, GetSystemMetrics(SM_CYFIXEDFRAME) - 1}));
  theme->QueryViewBorder(DPVT_NORMAL | DPVT_FLOATING | DPVT_RESIZABLE, b);
  EXPECT_EQ(b, (TPoint{GetSystemMetrics(SM_CXSIZEFRAME) - 1, GetSystemMetrics(SM_CYSIZEFRAME) - 1}));
  TZVXItemInfo hot = Item(TVT_NORMALTOOLBAR);
  Surface s(1, 1);
  hot.HoverKind = hkMouseHover;
  // Hovering lifts the image by one pixel up and left, and a checked item cancels the lift even
  // though it is still hovered. The 1 x 1 surface only supplies a canvas.
  EXPECT_EQ(theme->QueryImageOffset(s.canvas(), hot, nullptr), (TPoint{-1, -1}));
  hot.Selected = true;
  EXPECT_EQ(theme->QueryImageOffset(s.canvas(), hot, nullptr), (TPoint{0, 0}));
}

TEST_F(Nexos2, ClassWideObjectsFollowTheInstanceCount) {
  TNexosClassResources& res = TZVXNexos2Theme::Nexos2Resources();
  // The count already includes the fixture's theme, and themes held elsewhere in the test program
  // may add to it, so the checks are relative to this value.
  const int before = res.InstanceCount();
  auto second = std::make_unique<TZVXNexos2Theme>("Nexos2");
  EXPECT_EQ(res.InstanceCount(), before + 1);
  // ASSERT is needed because the next check dereferences the list; EXPECT would go on and crash on
  // null.
  ASSERT_NE(res.GlyphList(), nullptr);
  EXPECT_EQ(res.GlyphList()->Width(), 16);
  EXPECT_NE(res.GradientBitmap(), nullptr);
  second.reset();
  ASSERT_NE(res.GlyphList(), nullptr);  // the other instance keeps working
  Surface s(20, 16);
  TZVXItemInfo i = Item(TVT_MENUSTRIP, IO_TOOLBARSTYLE);
  // Painting after the second instance has gone shows that the shared glyphs are still usable, not
  // merely that the pointer is non-null. The area is 14 rows high and the glyph 16, so the glyph
  // starts one row above the area.
  theme->PaintMDIButton(s.canvas(), TRect{0, 1, 16, 15}, i, DFCS_CAPTIONCLOSE);
  EXPECT_EQ(s.at(4, 5), Grey(0));  // close ink at glyph (4, 5), drawn from y = (1 + 15 - 16) div 2 = 0
  theme.reset();
  // The shared objects are released with the last instance only. If other themes are alive the
  // count cannot reach 0 here, so the checks are skipped.
  if (before == 1) {  // this fixture's theme was the only one
    EXPECT_EQ(res.InstanceCount(), 0);
    EXPECT_EQ(res.GlyphList(), nullptr);
  }
}

TEST_F(Nexos2, RegisteredUnderItsName) {
  RegisterAllThemes();
  EXPECT_TRUE(IsThemeRegistered("Nexos2"));
  TZVXTheme* t = AcquireTheme("Nexos2");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Name(), "Nexos2");
  // A matching name does not prove the right class was registered under it, hence the cast. The
  // pointer from AcquireTheme is handed back through ReleaseTheme and not deleted.
  EXPECT_NE(dynamic_cast<TZVXNexos2Theme*>(t), nullptr);
  ReleaseTheme(t);
}

// ---- Preview rows ------------------------------------------------------------------------------

const TRect kA{10, 17, 290, 42};  // a paint area 25 rows high

TEST_F(Nexos2, BackgroundAndStatusBarStripes) {
  // The value is a mere switch between the two operations: 0 paints a toolbar background, the
  // other value the status bar. Both must give the same stripes.
  for (int row : {0, 21}) {
    Surface s(300, 50);
    if (row == 0)
      theme->PaintBackgnd(s.canvas(), kA, kA, kA, theme->QueryViewColor(VT_TOOLBAR), false, TVT_NORMALTOOLBAR);
    else
      theme->PaintStatusBar(s.canvas(), kA, STP_BODY);
    // The stripes repeat every three rows: face 244 shifted by -8 is 236, by +8 is 252, then the
    // plain face. Row 41 is 24 rows below the top, a multiple of three, so the area ends on a dark
    // line and the light line that would follow falls outside it.
    EXPECT_EQ(s.at(20, kA.Top), Grey(236));
    EXPECT_EQ(s.at(20, kA.Top + 1), Grey(252));
    EXPECT_EQ(s.at(20, kA.Top + 2), Grey(244));
    EXPECT_EQ(s.at(20, kA.Bottom - 1), Grey(236));
    EXPECT_TRUE(s.untouched(20, kA.Bottom));  // no light line below the area
    EXPECT_TRUE(s.untouched(kA.Left - 1, kA.Top));
  }
  // A dock panel and an embedded toolbar get a plain fill; transparent paints nothing.
  Surface p(300, 50);
  theme->PaintBackgnd(p.canvas(), kA, kA, kA, Grey(200), false, DPVT_NORMAL);
  EXPECT_EQ(p.at(20, kA.Top), Grey(200));
  Surface t(300, 50);
  // The same call with the transparent flag set and a toolbar view, so it is the flag that stops
  // the painting and not the view type.
  theme->PaintBackgnd(t.canvas(), kA, kA, kA, Grey(200), true, TVT_NORMALTOOLBAR);
  EXPECT_TRUE(t.untouched(20, kA.Top + 1));
}

TEST_F(Nexos2, DockFill) {
  Surface s(300, 50);
  theme->PaintDock(s.canvas(), kA, kA, DOCKPOS_TOP);
  EXPECT_EQ(s.at(kA.Left, kA.Top), Grey(240));
  EXPECT_EQ(s.at(kA.Right - 1, kA.Bottom - 1), Grey(240));
}

TEST_F(Nexos2, ButtonStates) {
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE | IO_APPACTIVE);
  Surface plain(300, 50);
  // The fill and frame of row 0 are clNone, so both a point inside and one on the top edge must
  // stay untouched.
  theme->PaintButton(plain.canvas(), kA, i);
  EXPECT_TRUE(plain.untouched(kA.Left + 5, kA.Top + 5));  // a plain button has no fill
  EXPECT_TRUE(plain.untouched(kA.Left + 2, kA.Top));
  i.HoverKind = hkMouseHover;
  Surface hot(300, 50);
  theme->PaintButton(hot.canvas(), kA, i);
  EXPECT_TRUE(hot.untouched(kA.Left, kA.Top));      // cut corner
  EXPECT_TRUE(hot.untouched(kA.Left + 1, kA.Top));  // a 2-pixel cut
  // With a cut of 2 the frame starts at column 2 on the first row and steps through (1, 1) on its
  // way down to the left edge.
  EXPECT_EQ(hot.at(kA.Left + 2, kA.Top), C().ButtonColors[4][2]);
  EXPECT_EQ(hot.at(kA.Left + 1, kA.Top + 1), C().ButtonColors[4][2]);
  EXPECT_EQ(hot.at(kA.Left + 5, kA.Top + 1), Grey(255));  // the glass starts with white at the top
  // Without toolbar style both cuts are 1.
  i.ItemOptions = IO_APPACTIVE;
  // A new surface is needed here, as the earlier frame pixels would hide whether this call drew
  // anything.
  Surface line(300, 50);
  theme->PaintButton(line.canvas(), kA, i);
  EXPECT_EQ(line.at(kA.Left + 1, kA.Top), C().ButtonColors[4][2]);
}

TEST_F(Nexos2, MenuBarItemIsStripedWithWhiteText) {
  TZVXItemInfo i = Item(TVT_MENUSTRIP, IO_TOOLBARSTYLE);
  i.HoverKind = hkMouseHover;
  Surface s(300, 50);
  theme->PaintButton(s.canvas(), kA, i);
  // Base luma 168: dark = shift -8, light = shift (200 - 168) div 20 + 8 = 9.
  EXPECT_EQ(s.at(kA.Left, kA.Top), RGB(136, 200, 24));
  // Per channel 144 + 9 = 153, 208 + 9 = 217 and 32 + 9 = 41; the dark line above takes 8 from
  // each. The stripes reach the left edge, so this item has no cut corners.
  EXPECT_EQ(s.at(kA.Left, kA.Top + 1), RGB(153, 217, 41));
  EXPECT_EQ(s.at(kA.Left, kA.Top + 2), kBase);
  theme->PaintCaption(s.canvas(), kA, i, "File", 0, false);
  // The caption leaves its white font colour on the canvas, which lets the test read the chosen
  // colour without hunting for text pixels. The brush, in contrast, has to be solid again for
  // whatever is painted next.
  EXPECT_EQ(s.canvas().Font.Color, clWhite);
  EXPECT_EQ(s.canvas().Brush.Style, bsSolid);
}

TEST_F(Nexos2, CheckMarkColours) {
  struct Case {
    bool enabled;
    TZVXHoverKind hover;
    COLORREF want;
  } cases[] = {{true, hkNone, Grey(0)}, {true, hkMouseHover, Grey(255)}, {false, hkNone, Grey(166)}};
  // The three cases follow the menu text colours: black when plain, white on the hot fill and grey
  // 166 when disabled.
  for (const Case& c : cases) {
    Surface s(300, 50);
    TZVXItemInfo i = Item(PVT_POPUPMENU, IO_RADIO);
    i.Enabled = c.enabled;
    i.HoverKind = c.hover;
    theme->PaintCheckMark(s.canvas(), kA, i);
    const int cx = (kA.Left + kA.Right) / 2, cy = (kA.Top + kA.Bottom) / 2;
    // For kA the centre is (150, 29), so the two points are (146, 28) and (147, 29), both on the
    // short falling stroke of the mark.
    EXPECT_EQ(s.at(cx - 4, cy - 1), c.want);
    EXPECT_EQ(s.at(cx - 3, cy), c.want);
  }
}

TEST_F(Nexos2, PageScrollButton) {
  Surface s(300, 50);
  theme->PaintPageScrollButton(s.canvas(), kA, PSB_UP, false);
  // Opposite corners both carry the frame colour, so this frame is a full rectangle without the
  // cut corners of a button.
  EXPECT_EQ(s.at(kA.Left, kA.Top), Grey(192));
  EXPECT_EQ(s.at(kA.Right - 1, kA.Bottom - 1), Grey(192));
  EXPECT_EQ(s.at(kA.Left + 1, kA.Top), Grey(159));  // WeightMix(white, grey 128, 64)
  EXPECT_EQ(s.at(kA.Left + 2, kA.Top + 2), Grey(244));
  // The upward arrow: apex at (cx, y - s) with s = (min(140, 12) * 3) div 4 = 9, y = cy + 4.
  const int cx = (kA.Left + kA.Right) / 2, cy = (kA.Top + kA.Bottom) / 2;
  // With cy = 29 the arrow's base is y = 33 and its apex y = 24. The half height 12 limits the
  // size here, not the half width 140. The second point, row 32, lies just above the base.
  EXPECT_EQ(s.at(cx, cy + 4 - 9), Grey(0));
  EXPECT_EQ(s.at(cx, cy + 3), Grey(0));
}

TEST_F(Nexos2, PopupBorderWithoutParentItem) {
  Surface s(300, 50);
  theme->PaintPopupNCArea(s.canvas(), kA, TZVXPopupInfo{});
  EXPECT_EQ(s.at(kA.Left, kA.Top), Grey(192));
  EXPECT_EQ(s.at(kA.Right - 1, kA.Top + 5), Grey(192));
  EXPECT_EQ(s.at(kA.Left + 1, kA.Top + 1), Grey(255));
}

TEST_F(Nexos2, PopupJoinsItsParentItem) {
  Surface s(60, 60);
  TZVXPopupInfo p;
  // The rectangle spans columns 5 to 29 and overlaps the border's top row only in row 0. The gap
  // is one column shorter at each end, 6 to 28, so that the item's side lines at 5 and 29 meet the
  // popup's border.
  p.ParentItemRect = TRect{5, -10, 30, 1};  // the item ends where the client area begins
  theme->PaintPopupNCArea(s.canvas(), TRect{0, 0, 50, 50}, p);
  EXPECT_EQ(s.at(6, 0), Grey(244));  // the border under the item is erased
  EXPECT_EQ(s.at(28, 0), Grey(244));
  EXPECT_EQ(s.at(29, 0), Grey(192));
  EXPECT_EQ(s.at(5, 0), Grey(192));
}

TEST_F(Nexos2, SeparatorDots) {
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR);
  Surface s(300, 50);
  theme->PaintSeparator(s.canvas(), kA, i, false, false);
  // The column is Right div 2 = 145, taken from the right edge alone, whereas the middle of kA
  // would be 150. Dots sit in it every three rows, starting at the top.
  const int x = kA.Right / 2;
  EXPECT_EQ(s.at(x, kA.Top), Grey(0));
  EXPECT_TRUE(s.untouched(x, kA.Top + 1));
  EXPECT_EQ(s.at(x, kA.Top + 3), Grey(0));
  i.Enabled = false;  // a blank separator
  Surface blank(300, 50);
  theme->PaintSeparator(blank.canvas(), kA, i, false, false);
  for (int y = 0; y < 50; ++y) EXPECT_TRUE(blank.untouched(x, y));
  // Disabling blanks the line of the previous call only: in this orientation the dots are still
  // drawn, along row Bottom div 2 = 21 and three columns apart from the left edge.
  theme->PaintSeparator(blank.canvas(), kA, i, true, false);
  EXPECT_EQ(blank.at(kA.Left + 3, kA.Bottom / 2), Grey(0));
}

TEST_F(Nexos2, FrameControls) {
  const TRect Q{10, 20, 23, 33};
  // Each call paints on its own surface and returns it, so a temporary can be queried in the same
  // expression and no earlier mark can satisfy a later check.
  auto paint = [&](int kind, int state) {
    auto s = std::make_unique<Surface>(40, 40);
    theme->PaintFrameControl(s->canvas(), Q, kind, state, nullptr);
    return s;
  };
  auto plain = paint(FCK_CHECKBOX, 32);  // no meaning: the plain unchecked box
  EXPECT_TRUE(plain->untouched(Q.Left, Q.Top));
  EXPECT_EQ(plain->at(Q.Left + 1, Q.Top), Grey(192));
  EXPECT_EQ(plain->at(Q.Left, Q.Top + 5), Grey(192));
  // The centre stays untouched because an unchecked box has a frame but no fill.
  EXPECT_TRUE(plain->untouched(Q.Left + 6, Q.Top + 6));
  // Mark at (x, cy + 2) with x = (10 + 23) div 2 - 1 = 15, cy = (20 + 33) div 2 = 26.
  EXPECT_EQ(paint(FCK_CHECKBOX, FCS_CHECKED)->at(15, 28), Grey(0));
  EXPECT_EQ(paint(FCK_CHECKBOX, FCS_MIXED)->at(15, 28), Grey(128));
  EXPECT_EQ(paint(FCK_CHECKBOX, FCS_CHECKED | FCS_DISABLED)->at(15, 28), Grey(166));
  auto radio = paint(FCK_RADIOBUTTON, FCS_CHECKED);
  // In a box of 13 pixels the circle's top row starts at column 4, and the left side is equally
  // rounded, so row 3 of column 0 is clear.
  EXPECT_EQ(radio->at(Q.Left + 4, Q.Top), Grey(192));
  EXPECT_TRUE(radio->untouched(Q.Left + 3, Q.Top));
  EXPECT_TRUE(radio->untouched(Q.Left, Q.Top + 3));
  EXPECT_EQ(radio->at(Q.Left + 6, Q.Top + 6), Grey(0));  // the dot
  // Hot radio: glass of base colour and white in the box less one pixel: white on its top row.
  auto hot = paint(FCK_RADIOBUTTON, FCS_HOT);
  // Deflating by one pixel moves the glass to (Left + 1, Top + 1), and its own rounding starts
  // three columns further in. The frame around it stays on the outer box.
  EXPECT_EQ(hot->at(Q.Left + 1 + 3, Q.Top + 1), Grey(255));
  EXPECT_EQ(hot->at(Q.Left + 4, Q.Top), C().ButtonColors[4][2]);
  for (int state : {1, 2, 4, 8, 16, 32})
    for (int kind : {FCK_CHECKBOX, FCK_RADIOBUTTON}) {
      Surface small(40, 40);
      // An area of 4 x 3 pixels is smaller than the mark or dot of a normal box. For each single
      // state bit and both kinds, nothing may spill over its edges.
      theme->PaintFrameControl(small.canvas(), TRect{5, 5, 9, 8}, kind, state, nullptr);
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
          if (!PtInRect(TRect{5, 5, 9, 8}, {x, y})) {
            EXPECT_TRUE(small.untouched(x, y));
          }
    }
}

TEST_F(Nexos2, MDIButtons) {
  TZVXItemInfo i = Item(TVT_MENUSTRIP, IO_TOOLBARSTYLE);
  Surface s(80, 20);
  const TRect A{0, 2, 16, 16};
  // There is no maximise glyph, so this button must leave the whole surface blank. That also lets
  // the next call reuse the surface.
  theme->PaintMDIButton(s.canvas(), A, i, DFCS_CAPTIONMAX);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) EXPECT_TRUE(s.untouched(x, y));
  theme->PaintMDIButton(s.canvas(), A, i, DFCS_CAPTIONMIN);
  // Minimise bar: glyph columns 4-9, rows 11-12, drawn from y = 2 + (14 - 16) div 2 = 1.
  EXPECT_EQ(s.at(4, 12), Grey(0));
  EXPECT_EQ(s.at(9, 13), Grey(0));
  // Column 10 is the first one past the bar, which pins its right end as well as its rows.
  EXPECT_TRUE(s.untouched(10, 12));
}

TEST_F(Nexos2, ToolbarNonClientArea) {
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  t.AllowDrag = true;
  t.BorderStyle = bsSingle;
  t.CloseButtonState = CDBS_VISIBLE;
  t.GripStyle = GRIP_DOUBLE;
  const TRect R{10, 5, 200, 65};
  Surface s(220, 70);
  theme->PaintToolbarNCArea(s.canvas(), R, t);
  EXPECT_EQ(s.at(R.Left + 5, R.Bottom - 1), Grey(160));   // solid shadow along the bottom
  EXPECT_EQ(s.at(R.Right - 1, R.Top + 3), Grey(160));     // and down the right
  // The anchor one row above R makes the first visible row the light line: the dark line that
  // opens the pattern falls outside.
  EXPECT_EQ(s.at(R.Left, R.Top), Grey(252));              // stripes start one row above R
  const int gl = R.Left + 2, gt = R.Top + 2;
  // Close button: the square of side 13 shrinks by its (invisible) frame; the cross starts at (gl + 3, gt + 3).
  EXPECT_EQ(s.at(gl + 3, gt + 3), Grey(0));
  EXPECT_EQ(s.at(gl + 4, gt + 4), Grey(0));
  // Two columns right of the cross's first pixel the same row is not black, which tells a diagonal
  // from a filled square.
  EXPECT_NE(s.at(gl + 5, gt + 3), Grey(0));
  // Double grip below it: dots from (gl + 4, gt + 16), darkest pixel WeightMix(192, 128, 64) = 143.
  EXPECT_EQ(s.at(gl + 4, gt + 16), Grey(143));
  EXPECT_EQ(s.at(gl + 8, gt + 16), Grey(143));
  // The dots are four pixels apart in both directions, and a double grip has a second column at gl
  // + 8.
  EXPECT_EQ(s.at(gl + 4, gt + 20), Grey(143));
  // Without dragging: stripes and shadow only.
  t.AllowDrag = false;
  Surface n(220, 70);
  theme->PaintToolbarNCArea(n.canvas(), R, t);
  // This is the point where the close cross began. Without dragging there is no close button, even
  // though its state still says visible.
  EXPECT_NE(n.at(gl + 3, gt + 3), Grey(0));
}

TEST_F(Nexos2, InactiveFloatingToolbar) {
  TZVXWindowInfo w;
  w.ViewType = TVT_NORMALTOOLBAR | TVT_FLOATING;
  w.ClientWidth = 100;
  w.ShowCaption = true;
  // The outer rectangle is 106 wide: the client width of 100 plus 3 on each side. The caption
  // therefore ends at column 103.
  w.FrameBorderSize = TPoint{3, 3};
  w.CloseButtonState = CDBS_VISIBLE | CDBS_HOT;
  w.PartsToPaint = WRP_BORDER | WRP_CAPTION | WRP_CLOSEBUTTON;
  w.IsActive = false;
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  Surface s(120, 60);
  theme->PaintFloatingBorder(s.canvas(), TRect{0, 0, 106, 50}, w);
  EXPECT_EQ(s.at(0, 0), Grey(153));  // inactive border
  EXPECT_EQ(s.at(105, 49), Grey(153));
  // The close square (103 - (h - 1), 3)-(103, 3 + h - 1) is framed in row 1's frame, whatever the hot bit.
  const int ql = 103 - (h - 1);
  EXPECT_EQ(s.at(ql, 3), Grey(224));
  EXPECT_EQ(s.at(102, 3 + h - 2), Grey(224));
}

TEST_F(Nexos2, SpinButtonRestoresPushed) {
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  i.Pushed = false;
  Surface s(300, 50);
  // The pressed half comes from the button info, not from the item, yet the caller's Pushed flag
  // must read the same after the call whether it started false or true.
  theme->PaintEditButton(s.canvas(), TRect{10, 10, 26, 30}, i, TZVXEditBtnInfo{EBT_SPIN, EBSS_UP});
  EXPECT_FALSE(i.Pushed);
  i.Pushed = true;
  theme->PaintEditButton(s.canvas(), TRect{10, 10, 26, 30}, i, TZVXEditBtnInfo{EBT_SPIN, EBSS_DOWN});
  EXPECT_TRUE(i.Pushed);
  // The pressed upper half has the base glass: its top row is PercentMix(base, white, 10).
  Surface u(300, 50);
  TZVXItemInfo j = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  theme->PaintEditButton(u.canvas(), TRect{10, 10, 26, 30}, j, TZVXEditBtnInfo{EBT_SPIN, EBSS_UP});
  // Red is (144 x 10 + 255 x 90 + 50) div 100 = 244; green and blue give 250 and 233 in the same
  // way.
  EXPECT_EQ(u.at(15, 10), RGB(244, 250, 233));
}

TEST_F(Nexos2, EditFrameAndDropDownButton) {
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  TZVXEditInfo e;
  // For kA the button starts at 290 - 1 - 14 + 1 = 276, and its last frame column is 288, one
  // pixel in from the right edge like the text part's frame on the left.
  e.RightBtnWidth = 14;
  e.RightButton = TZVXEditBtnInfo{EBT_DROPDOWN, 0};
  Surface s(300, 50);
  theme->PaintEditFrame(s.canvas(), kA, i, e);
  // Frame of the text part in EditFrameColor one pixel in, white inside.
  EXPECT_EQ(s.at(kA.Left + 1, kA.Top + 5), Grey(205));
  EXPECT_EQ(s.at(kA.Left + 3, kA.Top + 5), Grey(255));
  // The button: R = (Right - 1 - 14 + 1, ...); its plain frame in EditFrameColor.
  EXPECT_EQ(s.at(kA.Right - 2, kA.Top + 5), Grey(205));
}

// Every operation survives every paint area the preview can pass, from
// inverted to huge, and every option value.
TEST_F(Nexos2, EveryOperationSurvivesOddAreas) {
  // In order: normal, no rows, inverted by six rows, one row, one column, inverted both ways, and
  // huge. The halved limits make the last one exactly INT_MAX wide and high, so Right - Left still
  // fits in an int.
  const TRect areas[] = {{10, 17, 290, 42}, {10, 17, 290, 17}, {10, 17, 290, 11}, {10, 17, 290, 18},
                         {10, 17, 11, 42},  {50, 20, 10, 10}, {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2}};
  Bitmap scratch(1, 1);
  for (const TRect& A : areas)
    for (int variant = 0; variant < 6; ++variant) {
      // There are no pixel checks: the test passes if each call returns. The surface stays 300 x
      // 50 for every area, so clipping is exercised too.
      Surface s(300, 50);
      Canvas& c = s.canvas();
      // Variants 2 and 3 get toolbar style, the others the combo and submenu flags. The remaining
      // fields step at different periods so that six variants mix many states.
      TZVXItemInfo i = Item(variant % 2 ? TVT_MENUSTRIP : PVT_POPUPMENU, variant & 2 ? IO_TOOLBARSTYLE : IO_COMBO | IO_SUBMENUITEM);
      i.HoverKind = TZVXHoverKind(variant % 3);
      i.Selected = variant >= 3;
      i.Pushed = variant == 4;
      i.ComboPart = TZVXComboPart(variant % 5);
      i.PopupMargin = variant * 7;
      i.Enabled = variant != 5;
      TZVXEditInfo e{4, 12, {EBT_SPIN, EBSS_HOT}, {EBT_DROPDOWN, EBDS_PRESSED}};
      TZVXEditBtnInfo b{variant % 3, variant};
      TZVXDockPanelInfo d;
      d.ShowCaption = true;
      d.IsVertical = variant % 2;
      // Bit 0 is always set, and the mask 6 adds nothing for variants 0 and 1, bit 1 for 2 and 3,
      // and bit 2 for 4 and 5.
      d.CloseButtonState = 1 | (variant & 6);
      // Even variants pass a null caption while ShowCaption is set, so the caption code must cope
      // with having no text.
      d.Caption = variant % 2 ? "Panel" : nullptr;
      TZVXWindowInfo w;
      w.ShowCaption = true;
      w.ClientWidth = A.Right - A.Left;
      w.PartsToPaint = 7;
      w.CloseButtonState = 1 | (variant & 6);
      w.IsActive = variant % 2;
      TZVXToolbarInfo t;
      t.ViewType = TVT_NORMALTOOLBAR;
      t.AllowDrag = true;
      t.IsVertical = variant % 2;
      t.GripStyle = variant % 4;
      t.CloseButtonState = 1 | (variant & 6);
      TZVXPopupInfo p;
      p.ParentItemRect = A;
      theme->PaintBackgnd(c, A, A, A, theme->QueryViewColor(VT_TOOLBAR), false, TVT_NORMALTOOLBAR);
      theme->PaintButton(c, A, i);
      theme->PaintCaption(c, A, i, "PaintCaption", 0, variant % 2);
      theme->PaintCheckMark(c, A, i);
      theme->PaintChevron(c, A, i);
      theme->PaintEditFrame(c, A, i, e);
      theme->PaintEditButton(c, A, i, b);
      theme->PaintDock(c, A, A, DOCKPOS_TOP);
      theme->PaintDockPanelNCArea(c, A, d);
      theme->PaintDropDownArrow(c, A, i);
      theme->PaintFloatingBorder(c, A, w);
      theme->PaintFrame(c, A, i);
      theme->PaintImage(c, A, i, TZVXNexos2Theme::Nexos2Resources().GlyphList(), variant);
      theme->PaintMDIButton(c, A, i, unsigned(variant));
      theme->PaintMenuItem(c, A, i);
      theme->PaintMenuItemFrame(c, A, i);
      theme->PaintPageScrollButton(c, A, variant, variant % 2);
      theme->PaintPopupNCArea(c, A, p);
      theme->PaintSeparator(c, A, i, variant % 2, false);
      theme->PaintToolbarNCArea(c, A, t);
      // The kind alternates between 1 and 2, and the shift gives each of the state bits 1 to 32
      // once.
      theme->PaintFrameControl(c, A, 1 + variant % 2, 1 << variant, nullptr);
      theme->PaintStatusBar(c, A, variant);
    }
}

}  // namespace
}  // namespace zvx
