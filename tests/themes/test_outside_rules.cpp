// SPDX-License-Identifier: MIT
// Rules that place pixels outside the rectangle a theme is given: each theme
// the framework's table names paints them there (and its clip guard does not
// cut them away), and nothing lands outside the area the table allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "framework/ZVXOperations.h"
#include "framework/ZVXOutside.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Environment.h"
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

// ---- Every row of the table ----------------------------------------------------------------
// For each row and each theme it names, a search over random arguments and
// rectangles finds a call that paints outside the given rectangle in the
// row's area (so a row whose pixels a theme no longer paints fails); every
// call of the search, for every registered theme, paints nothing outside
// the area the table allows that theme (so a theme no row names for those
// pixels paints nothing there).

constexpr int kCanvasW = 160, kCanvasH = 120;
// Calls per theme, operation and environment: at least kChecks, and up to
// kSearch while a row is still to be found.
constexpr int kChecks = 60, kSearch = 2000;

uint32_t Sentinel(int x, int y) { return (0x5A3C96u ^ uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u)) & 0xFFFFFF; }

class TableSearch {
 public:
  explicit TableSearch(uint32_t seed) : gen_(seed) {}
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  bool Bool() { return Int(0, 1) == 1; }

  TRect Rect() {
    if (Int(0, 5) == 0) return TRect{-Int(0, 20), -Int(0, 20), kCanvasW + Int(0, 20), kCanvasH + Int(0, 20)};
    const int l = Int(-30, kCanvasW - 10), t = Int(-40, kCanvasH - 10);
    return TRect{l, t, l + Int(1, 90), t + Int(1, 60)};
  }

