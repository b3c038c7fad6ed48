// SPDX-License-Identifier: MIT
#include "themes/classic/ZVXClassicShared.h"

#include <algorithm>
#include <vector>

#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "themes/classic/ZVXDefaultTheme.h"

namespace zvx::classic {

void PutColor(HDC DC, int32_t X, int32_t Y, TColor C) { SetPixelV(DC, X, Y, ResolvedRGB(C)); }

// FillRectChecker is skipped for an empty rectangle, so a collapsed area draws nothing.
void Checker(HDC DC, const TRect& R, TColor C1, TColor C2) {
  if (!IsRectEmpty(R)) FillRectChecker(DC, R, C1, C2);
}

// ---- Class resources ---------------------------------------------------------------------------

void TClassResources::Acquire(bool WithDotPattern) {
  // Only a call that finds the count at zero loads anything, so its WithDotPattern decides for
  // every later holder until the count has dropped back to zero.
  if (Instances == 0) {
    GlyphList = ImageList_LoadBitmap("ZVXGLYPHS", 16, 0, 0x00FFFFFF);
    if (WithDotPattern) DotPattern = std::make_unique<Bitmap>(8, 8);
  }
  ++Instances;
}

// Pairs with Acquire, and the last holder out frees both resources. Raw pointers taken from
// GlyphList must not be kept past that point.
void TClassResources::Release() {
  // A surplus call returns here. If the count went below zero, the next Acquire would not see zero
  // and would skip the loading.
  if (Instances <= 0) return;
  if (--Instances == 0) {
    GlyphList.reset();
    DotPattern.reset();
  }
}

// Kinds without a glyph, 2 among them, give -1, so test the result before using it as an image
// index.
int MDIGlyphIndex(unsigned ButtonKind) {
  switch (ButtonKind) {
    case 0: return kGlyphClose;
    case 1: return kGlyphMinimize;
    case 3: return kGlyphRestore;
    default: return -1;
  }
}

// ---- Stripes family ----------------------------------------------------------------------------

void ChamferFrame(HDC DC, const TRect& R, int32_t CutLeft, TColor Color, int32_t CutRight) {
  const int32_t r = R.Right - 1, b = R.Bottom - 1, L = R.Left, T = R.Top;
  PolylineColor(DC,
                {{L + CutLeft, T},
                 {r - CutRight, T},
                 {r, T + CutRight},
                 {r, b - CutRight},
                 {r - CutRight, b},
                 {L + CutLeft, b},
                 {L, b - CutLeft},
                 {L, T + CutLeft},
                 {L + CutLeft, T}},
                Color);
}

// Centres a block inside R whose sides are 4n + 2: n whole steps of the dot grid plus a last dot
// two pixels wide. A width of 21 from 0 gives W4 = 16 and left = (21 - 16 - 3) / 2 = 1, so the
// block runs from 1 to 19. Division truncates towards zero, so a side of 0 to 5 still yields a
// block 2 wide, which may stick out of a tiny R.
TRect DottedBlock(const TRect& R) {
  const int64_t w = int64_t(R.Right) - R.Left, h = int64_t(R.Bottom) - R.Top;
  const int64_t W4 = ((w - 2) / 4) * 4, H4 = ((h - 2) / 4) * 4;
  const int64_t left = (int64_t(R.Left) + R.Right - W4 - 3) / 2;
  const int64_t top = (int64_t(R.Top) + R.Bottom - H4 - 3) / 2;
  // The sums above are 64-bit so that extreme coordinates cannot overflow; narrowing happens only
  // here, by clamping.
  auto c = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  return TRect{c(left), c(top), c(left + W4 + 2), c(top + H4 + 2)};
}

namespace {

void FillWithPattern(HDC DC, const TRect& Block, const Bitmap& Pattern) {
  if (IsRectEmpty(Block)) return;
  const GdiBrush brush = CreatePatternBrush(Pattern);
  TPoint old;
  // GDI tiles a pattern brush from the brush origin, not from the filled rectangle. Moving the
  // origin to the block's corner makes the first dot start there, and the old origin is put back
  // so later brushes on this DC keep their alignment.
  SetBrushOrgEx(DC, Block.Left, Block.Top, &old);
  FillRect(DC, Block, brush);
  SetBrushOrgEx(DC, old.X, old.Y, nullptr);
}

void SetPatternPixel(Bitmap& P, int x, int y, TColor C) { P.SetPixelAt(x, y, ColorRefToPixel(ResolvedRGB(C))); }

}  // namespace

// Works in two ways. With a colour, Build redraws the caller's bitmap and the block is tiled with
// it. With clNone the background stays as it is and light and dark pixels are set one by one.
void DottedFill(Canvas& Canvas, TRect R, TColor Color, int32_t Inset, Bitmap& Pattern, DotPatternBuilder Build) {
  HDC dc = Canvas.Handle();
  if (Color != clNone) {
    // The bitmap is shared scratch space: it is rebuilt on each coloured call, so it holds no
    // state that a later call may rely on.
    Build(Pattern, Color);
    FillRectColor(dc, R, Color);
  }
  // The fill above covers the whole rectangle; only the dots keep the inset.
  InflateRect(R, -Inset, -Inset);
  const TRect block = DottedBlock(R);
  if (Color != clNone) {
    FillWithPattern(dc, block, Pattern);
    return;
  }
  // Single dots, only where they can be seen.
  const TRect vis = VisibleBox(dc);
  // The block is H4 + 2 high, so H4 / 4 is the index of the last row and the loops include their
  // upper bound. An inset area 20 high gives H4 = 16 and rows = 4, hence five rows of dots.
  const int64_t H4 = ((int64_t(R.Bottom) - R.Top - 2) / 4) * 4;
  const int64_t wBlock = int64_t(block.Right) - block.Left;
  const int64_t rows = H4 / 4, cols = (wBlock - 1) / 4;
  const COLORREF light = ResolvedRGB(clBtnHighlight), dark = ResolvedRGB(clBtnShadow);
  // Starts near the first visible row instead of at 0, so a small clip in a large area stays
  // cheap. A dot's lower pixel is at offset 2 from its cell, hence the - 2; rounding down may
  // start one row early but skips no visible one.
  for (int64_t i = std::max<int64_t>(0, (int64_t(vis.Top) - block.Top - 2) / 4); i <= rows; ++i) {
    const int64_t y = int64_t(block.Top) + 4 * i;
    if (y + 1 >= vis.Bottom) break;
    for (int64_t j = std::max<int64_t>(0, (int64_t(vis.Left) - block.Left - 2) / 4); j <= cols; ++j) {
      const int64_t x = int64_t(block.Left) + 4 * j;
      if (x + 1 >= vis.Right) break;
      SetPixelV(dc, int32_t(x + 1), int32_t(y + 1), light);
      SetPixelV(dc, int32_t(x + 2), int32_t(y + 2), dark);
    }
  }
}

// Differs from DottedFill in that it tiles the whole inset area from its top left corner without
// trimming it to whole dots, so dots may be cut at the right and bottom. It has no branch for
// clNone.
void PatternFill(Canvas& Canvas, TRect R, TColor Color, int32_t Inset, Bitmap& Pattern, DotPatternBuilder Build) {
  HDC dc = Canvas.Handle();
  Build(Pattern, Color);
  FillRectColor(dc, R, Color);
  InflateRect(R, -Inset, -Inset);
  FillWithPattern(dc, R, Pattern);
}

// The grid repeats every 4 pixels, so an 8 by 8 tile holds four copies of the dot. Each is a light
// pixel with a dark one diagonally below it on the right. clNone is drawn as white.
void BuildLightDarkDots(Bitmap& P, TColor Color) {
  const TColor C = NoneAsWhite(Color);
  P.Fill(ColorRefToPixel(ResolvedRGB(C)));
  const TColor light = NearestColor(WeightMix(C, clBtnHighlight, 32));
  const TColor dark = NearestColor(WeightMix(C, clBtnShadow, 64));
  for (int cy : {0, 4})
    for (int cx : {0, 4}) {
      SetPatternPixel(P, cx, cy, light);
      SetPatternPixel(P, cx + 1, cy + 1, dark);
    }
}

// Each 4 by 4 cell gets a dark 2 by 2 square in its top left corner, with no highlight.
void BuildSquareDots(Bitmap& P, TColor Color) {
  const TColor C = NoneAsWhite(Color);
  P.Fill(ColorRefToPixel(ResolvedRGB(C)));
  const TColor dark = NearestColor(WeightMix(C, clBtnShadow, 64));
  for (int cy : {0, 4})
    for (int cx : {0, 4})
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) SetPatternPixel(P, cx + dx, cy + dy, dark);
}

