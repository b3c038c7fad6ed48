// SPDX-License-Identifier: MIT
// Office11XP, NewOfficeAdaptive, NewOffice and Whidbey: their colour schemes,
// the independence of each class's unit-wide colours, the queries that
// differ from the family's reference theme, and pixel facts worked out by
// hand from each theme's stated rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/Canvas.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/ZVXThemeList.h"
#include "themes/office11/ZVXNewOfficeAdaptiveTheme.h"
#include "themes/office11/ZVXNewOfficeTheme.h"
#include "themes/office11/ZVXOffice11AdaptiveTheme.h"
#include "themes/office11/ZVXOffice11XPTheme.h"
#include "themes/office11/ZVXWhidbeyTheme.h"

using namespace zvx;
using zvx::testing::Surface;

namespace {

// Button face (236, 233, 216), window white, shadow grey 128, highlight (49, 106, 197).
Environment FamilyEnvironment() {
  Environment e = Environment::Classic();
  e.sysColors[COLOR_BTNFACE] = RGB(236, 233, 216);
  e.sysColors[COLOR_WINDOW] = RGB(255, 255, 255);
  e.sysColors[COLOR_BTNSHADOW] = RGB(128, 128, 128);
  e.sysColors[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
  e.sysColors[COLOR_HIGHLIGHT] = RGB(49, 106, 197);
  e.sysColors[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
  e.sysColors[COLOR_BTNTEXT] = RGB(0, 0, 0);
  e.sysColors[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
  e.sysColors[COLOR_MENUTEXT] = RGB(0, 0, 0);
  e.sysColors[COLOR_GRAYTEXT] = RGB(128, 128, 128);
  e.sysColors[COLOR_GRADIENTACTIVECAPTION] = RGB(166, 202, 240);
  e.bitsPerPixel = 32;
  return e;
}

COLORREF Rgb(TColor c) { return ColorToRGB(c) & 0xFFFFFF; }

class Office11FamilyA : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllThemes();
    savedEnv = CurrentEnvironment();
    savedStyles = VisualStylesActive;
    savedLow = LowColorDisplay;
    savedWhite = WhiteButtonFace;
    SetEnvironment(FamilyEnvironment());
    VisualStylesActive = false;
    LowColorDisplay = false;
    WhiteButtonFace = false;
  }
  void TearDown() override {
    VisualStylesActive = savedStyles;
    LowColorDisplay = savedLow;
    WhiteButtonFace = savedWhite;
    SetEnvironment(savedEnv);
  }
  static TZVXItemInfo Item(int32_t viewType, int32_t options = IO_TOOLBARSTYLE) {
    TZVXItemInfo i;
    i.ViewType = viewType;
    i.ItemOptions = options;
    i.Enabled = true;
    return i;
  }

  Environment savedEnv;
  bool savedStyles = false, savedLow = false, savedWhite = false;
};

// ---- Registration ---------------------------------------------------------------------

TEST_F(Office11FamilyA, AllFourAreRegisteredUnderTheirNames) {
  for (const char* name : {"Office11XP", "NewOfficeAdaptive", "NewOffice", "Whidbey"})
    EXPECT_TRUE(IsThemeRegistered(name)) << name;
}

// ---- Colour schemes ----------------------------------------------------------------------

TEST_F(Office11FamilyA, Office11XPLooksTheSameWithOrWithoutVisualStyles) {
  TZVXOffice11XPTheme off("Office11XP");
  const TZVXOffice11UnitColors a = TZVXOffice11XPTheme::ClassUnitColors();
  const TColor toolbar = off.GetToolbarColor(), popup = off.GetPopupColor(), bar = off.GetMenuBarColor();
  const TZVXOffice11StateColors hot = off.GetButtonColors(4);
  VisualStylesActive = true;
  off.SetupColorCache();
  const TZVXOffice11UnitColors& b = TZVXOffice11XPTheme::ClassUnitColors();
  EXPECT_EQ(a.GradDark, b.GradDark);
  EXPECT_EQ(a.GradLight, b.GradLight);
  EXPECT_EQ(a.BarFrameColor, b.BarFrameColor);
  EXPECT_EQ(toolbar, off.GetToolbarColor());
  EXPECT_EQ(popup, off.GetPopupColor());
  EXPECT_EQ(bar, off.GetMenuBarColor());
  EXPECT_EQ(hot.Fill, off.GetButtonColors(4).Fill);
  EXPECT_EQ(hot.Frame, off.GetButtonColors(4).Frame);
}

TEST_F(Office11FamilyA, Office11XPFixedSchemeValues) {
  TZVXOffice11XPTheme t("Office11XP");
  const TZVXOffice11UnitColors& u = TZVXOffice11XPTheme::ClassUnitColors();
  EXPECT_EQ(Rgb(u.GradDark), Rgb(WeightMixNearest(clBtnShadow, clBtnFace, 48)));
  EXPECT_EQ(Rgb(u.GradLight), RGB(255, 255, 255));
  EXPECT_EQ(Rgb(u.BarFrameColor), Rgb(WeightMixNearest(clBtnShadow, u.GradDark, 64)));
  EXPECT_EQ(t.GetMenuBarColor(), RGB(236, 233, 216));  // the button face, as a plain colour
  EXPECT_EQ(t.GetPopupColor(), RGB(255, 255, 255));    // the window colour
  EXPECT_EQ(t.GetToolbarColor(), RGB(255, 255, 255));
  // The active floating toolbar's caption is the shadow grey.
  EXPECT_EQ(t.GetToolbarWindowColors(true).CaptionFill, RGB(128, 128, 128));
  EXPECT_EQ(t.GetPanelWindowColors(true).CaptionFill, RGB(236, 233, 216));
}

TEST_F(Office11FamilyA, NewOfficeShiftsTheButtonFaceDarkerByTheLuminanceGap) {
  TZVXNewOfficeTheme t("NewOffice");
  const TZVXOffice11UnitColors& u = TZVXNewOfficeTheme::ClassUnitColors();
  const TColor face = RGB(236, 233, 216), light = RGB(245, 244, 242);
  const int a = ColorLuma(face), b = ColorLuma(light);
  ASSERT_LT(b - a, 30);
  EXPECT_EQ(Rgb(u.GradDark), Rgb(ShiftColor(face, a - b)));
  const COLORREF d = Rgb(u.GradDark);
  EXPECT_LT(GetRValue(d), 236);
  EXPECT_LT(GetGValue(d), 233);
  EXPECT_LT(GetBValue(d), 216);
  EXPECT_EQ(Rgb(u.GradLight), RGB(245, 244, 242));
  EXPECT_EQ(Rgb(u.BarFrameColor), RGB(219, 216, 209));
  // The menu bar and toolbars take the dark end; both separator colours agree.
  EXPECT_EQ(t.GetMenuBarColor(), d);
  EXPECT_EQ(t.GetToolbarColor(), d);
  EXPECT_EQ(t.GetBarSeparatorColor(), t.GetSeparatorColor());
  // The hot popup line is the hot button.
  EXPECT_EQ(t.GetMenuItemColors(2).Fill, t.GetButtonColors(4).Fill);
  EXPECT_EQ(t.GetMenuItemColors(2).Frame, t.GetButtonColors(4).Frame);
}

TEST_F(Office11FamilyA, WhidbeyExchangesADarkWindowColourBeforeTheShift) {
  Environment e = FamilyEnvironment();
  e.sysColors[COLOR_WINDOW] = RGB(40, 40, 40);
  e.sysColors[COLOR_BTNFACE] = RGB(200, 200, 200);
  SetEnvironment(e);
  TZVXWhidbeyTheme t("Whidbey");
  const TZVXOffice11UnitColors& u = TZVXWhidbeyTheme::ClassUnitColors();
  const int a = ColorLuma(RGB(200, 200, 200)), b = ColorLuma(RGB(40, 40, 40));
  // The window colour becomes the dark end; the gap (b - a) is negative, so
  // the shift applies, and with a dark dark end it moves the light end.
  EXPECT_EQ(Rgb(u.GradDark), RGB(40, 40, 40));
  EXPECT_EQ(Rgb(u.GradLight), Rgb(ShiftColor(RGB(200, 200, 200), a - b)));
  EXPECT_EQ(t.GetToolbarColor(), Rgb(PercentMix(u.GradDark, u.GradLight, 50)));
  EXPECT_EQ(t.GetMenuBarColor(), t.GetToolbarColor());
}

TEST_F(Office11FamilyA, WhidbeyKeepsToolbarAndPopupSeparatorsApart) {
  TZVXWhidbeyTheme t("Whidbey");
  EXPECT_EQ(t.GetBarSeparatorColor(), Rgb(PercentMix(clBtnShadow, clWindow, 70)));
  TColor popup = PercentMix(clBtnShadow, clWindow, 70);
  EnsureContrast(popup, t.GetPopupColor(), 50);
  EXPECT_EQ(t.GetSeparatorColor(), Rgb(popup));
  // Disabled text is the plain mix of text and light end, with no contrast step.
  const TZVXOffice11UnitColors& u = TZVXWhidbeyTheme::ClassUnitColors();
  EXPECT_EQ(t.GetButtonColors(1).Text, Rgb(PercentMix(clBtnText, u.GradLight, 50)));
  EXPECT_EQ(t.GetMenuItemColors(1).Text, t.GetButtonColors(1).Text);
}

TEST_F(Office11FamilyA, NewOfficeAdaptivePullsFarApartCaptionEndsTogether) {
  Environment e = FamilyEnvironment();
  e.sysColors[COLOR_GRADIENTACTIVECAPTION] = RGB(0, 0, 128);  // far darker than the light end
  SetEnvironment(e);
  VisualStylesActive = true;
  const TColor dark0 = RGB(0, 0, 128);
  const TColor light0 = WeightMixNearest(clHighlight, clWhite, 8);
  ASSERT_GT(ColorLuma(light0) - ColorLuma(dark0), 40);
  TZVXNewOfficeAdaptiveTheme t("NewOfficeAdaptive");
  const TZVXOffice11UnitColors& u = TZVXNewOfficeAdaptiveTheme::ClassUnitColors();
  const TColor dark = PercentMix(dark0, light0, 80), light = PercentMix(dark0, light0, 20);
  EXPECT_EQ(Rgb(u.GradDark), Rgb(dark));
  EXPECT_EQ(Rgb(u.GradLight), Rgb(light));
  EXPECT_EQ(Rgb(u.GripShine), Rgb(dark));  // the grip's light dot colour is the new dark end
  EXPECT_EQ(Rgb(u.GripDark), Rgb(PercentMix(dark, clBlack, 50)));
  EXPECT_EQ(Rgb(u.BarFrameColor), Rgb(PercentMix(dark, light, 50)));
  // An open item is filled like the bar frame.
  EXPECT_EQ(t.GetButtonColors(7).Fill, Rgb(u.BarFrameColor));
  TColor frame = PercentMix(clBtnText, clHighlight, 50);
  EnsureContrast(frame, t.GetPopupColor(), 100);
  EXPECT_EQ(t.GetPopupFrameColor(), Rgb(frame));
}

TEST_F(Office11FamilyA, EachClassKeepsItsOwnUnitColours) {
  TZVXOffice11AdaptiveTheme ref("Office11Adaptive");
  TZVXOffice11XPTheme xp("Office11XP");
  TZVXNewOfficeAdaptiveTheme noa("NewOfficeAdaptive");
  TZVXNewOfficeTheme no("NewOffice");
  TZVXWhidbeyTheme wh("Whidbey");
  TZVXOffice11AdaptiveTheme* themes[] = {&ref, &xp, &noa, &no, &wh};
  const TZVXOffice11UnitColors* sets[] = {&TZVXOffice11AdaptiveTheme::ClassUnitColors(),
                                          &TZVXOffice11XPTheme::ClassUnitColors(),
                                          &TZVXNewOfficeAdaptiveTheme::ClassUnitColors(),
                                          &TZVXNewOfficeTheme::ClassUnitColors(),
                                          &TZVXWhidbeyTheme::ClassUnitColors()};
  const TColor xpMenuBar = xp.GetMenuBarColor();

  // With the visual styles switched on (which changes no system colour and
  // sends no notification), one class at a time rebuilds: every other
  // class's set must keep the values its own last rebuild gave it.
  VisualStylesActive = true;
  for (int k = 0; k < 5; ++k) {
    TZVXOffice11UnitColors before[5];
    for (int i = 0; i < 5; ++i) before[i] = *sets[i];
    themes[k]->SetupColorCache();
    for (int i = 0; i < 5; ++i) {
      if (i == k) continue;
      EXPECT_EQ(sets[i]->GradDark, before[i].GradDark) << "class " << i << " after rebuilding " << k;
      EXPECT_EQ(sets[i]->GradLight, before[i].GradLight) << i << " " << k;
      EXPECT_EQ(sets[i]->GripLight, before[i].GripLight) << i << " " << k;
      EXPECT_EQ(sets[i]->GripDark, before[i].GripDark) << i << " " << k;
      EXPECT_EQ(sets[i]->GripShine, before[i].GripShine) << i << " " << k;
      EXPECT_EQ(sets[i]->BarFrameColor, before[i].BarFrameColor) << i << " " << k;
      EXPECT_EQ(sets[i]->MenuBarColor, before[i].MenuBarColor) << i << " " << k;
    }
  }
  // The rebuilt reference set took the visual style's caption colour; the
  // fixed schemes did not move.
  EXPECT_EQ(sets[0]->GradDark, clGradientActiveCaption);
  EXPECT_EQ(Rgb(sets[1]->GradDark), Rgb(WeightMixNearest(clBtnShadow, clBtnFace, 48)));
  EXPECT_EQ(Rgb(sets[3]->GradLight), RGB(245, 244, 242));
  EXPECT_EQ(xp.GetMenuBarColor(), xpMenuBar);
  // Five distinct sets.
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j) EXPECT_NE(sets[i], sets[j]);
}

// ---- Queries ---------------------------------------------------------------------------------

TEST_F(Office11FamilyA, StatusPaneMarginsAndMenuBarColour) {
  TZVXOffice11XPTheme xp("Office11XP");
  TZVXNewOfficeAdaptiveTheme noa("NewOfficeAdaptive");
  TZVXNewOfficeTheme no("NewOffice");
  TZVXWhidbeyTheme wh("Whidbey");
  struct Case {
    TZVXOffice11AdaptiveTheme* theme;
    TZVXMargins pane;
  } cases[] = {{&xp, {3, 3, 1, 1}}, {&noa, {1, 3, 1, 1}}, {&no, {3, 3, 1, 1}}, {&wh, {3, 3, 1, 1}}};
  for (const Case& c : cases) {
    TZVXMargins m{};
    c.theme->QueryMargins(MID_STATUS_PANE, m);
    EXPECT_EQ(m, c.pane) << c.theme->Name();
    c.theme->QueryMargins(MID_TOOLBAR_BUTTON, m);
    EXPECT_EQ(m, (TZVXMargins{2, 2, 2, 2})) << c.theme->Name();
    // Metrics, borders and shadow are the reference theme's.
    EXPECT_EQ(c.theme->QueryIntegerMetric(IMT_TOOLBAR_SEPARATOR_SIZE), -1);
    EXPECT_EQ(c.theme->QueryIntegerMetric(IMT_EDIT_BUTTON_WIDTH), 14);
    EXPECT_EQ(c.theme->QueryIntegerMetric(IMT_SPLIT_ARROW_WIDTH), 12);
    EXPECT_TRUE(c.theme->QueryBooleanMetric(BMT_THEME_PAINTS_DOCK));
    EXPECT_FALSE(c.theme->QueryBooleanMetric(-5));
    EXPECT_EQ(c.theme->QueryPopupShadowType(), PSH_EXCLUDEPARENT);
    TPoint border;
    c.theme->QueryViewBorder(PVT_POPUPMENU, border);
    EXPECT_EQ(border.X, 1);
    EXPECT_EQ(border.Y, 2);
  }
  EXPECT_EQ(xp.QueryViewColor(TVT_MENUSTRIP), RGB(236, 233, 216));
  EXPECT_EQ(no.QueryViewColor(TVT_MENUSTRIP), no.GetMenuBarColor());
  EXPECT_EQ(wh.QueryViewColor(TVT_MENUSTRIP), wh.GetMenuBarColor());
  EXPECT_EQ(xp.QueryViewColor(TVT_NORMALTOOLBAR), xp.GetToolbarColor());
}

// ---- Pixels --------------------------------------------------------------------------------

COLORREF At(Surface& s, int x, int y) { return s.at(x, y); }

TEST_F(Office11FamilyA, NewOfficeSizeGripOfTenByTwentyHasNineLinesStartingWithFace) {
  TZVXNewOfficeTheme t("NewOffice");
  Surface s(40, 40);
  const TRect R{10, 5, 20, 25};  // 10 wide, 20 high: e = 10
  t.PaintStatusBar(s.canvas(), R, STP_GRIP);
  // Line k starts at (R.Right - 1 - k, R.Bottom - 1): the bottom row holds
  // one pixel of every line, in the order F, S, H, F, S, H, F, S, H.
  const COLORREF F = RGB(236, 233, 216), S = RGB(128, 128, 128), H = RGB(255, 255, 255);
  const COLORREF expected[9] = {F, S, H, F, S, H, F, S, H};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(At(s, R.Right - 1 - k, R.Bottom - 1), expected[k]) << "line " << k;
  EXPECT_TRUE(s.untouched(R.Right - 10, R.Bottom - 1));  // no tenth line
  // Each line rises to the right: line 4 also passes (R.Right - 1, R.Bottom - 5).
  EXPECT_EQ(At(s, R.Right - 1, R.Bottom - 5), S);
  EXPECT_TRUE(s.untouched(R.Right - 1, R.Bottom - 10));
}

TEST_F(Office11FamilyA, BlankSeparatorsPaintNothingInEitherOrientation) {
  TZVXNewOfficeTheme no("NewOffice");
  TZVXNewOfficeAdaptiveTheme noa("NewOfficeAdaptive");
  TZVXWhidbeyTheme wh("Whidbey");
  for (TZVXOffice11AdaptiveTheme* t : {static_cast<TZVXOffice11AdaptiveTheme*>(&no),
                                       static_cast<TZVXOffice11AdaptiveTheme*>(&noa),
                                       static_cast<TZVXOffice11AdaptiveTheme*>(&wh)}) {
    for (int32_t vt : {TVT_NORMALTOOLBAR, PVT_POPUPMENU}) {
      for (bool horizontal : {false, true}) {
        Surface s(40, 40);
        TZVXItemInfo i = Item(vt, vt == PVT_POPUPMENU ? 0 : IO_TOOLBARSTYLE);
        i.Enabled = false;
        t->PaintSeparator(s.canvas(), TRect{0, 0, 30, 20}, i, horizontal, false);
        int changed = 0;
        for (int y = 0; y < 40; ++y)
          for (int x = 0; x < 40; ++x) changed += !s.untouched(x, y);
        EXPECT_EQ(changed, 0) << t->Name() << " view " << vt << " horizontal " << horizontal;
      }
    }
  }
}

TEST_F(Office11FamilyA, NewOfficeAdaptiveCheckedButtonIsOrangeWhateverTheScheme) {
  for (COLORREF face : {RGB(236, 233, 216), RGB(60, 60, 90)}) {
    Environment e = FamilyEnvironment();
    e.sysColors[COLOR_BTNFACE] = face;
    e.sysColors[COLOR_HIGHLIGHT] = RGB(200, 30, 30);
    SetEnvironment(e);
    TZVXNewOfficeAdaptiveTheme t("NewOfficeAdaptive");
    Surface s(30, 30);
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR);
    i.Selected = true;
    const TRect R{2, 3, 24, 25};
    t.PaintButton(s.canvas(), R, i);
    // Inside the frame: a vertical gradient, light orange at the bottom and
    // dark orange at the top.
    EXPECT_EQ(At(s, 10, R.Bottom - 2), RGB(255, 224, 128));
    EXPECT_EQ(At(s, 10, R.Top + 1), RGB(232, 144, 32));
    // The frame is the checked state's: the highlight.
    EXPECT_EQ(At(s, R.Left, 10), RGB(200, 30, 30));
  }
}

