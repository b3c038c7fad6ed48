// SPDX-License-Identifier: MIT
// The classic relatives of the Default theme (Stripes, Monai, MonaiXP, Roma,
// Aluminum): query tables, worked colour values, virtual dispatch between
// operations, per-class resources, and pixel facts derived from the themes'
// stated drawing rules.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "OfficeTestSupport.h"
#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"
#include "themes/ZVXThemeList.h"
#include "themes/classic/ZVXAluminumTheme.h"
#include "themes/classic/ZVXClassicShared.h"
#include "themes/classic/ZVXMonaiTheme.h"
#include "themes/classic/ZVXMonaiXPTheme.h"
#include "themes/classic/ZVXRomaTheme.h"
#include "themes/classic/ZVXStripesTheme.h"

using namespace zvx;
using namespace zvx::testing;

namespace {

// Builds the five classic themes, asks them for metrics and colours, and paints them onto
// marker-filled surfaces whose pixels are then compared with worked values. The inherited set-up
// swaps the global environment and display flags and the inherited tear-down puts them back, so a
// test may install another scheme without restoring it. Glyph lists, dot patterns and instance
// counts are shared per theme class, so a theme left alive by one test can be seen by the next.
class ClassicVariants : public WorkedSchemeTest {
 protected:
  // The base goes first so that the worked scheme is current when the themes are registered. This
  // happens before each test, so registering the same names repeatedly in one process has to be
  // harmless.
  void SetUp() override {
    WorkedSchemeTest::SetUp();
    RegisterAllThemes();
  }
};

COLORREF Rgb(int r, int g, int b) { return RGB(r, g, b); }

// ---- Registration ---------------------------------------------------------------------------------

TEST_F(ClassicVariants, TheFiveAreRegisteredUnderTheirNames) {
  for (const char* name : {"Stripes", "Monai", "MonaiXP", "Roma", "Aluminum"}) {
    ASSERT_TRUE(IsThemeRegistered(name)) << name;
    TZVXTheme* t = AcquireTheme(name);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Name(), name);
    EXPECT_NE(dynamic_cast<TZVXDefaultTheme*>(t), nullptr) << name << " derives from the Default theme";
    // Pairs with AcquireTheme. A reference kept here could leave an instance alive and upset the
    // instance counts checked in EachClassKeepsItsOwnResources.
    ReleaseTheme(t);
  }
}

// ---- Query tables ---------------------------------------------------------------------------------

TEST_F(ClassicVariants, StripesFamilyQueries) {
  // The four themes share the base TZVXStripesPattern, so one table and one loop cover them.
  // Aluminum is not held through that base and has its own query test.
  std::vector<std::unique_ptr<TZVXStripesPattern>> themes;
  themes.push_back(std::make_unique<TZVXStripesTheme>("Stripes"));
  themes.push_back(std::make_unique<TZVXMonaiTheme>("Monai"));
  themes.push_back(std::make_unique<TZVXMonaiXPTheme>("MonaiXP"));
  themes.push_back(std::make_unique<TZVXRomaTheme>("Roma"));
  // The answer -1 appears twice: for the menu separator size, which is a known id, and for 99,
  // which stands for ids outside the table. A caller cannot tell the two apart by the value.
  const struct { int32_t id, value; } metrics[] = {
      {IMT_SPLIT_ARROW_WIDTH, 12}, {IMT_DROPDOWN_ARROW_WIDTH, 8}, {IMT_DROPDOWN_ARROW_MARGIN, 3},
      {IMT_MENU_IMAGE_TEXT_GAP, 1}, {IMT_MENU_CAPTION_LEFT, 2}, {IMT_MENU_CAPTION_RIGHT, 2},
      {IMT_MENU_SEPARATOR_SIZE, -1}, {IMT_RESERVED_36, 1}, {IMT_RESERVED_37, 2},
      {IMT_TOOLBAR_SEPARATOR_SIZE, 6}, {IMT_EDIT_FRAME_WIDTH, 2}, {IMT_EDIT_TEXT_MARGIN_H, 2},
      {IMT_EDIT_TEXT_MARGIN_V, 1}, {IMT_EDIT_BUTTON_WIDTH, 14}, {IMT_EDIT_MENU_RIGHT_INDENT, 0}, {99, -1}};
  for (auto& t : themes) {
    // Names the theme in each failure message, since the same checks run four times.
    SCOPED_TRACE(t->Name());
    for (const auto& m : metrics) EXPECT_EQ(t->QueryIntegerMetric(m.id), m.value) << m.id;
    for (int id = 0; id <= 8; ++id) EXPECT_FALSE(t->QueryBooleanMetric(id));
    EXPECT_EQ(t->QueryPopupShadowType(), PSH_OWN);
    TPoint b;
    t->QueryViewBorder(PVT_LISTBOX, b);
    EXPECT_EQ(b, (TPoint{2, 2}));
    t->QueryViewBorder(PVT_POPUPMENU, b);
    EXPECT_EQ(b, (TPoint{3, 3}));
    TZVXMargins m;
    t->QueryMargins(MID_MENU_ITEM, m);
    EXPECT_EQ(m, (TZVXMargins{0, 0, 2, 2}));
    // Inherited: the image moves with a pushed item.
    TZVXItemInfo item = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
    item.Pushed = true;
    Surface surface(4, 4);
    EXPECT_EQ(t->QueryImageOffset(surface.canvas(), item, nullptr), (TPoint{1, 1}));
  }
}

