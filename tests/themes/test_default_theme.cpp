// SPDX-License-Identifier: MIT
// The Default theme: its answers to the framework's questions, and the pixels
// of its classic drawing, worked out from the theme's stated rules and the
// platform's primitives (never from the theme's own output).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/Canvas.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "themes/ZVXThemeList.h"
#include "themes/classic/ZVXDefaultTheme.h"

using namespace zvx;

namespace {

// Pixels (0x00RRGGBB) of the colours the tests look for.
constexpr uint32_t kBack = 0x13579B;      // what the canvas holds before a call
// The 3-D face colour has several sources in the theme: the button face, the cached toolbar and
// status colours and the light side of a raised outer edge all give this pixel, so a match on
// kFace alone does not tell which one was used.
constexpr uint32_t kFace = 0xD4D0C8;      // button face
constexpr uint32_t kShadow = 0x808080;    // button shadow
constexpr uint32_t kLight = 0xFFFFFF;     // button highlight
constexpr uint32_t kText = 0x000000;      // button text
constexpr uint32_t kWindow = 0xFFFFF0;    // window (kept apart from the highlight)
constexpr uint32_t kGray = 0xA0A0A0;      // grey text (kept apart from the shadow)
constexpr uint32_t kFrame = 0x202020;     // window frame
constexpr uint32_t kMenu = 0xC8D0D4;      // menu background
constexpr uint32_t kMenuText = 0x000080;  // menu text
constexpr uint32_t kSelect = 0x0A246A;    // highlight

// Starts from the classic palette and overrides five entries so that roles which share a colour
// there become distinct. The classic window is white, like the button highlight; with kWindow at
// 0xFFFFF0 a pixel shows which of the two was used. Highlight text is not overridden and stays
// white, so it still reads as kLight.
Environment TestEnvironment() {
  Environment e = Environment::Classic();
  // The test constants are 0x00RRGGBB pixels while the palette holds COLORREF values with red in
  // the low byte, hence the conversion. kMenuText, 0x000080 as a pixel, is stored as 0x800000.
  auto set = [&](int index, uint32_t pixel) { e.sysColors[size_t(index)] = PixelToColorRef(pixel); };
  set(COLOR_WINDOW, kWindow);
  set(COLOR_GRAYTEXT, kGray);
  set(COLOR_WINDOWFRAME, kFrame);
  set(COLOR_MENU, kMenu);
  set(COLOR_MENUTEXT, kMenuText);
  return e;
}

// The shared state the theme reads, saved and restored around each test.
struct SharedState {
  // The member initialisers take the snapshot, so constructing the object is what saves the state.
  // The palette is not part of it; TearDown resets that separately.
  bool flat = FlatMenusActive, styles = VisualStylesActive, white = WhiteButtonFace, low = LowColorDisplay;
  TColor back = MenuBackColor, text = MenuTextColor;
  void Restore() const {
    FlatMenusActive = flat;
    VisualStylesActive = styles;
    WhiteButtonFace = white;
    LowColorDisplay = low;
    MenuBackColor = back;
    MenuTextColor = text;
  }
};

// Fixture for the tests that need a theme and a canvas. GoogleTest builds a new object for each
// test, so theme and bitmap are not carried over. Drawing tests must call Fresh before painting,
// because bmp has no useful size until then, and again before each further case, because paint
// calls add to what is already there.
class DefaultTheme : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before every test of the fixture and once more in the registration test, so repeated
    // registration has to be harmless.
    RegisterAllThemes();  // the manager that carries environment changes to the themes
    // The palette is set first, the flags after it and the theme last. Whatever the environment
    // change leaves in the flags is overwritten, and the theme is constructed when everything it
    // might read already has its test value.
    SetEnvironment(TestEnvironment());
    FlatMenusActive = false;
    VisualStylesActive = false;
    WhiteButtonFace = false;
    LowColorDisplay = false;
    // These are symbolic system colours, not fixed values. They resolve through the palette at
    // painting time, which is why the drawing tests expect kMenu and kMenuText for them.
    MenuBackColor = clMenu;
    MenuTextColor = clMenuText;
    theme = std::make_unique<TZVXDefaultTheme>("Default");
  }
  void TearDown() override {
    // The theme goes first, so that the environment change two lines below no longer has this
    // instance to notify.
    theme.reset();
    saved.Restore();
    SetEnvironment(Environment::Classic());
  }

  // A fresh canvas of the given size filled with kBack.
  void Fresh(int w, int h) {
    // Replaces the whole bitmap, so neither the size nor the pixels of an earlier case survive. At
    // and the comparison helpers read whichever bitmap is current.
    bmp = Bitmap(w, h);
    bmp.Fill(kBack);
  }
  uint32_t At(int x, int y) const { return bmp.PixelAt(x, y); }
  // Every pixel outside R still holds kBack.
  ::testing::AssertionResult UntouchedOutside(const TRect& R) const {
    // PtInRect counts the left and top edges as inside and the right and bottom ones as outside:
    // for (0, 0, 60, 20) the pixel (59, 19) is exempt and (59, 20) is checked. An empty rectangle
    // contains no point, which is how AllBack gets the whole canvas checked. Painting with kBack
    // itself would go unnoticed, so no palette entry may use that colour.
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x)
        if (!PtInRect(R, {x, y}) && At(x, y) != kBack)
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") outside the rectangle changed";
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult AllBack() const { return UntouchedOutside(TRect{}); }
  // Compares the canvas with a map: each point in `expected` must hold its
  // colour, every other pixel kBack.
  ::testing::AssertionResult Matches(const std::vector<std::pair<TPoint, uint32_t>>& expected) const {
    std::set<std::pair<int, int>> seen;
    // First pass: the listed points. Each entry is compared separately, so a point listed twice
    // with two colours can never match. Callers whose shapes overlap must drop or overwrite the
    // covered points before they call.
    for (const auto& [p, c] : expected) {
      seen.insert({p.X, p.Y});
      if (At(p.X, p.Y) != c)
        return ::testing::AssertionFailure() << "pixel (" << p.X << ", " << p.Y << ") is " << std::hex << At(p.X, p.Y)
                                             << ", expected " << c;
    }
    // Second pass: everything not listed. It makes the comparison exact, and an empty list
    // therefore means that nothing at all may have been drawn.
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x)
        if (!seen.count({x, y}) && At(x, y) != kBack)
          return ::testing::AssertionFailure() << "stray pixel (" << x << ", " << y << ") = " << std::hex << At(x, y);
    return ::testing::AssertionSuccess();
  }

  // Sets only what marks an item as belonging to a toolbar in an active application. The other
  // fields keep their defaults, which the tests take to be an enabled item that is neither pushed,
  // selected nor hovered.
  static TZVXItemInfo ToolbarItem() {
    TZVXItemInfo i;
    i.ViewType = TVT_NORMALTOOLBAR;
    i.ItemOptions = IO_TOOLBARSTYLE | IO_APPACTIVE;
    return i;
  }
  // Differs from ToolbarItem in the view type and in lacking IO_TOOLBARSTYLE. That option matters
  // as much as the view: with it, even an item in a popup menu loses the highlight colour of a
  // menu line.
  static TZVXItemInfo PopupItem() {
    TZVXItemInfo i;
    i.ViewType = PVT_POPUPMENU;
    i.ItemOptions = IO_APPACTIVE;
    return i;
  }

  // Initialised while the fixture is constructed, which is before SetUp runs, so it holds the
  // values from before the test changed them.
  SharedState saved;
  std::unique_ptr<TZVXDefaultTheme> theme;
  Bitmap bmp;
};

// ---- Colour cache and notification ----------------------------------------------------

TEST_F(DefaultTheme, PanelColourIsAQuarterFaceThreeQuartersWindow) {
  // The expected values are one below the exact blend. For red, 212 / 4 + 255 * 3 / 4 is 244.25,
  // while 243 is required. Weights of 64 and 191 over 256 give it: (212 * 64 + 255 * 191) / 256 =
  // 243.25, cut to 243. The test thus fixes the integer arithmetic as well as the ratio.
  SetEnvironment(Environment::Classic());  // face (212, 208, 200), white window
  // Called directly so that this test depends on the blend alone; delivery through an environment
  // change has its own test below.
  theme->SetupColorCache();
  EXPECT_EQ(ColorToRGB(theme->GetPanelColor()), RGB(243, 242, 240));
  EXPECT_EQ(ColorToRGB(theme->GetFaceColor()), RGB(212, 208, 200));
  EXPECT_EQ(ColorToRGB(theme->GetStatusColor()), RGB(212, 208, 200));
}

// Counts the rebuilds of a derived theme's colour cache.
class CountingTheme : public TZVXDefaultTheme {
 public:
  CountingTheme() : TZVXDefaultTheme("Counting") {}
  // A virtual call made while the base class is being constructed does not reach this override, so
  // only rebuilds after construction are counted.
  void SetupColorCache() override {
    ++rebuilds;
    // The base version still has to run, otherwise the derived theme would be left without its
    // cached colours.
    TZVXDefaultTheme::SetupColorCache();
  }
  int rebuilds = 0;
};

// Both the message and its code must match for a rebuild. The table varies one at a time: the
// right message with the other codes and an unknown 99, then the right code under KM_THEMECHANGE.
// The message goes straight to Dispatch, so the manager plays no part.
TEST_F(DefaultTheme, OnlyTheChangePassOfTheSystemNotificationRebuildsColours) {
  CountingTheme t;
  struct Case {
    int msg;
    intptr_t code;
    int rebuilds;
  } cases[] = {{KM_SYSCHANGE, SCN_BEFORE, 0}, {KM_SYSCHANGE, SCN_CHANGE, 1}, {KM_SYSCHANGE, SCN_AFTER, 0},
               {KM_SYSCHANGE, SCN_APPACTIVATE, 0}, {KM_SYSCHANGE, SCN_APPDEACTIVATE, 0}, {KM_THEMECHANGE, SCN_CHANGE, 0},
               {KM_SYSCHANGE, 99, 0}};
  for (const auto& c : cases) {
    // Reset for each row, so that the expected number is the count for that one message and not a
    // running total.
    t.rebuilds = 0;
    TMessage m{c.msg, c.code, 0};
    t.Dispatch(m);
    EXPECT_EQ(t.rebuilds, c.rebuilds) << "message " << c.msg << " code " << c.code;
  }
}

