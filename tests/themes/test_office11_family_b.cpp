// SPDX-License-Identifier: MIT
// OfficeK, Tristan2, Tristan and OfficeC: their colour changes worked out by
// hand from the stated mixes, the queries and metrics, the glass gradient,
// OfficeC's amber scheme and the bar orientation its buttons follow, the
// independence of each class's unit-wide colours, and pixel facts of the
// preview rows derived from the stated painting rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/ZVXThemeList.h"
#include "themes/office11/ZVXOffice11AdaptiveTheme.h"
#include "themes/office11/ZVXOffice11Shared.h"
#include "themes/office11/ZVXOffice11XPTheme.h"
#include "themes/office11/ZVXOfficeCTheme.h"
#include "themes/office11/ZVXOfficeKTheme.h"
#include "themes/office11/ZVXTristan2Theme.h"
#include "themes/office11/ZVXTristanTheme.h"

using namespace zvx;
using zvx::testing::Item;
using zvx::testing::Surface;

namespace {

COLORREF Grey(int v) { return RGB(v, v, v); }

// A paint area as the preview passes it: not at the canvas origin, 25 rows high.
const TRect kA{10, 17, 290, 42};

// Colours of the worked-example scheme (face 212, 208, 200; shadow grey 128;
// highlight 49, 106, 197; window white), worked out by hand.
const COLORREF kGreyDark = RGB(195, 192, 185);   // WeightMix(shadow, face, 48)
const COLORREF kBarFrame = RGB(177, 175, 170);   // WeightMix(shadow, GradDark, 64)
const COLORREF kHot30 = RGB(193, 210, 238);      // PercentMix(highlight, window, 30)
const COLORREF kHalf = RGB(152, 181, 226);       // PercentMix(highlight, window, 50)
const COLORREF kHighlight = RGB(49, 106, 197);
const COLORREF kFace = RGB(212, 208, 200);

// OfficeC's scheme.
const COLORREF kBase = RGB(230, 185, 0);
const COLORREF kAccent = RGB(249, 238, 0);

class Family : public zvx::testing::WorkedSchemeTest {
 protected:
  void SetUp() override {
    WorkedSchemeTest::SetUp();
    RegisterAllThemes();
  }
  static TZVXItemInfo Toolbar() { return Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE | IO_APPACTIVE); }
};

// ---- Glass gradient ----------------------------------------------------------------------------

TEST_F(Family, GlassGradientTenRowsFromALightFill) {
  // C1 (200, 220, 240), C2 white: x = c2 + ((c1 - c2) x 15) div 9 = (164, 197, 230); m = 9, h = 4.
  Surface s(20, 20);
  GlassGradient(s.canvas(), TRect{2, 3, 6, 13}, RGB(200, 220, 240), true, clWhite);
  EXPECT_EQ(s.at(2, 3), Grey(255));                 // the top edge starts at C2
  EXPECT_EQ(s.at(3, 4), RGB(242, 247, 252));        // 255 + (1 x (c1 - 255)) div 4
  EXPECT_EQ(s.at(4, 6), RGB(214, 229, 244));        // band 3
  EXPECT_EQ(s.at(5, 7), RGB(180, 207, 234));        // band 4 jumps beyond C1
  EXPECT_EQ(s.at(2, 9), RGB(188, 212, 236));        // band 6: x + (6 x (c1 - x)) div 9
  EXPECT_EQ(s.at(2, 12), RGB(200, 220, 240));       // the bottom row is C1
  EXPECT_TRUE(s.untouched(2, 13));
  EXPECT_TRUE(s.untouched(6, 8));
  EXPECT_TRUE(s.untouched(1, 8));
}

TEST_F(Family, GlassGradientRedderFillKeepsTheLowerHalfFlat) {
  // C1's red exceeds C2's: x := C1, so bands h .. m are C1. Six columns: m = 5, h = 2.
  Surface s(20, 20);
  GlassGradient(s.canvas(), TRect{4, 2, 10, 5}, RGB(250, 100, 50), false, Grey(200));
  EXPECT_EQ(s.at(4, 3), Grey(200));                 // the left column is C2
  EXPECT_EQ(s.at(5, 3), RGB(225, 150, 125));        // halfway in the first half
  for (int x = 6; x < 10; ++x) EXPECT_EQ(s.at(x, 2), RGB(250, 100, 50)) << x;
  EXPECT_TRUE(s.untouched(10, 3));
}

TEST_F(Family, GlassGradientWrapsAndSingleBand) {
  // A dark fill: x = 255 + (-245 x 15) div 9 = -153, so the second half wraps.
  Surface s(20, 20);
  GlassGradient(s.canvas(), TRect{0, 0, 3, 4}, Grey(10), true, clWhite);
  EXPECT_EQ(s.at(1, 0), Grey(255));
  EXPECT_EQ(s.at(1, 1), Grey(157));  // -153 + 163 div 3 = -99, low 8 bits 157
  EXPECT_EQ(s.at(1, 2), Grey(211));  // -153 + 326 div 3 = -45 -> 211
  EXPECT_EQ(s.at(1, 3), Grey(10));
  // One band: the fill colour; no fill is white; empty and inverted rectangles paint nothing.
  GlassGradient(s.canvas(), TRect{10, 10, 15, 11}, RGB(1, 2, 3), true, clWhite);
  EXPECT_EQ(s.at(12, 10), RGB(1, 2, 3));
  GlassGradient(s.canvas(), TRect{10, 12, 12, 14}, clNone, true, clNone);
  EXPECT_EQ(s.at(10, 13), Grey(255));
  Surface e(20, 20);
  GlassGradient(e.canvas(), TRect{5, 5, 5, 9}, clBlack, true, clWhite);
  GlassGradient(e.canvas(), TRect{9, 9, 4, 4}, clBlack, false, clWhite);
  GlassGradient(e.canvas(), TRect{5, 5, 9, 5}, clBlack, false, clWhite);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_TRUE(e.untouched(x, y)) << x << "," << y;
}

