// SPDX-License-Identifier: MIT
// The style library: style files (inheritance, queries, refusal of broken
// files), part drawing against the files' own values, and the environments
// built from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/platform/Bitmap.h"
#include "framework/platform/Canvas.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "framework/platform/StyleData.h"
#include "framework/platform/VisualStyles.h"

namespace zvx {
namespace {

constexpr COLORREF Hex(uint32_t rrggbb) { return PixelToColorRef(rrggbb); }

// Makes a style current for the test's lifetime and opens classes on it.
class StyleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (HTHEME h : opened_) CloseThemeData(h);
    ForgetLoadedEnvironments();
    SetEnvironment(Environment::Classic());
  }
  void Use(const std::string& text) {
    std::string error;
    auto style = ParseStyleText(text, "fixture.ini", &error);
    ASSERT_TRUE(style) << error;
    SetEnvironment(Environment::FromStyle(style));
  }
  HTHEME Open(const std::string& cls) {
    const HTHEME h = OpenThemeData(cls);
    if (h) opened_.push_back(h);
    return h;
  }
  std::vector<HTHEME> opened_;
};

const char* kFixture = R"(
[Style]
Name = Fixture
Scheme = Plain

[TOOLBAR]
FillColor = 102030
TextColor = 405060

[TOOLBAR.BUTTON]
BgType = BorderFill
ContentMargins = 1, 2, 3, 4

[TOOLBAR.BUTTON(HOT)]
FillColor = A0B0C0
ContentMargins = 5, 6, 7, 8

[TOOLBAR.4(1)]
TrueSize = 10, 6

[STATUS.PANES]
ContentMargins = 2, 1, 2, 1

[WINDOW.SMALLCLOSEBUTTON(NORMAL)]
TextColor = FFFFFF
)";

TEST_F(StyleTest, PropertiesComeFromTheStateThenThePartThenTheClass) {
  Use(kFixture);
  enum Query { Fill, Text, Margins, Size, Content };
  struct Case {
    const char* cls;
    int part, state;
    Query query;
    bool ok;
    std::vector<int> expected;  // colour as 0xRRGGBB, or the numbers
  };
  const Case cases[] = {
      {"TOOLBAR", 0, 0, Fill, true, {0x102030}},           // the class section is part 0
      {"TOOLBAR", 0, 0, Text, true, {0x405060}},
      {"TOOLBAR", 1, 2, Fill, true, {0xA0B0C0}},           // the state's own
      {"TOOLBAR", 1, 2, Text, true, {0x405060}},           // state -> part -> class
      {"TOOLBAR", 1, 1, Fill, true, {0x102030}},           // an undefined state takes its part's
      {"TOOLBAR", 1, 2, Margins, true, {5, 6, 7, 8}},
      {"TOOLBAR", 1, 5, Margins, true, {1, 2, 3, 4}},
      {"TOOLBAR", 4, 1, Size, true, {10, 6}},
      {"TOOLBAR", 4, 2, Size, false, {}},                  // a part with states only: others fail
      {"TOOLBAR", 3, 1, Fill, false, {}},                  // a part the style lacks
      {"TOOLBAR", 1, 2, Size, false, {}},                  // a property no level gives
      {"STATUS", 1, 0, Content, true, {2, 1, 98, 99}},
      {"STATUS", 0, 0, Fill, false, {}},                   // no [STATUS] section
      {"WINDOW", 0, 1, Fill, false, {}},                   // part 0 of WINDOW is not defined
      {"WINDOW", 19, 1, Text, true, {0xFFFFFF}},
      {"WINDOW", 19, 2, Text, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cls << " " << c.part << " " << c.state << " query " << c.query);
    const HTHEME h = Open(c.cls);
    ASSERT_NE(h, 0);
    HRESULT hr = E_FAIL;
    std::vector<int> got;
    COLORREF color = 0;
    MARGINS m;
    TSize size{};
    TRect content{};
    switch (c.query) {
      case Fill:
      case Text:
        hr = GetThemeColor(h, c.part, c.state, c.query == Fill ? TMT_FILLCOLOR : TMT_TEXTCOLOR, &color);
        got = {int(ColorRefToPixel(color))};
        break;
      case Margins:
        hr = GetThemeMargins(h, nullptr, c.part, c.state, TMT_CONTENTMARGINS, nullptr, &m);
        got = {m.cxLeftWidth, m.cyTopHeight, m.cxRightWidth, m.cyBottomHeight};
        break;
      case Size:
        hr = GetThemePartSize(h, nullptr, c.part, c.state, nullptr, TS_TRUE, &size);
        got = {size.cx, size.cy};
        break;
      case Content:
        hr = GetThemeBackgroundContentRect(h, nullptr, c.part, c.state, TRect{0, 0, 100, 100}, &content);
        got = {content.Left, content.Top, content.Right, content.Bottom};
        break;
    }
    EXPECT_EQ(SUCCEEDED(hr), c.ok);
    if (c.ok) {
      EXPECT_EQ(got, c.expected);
    }
  }
  // Classes the style lacks cannot be opened; a zero handle fails everything.
  EXPECT_EQ(Open("BUTTON"), 0);
  COLORREF color;
  EXPECT_EQ(GetThemeColor(0, 0, 0, TMT_FILLCOLOR, &color), E_FAIL);
  Bitmap bmp(4, 4);
  EXPECT_EQ(DrawThemeBackground(0, &bmp.GetCanvas(), 1, 1, TRect{0, 0, 4, 4}), E_FAIL);
  // Class names compare without case; a ';' list takes the first the style has.
  EXPECT_NE(Open("toolbar"), 0);
  EXPECT_NE(Open("LISTVIEW;STATUS"), 0);
}

