// SPDX-License-Identifier: MIT
// Colour arithmetic, drawing helpers and the geometry and alpha of popup
// shadows. The integer arithmetic here, rounding included, defines the
// themes' palettes: change it only with the worked values in the tests.
#include "framework/ZVXUtils.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

#include "framework/ZVXThemes.h"
#include "framework/platform/PixelRows.h"

namespace zvx {

// Colours are resolved to plain BGR values, then mixed, shifted, measured or matched to a palette,
// and the drawing routines build on the results. Solid fills, gradients and textures write pixel
// rows straight into the surface behind the device context, cut to its visible rectangles; lines,
// text and masks go through GDI-style calls. The image routines compose in per-thread scratch
// bitmaps that later calls overwrite, so their contents never outlive one call. Colour ramps and
// texture strips are kept in small per-thread ring caches. Popup shadows take two steps: bands are
// placed around the two rectangles, then a band's alpha is filled in.
void AssertionFailure() { throw EAssertionFailed(); }

namespace {

// A colour as RGB (0x00BBGGRR): system colours resolved, the top byte
// dropped (clNone thus reads as white).
inline COLORREF Rgb(TColor c) {
  return (c & clSystemColor) ? (GetSysColor(int(c & 0xFF)) & 0xFFFFFF) : (c & 0xFFFFFF);
}

inline int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

inline uint32_t Pack(int r, int g, int b) { return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16); }

// Pixel channels of 0x00RRGGBB.
inline int PR(uint32_t p) { return int((p >> 16) & 0xFF); }
inline int PG(uint32_t p) { return int((p >> 8) & 0xFF); }
inline int PB(uint32_t p) { return int(p & 0xFF); }
inline uint32_t Pixel(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

// The axes of the scaled RGB space of ColorDistance and EnsureContrast.
constexpr float kR = 0.764706f, kG = 1.52941f, kB = 0.254902f;
// Each side is 255 times its axis scale, for example 255 x 0.764706 = 195, so white lies about 441
// from black.
constexpr float kBoxR = 195.0f, kBoxG = 390.0f, kBoxB = 65.0f;

}  // namespace

// ---- Colour arithmetic ---------------------------------------------------------------

TColor WeightMix(TColor C1, TColor C2, int W) {
  // W is the weight of C1 and 255 - W that of C2. The check also protects the XOR below, which
  // equals 255 - W only for 0..255.
  if (W < 0 || W > 255) AssertionFailure();
  const uint32_t a = Rgb(C1), b = Rgb(C2);
  const uint32_t w1 = uint32_t(W), w2 = uint32_t(W) ^ 0xFFu;
  // Red and blue in one lane pair, green in another; no lane overflows
  // because each lane sum is at most 255 x 255.
  const uint32_t rb = (((a & 0x00FF00FFu) * w1 + (b & 0x00FF00FFu) * w2) & 0xFF00FF00u);
  const uint32_t g = (((a & 0x0000FF00u) * w1 + (b & 0x0000FF00u) * w2) & 0x00FF0000u);
  // The masks have already dropped the fractions, so the shift divides every lane by 256 without
  // leaking into its neighbour. The weights add up to 255, not 256, so even white mixed with white
  // gives 65025 >> 8 = 254.
  return (rb | g) >> 8;
}

TColor WeightMixNearest(TColor C1, TColor C2, int W) { return NearestColor(WeightMix(C1, C2, W)); }

TColor ShiftColor(TColor C, int Delta) {
  const COLORREF c = Rgb(C);
  // The sum is made in 64 bits so that a Delta near the int limits clamps instead of overflowing.
  // Clamping loses information: 240 shifted by 32 gives 255, and shifting back gives 223.
  const int64_t d = Delta;
  auto ch = [d](int v) { return int(std::clamp<int64_t>(v + d, 0, 255)); };
  return Pack(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

TColor ShiftColorNearest(TColor C, int Delta) { return NearestColor(ShiftColor(C, Delta)); }

int ColorLuma(TColor C) {
  const COLORREF c = Rgb(C);
  // The weights add up to 256, so white gives exactly 255 and the result stays in 0..255.
  return (76 * GetRValue(c) + 150 * GetGValue(c) + 30 * GetBValue(c)) >> 8;
}

bool LumaBelow(TColor C, int Threshold) {
  const COLORREF c = Rgb(C);
  // Gives the same answer as ColorLuma(C) < Threshold, because the truncated luma is below a whole
  // number exactly when the full sum is below 256 times it. The 64-bit product accepts any
  // Threshold.
  return int64_t(76 * GetRValue(c) + 150 * GetGValue(c) + 30 * GetBValue(c)) < int64_t(Threshold) * 256;
}

TColor PercentMix(TColor C1, TColor C2, int W) {
  const COLORREF a = Rgb(C1), b = Rgb(C2);
  // W below 100 is a percentage of C1, and from 100 up it is thousandths. So 99 means 99 % but 100
  // means 10 %, and all of C1 takes W = 1000. With channels 200 and 100, W = 50 gives 15050 / 100
  // = 150 and W = 100 gives 110500 / 1000 = 110.
  const int64_t D = W < 100 ? 100 : 1000, w = W;
  // D / 2 rounds to nearest. The mask wraps rather than clamps, so a W outside 0..1000 can turn a
  // bright channel dark.
  auto ch = [&](int c1, int c2) { return int(((c1 * w + c2 * (D - w) + D / 2) / D) & 0xFF); };
  return Pack(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

float ColorDistance(TColor C1, TColor C2) {
  const COLORREF a = Rgb(C1), b = Rgb(C2);
  // The differences are taken as signed ints before scaling. One step of green counts twice as
  // much as one of red and six times as much as one of blue.
  const float dr = float(int(GetRValue(a)) - int(GetRValue(b))) * kR;
  const float dg = float(int(GetGValue(a)) - int(GetGValue(b))) * kG;
  const float db = float(int(GetBValue(a)) - int(GetBValue(b))) * kB;
  float sum = dr * dr;
  sum = sum + dg * dg;
  sum = sum + db * db;
  return std::sqrt(sum);
}

void EnsureContrast(TColor& C, TColor Background, int MinDistance) {
  // C is resolved in place even when the contrast is already enough, so a system colour comes back
  // as plain RGB in either case.
  C = Rgb(C);
  const COLORREF bg = Rgb(Background);
  const float B = ColorDistance(bg, 0);
  // Dark backgrounds ask for more distance: from B = 220 up T is MinDistance, at B = 110 it is 1.5
  // times that, and on black it is doubled.
  const float T = B >= 220.0f ? float(MinDistance) : float(MinDistance) * (2.0f - B / 220.0f);
  if (ColorDistance(bg, C) > T) return;
  const float P = ColorDistance(C, 0);
  // C keeps to its own side of the background when there is room. A brighter C goes to white
  // unless less than T is left up there (442 is just above the length of white); any other C goes
  // to black unless the background itself is closer than T to black.
  const bool toWhite = P > B ? (442.0f - T > B) : (B < T);

  const float box[3] = {kBoxR, kBoxG, kBoxB};
  const float k[3] = {kR, kG, kB};
  float p[3] = {float(GetRValue(C)) * kR, float(GetGValue(C)) * kG, float(GetBValue(C)) * kB};
  float q[3] = {float(GetRValue(bg)) * kR, float(GetGValue(bg)) * kG, float(GetBValue(bg)) * kB};
  // Mirroring both points at the white corner turns a move to white into a move to the origin, so
  // the geometry below handles one case. The loop at the end mirrors back.
  if (toWhite)
    for (int i = 0; i < 3; ++i) { p[i] = box[i] - p[i]; q[i] = box[i] - q[i]; }

  float E = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  // C may sit exactly on the corner, which would make the divisions by E fail. With the floor, p
  // stays zero and the result is that corner.
  if (E < 0.01f) E = 0.01f;
  // G is how far along the line from the corner through C the background projects. The loop below
  // then measures the squared distance w2 between the background and that line.
  const float G = (p[0] * q[0] + p[1] * q[1] + p[2] * q[2]) / E;
  float w2 = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float w = (G / E) * p[i] - q[i];
    w2 += w * w;
  }
  // Float rounding can leave T^2 - |w|^2 slightly negative at distance ~T.
  const float S = std::sqrt(std::max(0.0f, T * T - w2));
  int out[3];
  for (int i = 0; i < 3; ++i) {
    // G - S is where the line enters the sphere of radius T around the background, on the corner's
    // side. For C = Background = grey 128 and MinDistance 80, G is about 221.3 and S is 80, which
    // leads to grey 82.
    float v = (G - S) * p[i] / E;
    if (toWhite) v = box[i] - v;
    // If the sphere takes in the corner, G - S is negative and the clamp gives pure black or
    // white.
    v = std::clamp(v, 0.0f, box[i]);
    out[i] = Clamp255(int(std::trunc(v / k[i] + 0.5f)));
  }
  C = Pack(out[0], out[1], out[2]);
}

void ColorToHSL(TColor C, float& H, float& S, float& L) {
  const COLORREF c = Rgb(C);
  const float r = float(GetRValue(c)) / 255.0f, g = float(GetGValue(c)) / 255.0f,
              b = float(GetBValue(c)) / 255.0f;
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
  L = (mx + mn) / 2.0f;
  // The greys leave here because both divisions below need a difference between the channels; for
  // black, mx + mn would be zero as well. H, S and L all come out as fractions of 1, with H a part
  // of a full turn.
  if (mx == mn) {
    H = S = 0.0f;
    return;
  }
  const float d = mx - mn;
  // The divisor is the widest spread possible at this lightness, which keeps S within 0..1.
  S = L >= 0.5f ? d / (2.0f - mx - mn) : d / (mx + mn);
  if (mx == r) H = (g - b) / d;
  else if (mx == g) H = (b - r) / d + 2.0f;
  else H = (r - g) / d + 4.0f;
  H = H / 6.0f;
  // Only the red branch can go negative, when blue exceeds green. Magenta gives -1 / 6, which
  // becomes 0.833.
  if (H < 0.0f) H = H + 1.0f;
}

TColor HSLToColor(float H, float S, float L) {
  // Nearest integer, ties to even (the default rounding mode).
  auto toByte = [](float f) { return Clamp255(int(std::nearbyint(std::clamp(f * 255.0f, -1.0f, 256.0f)))); };
  // Without saturation the hue does not matter, which matches the H = 0 that ColorToHSL reports
  // for greys.
  if (S == 0.0f) {
    const int v = toByte(L);
    return Pack(v, v, v);
  }
  // q and p are the highest and lowest channel values, and L lies midway between them. The
  // function below places a channel between the two by its position on the hue circle.
  const float q = L > 0.5f ? L + S - L * S : L * (1.0f + S);
  const float p = 2.0f * L - q;
  auto f = [p, q](float t) {
    // Dropping the whole turns lets the callers add or subtract a third, and lets H itself lie
    // outside 0..1.
    t = t - std::floor(t);
    if (6.0f * t < 1.0f) return p + (q - p) * 6.0f * t;
    if (2.0f * t < 1.0f) return q;
    if (3.0f * t < 2.0f) return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
  };
  return Pack(toByte(f(H + 1.0f / 3.0f)), toByte(f(H)), toByte(f(H - 1.0f / 3.0f)));
}

// Resolve system colours before calling this: the index in the low byte would be moved as if it
// were a red value. On plain RGB a second call undoes the first.
TColor SwapRedBlue(TColor C) { return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF); }

TColor NearestColor(TColor C) {
  const COLORREF c = Rgb(C);
  const Environment& env = CurrentEnvironment();
  // With enough colours nothing is matched, yet the result is still the resolved RGB, not the
  // system colour passed in.
  if (env.bitsPerPixel * env.planes >= 12) return c;
  // The fixed palette of the low-colour screen: the 20 static colours, then
  // the 6 x 6 x 6 cube.
  static const std::array<COLORREF, 236> palette = [] {
    std::array<COLORREF, 236> p{};
    const uint32_t statics[20] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0,
        0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 20; ++i) p[size_t(i)] = PixelToColorRef(statics[i]);  // listed as 0xRRGGBB
    int n = 20;
    // Steps of 51 run from 0 to 255 in six levels, and 20 + 216 entries fill the array exactly.
    // Changing either part means changing the array size.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) p[size_t(n++)] = Pack(r * 51, g * 51, b * 51);
    return p;
  }();
  COLORREF best = palette[0];
  int bestD = INT32_MAX;
  for (COLORREF e : palette) {
    const int dr = int(GetRValue(e)) - GetRValue(c), dg = int(GetGValue(e)) - GetGValue(c),
              db = int(GetBValue(e)) - GetBValue(c);
    const int d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the earlier entry on a tie. The distance is the plain squared
    // one, without the channel scales of ColorDistance.
    if (d < bestD) { bestD = d; best = e; }
  }
  return best;
}

// ---- Shared scratch objects ---------------------------------------------------------------

namespace {

// One set exists per thread and the routines share it. A routine that holds A, B or C must not
// call another one that resizes or redraws them.
struct Scratch {
  Bitmap A, B;     // pf32bit, resized by the image routines
  Bitmap C;        // monochrome
  Bitmap Glyph;    // monochrome copy of one image for the one-colour glyphs
  Bitmap Pattern;  // monochrome 8 x 8 for DrawMonoPattern
  TFont CaptionFont;
  Scratch() { Build(); }
  // Also runs on a live object. Each bitmap is replaced by a fresh one before its format is set,
  // so no old size or pixels survive, and the caption font is read from the system again.
  void Build() {
    A = Bitmap();
    B = Bitmap();
    A.SetPixelFormat(TPixelFormat::pf32bit);
    B.SetPixelFormat(TPixelFormat::pf32bit);
    C = Bitmap();
    C.SetMonochrome(true);
    Glyph = Bitmap();
    Glyph.SetMonochrome(true);
    Pattern = Bitmap(8, 8);
    Pattern.SetMonochrome(true);
    const GdiFont f = SmallCaptionFont();
    CaptionFont = TFont();
    CaptionFont.Name = f.face;
    CaptionFont.Height = f.height;
    CaptionFont.Bold = f.weight >= 700;
    CaptionFont.Italic = f.italic;
    CaptionFont.Underline = f.underline;
    CaptionFont.StrikeOut = f.strikeOut;
  }
};

Scratch& Shared() {
  static thread_local Scratch s;
  return s;
}

}  // namespace

// The reference points into the calling thread's scratch set. RebuildScratchObjects on the same
// thread changes the font behind it.
const TFont& SmCaptionFont() { return Shared().CaptionFont; }

// ---- Fills, frames, lines --------------------------------------------------------------

GdiPen MakePen(TColor Color) {
  // Test for clNone before resolving the colour, since Rgb would turn it into white and draw a
  // visible line.
  if (Color == clNone) return CreatePen(PS_NULL, 1, 0);
  return CreatePen(PS_SOLID, 1, Rgb(Color));
}

GdiBrush MakeBrush(TColor Color) {
  // The null brush paints nothing, so callers can pass clNone for a part they want left alone.
  if (Color == clNone) return GetStockBrush(NULL_BRUSH);
  if (Color & clSystemColor) return GetSysColorBrush(int(Color & 0xFF));
  return CreateSolidBrush(Color & 0xFFFFFF);
}

namespace {

// What FillRect with MakeBrush(Color) paints, for a colour other than clNone,
// without making the brush: toolbar-sized fills are mostly call overhead.
void FillSolid(HDC DC, const TRect& R, TColor Color) {
  // Callers must have ruled out clNone, a null DC and a rectangle without area. The colour is
  // converted to a device pixel once, then written row by row.
  const COLORREF c = (Color & clSystemColor) ? GetSysColor(int(Color & 0xFF)) : COLORREF(Color);
  const uint32_t pixel = DC->DevicePixel(c & 0xFFFFFF);
  Bitmap& target = DC->Target();
  // Writing directly to the surface bypasses the clipping of the drawing calls, so the
  // intersection with each visible rectangle is what keeps the fill inside the clip.
  for (const TRect& v : DC->VisibleRects()) {
    TRect i;
    if (!IntersectRect(i, v, R)) continue;
    for (int y = i.Top; y < i.Bottom; ++y) FillPixels(target.ScanLine(y) + i.Left, size_t(i.Right - i.Left), pixel);
  }
}

}  // namespace

bool FillRectColor(HDC DC, const TRect& R, TColor Color) {
  if (Color == clNone) return false;
  // An empty or inverted rectangle gives nothing to fill (the raw device
  // context would fill an inverted one shifted by a pixel).
  if (DC && HasArea(R)) FillSolid(DC, R, Color);
  // True means that Color was a real colour, not that pixels changed: a null DC or an empty
  // rectangle also gets here.
  return true;
}

bool FrameRectColor(HDC DC, TRect& R, TColor Color, bool Shrink) {
  const bool drawn = Color != clNone;
  // FrameRect's four sides, each filled when it has an area.
  if (drawn && DC && HasArea(R)) {
    // Top and bottom take the full width, and the left and right sides leave out the first and
    // last row, so the corners belong to the horizontal sides. In a rectangle one row high the
    // vertical sides have no area and are skipped.
    for (const TRect& side : {TRect{R.Left, R.Top, R.Right, R.Top + 1}, TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom},
                              TRect{R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1},
                              TRect{R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1}})
      if (HasArea(side)) FillSolid(DC, side, Color);
  }
  // R shrinks even when nothing was drawn, so nested frames keep their places when one of them is
  // clNone.
  if (Shrink) InflateRect(R, -1, -1);
  return drawn;
}

void LineColor(HDC DC, int X1, int Y1, int X2, int Y2, TColor Color) {
  if (!DC) return;
  // clNone is not skipped here as it is in PolylineColor; it resolves to white. The old pen goes
  // back afterwards, but the current position of the DC stays moved.
  const GdiPen old = SelectObject(DC, CreatePen(PS_SOLID, 1, Rgb(Color)));
  MoveToEx(DC, X1, Y1, nullptr);
  LineTo(DC, X2, Y2);
  SelectObject(DC, old);
}

bool PolylineColor(HDC DC, const std::vector<TPoint>& Points, TColor Color) {
  if (Color == clNone) return false;
  // As with FillRectColor, the result reports on the colour alone, so a null DC still gives true.
  if (!DC) return true;
  const GdiPen old = SelectObject(DC, CreatePen(PS_SOLID, 1, Rgb(Color)));
  Polyline(DC, Points.data(), int(Points.size()));
  SelectObject(DC, old);
  return true;
}

void PolygonColor(HDC DC, const std::vector<TPoint>& Points, TColor EdgeColor, TColor FillColor) {
  if (!DC || (EdgeColor == clNone && FillColor == clNone)) return;
  // When just one colour is clNone, its null pen or brush leaves that part out and the polygon
  // gets only its fill or only its outline.
  const GdiPen oldPen = SelectObject(DC, MakePen(EdgeColor));
  const GdiBrush oldBrush = SelectObject(DC, MakeBrush(FillColor));
  Polygon(DC, Points.data(), int(Points.size()));
  SelectObject(DC, oldBrush);
  SelectObject(DC, oldPen);
}

GdiBrush MakeCheckerBrush(TColor C1, TColor C2) {
  GdiBrush b;
  b.kind = GdiBrush::ColorPattern;
  const uint32_t odd = ColorRefToPixel(Rgb(C1)), even = ColorRefToPixel(Rgb(C2));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) b.pattern[size_t(y * 8 + x)] = ((x + y) & 1) ? odd : even;
  return b;
}