TEST_F(DefaultTheme, EnvironmentChangeReachesTheColourCache) {
  // A black window removes its term from the blend and leaves just the quarter of the face: (128,
  // 64, 32) becomes (32, 16, 8). The colours are also far from those of SetUp, so a stale cache
  // cannot pass.
  Environment e = TestEnvironment();
  e.sysColors[COLOR_WINDOW] = RGB(0, 0, 0);
  e.sysColors[COLOR_BTNFACE] = RGB(128, 64, 32);
  SetEnvironment(e);  // the manager's change pass rebuilds every live theme
  EXPECT_EQ(ColorToRGB(theme->GetPanelColor()), RGB(32, 16, 8));
}

// ---- Queries ---------------------------------------------------------------------------------

TEST_F(DefaultTheme, ImageOffsetFollowsPushedOrSelectedOnly) {
  // The query needs a canvas argument but the test looks only at the returned offset, so one pixel
  // is enough.
  Bitmap b(1, 1);
  // The rule is pushed or selected, and having both does not add up to (2, 2). Hovering by mouse
  // or keyboard moves nothing by itself.
  struct Case {
    bool pushed, selected;
    TZVXHoverKind hover;
    TPoint offset;
  } cases[] = {{true, false, hkNone, {1, 1}},
               {false, true, hkNone, {1, 1}},
               {true, true, hkMouseHover, {1, 1}},
               {false, false, hkMouseHover, {0, 0}},
               {false, false, hkKeyboardHover, {0, 0}},
               {false, false, hkNone, {0, 0}}};
  for (const auto& c : cases) {
    TZVXItemInfo i = ToolbarItem();
    i.Pushed = c.pushed, i.Selected = c.selected, i.HoverKind = c.hover;
    EXPECT_EQ(theme->QueryImageOffset(b.GetCanvas(), i, nullptr), c.offset);
  }
}

TEST_F(DefaultTheme, ViewColourTable) {
  MenuBackColor = clMenu;
  // The colours are compared as TColor, without resolving them. A query that returned the right
  // RGB value in place of the symbolic clMenu or clWindow would fail, and would also stop
  // following later palette changes.
  const TColor face = theme->GetFaceColor(), panel = theme->GetPanelColor(), status = theme->GetStatusColor();
  // Some rows combine bits to fix the order of the tests in the query. Toolbar together with popup
  // gives the toolbar's face colour, an unknown popup kind falls back to the face, the floating
  // bit does not alter a dock panel, and -1, with every bit set, still gives the face. No bits at
  // all gives clBtnFace.
  struct Case {
    int32_t vt;
    TColor colour;
  } cases[] = {{TVT_NORMALTOOLBAR, face},       {TVT_MENUSTRIP, face},          {VT_TOOLBAR | VT_POPUP, face},
               {PVT_POPUPMENU, clMenu},         {PVT_LISTBOX, clWindow},        {PVT_TOOLBOX, face},
               {PVT_CHEVRONMENU, clMenu},       {VT_POPUP, face},               {VT_POPUP | 0x10, face},
               {DPVT_NORMAL, panel},            {DPVT_NORMAL | DPVT_FLOATING, panel},
               {VT_STATUSBAR, status},          {VT_DOCKWINDOW, clBtnFace},     {0, clBtnFace},
               {-1, face}};
  for (const auto& c : cases) EXPECT_EQ(theme->QueryViewColor(c.vt), c.colour) << std::hex << c.vt;
}

TEST_F(DefaultTheme, ItemColourHighlightsOnlyHoveredPopupMenuLines) {
  // The highlight needs three things together: a popup menu view, an item without the toolbar
  // style, and hovering of either kind. The steps below take away one condition at a time and
  // expect the plain view colour.
  TZVXItemInfo popup = PopupItem();
  popup.HoverKind = hkMouseHover;
  EXPECT_EQ(theme->QueryItemColor(popup), clHighlight);
  popup.HoverKind = hkKeyboardHover;
  EXPECT_EQ(theme->QueryItemColor(popup), clHighlight);
  popup.HoverKind = hkNone;
  EXPECT_EQ(theme->QueryItemColor(popup), MenuBackColor);
  // A toolbar-style item in a popup menu gets the view colour.
  popup.HoverKind = hkMouseHover;
  popup.ItemOptions |= IO_TOOLBARSTYLE;
  EXPECT_EQ(theme->QueryItemColor(popup), MenuBackColor);
  TZVXItemInfo tb = ToolbarItem();
  tb.HoverKind = hkMouseHover;
  EXPECT_EQ(theme->QueryItemColor(tb), theme->GetFaceColor());
}

TEST_F(DefaultTheme, ItemTextColourTable) {
  MenuTextColor = clMenuText;
  // The rows encode a precedence. Disabled wins over everything, even hovering. With flat menus a
  // hot strip item gets highlight text although the application is inactive; without hovering, an
  // inactive application greys the strip item. Popup lines ignore the application state, as the
  // row with no options shows.
  struct Case {
    const char* what;
    int32_t vt, options;
    bool enabled;
    TZVXHoverKind hover;
    bool flat;
    TColor colour;
  } cases[] = {
      {"disabled toolbar item, hot", TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE | IO_APPACTIVE, false, hkMouseHover, false, clGrayText},
      {"disabled popup line, keyboard", PVT_POPUPMENU, IO_APPACTIVE, false, hkKeyboardHover, true, clGrayText},
      {"toolbar item", TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE | IO_APPACTIVE, true, hkNone, false, clBtnText},
      {"toolbar item, hot", TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE, true, hkMouseHover, false, clBtnText},
      {"menu strip item, active", TVT_MENUSTRIP, IO_TOOLBARSTYLE | IO_APPACTIVE, true, hkNone, false, clBtnText},
      {"menu strip item, inactive", TVT_MENUSTRIP, IO_TOOLBARSTYLE, true, hkNone, false, clGrayText},
      {"menu strip item, inactive, flat", TVT_MENUSTRIP, IO_TOOLBARSTYLE, true, hkNone, true, clGrayText},
      {"menu strip item, active, flat", TVT_MENUSTRIP, IO_TOOLBARSTYLE | IO_APPACTIVE, true, hkNone, true, clMenuText},
      {"menu strip item, hot, flat", TVT_MENUSTRIP, IO_TOOLBARSTYLE, true, hkMouseHover, true, clHighlightText},
      {"popup line", PVT_POPUPMENU, IO_APPACTIVE, true, hkNone, false, clMenuText},
      {"popup line, hot", PVT_POPUPMENU, IO_APPACTIVE, true, hkMouseHover, false, clHighlightText},
      {"popup line, app inactive", PVT_POPUPMENU, 0, true, hkNone, false, clMenuText},
  };
  for (const auto& c : cases) {
    // A global that the theme reads during the query, so it has to be set before the call. The
    // fixture puts the old value back.
    FlatMenusActive = c.flat;
    TZVXItemInfo i;
    i.ViewType = c.vt, i.ItemOptions = c.options, i.Enabled = c.enabled, i.HoverKind = c.hover;
    EXPECT_EQ(theme->QueryItemTextColor(i), c.colour) << c.what;
  }
}

TEST_F(DefaultTheme, ImageBackgroundTable) {
  const TColor face = theme->GetFaceColor();
  // Flat menus change the answer by view: a hot strip item gets clHighlight, a hot popup line the
  // face, and a chevron popup the face even when idle. A list box keeps clWindow although it is
  // hot and flat, so the popup rule must not be widened to every popup kind.
  struct Case {
    const char* what;
    int32_t vt, options;
    TZVXHoverKind hover;
    bool flat;
    TColor colour;
  } cases[] = {
      {"menu strip, hot, flat", TVT_MENUSTRIP, IO_TOOLBARSTYLE, hkMouseHover, true, clHighlight},
      {"menu strip, hot, not flat", TVT_MENUSTRIP, IO_TOOLBARSTYLE, hkMouseHover, false, face},
      {"chevron popup, flat", PVT_CHEVRONMENU, 0, hkNone, true, face},
      {"chevron popup, not flat", PVT_CHEVRONMENU, 0, hkNone, false, clMenu},
      {"popup line, hot, flat", PVT_POPUPMENU, 0, hkKeyboardHover, true, face},
      {"popup line, idle, flat", PVT_POPUPMENU, 0, hkNone, true, clMenu},
      {"list box popup", PVT_LISTBOX, 0, hkMouseHover, true, clWindow},
  };
  for (const auto& c : cases) {
    FlatMenusActive = c.flat;
    TZVXItemInfo i;
    i.ViewType = c.vt, i.ItemOptions = c.options, i.HoverKind = c.hover;
    EXPECT_EQ(theme->QueryItemImageBackground(i), c.colour) << c.what;
  }
}

