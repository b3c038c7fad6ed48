// SPDX-License-Identifier: MIT
// Eos: its settings, colour cache and queries, the class-wide glyph list,
// and pixel facts of the preview rows, worked out from the theme's stated
// rules and colour values (never from the theme's own output).
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "framework/ZVXUtils.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/ZVXThemeList.h"
#include "themes/gradient/ZVXEosTheme.h"
#include "themes/gradient/ZVXNexos2Theme.h"

namespace zvx {
namespace {

using testing::Item;
using testing::Surface;

constexpr COLORREF Grey(int v) { return RGB(v, v, v); }
// The stated values for the default colours.
constexpr COLORREF kBase = RGB(255, 255, 224);
constexpr COLORREF kGold = RGB(230, 202, 104);
constexpr COLORREF kFace = RGB(128, 128, 112);
constexpr COLORREF kGripLine = RGB(102, 102, 90);
constexpr COLORREF kEditFrame = RGB(141, 141, 126);
constexpr COLORREF kPopupBorder = RGB(102, 102, 90);
constexpr COLORREF kArrow = RGB(153, 153, 134);
constexpr COLORREF kGripFace = RGB(255, 255, 232);
constexpr COLORREF kGripDark = RGB(89, 89, 78);
constexpr COLORREF kHotFill = RGB(109, 109, 95);
constexpr COLORREF kHotFrame = RGB(160, 160, 148);
constexpr COLORREF kDock = RGB(150, 150, 136);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);

// "x adjusted against y by n".
TColor Adjusted(TColor C, TColor Against, int N) {
  EnsureContrast(C, Against, N);
  return C;
}

class Eos : public testing::WorkedSchemeTest {
 protected:
  void SetUp() override {
    WorkedSchemeTest::SetUp();
    theme = std::make_unique<TZVXEosTheme>("Eos");
  }
  void TearDown() override {
    theme.reset();
    WorkedSchemeTest::TearDown();
  }
  const TNexosColorCache& C() const { return theme->ColorCache(); }
  std::unique_ptr<TZVXEosTheme> theme;
};

const TRect kA{10, 17, 290, 42};  // a preview paint area 25 rows high

// ---- Settings, colours, queries ------------------------------------------------------------------

TEST_F(Eos, UnitSettings) {
  const TNexosSettings& s = TZVXEosTheme::EosSettings();
  EXPECT_FALSE(s.MenuBarItemsAsButtons);
  EXPECT_TRUE(s.SolidToolbarShadow);
  EXPECT_FALSE(s.GradientCaptions);
  EXPECT_FALSE(s.CaptionTextGlow);
  EXPECT_TRUE(s.DottedSizeGrip);
  EXPECT_EQ(s.BaseColor, kBase);
  EXPECT_EQ(s.AccentColor, Grey(192));
  EXPECT_EQ(theme->HotText(), kGold);
  // Nexos2's own settings are untouched by Eos.
  EXPECT_EQ(TZVXNexos2Theme::Nexos2Settings().BaseColor, RGB(144, 208, 32));
  EXPECT_TRUE(TZVXNexos2Theme::Nexos2Settings().GradientCaptions);
}

TEST_F(Eos, ColourCacheWorkedValues) {
  EXPECT_EQ(theme->GripFace(), kGripFace);
  EXPECT_EQ(theme->GripDark(), kGripDark);
  for (TColor c : {C().MenuBarColor, C().FaceColor, C().PopupColor, C().PanelColor}) EXPECT_EQ(c, kFace);
  EXPECT_EQ(C().GripLineColor, kGripLine);
  EXPECT_EQ(C().EditFrameColor, kEditFrame);
  EXPECT_EQ(C().PopupBorderColor, kPopupBorder);
  EXPECT_EQ(C().MenuArrowColor, kArrow);
  EXPECT_EQ(C().PaneDotColor, kArrow);
  // Window colours: [kind][state][border, caption fill, text].
  const auto& W = C().WindowColors;
  EXPECT_EQ(W[0][0][0], kPopupBorder);
  EXPECT_EQ(W[0][0][1], kPopupBorder);
  EXPECT_EQ(W[0][0][2], Grey(255));
  EXPECT_EQ(W[0][1][1], kBase);
  EXPECT_EQ(W[0][1][2], Adjusted(Grey(192), Grey(192), 120));
  for (int p = 0; p < 3; ++p) EXPECT_EQ(W[1][0][p], W[0][0][p]);
  EXPECT_EQ(W[1][1][0], Grey(192));
  EXPECT_EQ(W[1][1][2], Adjusted(Grey(192), kBase, 120));
}

TEST_F(Eos, ButtonAndMenuItemTables) {
  const auto& B = C().ButtonColors;
  const TColor white = Grey(255), black = Grey(0);
  const TColor normalText = Adjusted(white, kFace, 180);
  const TColor checkedFill = Adjusted(PercentMix(white, kFace, 25), kFace, 5);
  const TColor hot6 = Adjusted(PercentMix(kGold, white, 75), kFace, 30);
  const struct {
    int row;
    TColor fill, text, frame;
  } rows[] = {
      {0, clNone, normalText, clNone},
      {1, white, Adjusted(PercentMix(white, kFace, 25), kFace, 80), PercentMix(kBase, white, 75)},
      {2, checkedFill, normalText, kPopupBorder},
      {3, PercentMix(kBase, kGold, 15), black, kBase},
      {4, kHotFill, kGold, kHotFrame},
      {5, kRed, kGreen, clNone},
      {6, hot6, Adjusted(white, hot6, 180), kBase},
      {7, kHotFill, black, kHotFrame},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(B[r.row][0], r.fill) << "row " << r.row;
    EXPECT_EQ(B[r.row][1], r.text) << "row " << r.row;
    EXPECT_EQ(B[r.row][2], r.frame) << "row " << r.row;
  }
  const auto& M = C().MenuItemColors;
  EXPECT_EQ(M[0][0], clNone);
  EXPECT_EQ(M[0][1], Adjusted(white, kFace, 180));
  EXPECT_EQ(M[1][1], Adjusted(B[1][1], kFace, 80));
  for (int p = 0; p < 3; ++p) EXPECT_EQ(M[2][p], B[4][p]);
  EXPECT_EQ(M[3][0], kFace);
  EXPECT_EQ(M[3][1], PercentMix(kBase, white, 50));
}

TEST_F(Eos, BaseAndHotTextAreSetAgainOnEveryRebuild) {
  const TColor hot = C().ButtonColors[4][1];
  SetEnvironment(testing::WorkedExampleEnvironment());  // a system change rebuilds the cache
  theme->SetupColorCache();
  EXPECT_EQ(theme->UnitSettings().BaseColor, kBase);
  EXPECT_EQ(C().ButtonColors[4][1], hot);
  EXPECT_EQ(C().FaceColor, kFace);
}

TEST_F(Eos, IntegerMetrics) {
  const struct {
    int id, want;
  } cases[] = {{10, 12}, {20, 8}, {33, 8}, {21, 3}, {34, 3}, {32, 0}, {35, 7}, {36, 2}, {37, 2}, {61, 2},
               {62, 2},  {50, 5}, {60, 1}, {65, 14}, {66, -1}, {0, -1}, {-7, -1}, {999, -1}};
  for (const auto& c : cases) EXPECT_EQ(theme->QueryIntegerMetric(c.id), c.want) << "id " << c.id;
}

TEST_F(Eos, SelectorsOfAHotAndAKeyboardHotItem) {
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  i.HoverKind = hkMouseHover;
  EXPECT_EQ(theme->QueryItemColor(i), kHotFill);
  EXPECT_EQ(theme->QueryItemTextColor(i), kGold);
  i.Enabled = false;
  i.HoverKind = hkKeyboardHover;
  EXPECT_EQ(theme->QueryItemColor(i), kRed);
  EXPECT_EQ(theme->QueryItemTextColor(i), kGreen);
  EXPECT_EQ(theme->QueryViewColor(TVT_NORMALTOOLBAR), kFace);
}

TEST_F(Eos, GlyphListFollowsTheInstanceCountWithoutGradientBitmap) {
  TNexosClassResources& res = TZVXEosTheme::EosResources();
  const int before = res.InstanceCount();
  auto second = std::make_unique<TZVXEosTheme>("Eos");
  EXPECT_EQ(res.InstanceCount(), before + 1);
  ASSERT_NE(res.GlyphList(), nullptr);
  EXPECT_EQ(res.GradientBitmap(), nullptr);
  EXPECT_NE(&res, &TZVXNexos2Theme::Nexos2Resources());
  second.reset();
  EXPECT_NE(res.GlyphList(), nullptr);  // the other instance keeps working
  theme.reset();
  if (before == 1) {
    EXPECT_EQ(res.InstanceCount(), 0);
    EXPECT_EQ(res.GlyphList(), nullptr);
  }
}

TEST_F(Eos, RegisteredUnderItsName) {
  RegisterAllThemes();
  EXPECT_TRUE(IsThemeRegistered("Eos"));
  TZVXTheme* t = AcquireTheme("Eos");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Name(), "Eos");
  EXPECT_NE(dynamic_cast<TZVXEosTheme*>(t), nullptr);
  ReleaseTheme(t);
}

