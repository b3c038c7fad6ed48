// SPDX-License-Identifier: MIT
#include "framework/platform/Png.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#if defined(__x86_64__)
#include <tmmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace zvx {

namespace {

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// ---- Encoder -------------------------------------------------------------------------
//
// The chunks are written here around libdeflate, which compresses a whole
// buffer at once several times faster than zlib at the same size. Every row
// uses the Up filter (each byte minus the byte above; the first row unfiltered)
// at compression level 6: on the preview sheets that gives the size of an
// adaptive per-row filter search at level 6 for a fraction of the work.
//
// Small images (a single preview row, an icon) go through zlib instead, with
// an 8 KiB window and small hash tables: libdeflate clears a quarter of a
// megabyte of tables before compressing anything, and in a short run those
// freshly touched pages cost more than the whole compression. zlib touches
// memory in proportion to the input; the files come out within about 2 % of
// libdeflate's size.

constexpr int kCompressionLevel = 6;
constexpr size_t kSmallImage = size_t(64) << 10;  // filtered bytes
constexpr int kSmallWindowBits = 13;
constexpr int kSmallMemLevel = 4;
constexpr size_t kMaxChunk = size_t(1) << 20;

void PutBigEndian(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}

bool PutChunk(const PngSink& sink, const char type[4], const uint8_t* data, size_t size) {
  uint8_t head[8];
  PutBigEndian(head, uint32_t(size));
  std::memcpy(head + 4, type, 4);
  uint32_t crc = libdeflate_crc32(0, head + 4, 4);
  if (size) crc = libdeflate_crc32(crc, data, size);
  uint8_t tail[4];
  PutBigEndian(tail, crc);
  return sink(head, 8) && (size == 0 || sink(data, size)) && sink(tail, 4);
}

// The row packing below reads pixel pairs as 64-bit words and stores bytes
// through 32-bit words, both in little-endian order.
static_assert(std::endian::native == std::endian::little);

// Stores pixel 0x00RRGGBB as the bytes R, G, B and one spare byte, which the
// next pixel (or the next row's filter byte) overwrites.
inline void PutRgb(uint8_t* out, uint32_t p) {
  const uint32_t bytes = __builtin_bswap32(p) >> 8;  // memory order R, G, B, 0
  std::memcpy(out, &bytes, 4);
}

// Byte-wise a - b (mod 256) for all eight bytes at once.
inline uint64_t ByteDifference(uint64_t a, uint64_t b) {
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  return ((a | kHigh) - (b & ~kHigh)) ^ ((a ^ ~b) & kHigh);
}

// One row as filter byte + R, G, B bytes, the portable way; `above` is the
// previous row or null. Writes one byte past the row. Pixels go two at a time.
void FilterRowPortable(const uint32_t* row, const uint32_t* above, int w, uint8_t* out) {
  out[0] = above ? 2 : 0;
  ++out;
  int x = 0;
  for (; x + 2 <= w; x += 2) {
    uint64_t pair;
    std::memcpy(&pair, row + x, 8);
    if (above) {
      uint64_t up;
      std::memcpy(&up, above + x, 8);
      pair = ByteDifference(pair, up);
    }
    PutRgb(out + 3 * x, uint32_t(pair));
    PutRgb(out + 3 * x + 3, uint32_t(pair >> 32));
  }
  if (x < w) PutRgb(out + 3 * x, above ? uint32_t(ByteDifference(row[x], above[x])) : row[x]);
}

#if defined(__x86_64__)
// The same with byte shuffles: four pixels become twelve bytes in one step.
// Writes up to four bytes past the row.
__attribute__((target("ssse3"))) void FilterRowShuffled(const uint32_t* row, const uint32_t* above, int w,
                                                         uint8_t* out) {
  out[0] = above ? 2 : 0;
  ++out;
  // Pixel bytes B, G, R, 0 -> R, G, B; the last four bytes are zero.
  const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  int x = 0;
  for (; x + 4 <= w; x += 4) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    if (above) v = _mm_sub_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + x)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x), _mm_shuffle_epi8(v, order));
  }
  for (; x < w; ++x) PutRgb(out + 3 * x, above ? uint32_t(ByteDifference(row[x], above[x])) : row[x]);
}

