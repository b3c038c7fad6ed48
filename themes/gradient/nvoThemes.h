// SPDX-License-Identifier: MIT
// Drawing helpers of the gradient themes, shared by every theme that uses
// them: the banded gradients (nvoGradient.h), frames with diagonally cut
// corners, the two-part glass gradient, the radio-button fills, one-colour
// glyphs from 8 x 8 bit patterns (close cross, chevrons), the striped
// highlight fill, embossed grip dots and the check and radio shapes.
// Every helper survives empty, inverted and huge rectangles: it then paints
// nothing, or only the pixels of the rectangle that can show.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/platform/Bitmap.h"
#include "framework/platform/Canvas.h"
#include "themes/gradient/nvoGradient.h"

namespace zvx {

// ---- Frames with cut corners ------------------------------------------------------------

// The closed nine-point outline of R, each left corner cut by a diagonal of
// LeftCut pixels and each right corner by RightCut (a plain outline for 0, 0).
std::vector<TPoint> CutCornerPoints(const TRect& R, int LeftCut, int RightCut);

// The cut-corner outline drawn with the canvas's current pen, which is not
// changed; a clNone pen draws nothing. Nothing is drawn outside R.
void CutCornerOutline(Canvas& Canvas, const TRect& R, int LeftCut, int RightCut);

// A one-pixel cut-corner frame along the inside of R; the right edge, lower
// right diagonal and bottom edge again in ShadowColor (unless clNone); one
// pixel of CornerColor outside each diagonal. The pen colour is restored.
void RoundFrame(Canvas& Canvas, const TRect& R, int LeftCut, int RightCut, TColor FrameColor, TColor ShadowColor,
                TColor CornerColor);
// As RoundFrame, but the corner pixels are blended from the canvas: 60 % of
// the pixel at the top-left (left corners) or bottom-right (right corners,
// with a shadow) and 40 % of the frame (shadow) colour.
void RoundFrameSoft(Canvas& Canvas, const TRect& R, int LeftCut, int RightCut, TColor FrameColor,
                    TColor ShadowColor);

// ---- Glass gradient -------------------------------------------------------------------------

// The colour of pixel I (0 .. H - 1) of a glass gradient H pixels long:
// Color2 towards Color1 over the first half, then (vertical) from the
// midpoint of the overshoot colour and Color1 back to Color1, or
// (horizontal) from Color1 on towards the overshoot colour.
TColor GlassGradientColor(TColor Color1, TColor Color2, bool Vertical, int64_t I, int64_t H);

// The two-part glass gradient over R: the gradient of R's extent less one
// is drawn into Scratch (24-bit, resized) and stretched over R. A one-pixel
// extent is filled with Color1; an empty R paints nothing.
void GlassGradientFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2, bool Vertical,
                       Bitmap& Scratch);

// ---- Radio-button fills -------------------------------------------------------------------

// Pixels cut from both ends of each row of an 11-row radio fill.
inline constexpr std::array<int, 11> kRadioRowOffsets{3, 1, 1, 0, 0, 0, 0, 0, 1, 1, 3};
// The offset of row Row of a radio fill Height rows high. Boxes of up to 11
// rows read the table directly; in taller ones the first three rows take
// its start and the last three its end, all others 0.
int RadioRowOffset(int64_t Row, int64_t Height);

// Fills R row by row, each row narrowed by its radio offset at both ends.
// Glass: the glass gradient (Color2 at the top, towards Color1, then from
// the overshoot back to Color1); otherwise a plain gradient with Color2 on
// the top row and Color1 on the bottom row. One row is Color1.
void RadioGradientFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2, bool Glass);

// ---- One-colour glyphs from bit patterns ------------------------------------------------------

// 8 x 8 bit patterns, one byte per row, most significant bit leftmost.
using TGlyphBits = std::array<uint8_t, 8>;
inline constexpr TGlyphBits kCloseCrossBits{0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3, 0x00};
inline constexpr TGlyphBits kChevronHorzBits{0xCC, 0x66, 0x33, 0x66, 0xCC, 0x00, 0x00, 0x00};
inline constexpr TGlyphBits kChevronVertBits{0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};