// ---- Preview rows ------------------------------------------------------------------------------------

TEST_F(Eos, BackgroundIsFlat) {
  Surface s(300, 50);
  theme->PaintBackgnd(s.canvas(), kA, kA, kA, theme->QueryViewColor(VT_TOOLBAR), false, TVT_NORMALTOOLBAR);
  for (int y = kA.Top; y < kA.Bottom; ++y) EXPECT_EQ(s.at(20, y), kFace);
  EXPECT_TRUE(s.untouched(20, kA.Bottom));
  EXPECT_TRUE(s.untouched(kA.Left - 1, kA.Top));
  // Only ARect ∩ ClipRect, and nothing when transparent.
  Surface part(300, 50);
  theme->PaintBackgnd(part.canvas(), kA, kA, TRect{0, 0, 50, 30}, Grey(200), false, TVT_NORMALTOOLBAR);
  EXPECT_EQ(part.at(49, 29), Grey(200));
  EXPECT_TRUE(part.untouched(50, 20));
  Surface t(300, 50);
  theme->PaintBackgnd(t.canvas(), kA, kA, kA, Grey(200), true, TVT_NORMALTOOLBAR);
  EXPECT_TRUE(t.untouched(20, kA.Top + 1));
}

TEST_F(Eos, ToolbarButtonStates) {
  struct Case {
    bool pushed, selected;
    TZVXHoverKind hover;
    COLORREF edge, inside;  // at (Left, Top) and (Left + 1, Top + 1)
    bool edgeUntouched;
  };
  const TColor checked = C().ButtonColors[2][0];
  const Case cases[] = {
      {false, false, hkMouseHover, kHotFrame, kHotFill, false},                 // hot: filled and outlined
      {false, true, hkNone, 0, checked, true},                                  // checked: one pixel inside, no outline
      {true, false, hkNone, C().ButtonColors[3][0], C().ButtonColors[3][0], false},  // pushed: full fill
      {false, true, hkMouseHover, C().ButtonColors[6][0], C().ButtonColors[6][0], false},
  };
  for (const Case& c : cases) {
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
    i.Pushed = c.pushed;
    i.Selected = c.selected;
    i.HoverKind = c.hover;
    Surface s(300, 50);
    theme->PaintButton(s.canvas(), kA, i);
    if (c.edgeUntouched)
      EXPECT_TRUE(s.untouched(kA.Left, kA.Top));
    else
      EXPECT_EQ(s.at(kA.Left, kA.Top), c.edge);
    EXPECT_EQ(s.at(kA.Left + 1, kA.Top + 1), c.inside);
    EXPECT_EQ(s.at(kA.Right - 2, kA.Bottom - 2), c.inside);
    EXPECT_TRUE(s.untouched(kA.Left - 1, kA.Top));
  }
  // A plain button paints nothing; a disabled keyboard-hot one is red without outline.
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  Surface plain(300, 50);
  theme->PaintButton(plain.canvas(), kA, i);
  EXPECT_TRUE(plain.untouched(kA.Left + 5, kA.Top + 5));
  i.Enabled = false;
  i.HoverKind = hkKeyboardHover;
  Surface red(300, 50);
  theme->PaintButton(red.canvas(), kA, i);
  EXPECT_EQ(red.at(kA.Left + 5, kA.Top + 5), kRed);
  EXPECT_EQ(red.at(kA.Left, kA.Top), kRed);  // clNone pen: the fill reaches the edge
}

