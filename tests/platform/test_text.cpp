// SPDX-License-Identifier: MIT
// Text output and measuring: prefixes, ellipsis, placement, clipping,
// background modes, rotated output, fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "framework/platform/CoverageRows.h"
#include "framework/platform/Gdi.h"

using namespace zvx;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

struct Surface {
  Bitmap bmp;
  HDC dc;
  explicit Surface(int w, int h, uint32_t fill = kWhite) : bmp(w, h) {
    bmp.Fill(fill);
    dc = bmp.GetCanvas().Handle();
    SelectObject(dc, DesktopFont());
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
  }
  // Bounds of the pixels that differ from `fill` (empty when none).
  TRect Ink(uint32_t fill = kWhite) const {
    TRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x)
        if (bmp.PixelAt(x, y) != fill) {
          r.Left = std::min(r.Left, x); r.Top = std::min(r.Top, y);
          r.Right = std::max(r.Right, x + 1); r.Bottom = std::max(r.Bottom, y + 1);
        }
    return r.Left == INT_MAX ? TRect{} : r;
  }
  bool SameAs(const Surface& o) const {
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x)
        if (bmp.PixelAt(x, y) != o.bmp.PixelAt(x, y)) return false;
    return true;
  }
  TEXTMETRIC Metrics() const {
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    return tm;
  }
  int Width(const std::string& s) const {
    TSize sz;
    GetTextExtentPoint32(dc, s.c_str(), int(s.size()), &sz);
    return sz.cx;
  }
  int Draw(const std::string& s, TRect r, unsigned format) {
    return DrawTextA(dc, s.c_str(), int(s.size()), r, format);
  }
};

// ---- Coverage blending -----------------------------------------------------------------------

constexpr bool Div255RoundIsExact() {
  for (uint32_t v = 0; v <= 255 * 255; ++v)
    if (Div255Round(v) != (v + 127) / 255) return false;
  return true;
}
static_assert(Div255RoundIsExact());

// Rows built from runs that hit every branch of the fast path: empty and
// full runs of eight and more, partial coverage, and short tails, at every
// alignment, over destinations with stray top bytes and in random colours.
TEST(TextBlend, FastRowsMatchTheReference) {
  std::mt19937 gen(20261218);
  auto below = [&](uint32_t n) { return uint32_t(gen() % n); };
  for (int trial = 0; trial < 4000; ++trial) {
    const size_t n = below(70);
    std::vector<uint8_t> cov(n + 8);
    for (size_t i = 0; i < n;) {
      const size_t run = std::min<size_t>(n - i, 1 + below(trial % 3 == 0 ? 4 : 20));
      const uint32_t kind = below(4);
      for (size_t k = 0; k < run; ++k, ++i)
        cov[i] = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? uint8_t(below(256)) : uint8_t(1 + below(254));
    }
    const size_t offset = below(8);  // coverage starts at any byte alignment
    std::vector<uint8_t> a(cov.begin(), cov.begin() + long(n));
    a.insert(a.begin(), offset, 0xAA);
    std::vector<uint32_t> fast(n + 3), slow;
    for (uint32_t& px : fast) px = gen();
    slow = fast;
    const uint32_t color = trial % 5 == 0 ? (trial % 10 == 0 ? 0xFFFFFFFFu : 0u) : uint32_t(gen());
    const size_t start = below(4);  // destination at any pixel alignment
    BlendCoverageRow(fast.data() + start, a.data() + offset, n, color);
    BlendCoverageRowReference(slow.data() + start, a.data() + offset, n, color);
    ASSERT_EQ(fast, slow) << "trial " << trial << ", " << n << " pixels, colour " << std::hex << color;
  }
}

// ---- Fonts and metrics ---------------------------------------------------------------------