TEST_F(DefaultTheme, MarginTables) {
  struct Case {
    int32_t id;
    TZVXMargins m;
  } cases[] = {{MID_TOOLBAR_BUTTON, {2, 2, 2, 2}}, {MID_MENU_ITEM, {0, 0, 2, 2}}, {MID_STATUS_PANE, {1, 3, 1, 1}},
               {0, {0, 0, 0, 0}}, {4, {0, 0, 0, 0}}, {-7, {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    // The nines are a sentinel. For unknown ids the query has to write zeros; if it merely
    // returned, the caller's old margins would remain and the comparison would fail.
    TZVXMargins m{9, 9, 9, 9};
    theme->QueryMargins(c.id, m);
    EXPECT_EQ(m, c.m) << "margin id " << c.id;
  }
  // Only a floating toolbar view has margins. The docked toolbar and the floating dock panel rows
  // show that neither the toolbar bit nor floating is enough by itself.
  struct ViewCase {
    int32_t vt;
    TZVXMargins m;
  } views[] = {{TVT_NORMALTOOLBAR | TVT_FLOATING, {4, 4, 2, 1}}, {TVT_TOOLWINDOW | TVT_FLOATING, {4, 4, 2, 1}},
               {TVT_NORMALTOOLBAR, {0, 0, 0, 0}}, {DPVT_NORMAL | DPVT_FLOATING, {0, 0, 0, 0}},
               {PVT_POPUPMENU, {0, 0, 0, 0}}};
  for (const auto& v : views) {
    TZVXMargins m{9, 9, 9, 9};
    theme->QueryViewMargins(v.vt, m);
    EXPECT_EQ(m, v.m) << std::hex << v.vt;
  }
}

TEST_F(DefaultTheme, ViewBorderTable) {
  // Toolbars and dock panels share a scale: 2 when docked, 3 when floating, 4 when floating and
  // resizable. Resizable without floating changes nothing, as the docked resizable toolbar with 2
  // shows. Among popups the list box has a thin border of 1 and the menus have 3.
  struct Case {
    int32_t vt;
    TPoint border;
  } cases[] = {{TVT_NORMALTOOLBAR | TVT_FLOATING | TVT_RESIZABLE, {4, 4}},
               {TVT_NORMALTOOLBAR | TVT_FLOATING, {3, 3}},
               {TVT_TOOLWINDOW | TVT_FLOATING, {3, 3}},
               {TVT_NORMALTOOLBAR, {2, 2}},
               {TVT_NORMALTOOLBAR | TVT_RESIZABLE, {2, 2}},
               {PVT_LISTBOX, {1, 1}},
               {PVT_POPUPMENU, {3, 3}},
               {PVT_CHEVRONMENU, {3, 3}},
               {DPVT_NORMAL | DPVT_FLOATING | DPVT_RESIZABLE, {4, 4}},
               {DPVT_NORMAL | DPVT_FLOATING, {3, 3}},
               {DPVT_NORMAL, {2, 2}},
               {VT_STATUSBAR, {0, 0}},
               {0, {0, 0}},
               {VT_TOOLBAR | VT_POPUP | PVT_LISTBOX, {2, 2}}};  // toolbar tested first
  for (const auto& c : cases) {
    // Starting from -5 makes the rows that expect (0, 0) meaningful: the query must store zeros
    // and not leave the point alone.
    TPoint b{-5, -5};
    theme->QueryViewBorder(c.vt, b);
    EXPECT_EQ(b, c.border) << std::hex << c.vt;
  }
}

TEST_F(DefaultTheme, IntegerAndBooleanMetricTables) {
  // An id without a metric answers -1, tried here with 0, 11, 64 and -1. The menu separator size
  // is -1 too, so a caller cannot tell that metric from an unknown id by the value alone.
  const std::pair<int32_t, int32_t> ints[] = {
      {IMT_SPLIT_ARROW_WIDTH, 11},     {IMT_DROPDOWN_ARROW_WIDTH, 8},  {IMT_DROPDOWN_ARROW_MARGIN, 3},
      {IMT_MENU_IMAGE_TEXT_GAP, 1},    {IMT_MENU_CAPTION_LEFT, 2},     {IMT_MENU_CAPTION_RIGHT, 2},
      {IMT_MENU_SEPARATOR_SIZE, -1},   {IMT_RESERVED_36, 2},           {IMT_RESERVED_37, 4},
      {IMT_TOOLBAR_SEPARATOR_SIZE, 6}, {IMT_EDIT_FRAME_WIDTH, 2},      {IMT_EDIT_TEXT_MARGIN_H, 2},
      {IMT_EDIT_TEXT_MARGIN_V, 1},     {IMT_EDIT_BUTTON_WIDTH, 13},    {IMT_EDIT_MENU_RIGHT_INDENT, 0},
      {0, -1},                         {11, -1},                       {64, -1},
      {-1, -1}};
  for (const auto& [id, v] : ints) EXPECT_EQ(theme->QueryIntegerMetric(id), v) << "metric " << id;
  // No boolean metric is on in this theme, and ids outside the small range get the same answer.
  for (int32_t id : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 100}) EXPECT_FALSE(theme->QueryBooleanMetric(id)) << id;
  EXPECT_EQ(theme->QueryPopupShadowType(), PSH_SYSTEM);
}

// ---- Items ---------------------------------------------------------------------------------------

// The one-pixel sunken edge the platform draws for BDR_SUNKENOUTER around R.
std::vector<std::pair<TPoint, uint32_t>> SunkenOuter(const TRect& R) {
  // The top row is shadow except for its last pixel, and the whole bottom row is highlight, so
  // both the top right and the bottom left corner come out light. For (0, 0, 18, 10) that makes
  // (16, 0) shadow but (17, 0) and (0, 9) highlight.
  std::vector<std::pair<TPoint, uint32_t>> px;
  for (int x = R.Left; x < R.Right; ++x) {
    px.push_back({{x, R.Top}, x == R.Right - 1 ? kLight : kShadow});
    px.push_back({{x, R.Bottom - 1}, kLight});
  }
  // Skips the first and last rows, whose corner pixels are already listed. Each edge point then
  // appears once, as Matches needs, provided R is at least two pixels wide and high.
  for (int y = R.Top + 1; y < R.Bottom - 1; ++y) {
    px.push_back({{R.Left, y}, kShadow});
    px.push_back({{R.Right - 1, y}, kLight});
  }
  return px;
}
// The one-pixel raised edge of BDR_RAISEDINNER around R.
std::vector<std::pair<TPoint, uint32_t>> RaisedInner(const TRect& R) {
  // The same walk as SunkenOuter with the two colours exchanged, so here the top right and bottom
  // left corners are shadow. The toolbar grip departs from this in its bottom left pixel, which
  // its test overwrites.
  std::vector<std::pair<TPoint, uint32_t>> px;
  for (int x = R.Left; x < R.Right; ++x) {
    px.push_back({{x, R.Top}, x == R.Right - 1 ? kShadow : kLight});
    px.push_back({{x, R.Bottom - 1}, kShadow});
  }
  for (int y = R.Top + 1; y < R.Bottom - 1; ++y) {
    px.push_back({{R.Left, y}, kLight});
    px.push_back({{R.Right - 1, y}, kShadow});
  }
  return px;
}

TEST_F(DefaultTheme, ButtonStatesInClassicLook) {
  // The rectangle lies two or three pixels inside the 24 x 22 canvas on every side, so drawing
  // past any edge shows up as a stray pixel.
  const TRect A{2, 3, 22, 19};
  const TRect inner{3, 4, 21, 18};
  enum Look { Nothing, Sunken, SunkenChecker, Raised };
  // A pressed or hot button loses the checkerboard, which is left to a selected button at rest. A
  // button being designed looks raised without any hovering. When disabled, mouse hovering and
  // selection show nothing, but keyboard hovering still raises the edge, so keyboard users can see
  // where they are.
  struct Case {
    const char* what;
    bool enabled, pushed, selected;
    TZVXHoverKind hover;
    int32_t extraOptions;
    Look look;
  } cases[] = {
      {"idle", true, false, false, hkNone, 0, Nothing},
      {"selected, idle", true, false, true, hkNone, 0, SunkenChecker},
      {"selected, hot", true, false, true, hkMouseHover, 0, Sunken},
      {"pushed", true, true, false, hkMouseHover, 0, Sunken},
      {"pushed and selected, idle", true, true, true, hkNone, 0, Sunken},
      {"hot", true, false, false, hkMouseHover, 0, Raised},
      {"keyboard hot", true, false, false, hkKeyboardHover, 0, Raised},
      {"designing", true, false, false, hkNone, IO_DESIGNING, Raised},
      {"disabled, selected", false, false, true, hkNone, 0, Nothing},
      {"disabled, mouse over", false, false, false, hkMouseHover, 0, Nothing},
      {"disabled, keyboard hot", false, false, false, hkKeyboardHover, 0, Raised},
  };
  for (const auto& c : cases) {
    Fresh(24, 22);
    TZVXItemInfo i = ToolbarItem();
    i.Enabled = c.enabled, i.Pushed = c.pushed, i.Selected = c.selected, i.HoverKind = c.hover;
    i.ItemOptions |= c.extraOptions;
    theme->PaintButton(bmp.GetCanvas(), A, i);
    // Stays empty for the look Nothing, and Matches then demands an untouched canvas.
    std::vector<std::pair<TPoint, uint32_t>> want;
    if (c.look == Sunken || c.look == SunkenChecker) want = SunkenOuter(A);
    if (c.look == Raised) want = RaisedInner(A);
    // The pattern is tied to canvas coordinates, not to the button's corner. The first inner pixel
    // (3, 4) has an odd sum and is face coloured, and (4, 4) is highlight. A button moved by one
    // pixel therefore shows the opposite phase at its corner.
    if (c.look == SunkenChecker)
      for (int y = inner.Top; y < inner.Bottom; ++y)
        for (int x = inner.Left; x < inner.Right; ++x) want.push_back({{x, y}, (x + y) % 2 == 0 ? kLight : kFace});
    EXPECT_TRUE(Matches(want)) << c.what;
  }
}

TEST_F(DefaultTheme, EmbeddedButtonRaisedEdgeTurnsFlatWhenPressed) {
  const TRect A{1, 1, 15, 13};
  TZVXItemInfo i = ToolbarItem();
  i.ViewType |= TVT_EMBEDDED;
  i.HoverKind = hkMouseHover;
  Fresh(16, 14);
  theme->PaintButton(bmp.GetCanvas(), A, i);
  // The full raised edge: dark shadow outside at the bottom right, a face
  // coloured middle.
  EXPECT_EQ(At(14, 12), 0x404040u);
  // The outer top left line uses the light 3-D colour, which equals the face here; the highlight
  // only starts one pixel further in. The bottom right mirrors this, with the dark shadow at (14,
  // 12) and the plain shadow at (13, 11).
  EXPECT_EQ(At(1, 1), kFace);
  EXPECT_EQ(At(2, 2), kLight);
  EXPECT_EQ(At(13, 11), kShadow);
  EXPECT_EQ(At(7, 7), kFace);
  EXPECT_TRUE(UntouchedOutside(A));
  // Tries pushed alone and then selected alone, both still hot. Opposite outer corners with the
  // same shadow colour are the sign of a flat edge; a raised one would have the face at (1, 1) and
  // the dark shadow at (14, 12).
  for (bool pushed : {true, false}) {
    i.Pushed = pushed;
    i.Selected = !pushed;
    Fresh(16, 14);
    theme->PaintButton(bmp.GetCanvas(), A, i);
    EXPECT_EQ(At(14, 12), kShadow) << "flat edge expected";
    EXPECT_EQ(At(1, 1), kShadow);
    EXPECT_TRUE(UntouchedOutside(A));
  }
  // Selected and idle: checkerboard inside the two-pixel edge.
  i.Pushed = false, i.Selected = true, i.HoverKind = hkNone;
  Fresh(16, 14);
  theme->PaintButton(bmp.GetCanvas(), A, i);
  // The range is A less two pixels on each side, (3, 3, 13, 11). The assertion stops at the first
  // wrong pixel, so a broken pattern does not report all 80.
  for (int y = 3; y < 11; ++y)
    for (int x = 3; x < 13; ++x) ASSERT_EQ(At(x, y), (x + y) % 2 == 0 ? kLight : kFace) << x << "," << y;
}

// Pixels of the filled arrow triangle pointing down with its top row at
// (X - 2 .. X + 2, Y).
std::vector<std::pair<TPoint, uint32_t>> DownArrow(int X, int Y, uint32_t c) {
  // Rows of five, three and one pixels, nine in all, narrowing towards the tip at (X, Y + 2). No
  // point repeats, so the list can go to Matches directly.
  return {{{X - 2, Y}, c}, {{X - 1, Y}, c}, {{X, Y}, c}, {{X + 1, Y}, c}, {{X + 2, Y}, c},
          {{X - 1, Y + 1}, c}, {{X, Y + 1}, c}, {{X + 1, Y + 1}, c}, {{X, Y + 2}, c}};
}

TEST_F(DefaultTheme, DropDownArrowPlacementAndColours) {
  const TRect A{0, 0, 12, 16};  // M = 6, N = 8: the arrow's top row at y 7
  // A pushed or selected item moves its arrow by one pixel both ways, except for the arrow part of
  // a split button. The colour depends on the toolbar style: menu text with it, button text
  // without it.
  struct Case {
    const char* what;
    TZVXComboPart part;
    bool pushed, selected, enabled;
    int32_t options;
    int dx;
    uint32_t colour;
  } cases[] = {
      {"idle, toolbar style", cpCombo, false, false, true, IO_TOOLBARSTYLE, 0, kMenuText},
      {"idle, menu style", cpCombo, false, false, true, 0, 0, kText},
      {"pushed", cpCombo, true, false, true, IO_TOOLBARSTYLE, 1, kMenuText},
      {"selected", cpNone, false, true, true, 0, 1, kText},
      {"split arrow pushed: not moved", cpSplitRight, true, false, true, 0, 0, kText},
  };
  for (const auto& c : cases) {
    Fresh(16, 18);
    TZVXItemInfo i;
    i.ComboPart = c.part, i.Pushed = c.pushed, i.Selected = c.selected, i.Enabled = c.enabled;
    i.ItemOptions = c.options;
    theme->PaintDropDownArrow(bmp.GetCanvas(), A, i);
    EXPECT_TRUE(Matches(DownArrow(6 + c.dx, 7 + c.dx, c.colour))) << c.what;
  }
  // Disabled: highlight copy one pixel down and right, shadow on top.
  Fresh(16, 18);
  TZVXItemInfo i;
  i.Enabled = false;
  theme->PaintDropDownArrow(bmp.GetCanvas(), A, i);
  auto want = DownArrow(7, 8, kLight);
  // The two arrows overlap and the shadow one is drawn last, so highlight points beneath it must
  // leave the list. Of the nine at (7, 8), the points (5, 8), (6, 8), (7, 8) and (6, 9) are
  // covered, which leaves five.
  std::vector<std::pair<TPoint, uint32_t>> merged;
  for (auto& p : want) {
    bool covered = false;
    for (auto& q : DownArrow(6, 7, kShadow)) covered |= q.first == p.first;
    if (!covered) merged.push_back(p);
  }
  for (auto& q : DownArrow(6, 7, kShadow)) merged.push_back(q);
  EXPECT_TRUE(Matches(merged));
}

TEST_F(DefaultTheme, SplitArrowPartLosesTwoPixelsAndCentresItsArrow) {
  // Split arrow part (0, 0, 13, 16) becomes (0, 0, 11, 16): arrow at M = 5.
  for (bool pushed : {false, true}) {
    Fresh(16, 18);
    TZVXItemInfo i = ToolbarItem();
    i.ComboPart = cpSplitRight;
    i.Pushed = pushed;
    theme->PaintButton(bmp.GetCanvas(), TRect{0, 0, 13, 16}, i);
    // The arrow's top row is at y 7 and its centre at x 5 in both passes: pressing the arrow part
    // sinks its edge but does not move the arrow.
    auto want = DownArrow(5, 7, kMenuText);
    if (pushed) {
      // The edge goes around the reduced width of 11. Matches also requires that columns 11 and
      // 12, the two pixels given up, stay untouched.
      auto edge = SunkenOuter(TRect{0, 0, 11, 16});
      want.insert(want.end(), edge.begin(), edge.end());
    }
    EXPECT_TRUE(Matches(want)) << (pushed ? "pushed" : "idle");
  }
}

TEST_F(DefaultTheme, CheckMarkAndDisabledCheckMark) {
  const TRect A{0, 0, 20, 20};  // M = N = 10
  // Offsets from the centre (M, N). This list and the highlight list below have no point in
  // common, so the expected picture does not depend on which is drawn first.
  const std::vector<TPoint> mark = {{-3, -1}, {-2, 0}, {-1, 1}, {0, 0},  {1, -1}, {2, -2},  {3, -3},
                                    {3, -2},  {2, -1}, {1, 0},  {0, 1},  {-1, 2}, {-2, 1},  {-3, 0}};
  const std::vector<TPoint> shine = {{-4, -1}, {-4, 0}, {-3, 1}, {-2, 2}, {-1, 3}, {0, 2},
                                     {1, 1},   {2, 0},  {3, -1}, {4, -2}, {4, -3}};
  for (bool enabled : {true, false}) {
    Fresh(20, 20);
    TZVXItemInfo i = PopupItem();
    i.Enabled = enabled;
    theme->PaintCheckMark(bmp.GetCanvas(), A, i);
    std::vector<std::pair<TPoint, uint32_t>> want;
    // An enabled mark uses the button text colour even though the item is a popup line, whose
    // caption would use the menu text. A disabled one is grey text and has no highlight.
    for (auto p : mark) want.push_back({{10 + p.X, 10 + p.Y}, enabled ? kText : kGray});
    if (enabled)
      for (auto p : shine) want.push_back({{10 + p.X, 10 + p.Y}, kLight});
    EXPECT_TRUE(Matches(want)) << (enabled ? "enabled" : "disabled");
  }
}

TEST_F(DefaultTheme, DisabledRadioDotHasNoHighlightRing) {
  TZVXItemInfo i = PopupItem();
  i.ItemOptions |= IO_RADIO;
  i.Enabled = false;
  Fresh(20, 20);
  bmp.GetCanvas().Brush.Color = clRed;  // the small rounded square takes whatever brush the canvas holds
  theme->PaintCheckMark(bmp.GetCanvas(), TRect{0, 0, 20, 20}, i);
  EXPECT_EQ(At(10, 10), kGray);  // the disc in grey text
  // Checks bounds and forbidden colours but not the exact outline: nothing outside the 8 x 8 block
  // from (6, 6) to (13, 13) may change, and no pixel anywhere may be highlight. Inside the block
  // just the centre is fixed, because the square around the disc depends on the brush.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      EXPECT_NE(At(x, y), kLight) << x << "," << y;
      if (x < 6 || x > 13 || y < 6 || y > 13) {
        EXPECT_EQ(At(x, y), kBack) << x << "," << y;
      }
    }
}

