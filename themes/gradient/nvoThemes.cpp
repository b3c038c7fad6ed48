// SPDX-License-Identifier: MIT
#include "themes/gradient/nvoThemes.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/ZVXPaint.h"
#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// Keeps drawing inside R for the life of the object; the DC is restored.
class TClipTo {
 public:
  TClipTo(Canvas& Canvas, const TRect& R) : dc_(Canvas.Handle()) {
    // The state is saved before the clip is narrowed, so RestoreDC brings back the caller's clip
    // region along with the other DC state.
    saved_ = SaveDC(dc_);
    IntersectClipRect(dc_, R.Left, R.Top, R.Right, R.Bottom);
  }
  ~TClipTo() { RestoreDC(dc_, saved_); }
  // A copy would restore the same saved state a second time, so copying is ruled out.
  TClipTo(const TClipTo&) = delete;
  TClipTo& operator=(const TClipTo&) = delete;

 private:
  HDC dc_;
  int saved_ = 0;
};

// The source index under destination index I when S pixels are stretched
// over D (the platform's nearest-neighbour rule: the source pixel under the
// destination pixel's centre, the lower one on a tie).
int64_t StretchIndex(int64_t I, int64_t S, int64_t D) {
  // This is the centre (2I + 1) * S / 2D rounded up, less one, in whole numbers. Stretching 4
  // pixels over 5 gives the sources 0, 1, 1, 2, 3; index 2 has its centre exactly on 2 and takes
  // the lower pixel, 1.
  const int64_t num = (2 * I + 1) * S, den = 2 * D;
  return (num + den - 1) / den - 1;
}

// The overshoot colour of a glass gradient: Color1 pushed beyond itself
// away from Color2 (c2 + (c1 - c2) * 15 div 9, clamped).
TRGB Overshoot(const TRGB& C1, const TRGB& C2) {
  // With Color1 at 100 and Color2 at 190 a channel becomes 190 - 150 = 40; with 200 and 110 it
  // would be 260 and is clamped to 255.
  return TRGB{int(ClampChannel(C2.R + (int64_t(C1.R - C2.R) * 15) / 9)),
              int(ClampChannel(C2.G + (int64_t(C1.G - C2.G) * 15) / 9)),
              int(ClampChannel(C2.B + (int64_t(C1.B - C2.B) * 15) / 9))};
}

}  // namespace

// ---- Frames with cut corners ------------------------------------------------------------

std::vector<TPoint> CutCornerPoints(const TRect& R, int LeftCut, int RightCut) {
  // Right and Bottom are exclusive, so X and Y are the last column and row inside R. A 10 x 10
  // rectangle at the origin with cuts of 2 runs (2,0), (7,0), (9,2), (9,7), (7,9), (2,9), (0,7),
  // (0,2) and back to (2,0).
  const int L = R.Left, T = R.Top, X = R.Right - 1, Y = R.Bottom - 1, a = LeftCut, b = RightCut;
  return {{L + a, T}, {X - b, T}, {X, T + b}, {X, Y - b}, {X - b, Y},
          {L + a, Y}, {L, Y - a}, {L, T + a}, {L + a, T}};
}

void CutCornerOutline(Canvas& Canvas, const TRect& R, int LeftCut, int RightCut) {
  if (!HasArea(R)) return;
  // Cuts larger than the rectangle put points outside it; the clip keeps those lines from showing.
  TClipTo clip(Canvas, R);
  Canvas.Polyline(CutCornerPoints(R, LeftCut, RightCut));
}

