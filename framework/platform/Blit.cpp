// SPDX-License-Identifier: MIT
// Block transfers: any ternary raster operation, with the platform's
// monochrome <-> colour conversions, and nearest-neighbour stretching.
//
// The general transfer maps every pixel through index tables and evaluates
// the raster operation pixel by pixel. Unstretched, unmirrored transfers onto
// a colour surface with one of the common raster operations take a row path
// instead: the source row is read in place (no copy, no tables) and one
// operation, chosen once per call, runs over each row.
#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/platform/Blit.h"
#include "framework/platform/Gdi.h"
#include "framework/platform/PixelRows.h"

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

// Maps destination index i (0..D-1) to a source index when stretching (or
// copying): the source pixel under the destination pixel's centre, the lower
// one on a tie. Sizes are up to 2^31 (a negated INT_MIN), so the product
// needs more than 64 bits.
__extension__ typedef __int128 Wide;
inline int64_t StretchIndex(int64_t i, int64_t S, int64_t D) {
  const Wide num = (2 * Wide(i) + 1) * S;
  const Wide den = 2 * Wide(D);
  return int64_t((num + den - 1) / den) - 1;
}

// The source pixels [lo, hi] that destination index i (0..D-1, counted from
// the start of the unmirrored run) stands for when shrinking (S > D); the
// runs tile the source. Rows are cut at round(i S / D) (half up) and a row
// shows its run's first source row; columns are cut after
// round((i + 1) S / D) - 1 (half down) and a column shows its run's last
// source column. A one-pixel destination given with a positive extent stands
// for the source pixels 0 to S - 2 (the last one is dropped). In the AND and OR stretch
// modes a destination pixel combines its whole run.
struct SourceRun {
  int64_t lo, hi;
};
inline int64_t RowCut(int64_t i, int64_t S, int64_t D) { return int64_t((2 * Wide(i) * S + D) / (2 * Wide(D))); }
inline int64_t ColumnEnd(int64_t i, int64_t S, int64_t D) {
  return int64_t((2 * (Wide(i) + 1) * S - D) / (2 * Wide(D)));
}
inline SourceRun ShrinkRun(int64_t i, int64_t S, int64_t D, bool rows, bool mirrored) {
  if (D == 1 && !mirrored) return SourceRun{0, S - 2};
  if (rows) return SourceRun{RowCut(i, S, D), RowCut(i + 1, S, D) - 1};
  return SourceRun{i == 0 ? 0 : ColumnEnd(i - 1, S, D) + 1, ColumnEnd(i, S, D)};
}

// ---- Row path ----------------------------------------------------------------------

// The raster operations of the row path, each as a plain expression on
// pattern, source and destination. The operations that ignore the source
// are told apart so that no source is read for them.
struct OpCopy { static constexpr bool kSrc = true, kPat = false; static uint32_t F(uint32_t, uint32_t S, uint32_t) { return S; } };
struct OpNotCopy { static constexpr bool kSrc = true, kPat = false; static uint32_t F(uint32_t, uint32_t S, uint32_t) { return ~S; } };
struct OpAnd { static constexpr bool kSrc = true, kPat = false; static uint32_t F(uint32_t, uint32_t S, uint32_t D) { return S & D; } };
struct OpPaint { static constexpr bool kSrc = true, kPat = false; static uint32_t F(uint32_t, uint32_t S, uint32_t D) { return S | D; } };
struct OpInvert { static constexpr bool kSrc = true, kPat = false; static uint32_t F(uint32_t, uint32_t S, uint32_t D) { return S ^ D; } };
struct OpErase { static constexpr bool kSrc = true, kPat = false; static uint32_t F(uint32_t, uint32_t S, uint32_t D) { return S & ~D; } };
struct OpNotErase { static constexpr bool kSrc = true, kPat = false; static uint32_t F(uint32_t, uint32_t S, uint32_t D) { return ~(S | D); } };
struct OpMergePaint { static constexpr bool kSrc = true, kPat = false; static uint32_t F(uint32_t, uint32_t S, uint32_t D) { return ~S | D; } };
struct OpMergeCopy { static constexpr bool kSrc = true, kPat = true; static uint32_t F(uint32_t P, uint32_t S, uint32_t) { return P & S; } };
struct OpPatMask { static constexpr bool kSrc = true, kPat = true; static uint32_t F(uint32_t P, uint32_t S, uint32_t D) { return (P & S) | (D & ~S); } };
struct OpPatMaskInv { static constexpr bool kSrc = true, kPat = true; static uint32_t F(uint32_t P, uint32_t S, uint32_t D) { return (D & S) | (P & ~S); } };
struct OpPatCopy { static constexpr bool kSrc = false, kPat = true; static uint32_t F(uint32_t P, uint32_t, uint32_t) { return P; } };
struct OpPatInvert { static constexpr bool kSrc = false, kPat = true; static uint32_t F(uint32_t P, uint32_t, uint32_t D) { return P ^ D; } };
struct OpDstInvert { static constexpr bool kSrc = false, kPat = false; static uint32_t F(uint32_t, uint32_t, uint32_t D) { return ~D; } };
struct OpBlack { static constexpr bool kSrc = false, kPat = false; static uint32_t F(uint32_t, uint32_t, uint32_t) { return 0; } };
struct OpWhite { static constexpr bool kSrc = false, kPat = false; static uint32_t F(uint32_t, uint32_t, uint32_t) { return ~0u; } };