TEST_F(ClassicVariants, StripesColoursAndTextColours) {
  TZVXStripesTheme t("Stripes");
  EXPECT_EQ(t.GetShadeColor(), WeightMix(clBtnShadow, clBtnFace, 210));
  EXPECT_EQ(t.GetPanelFillColor(), WeightMixNearest(clBtnFace, clWindow, 64));
  EXPECT_EQ(t.QueryViewColor(TVT_NORMALTOOLBAR), clBtnFace);
  EXPECT_EQ(t.QueryViewColor(PVT_LISTBOX), clWindow);
  EXPECT_EQ(t.QueryViewColor(PVT_TOOLBOX), clBtnFace);
  EXPECT_EQ(t.QueryViewColor(DPVT_NORMAL), t.GetPanelFillColor());
  // One item is reused and only its hover kind changes, so the two results differ through keyboard
  // focus alone: a disabled line is drawn in the plain shadow colour when focused and in the
  // lighter mixed shade otherwise.
  TZVXItemInfo i = Item(PVT_POPUPMENU);
  i.Enabled = false;
  i.HoverKind = hkKeyboardHover;
  EXPECT_EQ(t.QueryItemTextColor(i), clBtnShadow);  // keyboard-hot disabled menu line
  i.HoverKind = hkNone;
  EXPECT_EQ(t.QueryItemTextColor(i), t.GetShadeColor());
  TZVXItemInfo s = Item(TVT_MENUSTRIP, IO_TOOLBARSTYLE);
  EXPECT_EQ(t.QueryItemTextColor(s), clGrayText);  // menu strip of an inactive application
  s.HoverKind = hkMouseHover;
  EXPECT_EQ(t.QueryItemTextColor(s), clHighlightText);
}

TEST_F(ClassicVariants, AluminumQueries) {
  TZVXAluminumTheme t("Aluminum");
  TZVXItemInfo item = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  // Even an item both pushed and selected keeps its image in place, whereas the Stripes family
  // moves it by (1, 1) when pushed.
  item.Pushed = item.Selected = true;
  Surface s(4, 4);
  EXPECT_EQ(t.QueryImageOffset(s.canvas(), item, nullptr), (TPoint{0, 0}));
  EXPECT_EQ(t.QueryPopupShadowType(), PSH_EXCLUDEPARENT);
  for (int id : {1, 3, 5, 6, 7}) EXPECT_TRUE(t.QueryBooleanMetric(id)) << id;
  for (int id : {0, 2, 4, 8}) EXPECT_FALSE(t.QueryBooleanMetric(id)) << id;
  TPoint b;
  t.QueryViewBorder(TVT_NORMALTOOLBAR | TVT_FLOATING, b);
  // A floating toolbar takes the system's dialog frame less one pixel per axis, so a frame of 3
  // gives a border of 2. The resizable floating panel below does the same with the sizing frame.
  // Reading the metrics here keeps the test independent of their actual values.
  EXPECT_EQ(b, (TPoint{GetSystemMetrics(SM_CXDLGFRAME) - 1, GetSystemMetrics(SM_CYDLGFRAME) - 1}));
  t.QueryViewBorder(DPVT_NORMAL | DPVT_FLOATING | DPVT_RESIZABLE, b);
  EXPECT_EQ(b, (TPoint{GetSystemMetrics(SM_CXFRAME) - 1, GetSystemMetrics(SM_CYFRAME) - 1}));
  t.QueryViewBorder(TVT_NORMALTOOLBAR, b);
  EXPECT_EQ(b, (TPoint{2, 2}));
  t.QueryViewBorder(PVT_LISTBOX, b);
  EXPECT_EQ(b, (TPoint{2, 2}));
  EXPECT_EQ(t.QueryIntegerMetric(IMT_EDIT_BUTTON_WIDTH), 14);
  EXPECT_EQ(t.QueryIntegerMetric(IMT_TOOLBAR_SEPARATOR_SIZE), 6);
  // The three channels are equal, so the blue-green-red order of a colour value makes no
  // difference here.
  EXPECT_EQ(t.QueryViewColor(TVT_MENUSTRIP), TColor(0xDFDFDF));
  EXPECT_EQ(t.QueryViewColor(PVT_LISTBOX), clWindow);
  EXPECT_EQ(t.QueryViewColor(VT_STATUSBAR), TColor(0xDFDFDF));
}

