#include "framework/platform/Bitmap.h"

#include <malloc.h>

#include <algorithm>
#include <utility>

#include "framework/platform/Canvas.h"
#include "framework/platform/PixelRows.h"

namespace zvx {

Bitmap::Bitmap() = default;
Bitmap::Bitmap(int width, int height) { SetSize(width, height); }
Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_), height_(other.height_), monochrome_(other.monochrome_),
      format_(other.format_), pixels_(other.pixels_) {}
Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    monochrome_ = other.monochrome_;
    format_ = other.format_;
    pixels_ = other.pixels_;
    if (canvas_) canvas_->SetClip(nullptr);
  }
  return *this;
}
Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(other.width_), height_(other.height_), monochrome_(other.monochrome_),
      format_(other.format_), pixels_(std::move(other.pixels_)) {
  other.Forget();
}
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    monochrome_ = other.monochrome_;
    format_ = other.format_;
    pixels_ = std::move(other.pixels_);
    if (canvas_) canvas_->SetClip(nullptr);
    other.Forget();
  }
  return *this;
}
Bitmap::~Bitmap() = default;

void Bitmap::Forget() {
  width_ = height_ = 0;
  pixels_ = decltype(pixels_)();
  if (canvas_) canvas_->SetClip(nullptr);
}

void Bitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width > kMaxSide || height > kMaxSide || int64_t(width) * height > kMaxPixels) width = height = 0;
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // A new vector rather than a resized one: see ZeroedAllocator.
  pixels_ = decltype(pixels_)(size_t(width) * size_t(height));
  if (canvas_) canvas_->SetClip(canvas_->HasClip() ? &canvas_->ClipRegion() : nullptr);
}

void Bitmap::SetMonochrome(bool mono) {
  if (mono == monochrome_) return;
  monochrome_ = mono;
  if (mono)
    for (auto& p : pixels_) p = ToMonoPixel(p);
}

void Bitmap::SetPixelFormat(TPixelFormat f) {
  format_ = f;
  if (f == TPixelFormat::pf1bit) SetMonochrome(true);
  else if (monochrome_) monochrome_ = false;
}

void Bitmap::Fill(uint32_t pixel) { FillPixels(pixels_.data(), pixels_.size(), pixel); }

Canvas& Bitmap::GetCanvas() {
  if (!canvas_) canvas_ = std::make_unique<Canvas>(*this);
  return *canvas_;
}

uint32_t Bitmap::ToMonoPixel(uint32_t p) {
  const unsigned sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
  return sum >= 384 ? 0xFFFFFFu & 0xFFFFFF : 0;
}

void KeepFreedPixelMemory() {
  // Blocks up to 32 MB (the largest the allocator allows) come from the heap
  // rather than their own mapping, and the heap keeps up to 512 MB free
  // before it gives memory back.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

}  // namespace zvx
