// SPDX-License-Identifier: MIT
// Single pixel facts of several themes that each follow from one stated rule
// of that theme (a table per family), worked out from the rule's text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/ZVXThemeList.h"
#include "themes/gradient/ZVXNexos2Theme.h"
#include "themes/office11/ZVXWhidbeyTheme.h"

namespace zvx {
namespace {

using testing::Item;
using testing::Surface;

class SingleFacts : public testing::WorkedSchemeTest {
 protected:
  void SetUp() override {
    WorkedSchemeTest::SetUp();
    RegisterAllThemes();
  }
  // Paints with the registered theme `Name` on a fresh surface.
  Surface Paint(const std::string& Name, int W, int H, const std::function<void(TZVXTheme&, Canvas&)>& Op) {
    Surface s(W, H);
    TZVXTheme* t = AcquireTheme(Name);
    EXPECT_NE(t, nullptr) << Name;
    if (t) {
      Op(*t, s.canvas());
      ReleaseTheme(t);
    }
    return s;
  }
  // The colour cache of a registered theme of the Nexos pattern.
  TNexosColorCache NexosCache(const std::string& Name) {
    TZVXTheme* t = AcquireTheme(Name);
    auto* n = dynamic_cast<TZVXNexos2Theme*>(t);
    EXPECT_NE(n, nullptr) << Name;
    TNexosColorCache c = n ? n->ColorCache() : TNexosColorCache{};
    ReleaseTheme(t);
    return c;
  }
};

COLORREF Rgb(TColor c) { return ColorToRGB(c) & 0xFFFFFF; }

// ---- Office 11 family ------------------------------------------------------------------------

TEST_F(SingleFacts, WhidbeyDockPanelCaptionBarRunsAlongTheBar) {
  // The caption bar is LinearGradient(K, GradLight, horizontal, clBtnFace)
  // on top and the same, vertical, at the left: the light colour at the
  // right (bottom) end, button face at the left (top) end, every column
  // (row) one colour.
  TZVXWhidbeyTheme t("Whidbey");
  const COLORREF light = Rgb(TZVXWhidbeyTheme::ClassUnitColors().GradLight), face = Rgb(clBtnFace);
  ASSERT_NE(light, face);
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  struct Case {
    bool onTop;
    TPoint faceEnd, lightEnd, sameBandA, sameBandB;
  };
  // R = (0, 0, 100, 80), border 3: K = (3, 3, 97, 3 + h) on top, (3, 3, 3 + h, 77) at the left.
  const Case cases[] = {
      {true, {3, 4}, {96, 4}, {50, 3}, {50, 2 + h}},
      {false, {4, 3}, {4, 76}, {3, 40}, {2 + h, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onTop ? "bar on top" : "bar at the left");
    TZVXDockPanelInfo d;
    d.ViewType = DPVT_NORMAL;
    d.IsVertical = c.onTop;
    d.BorderSize = TPoint{3, 3};
    d.ClientWidth = 94;
    d.ClientHeight = 74;
    d.ShowCaption = true;
    Surface s(100, 80);
    t.PaintDockPanelNCArea(s.canvas(), TRect{0, 0, 100, 80}, d);
    EXPECT_EQ(s.at(c.faceEnd.X, c.faceEnd.Y), face);
    EXPECT_EQ(s.at(c.lightEnd.X, c.lightEnd.Y), light);
    EXPECT_EQ(s.at(c.sameBandA.X, c.sameBandA.Y), s.at(c.sameBandB.X, c.sameBandB.Y));
  }
}

// ---- Edit buttons of the Office 11 family ------------------------------------------------------

TEST_F(SingleFacts, EditButtonWiderThanTheFieldIsNotNarrowed) {
  // Field (10, 5, 40, 25), right button 50 wide, resting, in a popup: the
  // button is ARect inset by 1 with Left := Right - 50, so (-11, 6, 39, 24);
  // its R grows one up, right and down to (-11, 5, 40, 25), and the arrow is
  // centred there: cx = 29 div 2 = 14, cy = 30 div 2 - 1 = 14, the triangle
  // (12, 14), (16, 14), (14, 16). A button kept inside the field would have
  // put the arrow at cx = 25.
  for (const char* name : {"Office11Adaptive", "NewOffice", "Whidbey", "OfficeXP"}) {
    SCOPED_TRACE(name);
    Surface s = Paint(name, 50, 30, [](TZVXTheme& t, Canvas& cv) {
      TZVXEditInfo e;
      e.RightBtnWidth = 50;
      e.RightButton = {EBT_DROPDOWN, 0};
      t.PaintEditFrame(cv, TRect{10, 5, 40, 25}, Item(PVT_POPUPMENU), e);
    });
    const COLORREF arrow = s.at(14, 16);
    EXPECT_FALSE(s.untouched(14, 16));
    EXPECT_EQ(s.at(12, 14), arrow);
    EXPECT_EQ(s.at(16, 14), arrow);
    EXPECT_EQ(s.at(14, 15), arrow);
    EXPECT_NE(s.at(25, 16), arrow);
  }
}

// ---- Classic family ----------------------------------------------------------------------------

TEST_F(SingleFacts, DefaultPageScrollButtonOfAnotherTypeStillDrawsTheFrameControl) {
  // Classic branch: DrawFrameControl(ARect, DFC_SCROLL, direction flag, plus
  // DFCS_FLAT when hot); another type adds no direction flag.
  const TRect A{2, 2, 18, 16};
  for (int32_t type : {0, 5, -3})
    for (bool hot : {false, true}) {
      SCOPED_TRACE(std::to_string(type) + (hot ? " hot" : ""));
      Surface s = Paint("Default", 20, 18, [&](TZVXTheme& t, Canvas& cv) { t.PaintPageScrollButton(cv, A, type, hot); });
      Surface want(20, 18);
      TRect R = A;
      DrawFrameControl(want.canvas().Handle(), R, DFC_SCROLL, hot ? unsigned(DFCS_FLAT) : 0u);
      for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(s.at(x, y), want.at(x, y)) << x << "," << y;
      EXPECT_FALSE(s.untouched(A.Left, A.Top));
    }
}

// ---- Nexos family ------------------------------------------------------------------------------

TEST_F(SingleFacts, Nexos3MenuItemStripesSkipTheImageColumnOnlyInTheLine) {
  // PaintMenuItem of a hot line with an image starts its stripes at
  // ARect.Left + the image-text gap + PopupMargin; PaintMenuItemFrame on its
  // own stripes all of ARect, also for a checked line.
  for (const char* name : {"Nexos3", "Zezio"}) {
    SCOPED_TRACE(name);
    TZVXItemInfo i = Item(PVT_POPUPMENU);
    i.HoverKind = hkMouseHover;
    i.ImageWidth = 16;
    i.PopupMargin = 20;
    TZVXTheme* t = AcquireTheme(name);
    ASSERT_NE(t, nullptr);
    const int start = 20 + t->QueryIntegerMetric(IMT_MENU_IMAGE_TEXT_GAP);
    ReleaseTheme(t);
    Surface line = Paint(name, 120, 20, [&](TZVXTheme& th, Canvas& cv) { th.PaintMenuItem(cv, TRect{0, 0, 120, 20}, i); });
    EXPECT_TRUE(line.untouched(0, 10));
    EXPECT_TRUE(line.untouched(start - 1, 10));
    EXPECT_FALSE(line.untouched(start, 10));
    i.Selected = true;
    Surface frame =
        Paint(name, 120, 20, [&](TZVXTheme& th, Canvas& cv) { th.PaintMenuItemFrame(cv, TRect{0, 0, 120, 20}, i); });
    EXPECT_FALSE(frame.untouched(0, 10));
    EXPECT_FALSE(frame.untouched(1, 10));
    EXPECT_EQ(frame.at(1, 10), frame.at(start, 10));
  }
}

TEST_F(SingleFacts, Nexos3DockPanelKeepsTheFamilyCloseButtonAndCornerPixels) {
  // The dock panel's close button with gradient captions: a white cross,
  // resting and hot (only the floating window's button changes). The border
  // changes its outer ring to E0E0E0; the corner pixels of the twice-deflated
  // rectangle stay clBtnFace.
  const int b = GetSystemMetrics(SM_CYSMCAPTION);
  auto panel = [&](int32_t close) {
    return Paint("Nexos3", 100, 80, [&](TZVXTheme& t, Canvas& cv) {
      TZVXDockPanelInfo d;
      d.ViewType = DPVT_NORMAL;
      d.IsVertical = true;
      d.BorderSize = TPoint{3, 3};
      d.ClientWidth = 94;
      d.ClientHeight = 74;
      d.ShowCaption = true;
      d.CloseButtonState = close;
      t.PaintDockPanelNCArea(cv, TRect{0, 0, 100, 80}, d);
    });
  };
  const Surface plain = panel(0);
  // Q = (97 - b + 1, 3, 97, 2 + b); its inside after the frame.
  const TRect inside{97 - b + 2, 4, 96, 1 + b};
  for (int32_t state : {CDBS_VISIBLE, CDBS_VISIBLE | CDBS_HOT}) {
    SCOPED_TRACE(state);
    const Surface s = panel(state);
    int cross = 0;
    for (int y = inside.Top; y < inside.Bottom; ++y)
      for (int x = inside.Left; x < inside.Right; ++x)
        if (s.at(x, y) != plain.at(x, y)) {
          ++cross;
          EXPECT_EQ(s.at(x, y), RGB(255, 255, 255)) << x << "," << y;
        }
    EXPECT_GT(cross, 8);
  }
  const Surface bare = Paint("Nexos3", 100, 80, [&](TZVXTheme& t, Canvas& cv) {
    TZVXDockPanelInfo d;
    d.ViewType = DPVT_NORMAL;
    d.IsVertical = true;
    d.BorderSize = TPoint{3, 3};
    t.PaintDockPanelNCArea(cv, TRect{0, 0, 100, 80}, d);
  });
  EXPECT_EQ(bare.at(0, 0), RGB(0xE0, 0xE0, 0xE0));
  EXPECT_EQ(bare.at(2, 2), Rgb(clBtnFace));
  EXPECT_EQ(bare.at(97, 2), Rgb(clBtnFace));
}

TEST_F(SingleFacts, ZezioMixedRadioIsFilledLikeACheckedOne) {
  // "Checked" is FCS_CHECKED or FCS_MIXED for the fill; the dot needs
  // FCS_CHECKED.
  auto radio = [&](int32_t state) {
    return Paint("Zezio", 13, 13, [&](TZVXTheme& t, Canvas& cv) {
      t.PaintFrameControl(cv, TRect{0, 0, 13, 13}, FCK_RADIOBUTTON, state, nullptr);
    });
  };
  const Surface mixed = radio(FCS_MIXED), checked = radio(FCS_CHECKED);
  for (TPoint p : {TPoint{6, 10}, TPoint{3, 6}, TPoint{9, 2}}) {
    EXPECT_FALSE(mixed.untouched(p.X, p.Y)) << p.X << "," << p.Y;
    EXPECT_EQ(mixed.at(p.X, p.Y), checked.at(p.X, p.Y)) << p.X << "," << p.Y;
  }
  EXPECT_NE(mixed.at(6, 6), checked.at(6, 6));
}

TEST_F(SingleFacts, NexosFrameFills) {
  // NexosX: the fill is the light blue scheme gradient, which takes no state
  // colour, so a designed item gets the same fill as a hot one. Nexos2: a
  // checked or pushed popup line whose state has no fill colour gets the
  // glass from white to white.
  auto frame = [&](const char* name, const TZVXItemInfo& i) {
    return Paint(name, 40, 30, [&](TZVXTheme& t, Canvas& cv) { t.PaintFrame(cv, TRect{5, 5, 29, 27}, i); });
  };
  TZVXItemInfo design = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE | IO_DESIGNING);
  TZVXItemInfo hot = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
  hot.HoverKind = hkMouseHover;
  const Surface d = frame("NexosX", design), h = frame("NexosX", hot);
  for (int y : {7, 15, 24}) {
    EXPECT_FALSE(d.untouched(15, y)) << y;
    EXPECT_EQ(d.at(15, y), h.at(15, y)) << y;
  }
  for (int which = 0; which < 2; ++which) {
    TZVXItemInfo line = Item(PVT_POPUPMENU);
    (which ? line.Pushed : line.Selected) = true;
    SCOPED_TRACE(which ? "pushed" : "checked");
    const Surface s = frame("Nexos2", line);
    for (int y : {7, 15, 24}) EXPECT_EQ(s.at(15, y), RGB(255, 255, 255)) << y;
  }
}

TEST_F(SingleFacts, EmbeddedDisabledEditButtonKeepsItsFaceFill) {
  // Nexos3 and NexosX: the frame of a disabled button is the pale one, over
  // the embedded face fill as in Nexos2.
  for (const char* name : {"Nexos3", "NexosX"}) {
    const TColor face = NexosCache(name).FaceColor;
    for (const TZVXEditBtnInfo& button : {TZVXEditBtnInfo{EBT_DROPDOWN, EBDS_DISABLED}, TZVXEditBtnInfo{EBT_SPIN, EBSS_DISABLED}}) {
      SCOPED_TRACE(std::string(name) + (button.ButtonType == EBT_SPIN ? " spin" : " drop-down"));
      const Surface s = Paint(name, 30, 30, [&](TZVXTheme& t, Canvas& cv) {
        TZVXItemInfo i = Item(TVT_NORMALTOOLBAR | TVT_EMBEDDED, IO_TOOLBARSTYLE);
        t.PaintEditButton(cv, TRect{10, 5, 25, 25}, i, button);
      });
      EXPECT_EQ(s.at(13, 7), Rgb(face));
      EXPECT_EQ(s.at(22, 22), Rgb(face));
    }
  }
}

TEST_F(SingleFacts, NexosXFloatingCaptionDividedFromTheClient) {
  // The caption rectangle (0, 0, ClientWidth, b - 1) moved by the border; a
  // line in the canvas brush colour on its bottom row.
  const int b = GetSystemMetrics(SM_CYSMCAPTION);
  const COLORREF back = RGB(1, 2, 3);
  const Surface s = Paint("NexosX", 90, 60, [&](TZVXTheme& t, Canvas& cv) {
    TZVXWindowInfo w;
    w.ViewType = TVT_FLOATING | TVT_NORMALTOOLBAR;
    w.IsActive = true;
    w.ShowCaption = true;
    w.PartsToPaint = WRP_CAPTION;
    w.FrameBorderSize = TPoint{3, 3};
    w.ClientWidth = 80;
    w.ClientHeight = 40;
    cv.Brush.Color = back;
    t.PaintFloatingBorder(cv, TRect{0, 0, 90, 60}, w);
  });
  for (int x : {3, 40, 82}) EXPECT_EQ(s.at(x, 2 + b), back) << x;
}

TEST_F(SingleFacts, EosHorizontalSeparatorStart) {
  // x is ARect.Left for toolbar-style items and ARect.Left + PopupMargin + 9
  // for the others; in a toolbar view the line runs from x + 4 at
  // y = Bottom div 2.
  struct Case {
    int32_t options;
    int first;
  };
  const Case cases[] = {{IO_TOOLBARSTYLE, 4}, {0, 10 + 9 + 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Surface s = Paint("Eos", 100, 10, [&](TZVXTheme& t, Canvas& cv) {
      TZVXItemInfo i = Item(TVT_MENUSTRIP, c.options);
      i.PopupMargin = 10;
      t.PaintSeparator(cv, TRect{0, 0, 100, 10}, i, true, false);
    });
    EXPECT_TRUE(s.untouched(c.first - 1, 5));
    EXPECT_EQ(s.at(c.first, 5), Rgb(NexosCache("Eos").PaneDotColor));
  }
}

}  // namespace
}  // namespace zvx