TEST_F(Eos, HotMenuBarItemIsGoldOnAFlatFill) {
  TZVXItemInfo i = Item(TVT_MENUSTRIP, IO_TOOLBARSTYLE);
  i.HoverKind = hkMouseHover;
  Surface s(300, 50);
  theme->PaintButton(s.canvas(), kA, i);
  for (int y = kA.Top; y < kA.Bottom; ++y) EXPECT_EQ(s.at(kA.Left, y), kHotFill);
  theme->PaintCaption(s.canvas(), kA, i, "File", 0, false);
  EXPECT_EQ(s.canvas().Font.Color, kGold);
  EXPECT_EQ(s.canvas().Brush.Style, bsSolid);
}

TEST_F(Eos, CaptionKeepsAFontColourTheCallerSet) {
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  Surface s(300, 50);
  s.canvas().Font.Color = RGB(1, 2, 3);
  theme->PaintCaption(s.canvas(), kA, i, "Text", 0, false);
  EXPECT_EQ(s.canvas().Font.Color, RGB(1, 2, 3));
  s.canvas().Font.Color = clNone;
  theme->PaintCaption(s.canvas(), kA, i, "Text", 0, false);
  EXPECT_EQ(s.canvas().Font.Color, C().ButtonColors[0][1]);
  i.ComboPart = cpSplitLeft;
  i.IsPopupParent = true;
  theme->PaintCaption(s.canvas(), kA, i, "Text", 0, false);
  EXPECT_EQ(s.canvas().Font.Color, kGold);
}

