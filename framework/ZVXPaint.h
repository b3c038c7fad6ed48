// SPDX-License-Identifier: MIT
// Small painter helpers for the theme units: pen and brush set-up on a
// canvas, lines and solid polygons, pixels, the visible part of a canvas and
// the stepping of repeated marks into it, and clamps for values computed in
// 64 bits. Fills and frames go through FillRectColor and FrameRectColor
// (ZVXUtils), which already draw nothing for an empty or inverted rectangle
// or for clNone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/ZVXUtils.h"
#include "framework/platform/Canvas.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"

namespace zvx {

// ---- Clamps -------------------------------------------------------------------------------------
// V clamped into the 32-bit range.
inline int32_t Clamp32(int64_t V) { return int32_t(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX)); }
// A + N without leaving the 32-bit range.
inline int32_t Plus32(int32_t A, int64_t N) { return Clamp32(int64_t(A) + N); }
// A colour channel clamped to 0..255.
inline int64_t ClampChannel(int64_t V) { return V < 0 ? 0 : (V > 255 ? 255 : V); }

// C as RGB, system colours resolved; clNone (which reaches colour arithmetic
// in some fills) counts as white, its low 24 bits.
inline COLORREF ResolvedRGB(TColor C) { return C == clNone ? COLORREF(0xFFFFFF) : ColorToRGB(C) & 0xFFFFFF; }

// C moved away from Background until the two are at least MinDistance apart
// (EnsureContrast returning the result).
inline TColor Contrasted(TColor C, TColor Background, int MinDistance) {
  EnsureContrast(C, Background, MinDistance);
  return C;
}

// ---- Pens, lines, polygons and pixels ---------------------------------------------------------
// A solid one-pixel pen in Color; the canvas keeps it.
inline void SetPen(Canvas& Canvas, TColor Color) {
  Canvas.Pen.Color = Color;
  Canvas.Pen.Style = psSolid;
}

// A line with the canvas's pen as it stands, end point left out.
inline void PenLine(Canvas& Canvas, int X1, int Y1, int X2, int Y2) {
  Canvas.MoveTo(X1, Y1);
  Canvas.LineTo(X2, Y2);
}

// A line with a solid pen in Color, which the canvas keeps.
inline void PenLine(Canvas& Canvas, TColor Color, int X1, int Y1, int X2, int Y2) {
  SetPen(Canvas, Color);
  PenLine(Canvas, X1, Y1, X2, Y2);
}

// A line in Color through LineColor (the canvas's pen is not touched);
// clNone draws nothing.
inline void LineUnlessNone(Canvas& Canvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor Color) {
  if (Color != clNone) LineColor(Canvas.Handle(), X1, Y1, X2, Y2, Color);
}

// A polygon whose solid pen and solid brush are both Color; the canvas keeps
// them. clNone gives a null pen and brush: nothing is drawn, but the canvas
// still takes the colour.
inline void FillPolygon(Canvas& Canvas, const std::vector<TPoint>& Points, TColor Color) {
  SetPen(Canvas, Color);
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = bsSolid;
  Canvas.Polygon(Points);
}

inline void FillTriangle(Canvas& Canvas, TPoint A, TPoint B, TPoint C, TColor Color) {
  FillPolygon(Canvas, {A, B, C}, Color);
}

// One pixel in Color (system colours resolved); clNone is drawn as its low
// 24 bits, like any other value.
inline void PutPixel(HDC DC, int X, int Y, TColor Color) { SetPixelV(DC, X, Y, ColorToRGB(Color)); }

// ---- The visible area and repeated marks --------------------------------------------------------
// The visible part of the canvas (its bitmap within the clip region), for
// bounding pixel loops; empty for no device context.
inline TRect VisibleBox(HDC DC) {
  TRect box;
  if (!DC || GetClipBox(DC, &box) == ERROR_REGION) return TRect{};
  return box;
}
inline TRect VisibleBox(Canvas& Canvas) { return VisibleBox(Canvas.Handle()); }

// The first value of Start + n * Step (n >= 0) that is not below Lo
// (Step > 0): where a run of marks every Step pixels enters the visible area.
inline int64_t FirstStep(int64_t Start, int64_t Step, int64_t Lo) {
  if (Start >= Lo) return Start;
  return Start + ((Lo - Start + Step - 1) / Step) * Step;
}

// The last value of Start + n * Step (n >= 0) that is not above Hi, or Start
// when Start is not below Hi (Step > 0): the first mark of a run that can
// still reach a visible area starting at Hi when the marks are deeper than
// one pixel.
inline int64_t StepAtOrBefore(int64_t Start, int64_t Step, int64_t Hi) {
  if (Start >= Hi) return Start;
  return Start + ((Hi - Start) / Step) * Step;
}

}  // namespace zvx