// ---- Colours -------------------------------------------------------------------------------------

TEST_F(Family, OfficeKColours) {
  TZVXOfficeKTheme k("OfficeK");
  EXPECT_EQ(k.UnitColors().GradDark, kGreyDark);
  EXPECT_EQ(k.UnitColors().BarFrameColor, kBarFrame);
  EXPECT_EQ(k.UnitColors().GradLight, clWhite);
  // Hot fill 30 per cent highlight, for buttons, disabled-hot buttons and menu lines alike.
  EXPECT_EQ(k.GetButtonColors(4).Fill, kHot30);
  EXPECT_EQ(k.GetButtonColors(5).Fill, kHot30);
  EXPECT_EQ(k.GetMenuItemColors(2).Fill, kHot30);
  EXPECT_EQ(k.GetMenuItemColors(2).Frame, k.GetButtonColors(4).Frame);
  EXPECT_EQ(k.GetButtonColors(4).Frame, kHighlight);
  // Pushed: 50 per cent highlight, highlight text, highlight frame.
  EXPECT_EQ(k.GetButtonColors(3).Fill, kHalf);
  EXPECT_EQ(k.GetButtonColors(3).Text, Grey(255));
  EXPECT_EQ(k.GetButtonColors(3).Frame, kHighlight);
  EXPECT_EQ(k.QueryViewColor(TVT_MENUSTRIP), kFace);
}

TEST_F(Family, Tristan2AndTristanColours) {
  TZVXTristan2Theme t2("Tristan2");
  EXPECT_EQ(t2.GetButtonColors(3).Fill, kHalf);
  EXPECT_EQ(t2.GetButtonColors(3).Text, kHighlight);
  TZVXTristanTheme t("Tristan");
  EXPECT_EQ(t.GetButtonColors(2).Frame, kHalf);
  EXPECT_EQ(t.GetButtonColors(3).Fill, kHalf);
  EXPECT_EQ(t.GetButtonColors(3).Text, kHalf);
  EXPECT_EQ(t.GetButtonColors(3).Frame, kHot30);
  EXPECT_EQ(t.GetButtonColors(4).Text, Grey(0));  // clMenuText without a contrast step
  EXPECT_EQ(t.GetButtonColors(4).Frame, kHalf);   // far enough from white already
  EXPECT_EQ(t.GetMenuItemColors(2).Frame, kHalf);
  EXPECT_EQ(t.GetButtonColors(4).Fill, kHot30);
}

TEST_F(Family, TristanOnALowColourScreenUsesPlainSystemColours) {
  LowColorDisplay = true;
  TZVXTristanTheme t("Tristan");
  struct Row {
    int state;
    TColor fill, text, frame;
  };
  const Row buttons[] = {{0, clNone, clBtnText, clNone},           {1, clNone, clBtnShadow, clNone},
                         {2, clWindow, clWindowText, clHighlight}, {3, clHighlight, clHighlightText, clHighlight},
                         {4, clWindow, clWindowText, clHighlight}, {5, clWindow, clBtnShadow, clHighlight},
                         {6, clHighlight, clHighlightText, clHighlight}, {7, clBtnFace, clBtnText, clBtnText}};
  for (const Row& r : buttons) {
    EXPECT_EQ(t.GetButtonColors(r.state).Fill, r.fill) << r.state;
    EXPECT_EQ(t.GetButtonColors(r.state).Text, r.text) << r.state;
    EXPECT_EQ(t.GetButtonColors(r.state).Frame, r.frame) << r.state;
  }
  const Row menus[] = {{0, clNone, clWindowText, clNone},
                       {1, clNone, clGrayText, clNone},
                       {2, clWindow, clWindowText, clHighlight},
                       {3, clWindow, clGrayText, clHighlight}};
  for (const Row& r : menus) {
    EXPECT_EQ(t.GetMenuItemColors(r.state).Fill, r.fill) << r.state;
    EXPECT_EQ(t.GetMenuItemColors(r.state).Text, r.text) << r.state;
    EXPECT_EQ(t.GetMenuItemColors(r.state).Frame, r.frame) << r.state;
  }
  EXPECT_EQ(t.GetToolbarColor(), clBtnFace);
  EXPECT_EQ(t.GetPopupColor(), clWindow);
  EXPECT_EQ(t.GetDockPanelColor(), clWindow);
  EXPECT_EQ(t.GetStatusPaneColor(), clBtnShadow);
  EXPECT_EQ(t.GetPopupFrameColor(), clBtnText);
  EXPECT_EQ(t.GetSeparatorColor(), clBtnShadow);
  EXPECT_EQ(t.QueryViewColor(TVT_MENUSTRIP), clBtnFace);
  for (bool active : {true, false}) {
    EXPECT_EQ(t.GetToolbarWindowColors(active).Frame, clBtnShadow);
    EXPECT_EQ(t.GetToolbarWindowColors(active).CaptionFill, clBtnShadow);
    EXPECT_EQ(t.GetToolbarWindowColors(active).CaptionText, clBtnHighlight);
    EXPECT_EQ(t.GetPanelWindowColors(active).Frame, clBtnShadow);
    EXPECT_EQ(t.GetPanelWindowColors(active).CaptionFill, clBtnFace);
    EXPECT_EQ(t.GetPanelWindowColors(active).CaptionText, clBtnText);
  }
  // The unit-wide colours stay those of OfficeK.
  EXPECT_EQ(t.UnitColors().GradDark, kGreyDark);
}

