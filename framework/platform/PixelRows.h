// SPDX-License-Identifier: MIT
// Row primitives at memory speed: filling and copying runs of 32-bit pixels
// with 16-byte stores aligned to the destination (stores that straddle cache
// lines cost about twice as much on a large area).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zvx {

// Four pixels; may alias the pixel storage it is written over.
typedef uint32_t PixelVector __attribute__((vector_size(16), may_alias));

// Pixels of `p` before the first 16-byte boundary, at most `n`.
inline size_t PixelsToAlignment(const uint32_t* p, size_t n) {
  const size_t head = ((16 - (reinterpret_cast<uintptr_t>(p) & 15)) & 15) / 4;
  return head < n ? head : n;
}

// Runs up to this many pixels are written with unaligned stores, the last
// one overlapping the one before: fewer steps than aligning first.
constexpr size_t kShortRun = 64;

#if defined(__x86_64__)
// Whether the processor has 32-byte vectors.
inline bool HasWideVectors() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// A short fill of at least 8 pixels with 32-byte stores: one at each end,
// overlapping, and aligned ones between them, so that none but the two ends
// straddles a cache line (below 16 pixels two 16-byte stores do as well).
typedef uint32_t PixelVector8 __attribute__((vector_size(32), may_alias));
__attribute__((target("avx2"))) inline void FillShortRunsWide(uint32_t* p, size_t stride, size_t rows, size_t n,
                                                              uint32_t value) {
  const PixelVector8 v = {value, value, value, value, value, value, value, value};
  for (size_t y = 0; y < rows; ++y, p += stride) {
    std::memcpy(p, &v, 32);
    const size_t head = ((32 - (reinterpret_cast<uintptr_t>(p) & 31)) & 31) / 4;
    for (size_t k = head; k + 8 <= n; k += 8) *reinterpret_cast<PixelVector8*>(p + k) = v;
    std::memcpy(p + n - 8, &v, 32);
  }
}
#endif

// p[0 .. n) = value.
inline void FillPixels(uint32_t* p, size_t n, uint32_t value) {
#if defined(__x86_64__)
  if (n <= kShortRun && n >= 16 && HasWideVectors()) return FillShortRunsWide(p, 0, 1, n, value);
#endif
  if (n <= kShortRun && n >= 4) {
    const PixelVector v = {value, value, value, value};
    for (size_t k = 0; k + 4 < n; k += 4) std::memcpy(p + k, &v, 16);
    std::memcpy(p + n - 4, &v, 16);
    return;
  }
  size_t i = PixelsToAlignment(p, n);
  for (size_t k = 0; k < i; ++k) p[k] = value;
  const PixelVector v = {value, value, value, value};
  for (; i + 16 <= n; i += 16) {  // a cache line per step
    PixelVector* q = reinterpret_cast<PixelVector*>(p + i);
    q[0] = v;
    q[1] = v;
    q[2] = v;
    q[3] = v;
  }
  for (; i + 4 <= n; i += 4) *reinterpret_cast<PixelVector*>(p + i) = v;
  for (; i < n; ++i) p[i] = value;
}

// `rows` runs of p[0 .. n) = value, `stride` pixels apart.
inline void FillPixelRows(uint32_t* p, size_t stride, size_t rows, size_t n, uint32_t value) {
#if defined(__x86_64__)
  if (n <= kShortRun && n >= 16 && HasWideVectors()) return FillShortRunsWide(p, stride, rows, n, value);
#endif
  for (size_t y = 0; y < rows; ++y, p += stride) FillPixels(p, n, value);
}

// d[0 .. n) = s[0 .. n) & 0xFFFFFF; the two runs do not overlap.
inline void CopyPixelsMasked(uint32_t* __restrict d, const uint32_t* __restrict s, size_t n) {
  const PixelVector mask = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  if (n <= kShortRun && n >= 4) {
    PixelVector v;
    for (size_t k = 0; k + 4 < n; k += 4) {
      std::memcpy(&v, s + k, 16);
      v &= mask;
      std::memcpy(d + k, &v, 16);
    }
    std::memcpy(&v, s + n - 4, 16);
    v &= mask;
    std::memcpy(d + n - 4, &v, 16);
    return;
  }
  size_t i = PixelsToAlignment(d, n);
  for (size_t k = 0; k < i; ++k) d[k] = s[k] & 0xFFFFFF;
  for (; i + 16 <= n; i += 16) {  // a cache line per step, in registers
    PixelVector a, b, c, e;
    std::memcpy(&a, s + i, 16);
    std::memcpy(&b, s + i + 4, 16);
    std::memcpy(&c, s + i + 8, 16);
    std::memcpy(&e, s + i + 12, 16);
    PixelVector* q = reinterpret_cast<PixelVector*>(d + i);
    q[0] = a & mask;
    q[1] = b & mask;
    q[2] = c & mask;
    q[3] = e & mask;
  }
  for (; i + 4 <= n; i += 4) {
    PixelVector v;
    std::memcpy(&v, s + i, 16);
    *reinterpret_cast<PixelVector*>(d + i) = v & mask;
  }
  for (; i < n; ++i) d[i] = s[i] & 0xFFFFFF;
}

}  // namespace zvx