void FillRectChecker(HDC DC, const TRect& R, TColor C1, TColor C2) { FillRect(DC, R, MakeCheckerBrush(C1, C2)); }

void Bevel3DRect(HDC DC, TRect& R, TColor TopLeftColor, TColor BottomRightColor, bool Shrink) {
  const int L = R.Left, T = R.Top, R1 = WrapSub(R.Right, 1), B1 = WrapSub(R.Bottom, 1);
  if (DC && !IsRectEmpty(R)) {
    const GdiBrush tl = MakeBrush(TopLeftColor), br = MakeBrush(BottomRightColor);
    FillRect(DC, TRect{L, T, L + 1, B1 + 1}, tl);       // column L, rows T..B'
    if (R1 > L) FillRect(DC, TRect{L, T, R1, T + 1}, tl);  // row T, columns L..R'-1
    if (B1 > T) FillRect(DC, TRect{R1, T, R1 + 1, B1}, br);  // column R', rows T..B'-1
    // The bottom row comes last and repaints the bottom-left pixel, so both that corner and the
    // top-right one take the bottom-right colour.
    FillRect(DC, TRect{L, B1, R1 + 1, B1 + 1}, br);     // row B', columns L..R'
  }
  // R changes either way, even without a DC. From {0, 0, 10, 10}, Shrink gives {1, 1, 9, 9} and no
  // Shrink gives {0, 0, 8, 8}; a caller that still needs the old rectangle must keep a copy.
  R = Shrink ? TRect{WrapAdd(L, 1), WrapAdd(T, 1), R1, B1} : TRect{L, T, WrapSub(R1, 1), WrapSub(B1, 1)};
}

