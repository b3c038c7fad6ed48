// SPDX-License-Identifier: MIT
// The themes on the styled desktops (Blue, Olive, Silver): the Default
// theme's styled branch draws the style's parts in the states its rules name,
// answers its queries from the style, and the pixels it leaves are those the
// style files and the desktop colours give; Office2003 picks its palette from
// the style's names; Zezio, Office11Adaptive and NewOfficeAdaptive take their
// styled colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "framework/platform/VisualStyles.h"
#include "themes/ZVXThemeList.h"
#include "themes/classic/ZVXAluminumTheme.h"
#include "themes/classic/ZVXDefaultTheme.h"
#include "themes/classic/ZVXStripesTheme.h"
#include "themes/gradient/ZVXZezioTheme.h"
#include "themes/office11/ZVXNewOfficeAdaptiveTheme.h"
#include "themes/office11/ZVXOffice11AdaptiveTheme.h"
#include "themes/officexp/ZVXOffice2003Theme.h"

namespace zvx {
namespace {

constexpr uint32_t kBack = 0x123456;  // what a canvas holds before a call (0x00RRGGBB)

// The values of one scheme, from its style file and its desktop colours.
struct Scheme {
  const char* name;
  uint32_t toolbarFill;   // TOOLBAR FillColor: the Default theme's face
  uint32_t statusFill;    // STATUS FillColor
  uint32_t hotBorder;     // TOOLBAR.BUTTON(HOT) BorderColor
  uint32_t pressedBorder; // TOOLBAR.BUTTON(PRESSED) BorderColor
  uint32_t comboFrame;    // COMBOBOX BorderColor (part 0)
  uint32_t shadow;        // system colour 16
  uint32_t frameActive;   // WINDOW.SMALLFRAMELEFT(ACTIVE) FillColor
};
const Scheme kSchemes[] = {
    {"Blue", 0xF0EEE1, 0xECE9D8, 0x8EA3CF, 0x6A82B5, 0x7F9DB9, 0xACA899, 0x0058EE},
    {"Olive", 0xEFEEE0, 0xECE9D8, 0xA3B07F, 0, 0xA4B97F, 0xACA899, 0},
    {"Silver", 0xEBEBEE, 0xE0DFE3, 0xA5A6B5, 0, 0xA5ACB2, 0x9D9DA1, 0},
};

uint32_t PixelOf(TColor c) { return ColorRefToPixel(ColorToRGB(c)); }

class StyledThemes : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllThemes(); }
  void TearDown() override {
    SetSystemOption(2, 0);
    SetEnvironment(Environment::Classic());
    ForgetLoadedEnvironments();
  }
  static void Switch(const std::string& env) {
    std::string error;
    ASSERT_TRUE(SwitchEnvironment(env, &error)) << error;
    SetSystemOption(2, 0);
    ASSERT_TRUE(VisualStylesActive) << env;
  }
  static Bitmap Fresh(int w, int h) {
    Bitmap b(w, h);
    b.Fill(kBack);
    return b;
  }
  static bool Same(const Bitmap& a, const Bitmap& b) {
    return std::memcmp(a.Data(), b.Data(), size_t(a.Width()) * size_t(a.Height()) * 4) == 0;
  }
  static bool AllBack(const Bitmap& b) {
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        if (b.PixelAt(x, y) != kBack) return false;
    return true;
  }
  static TZVXItemInfo ToolbarItem() {
    TZVXItemInfo i;
    i.ViewType = TVT_NORMALTOOLBAR;
    i.ItemOptions = IO_TOOLBARSTYLE | IO_APPACTIVE;
    i.Enabled = true;
    return i;
  }
};

// ---- Default theme: colours and queries -----------------------------------------------------

