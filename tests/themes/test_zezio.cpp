// SPDX-License-Identifier: MIT
// Zezio: settings, colour cache and queries, the class-wide resources, and
// pixel facts of the preview rows worked out from the theme's stated rules
// and the system colours (never from the theme's own output). Where the
// theme hands a part to the platform's edge, caption or frame-control
// painter, the expected pixels come from that painter called directly.
#include <gtest/gtest.h>

#include <memory>

#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/ZVXThemeList.h"
#include "themes/gradient/ZVXAthenShared.h"
#include "themes/gradient/ZVXDreamTheme.h"
#include "themes/gradient/ZVXNexos2Theme.h"
#include "themes/gradient/ZVXZezioTheme.h"
#include "themes/gradient/nvoThemes.h"

namespace zvx {
namespace {

using testing::Item;
using testing::Surface;

// The worked-example scheme as plain colours.
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kWindow = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kGrayText = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(49, 106, 197);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kHilite = RGB(255, 255, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

TColor Adjusted(TColor C, TColor Against, int N) {
  EnsureContrast(C, Against, N);
  return C;
}
COLORREF Rgb(TColor C) { return ColorToRGB(C); }

// The mixes the theme's rules name.
const TColor kDim = PercentMix(kShadow, kWindow, 90);             // DimTextColor
const TColor kBorderE = PercentMix(kShadow, kWhite, 80);          // floating border
const TColor kEditHover = PercentMix(kFace, kWindow, 75);         // hover frame of edit items
const TColor kSunkenLight = PercentMix(kHilite, kFace, 60);
const TColor kSunkenDark = PercentMix(kFace, kShadow, 60);
const TColor kSoftShadow = PercentMix(kShadow, kFace, 50);
const TColor kCheckedLine = PercentMix(kShadow, kFace, 25);
const TColor kPushedLine = PercentMix(kFace, kShadow, 45);

class Zezio : public testing::WorkedSchemeTest {
 protected:
  void SetUp() override {
    WorkedSchemeTest::SetUp();
    theme = std::make_unique<TZVXZezioTheme>("Zezio");
  }
  void TearDown() override {
    theme.reset();
    WorkedSchemeTest::TearDown();
  }
  const TNexosColorCache& C() const { return theme->ColorCache(); }
  std::unique_ptr<TZVXZezioTheme> theme;
};

const TRect kA{10, 17, 290, 42};  // a preview paint area 25 rows high

// ---- Settings, colours, queries --------------------------------------------------------------

TEST_F(Zezio, EveryBooleanSettingIsOffAndTheBaseIsTheSelectionColour) {
  const TNexosSettings& s = TZVXZezioTheme::ZezioSettings();
  for (bool b : {s.MenuBarItemsAsButtons, s.SolidToolbarShadow, s.GradientCaptions, s.CaptionTextGlow,
                 s.DottedSizeGrip, s.GlassCheckedControls, s.GlassEditButtons})
    EXPECT_FALSE(b);
  EXPECT_EQ(theme->UnitSettings().BaseColor, clHighlight);
  // Nexos3's settings are untouched.
  EXPECT_FALSE(TZVXNexos3Theme::Nexos3Settings().DottedSizeGrip);
  EXPECT_TRUE(TZVXNexos3Theme::Nexos3Settings().GradientCaptions);
}

TEST_F(Zezio, ViewColoursAndTheTwoOwnFields) {
  for (TColor c : {C().MenuBarColor, C().FaceColor}) EXPECT_EQ(c, kFace);
  for (TColor c : {C().PopupColor, C().PanelColor}) EXPECT_EQ(c, kWindow);
  EXPECT_EQ(Rgb(C().EditFrameColor), kShadow);  // kept as the system colour
  EXPECT_EQ(C().PopupBorderColor, kShadow);
  EXPECT_EQ(C().MenuArrowColor, kText);
  EXPECT_EQ(C().PaneDotColor, kText);
  EXPECT_EQ(theme->DimTextColor(), kDim);
  EXPECT_EQ(theme->EditHoverFrameColor(), kEditHover);
  EXPECT_EQ(theme->QueryViewColor(TVT_NORMALTOOLBAR), kFace);
  EXPECT_EQ(theme->QueryViewColor(PVT_POPUPMENU), kWindow);
}

TEST_F(Zezio, WindowColourTable) {
  const auto& W = C().WindowColors;
  const COLORREF captionText = Rgb(clCaptionText);
  const COLORREF want[2][2][3] = {
      {{kBorderE, kFace, captionText}, {kBorderE, kHighlight, RGB(192, 192, 192)}},
      {{kBorderE, kFace, captionText}, {kFace, kFace, kFace}},
  };
  for (int k = 0; k < 2; ++k)
    for (int s = 0; s < 2; ++s)
      for (int p = 0; p < 3; ++p) EXPECT_EQ(W[k][s][p], want[k][s][p]) << k << s << p;
}

TEST_F(Zezio, ButtonAndMenuItemTables) {
  const TColor text = Adjusted(kText, kFace, 180);
  const TColor checkedHot = Adjusted(PercentMix(kHighlight, kWhite, 25), kFace, 30);
  const TColor rows[8][3] = {
      {clNone, text, clNone},
      {clNone, Adjusted(PercentMix(kGrayText, kWindow, 70), kFace, 80), PercentMix(kFace, kWindow, 50)},
      {clNone, text, kShadow},
      {PercentMix(kHighlight, kWhite, 50), kText, kHighlight},
      {PercentMix(kHighlight, kWindow, 20), kText, kShadow},
      {kHilite, kDim, clNone},
      {checkedHot, kText, kShadow},
      {PercentMix(kHighlight, kWhite, 80), kText, kShadow},
  };
  for (int r = 0; r < 8; ++r)
    for (int p = 0; p < 3; ++p) EXPECT_EQ(C().ButtonColors[r][p], rows[r][p]) << "row " << r << " part " << p;
  const TColor menu[4][3] = {
      {clNone, Adjusted(kText, kWindow, 180), clNone},
      {clNone, Adjusted(PercentMix(kGrayText, kWindow, 70), kWindow, 80), clNone},
      {kHighlight, kHighlightText, kShadow},
      {kWindow, PercentMix(kGrayText, kWindow, 50), clNone},
  };
  for (int r = 0; r < 4; ++r)
    for (int p = 0; p < 3; ++p) EXPECT_EQ(C().MenuItemColors[r][p], menu[r][p]) << "row " << r << " part " << p;
}

TEST_F(Zezio, EveryRebuildFollowsTheCurrentSelectionColour) {
  Environment env = testing::WorkedExampleEnvironment();
  env.sysColors[COLOR_HIGHLIGHT] = RGB(200, 40, 40);
  SetEnvironment(env);
  theme->SetupColorCache();
  EXPECT_EQ(theme->UnitSettings().BaseColor, clHighlight);
  EXPECT_EQ(C().ButtonColors[3][2], RGB(200, 40, 40));
  EXPECT_EQ(C().ButtonColors[3][0], PercentMix(RGB(200, 40, 40), kWhite, 50));
  EXPECT_EQ(C().MenuItemColors[2][0], RGB(200, 40, 40));
}

TEST_F(Zezio, ItemTextColours) {
  const int32_t popup = PVT_POPUPMENU, bar = TVT_MENUSTRIP, tool = TVT_NORMALTOOLBAR;
  const struct {
    int32_t vt, io;
    bool enabled;
    TZVXHoverKind hover;
    TColor want;
  } cases[] = {
      {tool, IO_TOOLBARSTYLE | IO_APPACTIVE, true, hkMouseHover, clBtnText},  // toolbar item, even hot
      {bar, IO_TOOLBARSTYLE | IO_APPACTIVE, true, hkMouseHover, clHighlightText},
      {popup, IO_APPACTIVE, true, hkKeyboardHover, clHighlightText},
      {bar, IO_TOOLBARSTYLE, true, hkNone, clGrayText},  // application not active
      {bar, IO_TOOLBARSTYLE | IO_APPACTIVE, true, hkNone, clMenuText},
      {popup, 0, true, hkNone, clMenuText},
      {popup, 0, false, hkKeyboardHover, clBtnShadow},
      {popup, 0, false, hkMouseHover, kDim},
      {tool, IO_TOOLBARSTYLE, false, hkKeyboardHover, kDim},
      {popup, 0, false, hkNone, kDim},
  };
  for (const auto& c : cases) {
    TZVXItemInfo i = Item(c.vt, c.io);
    i.Enabled = c.enabled;
    i.HoverKind = c.hover;
    EXPECT_EQ(theme->QueryItemTextColor(i), c.want) << std::hex << c.vt << " " << c.io << " " << c.enabled;
  }
}

TEST_F(Zezio, ClassResourcesFollowTheInstanceCount) {
  TNexosClassResources& res = TZVXZezioTheme::ZezioResources();
  EXPECT_NE(&res, &TZVXNexos3Theme::Nexos3Resources());
  const int before = res.InstanceCount();
  auto second = std::make_unique<TZVXZezioTheme>("Zezio");
  EXPECT_EQ(res.InstanceCount(), before + 1);
  ASSERT_NE(res.GlyphList(), nullptr);
  second.reset();
  EXPECT_NE(res.GlyphList(), nullptr);
  theme.reset();
  if (before == 1) {
    EXPECT_EQ(res.InstanceCount(), 0);
    EXPECT_EQ(res.GlyphList(), nullptr);
  }
}

TEST_F(Zezio, RegisteredUnderItsName) {
  RegisterAllThemes();
  EXPECT_TRUE(IsThemeRegistered("Zezio"));
  TZVXTheme* t = AcquireTheme("Zezio");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Name(), "Zezio");
  EXPECT_NE(dynamic_cast<TZVXZezioTheme*>(t), nullptr);
  ReleaseTheme(t);
}

// ---- Items -------------------------------------------------------------------------------------

TEST_F(Zezio, ToolbarButtonStates) {
  // R is the paint area; the inner gradient runs from Color2 on its top row
  // to Color1 on its bottom row; the top line covers the first inner row.
  const int mx = (kA.Left + kA.Right) / 2, my = (kA.Top + kA.Bottom) / 2;
  struct Case {
    const char* name;
    bool pushed, selected;
    TZVXHoverKind hover;
    COLORREF top, secondRow, lastInner, rightEdge;
  };
  const Case cases[] = {
      {"pushed", true, false, hkNone, kShadow, kPushedLine, kSunkenLight, kSoftShadow},
      {"checked", false, true, hkNone, kShadow, kCheckedLine, kHilite, kSoftShadow},
      {"hot", false, false, hkMouseHover, kShadow, kHilite, kFace, kShadow},
      {"checked and hot", false, true, hkMouseHover, Rgb(clWindowFrame), kHilite, kFace, Rgb(clWindowFrame)},
  };
  for (const Case& c : cases) {
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
    i.Pushed = c.pushed;
    i.Selected = c.selected;
    i.HoverKind = c.hover;
    Surface s(300, 50);
    theme->PaintButton(s.canvas(), kA, i);
    EXPECT_EQ(s.at(mx, kA.Top), c.top) << c.name;
    EXPECT_EQ(s.at(mx, kA.Top + 1), c.secondRow) << c.name;
    EXPECT_EQ(s.at(mx, kA.Bottom - 2), c.lastInner) << c.name;
    EXPECT_EQ(s.at(kA.Right - 1, my), c.rightEdge) << c.name;
    EXPECT_EQ(s.at(kA.Left, my), c.top) << c.name;
    EXPECT_TRUE(s.untouched(kA.Left - 1, my)) << c.name;
    EXPECT_TRUE(s.untouched(mx, kA.Bottom)) << c.name;
  }
  // A plain button paints nothing.
  Surface plain(300, 50);
  theme->PaintButton(plain.canvas(), kA, Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE));
  EXPECT_TRUE(plain.untouched(mx, kA.Top));
  EXPECT_TRUE(plain.untouched(mx, my));
}

TEST_F(Zezio, EmbeddedButtonAtRest) {
  const int mx = (kA.Left + kA.Right) / 2, my = (kA.Top + kA.Bottom) / 2;
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR | TVT_EMBEDDED, IO_TOOLBARSTYLE);
  Surface s(300, 50);
  theme->PaintButton(s.canvas(), kA, i);
  EXPECT_EQ(s.at(mx, kA.Top), kShadow);
  EXPECT_EQ(s.at(mx, my), kFace);
  i.Enabled = false;
  Surface d(300, 50);
  theme->PaintButton(d.canvas(), kA, i);
  EXPECT_EQ(d.at(mx, kA.Top), kFace);  // frame in the face colour
  EXPECT_TRUE(d.untouched(mx, my));   // no fill
}