void BlendPixel(HDC DC, int X, int Y, TColor Color, int Alpha) {
  if (!DC || Alpha <= 0) return;
  // System colours are taken as they stand here, not resolved.
  if (Alpha >= 255) {
    SetPixelV(DC, X, Y, Color);
    return;
  }
  const COLORREF old = GetPixel(DC, X, Y);
  // There is no background to mix with when the pixel cannot be read, so nothing is written.
  if (old == CLR_INVALID) return;
  // Stretches 0..255 to 0..256 so that the shift by 8 divides exactly. White over black then gives
  // Alpha itself: 128 becomes 129, and (255 x 129 + 127) >> 8 = 128.
  const int a = Alpha >= 128 ? Alpha + 1 : Alpha;
  auto ch = [a](int c, int o) { return (c * a + o * (256 - a) + 127) >> 8; };
  SetPixelV(DC, X, Y,
            Pack(ch(GetRValue(Color), GetRValue(old)), ch(GetGValue(Color), GetGValue(old)),
                 ch(GetBValue(Color), GetBValue(old))));
}

// ---- Gradients and texture -----------------------------------------------------------------

namespace {

// Ramps longer than this are not cached (they are computed band by band).
constexpr int64_t kMaxCachedRamp = Bitmap::kMaxSide;

struct Ramp {
  // Zero marks a free slot. It can never match a request, because GradientRect turns away lengths
  // below 1.
  int64_t n = 0;
  COLORREF c1 = 0, c2 = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB per band
};

// Slots are replaced in turn, whether or not they were used lately.
struct RampCache {
  std::array<Ramp, 16> ring;
  size_t next = 0;
  void Reset() {
    for (Ramp& r : ring) r = Ramp();
    next = 0;
  }
};

RampCache& Ramps() {
  static thread_local RampCache c;
  return c;
}

// Channel of band i of n from c1 to c2.
inline int RampChannel(int c1, int c2, int64_t i, int64_t n) {
  // One band has no first and last colour to run between, and n - 1 would divide by zero, so it
  // takes the midpoint.
  if (n == 1) return c1 + (c2 - c1) / 2;
  // Division cuts toward zero, so falling channels do not mirror rising ones. Over 5 bands, 0 to
  // 255 gives 0, 64, 128, 191, 255, while 255 to 0 gives 255, 192, 128, 65, 1.
  return c1 + int((i * (c2 - c1) + (n - 1) / 2) / (n - 1));
}

inline uint32_t RampPixel(COLORREF c1, COLORREF c2, int64_t i, int64_t n) {
  return Pixel(RampChannel(GetRValue(c1), GetRValue(c2), i, n), RampChannel(GetGValue(c1), GetGValue(c2), i, n),
               RampChannel(GetBValue(c1), GetBValue(c2), i, n));
}

const Ramp* CachedRamp(int64_t n, COLORREF c1, COLORREF c2) {
  // Null tells the caller to compute its bands one at a time, which avoids a huge table for a
  // rectangle that is mostly clipped.
  if (n > kMaxCachedRamp) return nullptr;
  RampCache& cache = Ramps();
  for (const Ramp& r : cache.ring)
    if (r.n == n && r.c1 == c1 && r.c2 == c2) return &r;
  // The slot is overwritten in place, so a pointer returned earlier stays good only until the ring
  // comes round to it again.
  Ramp& r = cache.ring[cache.next];
  cache.next = (cache.next + 1) % cache.ring.size();
  r.n = n;
  r.c1 = c1;
  r.c2 = c2;
  r.pixels.resize(size_t(n));
  for (int64_t i = 0; i < n; ++i) r.pixels[size_t(i)] = RampPixel(c1, c2, i, n);
  return &r;
}

// The generator behind the texture waves: a 32-bit linear congruential
// generator with a fixed seed, so that the texture is the same on every run.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed) {}
  // 0 .. n-1
  int Below(int n) {
    Step();
    // Multiplying and keeping the high half scales the state to 0..n-1 without a modulo.
    return int((uint64_t(state_) * uint64_t(n)) >> 32);
  }
  // [0, 1)
  double Unit() {
    Step();
    return double(state_) / 4294967296.0;
  }