// Each dot takes seven pixels of a 3 by 3 area: four shadow tones at the upper left and three
// highlights at the lower right. The other two corners and the fourth row and column keep the base
// colour, which separates the dots.
void BuildRaisedDots(Bitmap& P, TColor Color) {
  const TColor C = NoneAsWhite(Color);
  P.Fill(ColorRefToPixel(ResolvedRGB(C)));
  auto mix = [&](TColor other, int w) { return NearestColor(WeightMix(C, other, w)); };
  const TColor s128 = mix(clBtnShadow, 128), s48 = mix(clBtnShadow, 48), s96 = mix(clBtnShadow, 96),
               s8 = mix(clBtnShadow, 8), h72 = mix(clBtnHighlight, 72), h128 = mix(clBtnHighlight, 128),
               h96 = mix(clBtnHighlight, 96);
  for (int cy : {0, 4})
    for (int cx : {0, 4}) {
      SetPatternPixel(P, cx, cy, s128);
      SetPatternPixel(P, cx, cy + 1, s48);
      SetPatternPixel(P, cx + 1, cy, s96);
      SetPatternPixel(P, cx + 1, cy + 1, s8);
      SetPatternPixel(P, cx + 1, cy + 2, h72);
      SetPatternPixel(P, cx + 2, cy + 2, h128);
      SetPatternPixel(P, cx + 2, cy + 1, h96);
    }
}