TEST_F(Zezio, HotMenuBarItemAndPopupLineAreStripedInTheSelectionColour) {
  const int mx = (kA.Left + kA.Right) / 2;
  // Period 3 anchored at the top: dark line, light line, then the colour itself.
  TZVXItemInfo bar = Item(TVT_MENUSTRIP, IO_TOOLBARSTYLE | IO_APPACTIVE);
  bar.HoverKind = hkMouseHover;
  Surface s(300, 50);
  theme->PaintButton(s.canvas(), kA, bar);
  for (int y = kA.Top + 2; y < kA.Bottom; y += 3) EXPECT_EQ(s.at(mx, y), kHighlight) << y;
  EXPECT_NE(s.at(mx, kA.Top), kHighlight);
  theme->PaintCaption(s.canvas(), kA, bar, "File", 0, false);
  EXPECT_EQ(Rgb(s.canvas().Font.Color), kHighlightText);

  TZVXItemInfo line = Item(PVT_POPUPMENU, IO_APPACTIVE);
  line.HoverKind = hkMouseHover;
  Surface p(300, 50);
  theme->PaintMenuItem(p.canvas(), kA, line);
  for (int y = kA.Top + 2; y < kA.Bottom; y += 3) EXPECT_EQ(p.at(kA.Right - 1, y), kHighlight) << y;
  theme->PaintCaption(p.canvas(), kA, line, "Open", 0, false);
  EXPECT_EQ(Rgb(p.canvas().Font.Color), kHighlightText);
  // A disabled line under keyboard hover has shadow-coloured text.
  line.Enabled = false;
  line.HoverKind = hkKeyboardHover;
  theme->PaintCaption(p.canvas(), kA, line, "Open", 0, false);
  EXPECT_EQ(Rgb(p.canvas().Font.Color), kShadow);
  // A menu-bar item of an inactive application has grey text.
  TZVXItemInfo idle = Item(TVT_MENUSTRIP, IO_TOOLBARSTYLE);
  theme->PaintCaption(p.canvas(), kA, idle, "Edit", 0, false);
  EXPECT_EQ(Rgb(p.canvas().Font.Color), kGrayText);
}