 private:
  // Unsigned overflow supplies the modulus of 2^32. Each draw advances the state, so adding or
  // reordering draws in Texture changes the whole pattern.
  void Step() { state_ = state_ * 0x08088405u + 1u; }
  uint32_t state_;
};

struct Texture {
  std::array<std::vector<int>, 8> waves;  // entries (pairs in order)
  std::array<int, 1024> rowWave{};
  std::array<int, 1024> rowOffset{};
  Texture() {
    constexpr double kTwoPi = 6.283185307179586;
    Random rnd(0x2E5A7C31u);
    for (auto& wave : waves) {
      // Gives 50 to 100 pairs, hence waves of 100 to 200 entries, an even number in every case.
      const int len = (rnd.Below(101) + 100) / 2;
      double r[7];
      for (double& v : r) v = rnd.Unit();
      wave.reserve(size_t(2 * len));
      for (int j = 0; j < len; ++j) {
        const double g = kTwoPi * j / len;
        // Both curves add sines of one to four whole cycles over the length, so the wave joins up
        // with itself when repeated. The amplitudes sum to 320, which is why the results are
        // clamped.
        const double vf = 150 * std::sin(g) + 100 * std::sin(kTwoPi * r[0] + 2 * g) +
                          50 * std::sin(kTwoPi * r[1] + 3 * g) + 20 * std::sin(kTwoPi * r[2] + 4 * g);
        const double uf = 150 * std::sin(g + kTwoPi * r[3]) + 100 * std::sin(2 * g + kTwoPi * r[4]) +
                          50 * std::sin(3 * g + kTwoPi * r[5]) + 20 * std::sin(4 * g + kTwoPi * r[6]);
        const int v = std::clamp(int(std::nearbyint(vf)), -255, 255);
        const int u = std::clamp(int(std::nearbyint(uf)), -255, 255);
        if (std::abs(u - v) <= 300) {
          wave.push_back(std::min(v, u));
          wave.push_back(std::max(v, u));
        } else {
          // A pair more than 300 apart is pulled in around its middle: -200 and 200 become -150
          // and 150. The lower value still comes first, so even entries are the darker ones.
          const int m = (v + u) / 2;
          wave.push_back(m - 150);
          wave.push_back(m + 150);
        }
      }
    }
    for (int k = 0; k < 1024; ++k) {
      const int w = rnd.Below(8);
      const int count = int(waves[size_t(w)].size());
      rowWave[size_t(k)] = w;
      // The low bit makes neighbouring rows start on opposite halves of a pair, so dark and light
      // entries do not line up in columns on that account. As count is even, the offset stays
      // below the wave's length.
      rowOffset[size_t(k)] = (rnd.Below(count) & ~1) | (k & 1);  // parity of the row
    }
  }
};

const Texture& Waves() {
  static const Texture t;
  return t;
}

struct StripSet {
  // A separate flag is needed because black with roughness 0 is a valid key.
  bool used = false;
  COLORREF color = 0;
  int roughness = 0;
  std::array<std::vector<uint32_t>, 8> strips;  // 0x00RRGGBB
};

struct StripCache {
  std::array<StripSet, 16> ring;
  size_t next = 0;
  void Reset() {
    for (StripSet& s : ring) s = StripSet();
    next = 0;
  }
};

StripCache& Strips() {
  static thread_local StripCache c;
  return c;
}

const StripSet& CachedStrips(COLORREF color, int roughness) {
  StripCache& cache = Strips();
  for (const StripSet& s : cache.ring)
    if (s.used && s.color == color && s.roughness == roughness) return s;
  StripSet& s = cache.ring[cache.next];
  cache.next = (cache.next + 1) % cache.ring.size();
  s.used = true;
  s.color = color;
  s.roughness = roughness;
  const Texture& t = Waves();
  auto ch = [roughness](int c, int e) {
    const int64_t v = int64_t(c) * 256 + int64_t(e) * roughness;
    // Channels stop at 239 even with roughness 0, so a white base turns light grey. For a channel
    // of 200 and roughness 24, entries of 150 and -150 give 214 and 185.
    return v < 0 ? 0 : int(std::min<int64_t>(239, v / 256));
  };
  for (size_t w = 0; w < 8; ++w) {
    const std::vector<int>& wave = t.waves[w];
    std::vector<uint32_t>& strip = s.strips[w];
    strip.resize(wave.size());
    for (size_t j = 0; j < wave.size(); ++j)
      strip[j] = Pixel(ch(GetRValue(color), wave[j]), ch(GetGValue(color), wave[j]), ch(GetBValue(color), wave[j]));
  }
  return s;
}

}  // namespace

// Clears the calling thread's caches and leaves the wave tables alone. It must not run while a
// ramp or strip set taken from them is still in use.
void ResetGradientCaches() {
  Ramps().Reset();
  Strips().Reset();
}

void RebuildScratchObjects() { Shared().Build(); }

