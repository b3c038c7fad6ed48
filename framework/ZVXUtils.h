// Colour arithmetic and drawing helpers shared by every theme, and the
// geometry and alpha of the framework's popup shadows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/Gdi.h"
#include "framework/platform/ImageList.h"

namespace zvx {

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
// The nearest colour the screen shows (identity on a true-colour screen).
TColor NearestColor(TColor C);

// ---- Drawing helpers -------------------------------------------------------------------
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

}  // namespace zvx
