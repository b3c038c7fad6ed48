// SPDX-License-Identifier: MIT
// Edges, frame-control glyphs, the focus rectangle and small captions,
// beyond the reference cases: the glyph shapes the platform fixes, symmetry,
// XOR behaviour, clipping and odd rectangles.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "framework/platform/Gdi.h"

namespace zvx {
namespace {

constexpr uint32_t kBack = 0x00FF00;  // a colour no system colour of the classic set uses

uint32_t Sys(int index) { return ColorRefToPixel(GetSysColor(index)); }

struct Surface {
  Bitmap bmp;
  explicit Surface(int w, int h) : bmp(w, h) { bmp.Fill(kBack); }
  HDC dc() { return &bmp.GetCanvas(); }
  uint32_t At(int x, int y) const { return bmp.PixelAt(x, y) & 0xFFFFFF; }
};

// The pixels of colour `c` inside `area`, as rows of 'X' and '.'.
std::vector<std::string> Mask(const Surface& s, const TRect& area, uint32_t c) {
  std::vector<std::string> rows;
  for (int y = area.Top; y < area.Bottom; ++y) {
    std::string row;
    for (int x = area.Left; x < area.Right; ++x) row += s.At(x, y) == c ? 'X' : '.';
    rows.push_back(row);
  }
  return rows;
}

// The smallest rect holding every pixel of colour `c`.
TRect Bounds(const Surface& s, uint32_t c) {
  TRect b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < s.bmp.Height(); ++y)
    for (int x = 0; x < s.bmp.Width(); ++x)
      if (s.At(x, y) == c) {
        b.Left = std::min(b.Left, x); b.Top = std::min(b.Top, y);
        b.Right = std::max(b.Right, x + 1); b.Bottom = std::max(b.Bottom, y + 1);
      }
  return b;
}

// ---- Scroll arrows at every size ---------------------------------------------------------

// The arrow of one scroll button drawn at (2, 2) in a w x h rect, as a mask of
// button-text pixels relative to the rect.
std::vector<std::string> Arrow(int w, int h, unsigned kind, unsigned state = 0) {
  Surface s(w + 4, h + 4);
  TRect r{2, 2, 2 + w, 2 + h};
  DrawFrameControl(s.dc(), r, DFC_SCROLL, kind | state);
  return Mask(s, r, Sys(COLOR_BTNTEXT));
}

// The reference draws the four arrows as one solid triangle, turned and
// mirrored: rows 1, 3, 5, ... pixels wide about one column, a down arrow the
// up arrow mirrored in the square's first s - 1 rows, left and right arrows
// the up and down arrows with the axes swapped. Every size, square or not.
TEST(ScrollArrows, OneTriangleTurnedAndMirroredAtEverySize) {
  for (int w = 5; w <= 48; ++w)
    for (int h : {w, w + 5, w / 2 + 3}) {
      const std::string at = std::to_string(w) + "x" + std::to_string(h);
      const int s = std::min(w, h), ox = (w - s) / 2, oy = (h - s) / 2;
      const auto up = Arrow(w, h, DFCS_SCROLLUP), down = Arrow(w, h, DFCS_SCROLLDOWN);
      const auto left = Arrow(w, h, DFCS_SCROLLLEFT), right = Arrow(w, h, DFCS_SCROLLRIGHT);
      // The up arrow: consecutive rows 1, 3, 5, ... wide about one column.
      int first = -1, rows = 0, centre = -1;
      for (int y = 0; y < h; ++y) {
        const size_t lo = up[size_t(y)].find('X'), hi = up[size_t(y)].rfind('X');
        if (lo == std::string::npos) continue;
        if (first < 0) { first = y; centre = int(lo); }
        ASSERT_EQ(y, first + rows) << at << ": rows apart";
        EXPECT_EQ(int(lo), centre - rows) << at << " row " << y;
        EXPECT_EQ(int(hi), centre + rows) << at << " row " << y;
        EXPECT_EQ(up[size_t(y)].substr(lo, hi - lo + 1), std::string(hi - lo + 1, 'X')) << at;
        ++rows;
      }
      ASSERT_GE(rows, 3) << at;
      for (int y = 0; y < s - 1; ++y)
        for (int x = 0; x < s; ++x) {
          const char u = up[size_t(oy + y)][size_t(ox + x)];
          EXPECT_EQ(down[size_t(oy + s - 2 - y)][size_t(ox + x)], u) << at << " down at " << x << "," << y;
          EXPECT_EQ(left[size_t(oy + x)][size_t(ox + y)], u) << at << " left at " << y << "," << x;
          EXPECT_EQ(right[size_t(oy + x)][size_t(ox + s - 2 - y)], u) << at << " right at " << y << "," << x;
        }
      // Pushed moves the glyph one pixel right and down.
      const auto pushed = Arrow(w, h, DFCS_SCROLLUP, DFCS_PUSHED);
      for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x)
          if (up[size_t(y)][size_t(x)] == 'X') {
            EXPECT_EQ(pushed[size_t(y + 1)][size_t(x + 1)], 'X') << at;
          }
    }
}