TEST_F(Family, OfficeCScheme) {
  EXPECT_EQ(ColorToRGB(OfficeCScheme().Base), kBase);
  EXPECT_EQ(ColorToRGB(OfficeCScheme().Accent), kAccent);
  EXPECT_EQ(OfficeCScheme().Light, clWhite);
  EXPECT_EQ(OfficeCScheme().Glow, clWhite);
  TZVXOfficeCTheme c("OfficeC");
  const TZVXOffice11UnitColors& u = c.UnitColors();
  EXPECT_EQ(u.GradDark, kBase);
  EXPECT_EQ(u.GradLight, clWhite);
  EXPECT_EQ(u.GripLight, RGB(243, 221, 133));      // PercentMix(base, white, 48)
  EXPECT_EQ(u.GripDark, RGB(173, 139, 0));         // PercentMix(base, black, 75)
  EXPECT_EQ(u.BarFrameColor, RGB(229, 184, 0));    // WeightMix(base, base, 48): one unit short
  EXPECT_EQ(u.MenuBarColor, RGB(241, 219, 127));   // WeightMix(white, base, 128)
  EXPECT_EQ(c.QueryViewColor(TVT_MENUSTRIP), RGB(241, 219, 127));
  EXPECT_EQ(c.GetPopupColor(), Grey(255));
  EXPECT_EQ(c.GetButtonColors(4).Fill, RGB(238, 206, 77));  // PercentMix(base, window, 70)
  EXPECT_EQ(c.GetButtonColors(4).Text, Grey(47));          // WeightMix(white, black, 48)
  EXPECT_EQ(c.GetButtonColors(3).Fill, RGB(243, 220, 128));
  EXPECT_EQ(c.GetButtonColors(3).Frame, kBase);
  EXPECT_EQ(c.GetButtonColors(7).Fill, RGB(243, 220, 128));
  EXPECT_EQ(c.GetButtonColors(7).Text, Grey(47));
  EXPECT_EQ(c.GetMenuItemColors(2).Fill, RGB(238, 206, 77));
  EXPECT_EQ(c.GetMenuItemColors(3).Frame, kBase);
  EXPECT_EQ(c.GetSeparatorColor(), kBase);  // popups
}

TEST_F(Family, OfficeCSchemeSurvivesSystemChanges) {
  TZVXOfficeCTheme c("OfficeC");
  const TColor menuText = c.GetMenuItemColors(0).Text;
  Environment e = zvx::testing::WorkedExampleEnvironment();
  e.sysColors[COLOR_WINDOWTEXT] = RGB(0, 0, 128);
  e.sysColors[COLOR_HIGHLIGHT] = RGB(200, 0, 0);
  e.sysColors[COLOR_BTNFACE] = RGB(100, 100, 100);
  SetEnvironment(e);
  c.SetupColorCache();
  EXPECT_EQ(c.UnitColors().GradDark, kBase);
  EXPECT_EQ(c.UnitColors().MenuBarColor, RGB(241, 219, 127));
  EXPECT_EQ(c.GetButtonColors(4).Fill, RGB(238, 206, 77));
  EXPECT_EQ(ColorToRGB(OfficeCScheme().Accent), kAccent);
  // What is mixed from the system colours follows them.
  EXPECT_NE(c.GetMenuItemColors(0).Text, menuText);
}

TEST_F(Family, EachClassKeepsItsOwnUnitColours) {
  TZVXOffice11AdaptiveTheme a("Office11Adaptive");
  TZVXOffice11XPTheme xp("Office11XP");
  TZVXOfficeKTheme k("OfficeK");
  TZVXTristan2Theme t2("Tristan2");
  TZVXTristanTheme t("Tristan");
  const TColor adaptiveDark = a.UnitColors().GradDark;
  TZVXOfficeCTheme c("OfficeC");
  c.SetupColorCache();
  EXPECT_EQ(c.UnitColors().GradDark, kBase);
  for (const TZVXOffice11UnitColors* u :
       {&TZVXOfficeKTheme::ClassUnitColors(), &TZVXTristan2Theme::ClassUnitColors(),
        &TZVXTristanTheme::ClassUnitColors(), &TZVXOffice11XPTheme::ClassUnitColors()})
    EXPECT_EQ(u->GradDark, kGreyDark);
  EXPECT_EQ(TZVXOffice11AdaptiveTheme::ClassUnitColors().GradDark, adaptiveDark);
  // Five distinct sets, one per class.
  const void* sets[] = {&TZVXOffice11AdaptiveTheme::ClassUnitColors(), &TZVXOffice11XPTheme::ClassUnitColors(),
                        &TZVXOfficeKTheme::ClassUnitColors(), &TZVXTristan2Theme::ClassUnitColors(),
                        &TZVXTristanTheme::ClassUnitColors(), &TZVXOfficeCTheme::ClassUnitColors()};
  for (size_t i = 0; i < std::size(sets); ++i)
    for (size_t j = i + 1; j < std::size(sets); ++j) EXPECT_NE(sets[i], sets[j]);
  // A low-colour Tristan does not disturb OfficeK's cache either.
  LowColorDisplay = true;
  t.SetupColorCache();
  EXPECT_EQ(k.GetButtonColors(4).Fill, kHot30);
  EXPECT_EQ(k.QueryViewColor(TVT_MENUSTRIP), kFace);
}

// ---- Queries and metrics ---------------------------------------------------------------------------