TEST_F(Zezio, CheckedPopupLineColumn) {
  // The column (Left + 1 .. Left + 1 + margin) gets the checked look of a
  // button: the light-at-the-bottom gradient and a shadowed soft frame.
  TZVXItemInfo i = Item(PVT_POPUPMENU, IO_APPACTIVE);
  i.Selected = true;
  i.PopupMargin = 20;
  Surface s(300, 50);
  theme->PaintMenuItem(s.canvas(), kA, i);
  const int cx = kA.Left + 1 + 10;
  EXPECT_EQ(s.at(cx, kA.Top), kShadow);
  EXPECT_EQ(s.at(cx, kA.Top + 1), kCheckedLine);
  EXPECT_EQ(s.at(cx, kA.Bottom - 2), kHilite);
  EXPECT_EQ(s.at(cx, kA.Bottom - 1), kSoftShadow);
  // Hovered: the hot gradient (light at the top), frame without shadow.
  i.HoverKind = hkMouseHover;
  Surface h(300, 50);
  theme->PaintMenuItem(h.canvas(), kA, i);
  EXPECT_EQ(h.at(cx, kA.Top + 1), kHilite);
  EXPECT_EQ(h.at(cx, kA.Bottom - 2), kFace);
  EXPECT_EQ(h.at(cx, kA.Bottom - 1), Rgb(clWindowFrame));
}