TEST(TextFonts, ProgramFontIsElevenPixelCharacterHeight) {
  Surface s(10, 10);
  const TEXTMETRIC tm = s.Metrics();
  // Height -11 asks for an 11-pixel character height inside the cell.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_GT(tm.tmDescent, 0);
  EXPECT_EQ(tm.tmWeight, 400);
  TSize sz;
  ASSERT_TRUE(GetTextExtentPoint32(s.dc, "ZVX Theme Explorer", -1, &sz));
  EXPECT_EQ(sz.cy, tm.tmHeight);
  EXPECT_GT(sz.cx, 0);

  const GdiFont desk = DesktopFont(), cap = SmallCaptionFont();
  EXPECT_EQ(desk.height, -11);
  EXPECT_EQ(desk.weight, 400);
  EXPECT_EQ(cap.height, -11);
  EXPECT_GE(cap.weight, 600);
  SelectObject(s.dc, cap);
  EXPECT_EQ(s.Metrics().tmWeight, 700);
  EXPECT_GT(s.Width("ZVX Theme Explorer"), sz.cx);  // bold is wider
}

TEST(TextFonts, EveryFaceNameIsTheOneFaceAndVerticalFacesDoNotExist) {
  for (const char* face : {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Tahoma", "Anything"}) {
    Surface a(140, 20), b(140, 20);
    GdiFont f = DesktopFont();
    f.face = face;
    SelectObject(b.dc, f);
    a.Draw("Face &test", TRect{0, 0, 140, 20}, 0);
    b.Draw("Face &test", TRect{0, 0, 140, 20}, 0);
    EXPECT_TRUE(a.SameAs(b)) << face;
    EXPECT_TRUE(FontFaceExists(face)) << face;
    EXPECT_FALSE(FontFaceExists(std::string("@") + face)) << face;
  }
}

TEST(TextFonts, HeightSigns) {
  Surface s(10, 10);
  struct Case { int height; int cellAtMost; int cellAtLeast; };
  // Positive heights are cell heights: the cell never exceeds them.
  for (const Case c : {Case{13, 13, 12}, Case{20, 20, 18}, Case{2, 2, 1}, Case{-16, 100, 17}, Case{0, 13, 13}}) {
    GdiFont f = DesktopFont();
    f.height = c.height;
    SelectObject(s.dc, f);
    const TEXTMETRIC tm = s.Metrics();
    EXPECT_LE(tm.tmHeight, c.cellAtMost) << c.height;
    EXPECT_GE(tm.tmHeight, c.cellAtLeast) << c.height;
    if (c.height < 0) { EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height); }
  }
}

// ---- Accelerator prefixes ------------------------------------------------------------------

TEST(TextPrefix, SingleAmpersandUnderlinesTheNextCharacter) {
  Surface s(100, 20);
  const TEXTMETRIC tm = s.Metrics();
  const int row = 2 + tm.tmAscent + 1;  // first clean row under the baseline, plus one
  s.Draw("&Save", TRect{3, 2, 100, 20}, 0);
  const int w = s.Width("S");
  for (int x = 3; x < 3 + w; ++x) EXPECT_EQ(s.bmp.PixelAt(x, row), kBlack) << x;
  for (int x = 3 + w; x < 100; ++x) EXPECT_NE(s.bmp.PixelAt(x, row), kBlack) << x;

  // Without the prefix nothing in that row is solid text colour.
  Surface plain(100, 20);
  plain.Draw("Save", TRect{3, 2, 100, 20}, 0);
  for (int x = 0; x < 100; ++x) EXPECT_NE(plain.bmp.PixelAt(x, row), kBlack) << x;

  // Underline aside, the letters are those of the plain text.
  for (int x = 3; x < 3 + w; ++x) s.bmp.SetPixelAt(x, row, plain.bmp.PixelAt(x, row));
  EXPECT_TRUE(s.SameAs(plain));
}