TEST_F(StyleTest, NamesAndActivityFollowTheEnvironment) {
  std::string file, scheme, size;
  EXPECT_FALSE(IsThemeActive());
  EXPECT_EQ(GetCurrentThemeName(&file, &scheme, &size), E_FAIL);
  EXPECT_EQ(OpenThemeData("TOOLBAR"), 0);
  Use(kFixture);
  EXPECT_TRUE(IsThemeActive());
  EXPECT_TRUE(IsAppThemed());
  ASSERT_EQ(GetCurrentThemeName(&file, &scheme, &size), S_OK);
  EXPECT_TRUE(std::filesystem::path(file).is_absolute()) << file;
  EXPECT_EQ(std::filesystem::path(file).filename(), "Fixture.msstyles");
  EXPECT_EQ(scheme, "Plain");
  EXPECT_EQ(size, "NormalSize");
}

// The region of a part is the shape its background covers, and drawing fills
// exactly that shape.
TEST_F(StyleTest, TheRegionOfAPartIsTheShapeItsBackgroundCovers) {
  Use(R"(
[Style]
Name = Shapes
[TOOLBAR.BUTTON]
BgType = BorderFill
BorderType = RoundRect
RoundCornerWidth = 7
RoundCornerHeight = 7
BorderSize = 1
BorderColor = 0000FF
FillColor = 00FF00
[TOOLBAR.SEPARATOR]
BgType = BorderFill
FillColor = 00FF00
)");
  const HTHEME h = Open("TOOLBAR");
  const TRect r{3, 2, 23, 16};
  Region rounded, square;
  ASSERT_EQ(GetThemeBackgroundRegion(h, nullptr, 1, 1, r, &rounded), S_OK);
  ASSERT_EQ(GetThemeBackgroundRegion(h, nullptr, 5, 1, r, &square), S_OK);
  EXPECT_EQ(square.Bounds(), r);
  EXPECT_EQ(square.Rects().size(), 1u);
  EXPECT_EQ(rounded.Bounds(), r);
  for (auto [x, y] : {std::pair{3, 2}, {22, 2}, {3, 15}, {22, 15}}) EXPECT_FALSE(rounded.Contains(x, y));
  for (auto [x, y] : {std::pair{13, 2}, {3, 9}, {22, 9}, {13, 15}, {13, 9}}) EXPECT_TRUE(rounded.Contains(x, y));

  Bitmap bmp(30, 20);
  Canvas& c = bmp.GetCanvas();
  c.Brush.Color = RGB(255, 255, 255);
  c.FillRect(TRect{0, 0, 30, 20});
  ASSERT_EQ(DrawThemeBackground(h, &c, 1, 1, r), S_OK);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x)
      EXPECT_EQ(c.GetPixel(x, y) != RGB(255, 255, 255), rounded.Contains(x, y)) << x << "," << y;
  // The border is the shape's outer ring: the top edge's middle is border,
  // the pixel below it fill.
  EXPECT_EQ(c.GetPixel(13, 2), Hex(0x0000FF));
  EXPECT_EQ(c.GetPixel(13, 3), Hex(0x00FF00));
}

