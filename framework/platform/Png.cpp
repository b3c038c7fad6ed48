#include "framework/platform/Png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zvx {

namespace {

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// What the encoder's callbacks share. libpng reports errors by calling
// OnError, which must not return: it jumps back to EncodePng.
struct WriteContext {
  ByteSink* sink = nullptr;
  bool sinkFailed = false;
  char message[200] = {};
};

void OnError(png_structp png, png_const_charp message) {
  auto* ctx = static_cast<WriteContext*>(png_get_error_ptr(png));
  std::snprintf(ctx->message, sizeof ctx->message, "%s", message ? message : "encoding failed");
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, size_t size) {
  auto* ctx = static_cast<WriteContext*>(png_get_io_ptr(png));
  if (!ctx->sink->Write(data, size)) {
    ctx->sinkFailed = true;
    png_error(png, "write failed");
  }
}

void OnFlush(png_structp) {}

}  // namespace

bool EncodePng(const Bitmap& bmp, ByteSink& sink, std::string* error) {
  if (bmp.Empty()) return Fail(error, "cannot write an empty bitmap");
  const int w = bmp.Width(), h = bmp.Height();
  WriteContext ctx;
  ctx.sink = &sink;
  std::vector<uint8_t> row(size_t(w) * 3);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &ctx, OnError, OnWarning);
  if (!png) return Fail(error, "out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return Fail(error, "out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Fail(error, ctx.sinkFailed ? std::string("write failed") : std::string("cannot encode: ") + ctx.message);
  }
  png_set_write_fn(png, &ctx, OnWrite, OnFlush);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = bmp.ScanLine(y);
    uint8_t* dst = row.data();
    for (int x = 0; x < w; ++x) {
      dst[3 * x] = uint8_t(src[x] >> 16);
      dst[3 * x + 1] = uint8_t(src[x] >> 8);
      dst[3 * x + 2] = uint8_t(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WritePng(const Bitmap& bmp, const std::string& path, std::string* error, OutputFailure* failure) {
  if (failure) *failure = OutputFailure::None;
  OutputFile file;
  std::string message;
  bool ok = !bmp.Empty();
  if (!ok) message = "cannot write an empty bitmap";
  // An empty bitmap is a caller's mistake, not the path's: counted as unusable input.
  OutputFailure kind = OutputFailure::Unusable;
  if (ok && !file.Open(path)) {
    ok = false;
    message = file.Error();
    kind = file.Failure();
  }
  if (ok && !EncodePng(bmp, file, &message)) {
    ok = false;
    if (file.Failure() != OutputFailure::None) message = file.Error();
    kind = file.Failure() != OutputFailure::None ? file.Failure() : OutputFailure::Write;
  }
  if (ok && !file.Commit()) {
    ok = false;
    message = file.Error();
    kind = file.Failure();
  }
  if (ok) return true;
  file.Abandon();
  if (failure) *failure = kind;
  return Fail(error, message);
}

bool ReadPng(const std::string& path, Bitmap& bmp, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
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
