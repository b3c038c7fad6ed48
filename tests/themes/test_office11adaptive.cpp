// SPDX-License-Identifier: MIT
// The Office11Adaptive theme: its palette from the system colours, the state
// tables, queries and metrics, and pixel facts of its painting worked out by
// hand from the theme's stated rules (never from the theme's own output).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/Canvas.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "themes/ZVXThemeList.h"
#include "themes/office11/ZVXOffice11AdaptiveTheme.h"
#include "themes/office11/ZVXOffice11Shared.h"

using namespace zvx;

namespace {

constexpr uint32_t kBack = 0x13579B;  // what the canvas holds before a call (0x00RRGGBB)

// Button face (236, 233, 216), window white, shadow grey 128, highlight (49, 106, 197).
Environment TestEnvironment() {
  Environment e = Environment::Classic();
  e.sysColors[COLOR_BTNFACE] = RGB(236, 233, 216);
  e.sysColors[COLOR_WINDOW] = RGB(255, 255, 255);
  e.sysColors[COLOR_BTNSHADOW] = RGB(128, 128, 128);
  e.sysColors[COLOR_HIGHLIGHT] = RGB(49, 106, 197);
  e.sysColors[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
  e.sysColors[COLOR_BTNTEXT] = RGB(0, 0, 0);
  return e;
}

uint32_t Px(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

class Office11Adaptive : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllThemes();
    SetEnvironment(TestEnvironment());
    styles = VisualStylesActive;
    VisualStylesActive = false;
    theme = std::make_unique<TZVXOffice11AdaptiveTheme>("Office11Adaptive");
    bmp.SetSize(120, 70);
    Clear();
  }
  void TearDown() override {
    theme.reset();
    VisualStylesActive = styles;
    SetEnvironment(Environment::Classic());
  }
  void Clear() {
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x) bmp.ScanLine(y)[x] = kBack;
  }
  uint32_t At(int x, int y) { return bmp.ScanLine(y)[x]; }
  Canvas& Cv() { return bmp.GetCanvas(); }
  static TZVXItemInfo Toolbar() {
    TZVXItemInfo i;
    i.ViewType = TVT_NORMALTOOLBAR;
    i.ItemOptions = IO_TOOLBARSTYLE | IO_APPACTIVE;
    i.Enabled = true;
    return i;
  }
  int Changed() {
    int n = 0;
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x) n += bmp.ScanLine(y)[x] != kBack;
    return n;
  }

  bool styles = false;
  std::unique_ptr<TZVXOffice11AdaptiveTheme> theme;
  Bitmap bmp;
};

// ---- Palette ------------------------------------------------------------------------------

TEST_F(Office11Adaptive, GreySchemeColours) {
  // Popup background: 14.3 per cent button face over white.
  EXPECT_EQ(theme->QueryViewColor(PVT_POPUPMENU), RGB(252, 252, 249));
  EXPECT_EQ(theme->QueryViewColor(DPVT_NORMAL), RGB(252, 252, 249));
  EXPECT_EQ(theme->QueryViewColor(TVT_NORMALTOOLBAR), RGB(255, 255, 255));  // the light gradient end
  EXPECT_EQ(theme->QueryViewColor(TVT_MENUSTRIP), RGB(236, 233, 216));      // menu bar: button face
  EXPECT_EQ(theme->QueryViewColor(PVT_LISTBOX), clWindow);
  EXPECT_EQ(theme->QueryViewColor(VT_STATUSBAR), clBtnFace);
  // Dark gradient end: 10 per cent shadow over the face.
  EXPECT_EQ(theme->UnitColors().GradDark, RGB(225, 223, 207));
  EXPECT_EQ(theme->UnitColors().GripDark, TColor(0x00808080));
}

