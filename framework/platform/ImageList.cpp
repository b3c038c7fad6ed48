// SPDX-License-Identifier: MIT
// Image lists and the bitmap resources compiled into the program.
#include "framework/platform/ImageList.h"

#include <algorithm>

#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// Maps a pixel to what the target surface can hold.
inline uint32_t OnSurface(const Bitmap& target, uint32_t pixel) {
  // A monochrome target holds only two pixel values, so the colour is reduced before it is
  // written; a colour target takes it unchanged.
  return target.Monochrome() ? Bitmap::ToMonoPixel(pixel) : pixel;
}

}  // namespace

// Negative sizes become 0. A list with a zero side still exists, but AddMasked and Add both refuse
// it with -1, so it stays empty.
TImageList::TImageList(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {}

// Images are appended after those already held, so the result is the count before the call.
// Nothing is added when -1 is returned: the checks come before the loop.
int TImageList::AddMasked(const Bitmap& strip, COLORREF maskColor) {
  if (width_ <= 0 || height_ <= 0 || strip.Empty()) return -1;
  // Whole images only: a strip 40 wide cut at 16 gives 2 images and its last 8 columns are
  // ignored. A strip narrower than one image gives 0 and is refused.
  const int count = strip.Width() / width_;
  if (count <= 0) return -1;
  const int first = Count();
  // The key is converted to pixel form once so that it can be compared directly with strip pixels;
  // the top byte is dropped on both sides, as it carries no colour here.
  const uint32_t key = ColorRefToPixel(maskColor & 0xFFFFFF);
  for (int i = 0; i < count; ++i) {
    Bitmap image(width_, height_);
    image.SetPixelFormat(TPixelFormat::pf32bit);
    // The mask starts fully transparent, so rows below the end of a strip shorter than the list's
    // height are never drawn.
    std::vector<bool> mask(size_t(width_) * size_t(height_), true);
    for (int y = 0; y < height_ && y < strip.Height(); ++y)
      for (int x = 0; x < width_; ++x) {
        const uint32_t p = strip.PixelAt(i * width_ + x, y) & 0xFFFFFF;
        const bool transparent = p == key;
        mask[size_t(y) * size_t(width_) + size_t(x)] = transparent;
        // Transparent pixels are stored as 0, which is also black. The mask alone tells the two
        // apart, so readers of the image must consult it first.
        image.SetPixelAt(x, y, transparent ? 0 : p);
      }
    // The two vectors grow together: images_[i] and masks_[i] describe the same image, and Count()
    // looks only at images_.
    images_.push_back(std::move(image));
    masks_.push_back(std::move(mask));
  }
  return first;
}

// Copies the top-left part of the image that fits the list's size and returns the new index. What
// a smaller image does not cover stays transparent.
int TImageList::Add(const Bitmap& image, const std::vector<bool>& transparent) {
  if (width_ <= 0 || height_ <= 0) return -1;
  Bitmap copy(width_, height_);
  copy.SetPixelFormat(TPixelFormat::pf32bit);
  std::vector<bool> mask(size_t(width_) * size_t(height_), true);
  for (int y = 0; y < height_ && y < image.Height(); ++y)
    for (int x = 0; x < width_ && x < image.Width(); ++x) {
      const size_t i = size_t(y) * size_t(width_) + size_t(x);
      // The caller's mask is read with the image's own width as its stride, while the stored one
      // uses the list's. For an image 20 wide in a list of 16, pixel (0, 1) is read at 20 and
      // stored at 16.
      const size_t j = size_t(y) * size_t(image.Width()) + size_t(x);
      // Entries past the end of the given mask count as opaque, so an empty vector makes the whole
      // copied area opaque.
      const bool t = j < transparent.size() && transparent[j];
      mask[i] = t;
      copy.SetPixelAt(x, y, t ? 0 : image.PixelAt(x, y) & 0xFFFFFF);
    }
  images_.push_back(std::move(copy));
  masks_.push_back(std::move(mask));
  return Count() - 1;
}

// An unknown index or a point outside the image counts as transparent, so a caller can probe
// coordinates without checking them first.
bool TImageList::IsTransparent(int index, int x, int y) const {
  if (index < 0 || index >= Count() || x < 0 || y < 0 || x >= width_ || y >= height_) return true;
  return masks_[size_t(index)][size_t(y) * size_t(width_) + size_t(x)];
}

void TImageList::Draw(Canvas& canvas, int x, int y, int index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  const Bitmap& image = images_[size_t(index)];
  const std::vector<bool>& mask = masks_[size_t(index)];
  if (enabled) {
    for (int j = 0; j < height_; ++j)
      for (int i = 0; i < width_; ++i) {
        const size_t k = size_t(j) * size_t(width_) + size_t(i);
        // Masked pixels are skipped rather than painted, which leaves the canvas as it was behind
        // them.
        if (!mask[k]) canvas.PutPixel(x + i, y + j, OnSurface(canvas.Target(), image.PixelAt(i, j)));
      }
    return;
  }
  // The disabled look is embossed: every opaque pixel that is not white
  // (what a transfer onto a monochrome mask over white keeps as ink) is drawn
  // in the button highlight colour one pixel down and right, then in the
  // button shadow colour in place.
  const uint32_t light = OnSurface(canvas.Target(), ColorRefToPixel(GetSysColor(COLOR_BTNHIGHLIGHT)));
  const uint32_t dark = OnSurface(canvas.Target(), ColorRefToPixel(GetSysColor(COLOR_BTNSHADOW)));
  // The highlight pass must come first. An ink pixel at (2, 3) paints (3, 4) light and then (2, 3)
  // dark; if (3, 4) is ink too, the second pass covers the light pixel with shadow.
  for (int pass = 0; pass < 2; ++pass) {
    const int off = pass == 0 ? 1 : 0;
    const uint32_t colour = pass == 0 ? light : dark;
    for (int j = 0; j < height_; ++j)
      for (int i = 0; i < width_; ++i) {
        const size_t k = size_t(j) * size_t(width_) + size_t(i);
        // The mask test is needed besides the white test: transparent pixels are stored as 0 and
        // would otherwise count as ink.
        if (!mask[k] && (image.PixelAt(i, j) & 0xFFFFFF) != 0xFFFFFF)
          canvas.PutPixel(x + i + off, y + j + off, colour);
      }
  }
}

bool TImageList::GetBitmap(int index, Bitmap& bmp) const {
  if (index < 0 || index >= Count()) return false;
  bmp.SetSize(width_, height_);
  // A list with a zero side has nothing to copy. By now the caller's bitmap has already been
  // resized.
  if (bmp.Empty()) return false;
  const Bitmap& image = images_[size_t(index)];
  const std::vector<bool>& mask = masks_[size_t(index)];
  // The format is the caller's choice, made before the call; it decides between a mask and a
  // colour copy.
  const bool mono = bmp.Monochrome();
  for (int y = 0; y < height_; ++y) {
    uint32_t* line = bmp.ScanLine(y);
    for (int x = 0; x < width_; ++x) {
      const bool t = mask[size_t(y) * size_t(width_) + size_t(x)];
      line[x] = t ? 0xFFFFFFu : (mono ? 0u : image.PixelAt(x, y) & 0xFFFFFF);
    }
  }
  return true;
}

// ---- Resources ---------------------------------------------------------------------------------

namespace {

// The caption-button glyph strip: four 16 x 16 glyphs (close, maximise,
// minimise, restore); 'X' is ink (white, bit 1), '.' is black.
constexpr const char* kGlyphRows[16] = {
    // close           maximise          minimise          restore
    "................" "................" "................" "................",
    "................" "................" "................" "................",
    "................" "................" "................" "................",
    "................" "................" "................" "................",
    "................" "...XXXXXXXXX...." "................" ".....XXXXXXX....",
    "....XX....XX...." "...XXXXXXXXX...." "................" ".....XXXXXXX....",
    ".....XX..XX....." "...X.......X...." "................" ".....X.....X....",
    "......XXXX......" "...X.......X...." "................" "...XXXXXXX.X....",
    ".......XX......." "...X.......X...." "................" "...XXXXXXX.X....",
    "......XXXX......" "...X.......X...." "................" "...X.....XXX....",
    ".....XX..XX....." "...X.......X...." "................" "...X.....X......",
    "....XX....XX...." "...X.......X...." "....XXXXXX......" "...X.....X......",
    "................" "...XXXXXXXXX...." "....XXXXXX......" "...XXXXXXX......",
    "................" "................" "................" "................",
    "................" "................" "................" "................",
    "................" "................" "................" "................",
};

// "ImageList1": a closed folder in the 16-colour palette on a magenta
// (0xFF00FF) background, which is the list's transparent colour.
constexpr const char* kFolderRows[16] = {
    "................",
    "................",
    ".KKKKK..........",
    "KWYYYYK.........",
    "KWYYYYYKKKKKKKKK",
    "KWWWWWWWWWWWWWWK",
    "KWYYYYYYYYYYYYOK",
    "KWYYYYYYYYYYYYOK",
    "KWYYYYYYYYYYYYOK",
    "KWYYYYYYYYYYYYOK",
    "KWYYYYYYYYYYYYOK",
    "KWYYYYYYYYYYYYOK",
    "KOOOOOOOOOOOOOOK",
    "KKKKKKKKKKKKKKKK",
    "................",
    "................",
};

// Every character without a case, here '.', becomes magenta. That value reads the same with red
// and blue exchanged, so it matches kImageList1MaskColor in either byte order.
uint32_t FolderPixel(char c) {
  switch (c) {
    case 'K': return 0x000000;  // outline
    case 'W': return 0xFFFFFF;  // lit edge
    case 'Y': return 0xFFFF00;  // face
    case 'O': return 0x808000;  // shaded edge
    default: return 0xFF00FF;   // transparent
  }
}

}  // namespace

// Names are compared exactly, including case.
Bitmap LoadBitmapResource(const std::string& name) {
  if (name == "ZVXGLYPHS") {
    Bitmap bmp(64, 16);
    bmp.SetPixelFormat(TPixelFormat::pf1bit);
    // The four literals of a row join into one string of 64 characters, so glyph g starts at
    // column 16 * g; restore starts at 48.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 64; ++x) bmp.SetPixelAt(x, y, kGlyphRows[y][x] == 'X' ? 0xFFFFFFu : 0u);
    return bmp;
  }
  if (name == "ImageList1") {
    Bitmap bmp(16, 16);
    bmp.SetPixelFormat(TPixelFormat::pf32bit);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) bmp.SetPixelAt(x, y, FolderPixel(kFolderRows[y][x]));
    return bmp;
  }
  return Bitmap();
}

std::unique_ptr<TImageList> ImageList_LoadBitmap(const std::string& resource, int cx, int grow,
                                                 COLORREF maskColor) {
  const Bitmap bmp = LoadBitmapResource(resource);
  if (bmp.Empty() || cx <= 0) return nullptr;
  // The bitmap's height becomes the image height, so only the width has to be given. "ZVXGLYPHS"
  // with cx 16 yields four images, restore at index 3.
  auto list = std::make_unique<TImageList>(cx, bmp.Height());
  // This fails when cx is wider than the bitmap, since not even one image fits.
  if (list->AddMasked(bmp, maskColor) < 0) return nullptr;
  return list;
}

}  // namespace zvx