TEST_F(Family, QueriesAndMetrics) {
  TZVXOfficeKTheme k("OfficeK");
  TZVXTristan2Theme t2("Tristan2");
  TZVXTristanTheme t("Tristan");
  TZVXOfficeCTheme c("OfficeC");
  struct Expect {
    TZVXTheme* theme;
    int32_t shadow;
    bool overlaps;
    TPoint popupMenuBorder, listBorder;
  };
  const Expect table[] = {{&k, PSH_EXCLUDEPARENT, true, {1, 2}, {2, 2}},
                          {&t2, PSH_OWN, false, {1, 2}, {2, 2}},
                          {&t, PSH_EXCLUDEPARENT, true, {2, 2}, {2, 2}},
                          {&c, PSH_EXCLUDEPARENT, true, {1, 1}, {2, 2}}};
  for (const Expect& e : table) {
    SCOPED_TRACE(e.theme->Name());
    EXPECT_EQ(e.theme->QueryIntegerMetric(IMT_MENU_IMAGE_TEXT_GAP), 0);
    EXPECT_EQ(e.theme->QueryIntegerMetric(IMT_SPLIT_ARROW_WIDTH), 12);
    EXPECT_EQ(e.theme->QueryIntegerMetric(IMT_EDIT_BUTTON_WIDTH), 14);
    EXPECT_EQ(e.theme->QueryIntegerMetric(IMT_TOOLBAR_SEPARATOR_SIZE), -1);
    EXPECT_EQ(e.theme->QueryPopupShadowType(), e.shadow);
    EXPECT_EQ(e.theme->QueryBooleanMetric(BMT_POPUP_OVERLAPS_PARENT), e.overlaps);
    EXPECT_TRUE(e.theme->QueryBooleanMetric(BMT_THEME_PAINTS_DOCK));
    EXPECT_FALSE(e.theme->QueryBooleanMetric(BMT_EDIT_EVEN_HEIGHT));
    TZVXMargins m;
    e.theme->QueryMargins(MID_STATUS_PANE, m);
    EXPECT_EQ(m, (TZVXMargins{3, 3, 1, 1}));
    e.theme->QueryMargins(MID_MENU_ITEM, m);
    EXPECT_EQ(m, (TZVXMargins{1, 1, 3, 3}));
    TPoint b;
    e.theme->QueryViewBorder(PVT_POPUPMENU, b);
    EXPECT_EQ(b, e.popupMenuBorder);
    e.theme->QueryViewBorder(PVT_LISTBOX, b);
    EXPECT_EQ(b, e.listBorder);
    e.theme->QueryViewBorder(TVT_NORMALTOOLBAR, b);
    EXPECT_EQ(b, (TPoint{2, 2}));
  }
}

// ---- Preview rows: backgrounds -----------------------------------------------------------------------

TEST_F(Family, PopupImageColumnStrips) {
  // OfficeK: light at the top, dark at the bottom; Tristan2 and Tristan: light at the left.
  TZVXOfficeKTheme k("OfficeK");
  Surface s(300, 50);
  k.PaintBackgnd(s.canvas(), kA, kA, kA, Grey(250), false, PVT_POPUPMENU);
  EXPECT_EQ(s.at(kA.Left, kA.Top), Grey(255));
  EXPECT_EQ(s.at(kA.Left + 23, kA.Bottom - 1), kGreyDark);
  EXPECT_EQ(s.at(kA.Left + 24, kA.Bottom - 1), Grey(250));
  for (TZVXOfficeKTheme* t : std::initializer_list<TZVXOfficeKTheme*>{new TZVXTristan2Theme("Tristan2"),
                                                                      new TZVXTristanTheme("Tristan")}) {
    std::unique_ptr<TZVXOfficeKTheme> own(t);
    Surface p(300, 50);
    t->PaintBackgnd(p.canvas(), kA, kA, kA, Grey(250), false, PVT_POPUPMENU);
    EXPECT_EQ(p.at(kA.Left, kA.Bottom - 1), Grey(255)) << t->Name();
    EXPECT_EQ(p.at(kA.Left + 23, kA.Top), kGreyDark) << t->Name();
    EXPECT_EQ(p.at(kA.Left + 24, kA.Top), Grey(250)) << t->Name();
  }
}

TEST_F(Family, ToolbarBackgroundWithoutEnlargement) {
  TZVXOfficeKTheme k("OfficeK");
  TZVXTristanTheme t("Tristan");
  for (TZVXTheme* th : std::initializer_list<TZVXTheme*>{&k, &t}) {
    Surface s(300, 50);
    th->PaintBackgnd(s.canvas(), kA, kA, kA, Grey(250), false, TVT_NORMALTOOLBAR);
    EXPECT_EQ(s.at(50, kA.Bottom - 1), kGreyDark) << th->Name();  // the darkest band is the last row
    EXPECT_EQ(s.at(50, kA.Top), Grey(255)) << th->Name();
    EXPECT_TRUE(s.untouched(50, kA.Bottom)) << th->Name();
  }
  // Tristan paints a floating toolbar as other views: a plain fill.
  Surface f(300, 50);
  t.PaintBackgnd(f.canvas(), kA, kA, kA, Grey(250), false, TVT_NORMALTOOLBAR | TVT_FLOATING);
  EXPECT_EQ(f.at(50, kA.Top), Grey(250));
  EXPECT_EQ(f.at(50, kA.Bottom - 1), Grey(250));
  Surface w(300, 50);
  t.PaintBackgnd(w.canvas(), kA, kA, kA, Grey(250), false, TVT_TOOLWINDOW | TVT_FLOATING);
  EXPECT_EQ(w.at(50, kA.Bottom - 1), kGreyDark);
}

TEST_F(Family, OfficeCPopupRunsFromWhiteToAmber) {
  TZVXOfficeCTheme c("OfficeC");
  Surface s(300, 50);
  c.PaintBackgnd(s.canvas(), kA, kA, kA, c.QueryViewColor(PVT_POPUPMENU), false, PVT_POPUPMENU);
  EXPECT_EQ(s.at(kA.Left, kA.Top), Grey(255));
  EXPECT_EQ(s.at(kA.Right - 1, kA.Bottom - 1), kBase);
  EXPECT_EQ(s.at(kA.Right - 1, kA.Top), kBase);
  EXPECT_FALSE(TZVXOfficeCTheme::VerticalBarPainted());
  // The menu bar keeps its plain colour.
  Surface m(300, 50);
  c.PaintBackgnd(m.canvas(), kA, kA, kA, Grey(250), false, TVT_MENUSTRIP);
  EXPECT_EQ(m.at(kA.Right - 1, kA.Top), Grey(250));
}

// ---- Preview rows: buttons -----------------------------------------------------------------------------