namespace {

// Steps shared by both round frames: the outline and the shadow.
void FrameAndShadow(Canvas& Canvas, const TRect& R, int a, int b, TColor FrameColor, TColor ShadowColor) {
  const int L = R.Left, T = R.Top, X = R.Right - 1, Y = R.Bottom - 1;
  Canvas.Pen.Color = FrameColor;
  Canvas.Polyline(CutCornerPoints(R, a, b));
  // The shadow goes over the finished frame, so it must come second. Its last point lies one pixel
  // left of the bottom edge's start because a polyline leaves its end point undrawn.
  if (ShadowColor != clNone) {
    Canvas.Pen.Color = ShadowColor;
    Canvas.Polyline({{X, T + b}, {X, Y - b}, {X - b, Y}, {L + a - 1, Y}});
  }
}

void RightCorners(Canvas& Canvas, const TRect& R, int b) {
  const int T = R.Top, X = R.Right - 1, Y = R.Bottom - 1;
  // The line runs one pixel to the right of the diagonal. With b = 2 and X = 9 it starts at (8, T)
  // and covers (9, T + 1); its end at X + 1 falls outside R and is clipped. The outermost corner
  // pixel is touched only for a cut of 1.
  PenLine(Canvas, X + 1 - b, T, X + 1, T + b);
  PenLine(Canvas, X + 1 - b, Y, X + 1, Y - b);
}

void LeftCorners(Canvas& Canvas, const TRect& R, int a) {
  const int L = R.Left, T = R.Top, Y = R.Bottom - 1;
  // Mirror image of the right corners: with a = 2 and L = 0 the upper line covers (1, T) and (0, T
  // + 1).
  PenLine(Canvas, L - 1 + a, T, L - 1, T + a);
  PenLine(Canvas, L - 1 + a, Y, L - 1, Y - a);
}

}  // namespace

void RoundFrame(Canvas& Canvas, const TRect& R, int LeftCut, int RightCut, TColor FrameColor, TColor ShadowColor,
                TColor CornerColor) {
  if (!HasArea(R)) return;
  // The pen colour belongs to the canvas object, so it is put back by hand after the clip object
  // has restored the DC.
  const TColor oldPen = Canvas.Pen.Color;
  {
    TClipTo clip(Canvas, R);
    FrameAndShadow(Canvas, R, LeftCut, RightCut, FrameColor, ShadowColor);
    Canvas.Pen.Color = CornerColor;
    if (RightCut > 0) RightCorners(Canvas, R, RightCut);
    if (LeftCut > 0) LeftCorners(Canvas, R, LeftCut);
  }
  Canvas.Pen.Color = oldPen;
}

void RoundFrameSoft(Canvas& Canvas, const TRect& R, int LeftCut, int RightCut, TColor FrameColor,
                    TColor ShadowColor) {
  if (!HasArea(R)) return;
  const TColor oldPen = Canvas.Pen.Color;
  {
    TClipTo clip(Canvas, R);
    FrameAndShadow(Canvas, R, LeftCut, RightCut, FrameColor, ShadowColor);
    // A pixel that cannot be read (outside the visible area) gives no corner.
    const COLORREF topLeft = GetPixel(Canvas.Handle(), R.Left, R.Top);
    bool penValid = topLeft != CLR_INVALID;
    if (penValid) Canvas.Pen.Color = PercentMix(topLeft, FrameColor, 60);
    if (LeftCut > 0 && penValid) LeftCorners(Canvas, R, LeftCut);
    // Without a shadow the right corners reuse the blend from the top-left pixel, and are skipped
    // too if that pixel could not be read.
    if (ShadowColor != clNone) {
      const COLORREF bottomRight = GetPixel(Canvas.Handle(), R.Right - 1, R.Bottom - 1);
      penValid = bottomRight != CLR_INVALID;
      if (penValid) Canvas.Pen.Color = PercentMix(bottomRight, ShadowColor, 60);
    }
    if (RightCut > 0 && penValid) RightCorners(Canvas, R, RightCut);
  }
  Canvas.Pen.Color = oldPen;
}

// ---- Glass gradient -------------------------------------------------------------------------