// Shadow weights are read in the order (0,0), (0,1), (1,0), (1,1) and light weights in the order
// (1,2), (2,2), (2,1). The two sets differ only in that the first and last shadow weights are
// swapped.
const TDotWeights kStatusGripDot = {{16, 32, 48, 64}, {72, 128, 96}};
const TDotWeights kToolbarGripDot = {{64, 32, 48, 16}, {72, 128, 96}};

// Sets the same seven pixels as a cell of BuildRaisedDots, but straight on the DC and mixed from
// clBtnFace, whatever colour lies beneath.
void RaisedDot(HDC DC, int32_t X, int32_t Y, const TDotWeights& W) {
  auto shadow = [](int w) { return ResolvedRGB(NearestColor(WeightMix(clBtnFace, clBtnShadow, w))); };
  auto light = [](int w) { return ResolvedRGB(NearestColor(WeightMix(clBtnFace, clBtnHighlight, w))); };
  SetPixelV(DC, X, Y, shadow(W.Shadow[0]));
  SetPixelV(DC, X, Y + 1, shadow(W.Shadow[1]));
  SetPixelV(DC, X + 1, Y, shadow(W.Shadow[2]));
  SetPixelV(DC, X + 1, Y + 1, shadow(W.Shadow[3]));
  SetPixelV(DC, X + 1, Y + 2, light(W.Light[0]));
  SetPixelV(DC, X + 2, Y + 2, light(W.Light[1]));
  SetPixelV(DC, X + 2, Y + 1, light(W.Light[2]));
}

void CloseCross(HDC DC, const TRect& R, TColor Color) {
  DrawMonoPattern(DC, R, 7, 6, TZVXDefaultTheme::DockCloseBits, Color);
}

// ---- Aluminum ----------------------------------------------------------------------------------

namespace {

// Pixel offsets (dx, dy) inward from a corner and the alpha blended there.
struct CornerBlend {
  int dx, dy, alpha;
};

// Offsets count inward, so callers mirror one table onto all four corners by flipping signs. A
// radius outside 1 to 3 gives an empty list and adds no corner pixels.
const std::vector<CornerBlend>& SoftCorner(int r) {
  static const std::vector<CornerBlend> none;
  static const std::vector<CornerBlend> r1 = {{0, 0, 63}, {1, 1, 63}};
  static const std::vector<CornerBlend> r2 = {{0, 0, 31}, {1, 0, 127}, {0, 1, 127}, {1, 1, 159}};
  // The outermost pixel (0,0) is absent, so at radius 3 the background shows through there
  // untouched.
  static const std::vector<CornerBlend> r3 = {{1, 0, 47}, {0, 1, 47}, {2, 0, 143}, {0, 2, 143},
                                              {1, 1, 175}, {2, 1, 63}, {1, 2, 63}};
  switch (r) {
    case 1: return r1;
    case 2: return r2;
    case 3: return r3;
    default: return none;
  }
}

// The four edges of a frame whose corners are left open by the radii.
void SoftEdges(HDC DC, const TRect& R, int TL, int TR, int BL, int BR, COLORREF LeftTop, COLORREF RightBottom) {
  const int32_t Rr = R.Right - 1, Bb = R.Bottom - 1;
  // Each line's end is set one pixel beyond the last one wanted, because a GDI line leaves out its
  // end pixel. With a radius of 0 the edges therefore meet in a square corner.
  LineColor(DC, R.Left, Bb - BL, R.Left, R.Top + TL - 1, LeftTop);
  LineColor(DC, R.Left + TL, R.Top, Rr - TR + 1, R.Top, LeftTop);
  LineColor(DC, R.Left + BL, Bb, Rr - BR + 1, Bb, RightBottom);
  LineColor(DC, Rr, R.Top + TR, Rr, Bb - BR + 1, RightBottom);
}

}  // namespace

