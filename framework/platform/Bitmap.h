// SPDX-License-Identifier: MIT
// A bitmap of 32-bit pixels 0x00RRGGBB, top row first. A monochrome bitmap
// holds only black (bit 0) and white (bit 1) pixels. The pixel format is
// remembered for the callers that ask for 24 bits; storage is always 32-bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "framework/platform/Types.h"

namespace zvx {

class Canvas;

// Zeroed pixel memory. Small blocks come from calloc; large ones (see
// kLargePixelBlock) are mapped aligned to the system's huge page size and
// advised to use huge pages where the system offers them, so that the first
// touch of a fresh multi-megabyte bitmap faults once per 2 MiB rather than
// once per 4 KiB. Freed large blocks are kept for the next ones (cleared on
// reuse). Both return null when memory runs out.
void* AllocateZeroedPixels(size_t bytes);
void FreePixels(void* p, size_t bytes);
// Blocks of at least this many bytes take the huge-page path.
inline constexpr size_t kLargePixelBlock = size_t(2) << 20;

// Pixel storage from AllocateZeroedPixels: fresh memory is already black, so
// a new bitmap's pixels are not cleared a second time. Elements made without
// a value are left as allocated, so a vector of it must only grow by being
// replaced.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    if (void* p = AllocateZeroedPixels(n * sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, size_t n) { FreePixels(p, n * sizeof(T)); }
  template <class U>
  void construct(U*) {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
};

enum class TPixelFormat { pfDevice, pf1bit, pf24bit, pf32bit };

class Bitmap {
 public:
  // Largest side and pixel count a bitmap accepts; a larger request leaves
  // the bitmap empty (0 x 0), as a failed bitmap creation does.
  static constexpr int kMaxSide = 32767;
  static constexpr int64_t kMaxPixels = int64_t(1) << 26;

  Bitmap();
  Bitmap(int width, int height);
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  // Moving takes the pixels and leaves `other` empty (0 x 0); a canvas stays
  // with the bitmap object it was made for.
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  ~Bitmap();

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  // Resizes; new contents are black. Negative sizes count as 0.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }

  bool Monochrome() const { return monochrome_; }
  // Converting to monochrome maps every pixel to black or white.
  void SetMonochrome(bool mono);
  TPixelFormat PixelFormat() const { return format_; }
  void SetPixelFormat(TPixelFormat f);

  uint32_t* ScanLine(int y) { return pixels_.data() + size_t(y) * size_t(width_); }
  const uint32_t* ScanLine(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }
  uint32_t* Data() { return pixels_.data(); }
  const uint32_t* Data() const { return pixels_.data(); }
  // Pixel read and write without clipping checks beyond the bounds: outside
  // reads give 0, outside writes do nothing.
  uint32_t PixelAt(int x, int y) const {
    return (x >= 0 && y >= 0 && x < width_ && y < height_) ? pixels_[size_t(y) * size_t(width_) + size_t(x)] : 0;
  }
  void SetPixelAt(int x, int y, uint32_t p) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[size_t(y) * size_t(width_) + size_t(x)] = p;
  }
  void Fill(uint32_t pixel);

  // The bitmap's canvas, created on first use.
  Canvas& GetCanvas();

  // Maps a pixel to black or white the way a monochrome surface does.
  static uint32_t ToMonoPixel(uint32_t pixel);

 private:
  // Leaves the bitmap empty after its pixels were moved away.
  void Forget();

  int width_ = 0, height_ = 0;
  bool monochrome_ = false;
  TPixelFormat format_ = TPixelFormat::pfDevice;
  std::vector<uint32_t, ZeroedAllocator<uint32_t>> pixels_;
  std::unique_ptr<Canvas> canvas_;
};

// Keeps the memory of freed bitmaps in the process for the next ones instead
// of returning it to the system. A fresh page costs a page fault on first
// touch, and on a virtual machine that costs more than painting it: a view
// that repaints a few megabytes of new bitmaps per switch spends most of its
// time there. Called once at start by the programs that repaint.
void KeepFreedPixelMemory();

}  // namespace zvx