// ---- Aluminum colour cache -------------------------------------------------------------------------

TEST_F(ClassicVariants, AluminumWorkedValues) {
  // The members are read straight after construction, so the constructor has to fill the whole
  // colour cache from the scheme that is current at that moment.
  TZVXAluminumTheme t("Aluminum");
  EXPECT_EQ(t.DockColor, Rgb(199, 199, 199));
  EXPECT_EQ(t.StatusFillColor, Rgb(207, 207, 207));
  EXPECT_EQ(t.PopupColor, Rgb(249, 249, 249));
  EXPECT_EQ(t.DockPanelColor, Rgb(249, 249, 249));
  EXPECT_EQ(t.PopupBorderColor, Rgb(127, 127, 127));
  EXPECT_EQ(t.SeparatorColor, Rgb(159, 159, 159));
  // Rows are item states and columns are fill, text and frame. Elsewhere in this file row 2 serves
  // a selected item, 3 a pushed one, 4 a hot one, 5 a disabled one with keyboard focus and 7 one
  // with its popup open. The fill of row 3 is the highlight (49, 106, 197) mixed half with white:
  // (49 + 255) / 2 = 152, and likewise 181 and 226 after rounding.
  const struct { int row; COLORREF fill; } fills[] = {{2, Rgb(209, 215, 224)}, {3, Rgb(152, 181, 226)},
                                                      {6, Rgb(152, 181, 226)}, {4, Rgb(193, 210, 238)},
                                                      {5, Rgb(193, 210, 238)}, {7, Rgb(236, 236, 236)}};
  for (const auto& f : fills) EXPECT_EQ(t.ButtonColors[f.row][0], f.fill) << f.row;
  for (int row : {0, 2, 4, 7}) EXPECT_EQ(t.ButtonColors[row][1], Rgb(0, 0, 0)) << row;
  EXPECT_EQ(t.ButtonColors[1][1], Rgb(159, 159, 159));
  EXPECT_EQ(t.ButtonColors[3][1], Rgb(255, 255, 255));
  EXPECT_EQ(t.ButtonColors[5][1], Rgb(169, 169, 169));
  EXPECT_EQ(t.ButtonColors[6][1], Rgb(73, 73, 73));
  EXPECT_EQ(t.MenuItemColors[1][1], Rgb(166, 166, 166));
  EXPECT_EQ(t.MenuItemColors[3][1], Rgb(166, 166, 166));
  // A resting item has no fill of its own. That is why QueryItemColor answers with the bar's face
  // colour for such an item in AluminumSelectors.
  EXPECT_EQ(t.ButtonColors[0][0], clNone);
  EXPECT_EQ(t.ButtonColors[3][2], Rgb(49, 106, 197));  // system colour resolved by the nearest pass
}

TEST_F(ClassicVariants, AluminumDarkHighlightIsLightenedToFortyPerCent) {
  Environment env = WorkedExampleEnvironment();
  env.sysColors[COLOR_HIGHLIGHT] = RGB(0, 0, 128);
  // Has to come before the theme is built, because the cache is filled in the constructor. Navy
  // has a lightness of 64 / 255, about 25 per cent, so it falls under the 40 per cent floor.
  SetEnvironment(env);
  TZVXAluminumTheme t("Aluminum");
  // Navy at 40 % lightness is (0, 0, 204); half of it mixed with white.
  EXPECT_EQ(t.ButtonColors[3][0], Rgb(128, 128, 230));
}