TEST_F(Zezio, FrameOfActiveAndDisabledItems) {
  const int mx = (kA.Left + kA.Right) / 2, my = (kA.Top + kA.Bottom) / 2;
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  i.Pushed = true;
  Surface s(300, 50);
  theme->PaintFrame(s.canvas(), kA, i);
  EXPECT_EQ(s.at(mx, kA.Top), kShadow);  // ButtonColors[2][2]
  EXPECT_EQ(s.at(kA.Right - 1, my), kShadow);
  EXPECT_TRUE(s.untouched(mx, my));
  i.Pushed = false;
  i.Enabled = false;
  Surface d(300, 50);
  theme->PaintFrame(d.canvas(), kA, i);
  EXPECT_EQ(d.at(mx, kA.Top + 1), kFace);
  EXPECT_TRUE(d.untouched(mx, kA.Top));
}

TEST_F(Zezio, EditFrameColours) {
  const struct {
    bool enabled;
    TZVXHoverKind hover;
    COLORREF frame;
  } cases[] = {
      {true, hkNone, kShadow},
      {true, hkMouseHover, kEditHover},
      {false, hkNone, PercentMix(kFace, kWindow, 50)},
      {false, hkMouseHover, kWindow},
  };
  for (const auto& c : cases) {
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
    i.Enabled = c.enabled;
    i.HoverKind = c.hover;
    Surface s(300, 50);
    TZVXEditInfo ei;
    theme->PaintEditFrame(s.canvas(), kA, i, ei);
    const int my = (kA.Top + kA.Bottom) / 2;
    EXPECT_EQ(s.at(kA.Left + 1, my), c.frame) << c.enabled << c.hover;
    if (c.enabled) {
      EXPECT_EQ(s.at(kA.Left + 5, my), kWindow);
    }
  }
}

