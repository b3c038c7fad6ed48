// SPDX-License-Identifier: MIT
// PNG files: round trip, repeatable bytes, nothing left behind on failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "framework/platform/Png.h"

using namespace zvx;
namespace fs = std::filesystem;

namespace {

// A fresh directory per test, removed afterwards.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() /
           ("zvx-png-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Bitmap Sample(int w, int h) {
  Bitmap b(w, h);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      b.SetPixelAt(x, y, (seed >> 8) & 0xFFFFFF);
    }
  return b;
}

TEST(Png, RoundTripKeepsEveryPixel) {
  TempDir dir;
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{37, 19}, std::pair{256, 3}}) {
    const Bitmap b = Sample(w, h);
    const std::string file = (dir.path / "round.png").string();
    std::string error;
    ASSERT_TRUE(WritePng(b, file, &error)) << error;
    Bitmap back;
    ASSERT_TRUE(ReadPng(file, back, &error)) << error;
    ASSERT_EQ(back.Width(), w);
    ASSERT_EQ(back.Height(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(back.PixelAt(x, y), b.PixelAt(x, y)) << x << "," << y;
  }
  // Only the finished file is left in the directory.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"round.png"});
}

TEST(Png, SameBitmapGivesSameBytesAndEightBitRgb) {
  TempDir dir;
  const Bitmap b = Sample(20, 10);
  ASSERT_TRUE(WritePng(b, (dir.path / "a.png").string(), nullptr));
  ASSERT_TRUE(WritePng(b, (dir.path / "b.png").string(), nullptr));
  const std::string a = Bytes(dir.path / "a.png");
  EXPECT_EQ(a, Bytes(dir.path / "b.png"));
  ASSERT_GT(a.size(), 33u);
  EXPECT_EQ(a.substr(1, 3), "PNG");
  EXPECT_EQ(a.substr(12, 4), "IHDR");
  EXPECT_EQ(int(uint8_t(a[24])), 8);  // bit depth
  EXPECT_EQ(int(uint8_t(a[25])), 2);  // colour type: RGB
  EXPECT_EQ(a.find("tIME"), std::string::npos);
}

// The encoder's vector row filter writes the bytes of the portable one, for
// every width's tail and for the first row (no filter) and the others (Up).
TEST(Png, VectorRowFilterWritesThePortableBytes) {
  const Bitmap b = Sample(67, 2);
  for (int w = 1; w <= 67; ++w)
    for (const bool first : {true, false}) {
      const size_t size = 3 * size_t(w) + 1;
      std::vector<uint8_t> fast(size + 16, 0xAA), portable(size + 16, 0x55);
      const uint32_t* above = first ? nullptr : b.ScanLine(0);
      FilterPngRow(b.ScanLine(1), above, w, fast.data(), true);
      FilterPngRow(b.ScanLine(1), above, w, portable.data(), false);
      ASSERT_EQ(std::vector<uint8_t>(fast.begin(), fast.begin() + long(size)),
                std::vector<uint8_t>(portable.begin(), portable.begin() + long(size)))
          << "width " << w << (first ? ", first row" : "");
      EXPECT_EQ(fast[1], first ? uint8_t(b.PixelAt(0, 1) >> 16) : uint8_t((b.PixelAt(0, 1) >> 16) - (b.PixelAt(0, 0) >> 16)));
    }
}

// A bitmap handed over to the encoder is filtered in its own memory; the file
// is the same as the one encoded from a kept bitmap, for narrow images (whose
// filtered rows overlap the rows they come from most), for both sides of the
// size at which small images change compressor, and for a large one.
TEST(Png, ConsumedBitmapGivesTheSameBytes) {
  const auto encode = [](auto&& bmp) {
    std::string bytes, error;
    EXPECT_TRUE(EncodePng(
        std::forward<decltype(bmp)>(bmp),
        [&](const void* d, size_t n) { bytes.append(static_cast<const char*>(d), n); return true; }, &error))
        << error;
    return bytes;
  };
  TempDir dir;
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{1, 40}, std::pair{2, 9}, std::pair{5, 5}, std::pair{16, 30},
                             std::pair{17, 3}, std::pair{64, 339}, std::pair{64, 340}, std::pair{300, 250}}) {
    const Bitmap b = Sample(w, h);
    Bitmap consumed = b;
    const std::string kept = encode(b);
    EXPECT_EQ(encode(std::move(consumed)), kept) << w << " x " << h;
    EXPECT_TRUE(consumed.Empty());
    // And through the file writer, read back pixel for pixel.
    const std::string file = (dir.path / "c.png").string();
    Bitmap written = b, back;
    std::string error;
    ASSERT_TRUE(WritePng(std::move(written), file, &error)) << error;
    EXPECT_TRUE(written.Empty());
    EXPECT_EQ(Bytes(file), kept);
    ASSERT_TRUE(ReadPng(file, back, &error)) << error;
    ASSERT_EQ(back.Width(), w);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(back.PixelAt(x, y), b.PixelAt(x, y)) << x << "," << y;
  }
}

// Large bitmaps take memory of their own (huge pages, kept for reuse), and a
// consumed one may hold its own compressed stream: a stream that fits there
// and one that does not give the bytes of the copying encoder.
TEST(Png, LargeConsumedBitmapsGiveTheSameBytes) {
  const auto encode = [](auto&& bmp) {
    std::string bytes, error;
    EXPECT_TRUE(EncodePng(
        std::forward<decltype(bmp)>(bmp),
        [&](const void* d, size_t n) { bytes.append(static_cast<const char*>(d), n); return true; }, &error))
        << error;
    return bytes;
  };
  Bitmap bands(1200, 900);
  for (int y = 0; y < bands.Height(); ++y)
    for (int x = 0; x < bands.Width(); ++x) bands.SetPixelAt(x, y, ((x / 7) * 0x10305 + (y / 5) * 0x30102) & 0xFFFFFF);
  for (const Bitmap& b : {bands, Sample(800, 700)}) {
    Bitmap consumed = b;
    EXPECT_EQ(encode(std::move(consumed)), encode(b)) << b.Width() << " x " << b.Height();
  }
}