TEST_F(StyleTest, DrawingOddRectanglesNeverCrashesAndStaysInside) {
  Use(R"(
[Style]
Name = Odd
[TOOLBAR.BUTTON]
BgType = BorderFill
BorderType = RoundRect
RoundCornerWidth = 64
RoundCornerHeight = 64
BorderSize = 16
FillType = HorzGradient
GradientColor1 = 000000
GradientColor2 = FFFFFF
Glyph = GripperV
)");
  const HTHEME h = Open("TOOLBAR");
  Bitmap bmp(40, 30);
  Canvas& c = bmp.GetCanvas();
  const TRect rects[] = {{0, 0, 0, 0},           {10, 10, 5, 5},           {-5, -5, 3, 3},
                         {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},  {0, 0, 1, 1},
                         {30, 20, 1000000, 1000000}, {-1000000, 5, 20, 6}};
  for (const TRect& r : rects) {
    EXPECT_EQ(DrawThemeBackground(h, &c, 1, 1, r), S_OK);
    const TRect clip{5, 5, 10, 10};
    EXPECT_EQ(DrawThemeBackground(h, &c, 1, 1, r, &clip), S_OK);
    Region rgn;
    EXPECT_EQ(GetThemeBackgroundRegion(h, &c, 1, 1, r, &rgn), S_OK);
  }
  // A clip rectangle keeps the drawing inside it.
  Bitmap clean(40, 30);
  Canvas& k = clean.GetCanvas();
  k.Brush.Color = RGB(1, 2, 3);
  k.FillRect(TRect{0, 0, 40, 30});
  const TRect clip{5, 5, 10, 10};
  DrawThemeBackground(h, &k, 1, 1, TRect{0, 0, 40, 30}, &clip);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      if (x < 5 || x >= 10 || y < 5 || y >= 10) {
        EXPECT_EQ(k.GetPixel(x, y), RGB(1, 2, 3)) << x << "," << y;
      }
  // Out-of-range parts and states fail instead of drawing.
  EXPECT_EQ(DrawThemeBackground(h, &c, -1, 1, TRect{0, 0, 4, 4}), E_FAIL);
  EXPECT_EQ(DrawThemeBackground(h, &c, 1 << 30, 1 << 30, TRect{0, 0, 4, 4}), E_FAIL);
}

// ---- Broken files --------------------------------------------------------------------------------

TEST_F(StyleTest, BrokenFilesAreRefusedNamingFileAndLineAndNothingIsAdded) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "zvx-broken-styles";
  std::filesystem::create_directories(dir);
  const std::string head = "[Style]\nName = Broken\n";
  struct Case {
    const char* name;
    std::string text;
    std::string expected;  // the message after "FILE"
  };
  const Case cases[] = {
      {"unknown property", head + "[TOOLBAR]\nFoo = 1\n", ":4: unknown property 'Foo'"},
      {"syntax", head + "this is not a setting\n", ":3: syntax error"},
      {"unclosed section", head + "[TOOLBAR\nFillColor = 000000\n", ":3: syntax error"},
      {"bad colour", head + "[TOOLBAR]\nFillColor = 12345G\n", ":4: bad colour '12345G'"},
      {"short colour", head + "[TOOLBAR]\nFillColor = FFF\n", ":4: bad colour 'FFF'"},
      {"number out of range", head + "[TOOLBAR]\nBorderSize = 99\n", ":4: BorderSize 99 out of range 0..16"},
      {"not a number", head + "[TOOLBAR]\nBorderSize = two\n", ":4: bad number 'two'"},
      {"bad choice", head + "[TOOLBAR]\nBgType = ImageFile\n", ":4: bad value 'ImageFile' for BgType"},
      {"margins", head + "[TOOLBAR]\nContentMargins = 1, 2, 3\n", ":4: ContentMargins: expected 4"},
      {"margin range", head + "[TOOLBAR]\nContentMargins = 1, 2, 3, 999\n", ":4: ContentMargins: number 999"},
      {"unknown class", head + "[LISTVIEW]\nFillColor = 000000\n", ":4: unknown section [LISTVIEW]"},
      {"unknown part", head + "[TOOLBAR.KNOB]\nFillColor = 000000\n", ":4: unknown part 'KNOB'"},
      {"unknown state", head + "[TOOLBAR.BUTTON(WARM)]\nFillColor = 000000\n", ":4: unknown state 'WARM'"},
      {"part out of range", head + "[TOOLBAR.100]\nFillColor = 000000\n", ":4: unknown part '100'"},
      {"system colour index", head + "[SysColors]\n31 = 000000\n", ":4: bad index '31'"},
      {"system colour value", head + "[SysColors]\n5 = white\n", ":4: bad colour 'white'"},
      {"metric", head + "[Metrics]\n32 = -4\n", ":4: metric 32"},
      {"repeated", head + "[TOOLBAR]\nFillColor = 000000\nFillColor = 111111\n", ":5: property 'FillColor' repeated"},
      {"ratios", head + "[TOOLBAR]\nFillType = VertGradient\nGradientColor1 = 000000\nGradientColor2 = FFFFFF\n"
                        "GradientRatio1 = 100\nGradientRatio2 = 100\n",
       ":4: GradientRatio1..2 sum to 200, not 255"},
      {"one gradient colour", head + "[TOOLBAR]\nFillType = VertGradient\nGradientColor1 = 000000\n",
       ":4: a gradient fill needs GradientColor1 and GradientColor2"},
      {"no name", "[TOOLBAR]\nFillColor = 000000\n", ": no Name in a [Style] section"},
      {"empty", "", ": no Name in a [Style] section"},
      {"outside a section", "FillColor = 000000\n" + head, ":1: property 'FillColor' outside any section"},
      {"built-in name", "[Style]\nName = blue\n", ":2: Name 'blue' is a built-in environment"},
      {"bad name", "[Style]\nName = a/b\n", ":2: Name 'a/b' may hold only"},
      {"long line", head + "; " + std::string(300, 'x') + "\n", ":3: line longer than"},
      {"binary", head + std::string("\0\1\2", 3), ":3: not a text file"},
      {"first error wins", head + "[TOOLBAR]\nFoo = 1\nnonsense\n", ":4: unknown property 'Foo'"},
  };
  ASSERT_TRUE(SwitchEnvironment("Classic"));
  const std::vector<std::string> namesBefore = Environment::Names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / (std::string(c.name) + ".ini")).string();
    std::ofstream(path, std::ios::binary) << c.text;
    std::string error;
    EXPECT_EQ(LoadStyleEnvironment(path, &error), "");
    EXPECT_EQ(error.rfind(path + c.expected, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(Environment::Names(), namesBefore);
    EXPECT_EQ(CurrentEnvironment().name, "Classic");
  }
  std::string error;
  EXPECT_EQ(LoadStyleEnvironment((dir / "missing.ini").string(), &error), "");
  EXPECT_NE(error.find("missing.ini: cannot open"), std::string::npos) << error;
  EXPECT_EQ(LoadStyleEnvironment(dir.string(), &error), "");
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
  EXPECT_EQ(Environment::Names(), namesBefore);
}

