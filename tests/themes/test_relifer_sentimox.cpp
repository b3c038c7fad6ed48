// SPDX-License-Identifier: MIT
// Relifer and SentimoX: metrics, colours, and pixel facts of their flat
// fills and one-pixel 3-D edges, worked out from the themes' stated rules
// (never from the themes' own output).
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "framework/ZVXUtils.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/ZVXThemeList.h"
#include "themes/gradient/ZVXReliferTheme.h"
#include "themes/gradient/ZVXSentimoXTheme.h"

namespace zvx {
namespace {

using testing::Item;
using testing::Surface;

constexpr COLORREF Grey(int v) { return RGB(v, v, v); }
constexpr COLORREF kBlueGrey = RGB(201, 218, 246);

template <class Theme>
class FlatNexos : public testing::WorkedSchemeTest {
 protected:
  void SetUp() override {
    WorkedSchemeTest::SetUp();
    // Under its registered name: the outside-painting table is keyed by it.
    theme = std::make_unique<Theme>(std::is_same_v<Theme, TZVXReliferTheme> ? "Relifer" : "SentimoX");
  }
  void TearDown() override {
    theme.reset();
    WorkedSchemeTest::TearDown();
  }
  const TNexosColorCache& C() const { return theme->ColorCache(); }
  std::unique_ptr<Theme> theme;
};

class Relifer : public FlatNexos<TZVXReliferTheme> {};
class SentimoX : public FlatNexos<TZVXSentimoXTheme> {};

// ---- Settings, colours and metrics ------------------------------------------------------------------

TEST_F(Relifer, SettingsAndColours) {
  const TNexosSettings& s = theme->UnitSettings();
  EXPECT_FALSE(s.MenuBarItemsAsButtons);
  EXPECT_FALSE(s.DottedSizeGrip);
  EXPECT_FALSE(s.GradientCaptions);
  EXPECT_EQ(s.BaseColor, kBlueGrey);
  EXPECT_EQ(s.AccentColor, Grey(192));
  EXPECT_EQ(TZVXReliferTheme::ReliferButtonMixColor(), RGB(200, 215, 241));
  EXPECT_EQ(C().MenuBarColor, Grey(240));
  EXPECT_EQ(C().FaceColor, Grey(240));
  EXPECT_EQ(C().PopupColor, Grey(240));
  EXPECT_EQ(C().PanelColor, Grey(240));
  EXPECT_EQ(C().PopupBorderColor, Grey(192));
  EXPECT_EQ(theme->Highlight3D(), Grey(255));
  EXPECT_EQ(theme->Shadow3D(), Grey(192));
  TColor text = Grey(255);
  EnsureContrast(text, C().ButtonColors[6][0], 180);
  EXPECT_EQ(C().ButtonColors[6][1], text);
  EXPECT_EQ(theme->QueryViewColor(PVT_POPUPMENU), Grey(240));
}

TEST_F(Relifer, IntegerMetrics) {
  struct Case {
    int32_t id, relifer, sentimox;
  } cases[] = {{10, 12, 12}, {20, 8, 8},   {21, 3, 3},   {32, 0, 0},   {33, 8, 8},   {34, 3, 3},
               {35, 4, 4},   {36, 2, 2},   {37, 2, 2},   {50, 6, 6},   {60, 1, 1},   {61, 2, 2},
               {62, 2, 2},   {65, 14, 14}, {66, -1, 1},  {0, -1, -1},  {63, -1, -1}, {-5, -1, -1}};
  TZVXSentimoXTheme other("Other");
  for (const Case& c : cases) {
    EXPECT_EQ(theme->QueryIntegerMetric(c.id), c.relifer) << c.id;
    EXPECT_EQ(other.QueryIntegerMetric(c.id), c.sentimox) << c.id;
  }
}

TEST_F(Relifer, RegisteredUnderTheirNames) {
  RegisterAllThemes();
  for (const char* name : {"Relifer", "SentimoX"}) EXPECT_TRUE(IsThemeRegistered(name)) << name;
}

// ---- Flat fills and edges ----------------------------------------------------------------------------

TEST_F(Relifer, BackgroundsHaveNoStripes) {
  for (int32_t vt : {0, int32_t(TVT_NORMALTOOLBAR), int32_t(PVT_POPUPMENU), int32_t(DPVT_NORMAL)}) {
    Surface s(10, 12);
    theme->PaintBackgnd(s.canvas(), TRect{}, TRect{0, 0, 10, 12}, TRect{0, 0, 10, 12}, RGB(10, 200, 90), false, vt);
    for (int y = 0; y < 12; ++y) EXPECT_EQ(s.at(4, y), RGB(10, 200, 90)) << vt << " " << y;
  }
  Surface t(10, 12);
  theme->PaintBackgnd(t.canvas(), TRect{}, TRect{0, 0, 10, 12}, TRect{0, 0, 10, 12}, Grey(0), true, 0);
  EXPECT_TRUE(t.untouched(4, 4));  // transparent: nothing
}

TEST_F(Relifer, PopupBorderIsRaisedAndNotJoined) {
  TZVXPopupInfo p;
  p.ParentItemRect = TRect{10, 0, 40, 10};  // the item just above the popup
  const TRect R{5, 10, 65, 50};
  Surface s(70, 55);
  theme->PaintPopupNCArea(s.canvas(), R, p);
  EXPECT_EQ(s.at(20, 10), Grey(255));  // top row white, also under the parent item
  EXPECT_EQ(s.at(5, 30), Grey(255));   // left column white
  EXPECT_EQ(s.at(20, 49), Grey(208));  // bottom row 0x00D0D0D0
  EXPECT_EQ(s.at(64, 30), Grey(208));  // right column
  EXPECT_EQ(s.at(30, 30), Grey(240));  // popup colour inside
  EXPECT_TRUE(s.untouched(20, 9));
}

TEST_F(Relifer, MenuBarItems) {
  TZVXItemInfo i = Item(TVT_MENUSTRIP);
  i.Selected = true;  // checked but not hot: nothing
  Surface s(30, 20);
  theme->PaintButton(s.canvas(), TRect{2, 2, 28, 18}, i);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) EXPECT_TRUE(s.untouched(x, y));
  // Hot and pushed: 0x00E0E0E0 with a sunken edge.
  TZVXItemInfo p = Item(TVT_MENUSTRIP);
  p.Pushed = true;
  p.HoverKind = hkMouseHover;
  Surface q(30, 20);
  theme->PaintButton(q.canvas(), TRect{2, 2, 28, 18}, p);
  EXPECT_EQ(q.at(15, 10), Grey(224));
  EXPECT_EQ(q.at(15, 2), Grey(192));   // top: shadow
  EXPECT_EQ(q.at(2, 10), Grey(192));   // left: shadow
  EXPECT_EQ(q.at(15, 17), Grey(255));  // bottom: highlight
  EXPECT_EQ(q.at(27, 10), Grey(255));  // right: highlight
  // Hot, not pushed: a square outline (no cut corners) in the hot frame colour.
  TZVXItemInfo h = Item(TVT_MENUSTRIP);
  h.HoverKind = hkMouseHover;
  Surface r(30, 20);
  theme->PaintButton(r.canvas(), TRect{2, 2, 28, 18}, h);
  EXPECT_EQ(r.at(2, 2), C().ButtonColors[4][2]);
  EXPECT_EQ(r.at(27, 17), C().ButtonColors[4][2]);
}

TEST_F(Relifer, HotPopupLineHasRaisedEdge) {
  TZVXItemInfo i = Item(PVT_POPUPMENU);
  i.HoverKind = hkMouseHover;
  const TRect A{2, 3, 50, 20};
  Surface s(60, 25);
  theme->PaintMenuItemFrame(s.canvas(), A, i);
  EXPECT_EQ(s.at(2, 3), Grey(255));    // the light line from (L, B) up to (L, T) and on to (R, T)
  EXPECT_EQ(s.at(30, 3), Grey(255));
  EXPECT_EQ(s.at(2, 20), Grey(255));   // it starts one row below the line
  EXPECT_EQ(s.at(49, 3), Grey(192));   // the shadow from (R - 1, T) down
  EXPECT_EQ(s.at(30, 19), Grey(192));  // and along B - 1
  EXPECT_TRUE(s.untouched(30, 10));    // no fill
  // Not hot: nothing.
  Surface n(60, 25);
  theme->PaintMenuItemFrame(n.canvas(), A, Item(PVT_POPUPMENU));
  EXPECT_TRUE(n.untouched(2, 3));
}

TEST_F(SentimoX, HotPopupLineIsGlassWithSquareOutline) {
  TZVXItemInfo i = Item(PVT_POPUPMENU);
  i.HoverKind = hkMouseHover;
  const TRect A{2, 3, 50, 20};
  Surface s(60, 25);
  theme->PaintMenuItemFrame(s.canvas(), A, i);
  EXPECT_EQ(s.at(2, 3), C().ButtonColors[4][2]);  // square corner
  EXPECT_EQ(s.at(49, 19), C().ButtonColors[4][2]);
  EXPECT_TRUE(s.untouched(2, 20));
  // Glass of the base colour and white: its top inner row is Color2, white.
  EXPECT_EQ(s.at(20, 4), Grey(255));
}

TEST_F(Relifer, CheckedPopupColumnIsSunken) {
  TZVXItemInfo i = Item(PVT_POPUPMENU);
  i.Selected = true;
  i.PopupMargin = 20;
  Surface s(100, 24);
  theme->PaintMenuItem(s.canvas(), TRect{0, 0, 100, 22}, i);
  // Column (2, 1, 20, 21): 0x00D0D0D0 with shadow top and left, highlight bottom and right.
  EXPECT_EQ(s.at(10, 10), Grey(208));
  EXPECT_EQ(s.at(10, 1), Grey(192));
  EXPECT_EQ(s.at(2, 10), Grey(192));
  EXPECT_EQ(s.at(10, 20), Grey(255));
  EXPECT_EQ(s.at(19, 10), Grey(255));
}

TEST_F(SentimoX, CheckedPopupColumn) {
  TZVXItemInfo i = Item(PVT_POPUPMENU);
  i.Selected = true;
  i.PopupMargin = 20;
  i.HoverKind = hkMouseHover;
  Surface s(100, 24);
  theme->PaintMenuItem(s.canvas(), TRect{0, 0, 100, 22}, i);
  // Column (2, 1, 20, 21): white inside, outline cut by 2 in ButtonColors[4][2].
  EXPECT_EQ(s.at(10, 10), Grey(255));
  EXPECT_EQ(s.at(10, 1), C().ButtonColors[4][2]);
  EXPECT_NE(s.at(2, 1), C().ButtonColors[4][2]);
}

TEST_F(Relifer, EtchedSeparators) {
  TZVXItemInfo i = Item(PVT_POPUPMENU);
  Surface s(40, 12);
  theme->PaintSeparator(s.canvas(), TRect{0, 0, 40, 8}, i, true, true);
  EXPECT_EQ(s.at(2, 4), Grey(192));   // y = 8 div 2, from Left + 2
  EXPECT_EQ(s.at(37, 4), Grey(192));  // to Right - 2 (exclusive)
  EXPECT_TRUE(s.untouched(38, 4));
  EXPECT_TRUE(s.untouched(1, 4));
  EXPECT_EQ(s.at(20, 5), Grey(255));
  // Vertical: x = Right div 2 - 1 and x + 1, from Top + 2 to Bottom - 2; nothing when disabled.
  TZVXItemInfo t = Item(TVT_NORMALTOOLBAR);
  Surface v(12, 30);
  theme->PaintSeparator(v.canvas(), TRect{0, 0, 8, 30}, t, false, true);
  EXPECT_EQ(v.at(3, 2), Grey(192));
  EXPECT_EQ(v.at(4, 27), Grey(255));
  EXPECT_TRUE(v.untouched(3, 28));
  t.Enabled = false;
  Surface d(12, 30);
  theme->PaintSeparator(d.canvas(), TRect{0, 0, 8, 30}, t, false, true);
  EXPECT_TRUE(d.untouched(3, 10));
}

TEST_F(Relifer, StatusBar) {
  Surface s(60, 20);
  theme->PaintStatusBar(s.canvas(), TRect{0, 0, 60, 20}, STP_BODY);
  EXPECT_EQ(s.at(30, 0), Grey(240));
  EXPECT_EQ(s.at(30, 1), Grey(255));  // highlight along R.Top + 1
  EXPECT_EQ(s.at(30, 2), Grey(240));
  Surface p(60, 20);
  theme->PaintStatusBar(p.canvas(), TRect{10, 0, 40, 20}, STP_PANE);
  EXPECT_EQ(p.at(36, 2), Grey(192));
  EXPECT_EQ(p.at(37, 17), Grey(255));
  EXPECT_TRUE(p.untouched(36, 18));
  EXPECT_TRUE(p.untouched(36, 1));
  // The last pane has no separator.
  Surface l(60, 20);
  theme->PaintStatusBar(l.canvas(), TRect{10, 0, 40, 20}, STP_LASTPANE);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) EXPECT_TRUE(l.untouched(x, y));
}

