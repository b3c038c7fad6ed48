// SPDX-License-Identifier: MIT
// Drawing pieces shared by the classic relatives of the Default theme:
// chamfered frames, dotted fills and raised dots (Stripes, Monai, MonaiXP,
// Roma), soft corner frames, cut-corner fills, soft bevels, sheen gradients,
// embossed crosses and sunken dot grids (Aluminum), the page-scroll arrow,
// and per-class resources behind an instance counter. Only code is shared
// here: every theme class owns its own resources.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/ZVXClipGuard.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/Canvas.h"
#include "framework/platform/ImageList.h"
#include "framework/platform/Region.h"

namespace zvx::classic {

// ---- Small arithmetic ----------------------------------------------------------------------
inline int32_t MidX(const TRect& R) { return int32_t((int64_t(R.Left) + R.Right) / 2); }
inline int32_t MidY(const TRect& R) { return int32_t((int64_t(R.Top) + R.Bottom) / 2); }
// clNone reaching colour arithmetic counts as its low 24 bits (white).
inline TColor NoneAsWhite(TColor C) { return C == clNone ? TColor(0x00FFFFFF) : C; }
// Sets one pixel to a colour (resolved).
void PutColor(HDC DC, int32_t X, int32_t Y, TColor C);

// FillRectChecker that paints nothing for an empty or inverted rectangle.
void Checker(HDC DC, const TRect& R, TColor C1, TColor C2);

// ---- Per-class resources ---------------------------------------------------------------------
// The class-wide objects of one theme class: the glyph list (and, for the
// dotted themes, the 8 x 8 dot pattern), created with the first instance of
// the class and freed with the last.
struct TClassResources {
  int32_t Instances = 0;
  std::unique_ptr<TImageList> GlyphList;
  std::unique_ptr<Bitmap> DotPattern;  // null for classes without dots

  void Acquire(bool WithDotPattern);
  void Release();
};

// Glyph indices of the glyph strip.
enum : int { kGlyphClose = 0, kGlyphMaximize = 1, kGlyphMinimize = 2, kGlyphRestore = 3 };
// The glyph for an MDI button kind (close, minimise, restore), or -1.
int MDIGlyphIndex(unsigned ButtonKind);

// ---- Stripes family helpers --------------------------------------------------------------------
// A one-pixel frame whose left corners are cut by CutLeft and right corners by CutRight.
void ChamferFrame(HDC DC, const TRect& R, int32_t CutLeft, TColor Color, int32_t CutRight);
// The dotted block of a rectangle (already shrunk by its inset): centred, a
// multiple of 4 plus 2 pixels in each direction.
TRect DottedBlock(const TRect& R);
// Fills R with Color and the dotted block of R shrunk by Inset with the dot
// pattern (rebuilt for Color by Build first); with clNone only the single
// light and dark dots are set, in the highlight and shadow colours.
using DotPatternBuilder = void (*)(Bitmap& Pattern, TColor Color);
void DottedFill(Canvas& Canvas, TRect R, TColor Color, int32_t Inset, Bitmap& Pattern, DotPatternBuilder Build);
// Fills R with Color and all of R shrunk by Inset with the pattern, whose
// origin is at the shrunk rectangle's top-left corner.
void PatternFill(Canvas& Canvas, TRect R, TColor Color, int32_t Inset, Bitmap& Pattern, DotPatternBuilder Build);
// The dot patterns: light and dark single dots, 2 x 2 squares, raised dots.
void BuildLightDarkDots(Bitmap& Pattern, TColor Color);
void BuildSquareDots(Bitmap& Pattern, TColor Color);
void BuildRaisedDots(Bitmap& Pattern, TColor Color);
// A raised dot of seven pixels mixed from the button face, anchored at (X, Y).
// Weights are for (x,y), (x,y+1), (x+1,y), (x+1,y+1) toward the shadow and
// (x+1,y+2), (x+2,y+2), (x+2,y+1) toward the highlight.
struct TDotWeights {
  int Shadow[4];
  int Light[3];
};
extern const TDotWeights kStatusGripDot;  // darkest at its centre
extern const TDotWeights kToolbarGripDot; // darkest at its top-left
void RaisedDot(HDC DC, int32_t X, int32_t Y, const TDotWeights& W);
// The 7 x 6 dock-panel close cross centred in R.
void CloseCross(HDC DC, const TRect& R, TColor Color);

// ---- Aluminum helpers ---------------------------------------------------------------------------
void SoftCornerFrame(HDC DC, const TRect& R, int TL, int TR, int BL, int BR, TColor Color);
void CutCornerFill(HDC DC, const TRect& R, int TL, int TR, int BL, int BR, TColor Color);
void SoftBevel(HDC DC, const TRect& R, int TL, int TR, int BL, int BR, TColor Light, TColor Dark,
               TColor Background);
void SheenGradient(HDC DC, const TRect& R, TColor Color, bool Vertical);
void EmbossedCross(HDC DC, const TRect& R, TColor Color, bool Hot);
void SunkenDotGrid(HDC DC, TRect R, TColor Color, int32_t Inset);

// ---- Shared arrow ---------------------------------------------------------------------------------
// The page-scroll arrow pointing in ButtonType's direction, a filled
// triangle three quarters of the smaller half-size of R; other types: none.
void PageScrollArrow(HDC DC, const TRect& R, int32_t ButtonType, TColor Color);

}  // namespace zvx::classic