TEST_F(Office11Adaptive, StyledSchemeTakesTheHighlight) {
  VisualStylesActive = true;
  theme->SetupColorCache();
  // The light end is the highlight mixed with white at weight 8.
  EXPECT_EQ(theme->QueryViewColor(TVT_NORMALTOOLBAR), RGB(247, 249, 252));
  EXPECT_EQ(theme->UnitColors().GradDark, clGradientActiveCaption);  // kept as a system colour
  EXPECT_EQ(theme->UnitColors().MenuBarColor & clSystemColor, 0u);   // resolved like the cache
}

TEST_F(Office11Adaptive, RebuildsOnSystemChange) {
  Environment e = TestEnvironment();
  e.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  SetEnvironment(e);
  EXPECT_EQ(theme->QueryViewColor(PVT_POPUPMENU), RGB(255, 255, 255));
}

// ---- State tables ---------------------------------------------------------------------------

TEST_F(Office11Adaptive, ButtonStatePrecedence) {
  struct Case { bool enabled, pushed, selected, parent; TZVXHoverKind hover; int state; };
  const Case cases[] = {
      {false, false, false, false, hkMouseHover, 1},    // mouse hover on a disabled item: disabled
      {false, false, false, false, hkKeyboardHover, 5}, // only the keyboard gives disabled hot
      {true, true, true, true, hkMouseHover, 7},        // open wins over checked and hot
      {true, true, true, false, hkMouseHover, 3},
      {true, false, true, false, hkNone, 2},
      {true, false, true, false, hkKeyboardHover, 6},
      {true, false, false, false, hkNone, 0},
      {true, false, false, false, hkMouseHover, 4},
  };
  for (const Case& c : cases) {
    TZVXItemInfo i = Toolbar();
    i.Enabled = c.enabled;
    i.Pushed = c.pushed;
    i.Selected = c.selected;
    i.IsPopupParent = c.parent;
    i.HoverKind = c.hover;
    EXPECT_EQ(Office11ButtonState(i), c.state) << c.state;
  }
  TZVXItemInfo m;
  m.ViewType = PVT_POPUPMENU;
  m.Enabled = false;
  m.HoverKind = hkMouseHover;
  EXPECT_TRUE(IsOffice11MenuLine(m));
  EXPECT_EQ(Office11MenuState(m), 1);
  m.HoverKind = hkKeyboardHover;
  EXPECT_EQ(Office11MenuState(m), 3);
  m.Enabled = true;
  EXPECT_EQ(Office11MenuState(m), 2);
  m.ItemOptions = IO_TOOLBARSTYLE;
  EXPECT_FALSE(IsOffice11MenuLine(m));
}

TEST_F(Office11Adaptive, ItemColourQueries) {
  TZVXItemInfo i = Toolbar();
  EXPECT_EQ(theme->QueryItemColor(i), theme->QueryViewColor(TVT_NORMALTOOLBAR));
  i.ViewType = PVT_POPUPMENU;
  i.ItemOptions = IO_TOOLBARSTYLE;
  EXPECT_EQ(theme->QueryItemColor(i), RGB(252, 252, 249));

  // Hot fill: 20 per cent highlight over white, already far enough from white.
  const TColor hot = RGB(214, 225, 243);
  TZVXItemInfo line;
  line.ViewType = PVT_POPUPMENU;
  line.Enabled = true;
  line.HoverKind = hkMouseHover;
  EXPECT_EQ(theme->QueryItemColor(line), hot);             // menu state 2
  EXPECT_EQ(theme->QueryItemImageBackground(line), hot);   // button state 4

  // Open item: filled like the toolbar.
  TZVXItemInfo open = Toolbar();
  open.Selected = true;
  open.HoverKind = hkMouseHover;
  open.IsPopupParent = true;
  EXPECT_EQ(theme->QueryItemColor(open), RGB(255, 255, 255));

  // An embedded item without a fill of its own takes the toolbar colour.
  TZVXItemInfo emb = Toolbar();
  emb.ViewType = TVT_NORMALTOOLBAR | TVT_EMBEDDED;
  EXPECT_EQ(theme->QueryItemImageBackground(emb), RGB(255, 255, 255));
  // Pushed: 30 per cent highlight over white.
  TZVXItemInfo pushed = Toolbar();
  pushed.Pushed = true;
  EXPECT_EQ(theme->QueryItemColor(pushed), RGB(193, 210, 238));
}

