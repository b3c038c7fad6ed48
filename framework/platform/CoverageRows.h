// Blending rows of 8-bit coverage (0 = none, 255 = full) onto 32-bit pixels
// in one colour, as text is painted. A plain reference path and a fast path
// that skips empty runs eight pixels at a time, writes full runs directly and
// blends the rest four pixels at a time in 16-bit lanes; the two give the
// same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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

typedef uint8_t Bytes16 __attribute__((vector_size(16)));
typedef int8_t SignedBytes16 __attribute__((vector_size(16)));
typedef uint16_t Lanes16 __attribute__((vector_size(32)));

// Four pixels at p covered by the four bytes at a, in 16-bit lanes (one per
// channel); c16 is the colour's channels repeated four times.
inline void BlendFour(uint32_t* p, const uint8_t* a, const Lanes16& c16) {
  Bytes16 d, cov4 = {};
  std::memcpy(&d, p, 16);
  std::memcpy(&cov4, a, 4);
  const Bytes16 cov = __builtin_shuffle(cov4, Bytes16{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3});
  const Lanes16 a16 = __builtin_convertvector(cov, Lanes16);
  const Lanes16 d16 = __builtin_convertvector(d, Lanes16);
  const Lanes16 x = c16 * a16 + d16 * (255 - a16) + 127;
  const Bytes16 mixed = __builtin_convertvector((x + 1 + (x >> 8)) >> 8, Bytes16);
  const Bytes16 rgb = {0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0};
  const Bytes16 keep = reinterpret_cast<Bytes16>(cov == 0);  // all ones where uncovered
  const Bytes16 out = (d & keep) | (mixed & rgb & ~keep);
  std::memcpy(p, &out, 16);
}

}  // namespace coverage_rows

// Same result as BlendCoverageRowReference.
inline void BlendCoverageRow(uint32_t* d, const uint8_t* a, size_t n, uint32_t c) {
  using namespace coverage_rows;
  const uint32_t solid = c & 0xFFFFFF;
  const uint16_t cb = uint16_t(c & 0xFF), cg = uint16_t((c >> 8) & 0xFF), cr = uint16_t((c >> 16) & 0xFF);
  const Lanes16 c16 = {cb, cg, cr, 0, cb, cg, cr, 0, cb, cg, cr, 0, cb, cg, cr, 0};
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t run;
    std::memcpy(&run, a + i, 8);
    if (run == 0) continue;
    if (run == ~uint64_t(0)) {
      for (size_t k = 0; k < 8; ++k) d[i + k] = solid;
      continue;
    }
    BlendFour(d + i, a + i, c16);
    BlendFour(d + i + 4, a + i + 4, c16);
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