TEST_F(Eos, FrameIsSquare) {
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  i.Pushed = true;
  Surface s(300, 50);
  theme->PaintFrame(s.canvas(), kA, i);
  EXPECT_EQ(s.at(kA.Left, kA.Top), kPopupBorder);  // no cut corner
  EXPECT_EQ(s.at(kA.Right - 1, kA.Bottom - 1), kPopupBorder);
  EXPECT_TRUE(s.untouched(kA.Left + 1, kA.Top + 1));  // no fill
  i.Pushed = false;
  i.Enabled = false;
  Surface d(300, 50);
  theme->PaintFrame(d.canvas(), kA, i);
  EXPECT_EQ(d.at(kA.Left + 1, kA.Top + 1), kFace);
  EXPECT_TRUE(d.untouched(kA.Left, kA.Top));
}

TEST_F(Eos, MenuLines) {
  // A hot popup line: flat fill over the whole line.
  TZVXItemInfo i = Item(PVT_POPUPMENU);
  i.HoverKind = hkMouseHover;
  i.PopupMargin = 20;
  Surface s(300, 50);
  theme->PaintMenuItem(s.canvas(), kA, i);
  EXPECT_EQ(s.at(kA.Left, kA.Top), kHotFill);
  EXPECT_EQ(s.at(kA.Right - 1, kA.Bottom - 1), kHotFill);
  // A checked line: the column (Left + 1 .. Left + 1 + margin) deflated by 2 in the checked fill.
  i.HoverKind = hkNone;
  i.Selected = true;
  Surface c(300, 50);
  theme->PaintMenuItem(c.canvas(), kA, i);
  EXPECT_TRUE(c.untouched(kA.Left + 2, kA.Top + 1));
  EXPECT_EQ(c.at(kA.Left + 3, kA.Top + 2), C().ButtonColors[2][0]);
  EXPECT_EQ(c.at(kA.Left + 1 + 20 - 3, kA.Bottom - 3), C().ButtonColors[2][0]);
  EXPECT_TRUE(c.untouched(kA.Left + 1 + 20 - 2, kA.Top + 5));
  // The split line of a combined line under the mouse is gold.
  TZVXItemInfo k = Item(PVT_POPUPMENU, IO_COMBO);
  k.HoverKind = hkMouseHover;
  Surface g(300, 50);
  theme->PaintMenuItem(g.canvas(), kA, k);
  const int x = kA.Right - GetSystemMetrics(SM_CXMENUCHECK) - 1;
  EXPECT_EQ(g.at(x, kA.Top + 1), kGold);
  EXPECT_EQ(g.at(x, kA.Top), kHotFill);
}