TEST(TextPrefix, ModesCompareWithLiteralText) {
  struct Case { const char* text; unsigned format; const char* literal; bool underlined; };
  const Case cases[] = {
      {"Fish && Chips", 0, "Fish & Chips", false},
      {"Fish && Chips", DT_SINGLELINE, "Fish & Chips", false},
      {"&Save", DT_HIDEPREFIX, "Save", false},
      {"&&&Save", DT_HIDEPREFIX | DT_SINGLELINE, "&Save", false},
      {"&Save", DT_NOPREFIX, "&Save", false},
      {"Fish && Chips", DT_NOPREFIX, "Fish && Chips", false},
      {"Save&", 0, "Save", false},
      {"&Save", 0, "Save", true},
  };
  for (const Case& c : cases) {
    Surface a(160, 20), b(160, 20);
    a.Draw(c.text, TRect{2, 2, 160, 20}, c.format);
    b.Draw(c.literal, TRect{2, 2, 160, 20}, DT_NOPREFIX);
    EXPECT_EQ(a.SameAs(b), !c.underlined) << c.text << " " << c.format;
  }
}

// ---- Ellipsis, placement, clipping ------------------------------------------------------------

TEST(TextLayout, EndEllipsisNeverExceedsTheRectangle) {
  const std::string text = "Toolbar caption text that is rather long";
  Surface probe(10, 10);
  const int full = probe.Width(text), dots = probe.Width("...");
  for (int w = 0; w <= full + 4; ++w) {
    for (unsigned extra : {0u, unsigned(DT_CENTER), unsigned(DT_RIGHT)}) {
      Surface s(full + 40, 20);
      s.Draw(text, TRect{10, 2, 10 + w, 20}, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP | DT_NOPREFIX | extra);
      const TRect ink = s.Ink();
      if (w < s.Width(".")) {
        EXPECT_TRUE(IsRectEmpty(ink)) << w;
        continue;
      }
      ASSERT_FALSE(IsRectEmpty(ink)) << w;
      EXPECT_GE(ink.Left, 10) << w << " " << extra;
      EXPECT_LE(ink.Right, 10 + w) << w << " " << extra;
      // The shortened text uses the room: less than one character plus the dots is left over.
      if (w >= dots && w < full) {
        EXPECT_GT(ink.Right - ink.Left, w - dots - s.Width("W")) << w;
      }
    }
  }
  // Text that fits is untouched by the flag.
  Surface a(300, 20), b(300, 20);
  a.Draw(text, TRect{0, 0, full, 20}, DT_SINGLELINE | DT_END_ELLIPSIS);
  b.Draw(text, TRect{0, 0, full, 20}, DT_SINGLELINE);
  EXPECT_TRUE(a.SameAs(b));
}