// Freed large pixel memory is reused: whatever the last bitmap left in it, a
// new bitmap of the same or a slightly smaller size starts black.
TEST(Png, ReusedPixelMemoryStartsBlack) {
  for (const auto& [w, h] : {std::pair{1024, 1024}, std::pair{1024, 1024}, std::pair{1000, 900}, std::pair{1024, 700}}) {
    {
      Bitmap dirty(1024, 1024);
      dirty.Fill(0xFFFFFF);
    }
    const Bitmap fresh(w, h);
    size_t lit = 0;
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) lit += fresh.Data()[i] != 0;
    EXPECT_EQ(lit, 0u) << w << " x " << h;
  }
}

// Chunk lengths, types and order of an encoded file.
std::vector<std::pair<std::string, uint32_t>> Chunks(const std::string& bytes) {
  std::vector<std::pair<std::string, uint32_t>> chunks;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + at);
    const uint32_t length = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    chunks.emplace_back(bytes.substr(at + 4, 4), length);
    at += 12 + size_t(length);
  }
  return chunks;
}

TEST(Png, EncoderFeedsTheSinkAndStopsWhenItRefuses) {
  TempDir dir;
  // Noise does not compress, so its image data spans several chunks; the
  // reader checks every chunk's checksum and the data's.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{640, 700}, std::pair{3, 1}}) {
    const Bitmap b = Sample(w, h);
    std::string bytes;
    std::string error;
    ASSERT_TRUE(EncodePng(
        b, [&](const void* d, size_t n) { bytes.append(static_cast<const char*>(d), n); return true; }, &error))
        << error;
    const auto chunks = Chunks(bytes);
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front(), (std::pair<std::string, uint32_t>{"IHDR", 13}));
    EXPECT_EQ(chunks.back(), (std::pair<std::string, uint32_t>{"IEND", 0}));
    if (w * h > 400000) {
      EXPECT_GT(chunks.size(), 3u);
    }
    {
      std::ofstream(dir.path / "enc.png", std::ios::binary) << bytes;
    }
    Bitmap back;
    ASSERT_TRUE(ReadPng((dir.path / "enc.png").string(), back, &error)) << error;
    ASSERT_EQ(back.Width(), w);
    ASSERT_EQ(back.Height(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(back.PixelAt(x, y), b.PixelAt(x, y)) << x << "," << y;

    // A sink that fails after the first write stops the encoding with a reason.
    int calls = 0;
    error.clear();
    EXPECT_FALSE(EncodePng(b, [&](const void*, size_t) { return ++calls == 1; }, &error));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(EncodePng(Bitmap(), [](const void*, size_t) { return true; }, &error));
  EXPECT_FALSE(error.empty());
}

// Reading takes only a regular file: a FIFO without a writer, a folder or a
// device is refused at once instead of blocking or being decoded.
TEST(Png, ReadingRefusesAnythingButARegularFile) {
  TempDir dir;
  const fs::path fifo = dir.path / "pipe.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string garbage = (dir.path / "garbage.png").string();
  std::ofstream(garbage, std::ios::binary) << "not a png";
  for (const std::string& path : {fifo.string(), dir.path.string(), std::string("/dev/zero"), garbage,
                                 (dir.path / "missing.png").string()}) {
    Bitmap bmp(2, 2);
    std::string error;
    EXPECT_FALSE(ReadPng(path, bmp, &error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(bmp.Width(), 2) << path;  // the bitmap is left as it was
  }
}

TEST(Png, FailuresLeaveNothingBehindAndKeepExistingFiles) {
  TempDir dir;
  const Bitmap b = Sample(8, 8);
  std::string error;

  // A directory that does not exist.
  EXPECT_FALSE(WritePng(b, (dir.path / "missing" / "x.png").string(), &error));
  EXPECT_FALSE(error.empty());

  // The target is a directory: the finished file cannot replace it.
  fs::create_directory(dir.path / "taken.png");
  error.clear();
  EXPECT_FALSE(WritePng(b, (dir.path / "taken.png").string(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir.path / "taken.png"));

  // An empty bitmap is refused and an existing file stays as it was.
  {
    std::ofstream(dir.path / "keep.png") << "old contents";
  }
  error.clear();
  EXPECT_FALSE(WritePng(Bitmap(), (dir.path / "keep.png").string(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Bytes(dir.path / "keep.png"), "old contents");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"keep.png", "taken.png"}));

  // Reading something that is not a PNG fails and leaves the bitmap alone.
  Bitmap untouched(3, 2);
  EXPECT_FALSE(ReadPng((dir.path / "keep.png").string(), untouched, &error));
  EXPECT_FALSE(ReadPng((dir.path / "none.png").string(), untouched, &error));
  EXPECT_EQ(untouched.Width(), 3);

  // A successful write replaces an existing file whole.
  ASSERT_TRUE(WritePng(b, (dir.path / "keep.png").string(), &error)) << error;
  Bitmap back;
  ASSERT_TRUE(ReadPng((dir.path / "keep.png").string(), back, &error)) << error;
  EXPECT_EQ(back.PixelAt(7, 7), b.PixelAt(7, 7));
}

}  // namespace