TColor GlassGradientColor(TColor Color1, TColor Color2, bool Vertical, int64_t I, int64_t H) {
  const TRGB C1 = SplitColor(Color1), C2 = SplitColor(Color2);
  const int64_t Half = H / 2;
  if (I < Half) return Ramp(C2, C1, I, Half);
  TRGB X = Overshoot(C1, C2);
  // The red channel alone decides: if Color1 has more red than Color2 there is no overshoot, and
  // the second half is flat Color1.
  if (C1.R > C2.R) X = C1;
  // Stops a zero length before it becomes the divisor below.
  if (H <= 0) return MakeColor(C1.R, C1.G, C1.B);
  return Vertical ? Ramp(X, C1, I, H) : Ramp(C1, X, I, H);
}

void GlassGradientFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2, bool Vertical,
                       Bitmap& Scratch) {
  if (!HasArea(R)) return;
  const int64_t W = int64_t(R.Right) - R.Left, Hgt = int64_t(R.Bottom) - R.Top;
  const int64_t E = Vertical ? Hgt : W;
  if (E == 1) {  // no gradient fits in one pixel: the fill colour alone
    const GdiBrush brush = CreateSolidBrush(ColorToRGB(Color1));
    FillRect(Canvas.Handle(), R, brush);
    DeleteObject(brush);
    return;
  }
  const int64_t H = E - 1;
  if (W <= Bitmap::kMaxSide && Hgt <= Bitmap::kMaxSide) {
    Scratch.SetPixelFormat(TPixelFormat::pf24bit);
    // The bitmap is one pixel thick, since the colour varies along one axis, and the stretch
    // spreads it across R. Its H pixels cover H + 1 bands, so one colour is repeated. Whatever
    // size, format and content Scratch had before is lost.
    Scratch.SetSize(Vertical ? 1 : int(H), Vertical ? int(H) : 1);
    for (int64_t i = 0; i < H; ++i) {
      const uint32_t px = ColorRefToPixel(GlassGradientColor(Color1, Color2, Vertical, i, H));
      Scratch.SetPixelAt(Vertical ? 0 : int(i), Vertical ? int(i) : 0, px);
    }
    Canvas.StretchDraw(R, Scratch);
    return;
  }
  // Too large for a bitmap: the visible bands get the colour the stretch
  // would give them.
  int64_t first, last;
  if (!VisibleBands(Canvas, Vertical ? R.Top : R.Left, E, Vertical, first, last)) return;
  for (int64_t k = first; k < last; ++k)
    FillBand(Canvas, R, k, Vertical, GlassGradientColor(Color1, Color2, Vertical, StretchIndex(k, H, E), H));
}

// ---- Radio-button fills -------------------------------------------------------------------

int RadioRowOffset(int64_t Row, int64_t Height) {
  const int64_t last = int64_t(kRadioRowOffsets.size()) - 1;
  if (Row < 0 || Row >= Height) return 0;
  // Up to 11 rows, Row is within the table because it is below Height.
  if (Height <= last + 1) return kRadioRowOffsets[size_t(Row)];
  if (Row <= 2) return kRadioRowOffsets[size_t(Row)];
  // A taller box maps its end rows to the table's end: with 13 rows, row 12 reads entry 10 and is
  // cut by 3, row 10 reads entry 8 and is cut by 1, and rows 3 to 9 are full width.
  const int64_t fromEnd = Height - 1 - Row;
  if (fromEnd <= 2) return kRadioRowOffsets[size_t(last - fromEnd)];
  return 0;
}

void RadioGradientFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2, bool Glass) {
  if (!HasArea(R)) return;
  const int64_t N = int64_t(R.Bottom) - R.Top, H = N - 1;
  const TRGB C1 = SplitColor(Color1), C2 = SplitColor(Color2);
  TRGB X = Overshoot(C1, C2);
  // Same red-channel rule as in GlassGradientColor, so both glass fills choose the overshoot
  // alike.
  if (C2.R < C1.R) X = C1;
  const int64_t Half = H / 2;
  int64_t first, last;
  if (!VisibleBands(Canvas, R.Top, N, true, first, last)) return;
  for (int64_t i = first; i < last; ++i) {
    TColor c;
    // One row makes H zero, so this case has to come before the ramps that divide by H. From two
    // rows on the last row has i = H and is exactly Color1 in both styles.
    if (N == 1)
      c = MakeColor(C1.R, C1.G, C1.B);  // one row: the fill colour
    else if (!Glass)
      c = Ramp(C1, C2, H - i, H);  // distance from the bottom row
    else if (i < Half)
      c = Ramp(C2, C1, i, Half);
    else
      c = Ramp(X, C1, i, H);
    const int off = RadioRowOffset(i, N);
    // A row no wider than twice its offset is dropped by FillRow: 6 pixels with offset 3 leave
    // nothing.
    FillRow(Canvas, R.Left + off, int64_t(R.Top) + i, R.Right - off, c);
  }
}

// ---- One-colour glyphs --------------------------------------------------------------------------

void DrawGlyphBits(Canvas& Canvas, int X, int Y, int Width, int Height, const TGlyphBits& Bits, TColor Color,
                   const TRect* Bounds) {
  if (Color == clNone) return;
  // The pattern holds eight rows of eight bits, so the clamp keeps the row index and the bit shift
  // within it.
  Width = std::clamp(Width, 0, 8);
  Height = std::clamp(Height, 0, 8);
  if (Width == 0 || Height == 0) return;
  if (Bounds && !HasArea(*Bounds)) return;
  Bitmap mono(Width, Height);
  mono.SetMonochrome(true);
  // Bit 7 is column 0: the row 0x66 sets columns 1, 2, 5 and 6.
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      if (Bits[size_t(y)] & (0x80u >> x)) mono.SetPixelAt(x, y, 0xFFFFFF);
  HDC dc = Canvas.Handle();
  const int saved = SaveDC(dc);
  if (Bounds) IntersectClipRect(dc, Bounds->Left, Bounds->Top, Bounds->Right, Bounds->Bottom);
  // A monochrome source is expanded with the text colour for 0 bits and the background colour for
  // 1 bits. Black and white turn these into all-zero and all-one masks, which the raster operation
  // needs to choose between surface and brush; other colours would mix the two.
  SetTextColor(dc, 0x000000);
  SetBkColor(dc, 0xFFFFFF);
  const GdiBrush brush = CreateSolidBrush(ColorToRGB(Color));
  SelectObject(dc, brush);
  BitBlt(dc, X, Y, Width, Height, &mono.GetCanvas(), 0, 0, ROP_DSPDxax);
  // Restoring first deselects the brush; a brush still selected into a DC must not be deleted.
  RestoreDC(dc, saved);
  DeleteObject(brush);
}

void DrawCloseGlyph(Canvas& Canvas, const TRect& R, TColor Color) {
  // For a 16 x 15 rectangle at the origin the glyph lands at (4, 4), which leaves four pixels free
  // on every side.
  DrawGlyphBits(Canvas, (R.Left + R.Right - 7) / 2, (R.Top + R.Bottom - 7) / 2, 8, 7, kCloseCrossBits, Color, &R);
}

void DrawChevronGlyph(Canvas& Canvas, const TRect& ARect, bool Vertical, TColor Color) {
  if (Vertical)
    DrawGlyphBits(Canvas, ARect.Right - 9, ARect.Top + 2, 5, 8, kChevronVertBits, Color, &ARect);
  else
    DrawGlyphBits(Canvas, ARect.Left + 2, ARect.Top + 4, 8, 5, kChevronHorzBits, Color, &ARect);
}

// ---- Striped highlight --------------------------------------------------------------------------

