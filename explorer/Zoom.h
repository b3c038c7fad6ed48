// SPDX-License-Identifier: MIT
// Integer zoom of a view for reading pixels: every pixel becomes an N x N
// block, with a grid line between blocks from 4x, and the read-out of the
// pixel under a point. No toolkit here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/platform/Bitmap.h"

namespace zvx {

constexpr int kMinZoom = 1, kMaxZoom = 8;
// The zoom from which a grid separates the pixels.
constexpr int kGridZoom = 4;
// The grid's colour: a mid grey that shows on light and dark pixels alike.
constexpr uint32_t kZoomGridColor = 0x808080;

// The next zoom step up or down, kept within 1 to 8.
int ZoomIn(int zoom);
int ZoomOut(int zoom);

// `src` enlarged `zoom` times (1 to 8, clamped). From kGridZoom on, the last
// row and column of every block are grid pixels in kZoomGridColor.
Bitmap ZoomBitmap(const Bitmap& src, int zoom);

// The largest output scale: every pixel made an N x N block, no grid.
constexpr int kMaxOutputScale = 8;

// `src` with every pixel made a `scale` x `scale` block of the same colour
// (nearest neighbour, no grid, no smoothing). Scale 1 gives `src`; an empty
// bitmap when the result would be larger than a bitmap can hold.
Bitmap ReplicatePixels(const Bitmap& src, int scale);

// The source pixel under a point of the zoomed image (grid pixels belong to
// the block they close); nothing outside.
std::optional<TPoint> ZoomedToSource(const TPoint& p, int zoom, int srcWidth, int srcHeight);

// What the read-out tells about a pixel of a view.
struct PixelReadout {
  TPoint at;                 // in the view
  uint32_t rgb = 0;          // 0xRRGGBB
  std::string systemColor;   // the system colour it equals now, or empty
};
PixelReadout ReadPixel(const Bitmap& view, const TPoint& at);
// "x 12, y 30  D4D0C8  clBtnFace" (the position as the caller gives it).
std::string ReadoutText(const PixelReadout& r, const TPoint& shownAt);

}  // namespace zvx
