// Rules that place pixels outside the rectangle a theme is given: each theme
// the framework's table names paints them there (and its clip guard does not
// cut them away), and nothing lands outside the area the table allows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ZVXOutside.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Gdi.h"
#include "framework/platform/ImageList.h"
#include "tests/themes/OfficeTestSupport.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

using testing::Item;
using testing::Surface;

struct OutsideCase {
  std::string rule;
  std::vector<std::string> themes;
  TZVXPaintSlot slot;
  int width, height;  // canvas
  TRect R;
  std::function<void(TZVXTheme&, Canvas&, const TRect&)> paint;
  std::vector<TPoint> painted;  // outside R, must be painted
  TRect somewhere{};            // outside R, some pixel in it must be painted
};

class OutsideRules : public testing::WorkedSchemeTest {
 protected:
  void SetUp() override {
    WorkedSchemeTest::SetUp();
    RegisterAllThemes();
  }

  void Check(const OutsideCase& c) {
    for (const std::string& name : c.themes) {
      SCOPED_TRACE(c.rule + ": " + name);
      TZVXTheme* theme = AcquireTheme(name);
      ASSERT_NE(theme, nullptr);
      Surface s(c.width, c.height);
      c.paint(*theme, s.canvas(), c.R);
      ReleaseTheme(theme);
      for (const TPoint& p : c.painted) {
        ASSERT_FALSE(PtInRect(c.R, p));
        EXPECT_FALSE(s.untouched(p.X, p.Y)) << "(" << p.X << "," << p.Y << ") not painted";
      }
      if (!IsRectEmpty(c.somewhere)) {
        bool any = false;
        for (int y = c.somewhere.Top; y < c.somewhere.Bottom; ++y)
          for (int x = c.somewhere.Left; x < c.somewhere.Right; ++x) any = any || !s.untouched(x, y);
        EXPECT_TRUE(any) << "nothing painted in the placed area";
      }
      const TRect allowed = OutsideReach(name, c.slot, c.R);
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
          if (!PtInRect(allowed, TPoint{x, y})) {
            ASSERT_TRUE(s.untouched(x, y)) << "(" << x << "," << y << ") painted outside the allowed area";
          }
    }
  }
};

// A popup line that opens a submenu.
void SubmenuLine(TZVXTheme& t, Canvas& cv, const TRect& R) {
  t.PaintMenuItem(cv, R, Item(PVT_POPUPMENU, IO_SUBMENUITEM));
}

TEST_F(OutsideRules, SubmenuArrowAtHalfTheBottomFromTheCanvasOrigin) {
  // The arrow's column is X = Right - (2M) div 3 - 1, its rows Y - 3 to Y + 3
  // with Y = Bottom div 2, wherever the line itself lies.
  const int M = GetSystemMetrics(SM_CXMENUCHECK);
  const std::vector<std::string> themes = {"Office11Adaptive", "NewOfficeAdaptive", "NewOffice", "Whidbey",
                                           "Office11XP", "OfficeK", "Tristan2", "Tristan", "OfficeC",
                                           "Eos", "OfficeXP", "Office2003", "Nexos2", "Nexos3",
                                           "Nexos4", "Nexos5", "NexosX", "Relifer", "SentimoX", "Zezio"};
  // A line below the canvas top: the whole arrow stands above it.
  const int xBelow = 100 - (2 * M) / 3 - 1;
  Check({"line below the origin", themes, slPaintMenuItem, 120, 70, TRect{0, 40, 100, 60}, SubmenuLine,
         {{xBelow, 27}, {xBelow, 30}, {xBelow, 33}}});
  // A line that ends on row 0 (it lies above the canvas): the arrow's lower
  // half, rows 0 to 3, is on the canvas below it.
  const int xAbove = 20 - (2 * M) / 3 - 1;
  Check({"line ending at row 0", themes, slPaintMenuItem, 40, 10, TRect{-14, -64, 20, 0}, SubmenuLine,
         {{xAbove, 0}, {xAbove, 3}}});
}

TEST_F(OutsideRules, ToolbarCloseCrossPlacedByTheBorderSize) {
  // The close button's square (side GripSize - 1 = 13) has its top-left at
  // (BorderSize.X, BorderSize.Y) of the window, not of R.
  auto bar = [](TZVXTheme& t, Canvas& cv, const TRect& R) {
    TZVXToolbarInfo ti;
    ti.ViewType = TVT_NORMALTOOLBAR;
    ti.AllowDrag = true;
    ti.BorderSize = TPoint{2, 2};
    ti.ClientWidth = 150;
    ti.ClientHeight = 26;
    ti.GripStyle = 0;
    ti.CloseButtonState = CDBS_VISIBLE;
    t.PaintToolbarNCArea(cv, R, ti);
  };
  Check({"close cross", {"Default", "Zezio", "Stripes", "Monai", "MonaiXP", "Roma", "Aluminum"},
         slPaintToolbarNCArea, 220, 70, TRect{40, 30, 200, 60}, bar, {}, TRect{2, 2, 15, 15}});
}

