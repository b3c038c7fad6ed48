#include "framework/platform/Png.h"

#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string Errno(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

bool WritePng(const Bitmap& bmp, const std::string& path, std::string* error) {
  if (bmp.Empty()) return Fail(error, "cannot write an empty bitmap to " + path);
  if (path.empty()) return Fail(error, "no file name given");

  // Pixels as R, G, B bytes.
  const int w = bmp.Width(), h = bmp.Height();
  std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = bmp.ScanLine(y);
    uint8_t* dst = rgb.data() + size_t(y) * size_t(w) * 3;
    for (int x = 0; x < w; ++x) {
      dst[3 * x] = uint8_t(src[x] >> 16);
      dst[3 * x + 1] = uint8_t(src[x] >> 8);
      dst[3 * x + 2] = uint8_t(src[x]);
    }
  }

  // A temporary file in the target's directory, so that the rename is atomic.
  std::string temp = path + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return Fail(error, Errno("cannot create a file beside", path));
  temp.assign(name.data());
  fchmod(fd, 0644);
  FILE* file = fdopen(fd, "wb");
  if (!file) {
    const std::string message = Errno("cannot open", temp);
    close(fd);
    unlink(temp.c_str());
    return Fail(error, message);
  }

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(w);
  image.height = png_uint_32(h);
  image.format = PNG_FORMAT_RGB;
  const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), w * 3, nullptr) != 0;
  std::string message = written ? std::string() : std::string("cannot encode ") + path + ": " + image.message;
  png_image_free(&image);
  bool ok = written;
  if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) {
    if (ok) message = Errno("cannot write", temp);
    ok = false;
  }
  if (std::fclose(file) != 0 && ok) {
    message = Errno("cannot write", temp);
    ok = false;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    message = Errno("cannot rename the finished file to", path);
    ok = false;
  }
  if (!ok) {
    unlink(temp.c_str());
    return Fail(error, message);
  }
  return true;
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