// Edges are solid while corner pixels are blended with what the DC already holds, so paint the
// background and fill before calling this.
void SoftCornerFrame(HDC DC, const TRect& R, int TL, int TR, int BL, int BR, TColor Color) {
  if (Color == clNone || IsRectEmpty(R)) return;
  const COLORREF c = ResolvedRGB(Color);
  SoftEdges(DC, R, TL, TR, BL, BR, c, c);
  const int32_t Rr = R.Right - 1, Bb = R.Bottom - 1;
  for (const auto& p : SoftCorner(TL)) BlendPixel(DC, R.Left + p.dx, R.Top + p.dy, c, p.alpha);
  for (const auto& p : SoftCorner(TR)) BlendPixel(DC, Rr - p.dx, R.Top + p.dy, c, p.alpha);
  for (const auto& p : SoftCorner(BL)) BlendPixel(DC, R.Left + p.dx, Bb - p.dy, c, p.alpha);
  for (const auto& p : SoftCorner(BR)) BlendPixel(DC, Rr - p.dx, Bb - p.dy, c, p.alpha);
}

// The outline is part of the polygon, hence Right - 1 and Bottom - 1. A cut of 2 at the top left
// runs from (0,2) to (2,0) and leaves the pixels (0,0), (1,0) and (0,1) as they were.
void CutCornerFill(HDC DC, const TRect& R, int TL, int TR, int BL, int BR, TColor Color) {
  if (Color == clNone || IsRectEmpty(R)) return;
  const int32_t Rr = R.Right - 1, Bb = R.Bottom - 1;
  PolygonColor(DC,
               {{R.Left + TL, R.Top},
                {Rr - TR, R.Top},
                {Rr, R.Top + TR},
                {Rr, Bb - BR},
                {Rr - BR, Bb},
                {R.Left + BL, Bb},
                {R.Left, Bb - BL},
                {R.Left, R.Top + TL},
                {R.Left + TL, R.Top}},
               Color, Color);
}

