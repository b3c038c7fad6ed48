// SPDX-License-Identifier: MIT
// Image lists: equal-sized images cut from a strip, each with a mask of
// transparent pixels, drawn enabled or disabled.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/platform/Bitmap.h"
#include "framework/platform/Canvas.h"

namespace zvx {

class TImageList {
 public:
  TImageList(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return int(images_.size()); }

  // Cuts `strip` into images of Width() pixels; pixels equal to `maskColor`
  // (RGB, 0x00BBGGRR) become transparent. Returns the index of the first.
  int AddMasked(const Bitmap& strip, COLORREF maskColor);
  // Adds one image with its mask (true = transparent) of Width() x Height().
  int Add(const Bitmap& image, const std::vector<bool>& transparent);

  // Draws image `index` with its top-left at (x, y), unclipped by any
  // rectangle; disabled images take the platform's disabled look.
  void Draw(Canvas& canvas, int x, int y, int index, bool enabled = true) const;
  // Copies image `index` into `bmp`, resized to the image. A monochrome `bmp`
  // gets white where the image is transparent and black elsewhere; a colour
  // one gets the image's pixels with transparent pixels white.
  bool GetBitmap(int index, Bitmap& bmp) const;

  const Bitmap& Image(int index) const { return images_[size_t(index)]; }
  bool IsTransparent(int index, int x, int y) const;

 private:
  int width_, height_;
  std::vector<Bitmap> images_;
  std::vector<std::vector<bool>> masks_;
};

// The transparent colour of the "ImageList1" resource (magenta, 0x00BBGGRR).
constexpr COLORREF kImageList1MaskColor = 0xFF00FF;

// Builds an image list from a named bitmap resource compiled into the program
// ("ZVXGLYPHS", "ImageList1"), images `cx` wide, with `maskColor` transparent. Unknown
// names give nullptr.
std::unique_ptr<TImageList> ImageList_LoadBitmap(const std::string& resource, int cx, int grow,
                                                 COLORREF maskColor);

// The named bitmap resources of the program: "ZVXGLYPHS" (64 x 16, 1 bit per
// pixel, ink white: close, maximise, minimise, restore) and "ImageList1" (one
// 16 x 16 colour image on kImageList1MaskColor). Unknown names give an empty
// bitmap.
Bitmap LoadBitmapResource(const std::string& name);

}  // namespace zvx