// The set bits of a glyph centred in R the way DrawMonoPattern places it.
std::vector<std::pair<TPoint, uint32_t>> Glyph(const uint8_t* rows, int w, int h, const TRect& R, uint32_t c) {
  // The added 1 puts an odd spare pixel at the left or top: with three pixels to spare the glyph
  // starts two in. With an even remainder it has no effect, as for 7 columns in (46 .. 55): (46 +
  // 55 - 7 + 1) / 2 = 47, one pixel from either side.
  const int X = (R.Left + R.Right - w + 1) / 2, Y = (R.Top + R.Bottom - h + 1) / 2;
  std::vector<std::pair<TPoint, uint32_t>> px;
  // One byte holds one row with its leftmost pixel in the top bit, so a glyph may be at most 8
  // wide.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rows[y] & (0x80 >> x)) px.push_back({{X + x, Y + y}, c});
  return px;
}

TEST_F(DefaultTheme, ChevronGlyphs) {
  const uint8_t horz[] = {0xCC, 0x66, 0x33, 0x66, 0xCC};
  const uint8_t vert[] = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};
  TZVXItemInfo i = ToolbarItem();
  Fresh(20, 20);
  theme->PaintChevron(bmp.GetCanvas(), TRect{0, 0, 16, 20}, i);
  // The glyph is centred in a strip 5 high that starts at y 4, not in the whole height of 20. It
  // lands at (4, 4) and takes the button text colour, unlike a drop-down arrow on a toolbar item.
  EXPECT_TRUE(Matches(Glyph(horz, 8, 5, TRect{0, 4, 16, 9}, kText)));
  i.IsVertical = true;
  i.Pushed = true;  // pushed: the sunken button and the glyph moved by (1, 1)
  Fresh(20, 20);
  theme->PaintChevron(bmp.GetCanvas(), TRect{0, 0, 20, 16}, i);
  // The rectangle already includes the pushed offset: it is (11, 0, 16, 16) moved by (1, 1). The
  // glyph then starts at (12, 5).
  auto want = Glyph(vert, 5, 8, TRect{12, 1, 17, 17}, kText);
  auto edge = SunkenOuter(TRect{0, 0, 20, 16});
  want.insert(want.end(), edge.begin(), edge.end());
  EXPECT_TRUE(Matches(want));
}