TEST_F(Office11FamilyA, WhidbeyHoveredMenuBarItemGetsTheGradientUnlessSelected) {
  TZVXWhidbeyTheme t("Whidbey");
  const TZVXOffice11UnitColors& u = TZVXWhidbeyTheme::ClassUnitColors();
  const TRect R{0, 0, 20, 18};
  {
    Surface s(24, 24);
    TZVXItemInfo i = Item(TVT_MENUSTRIP);
    i.HoverKind = hkMouseHover;
    t.PaintButton(s.canvas(), R, i);
    EXPECT_EQ(At(s, 5, R.Bottom - 2), Rgb(u.GradDark));   // bottom band: the first colour
    EXPECT_EQ(At(s, 5, R.Top + 1), Rgb(u.GradLight));     // top band: the second
  }
  {
    Surface s(24, 24);
    TZVXItemInfo i = Item(TVT_MENUSTRIP);
    i.HoverKind = hkMouseHover;
    i.Selected = true;
    t.PaintButton(s.canvas(), R, i);
    const COLORREF fill = t.GetButtonColors(6).Fill;  // checked hot
    EXPECT_EQ(At(s, 5, R.Bottom - 2), fill);
    EXPECT_EQ(At(s, 5, R.Top + 1), fill);
  }
}

TEST_F(Office11FamilyA, Office11XPToolbarGradientStaysInsideItsArea) {
  TZVXOffice11XPTheme t("Office11XP");
  const TZVXOffice11UnitColors& u = TZVXOffice11XPTheme::ClassUnitColors();
  Surface s(60, 30);
  const TRect A{5, 5, 55, 20};  // wider than high: bands are rows
  t.PaintBackgnd(s.canvas(), TRect{}, A, A, clBtnFace, false, TVT_NORMALTOOLBAR);
  EXPECT_EQ(At(s, 20, A.Bottom - 1), Rgb(u.GradDark));  // dark at the bottom row
  EXPECT_EQ(At(s, 20, A.Top), RGB(255, 255, 255));      // light at the top
  EXPECT_TRUE(s.untouched(20, A.Bottom));               // no band beyond the area

  // An embedded toolbar is solid and has no image-column strip.
  Surface e(60, 30);
  t.PaintBackgnd(e.canvas(), TRect{}, A, A, RGB(10, 20, 30), false, TVT_NORMALTOOLBAR | TVT_EMBEDDED);
  EXPECT_EQ(At(e, A.Left, 10), RGB(10, 20, 30));
  EXPECT_EQ(At(e, A.Right - 1, 10), RGB(10, 20, 30));
}

