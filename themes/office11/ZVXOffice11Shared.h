// SPDX-License-Identifier: MIT
// Pieces shared by the Office 11 family of themes: the unit-wide colour set
// and the class-wide resources each theme class owns, the linear gradient,
// the state selectors of the colour tables, the grip dots and the one-colour
// glyph patterns.
//
// Nothing here is static state: every theme class keeps its own colour set
// and resources (one object per class) and hands them to the code below, so
// that one theme of the family never overwrites another one's colours.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/ZVXClipGuard.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/Canvas.h"
#include "framework/platform/ImageList.h"
#include "framework/platform/Region.h"

namespace zvx {

// The colours a theme class shares between all its instances, rewritten by
// every SetupColorCache. System colours keep their system-colour form.
struct TZVXOffice11UnitColors {
  TColor GradDark = clBtnFace;      // dark end of the toolbar and caption gradients
  TColor GradLight = clWhite;       // light end of the gradients
  TColor GripLight = clBtnFace;     // base of the grip dots
  TColor GripDark = 0x00808080;     // dark part of the grip dots
  TColor GripShine = clWhite;       // light part of the grip dots
  TColor BarFrameColor = clBtnFace; // toolbar border, floating-window border lines
  TColor MenuBarColor = clBtnFace;  // background of the menu bar
};

// The glyph list and scratch bitmap of one theme class, created with the
// first instance of the class and freed with the last.
class TZVXOffice11ClassResources {
 public:
  void Acquire();
  void Release();
  int InstanceCount() const { return count_; }
  // The 16 x 16 glyphs of the ZVXGLYPHS strip (0 close, 1 maximise,
  // 2 minimise, 3 restore); null while no instance lives.
  const TImageList* GlyphList() const { return glyphs_.get(); }

 private:
  int count_ = 0;
  std::unique_ptr<TImageList> glyphs_;
  std::unique_ptr<Bitmap> scratch_;  // kept with the list; nothing paints into it
};

// Fill, text and frame of one state of an item table.
struct TZVXOffice11StateColors {
  TColor Fill = clNone;
  TColor Text = clNone;
  TColor Frame = clNone;
};

// Frame, caption fill and caption text of a floating window.
struct TZVXOffice11WindowColors {
  TColor Frame = clNone;
  TColor CaptionFill = clNone;
  TColor CaptionText = clNone;
};

// Fills R band by band from C1 to C2: n bands (rows when Vertical, else
// columns), band e = 0 .. n - 1 gets C1 + e x (C2 - C1) div (n - 1) per
// channel; band e is the row R.Bottom - 1 - e (bottom row C1, top row C2) or
// the column R.Right - 1 - e (right column C1). A single band is C1. System
// colours are resolved; clNone counts as white. Only the bands that fall
// inside Part (when given) and inside the clip are painted, so a piece of a
// larger gradient can be painted on its own.
void LinearGradient(Canvas& Canvas, const TRect& R, TColor C1, bool Vertical, TColor C2,
                    const TRect* Part = nullptr);

// Index into the eight-state button table for an item.
int Office11ButtonState(const TZVXItemInfo& ItemInfo);
// Whether an item is a popup-menu line (uses the menu table).
bool IsOffice11MenuLine(const TZVXItemInfo& ItemInfo);
// Index into the four-state menu table for a popup-menu line.
int Office11MenuState(const TZVXItemInfo& ItemInfo);

// The seven colours of a grip dot: mN = nearest of WeightMix(Light, Dark, N)
// for N = 64, 48, 32, 16; sN = nearest of WeightMix(Light, Shine, N) for
// N = 128, 96, 72.
struct TZVXOffice11GripPalette {
  TColor m64, m48, m32, m16, s128, s96, s72;
};
TZVXOffice11GripPalette MakeOffice11GripPalette(TColor Light, TColor Dark, TColor Shine);
// A toolbar grip dot with its origin at (X, Y): seven pixels in a 3 x 3 cell.
void PaintOffice11GripDot(Canvas& Canvas, int32_t X, int32_t Y, const TZVXOffice11GripPalette& P);
// A size-grip dot: as the toolbar dot with m16 and m64 trading places.
void PaintOffice11SizeGripDot(Canvas& Canvas, int32_t X, int32_t Y, const TZVXOffice11GripPalette& P);
// The six size-grip dots in the bottom-right corner of R.
void PaintOffice11SizeGrip(Canvas& Canvas, const TRect& R, const TZVXOffice11GripPalette& P);

// 8 x 8 one-bit glyph patterns, one byte per row, most significant bit leftmost.
extern const uint8_t Office11ChevronRight[8];  // used 8 wide, 5 high
extern const uint8_t Office11ChevronDown[8];   // used 5 wide, 8 high
extern const uint8_t Office11CloseCross[8];    // used 8 wide, 7 high
// Sets every 1 bit of the top-left Width x Height of a pattern, placed at
// (X, Y), to Color; 0 bits leave the canvas as it is. clNone paints nothing.
void PaintGlyphPattern(Canvas& Canvas, int32_t X, int32_t Y, int Width, int Height, const uint8_t Rows[8],
                       TColor Color);

}  // namespace zvx