  // Arguments of one call of `slot`, the given rectangle at R.
  TZVXPaintCall Call(TZVXPaintSlot slot, const TRect& R, const TImageList* images) {
    static const int32_t kViews[] = {TVT_NORMALTOOLBAR, TVT_MENUSTRIP, TVT_TOOLWINDOW, PVT_POPUPMENU, PVT_LISTBOX,
                                     PVT_TOOLBOX, PVT_CHEVRONMENU, DPVT_NORMAL, DWVT_NORMAL, VT_STATUSBAR, 0};
    auto view = [&] { return kViews[Int(0, int(std::size(kViews)) - 1)] | (Bool() ? 0 : (0x200 << Int(0, 2))); };
    TZVXPaintCall c;
    c.Rect = c.Rect2 = c.Rect3 = R;
    if (slot == slPaintBackgnd || slot == slPaintDock) {
      if (Bool()) c.Rect = Rect();
      if (Bool()) c.Rect3 = Rect();
    }
    c.Color = Bool() ? clNone : TColor(Int(0, 0xFFFFFF));
    c.Flag = Bool();
    c.Flag2 = Bool();
    c.Value = Int(-1, 6);
    c.Value2 = Int(0, 63);
    if (slot == slPaintBackgnd) c.Value = view();
    TZVXItemInfo& i = c.Item;
    i.ViewType = view();
    i.ItemOptions = Int(0, 0x7F);
    i.Enabled = Int(0, 3) != 0;
    i.Pushed = Bool();
    i.HoverKind = TZVXHoverKind(Int(0, 2));
    i.Selected = Bool();
    i.ImageShown = Bool();
    i.ImageWidth = Bool() ? 16 : Int(0, 40);
    i.ImageHeight = Bool() ? 16 : Int(0, 40);
    i.IsVertical = Bool();
    i.ComboPart = TZVXComboPart(Int(0, 3));
    i.IsPopupParent = Bool();
    i.PopupMargin = Int(0, 40);
    auto button = [&] {
      TZVXEditBtnInfo b;
      b.ButtonType = Int(1, 2);
      b.ButtonState = Int(0, 15);
      return b;
    };
    c.Edit.LeftBtnWidth = Int(0, 20);
    c.Edit.RightBtnWidth = Int(0, 20);
    c.Edit.LeftButton = button();
    c.Edit.RightButton = button();
    c.Button = button();
    const TPoint border{Int(0, 4), Int(0, 4)};
    TZVXToolbarInfo& t = c.Toolbar;
    t.ViewType = TVT_NORMALTOOLBAR | (Bool() ? 0 : 0x800);
    t.IsVertical = Bool();
    t.AllowDrag = Int(0, 3) != 0;
    t.BorderStyle = TBorderStyle(Int(0, 1));
    t.BorderSize = border;
    t.ClientWidth = Int(0, 150);
    t.ClientHeight = Int(0, 40);
    t.GripStyle = Int(0, 2);
    t.CloseButtonState = Int(0, 7);
    t.BackColor = TColor(Int(0, 0xFFFFFF));
    TZVXDockPanelInfo& p = c.Panel;
    p.ViewType = DPVT_NORMAL | (Bool() ? 0 : 0x800);
    p.IsVertical = Bool();
    p.AllowDrag = Bool();
    p.BorderStyle = TBorderStyle(Int(0, 1));
    p.BorderSize = border;
    p.ClientWidth = Int(0, 150);
    p.ClientHeight = Int(0, 60);
    p.ShowCaption = Bool();
    p.CloseButtonState = Int(0, 7);
    p.Caption = "Caption";
    p.BackColor = TColor(Int(0, 0xFFFFFF));
    TZVXWindowInfo& w = c.Window;
    w.ViewType = Bool() ? TVT_NORMALTOOLBAR : DPVT_NORMAL;
    w.ClientWidth = Int(0, 150);
    w.ClientHeight = Int(0, 60);
    w.ShowCaption = Int(0, 3) != 0;
    w.FrameBorderSize = border;
    w.CloseButtonState = Int(0, 7);
    w.PartsToPaint = Int(0, 7);
    w.Caption = "Caption";
    w.BackColor = TColor(Int(0, 0xFFFFFF));
    w.IsActive = Bool();
    c.Popup.ViewType = PVT_POPUPMENU + Int(0, 7);
    c.Popup.ParentItemRect = Bool() ? TRect{} : Rect();
    c.Popup.BorderSize = border;
    c.Caption = "Caption";
    c.Format = Bool() ? 0u : unsigned(DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    c.Images = images;
    c.ImageIndex = 0;
    return c;
  }

 private:
  std::mt19937 gen_;
};

const TImageList* SearchImages() {
  static std::unique_ptr<TImageList> list = [] {
    auto l = ImageList_LoadBitmap("ImageList1", 16, 0, 0xFFFFFF);
    if (!l) l = ImageList_LoadBitmap("ZVXGLYPHS", 16, 0, 0xFFFFFF);
    return l;
  }();
  return list.get();
}

// One call on a canvas of sentinel pixels: the pixels it painted outside
// the given rectangle.
std::vector<TPoint> PaintedOutside(TZVXTheme& theme, TZVXPaintSlot slot, TZVXPaintCall call) {
  Bitmap bmp(kCanvasW, kCanvasH);
  for (int y = 0; y < kCanvasH; ++y)
    for (int x = 0; x < kCanvasW; ++x) bmp.ScanLine(y)[x] = Sentinel(x, y);
  const TRect given = PaintOperation(slot).Given(call);
  PaintOperation(slot).Call(theme, bmp.GetCanvas(), call);
  std::vector<TPoint> out;
  for (int y = 0; y < kCanvasH; ++y)
    for (int x = 0; x < kCanvasW; ++x)
      if (bmp.ScanLine(y)[x] != Sentinel(x, y) && !PtInRect(given, TPoint{x, y})) out.push_back(TPoint{x, y});
  return out;
}

class OutsideTable : public ::testing::Test {
 protected:
  void SetUp() override {
    savedEnv_ = CurrentEnvironment();
    RegisterAllThemes();
  }
  void TearDown() override {
    SetEnvironment(savedEnv_);
    ForgetLoadedEnvironments();
  }
  Environment savedEnv_;
};

TEST_F(OutsideTable, EveryRowIsPaintedByEveryThemeItNamesAndByNoOther) {
  const std::vector<TZVXOutsideRule>& rules = zvx::OutsideRules();
  std::vector<std::string> names;
  ListRegisteredThemes(&names);
  // Rows and the themes they name still to be shown painting there.
  std::set<std::pair<size_t, std::string>> open;
  for (size_t r = 0; r < rules.size(); ++r) {
    bool any = false;
    for (const std::string& n : names)
      if (NamesTheme(rules[r].Themes, n)) {
        open.insert({r, n});
        any = true;
      }
    EXPECT_TRUE(any) << "row " << r << " names no registered theme: " << rules[r].Themes;
  }
  for (const char* env : {"Classic", "Blue"}) {
    std::string error;
    ASSERT_TRUE(SwitchEnvironment(env, &error)) << error;
    for (const std::string& name : names) {
      TZVXTheme* theme = AcquireTheme(name);
      ASSERT_NE(theme, nullptr);
      for (const TZVXPaintOperation& op : PaintOperations()) {
        SCOPED_TRACE(name + " " + std::string(op.Name) + " in " + env);
        TableSearch search(uint32_t(op.Slot) * 7919u + uint32_t(std::hash<std::string>()(name) & 0xFFFF));
        // The rows this search has to find painting.
        std::vector<size_t> rows;
        for (size_t r = 0; r < rules.size(); ++r)
          if (rules[r].Slot == op.Slot && open.count({r, name})) rows.push_back(r);
        for (int k = 0; k < kChecks || (k < kSearch && !rows.empty()); ++k) {
          TZVXPaintCall call = search.Call(op.Slot, search.Rect(), SearchImages());
          const TRect given = PaintOperation(op.Slot).Given(call);
          const TRect allowed = OutsideReach(name, op.Slot, given);
          const std::vector<TPoint> painted = PaintedOutside(*theme, op.Slot, call);
          for (const TPoint& p : painted)
            ASSERT_TRUE(PtInRect(allowed, p))
                << "pixel (" << p.X << "," << p.Y << ") painted outside the area the table allows for rectangle ("
                << given.Left << "," << given.Top << "," << given.Right << "," << given.Bottom << ")";
          for (size_t i = 0; i < rows.size();) {
            const TRect area = RuleReach(rules[rows[i]], given);
            if (std::any_of(painted.begin(), painted.end(), [&](const TPoint& p) { return PtInRect(area, p); })) {
              open.erase({rows[i], name});
              rows.erase(rows.begin() + std::ptrdiff_t(i));
            } else {
              ++i;
            }
          }
        }
      }
      ReleaseTheme(theme);
    }
  }
  for (const auto& [row, name] : open)
    ADD_FAILURE() << name << " never paints the pixels of row " << row << " (" << rules[row].Rule << ")";
}

}  // namespace
}  // namespace zvx