// ---- Queries and metrics ----------------------------------------------------------------------

TEST_F(Office11Adaptive, MetricsAndMargins) {
  const std::pair<int32_t, int32_t> ints[] = {
      {IMT_SPLIT_ARROW_WIDTH, 12}, {IMT_DROPDOWN_ARROW_WIDTH, 8}, {IMT_DROPDOWN_ARROW_MARGIN, 3},
      {IMT_MENU_IMAGE_TEXT_GAP, 3}, {IMT_MENU_CAPTION_LEFT, 8}, {IMT_MENU_CAPTION_RIGHT, 3},
      {IMT_MENU_SEPARATOR_SIZE, 3}, {IMT_RESERVED_36, 2}, {IMT_RESERVED_37, 2},
      {IMT_TOOLBAR_SEPARATOR_SIZE, -1}, {IMT_EDIT_FRAME_WIDTH, 1}, {IMT_EDIT_TEXT_MARGIN_H, 2},
      {IMT_EDIT_TEXT_MARGIN_V, 2}, {IMT_EDIT_BUTTON_WIDTH, 14}, {IMT_EDIT_MENU_RIGHT_INDENT, 1}, {999, -1}};
  for (auto [id, v] : ints) EXPECT_EQ(theme->QueryIntegerMetric(id), v) << id;
  for (int id = 0; id <= 8; ++id) {
    const bool expected = id == BMT_POPUP_OVERLAPS_PARENT || id == BMT_THEME_PAINTS_DOCK ||
                          id == BMT_SOLID_TOOLBAR_NC || id == BMT_SOLID_TOOLBAR_CLIENT;
    EXPECT_EQ(theme->QueryBooleanMetric(id), expected) << id;
  }
  TZVXMargins m;
  theme->QueryMargins(MID_TOOLBAR_BUTTON, m);
  EXPECT_EQ(m, (TZVXMargins{2, 2, 2, 2}));
  theme->QueryMargins(MID_MENU_ITEM, m);
  EXPECT_EQ(m, (TZVXMargins{1, 1, 3, 3}));
  theme->QueryMargins(MID_STATUS_PANE, m);
  EXPECT_EQ(m, (TZVXMargins{1, 3, 1, 1}));
  theme->QueryMargins(77, m);
  EXPECT_EQ(m, (TZVXMargins{0, 0, 0, 0}));
  theme->QueryViewMargins(TVT_NORMALTOOLBAR | TVT_FLOATING, m);
  EXPECT_EQ(m, (TZVXMargins{0, 0, 0, 0}));
  EXPECT_EQ(theme->QueryPopupShadowType(), PSH_EXCLUDEPARENT);
}

TEST_F(Office11Adaptive, ViewBorders) {
  TPoint b;
  theme->QueryViewBorder(TVT_NORMALTOOLBAR | TVT_FLOATING | TVT_RESIZABLE, b);
  EXPECT_EQ(b, (TPoint{GetSystemMetrics(SM_CXSIZEFRAME) - 1, GetSystemMetrics(SM_CYSIZEFRAME) - 1}));
  theme->QueryViewBorder(TVT_NORMALTOOLBAR | TVT_FLOATING, b);
  EXPECT_EQ(b, (TPoint{GetSystemMetrics(SM_CXFIXEDFRAME) - 1, GetSystemMetrics(SM_CYFIXEDFRAME) - 1}));
  theme->QueryViewBorder(TVT_NORMALTOOLBAR, b);
  EXPECT_EQ(b, (TPoint{2, 2}));
  theme->QueryViewBorder(PVT_LISTBOX, b);
  EXPECT_EQ(b, (TPoint{2, 2}));
  theme->QueryViewBorder(PVT_POPUPMENU, b);
  EXPECT_EQ(b, (TPoint{1, 2}));
  theme->QueryViewBorder(VT_STATUSBAR, b);
  EXPECT_EQ(b, (TPoint{0, 0}));
}