TEST_F(Family, OfficeKHotAndPushedGradientsRunOppositeWays) {
  TZVXOfficeKTheme k("OfficeK");
  TZVXItemInfo i = Toolbar();
  i.HoverKind = hkMouseHover;
  Surface hot(300, 50);
  k.PaintButton(hot.canvas(), kA, i);
  EXPECT_EQ(hot.at(kA.Left, kA.Top), kHighlight);              // the frame
  EXPECT_EQ(hot.at(50, kA.Bottom - 2), kHot30);                 // the fill at the bottom
  EXPECT_EQ(hot.at(50, kA.Top + 1), Grey(255));                 // light at the top
  i.Pushed = true;
  Surface pushed(300, 50);
  k.PaintButton(pushed.canvas(), kA, i);
  EXPECT_EQ(pushed.at(50, kA.Bottom - 2), Grey(255));           // light at the bottom
  EXPECT_EQ(pushed.at(50, kA.Top + 1), kHalf);
  // In a vertical bar the bands run across: light at the right for a pushed item.
  i.IsVertical = true;
  Surface across(300, 50);
  k.PaintButton(across.canvas(), kA, i);
  EXPECT_EQ(across.at(kA.Right - 2, 30), Grey(255));
  EXPECT_EQ(across.at(kA.Left + 1, 30), kHalf);
}

TEST_F(Family, TristanMenuBarItemIsGlassy) {
  TZVXTristanTheme t("Tristan");
  TZVXItemInfo i = Item(TVT_MENUSTRIP, IO_TOOLBARSTYLE);
  i.HoverKind = hkMouseHover;
  const TRect A{10, 10, 60, 20};  // inset: rows 11 .. 18, eight bands: m = 7, h = 3
  Surface s(100, 40);
  t.PaintButton(s.canvas(), A, i);
  EXPECT_EQ(s.at(20, 11), Grey(255));   // band 0: C2 (GradLight) at the top
  EXPECT_EQ(s.at(20, 18), kHot30);      // the last band is the fill
  // Band 3 lies beyond the fill: x = 255 + ((c1 - 255) x 15) div 9 = (152, 180, 227);
  // band 3 = x + (3 x (c1 - x)) div 7 = (169, 192, 231).
  EXPECT_EQ(s.at(20, 14), RGB(169, 192, 231));
}

TEST_F(Family, OfficeCHotButtonFollowsTheLastBar) {
  TZVXOfficeCTheme c("OfficeC");
  TZVXItemInfo i = Toolbar();
  i.HoverKind = hkMouseHover;
  const TRect item{12, 20, 40, 40};  // inset (13, 21, 39, 39)
  // Row 0 first: a wide toolbar gets its bands top to bottom.
  {
    Surface s(300, 50);
    c.PaintBackgnd(s.canvas(), kA, kA, kA, Grey(250), false, TVT_NORMALTOOLBAR);
    EXPECT_FALSE(TZVXOfficeCTheme::VerticalBarPainted());
    Surface b(300, 50);
    c.PaintButton(b.canvas(), item, i);
    EXPECT_EQ(b.at(20, 38), kAccent);     // yellow at the bottom
    EXPECT_EQ(b.at(20, 21), Grey(255));   // glow at the top
  }
  // A toolbar taller than wide: bands across, and so the hot button's.
  {
    const TRect tall{10, 0, 34, 48};
    Surface s(300, 50);
    c.PaintBackgnd(s.canvas(), tall, tall, tall, Grey(250), false, TVT_NORMALTOOLBAR);
    EXPECT_TRUE(TZVXOfficeCTheme::VerticalBarPainted());
    EXPECT_EQ(s.at(33, 10), kBase);  // dark at the right
    Surface b(300, 50);
    c.PaintButton(b.canvas(), item, i);
    EXPECT_EQ(b.at(38, 30), kAccent);
    EXPECT_EQ(b.at(13, 30), Grey(255));
  }
  // Any other background clears the flag.
  Surface p(300, 50);
  c.PaintBackgnd(p.canvas(), kA, kA, kA, Grey(250), false, PVT_POPUPMENU);
  EXPECT_FALSE(TZVXOfficeCTheme::VerticalBarPainted());
}

TEST_F(Family, Tristan2GradientRunsThroughTheArrowPart) {
  // A checked button part of a split item in a vertical bar: one gradient over
  // the inset rectangle widened by the 12-pixel arrow, the fill at the right.
  TZVXTristan2Theme t2("Tristan2");
  TZVXItemInfo i = Toolbar();
  i.Selected = true;
  i.IsVertical = true;
  i.ComboPart = cpSplitLeft;
  Surface s(100, 40);
  t2.PaintButton(s.canvas(), TRect{10, 10, 40, 30}, i);  // inset (11, 11, 39, 29); W reaches x = 51
  const COLORREF checked = RGB(216, 219, 225);  // PercentMix(highlight, PercentMix(face, window, 50), 10)
  EXPECT_EQ(ColorToRGB(t2.GetButtonColors(2).Fill), checked);
  EXPECT_EQ(s.at(50, 20), checked);
  EXPECT_EQ(s.at(11, 20), Grey(255));
  EXPECT_TRUE(s.untouched(51, 20));
  // Without the split the gradient stays in the button.
  i.ComboPart = cpNone;
  Surface n(100, 40);
  t2.PaintButton(n.canvas(), TRect{10, 10, 40, 30}, i);
  EXPECT_EQ(n.at(38, 20), checked);
  EXPECT_TRUE(n.untouched(40, 20));
}

TEST_F(Family, TristanPushedPopupCaptionInHighlightText) {
  TZVXTristanTheme t("Tristan");
  TZVXItemInfo i = Item(PVT_POPUPMENU, IO_TOOLBARSTYLE);
  i.Pushed = true;
  Surface s(100, 40);
  t.PaintCaption(s.canvas(), TRect{0, 0, 80, 20}, i, "Open", DT_SINGLELINE, false);
  EXPECT_EQ(s.canvas().Font.Color, clHighlightText);
  EXPECT_EQ(s.canvas().Brush.Style, bsSolid);
  i.ViewType = PVT_CHEVRONMENU;
  t.PaintCaption(s.canvas(), TRect{0, 0, 80, 20}, i, "Open", DT_SINGLELINE, false);
  EXPECT_EQ(s.canvas().Font.Color, t.QueryItemTextColor(i));
}

