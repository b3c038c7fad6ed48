// SPDX-License-Identifier: MIT
// Image lists and the bitmap resources: the glyph strip's ink, loading,
// drawing enabled and disabled, and copying one image out.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "framework/platform/Gdi.h"
#include "framework/platform/ImageList.h"

namespace zvx {
namespace {

using Ink = std::set<std::pair<int, int>>;  // (column, row)

void Span(Ink& ink, std::initializer_list<int> rows, int c0, int c1) {
  for (int r : rows)
    for (int c = c0; c <= c1; ++c) ink.insert({c, r});
}
void RowRange(Ink& ink, int r0, int r1, int c0, int c1) {
  for (int r = r0; r <= r1; ++r) Span(ink, {r}, c0, c1);
}

// The glyph table: four 16 x 16 glyphs, ink as columns and rows.
std::array<Ink, 4> GlyphTable() {
  std::array<Ink, 4> g;
  // 0 close cross
  Span(g[0], {5, 11}, 4, 5);
  Span(g[0], {5, 11}, 10, 11);
  Span(g[0], {6, 10}, 5, 6);
  Span(g[0], {6, 10}, 9, 10);
  Span(g[0], {7, 9}, 6, 9);
  Span(g[0], {8}, 7, 8);
  // 1 maximise: box columns 3-11, rows 4-12
  Span(g[1], {4, 5, 12}, 3, 11);
  RowRange(g[1], 6, 11, 3, 3);
  RowRange(g[1], 6, 11, 11, 11);
  // 2 minimise
  Span(g[2], {11, 12}, 4, 9);
  // 3 restore: back window columns 5-11, rows 4-9
  Span(g[3], {4, 5}, 5, 11);
  RowRange(g[3], 6, 8, 5, 5);
  RowRange(g[3], 6, 8, 11, 11);
  Span(g[3], {9}, 9, 11);
  // front window columns 3-9, rows 7-12
  Span(g[3], {7, 8, 12}, 3, 9);
  RowRange(g[3], 9, 11, 3, 3);
  RowRange(g[3], 9, 11, 9, 9);
  return g;
}

TEST(GlyphStrip, InkFollowsTheGlyphTable) {
  const Bitmap strip = LoadBitmapResource("ZVXGLYPHS");
  ASSERT_EQ(strip.Width(), 64);
  ASSERT_EQ(strip.Height(), 16);
  EXPECT_TRUE(strip.Monochrome());
  const auto table = GlyphTable();
  for (int g = 0; g < 4; ++g)
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 16; ++c) {
        const bool ink = table[size_t(g)].count({c, r}) > 0;
        EXPECT_EQ(strip.PixelAt(g * 16 + c, r) & 0xFFFFFF, ink ? 0xFFFFFFu : 0u)
            << "glyph " << g << " column " << c << " row " << r;
      }
}

TEST(GlyphStrip, LoadsAsFourImagesWithTransparentInk) {
  auto list = ImageList_LoadBitmap("ZVXGLYPHS", 16, 0, 0xFFFFFF);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Count(), 4);
  EXPECT_EQ(list->Width(), 16);
  EXPECT_EQ(list->Height(), 16);
  const auto table = GlyphTable();
  for (int g = 0; g < 4; ++g) {
    Bitmap mono;
    mono.SetMonochrome(true);
    ASSERT_TRUE(list->GetBitmap(g, mono));
    EXPECT_TRUE(mono.Monochrome());
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 16; ++c) {
        const bool ink = table[size_t(g)].count({c, r}) > 0;
        EXPECT_EQ(list->IsTransparent(g, c, r), ink);
        // Transparent pixels come out white, the rest black.
        EXPECT_EQ(mono.PixelAt(c, r) & 0xFFFFFF, ink ? 0xFFFFFFu : 0u);
      }
  }
  EXPECT_FALSE(ImageList_LoadBitmap("NOSUCHBITMAP", 16, 0, 0xFFFFFF));
  EXPECT_FALSE(ImageList_LoadBitmap("ZVXGLYPHS", 0, 0, 0xFFFFFF));
  EXPECT_TRUE(LoadBitmapResource("").Empty());
}

TEST(ImageList1, IsOneSixteenColourIconOnATransparentBackground) {
  auto list = ImageList_LoadBitmap("ImageList1", 16, 0, kImageList1MaskColor);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Count(), 1);
  // The sixteen colours of the classic palette (0x00RRGGBB).
  const std::set<uint32_t> palette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                      0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                      0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  int opaque = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (list->IsTransparent(0, x, y)) continue;
      ++opaque;
      EXPECT_TRUE(palette.count(list->Image(0).PixelAt(x, y) & 0xFFFFFF)) << x << "," << y;
    }
  EXPECT_GT(opaque, 64);
  EXPECT_LT(opaque, 256);
  for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) EXPECT_TRUE(list->IsTransparent(0, x, y));
}

// A 3-image strip of 2 x 2 images; magenta is transparent.
std::unique_ptr<TImageList> SmallList() {
  Bitmap strip(6, 2);
  const uint32_t px[2][6] = {{0xFF0000, 0xFF00FF, 0x000000, 0xFFFFFF, 0x00FF00, 0x0000FF},
                             {0xFF00FF, 0x123456, 0xFF00FF, 0xC0C0C0, 0xFF00FF, 0xFF00FF}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) strip.SetPixelAt(x, y, px[y][x]);
  auto list = std::make_unique<TImageList>(2, 2);
  EXPECT_EQ(list->AddMasked(strip, RGB(255, 0, 255)), 0);
  return list;
}