TEST_F(Eos, Separators) {
  // Popup: a solid line from x = 14 to 14 pixels before the right edge, at half the bottom.
  TZVXItemInfo p = Item(PVT_POPUPMENU);
  Surface s(300, 50);
  theme->PaintSeparator(s.canvas(), kA, p, true, true);
  const int y = kA.Bottom / 2;
  EXPECT_TRUE(s.untouched(13, y));
  EXPECT_EQ(s.at(14, y), kArrow);
  EXPECT_EQ(s.at(kA.Right - 15, y), kArrow);
  EXPECT_TRUE(s.untouched(kA.Right - 14, y));
  // Toolbar, horizontal: from the item's left + 4 to its right - 2.
  TZVXItemInfo t = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  Surface h(300, 50);
  theme->PaintSeparator(h.canvas(), kA, t, true, true);
  EXPECT_TRUE(h.untouched(kA.Left + 3, y));
  EXPECT_EQ(h.at(kA.Left + 4, y), kArrow);
  EXPECT_EQ(h.at(kA.Right - 3, y), kArrow);
  EXPECT_TRUE(h.untouched(kA.Right - 2, y));
  // Vertical: from Top + 2 to Bottom - 3 at half the right; nothing for a blank one.
  Surface v(300, 50);
  theme->PaintSeparator(v.canvas(), kA, t, false, true);
  const int x = kA.Right / 2;
  EXPECT_TRUE(v.untouched(x, kA.Top + 1));
  EXPECT_EQ(v.at(x, kA.Top + 2), kArrow);
  EXPECT_EQ(v.at(x, kA.Bottom - 4), kArrow);
  EXPECT_TRUE(v.untouched(x, kA.Bottom - 3));
  t.Enabled = false;
  Surface blank(300, 50);
  theme->PaintSeparator(blank.canvas(), kA, t, false, true);
  for (int yy = 0; yy < 50; ++yy) EXPECT_TRUE(blank.untouched(x, yy));
}

TEST_F(Eos, PressedSpinHalfHasABlackShiftedArrow) {
  // R = (11, 10, 26, 30). Upper arrow apex at ((11 + 26) div 2 + u, (3 * 10 + 30) div 4 + u - 1).
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  Surface rest(40, 40);
  theme->PaintEditButton(rest.canvas(), TRect{10, 10, 26, 30}, i, TZVXEditBtnInfo{EBT_SPIN, 0});
  EXPECT_EQ(rest.at(18, 14), C().ButtonColors[0][1]);
  EXPECT_EQ(rest.at(16, 16), C().ButtonColors[0][1]);
  EXPECT_EQ(rest.at(11, 12), kEditFrame);  // each half framed in the edit frame colour
  Surface up(40, 40);
  theme->PaintEditButton(up.canvas(), TRect{10, 10, 26, 30}, i, TZVXEditBtnInfo{EBT_SPIN, EBSS_UP});
  EXPECT_EQ(up.at(19, 15), Grey(0));
  EXPECT_EQ(up.at(17, 17), Grey(0));
  EXPECT_EQ(up.at(18, 14), C().ButtonColors[3][0]);  // the pressed fill where the arrow was
  // Lower arrow apex at ((11 + 26) div 2 + d, (10 + 3 * 30) div 4 + d + 1); the hot colour is gold.
  Surface down(40, 40);
  theme->PaintEditButton(down.canvas(), TRect{10, 10, 26, 30}, i, TZVXEditBtnInfo{EBT_SPIN, EBSS_DOWN | EBSS_HOT});
  EXPECT_EQ(down.at(19, 27), Grey(0));
  EXPECT_EQ(down.at(18, 14), kGold);
  EXPECT_EQ(down.at(25, 29), C().ButtonColors[3][0]);
}

TEST_F(Eos, DropDownEditButton) {
  TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  Surface s(40, 40);
  theme->PaintEditButton(s.canvas(), TRect{10, 10, 24, 30}, i, TZVXEditBtnInfo{EBT_DROPDOWN, 0});
  EXPECT_TRUE(s.untouched(10, 15));
  EXPECT_EQ(s.at(23, 15), kEditFrame);
  EXPECT_EQ(s.at(12, 15), Grey(192));  // the separating line in the accent colour
  Surface p(40, 40);
  theme->PaintEditButton(p.canvas(), TRect{10, 10, 24, 30}, i, TZVXEditBtnInfo{EBT_DROPDOWN, EBDS_PRESSED});
  EXPECT_EQ(p.at(23, 29), C().ButtonColors[3][0]);
}