bool HasShuffles() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

// Bytes a filtered row may write past its end.
constexpr size_t kRowSlack = 16;

void FilterRow(const uint32_t* row, const uint32_t* above, int w, uint8_t* out) {
#if defined(__x86_64__)
  if (HasShuffles()) return FilterRowShuffled(row, above, w, out);
#endif
  FilterRowPortable(row, above, w, out);
}

}  // namespace

void FilterPngRow(const uint32_t* row, const uint32_t* above, int w, uint8_t* out, bool fast) {
  if (fast) FilterRow(row, above, w, out);
  else FilterRowPortable(row, above, w, out);
}

namespace {

// Buffers of the encoder: AllocateZeroedPixels, so that a large one is made of
// huge pages rather than a page fault per 4 KiB of first touch.
struct PixelMemoryDeleter {
  size_t bytes;
  void operator()(uint8_t* p) const { FreePixels(p, bytes); }
};
using Buffer = std::unique_ptr<uint8_t[], PixelMemoryDeleter>;

Buffer NewBuffer(size_t bytes) {
  return Buffer(static_cast<uint8_t*>(AllocateZeroedPixels(bytes)), PixelMemoryDeleter{bytes});
}

// The compressed image: either in a buffer of its own or in spare memory the
// caller handed in.
struct Packed {
  Buffer own{nullptr, PixelMemoryDeleter{0}};
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// Each fills `packed` with the zlib stream and returns true, or returns false
// with `packed.data` null when memory ran out (false with it set: the
// compressor failed). A large image is compressed into `spare` first when it
// fits there.
bool CompressLarge(const uint8_t* raw, size_t rawSize, uint8_t* spare, size_t spareSize, Packed& packed) {
  std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
      libdeflate_alloc_compressor(kCompressionLevel), libdeflate_free_compressor);
  if (!compressor) return false;
  if (spare && spareSize) {
    packed.size = libdeflate_zlib_compress(compressor.get(), raw, rawSize, spare, spareSize);
    if (packed.size) {
      packed.data = spare;
      return true;
    }
  }
  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rawSize);
  packed.own = NewBuffer(bound);
  packed.data = packed.own.get();
  if (!packed.data) return false;
  packed.size = libdeflate_zlib_compress(compressor.get(), raw, rawSize, packed.own.get(), bound);
  return packed.size != 0;
}

bool CompressSmall(const uint8_t* raw, size_t rawSize, Packed& packed) {
  z_stream stream{};
  if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, kSmallWindowBits, kSmallMemLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  const size_t bound = deflateBound(&stream, uLong(rawSize));
  packed.own = NewBuffer(bound);
  packed.data = packed.own.get();
  if (packed.data) {
    stream.next_in = const_cast<uint8_t*>(raw);
    stream.avail_in = uInt(rawSize);
    stream.next_out = packed.own.get();
    stream.avail_out = uInt(bound);
    if (deflate(&stream, Z_FINISH) == Z_STREAM_END) packed.size = stream.total_out;
  }
  deflateEnd(&stream);
  return packed.size != 0;
}

