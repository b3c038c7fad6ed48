// SPDX-License-Identifier: MIT
// Colour arithmetic and drawing helpers shared by every theme, and the
// geometry and alpha of the framework's popup shadows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/platform/Gdi.h"
#include "framework/platform/ImageList.h"

namespace zvx {

// Ends an internal consistency check: throws EAssertionFailed
// ("Assertion failure").
[[noreturn]] void AssertionFailure();

// ---- Colour arithmetic ---------------------------------------------------------------
TColor WeightMix(TColor C1, TColor C2, int W);
TColor WeightMixNearest(TColor C1, TColor C2, int W);
TColor ShiftColor(TColor C, int Delta);
TColor ShiftColorNearest(TColor C, int Delta);
int ColorLuma(TColor C);
bool LumaBelow(TColor C, int Threshold);
TColor PercentMix(TColor C1, TColor C2, int W);
float ColorDistance(TColor C1, TColor C2);
void EnsureContrast(TColor& C, TColor Background, int MinDistance);
void ColorToHSL(TColor C, float& H, float& S, float& L);
TColor HSLToColor(float H, float S, float L);
TColor SwapRedBlue(TColor C);
// The nearest colour the screen shows: identity when the screen has 12 or
// more bits per pixel; otherwise the nearest entry of the fixed 256-colour
// palette (the 20 static system colours, then a 6 x 6 x 6 cube of the levels
// 0, 51, 102, 153, 204, 255), by squared RGB distance, first entry on a tie.
TColor NearestColor(TColor C);

// ---- Drawing helpers -------------------------------------------------------------------
// True when R has pixels: neither empty nor inverted.
inline bool HasArea(const TRect& R) { return R.Right > R.Left && R.Bottom > R.Top; }
// R inset by N on every side.
inline TRect Deflated(TRect R, int N) {
  InflateRect(R, -N, -N);
  return R;
}
GdiPen MakePen(TColor Color);
GdiBrush MakeBrush(TColor Color);
bool FillRectColor(HDC DC, const TRect& R, TColor Color);
bool FrameRectColor(HDC DC, TRect& R, TColor Color, bool Shrink);
void LineColor(HDC DC, int X1, int Y1, int X2, int Y2, TColor Color);
bool PolylineColor(HDC DC, const std::vector<TPoint>& Points, TColor Color);
void PolygonColor(HDC DC, const std::vector<TPoint>& Points, TColor EdgeColor, TColor FillColor);
GdiBrush MakeCheckerBrush(TColor C1, TColor C2);
void FillRectChecker(HDC DC, const TRect& R, TColor C1, TColor C2);
void Bevel3DRect(HDC DC, TRect& R, TColor TopLeftColor, TColor BottomRightColor, bool Shrink);
void BlendPixel(HDC DC, int X, int Y, TColor Color, int Alpha);
void GradientRect(HDC DC, const TRect& R, TColor Color1, TColor Color2, int Direction);
void BrushedTextureFill(HDC DC, const TPoint* Origin, const TRect& R, TColor Color, int Roughness);

void DrawListImage(Canvas& Canvas, const TRect& R, const TImageList* ImageList, int ImageIndex, bool HighContrast);
void DrawListImageFaded(Canvas& Canvas, const TRect& R, const TImageList* ImageList, int ImageIndex, int Opacity);
void DrawListImageTinted(Canvas& Canvas, const TRect& R, const TImageList* ImageList, int ImageIndex,
                         TColor TintColor, int Amount);
void DrawListImageShade(Canvas& Canvas, const TRect& R, const TImageList* ImageList, int ImageIndex, int Density);
void DrawListImageSilhouette(Canvas& Canvas, const TRect& R, const TImageList* ImageList, int ImageIndex,
                             TColor Color);
void DrawListImageFullSilhouette(Canvas& Canvas, const TRect& R, const TImageList* ImageList, int ImageIndex,
                                 TColor Color);
void DrawMonoImage(HDC DC, int X, int Y, const TImageList* ImageList, int ImageIndex, TColor Color);
void DrawMonoImageCentered(HDC DC, const TRect& R, const TImageList* ImageList, int ImageIndex, TColor Color);
// Bits: eight 16-bit rows, first byte of each row = eight pixels, MSB leftmost.
void DrawMonoPattern(HDC DC, const TRect& R, int Width, int Height, const uint8_t* Bits, TColor Color);
void DrawRotatedCaption(HDC DC, const std::string& Text, const TRect& R, unsigned Flags);
inline int SmallerOf(int A, int B) { return A <= B ? A : B; }

// The shared small-caption font (rebuilt on every system change).
const TFont& SmCaptionFont();
// Rebuilds the shared scratch objects and the caption font; resets the
// gradient caches (the registry's manager calls these on a system change).
void RebuildScratchObjects();
void ResetGradientCaches();

// ---- Popup drop shadows: geometry and alpha -------------------------------------------------
enum TShadowEdge : unsigned { seStart = 1, seEnd = 2 };
using TShadowEdges = unsigned;  // set of TShadowEdge
enum TShadowStyle : uint8_t { ssSolid = 0, ssLayered = 1, ssBlended = 2 };

// One band of a popup's shadow, in screen coordinates: under a bottom edge
// (horizontal: start = left end) or beside a right edge (vertical: start =
// top end). Edges says which ends have a faded corner.
struct TShadowBand {
  bool Vertical = false;
  TRect Bounds;
  TShadowEdges Edges = 0;
  friend bool operator==(const TShadowBand&, const TShadowBand&) = default;
};

// Which optional system functions the platform offers.
struct TShadowSupport {
  bool UpdateLayeredWindow = true;
  bool AlphaBlend = true;
};

// The shadow set of one popup: up to six bands; absent ones are empty.
struct TShadowLayout {
  int Size = 0;  // band thickness actually used
  TShadowStyle Style = ssSolid;
  std::optional<TShadowBand> V1, H1, V2, H2, V3, H3;
  // The present bands in the order they are shown (V1, H1, V2, H2, V3, H3).
  std::vector<TShadowBand> Bands() const;
};

TShadowStyle PopupShadowStyle(bool LoColor, const TShadowSupport& Support = {});
// The band thickness: Size, halved when LoColor or neither function exists.
int PopupShadowSize(int Size, bool LoColor, const TShadowSupport& Support = {});
// Places the bands for a popup and the item that opened it (either may be
// empty). A band whose width or height would be zero or less is left out.
TShadowLayout PlacePopupShadows(const TRect& ParentRect, const TRect& PopupRect, int Size, bool LoColor,
                                const TShadowSupport& Support = {});
// The alpha of every pixel of a band W x H, row by row, into Alpha (W * H
// bytes). Nothing is written when W or H is zero or less.
void FillAlpha(bool Vertical, TShadowEdges Edges, int W, int H, uint8_t* Alpha);
// Sizes Buffer to the band and fills it with premultiplied black pixels whose
// top byte is the alpha.
void FillAlpha(const TShadowBand& Band, Bitmap& Buffer);

}  // namespace zvx
