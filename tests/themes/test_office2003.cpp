// SPDX-License-Identifier: MIT
// Office2003: palette choice by visual-style names, the fixed and mixed
// palettes, the midpoint gradient, queries, and pixel facts of preview rows.
#include <gtest/gtest.h>

#include "tests/themes/OfficeTestSupport.h"
#include "themes/officexp/ZVXOffice2003Theme.h"

namespace zvx {
namespace {

using namespace officexp;
using testing::Item;
using testing::Surface;

// Checks that the Office2003 theme turns a visual-style file and colour scheme into a palette, and
// that its paint calls put that palette on a small surface. Fixture tests set the environment
// first and then build a theme, because scheme, colours and gradient bend are read straight after
// construction. The bend is class-wide and outlives the theme that set it, while the colours
// belong to one instance. Paint tests compare chosen pixels, using untouched pixels to prove that
// nothing was drawn outside a shape.
constexpr const char* kLuna = "C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";

// The style is recognised by its file name alone, in any case and with any directory or none, but
// the whole name must match: "luna.msstyles" passes and "Luna.msstyles.bak" does not. A doubtful
// input ends in kSchemeSystem.
TEST(Office2003Scheme, ChosenFromStyleFileAndColourSchemeNames) {
  struct Case {
    bool active, ok;
    const char* file;
    const char* scheme;
    int want;
  } cases[] = {
      {true, true, kLuna, "NormalColor", kSchemeBlue},
      {true, true, kLuna, "Metallic", kSchemeSilver},
      {true, true, kLuna, "HomeStead", kSchemeOlive},
      {true, true, "c:/windows/resources/themes/luna/LUNA.MSSTYLES", "normalcolor", kSchemeBlue},
      {true, true, "luna.msstyles", "METALLIC", kSchemeSilver},
      {true, true, kLuna, "Royale", kSchemeSystem},  // another scheme of the standard style
      {true, true, "C:\\WINDOWS\\Resources\\Themes\\Royale\\Royale.msstyles", "NormalColor", kSchemeSystem},
      {true, true, "C:\\Luna.msstyles.bak", "NormalColor", kSchemeSystem},
      {true, false, kLuna, "NormalColor", kSchemeSystem},  // the query failed
      {false, true, kLuna, "NormalColor", kSchemeSystem},  // no visual style active
      {true, true, "", "", kSchemeSystem},
  };
  // The message names file and scheme only, so the rows with a false flag print the same text as
  // the first row; the expected value tells them from it.
  for (const Case& k : cases)
    EXPECT_EQ(Office2003SchemeFromNames(k.active, k.ok, k.file, k.scheme), k.want) << k.file << " " << k.scheme;
  EXPECT_EQ(Office2003SchemeBend(kSchemeBlue), 8);
  EXPECT_EQ(Office2003SchemeBend(kSchemeSilver), 8);
  EXPECT_EQ(Office2003SchemeBend(kSchemeOlive), 25);
  EXPECT_EQ(Office2003SchemeBend(kSchemeSystem), 15);
}

// Without a call to UseStyle, a test runs with the style settings of the base fixture, for which
// the system palette is expected.
class Office2003Test : public testing::WorkedSchemeTest {
 protected:
  // Puts the standard style with the named colour scheme in force.
  void UseStyle(const char* file, const char* scheme) {
    // Starting from the worked-example environment keeps its system colours, so the mixed values
    // expected below stay valid when only the style fields change.
    Environment env = testing::WorkedExampleEnvironment();
    env.visualStyles = true;
    env.visualStyleFile = file;
    env.visualStyleColorScheme = scheme;
    env.visualStyleSize = "NormalSize";
    SetEnvironment(env);
    // This global is set besides the visualStyles field of the environment. Both must be in place
    // before a theme is constructed.
    VisualStylesActive = true;
  }
};

TEST_F(Office2003Test, WithoutVisualStylesTheSystemPaletteAndBend15) {
  TZVXOffice2003Theme theme("Office2003");
  EXPECT_EQ(theme.Scheme(), kSchemeSystem);
  EXPECT_EQ(TZVXOffice2003Theme::GradientBend(), 15);
  const TOffice2003Colors& c = theme.Colors();
  // Mixed from the worked-example scheme: PercentMix(clBtnFace, clWindow, w).
  EXPECT_EQ(c.DockColor, RGB(212, 208, 200));
  // w is the percentage of clBtnFace in the mix. For red, 212 * 0.23 + 255 * 0.77 = 245.1, which
  // gives 245.
  EXPECT_EQ(c.FaceColor, RGB(245, 244, 242));     // w = 23
  // Red is 212 * 0.96 + 255 * 0.04 = 213.72, and 214 is expected, so the mix rounds to nearest
  // where the gradient below truncates.
  EXPECT_EQ(c.FaceEndColor, RGB(214, 210, 202));  // w = 96
  EXPECT_EQ(c.PanelColor, c.FaceColor);
  EXPECT_EQ(c.SeparatorColor, RGB(166, 166, 166));
  EXPECT_EQ(c.GripDotColor, RGB(160, 160, 160));
  EXPECT_EQ(c.ButtonFills[kBtnHot][0], RGB(193, 210, 238));
  EXPECT_EQ(c.ButtonFills[kBtnDisabledHot][1], RGB(193, 210, 238));
  EXPECT_EQ(c.MenuItemColors[kMenuHot][0], RGB(193, 210, 238));
  EXPECT_EQ(c.PaneFrameColor, RGB(193, 189, 182));  // 90 per cent of FaceEndColor
  // Column 1 of ButtonColors is the frame. clNone is a marker for "draw nothing", not a colour, so
  // a normal button shows the background behind it.
  EXPECT_EQ(c.ButtonColors[kBtnNormal][1], clNone);
  EXPECT_EQ(c.ButtonFills[kBtnNormal][0], clNone);
  EXPECT_EQ(c.ButtonColors[kBtnPopupOpen][1], c.PopupBorderColor);
}

TEST_F(Office2003Test, StandardStyleSchemesTakeTheirFixedPalettes) {
  struct Case {
    const char* scheme;
    int want, bend;
    COLORREF dock, face, popupBorder, hotFrame;
  } cases[] = {
      {"NormalColor", kSchemeBlue, 8, RGB(158, 190, 245), RGB(221, 236, 254), RGB(0, 45, 150), RGB(0, 0, 128)},
      {"Metallic", kSchemeSilver, 8, RGB(215, 215, 229), RGB(243, 244, 250), RGB(124, 124, 148), RGB(75, 75, 111)},
      {"HomeStead", kSchemeOlive, 25, RGB(217, 217, 167), RGB(244, 247, 222), RGB(117, 141, 94), RGB(63, 93, 56)},
  };
  // A new theme is built on each pass, after the style is set, so every row tests a palette chosen
  // at construction.
  for (const Case& k : cases) {
    UseStyle(kLuna, k.scheme);
    TZVXOffice2003Theme theme("Office2003");
    const TOffice2003Colors& c = theme.Colors();
    EXPECT_EQ(theme.Scheme(), k.want) << k.scheme;
    EXPECT_EQ(TZVXOffice2003Theme::GradientBend(), k.bend) << k.scheme;
    EXPECT_EQ(c.DockColor, k.dock) << k.scheme;
    EXPECT_EQ(c.FaceColor, k.face) << k.scheme;
    // Panel colour and popup-open frame have no columns of their own because they must equal the
    // face and popup border colours of the same palette.
    EXPECT_EQ(c.PanelColor, k.face) << k.scheme;
    EXPECT_EQ(c.PopupBorderColor, k.popupBorder) << k.scheme;
    EXPECT_EQ(c.ButtonColors[kBtnPopupOpen][1], k.popupBorder) << k.scheme;
    EXPECT_EQ(c.ButtonColors[kBtnHot][1], k.hotFrame) << k.scheme;
    // The literals from here to the disabled text do not depend on the scheme: the three fixed
    // palettes share them.
    EXPECT_EQ(c.WindowCaptionTextColor, RGB(255, 255, 255)) << k.scheme;
    EXPECT_EQ(c.ButtonFills[kBtnHot][0], RGB(255, 244, 204)) << k.scheme;
    EXPECT_EQ(c.ButtonFills[kBtnCheckedHot][1], RGB(255, 211, 142)) << k.scheme;
    EXPECT_EQ(c.MenuItemColors[kMenuHot][0], RGB(255, 238, 194)) << k.scheme;
    EXPECT_EQ(c.ButtonColors[kBtnDisabled][0], RGB(141, 141, 141)) << k.scheme;
    EXPECT_EQ(theme.QueryViewColor(TVT_MENUSTRIP), k.dock) << k.scheme;
  }
  // A scheme the theme does not know falls back to the mixed palette.
  UseStyle(kLuna, "Royale");
  // The style file is still the standard one, so the scheme name alone causes the fallback. The
  // face colour equals that of the test without visual styles.
  TZVXOffice2003Theme theme("Office2003");
  EXPECT_EQ(theme.Scheme(), kSchemeSystem);
  EXPECT_EQ(theme.Colors().FaceColor, RGB(245, 244, 242));
}

TEST_F(Office2003Test, LowColourKeepsSystemColoursAndTheBend) {
  UseStyle(kLuna, "HomeStead");
  { TZVXOffice2003Theme warm("Office2003"); }
  // The theme that set this value is already destroyed, which shows that the bend is held by the
  // class. ASSERT ends the test here if the starting value is not 25.
  ASSERT_EQ(TZVXOffice2003Theme::GradientBend(), 25);
  LowColorDisplay = true;
  TZVXOffice2003Theme theme("Office2003");
  EXPECT_EQ(TZVXOffice2003Theme::GradientBend(), 25);
  const TOffice2003Colors& c = theme.Colors();
  // Low colour leaves system colour identifiers in the cache instead of mixed RGB values, so these
  // lines compare with the identifiers themselves.
  EXPECT_EQ(c.FaceColor, clBtnFace);
  EXPECT_EQ(c.PopupColor, clWindow);
  EXPECT_EQ(c.ButtonFills[kBtnPushed][1], clHighlight);
  EXPECT_EQ(c.ButtonColors[kBtnPopupOpen][1], clBtnText);
  EXPECT_EQ(c.MenuItemColors[kMenuDisabledHot][1], clGrayText);
}

TEST(Office2003Gradient, MidpointBandsBendAtTheMiddle) {
  const TColor c1 = RGB(245, 244, 242), c2 = RGB(214, 210, 202);
  // Truncation goes towards zero: red is -31 * 15 / 40 = -11.6, taken as -11, so 245 becomes 234.
  // Rounding would give 233.
  const COLORREF bend = RGB(234, 232, 227);  // c1 + (c2 - c1) * 15 div 40, truncated
  // The bend colour sits at band count div 2: band 0 of 1, band 1 of 2, band 4 of 9. One band
  // therefore shows neither end colour, and two bands never reach c2.
  EXPECT_EQ(MidpointGradientBand(c1, c2, 1, 0, 15), bend);
  EXPECT_EQ(MidpointGradientBand(c1, c2, 2, 0, 15), c1);
  EXPECT_EQ(MidpointGradientBand(c1, c2, 2, 1, 15), bend);
  EXPECT_EQ(MidpointGradientBand(c1, c2, 9, 0, 15), c1);
  EXPECT_EQ(MidpointGradientBand(c1, c2, 9, 4, 15), bend);
  EXPECT_EQ(MidpointGradientBand(c1, c2, 9, 8, 15), c2);
}

TEST_F(Office2003Test, ToolbarBackgroundTwoAndOnePixelsHigh) {
  TZVXOffice2003Theme theme("Office2003");
  const COLORREF c1 = RGB(245, 244, 242), bend = RGB(234, 232, 227);
  {
    Surface s(20, 2);
    const TRect a{0, 0, 20, 2};
    theme.PaintBackgnd(s.canvas(), a, a, a, theme.QueryViewColor(VT_TOOLBAR), false, TVT_NORMALTOOLBAR);
    EXPECT_EQ(s.at(5, 0), c1);
    EXPECT_EQ(s.at(5, 1), bend);
  }
  {
    Surface s(20, 1);
    const TRect a{0, 0, 20, 1};
    theme.PaintBackgnd(s.canvas(), a, a, a, theme.QueryViewColor(VT_TOOLBAR), false, TVT_NORMALTOOLBAR);
    EXPECT_EQ(s.at(5, 0), bend);
  }
  {  // A partial repaint continues the gradient of the whole view.
    // The third rectangle is the clip. Row 4 must be the middle band of nine in both surfaces;
    // counting bands from the top of the clip would restart there with the first colour.
    Surface whole(20, 9), part(20, 9);
    const TRect a{0, 0, 20, 9}, clip{0, 4, 20, 9};
    theme.PaintBackgnd(whole.canvas(), a, a, a, clNone, false, TVT_NORMALTOOLBAR);
    theme.PaintBackgnd(part.canvas(), a, a, clip, clNone, false, TVT_NORMALTOOLBAR);
    EXPECT_TRUE(part.untouched(3, 3));
    for (int y = 4; y < 9; ++y) EXPECT_EQ(part.at(3, y), whole.at(3, y)) << y;
  }
  {  // Popups and embedded toolbars get a plain fill of the given colour.
    Surface s(10, 4);
    const TRect a{0, 0, 10, 4};
    theme.PaintBackgnd(s.canvas(), a, a, a, RGB(1, 2, 3), false, TVT_NORMALTOOLBAR | TVT_EMBEDDED);
    EXPECT_EQ(s.at(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(s.at(9, 3), RGB(1, 2, 3));
  }
}

TEST_F(Office2003Test, ButtonFillsByViewAndState) {
  UseStyle(kLuna, "NormalColor");
  TZVXOffice2003Theme theme("Office2003");
  for (bool enabled : {true, false}) {  // states 0 and 1 have no fill
    Surface s(20, 20);
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
    // With no hover, push or selection, this flag alone picks row 0 (normal) or row 1 (disabled).
    i.Enabled = enabled;
    theme.PaintButton(s.canvas(), TRect{0, 0, 20, 20}, i);
    EXPECT_TRUE(s.untouched(10, 10));
    EXPECT_TRUE(s.untouched(0, 0));
  }
  TZVXItemInfo hot = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  hot.HoverKind = hkMouseHover;
  {  // In a toolbar: a vertical gradient between the two hot fills.
    Surface s(20, 20);
    theme.PaintButton(s.canvas(), TRect{0, 0, 20, 20}, hot);
    EXPECT_EQ(s.at(0, 0), RGB(0, 0, 128));  // frame H of the blue palette
    // The frame takes one pixel, so the gradient runs over rows 1 to 18 and shows its exact end
    // colours there.
    EXPECT_EQ(s.at(5, 1), RGB(255, 244, 204));
    EXPECT_EQ(s.at(5, 18), RGB(255, 208, 145));
  }
  {  // In a popup: a plain fill of the first colour.
    Surface s(20, 20);
    TZVXItemInfo p = hot;
    p.ViewType = PVT_POPUPMENU;
    theme.PaintButton(s.canvas(), TRect{0, 0, 20, 20}, p);
    EXPECT_EQ(s.at(5, 1), RGB(255, 244, 204));
    EXPECT_EQ(s.at(5, 18), RGB(255, 244, 204));
  }
}

TEST_F(Office2003Test, EmbeddedSelectedItemWithoutFrameColourKeepsNoFrame) {
  TZVXOffice2003Theme theme("Office2003");
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR | TVT_EMBEDDED, IO_TOOLBARSTYLE);
  i.Enabled = false;  // row 1: no frame, no fill of its own
  // Selection does not lead to another row while the item is disabled, but it does suppress the
  // frame that an embedded item would otherwise get.
  i.Selected = true;
  Surface s(12, 12);
  theme.PaintButton(s.canvas(), TRect{0, 0, 12, 12}, i);
  EXPECT_TRUE(s.untouched(0, 0));              // no frame
  EXPECT_EQ(s.at(5, 5), RGB(212, 208, 200));  // the embedded face fill
  i.Selected = false;
  // A second surface is needed because the first already carries the fill.
  Surface t(12, 12);
  theme.PaintButton(t.canvas(), TRect{0, 0, 12, 12}, i);
  EXPECT_EQ(t.at(0, 0), RGB(128, 128, 128));  // the embedded frame
  EXPECT_EQ(t.at(5, 5), RGB(212, 208, 200));
}

TEST_F(Office2003Test, QueriesThatDifferFromThePattern) {
  TZVXOffice2003Theme theme("Office2003");
  EXPECT_TRUE(theme.QueryBooleanMetric(BMT_THEME_PAINTS_DOCK));
  EXPECT_TRUE(theme.QueryBooleanMetric(BMT_POPUP_OVERLAPS_PARENT));
  EXPECT_FALSE(theme.QueryBooleanMetric(BMT_SOLID_TOOLBAR_NC));
  EXPECT_EQ(theme.QueryViewColor(VT_STATUSBAR), RGB(212, 208, 200));
  EXPECT_EQ(theme.QueryIntegerMetric(IMT_EDIT_BUTTON_WIDTH), 14);
  EXPECT_EQ(theme.QueryPopupShadowType(), PSH_EXCLUDEPARENT);
  Surface s(10, 10);
  // Painting is limited to the second rectangle, so (2, 2) is its first painted pixel and (1, 1)
  // stays as it was.
  theme.PaintDock(s.canvas(), TRect{0, 0, 10, 10}, TRect{2, 2, 8, 8}, DOCKPOS_TOP);
  EXPECT_EQ(s.at(2, 2), RGB(212, 208, 200));
  EXPECT_TRUE(s.untouched(1, 1));
}

TEST_F(Office2003Test, ToolbarSeparatorsMeasuredFromZero) {
  TZVXOffice2003Theme theme("Office2003");
  Surface s(10, 24);
  theme.PaintSeparator(s.canvas(), TRect{0, 0, 6, 20}, Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE), false, false);
  // h = 21, l = round(12.6) = 13, s = 4: dark (3, 4)-(3, 17), light (4, 5)-(4, 18).
  EXPECT_TRUE(s.untouched(3, 3));
  // Here l is 0.6 of h and s is (21 - 13) / 2. End points are exclusive: 4 + 13 = 17, so row 16 is
  // the last dark pixel, and the light line repeats this one pixel right and down.
  EXPECT_EQ(s.at(3, 4), RGB(166, 166, 166));
  EXPECT_EQ(s.at(3, 16), RGB(166, 166, 166));
  EXPECT_TRUE(s.untouched(3, 17));
  EXPECT_EQ(s.at(4, 5), RGB(255, 255, 255));
  EXPECT_EQ(s.at(4, 17), RGB(255, 255, 255));
  EXPECT_TRUE(s.untouched(4, 18));
}

TEST_F(Office2003Test, StatusBarGripDots) {
  TZVXOffice2003Theme theme("Office2003");
  Surface s(20, 20);
  theme.PaintStatusBar(s.canvas(), TRect{0, 0, 20, 20}, STP_GRIP);
  const COLORREF light = RGB(255, 255, 255), dark = RGB(160, 160, 160);
  // Pairs are 4 pixels apart, at 18, 14 and 10, and thin out towards the upper left into a
  // triangle. Pixel (17, 17) belongs to the dark dot, next to the light one at (18, 18).
  EXPECT_EQ(s.at(18, 18), light);
  EXPECT_EQ(s.at(16, 16), dark);
  EXPECT_EQ(s.at(17, 17), dark);
  EXPECT_EQ(s.at(18, 14), light);  // the pair above
  EXPECT_EQ(s.at(10, 18), light);  // the leftmost pair of the bottom row
  EXPECT_TRUE(s.untouched(10, 10));  // no pair at (X - 8, Y - 8)
  EXPECT_TRUE(s.untouched(19, 19));
}

TEST_F(Office2003Test, DockedToolbarGradientBorder) {
  TZVXOffice2003Theme theme("Office2003");
  Surface s(60, 30);
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  t.BorderStyle = bsSingle;
  t.AllowDrag = false;
  theme.PaintToolbarNCArea(s.canvas(), TRect{0, 0, 60, 30}, t);
  // R = (1, 1, 59, 29): corner pixels and the shadow line of the horizontal toolbar.
  const TOffice2003Colors& c = theme.Colors();
  EXPECT_TRUE(s.untouched(0, 0));
  EXPECT_EQ(s.at(2, 1), c.ToolbarCornerColor);
  EXPECT_EQ(s.at(1, 2), c.ToolbarCornerColor);
  EXPECT_EQ(s.at(30, 1), c.FaceColor);
  // R ends before row 29, so row 28 is its last row and carries the end colour. The shadow line
  // lies just below R.
  EXPECT_EQ(s.at(30, 28), c.FaceEndColor);
  EXPECT_EQ(s.at(30, 29), c.ToolbarShadowColor);
  EXPECT_EQ(s.at(58, 28), c.ToolbarShadowColor);
  EXPECT_EQ(s.at(1, 2), c.ToolbarCornerColor);
  // R has 28 rows; without its first and last, 26 bands remain, starting at row 2. Row 3 is
  // therefore band 1. The bend is 15 because no visual style is active.
  EXPECT_EQ(s.at(1, 3), MidpointGradientBand(c.FaceColor, c.FaceEndColor, 26, 1, 15));
}

}  // namespace
}  // namespace zvx