TEST_F(Zezio, SpinButtonArrowsAndPressedHalf) {
  // R = (11, 10, 26, 30): U = (11, 10, 26, 20), L = (11, 20, 26, 30).
  // Upper arrow around x = 18, y = (10 + 20 - 1) div 2 = 14: apex (18, 13).
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  Surface rest(40, 40);
  theme->PaintEditButton(rest.canvas(), TRect{10, 10, 26, 30}, i, TZVXEditBtnInfo{EBT_SPIN, 0});
  EXPECT_EQ(rest.at(18, 13), kText);
  EXPECT_EQ(rest.at(16, 15), kText);
  EXPECT_EQ(rest.at(25, 12), kShadow);  // each half framed in EditFrameColor
  EXPECT_TRUE(rest.untouched(10, 12));
  Surface off(40, 40);
  theme->PaintEditButton(off.canvas(), TRect{10, 10, 26, 30}, i, TZVXEditBtnInfo{EBT_SPIN, EBSS_DISABLED});
  EXPECT_EQ(off.at(18, 13), kDim);
  EXPECT_TRUE(off.untouched(25, 12));  // nothing but the arrows
  // Pressed upper half: the sunken gradient, its top line at the first row.
  Surface up(40, 40);
  theme->PaintEditButton(up.canvas(), TRect{10, 10, 26, 30}, i, TZVXEditBtnInfo{EBT_SPIN, EBSS_UP});
  EXPECT_EQ(up.at(22, 10), kPushedLine);
  EXPECT_EQ(up.at(22, 18), kSunkenLight);  // bottom row of the fill (U.Bottom one higher)
}

TEST_F(Zezio, DropDownEditButton) {
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  Surface s(40, 40);
  theme->PaintEditButton(s.canvas(), TRect{10, 10, 24, 30}, i, TZVXEditBtnInfo{EBT_DROPDOWN, 0});
  EXPECT_TRUE(s.untouched(10, 15));
  EXPECT_EQ(s.at(23, 15), kShadow);
  EXPECT_EQ(s.at(11, 15), kShadow);  // the separating line in EditFrameColor
  Surface h(40, 40);
  theme->PaintEditButton(h.canvas(), TRect{10, 10, 24, 30}, i, TZVXEditBtnInfo{EBT_DROPDOWN, EBDS_HOT});
  EXPECT_EQ(h.at(20, 10), kHilite);  // raised fill: light at the top
  EXPECT_EQ(h.at(20, 29), kFace);
}

TEST_F(Zezio, HotPageScrollButtonIsThePlatformsFlatScrollButton) {
  for (bool hot : {false, true}) {
    Surface s(300, 50), ref(300, 50);
    theme->PaintPageScrollButton(s.canvas(), kA, PSB_DOWN, hot);
    TRect r = kA;
    DrawFrameControl(ref.canvas().Handle(), r, DFC_SCROLL, DFCS_SCROLLDOWN | (hot ? DFCS_FLAT : 0u));
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 300; ++x) ASSERT_EQ(s.at(x, y), ref.at(x, y)) << hot << " " << x << "," << y;
  }
  Surface none(300, 50);
  theme->PaintPageScrollButton(none.canvas(), kA, 99, true);
  EXPECT_TRUE(none.untouched(kA.Left + 3, kA.Top + 3));
}

TEST_F(Zezio, CheckBoxes) {
  const TRect R{10, 20, 23, 33};
  auto paint = [&](int state) {
    auto s = std::make_unique<Surface>(40, 40);
    theme->PaintFrameControl(s->canvas(), R, FCK_CHECKBOX, state, nullptr);
    return s;
  };
  // Square outline (corners included) in the shadow colour.
  auto plain = paint(0);
  EXPECT_EQ(plain->at(10, 20), kShadow);
  EXPECT_EQ(plain->at(22, 32), kShadow);
  EXPECT_TRUE(plain->untouched(16, 22));
  auto checked = paint(FCS_CHECKED);
  EXPECT_EQ(checked->at(11, 21), kCheckedLine);  // top line over the fill
  EXPECT_EQ(checked->at(12, 31), kHilite);       // gradient bottom row
  auto hot = paint(FCS_HOT);
  EXPECT_EQ(hot->at(12, 21), kHilite);  // hot: light at the top
  EXPECT_EQ(hot->at(12, 31), kFace);
  EXPECT_EQ(hot->at(10, 26), kShadow);  // pen ButtonColors[4][2]
  auto pressed = paint(FCS_HOT | FCS_PUSHED);
  EXPECT_EQ(pressed->at(12, 21), kCheckedLine);
  EXPECT_EQ(pressed->at(12, 31), kSunkenLight);
}