// The left and top edges are light, the right and bottom ones dark. A given Background lets corner
// pixels be computed and set outright; with clNone there is no such colour, and corner pixels that
// are drawn get blended with the DC's content. The edges come first and the corners go over them.
void SoftBevel(HDC DC, const TRect& R, int TL, int TR, int BL, int BR, TColor Light, TColor Dark,
               TColor Background) {
  if (IsRectEmpty(R) || !RectVisible(DC, R)) return;
  const COLORREF light = ResolvedRGB(Light), dark = ResolvedRGB(Dark);
  const bool hasBack = Background != clNone;
  const COLORREF back = hasBack ? ResolvedRGB(Background) : 0;
  SoftEdges(DC, R, TL, TR, BL, BR, light, dark);
  const int32_t L = R.Left, T = R.Top, Rr = R.Right - 1, Bb = R.Bottom - 1;
  // Steps of about a quarter, a half and three quarters between the two colours, for the top right
  // and bottom left corners where the light edge turns into the dark one.
  const COLORREF M1 = WeightMix(light, dark, 63), M2 = WeightMix(light, dark, 127), M3 = WeightMix(light, dark, 191);
  // GDI reads the high byte of a COLORREF as the kind of colour, so it is cleared to keep the
  // value plain RGB.
  auto set = [&](int32_t x, int32_t y, COLORREF c) { SetPixelV(DC, x, y, c & 0x00FFFFFF); };

  if (TL == 1) {
    if (hasBack) set(L, T, WeightMix(light, back, 127));
    else BlendPixel(DC, L, T, light, 63);
    // This pixel lies inside the frame, on the face and not on Background, so it is blended in
    // both cases.
    BlendPixel(DC, L + 1, T + 1, light, 63);
  } else if (TL == 2) {
    if (hasBack) {
      set(L, T, WeightMix(light, back, 31));
      set(L + 1, T, WeightMix(light, back, 175));
      set(L, T + 1, WeightMix(light, back, 175));
    } else {
      BlendPixel(DC, L, T, light, 31);
      BlendPixel(DC, L + 1, T, light, 143);
      BlendPixel(DC, L, T + 1, light, 143);
    }
    BlendPixel(DC, L + 1, T + 1, light, 207);
  }

  if (TR == 1) {
    if (hasBack) set(Rr, T, WeightMix(M2, back, 63));
    else BlendPixel(DC, Rr, T, dark, 63);
    BlendPixel(DC, Rr, T, M2, 63);
  } else if (TR == 2 && hasBack) {
    set(Rr, T, back);
    set(Rr, T + 1, WeightMix(M1, back, 127));
    set(Rr - 1, T, WeightMix(M3, back, 127));
  }

  if (BL == 1) {
    if (hasBack) set(L, Bb, WeightMix(M2, back, 63));
    else BlendPixel(DC, L, Bb, dark, 63);
    BlendPixel(DC, L, Bb, M2, 63);
  } else if (BL == 2 && hasBack) {
    set(L, Bb, back);
    set(L, Bb - 1, WeightMix(M3, back, 127));
    set(L + 1, Bb, WeightMix(M1, back, 127));
  }

  // Mirrors the top left corner, with the same weights but the dark colour.
  if (BR == 1) {
    if (hasBack) set(Rr, Bb, WeightMix(dark, back, 127));
    else BlendPixel(DC, Rr, Bb, dark, 63);
    BlendPixel(DC, Rr - 1, Bb - 1, dark, 63);
  } else if (BR == 2) {
    if (hasBack) {
      set(Rr, Bb, WeightMix(dark, back, 31));
      set(Rr - 1, Bb, WeightMix(dark, back, 175));
      set(Rr, Bb - 1, WeightMix(dark, back, 175));
    } else {
      BlendPixel(DC, Rr, Bb, dark, 31);
      BlendPixel(DC, Rr - 1, Bb, dark, 143);
      BlendPixel(DC, Rr, Bb - 1, dark, 143);
    }
    BlendPixel(DC, Rr - 1, Bb - 1, dark, 207);
  }
}

// Two gradients meet at one third of the length: from the colour shifted by 24 to the colour
// itself, then on to the colour shifted by -8.
void SheenGradient(HDC DC, const TRect& R, TColor Color, bool Vertical) {
  const TColor C = NoneAsWhite(Color);
  const TColor top = ShiftColor(C, 24), bottom = ShiftColor(C, -8);
  if (Vertical) {
    // One third of the way down: Top 10 and Bottom 40 give (40 + 20) / 3 = 20. Both gradients use
    // this value as their border, so they leave no gap.
    const int32_t T3 = int32_t((int64_t(R.Bottom) + 2 * int64_t(R.Top)) / 3);
    GradientRect(DC, TRect{R.Left, R.Top, R.Right, T3}, top, C, 1);
    GradientRect(DC, TRect{R.Left, T3, R.Right, R.Bottom}, C, bottom, 1);
  } else {
    const int32_t L3 = int32_t((int64_t(R.Right) + 2 * int64_t(R.Left)) / 3);
    GradientRect(DC, TRect{R.Left, R.Top, L3, R.Bottom}, top, C, 0);
    GradientRect(DC, TRect{L3, R.Top, R.Right, R.Bottom}, C, bottom, 0);
  }
}

// The two shifted copies go first, one pixel down right and one up left. The cross itself must
// come last, or they would cover parts of it.
void EmbossedCross(HDC DC, const TRect& R, TColor Color, bool Hot) {
  const TColor C = NoneAsWhite(Color);
  TRect Q = R;
  OffsetRect(Q, 1, 1);
  CloseCross(DC, Q, ShiftColor(C, 24));
  Q = R;
  OffsetRect(Q, -1, -1);
  CloseCross(DC, Q, ShiftColor(C, -32));
  CloseCross(DC, R, Hot ? TColor(0) : TColor(0x003F3F3F));
}