// What a row needs besides its destination pixels.
struct RowInput {
  const uint32_t* src = nullptr;  // the source pixels under the row's first pixel
  const uint32_t* pattern = nullptr;  // eight pattern pixels, indexed by x & 7
  uint32_t monoWhite = 0, monoBlack = 0;  // a monochrome source's 1 and 0 bits on the destination
};

// One row of `n` destination pixels starting at column `x`.
// Source and destination rows never overlap here (a surface copied onto
// itself only takes this path when the areas are apart).
template <class Op, bool kMonoSource>
void RunRow(uint32_t* __restrict d, int x, int n, const RowInput& in) {
  const uint32_t* __restrict s = in.src;
  const uint32_t* __restrict pat = in.pattern;
  for (int i = 0; i < n; ++i) {
    uint32_t S = 0, P = 0;
    if constexpr (Op::kSrc) {
      if constexpr (kMonoSource) S = (s[i] & 0xFFFFFF) ? in.monoWhite : in.monoBlack;
      else S = s[i] & 0xFFFFFF;
    }
    if constexpr (Op::kPat) P = pat[(x + i) & 7];
    d[i] = Op::F(P, S, d[i] & 0xFFFFFF) & 0xFFFFFF;
  }
}

#if defined(__x86_64__)
// A short plain copy with 32-byte vectors, the last one overlapping the one
// before; for processors that have them.
__attribute__((target("avx2"))) void CopyShortRowWide(uint32_t* __restrict d, const uint32_t* __restrict s,
                                                      size_t n) {
  const PixelVector8 mask = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  PixelVector8 v;
  for (size_t k = 0; k + 8 < n; k += 8) {
    std::memcpy(&v, s + k, 32);
    v &= mask;
    std::memcpy(d + k, &v, 32);
  }
  std::memcpy(&v, s + n - 8, 32);
  v &= mask;
  std::memcpy(d + n - 8, &v, 32);
}

#endif

template <>
void RunRow<OpCopy, false>(uint32_t* __restrict d, int, int n, const RowInput& in) {
#if defined(__x86_64__)
  if (n >= 8 && size_t(n) <= kShortRun && HasWideVectors()) return CopyShortRowWide(d, in.src, size_t(n));
#endif
  CopyPixelsMasked(d, in.src, size_t(n));
}

using RowFn = void (*)(uint32_t*, int, int, const RowInput&);

struct RowOps {
  RowFn colour = nullptr, mono = nullptr;
  bool source = false, pattern = false;
};

template <class Op>
constexpr RowOps MakeRowOps() {
  return RowOps{&RunRow<Op, false>, &RunRow<Op, true>, Op::kSrc, Op::kPat};
}