TEST_F(Office11Adaptive, HotImageIsLifted) {
  TZVXItemInfo i = Toolbar();
  i.HoverKind = hkMouseHover;
  EXPECT_EQ(theme->QueryImageOffset(Cv(), i, nullptr), (TPoint{-1, -1}));
  i.Selected = true;
  EXPECT_EQ(theme->QueryImageOffset(Cv(), i, nullptr), (TPoint{0, 0}));
  i.Selected = false;
  i.Pushed = true;
  EXPECT_EQ(theme->QueryImageOffset(Cv(), i, nullptr), (TPoint{0, 0}));
  i.IsPopupParent = true;
  EXPECT_EQ(theme->QueryImageOffset(Cv(), i, nullptr), (TPoint{-1, -1}));
}

// ---- Gradient ---------------------------------------------------------------------------------

TEST_F(Office11Adaptive, LinearGradientBands) {
  // Five rows from black (bottom) to (R 100, G 200, B 40) (top): band e gets e x 25, 50, 10.
  LinearGradient(Cv(), TRect{0, 0, 3, 5}, clBlack, true, RGB(100, 200, 40));
  for (int e = 0; e < 5; ++e) EXPECT_EQ(At(1, 4 - e), Px(25 * e, 50 * e, 10 * e)) << e;
  EXPECT_EQ(At(3, 0), kBack);
  // Columns: the right column is C1.
  LinearGradient(Cv(), TRect{10, 10, 12, 11}, RGB(10, 10, 10), false, RGB(20, 20, 20));
  EXPECT_EQ(At(11, 10), Px(10, 10, 10));
  EXPECT_EQ(At(10, 10), Px(20, 20, 20));
  // A single band is C1; empty and inverted rectangles paint nothing.
  LinearGradient(Cv(), TRect{20, 20, 21, 21}, RGB(1, 2, 3), true, clWhite);
  EXPECT_EQ(At(20, 20), Px(1, 2, 3));
  Clear();
  LinearGradient(Cv(), TRect{30, 30, 30, 40}, clBlack, true, clWhite);
  LinearGradient(Cv(), TRect{40, 40, 35, 35}, clBlack, false, clWhite);
  EXPECT_EQ(Changed(), 0);
}

TEST_F(Office11Adaptive, GradientTakesNoFillAsWhite) {
  LinearGradient(Cv(), TRect{0, 0, 2, 3}, clNone, true, clBlack);
  EXPECT_EQ(At(0, 2), Px(255, 255, 255));
  EXPECT_EQ(At(0, 0), Px(0, 0, 0));
  // A checked but disabled toolbar button has no fill of its own: white inside, no frame.
  Clear();
  TZVXItemInfo i = Toolbar();
  i.Enabled = false;
  i.Selected = true;
  theme->PaintButton(Cv(), TRect{10, 10, 30, 30}, i);
  EXPECT_EQ(At(20, 20), Px(255, 255, 255));
  EXPECT_EQ(At(10, 10), kBack);
}

// ---- Backgrounds ----------------------------------------------------------------------------------

TEST_F(Office11Adaptive, ToolbarBackgroundReachesOnePixelBeyond) {
  const TRect A{10, 20, 110, 44};  // wider than high: a vertical gradient over 24 rows plus one
  theme->PaintBackgnd(Cv(), A, A, A, theme->QueryViewColor(VT_TOOLBAR), false, TVT_NORMALTOOLBAR);
  EXPECT_EQ(At(50, 44), Px(225, 223, 207));  // the darkest band, one row below the area
  EXPECT_EQ(At(50, 20), Px(255, 255, 255));  // the top row is the light end
  EXPECT_EQ(At(50, 32), Px(240, 239, 231));  // band 12 of 24
  EXPECT_EQ(At(50, 45), kBack);
  EXPECT_EQ(At(50, 19), kBack);
  EXPECT_EQ(At(9, 30), kBack);
  EXPECT_EQ(At(110, 30), kBack);

  // Higher than wide: columns, with one more column at the right.
  Clear();
  const TRect B{10, 10, 20, 60};
  theme->PaintBackgnd(Cv(), B, B, B, clWhite, false, TVT_TOOLWINDOW);
  EXPECT_EQ(At(20, 30), Px(225, 223, 207));
  EXPECT_EQ(At(10, 30), Px(255, 255, 255));
  EXPECT_EQ(At(21, 30), kBack);
  EXPECT_EQ(At(15, 60), kBack);
}