TEST_F(DefaultTheme, SeparatorsAreEtchedLinesWithTheirInsets) {
  // The inset shortens the line at both ends. On a toolbar it applies only when a line is asked
  // for, 4 when docked and 1 when floating; a popup always uses 12, whatever that flag says.
  struct Case {
    const char* what;
    int32_t vt, options;
    bool horizontal, line;
    int inset;
  } cases[] = {
      {"toolbar, down", TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE, false, false, 0},
      {"toolbar, down, line", TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE, false, true, 4},
      {"floating toolbar, down, line", TVT_NORMALTOOLBAR | TVT_FLOATING, IO_TOOLBARSTYLE, false, true, 1},
      {"vertical toolbar, across", TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE, true, false, 0},
      {"vertical toolbar, across, line", TVT_NORMALTOOLBAR, IO_TOOLBARSTYLE, true, true, 4},
      {"popup, across", PVT_POPUPMENU, 0, true, false, 12},
      {"popup, across, line", PVT_POPUPMENU, 0, true, true, 12},
  };
  const TRect A{0, 0, 40, 20};  // M = 20, N = 10
  for (const auto& c : cases) {
    TZVXItemInfo i;
    i.ViewType = c.vt, i.ItemOptions = c.options;
    Fresh(40, 20);
    theme->PaintSeparator(bmp.GetCanvas(), A, i, c.horizontal, c.line);
    std::vector<std::pair<TPoint, uint32_t>> want;
    if (c.horizontal) {
      // The etched line straddles the middle of A: shadow at N - 1 = 9 and highlight at N = 10.
      // With the popup's inset of 12 it covers x 12 to 27.
      for (int x = c.inset; x < 40 - c.inset; ++x) want.push_back({{x, 9}, kShadow}), want.push_back({{x, 10}, kLight});
    } else {
      for (int y = c.inset; y < 20 - c.inset; ++y) want.push_back({{19, y}, kShadow}), want.push_back({{20, y}, kLight});
    }
    EXPECT_TRUE(Matches(want)) << c.what;
    // A blank separator comes disabled and draws nothing.
    i.Enabled = false;
    // The line drawn just before is still on the canvas, so it has to be cleared before checking
    // that the disabled item draws nothing.
    Fresh(40, 20);
    theme->PaintSeparator(bmp.GetCanvas(), A, i, c.horizontal, c.line);
    EXPECT_TRUE(AllBack()) << c.what << ", disabled";
  }
}

TEST_F(DefaultTheme, EditFrameOfAnIdleItem) {
  const TRect A{0, 0, 30, 20};
  TZVXEditInfo e;
  e.LeftBtnWidth = 15;  // never produces a button
  e.LeftButton = {EBT_DROPDOWN, 0};
  // A width of zero suppresses the right button even though its type is set, so this case shows
  // the bare frame.
  e.RightBtnWidth = 0;
  e.RightButton = {EBT_DROPDOWN, 0};
  for (bool enabled : {true, false}) {
    TZVXItemInfo i = ToolbarItem();
    i.Enabled = enabled;
    Fresh(30, 20);
    theme->PaintEditFrame(bmp.GetCanvas(), A, i, e);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) {
        // The ring number is the distance to the nearest canvas edge: 0 for the outermost pixels,
        // 1 for the next. The outermost ring is not drawn in the idle state, ring 1 is face and
        // ring 2 window. Further in, only an enabled item is filled with the window colour.
        const int ring = std::min(std::min(x, y), std::min(29 - x, 19 - y));
        const uint32_t want = ring == 0 ? kBack : ring == 1 ? kFace : ring == 2 ? kWindow : enabled ? kWindow : kBack;
        ASSERT_EQ(At(x, y), want) << (enabled ? "enabled " : "disabled ") << x << "," << y;
      }
  }
}

TEST_F(DefaultTheme, EditFrameRightDropDownButton) {
  // Frame (0, 0, 40, 20), button width 13: the button is (25, 2, 38, 18),
  // moved 2 right to (27, 2, 38, 18); its divider at x 26 in the window
  // colour; an idle button is framed in the window colour; the text area
  // (2, 2, 27, 18) is filled with the window colour.
  TZVXEditInfo e;
  e.RightBtnWidth = 13;
  e.RightButton = {EBT_DROPDOWN, 0};
  TZVXItemInfo i = ToolbarItem();
  Fresh(40, 20);
  theme->PaintEditFrame(bmp.GetCanvas(), TRect{0, 0, 40, 20}, i, e);
  // The divider lies one pixel left of the moved button, at 27 - 1 = 26. The next two checks are
  // the opposite corners of the button's own frame.
  EXPECT_EQ(At(26, 10), kWindow);
  EXPECT_EQ(At(27, 2), kWindow);
  EXPECT_EQ(At(37, 17), kWindow);
  // Arrow centred in (27, 2, 38, 18): M = 32, top row at y 9, menu text colour
  // for a toolbar-style item.
  EXPECT_EQ(At(30, 9), kMenuText);
  EXPECT_EQ(At(34, 9), kMenuText);
  EXPECT_EQ(At(32, 11), kMenuText);
  // Two pixels left of the arrow's tip and below its wide top row. It shows that the button
  // interior is left as it was, while (10, 10) in the text area is filled.
  EXPECT_EQ(At(30, 11), kBack);  // inside the button, not filled
  EXPECT_EQ(At(10, 10), kWindow);
}

TEST_F(DefaultTheme, SpinButtonUpperHalfPressedLeavesCallerStateAlone) {
  // Button (0, 0, 15, 20) -> R (2, 0, 15, 20); upper half (2, 0, 15, 9)
  // pressed (sunken), lower half (2, 10, 15, 20) not hot: window frame.
  TZVXItemInfo i = ToolbarItem();
  // The pressed half comes from EBSS_UP and not from the item. The check after the call makes sure
  // that painting one half as pushed does not remain in the caller's item.
  i.Pushed = false;
  Fresh(16, 22);
  theme->PaintEditButton(bmp.GetCanvas(), TRect{0, 0, 15, 20}, i, TZVXEditBtnInfo{EBT_SPIN, EBSS_UP});
  EXPECT_FALSE(i.Pushed);
  // The upper half is sunken: shadow at its top left, highlight at its bottom right pixel (14, 8).
  // The lower half begins at y 10, so row 9 separates the two, and its corners carry the window
  // colour.
  EXPECT_EQ(At(2, 0), kShadow);
  EXPECT_EQ(At(14, 8), kLight);
  EXPECT_EQ(At(2, 10), kWindow);
  EXPECT_EQ(At(14, 19), kWindow);
  // Up arrow: X = M + 1 = 9, Y = (0 + 20 + 3) div 4 + 1 = 6, pointing up.
  EXPECT_EQ(At(7, 6), kMenuText);
  // With (0 + 20 + 3) / 4 cut to 5, the wide row of the up arrow is y 6 from x 7 to 11, and the
  // tip lies two rows above, at (9, 4).
  EXPECT_EQ(At(11, 6), kMenuText);
  EXPECT_EQ(At(9, 4), kMenuText);
  // Down arrow: X = 8, Y = (0 + 60 - 4) div 4 = 14, pointing down.
  EXPECT_EQ(At(6, 14), kMenuText);
  EXPECT_EQ(At(10, 14), kMenuText);
  EXPECT_EQ(At(8, 16), kMenuText);
  // The counterpart of the first call: with Pushed set on entry it must still be set afterwards,
  // so resetting the flag to false every time would fail here. It paints over the earlier picture,
  // which is fine because just the flag is checked.
  i.Pushed = true;
  theme->PaintEditButton(bmp.GetCanvas(), TRect{0, 0, 15, 20}, i, TZVXEditBtnInfo{EBT_SPIN, EBSS_DOWN});
  EXPECT_TRUE(i.Pushed);
}

TEST_F(DefaultTheme, UnknownEnumerationValuesPaintNothing) {
  TZVXItemInfo i = ToolbarItem();
  const TRect A{1, 1, 19, 15};
  // Gives each call a clean canvas and names the operation on failure, so one call that draws does
  // not spoil the next.
  auto nothing = [&](const char* what, const std::function<void(Canvas&)>& paint) {
    Fresh(20, 16);
    paint(bmp.GetCanvas());
    EXPECT_TRUE(AllBack()) << what;
  };
  for (int32_t type : {0, 3, -1, 255})
    nothing("edit button type", [&](Canvas& c) { theme->PaintEditButton(c, A, i, TZVXEditBtnInfo{type, 0}); });
  for (int32_t kind : {0, 3, -2})
    nothing("frame control kind", [&](Canvas& c) { theme->PaintFrameControl(c, A, kind, FCS_CHECKED, nullptr); });
  for (int32_t part : {-1, 4, 1000})
    nothing("status bar part", [&](Canvas& c) { theme->PaintStatusBar(c, A, part); });
  // The remaining calls pass no unknown values. They are ordinary requests for which this theme
  // draws nothing: a dock in the classic look, a background flagged transparent although it has a
  // colour, and an image without an image list.
  nothing("classic dock", [&](Canvas& c) { theme->PaintDock(c, A, A, DOCKPOS_TOP); });
  nothing("transparent background", [&](Canvas& c) { theme->PaintBackgnd(c, A, A, A, clRed, true, TVT_NORMALTOOLBAR); });
  nothing("no image list", [&](Canvas& c) { theme->PaintImage(c, A, i, nullptr, 0); });
}