TEST_F(ClassicVariants, AluminumSelectors) {
  TZVXAluminumTheme t("Aluminum");
  // For a resting item on an embedded toolbar both selectors agree on fill and frame. Once it is
  // selected they part: ButtonPartColor gives the system window frame colour, ItemStateColor the
  // frame of row 2.
  TZVXItemInfo e = Item(TVT_NORMALTOOLBAR | TVT_EMBEDDED, IO_TOOLBARSTYLE);
  EXPECT_EQ(t.ButtonPartColor(e, 0), t.BarFaceColor);
  EXPECT_EQ(t.ButtonPartColor(e, 2), TColor(0x9F9F9F));
  EXPECT_EQ(t.ItemStateColor(e, 0), t.BarFaceColor);
  EXPECT_EQ(t.ItemStateColor(e, 2), TColor(0x9F9F9F));
  e.Selected = true;
  EXPECT_EQ(t.ButtonPartColor(e, 2), clWindowFrame);
  EXPECT_EQ(t.ItemStateColor(e, 2), t.ButtonColors[2][2]);
  TZVXItemInfo m = Item(PVT_POPUPMENU);
  m.Enabled = false;
  m.HoverKind = hkKeyboardHover;
  // Keyboard focus on a disabled menu line shows only as a frame in the highlight colour; the fill
  // stays that of the popup.
  EXPECT_EQ(t.ItemStateColor(m, 0), t.PopupColor);
  EXPECT_EQ(t.ItemStateColor(m, 2), Rgb(49, 106, 197));
  TZVXItemInfo b = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  b.Enabled = false;
  b.HoverKind = hkKeyboardHover;
  EXPECT_EQ(t.ItemStateColor(b, 0), t.ButtonColors[5][0]);
  b.Enabled = true;
  // The keyboard hover set above is still in place, so three states compete for the row here, and
  // the open popup has to win over both others.
  b.IsPopupParent = true;
  b.Pushed = true;
  EXPECT_EQ(TZVXAluminumTheme::ButtonRow(b), 7);  // popup open wins over pushed
  // The queries read through the selectors and fall back to the view colour.
  EXPECT_EQ(t.QueryItemColor(Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE)), t.BarFaceColor);
  EXPECT_EQ(t.QueryItemTextColor(Item(PVT_POPUPMENU)), t.MenuItemColors[0][1]);
}

// ---- Virtual dispatch ----------------------------------------------------------------------------------

// A Stripes theme that records the slots its own operations reach.
class RecordingStripes : public TZVXStripesTheme {
 public:
  using TZVXStripesTheme::TZVXStripesTheme;
  // Names are stored in call order. Each override records itself before it calls its base, so an
  // operation reached from inside another one appears after it.
  std::vector<std::string> calls;
  void PaintButton(Canvas& C, TRect R, const TZVXItemInfo& I) override {
    calls.push_back("PaintButton");
    TZVXStripesTheme::PaintButton(C, R, I);
  }
  void PaintDropDownArrow(Canvas& C, TRect R, const TZVXItemInfo& I) override {
    calls.push_back("PaintDropDownArrow");
    TZVXStripesTheme::PaintDropDownArrow(C, R, I);
  }
  void PaintBackgnd(Canvas& C, TRect D, TRect A, TRect Cl, TColor Col, bool T, int32_t V) override {
    calls.push_back("PaintBackgnd");
    TZVXStripesTheme::PaintBackgnd(C, D, A, Cl, Col, T, V);
  }
  // Does not call its base. Red is a colour the theme would not answer by itself, so a red result
  // proves that the caller went through this override.
  TColor QueryViewColor(int32_t) override {
    calls.push_back("QueryViewColor");
    return clRed;
  }
};

TEST_F(ClassicVariants, ReplacedOperationsTakePartWhereOthersCallThem) {
  // The list is empty at this point whatever the base constructors do, because virtual calls made
  // during base construction do not reach the overrides of a derived class.
  RecordingStripes t("Stripes");
  Surface s(40, 30);
  const TRect R{0, 0, 30, 20};
  TZVXItemInfo item = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  t.PaintChevron(s.canvas(), R, item);
  // The chevron draws its background through the virtual PaintButton, so a theme that replaces the
  // button changes the chevron as well. The comparison is of the whole list, so a second or
  // unexpected call fails too.
  EXPECT_EQ(t.calls, (std::vector<std::string>{"PaintButton"}));
  t.calls.clear();
  item.ComboPart = cpSplitRight;
  t.PaintButton(s.canvas(), R, item);
  // The first entry is the test's own call. The second shows that the right part of a split button
  // hands its arrow to the virtual method.
  EXPECT_EQ(t.calls, (std::vector<std::string>{"PaintButton", "PaintDropDownArrow"}));
  t.calls.clear();
  TZVXItemInfo line = Item(PVT_POPUPMENU);
  line.HoverKind = hkMouseHover;
  t.PaintMenuItemFrame(s.canvas(), R, line);
  EXPECT_EQ(t.calls, (std::vector<std::string>{"PaintBackgnd"}));
  t.calls.clear();
  // Two facts in one: the colour comes from the override, and the list below shows that it was
  // asked exactly once.
  EXPECT_EQ(t.QueryItemColor(Item(TVT_NORMALTOOLBAR)), clRed);  // forwarded to the Default theme's rule
  EXPECT_EQ(t.calls, (std::vector<std::string>{"QueryViewColor"}));
}