// The row functions of a raster operation, or none when it has no row path.
RowOps RowOpsFor(uint32_t rop3) {
  switch (rop3) {
    case 0xCC: return MakeRowOps<OpCopy>();
    case 0x33: return MakeRowOps<OpNotCopy>();
    case 0x88: return MakeRowOps<OpAnd>();
    case 0xEE: return MakeRowOps<OpPaint>();
    case 0x66: return MakeRowOps<OpInvert>();
    case 0x44: return MakeRowOps<OpErase>();
    case 0x11: return MakeRowOps<OpNotErase>();
    case 0xBB: return MakeRowOps<OpMergePaint>();
    case 0xC0: return MakeRowOps<OpMergeCopy>();
    case 0xE2: return MakeRowOps<OpPatMask>();
    case 0xB8: return MakeRowOps<OpPatMaskInv>();
    case 0xF0: return MakeRowOps<OpPatCopy>();
    case 0x5A: return MakeRowOps<OpPatInvert>();
    case 0x55: return MakeRowOps<OpDstInvert>();
    case 0x00: return MakeRowOps<OpBlack>();
    case 0xFF: return MakeRowOps<OpWhite>();
    default: return RowOps{};
  }
}

bool Fits(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// The row path: an unmirrored transfer of equal extents onto a colour
// surface. Returns false, having drawn nothing, when the transfer is not one
// it handles.
bool TransferRows(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, uint32_t rop3) {
  const RowOps ops = RowOpsFor(rop3);
  if (!ops.colour || dst->Target().Monochrome()) return false;
  // Coordinates that wrap around the integer range stay with the general path.
  if (!Fits(int64_t(x) + w) || !Fits(int64_t(y) + h) || !Fits(int64_t(sx) + w) || !Fits(int64_t(sy) + h))
    return false;
  RowInput in;
  const Bitmap* srcBmp = nullptr;
  bool monoSource = false;
  if (ops.source) {
    srcBmp = &src->Target();
    // A surface copied onto itself reads pixels the transfer may already have
    // changed unless the two areas are apart.
    if (src == dst && sx < x + w && x < sx + w && sy < y + h && y < sy + h) return false;
    if (srcBmp->Monochrome()) {
      monoSource = true;
      in.monoWhite = ColorRefToPixel(dst->bkColor);
      in.monoBlack = ColorRefToPixel(dst->textColor);
    }
  }
  const RowFn run = monoSource ? ops.mono : ops.colour;
  // Destination pixels whose source lies outside the source bitmap are left alone.
  TRect reach{x, y, x + w, y + h};
  if (ops.source) {
    // Within [x, x + w) when not empty, so the narrowing below is exact.
    const int64_t left = std::max<int64_t>(reach.Left, int64_t(x) - sx);
    const int64_t top = std::max<int64_t>(reach.Top, int64_t(y) - sy);
    const int64_t right = std::min<int64_t>(reach.Right, int64_t(x) - sx + srcBmp->Width());
    const int64_t bottom = std::min<int64_t>(reach.Bottom, int64_t(y) - sy + srcBmp->Height());
    if (left >= right || top >= bottom) return true;
    reach = TRect{int(left), int(top), int(right), int(bottom)};
  }
  uint32_t pattern[8];
  in.pattern = pattern;
  Bitmap& out = dst->Target();
  for (const TRect& v : dst->VisibleRects()) {
    TRect area;
    if (!IntersectRect(area, v, reach)) continue;
    for (int yy = area.Top; yy < area.Bottom; ++yy) {
      if (ops.pattern)
        for (int k = 0; k < 8; ++k)
          if (!dst->BrushPixel(dst->dcBrush, k, yy, pattern[k])) pattern[k] = 0;
      if (ops.source) in.src = srcBmp->ScanLine(sy + (yy - y)) + (sx + (area.Left - x));
      run(out.ScanLine(yy) + area.Left, area.Left, area.Right - area.Left, in);
    }
  }
  return true;
}

// A plain copy between colour surfaces with stretching, unmirrored. The
// source column of every destination column is worked out once per call
// (stepped without division); a destination row whose source row is the one
// of the row above is a copy of that row.
// Returns false, having drawn nothing, when the transfer is not one it handles.
bool StretchCopyRows(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh) {
  if (src == dst || dst->Target().Monochrome() || src->Target().Monochrome()) return false;
  if (!Fits(int64_t(x) + w) || !Fits(int64_t(y) + h) || !Fits(int64_t(sx) + sw) || !Fits(int64_t(sy) + sh))
    return false;
  const Bitmap& from = src->Target();
  Bitmap& out = dst->Target();
  // Only the destination columns on the bitmap can change.
  TRect onBitmap;
  if (!IntersectRect(onBitmap, TRect{x, y, x + w, y + h}, TRect{0, 0, out.Width(), out.Height()})) return true;
  // Destination index i takes source index floor(((2i + 1) * S - 1) / (2 * D)).
  // The source columns rise with the destination columns, so the ones inside
  // the source form one run [first, last).
  static thread_local std::vector<int> columns;
  columns.resize(size_t(onBitmap.Right - onBitmap.Left));
  const int64_t den = 2 * int64_t(w), qStep = (2 * int64_t(sw)) / den, rStep = (2 * int64_t(sw)) % den;
  const Wide start = (2 * Wide(onBitmap.Left - int64_t(x)) + 1) * sw - 1;
  int64_t q = int64_t(start / den), r = int64_t(start % den);
  int first = onBitmap.Right, last = onBitmap.Left;
  for (int xx = onBitmap.Left; xx < onBitmap.Right; ++xx) {
    const int64_t srcX = sx + q;
    if (srcX >= 0 && srcX < from.Width()) {
      columns[size_t(xx - onBitmap.Left)] = int(srcX);
      first = std::min(first, xx);
      last = xx + 1;
    }
    q += qStep;
    r += rStep;
    if (r >= den) {
      r -= den;
      ++q;
    }
  }
  if (first >= last) return true;
  const int* map = columns.data() - onBitmap.Left;
  for (const TRect& v : dst->VisibleRects()) {
    TRect area;
    if (!IntersectRect(area, v, TRect{first, onBitmap.Top, last, onBitmap.Bottom})) continue;
    int64_t previous = -1;
    for (int yy = area.Top; yy < area.Bottom; ++yy) {
      const int64_t srcY = sy + ((2 * int64_t(yy - y) + 1) * sh - 1) / (2 * int64_t(h));
      if (srcY < 0 || srcY >= from.Height()) continue;  // pixels outside the source are left alone
      uint32_t* d = out.ScanLine(yy);
      if (srcY == previous) {
        std::memcpy(d + area.Left, out.ScanLine(yy - 1) + area.Left, size_t(area.Right - area.Left) * 4);
        continue;
      }
      previous = srcY;
      const uint32_t* s = from.ScanLine(int(srcY));
      for (int xx = area.Left; xx < area.Right; ++xx) d[xx] = s[map[xx]] & 0xFFFFFF;
    }
  }
  return true;
}

// ---- General path --------------------------------------------------------------------

bool Transfer(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
              uint32_t rop, bool rowsAllowed) {
  if (!dst || w == 0 || h == 0) return false;
  const uint32_t rop3 = (rop >> 16) & 0xFF;
  const bool needSrc = UsesSource(rop3);
  if (needSrc && !src) return false;
  const bool needPat = UsesPattern(rop3);
  // Negative extents mirror; normalise both sides together. 64 bits, so
  // that INT_MIN negates and x + w cannot wrap.
  int64_t X = x, Y = y, W = w, H = h, SX = sx, SY = sy, SW = sw, SH = sh;
  // A mirrored destination covers the pixels from x + w + 1 to x (its
  // extent counted back from the pixel after x).
  bool flipX = false, flipY = false;
  const bool mirrorX = W < 0, mirrorY = H < 0;
  if (W < 0) { X += W + 1; W = -W; flipX = !flipX; }
  if (H < 0) { Y += H + 1; H = -H; flipY = !flipY; }
  if (SW < 0) { SX += SW; SW = -SW; flipX = !flipX; }
  if (SH < 0) { SY += SH; SH = -SH; flipY = !flipY; }
  if (needSrc && (SW == 0 || SH == 0)) return false;
  if (rowsAllowed && !flipX && !flipY && (!needSrc || (SW == W && SH == H)) && Fits(X) && Fits(Y) && Fits(W) &&
      Fits(H) && Fits(SX) && Fits(SY) &&
      TransferRows(dst, int(X), int(Y), int(W), int(H), needSrc ? src : nullptr, int(SX), int(SY), rop3))
    return true;
  if (rowsAllowed && !flipX && !flipY && rop3 == 0xCC && SW <= W && SH <= H && Fits(X) && Fits(Y) && Fits(W) && Fits(H) && Fits(SX) &&
      Fits(SY) && Fits(SW) && Fits(SH) &&
      StretchCopyRows(dst, int(X), int(Y), int(W), int(H), src, int(SX), int(SY), int(SW), int(SH)))
    return true;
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
  // Source run per destination column and row; lo = -1 outside the source.
  // `pick` is the pixel a plain stretch shows; AND and OR modes combine the run.
  struct Run {
    int lo = -1, hi = -1, pick = -1;
  };
  std::vector<Run> mapX(size_t(right - left)), mapY(size_t(bottom - top));
  auto map = [](int64_t i, int64_t D, int64_t S, int64_t S0, bool flipDst, bool flipSrc, bool rows, int64_t limit) {
    const int64_t j = flipDst ? D - 1 - i : i;  // index along the unmirrored destination
    SourceRun r{0, 0};
    int64_t pick;
    if (S <= D) {
      r.lo = r.hi = pick = (S == D) ? j : StretchIndex(j, S, D);
    } else {
      r = ShrinkRun(j, S, D, rows, flipDst);
      pick = rows ? r.lo : r.hi;
    }
    if (flipSrc) {
      r = SourceRun{S - 1 - r.hi, S - 1 - r.lo};
      pick = S - 1 - pick;
    }
    Run out;
    if (S0 + pick < 0 || S0 + pick >= limit) return out;
    out.lo = int(std::max<int64_t>(S0 + r.lo, 0));
    out.hi = int(std::min<int64_t>(S0 + r.hi, limit - 1));
    out.pick = int(S0 + pick);
    return out;
  };
  if (needSrc) {
    for (int64_t i = left; i < right; ++i)
      mapX[size_t(i - left)] = map(i - X, W, SW, SX, mirrorX, flipX != mirrorX, false, srcBmp->Width());
    for (int64_t j = top; j < bottom; ++j)
      mapY[size_t(j - top)] = map(j - Y, H, SH, SY, mirrorY, flipY != mirrorY, true, srcBmp->Height());
  }
  // BLACKONWHITE ANDs the pixels a shrink drops, WHITEONBLACK ORs them.
  const int mode = dst->stretchMode;
  const bool combine = needSrc && (mode == BLACKONWHITE || mode == WHITEONBLACK) && (SW > W || SH > H);
  for (const TRect& v : dst->VisibleRects()) {
    TRect area;
    if (!IntersectRect(area, v, onBitmap)) continue;
    for (int yy = area.Top; yy < area.Bottom; ++yy) {
      const Run rowRun = needSrc ? mapY[size_t(yy - top)] : Run{0, 0, 0};
      if (rowRun.pick < 0) continue;  // pixels outside the source are left alone
      uint32_t* line = out.ScanLine(yy);
      for (int xx = area.Left; xx < area.Right; ++xx) {
        uint32_t S = 0, P = 0;
        if (needSrc) {
          const Run& colRun = mapX[size_t(xx - left)];
          if (colRun.pick < 0) continue;
          if (combine) {
            S = mode == BLACKONWHITE ? 0xFFFFFFu : 0u;
            for (int sy2 = rowRun.lo; sy2 <= rowRun.hi; ++sy2)
              for (int sx2 = colRun.lo; sx2 <= colRun.hi; ++sx2) {
                const uint32_t v = ConvertSource(*dst, *src, srcBmp->ScanLine(sy2)[sx2]);
                S = mode == BLACKONWHITE ? (S & v) : (S | v);
              }
          } else {
            S = ConvertSource(*dst, *src, srcBmp->ScanLine(rowRun.pick)[colRun.pick]);
          }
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
  return Transfer(dst, x, y, w, h, src, sx, sy, w, h, rop, true);
}

bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                uint32_t rop) {
  return Transfer(dst, x, y, w, h, src, sx, sy, sw, sh, rop, true);
}

bool GeneralStretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                       uint32_t rop) {
  return Transfer(dst, x, y, w, h, src, sx, sy, sw, sh, rop, false);
}

int SetStretchBltMode(HDC dc, int mode) {
  if (!dc) return 0;
  const int old = dc->stretchMode;
  dc->stretchMode = mode;
  return old;
}

}  // namespace zvx