TEST(TextLayout, CentringIsSymmetricWithinAPixel) {
  // The opaque cell shows where the line was placed.
  for (int w : {60, 61, 80, 97}) {
    for (int h : {13, 14, 20, 25, 31}) {
      Surface s(120, 40);
      SetBkMode(s.dc, OPAQUE);
      SetBkColor(s.dc, RGB(255, 0, 0));
      const TRect r{5, 3, 5 + w, 3 + h};
      const int ret = s.Draw("Centred", r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
      const TRect cell = s.Ink();
      const TEXTMETRIC tm = s.Metrics();
      EXPECT_EQ(cell.Width(), s.Width("Centred"));
      EXPECT_EQ(cell.Height(), tm.tmHeight);
      const int left = cell.Left - r.Left, right = r.Right - cell.Right;
      const int top = cell.Top - r.Top, bottom = r.Bottom - cell.Bottom;
      EXPECT_TRUE(left == right || left + 1 == right) << w << "x" << h;
      EXPECT_TRUE(top == bottom || top + 1 == bottom) << w << "x" << h;
      // With vertical centring the result is the offset of the text's bottom.
      EXPECT_EQ(ret, cell.Bottom - r.Top);
    }
  }
}

TEST(TextLayout, BottomAndRightAlignment) {
  Surface s(120, 40);
  SetBkMode(s.dc, OPAQUE);
  SetBkColor(s.dc, RGB(0, 255, 0));
  const TRect r{4, 4, 100, 36};
  s.Draw("Right", r, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT);
  const TRect cell = s.Ink();
  EXPECT_EQ(cell.Right, r.Right);
  EXPECT_EQ(cell.Bottom, r.Bottom);
}

TEST(TextLayout, MultiLineAndCalcRect) {
  Surface s(120, 60);
  const TEXTMETRIC tm = s.Metrics();
  TRect calc{10, 5, 11, 6};
  EXPECT_EQ(DrawTextA(s.dc, "one\r\ntwo lines\nthree", -1, calc, DT_CALCRECT), 3 * tm.tmHeight);
  EXPECT_EQ(calc, (TRect{10, 5, 10 + s.Width("two lines"), 5 + 3 * tm.tmHeight}));
  EXPECT_TRUE(IsRectEmpty(s.Ink()));  // measuring draws nothing

  SetBkMode(s.dc, OPAQUE);
  SetBkColor(s.dc, RGB(0, 0, 255));
  TRect r{10, 5, 120, 60};
  EXPECT_EQ(s.Draw("one\r\ntwo lines\nthree", r, 0), 3 * tm.tmHeight);
  // Each line has its cell at the left, one line height below the previous.
  const uint32_t blue = 0x0000FF;
  for (int i = 0; i < 3; ++i) {
    const int y = 5 + i * tm.tmHeight;
    const int w = s.Width(i == 0 ? "one" : i == 1 ? "two lines" : "three");
    EXPECT_EQ(s.bmp.PixelAt(10, y), blue) << i;
    EXPECT_EQ(s.bmp.PixelAt(10 + w - 1, y), blue) << i;
    EXPECT_EQ(s.bmp.PixelAt(10 + w, y), kWhite) << i;
  }
  EXPECT_EQ(s.Ink(), (TRect{10, 5, 10 + s.Width("two lines"), 5 + 3 * tm.tmHeight}));

  // Single-line text keeps everything on one line.
  TRect one{0, 0, 1, 1};
  EXPECT_EQ(DrawTextA(s.dc, "a\nb", -1, one, DT_SINGLELINE | DT_CALCRECT), tm.tmHeight);
  EXPECT_EQ(one.Bottom, tm.tmHeight);
}

TEST(TextLayout, ClippedToTheRectangleUnlessNoClip) {
  const std::string text = "A caption far wider and taller than its box";
  for (unsigned f : {0u, unsigned(DT_SINGLELINE), unsigned(DT_SINGLELINE | DT_VCENTER | DT_CENTER),
                     unsigned(DT_SINGLELINE | DT_BOTTOM | DT_RIGHT), unsigned(DT_SINGLELINE | DT_END_ELLIPSIS)}) {
    for (int bk : {TRANSPARENT, OPAQUE}) {
      Surface s(200, 40);
      SetBkMode(s.dc, bk);
      SetBkColor(s.dc, RGB(200, 0, 0));
      const TRect r{30, 15, 60, 21};
      s.Draw(text, r, f);
      const TRect ink = s.Ink();
      ASSERT_FALSE(IsRectEmpty(ink)) << f;
      EXPECT_GE(ink.Left, r.Left) << f;
      EXPECT_GE(ink.Top, r.Top) << f;
      EXPECT_LE(ink.Right, r.Right) << f;
      EXPECT_LE(ink.Bottom, r.Bottom) << f;

      Surface n(200, 40);
      SetBkMode(n.dc, bk);
      n.Draw(text, r, f | DT_NOCLIP);
      const TRect all = n.Ink();
      EXPECT_TRUE(all.Left < r.Left || all.Top < r.Top || all.Right > r.Right || all.Bottom > r.Bottom) << f;
    }
  }
  // The DC's clip region limits DT_NOCLIP output too.
  Surface c(200, 40);
  IntersectClipRect(c.dc, 0, 0, 50, 40);
  c.Draw(text, TRect{0, 0, 200, 40}, DT_NOCLIP);
  EXPECT_LE(c.Ink().Right, 50);
}

// ---- Background and colour ----------------------------------------------------------------------

TEST(TextColour, TransparentOpaqueAndNone) {
  const uint32_t grey = 0x808080;
  const TRect r{4, 4, 96, 26};
  const std::string text = "Mode test";
  // Transparent: only glyph pixels change, and they lie on the black-grey line.
  Surface t(100, 30, grey);
  t.Draw(text, r, DT_SINGLELINE);
  int unchanged = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) {
      const uint32_t p = t.bmp.PixelAt(x, y);
      if (p == grey) { ++unchanged; continue; }
      EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
      EXPECT_LT(p & 0xFF, 0x80u);
    }
  EXPECT_GT(unchanged, 100 * 30 - t.Width(text) * t.Metrics().tmHeight);

  // Opaque: the whole cell takes the back colour under the glyphs.
  Surface o(100, 30, grey);
  SetBkMode(o.dc, OPAQUE);
  SetBkColor(o.dc, RGB(255, 255, 255));
  o.Draw(text, r, DT_SINGLELINE);
  const TRect cell{4, 4, 4 + o.Width(text), 4 + o.Metrics().tmHeight};
  EXPECT_EQ(o.Ink(grey), cell);
  for (int y = cell.Top; y < cell.Bottom; ++y)
    for (int x = cell.Left; x < cell.Right; ++x) {
      const uint32_t p = o.bmp.PixelAt(x, y);
      EXPECT_TRUE(p == kWhite || (p & 0xFF) < 0xFF) << x << "," << y;
      EXPECT_NE(p, grey);
    }

  // clNone text colour paints no glyphs, through the DC or the canvas font.
  Surface n(100, 30, grey);
  SetTextColor(n.dc, clNone);
  n.Draw(text, r, DT_SINGLELINE);
  n.Draw("&Underlined", r, 0);
  TextOutA(n.dc, 5, 5, text.c_str(), -1);
  EXPECT_TRUE(IsRectEmpty(n.Ink(grey)));
  Canvas& canvas = n.bmp.GetCanvas();
  canvas.Font.Color = clNone;
  canvas.Brush.Style = bsClear;
  canvas.TextOut(5, 5, text);
  EXPECT_TRUE(IsRectEmpty(n.Ink(grey)));
}