TEST_F(ClassicVariants, HighlightBarIsStripedOnlyWhereTheBackgroundIsStriped) {
  // The hot menu line goes through PaintBackgnd: Stripes stripes it, Monai fills it.
  TZVXStripesTheme stripes("Stripes");
  TZVXMonaiTheme monai("Monai");
  TZVXItemInfo line = Item(PVT_POPUPMENU);
  line.HoverKind = hkMouseHover;
  const TRect R{0, 0, 20, 10};
  Surface a(20, 10), b(20, 10);
  stripes.PaintMenuItemFrame(a.canvas(), R, line);
  monai.PaintMenuItemFrame(b.canvas(), R, line);
  const COLORREF hl = Rgb(49, 106, 197);
  // The light row is lifted by 16 plus a twentieth of the distance from the luma to 200, so darker
  // bars get a stronger light stripe. At a luma of 100 that is 16 + 5 = 21.
  const int L = ColorLuma(hl);
  EXPECT_EQ(a.at(5, 0), NearestColor(ShiftColor(hl, -16)));
  EXPECT_EQ(a.at(5, 1), NearestColor(ShiftColor(hl, 16 + (200 - L) / 20)));
  EXPECT_EQ(a.at(5, 2), hl);
  // Stripes repeat every five rows: dark, light, then three rows of the plain colour, so row 5 is
  // dark again like row 0.
  EXPECT_EQ(a.at(5, 5), NearestColor(ShiftColor(hl, -16)));
  for (int y = 0; y < 10; ++y) EXPECT_EQ(b.at(5, y), hl) << y;
}

// ---- Per-class resources ---------------------------------------------------------------------------------

TEST_F(ClassicVariants, EachClassKeepsItsOwnResources) {
  // Counts live instances in the whole process, so this also needs earlier tests to have let go of
  // their Stripes themes.
  EXPECT_EQ(TZVXStripesTheme::ClassResources().Instances, 0);
  auto stripes = std::make_unique<TZVXStripesTheme>("Stripes");
  auto monai = std::make_unique<TZVXMonaiTheme>("Monai");
  auto roma = std::make_unique<TZVXRomaTheme>("Roma");
  EXPECT_EQ(TZVXStripesTheme::ClassResources().Instances, 1);
  EXPECT_EQ(TZVXMonaiTheme::ClassResources().Instances, 1);
  // Building a Monai theme must not count towards MonaiXP, which has its own resource block.
  EXPECT_EQ(TZVXMonaiXPTheme::ClassResources().Instances, 0);
  EXPECT_NE(stripes->GlyphList(), monai->GlyphList());
  ASSERT_NE(stripes->GlyphList(), nullptr);
  EXPECT_EQ(stripes->GlyphList()->Count(), 4);
  EXPECT_EQ(roma->Resources().DotPattern, nullptr);  // Roma has no dotted fills
  // A dotted fill rebuilds only its own class's pattern.
  Bitmap& sp = *TZVXStripesTheme::ClassResources().DotPattern;
  Bitmap& mp = *TZVXMonaiTheme::ClassResources().DotPattern;
  // Gives Monai's pattern known contents first. The copy on the next line has to own its pixels,
  // or the comparison after painting would compare the bitmap with itself.
  classic::BuildSquareDots(mp, clBtnFace);
  const Bitmap monaiBefore = mp;
  Surface s(20, 20);
  TZVXDockPanelInfo panel;
  panel.ShowCaption = true;
  panel.IsVertical = true;
  stripes->PaintDockPanelNCArea(s.canvas(), TRect{0, 0, 20, 20}, panel);
  // The pattern is 8 by 8 pixels of 4 bytes each, so 256 bytes are compared.
  EXPECT_EQ(std::memcmp(mp.Data(), monaiBefore.Data(), 64 * 4), 0);
  EXPECT_EQ(PixelToColorRef(sp.PixelAt(0, 0)), NearestColor(WeightMix(clBtnFace, clBtnHighlight, 32)));
  // This was the only Monai theme, so the glyph list of that class goes with it, while the one of
  // Stripes stays because its theme is still alive.
  monai.reset();
  EXPECT_EQ(TZVXMonaiTheme::ClassResources().GlyphList, nullptr);
  EXPECT_NE(stripes->GlyphList(), nullptr);
}

// ---- Helpers --------------------------------------------------------------------------------------------------