TEST_F(Office11Adaptive, OtherBackgroundsAndTransparency) {
  const TRect A{10, 10, 50, 30};
  theme->PaintBackgnd(Cv(), A, A, A, clRed, true, TVT_NORMALTOOLBAR);
  EXPECT_EQ(Changed(), 0);
  theme->PaintBackgnd(Cv(), A, A, TRect{20, 10, 30, 30}, clRed, false, PVT_POPUPMENU);
  EXPECT_EQ(At(25, 20), Px(255, 0, 0));
  EXPECT_EQ(At(15, 20), kBack);
  EXPECT_EQ(At(30, 20), kBack);
}

// ---- Items -----------------------------------------------------------------------------------------

TEST_F(Office11Adaptive, ChevronGlyphAtFixedCanvasRows) {
  TZVXItemInfo i = Toolbar();
  theme->PaintChevron(Cv(), TRect{20, 30, 40, 50}, i);
  // First row 0xCC of the right-pointing chevron at x = 22.., canvas row 4.
  EXPECT_EQ(At(22, 4), Px(0, 0, 0));
  EXPECT_EQ(At(23, 4), Px(0, 0, 0));
  EXPECT_EQ(At(24, 4), kBack);
  EXPECT_EQ(At(26, 4), Px(0, 0, 0));
  EXPECT_EQ(At(24, 6), Px(0, 0, 0));  // row 0x33
  EXPECT_EQ(At(22, 8), Px(0, 0, 0));  // last row used, 0xCC
  EXPECT_EQ(At(22, 9), kBack);
  EXPECT_EQ(At(22, 32), kBack);  // nothing else: the normal button has no fill or frame
}

TEST_F(Office11Adaptive, MdiMaximiseHasNoGlyph) {
  TZVXItemInfo i = Toolbar();
  i.HoverKind = hkMouseHover;
  theme->PaintMDIButton(Cv(), TRect{10, 10, 26, 24}, i, DFCS_CAPTIONMAX);
  for (int y = 11; y < 23; ++y)
    for (int x = 11; x < 25; ++x) ASSERT_EQ(At(x, y), Px(214, 225, 243)) << x << "," << y;
}

TEST_F(Office11Adaptive, SpinButtonLowerHalfPressed) {
  TZVXItemInfo i = Toolbar();
  const TZVXEditBtnInfo spin{EBT_SPIN, EBSS_DOWN};
  theme->PaintEditButton(Cv(), TRect{10, 10, 24, 30}, i, spin);
  EXPECT_FALSE(i.Pushed);
  // The lower half (10, 20, 25, 31) is a pushed button: 30 per cent highlight inside its frame.
  EXPECT_EQ(At(12, 28), Px(193, 210, 238));
  EXPECT_EQ(At(10, 25), Px(49, 106, 197));  // its frame, in the highlight
  // The upper half only gets its light frame.
  EXPECT_EQ(At(12, 14), kBack);
  EXPECT_EQ(At(10, 12), Px(255, 255, 255));
}