TEST(ImageList, DrawEnabledIsLimitedOnlyByBitmapAndClip) {
  auto list = SmallList();
  ASSERT_EQ(list->Count(), 3);
  Bitmap bmp(4, 4);
  bmp.Fill(0x808080);
  Canvas& c = bmp.GetCanvas();
  list->Draw(c, -1, -1, 0);  // only the image's (1, 1) lands, at (0, 0)
  EXPECT_EQ(bmp.PixelAt(0, 0), 0x123456u);
  list->Draw(c, 2, 2, 1);
  EXPECT_EQ(bmp.PixelAt(2, 2), 0x000000u);
  EXPECT_EQ(bmp.PixelAt(3, 2), 0xFFFFFFu);
  EXPECT_EQ(bmp.PixelAt(2, 3), 0x808080u);  // transparent
  EXPECT_EQ(bmp.PixelAt(3, 3), 0xC0C0C0u);
  IntersectClipRect(c.Handle(), 0, 0, 1, 4);
  list->Draw(c, 0, 1, 2);
  EXPECT_EQ(bmp.PixelAt(0, 1), 0x00FF00u);
  EXPECT_EQ(bmp.PixelAt(1, 1), 0x808080u);  // clipped
  // Out-of-range indices and far positions draw nothing.
  const Bitmap before = bmp;
  list->Draw(c, 0, 0, 3);
  list->Draw(c, 0, 0, -1);
  list->Draw(c, INT32_MAX - 1, INT32_MIN, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bmp.PixelAt(x, y), before.PixelAt(x, y));
}

TEST(ImageList, DrawDisabledIsEmbossed) {
  // Dark opaque pixels: button highlight one pixel down-right, then button
  // shadow in place; white and transparent pixels leave no mark.
  auto list = SmallList();
  Bitmap bmp(5, 5);
  bmp.Fill(0x102030);
  list->Draw(bmp.GetCanvas(), 1, 1, 1, false);  // image 1: black, white / transparent, silver
  const uint32_t hi = ColorRefToPixel(GetSysColor(COLOR_BTNHIGHLIGHT));
  const uint32_t sh = ColorRefToPixel(GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(bmp.PixelAt(1, 1), sh);  // black
  EXPECT_EQ(bmp.PixelAt(2, 2), sh);  // silver, over the black's highlight
  EXPECT_EQ(bmp.PixelAt(2, 1), 0x102030u);  // white: nothing
  EXPECT_EQ(bmp.PixelAt(1, 2), 0x102030u);  // transparent
  EXPECT_EQ(bmp.PixelAt(3, 3), hi);  // silver's highlight
  int changed = 0;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) changed += bmp.PixelAt(x, y) != 0x102030u;
  EXPECT_EQ(changed, 3);
}

TEST(ImageList, GetBitmapColourAndMono) {
  auto list = SmallList();
  Bitmap colour(7, 9);
  ASSERT_TRUE(list->GetBitmap(0, colour));
  EXPECT_EQ(colour.Width(), 2);
  EXPECT_EQ(colour.Height(), 2);
  EXPECT_EQ(colour.PixelAt(0, 0), 0xFF0000u);
  EXPECT_EQ(colour.PixelAt(1, 0), 0xFFFFFFu);  // transparent -> white
  EXPECT_EQ(colour.PixelAt(1, 1), 0x123456u);
  Bitmap mono;
  mono.SetMonochrome(true);
  ASSERT_TRUE(list->GetBitmap(2, mono));
  EXPECT_EQ(mono.PixelAt(0, 0), 0u);
  EXPECT_EQ(mono.PixelAt(1, 0), 0u);  // blue but opaque: black
  EXPECT_EQ(mono.PixelAt(0, 1), 0xFFFFFFu);
  EXPECT_FALSE(list->GetBitmap(3, mono));
  EXPECT_FALSE(list->GetBitmap(-1, mono));
}

TEST(ImageList, DegenerateLists) {
  TImageList none(0, 16);
  EXPECT_EQ(none.AddMasked(LoadBitmapResource("ZVXGLYPHS"), 0xFFFFFF), -1);
  TImageList wide(100, 16);
  EXPECT_EQ(wide.AddMasked(LoadBitmapResource("ZVXGLYPHS"), 0xFFFFFF), -1);
  EXPECT_EQ(wide.Count(), 0);
  TImageList neg(-4, -4);
  EXPECT_EQ(neg.Width(), 0);
  Bitmap out;
  EXPECT_FALSE(neg.GetBitmap(0, out));
  EXPECT_TRUE(neg.IsTransparent(0, 0, 0));
  // Add with a short mask: missing entries are opaque.
  TImageList one(2, 2);
  Bitmap img(2, 2);
  img.Fill(0x00FF00);
  EXPECT_EQ(one.Add(img, {true}), 0);
  EXPECT_TRUE(one.IsTransparent(0, 0, 0));
  EXPECT_FALSE(one.IsTransparent(0, 1, 1));
  EXPECT_TRUE(one.IsTransparent(0, 5, 5));
}

}  // namespace
}  // namespace zvx