// The size grip's stripes along the anti-diagonals of the bottom-right square
// of the rect's smaller side, from its bottom-right pixel: F face, S shadow,
// W highlight; every anti-diagonal is one colour, the rest of the rect face.
// The strings are the reference's at those sides; the rect's other side and
// the pushed state change nothing.
TEST(SizeGrip, StripesScaleWithTheSmallerSide) {
  const struct {
    int n;
    const char* stripes;
  } cases[] = {
      {10, "FSWSWSW"},
      {16, "FSSWFSSWSSW"},
      {32, "FFFSSSSWWFSSSSWWFFSSSSWW"},
      {48, "FFFFSSSSSSWWWFFFSSSSSSWWWFFSSSSSSWWW"},
      {96, "FFFFFFFFFSSSSSSSSSSSSWWWWWWFFFFFSSSSSSSSSSSSWWWWWWFFFFFFSSSSSSSSSSSSWWWWWW"},
  };
  const std::map<char, uint32_t> colour = {
      {'F', Sys(COLOR_BTNFACE)}, {'S', Sys(COLOR_BTNSHADOW)}, {'W', Sys(COLOR_BTNHIGHLIGHT)}};
  for (const auto& c : cases)
    for (const auto& [w, h, state] : {std::tuple{c.n, c.n, 0u}, std::tuple{c.n + 7, c.n, unsigned(DFCS_PUSHED)},
                                      std::tuple{c.n, c.n + 3, 0u}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      Surface s(w + 4, h + 4);
      TRect r{2, 2, 2 + w, 2 + h};
      DrawFrameControl(s.dc(), r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP | state);
      const std::string stripes = std::string(c.stripes) + std::string(size_t(2 * c.n - 1) - strlen(c.stripes), 'F');
      for (int y = 0; y < h + 4; ++y)
        for (int x = 0; x < w + 4; ++x) {
          const bool in = x >= 2 && y >= 2 && x < 2 + w && y < 2 + h;
          const int k = (1 + w - x) + (1 + h - y);  // anti-diagonal from the bottom-right pixel
          const char want = !in ? '.' : (k < 2 * c.n - 1 && x >= 2 + w - c.n && y >= 2 + h - c.n) ? stripes[size_t(k)] : 'F';
          ASSERT_EQ(s.At(x, y), want == '.' ? kBack : colour.at(want)) << x << "," << y;
        }
    }
}

// ---- Caption buttons at the preview's 16 x 14 -----------------------------------------

TEST(CaptionGlyphs, CloseIsTheClassicCrossCentredAndMovesWhenPushed) {
  const std::vector<std::string> cross = {"XX....XX", ".XX..XX.", "..XXXX..", "...XX...",
                                          "..XXXX..", ".XX..XX.", "XX....XX"};
  for (int pushed = 0; pushed < 2; ++pushed) {
    Surface s(16, 14);
    TRect r{0, 0, 16, 14};
    DrawFrameControl(s.dc(), r, DFC_CAPTION, DFCS_CAPTIONCLOSE | (pushed ? DFCS_PUSHED : 0u));
    // Centred: (16 - 8) / 2 = 4 across, (14 - 7) / 2 = 3 down; pushed one more each way.
    const int x = 4 + pushed, y = 3 + pushed;
    EXPECT_EQ(Bounds(s, Sys(COLOR_BTNTEXT)), (TRect{x, y, x + 8, y + 7})) << "pushed " << pushed;
    EXPECT_EQ(Mask(s, TRect{x, y, x + 8, y + 7}, Sys(COLOR_BTNTEXT)), cross) << "pushed " << pushed;
  }
}

TEST(CaptionGlyphs, MinimiseMaximiseRestoreShapes) {
  const uint32_t ink = Sys(COLOR_BTNTEXT);
  TRect r{0, 0, 16, 14};
  Surface max(16, 14), min(16, 14), restore(16, 14);
  DrawFrameControl(max.dc(), r, DFC_CAPTION, DFCS_CAPTIONMAX);
  DrawFrameControl(min.dc(), r, DFC_CAPTION, DFCS_CAPTIONMIN);
  DrawFrameControl(restore.dc(), r, DFC_CAPTION, DFCS_CAPTIONRESTORE);

  // Maximise: a 9 x 9 box, two-pixel top, centred.
  const TRect box = Bounds(max, ink);
  EXPECT_EQ(box, (TRect{3, 2, 12, 11}));
  const std::vector<std::string> boxRows = {"XXXXXXXXX", "XXXXXXXXX", "X.......X", "X.......X", "X.......X",
                                            "X.......X", "X.......X", "X.......X", "XXXXXXXXX"};
  EXPECT_EQ(Mask(max, box, ink), boxRows);

  // Minimise: a 6 x 2 bar, centred across, on the glyphs' bottom line.
  const TRect bar = Bounds(min, ink);
  EXPECT_EQ(bar.Right - bar.Left, 6);
  EXPECT_EQ(bar.Bottom - bar.Top, 2);
  EXPECT_EQ(bar.Left, (16 - 6) / 2);
  EXPECT_EQ(bar.Bottom, box.Bottom);
  EXPECT_EQ(Mask(min, bar, ink), (std::vector<std::string>{"XXXXXX", "XXXXXX"}));

  // Restore: two 6 x 6 boxes with two-pixel tops, the back one up and right,
  // the front one hiding what it covers; together they fill the 9 x 9 cell.
  const TRect cell = Bounds(restore, ink);
  EXPECT_EQ(cell, box);
  const std::vector<std::string> restoreRows = {"...XXXXXX", "...XXXXXX", "...X....X", "XXXXXX..X", "XXXXXX..X",
                                                "X....XXXX", "X....X...", "X....X...", "XXXXXX..."};
  EXPECT_EQ(Mask(restore, cell, ink), restoreRows);
}

TEST(CaptionGlyphs, InactiveGlyphIsEmbossedAndFrameIsKept) {
  Surface s(16, 14);
  TRect r{0, 0, 16, 14};
  DrawFrameControl(s.dc(), r, DFC_CAPTION, DFCS_CAPTIONMAX | DFCS_INACTIVE);
  EXPECT_EQ(Bounds(s, Sys(COLOR_BTNTEXT)).Left, INT_MAX);  // no black ink
  // The box in shadow, and its highlight one pixel right of its right side.
  EXPECT_EQ(s.At(3, 2), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(s.At(11, 5), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(s.At(12, 5), Sys(COLOR_BTNHIGHLIGHT));
  // The soft raised frame: highlight top-left, 3-D dark shadow bottom-right.
  EXPECT_EQ(s.At(0, 0), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(s.At(15, 13), Sys(COLOR_3DDKSHADOW));
}

TEST(CaptionGlyphs, SmallerButtonsKeepGlyphsInsideTheFrame) {
  for (unsigned kind : {DFCS_CAPTIONCLOSE, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE, DFCS_CAPTIONHELP})
    for (int size : {9, 10, 12, 13}) {
      for (unsigned pushed : {0u, unsigned(DFCS_PUSHED)}) {
        Surface s(size, size - 1);
        TRect r{0, 0, size, size - 1};
        DrawFrameControl(s.dc(), r, DFC_CAPTION, kind | pushed);
        const TRect b = Bounds(s, Sys(COLOR_BTNTEXT));
        ASSERT_NE(b.Left, INT_MAX) << "kind " << kind << " size " << size;
        EXPECT_GE(b.Left, 2);
        EXPECT_GE(b.Top, 2);
        EXPECT_LE(b.Right, size - 2);
        EXPECT_LE(b.Bottom, size - 3);
      }
    }
}

// ---- Check boxes and radio buttons ------------------------------------------------------

TEST(CheckBox, ClassicSevenBySevenMark) {
  Surface s(13, 13);
  TRect r{0, 0, 13, 13};
  DrawFrameControl(s.dc(), r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  const std::vector<std::string> mark = {"......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X...."};
  EXPECT_EQ(Bounds(s, Sys(COLOR_WINDOWTEXT)), (TRect{3, 3, 10, 10}));
  EXPECT_EQ(Mask(s, TRect{3, 3, 10, 10}, Sys(COLOR_WINDOWTEXT)), mark);
  // The sunken box frame and the window-coloured face around the mark.
  EXPECT_EQ(s.At(0, 0), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(s.At(1, 1), Sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(s.At(12, 12), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(s.At(2, 2), Sys(COLOR_WINDOW));
}

TEST(CheckBox, InactiveAndIndeterminateMarksAreGrey) {
  for (unsigned state : {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, DFCS_BUTTON3STATE | DFCS_CHECKED}) {
    Surface s(13, 13);
    TRect r{0, 0, 13, 13};
    DrawFrameControl(s.dc(), r, DFC_BUTTON, state);
    EXPECT_EQ(Bounds(s, Sys(COLOR_WINDOWTEXT)).Left, INT_MAX);
    EXPECT_EQ(s.At(9, 3), Sys(COLOR_BTNSHADOW)) << state;  // the mark's top-right pixel
  }
}

TEST(RadioButton, RingIsSymmetricWithClassicColours) {
  for (int n : {12, 13, 16, 17}) {
    for (unsigned state : {0u, unsigned(DFCS_CHECKED)}) {
      Surface s(n, n);
      TRect r{0, 0, n, n};
      DrawFrameControl(s.dc(), r, DFC_BUTTON, DFCS_BUTTONRADIO | state);
      const TRect b = Bounds(s, Sys(COLOR_BTNSHADOW));
      const int d = n - 1;  // the ring's diameter
      auto painted = [&](int x, int y) { return s.At(x, y) != kBack; };
      for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
          // The shape is symmetric about both axes; the colours about the main diagonal.
          ASSERT_EQ(painted(x, y), painted(d - 1 - x, y)) << n << " " << x << "," << y;
          ASSERT_EQ(painted(x, y), painted(x, d - 1 - y)) << n << " " << x << "," << y;
          ASSERT_EQ(s.At(x, y), s.At(y, x)) << n << " " << x << "," << y;
        }
      EXPECT_EQ(b.Top, 0);
      EXPECT_EQ(s.At(d / 2, 0), Sys(COLOR_BTNSHADOW));       // outer ring, top
      EXPECT_EQ(s.At(d / 2, d - 1), Sys(COLOR_BTNHIGHLIGHT)); // outer ring, bottom
      EXPECT_EQ(s.At(d / 2, 1), Sys(COLOR_3DDKSHADOW));      // inner ring, top
      EXPECT_EQ(s.At(d / 2, d - 2), Sys(COLOR_3DLIGHT));     // inner ring, bottom
      EXPECT_EQ(s.At(d - 1, d / 2), Sys(COLOR_BTNHIGHLIGHT)); // outer ring, right
      const uint32_t centre = s.At(d / 2, d / 2);
      EXPECT_EQ(centre, state ? Sys(COLOR_WINDOWTEXT) : Sys(COLOR_WINDOW));
      for (int i = 0; i < n; ++i) EXPECT_EQ(s.At(n - 1, i), kBack);  // nothing past the ring
    }
  }
}

// ---- The focus rectangle -------------------------------------------------------------------

TEST(FocusRect, DotsSitOnAFixedCheckerboard) {
  const TRect rects[] = {{2, 2, 12, 9}, {3, 2, 12, 9}, {2, 3, 11, 10}, {5, 5, 6, 14}, {1, 4, 15, 5}, {4, 4, 7, 7}};
  for (const TRect& r : rects) {
    Surface s(16, 16);
    s.bmp.Fill(0xFFFFFF);
    DrawFocusRect(s.dc(), r);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool border = PtInRect(r, TPoint{x, y}) &&
                            (x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1);
        const bool dot = border && (x + y) % 2 == 0;
        EXPECT_EQ(s.At(x, y), dot ? 0x000000u : 0xFFFFFFu) << r.Left << "," << r.Top << " at " << x << "," << y;
      }
  }
}

TEST(FocusRect, DrawingTwiceRestoresThePixels) {
  Surface s(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) s.bmp.SetPixelAt(x, y, uint32_t(x * 13 + y * 7) * 0x010305u & 0xFFFFFF);
  const Bitmap before = s.bmp;
  for (const TRect& r : {TRect{1, 1, 19, 19}, TRect{4, 3, 5, 17}, TRect{-5, -5, 30, 30}}) {
    DrawFocusRect(s.dc(), r);
    DrawFocusRect(s.dc(), r);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_EQ(s.bmp.PixelAt(x, y), before.PixelAt(x, y));
  }
}

// ---- Small captions ----------------------------------------------------------------------------

TEST(SmallCaption, NullTextFillsOnly) {
  struct Case { unsigned flags; int from, to; };
  const Case cases[] = {{DC_ACTIVE | DC_TEXT | DC_SMALLCAP, COLOR_ACTIVECAPTION, COLOR_ACTIVECAPTION},
                        {DC_TEXT | DC_SMALLCAP, COLOR_INACTIVECAPTION, COLOR_INACTIVECAPTION},
                        {DC_ACTIVE | DC_TEXT | DC_GRADIENT, COLOR_ACTIVECAPTION, COLOR_GRADIENTACTIVECAPTION},
                        {DC_TEXT | DC_GRADIENT, COLOR_INACTIVECAPTION, COLOR_GRADIENTINACTIVECAPTION}};
  for (const Case& c : cases) {
    Surface s(44, 20);
    DrawCaption(s.dc(), TRect{2, 2, 42, 18}, nullptr, c.flags);
    EXPECT_EQ(s.At(2, 2), Sys(c.from)) << c.flags;
    EXPECT_EQ(s.At(41, 17), Sys(c.to)) << c.flags;
    for (int x = 0; x < 44; ++x) {
      EXPECT_EQ(s.At(x, 1), kBack);
      EXPECT_EQ(s.At(x, 18), kBack);
      for (int y = 3; y < 18; ++y) ASSERT_EQ(s.At(x, y), s.At(x, 2)) << "columns are uniform";
    }
    // Each channel moves monotonically from one end colour to the other.
    for (int shift = 0; shift < 24; shift += 8)
      for (int x = 3; x < 42; ++x) {
        const int a = int(s.At(x - 1, 2) >> shift & 0xFF), b = int(s.At(x, 2) >> shift & 0xFF);
        const int dir = int(Sys(c.to) >> shift & 0xFF) - int(Sys(c.from) >> shift & 0xFF);
        EXPECT_GE((b - a) * (dir >= 0 ? 1 : -1), 0);
      }
  }
}

// ---- Odd rectangles and clipping ------------------------------------------------------------

TEST(OddRects, NothingCrashesOrLandsOutsideTheClip) {
  const TRect rects[] = {{0, 0, 0, 0},           {10, 10, 2, 2},       {5, 5, 6, 6},
                         {-20, -20, 60, 60},      {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2},
                         {INT_MIN + 1, 5, INT_MAX, 9}, {5, INT_MIN + 1, 9, INT_MAX}, {30, 30, -30, -30}};
  const TRect clip{4, 4, 20, 20};
  auto check = [&](Surface& s, const char* what, const TRect& r) {
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        if (!PtInRect(clip, TPoint{x, y})) {
          ASSERT_EQ(s.At(x, y), kBack) << what << " rect " << r.Left << "," << r.Top << "," << r.Right << ","
                                       << r.Bottom << " at " << x << "," << y;
        }
      }
  };
  for (const TRect& r : rects) {
    auto run = [&](const char* what, auto&& draw) {
      Surface s(24, 24);
      IntersectClipRect(s.dc(), clip.Left, clip.Top, clip.Right, clip.Bottom);
      TRect copy = r;
      draw(s.dc(), copy);
      check(s, what, r);
    };
    for (unsigned flags : {BF_RECT | BF_MIDDLE | BF_ADJUST, BF_RECT | BF_SOFT | BF_MIDDLE, BF_DIAGONAL_ENDTOPRIGHT | BF_MIDDLE,
                           BF_DIAGONAL_ENDBOTTOMLEFT | BF_MIDDLE | BF_ADJUST, BF_DIAGONAL | BF_MIDDLE,
                           BF_DIAGONAL_ENDTOPLEFT | BF_MIDDLE | BF_MONO, BF_DIAGONAL_ENDBOTTOMRIGHT | BF_MIDDLE | BF_FLAT})
      run("edge", [&](HDC dc, TRect& rc) { DrawEdge(dc, rc, EDGE_RAISED, flags); });
    for (unsigned state : {DFCS_BUTTONCHECK | DFCS_CHECKED, DFCS_BUTTONRADIO | DFCS_CHECKED, DFCS_BUTTONPUSH | DFCS_CHECKED,
                           DFCS_BUTTON3STATE | DFCS_CHECKED})
      run("button", [&](HDC dc, TRect& rc) { DrawFrameControl(dc, rc, DFC_BUTTON, state); });
    for (unsigned kind = 0; kind <= 4; ++kind)
      run("caption", [&](HDC dc, TRect& rc) { DrawFrameControl(dc, rc, DFC_CAPTION, kind | DFCS_INACTIVE); });
    for (unsigned kind = 0; kind <= 3; ++kind)
      run("scroll", [&](HDC dc, TRect& rc) { DrawFrameControl(dc, rc, DFC_SCROLL, kind | DFCS_PUSHED); });
    run("focus", [&](HDC dc, TRect& rc) { DrawFocusRect(dc, rc); });
    run("caption bar", [&](HDC dc, TRect& rc) { DrawCaption(dc, rc, "Caption", DC_ACTIVE | DC_TEXT | DC_GRADIENT); });
  }
}

TEST(OddRects, NullDeviceContextAndUnknownKinds) {
  TRect r{0, 0, 10, 10};
  EXPECT_FALSE(DrawEdge(nullptr, r, EDGE_RAISED, BF_RECT));
  EXPECT_FALSE(DrawFrameControl(nullptr, r, DFC_BUTTON, 0));
  EXPECT_FALSE(DrawFocusRect(nullptr, r));
  EXPECT_FALSE(DrawCaption(nullptr, r, "x", DC_TEXT));
  Surface s(10, 10);
  EXPECT_FALSE(DrawFrameControl(s.dc(), r, 77, 0));
  EXPECT_TRUE(DrawEdge(s.dc(), r, 0xFFFF, 0xFFFF));  // every bit set: no crash
}

// ---- Edges beyond the reference cases ------------------------------------------------------

TEST(Edges, AdjustMovesOnlyTheDrawnSides) {
  struct Case { unsigned edge, flags; TRect after; };
  const Case cases[] = {{EDGE_SUNKEN, BF_LEFT | BF_ADJUST, {12, 10, 30, 20}},
                        {BDR_RAISEDINNER, BF_TOP | BF_RIGHT | BF_ADJUST, {10, 11, 29, 20}},
                        {EDGE_ETCHED, BF_BOTTOMRIGHT | BF_ADJUST, {10, 10, 28, 18}},
                        {BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_ADJUST, {11, 11, 29, 19}}};
  for (const Case& c : cases) {
    Surface s(40, 30);
    TRect r{10, 10, 30, 20};
    DrawEdge(s.dc(), r, c.edge, c.flags);
    EXPECT_EQ(r, c.after) << c.flags;
  }
}

TEST(Edges, MiddleIsWindowColouredWhenMono) {
  Surface s(20, 20);
  TRect r{2, 2, 18, 18};
  DrawEdge(s.dc(), r, EDGE_SUNKEN, BF_RECT | BF_MONO | BF_MIDDLE);
  EXPECT_EQ(s.At(2, 2), Sys(COLOR_WINDOWFRAME));
  EXPECT_EQ(s.At(3, 3), Sys(COLOR_WINDOW));
  EXPECT_EQ(s.At(10, 10), Sys(COLOR_WINDOW));
}

// A diagonal edge with BF_MIDDLE fills the triangle beyond its inner line
// with the face colour for every diagonal, square or not (reference:
// rnd-edge-18 and rnd-edge-118 of our seed-20261218 sample).
TEST(Edges, DiagonalMiddleIsFilledBeyondTheInnerLine) {
  const struct {
    unsigned flags;
    TRect r;
    TPoint inside, outside;  // a middle pixel; a pixel past the middle's last row
    int colour;
  } cases[] = {
      {BF_DIAGONAL_ENDTOPLEFT | BF_MIDDLE, {3, 3, 31, 15}, {20, 8}, {20, 13}, COLOR_BTNFACE},
      {BF_DIAGONAL_ENDTOPLEFT | BF_MIDDLE | BF_MONO, {4, 1, 14, 10}, {12, 4}, {13, 8}, COLOR_WINDOW},
      {BF_DIAGONAL_ENDTOPRIGHT | BF_MIDDLE, {2, 2, 14, 14}, {12, 10}, {3, 2}, COLOR_BTNFACE},
      {BF_DIAGONAL_ENDBOTTOMLEFT | BF_MIDDLE, {2, 2, 14, 14}, {3, 4}, {13, 13}, COLOR_BTNFACE},
  };
  for (const auto& c : cases) {
    Surface s(36, 20);
    TRect r = c.r;
    DrawEdge(s.dc(), r, EDGE_BUMP, c.flags);
    EXPECT_EQ(s.At(c.inside.X, c.inside.Y), Sys(c.colour)) << c.flags << " at " << c.inside.X << "," << c.inside.Y;
    EXPECT_EQ(s.At(c.outside.X, c.outside.Y), kBack) << c.flags << " at " << c.outside.X << "," << c.outside.Y;
  }
  // The lines stay on top of the middle: the outer ring's line of a mono edge.
  Surface s(20, 14);
  TRect r{4, 1, 14, 10};
  DrawEdge(s.dc(), r, EDGE_BUMP, BF_DIAGONAL_ENDTOPLEFT | BF_MIDDLE | BF_MONO);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(s.At(4 + k, 1 + k), Sys(COLOR_WINDOWFRAME)) << k;
}

// Frame controls at states the themes do not use, as the reference draws
// them (our seed-20261218 and seed-5150 samples).
TEST(FrameControls, AdjustRectInsetsCaptionAndScrollButtonsOnly) {
  const struct {
    unsigned type, state;
    TRect r, after;
  } cases[] = {
      {DFC_CAPTION, DFCS_CAPTIONRESTORE | DFCS_MONO, {3, 4, 14, 29}, {5, 6, 12, 27}},
      {DFC_CAPTION, DFCS_CAPTIONMAX | DFCS_CHECKED | DFCS_PUSHED, {4, 1, 31, 28}, {6, 3, 29, 26}},
      {DFC_SCROLL, DFCS_SCROLLUP, {2, 3, 11, 12}, {4, 5, 9, 10}},
      {DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_HOT, {4, 3, 9, 8}, {6, 5, 7, 6}},
      {DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED | DFCS_FLAT, {2, 3, 3, 4}, {4, 5, 1, 2}},
      {DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED, {2, 3, 24, 25}, {4, 5, 22, 23}},
      {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_PUSHED, {4, 3, 15, 14}, {4, 3, 15, 14}},
      {DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_PUSHED | DFCS_MONO, {1, 2, 11, 12}, {1, 2, 11, 12}},
      {DFC_SCROLL, DFCS_SCROLLSIZEGRIP | DFCS_FLAT, {3, 1, 7, 2}, {3, 1, 7, 2}},
  };
  for (const auto& c : cases) {
    Surface s(40, 40);
    TRect r = c.r;
    DrawFrameControl(s.dc(), r, c.type, c.state | DFCS_ADJUSTRECT);
    EXPECT_EQ(r, c.after) << c.type << " " << c.state;
  }
}

TEST(FrameControls, CheckedHotAndTransparentFrames) {
  // A checked scroll button is sunken and soft with the half-tone face; its
  // arrow does not move (rnd-up-checked-10x10).
  {
    Surface s(14, 16);
    TRect r{1, 3, 11, 13};
    DrawFrameControl(s.dc(), r, DFC_SCROLL, DFCS_SCROLLUP | DFCS_CHECKED);
    EXPECT_EQ(s.At(1, 3), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(s.At(2, 4), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(s.At(10, 12), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(s.At(9, 11), Sys(COLOR_3DLIGHT));
    EXPECT_EQ(s.At(3, 5), Sys(COLOR_BTNFACE));
    EXPECT_EQ(s.At(4, 5), Sys(COLOR_BTNHIGHLIGHT));
  }
  // A hot scroll button has the soft raised frame (rnd-combobox-hot-19x19).
  {
    Surface s(24, 24);
    TRect r{2, 4, 21, 23};
    DrawFrameControl(s.dc(), r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_HOT);
    EXPECT_EQ(s.At(2, 4), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(s.At(3, 5), Sys(COLOR_3DLIGHT));
    EXPECT_EQ(s.At(20, 22), Sys(COLOR_3DDKSHADOW));
  }
  // A transparent push button draws its frame and leaves the face alone
  // (rnd-push-transparent-12x8), checked or not.
  for (unsigned extra : {0u, unsigned(DFCS_CHECKED)}) {
    Surface s(16, 12);
    TRect r{2, 3, 14, 11};
    DrawFrameControl(s.dc(), r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_TRANSPARENT | extra);
    EXPECT_EQ(s.At(2, 3), Sys(extra ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT));
    for (int y = 5; y < 9; ++y)
      for (int x = 4; x < 12; ++x) EXPECT_EQ(s.At(x, y), kBack) << x << "," << y;
  }
}

// Check boxes grow their two rings with the box: 2 pixels each at 24 and 27,
// 3 at 40, 1 up to 19 (the reference's sizes); a ring's upper-left colour
// stops short of the lower-right bands (rnd-3state-inactive+adjustrect-27x27).
TEST(FrameControls, LargeCheckBoxesHaveThickRings) {
  for (const auto& [n, k] : {std::pair{13, 1}, {19, 1}, {24, 2}, {27, 2}, {40, 3}}) {
    Surface s(n + 4, n + 4);
    TRect r{1, 1, 1 + n, 1 + n};
    DrawFrameControl(s.dc(), r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE);
    const int mid = 1 + n / 2;
    for (int i = 0; i < k; ++i) {
      EXPECT_EQ(s.At(mid, 1 + i), Sys(COLOR_BTNSHADOW)) << n << " ring 1 row " << i;
      EXPECT_EQ(s.At(mid, 1 + k + i), Sys(COLOR_3DDKSHADOW)) << n << " ring 2 row " << i;
      EXPECT_EQ(s.At(n - i, mid), Sys(COLOR_BTNHIGHLIGHT)) << n << " ring 1 column " << i;
      EXPECT_EQ(s.At(n - k - i, mid), Sys(COLOR_3DLIGHT)) << n << " ring 2 column " << i;
      EXPECT_EQ(s.At(n - i, 1), Sys(COLOR_BTNHIGHLIGHT)) << n << " top-right corner " << i;
    }
    EXPECT_EQ(s.At(mid, 1 + 2 * k), Sys(COLOR_BTNFACE)) << n;
  }
}

}  // namespace
}  // namespace zvx