TEST_F(Office11Adaptive, SeparatorNotShownWhenBlank) {
  TZVXItemInfo i = Toolbar();
  i.Enabled = false;
  theme->PaintSeparator(Cv(), TRect{10, 10, 30, 40}, i, false, false);
  EXPECT_EQ(Changed(), 0);
  // Enabled: an etched pair at x = Right div 2.
  i.Enabled = true;
  theme->PaintSeparator(Cv(), TRect{10, 10, 30, 40}, i, false, false);
  EXPECT_EQ(At(15, 20), Px(255, 255, 255));
  EXPECT_EQ(At(14, 20), Px(225, 223, 207));
  EXPECT_EQ(At(15, 13), kBack);  // the light line starts at Top + 4
}

// ---- Bars, docks and non-client areas ------------------------------------------------------------

TEST_F(Office11Adaptive, ToolbarGripTwoColumns) {
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  t.AllowDrag = true;
  t.GripStyle = GRIP_DOUBLE;
  theme->PaintToolbarNCArea(Cv(), TRect{0, 0, 60, 24}, t);
  // m64 of the grey scheme: WeightMix(face, grey 128, 64).
  const uint32_t m64 = Px(154, 153, 149);
  const uint32_t s128 = Px(244, 243, 234);  // WeightMix(face, white, 128)
  for (int y : {6, 10, 14}) {
    EXPECT_EQ(At(2, y), m64) << y;
    EXPECT_EQ(At(6, y), m64) << y;  // the second column, 4 pixels to the right
  }
  EXPECT_EQ(At(4, 8), s128);
}

TEST_F(Office11Adaptive, ToolbarGripBelowCloseButton) {
  TZVXToolbarInfo t;
  t.ViewType = TVT_NORMALTOOLBAR;
  t.AllowDrag = true;
  t.GripStyle = GRIP_DOUBLE;
  t.CloseButtonState = CDBS_VISIBLE;
  theme->PaintToolbarNCArea(Cv(), TRect{0, 0, 60, 60}, t);
  // Close square (2, 2, 15, 15): side 13; its cross in the normal text colour at (5, 5).
  EXPECT_EQ(At(5, 5), Px(0, 0, 0));
  EXPECT_EQ(At(6, 5), Px(0, 0, 0));
  EXPECT_NE(At(7, 5), Px(0, 0, 0));
  // Dots start below it: (6, 18), shifted 1 left for the double grip plus 5.
  EXPECT_EQ(At(6, 18), Px(154, 153, 149));
  EXPECT_EQ(At(10, 18), Px(154, 153, 149));
  EXPECT_NE(At(6, 14), Px(154, 153, 149));
}

TEST_F(Office11Adaptive, DockFillsAndRingsOutside) {
  Cv().Pen.Color = clRed;
  theme->PaintDock(Cv(), TRect{10, 10, 40, 30}, TRect{10, 10, 40, 30}, DOCKPOS_TOP);
  EXPECT_EQ(At(20, 20), Px(236, 233, 216));  // BarFrameColor: the face in the grey scheme
  EXPECT_EQ(At(9, 20), Px(255, 0, 0));       // the ring just outside, in the current pen
  EXPECT_EQ(At(40, 30), Px(255, 0, 0));
  EXPECT_EQ(At(8, 20), kBack);
}

TEST_F(Office11Adaptive, FloatingBorderCloseButtonOnly) {
  TZVXWindowInfo w;
  w.ViewType = TVT_NORMALTOOLBAR;
  w.ClientWidth = 100;
  w.FrameBorderSize = TPoint{4, 4};
  w.ShowCaption = true;
  w.CloseButtonState = CDBS_VISIBLE;
  w.PartsToPaint = 0;
  Cv().Brush.Color = clBlue;
  theme->PaintFloatingBorder(Cv(), TRect{0, 0, 110, 60}, w);
  const TRect C = CloseButtonRect(w, true);
  EXPECT_EQ(At(C.Left, C.Bottom), Px(0, 0, 255));  // the line under the button, in the entry brush
  EXPECT_EQ(At(10, 6), kBack);                      // no caption bar
  EXPECT_EQ(At(1, 1), kBack);                       // no border
  EXPECT_EQ(At(0, 30), kBack);
}