// ---- TextOut and rotated text -------------------------------------------------------------------

TEST(TextOut, AlignmentPlacesTheCell) {
  struct Case { unsigned align; int dx; int dy; };  // cell top-left relative to the point
  Surface probe(10, 10);
  const int w = probe.Width("Align"), h = probe.Metrics().tmHeight, a = probe.Metrics().tmAscent;
  for (const Case c : {Case{TA_LEFT | TA_TOP, 0, 0}, Case{TA_RIGHT | TA_TOP, -w, 0},
                       Case{TA_CENTER | TA_TOP, -(w / 2), 0}, Case{TA_LEFT | TA_BOTTOM, 0, -h},
                       Case{TA_LEFT | TA_BASELINE, 0, -a}}) {
    Surface s(120, 50);
    SetBkMode(s.dc, OPAQUE);
    SetBkColor(s.dc, RGB(0, 0, 0));
    SetTextAlign(s.dc, c.align);
    EXPECT_EQ(GetTextAlign(s.dc), c.align);
    TextOutA(s.dc, 60, 25, "Align", 5);
    EXPECT_EQ(s.Ink(), (TRect{60 + c.dx, 25 + c.dy, 60 + c.dx + w, 25 + c.dy + h})) << c.align;
  }
}

TEST(TextOut, RotatedTextIsTheSameFaceTurnedToRunDownwards) {
  const std::string text = "Hg&Vertical caption";
  Surface flat(200, 20);
  TextOutA(flat.dc, 0, 0, text.c_str(), int(text.size()));
  const int w = flat.Width(text), h = flat.Metrics().tmHeight;

  Surface turned(40, 220);
  GdiFont f = DesktopFont();
  f.escapement = f.orientation = 2700;
  SelectObject(turned.dc, f);
  SetTextAlign(turned.dc, TA_BOTTOM);
  const int x = 10, y = 5;
  TextOutA(turned.dc, x, y, text.c_str(), int(text.size()));
  const TRect ink = turned.Ink();
  EXPECT_GT(ink.Height(), 4 * ink.Width());  // runs downwards
  // Bottom alignment: the cell spans x .. x + h - 1 with the tops of the
  // letters to the right, and the text starts at y.
  for (int v = 0; v < h; ++v)
    for (int u = 0; u < w; ++u)
      ASSERT_EQ(turned.bmp.PixelAt(x + h - 1 - v, y + u), flat.bmp.PixelAt(u, v)) << u << "," << v;
  EXPECT_GE(ink.Left, x);
  EXPECT_LE(ink.Right, x + h);
  EXPECT_GE(ink.Top, y);
  EXPECT_LE(ink.Bottom, y + w);
  // Measuring is along the text, whatever its direction.
  EXPECT_EQ(turned.Width(text), w);
}