TEST_F(Zezio, RadioButtonsHaveNoLeftEndPixels) {
  const TRect R{10, 20, 23, 33};  // Q = (11, 21, 22, 32), 11 rows
  Surface s(40, 40);
  theme->PaintFrameControl(s.canvas(), R, FCK_RADIOBUTTON, FCS_CHECKED, nullptr);
  // Top row of Q (offset 3) in the checked line colour; row 5 of Q (offset
  // 0) starts with the gradient itself. Rows from the bottom: k = 10 - row.
  EXPECT_EQ(s.at(16, 21), kCheckedLine);
  auto ramp = [](COLORREF a, COLORREF b, int k, int h) {
    auto ch = [&](int sh) {
      const int c1 = (a >> sh) & 255, c2 = (b >> sh) & 255;
      return c1 + ((c2 - c1) * k) / h;
    };
    return COLORREF(RGB(ch(0), ch(8), ch(16)));
  };
  // Row 5 of Q: y = 26, k = 5; its first pixel x = 11 is a gradient pixel, not the line colour.
  EXPECT_EQ(s.at(11, 26), ramp(kHilite, kFace, 5, 10));
  EXPECT_EQ(s.at(16, 31), kHilite);  // bottom row is Color1 (under no dot)
  // A hot radio button has no top row: its top row is the gradient's Color2.
  Surface h(40, 40);
  theme->PaintFrameControl(h.canvas(), R, FCK_RADIOBUTTON, FCS_HOT, nullptr);
  EXPECT_EQ(h.at(16, 21), kHilite);
}

// ---- Bars and non-client areas ------------------------------------------------------------------

TEST_F(Zezio, ToolbarRaisedEdgeAndGrip) {
  const TRect R{0, 0, 200, 30};
  TZVXToolbarInfo ti;
  ti.ViewType = TVT_NORMALTOOLBAR;
  ti.AllowDrag = true;
  ti.GripStyle = GRIP_DOUBLE;
  Surface s(220, 40);
  theme->PaintToolbarNCArea(s.canvas(), R, ti);
  EXPECT_EQ(s.at(0, 0), kHilite);
  EXPECT_EQ(s.at(0, 20), kHilite);
  EXPECT_EQ(s.at(199, 20), kShadow);
  EXPECT_EQ(s.at(1, 29), kShadow);
  // The grip strip: G = (2, 2, 2 + 9, 28); K = (2, 4, 10, 26), shadow at its
  // left column, the face at its right, a lighter line down the left edge.
  EXPECT_EQ(s.at(2, 4), kShadow);
  EXPECT_EQ(s.at(2, 5), PercentMix(kFace, kHilite, 50));
  EXPECT_EQ(s.at(2, 24), PercentMix(kFace, kHilite, 50));
  EXPECT_EQ(s.at(2, 25), kShadow);
  EXPECT_EQ(s.at(9, 15), kFace);
  // A menu bar's bottom shadow starts at its left edge.
  ti.ViewType = TVT_MENUSTRIP;
  Surface m(220, 40);
  theme->PaintToolbarNCArea(m.canvas(), R, ti);
  EXPECT_EQ(m.at(0, 29), kShadow);
}