void GradientRect(HDC DC, const TRect& R, TColor Color1, TColor Color2, int Direction) {
  if (!DC || IsRectEmpty(R) || !RectVisible(DC, R)) return;
  const COLORREF c1 = Rgb(Color1), c2 = Rgb(Color2);
  const bool horizontal = Direction == 0;
  // The extent is taken in 64 bits because the difference of two int coordinates may not fit in an
  // int.
  const int64_t n = horizontal ? int64_t(R.Right) - R.Left : int64_t(R.Bottom) - R.Top;
  if (n < 1) return;
  const Ramp* ramp = CachedRamp(n, c1, c2);
  Bitmap& bmp = DC->Target();
  const bool mono = bmp.Monochrome();
  auto band = [&](int64_t i) {
    const uint32_t p = ramp ? ramp->pixels[size_t(i)] : RampPixel(c1, c2, i, n);
    // Conversion to monochrome happens after the lookup, so a cached ramp serves both kinds of
    // surface.
    return mono ? Bitmap::ToMonoPixel(p) : p;
  };
  // Bands outside the clip are never computed or painted.
  static thread_local std::vector<uint32_t> row;  // one row of vertical bands, reused
  for (const TRect& v : DC->VisibleRects()) {
    TRect a;
    if (!IntersectRect(a, v, R)) continue;
    if (horizontal) {
      row.resize(size_t(a.Right - a.Left));
      // Bands are counted from R.Left, not from the clipped edge, so repainting a part gives the
      // same pixels as painting the whole.
      for (int x = a.Left; x < a.Right; ++x) row[size_t(x - a.Left)] = band(int64_t(x) - R.Left);
      for (int y = a.Top; y < a.Bottom; ++y) std::copy(row.begin(), row.end(), bmp.ScanLine(y) + a.Left);
    } else {
      for (int y = a.Top; y < a.Bottom; ++y)
        FillPixels(bmp.ScanLine(y) + a.Left, size_t(a.Right - a.Left), band(int64_t(y) - R.Top));
    }
  }
}

void BrushedTextureFill(HDC DC, const TPoint* Origin, const TRect& R, TColor Color, int Roughness) {
  if (!DC || Color == clNone || IsRectEmpty(R) || !RectVisible(DC, R)) return;
  // Without an Origin the texture is tied to (0, 0). Areas filled with the same origin, colour and
  // roughness join without a seam.
  const TPoint origin = Origin ? *Origin : TPoint{0, 0};
  const StripSet& set = CachedStrips(Rgb(Color), Roughness);
  const Texture& t = Waves();
  Bitmap& bmp = DC->Target();
  const bool mono = bmp.Monochrome();
  for (const TRect& v : DC->VisibleRects()) {
    TRect a;
    if (!IntersectRect(a, v, R)) continue;
    for (int y = a.Top; y < a.Bottom; ++y) {
      // Non-negative remainder, so rows far above the origin stay in range.
      int64_t k = (int64_t(y) - origin.Y + 65536) % 1024;
      // The remainder takes the sign of the dividend. A row 70000 above the origin gives -4464 %
      // 1024 = -368, which becomes 656. The added 65536 is a multiple of 1024 and does not move
      // the pattern.
      if (k < 0) k += 1024;
      const std::vector<uint32_t>& strip = set.strips[size_t(t.rowWave[size_t(k)])];
      const int64_t width = int64_t(strip.size());
      // The row's strip begins up to one strip length left of the origin, and nothing is painted
      // to the left of that start.
      const int64_t start = int64_t(origin.X) - t.rowOffset[size_t(k)];
      if (width == 0 || a.Right <= start) continue;
      const int x0 = int(std::max<int64_t>(a.Left, start));
      // The phase is measured from start, so the clip edge cannot shift the texture.
      int64_t j = (x0 - start) % width;
      uint32_t* line = bmp.ScanLine(y);
      if (mono) {
        for (int x = x0; x < a.Right; ++x) {
          line[x] = Bitmap::ToMonoPixel(strip[size_t(j)]);
          if (++j == width) j = 0;
        }
        continue;
      }
      // Whole runs of the strip at a time.
      for (int x = x0; x < a.Right;) {
        // The first run may begin inside the strip, the later ones at its beginning. With width
        // 120, j = 100 and 150 pixels to go, the runs are 20, 120 and 10.
        const int run = int(std::min<int64_t>(width - j, a.Right - x));
        std::copy_n(strip.data() + j, run, line + x);
        x += run;
        j = 0;
      }
    }
  }
}

// ---- Image-list images ------------------------------------------------------------------------

namespace {

struct Block {
  int x = 0, y = 0, cx = 0, cy = 0;
};

// The block an image routine paints: min(list size, R's size) at R's
// top-left corner. False when there is nothing to paint.
bool ImageBlock(const TRect& R, const TImageList* list, int index, Block& b) {
  if (!list || index < 0 || index >= list->Count()) return false;
  // Images are never stretched: a larger R leaves the rest untouched, and a smaller one cuts the
  // block at the right and bottom.
  const int64_t cx = std::min<int64_t>(list->Width(), int64_t(R.Right) - R.Left);
  const int64_t cy = std::min<int64_t>(list->Height(), int64_t(R.Bottom) - R.Top);
  if (cx <= 0 || cy <= 0) return false;
  b = Block{R.Left, R.Top, int(cx), int(cy)};
  return true;
}

// Copies the surface under the block into scratch A and B, draws the image
// into B, and hands every image pixel (where B differs from A) to `f`
// (image pixel, background pixel) -> new pixel; A goes back to the surface.
template <class F>
void Recolour(Canvas& canvas, const TRect& R, const TImageList* list, int index, F f) {
  Block b;
  if (!ImageBlock(R, list, index, b)) return;
  Scratch& s = Shared();
  s.A.SetSize(b.cx, b.cy);
  s.B.SetSize(b.cx, b.cy);
  if (s.A.Empty()) return;
  // Both copies must be equal before the image is drawn. Pixels that the blits leave untouched,
  // such as those off the surface, would otherwise hold old contents and pass for image pixels.
  s.A.Fill(0);
  s.B.Fill(0);
  HDC dc = canvas.Handle();
  BitBlt(&s.A.GetCanvas(), 0, 0, b.cx, b.cy, dc, b.x, b.y, SRCCOPY);
  BitBlt(&s.B.GetCanvas(), 0, 0, b.cx, b.cy, dc, b.x, b.y, SRCCOPY);
  list->Draw(s.B.GetCanvas(), 0, 0, index, true);
  // Comparing with the untouched copy finds the image without a mask. An image pixel that equals
  // the background is not seen as image and stays as it is.
  for (int y = 0; y < b.cy; ++y) {
    uint32_t* a = s.A.ScanLine(y);
    const uint32_t* img = s.B.ScanLine(y);
    for (int x = 0; x < b.cx; ++x)
      if ((a[x] ^ img[x]) & 0xFFFFFF) a[x] = f(img[x] & 0xFFFFFF, a[x] & 0xFFFFFF);
  }
  BitBlt(dc, b.x, b.y, b.cx, b.cy, &s.A.GetCanvas(), 0, 0, SRCCOPY);
}

// Renders the image into scratch B over `key`, turns it into the monochrome
// scratch C (1 where `isBack` holds) and lands `Color` on the 0 pixels.
template <class F>
void Silhouette(Canvas& canvas, const TRect& R, const TImageList* list, int index, TColor Color, uint32_t key,
                F isBack) {
  if (Color == clNone) return;
  Block b;
  if (!ImageBlock(R, list, index, b)) return;
  Scratch& s = Shared();
  s.B.SetSize(b.cx, b.cy);
  s.C.SetSize(b.cx, b.cy);
  if (s.B.Empty()) return;
  // Pixels the image does not cover keep the key, which is how isBack can tell them apart.
  s.B.Fill(key);
  list->Draw(s.B.GetCanvas(), 0, 0, index, true);
  for (int y = 0; y < b.cy; ++y) {
    const uint32_t* src = s.B.ScanLine(y);
    uint32_t* dst = s.C.ScanLine(y);
    for (int x = 0; x < b.cx; ++x) dst[x] = isBack(src[x] & 0xFFFFFF) ? 0xFFFFFFu : 0u;
  }
  // As the form library does, a colour makes a clear brush solid.
  canvas.Brush.Color = Rgb(Color);
  canvas.Brush.Style = bsSolid;
  // A pattern bitmap left on the brush must not take the place of the colour. The canvas keeps
  // this brush after the call.
  canvas.Brush.Bitmap.reset();
  HDC dc = canvas.Handle();
  // In a blit from monochrome to colour, 0 pixels take the text colour and 1 pixels the background
  // colour. The raster operation puts the brush where the source is white and keeps the surface
  // where it is black, so the 0 pixels get Color.
  SetTextColor(dc, 0xFFFFFF);
  SetBkColor(dc, 0x000000);
  BitBlt(dc, b.x, b.y, b.cx, b.cy, &s.C.GetCanvas(), 0, 0, ROP_DSPDxax);
}

inline int Weighted(uint32_t p, int wr, int wg, int wb) { return wr * PR(p) + wg * PG(p) + wb * PB(p); }

}  // namespace