TEST_F(Office11FamilyA, PopupBackgroundHasTheImageColumnStrip) {
  TZVXOffice11XPTheme xp("Office11XP");
  TZVXNewOfficeTheme no("NewOffice");
  const TRect A{4, 2, 60, 30};
  {
    Surface s(70, 40);
    xp.PaintBackgnd(s.canvas(), TRect{}, A, A, RGB(250, 250, 250), false, PVT_POPUPMENU);
    const TZVXOffice11UnitColors& u = TZVXOffice11XPTheme::ClassUnitColors();
    EXPECT_EQ(At(s, A.Left, 10), RGB(255, 255, 255));         // light at the left
    EXPECT_EQ(At(s, A.Left + 23, 10), Rgb(u.GradDark));        // dark at the strip's right
    EXPECT_EQ(At(s, A.Left + 24, 10), RGB(250, 250, 250));     // then the solid colour
  }
  {
    // NewOffice: a popup whose dock rectangle is not the area gets a
    // horizontal gradient, light at the right and dark at the left, under
    // the strip.
    Surface s(70, 40);
    no.PaintBackgnd(s.canvas(), TRect{0, 0, 1, 1}, A, A, RGB(250, 250, 250), false, PVT_POPUPMENU);
    const TZVXOffice11UnitColors& u = TZVXNewOfficeTheme::ClassUnitColors();
    EXPECT_EQ(At(s, A.Right - 1, 10), Rgb(u.GradLight));
    EXPECT_EQ(At(s, A.Left + 23, 10), Rgb(u.GradDark));
    // With the dock rectangle equal to the area the colour is solid.
    Surface f(70, 40);
    no.PaintBackgnd(f.canvas(), A, A, A, RGB(250, 250, 250), false, PVT_POPUPMENU);
    EXPECT_EQ(At(f, A.Right - 1, 10), RGB(250, 250, 250));
  }
}