TEST_F(DefaultTheme, FlatCheckBoxAndRadio) {
  // Idle box 13 x 13: shadow frame at (1, 1, 12, 12), window inside.
  Fresh(13, 13);
  // No state bits means idle, which gets the theme's own flat drawing. Hot and pushed boxes go to
  // the platform and are covered by the next test.
  theme->PaintFrameControl(bmp.GetCanvas(), TRect{0, 0, 13, 13}, FCK_CHECKBOX, 0, nullptr);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x) {
      const int ring = std::min(std::min(x, y), std::min(12 - x, 12 - y));
      ASSERT_EQ(At(x, y), ring == 0 ? kBack : ring == 1 ? kShadow : kWindow) << x << "," << y;
    }
  // Mixed: checkerboard of window and face (face where x + y is even), grey
  // mark whose corners are (3, 7), (5, 9), (9, 5), (9, 3), (5, 7), (3, 5).
  Fresh(13, 13);
  theme->PaintFrameControl(bmp.GetCanvas(), TRect{0, 0, 13, 13}, FCK_CHECKBOX, FCS_MIXED, nullptr);
  // The parity is tied to the canvas, but with the colours the other way round from a selected
  // button: (2, 2) has an even sum and is face, (3, 2) is window.
  EXPECT_EQ(At(2, 2), kFace);
  EXPECT_EQ(At(3, 2), kWindow);
  EXPECT_EQ(At(10, 10), kFace);
  for (TPoint p : std::vector<TPoint>{{3, 7}, {5, 9}, {9, 5}, {9, 3}, {5, 7}, {3, 5}})
    EXPECT_EQ(At(p.X, p.Y), kShadow) << p.X << "," << p.Y;
  // Checked and disabled: face fill, grey-text mark.
  Fresh(13, 13);
  theme->PaintFrameControl(bmp.GetCanvas(), TRect{0, 0, 13, 13}, FCK_CHECKBOX, FCS_CHECKED | FCS_DISABLED, nullptr);
  EXPECT_EQ(At(2, 2), kFace);
  EXPECT_EQ(At(5, 9), kGray);
  EXPECT_EQ(At(1, 1), kShadow);
  // A checked radio button: disc in button text at the centre of the ring.
  Fresh(13, 13);
  theme->PaintFrameControl(bmp.GetCanvas(), TRect{0, 0, 13, 13}, FCK_RADIOBUTTON, FCS_CHECKED, nullptr);
  EXPECT_EQ(At(6, 6), kText);
  EXPECT_EQ(At(0, 0), kBack);
  // The flat ring and its disc keep within x 2 to 11 and y 1 to 10, one pixel right of the square
  // check box frame on the left.
  EXPECT_TRUE(UntouchedOutside(TRect{2, 1, 12, 11}));
}

TEST_F(DefaultTheme, HotFrameControlsUseThePlatformLook) {
  for (int32_t kind : {FCK_CHECKBOX, FCK_RADIOBUTTON})
    for (int32_t state : {FCS_HOT, FCS_PUSHED, FCS_HOT | FCS_CHECKED}) {
      // The expected picture comes from calling the platform's own DrawFrameControl on a second
      // bitmap with the same background, so no pixel values have to be written down.
      Bitmap expected(13, 13);
      expected.Fill(kBack);
      // Hot has no platform flag: for FCS_HOT alone the expected picture is the plain unchecked
      // control. Only checked and pushed are passed on.
      unsigned flags = kind == FCK_CHECKBOX ? DFCS_BUTTONCHECK : DFCS_BUTTONRADIO;
      if (state & FCS_CHECKED) flags |= DFCS_CHECKED;
      if (state & FCS_PUSHED) flags |= DFCS_PUSHED;
      TRect r{0, 0, 13, 13};
      DrawFrameControl(&expected.GetCanvas(), r, DFC_BUTTON, flags);
      Fresh(13, 13);
      theme->PaintFrameControl(bmp.GetCanvas(), TRect{0, 0, 13, 13}, kind, state, nullptr);
      for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_EQ(At(x, y), expected.PixelAt(x, y)) << kind << "/" << state;
    }
}

TEST_F(DefaultTheme, CaptionStatesAgainstThePlatformText) {
  const TRect A{4, 2, 90, 18};
  // Builds the expected picture by drawing the text with the platform's DrawTextA, since glyph
  // shapes depend on the font. Passes are drawn in list order, so a later one covers an earlier
  // one where they meet.
  auto reference = [&](std::vector<std::pair<TPoint, COLORREF>> passes) {
    Bitmap b(100, 20);
    b.Fill(kBack);
    Canvas& c = b.GetCanvas();
    HDC dc = c.Handle();
    // With an opaque background the second pass would wipe out parts of the first, and the
    // embossed case could not be built.
    SetBkMode(dc, TRANSPARENT);
    for (auto [off, colour] : passes) {
      SetTextColor(dc, colour);
      TRect r = A;
      OffsetRect(r, off.X, off.Y);
      DrawTextA(dc, "File", -1, r, DT_SINGLELINE | DT_VCENTER);
    }
    return b;
  };
  // Only toolbar-style items move when pushed. A disabled item is embossed: a highlight copy at
  // (1, 1), then shadow at (0, 0) on top. A disabled popup line under the keyboard is drawn once,
  // in the font's own colour.
  struct Case {
    const char* what;
    bool enabled, pushed;
    int32_t options;
    TZVXHoverKind hover;
    std::vector<std::pair<TPoint, COLORREF>> passes;
  } cases[] = {
      {"enabled", true, false, IO_TOOLBARSTYLE, hkNone, {{{0, 0}, RGB(0, 0, 0)}}},
      {"pushed toolbar item moves", true, true, IO_TOOLBARSTYLE, hkNone, {{{1, 1}, RGB(0, 0, 0)}}},
      {"pushed popup line stays", true, true, 0, hkNone, {{{0, 0}, RGB(0, 0, 0)}}},
      {"disabled: embossed", false, false, IO_TOOLBARSTYLE, hkNone,
       {{{1, 1}, RGB(255, 255, 255)}, {{0, 0}, RGB(128, 128, 128)}}},
      {"disabled popup line under the keyboard: once", false, false, 0, hkKeyboardHover, {{{0, 0}, RGB(0, 0, 0)}}},
  };
  for (const auto& c : cases) {
    Bitmap want = reference(c.passes);
    Fresh(100, 20);
    Canvas& cv = bmp.GetCanvas();
    // A real font colour is kept by the theme, so the enabled rows expect black. The clNone case
    // after the loop shows the other branch.
    cv.Font.Color = clBtnText;
    TZVXItemInfo i;
    // The options column also selects the view: nonzero means a toolbar item, zero a popup line.
    i.ViewType = c.options ? TVT_NORMALTOOLBAR : PVT_POPUPMENU;
    i.ItemOptions = c.options | IO_APPACTIVE;
    i.Enabled = c.enabled, i.Pushed = c.pushed, i.HoverKind = c.hover;
    theme->PaintCaption(cv, A, i, "File", DT_SINGLELINE | DT_VCENTER, false);
    // Text drawing may need a clear brush for a while; the caller must get a solid one back, or
    // later fills on the same canvas would leave holes.
    EXPECT_EQ(cv.Brush.Style, bsSolid) << c.what;
    bool same = true;
    for (int y = 0; y < 20 && same; ++y)
      for (int x = 0; x < 100 && same; ++x) same = At(x, y) == want.PixelAt(x, y);
    EXPECT_TRUE(same) << c.what;
  }
  // A font colour of clNone takes the item's text colour.
  Bitmap want = reference({{{0, 0}, PixelToColorRef(kMenuText)}});
  Fresh(100, 20);
  bmp.GetCanvas().Font.Color = clNone;
  TZVXItemInfo popup = PopupItem();
  theme->PaintCaption(bmp.GetCanvas(), A, popup, "File", DT_SINGLELINE | DT_VCENTER, false);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(At(x, y), want.PixelAt(x, y)) << x << "," << y;
}

TEST_F(DefaultTheme, MenuItemSubmenuArrowSitsAtHalfTheBottomCoordinate) {
  // Line (0, 20, 60, 40): the arrow's tip row is y = 40 div 2 = 20, above the
  // line's centre; X = 60 - 26 div 3 - 2 = 50.
  TZVXItemInfo i = PopupItem();
  i.ItemOptions |= IO_SUBMENUITEM;
  Fresh(60, 44);
  theme->PaintMenuItem(bmp.GetCanvas(), TRect{0, 20, 60, 40}, i);
  EXPECT_EQ(At(50, 17), kMenuText);
  EXPECT_EQ(At(50, 23), kMenuText);
  EXPECT_EQ(At(52, 20), kMenuText);
  // This is the vertical centre of the line, (20 + 40) / 2 = 30, and it stays empty. A line
  // starting at y 0 cannot show the difference, since there half the bottom and the centre are the
  // same.
  EXPECT_EQ(At(50, 30), kBack);
  // Hot: the line is highlighted and the arrow takes the highlight text colour.
  i.HoverKind = hkMouseHover;
  Fresh(60, 44);
  theme->PaintMenuItem(bmp.GetCanvas(), TRect{0, 0, 60, 20}, i);
  EXPECT_EQ(At(5, 15), kSelect);
  EXPECT_EQ(At(51, 10), kLight);  // highlight text is white
  EXPECT_TRUE(UntouchedOutside(TRect{0, 0, 60, 20}));
}

TEST_F(DefaultTheme, MenuItemImageColumnGetsTheButtonLook) {
  // A checked line with an image column 20 wide: the frame starts after the
  // column plus the gap of 1; the column gets the selected-button look.
  TZVXItemInfo i = PopupItem();
  i.Selected = true;
  i.PopupMargin = 20;
  Fresh(80, 20);
  theme->PaintMenuItem(bmp.GetCanvas(), TRect{0, 0, 80, 20}, i);
  // The column looks like a selected button at rest: sunken edge with a checkerboard inside. The
  // line is not hovered, so Matches also requires everything right of the column to stay
  // untouched.
  auto want = SunkenOuter(TRect{0, 0, 20, 20});
  for (int y = 1; y < 19; ++y)
    for (int x = 1; x < 19; ++x) want.push_back({{x, y}, (x + y) % 2 == 0 ? kLight : kFace});
  EXPECT_TRUE(Matches(want));
}

// ---- Bars, docks and non-client areas -------------------------------------------------------