TEST_F(ClassicVariants, DottedFillPlacesItsBlockAndDots) {
  Bitmap pattern(8, 8);
  Surface s(12, 12);
  const TColor C = Rgb(100, 120, 140);
  classic::DottedFill(s.canvas(), TRect{0, 0, 10, 10}, C, 1, pattern, classic::BuildLightDarkDots);
  const COLORREF light = NearestColor(WeightMix(C, clBtnHighlight, 32));
  const COLORREF dark = NearestColor(WeightMix(C, clBtnShadow, 64));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      // The margin of 1 starts the block at 1, and it ends at 6. Light dots fall on 1 and 5 and
      // dark dots on 2 and 6 along each axis. Position 9 would be next for a light dot, but it
      // lies outside the block and keeps the base colour.
      const bool inBlock = x >= 1 && x < 7 && y >= 1 && y < 7;
      COLORREF want = C;
      if (inBlock && (x - 1) % 4 == 0 && (y - 1) % 4 == 0) want = light;
      if (inBlock && (x - 2) % 4 == 0 && (y - 2) % 4 == 0) want = dark;
      EXPECT_EQ(s.at(x, y), want) << x << "," << y;
    }
  // Right and bottom are exclusive: the rectangle ends at 10, so the last filled pixel is (9, 9).
  EXPECT_TRUE(s.untouched(10, 10));
}

TEST_F(ClassicVariants, SunkenDotGridAnchorsItsPits) {
  Surface s(12, 12);
  const TColor C = Rgb(200, 200, 200);
  classic::SunkenDotGrid(s.canvas().Handle(), TRect{0, 0, 10, 10}, C, 1);
  // Pits are anchored at 1 and 5, four pixels apart. Each reaches two pixels past its anchor, so
  // one at 9 would need pixel 11 and does not fit into a rectangle ending at 10.
  for (int ay : {1, 5})
    for (int ax : {1, 5}) {
      // The centre is the darkest pixel, with a softer shade at the upper left and a light one at
      // the lower right, which makes the dot look sunken. From a base of 200 the shifts give 104,
      // 176 and 218.
      EXPECT_EQ(s.at(ax + 1, ay + 1), ShiftColor(C, -96));
      EXPECT_EQ(s.at(ax, ay), ShiftColor(C, -24));
      EXPECT_EQ(s.at(ax + 2, ay + 2), ShiftColor(C, 18));
    }
  EXPECT_TRUE(s.untouched(9, 9));
  // Only the pits are drawn. Unlike DottedFill, the grid does not fill the ground, so the caller
  // has to paint it beforehand.
  EXPECT_TRUE(s.untouched(0, 0));
}

TEST_F(ClassicVariants, SoftCornersAndBevels) {
  Surface s(10, 10);
  // The four numbers are one radius per corner, the top left first. Only that corner is rounded
  // here, which lets the top right serve as the square counterpart.
  classic::SoftCornerFrame(s.canvas().Handle(), TRect{0, 0, 10, 10}, 3, 0, 0, 0, clBlack);
  EXPECT_TRUE(s.untouched(0, 0));  // radius 3 leaves the corner pixel alone
  EXPECT_FALSE(s.untouched(1, 1));
  EXPECT_EQ(s.at(5, 0), Rgb(0, 0, 0));
  EXPECT_EQ(s.at(9, 0), Rgb(0, 0, 0));  // radius 0: a square corner
  Surface b(10, 10);
  const TColor back = Rgb(10, 200, 30);
  // The second radius belongs to the top right corner, so pixel (9, 0) is the one left over by the
  // rounding. It takes the background colour if one is given.
  classic::SoftBevel(b.canvas().Handle(), TRect{0, 0, 10, 10}, 0, 2, 0, 0, clWhite, clBlack, back);
  EXPECT_EQ(b.at(9, 0), back);
  Surface n(10, 10);
  classic::SoftBevel(n.canvas().Handle(), TRect{0, 0, 10, 10}, 0, 2, 0, 0, clWhite, clBlack, clNone);
  EXPECT_TRUE(n.untouched(9, 0));  // without a background that corner gets nothing
}

// ---- Pixels of the preview rows ------------------------------------------------------------------------------