TEST_F(Office11FamilyA, DockGradientsRunFromLightAtTheRight) {
  TZVXNewOfficeAdaptiveTheme noa("NewOfficeAdaptive");
  TZVXWhidbeyTheme wh("Whidbey");
  TZVXOffice11XPTheme xp("Office11XP");
  const TRect P{3, 3, 43, 13};
  {
    Surface s(50, 20);
    noa.PaintDock(s.canvas(), P, P, 0);
    const TZVXOffice11UnitColors& u = TZVXNewOfficeAdaptiveTheme::ClassUnitColors();
    EXPECT_EQ(At(s, P.Right - 1, 5), Rgb(u.GradLight));
    EXPECT_EQ(At(s, P.Left, 5), Rgb(u.GradDark));
    EXPECT_TRUE(s.untouched(P.Left - 1, 5));
  }
  {
    Surface s(50, 20);
    wh.PaintDock(s.canvas(), P, P, 0);
    EXPECT_EQ(At(s, P.Right - 1, 5), Rgb(TZVXWhidbeyTheme::ClassUnitColors().GradLight));
    EXPECT_EQ(At(s, P.Left, 5), RGB(236, 233, 216));  // the button face
  }
  {
    Surface s(50, 20);
    xp.PaintDock(s.canvas(), P, P, 0);
    EXPECT_EQ(At(s, P.Left, 5), RGB(236, 233, 216));
    EXPECT_TRUE(s.untouched(P.Left - 1, P.Top - 1));  // no ring outside
  }
}