TEST_F(DefaultTheme, BackgroundFillsTheClippedPartOnly) {
  // Only the part shared by the two given rectangles is filled: (2, 2, 18, 18) and (10, 0, 20, 12)
  // meet in (10, 2, 18, 12).
  Fresh(20, 20);
  theme->PaintBackgnd(bmp.GetCanvas(), TRect{}, TRect{2, 2, 18, 18}, TRect{10, 0, 20, 12}, clBtnFace, false,
                      TVT_NORMALTOOLBAR);
  std::vector<std::pair<TPoint, uint32_t>> want;
  for (int y = 2; y < 12; ++y)
    for (int x = 10; x < 18; ++x) want.push_back({{x, y}, kFace});
  EXPECT_TRUE(Matches(want));
  Fresh(20, 20);
  // The colour clNone means no fill, even though the transparent flag is false and both rectangles
  // are the full area.
  theme->PaintBackgnd(bmp.GetCanvas(), TRect{}, TRect{2, 2, 18, 18}, TRect{2, 2, 18, 18}, clNone, false, 0);
  EXPECT_TRUE(AllBack());
}

TEST_F(DefaultTheme, DockPanelWithoutCaptionHasTwoRings) {
  TZVXDockPanelInfo d;
  d.ViewType = DPVT_NORMAL;
  d.ShowCaption = false;
  d.CloseButtonState = CDBS_VISIBLE;  // ignored without a caption bar
  // Orientation only decides where a caption bar goes, so without one both directions must give
  // the same picture.
  for (bool vertical : {true, false}) {
    d.IsVertical = vertical;
    Fresh(30, 24);
    theme->PaintDockPanelNCArea(bmp.GetCanvas(), TRect{1, 1, 29, 23}, d);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 30; ++x) {
        // The panel starts at (1, 1), so ring 0 is canvas outside it. Its own border is ring 1 in
        // face and ring 2 in window; the client area further in is left alone.
        const int ring = std::min(std::min(x, y), std::min(29 - x, 23 - y));
        ASSERT_EQ(At(x, y), ring == 0 ? kBack : ring == 1 ? kFace : ring == 2 ? kWindow : kBack) << x << "," << y;
      }
  }
}

TEST_F(DefaultTheme, DockPanelCaptionBarWithCloseButton) {
  // Caption across the top: R (0, 0, 60, 40), C = 16. After the face ring
  // A = (1, 1, 59, 39); the bar (1, 1, 59, 17) gets a raised inner edge; the
  // close square (42, 2, 58, 16) holds the 7 x 6 cross centred in
  // (46, 5, 55, 13) after the shrinks.
  TZVXDockPanelInfo d;
  d.ViewType = DPVT_NORMAL;
  d.ShowCaption = true;
  // A vertical panel carries its caption across the top, which is the layout the coordinates here
  // assume.
  d.IsVertical = true;
  d.CloseButtonState = CDBS_VISIBLE;
  Fresh(60, 40);
  theme->PaintDockPanelNCArea(bmp.GetCanvas(), TRect{0, 0, 60, 40}, d);
  EXPECT_EQ(At(1, 1), kLight);
  EXPECT_EQ(At(58, 16), kShadow);
  EXPECT_EQ(At(1, 17), kWindow);  // window ring below the caption bar
  EXPECT_EQ(At(10, 8), kFace);
  const uint8_t cross[] = {0xC6, 0x6C, 0x38, 0x38, 0x6C, 0xC6};
  // The glyph starts at (47, 6): (46 + 55 - 7 + 1) / 2 and (5 + 13 - 6 + 1) / 2. Only its set
  // pixels are compared; the surrounding bar is sampled at single points above.
  for (const auto& [p, c] : Glyph(cross, 7, 6, TRect{46, 5, 55, 13}, kText))
    EXPECT_EQ(At(p.X, p.Y), c) << p.X << "," << p.Y;
  // CDBS_HOT without CDBS_VISIBLE: no close button at all.
  d.CloseButtonState = CDBS_HOT;
  Fresh(60, 40);
  theme->PaintDockPanelNCArea(bmp.GetCanvas(), TRect{0, 0, 60, 40}, d);
  // The whole area of the close square must be plain face, which rules out both the cross and a
  // hot edge.
  for (int y = 2; y < 16; ++y)
    for (int x = 42; x < 58; ++x) ASSERT_EQ(At(x, y), kFace) << x << "," << y;
}

TEST_F(DefaultTheme, PopupBorders) {
  // Flat menus replace the raised edge of a popup menu by a single shadow line, while the list box
  // has the same frame either way. In the classic look the third ring is the popup's own colour:
  // face for the tool box, menu for the menu.
  struct Case {
    const char* what;
    int32_t vt;
    bool flat;
    uint32_t rings[3];
  } cases[] = {
      {"list box", PVT_LISTBOX, false, {kFrame, kWindow, kWindow}},
      {"list box, flat menus", PVT_LISTBOX, true, {kFrame, kWindow, kWindow}},
      {"popup menu, flat menus", PVT_POPUPMENU, true, {kShadow, kMenu, kMenu}},
      {"tool box, classic", PVT_TOOLBOX, false, {kFace, kLight, kFace}},
      {"popup menu, classic", PVT_POPUPMENU, false, {kFace, kLight, kMenu}},
  };
  for (const auto& c : cases) {
    FlatMenusActive = c.flat;
    TZVXPopupInfo p;
    p.ViewType = c.vt;
    Fresh(20, 16);
    theme->PaintPopupNCArea(bmp.GetCanvas(), TRect{0, 0, 20, 16}, p);
    // The top-left corner of each ring (a raised edge is light 3-D at the
    // outer top-left, highlight at the inner one).
    for (int k = 0; k < 3; ++k) EXPECT_EQ(At(k, k + 4), c.rings[k]) << c.what << " ring " << k;
    // The border routine must leave the interior alone, as that belongs to the client area.
    EXPECT_EQ(At(10, 8), kBack) << c.what;
  }
}

TEST_F(DefaultTheme, ToolbarDoubleGripWithoutCloseButton) {
  // Horizontal toolbar 40 x 24, no border, grip strip 9 wide; bars at
  // (2, 1, 5, 23) and (5, 1, 8, 23): raised inner edges whose bottom-left
  // pixel is set to the highlight.
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  t.AllowDrag = true;
  t.GripStyle = GRIP_DOUBLE;
  // All coordinates below rest on this strip width. The assertion ends the test at once if it
  // changes, so the failure points to the cause and not to hundreds of pixels.
  ASSERT_EQ(GripSize(t), 9);
  Fresh(40, 24);
  Canvas& c = bmp.GetCanvas();
  // The brush is set by the caller before the call, and the surface of the toolbar is expected in
  // exactly this colour.
  c.Brush.Color = clBtnFace;
  theme->PaintToolbarNCArea(c, TRect{0, 0, 40, 24}, t);
  std::vector<std::pair<TPoint, uint32_t>> want;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x) want.push_back({{x, y}, kFace});
  // The list is filled row by row, so the point (x, y) sits at index y * 40 + x. Overwriting there
  // keeps one entry per pixel; appending the edges would give a point two colours and Matches
  // would fail.
  auto put = [&](const std::vector<std::pair<TPoint, uint32_t>>& px) {
    for (const auto& [p, col] : px) want[size_t(p.Y * 40 + p.X)].second = col;
  };
  // The second bar is the first moved by its own width of 3, so they touch without a gap.
  // RaisedInner makes the bottom left pixel shadow, and the following put changes it to highlight,
  // at (2, 22) and (5, 22).
  for (int dx : {0, 3}) {
    put(RaisedInner(TRect{2 + dx, 1, 5 + dx, 23}));
    put({{{2 + dx, 22}, kLight}});
  }
  EXPECT_TRUE(Matches(want));
}

TEST_F(DefaultTheme, ToolbarCloseButtonWithoutGrip) {
  // Grip size 14 with a visible close button; the button square of side 13
  // at (0, 0) less 2 at the right and bottom: (0, 0, 11, 11); the 7 x 7 cross
  // centred in it; no grip bars.
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  t.AllowDrag = true;
  t.GripStyle = GRIP_NONE;
  t.CloseButtonState = CDBS_VISIBLE;
  // The visible close button alone makes the strip 14 wide although the grip style is none.
  ASSERT_EQ(GripSize(t), 14);
  Fresh(40, 30);
  Canvas& c = bmp.GetCanvas();
  c.Brush.Color = clBtnFace;
  theme->PaintToolbarNCArea(c, TRect{0, 0, 40, 30}, t);
  const uint8_t cross[] = {0x00, 0xCC, 0x78, 0x30, 0x78, 0xCC, 0x00};
  // The cross starts at (2, 2), because (0 + 11 - 7 + 1) / 2 is 2. Every other pixel must be plain
  // face, which also proves that no grip bars are drawn.
  auto glyph = Glyph(cross, 7, 7, TRect{0, 0, 11, 11}, kText);
  std::set<std::pair<int, int>> dark;
  for (const auto& [p, col] : glyph) dark.insert({p.X, p.Y});
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(At(x, y), dark.count({x, y}) ? kText : kFace) << x << "," << y;
  // Hot: a raised inner edge around the button square.
  t.CloseButtonState = CDBS_VISIBLE | CDBS_HOT;
  Fresh(40, 30);
  c.Brush.Color = clBtnFace;
  theme->PaintToolbarNCArea(c, TRect{0, 0, 40, 30}, t);
  // Opposite corners of the button square (0, 0, 11, 11), whose last pixel is (10, 10). The hot
  // bit works together with the visible bit here; it does not replace it.
  EXPECT_EQ(At(0, 0), kLight);
  EXPECT_EQ(At(10, 10), kShadow);
}

TEST_F(DefaultTheme, ToolbarBorderAndNoDrag) {
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  t.BorderStyle = bsSingle;
  t.AllowDrag = false;
  Fresh(30, 20);
  Canvas& c = bmp.GetCanvas();
  c.Brush.Color = clBtnFace;
  theme->PaintToolbarNCArea(c, TRect{0, 0, 30, 20}, t);
  std::vector<std::pair<TPoint, uint32_t>> want;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) want.push_back({{x, y}, kFace});
  // With dragging off there is no grip strip, so the border is the only thing on top of the fill.
  // Its pixels replace those of the surface, at index y * 30 + x for this canvas.
  for (const auto& [p, col] : RaisedInner(TRect{0, 0, 30, 20})) want[size_t(p.Y * 30 + p.X)].second = col;
  EXPECT_TRUE(Matches(want));
}

