// SPDX-License-Identifier: MIT
// Banded gradients of the gradient themes: the three-segment scheme gradient
// (a glass-like band whose darkest line lies a third of the way in) and a
// linear two-colour gradient. Free functions; each call creates and deletes
// its own brushes and leaves the canvas's pen and brush untouched.
#pragma once

#include <array>

#include "framework/platform/Canvas.h"
#include "framework/platform/Types.h"

namespace zvx {

// The four key colours K0..K3 of a scheme: grey when Colored is False
// (Dark is then ignored), blue, or dark blue.
std::array<TColor, 4> SchemeKeyColors(bool Colored, bool Dark);

// Fills R with the three-segment gradient of the scheme chosen by Colored
// and Dark. Vertical: one band per pixel row from the top edge down;
// otherwise one band per column from the left edge. Only the bands inside R
// are painted; an empty R paints nothing.
void SchemeGradientFill(Canvas& Canvas, const TRect& R, bool Colored, bool Dark, bool Vertical);
// SchemeGradientFill(Canvas, R, Colored, False, Vertical).
void SchemeGradientFillLight(Canvas& Canvas, const TRect& R, bool Colored, bool Vertical);

// Fills R with a linear gradient: Color2 on the top row (left column),
// Color1 on the bottom row (right column); a one-pixel extent shows Color1.
// System colours are resolved; clNone counts as white. An empty R paints nothing.
void TwoColorGradientFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2, bool Vertical);

// ---- Shared by the banded helpers ----------------------------------------------------------

struct TRGB {
  int R = 0, G = 0, B = 0;
};
// A colour's channels after resolving system colours (clNone counts as white).
TRGB SplitColor(TColor C);
// A TColor from channels clamped to 0..255.
TColor MakeColor(int64_t R, int64_t G, int64_t B);
// The part [First, Last) of the band indices 0..Extent-1 along one axis
// (bands start at Origin) that can show on the canvas; false when none can.
bool VisibleBands(Canvas& Canvas, int32_t Origin, int64_t Extent, bool Vertical, int64_t& First, int64_t& Last);
// Fills one band of R: row (Vertical) or column Index, with a solid brush.
void FillBand(Canvas& Canvas, const TRect& R, int64_t Index, bool Vertical, TColor Color);
// S + ((E - S) * K) div U per channel, truncating toward zero, clamped.
TColor Ramp(const TRGB& S, const TRGB& E, int64_t K, int64_t U);
// Fills row Y from Left to Right with a solid brush; a row narrowed away
// (Left >= Right) paints nothing.
void FillRow(Canvas& Canvas, int32_t Left, int64_t Y, int32_t Right, TColor Color);

}  // namespace zvx