TEST_F(Office11FamilyA, Office11XPStatusBarIsRaised) {
  TZVXOffice11XPTheme t("Office11XP");
  Surface s(60, 40);
  const TRect R{0, 5, 50, 30};
  t.PaintStatusBar(s.canvas(), R, STP_BODY);
  const struct {
    int y, w;
  } rows[] = {{R.Top, 200}, {R.Top + 1, 128}, {R.Top + 4, 12}, {R.Bottom - 3, 8}, {R.Bottom - 1, 24}};
  for (const auto& r : rows) EXPECT_EQ(At(s, 25, r.y), Rgb(WeightMixNearest(clBtnShadow, clBtnFace, r.w))) << r.y;
  EXPECT_EQ(At(s, 25, R.Top + 10), RGB(236, 233, 216));

  // The divider after the last pane stands just beyond it.
  Surface p(60, 40);
  const TRect L{5, 5, 40, 30};
  t.PaintStatusBar(p.canvas(), L, STP_LASTPANE);
  EXPECT_EQ(At(p, L.Right, L.Top + 4), RGB(128, 128, 128));
  EXPECT_EQ(At(p, L.Right + 1, L.Top + 5), RGB(255, 255, 255));
  EXPECT_TRUE(p.untouched(L.Right, L.Top + 3));
  // A normal pane's divider sits three pixels inside.
  Surface q(60, 40);
  t.PaintStatusBar(q.canvas(), L, STP_PANE);
  EXPECT_EQ(At(q, L.Right - 3, L.Top + 10), RGB(128, 128, 128));
  EXPECT_EQ(At(q, L.Right - 2, L.Top + 10), RGB(255, 255, 255));
}

