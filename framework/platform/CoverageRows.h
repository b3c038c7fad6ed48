// SPDX-License-Identifier: MIT
// Blending rows of 8-bit coverage (0 = none, 255 = full) onto 32-bit pixels
// in one colour, as text is painted. A plain reference path and a fast path
// that skips empty runs eight pixels at a time, writes full runs directly and
// blends the rest four pixels at a time in 16-bit lanes; the two give the
// same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace zvx {

// v / 255 rounded to nearest, for v in [0, 255 * 255]: exact over that range
// without a division.
constexpr uint32_t Div255Round(uint32_t v) {
  const uint32_t x = v + 127;
  return (x + 1 + (x >> 8)) >> 8;
}

// Pixel d covered a / 255 (a > 0) by colour c; the top byte of the result is 0.
inline uint32_t BlendCoveragePixel(uint32_t d, uint32_t c, uint32_t a) {
  if (a == 255) return c & 0xFFFFFF;
  const uint32_t na = 255 - a;
  const uint32_t r = (((c >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * na + 127) / 255;
  const uint32_t g = (((c >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * na + 127) / 255;
  const uint32_t b = ((c & 0xFF) * a + (d & 0xFF) * na + 127) / 255;
  return (r << 16) | (g << 8) | b;
}

// d[i] covered a[i] / 255 by colour c for i in [0, n); pixels of zero
// coverage are left as they are. The reference for BlendCoverageRow.
inline void BlendCoverageRowReference(uint32_t* d, const uint8_t* a, size_t n, uint32_t c) {
  for (size_t i = 0; i < n; ++i)
    if (a[i]) d[i] = BlendCoveragePixel(d[i], c, a[i]);
}

namespace coverage_rows {

#if defined(__x86_64__)
// The colour's channels in 16-bit lanes, twice (two pixels).
inline __m128i ColourLanes(uint32_t c) {
  return _mm_unpacklo_epi8(_mm_set1_epi32(int(c & 0xFFFFFF)), _mm_setzero_si128());
}

// Two pixels' channels (16-bit lanes) covered by a (16-bit lanes), each
// divided by 255 with rounding.
inline __m128i MixLanes(__m128i d, __m128i c, __m128i a) {
  const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(c, a),
                                                _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))),
                                  _mm_set1_epi16(127));
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Four pixels at p covered by the four bytes at a.
inline void BlendFour(uint32_t* p, const uint8_t* a, __m128i c16) {
  int32_t a4;
  std::memcpy(&a4, a, 4);
  const __m128i zero = _mm_setzero_si128();
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i cov = _mm_cvtsi32_si128(a4);
  cov = _mm_unpacklo_epi8(cov, cov);
  cov = _mm_unpacklo_epi16(cov, cov);  // each pixel's coverage in its four bytes
  const __m128i lo = MixLanes(_mm_unpacklo_epi8(d, zero), c16, _mm_unpacklo_epi8(cov, zero));
  const __m128i hi = MixLanes(_mm_unpackhi_epi8(d, zero), c16, _mm_unpackhi_epi8(cov, zero));
  const __m128i mixed = _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0xFFFFFF));
  const __m128i keep = _mm_cmpeq_epi8(cov, zero);  // uncovered pixels stay as they are
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, mixed)));
}
#else
inline uint32_t ColourLanes(uint32_t c) { return c; }

inline void BlendFour(uint32_t* p, const uint8_t* a, uint32_t c) { BlendCoverageRowReference(p, a, 4, c); }
#endif

}  // namespace coverage_rows

// Same result as BlendCoverageRowReference.
inline void BlendCoverageRow(uint32_t* d, const uint8_t* a, size_t n, uint32_t c) {
  using namespace coverage_rows;
  const uint32_t solid = c & 0xFFFFFF;
  const auto c16 = ColourLanes(c);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t run;
    std::memcpy(&run, a + i, 8);
    if (run == 0) continue;
    if (run == ~uint64_t(0)) {
      for (size_t k = 0; k < 8; ++k) d[i + k] = solid;
      continue;
    }
    // Glyph edges often leave one half of the run empty.
    if (uint32_t(run)) BlendFour(d + i, a + i, c16);
    if (run >> 32) BlendFour(d + i + 4, a + i + 4, c16);
  }
  if (i + 4 <= n) {
    uint32_t run;
    std::memcpy(&run, a + i, 4);
    if (run) BlendFour(d + i, a + i, c16);
    i += 4;
  }
  for (; i < n; ++i)
    if (a[i]) d[i] = BlendCoveragePixel(d[i], c, a[i]);
}

}  // namespace zvx