void StripedFill(Canvas& Canvas, const TRect& ARect, const TRect& ClipRect, TColor AColor, const TStripeStyle& Style) {
  TRect P;
  if (!IntersectRect(P, ARect, ClipRect)) return;
  HDC dc = Canvas.Handle();
  if (!RectVisible(dc, P)) return;
  const int L = ColorLuma(AColor);
  // Darker colours get a stronger lift: at luma 100 with the default style the light line is
  // shifted by 100 / 20 + 8 = 13, from luma 200 up by 8.
  const TColor Light = NearestColor(ShiftColor(AColor, L < 200 ? (200 - L) / 20 + Style.LightShift : Style.LightShift));
  const TColor Dark = NearestColor(ShiftColor(AColor, Style.DarkShift));
  FillRectColor(dc, P, AColor);
  // Only the stripe rows inside P that can show are drawn; the pattern stays
  // anchored at ARect.Top.
  TRect box;
  GetClipBox(dc, &box);
  const int64_t lo = std::max<int64_t>(P.Top, box.Top), hi = std::min<int64_t>(P.Bottom, box.Bottom);
  if (lo >= hi) return;
  // A period of 0 would divide by zero below and a negative one would never advance the loop.
  const int64_t period = std::max(Style.Period, 1);
  // Steps back to the stripe row at or above lo, then one period more, so that a light line is
  // still drawn when its dark line lies above the visible part. With ARect.Top = 10, Period 3 and
  // lo = 15 the start is 10, and the line helper discards rows 10 to 14. P lies inside ARect, so
  // the remainder is not negative.
  const int64_t start = lo - ((lo - ARect.Top) % period) - period;
  auto line = [&](int64_t y, TColor c) {
    if (y >= lo && y < hi) LineColor(dc, P.Left, int(y), P.Right, int(y), c);
  };
  for (int64_t y = start; y < hi; y += period) {
    line(y, Dark);
    if (Style.LightRow >= 0) line(y + Style.LightRow, Light);
  }
}

// ---- Grip dots -------------------------------------------------------------------------------

void DrawGripDot(Canvas& Canvas, int X, int Y, TColor Face, TColor Dark, TColor Light, bool SizeGrip) {
  // Larger weights move further from Face. The two arrangements differ just in swapping the
  // weights 16 and 64 between the corner and the centre; the top-right and bottom-left pixels are
  // left as they were.
  auto mix = [&](int n) { return WeightMixNearest(Face, Dark, n); };
  auto light = [&](int n) { return WeightMixNearest(Face, Light, n); };
  Canvas.SetPixel(X, Y, mix(SizeGrip ? 16 : 64));
  Canvas.SetPixel(X + 1, Y, mix(48));
  Canvas.SetPixel(X, Y + 1, mix(32));
  Canvas.SetPixel(X + 1, Y + 1, mix(SizeGrip ? 64 : 16));
  Canvas.SetPixel(X + 1, Y + 2, light(72));
  Canvas.SetPixel(X + 2, Y + 1, light(96));
  Canvas.SetPixel(X + 2, Y + 2, light(128));
}

// ---- Check and radio shapes -----------------------------------------------------------------

std::vector<TPoint> MenuCheckMarkPoints(int CX, int CY) {
  // The path goes along the upper edge of the tick and returns one pixel lower, which makes the
  // stroke two pixels thick. Around (10, 10) it runs from (6,9) through (8,11) to (12,7), then
  // back via (12,8), (8,12) and (6,10).
  return {{CX - 4, CY - 1}, {CX - 2, CY + 1}, {CX + 2, CY - 3}, {CX + 2, CY - 2},
          {CX - 2, CY + 2}, {CX - 4, CY},     {CX - 4, CY - 1}};
}

std::vector<TPoint> CheckBoxMarkPoints(const TRect& Q) {
  // The mark spans x - 2 to x + 4, so x sits one pixel left of the centre to balance it. In a 13 x
  // 13 box at the origin x is 5 and cy is 6, and the mark covers columns 3 to 9, with three free
  // on either side.
  const int x = (Q.Left + Q.Right) / 2 - 1, cy = (Q.Top + Q.Bottom) / 2;
  return {{x - 2, cy + 1}, {x, cy + 3}, {x + 4, cy - 1}, {x + 4, cy - 3}, {x, cy + 1}, {x - 2, cy - 1}, {x - 2, cy + 1}};
}