TEST_F(Family, OfficeCSpinHalvesGlowWhenHot) {
  TZVXOfficeCTheme c("OfficeC");
  TZVXItemInfo i = Toolbar();
  Surface s(60, 60);
  c.PaintEditButton(s.canvas(), TRect{10, 10, 24, 30}, i, TZVXEditBtnInfo{EBT_SPIN, EBSS_HOT});
  // Halves (10, 9, 25, 20) and (10, 20, 25, 31): yellow at the bottom, white at the top.
  EXPECT_EQ(s.at(12, 19), kAccent);
  EXPECT_EQ(s.at(12, 9), Grey(255));
  EXPECT_EQ(s.at(12, 30), kAccent);
  EXPECT_EQ(s.at(12, 20), Grey(255));
  // Pressed: from white at the bottom to amber at the top.
  Surface p(60, 60);
  c.PaintEditButton(p.canvas(), TRect{10, 10, 24, 30}, i, TZVXEditBtnInfo{EBT_SPIN, EBSS_DOWN});
  EXPECT_EQ(p.at(10, 20), kBase);               // the pushed frame
  EXPECT_EQ(p.at(12, 29), RGB(253, 248, 230));  // band 1 of 11 from white towards amber
}

TEST_F(Family, OfficeCMenuBarItems) {
  TZVXOfficeCTheme c("OfficeC");
  TZVXItemInfo i = Item(TVT_MENUSTRIP, IO_TOOLBARSTYLE);
  i.HoverKind = hkMouseHover;
  i.Pushed = true;
  Surface s(300, 50);
  c.PaintButton(s.canvas(), kA, i);
  EXPECT_EQ(s.at(50, 30), Grey(255));                    // a pushed menu-bar item is white
  EXPECT_EQ(ColorToRGB(c.GetPopupFrameColor()), s.at(kA.Left, kA.Top));  // framed like its popup
  // Not hovered: the ordinary frame and no fill.
  i.HoverKind = hkNone;
  i.Pushed = false;
  Surface n(300, 50);
  c.PaintButton(n.canvas(), kA, i);
  EXPECT_TRUE(n.untouched(50, 30));
}

// ---- Preview rows: bars, panes and the rest --------------------------------------------------------------

TEST_F(Family, OfficeKSquareToolbarBorder) {
  TZVXOfficeKTheme k("OfficeK");
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  const TRect R{0, 0, 100, 30};
  Surface s(120, 40);
  k.PaintToolbarNCArea(s.canvas(), R, t);
  EXPECT_EQ(s.at(0, 0), kFace);             // the top-left mark
  EXPECT_EQ(s.at(98, 0), kFace);            // the top-right mark
  EXPECT_EQ(s.at(99, 0), kFace);            // the last column ends in the face at the top
  EXPECT_EQ(s.at(99, 29), kGreyDark);       // the bottom-right pixel
  EXPECT_EQ(s.at(50, 29), kBarFrame);       // the bottom line
  EXPECT_EQ(s.at(0, 29), kGreyDark);        // the gradient's last row, before the line starts
  EXPECT_EQ(s.at(50, 0), Grey(255));
  // The menu bar is filled with the instance's menu-bar colour.
  t.ViewType = TVT_MENUSTRIP;
  Surface m(120, 40);
  k.PaintToolbarNCArea(m.canvas(), R, t);
  EXPECT_EQ(m.at(50, 15), kFace);
}

TEST_F(Family, OfficeKSquareBorderOfAVerticalToolbar) {
  TZVXOfficeKTheme k("OfficeK");
  TZVXToolbarInfo t;
  t.ViewType = TVT_TOOLWINDOW;
  Surface s(60, 120);
  k.PaintToolbarNCArea(s.canvas(), TRect{0, 0, 30, 100}, t);
  EXPECT_EQ(s.at(0, 50), Grey(255));      // light at the left
  EXPECT_EQ(s.at(28, 50), RGB(197, 194, 187));  // band 1 of 30 from the dark end at the right
  EXPECT_EQ(s.at(29, 50), kBarFrame);     // the right line
  EXPECT_EQ(s.at(28, 99), kBarFrame);     // the last row starts in the frame colour at the right
  for (TPoint p : {TPoint{0, 0}, TPoint{0, 98}, TPoint{0, 99}, TPoint{29, 99}}) EXPECT_EQ(s.at(p.X, p.Y), kGreyDark);
  EXPECT_TRUE(s.untouched(30, 50));
}

TEST_F(Family, OfficeCToolbarBorderAndStatusBar) {
  TZVXOfficeCTheme c("OfficeC");
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  const TRect R{0, 0, 100, 30};
  Surface s(120, 40);
  c.PaintToolbarNCArea(s.canvas(), R, t);
  const COLORREF menuBar = RGB(241, 219, 127);
  for (TPoint p : {TPoint{0, 0}, TPoint{98, 0}, TPoint{99, 29}, TPoint{0, 29}}) EXPECT_EQ(s.at(p.X, p.Y), menuBar);
  EXPECT_EQ(s.at(50, 29), RGB(229, 184, 0));  // the bottom line in the bar frame colour
  EXPECT_EQ(s.at(99, 28), RGB(229, 184, 0));  // the last column starts dark at the bottom
  t.ViewType = TVT_MENUSTRIP;
  Surface m(120, 40);
  c.PaintToolbarNCArea(m.canvas(), R, t);
  EXPECT_EQ(m.at(50, 15), menuBar);

  // Status bar body: five shading lines at the top, three at the bottom.
  Surface b(300, 50);
  c.PaintStatusBar(b.canvas(), kA, STP_BODY);
  EXPECT_EQ(b.at(50, kA.Top), RGB(231, 191, 27));   // WeightMix(base, menu bar, 200)
  EXPECT_EQ(b.at(50, kA.Top + 10), menuBar);
  EXPECT_EQ(b.at(50, kA.Bottom - 1), RGB(239, 214, 114));  // WeightMix(base, menu bar, 24)
  // The last pane's divider stands on the right edge and one pixel beyond.
  Surface p(300, 50);
  c.PaintStatusBar(p.canvas(), TRect{10, 17, 100, 42}, STP_LASTPANE);
  EXPECT_EQ(p.at(100, 30), kBase);
  EXPECT_EQ(p.at(101, 30), Grey(255));
  EXPECT_TRUE(p.untouched(100, 17 + 3));
  EXPECT_TRUE(p.untouched(50, 30));
}