TEST_F(StyleTest, AUserFileAddsAnEnvironmentWithClassicColoursForWhatItLeavesOut) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "zvx-user-style.ini";
  std::ofstream(path) << "[Style]\nName = Mine\n[SysColors]\n15 = 102030\n[TOOLBAR.BUTTON(HOT)]\nBgType = BorderFill\n";
  std::string error;
  ASSERT_EQ(LoadStyleEnvironment(path.string(), &error), "Mine") << error;
  EXPECT_EQ(Environment::Names().back(), "Mine");
  ASSERT_TRUE(SwitchEnvironment("mine", &error)) << error;
  const Environment& env = CurrentEnvironment();
  EXPECT_EQ(env.name, "Mine");
  EXPECT_TRUE(env.visualStyles);
  EXPECT_EQ(env.sysColors[COLOR_BTNFACE], Hex(0x102030));
  const Environment classic = Environment::Classic();
  for (int i = 0; i < COLOR_COUNT; ++i)
    if (i != COLOR_BTNFACE) {
      EXPECT_EQ(env.sysColors[size_t(i)], classic.sysColors[size_t(i)]) << i;
    }
  // Parts the file leaves out draw nothing.
  const HTHEME h = Open("TOOLBAR");
  Bitmap bmp(8, 8);
  EXPECT_EQ(DrawThemeBackground(h, &bmp.GetCanvas(), 2, 2, TRect{0, 0, 8, 8}), E_FAIL);
  EXPECT_EQ(Open("BUTTON"), 0);
}

// ---- The shipped desktops ---------------------------------------------------------------------

std::shared_ptr<const StyleData> Shipped(const std::string& name) {
  std::string error;
  auto style = LoadStyleFile(ShippedStylesDirectory() + "/" + name + ".ini", &error);
  EXPECT_TRUE(style) << error;
  return style;
}

