// SPDX-License-Identifier: MIT
#include "explorer/Zoom.h"

#include <algorithm>

#include "explorer/Palette.h"

namespace zvx {

// Enlarges bitmaps by whole factors and maps points back to source pixels. ZoomBitmap serves
// viewing, with grid pixels drawn into the blocks from kGridZoom on; ReplicatePixels gives plain
// blocks. ZoomedToSource undoes the enlargement by integer division, and its result can go to
// ReadPixel, whose readout ReadoutText turns into a line of text.
int ZoomIn(int zoom) { return std::clamp(zoom + 1, kMinZoom, kMaxZoom); }
int ZoomOut(int zoom) { return std::clamp(zoom - 1, kMinZoom, kMaxZoom); }

Bitmap ZoomBitmap(const Bitmap& src, int zoom) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (zoom == 1) return src;
  const int64_t w = int64_t(src.Width()) * zoom, h = int64_t(src.Height()) * zoom;
  // The sizes are computed in 64 bits so that this test sees the true product and not an
  // overflowed int.
  if (w > Bitmap::kMaxSide || h > Bitmap::kMaxSide || w * h > Bitmap::kMaxPixels) return Bitmap();
  Bitmap out{int(w), int(h)};
  if (out.Empty()) return out;
  const bool grid = zoom >= kGridZoom;
  for (int y = 0; y < src.Height(); ++y) {
    const uint32_t* in = src.ScanLine(y);
    uint32_t* first = out.ScanLine(y * zoom);
    for (int x = 0; x < src.Width(); ++x) {
      uint32_t* block = first + size_t(x) * size_t(zoom);
      std::fill(block, block + zoom, in[x] & 0xFFFFFF);
      if (grid) block[zoom - 1] = kZoomGridColor;
    }
    // At zoom 4 the first row is copied twice, to rows 1 and 2, and row 3 becomes grid.
    const int copies = grid ? zoom - 2 : zoom - 1;
    for (int k = 1; k <= copies; ++k) std::copy(first, first + w, out.ScanLine(y * zoom + k));
    if (grid) std::fill(out.ScanLine(y * zoom + zoom - 1), out.ScanLine(y * zoom + zoom - 1) + w, kZoomGridColor);
  }
  return out;
}

Bitmap ReplicatePixels(const Bitmap& src, int scale) {
  // A scale of 0 or below also returns `src`.
  if (scale <= 1 || src.Empty()) return src;
  const int64_t w = int64_t(src.Width()) * scale, h = int64_t(src.Height()) * scale;
  if (w > Bitmap::kMaxSide || h > Bitmap::kMaxSide || w * h > Bitmap::kMaxPixels) return Bitmap();
  Bitmap out{int(w), int(h)};
  if (out.Empty()) return out;
  for (int y = 0; y < src.Height(); ++y) {
    const uint32_t* in = src.ScanLine(y);
    uint32_t* first = out.ScanLine(y * scale);
    for (int x = 0; x < src.Width(); ++x) std::fill(first + size_t(x) * size_t(scale), first + size_t(x + 1) * size_t(scale), in[x]);
    for (int k = 1; k < scale; ++k) std::copy(first, first + w, out.ScanLine(y * scale + k));
  }
  return out;
}

std::optional<TPoint> ZoomedToSource(const TPoint& p, int zoom, int srcWidth, int srcHeight) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  // Tested before dividing, since -1 / 4 truncates to 0 and would count as the first pixel. At
  // zoom 4, X 7 is a grid column and maps to source pixel 1.
  if (p.X < 0 || p.Y < 0) return std::nullopt;
  const TPoint s{p.X / zoom, p.Y / zoom};
  if (s.X >= srcWidth || s.Y >= srcHeight) return std::nullopt;
  return s;
}

PixelReadout ReadPixel(const Bitmap& view, const TPoint& at) {
  PixelReadout r;
  r.at = at;
  r.rgb = view.PixelAt(at.X, at.Y) & 0xFFFFFF;
  r.systemColor = MatchingSystemColor(r.rgb);
  return r;
}

std::string ReadoutText(const PixelReadout& r, const TPoint& shownAt) {
  std::string s = "x " + std::to_string(shownAt.X) + ", y " + std::to_string(shownAt.Y) + "  " + HexRGB(r.rgb);
  if (!r.systemColor.empty()) s += "  " + r.systemColor;
  return s;
}

}  // namespace zvx