TEST_F(Zezio, ToolbarCloseButtonCross) {
  // Close button square from the border: (0, 0, 13, 13), less 2 at the
  // bottom and right: (0, 0, 11, 11); the 7 x 7 cross centred at (2, 2),
  // rows 0x00, 0xCC, 0x78, 0x30, ...
  TZVXToolbarInfo ti;
  ti.ViewType = TVT_NORMALTOOLBAR;
  ti.AllowDrag = true;
  ti.CloseButtonState = CDBS_VISIBLE;
  Surface s(220, 40);
  theme->PaintToolbarNCArea(s.canvas(), TRect{0, 0, 200, 30}, ti);
  const COLORREF cross = Rgb(clBtnText);
  for (int x = 2; x < 9; ++x) EXPECT_NE(s.at(x, 2), cross) << x;  // row 0 is empty
  const int row1[] = {1, 1, 0, 0, 1, 1, 0};  // 0xCC
  const int row3[] = {0, 0, 1, 1, 0, 0, 0};  // 0x30
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(s.at(2 + k, 3) == cross, bool(row1[k])) << k;
    EXPECT_EQ(s.at(2 + k, 5) == cross, bool(row3[k])) << k;
  }
  // Pressed: a sunken edge around the square and the cross one pixel lower right.
  ti.CloseButtonState = CDBS_VISIBLE | CDBS_PRESSED;
  Surface p(220, 40), ref(220, 40);
  theme->PaintToolbarNCArea(p.canvas(), TRect{0, 0, 200, 30}, ti);
  TRect E{0, 0, 11, 11};
  DrawEdge(ref.canvas().Handle(), E, BDR_SUNKENOUTER, BF_RECT);
  EXPECT_EQ(p.at(5, 0), ref.at(5, 0));
  EXPECT_EQ(p.at(10, 5), ref.at(10, 5));
  EXPECT_EQ(p.at(3, 4), cross);
  EXPECT_NE(p.at(2, 3), cross);
}

TEST_F(Zezio, FloatingCaptionFollowsThePlatformsCaptionSettings) {
  TZVXWindowInfo wi;
  wi.ViewType = TVT_NORMALTOOLBAR | TVT_FLOATING;
  wi.ClientWidth = 150;
  wi.FrameBorderSize = TPoint{3, 3};
  wi.ShowCaption = true;
  wi.PartsToPaint = WRP_CAPTION | WRP_CLOSEBUTTON;
  wi.CloseButtonState = CDBS_VISIBLE;
  const TRect A{0, 0, 156, 60};
  const TRect C = CaptionRect(wi, true, true);
  const TRect B = CloseButtonRect(wi, true);
  TRect I = B;
  InflateRect(I, -2, -2);
  for (bool gradient : {false, true})
    for (bool active : {false, true})
      for (bool pressed : {false, true}) {
        Environment env = testing::WorkedExampleEnvironment();
        env.gradientCaptions = gradient;
        SetEnvironment(env);
        wi.IsActive = active;
        wi.CloseButtonState = CDBS_VISIBLE | (pressed ? CDBS_PRESSED : 0);
        Surface s(170, 70), ref(170, 70);
        theme->PaintFloatingBorder(s.canvas(), A, wi);
        unsigned flags = DC_SMALLCAP | DC_TEXT | (active ? DC_ACTIVE : 0u) | (gradient ? DC_GRADIENT : 0u);
        DrawCaption(ref.canvas().Handle(), C, nullptr, flags);
        TRect Iref = I;
        DrawFrameControl(ref.canvas().Handle(), Iref, DFC_CAPTION, DFCS_CAPTIONCLOSE | (pressed ? DFCS_PUSHED : 0u));
        for (int y = C.Top; y < C.Bottom; ++y)
          for (int x = C.Left; x < C.Right; ++x)
            ASSERT_EQ(s.at(x, y), ref.at(x, y)) << gradient << active << " caption " << x << "," << y;
        for (int y = I.Top; y < I.Bottom; ++y)
          for (int x = I.Left; x < I.Right; ++x)
            ASSERT_EQ(s.at(x, y), ref.at(x, y)) << gradient << active << pressed << " close " << x << "," << y;
        // The ring around the close button in the caption colour of the state.
        const int index = gradient ? (active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION)
                                   : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        EXPECT_EQ(s.at(B.Left, B.Top), GetSysColor(index));
        // The row below the caption in the face colour; the border is not asked for.
        EXPECT_EQ(s.at(C.Left + 5, C.Bottom), kFace);
        EXPECT_TRUE(s.untouched(0, 30));
      }
}