TEST(ShippedStyles, EnvironmentsCarryTheirSystemColoursAndNames) {
  struct Case {
    const char* env;
    bool styles;
    const char* scheme;
    int bpp;
    std::vector<std::pair<int, uint32_t>> colors;
  };
  const Case cases[] = {
      {"Classic", false, "", 32, {{15, 0xD4D0C8}, {13, 0x0A246A}}},
      {"Blue", true, "NormalColor", 32, {{1, 0x004E98}, {13, 0x316AC5}, {15, 0xECE9D8}, {27, 0x3D95FF}, {8, 0x000000}}},
      {"Olive", true, "HomeStead", 32, {{2, 0x8BA169}, {13, 0x93A070}, {28, 0xDEE3CF}, {30, 0xECE9D8}}},
      {"Silver", true, "Metallic", 32, {{14, 0x000000}, {15, 0xE0DFE3}, {16, 0x9D9DA1}, {29, 0xB2B4BF}}},
      {"HighContrast", false, "", 32, {{0, 0x000000}, {2, 0x800080}, {10, 0xFFFF00}, {17, 0x00FF00}, {26, 0x00FFFF}}},
      {"WhiteFace", false, "", 32, {{15, 0xFFFFFF}, {16, 0x808080}}},
      {"LowColor", false, "", 8, {{15, 0xD4D0C8}}},
  };
  EXPECT_EQ(Environment::Names(),
            (std::vector<std::string>{"Classic", "Blue", "Olive", "Silver", "HighContrast", "WhiteFace", "LowColor"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    Environment env;
    std::string error;
    ASSERT_TRUE(Environment::ByName(c.env, env, &error)) << error;
    EXPECT_EQ(env.name, c.env);
    EXPECT_EQ(env.visualStyles, c.styles);
    EXPECT_EQ(env.flatMenus, c.styles);
    EXPECT_EQ(env.visualStyleColorScheme, c.scheme);
    EXPECT_EQ(env.bitsPerPixel, c.bpp);
    if (c.styles) {
      EXPECT_EQ(std::filesystem::path(env.visualStyleFile).filename(), "Luna.msstyles");
      EXPECT_EQ(env.visualStyleSize, "NormalSize");
    }
    for (auto [index, rgb] : c.colors) EXPECT_EQ(env.sysColors[size_t(index)], Hex(rgb)) << index;
  }
}

// Every class, part and state the themes draw or query is in each file.
TEST(ShippedStyles, EveryPartAndStateTheThemesUseIsDefinedAndDistinct) {
  struct Use {
    const char* cls;
    int part;
    std::vector<int> states;
  };
  const Use uses[] = {
      {"TOOLBAR", 1, {1, 2, 3, 5, 6}},    {"TOOLBAR", 2, {1, 2, 3, 5, 6}},    {"TOOLBAR", 3, {1, 2, 3, 5, 6}},
      {"TOOLBAR", 4, {1, 2, 3, 4, 5, 6}}, {"TOOLBAR", 5, {1}},                 {"TOOLBAR", 6, {1}},
      {"WINDOW", 20, {1, 2, 3}},          {"WINDOW", 16, {1, 2, 3}},           {"WINDOW", 22, {1, 2, 3}},
      {"WINDOW", 12, {1, 2}},             {"WINDOW", 2, {1, 2}},               {"WINDOW", 10, {1, 2}},
      {"WINDOW", 11, {1, 2}},             {"WINDOW", 19, {1, 2, 3}},
      {"BUTTON", 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"BUTTON", 2, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"COMBOBOX", 0, {0}},               {"COMBOBOX", 1, {1, 2, 3, 4}},       {"SPIN", 1, {1, 2, 3, 4}},
      {"SPIN", 2, {1, 2, 3, 4}},          {"REBAR", 0, {0}},                   {"REBAR", 1, {0}},
      {"REBAR", 2, {0}},                  {"STATUS", 0, {0}},                  {"STATUS", 1, {0}},
      {"STATUS", 2, {0}},                 {"STATUS", 3, {0}},
  };
  for (const char* scheme : {"Blue", "Olive", "Silver"}) {
    SCOPED_TRACE(scheme);
    Environment env;
    ASSERT_TRUE(Environment::ByName(scheme, env));
    SetEnvironment(env);
    for (const Use& u : uses) {
      const HTHEME h = OpenThemeData(u.cls);
      ASSERT_NE(h, 0) << u.cls;
      // Each state looks different from every other state of the part.
      std::vector<std::vector<uint32_t>> looks;
      for (int state : u.states) {
        SCOPED_TRACE(testing::Message() << u.cls << " " << u.part << "(" << state << ")");
        Bitmap bmp(24, 22);
        Canvas& c = bmp.GetCanvas();
        c.Brush.Color = RGB(255, 0, 255);
        c.FillRect(TRect{0, 0, 24, 22});
        EXPECT_EQ(DrawThemeBackground(h, &c, u.part, state, TRect{0, 0, 24, 22}), S_OK);
        std::vector<uint32_t> px;
        for (int y = 0; y < 22; ++y)
          for (int x = 0; x < 24; ++x) px.push_back(c.GetPixel(x, y));
        for (const auto& other : looks) EXPECT_NE(px, other);
        looks.push_back(std::move(px));
      }
      CloseThemeData(h);
    }
    // A disabled toolbar button is flat at rest, as an enabled one is: it
    // draws nothing (the split button's drop-down part keeps its arrow).
    const HTHEME toolbar = OpenThemeData("TOOLBAR");
    for (int part : {1, 2, 3}) {
      Bitmap bmp(24, 22);
      Canvas& c = bmp.GetCanvas();
      c.Brush.Color = RGB(255, 0, 255);
      c.FillRect(TRect{0, 0, 24, 22});
      EXPECT_EQ(DrawThemeBackground(toolbar, &c, part, 4, TRect{0, 0, 24, 22}), S_OK);
      for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 24; ++x) EXPECT_EQ(c.GetPixel(x, y), RGB(255, 0, 255)) << part << " " << x << "," << y;
    }
    CloseThemeData(toolbar);
    // WINDOW part 0 is left undefined, as the original style lacks it.
    const HTHEME w = OpenThemeData("WINDOW");
    Bitmap bmp(4, 4);
    EXPECT_EQ(DrawThemeBackground(w, &bmp.GetCanvas(), 0, 1, TRect{0, 0, 4, 4}), E_FAIL);
    CloseThemeData(w);
    // The queries the themes make answer.
    const HTHEME t = OpenThemeData("TOOLBAR"), s = OpenThemeData("STATUS");
    COLORREF color;
    MARGINS m;
    TSize size;
    TRect content;
    EXPECT_EQ(GetThemeColor(t, 0, 0, TMT_FILLCOLOR, &color), S_OK);
    EXPECT_EQ(GetThemeColor(t, 0, 0, TMT_TEXTCOLOR, &color), S_OK);
    EXPECT_EQ(GetThemeColor(s, 0, 0, TMT_FILLCOLOR, &color), S_OK);
    EXPECT_EQ(GetThemeMargins(t, nullptr, 1, 2, TMT_CONTENTMARGINS, nullptr, &m), S_OK);
    EXPECT_EQ(GetThemePartSize(t, nullptr, 4, 1, nullptr, TS_TRUE, &size), S_OK);
    EXPECT_EQ(GetThemeBackgroundContentRect(s, nullptr, 1, 0, TRect{0, 0, 100, 100}, &content), S_OK);
    CloseThemeData(t);
    CloseThemeData(s);
  }
  SetEnvironment(Environment::Classic());
}

// Pixels of a few parts, against the colours the files give and the look
// the desktops are described with (check box frame and mark, combo frame).
TEST(ShippedStyles, PartsPaintTheColoursTheirFilesGive) {
  struct Case {
    const char* scheme;
    uint32_t checkFrame, mark, comboFrame;
  };
  const Case cases[] = {
      {"Blue", 0x1C5180, 0x21A121, 0x7F9DB9},
      {"Olive", 0x5E7A3A, 0x21A121, 0xA4B97F},
      {"Silver", 0x7C7C8C, 0x21A121, 0xA5ACB2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scheme);
    const auto style = Shipped(k.scheme);
    ASSERT_TRUE(style);
    SetEnvironment(Environment::FromStyle(style));
    auto draw = [](const char* cls, int part, int state, int w, int h) {
      Bitmap bmp(w, h);
      Canvas& c = bmp.GetCanvas();
      c.Brush.Color = RGB(255, 0, 255);
      c.FillRect(TRect{0, 0, w, h});
      const HTHEME t = OpenThemeData(cls);
      EXPECT_EQ(DrawThemeBackground(t, &c, part, state, TRect{0, 0, w, h}), S_OK);
      CloseThemeData(t);
      return bmp;
    };
    const COLORREF magenta = RGB(255, 0, 255);

    // Hot toolbar button: rounded corners show the background, the top edge
    // is the border, the inside runs from the first gradient colour at the
    // top to the second at the bottom.
    {
      const StyleProps& p = *style->FindClass("TOOLBAR")->Find(1, 2);
      Bitmap b = draw("TOOLBAR", 1, 2, 30, 20);
      Canvas& c = b.GetCanvas();
      EXPECT_EQ(c.GetPixel(0, 0), magenta);
      EXPECT_EQ(c.GetPixel(15, 0), *p.borderColor);
      EXPECT_EQ(c.GetPixel(15, 1), *p.gradientColor[0]);
      EXPECT_EQ(c.GetPixel(15, 18), *p.gradientColor[1]);
      // At rest the button is transparent.
      Bitmap rest = draw("TOOLBAR", 1, 1, 30, 20);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) EXPECT_EQ(rest.GetCanvas().GetPixel(x, y), magenta);
    }
    // Checked check box: a frame in the described colour, the mark in the
    // centre.
    {
      const StyleProps& p = *style->FindClass("BUTTON")->Find(3, 5);
      EXPECT_EQ(*p.borderColor, Hex(k.checkFrame));
      EXPECT_EQ(*p.glyphColor, Hex(k.mark));
      EXPECT_EQ(p.trueSize->cx, 13);
      Bitmap b = draw("BUTTON", 3, 5, 13, 13);
      Canvas& c = b.GetCanvas();
      for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(c.GetPixel(i, 0), Hex(k.checkFrame));
        EXPECT_EQ(c.GetPixel(0, i), Hex(k.checkFrame));
        EXPECT_EQ(c.GetPixel(12, i), Hex(k.checkFrame));
      }
      EXPECT_EQ(c.GetPixel(6, 6), Hex(k.mark));
      // Hot: a ring of the ring colour just inside the frame.
      const StyleProps& hot = *style->FindClass("BUTTON")->Find(3, 2);
      Bitmap h = draw("BUTTON", 3, 2, 13, 13);
      EXPECT_EQ(h.GetCanvas().GetPixel(6, 1), *hot.innerBorderColor);
      EXPECT_EQ(h.GetCanvas().GetPixel(1, 6), *hot.innerBorderColor);
    }
    // Combo box frame: one pixel of the frame colour, the inside untouched.
    {
      Bitmap b = draw("COMBOBOX", 0, 0, 40, 20);
      Canvas& c = b.GetCanvas();
      EXPECT_EQ(c.GetPixel(0, 10), Hex(k.comboFrame));
      EXPECT_EQ(c.GetPixel(39, 10), Hex(k.comboFrame));
      EXPECT_EQ(c.GetPixel(20, 0), Hex(k.comboFrame));
      EXPECT_EQ(c.GetPixel(20, 19), Hex(k.comboFrame));
      EXPECT_EQ(c.GetPixel(1, 10), magenta);
      EXPECT_EQ(c.GetPixel(20, 10), magenta);
    }
    // Status bar: the class fill colour everywhere.
    {
      const StyleProps& p = *style->FindClass("STATUS")->Find(0, 0);
      Bitmap b = draw("STATUS", 0, 0, 50, 20);
      EXPECT_EQ(b.GetCanvas().GetPixel(0, 0), *p.fillColor);
      EXPECT_EQ(b.GetCanvas().GetPixel(49, 19), *p.fillColor);
    }
  }
  SetEnvironment(Environment::Classic());
}

}  // namespace
}  // namespace zvx