// Text along the surface rows is blended row by row; turned text pixel by
// pixel. Both must put the same colour on the same glyph pixel, over any
// background and through clips of several rectangles.
TEST(TextOut, TurnedTextIsFlatTextTurnedOverAnyBackgroundAndClip) {
  const std::string text = "Wg&Ay, quick fox";
  constexpr int W = 170, H = 60, Xf = 6, Yf = 9;
  struct Turn {
    int escapement;
    int width, height;  // of the turned surface
    TPoint ref;         // where the text starts on it
    TPoint (*at)(int x, int y);  // the turned surface's pixel for a flat one
  };
  const Turn turns[] = {
      {900, H, W, {Yf, W - Xf}, [](int x, int y) { return TPoint{y, W - 1 - x}; }},
      {1800, W, H, {W - Xf, H - Yf}, [](int x, int y) { return TPoint{W - 1 - x, H - 1 - y}; }},
      {2700, H, W, {H - Yf, Xf}, [](int x, int y) { return TPoint{H - 1 - y, x}; }},
  };
  uint32_t seed = 7;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int height : {-11, -19, -32})
    for (const Turn& turn : turns) {
      const std::string what = std::to_string(height) + " at " + std::to_string(turn.escapement);
      Surface flat(W, H), turned(turn.width, turn.height);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const uint32_t p = next() & 0xFFFFFF;
          flat.bmp.SetPixelAt(x, y, p);
          const TPoint t = turn.at(x, y);
          turned.bmp.SetPixelAt(t.X, t.Y, p);
        }
      const uint32_t colour = next() & 0xFFFFFF;
      GdiFont f = DesktopFont();
      f.height = height;
      f.weight = next() % 2 ? 700 : 400;
      f.underline = next() % 2 == 0;
      for (int k = 0; k < 3; ++k) {  // holes through the text: several visible rectangles
        const int l = int(next() % W), t = int(next() % H);
        const int r = l + 1 + int(next() % 30), b = t + 1 + int(next() % 12);
        ExcludeClipRect(flat.dc, l, t, r, b);
        const TPoint a = turn.at(l, t), c = turn.at(r - 1, b - 1);
        ExcludeClipRect(turned.dc, std::min(a.X, c.X), std::min(a.Y, c.Y), std::max(a.X, c.X) + 1,
                        std::max(a.Y, c.Y) + 1);
      }
      SelectObject(flat.dc, f);
      f.escapement = f.orientation = turn.escapement;
      SelectObject(turned.dc, f);
      SetTextColor(flat.dc, colour);
      SetTextColor(turned.dc, colour);
      TextOutA(flat.dc, Xf, Yf, text.c_str(), int(text.size()));
      TextOutA(turned.dc, turn.ref.X, turn.ref.Y, text.c_str(), int(text.size()));
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const TPoint t = turn.at(x, y);
          ASSERT_EQ(turned.bmp.PixelAt(t.X, t.Y), flat.bmp.PixelAt(x, y)) << what << " (" << x << "," << y << ")";
        }
    }
}