TEST_F(Eos, PageScrollButton) {
  Surface hot(300, 50);
  theme->PaintPageScrollButton(hot.canvas(), kA, PSB_UP, true);
  EXPECT_EQ(hot.at(kA.Left, kA.Top), kHotFrame);  // square outline, corners included
  EXPECT_EQ(hot.at(kA.Right - 1, kA.Bottom - 1), kHotFrame);
  EXPECT_EQ(hot.at(kA.Left + 1, kA.Top + 1), kHotFill);
  // Arrow apex (cx, cy + s div 2 - s): s = (min(140, 12) * 3) div 4 = 9.
  const int cx = (kA.Left + kA.Right) / 2, cy = (kA.Top + kA.Bottom) / 2;
  EXPECT_EQ(hot.at(cx, cy + 4 - 9), kGold);
  Surface rest(300, 50);
  theme->PaintPageScrollButton(rest.canvas(), kA, PSB_UP, false);
  EXPECT_TRUE(rest.untouched(kA.Left, kA.Top));  // the resting outline colour is clNone
  EXPECT_EQ(rest.at(kA.Left + 1, kA.Top + 1), kFace);
  EXPECT_EQ(rest.at(cx, cy + 4 - 9), C().ButtonColors[0][1]);
}

TEST_F(Eos, FrameControls) {
  const TRect Q{10, 20, 23, 33};
  auto paint = [&](int kind, int state) {
    auto s = std::make_unique<Surface>(40, 40);
    theme->PaintFrameControl(s->canvas(), Q, kind, state, nullptr);
    return s;
  };
  const TColor normal = C().ButtonColors[0][1];
  auto plain = paint(FCK_CHECKBOX, 32);  // no meaning: the plain unchecked box
  EXPECT_EQ(plain->at(Q.Left, Q.Top), normal);
  EXPECT_EQ(plain->at(Q.Right - 1, Q.Bottom - 1), normal);
  EXPECT_TRUE(plain->untouched(Q.Left + 6, Q.Top + 6));
  auto hot = paint(FCK_CHECKBOX, FCS_HOT);
  EXPECT_EQ(hot->at(Q.Left, Q.Top), kHotFrame);
  EXPECT_EQ(hot->at(Q.Left + 1, Q.Top + 1), kHotFill);
  auto pushed = paint(FCK_CHECKBOX, FCS_PUSHED);
  EXPECT_EQ(pushed->at(Q.Left, Q.Top), kBase);
  EXPECT_EQ(pushed->at(Q.Left + 1, Q.Top + 1), C().ButtonColors[3][0]);
  auto disabled = paint(FCK_CHECKBOX, FCS_DISABLED);
  EXPECT_EQ(disabled->at(Q.Left, Q.Top), Grey(128));
  EXPECT_TRUE(disabled->untouched(Q.Left + 1, Q.Top + 1));
  // Radio, checked: an ellipse in Q deflated by 1, a dot in Q deflated by 4 at the centre.
  auto radio = paint(FCK_RADIOBUTTON, FCS_CHECKED);
  EXPECT_TRUE(radio->untouched(Q.Left, Q.Top));
  EXPECT_EQ(radio->at(Q.Left + 6, Q.Top + 6), normal);
  EXPECT_EQ(radio->at(Q.Left + 6, Q.Top + 1), normal);
  EXPECT_TRUE(radio->untouched(Q.Left + 6, Q.Top + 2));
}

TEST_F(Eos, DockFillWithItsOutlineOutside) {
  Surface s(300, 50);
  s.canvas().Pen.Color = RGB(1, 2, 3);
  theme->PaintDock(s.canvas(), kA, kA, DOCKPOS_TOP);
  EXPECT_EQ(s.at(kA.Left, kA.Top), kDock);
  EXPECT_EQ(s.at(kA.Right - 1, kA.Bottom - 1), kDock);
  EXPECT_EQ(s.at(kA.Left - 1, kA.Top - 1), RGB(1, 2, 3));  // the caller's pen, one pixel outside
}

TEST_F(Eos, StatusBar) {
  Surface s(300, 50);
  theme->PaintStatusBar(s.canvas(), kA, STP_BODY);
  EXPECT_EQ(s.at(20, kA.Top), PercentMix(kGripLine, Grey(255), 75));
  EXPECT_EQ(s.at(20, kA.Top + 1), kFace);
  EXPECT_EQ(s.at(20, kA.Bottom - 1), kFace);
  Surface p(300, 50);
  theme->PaintStatusBar(p.canvas(), kA, STP_PANE);
  EXPECT_TRUE(p.untouched(kA.Right - 3, kA.Top + 1));
  EXPECT_EQ(p.at(kA.Right - 3, kA.Top + 2), kArrow);
  EXPECT_EQ(p.at(kA.Right - 3, kA.Bottom - 4), kArrow);
  EXPECT_TRUE(p.untouched(kA.Right - 3, kA.Bottom - 3));
  // Size grip: dot (Right - 4, Bottom - 4) in the status-bar arrangement; its centre is mix 64.
  Surface g(300, 50);
  theme->PaintStatusBar(g.canvas(), kA, STP_GRIP);
  const TColor mix64 = NearestColor(WeightMix(kGripFace, kGripDark, 64));
  const TColor light128 = NearestColor(WeightMix(kGripFace, Grey(255), 128));
  EXPECT_EQ(g.at(kA.Right - 3, kA.Bottom - 3), mix64);
  EXPECT_EQ(g.at(kA.Right - 2, kA.Bottom - 2), light128);
  EXPECT_EQ(g.at(kA.Right - 11, kA.Bottom - 3), mix64);
}