// Draws only the dots and no background, so the surface must be painted beforehand. Color should
// match that surface, since the five tones are derived from it and not from the DC.
void SunkenDotGrid(HDC DC, TRect R, TColor Color, int32_t Inset) {
  InflateRect(R, -Inset, -Inset);
  const TRect block = DottedBlock(R);
  const TColor C = NoneAsWhite(Color);
  const COLORREF D96 = ResolvedRGB(ShiftColorNearest(C, -96)), D32 = ResolvedRGB(ShiftColorNearest(C, -32)),
                 D24 = ResolvedRGB(ShiftColorNearest(C, -24)), L24 = ResolvedRGB(ShiftColorNearest(C, 24)),
                 L18 = ResolvedRGB(ShiftColorNearest(C, 18));
  // Index of the last row, included by the loop: a block 18 high gives 17 / 4 = 4, so five rows.
  const int64_t rowsQ = (int64_t(block.Bottom) - block.Top - 1) / 4;
  const int64_t colsQ = (int64_t(block.Right) - block.Left - 1) / 4;
  if (rowsQ < 0 || colsQ < 0) return;
  const TRect vis = VisibleBox(DC);
  // A dot covers three rows from y on, which sets the - 3 here and the test of y itself below. In
  // DottedFill the dot starts one pixel into its cell, so the limits there differ.
  for (int64_t i = std::max<int64_t>(0, (int64_t(vis.Top) - block.Top - 3) / 4); i <= rowsQ; ++i) {
    const int64_t y64 = int64_t(block.Top) + 4 * i;
    if (y64 >= vis.Bottom) break;
    for (int64_t j = std::max<int64_t>(0, (int64_t(vis.Left) - block.Left - 3) / 4); j <= colsQ; ++j) {
      const int64_t x64 = int64_t(block.Left) + 4 * j;
      if (x64 >= vis.Right) break;
      const int32_t x = int32_t(x64), y = int32_t(y64);
      // The darkest tone is the centre, with shade above and to the left and light below and to
      // the right, which makes the dot look pressed in.
      SetPixelV(DC, x + 1, y + 1, D96);
      SetPixelV(DC, x, y, D24);
      SetPixelV(DC, x, y + 1, D32);
      SetPixelV(DC, x + 1, y, D32);
      SetPixelV(DC, x + 2, y + 1, L24);
      SetPixelV(DC, x + 1, y + 2, L24);
      SetPixelV(DC, x + 2, y + 2, L18);
    }
  }
}

// ---- Page-scroll arrow ---------------------------------------------------------------------------

void PageScrollArrow(HDC DC, const TRect& R, int32_t ButtonType, TColor Color) {
  const int32_t M = MidX(R), N = MidY(R);
  const int32_t D = (SmallerOf(M - R.Left, N - R.Top) * 3) / 4;
  std::vector<TPoint> pts;
  switch (ButtonType) {
    case PSB_UP: {
      const int32_t Y = N + D / 2;
      pts = {{M + D, Y}, {M, Y - D}, {M - D, Y}};
      break;
    }
    case PSB_DOWN: {
      // Starting from Bottom - 1 makes this the exact mirror of the up arrow. In the 16 by 16 case
      // Y = 7 - 3 = 4 and the tip is at 10, so it covers rows 4 to 10 where the up arrow covers 5
      // to 11.
      const int32_t Y = int32_t((int64_t(R.Top) + R.Bottom - 1) / 2) - D / 2;
      pts = {{M + D, Y}, {M, Y + D}, {M - D, Y}};
      break;
    }
    case PSB_LEFT: {
      const int32_t X = M + D / 2;
      pts = {{X, N + D}, {X - D, N}, {X, N - D}};
      break;
    }
    case PSB_RIGHT: {
      // Uses Right - 1 for the same reason, mirroring the left arrow.
      const int32_t X = int32_t((int64_t(R.Left) + R.Right - 1) / 2) - D / 2;
      pts = {{X, N + D}, {X + D, N}, {X, N - D}};
      break;
    }
    default: return;
  }
  PolygonColor(DC, pts, Color, Color);
}

}  // namespace zvx::classic