// ---- Odd input -----------------------------------------------------------------------------------

TEST(TextRobustness, OddRectanglesAndStrings) {
  const std::string longText(100000, 'W');
  const char withNul[] = "abc\0def";
  const TRect rects[] = {{0, 0, 0, 0},          {50, 20, 10, 5},        {-100, -100, -50, -50},
                         {500, 500, 900, 900},  {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                         {INT_MAX - 5, 0, INT_MAX, 10}, {-5, -5, 300, 300}, {10, 10, 11, 11}};
  const unsigned formats[] = {0u, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX,
                              DT_SINGLELINE | DT_BOTTOM | DT_RIGHT | DT_NOCLIP, DT_CALCRECT,
                              DT_SINGLELINE | DT_END_ELLIPSIS | DT_HIDEPREFIX | DT_NOCLIP | DT_CENTER};
  Surface s(60, 30, 0x123456);
  SetBkMode(s.dc, OPAQUE);
  for (const TRect& rect : rects)
    for (unsigned f : formats) {
      for (int len : {-1, 0, 3, 1 << 30}) {
        TRect r = rect;
        DrawTextA(s.dc, withNul, len, r, f);
        r = rect;
        DrawTextA(s.dc, nullptr, len, r, f);
      }
      TRect r = rect;
      DrawTextA(s.dc, longText.c_str(), int(longText.size()), r, f);
    }
  // An explicit length stops at a NUL byte.
  Surface a(60, 20), b(60, 20);
  TRect r1{0, 0, 60, 20}, r2 = r1;
  DrawTextA(a.dc, withNul, 7, r1, 0);
  DrawTextA(b.dc, "abc", -1, r2, 0);
  EXPECT_TRUE(a.SameAs(b));

  // Empty or off-surface output, null DCs, odd escapements.
  TRect r{0, 0, 10, 10};
  EXPECT_EQ(DrawTextA(nullptr, "x", 1, r, 0), 0);
  EXPECT_FALSE(TextOutA(nullptr, 0, 0, "x", 1));
  for (int esc : {-900, 450, 900, 1800, 2700, 3600, INT_MIN, INT_MAX}) {
    GdiFont f = DesktopFont();
    f.escapement = esc;
    f.height = esc == INT_MIN ? INT_MIN : esc == INT_MAX ? INT_MAX : -11;
    SelectObject(s.dc, f);
    for (unsigned align : {0u, unsigned(TA_BOTTOM | TA_RIGHT), unsigned(TA_BASELINE | TA_CENTER), unsigned(TA_UPDATECP)}) {
      SetTextAlign(s.dc, align);
      TextOutA(s.dc, INT_MAX, INT_MIN, "xyz", 3);
      TextOutA(s.dc, 30, 15, "xyz", 3);
      TextOutA(s.dc, -2, 3, longText.c_str(), int(longText.size()));
    }
  }
  // Inverted rectangle, clipped: nothing painted.
  Surface inv(60, 30);
  SelectObject(inv.dc, DesktopFont());
  SetBkMode(inv.dc, OPAQUE);
  TRect bad{50, 25, 5, 2};
  inv.Draw("Inverted", bad, DT_SINGLELINE);
  EXPECT_TRUE(IsRectEmpty(inv.Ink()));
}

}  // namespace
