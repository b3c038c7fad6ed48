// SPDX-License-Identifier: MIT
// Nexos3 and NexosX: how their colours and painting differ from Nexos2,
// worked out from the stated rules.
#include <gtest/gtest.h>

#include <memory>

#include "framework/ZVXUtils.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/gradient/ZVXNexos3Theme.h"
#include "themes/gradient/ZVXNexosXTheme.h"
#include "themes/gradient/nvoGradient.h"

namespace zvx {
namespace {

using testing::Item;
using testing::Surface;

// Holds no theme, as the tests use two different classes. Each test makes its own as a local
// variable, which is destroyed at the end of the test body and so before TearDown.
class NexosVariants : public testing::WorkedSchemeTest {};

TEST_F(NexosVariants, Nexos3BaseColourChosenBeforeDerivation) {
  TZVXNexos3Theme t("Nexos3");
  // The literal is the expected base. If the colours were derived before this base was set, the
  // mixes below would still come from the inherited one.
  const TColor base = RGB(48, 160, 224);
  EXPECT_EQ(t.UnitSettings().BaseColor, base);
  const auto& c = t.ColorCache();
  EXPECT_EQ(c.FaceColor, RGB(247, 247, 247));
  EXPECT_EQ(c.PopupColor, RGB(247, 247, 247));
  // A share of 90 gives RGB(69, 170, 227), and the 50 on the next line gives RGB(152, 208, 240).
  EXPECT_EQ(c.ButtonColors[2][2], PercentMix(base, clWhite, 90));
  EXPECT_EQ(c.ButtonColors[3][0], PercentMix(base, clWhite, 50));
  EXPECT_EQ(c.ButtonColors[4][2], PercentMix(base, clWhite, 80));
  EXPECT_EQ(c.ButtonColors[6][2], PercentMix(base, clWhite, 75));
  EXPECT_EQ(c.ButtonColors[4][1], RGB(0, 0, 0));
  EXPECT_EQ(c.ButtonColors[2][1], c.ButtonColors[0][1]);
  EXPECT_EQ(c.WindowColors[1][1][0], RGB(192, 192, 192));
  EXPECT_EQ(c.WindowColors[0][0][2], RGB(0, 0, 0));
  // Derived from the blue base, not Nexos2's green.
  EXPECT_EQ(c.ButtonColors[3][2], base);
}

TEST_F(NexosVariants, NexosXColours) {
  TZVXNexosXTheme t("NexosX");
  EXPECT_EQ(t.UnitSettings().BaseColor, RGB(32, 144, 208));
  EXPECT_EQ(t.ColorCache().ButtonColors[4][1], RGB(0, 0, 0));
  EXPECT_EQ(t.ColorCache().ButtonColors[2][1], t.ColorCache().ButtonColors[0][1]);
}

TEST_F(NexosVariants, Nexos3StripesHavePeriodFour) {
  TZVXNexos3Theme t("Nexos3");
  Surface s(10, 12);
  const TColor face = t.ColorCache().FaceColor;
  t.PaintBackgnd(s.canvas(), TRect{}, TRect{0, 0, 10, 12}, TRect{0, 0, 10, 12}, face, false, TVT_MENUSTRIP);
  const COLORREF dark = ShiftColor(face, -8);
  // luma 247 is above 200: the light line is shifted by 11.
  const COLORREF light = ShiftColor(face, 11);
  for (int y : {0, 4, 8}) EXPECT_EQ(s.at(3, y), dark) << y;
  for (int y : {2, 6, 10}) EXPECT_EQ(s.at(3, y), light) << y;
  // Each dark or light line is followed by one plain row: dark, face, light, face. Nexos2 has one
  // plain row in three.
  for (int y : {1, 3, 5}) EXPECT_EQ(s.at(3, y), face) << y;
}

TEST_F(NexosVariants, Nexos3PaintsNoBackgroundOnLowColour) {
  TZVXNexos3Theme t("Nexos3");
  LowColorDisplay = true;
  Surface s(10, 10);
  t.PaintBackgnd(s.canvas(), TRect{}, TRect{0, 0, 10, 10}, TRect{0, 0, 10, 10}, clRed, false, TVT_MENUSTRIP);
  // The global flag is cleared before any check, since a failing ASSERT returns at once and would
  // leave it set for the tests that follow.
  LowColorDisplay = false;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_TRUE(s.untouched(x, y));
}

TEST_F(NexosVariants, Nexos3PushedButton) {
  TZVXNexos3Theme t("Nexos3");
  Surface s(40, 30);
  TZVXItemInfo it = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  it.Pushed = true;
  t.PaintButton(s.canvas(), TRect{5, 5, 29, 27}, it);
  // The area covers rows 5 to 26, so these three points are its first row, its last row and the
  // row under the top. Column 15 is far from the rounded corners.
  EXPECT_EQ(s.at(15, 5), RGB(0x58, 0x58, 0x58));   // frame along the top
  EXPECT_EQ(s.at(15, 26), RGB(0x88, 0x88, 0x88));  // shadow along the bottom
  EXPECT_EQ(s.at(15, 6), RGB(0xB6, 0xB6, 0xB6));   // the light line under the top
}

TEST_F(NexosVariants, Nexos3CheckMarkBlackWhenHot) {
  TZVXNexos3Theme t("Nexos3");
  Surface s(20, 20);
  TZVXItemInfo it = Item(PVT_POPUPMENU);
  it.HoverKind = hkMouseHover;
  t.PaintCheckMark(s.canvas(), TRect{0, 0, 20, 20}, it);
  // The centre of the area is (10, 10). Nexos2 draws the same mark in white on a hot item.
  EXPECT_EQ(s.at(6, 9), RGB(0, 0, 0));  // (cx - 4, cy - 1)
}

TEST_F(NexosVariants, NexosXStatusGripIsLineGrip) {
  TZVXNexosXTheme t("NexosX");
  Surface s(16, 16);
  t.PaintStatusBar(s.canvas(), TRect{0, 0, 16, 16}, STP_GRIP);
  // Shade lines in the grip colour, highlights white; the first at i = 2.
  EXPECT_EQ(s.at(16 - 2 - 1, 15), t.ColorCache().GripLineColor);
  // Only the presence of a white highlight on the bottom row is required, not its column.
  bool white = false;
  for (int x = 0; x < 16; ++x) white = white || s.at(x, 15) == RGB(255, 255, 255);
  EXPECT_TRUE(white);
}

TEST_F(NexosVariants, NexosXPushedButtonFrame) {
  TZVXNexosXTheme t("NexosX");
  Surface s(40, 30);
  TZVXItemInfo it = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  it.Pushed = true;
  t.PaintButton(s.canvas(), TRect{5, 5, 29, 27}, it);
  // Same area as in the Nexos3 test: the frame is darker here (0x48 against 0x58), the inner line
  // lighter (0xE6 against 0xB6) and the bottom shadow equal.
  EXPECT_EQ(s.at(15, 5), RGB(0x48, 0x48, 0x48));
  EXPECT_EQ(s.at(15, 6), RGB(0xE6, 0xE6, 0xE6));
  EXPECT_EQ(s.at(15, 26), RGB(0x88, 0x88, 0x88));
}

TEST_F(NexosVariants, EmptyRectanglesPaintNothing) {
  TZVXNexos3Theme a("Nexos3");
  TZVXNexosXTheme b("NexosX");
  Surface s(30, 30);
  TZVXItemInfo it = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  it.HoverKind = hkMouseHover;
  // Swapping the edges would turn this into the square from 10 to 20, which contains (15, 15).
  // That point therefore catches painting that normalises the rectangle instead of skipping it.
  const TRect inverted{20, 20, 10, 10};
  // The casts give the braced list a single element type, so both themes run through the same
  // calls.
  for (TZVXNexos2Theme* t : {static_cast<TZVXNexos2Theme*>(&a), static_cast<TZVXNexos2Theme*>(&b)}) {
    t->PaintButton(s.canvas(), inverted, it);
    EXPECT_TRUE(s.untouched(15, 15)) << "button";
    t->PaintFrame(s.canvas(), inverted, it);
    EXPECT_TRUE(s.untouched(15, 15)) << "frame";
    t->PaintFrameControl(s.canvas(), inverted, FCK_RADIOBUTTON, FCS_CHECKED | FCS_HOT, nullptr);
    EXPECT_TRUE(s.untouched(15, 15)) << "frame control";
    t->PaintPageScrollButton(s.canvas(), inverted, PSB_UP, true);
  }
  // The sweep also covers the page scroll button, which has no check of its own in the loop, and
  // painting that lands away from (15, 15).
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_TRUE(s.untouched(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace zvx