TEST_F(Zezio, FloatingBorderIsARaisedEdgeOutsideTheInnerRectangle) {
  TZVXWindowInfo wi;
  wi.FrameBorderSize = TPoint{4, 4};
  wi.PartsToPaint = WRP_BORDER;
  Surface s(100, 60), ref(100, 60);
  const TRect A{0, 0, 90, 50};
  theme->PaintFloatingBorder(s.canvas(), A, wi);
  TRect E = A;
  DrawEdge(ref.canvas().Handle(), E, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(s.at(40, y), ref.at(40, y));
  EXPECT_EQ(s.at(3, 25), ref.at(3, 25));
  EXPECT_TRUE(s.untouched(40, 25));  // inside the border: left alone
}

TEST_F(Zezio, DockPanelCaptionBar) {
  // A bar across the top: h = SM_CYSMCAPTION rows below the two rings.
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  TZVXDockPanelInfo dp;
  dp.ViewType = DPVT_NORMAL;
  dp.IsVertical = true;
  dp.ShowCaption = true;
  const TRect R{0, 0, 120, 80};
  Surface s(130, 90);
  theme->PaintDockPanelNCArea(s.canvas(), R, dp);
  EXPECT_EQ(s.at(0, 40), kFace);                 // outer ring
  EXPECT_EQ(s.at(1, 1 + h + 5), kWindow);        // second ring below the bar
  EXPECT_EQ(s.at(1, 1), Rgb(clBtnHighlight));    // raised inner edge of the bar
  EXPECT_EQ(s.at(118, 1 + h - 1), Rgb(clBtnShadow));
  EXPECT_EQ(s.at(60, 1 + h / 2), kFace);         // flat caption fill
  EXPECT_TRUE(s.untouched(60, 50));
}

TEST_F(Zezio, DockPanelCaptionFillWithVisualStyles) {
  // With styles the caption fill is the face colour shifted by +12 and -12,
  // graded down the bar (across the top) of (2, 2, 118, h) after the edge.
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  TZVXDockPanelInfo dp;
  dp.ViewType = DPVT_NORMAL;
  dp.IsVertical = true;
  dp.ShowCaption = true;
  VisualStylesActive = true;
  Surface s(130, 90), ref(130, 90);
  theme->PaintDockPanelNCArea(s.canvas(), TRect{0, 0, 120, 80}, dp);
  GradientRect(ref.canvas().Handle(), TRect{2, 2, 118, h}, ShiftColor(kFace, 12), ShiftColor(kFace, -12), 1);
  for (int y = 2; y < h; ++y) EXPECT_EQ(s.at(60, y), ref.at(60, y)) << y;
  EXPECT_NE(s.at(60, 2), s.at(60, h - 1));
}

TEST_F(Zezio, StatusBarBody) {
  const TRect R{0, 10, 100, 32};
  Surface s(110, 40);
  theme->PaintStatusBar(s.canvas(), R, STP_BODY);
  EXPECT_EQ(s.at(50, 10), PercentMix(kShadow, Rgb(cl3DDkShadow), 70));
  const int top[] = {128, 64, 32, 12};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.at(50, 11 + i), WeightMixNearest(kShadow, kFace, top[i])) << i;
  const int bottom[] = {8, 16, 24};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.at(50, 29 + i), WeightMixNearest(kShadow, kFace, bottom[i])) << i;
  EXPECT_EQ(s.at(50, 20), kFace);
  EXPECT_TRUE(s.untouched(50, 32));
  EXPECT_TRUE(s.untouched(50, 9));
}

TEST_F(Zezio, SizeGripIsTheLineGripLightFirst) {
  const TRect R{0, 0, 20, 20};
  Surface s(30, 30), ref(30, 30);
  theme->PaintStatusBar(s.canvas(), R, STP_GRIP);
  AthenLineSizeGrip(ref.canvas(), R);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(s.at(x, y), ref.at(x, y)) << x << "," << y;
  // The first line (nearest the corner) is the light one.
  EXPECT_EQ(s.at(19, 17), WeightMixNearest(clBtnFace, clBtnHighlight, 64));
}

TEST_F(Zezio, EmptyAndInvertedRectanglesPaintNothing) {
  const TRect rects[] = {{20, 20, 20, 30}, {30, 30, 10, 10}};
  for (const TRect& r : rects) {
    Surface s(50, 50);
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
    i.HoverKind = hkMouseHover;
    i.Selected = true;
    theme->PaintButton(s.canvas(), r, i);
    theme->PaintFrame(s.canvas(), r, i);
    theme->PaintPageScrollButton(s.canvas(), r, PSB_UP, true);
    theme->PaintFrameControl(s.canvas(), r, FCK_RADIOBUTTON, FCS_CHECKED | FCS_HOT, nullptr);
    theme->PaintStatusBar(s.canvas(), r, STP_BODY);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) ASSERT_TRUE(s.untouched(x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace zvx