void DrawListImage(Canvas& Canvas, const TRect& R, const TImageList* ImageList, int ImageIndex, bool HighContrast) {
  if (!HighContrast) {
    Block b;
    // ImageBlock is only a test here: the image is drawn without regard to R's size, while the
    // high-contrast path is cut to R.
    if (ImageBlock(R, ImageList, ImageIndex, b)) ImageList->Draw(Canvas, R.Left, R.Top, ImageIndex, true);
    return;
  }
  Recolour(Canvas, R, ImageList, ImageIndex, [](uint32_t img, uint32_t) {
    const int s = Weighted(img, 76, 150, 29);
    // Near-white pixels turn black and dark ones white before the shift. White weighs 65025 and
    // ends as grey 32, grey 100 weighs 25500 and ends white, and grey 128 stays in between and
    // becomes 160.
    const uint32_t p = s > 64768 ? 0x000000u : (s < 25600 ? 0xFFFFFFu : img);
    // ShiftColor is symmetric in the channels, so the pixel order is kept.
    return ShiftColor(p, 32);
  });
}

void DrawListImageFaded(Canvas& Canvas, const TRect& R, const TImageList* ImageList, int ImageIndex, int Opacity) {
  const int o = Clamp255(Opacity);
  Recolour(Canvas, R, ImageList, ImageIndex, [o](uint32_t img, uint32_t bg) {
    // The weights add up to 255 but the shift divides by 256, so results lean slightly dark: 200
    // over 100 at Opacity 128 gives 38300 >> 8 = 149.
    return Pixel((PR(img) * o + PR(bg) * (255 - o)) >> 8, (PG(img) * o + PG(bg) * (255 - o)) >> 8,
                 (PB(img) * o + PB(bg) * (255 - o)) >> 8);
  });
}

void DrawListImageTinted(Canvas& Canvas, const TRect& R, const TImageList* ImageList, int ImageIndex,
                         TColor TintColor, int Amount) {
  // Recolour works on 0x00RRGGBB pixels, so the tint is brought into that order once, outside the
  // pixel loop.
  const uint32_t tint = ColorRefToPixel(Rgb(TintColor));
  const int a = Clamp255(Amount);
  Recolour(Canvas, R, ImageList, ImageIndex, [a, tint](uint32_t img, uint32_t) {
    // Amount weighs the image, not the tint: 0 gives the plain tint colour, and higher values let
    // more of the image through.
    return Pixel((PR(img) * a + PR(tint) * (255 - a)) >> 8, (PG(img) * a + PG(tint) * (255 - a)) >> 8,
                 (PB(img) * a + PB(tint) * (255 - a)) >> 8);
  });
}

void DrawListImageShade(Canvas& Canvas, const TRect& R, const TImageList* ImageList, int ImageIndex, int Density) {
  static constexpr int kDiv[3] = {3, 8, 20}, kAdd[3] = {170, 224, 243};
  // Must come before the table lookups, which it keeps in range.
  if (Density < 0 || Density > 2) AssertionFailure();
  const int d = kDiv[Density], add = kAdd[Density];
  Recolour(Canvas, R, ImageList, ImageIndex, [d, add](uint32_t img, uint32_t bg) {
    // Red weighs 29 and blue 76 here.
    const int l = Weighted(img, 29, 150, 76) >> 8;
    // f stays between add and 255, so the background is darkened and the image's own colours never
    // show. A black image pixel on white gives 169 at Density 0 and 242 at Density 2, so a lower
    // Density means a darker shade.
    const int f = l / d + add;
    return Pixel((PR(bg) * f) >> 8, (PG(bg) * f) >> 8, (PB(bg) * f) >> 8);
  });
}

void DrawListImageSilhouette(Canvas& Canvas, const TRect& R, const TImageList* ImageList, int ImageIndex,
                             TColor Color) {
  // The white key counts as background, and so do light parts of the image, which stay open. Grey
  // 180 weighs 45900 and is painted; grey 181 weighs 46155 and is not.
  Silhouette(Canvas, R, ImageList, ImageIndex, Color, 0xFFFFFF,
             [](uint32_t p) { return Weighted(p, 76, 150, 29) >= 46081; });
}

void DrawListImageFullSilhouette(Canvas& Canvas, const TRect& R, const TImageList* ImageList, int ImageIndex,
                                 TColor Color) {
  // Only this exact colour counts as background, so light image pixels are painted too. An image
  // pixel of the same colour would be left out.
  constexpr uint32_t kKey = 0x00203241;
  Silhouette(Canvas, R, ImageList, ImageIndex, Color, kKey, [](uint32_t p) { return p == kKey; });
}

// ---- One-colour glyphs -----------------------------------------------------------------------------

namespace {

// Lands `Color` on the 1 pixels of the monochrome `src` (w x h) at (x, y).
void MonoTransfer(HDC DC, int x, int y, int w, int h, Bitmap& src, TColor Color) {
  // Blocks wholly off the surface are skipped before any coordinate sum.
  if (int64_t(x) >= DC->Width() || int64_t(y) >= DC->Height() || int64_t(x) + w <= 0 || int64_t(y) + h <= 0)
    return;
  // The colours are the reverse of those in Silhouette because the figure here is the 1 pixels:
  // they turn white and let the brush through. Unlike there, the DC's colours and brush are put
  // back.
  const COLORREF oldText = SetTextColor(DC, 0x000000);
  const COLORREF oldBk = SetBkColor(DC, 0xFFFFFF);
  const GdiBrush oldBrush = SelectObject(DC, MakeBrush(Color));
  BitBlt(DC, x, y, w, h, &src.GetCanvas(), 0, 0, ROP_DSPDxax);
  SelectObject(DC, oldBrush);
  SetBkColor(DC, oldBk);
  SetTextColor(DC, oldText);
}

inline int CentredStart(int lo, int hi, int size) {
  // An odd spare pixel goes before the item: 7 in 0..10 starts at 2 and leaves 1 behind it. The
  // sum is 64-bit so that large coordinates do not overflow.
  return int((int64_t(lo) + hi - size + 1) / 2);
}

}  // namespace

void DrawMonoImage(HDC DC, int X, int Y, const TImageList* ImageList, int ImageIndex, TColor Color) {
  if (!DC || Color == clNone || !ImageList) return;
  Bitmap& glyph = Shared().Glyph;
  // MonoTransfer relies on two-valued pixels, so the reused bitmap is set to monochrome again
  // before the image is fetched.
  glyph.SetMonochrome(true);
  if (!ImageList->GetBitmap(ImageIndex, glyph)) return;
  MonoTransfer(DC, X, Y, ImageList->Width(), ImageList->Height(), glyph, Color);
}

void DrawMonoImageCentered(HDC DC, const TRect& R, const TImageList* ImageList, int ImageIndex, TColor Color) {
  if (!ImageList) return;
  DrawMonoImage(DC, CentredStart(R.Left, R.Right, ImageList->Width()),
                CentredStart(R.Top, R.Bottom, ImageList->Height()), ImageList, ImageIndex, Color);
}