// Compresses the filtered rows and hands the file to the sink. `spare` is
// memory the compressed stream may go to (beside `raw`, which is released
// once compressed unless the stream lies in spare memory of the same block).
bool EncodeFiltered(int w, int h, const uint8_t* raw, size_t rawSize, const PngSink& sink, std::string* error,
                    const std::function<void()>& releaseRaw, uint8_t* spare = nullptr, size_t spareSize = 0) {
  Packed packed;
  if (rawSize <= kSmallImage) CompressSmall(raw, rawSize, packed);
  else CompressLarge(raw, rawSize, spare, spareSize, packed);
  if (packed.data != spare || !spare) releaseRaw();
  if (!packed.data) return Fail(error, "not enough memory to encode the image");
  if (packed.size == 0) return Fail(error, "cannot compress the image");

  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  uint8_t header[13];
  PutBigEndian(header, uint32_t(w));
  PutBigEndian(header + 4, uint32_t(h));
  header[8] = 8;   // bits per sample
  header[9] = 2;   // RGB
  header[10] = 0;  // deflate
  header[11] = 0;  // adaptive filtering
  header[12] = 0;  // no interlace
  bool ok = sink(kSignature, sizeof kSignature) && PutChunk(sink, "IHDR", header, sizeof header);
  for (size_t at = 0; ok && at < packed.size; at += kMaxChunk)
    ok = PutChunk(sink, "IDAT", packed.data + at, std::min(kMaxChunk, packed.size - at));
  ok = ok && PutChunk(sink, "IEND", nullptr, 0);
  return ok || Fail(error, "cannot write the encoded image");
}

// Filters every row into the bitmap's own memory: row y's 3w + 1 bytes go to
// byte y * (3w + 1), which never reaches a row not yet read (those start at
// byte 4w * (y + 1)). Each row is read from a copy, because its filtered bytes
// may overwrite it and the row above it while the next row still needs it.
// The filter's few bytes of slack past a row would reach the next row of a
// very narrow image: such rows are filtered aside and copied in.
bool FilterInPlace(Bitmap& bmp) {
  const int w = bmp.Width(), h = bmp.Height();
  const size_t stride = size_t(w) * 3 + 1;
  std::unique_ptr<uint32_t[]> rows(new (std::nothrow) uint32_t[2 * size_t(w)]);
  std::unique_ptr<uint8_t[]> filtered(new (std::nothrow) uint8_t[stride + kRowSlack]);
  if (!rows || !filtered) return false;
  uint32_t* current = rows.get();
  uint32_t* above = rows.get() + w;
  auto* bytes = reinterpret_cast<uint8_t*>(bmp.Data());
  for (int y = 0; y < h; ++y) {
    std::memcpy(current, bmp.ScanLine(y), size_t(w) * 4);
    uint8_t* out = bytes + size_t(y) * stride;
    if (int64_t(y + 1) * (w - 1) >= int64_t(kRowSlack)) {
      FilterRow(current, y ? above : nullptr, w, out);
    } else {
      FilterRow(current, y ? above : nullptr, w, filtered.get());
      std::memcpy(out, filtered.get(), stride);
    }
    std::swap(current, above);
  }
  return true;
}

}  // namespace

bool EncodePng(const Bitmap& bmp, const PngSink& sink, std::string* error) {
  if (bmp.Empty()) return Fail(error, "cannot encode an empty bitmap");
  const int w = bmp.Width(), h = bmp.Height();
  const size_t stride = size_t(w) * 3 + 1, rawSize = stride * size_t(h);
  Buffer raw = NewBuffer(rawSize + kRowSlack);
  if (!raw) return Fail(error, "not enough memory to encode the image");
  for (int y = 0; y < h; ++y)
    FilterRow(bmp.ScanLine(y), y ? bmp.ScanLine(y - 1) : nullptr, w, raw.get() + size_t(y) * stride);
  return EncodeFiltered(w, h, raw.get(), rawSize, sink, error, [&raw] { raw.reset(); });
}