TEST_F(Relifer, DockAndToolbarBorder) {
  Surface d(30, 30);
  theme->PaintDock(d.canvas(), TRect{}, TRect{5, 5, 25, 25}, 0);
  EXPECT_EQ(d.at(15, 15), Grey(224));
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  const TRect R{4, 4, 60, 30};
  Surface s(70, 35);
  theme->PaintToolbarNCArea(s.canvas(), R, t);
  EXPECT_EQ(s.at(30, 4), Grey(255));   // top row
  EXPECT_EQ(s.at(4, 15), Grey(255));   // left column
  EXPECT_EQ(s.at(30, 29), Grey(192));  // bottom row
  EXPECT_EQ(s.at(59, 15), Grey(192));  // right column
  EXPECT_EQ(s.at(30, 15), Grey(240));  // flat face, no stripes
  EXPECT_EQ(s.at(30, 16), Grey(240));
}

TEST_F(Relifer, DropDownEditButtonFramedOnlyWhenPressed) {
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  Surface s(40, 30);
  theme->PaintEditButton(s.canvas(), TRect{10, 5, 24, 25}, i, TZVXEditBtnInfo{EBT_DROPDOWN, 0});
  EXPECT_TRUE(s.untouched(11, 8));  // no frame, no line
  Surface p(40, 30);
  theme->PaintEditButton(p.canvas(), TRect{10, 5, 24, 25}, i, TZVXEditBtnInfo{EBT_DROPDOWN, EBDS_PRESSED});
  EXPECT_EQ(p.at(11, 8), Grey(205));  // the edit frame over the glass
  Surface h(40, 30);
  theme->PaintEditButton(h.canvas(), TRect{10, 5, 24, 25}, i,
                         TZVXEditBtnInfo{EBT_DROPDOWN, EBDS_PRESSED | EBDS_HOT});
  EXPECT_EQ(h.at(12, 5), Grey(192));  // pressed and hot: the glass alone, accent on top
  // A pressed spin half: TwoColorGradientFill(white, accent): accent on its top row.
  Surface u(40, 30);
  theme->PaintEditButton(u.canvas(), TRect{10, 5, 24, 25}, i, TZVXEditBtnInfo{EBT_SPIN, EBSS_UP});
  EXPECT_EQ(u.at(12, 5), Grey(192));
}