TEST_F(Family, DockPanelCaptionBarDarkAtTheTop) {
  // OfficeK: Office11XP's rings (a face ring, then the panel colour), the bar reversed.
  // OfficeC: the same with the outer ring and its corner pixels in the menu-bar colour.
  TZVXOfficeKTheme k("OfficeK");
  TZVXOfficeCTheme c("OfficeC");
  TZVXDockPanelInfo d;
  d.ViewType = DPVT_NORMAL;
  d.IsVertical = true;
  d.BorderSize = TPoint{2, 2};
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  struct Case {
    TZVXOfficeKTheme* theme;
    COLORREF ring, dark;
  } cases[] = {{&k, kFace, kGreyDark}, {&c, RGB(241, 219, 127), kBase}};
  for (const Case& e : cases) {
    SCOPED_TRACE(e.theme->Name());
    Surface s(120, 80);
    s.canvas().Brush.Color = Grey(250);
    e.theme->PaintDockPanelNCArea(s.canvas(), TRect{0, 0, 100, 60}, d);
    EXPECT_EQ(s.at(0, 30), e.ring);
    EXPECT_EQ(s.at(1, 30), Grey(250));
    EXPECT_EQ(s.at(1, 1), e.ring);   // corners of the inner ring next to the bar
    EXPECT_EQ(s.at(98, 1), e.ring);
    EXPECT_EQ(s.at(50, 2), e.dark);              // dark at the top
    EXPECT_EQ(s.at(50, 2 + h - 1), Grey(255));   // light at the bar's last row, no closing line
  }
}

TEST_F(Family, OfficeKFloatingCaptionDarkAtTheTop) {
  TZVXOfficeKTheme k("OfficeK");
  TZVXWindowInfo w;
  w.ViewType = TVT_NORMALTOOLBAR;
  w.ClientWidth = 100;
  w.FrameBorderSize = TPoint{4, 4};
  w.ShowCaption = true;
  w.IsActive = true;
  w.PartsToPaint = WRP_CAPTION;
  Surface s(120, 60);
  s.canvas().Brush.Color = Grey(250);
  k.PaintFloatingBorder(s.canvas(), TRect{0, 0, 110, 60}, w);
  const TRect K = CaptionRect(w, true, false);
  EXPECT_EQ(s.at(K.Left + 5, K.Top), kGreyDark);
  EXPECT_EQ(s.at(K.Left + 5, K.Bottom - 1), Grey(255));  // no black line under the bar
  EXPECT_EQ(s.at(K.Left + 5, K.Bottom), Grey(250));      // the line in the entry brush colour
}

TEST_F(Family, OfficeKImageShade) {
  // A hovered item: the image lifted one pixel up and left over a two-step shade.
  TZVXOfficeKTheme k("OfficeK");
  TImageList list(4, 4);
  Bitmap img(4, 4);
  img.Fill(0xFF0000);  // opaque red
  list.Add(img, std::vector<bool>(16, false));
  TZVXItemInfo i = Toolbar();
  i.HoverKind = hkMouseHover;
  Surface s(40, 40);
  k.PaintImage(s.canvas(), TRect{10, 10, 14, 14}, i, &list, 0);
  EXPECT_EQ(s.at(9, 9), RGB(255, 0, 0));  // the image starts one up and left
  EXPECT_EQ(s.at(12, 12), RGB(255, 0, 0));
  // Red gives l = 28 and density 1 the factor 28 div 8 + 224 = 227 on the
  // background (18, 52, 86): once at the far corner, twice where both shades lie.
  EXPECT_EQ(s.at(14, 14), RGB(15, 46, 76));
  EXPECT_EQ(s.at(13, 13), RGB(13, 40, 67));
  EXPECT_TRUE(s.untouched(13, 9));
  EXPECT_TRUE(s.untouched(15, 15));
}

TEST_F(Family, SeparatorsAndFrames) {
  TZVXOfficeKTheme k("OfficeK");
  // A popup separator: no image-column gradient, the line ends two pixels early.
  TZVXItemInfo sep = Item(PVT_POPUPMENU);
  Surface s(300, 60);
  const TRect A{10, 20, 100, 30};
  k.PaintSeparator(s.canvas(), A, sep, true, false);
  const int y = A.Bottom / 2;
  EXPECT_TRUE(s.untouched(10, 22));
  EXPECT_EQ(s.at(20, y), ColorToRGB(k.GetSeparatorColor()));
  EXPECT_EQ(s.at(97, y), ColorToRGB(k.GetSeparatorColor()));
  EXPECT_TRUE(s.untouched(98, y));
  // A hovered frame: gradient from the fill at the bottom to white at the top.
  TZVXItemInfo f = Toolbar();
  f.HoverKind = hkMouseHover;
  Surface fr(300, 60);
  k.PaintFrame(fr.canvas(), A, f);
  EXPECT_EQ(fr.at(A.Left, A.Top), kHighlight);
  // Ten bands from the hot fill (bottom, under the frame) to white: band 1 and band 8.
  EXPECT_EQ(fr.at(50, A.Bottom - 2), RGB(199, 215, 239));
  EXPECT_EQ(fr.at(50, A.Top + 1), RGB(248, 250, 253));
}