namespace zvx {
namespace {

// The resolved properties of a part and state in the current environment's file.
const StyleProps& Props(const char* cls, int part, int state) {
  static const StyleProps none;
  const StyleClass* c = CurrentEnvironment().style->FindClass(cls);
  if (!c) return none;
  const auto it = c->resolved.find({part, state});
  return it == c->resolved.end() ? none : it->second;
}

int Apart(COLORREF a, COLORREF b) {
  int d = 0;
  for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return d;
}

// The middle colour of a part's face: its fill, or the mean of a two-stop gradient.
COLORREF FaceMiddle(const StyleProps& p) {
  if (p.fillType.value_or(StyleFillType::Solid) == StyleFillType::Solid) return p.fillColor.value_or(0);
  const COLORREF a = p.gradientColor[0].value_or(0), b = p.gradientColor[1].value_or(0);
  COLORREF m = 0;
  for (int shift : {0, 8, 16}) m |= COLORREF(((((a >> shift) & 255) + ((b >> shift) & 255)) / 2) << shift);
  return m;
}

}  // namespace

// A round border is one pixel on the platform's round-rect outline, and the
// inner ring of a hot radio follows the outlines of the round rects inset by
// one and two pixels (corners shrunk by two each): no doubled diagonals, no
// square centre.
TEST(ShippedStyles, RoundBordersFollowThePlatformOutline) {
  for (const char* scheme : {"Blue", "Olive", "Silver"}) {
    SCOPED_TRACE(scheme);
    Environment env;
    ASSERT_TRUE(Environment::ByName(scheme, env));
    SetEnvironment(env);
    const HTHEME h = OpenThemeData("BUTTON");
    const StyleProps& hot = Props("BUTTON", 2, 2);
    ASSERT_TRUE(hot.borderColor && hot.innerBorderColor);
    const int n = 13;
    Bitmap got(n, n);
    got.Fill(0xFF00FF);
    ASSERT_EQ(DrawThemeBackground(h, &got.GetCanvas(), 2, 2, TRect{0, 0, n, n}), S_OK);
    // Outlines drawn with a pen: 1 = border, 2 and 3 = the ring's two outlines.
    Bitmap ref(n, n);
    ref.Fill(0);
    HDC dc = &ref.GetCanvas();
    SelectObject(dc, GetStockBrush(NULL_BRUSH));
    for (int k = 2; k >= 0; --k) {  // the outer outline wins where two meet
      SelectObject(dc, CreatePen(PS_SOLID, 1, RGB(k + 1, 0, 0)));
      RoundRect(dc, k, k, n - k, n - k, n - 2 * k, n - 2 * k);
    }
    const uint32_t border = ColorRefToPixel(*hot.borderColor), ring = ColorRefToPixel(*hot.innerBorderColor);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const uint32_t layer = PixelToColorRef(ref.PixelAt(x, y)) & 0xFF;
        const uint32_t px = got.PixelAt(x, y) & 0xFFFFFF;
        if (layer == 1) EXPECT_EQ(px, border) << x << "," << y;
        else if (layer >= 2) EXPECT_EQ(px, ring) << x << "," << y;
        else EXPECT_NE(px, border) << x << "," << y;
      }
    // The centre is round: the fill reaches the diagonal pixel (4, 4).
    EXPECT_NE(got.PixelAt(4, 4) & 0xFFFFFF, ring);
    EXPECT_NE(got.PixelAt(4, 4) & 0xFFFFFF, border);
    CloseThemeData(h);
  }
  SetEnvironment(Environment::Classic());
}