void DrawMonoPattern(HDC DC, const TRect& R, int Width, int Height, const uint8_t* Bits, TColor Color) {
  // A clNone brush would paint nothing, so nothing is drawn.
  if (!DC || !Bits || Color == clNone) return;
  const int w = std::min(Width, 8), h = std::min(Height, 8);
  if (w <= 0 || h <= 0) return;
  Bitmap& pat = Shared().Pattern;
  // All eight rows are read whatever Height is, so Bits needs at least 15 bytes. Rows lie two
  // bytes apart and only the first byte of each counts, its top bit being the leftmost pixel.
  for (int y = 0; y < 8; ++y) {
    uint32_t* line = pat.ScanLine(y);
    for (int x = 0; x < 8; ++x) line[x] = (Bits[y * 2] >> (7 - x)) & 1 ? 0xFFFFFFu : 0u;
  }
  // Centring uses the full Width and Height, while at most 8 x 8 pixels are painted; a larger size
  // therefore moves the pattern up and to the left.
  MonoTransfer(DC, CentredStart(R.Left, R.Right, Width), CentredStart(R.Top, R.Bottom, Height), w, h, pat, Color);
}

// ---- Rotated text ---------------------------------------------------------------------------------------

namespace {

int TextLength(HDC DC, const std::string& s, size_t n) {
  if (n == 0) return 0;
  TSize size;
  GetTextExtentPoint32(DC, s.data(), int(n), &size);
  return size.cx;
}

}  // namespace

void DrawRotatedCaption(HDC DC, const std::string& Text, const TRect& R, unsigned Flags) {
  if (!DC || Text.empty()) return;
  GdiFont font = DC->dcFont;
  // Angles are in tenths of a degree, so 2700 makes the text read from top to bottom.
  font.escapement = font.orientation = 2700;
  if (font.face == "MS Sans Serif" || font.face == "Microsoft Sans Serif") font.face = "Arial";
  // No vertical ("@") faces exist on this platform.
  const GdiFont oldFont = SelectObject(DC, font);

  TEXTMETRIC tm;
  GetTextMetrics(DC, &tm);
  // The line height of turned text runs across R, so it is what gets centred horizontally.
  const int X = int((int64_t(R.Left) + (int64_t(R.Right) - R.Left - tm.tmHeight) / 2));

  // Accelerator prefixes: "&x" marks x (the last one wins), "&&" is one "&".
  std::string s;
  s.reserve(Text.size());
  ptrdiff_t accel = -1;
  if (Flags & DT_NOPREFIX) {
    s = Text;
  } else {
    for (size_t i = 0; i < Text.size(); ++i) {
      if (Text[i] == '&') {
        if (i + 1 < Text.size() && Text[i + 1] == '&') {
          s += '&';
          ++i;
          continue;
        }
        // The index refers to the stripped text, where the marked character comes next. "A&&B &C"
        // becomes "A&B C" with accel 4. A single "&" at the very end is dropped and marks nothing.
        if (i + 1 < Text.size()) accel = ptrdiff_t(s.size());
        continue;
      }
      s += Text[i];
    }
  }

  const int height = int(std::clamp<int64_t>(int64_t(R.Bottom) - R.Top, INT32_MIN, INT32_MAX));
  if ((Flags & DT_END_ELLIPSIS) && s.size() > 1 && TextLength(DC, s, s.size()) > height) {
    // With hardly any room the first character stands alone, without dots. Otherwise characters
    // are cut until the text and its dots fit, but one always stays.
    if (height < 3) {
      s.resize(1);
    } else {
      s.pop_back();
      while (s.size() >= 2 && TextLength(DC, s + "...", s.size() + 3) > height) s.pop_back();
    }
    // An accelerator that fell off loses its underline.
    if (accel >= ptrdiff_t(s.size())) accel = -1;
    // The dots are added after the accelerator test, so the index of a lost character cannot point
    // at a dot.
    if (height >= 3) s += "...";
  }

  int Y = R.Top;
  // Measured after the shortening, so the visible text is what gets centred.
  if (Flags & DT_CENTER) Y = int(R.Top + (int64_t(height) - TextLength(DC, s, s.size())) / 2);

  const int saved = SaveDC(DC);
  if (!(Flags & DT_NOCLIP)) IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  // The bottom of the turned text faces left, so with this alignment X is the left edge of the
  // text.
  const unsigned oldAlign = SetTextAlign(DC, TA_BOTTOM);
  TextOutA(DC, X, Y, s.data(), int(s.size()));
  SetTextAlign(DC, oldAlign);
  if (!(Flags & DT_HIDEPREFIX) && accel >= 0 && GetTextColor(DC) != clNone) {
    // The two prefix lengths mark where the accelerator character begins and ends down the column.
    const int w1 = TextLength(DC, s, size_t(accel));
    const int w2 = TextLength(DC, s, size_t(accel) + 1);
    // The baseline lies tmDescent to the right of X, and below the text means to the left, so the
    // underline is two pixels under the baseline.
    const int ux = X + tm.tmDescent - 2;
    FillRect(DC, TRect{ux, Y + w1, ux + 1, Y + w2}, CreateSolidBrush(GetTextColor(DC)));
  }
  RestoreDC(DC, saved);
  // Must follow RestoreDC, which brings back the state saved while the turned font was selected.
  SelectObject(DC, oldFont);
}

// ---- Popup drop shadows -----------------------------------------------------------------------------------

std::vector<TShadowBand> TShadowLayout::Bands() const {
  std::vector<TShadowBand> out;
  // The order is fixed, and slots left empty are skipped, so the result can hold fewer than six
  // bands or none.
  for (const auto* b : {&V1, &H1, &V2, &H2, &V3, &H3})
    if (*b) out.push_back(**b);
  return out;
}

TShadowStyle PopupShadowStyle(bool LoColor, const TShadowSupport& Support) {
  // Low colour overrides whatever the system supports, so it is tested first.
  if (LoColor) return ssSolid;
  if (Support.UpdateLayeredWindow && Support.AlphaBlend) return ssLayered;
  if (Support.AlphaBlend) return ssBlended;
  return ssSolid;
}

int PopupShadowSize(int Size, bool LoColor, const TShadowSupport& Support) {
  // Either capability alone keeps the full size, whereas PopupShadowStyle needs AlphaBlend for
  // anything but ssSolid. A halved size rounds down: 5 becomes 2.
  return (LoColor || (!Support.UpdateLayeredWindow && !Support.AlphaBlend)) ? Size / 2 : Size;
}