TEST_F(Family, SpinButtons) {
  // OfficeK: the upper half fills the whole button when it is pressed; the
  // lower half only gets its frame.
  TZVXOfficeKTheme k("OfficeK");
  TZVXItemInfo i = Toolbar();
  const TZVXEditBtnInfo up{EBT_SPIN, EBSS_UP};
  Surface s(60, 60);
  k.PaintEditButton(s.canvas(), TRect{10, 10, 24, 30}, i, up);
  EXPECT_FALSE(i.Pushed);
  // R = (10, 9, 25, 31): the bottom row of R is the pushed fill.
  EXPECT_EQ(s.at(12, 30), kHalf);
  EXPECT_EQ(s.at(12, 9), kHighlight);  // the upper half's frame
  // Tristan2: each half by itself; a pressed upper half is light at the bottom.
  TZVXTristan2Theme t2("Tristan2");
  Surface t(60, 60);
  t2.PaintEditButton(t.canvas(), TRect{10, 10, 24, 30}, i, up);
  // U = (10, 9, 25, 20): eleven bands from white (row 19) to the pushed fill
  // (row 9); the frame covers rows 9 and 19.
  EXPECT_EQ(t.at(12, 19), kHighlight);
  EXPECT_EQ(t.at(12, 18), RGB(245, 248, 253));  // band 1
  EXPECT_EQ(t.at(12, 10), RGB(163, 189, 229));  // band 9
  EXPECT_TRUE(t.untouched(12, 25));             // the lower half gets no fill
}

TEST_F(Family, MenuCheckBoxes) {
  TZVXItemInfo i = Item(PVT_POPUPMENU);
  i.Selected = true;
  i.PopupMargin = 20;
  const TRect A{0, 10, 100, 32};  // box (2, 11, 20, 31)
  {
    // Tristan2, hovered: no frame, a line just right of the box, the gradient over the box.
    TZVXTristan2Theme t2("Tristan2");
    i.HoverKind = hkMouseHover;
    Surface s(120, 40);
    t2.PaintMenuItem(s.canvas(), A, i);
    const COLORREF frame = ColorToRGB(t2.GetButtonColors(6).Frame);
    EXPECT_EQ(s.at(20, 15), frame);
    EXPECT_EQ(s.at(10, 11), Grey(255));                        // the top band is white: no frame
    EXPECT_EQ(s.at(10, 30), ColorToRGB(t2.GetButtonColors(6).Fill));
  }
  {
    // OfficeC, hovered: from half-accent at the bottom to white at the top, no frame.
    TZVXOfficeCTheme c("OfficeC");
    Surface s(120, 40);
    c.PaintMenuItem(s.canvas(), A, i);
    EXPECT_EQ(s.at(10, 30), RGB(252, 247, 128));  // PercentMix(accent, window, 50)
    EXPECT_EQ(s.at(10, 11), Grey(255));
    // Unhovered: the frame, then amber at the bottom to white at the top.
    i.HoverKind = hkNone;
    Surface u(120, 40);
    c.PaintMenuItem(u.canvas(), A, i);
    EXPECT_EQ(u.at(2, 20), ColorToRGB(c.GetButtonColors(2).Frame));
    EXPECT_EQ(u.at(10, 29), kBase);
    EXPECT_EQ(u.at(10, 12), Grey(255));
  }
}

TEST_F(Family, OfficeCPageScrollButton) {
  TZVXOfficeCTheme c("OfficeC");
  Surface s(300, 50);
  c.PaintPageScrollButton(s.canvas(), kA, PSB_UP, false);
  EXPECT_EQ(s.at(kA.Left, kA.Top), kBase);   // frame GradDark
  EXPECT_EQ(s.at(kA.Left + 1, kA.Top + 1), Grey(255));
  Surface h(300, 50);
  c.PaintPageScrollButton(h.canvas(), kA, PSB_UP, true);
  EXPECT_EQ(h.at(kA.Left + 1, kA.Bottom - 2), kAccent);
  EXPECT_EQ(h.at(kA.Left + 1, kA.Top + 1), Grey(255));
}

TEST_F(Family, EmptyRectanglesPaintNothing) {
  TZVXOfficeKTheme k("OfficeK");
  TZVXTristan2Theme t2("Tristan2");
  TZVXTristanTheme t("Tristan");
  TZVXOfficeCTheme c("OfficeC");
  TZVXItemInfo i = Toolbar();
  i.Selected = true;
  i.HoverKind = hkMouseHover;
  i.IsVertical = true;
  i.ComboPart = cpSplitLeft;
  for (TZVXTheme* th : std::initializer_list<TZVXTheme*>{&k, &t2, &t, &c}) {
    Surface s(60, 60);
    for (const TRect& r : {TRect{20, 20, 20, 40}, TRect{30, 30, 10, 10}}) {
      th->PaintButton(s.canvas(), r, i);
      th->PaintFrame(s.canvas(), r, i);
      th->PaintBackgnd(s.canvas(), r, r, r, clRed, false, TVT_NORMALTOOLBAR);
      th->PaintBackgnd(s.canvas(), r, r, r, clRed, false, PVT_POPUPMENU);
      th->PaintPageScrollButton(s.canvas(), r, PSB_UP, true);
      th->PaintStatusBar(s.canvas(), r, STP_BODY);
      th->PaintStatusBar(s.canvas(), r, STP_LASTPANE);
      TZVXToolbarInfo tb;
      tb.ViewType = TVT_NORMALTOOLBAR;
      th->PaintToolbarNCArea(s.canvas(), r, tb);
      TZVXItemInfo e = i;
      th->PaintEditButton(s.canvas(), r, e, TZVXEditBtnInfo{EBT_SPIN, EBSS_UP | EBSS_HOT});
    }
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) ASSERT_TRUE(s.untouched(x, y)) << th->Name() << " " << x << "," << y;
  }
}

TEST_F(Family, RegisteredUnderTheirNames) {
  for (const char* name : {"OfficeK", "Tristan2", "Tristan", "OfficeC"}) {
    EXPECT_TRUE(IsThemeRegistered(name)) << name;
    TZVXTheme* th = AcquireTheme(name);
    ASSERT_NE(th, nullptr) << name;
    EXPECT_EQ(th->Name(), name);
    ReleaseTheme(th);
  }
}

}  // namespace
