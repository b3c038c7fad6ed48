// SPDX-License-Identifier: MIT
// Nexos4 and Nexos5: their settings, the colours they change, and pixel
// facts of their painting worked out from the theme's stated rules and the
// colour arithmetic (never from the theme's own output).
#include <gtest/gtest.h>

#include <memory>

#include "framework/ZVXUtils.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/ZVXThemeList.h"
#include "themes/gradient/ZVXNexos2Theme.h"
#include "themes/gradient/ZVXNexos4Theme.h"
#include "themes/gradient/ZVXNexos5Theme.h"

namespace zvx {
namespace {

using testing::Item;
using testing::Surface;

constexpr COLORREF Grey(int v) { return RGB(v, v, v); }
constexpr COLORREF kBlueGrey = RGB(201, 218, 246);
// PercentMix(base, accent 192, 90): each channel (c x 90 + 192 x 10 + 50) div 100.
constexpr COLORREF kButtonMix = RGB(200, 215, 241);

template <class Theme>
class NexosVariant : public testing::WorkedSchemeTest {
 protected:
  void SetUp() override {
    WorkedSchemeTest::SetUp();
    theme = std::make_unique<Theme>("Variant");
  }
  void TearDown() override {
    theme.reset();
    WorkedSchemeTest::TearDown();
  }
  const TNexosColorCache& C() const { return theme->ColorCache(); }
  std::unique_ptr<Theme> theme;
};

class Nexos4 : public NexosVariant<TZVXNexos4Theme> {};
class Nexos5 : public NexosVariant<TZVXNexos5Theme> {};

// ---- Settings and colours ----------------------------------------------------------------------

TEST_F(Nexos4, SettingsAndButtonMix) {
  struct Row {
    const TNexosSettings& s;
    bool gradientCaptions;
  } rows[] = {{TZVXNexos4Theme::Nexos4Settings(), false}, {TZVXNexos5Theme::Nexos5Settings(), true}};
  for (const Row& r : rows) {
    EXPECT_FALSE(r.s.MenuBarItemsAsButtons);
    EXPECT_TRUE(r.s.SolidToolbarShadow);
    EXPECT_EQ(r.s.GradientCaptions, r.gradientCaptions);
    EXPECT_FALSE(r.s.CaptionTextGlow);
    EXPECT_FALSE(r.s.DottedSizeGrip);
    EXPECT_TRUE(r.s.GlassEditButtons);
    EXPECT_EQ(r.s.BaseColor, kBlueGrey);
    EXPECT_EQ(r.s.AccentColor, Grey(192));
  }
  EXPECT_EQ(TZVXNexos4Theme::Nexos4ButtonMixColor(), kButtonMix);
  EXPECT_EQ(TZVXNexos5Theme::Nexos5ButtonMixColor(), kButtonMix);
  EXPECT_EQ(theme->ButtonMix(), kButtonMix);
  // Nexos2's own settings are untouched by the relatives.
  EXPECT_EQ(TZVXNexos2Theme::Nexos2Settings().BaseColor, RGB(144, 208, 32));
  EXPECT_TRUE(TZVXNexos2Theme::Nexos2Settings().GradientCaptions);
}

TEST_F(Nexos4, ColourChanges) {
  const auto& B = C().ButtonColors;
  EXPECT_EQ(B[2][1], B[0][1]);
  EXPECT_EQ(B[4][1], Grey(0));
  TColor want = Grey(255);
  EnsureContrast(want, B[6][0], 180);
  EXPECT_EQ(B[6][1], want);
  EXPECT_EQ(C().MenuItemColors[2][1], Grey(0));
  // Derived from the blue-grey base as in Nexos2: state 3 fill and frame.
  EXPECT_EQ(B[3][0], PercentMix(kBlueGrey, Grey(255), 80));
  EXPECT_EQ(B[3][2], kBlueGrey);
  EXPECT_EQ(C().FaceColor, Grey(244));
}

TEST_F(Nexos5, ColourChanges) {
  EXPECT_EQ(C().MenuBarColor, Grey(255));
  EXPECT_EQ(C().FaceColor, Grey(255));
  EXPECT_EQ(theme->QueryViewColor(TVT_NORMALTOOLBAR), Grey(255));
  EXPECT_EQ(C().GripLineColor, Grey(168));
  TColor text = Grey(0);
  EnsureContrast(text, Grey(128), 180);
  EXPECT_EQ(C().WindowColors[0][0][2], text);
  EXPECT_EQ(C().MenuItemColors[2][1], C().ButtonColors[4][1]);
  EXPECT_EQ(C().ButtonColors[4][1], Grey(0));
  // The hot fill is made to contrast with the white face, not Nexos4's grey one.
  TColor hot = PercentMix(kBlueGrey, Grey(255), 80);
  EnsureContrast(hot, Grey(255), 50);
  EXPECT_EQ(C().HotFill, hot);
}

TEST_F(Nexos4, IntegerMetrics) {
  EXPECT_EQ(theme->QueryIntegerMetric(IMT_MENU_IMAGE_TEXT_GAP), 0);
  EXPECT_EQ(theme->QueryIntegerMetric(IMT_SPLIT_ARROW_WIDTH), 12);
  EXPECT_EQ(theme->QueryIntegerMetric(IMT_EDIT_MENU_RIGHT_INDENT), 1);
  EXPECT_EQ(theme->QueryIntegerMetric(999), -1);
}

TEST_F(Nexos4, RegisteredUnderTheirNames) {
  RegisterAllThemes();
  for (const char* name : {"Nexos4", "Nexos5"}) EXPECT_TRUE(IsThemeRegistered(name)) << name;
}

// ---- Items -----------------------------------------------------------------------------------------

TEST_F(Nexos4, CheckedButtonIsWhiteWithGreyOutline) {
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  i.Selected = true;
  const TRect A{4, 4, 24, 24};
  Surface s(30, 30);
  theme->PaintButton(s.canvas(), A, i);
  EXPECT_EQ(s.at(14, 14), Grey(255));  // white fill inside
  EXPECT_EQ(s.at(14, 4), Grey(160));   // 0x00A0A0A0 outline, no round frame
  EXPECT_EQ(s.at(4, 14), Grey(160));
  EXPECT_TRUE(s.untouched(4, 4));      // corners cut by 2
  EXPECT_TRUE(s.untouched(5, 4));
  EXPECT_EQ(s.at(6, 4), Grey(160));
  // Checked and hovered: the outline takes the base colour.
  i.HoverKind = hkMouseHover;
  Surface h(30, 30);
  theme->PaintButton(h.canvas(), A, i);
  EXPECT_EQ(h.at(14, 4), kBlueGrey);
  EXPECT_EQ(h.at(14, 23), kBlueGrey);
}

TEST_F(Nexos4, PushedButtonOutlineAndFrame) {
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  i.Pushed = true;
  Surface s(30, 30);
  theme->PaintButton(s.canvas(), TRect{4, 4, 24, 24}, i);
  EXPECT_EQ(s.at(14, 4), Grey(224));  // ButtonColors[2][2]
  // PaintFrame of a pushed item: outline in ButtonColors[2][2] instead of the base colour.
  Surface f(30, 30);
  theme->PaintFrame(f.canvas(), TRect{4, 4, 24, 24}, i);
  EXPECT_EQ(f.at(14, 4), Grey(224));
}

TEST_F(Nexos4, BlackMarksAndArrows) {
  TZVXItemInfo i = Item(PVT_POPUPMENU);
  i.HoverKind = hkMouseHover;
  Surface s(30, 30);
  theme->PaintCheckMark(s.canvas(), TRect{0, 0, 20, 20}, i);
  EXPECT_EQ(s.at(6, 9), Grey(0));  // (cx - 4, cy - 1), black although hot
  // A pushed plain drop-down arrow keeps the state's text colour (black), never white.
  TZVXItemInfo t = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  t.Pushed = true;
  Surface a(30, 30);
  theme->PaintDropDownArrow(a.canvas(), TRect{0, 0, 20, 20}, t);
  EXPECT_EQ(a.at(10, 11), Grey(0));  // top edge of the lower triangle, (cx, cy + 1)
}

TEST_F(Nexos4, HotMenuBarCaptionIsBlack) {
  TZVXItemInfo i = Item(TVT_MENUSTRIP);
  i.HoverKind = hkMouseHover;
  Surface s(60, 20);
  s.canvas().Font.Color = Grey(255);
  theme->PaintCaption(s.canvas(), TRect{0, 0, 60, 20}, i, "W", DT_SINGLELINE, false);
  EXPECT_EQ(s.canvas().Font.Color, Grey(0));
}

TEST_F(Nexos4, DropDownEditButtonHasNoSeparatorLine) {
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  Surface s(40, 30);
  s.canvas().Pen.Color = Grey(0);
  theme->PaintEditButton(s.canvas(), TRect{10, 5, 24, 25}, i, TZVXEditBtnInfo{EBT_DROPDOWN, 0});
  EXPECT_EQ(s.at(11, 8), Grey(205));  // the edit-button frame at R.Left = ARect.Left + 1
  EXPECT_TRUE(s.untouched(12, 8));    // no line inside it
  // Pressed: the white-to-accent glass, accent on its top row.
  Surface p(40, 30);
  theme->PaintEditButton(p.canvas(), TRect{10, 5, 24, 25}, i, TZVXEditBtnInfo{EBT_DROPDOWN, EBDS_PRESSED});
  EXPECT_EQ(p.at(12, 5), Grey(192));
}

TEST_F(Nexos4, CheckedPopupColumn) {
  TZVXItemInfo i = Item(PVT_POPUPMENU);
  i.Selected = true;
  i.PopupMargin = 20;
  Surface s(100, 24);
  theme->PaintMenuItem(s.canvas(), TRect{0, 0, 100, 22}, i);
  // Column (1, 0, 21, 22) deflated by 1: (2, 1, 20, 21); its outline cut by 2 in 0x00A0A0A0.
  EXPECT_EQ(s.at(10, 1), Grey(160));
  EXPECT_TRUE(s.untouched(10, 0));
  EXPECT_TRUE(s.untouched(2, 1));
  EXPECT_EQ(s.at(10, 10), Grey(255));
  i.HoverKind = hkMouseHover;
  Surface h(100, 24);
  theme->PaintMenuItem(h.canvas(), TRect{0, 0, 100, 22}, i);
  EXPECT_EQ(h.at(10, 1), kBlueGrey);
}

TEST_F(Nexos5, CheckedPopupColumnHotPenIsGrey) {
  TZVXItemInfo i = Item(PVT_POPUPMENU);
  i.Selected = true;
  i.HoverKind = hkMouseHover;
  i.PopupMargin = 20;
  Surface s(100, 24);
  theme->PaintMenuItem(s.canvas(), TRect{0, 0, 100, 22}, i);
  EXPECT_EQ(s.at(10, 1), Grey(128));
}

// ---- Backgrounds, bars and captions ------------------------------------------------------------------

TEST_F(Nexos5, SparseStripes) {
  Surface s(20, 12);
  theme->PaintBackgnd(s.canvas(), TRect{}, TRect{0, 1, 20, 12}, TRect{0, 1, 20, 12}, Grey(255), false, 0);
  // One line in five, ShiftColor(white, -12), anchored at the top; no light line.
  for (int y = 1; y < 12; ++y) EXPECT_EQ(s.at(5, y), (y - 1) % 5 == 0 ? Grey(243) : Grey(255)) << y;
  EXPECT_TRUE(s.untouched(5, 0));
}

TEST_F(Nexos4, DoubleGripIsNotMoved) {
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  t.AllowDrag = true;
  t.CloseButtonState = CDBS_VISIBLE;
  t.GripStyle = GRIP_DOUBLE;
  const TRect R{10, 5, 200, 65};
  Surface s(220, 70);
  theme->PaintToolbarNCArea(s.canvas(), R, t);
  const int gl = R.Left + 2, gt = R.Top + 2;
  // Dots from (gl + 5, gt + 16): WeightMix(192, 128, 64) = 143 at each dot's corner.
  EXPECT_EQ(s.at(gl + 5, gt + 16), Grey(143));
  EXPECT_EQ(s.at(gl + 9, gt + 16), Grey(143));
  EXPECT_NE(s.at(gl + 4, gt + 16), Grey(143));
}

TEST_F(Nexos5, GripOfShortLines) {
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  t.AllowDrag = true;
  struct Case {
    int32_t style;
    int length;
  } cases[] = {{GRIP_SINGLE, 2}, {GRIP_DOUBLE, 4}};
  for (const Case& c : cases) {
    t.GripStyle = c.style;
    const TRect R{10, 5, 200, 45};
    Surface s(220, 50);
    theme->PaintToolbarNCArea(s.canvas(), R, t);
    // D = R deflated by 2, then Top + 4 and Left + 1 (a double grip is not moved).
    const int x = R.Left + 3, y = R.Top + 6;
    for (int k = 0; k < c.length; ++k) EXPECT_EQ(s.at(x + k, y), Grey(175)) << c.length << " " << k;
    EXPECT_NE(s.at(x + c.length, y), Grey(175));
    EXPECT_EQ(s.at(x, y + 1), RGB(199, 202, 206));
    EXPECT_EQ(s.at(x + 1, y + 1), Grey(175));  // the extra pixel at (1, 1)
    EXPECT_EQ(s.at(x, y + 4), Grey(175));      // next step, 4 rows further
  }
}

TEST_F(Nexos5, MenuBarShadowTakesGripLineColour) {
  TZVXToolbarInfo t;
  t.ViewType = TVT_MENUSTRIP;
  const TRect R{0, 1, 100, 21};
  Surface s(110, 25);
  theme->PaintToolbarNCArea(s.canvas(), R, t);
  EXPECT_EQ(s.at(50, R.Bottom - 1), Grey(168));
}

TEST_F(Nexos5, FloatingCaptionBarIsGreyWhateverTheSetting) {
  ASSERT_TRUE(theme->UnitSettings().GradientCaptions);
  TZVXWindowInfo w;
  w.ViewType = TVT_NORMALTOOLBAR | TVT_FLOATING;
  w.ClientWidth = 100;
  w.ShowCaption = true;
  w.FrameBorderSize = TPoint{3, 3};
  w.PartsToPaint = WRP_BORDER | WRP_CAPTION;
  w.IsActive = true;
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  Surface s(120, 60);
  theme->PaintFloatingBorder(s.canvas(), TRect{0, 0, 106, 50}, w);
  // Caption (3, 3)-(103, 3 + h - 1): TwoColorGradientFill(D0, F0): F0 on the top row; grip line on the last.
  EXPECT_EQ(s.at(90, 3), Grey(240));
  EXPECT_EQ(s.at(90, 3 + h - 2), Grey(168));
}

TEST_F(Nexos5, GlossyHotCloseButton) {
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
  // Square (103 - (h - 1), 3)-(103, 3 + h - 1) deflated by 1, outlined with cuts 1 in ButtonColors[4][2].
  const int ql = 103 - (h - 1) + 1, qt = 4;
  EXPECT_EQ(s.at(ql + 4, qt), theme->ColorCache().ButtonColors[4][2]);
  EXPECT_NE(s.at(ql, qt), theme->ColorCache().ButtonColors[4][2]);  // the cut corner
}

TEST_F(Nexos5, DockPanelCaptionIsGreyWithBlackText) {
  TZVXDockPanelInfo d;
  d.ViewType = DPVT_NORMAL;
  d.IsVertical = true;
  d.ShowCaption = true;
  d.BorderSize = TPoint{2, 2};
  const int b = GetSystemMetrics(SM_CYSMCAPTION);
  Surface s(100, 60);
  theme->PaintDockPanelNCArea(s.canvas(), TRect{0, 0, 100, 60}, d);
  // Bar (2, 2)-(98, 2 + b): light top row, grip line on its last row.
  EXPECT_EQ(s.at(50, 2), Grey(240));
  EXPECT_EQ(s.at(50, 2 + b - 1), Grey(168));
}

}  // namespace
}  // namespace zvx