TEST_F(ClassicVariants, StripesAreAnchoredToTheRectangleTopWhateverTheClip) {
  TZVXStripesTheme t("Stripes");
  const TColor C = Rgb(100, 100, 100);
  const COLORREF dark = Rgb(84, 84, 84), light = Rgb(121, 121, 121);  // shifts -16 and 16 + (200 - 100) / 20
  Surface s(20, 40);
  const TRect A{0, 2, 20, 28};  // 26 rows: the last stripe's light row would fall below the rectangle
  // The clip starts three rows into the rectangle and runs past its bottom, so only rows 5 to 27
  // may be painted.
  t.PaintBackgnd(s.canvas(), TRect{}, A, TRect{0, 5, 20, 40}, C, false, TVT_NORMALTOOLBAR);
  for (int y = 0; y < 5; ++y) EXPECT_TRUE(s.untouched(3, y)) << y;
  for (int y = 5; y < 28; ++y) {
    // Counted from the top of the rectangle, not of the clip. Row 5 has k = 3 and is plain, row 7
    // is dark and row 8 light. If the stripes followed the clip, row 5 would be dark and partial
    // repaints would not line up.
    const int k = (y - A.Top) % 5;
    EXPECT_EQ(s.at(3, y), k == 0 ? dark : (k == 1 ? light : C)) << y;
  }
  // Row 27 is dark with k = 0, so its light partner would be row 28, which is outside and has to
  // be left out.
  EXPECT_TRUE(s.untouched(3, 28));
  Surface m(20, 10);  // a menu strip is a plain fill
  t.PaintBackgnd(m.canvas(), TRect{}, TRect{0, 0, 20, 10}, TRect{0, 0, 20, 10}, C, false, TVT_MENUSTRIP);
  EXPECT_EQ(m.at(3, 0), C);
}

TEST_F(ClassicVariants, RomaStripesEveryThreeRowsEvenWhenTransparent) {
  TZVXRomaTheme t("Roma");
  const TColor C = Rgb(100, 100, 100);
  Surface s(10, 12);
  // The flag after the colour asks for a transparent background. Roma then still draws its two
  // stripe rows, 8 darker and 13 lighter than the base of 100, and leaves each third row as it
  // was.
  t.PaintBackgnd(s.canvas(), TRect{}, TRect{0, 0, 10, 12}, TRect{0, 0, 10, 12}, C, true, TVT_NORMALTOOLBAR);
  for (int y = 0; y < 12; ++y) {
    if (y % 3 == 0) {
      EXPECT_EQ(s.at(4, y), Rgb(92, 92, 92)) << y;
    } else if (y % 3 == 1) {
      EXPECT_EQ(s.at(4, y), Rgb(113, 113, 113)) << y;
    } else {
      EXPECT_TRUE(s.untouched(4, y)) << y;
    }
  }
  TZVXMonaiXPTheme xp("MonaiXP");
  Surface f(10, 12);
  xp.PaintBackgnd(f.canvas(), TRect{}, TRect{0, 0, 10, 12}, TRect{0, 0, 10, 12}, C, false, TVT_NORMALTOOLBAR);
  // The same bitmap size and colour give no stripes at all with MonaiXP, only a plain fill.
  for (int y = 0; y < 12; ++y) EXPECT_EQ(f.at(4, y), C);
}

TEST_F(ClassicVariants, StatusGripDiagonals) {
  TZVXStripesTheme t("Stripes");
  Surface s(8, 8);
  t.PaintStatusBar(s.canvas(), TRect{0, 0, 8, 8}, STP_GRIP);
  const COLORREF dk = WeightMixNearest(clBtnFace, clBtnShadow, 64), lt = WeightMixNearest(clBtnFace, clBtnHighlight, 64);
  // Row 6 holds the first pixel of the lines at D = 2 .. 6, alternating dark and light.
  const COLORREF want[] = {dk, lt, dk, lt, dk};
  // The line at D starts at x = 6 - D, so x = 4 belongs to D = 2, the first entry, and x = 0 to D
  // = 6, the last one. Hence the index 4 - x.
  for (int x = 0; x <= 4; ++x) EXPECT_EQ(s.at(x, 6), want[4 - x]) << x;
  EXPECT_TRUE(s.untouched(5, 7));

  TZVXAluminumTheme al("Aluminum");
  Surface a(13, 13);
  al.PaintStatusBar(a.canvas(), TRect{0, 0, 13, 13}, STP_GRIP);
  // The light lines are derived from the status bar fill of 207 and not from the button face that
  // Stripes mixes from.
  const COLORREF alt = ShiftColor(Rgb(207, 207, 207), 64);
  // S = 13: light and dark at D = 2, 3, 6, 7, 10, 11, first pixels on row 11 at x = 11 - D.
  EXPECT_EQ(a.at(9, 11), alt);
  EXPECT_EQ(a.at(8, 11), Rgb(0, 0, 0));
  // x = 7 and x = 6 would be D = 4 and 5, the gap between two pairs of lines. The next pair, D = 6
  // and 7, starts at x = 5 and 4.
  EXPECT_TRUE(a.untouched(7, 11));
  EXPECT_TRUE(a.untouched(6, 11));
  EXPECT_EQ(a.at(5, 11), alt);
  EXPECT_EQ(a.at(4, 11), Rgb(0, 0, 0));
}