TEST_F(StyledThemes, DefaultColoursAndQueriesComeFromTheStyle) {
  for (const Scheme& s : kSchemes) {
    Switch(s.name);
    TZVXDefaultTheme theme("Default");
    EXPECT_EQ(PixelOf(theme.GetFaceColor()), s.toolbarFill) << s.name;
    EXPECT_EQ(PixelOf(theme.GetStatusColor()), s.statusFill) << s.name;
    EXPECT_EQ(PixelOf(theme.QueryViewColor(TVT_NORMALTOOLBAR)), s.toolbarFill) << s.name;
    // Toolbar button: the hot button's content margins, 3 all round.
    TZVXMargins m;
    theme.QueryMargins(MID_TOOLBAR_BUTTON, m);
    EXPECT_EQ((std::vector<int>{m.LeftMargin, m.RightMargin, m.TopMargin, m.BottomMargin}),
              (std::vector<int>{3, 3, 3, 3}))
        << s.name;
    // Status pane: content margins 2, 1, 2, 1 (left, top, right, bottom) in
    // the file; the theme's record is left, right, top, bottom.
    theme.QueryMargins(MID_STATUS_PANE, m);
    EXPECT_EQ((std::vector<int>{m.LeftMargin, m.RightMargin, m.TopMargin, m.BottomMargin}),
              (std::vector<int>{2, 2, 1, 1}))
        << s.name;
    theme.QueryMargins(MID_MENU_ITEM, m);
    EXPECT_EQ((std::vector<int>{m.LeftMargin, m.RightMargin, m.TopMargin, m.BottomMargin}),
              (std::vector<int>{0, 0, 2, 2}));
    // The split drop-down part's true width is 10: 10 + 2.
    EXPECT_EQ(theme.QueryIntegerMetric(IMT_SPLIT_ARROW_WIDTH), 12) << s.name;
    EXPECT_TRUE(theme.QueryBooleanMetric(BMT_THEME_PAINTS_DOCK));
    // A hot popup menu item keeps the menu's colour.
    TZVXItemInfo popup;
    popup.ViewType = PVT_POPUPMENU;
    popup.Enabled = true;
    popup.HoverKind = hkMouseHover;
    EXPECT_EQ(theme.QueryItemColor(popup), MenuBackColor);

    // Styles switched off on the same desktop: the classic answers.
    SetSystemOption(2, 1);
    EXPECT_EQ(theme.GetFaceColor(), clBtnFace);
    theme.QueryMargins(MID_TOOLBAR_BUTTON, m);
    EXPECT_EQ((std::vector<int>{m.LeftMargin, m.RightMargin, m.TopMargin, m.BottomMargin}),
              (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(theme.QueryIntegerMetric(IMT_SPLIT_ARROW_WIDTH), 11);
    EXPECT_FALSE(theme.QueryBooleanMetric(BMT_THEME_PAINTS_DOCK));
  }
}

TEST_F(StyledThemes, DerivedClassicThemesForwardWhatTheirRulesSay) {
  Switch("Blue");
  // Stripes forwards its margins to the Default theme: the style's.
  TZVXStripesTheme stripes("Stripes");
  TZVXMargins m;
  stripes.QueryMargins(MID_TOOLBAR_BUTTON, m);
  EXPECT_EQ(m.LeftMargin, 3);
  EXPECT_EQ(m.BottomMargin, 3);
  // Aluminum never uses the styles: its margins stay the classic table.
  TZVXAluminumTheme aluminum("Aluminum");
  aluminum.QueryMargins(MID_TOOLBAR_BUTTON, m);
  EXPECT_EQ((std::vector<int>{m.LeftMargin, m.RightMargin, m.TopMargin, m.BottomMargin}),
            (std::vector<int>{2, 2, 2, 2}));
  aluminum.QueryMargins(MID_STATUS_PANE, m);
  EXPECT_EQ((std::vector<int>{m.LeftMargin, m.RightMargin, m.TopMargin, m.BottomMargin}),
            (std::vector<int>{1, 3, 1, 1}));
}

// ---- Default theme: operations drawn as the style's parts ---------------------------------

struct PartCase {
  const char* what;
  std::function<void(TZVXDefaultTheme&, Canvas&)> paint;
  HTHEME TZVXStyleHandles::*style;
  int part, state;
  TRect rect;  // where the part lands
};

std::vector<PartCase> PartCases() {
  const TRect R{4, 4, 28, 26};
  auto button = [R](std::function<void(TZVXItemInfo&)> set) {
    return [R, set](TZVXDefaultTheme& t, Canvas& c) {
      TZVXItemInfo i;
      i.ViewType = TVT_NORMALTOOLBAR;
      i.ItemOptions = IO_TOOLBARSTYLE | IO_APPACTIVE;
      i.Enabled = true;
      set(i);
      t.PaintButton(c, R, i);
    };
  };
  auto frameControl = [R](int32_t kind, int32_t state) {
    return [R, kind, state](TZVXDefaultTheme& t, Canvas& c) { t.PaintFrameControl(c, R, kind, state, nullptr); };
  };
  auto mdi = [R](unsigned kind, bool pushed, TZVXHoverKind hover) {
    return [R, kind, pushed, hover](TZVXDefaultTheme& t, Canvas& c) {
      TZVXItemInfo i;
      i.Enabled = true;
      i.Pushed = pushed;
      i.HoverKind = hover;
      t.PaintMDIButton(c, R, i, kind);
    };
  };
  auto status = [R](int32_t part) { return [R, part](TZVXDefaultTheme& t, Canvas& c) { t.PaintStatusBar(c, R, part); }; };
  auto editButton = [R](int32_t type, int32_t state) {
    return [R, type, state](TZVXDefaultTheme& t, Canvas& c) {
      TZVXItemInfo i;
      i.ViewType = TVT_NORMALTOOLBAR;
      i.Enabled = true;
      TZVXEditBtnInfo b;
      b.ButtonType = type;
      b.ButtonState = state;
      t.PaintEditButton(c, R, i, b);
    };
  };
  const TRect grown{3, 3, 29, 27};
  using H = TZVXStyleHandles;
  return {
      {"normal button", button([](TZVXItemInfo&) {}), &H::Toolbar, 1, 1, R},
      {"hot button", button([](TZVXItemInfo& i) { i.HoverKind = hkMouseHover; }), &H::Toolbar, 1, 2, R},
      {"pushed button", button([](TZVXItemInfo& i) { i.Pushed = true; i.Selected = true; }), &H::Toolbar, 1, 3, R},
      {"checked button", button([](TZVXItemInfo& i) { i.Selected = true; }), &H::Toolbar, 1, 5, R},
      {"hot checked button", button([](TZVXItemInfo& i) { i.Selected = true; i.HoverKind = hkKeyboardHover; }),
       &H::Toolbar, 1, 6, R},
      {"disabled button", button([](TZVXItemInfo& i) { i.Enabled = false; i.HoverKind = hkMouseHover; }),
       &H::Toolbar, 1, 4, R},
      {"disabled button under the keyboard", button([](TZVXItemInfo& i) { i.Enabled = false; i.HoverKind = hkKeyboardHover; }),
       &H::Toolbar, 1, 2, R},
      {"hot drop-down button", button([](TZVXItemInfo& i) { i.HoverKind = hkMouseHover; i.ComboPart = cpCombo; }),
       &H::Toolbar, 2, 2, R},
      {"pushed split button", button([](TZVXItemInfo& i) { i.Pushed = true; i.ComboPart = cpSplitLeft; }),
       &H::Toolbar, 3, 3, R},
      {"checked split arrow", button([](TZVXItemInfo& i) { i.Selected = true; i.ComboPart = cpSplitRight; }),
       &H::Toolbar, 4, 5, R},
      {"MDI close, hot", mdi(DFCS_CAPTIONCLOSE, false, hkMouseHover), &H::Window, 20, 2, R},
      {"MDI minimise, pushed", mdi(DFCS_CAPTIONMIN, true, hkNone), &H::Window, 16, 3, R},
      {"MDI restore", mdi(DFCS_CAPTIONRESTORE, false, hkNone), &H::Window, 22, 1, R},
      {"horizontal separator",
       [R](TZVXDefaultTheme& t, Canvas& c) { t.PaintSeparator(c, R, [] { TZVXItemInfo i; i.ViewType = TVT_NORMALTOOLBAR; i.ItemOptions = IO_TOOLBARSTYLE; i.Enabled = true; return i; }(), true, true); },
       &H::Toolbar, 6, 1, R},
      {"vertical separator",
       [R](TZVXDefaultTheme& t, Canvas& c) { t.PaintSeparator(c, R, [] { TZVXItemInfo i; i.ViewType = TVT_NORMALTOOLBAR; i.ItemOptions = IO_TOOLBARSTYLE; i.Enabled = true; return i; }(), false, false); },
       &H::Toolbar, 5, 1, R},
      // The preview's frame-control states: checked 1 -> 5, mixed 2 -> 9,
      // disabled 4 -> 4, hot 8 -> 2, pushed 16 -> 3, none -> 1.
      {"check box", frameControl(FCK_CHECKBOX, 0), &H::Button, 3, 1, R},
      {"checked check box", frameControl(FCK_CHECKBOX, FCS_CHECKED), &H::Button, 3, 5, R},
      {"mixed check box", frameControl(FCK_CHECKBOX, FCS_MIXED), &H::Button, 3, 9, R},
      {"disabled check box", frameControl(FCK_CHECKBOX, FCS_DISABLED), &H::Button, 3, 4, R},
      {"hot check box", frameControl(FCK_CHECKBOX, FCS_HOT), &H::Button, 3, 2, R},
      {"pushed check box", frameControl(FCK_CHECKBOX, FCS_PUSHED), &H::Button, 3, 3, R},
      {"hot pushed mixed check box", frameControl(FCK_CHECKBOX, FCS_MIXED | FCS_HOT | FCS_PUSHED), &H::Button, 3, 11, R},
      {"checked disabled radio", frameControl(FCK_RADIOBUTTON, FCS_CHECKED | FCS_DISABLED), &H::Button, 2, 8, R},
      {"mixed radio (no mixed radio state)", frameControl(FCK_RADIOBUTTON, FCS_MIXED | FCS_HOT), &H::Button, 2, 2, R},
      {"status bar", status(STP_BODY), &H::Status, 0, 0, R},
      {"status pane", status(STP_PANE), &H::Status, 1, 0, R},
      {"status grip pane", status(STP_LASTPANE), &H::Status, 2, 0, R},
      {"size grip", status(STP_GRIP), &H::Status, 3, 0, R},
      {"top dock", [R](TZVXDefaultTheme& t, Canvas& c) { t.PaintDock(c, R, R, DOCKPOS_TOP); }, &H::Rebar, 0, 0, R},
      {"left dock, one row taller", [R](TZVXDefaultTheme& t, Canvas& c) { t.PaintDock(c, R, R, DOCKPOS_LEFT); },
       &H::Rebar, 0, 0, TRect{4, 4, 28, 27}},
      {"drop-down button", editButton(EBT_DROPDOWN, 0), &H::Combobox, 1, 1, R},
      {"hot drop-down button, one pixel larger", editButton(EBT_DROPDOWN, EBDS_HOT), &H::Combobox, 1, 2, grown},
      {"pressed drop-down button", editButton(EBT_DROPDOWN, EBDS_PRESSED), &H::Combobox, 1, 3, R},
      {"disabled drop-down button", editButton(EBT_DROPDOWN, EBDS_DISABLED | EBDS_HOT), &H::Combobox, 1, 4, grown},
  };
}

TEST_F(StyledThemes, DefaultOperationsDrawTheStylesParts) {
  for (const Scheme& s : kSchemes) {
    Switch(s.name);
    TZVXDefaultTheme theme("Default");
    for (const PartCase& k : PartCases()) {
      Bitmap got = Fresh(32, 32), want = Fresh(32, 32);
      k.paint(theme, got.GetCanvas());
      DrawThemeBackground(StyleHandles.*k.style, want.GetCanvas().Handle(), k.part, k.state, k.rect);
      if (k.part == 1 && (k.state == 1 || k.state == 4) && k.style == &TZVXStyleHandles::Toolbar) {
        EXPECT_TRUE(AllBack(got)) << s.name << ": " << k.what << " (a toolbar button is transparent at rest, enabled or not)";
        continue;
      }
      EXPECT_FALSE(AllBack(want)) << s.name << ": " << k.what << " is not in the style";
      EXPECT_TRUE(Same(got, want)) << s.name << ": " << k.what;
    }
  }
}

TEST_F(StyledThemes, DefaultSpinHalvesAndUndefinedMaximisePart) {
  Switch("Blue");
  TZVXDefaultTheme theme("Default");
  // A hot spin button grows by one pixel; its upper half ends at
  // (top + bottom - 1) div 2, its lower half starts at (top + bottom) div 2.
  const TRect R{4, 4, 20, 26};
  TZVXItemInfo i = ToolbarItem();
  TZVXEditBtnInfo b;
  b.ButtonType = EBT_SPIN;
  b.ButtonState = EBSS_HOT | EBSS_DOWN;
  Bitmap got = Fresh(32, 32), want = Fresh(32, 32);
  theme.PaintEditButton(got.GetCanvas(), R, i, b);
  DrawThemeBackground(StyleHandles.Spin, want.GetCanvas().Handle(), 1, 2, TRect{3, 3, 21, 14});
  DrawThemeBackground(StyleHandles.Spin, want.GetCanvas().Handle(), 2, 3, TRect{3, 15, 21, 27});
  EXPECT_TRUE(Same(got, want));
  EXPECT_EQ(got.PixelAt(12, 14), kBack);  // the row between the halves

  // Maximise (and any other kind) asks for part 0, which the style lacks.
  Bitmap none = Fresh(32, 32);
  i.HoverKind = hkMouseHover;
  theme.PaintMDIButton(none.GetCanvas(), R, i, DFCS_CAPTIONMAX);
  EXPECT_TRUE(AllBack(none));
}

// ---- Default theme: pixel facts ---------------------------------------------------------------

TEST_F(StyledThemes, DefaultHotButtonAndComboFrameInEachScheme) {
  for (const Scheme& s : kSchemes) {
    Switch(s.name);
    TZVXDefaultTheme theme("Default");
    const TRect R{2, 2, 30, 24};
    // The hot toolbar button: a rounded frame in the scheme's hot border colour.
    Bitmap b = Fresh(32, 26);
    TZVXItemInfo i = ToolbarItem();
    i.HoverKind = hkMouseHover;
    theme.PaintButton(b.GetCanvas(), R, i);
    EXPECT_EQ(b.PixelAt(16, 2), s.hotBorder) << s.name;
    EXPECT_EQ(b.PixelAt(2, 13), s.hotBorder) << s.name;
    EXPECT_EQ(b.PixelAt(29, 13), s.hotBorder) << s.name;
    EXPECT_EQ(b.PixelAt(2, 2), kBack) << s.name << ": rounded corner";
    EXPECT_EQ(b.PixelAt(1, 13), kBack);

    // An active edit frame: the combo box frame on the outer ring, then the
    // face-coloured ring, the window-coloured ring inside.
    Bitmap f = Fresh(32, 26);
    theme.PaintFrame(f.GetCanvas(), R, i);
    EXPECT_EQ(f.PixelAt(2, 13), s.comboFrame) << s.name;
    EXPECT_EQ(f.PixelAt(16, 23), s.comboFrame) << s.name;
    EXPECT_EQ(f.PixelAt(4, 13), 0xFFFFFFu) << s.name;
    // Idle, not embedded: no combo frame; a face ring one pixel in.
    Bitmap idle = Fresh(32, 26);
    theme.PaintFrame(idle.GetCanvas(), R, ToolbarItem());
    EXPECT_EQ(idle.PixelAt(2, 13), kBack) << s.name;
    EXPECT_EQ(idle.PixelAt(3, 13), s.toolbarFill) << s.name;
    EXPECT_EQ(idle.PixelAt(4, 13), 0xFFFFFFu) << s.name;

    // An embedded idle button: the hot part's region filled with the face
    // and framed in the shadow colour; the normal part draws nothing over it.
    Bitmap e = Fresh(32, 26);
    TZVXItemInfo emb = ToolbarItem();
    emb.ViewType = TVT_NORMALTOOLBAR | TVT_EMBEDDED;
    theme.PaintButton(e.GetCanvas(), R, emb);
    EXPECT_EQ(e.PixelAt(16, 2), s.shadow) << s.name;
    EXPECT_EQ(e.PixelAt(16, 13), s.toolbarFill) << s.name;
    EXPECT_EQ(e.PixelAt(2, 2), kBack) << s.name;

    // Status bar body: the style's status fill.
    Bitmap st = Fresh(32, 26);
    theme.PaintStatusBar(st.GetCanvas(), R, STP_BODY);
    EXPECT_EQ(st.PixelAt(16, 13), s.statusFill) << s.name;
  }
}

TEST_F(StyledThemes, DefaultPageScrollButtonAndFloatingBorder) {
  Switch("Blue");
  TZVXDefaultTheme theme("Default");
  // Hot page-scroll button: the pressed toolbar part and a text-coloured
  // arrow. R = (0, 0, 20, 20): M = N = 10, D = 7; pointing down from
  // y = 9 - 3 = 6: (17, 6), (10, 13), (3, 6).
  Bitmap p = Fresh(20, 20);
  p.GetCanvas().Pen.Color = clRed;
  theme.PaintPageScrollButton(p.GetCanvas(), TRect{0, 0, 20, 20}, PSB_DOWN, true);
  EXPECT_EQ(p.PixelAt(10, 0), 0x6A82B5u);
  EXPECT_EQ(p.PixelAt(10, 9), 0x000000u);
  EXPECT_NE(p.PixelAt(10, 5), 0x000000u);  // above the arrow
  // Not hot: the arrow takes the canvas's pen colour.
  Bitmap q = Fresh(20, 20);
  q.GetCanvas().Pen.Color = clRed;
  theme.PaintPageScrollButton(q.GetCanvas(), TRect{0, 0, 20, 20}, PSB_DOWN, false);
  EXPECT_EQ(q.PixelAt(10, 9), 0xFF0000u);

  // Floating window, active, border and caption: the active small frame at
  // the left side below the caption band, the close button's white border.
  TZVXWindowInfo w;
  w.ShowCaption = true;
  w.IsActive = true;
  w.FrameBorderSize = {3, 3};
  w.ClientWidth = 94;
  w.ClientHeight = 40;
  w.PartsToPaint = WRP_BORDER | WRP_CAPTION | WRP_CLOSEBUTTON;
  w.CloseButtonState = CDBS_VISIBLE;
  const int C = GetSystemMetrics(SM_CYSMCAPTION);
  const TRect A{0, 0, 100, 3 + C + 40 + 3};
  Bitmap f = Fresh(100, A.Bottom);
  theme.PaintFloatingBorder(f.GetCanvas(), A, w);
  EXPECT_EQ(f.PixelAt(1, 3 + C + 5), 0x0058EEu);
  EXPECT_EQ(f.PixelAt(98, A.Bottom - 1), 0x0058EEu);
  // The caption strip K = (3, 3, 97, 3 + C); the close square at its right
  // end, one row shorter, shrunk by 2: its top border row is 5.
  const int side = C - 1;
  EXPECT_EQ(f.PixelAt(97 - side / 2, 5), 0xFFFFFFu);
  EXPECT_EQ(f.PixelAt(50, 3 + C + 5), kBack);  // the client area stays
}

// ---- Office2003: the palette by the style's names ------------------------------------------

// A small user's style file under the given names (only a toolbar part).
std::string WriteStyle(const std::string& envName, const std::string& file, const std::string& scheme) {
  const std::string path = ::testing::TempDir() + "styled-" + envName + ".ini";
  std::ofstream out(path);
  out << "[Style]\nName = " << envName << "\nFile = " << file << "\nScheme = " << scheme
      << "\nSize = NormalSize\n\n[TOOLBAR.BUTTON]\nBgType = BorderFill\nBorderColor = 102030\nFillColor = 405060\n";
  return path;
}

TEST_F(StyledThemes, Office2003PaletteFollowsTheStyleNames) {
  // Entry 0 of each fixed palette is the dock colour.
  struct Case {
    const char* env;
    int scheme, bend;
    TColor dock;
  } cases[] = {
      {"Blue", kSchemeBlue, 8, 0x00F5BE9E},
      {"Olive", kSchemeOlive, 25, 0x00A7D9D9},
      {"Silver", kSchemeSilver, 8, 0x00E5D7D7},
  };
  for (const Case& k : cases) {
    Switch(k.env);
    TZVXOffice2003Theme theme("Office2003");
    EXPECT_EQ(theme.Scheme(), k.scheme) << k.env;
    EXPECT_EQ(TZVXOffice2003Theme::GradientBend(), k.bend) << k.env;
    EXPECT_EQ(theme.Colors().DockColor, k.dock) << k.env;
  }

  // No style, or a style of another name: the palette mixed from the system.
  std::string error;
  ASSERT_TRUE(SwitchEnvironment("HighContrast", &error)) << error;
  {
    TZVXOffice2003Theme theme("Office2003");
    EXPECT_EQ(theme.Scheme(), kSchemeSystem);
    EXPECT_EQ(TZVXOffice2003Theme::GradientBend(), 15);
  }
  const std::string others[][3] = {
      {"Playful", "Luna.msstyles", "Playful"},         // the standard file, an unknown scheme
      {"Royal", "Royale.msstyles", "NormalColor"},     // another file, a known scheme name
  };
  for (const auto& o : others) {
    const std::string name = LoadStyleEnvironment(WriteStyle(o[0], o[1], o[2]), &error);
    ASSERT_EQ(name, o[0]) << error;
    Switch(name);
    TZVXOffice2003Theme theme("Office2003");
    EXPECT_EQ(theme.Scheme(), kSchemeSystem) << o[0];
    EXPECT_EQ(TZVXOffice2003Theme::GradientBend(), 15) << o[0];
  }
  // The user's copy named like the shipped scheme takes the blue palette.
  const std::string name = LoadStyleEnvironment(WriteStyle("MyBlue", "Luna.msstyles", "normalcolor"), &error);
  ASSERT_EQ(name, "MyBlue") << error;
  Switch(name);
  TZVXOffice2003Theme theme("Office2003");
  EXPECT_EQ(theme.Scheme(), kSchemeBlue);
}

// ---- Zezio, Office11Adaptive, NewOfficeAdaptive ---------------------------------------------

TEST_F(StyledThemes, ZezioCaptionFillIsTheFaceGradedTwelveEachWay) {
  // Button faces: Blue and Olive ECE9D8, Silver E0DFE3; +12 and -12 on each channel.
  struct Case {
    const char* env;
    uint32_t light, dark;
  } cases[] = {{"Blue", 0xF8F5E4, 0xE0DDCC}, {"Olive", 0xF8F5E4, 0xE0DDCC}, {"Silver", 0xECEBEF, 0xD4D3D7}};
  for (const Case& k : cases) {
    Switch(k.env);
    TZVXZezioTheme theme("Zezio");
    const int h = GetSystemMetrics(SM_CYSMCAPTION);
    TZVXDockPanelInfo dp;
    dp.ViewType = DPVT_NORMAL;
    dp.IsVertical = true;
    dp.ShowCaption = true;
    Bitmap b = Fresh(130, 90);
    theme.PaintDockPanelNCArea(b.GetCanvas(), TRect{0, 0, 120, 80}, dp);
    // The caption bar (2, 2, 118, h) after the frame and the edge, graded
    // down from the light end towards the dark one.
    Bitmap ref = Fresh(130, 90);
    GradientRect(ref.GetCanvas().Handle(), TRect{2, 2, 118, h}, PixelToColorRef(k.light), PixelToColorRef(k.dark), 1);
    EXPECT_EQ(b.PixelAt(60, 2), k.light) << k.env;
    for (int y = 2; y < h; ++y) EXPECT_EQ(b.PixelAt(60, y), ref.PixelAt(60, y)) << k.env << " row " << y;
    EXPECT_LT(b.PixelAt(60, h - 1) & 0xFF, k.light & 0xFF) << k.env;
    SetSystemOption(2, 1);  // styles off: one flat face
    Bitmap flat = Fresh(130, 90);
    theme.PaintDockPanelNCArea(flat.GetCanvas(), TRect{0, 0, 120, 80}, dp);
    EXPECT_EQ(flat.PixelAt(60, 2), flat.PixelAt(60, h - 1)) << k.env;
  }
}

TEST_F(StyledThemes, Office11AdaptiveAndNewOfficeAdaptiveTakeTheStyledColours) {
  // Office11Adaptive: the light end is the highlight mixed with white at
  // weight 8, the dark end the caption gradient colour (27), the bar frame
  // half of each.
  struct Case {
    const char* env;
    uint32_t light, dark, frame;
  } cases[] = {
      {"Blue", 0xF7F9FC, 0x3D95FF, 0x9AC7FE},    // highlight 316AC5
      {"Olive", 0xFAFBF9, 0xC0D39B, 0xDDE7CA},   // highlight 93A070
      {"Silver", 0xFBFBFC, 0xE0E0E8, 0xEEEEF2},  // highlight B2B4BF
  };
  for (const Case& k : cases) {
    Switch(k.env);
    TZVXOffice11AdaptiveTheme theme("Office11Adaptive");
    EXPECT_EQ(PixelOf(theme.QueryViewColor(TVT_NORMALTOOLBAR)), k.light) << k.env;
    const TZVXOffice11UnitColors& u = theme.UnitColors();
    EXPECT_EQ(PixelOf(u.GradDark), k.dark) << k.env;
    EXPECT_EQ(PixelOf(u.BarFrameColor), k.frame) << k.env;
  }
  // NewOfficeAdaptive on Blue: the ends are far apart in brightness, so each
  // moves a fifth of the way to the other: dark (98, 169, 254), light
  // (210, 229, 253).
  Switch("Blue");
  TZVXNewOfficeAdaptiveTheme theme("NewOfficeAdaptive");
  const TZVXOffice11UnitColors& u = TZVXNewOfficeAdaptiveTheme::ClassUnitColors();
  EXPECT_EQ(PixelOf(u.GradDark), 0x62A9FEu);
  EXPECT_EQ(PixelOf(u.GradLight), 0xD2E5FDu);
  EXPECT_EQ(PixelOf(u.GripShine), 0x62A9FEu);
}

}  // namespace
}  // namespace zvx