TEST_F(Eos, ToolbarNonClientArea) {
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  t.AllowDrag = true;
  t.BorderStyle = bsSingle;
  t.GripStyle = GRIP_SINGLE;
  const TRect R{10, 5, 200, 65};
  Surface s(220, 70);
  theme->PaintToolbarNCArea(s.canvas(), R, t);
  const TColor light = PercentMix(kGripLine, Grey(255), 75);
  EXPECT_EQ(s.at(R.Left, R.Top), light);         // raised edge: left column and top row light
  EXPECT_EQ(s.at(R.Left + 50, R.Top), light);
  EXPECT_EQ(s.at(R.Left, R.Bottom), light);      // the left line starts on the row below R
  EXPECT_EQ(s.at(R.Left + 5, R.Bottom - 1), kGripLine);
  EXPECT_EQ(s.at(R.Right - 1, R.Top + 3), kGripLine);
  EXPECT_EQ(s.at(R.Left + 50, R.Top + 5), kFace);  // flat face inside
  EXPECT_TRUE(s.untouched(R.Left - 1, R.Top));
  // Grip: G = (R with Top + 1) deflated by 2; dots at (G.Left + 1, G.Top + 3 + 4k), mix 64 at the corner.
  const int gl = R.Left + 2, gt = R.Top + 3;
  const TColor mix64 = NearestColor(WeightMix(kGripFace, kGripDark, 64));
  EXPECT_EQ(s.at(gl + 1, gt + 3), mix64);
  EXPECT_EQ(s.at(gl + 1, gt + 7), mix64);
  // A menu bar: face-coloured with dark bottom and right lines and no light edge.
  t.ViewType = TVT_MENUSTRIP;
  t.AllowDrag = false;
  Surface m(220, 70);
  theme->PaintToolbarNCArea(m.canvas(), R, t);
  EXPECT_EQ(m.at(R.Left, R.Top), kFace);
  EXPECT_EQ(m.at(R.Left, R.Bottom - 1), kGripLine);
  EXPECT_TRUE(m.untouched(R.Left, R.Bottom));
}

TEST_F(Eos, FloatingWindowAndCaptionCloseButton) {
  TZVXWindowInfo w;
  w.ViewType = TVT_NORMALTOOLBAR | TVT_FLOATING;
  w.ClientWidth = 100;
  w.ShowCaption = true;
  w.FrameBorderSize = TPoint{3, 3};
  w.CloseButtonState = CDBS_VISIBLE | CDBS_HOT;
  w.PartsToPaint = WRP_BORDER | WRP_CAPTION | WRP_CLOSEBUTTON;
  w.IsActive = true;
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  Surface s(120, 60);
  theme->PaintFloatingBorder(s.canvas(), TRect{0, 0, 106, 50}, w);
  EXPECT_EQ(s.at(0, 0), kPopupBorder);   // the band in the active border colour
  EXPECT_EQ(s.at(2, 2), kPopupBorder);   // the outline just outside the inner rectangle
  EXPECT_EQ(s.at(50, 46), kPopupBorder);
  EXPECT_EQ(s.at(20, 3), kPopupBorder);  // the caption fill, flat
  // Hot close square (103 - (h - 1), 3)-(103, 3 + h - 1): frame and fill of row 4.
  const int ql = 103 - (h - 1);
  EXPECT_EQ(s.at(ql, 3), kHotFrame);
  EXPECT_EQ(s.at(ql + 1, 4), kHotFill);
  // Inactive: row 1 frame, inactive toolbar caption fill (the base colour).
  w.IsActive = false;
  Surface in(120, 60);
  theme->PaintFloatingBorder(in.canvas(), TRect{0, 0, 106, 50}, w);
  EXPECT_EQ(in.at(20, 3), kBase);
  EXPECT_EQ(in.at(ql, 3), C().ButtonColors[1][2]);
  EXPECT_EQ(in.at(ql + 1, 4), Grey(255));
}

