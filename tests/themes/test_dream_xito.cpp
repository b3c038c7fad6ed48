// SPDX-License-Identifier: MIT
// Dream and Xito: colour caches, queries, the bottom-up radio fill, the dot
// cells of the grips and pixel facts of their items, bars and frames, taken
// from the themes' stated rules and worked colours.
#include <gtest/gtest.h>

#include <memory>

#include "framework/ZVXUtils.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/gradient/ZVXDreamTheme.h"
#include "themes/gradient/ZVXXitoTheme.h"

namespace zvx {
namespace {

using testing::Item;
using testing::Surface;

constexpr COLORREF kFace = RGB(208, 216, 220);  // 0x00DCD8D0
constexpr COLORREF kWhitePx = RGB(255, 255, 255);
constexpr COLORREF kBlackPx = RGB(0, 0, 0);
constexpr COLORREF kGrey80 = RGB(128, 128, 128);
constexpr COLORREF kGrey90 = RGB(144, 144, 144);
constexpr COLORREF kGreyA0 = RGB(160, 160, 160);
constexpr COLORREF kGreyB0 = RGB(176, 176, 176);
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kGreyD0 = RGB(208, 208, 208);

class DreamXito : public testing::WorkedSchemeTest {
 protected:
  void SetUp() override {
    WorkedSchemeTest::SetUp();
    dream = std::make_unique<TZVXDreamTheme>("Dream");
    xito = std::make_unique<TZVXXitoTheme>("Xito");
  }
  void TearDown() override {
    dream.reset();
    xito.reset();
    WorkedSchemeTest::TearDown();
  }
  std::unique_ptr<TZVXDreamTheme> dream;
  std::unique_ptr<TZVXXitoTheme> xito;
};

// ---- Colours and queries ------------------------------------------------------------------------

TEST_F(DreamXito, DreamColourCache) {
  const auto& c = dream->Colors();
  EXPECT_EQ(c.FaceColor, kFace);
  EXPECT_EQ(c.MenuBarColor, kWhitePx);
  EXPECT_EQ(c.PopupColor, kWhitePx);
  EXPECT_EQ(c.PanelColor, kWhitePx);
  EXPECT_EQ(c.PopupBorderColor, kSilver);
  EXPECT_EQ(c.MenuSeparatorColor, kSilver);
  EXPECT_EQ(c.ButtonColors[2][2], kSilver);
  EXPECT_EQ(c.ButtonColors[4][2], kGreyA0);
  EXPECT_EQ(c.ButtonColors[7][2], kGreyA0);
  EXPECT_EQ(c.ButtonColors[5][1], kSilver);
  EXPECT_EQ(c.ButtonColors[7][0], kFace);
  EXPECT_EQ(c.ButtonColors[3][0], RGB(193, 210, 238));  // PercentMix(clHighlight, clWindow, 30)
  EXPECT_EQ(c.MenuItemColors[2][2], kSilver);
  EXPECT_EQ(c.MenuItemColors[2][0], c.ButtonColors[4][0]);
  EXPECT_EQ(c.WindowColors[0][0][0], kGrey90);
}

TEST_F(DreamXito, XitoColourCacheIsAthensWithItsChanges) {
  const auto& c = xito->Colors();
  EXPECT_EQ(c.FaceColor, kWhitePx);
  EXPECT_EQ(c.ButtonColors[2][2], kSilver);
  EXPECT_EQ(c.ButtonColors[4][2], kGreyA0);
  EXPECT_EQ(c.ButtonColors[7][2], kGreyA0);
  EXPECT_EQ(c.MenuSeparatorColor, kGrey90);
  EXPECT_EQ(c.ButtonColors[3][0], RGB(193, 210, 238));
  EXPECT_EQ(c.ButtonColors[4][0], RGB(214, 225, 243));  // H, already far enough from white
  EXPECT_EQ(xito->UnitColors().EtchShadowColor, RGB(195, 192, 185));
  EXPECT_EQ(xito->UnitColors().BevelShadowColor, kGreyB0);
}

TEST_F(DreamXito, Queries) {
  const struct {
    int32_t id, want;
  } metrics[] = {{35, 7}, {50, 5}, {66, 1}, {32, 0}, {33, 8}, {10, 12}, {65, 14}, {0, -1}, {99, -1}};
  for (TZVXTheme* t : {static_cast<TZVXTheme*>(dream.get()), static_cast<TZVXTheme*>(xito.get())}) {
    for (const auto& m : metrics) EXPECT_EQ(t->QueryIntegerMetric(m.id), m.want) << t->Name() << " " << m.id;
    EXPECT_EQ(t->QueryPopupShadowType(), PSH_OWN);
    for (int id = 0; id < 12; ++id) EXPECT_EQ(t->QueryBooleanMetric(id), id >= 5 && id <= 7) << id;
  }
  EXPECT_EQ(dream->QueryViewColor(TVT_NORMALTOOLBAR), TColor(kFace));
  EXPECT_EQ(dream->QueryViewColor(TVT_MENUSTRIP), clWhite);
  EXPECT_EQ(dream->QueryViewColor(PVT_POPUPMENU), clWhite);
  EXPECT_EQ(xito->QueryViewColor(TVT_NORMALTOOLBAR), clWhite);
}

TEST_F(DreamXito, ClassResourcesFollowTheInstances) {
  EXPECT_EQ(TZVXDreamTheme::DreamResources().InstanceCount(), 1);
  EXPECT_EQ(TZVXXitoTheme::XitoResources().InstanceCount(), 1);
  EXPECT_NE(TZVXDreamTheme::DreamResources().GradientBitmap(), nullptr);
  EXPECT_NE(dream->GlyphList(), nullptr);
  xito.reset();
  EXPECT_EQ(TZVXXitoTheme::XitoResources().InstanceCount(), 0);
  EXPECT_EQ(TZVXXitoTheme::XitoResources().GradientBitmap(), nullptr);
  EXPECT_EQ(TZVXXitoTheme::XitoResources().Glyphs.Instances(), 0);
  // Dream's own objects are untouched by Xito's release.
  EXPECT_EQ(TZVXDreamTheme::DreamResources().InstanceCount(), 1);
  EXPECT_NE(dream->GlyphList(), nullptr);
}

// ---- Radio fill and dot cells ------------------------------------------------------------------

TEST(RadioTwoColorFill, RowsFromTheBottomUp) {
  // 11 rows, H = 10: row k from the bottom is c1 + (c2 - c1) * k / 10.
  Surface s(20, 20);
  const TRect R{2, 3, 15, 14};
  RadioTwoColorFill(s.canvas(), R, RGB(0, 0, 0), RGB(100, 200, 250), clWhite);
  EXPECT_EQ(s.at(7, 13), RGB(0, 0, 0));        // bottom row: Color1
  EXPECT_EQ(s.at(7, 8), RGB(50, 100, 125));    // k = 5
  EXPECT_EQ(s.at(7, 3), RGB(100, 200, 250));   // top row: Color2
  // Offsets 3, 1, 1, 0 ... from either end.
  EXPECT_TRUE(s.untouched(4, 3));
  EXPECT_FALSE(s.untouched(5, 3));
  EXPECT_TRUE(s.untouched(11 + 1, 13));
  EXPECT_FALSE(s.untouched(2, 8));
  EXPECT_TRUE(s.untouched(2, 14));
}

TEST(RadioTwoColorFill, MarkColourTakesTheTopRowAndFirstPixels) {
  Surface s(20, 20);
  const TRect R{2, 3, 15, 14};
  const COLORREF mark = RGB(1, 2, 3);
  RadioTwoColorFill(s.canvas(), R, RGB(0, 0, 0), RGB(100, 200, 250), mark);
  EXPECT_EQ(s.at(7, 3), mark);                // whole top row
  EXPECT_EQ(s.at(2, 8), mark);                // first pixel of row k = 5 (offset 0)
  EXPECT_EQ(s.at(3, 8), RGB(50, 100, 125));   // the gradient after it
  EXPECT_EQ(s.at(5, 13), mark);               // first pixel of the bottom row (offset 3)
  EXPECT_EQ(s.at(7, 13), RGB(0, 0, 0));
}

TEST(RadioTwoColorFill, OddSizes) {
  Surface s(12, 40);
  RadioTwoColorFill(s.canvas(), TRect{1, 1, 9, 1}, 0, 0, clWhite);  // empty
  RadioTwoColorFill(s.canvas(), TRect{9, 1, 1, 5}, 0, 0, clWhite);  // inverted
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_TRUE(s.untouched(x, y));
  // One row: no gradient, the row is Color1 (the top-row offset 3 applies).
  RadioTwoColorFill(s.canvas(), TRect{0, 0, 12, 1}, RGB(10, 20, 30), RGB(200, 200, 200), clWhite);
  EXPECT_EQ(s.at(5, 0), RGB(10, 20, 30));
  // A box taller than the offset table keeps rounded ends and full middle rows.
  RadioTwoColorFill(s.canvas(), TRect{0, 5, 12, 35}, RGB(0, 0, 0), RGB(0, 0, 0), clWhite);
  EXPECT_TRUE(s.untouched(2, 5));
  EXPECT_FALSE(s.untouched(3, 5));
  EXPECT_FALSE(s.untouched(0, 20));
  EXPECT_TRUE(s.untouched(2, 34));
}

TEST(DotCell, RaisedDotLitFromTheTopLeft) {
  Surface s(6, 6);
  DrawDotCell(s.canvas(), 1, 2);
  const COLORREF want[3][3] = {{kWhitePx, kWhitePx, kGreyB0}, {kWhitePx, kBlackPx, kGreyB0}, {kGreyB0, kGreyB0, kGreyB0}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(s.at(1 + x, 2 + y), want[y][x]) << x << "," << y;
  EXPECT_TRUE(s.untouched(0, 2));
  EXPECT_TRUE(s.untouched(4, 4));
}

// ---- Dream items --------------------------------------------------------------------------------

TEST_F(DreamXito, DreamToolbarButtonStates) {
  // R = (4, 4, 28, 24); I = R deflated by 1 = (5, 5, 27, 23).
  const TRect R{4, 4, 28, 24};
  struct Case {
    const char* what;
    bool pushed, selected;
    TZVXHoverKind hover;
    struct {
      int x, y;
      COLORREF c;
    } px[3];
  };
  const Case cases[] = {
      // Resting checked: inner top line, bottom gradient row, the 2-cut outline.
      {"checked", false, true, hkNone, {{10, 5, RGB(223, 212, 176)}, {10, 22, RGB(255, 253, 240)}, {10, 4, kGrey80}}},
      // Checked and hot: the orange triple.
      {"checked hot", false, true, hkMouseHover,
       {{10, 5, RGB(232, 176, 96)}, {10, 22, RGB(255, 224, 128)}, {5, 4, kGreyA0}}},
      // Pushed: silver glass in a 0x909090 outline, the 1-cut outline in 0xD0D0D0 at the corner.
      {"pushed", true, false, hkMouseHover, {{10, 4, kGrey90}, {5, 4, kGreyD0}, {4, 4, 0}}},
      // Hot: quiet fill inside the hot frame.
      {"hot", false, false, hkMouseHover, {{15, 14, RGB(240, 240, 244)}, {10, 4, kGreyA0}, {5, 4, RGB(224, 224, 224)}}},
  };
  for (const Case& c : cases) {
    Surface s(32, 28);
    TZVXItemInfo it = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
    it.Pushed = c.pushed;
    it.Selected = c.selected;
    it.HoverKind = c.hover;
    dream->PaintButton(s.canvas(), R, it);
    for (const auto& p : c.px) {
      if (p.c == 0)
        EXPECT_TRUE(s.untouched(p.x, p.y)) << c.what << " (" << p.x << "," << p.y << ")";
      else
        EXPECT_EQ(s.at(p.x, p.y), p.c) << c.what << " (" << p.x << "," << p.y << ")";
    }
  }
}

TEST_F(DreamXito, DreamRestingItemPaintsNothingAndSplitLeftHasNoRightCut) {
  Surface s(32, 28);
  TZVXItemInfo it = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  dream->PaintButton(s.canvas(), TRect{4, 4, 28, 24}, it);
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_TRUE(s.untouched(x, y));
  it.HoverKind = hkMouseHover;
  dream->PaintButton(s.canvas(), TRect{4, 4, 28, 24}, it);
  EXPECT_TRUE(s.untouched(27, 4));  // a cut top-right corner
  it.ComboPart = cpSplitLeft;
  dream->PaintButton(s.canvas(), TRect{4, 4, 28, 24}, it);
  EXPECT_EQ(s.at(27, 4), kGreyA0);  // square corner in the hot frame colour
}

TEST_F(DreamXito, DreamMenuBarAndEmbeddedItems) {
  {
    Surface s(30, 20);
    TZVXItemInfo it = Item(TVT_MENUSTRIP);
    it.HoverKind = hkMouseHover;
    dream->PaintButton(s.canvas(), TRect{2, 2, 22, 18}, it);
    EXPECT_EQ(s.at(10, 2), kGreyA0);  // only the outline
    EXPECT_TRUE(s.untouched(10, 10));
    it.Pushed = true;
    dream->PaintButton(s.canvas(), TRect{2, 2, 22, 18}, it);
    EXPECT_EQ(s.at(10, 2), kGrey80);
    EXPECT_EQ(s.at(10, 10), kFace);
  }
  {
    Surface s(30, 20);
    TZVXItemInfo it = Item(TVT_NORMALTOOLBAR | TVT_EMBEDDED, IO_TOOLBARSTYLE);
    dream->PaintButton(s.canvas(), TRect{2, 2, 22, 18}, it);
    EXPECT_EQ(s.at(10, 10), kFace);   // filled box
    EXPECT_EQ(s.at(10, 2), kGrey80);  // outer outline B
    EXPECT_EQ(s.at(3, 2), kGreyA0);   // outline A at the corner outside B's cut
    it.Enabled = false;
    dream->PaintButton(s.canvas(), TRect{2, 2, 22, 18}, it);
    EXPECT_EQ(s.at(10, 10), RGB(240, 240, 240));
    EXPECT_EQ(s.at(10, 2), kSilver);
  }
}

TEST_F(DreamXito, DreamPopupSeparatorIsDotted) {
  Surface s(60, 10);
  TZVXItemInfo it = Item(PVT_POPUPMENU);
  dream->PaintSeparator(s.canvas(), TRect{0, 0, 60, 8}, it, true, false);
  for (int x : {14, 17, 20, 44}) EXPECT_EQ(s.at(x, 4), kGrey90) << x;
  for (int x : {13, 15, 16, 47}) EXPECT_TRUE(s.untouched(x, 4)) << x;  // 47 is not before 60 - 14
}

TEST_F(DreamXito, DreamStatusBar) {
  Surface s(40, 30);
  dream->PaintStatusBar(s.canvas(), TRect{0, 0, 40, 30}, STP_BODY);
  EXPECT_EQ(s.at(5, 0), kWhitePx);  // white at the top
  EXPECT_EQ(s.at(5, 29), kFace);    // face colour at the bottom
  Surface g(20, 20);
  dream->PaintStatusBar(g.canvas(), TRect{0, 0, 20, 20}, STP_GRIP);
  // Black centres of the six dots: three, two and one from the bottom up.
  for (auto [x, y] : {std::pair{9, 17}, {13, 17}, {17, 17}, {13, 13}, {17, 13}, {17, 9}})
    EXPECT_EQ(g.at(x, y), kBlackPx) << x << "," << y;
  EXPECT_TRUE(g.untouched(9, 13));
  EXPECT_TRUE(g.untouched(13, 9));
  Surface p(20, 20);
  dream->PaintStatusBar(p.canvas(), TRect{0, 0, 10, 20}, STP_PANE);
  EXPECT_EQ(p.at(7, 4), kFace);
  EXPECT_EQ(p.at(8, 5), kWhitePx);
}

TEST_F(DreamXito, DreamBackgroundGradientAndFlatViews) {
  Surface s(50, 20);
  dream->PaintBackgnd(s.canvas(), TRect{}, TRect{0, 0, 50, 20}, TRect{0, 0, 50, 20}, clRed, false,
                      TVT_NORMALTOOLBAR);
  EXPECT_EQ(s.at(10, 0), kWhitePx);
  EXPECT_EQ(s.at(10, 19), kFace);
  Surface v(20, 50);  // taller than wide: the gradient runs across
  dream->PaintBackgnd(v.canvas(), TRect{}, TRect{0, 0, 20, 50}, TRect{0, 0, 20, 50}, clRed, false,
                      TVT_NORMALTOOLBAR);
  EXPECT_EQ(v.at(0, 10), kWhitePx);
  EXPECT_EQ(v.at(19, 10), kFace);
  Surface p(20, 20);
  dream->PaintBackgnd(p.canvas(), TRect{}, TRect{0, 0, 20, 20}, TRect{0, 0, 20, 20}, clRed, false, PVT_POPUPMENU);
  EXPECT_EQ(p.at(10, 10), RGB(255, 0, 0));
}

TEST_F(DreamXito, DreamPopupBorderHasRoundedInnerCorners) {
  Surface s(30, 20);
  TZVXPopupInfo pi;
  dream->PaintPopupNCArea(s.canvas(), TRect{0, 0, 30, 20}, pi);
  for (auto [x, y] : {std::pair{1, 1}, {28, 1}, {1, 18}, {28, 18}}) EXPECT_EQ(s.at(x, y), kSilver) << x << "," << y;
  EXPECT_EQ(s.at(2, 1), kWhitePx);
  EXPECT_EQ(s.at(0, 5), kSilver);
}

TEST_F(DreamXito, DreamToolbarGripDots) {
  // Window 60 x 24, deflated by 2; a single grip: dots at (3, 6), (3, 10), (3, 14).
  TZVXToolbarInfo ti;
  ti.ViewType = TVT_NORMALTOOLBAR;
  ti.AllowDrag = true;
  ti.GripStyle = GRIP_SINGLE;
  Surface s(60, 24);
  dream->PaintToolbarNCArea(s.canvas(), TRect{0, 0, 60, 24}, ti);
  for (int y : {7, 11, 15}) EXPECT_EQ(s.at(4, y), kBlackPx) << y;
  EXPECT_NE(s.at(4, 19), kBlackPx);
  EXPECT_EQ(s.at(30, 23), kGreyB0);  // dark bevel edge along the bottom
  // Double grip: moved 2 to the left, a second column 4 pixels on.
  ti.GripStyle = GRIP_DOUBLE;
  Surface d(60, 24);
  dream->PaintToolbarNCArea(d.canvas(), TRect{0, 0, 60, 24}, ti);
  EXPECT_EQ(d.at(2, 7), kBlackPx);
  EXPECT_EQ(d.at(6, 7), kBlackPx);
}

TEST_F(DreamXito, DreamCheckBoxes) {
  const TRect R{2, 2, 15, 15};
  {
    Surface s(20, 20);
    dream->PaintFrameControl(s.canvas(), R, FCK_CHECKBOX, FCS_HOT, nullptr);
    EXPECT_EQ(s.at(8, 8), RGB(240, 240, 244));
    EXPECT_EQ(s.at(2, 2), kGreyA0);  // a square outline reaches the corner
  }
  {
    Surface s(20, 20);
    dream->PaintFrameControl(s.canvas(), R, FCK_CHECKBOX, 0, nullptr);
    EXPECT_EQ(s.at(2, 2), kSilver);
    EXPECT_TRUE(s.untouched(8, 8));
  }
  {
    Surface s(20, 20);
    dream->PaintFrameControl(s.canvas(), R, FCK_CHECKBOX, FCS_CHECKED, nullptr);
    EXPECT_EQ(s.at(2, 2), kGrey80);
    EXPECT_EQ(s.at(4, 3), RGB(223, 212, 176));  // inner top line of the resting triple
  }
}

// ---- Xito -------------------------------------------------------------------------------------

TEST_F(DreamXito, XitoToolbarButtonStates) {
  const TRect R{4, 4, 28, 24};
  struct Case {
    const char* what;
    bool pushed, selected;
    TZVXHoverKind hover;
    COLORREF fill, edge;  // at (15, 14) and (10, 4)
  };
  const Case cases[] = {
      {"hot", false, false, hkMouseHover, RGB(224, 224, 224), kGreyA0},
      {"pushed", true, false, hkMouseHover, kSilver, kGrey90},
      {"checked", false, true, hkNone, RGB(216, 216, 216), RGB(248, 248, 248)},
      {"checked hot", false, true, hkMouseHover, kGreyD0, kGrey80},
  };
  for (const Case& c : cases) {
    Surface s(32, 28);
    TZVXItemInfo it = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
    it.Pushed = c.pushed;
    it.Selected = c.selected;
    it.HoverKind = c.hover;
    xito->PaintButton(s.canvas(), R, it);
    EXPECT_EQ(s.at(15, 14), c.fill) << c.what;
    EXPECT_EQ(s.at(10, 4), c.edge) << c.what;
  }
  // The sunken box's darker top-left line.
  Surface s(32, 28);
  TZVXItemInfo it = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  it.Selected = true;
  xito->PaintButton(s.canvas(), R, it);
  EXPECT_EQ(s.at(10, 5), RGB(184, 184, 184));
  EXPECT_EQ(s.at(5, 10), RGB(184, 184, 184));
}

TEST_F(DreamXito, XitoBarGlassStartsWhiteAtTheTop) {
  // The glass runs from Color2 (white) at the top towards Color1 (light grey);
  // the lower half stays grey, not white.
  Surface s(30, 24);
  xito->PaintStatusBar(s.canvas(), TRect{0, 0, 30, 24}, STP_BODY);
  EXPECT_EQ(s.at(5, 0), kWhitePx);
  EXPECT_LT(GetRValue(s.at(5, 23)), 255);
  EXPECT_LT(GetRValue(s.at(5, 11)), 250);
}

TEST_F(DreamXito, XitoSpinHasNoEdgeLines) {
  Surface s(20, 24);
  TZVXItemInfo it = Item(TVT_NORMALTOOLBAR);
  TZVXEditBtnInfo bi;
  bi.ButtonType = EBT_SPIN;
  bi.ButtonState = EBSS_HOT;
  xito->PaintEditButton(s.canvas(), TRect{2, 2, 16, 22}, it, bi);
  // R starts at x = 3; both halves are a flat 0xD0D0D0 fill down their left column.
  EXPECT_EQ(s.at(3, 5), kGreyD0);
  EXPECT_EQ(s.at(3, 15), kGreyD0);
  EXPECT_EQ(s.at(3, 12), kGreyD0);
}

TEST_F(DreamXito, DockPanelGripDotsOnlyInDream) {
  TZVXDockPanelInfo di;
  di.IsVertical = true;  // caption bar across the top
  di.ShowCaption = true;
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  ASSERT_GT(h, 8);
  Surface d(80, 40), x(80, 40);
  dream->PaintDockPanelNCArea(d.canvas(), TRect{0, 0, 80, 40}, di);
  xito->PaintDockPanelNCArea(x.canvas(), TRect{0, 0, 80, 40}, di);
  // First dot of the bar at (K.Left + 1, K.Top + 2) = (1, 2): black centre at (2, 3).
  EXPECT_EQ(d.at(2, 3), kBlackPx);
  EXPECT_NE(x.at(2, 3), kBlackPx);
  // The bar's last row carries a silver line.
  EXPECT_EQ(d.at(40, h - 1), kSilver);
}

// ---- Degenerate rectangles ---------------------------------------------------------------------

TEST_F(DreamXito, InvertedAndEmptyRectanglesPaintNothing) {
  const TRect rects[] = {{20, 20, 10, 10}, {5, 5, 5, 15}, {5, 15, 15, 15}};
  for (TZVXTheme* t : {static_cast<TZVXTheme*>(dream.get()), static_cast<TZVXTheme*>(xito.get())}) {
    for (const TRect& r : rects) {
      Surface s(30, 30);
      TZVXItemInfo it = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE | IO_SUBMENUITEM);
      it.HoverKind = hkMouseHover;
      it.Selected = true;
      Canvas& c = s.canvas();
      t->PaintButton(c, r, it);
      t->PaintFrame(c, r, it);
      t->PaintMenuItem(c, r, it);
      t->PaintSeparator(c, r, it, true, false);
      t->PaintCheckMark(c, r, it);
      t->PaintPageScrollButton(c, r, PSB_UP, true);
      t->PaintFrameControl(c, r, FCK_RADIOBUTTON, FCS_HOT | FCS_CHECKED, nullptr);
      t->PaintStatusBar(c, r, STP_GRIP);
      t->PaintPopupNCArea(c, r, TZVXPopupInfo{});
      TZVXToolbarInfo ti;
      ti.AllowDrag = true;
      ti.ViewType = TVT_NORMALTOOLBAR;
      t->PaintToolbarNCArea(c, r, ti);
      t->PaintBackgnd(c, TRect{}, r, TRect{0, 0, 30, 30}, clRed, false, TVT_NORMALTOOLBAR);
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_TRUE(s.untouched(x, y)) << t->Name() << " " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace zvx