TEST_F(ClassicVariants, PageScrollButtonCornerPixels) {
  TZVXStripesTheme t("Stripes");
  Surface s(20, 20);
  t.PaintPageScrollButton(s.canvas(), TRect{2, 2, 12, 12}, PSB_UP, false);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The far corner pixels lie at 13, one past the exclusive edge of 12, so this button paints
  // outside its rectangle. Pixel (12, 12) itself keeps the marker. Code that clips or repaints by
  // the rectangle alone would miss those corners.
  EXPECT_EQ(s.at(2, 2), face);
  EXPECT_EQ(s.at(13, 2), face);
  EXPECT_EQ(s.at(13, 13), face);
  EXPECT_EQ(s.at(2, 13), face);
  EXPECT_TRUE(s.untouched(12, 12));
  EXPECT_EQ(s.at(5, 5), face);  // the face fill inside
}

TEST_F(ClassicVariants, AluminumSpinButtonRestoresPushedAndDisabledDrawsNothing) {
  TZVXAluminumTheme t("Aluminum");
  Surface s(20, 20);
  TZVXItemInfo item = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  TZVXEditBtnInfo spin{EBT_SPIN, EBSS_UP | EBSS_HOT};
  t.PaintEditButton(s.canvas(), TRect{2, 2, 16, 18}, item, spin);
  // The upper half is painted as pushed, but that state must not leak into the caller's item,
  // which may be used for the next paint call.
  EXPECT_FALSE(item.Pushed);
  // The upper half is pressed: filled with the pushed row's fill.
  EXPECT_EQ(s.at(4, 4), t.ButtonColors[3][0]);
  EXPECT_EQ(s.at(8, 5), t.ButtonColors[3][1]);  // the up arrow's tip in the pushed row's text colour
  Surface d(20, 20);
  // Replaces the whole state, so the up and hot bits are gone as well. A fresh surface is used
  // because the first one already holds painted pixels.
  spin.ButtonState = EBSS_DISABLED;
  t.PaintEditButton(d.canvas(), TRect{2, 2, 16, 18}, item, spin);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_TRUE(d.untouched(x, y)) << x << "," << y;
}

TEST_F(ClassicVariants, AluminumDesignFrameAndSplitArrowPart) {
  TZVXAluminumTheme t("Aluminum");
  Surface s(20, 12);
  TZVXItemInfo item = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE | IO_DESIGNING);
  item.HoverKind = hkMouseHover;
  // Hover and pushed are both set to show that the design flag overrides them: the inside at (10,
  // 5) gets no fill.
  item.Pushed = true;
  t.PaintButton(s.canvas(), TRect{2, 1, 18, 11}, item);
  EXPECT_EQ(s.at(10, 1), Rgb(182, 182, 182));  // the grey design frame only
  EXPECT_TRUE(s.untouched(10, 5));
  Surface p(20, 12);
  TZVXItemInfo arrow = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  arrow.ComboPart = cpSplitRight;
  arrow.HoverKind = hkMouseHover;
  t.PaintButton(p.canvas(), TRect{6, 1, 18, 11}, arrow);
  // The arrow part begins at 6 but is drawn from 5, so it overlaps the frame column of the left
  // part by a pixel. The second check, at the top of that column, would find no frame colour if
  // the corner were cut.
  EXPECT_EQ(p.at(5, 5), t.ButtonColors[4][2]);  // starts one pixel left of its rectangle, square corner
  EXPECT_EQ(p.at(5, 1), t.ButtonColors[4][2]);
}

TEST_F(ClassicVariants, EmptyAndInvertedRectanglesPaintNothing) {
  std::vector<std::unique_ptr<TZVXTheme>> themes;
  themes.push_back(std::make_unique<TZVXStripesTheme>("Stripes"));
  themes.push_back(std::make_unique<TZVXRomaTheme>("Roma"));
  themes.push_back(std::make_unique<TZVXAluminumTheme>("Aluminum"));
  for (auto& t : themes) {
    Surface s(20, 20);
    TZVXItemInfo item = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
    // The item is hot so that each theme would have a fill and a frame to draw; a resting item
    // could leave the surface untouched for the wrong reason.
    item.HoverKind = hkMouseHover;
    const TRect inverted{15, 15, 5, 5};
    t->PaintButton(s.canvas(), inverted, item);
    t->PaintFrame(s.canvas(), inverted, item);
    t->PaintPageScrollButton(s.canvas(), inverted, PSB_DOWN, true);
    t->PaintStatusBar(s.canvas(), inverted, STP_GRIP);
    // Left equals right here, so this is the zero-width case beside the inverted rectangle used
    // above.
    t->PaintChevron(s.canvas(), TRect{5, 5, 5, 15}, item);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_TRUE(s.untouched(x, y)) << t->Name() << " " << x << "," << y;
  }
}

}  // namespace