TShadowLayout PlacePopupShadows(const TRect& ParentRect, const TRect& PopupRect, int Size, bool LoColor,
                                const TShadowSupport& Support) {
  TShadowLayout out;
  const int s = PopupShadowSize(Size, LoColor, Support);
  out.Size = s;
  out.Style = PopupShadowStyle(LoColor, Support);
  auto band = [](std::optional<TShadowBand>& slot, bool vertical, int64_t l, int64_t t, int64_t r, int64_t b,
                 TShadowEdges edges) {
    // Bands of no area (for instance beside an item no taller than s) are
    // left out rather than given a window of non-positive size.
    if (r <= l || b <= t || l < INT32_MIN || t < INT32_MIN || r > INT32_MAX || b > INT32_MAX) return;
    slot = TShadowBand{vertical, TRect{int32_t(l), int32_t(t), int32_t(r), int32_t(b)}, edges};
  };
  // The flags name the ends of a band that fade out in a corner. An end without a flag keeps full
  // strength up to its edge because it meets an item or another band.
  constexpr TShadowEdges kStart = seStart, kBoth = seStart | seEnd, kNone = 0;
  const TRect& I = ParentRect;
  const TRect& P = PopupRect;
  const bool iEmpty = IsRectEmpty(I), pEmpty = IsRectEmpty(P);
  if (iEmpty && pEmpty) return out;
  using L64 = int64_t;
  if (iEmpty || pEmpty) {
    const TRect& S = iEmpty ? P : I;
    // The side band starts s below the top and the bottom band starts s in from the left and takes
    // the corner. For {10, 10, 110, 60} and s = 4 they are {110, 14, 114, 60} and {14, 60, 114,
    // 64}.
    band(out.V1, true, S.Right, L64(S.Top) + s, L64(S.Right) + s, S.Bottom, kStart);
    band(out.H1, false, L64(S.Left) + s, S.Bottom, L64(S.Right) + s, L64(S.Bottom) + s, kBoth);
    return out;
  }
  // An overlap of up to 2 pixels still counts as stacked: with I.Bottom at 20, P.Top may be 18 but
  // not 17. This test runs first, so rectangles that touch at a corner are treated as stacked.
  const bool stacked = L64(P.Top) + 2 >= I.Bottom || L64(P.Bottom) - 2 <= I.Top;
  if (stacked) {
    const TRect& U = P.Top < I.Top ? P : I;
    const TRect& Lo = P.Top < I.Top ? I : P;
    // Only the part of the upper item's bottom edge that sticks out to the left of the lower item
    // casts a shadow here; H3 covers what sticks out on the right.
    if (L64(U.Left) + s < Lo.Left) band(out.H1, false, L64(U.Left) + s, U.Bottom, Lo.Left, L64(U.Bottom) + s, kStart);
    band(out.H2, false, L64(Lo.Left) + s, Lo.Bottom, L64(Lo.Right) + s, L64(Lo.Bottom) + s, kBoth);
    band(out.V1, true, U.Right, L64(U.Top) + s, L64(U.Right) + s, U.Bottom, kStart);
    if (Lo.Right < U.Right) band(out.H3, false, Lo.Right, U.Bottom, L64(U.Right) + s, L64(U.Bottom) + s, kBoth);
    // If the lower item reaches past the upper one's shadow, its side band starts with its own
    // corner. Otherwise it begins just under the item's top without a fade, to continue the shadow
    // above it.
    if (L64(U.Right) + s < Lo.Right)
      band(out.V2, true, Lo.Right, L64(Lo.Top) + s, L64(Lo.Right) + s, Lo.Bottom, kStart);
    else
      band(out.V2, true, Lo.Right, L64(Lo.Top) + 1, L64(Lo.Right) + s, Lo.Bottom, kNone);
    return out;
  }
  const bool sideBySide = L64(P.Left) + 2 >= I.Right || L64(P.Right) - 2 <= I.Left;
  if (sideBySide) {
    const TRect& W = P.Left < I.Left ? P : I;
    const TRect& E = P.Left < I.Left ? I : P;
    if (L64(W.Top) + s < E.Top) band(out.V1, true, W.Right, L64(W.Top) + s, L64(W.Right) + s, E.Top, kStart);
    // Here the vertical band takes the bottom-right corner, unlike the stacked case, so the bottom
    // bands end at the items' right edges.
    band(out.V2, true, E.Right, L64(E.Top) + s, L64(E.Right) + s, L64(E.Bottom) + s, kBoth);
    band(out.H1, false, L64(W.Left) + s, W.Bottom, W.Right, L64(W.Bottom) + s, kStart);
    if (E.Bottom < W.Bottom) band(out.V3, true, W.Right, E.Bottom, L64(W.Right) + s, L64(W.Bottom) + s, kBoth);
    // The same choice as for V2 above, turned on its side: a corner of its own when the right item
    // reaches below the left one's shadow, a plain start when the two shadows meet.
    if (L64(W.Bottom) + s < E.Bottom)
      band(out.H2, false, L64(E.Left) + s, E.Bottom, E.Right, L64(E.Bottom) + s, kStart);
    else
      band(out.H2, false, E.Left, E.Bottom, E.Right, L64(E.Bottom) + s, kNone);
  }
  // Overlapping by more than 2 pixels both ways: no shadows.
  return out;
}

void FillAlpha(bool Vertical, TShadowEdges Edges, int W, int H, uint8_t* Alpha) {
  if (!Alpha || W <= 0 || H <= 0) return;
  const int k = Vertical ? W : H;  // corner length
  const int n = Vertical ? H : W;  // band length
  int c1 = (Edges & seStart) ? k : 0, c2 = (Edges & seEnd) ? k : 0;
  // Corners that do not fit are cut. Two share the length, so k = 4 and n = 5 leave 2 + 1 + 2,
  // while a single one takes the whole band.
  if (c1 + c2 > n) {
    if (c1 && c2) c1 = c2 = n / 2;
    else if (c1) c1 = n;
    else c2 = n;
  }
  auto at = [&](int x, int y) -> uint8_t& { return Alpha[size_t(y) * size_t(W) + size_t(x)]; };
  // A corner piece cw x ch whose top-left pixel is (ox, oy) in the band.
  auto corner = [&](int ox, int oy, int cw, int ch, int ax, int ay) {
    const int m = std::max(cw, ch);
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        const int dx = std::abs(x - ax), dy = std::abs(y - ay);
        // Along an axis this equals the fade of the straight part, so the pieces join without a
        // step. With m = 4, one pixel straight out gives 255 - 64 = 191 and one pixel diagonally
        // gives 255 - 96 = 159.
        const int e = ((std::max(dx, dy) + dx + dy) * 128) / m;
        at(ox + x, oy + y) = uint8_t(e < 255 ? 255 - e : 0);
      }
  };
  const int mid = n - c1 - c2;
  if (!Vertical) {
    if (c1 > 0) {
      const int m = std::max(c1, H);
      // The strongest point is the corner's last column in the top row, where it meets the middle
      // part. The other three calls place it likewise on the item's edge, next to the middle.
      corner(0, 0, c1, H, m - 1, H - m);
    }
    // The test of mid also keeps the address below from being formed when the corners fill the
    // band. Alpha starts at 255 beside the item; for H = 4 the rows are 255, 191, 127 and 63.
    for (int y = 0; y < H && mid > 0; ++y) {
      const uint8_t a = uint8_t(255 - (256 * y) / H);
      std::memset(&at(c1, y), a, size_t(mid));
    }
    if (c2 > 0) {
      const int m = std::max(c2, H);
      corner(n - c2, 0, c2, H, c2 - m, H - m);
    }
  } else {
    if (c1 > 0) {
      const int m = std::max(W, c1);
      corner(0, 0, W, c1, W - m, m - 1);
    }
    for (int y = c1; y < c1 + mid; ++y)
      for (int x = 0; x < W; ++x) at(x, y) = uint8_t(255 - (256 * x) / W);
    if (c2 > 0) {
      const int m = std::max(W, c2);
      corner(0, n - c2, W, c2, W - m, c2 - m);
    }
  }
}

void FillAlpha(const TShadowBand& Band, Bitmap& Buffer) {
  const int w = Band.Bounds.Width(), h = Band.Bounds.Height();
  Buffer.SetSize(w, h);
  // A band of no size, or a buffer that could not be set up, ends here before the pixels are
  // touched.
  if (Buffer.Empty()) return;
  std::vector<uint8_t> alpha(size_t(Buffer.Width()) * size_t(Buffer.Height()));
  FillAlpha(Band.Vertical, Band.Edges, Buffer.Width(), Buffer.Height(), alpha.data());
  uint32_t* p = Buffer.Data();
  // Alpha goes into the top byte and the colour stays zero, which is black in premultiplied form
  // too.
  for (size_t i = 0; i < alpha.size(); ++i) p[i] = uint32_t(alpha[i]) << 24;
}

}  // namespace zvx
