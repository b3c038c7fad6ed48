// SPDX-License-Identifier: MIT
#include "themes/gradient/nvoGradient.h"

#include <algorithm>

#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

constexpr std::array<TColor, 4> kGreyScheme{RGB(248, 248, 248), RGB(216, 216, 216), RGB(240, 240, 240),
                                            RGB(248, 248, 248)};
constexpr std::array<TColor, 4> kBlueScheme{RGB(240, 248, 255), RGB(128, 176, 224), RGB(112, 232, 240),
                                            RGB(176, 255, 255)};
constexpr std::array<TColor, 4> kDarkBlueScheme{RGB(224, 232, 239), RGB(112, 160, 208), RGB(96, 208, 224),
                                                RGB(160, 239, 239)};

}  // namespace

TRGB SplitColor(TColor C) {
  // The mask drops the top byte, leaving three 8-bit channels, so the difference of two channels
  // stays within -255..255 in the ramps.
  const COLORREF c = ColorToRGB(C) & 0xFFFFFF;
  return TRGB{GetRValue(c), GetGValue(c), GetBValue(c)};
}

TColor MakeColor(int64_t R, int64_t G, int64_t B) {
  return RGB(int(ClampChannel(R)), int(ClampChannel(G)), int(ClampChannel(B)));
}

// U must not be 0; the callers raise a zero run length to 1 or handle that case before they get
// here. K may exceed U, which extrapolates past E until MakeColor clamps. A channel going from 248
// to 216 with K = 1 and U = 3 gives 248 + (-32 / 3) = 238.
TColor Ramp(const TRGB& S, const TRGB& E, int64_t K, int64_t U) {
  return MakeColor(S.R + (int64_t(E.R - S.R) * K) / U, S.G + (int64_t(E.G - S.G) * K) / U,
                   S.B + (int64_t(E.B - S.B) * K) / U);
}

void FillRow(Canvas& Canvas, int32_t Left, int64_t Y, int32_t Right, TColor Color) {
  if (Left >= Right) return;
  const TRect row{Left, int32_t(Y), Right, int32_t(Y + 1)};
  const GdiBrush brush = CreateSolidBrush(ColorToRGB(Color));
  FillRect(Canvas.Handle(), row, brush);
  DeleteObject(brush);
}

bool VisibleBands(Canvas& Canvas, int32_t Origin, int64_t Extent, bool Vertical, int64_t& First, int64_t& Last) {
  // Both ends are cleared first, so a caller that gets false holds an empty range.
  First = Last = 0;
  if (Extent <= 0) return false;
  TRect box;
  GetClipBox(Canvas.Handle(), &box);
  if (IsRectEmpty(box)) return false;
  const int64_t lo = Vertical ? box.Top : box.Left, hi = Vertical ? box.Bottom : box.Right;
  // The clip box is turned into band indices relative to Origin, half-open like the rectangle.
  // Origin 10, Extent 20 and a clip from 15 to 25 give bands 5 up to but not including 15.
  First = std::max<int64_t>(0, lo - Origin);
  Last = std::min<int64_t>(Extent, hi - Origin);
  return First < Last;
}

void FillBand(Canvas& Canvas, const TRect& R, int64_t Index, bool Vertical, TColor Color) {
  TRect band = R;
  if (Vertical) {
    band.Top = int32_t(int64_t(R.Top) + Index);
    band.Bottom = band.Top + 1;
  } else {
    band.Left = int32_t(int64_t(R.Left) + Index);
    band.Right = band.Left + 1;
  }
  HDC dc = Canvas.Handle();
  const GdiBrush brush = CreateSolidBrush(ColorToRGB(Color));
  FillRect(dc, band, brush);
  DeleteObject(brush);
}

std::array<TColor, 4> SchemeKeyColors(bool Colored, bool Dark) {
  if (!Colored) return kGreyScheme;
  return Dark ? kDarkBlueScheme : kBlueScheme;
}

void SchemeGradientFill(Canvas& Canvas, const TRect& R, bool Colored, bool Dark, bool Vertical) {
  if (!HasArea(R)) return;
  const std::array<TColor, 4> keys = SchemeKeyColors(Colored, Dark);
  const TRGB K0 = SplitColor(keys[0]), K1 = SplitColor(keys[1]), K2 = SplitColor(keys[2]),
             K3 = SplitColor(keys[3]);
  const int64_t E = Vertical ? int64_t(R.Bottom) - R.Top : int64_t(R.Right) - R.Left;
  const int64_t H = E - 1;
  // U is the length of one run. Ten bands give H = 9 and U = 3, so band 9 lands exactly on K3.
  // When H is not a multiple of 3 the last run is one or two bands longer and goes past K3: twelve
  // grey bands end at 240 + 8 * 5 / 3 = 253, not 248. Fewer than four bands would make U zero,
  // hence the minimum of 1.
  int64_t U = H / 3;
  if (U == 0) U = 1;
  int64_t first, last;
  if (!VisibleBands(Canvas, Vertical ? R.Top : R.Left, E, Vertical, first, last)) return;
  // Bands U and 2U belong to two runs and get the same colour from both.
  for (int64_t i = first; i < last; ++i) {
    TColor c;
    if (i <= U)
      c = Ramp(K0, K1, i, U);
    else if (i <= 2 * U)
      c = Ramp(K1, K2, i - U, U);
    else
      c = Ramp(K2, K3, i - 2 * U, U);
    FillBand(Canvas, R, i, Vertical, c);
  }
}

void SchemeGradientFillLight(Canvas& Canvas, const TRect& R, bool Colored, bool Vertical) {
  SchemeGradientFill(Canvas, R, Colored, false, Vertical);
}

void TwoColorGradientFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2, bool Vertical) {
  if (!HasArea(R)) return;
  const TRGB C1 = SplitColor(Color1), C2 = SplitColor(Color2);
  const int64_t E = Vertical ? int64_t(R.Bottom) - R.Top : int64_t(R.Right) - R.Left;
  int64_t N = E - 1;
  // A single band has K = 0, so any nonzero divisor yields Color1; 1 avoids the division by zero.
  if (N == 0) N = 1;
  int64_t first, last;
  if (!VisibleBands(Canvas, Vertical ? R.Top : R.Left, E, Vertical, first, last)) return;
  // Each step i covers the rectangle less its last i rows (columns), so band
  // k ends up with the colour of step E - 1 - k.
  for (int64_t k = first; k < last; ++k) FillBand(Canvas, R, k, Vertical, Ramp(C1, C2, E - 1 - k, N));
}

}  // namespace zvx