std::vector<TPoint> RadioOutlinePoints(int X0, int Y0) {
  static constexpr int kPts[][2] = {{0, 8},   {0, 4},   {1, 3},   {1, 2},   {2, 1},   {3, 1},  {4, 0},  {8, 0},
                                    {9, 1},   {10, 1},  {11, 2},  {11, 3},  {12, 4},  {12, 8}, {11, 9}, {11, 10},
                                    {10, 11}, {9, 11},  {8, 12},  {4, 12},  {3, 11},  {2, 11}, {1, 10}, {1, 9}};
  std::vector<TPoint> pts;
  pts.reserve(std::size(kPts));
  // The first point is not repeated at the end, so the drawing call has to close the shape itself.
  for (const auto& p : kPts) pts.push_back({X0 + p[0], Y0 + p[1]});
  return pts;
}

// ---- Page-scroll arrows and grey caption bars ----------------------------------------------------

void DrawPageScrollArrow(Canvas& Canvas, const TRect& R, int32_t ButtonType, TColor Color) {
  const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
  // The arrow is s deep and 2 * s across its base. A 16 x 16 button at the origin has s = 8 * 3 /
  // 4 = 6, and its up arrow has the base on row 11 and the tip on row 5.
  const int s = (SmallerOf(cx - R.Left, cy - R.Top) * 3) / 4;
  std::vector<TPoint> pts;
  switch (ButtonType) {
    case PSB_UP: {
      const int y = cy + s / 2;
      pts = {{cx + s, y}, {cx, y - s}, {cx - s, y}};
      break;
    }
    case PSB_DOWN: {
      // The extra -1 makes this the exact mirror of the up arrow: in the 16-pixel button the base
      // is on row 4 and the tip on row 10. The right arrow mirrors the left one in the same way.
      const int y = (R.Top + R.Bottom - 1) / 2 - s / 2;
      pts = {{cx + s, y}, {cx, y + s}, {cx - s, y}};
      break;
    }
    case PSB_LEFT: {
      const int x = cx + s / 2;
      pts = {{x, cy + s}, {x - s, cy}, {x, cy - s}};
      break;
    }
    case PSB_RIGHT: {
      const int x = (R.Left + R.Right - 1) / 2 - s / 2;
      pts = {{x, cy + s}, {x + s, cy}, {x, cy - s}};
      break;
    }
    default:
      // Leaves before the pen and brush are touched.
      return;
  }
  // The pen and brush are not restored: the canvas keeps this colour and style after the call.
  Canvas.Pen.Color = Color;
  Canvas.Pen.Style = psSolid;
  // Removes a pattern bitmap so that the solid colour fills the arrow.
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = bsSolid;
  Canvas.Polygon(pts);
}

void GreyCaptionBar(Canvas& Canvas, const TRect& Bar, bool Vertical, TColor LineColor, int LineLead) {
  if (!HasArea(Bar)) return;
  TwoColorGradientFill(Canvas, Bar, 0x00D0D0D0, 0x00F0F0F0, Vertical);
  HDC dc = Canvas.Handle();
  auto lead = [LineLead](int32_t Edge) {
    // The subtraction is done in 64 bits and clamped, so an edge near the coordinate limit does
    // not wrap around.
    return int(std::clamp<int64_t>(int64_t(Edge) - LineLead, INT32_MIN, INT32_MAX));
  };
  // The line is drawn after the gradient, which would otherwise cover it. The zvx:: prefix is
  // required because the parameter LineColor hides the function of that name.
  if (Vertical)
    zvx::LineColor(dc, lead(Bar.Left), Bar.Bottom - 1, Bar.Right, Bar.Bottom - 1, LineColor);
  else
    zvx::LineColor(dc, Bar.Right - 1, lead(Bar.Top), Bar.Right - 1, Bar.Bottom, LineColor);
}

}  // namespace zvx
