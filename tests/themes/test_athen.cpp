// SPDX-License-Identifier: MIT
// Athen: worked colours, query tables, the scheme radio fill and pixel facts
// of the preview rows, derived from the theme's stated rules.
#include <gtest/gtest.h>

#include <memory>

#include "framework/ZVXUtils.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/gradient/ZVXAthenShared.h"
#include "themes/gradient/ZVXAthenTheme.h"
#include "themes/gradient/nvoGradient.h"

namespace zvx {
namespace {

using testing::Item;
using testing::Surface;

class Athen : public testing::WorkedSchemeTest {
 protected:
  void SetUp() override {
    WorkedSchemeTest::SetUp();
    theme = std::make_unique<TZVXAthenTheme>("Athen");
  }
  void TearDown() override {
    theme.reset();
    WorkedSchemeTest::TearDown();
  }
  std::unique_ptr<TZVXAthenTheme> theme;
};

TEST_F(Athen, WorkedColours) {
  EXPECT_EQ(theme->UnitColors().EtchShadowColor, RGB(195, 192, 185));
  EXPECT_EQ(theme->UnitColors().BevelShadowColor, RGB(177, 175, 170));
  const auto& c = theme->Colors();
  EXPECT_EQ(c.ButtonColors[3][0], RGB(193, 210, 238));
  EXPECT_EQ(c.ButtonColors[4][2], RGB(112, 179, 218));
  EXPECT_EQ(c.ButtonColors[3][2], RGB(255, 0, 0));
  EXPECT_EQ(c.FaceColor, RGB(255, 255, 255));
  EXPECT_EQ(c.PopupBorderColor, RGB(192, 192, 192));
  EXPECT_EQ(c.WindowColors[0][0][0], RGB(144, 144, 144));
  EXPECT_EQ(c.MenuItemColors[2][2], RGB(192, 192, 192));
  EXPECT_EQ(c.MenuItemColors[2][0], c.ButtonColors[4][0]);
  // H (214, 225, 243) is already more than 50 from white: kept as it is.
  EXPECT_EQ(c.ButtonColors[4][0], RGB(214, 225, 243));
}

TEST_F(Athen, Queries) {
  EXPECT_EQ(theme->QueryPopupShadowType(), PSH_OWN);
  const struct {
    int32_t id, want;
  } metrics[] = {{10, 12}, {20, 8}, {21, 3}, {32, 0}, {33, 8}, {34, 3}, {35, 3}, {36, 2}, {37, 2},
                 {50, 6},  {60, 1}, {61, 2}, {62, 2}, {65, 14}, {66, 1}, {0, -1}, {99, -1}};
  for (const auto& m : metrics) EXPECT_EQ(theme->QueryIntegerMetric(m.id), m.want) << m.id;
  for (int id = 0; id < 12; ++id) EXPECT_EQ(theme->QueryBooleanMetric(id), id >= 5 && id <= 7) << id;
  EXPECT_EQ(theme->QueryViewColor(TVT_NORMALTOOLBAR), clWhite);
  EXPECT_EQ(theme->QueryViewColor(PVT_POPUPMENU), clWhite);
  EXPECT_EQ(theme->QueryViewColor(0), clBtnFace);
}

TEST(SchemeRadioFill, ColouredRowsFollowTheBlueKeys) {
  // 11 rows: H = 10, U = 3; row 0 = K0, row 3 = K1, row 6 = K2, row 9 = K3
  // and row 10 goes beyond K3 by a third (clamped).
  Surface s(20, 20);
  const TRect R{2, 2, 15, 13};
  SchemeRadioFill(s.canvas(), R, clBlack, clBlack, true);
  const auto k = SchemeKeyColors(true, false);
  EXPECT_EQ(s.at(7, 2), k[0]);
  EXPECT_EQ(s.at(7, 5), k[1]);
  EXPECT_EQ(s.at(7, 8), k[2]);
  EXPECT_EQ(s.at(7, 11), k[3]);
  // Row offsets 3, 1, 1, 0 ... : row 0 starts at x = 5, row 3 at x = 2.
  EXPECT_TRUE(s.untouched(4, 2));
  EXPECT_FALSE(s.untouched(5, 2));
  EXPECT_FALSE(s.untouched(2, 5));
  EXPECT_TRUE(s.untouched(2, 13));
}

TEST(SchemeRadioFill, SmallAndEmptyBoxes) {
  Surface s(10, 10);
  SchemeRadioFill(s.canvas(), TRect{1, 1, 8, 1}, clBlack, clBlack, true);  // empty
  SchemeRadioFill(s.canvas(), TRect{8, 1, 1, 5}, clBlack, clBlack, true);  // inverted
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_TRUE(s.untouched(x, y));
  // Two rows: one row per third, no division by zero.
  SchemeRadioFill(s.canvas(), TRect{0, 0, 10, 2}, clBlack, clBlack, true);
  const auto k = SchemeKeyColors(true, false);
  EXPECT_EQ(s.at(5, 0), k[0]);
  EXPECT_EQ(s.at(5, 1), k[1]);
}

TEST_F(Athen, ToolbarItemPixels) {
  Surface s(40, 30);
  TZVXItemInfo it = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  theme->PaintButton(s.canvas(), TRect{5, 5, 29, 27}, it);  // resting: nothing
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_TRUE(s.untouched(x, y));
  it.HoverKind = hkMouseHover;  // hot: blue gradient in a cut-corner frame
  theme->PaintButton(s.canvas(), TRect{5, 5, 29, 27}, it);
  EXPECT_EQ(s.at(10, 6), SchemeKeyColors(true, false)[0]);  // first gradient row
  EXPECT_EQ(s.at(10, 5), theme->Colors().ButtonColors[4][2]);  // frame along the top
  EXPECT_EQ(s.at(6, 5), RGB(192, 192, 192));  // corner pixel outside the top-left cut
  EXPECT_TRUE(s.untouched(5, 5));
}

TEST_F(Athen, MenuBarHotItemHasNoFrame) {
  Surface s(30, 20);
  TZVXItemInfo it = Item(TVT_MENUSTRIP);
  it.HoverKind = hkMouseHover;
  theme->PaintButton(s.canvas(), TRect{2, 2, 22, 18}, it);
  const auto k = SchemeKeyColors(true, false);
  EXPECT_EQ(s.at(2, 2), k[0]);
  EXPECT_EQ(s.at(21, 2), k[0]);
}

TEST_F(Athen, StatusGripLinePositions) {
  // A 16-pixel grip: light lines at 2, 6, 10, dark at 4, 8, 12; a line at i
  // runs from (Right - i - 1, Bottom - 1) towards (Right, Bottom - i - 2).
  Surface s(16, 16);
  theme->PaintStatusBar(s.canvas(), TRect{0, 0, 16, 16}, STP_GRIP);
  const COLORREF A = WeightMixNearest(clBtnFace, clBtnHighlight, 64), S = WeightMixNearest(clBtnFace, clBtnShadow, 64);
  for (int i : {2, 6, 10}) EXPECT_EQ(s.at(16 - i - 1, 15), A) << i;
  for (int i : {4, 8, 12}) EXPECT_EQ(s.at(16 - i - 1, 15), S) << i;
  for (int i : {3, 5, 7}) EXPECT_TRUE(s.untouched(16 - i - 1, 15)) << i;
}

TEST_F(Athen, DockedToolbarBevel) {
  // Wider than high: two vertical grey passes; dark edge in the bevel shadow
  // colour along the bottom, white along the top.
  Surface s(60, 26);
  TZVXToolbarInfo ti;
  ti.ViewType = TVT_NORMALTOOLBAR;
  ti.AllowDrag = false;
  theme->PaintToolbarNCArea(s.canvas(), TRect{0, 0, 60, 26}, ti);
  EXPECT_EQ(s.at(30, 25), theme->UnitColors().BevelShadowColor);
  EXPECT_EQ(s.at(59, 10), theme->UnitColors().BevelShadowColor);
  EXPECT_EQ(s.at(30, 0), RGB(255, 255, 255));
  EXPECT_EQ(s.at(0, 10), RGB(255, 255, 255));
  EXPECT_EQ(s.at(0, 0), RGB(224, 224, 224));
  // Row 2 is the first row of the second pass: the grey K0.
  EXPECT_EQ(s.at(30, 2), SchemeKeyColors(false, false)[0]);
}

TEST_F(Athen, GripLineColours) {
  Surface s(60, 40);
  TZVXToolbarInfo ti;
  ti.ViewType = TVT_NORMALTOOLBAR;
  ti.AllowDrag = true;
  ti.GripStyle = GRIP_DOUBLE;
  theme->PaintToolbarNCArea(s.canvas(), TRect{0, 0, 60, 40}, ti);
  // Client box from (2, 2); horizontal grip at x = 4, lines from y = 5 on.
  EXPECT_EQ(s.at(4, 5), RGB(160, 160, 160));
  EXPECT_EQ(s.at(4, 6), RGB(255, 255, 255));
}

TEST_F(Athen, FloatingCloseCrossIsBlackWhenInactive) {
  Surface s(80, 40);
  TZVXWindowInfo wi;
  wi.ViewType = TVT_FLOATING | VT_TOOLBAR;
  wi.ShowCaption = true;
  wi.IsActive = false;
  wi.PartsToPaint = WRP_BORDER | WRP_CAPTION | WRP_CLOSEBUTTON;
  wi.CloseButtonState = CDBS_VISIBLE;
  wi.FrameBorderSize = TPoint{3, 3};
  wi.ClientWidth = 70;
  wi.ClientHeight = 20;
  theme->PaintFloatingBorder(s.canvas(), TRect{0, 0, 80, 40}, wi);
  TRect Q = CaptionRect(wi, true, false);
  Q.Left = Q.Right - (Q.Bottom - Q.Top);
  bool black = false;
  for (int y = Q.Top; y < Q.Bottom; ++y)
    for (int x = Q.Left; x < Q.Right; ++x) black = black || s.at(x, y) == RGB(0, 0, 0);
  EXPECT_TRUE(black);
}

TEST_F(Athen, EmptyRectanglesPaintNothing) {
  Surface s(30, 30);
  TZVXItemInfo it = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  it.HoverKind = hkMouseHover;
  it.Selected = true;
  const TRect inverted{20, 20, 10, 10};
  theme->PaintButton(s.canvas(), inverted, it);
  theme->PaintFrame(s.canvas(), inverted, it);
  theme->PaintDock(s.canvas(), TRect{}, inverted, 0);
  theme->PaintStatusBar(s.canvas(), inverted, STP_GRIP);
  theme->PaintStatusBar(s.canvas(), inverted, STP_BODY);
  theme->PaintBackgnd(s.canvas(), TRect{}, inverted, inverted, clRed, false, TVT_NORMALTOOLBAR);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_TRUE(s.untouched(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace zvx