TEST_F(Office11Adaptive, StatusBarAndPanes) {
  theme->PaintStatusBar(Cv(), TRect{0, 0, 50, 20}, STP_BODY);
  EXPECT_EQ(At(25, 10), Px(236, 233, 216));
  Clear();
  theme->PaintStatusBar(Cv(), TRect{0, 0, 50, 20}, STP_PANE);
  EXPECT_NE(At(47, 10), kBack);  // the pane frame ends 2 pixels early
  EXPECT_EQ(At(48, 10), kBack);
  EXPECT_EQ(At(25, 10), kBack);
  Clear();
  theme->PaintStatusBar(Cv(), TRect{0, 0, 50, 20}, 9);
  EXPECT_EQ(Changed(), 0);
}

TEST_F(Office11Adaptive, EmptyRectanglesPaintNothing) {
  TZVXItemInfo i = Toolbar();
  i.Selected = true;
  i.HoverKind = hkMouseHover;
  i.ItemOptions |= IO_SUBMENUITEM | IO_COMBO;
  for (const TRect& r : {TRect{20, 20, 20, 40}, TRect{30, 30, 10, 10}}) {
    theme->PaintButton(Cv(), r, i);
    theme->PaintChevron(Cv(), r, i);
    theme->PaintMenuItem(Cv(), r, i);
    theme->PaintFrame(Cv(), r, i);
    theme->PaintDock(Cv(), r, r, DOCKPOS_TOP);
    theme->PaintBackgnd(Cv(), r, r, r, clRed, false, TVT_NORMALTOOLBAR);
    theme->PaintPageScrollButton(Cv(), r, PSB_UP, true);
    theme->PaintFrameControl(Cv(), r, FCK_CHECKBOX, FCS_CHECKED, nullptr);
  }
  EXPECT_EQ(Changed(), 0);
}

// ---- Class-wide state --------------------------------------------------------------------------------

// A later member of the family with its own unit-wide colours.
TZVXOffice11UnitColors gSiblingColors;
TZVXOffice11ClassResources gSiblingResources;
class Sibling : public TZVXOffice11AdaptiveTheme {
 public:
  Sibling() : TZVXOffice11AdaptiveTheme("Sibling", gSiblingColors, gSiblingResources, false) { SetupColorCache(); }
  void SetupColorCache() override {
    TZVXOffice11AdaptiveTheme::SetupColorCache();
    Unit.GradDark = clRed;
  }
};

TEST_F(Office11Adaptive, FamilyMembersKeepTheirOwnColours) {
  const TColor before = TZVXOffice11AdaptiveTheme::ClassUnitColors().GradDark;
  Sibling s;
  s.SetupColorCache();
  EXPECT_EQ(s.UnitColors().GradDark, clRed);
  EXPECT_EQ(TZVXOffice11AdaptiveTheme::ClassUnitColors().GradDark, before);
  EXPECT_EQ(theme->UnitColors().GradDark, before);
  EXPECT_EQ(gSiblingResources.InstanceCount(), 1);
}

TEST_F(Office11Adaptive, GlyphListLivesWithTheInstances) {
  const TZVXOffice11ClassResources& r = TZVXOffice11AdaptiveTheme::ClassResources();
  const int base = r.InstanceCount();
  EXPECT_GE(base, 1);
  EXPECT_NE(r.GlyphList(), nullptr);
  {
    TZVXOffice11AdaptiveTheme second("Office11Adaptive");
    EXPECT_EQ(r.InstanceCount(), base + 1);
  }
  EXPECT_EQ(r.InstanceCount(), base);
  ASSERT_NE(r.GlyphList(), nullptr);
  EXPECT_EQ(r.GlyphList()->Width(), 16);
}

TEST_F(Office11Adaptive, RegisteredUnderItsName) {
  EXPECT_TRUE(IsThemeRegistered("Office11Adaptive"));
  TZVXTheme* t = AcquireTheme("office11adaptive");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Name(), "Office11Adaptive");
  ReleaseTheme(t);
}

}  // namespace