// The split button's drop-down part carries its arrow glyph in every state,
// greyed when disabled; a disabled button is flat at rest; checked and
// hot-checked faces stand clearly apart from hot and pressed ones.
TEST(ShippedStyles, ToolbarPartsGlyphsAndStatesStandApart) {
  for (const char* scheme : {"Blue", "Olive", "Silver"}) {
    SCOPED_TRACE(scheme);
    Environment env;
    ASSERT_TRUE(Environment::ByName(scheme, env));
    SetEnvironment(env);
    const HTHEME h = OpenThemeData("TOOLBAR");
    for (int state = 1; state <= 6; ++state) {
      SCOPED_TRACE(state);
      const StyleProps& p = Props("TOOLBAR", 4, state);
      ASSERT_EQ(p.glyph.value_or(StyleGlyph::None), StyleGlyph::ArrowDown);
      ASSERT_TRUE(p.glyphColor.has_value());
      // Drawn over a 13 x 22 part, the glyph's colour shows in the middle.
      Bitmap bmp(13, 22);
      bmp.Fill(0xFF00FF);
      ASSERT_EQ(DrawThemeBackground(h, &bmp.GetCanvas(), 4, state, TRect{0, 0, 13, 22}), S_OK);
      int glyphPixels = 0;
      for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 13; ++x) glyphPixels += (bmp.PixelAt(x, y) & 0xFFFFFF) == ColorRefToPixel(*p.glyphColor);
      EXPECT_GE(glyphPixels, 12);
    }
    EXPECT_NE(*Props("TOOLBAR", 4, 4).glyphColor, *Props("TOOLBAR", 4, 1).glyphColor);
    for (int part : {1, 2, 3, 4}) {
      SCOPED_TRACE(part);
      const StyleProps &hotP = Props("TOOLBAR", part, 2), &pressed = Props("TOOLBAR", part, 3),
                       &checked = Props("TOOLBAR", part, 5), &hotChecked = Props("TOOLBAR", part, 6);
      if (part != 4) {
        EXPECT_EQ(Props("TOOLBAR", part, 4).bgType.value_or(StyleBgType::None), StyleBgType::None);
      }
      // Borders at least 24 levels apart, faces at least 8 in their middles.
      EXPECT_GE(Apart(*checked.borderColor, *hotP.borderColor), 24);
      EXPECT_GE(Apart(*hotChecked.borderColor, *hotP.borderColor), 24);
      EXPECT_GE(Apart(*checked.borderColor, *hotChecked.borderColor), 12);
      EXPECT_GE(Apart(FaceMiddle(checked), FaceMiddle(hotP)), 16);
      EXPECT_GE(Apart(FaceMiddle(checked), FaceMiddle(hotChecked)), 8);
      EXPECT_GE(Apart(FaceMiddle(checked), FaceMiddle(pressed)), 8);
    }
    CloseThemeData(h);
  }
  SetEnvironment(Environment::Classic());
}

}  // namespace zvx
