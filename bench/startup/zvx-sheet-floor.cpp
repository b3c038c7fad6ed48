// SPDX-License-Identifier: MIT
// The work a sheet cannot avoid beyond start-up, for bench/sheet-cost.sh:
// compressing its filtered bytes with libdeflate at the writer's level, and
// one pass over its pixels. Reads the sheet's PNG, filters it as the writer
// does, then prints the median CPU milliseconds of each over RUNS runs:
// "compress pass".
//
//   zvx-sheet-floor SHEET.png RUNS
#include <libdeflate.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "framework/platform/Bitmap.h"
#include "framework/platform/Png.h"

namespace {

double CpuMs() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc == 3 ? std::atoi(argv[2]) : 0;
  if (runs < 1) {
    std::fprintf(stderr, "usage: zvx-sheet-floor SHEET.png RUNS\n");
    return 2;
  }
  zvx::Bitmap sheet;
  std::string error;
  if (!zvx::ReadPng(argv[1], sheet, &error)) {
    std::fprintf(stderr, "zvx-sheet-floor: %s\n", error.c_str());
    return 2;
  }
  const int w = sheet.Width(), h = sheet.Height();
  const size_t stride = size_t(w) * 3 + 1;
  std::vector<uint8_t> raw(stride * size_t(h) + 16);
  for (int y = 0; y < h; ++y)
    zvx::FilterPngRow(sheet.ScanLine(y), y ? sheet.ScanLine(y - 1) : nullptr, w, raw.data() + size_t(y) * stride, true);
  const size_t rawSize = stride * size_t(h);
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
  std::vector<uint8_t> packed(libdeflate_zlib_compress_bound(compressor, rawSize));
  std::vector<double> compress, pass;
  for (int r = 0; r < runs; ++r) {
    double t0 = CpuMs();
    const size_t size = libdeflate_zlib_compress(compressor, raw.data(), rawSize, packed.data(), packed.size());
    compress.push_back(CpuMs() - t0);
    if (size == 0) return 1;
    t0 = CpuMs();
    sheet.Fill(0x123456 + uint32_t(r));
    pass.push_back(CpuMs() - t0);
  }
  libdeflate_free_compressor(compressor);
  std::printf("%.2f %.2f\n", Median(compress), Median(pass));
  return 0;
}