TEST_F(Eos, DockPanelSolidBorderAndCaptionBar) {
  TZVXDockPanelInfo d;
  d.ShowCaption = true;
  d.IsVertical = true;  // bar across the top
  d.BorderSize = TPoint{2, 2};
  d.CloseButtonState = 0;
  const TRect R{0, 0, 100, 60};
  const int b = GetSystemMetrics(SM_CYSMCAPTION);
  Surface s(110, 70);
  theme->PaintDockPanelNCArea(s.canvas(), R, d);
  const TColor light = PercentMix(kGripLine, Grey(255), 75);
  EXPECT_EQ(s.at(0, 30), light);   // raised outer edge: left column and top row light
  EXPECT_EQ(s.at(50, 0), light);
  EXPECT_EQ(s.at(50, 59), kGripLine);
  EXPECT_EQ(s.at(99, 30), kGripLine);
  EXPECT_EQ(s.at(1, 59), kFace);   // the bottom line starts at the third column
  EXPECT_EQ(s.at(1, 30), kFace);   // second ring
  // Caption bar C = (2, 2, 98, 2 + b - 1): filled in the panel caption colour, last row in face.
  EXPECT_EQ(s.at(50, 3), kPopupBorder);
  EXPECT_EQ(s.at(50, 2 + b - 1), kFace);
}

// Every operation with an empty or inverted rectangle paints nothing.
TEST_F(Eos, EmptyAndInvertedRectanglesPaintNothing) {
  const TRect areas[] = {{10, 17, 290, 17}, {10, 17, 290, 11}, {50, 20, 10, 10}, {30, 20, 30, 40}};
  for (const TRect& A : areas)
    for (int variant = 0; variant < 4; ++variant) {
      Surface s(300, 50);
      Canvas& c = s.canvas();
      TZVXItemInfo i = Item(variant % 2 ? TVT_MENUSTRIP : PVT_POPUPMENU, IO_TOOLBARSTYLE);
      i.HoverKind = TZVXHoverKind(variant % 3);
      i.Selected = variant >= 2;
      i.PopupMargin = 10;
      TZVXEditInfo e{4, 12, {EBT_SPIN, EBSS_HOT}, {EBT_DROPDOWN, EBDS_PRESSED}};
      TZVXDockPanelInfo d;
      d.ShowCaption = true;
      TZVXWindowInfo w;
      w.ShowCaption = true;
      w.PartsToPaint = 7;
      TZVXToolbarInfo t;
      t.ViewType = TVT_NORMALTOOLBAR;
      t.AllowDrag = true;
      theme->PaintBackgnd(c, A, A, A, kFace, false, TVT_NORMALTOOLBAR);
      theme->PaintButton(c, A, i);
      theme->PaintCaption(c, A, i, "Caption", 0, false);
      theme->PaintCheckMark(c, A, i);
      theme->PaintChevron(c, A, i);
      theme->PaintEditFrame(c, A, i, e);
      theme->PaintEditButton(c, A, i, TZVXEditBtnInfo{variant % 2, variant});
      theme->PaintDock(c, A, A, DOCKPOS_TOP);
      theme->PaintDockPanelNCArea(c, A, d);
      theme->PaintDropDownArrow(c, A, i);
      theme->PaintFloatingBorder(c, A, w);
      theme->PaintFrame(c, A, i);
      theme->PaintMDIButton(c, A, i, DFCS_CAPTIONCLOSE);
      theme->PaintMenuItem(c, A, i);
      theme->PaintMenuItemFrame(c, A, i);
      theme->PaintPageScrollButton(c, A, PSB_UP, variant % 2);
      theme->PaintPopupNCArea(c, A, TZVXPopupInfo{});
      theme->PaintSeparator(c, A, i, variant % 2, false);
      theme->PaintToolbarNCArea(c, A, t);
      theme->PaintFrameControl(c, A, 1 + variant % 2, 1 << variant, nullptr);
      theme->PaintStatusBar(c, A, variant);
      for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 300; ++x) ASSERT_TRUE(s.untouched(x, y)) << x << "," << y << " variant " << variant;
    }
}

}  // namespace
}  // namespace zvx
