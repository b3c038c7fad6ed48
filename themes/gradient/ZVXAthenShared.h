// SPDX-License-Identifier: MIT
// Pieces of the Athen theme that other gradient themes reuse: the radio fill
// with the three-segment scheme colours, the banded toolbar background, the
// rounded bevel of docked toolbars, the line size grip and the pane
// separators of the status bar. Free functions; each leaves the canvas's
// pen and brush as it found them unless it says otherwise.
#pragma once

#include <array>

#include "framework/ZVXThemes.h"
#include "framework/platform/Canvas.h"
#include "themes/gradient/nvoThemes.h"

namespace zvx {

// The two unit colours of Athen and the themes that share its look.
struct TAthenUnitColors {
  TColor EtchShadowColor = clNone;   // dark line of etched separators
  TColor BevelShadowColor = clNone;  // dark edge of the docked-toolbar bevel
};
// Computed from the current system colours (nearest colours of the screen).
TAthenUnitColors ComputeAthenUnitColors();

// Fills a radio button's inside row by row, each row narrowed at both ends
// by its radio row offset, with the colours of a three-segment scheme
// (K0 to K3): a third of the height from K0 to K1, the next third to K2,
// the rest towards K3 (channels clamped to 0..255). Boxes under four rows
// count one row per third. Nothing is painted for an empty or inverted R.
void SchemeRadioFillKeys(Canvas& Canvas, const TRect& R, const std::array<TColor, 4>& Keys);

// The radio fill of Athen: Colored paints the blue scheme of the scheme
// gradients (Color1 and Color2 unused); otherwise the glass radio fill from
// Color2 at the top to Color1.
void SchemeRadioFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2, bool Colored);

// Athen's background: for a normal toolbar that is not embedded, a tool
// window or a menu bar, the grey scheme gradient over ARect, shown where
// ARect meets ClipRect, vertical when the area is wider than high; every
// other view gets AColor there. Nothing when Transparent.
void AthenBackground(Canvas& Canvas, const TRect& DockRect, const TRect& ARect, const TRect& ClipRect,
                     TColor AColor, bool Transparent, int32_t ViewType);

// The rounded bevel of a docked toolbar's window rectangle R (from (0, 0)):
// the grey gradient (twice, the second pass two pixels shorter at both ends,
// when wider than high), the dark edge in ShadowColor along the bottom and
// right, the white edge along the left and top, and the four soft corners.
void AthenToolbarBevel(Canvas& Canvas, const TRect& R, TColor ShadowColor);

// The grip lines of a docked toolbar inside the client box R (already
// shrunk by the bevel, narrowed to the grip): three-pixel lines every second
// row (column), dark then white.
void AthenToolbarGrip(Canvas& Canvas, const TRect& R, const TZVXToolbarInfo& ToolbarInfo);

// The status-bar pane separator of STP_PANE (x = R.Right - 3) or
// STP_LASTPANE (x = R.Right): a shadow line and a highlight line beside it.
void AthenPaneSeparator(Canvas& Canvas, const TRect& R, int32_t Part);

// The line size grip in the lower-right corner of R: three groups of a
// light line and a dark line, spaced by the grip's size.
void AthenLineSizeGrip(Canvas& Canvas, const TRect& R, TColor Light, TColor Shade);
// The same with Athen's colours: mixes of the button face with the
// highlight and the shadow colour.
void AthenLineSizeGrip(Canvas& Canvas, const TRect& R);

// An item image of the gradient themes whose raised image keeps its place:
// disabled, a shade (or a silhouette on a dark background of luma below
// 80); hovered and neither checked nor pressed, two shades at offsets (1, 1)
// and (2, 2) under the image; resting on a light background, the image
// washed towards clWindow; otherwise the plain image. BackLuma is the luma
// of the item's image background.
void PaintImageRaisedInPlace(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& ItemInfo,
                             const TImageList* ImageList, int32_t ImageIndex, int BackLuma);

}  // namespace zvx
