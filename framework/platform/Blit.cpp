// Block transfers: any ternary raster operation, with the platform's
// monochrome <-> colour conversions, and nearest-neighbour stretching.
#include <algorithm>
#include <vector>

#include "framework/platform/Gdi.h"

namespace zvx {
namespace {

// Applies the ternary raster operation `rop3` (bits 16..23 of a raster-op
// code) bitwise to pattern, source and destination.
inline uint32_t Rop3(uint32_t rop3, uint32_t P, uint32_t S, uint32_t D) {
  switch (rop3) {
    case 0xCC: return S;
    case 0xE2: return (P & S) | (D & ~S);
    case 0xF0: return P;
    default: break;
  }
  uint32_t result = 0;
  for (uint32_t i = 0; i < 8; ++i) {
    if (!((rop3 >> i) & 1u)) continue;
    const uint32_t p = (i & 4) ? P : ~P, s = (i & 2) ? S : ~S, d = (i & 1) ? D : ~D;
    result |= p & s & d;
  }
  return result & 0xFFFFFF;
}

inline bool UsesSource(uint32_t rop3) { return ((rop3 >> 2) & 0x33) != (rop3 & 0x33); }
inline bool UsesPattern(uint32_t rop3) { return ((rop3 >> 4) & 0x0F) != (rop3 & 0x0F); }

// The source pixel as the destination sees it.
inline uint32_t ConvertSource(const Canvas& dst, const Canvas& src, uint32_t sp) {
  const bool srcMono = src.Target().Monochrome(), dstMono = dst.Target().Monochrome();
  if (srcMono && !dstMono)
    return ColorRefToPixel((sp & 0xFFFFFF) ? dst.bkColor : dst.textColor & 0xFFFFFF);
  if (!srcMono && dstMono)
    return (PixelToColorRef(sp) == (src.bkColor & 0xFFFFFF)) ? 0xFFFFFF : 0;
  return sp & 0xFFFFFF;
}

// Maps destination index i (0..D-1) to a source index: the source pixel
// under the destination pixel's centre, the lower one on a tie. Sizes are up
// to 2^31 (a negated INT_MIN), so the product needs more than 64 bits.
__extension__ typedef __int128 Wide;
inline int64_t StretchIndex(int64_t i, int64_t S, int64_t D) {
  const Wide num = (2 * Wide(i) + 1) * S;
  const Wide den = 2 * Wide(D);
  return int64_t((num + den - 1) / den) - 1;
}

bool Transfer(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
              uint32_t rop) {
  if (!dst || w == 0 || h == 0) return false;
  const uint32_t rop3 = (rop >> 16) & 0xFF;
  const bool needSrc = UsesSource(rop3);
  if (needSrc && !src) return false;
  const bool needPat = UsesPattern(rop3);
  // Negative extents mirror; normalise both sides together. 64 bits, so
  // that INT_MIN negates and x + w cannot wrap.
  int64_t X = x, Y = y, W = w, H = h, SX = sx, SY = sy, SW = sw, SH = sh;
  bool flipX = false, flipY = false;
  if (W < 0) { X += W; W = -W; flipX = !flipX; }
  if (H < 0) { Y += H; H = -H; flipY = !flipY; }
  if (SW < 0) { SX += SW; SW = -SW; flipX = !flipX; }
  if (SH < 0) { SY += SH; SH = -SH; flipY = !flipY; }
  if (needSrc && (SW == 0 || SH == 0)) return false;
  Bitmap& out = dst->Target();
  // Only the part of the destination on the bitmap can change: the source
  // maps are sized to it, not to the destination rectangle.
  const int64_t left = std::max<int64_t>(X, 0), top = std::max<int64_t>(Y, 0);
  const int64_t right = std::min<int64_t>(X + W, out.Width()), bottom = std::min<int64_t>(Y + H, out.Height());
  if (left >= right || top >= bottom) return true;
  const TRect onBitmap{int(left), int(top), int(right), int(bottom)};
  // When source and destination are the same surface, read from a copy.
  Bitmap copy;
  const Bitmap* srcBmp = needSrc ? &src->Target() : nullptr;
  if (needSrc && src == dst) { copy = src->Target(); srcBmp = &copy; }
  // Source index per destination column and row; -1 outside the source.
  std::vector<int> mapX(size_t(right - left)), mapY(size_t(bottom - top));
  auto map = [](int64_t i, int64_t D, int64_t S, int64_t S0, bool flip, int64_t limit) {
    const int64_t k = (S == D) ? i : StretchIndex(i, S, D);
    const int64_t v = S0 + (flip ? S - 1 - k : k);
    return (v >= 0 && v < limit) ? int(v) : -1;
  };
  if (needSrc) {
    for (int64_t i = left; i < right; ++i) mapX[size_t(i - left)] = map(i - X, W, SW, SX, flipX, srcBmp->Width());
    for (int64_t j = top; j < bottom; ++j) mapY[size_t(j - top)] = map(j - Y, H, SH, SY, flipY, srcBmp->Height());
  }
  for (const TRect& v : dst->VisibleRects()) {
    TRect area;
    if (!IntersectRect(area, v, onBitmap)) continue;
    for (int yy = area.Top; yy < area.Bottom; ++yy) {
      const int srcY = needSrc ? mapY[size_t(yy - top)] : 0;
      if (srcY < 0) continue;  // pixels outside the source are left alone
      uint32_t* line = out.ScanLine(yy);
      for (int xx = area.Left; xx < area.Right; ++xx) {
        uint32_t S = 0, P = 0;
        if (needSrc) {
          const int srcX = mapX[size_t(xx - left)];
          if (srcX < 0) continue;
          S = ConvertSource(*dst, *src, srcBmp->ScanLine(srcY)[srcX]);
        }
        if (needPat && !dst->BrushPixel(dst->dcBrush, xx, yy, P)) P = 0;
        uint32_t r = Rop3(rop3, P, S, line[xx] & 0xFFFFFF);
        if (out.Monochrome()) r = Bitmap::ToMonoPixel(r);
        line[xx] = r;
      }
    }
  }
  return true;
}

}  // namespace

bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, uint32_t rop) {
  if (w <= 0 || h <= 0) return false;
  return Transfer(dst, x, y, w, h, src, sx, sy, w, h, rop);
}

bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                uint32_t rop) {
  return Transfer(dst, x, y, w, h, src, sx, sy, sw, sh, rop);
}

int SetStretchBltMode(HDC dc, int mode) {
  if (!dc) return 0;
  const int old = dc->stretchMode;
  dc->stretchMode = mode;
  return old;
}

}  // namespace zvx
