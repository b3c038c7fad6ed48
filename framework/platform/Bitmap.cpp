// SPDX-License-Identifier: MIT
#include "framework/platform/Bitmap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/platform/Canvas.h"
#include "framework/platform/PixelRows.h"

namespace zvx {

namespace {

// Large blocks are whole huge pages, aligned to one.
constexpr size_t kHugePage = size_t(2) << 20;
// Freed large blocks kept for reuse: at most this many, and this many bytes.
constexpr size_t kKeptBlocks = 8;
constexpr size_t kKeptBytes = size_t(128) << 20;

size_t RoundToHugePages(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

struct KeptBlock {
  void* p;
  size_t size;  // mapped bytes, a multiple of kHugePage
};

struct KeptBlocks {
  std::mutex lock;
  std::vector<KeptBlock> blocks;  // oldest first
  size_t bytes = 0;
};

KeptBlocks& Kept() {
  static KeptBlocks* kept = new KeptBlocks;  // outlives every static bitmap
  return *kept;
}

// A fresh mapping of `size` bytes at a huge-page boundary, advised to use
// huge pages; null when the system refuses.
void* MapHugeAligned(size_t size) {
  const size_t span = size + kHugePage;
  void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(uintptr_t(kHugePage) - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const uintptr_t end = aligned + size, spanEnd = start + span;
  if (spanEnd > end) ::munmap(reinterpret_cast<void*>(end), spanEnd - end);
  void* p = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  ::madvise(p, size, MADV_HUGEPAGE);  // refused where the system has no huge pages: harmless
#endif
  return p;
}

// A kept block of `size` bytes or a little more (at most a quarter more, so
// a small request does not hold a large block), taken out of the keep.
void* TakeKept(size_t size) {
  KeptBlocks& kept = Kept();
  std::lock_guard<std::mutex> hold(kept.lock);
  auto best = kept.blocks.end();
  for (auto it = kept.blocks.begin(); it != kept.blocks.end(); ++it)
    if (it->size >= size && it->size <= size + size / 4 && (best == kept.blocks.end() || it->size < best->size))
      best = it;
  if (best == kept.blocks.end()) return nullptr;
  void* p = best->p;
  if (best->size > size) ::munmap(static_cast<char*>(p) + size, best->size - size);
  kept.bytes -= best->size;
  kept.blocks.erase(best);
  return p;
}

void Keep(void* p, size_t size) {
  KeptBlocks& kept = Kept();
  std::vector<KeptBlock> dropped;
  {
    std::lock_guard<std::mutex> hold(kept.lock);
    kept.blocks.push_back(KeptBlock{p, size});
    kept.bytes += size;
    while (kept.blocks.size() > kKeptBlocks || kept.bytes > kKeptBytes) {
      dropped.push_back(kept.blocks.front());
      kept.bytes -= kept.blocks.front().size;
      kept.blocks.erase(kept.blocks.begin());
    }
  }
  for (const KeptBlock& b : dropped) ::munmap(b.p, b.size);
}

}  // namespace

void* AllocateZeroedPixels(size_t bytes) {
  if (bytes < kLargePixelBlock) return std::calloc(bytes ? bytes : 1, 1);
  if (bytes > SIZE_MAX - 2 * kHugePage) return nullptr;
  const size_t size = RoundToHugePages(bytes);
  if (void* p = TakeKept(size)) {
    std::memset(p, 0, bytes);
    return p;
  }
  return MapHugeAligned(size);
}

void FreePixels(void* p, size_t bytes) {
  if (!p) return;
  if (bytes < kLargePixelBlock) return std::free(p);
  Keep(p, RoundToHugePages(bytes));
}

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