bool EncodePng(Bitmap&& bmp, const PngSink& sink, std::string* error) {
  Bitmap own = std::move(bmp);
  if (own.Empty()) return Fail(error, "cannot encode an empty bitmap");
  const int w = own.Width(), h = own.Height();
  if (!FilterInPlace(own)) return Fail(error, "not enough memory to encode the image");
  const size_t rawSize = (size_t(w) * 3 + 1) * size_t(h);
  // The filtered rows take the first three quarters of the bitmap's memory;
  // the compressed stream goes to the rest when it fits, past the filter's
  // slack, which spares a buffer of fresh pages.
  auto* bytes = reinterpret_cast<uint8_t*>(own.Data());
  const size_t total = size_t(w) * size_t(h) * 4, used = rawSize + kRowSlack;
  uint8_t* spare = total > used ? bytes + used : nullptr;
  return EncodeFiltered(w, h, bytes, rawSize, sink, error, [&own] { own = Bitmap(); }, spare,
                        spare ? total - used : 0);
}

namespace {

template <typename Image>
bool WriteEncoded(Image&& bmp, const std::string& path, std::string* error, OutputFailure* failure) {
  if (failure) *failure = OutputFailure::None;
  // An empty bitmap is the caller's mistake: counted as unusable input.
  if (bmp.Empty()) {
    if (failure) *failure = OutputFailure::Unusable;
    return Fail(error, "cannot write an empty bitmap");
  }
  OutputFile file;
  std::string message;
  bool ok = file.Open(path);
  if (ok && !EncodePng(std::forward<Image>(bmp), [&file](const void* data, size_t size) { return file.Write(data, size); },
                       &message)) {
    ok = false;
    if (file.Failure() == OutputFailure::None) {
      // The encoder itself failed (memory): the file is abandoned below.
      if (failure) *failure = OutputFailure::Write;
      file.Abandon();
      return Fail(error, message);
    }
  }
  ok = ok && file.Commit();
  if (ok) return true;
  file.Abandon();
  if (failure) *failure = file.Failure();
  return Fail(error, file.Error());
}

}  // namespace

bool WritePng(const Bitmap& bmp, const std::string& path, std::string* error, OutputFailure* failure) {
  return WriteEncoded(bmp, path, error, failure);
}

bool WritePng(Bitmap&& bmp, const std::string& path, std::string* error, OutputFailure* failure) {
  Bitmap own = std::move(bmp);
  return WriteEncoded(std::move(own), path, error, failure);
}

bool ReadPng(const std::string& path, Bitmap& bmp, std::string* error) {
  // Only a regular file is read: the file is opened without blocking, so a
  // FIFO with no writer or a device cannot stall or feed the decoder, and is
  // refused once fstat shows what it is.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Fail(error, "cannot read " + path + ": " + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(error, "cannot read " + path + ": not a regular file");
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::unique_ptr<FILE, int (*)(FILE*)> file(::fdopen(fd, "rb"), &std::fclose);
  if (!file) {
    ::close(fd);
    return Fail(error, "cannot read " + path + ": " + std::strerror(errno));
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_stdio(&image, file.get())) {
    const std::string message = "cannot read " + path + ": " + image.message;
    png_image_free(&image);
    return Fail(error, message);
  }
  image.format = PNG_FORMAT_RGB;
  const int64_t w = image.width, h = image.height;
  if (w <= 0 || h <= 0 || w > Bitmap::kMaxSide || h > Bitmap::kMaxSide || w * h > Bitmap::kMaxPixels) {
    png_image_free(&image);
    return Fail(error, "cannot read " + path + ": the image is too large");
  }
  std::vector<uint8_t> rgb(size_t(w * h * 3));
  const png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, &black, rgb.data(), int(w * 3), nullptr)) {
    const std::string message = "cannot read " + path + ": " + image.message;
    png_image_free(&image);
    return Fail(error, message);
  }
  Bitmap out{static_cast<int>(w), static_cast<int>(h)};
  for (int y = 0; y < int(h); ++y) {
    const uint8_t* src = rgb.data() + size_t(y) * size_t(w) * 3;
    uint32_t* dst = out.ScanLine(y);
    for (int x = 0; x < int(w); ++x)
      dst[x] = (uint32_t(src[3 * x]) << 16) | (uint32_t(src[3 * x + 1]) << 8) | src[3 * x + 2];
  }
  bmp = out;
  return true;
}

}  // namespace zvx
