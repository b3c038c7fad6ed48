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
// under the destination pixel's centre, the lower one on a tie.
inline int StretchIndex(int i, int S, int D) {
  const int64_t num = (2 * int64_t(i) + 1) * S;
  const int64_t den = 2 * int64_t(D);
  return int((num + den - 1) / den) - 1;
}

bool Transfer(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
              uint32_t rop) {
  if (!dst || w == 0 || h == 0) return false;
  const uint32_t rop3 = (rop >> 16) & 0xFF;
  const bool needSrc = UsesSource(rop3);
  if (needSrc && !src) return false;
  const bool needPat = UsesPattern(rop3);
  // Negative extents mirror; normalise both sides together.
  bool flipX = false, flipY = false;
  if (w < 0) { x += w; w = -w; flipX = !flipX; }
  if (h < 0) { y += h; h = -h; flipY = !flipY; }
  if (sw < 0) { sx += sw; sw = -sw; flipX = !flipX; }
  if (sh < 0) { sy += sh; sh = -sh; flipY = !flipY; }
  if (needSrc && (sw == 0 || sh == 0)) return false;
  std::vector<int> mapX(static_cast<size_t>(w)), mapY(static_cast<size_t>(h));
  for (int i = 0; i < w; ++i) {
    int k = (sw == w) ? i : StretchIndex(i, sw, w);
    mapX[size_t(i)] = sx + (flipX ? sw - 1 - k : k);
  }
  for (int j = 0; j < h; ++j) {
    int k = (sh == h) ? j : StretchIndex(j, sh, h);
    mapY[size_t(j)] = sy + (flipY ? sh - 1 - k : k);
  }
  // When source and destination are the same surface, read from a copy.
  Bitmap copy;
  const Bitmap* srcBmp = needSrc ? &src->Target() : nullptr;
  if (needSrc && src == dst) { copy = src->Target(); srcBmp = &copy; }
  Bitmap& out = dst->Target();
  for (const TRect& v : dst->VisibleRects()) {
    TRect area;
    if (!IntersectRect(area, v, TRect{x, y, x + w, y + h})) continue;
    for (int yy = area.Top; yy < area.Bottom; ++yy) {
      const int srcY = needSrc ? mapY[size_t(yy - y)] : 0;
      const bool rowOk = !needSrc || (srcY >= 0 && srcY < srcBmp->Height());
      if (!rowOk) continue;  // pixels outside the source are left alone
      uint32_t* line = out.ScanLine(yy);
      for (int xx = area.Left; xx < area.Right; ++xx) {
        uint32_t S = 0, P = 0;
        if (needSrc) {
          const int srcX = mapX[size_t(xx - x)];
          if (srcX < 0 || srcX >= srcBmp->Width()) continue;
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