TEST_F(Office11FamilyA, Office11XPFrameFillsOnlyHoveredItems) {
  TZVXOffice11XPTheme t("Office11XP");
  const TRect R{2, 2, 20, 16};
  {
    Surface s(24, 20);
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR);
    i.Selected = true;  // checked, not hovered: frame only
    t.PaintFrame(s.canvas(), R, i);
    EXPECT_EQ(At(s, R.Left, 8), RGB(49, 106, 197));
    EXPECT_TRUE(s.untouched(10, 8));
  }
  {
    Surface s(24, 20);
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR);
    i.HoverKind = hkMouseHover;
    t.PaintFrame(s.canvas(), R, i);
    EXPECT_EQ(At(s, 10, 8), t.GetButtonColors(4).Fill);
    EXPECT_EQ(At(s, R.Left, 8), t.GetButtonColors(4).Frame);
  }
}

TEST_F(Office11FamilyA, NewOfficeHorizontalToolbarHasASquareBorder) {
  TZVXNewOfficeTheme t("NewOffice");
  const TZVXOffice11UnitColors& u = TZVXNewOfficeTheme::ClassUnitColors();
  Surface s(70, 30);
  const TRect R{0, 0, 60, 26};
  TZVXToolbarInfo info;
  info.ViewType = TVT_NORMALTOOLBAR;
  t.PaintToolbarNCArea(s.canvas(), R, info);
  const COLORREF dark = Rgb(u.GradDark);
  EXPECT_EQ(At(s, R.Left, R.Top), dark);
  EXPECT_EQ(At(s, R.Right - 2, R.Top), dark);
  EXPECT_EQ(At(s, R.Right - 1, R.Bottom - 1), dark);
  EXPECT_EQ(At(s, R.Left + 1, R.Bottom - 1), RGB(219, 216, 209));   // the shadow line
  EXPECT_EQ(At(s, R.Right - 2, R.Bottom - 1), RGB(219, 216, 209));
  EXPECT_EQ(At(s, R.Right - 1, R.Bottom - 2), RGB(219, 216, 209));  // last column: bar frame at the bottom
  EXPECT_EQ(At(s, R.Right - 1, R.Top), dark);                         // ... to the dark end at the top
  EXPECT_EQ(At(s, 30, R.Top), Rgb(u.GradLight));                      // the body: light at the top
  EXPECT_EQ(At(s, R.Left, R.Bottom - 1), dark);                       // ... dark at the bottom
}

TEST_F(Office11FamilyA, SpinButtonRestoresTheCallersPushedFlag) {
  TZVXNewOfficeTheme no("NewOffice");
  TZVXWhidbeyTheme wh("Whidbey");
  for (TZVXOffice11AdaptiveTheme* t :
       {static_cast<TZVXOffice11AdaptiveTheme*>(&no), static_cast<TZVXOffice11AdaptiveTheme*>(&wh)}) {
    Surface s(30, 30);
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR);
    i.Pushed = true;
    TZVXEditBtnInfo b;
    b.ButtonType = EBT_SPIN;
    b.ButtonState = EBSS_DOWN;
    t->PaintEditButton(s.canvas(), TRect{5, 5, 19, 25}, i, b);
    EXPECT_TRUE(i.Pushed) << t->Name();
    // The lower half is pressed: its inside is the pushed fill.
    EXPECT_EQ(At(s, 8, 22), t->GetButtonColors(3).Fill) << t->Name();
    // The upper half is not: a light frame with the item's colour inside.
    EXPECT_NE(At(s, 8, 8), t->GetButtonColors(3).Fill) << t->Name();
  }
}

}  // namespace