TEST_F(Relifer, FloatingCloseSquareOneRowHigher) {
  TZVXWindowInfo w;
  w.ViewType = TVT_NORMALTOOLBAR | TVT_FLOATING;
  w.ClientWidth = 100;
  w.ShowCaption = true;
  w.FrameBorderSize = TPoint{3, 3};
  w.CloseButtonState = CDBS_VISIBLE | CDBS_HOT;
  w.PartsToPaint = WRP_CLOSEBUTTON;
  w.IsActive = true;
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  Surface s(120, 60);
  theme->PaintFloatingBorder(s.canvas(), TRect{0, 0, 106, 50}, w);
  // Square (103 - (h - 1), 2)-(103, 2 + h - 1), deflated by 1, outlined in ButtonColors[4][2] with cuts 1.
  const int ql = 103 - (h - 1) + 1;
  EXPECT_EQ(s.at(ql + 4, 3), C().ButtonColors[4][2]);
  EXPECT_EQ(s.at(ql + 4, 2), Grey(240));  // the bar's light top row, one row higher than the caption
}

TEST_F(SentimoX, GlossyToolbarCloseButton) {
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  t.AllowDrag = true;
  t.GripStyle = GRIP_NONE;
  t.CloseButtonState = CDBS_VISIBLE | CDBS_HOT;
  const TRect R{10, 5, 200, 45};
  Surface s(220, 50);
  theme->PaintToolbarNCArea(s.canvas(), R, t);
  // G = R deflated by 2; the square (12, 7)-(25, 20) deflated by 1; cut-corner outline in ButtonColors[4][2].
  EXPECT_EQ(s.at(16, 8), C().ButtonColors[4][2]);
  EXPECT_NE(s.at(13, 8), C().ButtonColors[4][2]);
}

}  // namespace
}  // namespace zvx