TEST_F(OutsideRules, HotImageLiftedOverItsShade) {
  // An opaque 16 x 16 image in a rectangle of its own size: the hovered image
  // is drawn one pixel up and left, its shade one pixel down and right.
  static TImageList images(16, 16);
  if (images.Count() == 0) {
    Bitmap strip(16, 16);
    strip.Fill(0x2040C0);
    images.Add(strip, std::vector<bool>(256, false));
  }
  auto hot = [](TZVXTheme& t, Canvas& cv, const TRect& R) {
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
    i.HoverKind = hkMouseHover;
    i.ImageShown = true;
    i.ImageWidth = i.ImageHeight = 16;
    t.PaintImage(cv, R, i, &images, 0);
  };
  Check({"lifted image", {"OfficeXP", "OfficeK", "Tristan2", "Tristan", "OfficeC"}, slPaintImage, 60, 60,
         TRect{20, 20, 36, 36}, hot, {{19, 19}, {34, 19}, {19, 34}, {36, 36}}});
}

TEST_F(OutsideRules, ShadeBesideAPushedOrHotImage) {
  // An opaque 16 x 16 image in a rectangle of its own size. Pushed and hot:
  // a shade one pixel up and left, a light silhouette one pixel down and
  // right; hot only: a drop shade one pixel down and right.
  static TImageList images(16, 16);
  if (images.Count() == 0) {
    Bitmap strip(16, 16);
    strip.Fill(0x2040C0);
    images.Add(strip, std::vector<bool>(256, false));
  }
  auto image = [](bool pushed) {
    return [pushed](TZVXTheme& t, Canvas& cv, const TRect& R) {
      TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE);
      i.HoverKind = hkMouseHover;
      i.Pushed = pushed;
      i.ImageShown = true;
      i.ImageWidth = i.ImageHeight = 16;
      t.PaintImage(cv, R, i, &images, 0);
    };
  };
  const TRect R{20, 20, 36, 36};
  Check({"pushed and hot", {"Aluminum"}, slPaintImage, 60, 60, R, image(true),
         {{19, 19}, {34, 19}, {19, 34}, {36, 21}, {21, 36}, {36, 36}}});
  Check({"hot", {"Aluminum"}, slPaintImage, 60, 60, R, image(false), {{36, 21}, {21, 36}, {36, 36}}});
}

TEST_F(OutsideRules, DesignFrameOfAnArrowPartStartsOnePixelLeft) {
  // A split button's arrow part at design time, not selected: R.Left - 1,
  // then the frame of R without shrinking, so column R.Left - 1 from the top
  // row to the bottom row.
  auto design = [](TZVXTheme& t, Canvas& cv, const TRect& R) {
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE | IO_DESIGNING);
    i.ComboPart = cpSplitRight;
    t.PaintButton(cv, R, i);
  };
  Check({"design frame", {"OfficeXP", "Office2003"}, slPaintButton, 50, 40, TRect{20, 10, 32, 32}, design,
         {{19, 10}, {19, 20}, {19, 31}}});
}

TEST_F(OutsideRules, EmbeddedSplitButtonEdgeWidenedRight) {
  // A resting button part of an embedded split button: R widened by one to
  // the right for its flat raised edge, whose right column is then ARect.Right.
  auto resting = [](TZVXTheme& t, Canvas& cv, const TRect& R) {
    TZVXItemInfo i = Item(TVT_NORMALTOOLBAR | TVT_EMBEDDED, IO_TOOLBARSTYLE);
    i.ComboPart = cpSplitLeft;
    t.PaintButton(cv, R, i);
  };
  Check({"widened edge", {"Default"}, slPaintButton, 50, 40, TRect{10, 10, 30, 32}, resting,
         {{30, 10}, {30, 20}, {30, 31}}});
}

TEST_F(OutsideRules, NexosSeparatorDotsFromTheCanvasOrigin) {
  // Horizontal: black dots at (x, Bottom div 2) for x = Left, Left + 3, ...;
  // vertical (enabled): at (Right div 2, y) for y = Top, Top + 3, ...
  const std::vector<std::string> themes = {"Nexos2", "Nexos3", "Nexos4", "Nexos5", "NexosX", "Zezio"};
  auto separator = [](bool horizontal) {
    return [horizontal](TZVXTheme& t, Canvas& cv, const TRect& R) {
      t.PaintSeparator(cv, R, Item(PVT_POPUPMENU), horizontal, false);
    };
  };
  Check({"horizontal", themes, slPaintSeparator, 110, 70, TRect{10, 40, 100, 60}, separator(true),
         {{10, 30}, {13, 30}, {97, 30}}});
  Check({"vertical", themes, slPaintSeparator, 110, 70, TRect{40, 10, 60, 50}, separator(false),
         {{30, 10}, {30, 13}, {30, 49}}});
}

TEST_F(OutsideRules, DreamPopupBorderCornersFromTheWindowOrigin) {
  // (1, 1), (Right - 2, 1), (1, Bottom - 2) and (Right - 2, Bottom - 2) in
  // PopupBorderColor after the ring fill.
  auto popup = [](TZVXTheme& t, Canvas& cv, const TRect& R) { t.PaintPopupNCArea(cv, R, TZVXPopupInfo{}); };
  Check({"popup corners", {"Dream"}, slPaintPopupNCArea, 70, 60, TRect{10, 10, 60, 50}, popup,
         {{1, 1}, {58, 1}, {1, 48}}});
}

}  // namespace
}  // namespace zvx