// Copies the top-left Width x Height of Bits to (X, Y) as a monochrome
// bitmap with the raster operation that paints its 1 bits in the brush
// colour Color and leaves the surface elsewhere. clNone paints nothing.
// When Bounds is given, nothing is painted outside it. The DC is restored.
void DrawGlyphBits(Canvas& Canvas, int X, int Y, int Width, int Height, const TGlyphBits& Bits, TColor Color,
                   const TRect* Bounds = nullptr);
// The 8 x 7 close cross centred in R at ((L + R - 7) div 2, (T + B - 7) div 2),
// kept inside R.
void DrawCloseGlyph(Canvas& Canvas, const TRect& R, TColor Color);
// The chevron of a toolbar's chevron button: the 8 x 5 block at
// (ARect.Left + 2, ARect.Top + 4), or the 5 x 8 block at
// (ARect.Right - 9, ARect.Top + 2) for a vertical toolbar; kept inside ARect.
void DrawChevronGlyph(Canvas& Canvas, const TRect& ARect, bool Vertical, TColor Color);

// ---- Striped highlight --------------------------------------------------------------------------

// The stripes of a striped fill: every Period rows (anchored at ARect.Top)
// a dark line at offset 0 in AColor shifted by DarkShift and, unless
// LightRow < 0, a light line at offset LightRow in AColor shifted by
// ((200 - luma) div 20) + LightShift below luma 200, else by LightShift.
struct TStripeStyle {
  int Period = 3;
  int DarkShift = -8;
  int LightRow = 1;
  int LightShift = 8;
};

// Fills ARect ∩ ClipRect with AColor and draws the stripe rows that lie in
// it; nothing when no part of it is visible.
void StripedFill(Canvas& Canvas, const TRect& ARect, const TRect& ClipRect, TColor AColor,
                 const TStripeStyle& Style = TStripeStyle{});

// ---- Grip dots -------------------------------------------------------------------------------

// A 3 x 3 embossed dot of seven pixels with its top-left at (X, Y): four
// mixes of Face with Dark at the top-left, three of Face with Light along
// the bottom-right. The toolbar arrangement has its darkest pixel at the
// corner, the size-grip arrangement (SizeGrip True) at the centre.
void DrawGripDot(Canvas& Canvas, int X, int Y, TColor Face, TColor Dark, TColor Light, bool SizeGrip = false);

// ---- Grey caption bars -------------------------------------------------------------------

// The flat grey caption bar of the silver Nexos members (floating windows and
// dock panels): TwoColorGradientFill(Bar, 0x00D0D0D0, 0x00F0F0F0, Vertical),
// light at the top (left) and darker towards the bottom (right), then a line
// in LineColor along the bar's last row (Vertical) or last column, starting
// LineLead pixels before the bar's left (top) edge.
void GreyCaptionBar(Canvas& Canvas, const TRect& Bar, bool Vertical, TColor LineColor, int LineLead = 0);

// ---- Check and radio shapes -----------------------------------------------------------------

// The check mark polyline of a checked popup line, around the centre (CX, CY).
std::vector<TPoint> MenuCheckMarkPoints(int CX, int CY);
// The filled check polygon of a check box drawn in Q.
std::vector<TPoint> CheckBoxMarkPoints(const TRect& Q);
// The outline polygon of a 13 x 13 radio circle with its top-left at (X0, Y0).
std::vector<TPoint> RadioOutlinePoints(int X0, int Y0);

// ---- Page-scroll arrows --------------------------------------------------------------------

// The filled arrow of a page-scroll button of kind ButtonType (PSB_*) in
// the button rectangle R, in Color; unknown kinds draw nothing.
void DrawPageScrollArrow(Canvas& Canvas, const TRect& R, int32_t ButtonType, TColor Color);

}  // namespace zvx