TEST_F(DefaultTheme, StatusBarPartsAndGrip) {
  Fresh(20, 10);
  theme->PaintStatusBar(bmp.GetCanvas(), TRect{0, 0, 20, 10}, STP_PANE);
  // A pane loses 2 pixels at the right: sunken frame (0, 0, 18, 10).
  EXPECT_EQ(At(0, 0), kShadow);
  // The bottom left corner is highlight and the top row turns from shadow to highlight at its last
  // pixel, as in SunkenOuter. Column 18 belongs to the two pixels given up, and (5, 5) shows that
  // the pane is not filled.
  EXPECT_EQ(At(0, 9), kLight);
  EXPECT_EQ(At(17, 0), kLight);
  EXPECT_EQ(At(16, 0), kShadow);
  EXPECT_EQ(At(18, 5), kBack);
  EXPECT_EQ(At(5, 5), kBack);

  // Grip of side 8: three groups of (shadow, highlight) diagonals, then the
  // closing corner in the status colour.
  Fresh(8, 8);
  theme->PaintStatusBar(bmp.GetCanvas(), TRect{0, 0, 8, 8}, STP_GRIP);
  std::vector<std::pair<TPoint, uint32_t>> want;
  // Diagonal D runs from (6 - D, 6) up to (6, 6 - D) and has D + 1 pixels: D = 0 is the single
  // shadow pixel (6, 6), D = 1 the highlight pair (5, 6) and (6, 5).
  for (int D = 0; D < 6; ++D)
    for (int k = 0; k <= D; ++k) want.push_back({{6 - D + k, 6 - k}, D % 2 == 0 ? kShadow : kLight});
  // The closing corner is the bottom row and the right column. The row stops at x 6 so that (7, 7)
  // is listed once, by the column.
  for (int x = 1; x < 7; ++x) want.push_back({{x, 7}, kFace});
  for (int y = 1; y < 8; ++y) want.push_back({{7, y}, kFace});
  EXPECT_TRUE(Matches(want));

  // Side 15: twelve diagonals (status, shadow, shadow, highlight) x 3.
  Fresh(15, 15);
  theme->PaintStatusBar(bmp.GetCanvas(), TRect{0, 0, 15, 15}, STP_GRIP);
  const uint32_t order[] = {kFace, kShadow, kShadow, kLight};
  // Row 13 crosses each diagonal exactly once, at x = 13 - D, so one row shows the whole colour
  // order from x 13 down to 2. The next pixel, x 1, must be untouched, which proves that there is
  // no thirteenth line.
  for (int D = 0; D < 12; ++D) EXPECT_EQ(At(13 - D, 13), order[D % 4]) << "line " << D;
  EXPECT_EQ(At(1, 13), kBack);
}

TEST_F(DefaultTheme, ImagePlainPathMovesWhenPushed) {
  TImageList list(4, 4);
  Bitmap strip(4, 4);
  strip.Fill(0xFF0000);
  strip.SetPixelAt(0, 0, 0x00FF00);  // transparent corner
  // The green corner becomes transparent because it equals the mask colour. The returned index
  // must be 0, since the painting below refers to that image.
  ASSERT_EQ(list.AddMasked(strip, RGB(0, 255, 0)), 0);
  TZVXItemInfo i = ToolbarItem();
  for (bool pushed : {false, true}) {
    i.Pushed = pushed;
    Fresh(10, 10);
    theme->PaintImage(bmp.GetCanvas(), TRect{2, 2, 8, 8}, i, &list, 0);
    // The 4 x 4 image starts at the top left corner of the 6 x 6 rectangle and is not centred,
    // which would also give 3. Pushing moves it by one pixel both ways.
    const int o = pushed ? 3 : 2;
    std::vector<std::pair<TPoint, uint32_t>> want;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if (x || y) want.push_back({{o + x, o + y}, 0xFF0000});
    EXPECT_TRUE(Matches(want)) << (pushed ? "pushed" : "idle");
  }
  Fresh(10, 10);
  // The list holds a single image, so index 1 is past the end and must be ignored.
  theme->PaintImage(bmp.GetCanvas(), TRect{2, 2, 8, 8}, i, &list, 1);  // no such image
  EXPECT_TRUE(AllBack());
}

// Every item operation, over a spread of states, stays inside the rectangle
// it is given (the few places that paint outside on purpose are left out:
// the submenu arrow, the edit button's own divider; the edge of a resting
// embedded split button part may take the column just right of it).
TEST_F(DefaultTheme, ItemOperationsStayInsideTheirRectangle) {
  const int32_t views[] = {TVT_NORMALTOOLBAR, TVT_MENUSTRIP, TVT_NORMALTOOLBAR | TVT_EMBEDDED, PVT_POPUPMENU,
                           PVT_LISTBOX};
  const int32_t options[] = {IO_TOOLBARSTYLE | IO_APPACTIVE, IO_APPACTIVE, IO_COMBO | IO_RADIO | IO_DESIGNING};
  // Inverted rectangles are left to the fill helpers (the platform fills them moved by one pixel).
  const TRect rects[] = {{6, 5, 34, 25}, {6, 5, 7, 6}, {6, 5, 6, 25}, {6, 5, 40, 9}};
  // The sweep covers 2 * 5 * 3 * 48 * 4 = 5760 combinations with nine operations each. The
  // rectangles include a single pixel and one of zero width, for which any painted pixel is an
  // error, and one that ends at the right edge of the canvas.
  for (bool flat : {false, true}) {
    FlatMenusActive = flat;
    for (int32_t vt : views)
      for (int32_t opt : options)
        for (int state = 0; state < 48; ++state)
          for (const TRect& A : rects) {
            TZVXItemInfo i;
            i.ViewType = vt, i.ItemOptions = opt;
            // The state number is a bit field: bits 0 to 2 are enabled, pushed and selected, and
            // the rest, 0 to 5, selects hovering and split part. State 29 is enabled and selected
            // with 29 >> 3 = 3, hence hover value 0, part value 3 and a popup margin of 8.
            // Hovering and part change together, so not every pair occurs.
            i.Enabled = state & 1, i.Pushed = state & 2, i.Selected = state & 4;
            i.HoverKind = TZVXHoverKind((state >> 3) % 3);
            i.ComboPart = TZVXComboPart((state >> 3) % 4);
            i.IsVertical = state & 32;
            i.PopupMargin = (state & 16) ? 8 : 0;
            i.ImageWidth = 16;
            // Some operations have a minimum size below which their fixed-size glyphs cannot fit.
            // The guard sits inside the entry, so a rectangle that is too small simply leaves the
            // canvas clean and passes.
            const std::vector<std::pair<const char*, std::function<void(Canvas&)>>> ops = {
                {"PaintButton", [&](Canvas& c) { theme->PaintButton(c, A, i); }},
                {"PaintCheckMark", [&](Canvas& c) { if (A.Width() >= 10 && A.Height() >= 10) theme->PaintCheckMark(c, A, i); }},
                {"PaintChevron", [&](Canvas& c) { if (A.Width() >= 12 && A.Height() >= 12) theme->PaintChevron(c, A, i); }},
                {"PaintFrame", [&](Canvas& c) { theme->PaintFrame(c, A, i); }},
                {"PaintEditFrame",
                 [&](Canvas& c) {
                   TZVXEditInfo e;
                   e.RightBtnWidth = (state & 8) ? 13 : 0;
                   e.RightButton = {(state & 16) ? EBT_SPIN : EBT_DROPDOWN, state & 15};
                   if (A.Width() >= 20 && A.Height() >= 12) theme->PaintEditFrame(c, A, i, e);
                 }},
                {"PaintMenuItem", [&](Canvas& c) { if (A.Width() >= 30) theme->PaintMenuItem(c, A, i); }},
                {"PaintMenuItemFrame", [&](Canvas& c) { theme->PaintMenuItemFrame(c, A, i); }},
                {"PaintSeparator",
                 [&](Canvas& c) { theme->PaintSeparator(c, A, i, state & 8, state & 16); }},
                {"PaintBackgnd",
                 [&](Canvas& c) { theme->PaintBackgnd(c, A, A, TRect{0, 0, 99, 99}, clBtnFace, false, vt); }},
            };
            // Resting means not hot: an enabled item without any hovering, or a disabled one
            // without keyboard hovering, since the mouse does not make a disabled item hot. This
            // matches the rule in the button state table.
            const bool widened = (vt & TVT_EMBEDDED) && i.ComboPart == cpSplitLeft && !i.Pushed &&
                                 !(i.Enabled ? i.HoverKind != hkNone : i.HoverKind == hkKeyboardHover);
            for (const auto& [name, op] : ops) {
              Fresh(40, 30);
              op(bmp.GetCanvas());
              TRect allowed = A;
              // The names are C strings, so the comparison goes through string_view to compare
              // text and not pointers. Only PaintButton gets the extra column; the other
              // operations keep to A.
              if (widened && std::string_view(name) == "PaintButton") allowed.Right += 1;
              // Stops at the first failure and prints the whole combination, which is enough to
              // repeat that one case by hand.
              ASSERT_TRUE(UntouchedOutside(allowed)) << name << " view " << std::hex << vt << " options " << opt
                                               << std::dec << " state " << state << " flat " << flat << " rect "
                                               << A.Left << "," << A.Top << "," << A.Right << "," << A.Bottom;
            }
          }
  }
}

// Uses TEST without the fixture, so it depends on none of the test palette or flags and looks at
// the registered themes, not at an instance made for a test.
TEST(DefaultThemeRegistration, StartUpMakesDefaultTheCurrentTheme) {
  RegisterAllThemes();
  EXPECT_TRUE(IsThemeRegistered("Default"));
  std::vector<std::string> names;
  ListRegisteredThemes(&names);
  // Must be an assertion that ends the test, because front on an empty vector is undefined.
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "Default");
  EXPECT_EQ(CurrentThemeName(), "Default");
  // The cast gives null for a theme of another class, so this checks the type behind the name as
  // well as that a current theme exists.
  EXPECT_NE(dynamic_cast<TZVXDefaultTheme*>(CurrentTheme()), nullptr);
  EXPECT_EQ(CurrentTheme()->Name(), "Default");
}

}  // namespace
