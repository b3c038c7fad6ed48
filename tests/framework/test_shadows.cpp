// SPDX-License-Identifier: MIT
// Popup drop shadows: placement of the bands and their alpha.
#include <gtest/gtest.h>

#include "framework/ZVXUtils.h"

namespace zvx {
namespace {

std::vector<uint8_t> Alpha(bool vertical, TShadowEdges edges, int w, int h) {
  std::vector<uint8_t> a(size_t(w) * size_t(h), 0xAA);
  FillAlpha(vertical, edges, w, h, a.data());
  return a;
}

using Rows = std::vector<std::vector<int>>;

void ExpectRows(const std::vector<uint8_t>& a, int w, const Rows& rows, int x0 = 0) {
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      EXPECT_EQ(int(a[y * size_t(w) + x0 + x]), rows[y][x]) << "x " << x0 + int(x) << " y " << y;
}

TEST(ShadowAlpha, MiddleFadesAcrossTheBand) {
  // Horizontal band of height 4: rows 255, 191, 127, 63 on every pixel.
  const auto h4 = Alpha(false, 0, 10, 4);
  for (int x = 0; x < 10; ++x) ExpectRows(h4, 10, {{255}, {191}, {127}, {63}}, x);
  // Low colour: size 2.
  const auto h2 = Alpha(false, 0, 5, 2);
  for (int x = 0; x < 5; ++x) ExpectRows(h2, 5, {{255}, {127}}, x);
  // Vertical band of width 4: columns fade rightward.
  const auto v4 = Alpha(true, 0, 4, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(int(v4[size_t(y * 4 + x)]), 255 - 64 * x);
}

TEST(ShadowAlpha, CornerTables) {
  const Rows end = {{255, 191, 127, 63}, {191, 159, 95, 31}, {127, 95, 63, 0}, {63, 31, 0, 0}};
  const Rows hStart = {{63, 127, 191, 255}, {31, 95, 159, 191}, {0, 63, 95, 127}, {0, 0, 31, 63}};
  const Rows vStart = {{63, 31, 0, 0}, {127, 95, 63, 0}, {191, 159, 95, 31}, {255, 191, 127, 63}};
  // Horizontal band 12 x 4 with both corners: start corner, 4 middle columns, end corner.
  const auto h = Alpha(false, seStart | seEnd, 12, 4);
  ExpectRows(h, 12, hStart, 0);
  ExpectRows(h, 12, {{255, 255, 255, 255}, {191, 191, 191, 191}, {127, 127, 127, 127}, {63, 63, 63, 63}}, 4);
  ExpectRows(h, 12, end, 8);
  // Vertical band 4 x 12 with both corners.
  const auto v = Alpha(true, seStart | seEnd, 4, 12);
  ExpectRows(v, 4, vStart);
  const std::vector<uint8_t> vEnd(v.begin() + 8 * 4, v.end());
  ExpectRows(vEnd, 4, end);
  // Only the start.
  const auto s = Alpha(false, seStart, 6, 4);
  ExpectRows(s, 6, hStart, 0);
  ExpectRows(s, 6, {{255, 255}, {191, 191}, {127, 127}, {63, 63}}, 4);
}

TEST(ShadowAlpha, ShortBandsSplitTheirLength) {
  // Narrower than twice its height with both corners: two corners of n div 2
  // and a middle of n mod 2.
  const auto h = Alpha(false, seStart | seEnd, 7, 4);
  // Start corner 3 x 4: m = 4, anchor (3, 0).
  ExpectRows(h, 7, {{63, 127, 191}, {31, 95, 159}, {0, 63, 95}, {0, 0, 31}}, 0);
  ExpectRows(h, 7, {{255}, {191}, {127}, {63}}, 3);
  // End corner 3 x 4: m = 4, anchor (-1, 0).
  ExpectRows(h, 7, {{191, 127, 63}, {159, 95, 31}, {95, 63, 0}, {31, 0, 0}}, 4);
  // One corner longer than the band takes the whole band.
  const auto e = Alpha(false, seEnd, 3, 4);
  ExpectRows(e, 3, {{191, 127, 63}, {159, 95, 31}, {95, 63, 0}, {31, 0, 0}}, 0);
}

TEST(ShadowAlpha, BufferHoldsPremultipliedBlack) {
  Bitmap buf;
  FillAlpha(TShadowBand{false, Rect(10, 20, 16, 24), seEnd}, buf);
  ASSERT_EQ(buf.Width(), 6);
  ASSERT_EQ(buf.Height(), 4);
  EXPECT_EQ(buf.PixelAt(0, 0), 0xFF000000u);
  EXPECT_EQ(buf.PixelAt(0, 3), 0x3F000000u);
  EXPECT_EQ(buf.PixelAt(5, 3), 0x00000000u);
  FillAlpha(TShadowBand{true, Rect(10, 20, 10, 24), seStart}, buf);
  EXPECT_TRUE(buf.Empty());
  uint8_t untouched = 7;
  FillAlpha(false, seStart, 0, 4, &untouched);
  FillAlpha(true, seStart, 4, -4, &untouched);
  FillAlpha(true, seStart, 4, 4, nullptr);
  EXPECT_EQ(untouched, 7);
}

struct Expect {
  std::optional<TShadowBand> V1 = {}, H1 = {}, V2 = {}, H2 = {}, V3 = {}, H3 = {};
};

void ExpectLayout(const TShadowLayout& got, const Expect& e) {
  EXPECT_EQ(got.V1, e.V1);
  EXPECT_EQ(got.H1, e.H1);
  EXPECT_EQ(got.V2, e.V2);
  EXPECT_EQ(got.H2, e.H2);
  EXPECT_EQ(got.V3, e.V3);
  EXPECT_EQ(got.H3, e.H3);
}

TShadowBand V(TRect r, TShadowEdges e) { return TShadowBand{true, r, e}; }
TShadowBand H(TRect r, TShadowEdges e) { return TShadowBand{false, r, e}; }
constexpr TShadowEdges kStart = seStart, kBoth = seStart | seEnd, kNone = 0;

TEST(ShadowPlacement, PopupAlone) {
  const auto l = PlacePopupShadows(TRect{}, Rect(10, 10, 110, 210), 4, false);
  EXPECT_EQ(l.Size, 4);
  EXPECT_EQ(l.Style, ssLayered);
  ExpectLayout(l, {.V1 = V(Rect(110, 14, 114, 210), kStart), .H1 = H(Rect(14, 210, 114, 214), kBoth)});
  // The item alone is treated the same way.
  ExpectLayout(PlacePopupShadows(Rect(10, 10, 110, 210), Rect(5, 5, 5, 50), 4, false),
               {.V1 = V(Rect(110, 14, 114, 210), kStart), .H1 = H(Rect(14, 210, 114, 214), kBoth)});
  // In low colour the same layout with s = 2 and solid bands.
  const auto lo = PlacePopupShadows(TRect{}, Rect(10, 10, 110, 210), 4, true);
  EXPECT_EQ(lo.Size, 2);
  EXPECT_EQ(lo.Style, ssSolid);
  ExpectLayout(lo, {.V1 = V(Rect(110, 12, 112, 210), kStart), .H1 = H(Rect(12, 210, 112, 212), kBoth)});
  // The order in which the bands are shown.
  const auto bands = l.Bands();
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_TRUE(bands[0].Vertical);
  EXPECT_FALSE(bands[1].Vertical);
}

TEST(ShadowPlacement, StackedUnderItsItem) {
  const auto l = PlacePopupShadows(Rect(100, 100, 150, 121), Rect(100, 120, 300, 400), 4, false);
  ExpectLayout(l, {.V1 = V(Rect(150, 104, 154, 121), kStart),
                   .V2 = V(Rect(300, 124, 304, 400), kStart),
                   .H2 = H(Rect(104, 400, 304, 404), kBoth)});
  // An item wider than the popup, popup shifted right: H1 left of the popup
  // and H3 under the item's overhang; V2 without a corner.
  const auto w = PlacePopupShadows(Rect(100, 100, 400, 120), Rect(150, 120, 300, 300), 4, false);
  ExpectLayout(w, {.V1 = V(Rect(400, 104, 404, 120), kStart),
                   .H1 = H(Rect(104, 120, 150, 124), kStart),
                   .V2 = V(Rect(300, 121, 304, 300), kNone),
                   .H2 = H(Rect(154, 300, 304, 304), kBoth),
                   .H3 = H(Rect(300, 120, 404, 124), kBoth)});
  // Popup above its item (opened upwards).
  const auto u = PlacePopupShadows(Rect(100, 300, 150, 320), Rect(100, 100, 300, 301), 4, false);
  ExpectLayout(u, {.V1 = V(Rect(300, 104, 304, 301), kStart),
                   .V2 = V(Rect(150, 301, 154, 320), kNone),
                   .H2 = H(Rect(104, 320, 154, 324), kBoth),
                   .H3 = H(Rect(150, 301, 304, 305), kBoth)});
}

TEST(ShadowPlacement, SideBySide) {
  const auto l = PlacePopupShadows(Rect(100, 100, 150, 120), Rect(150, 100, 300, 300), 4, false);
  ExpectLayout(l, {.H1 = H(Rect(104, 120, 150, 124), kStart),
                   .V2 = V(Rect(300, 104, 304, 304), kBoth),
                   .H2 = H(Rect(154, 300, 300, 304), kStart)});
  // A popup to the left of a taller item.
  const auto r = PlacePopupShadows(Rect(200, 50, 300, 250), Rect(100, 60, 202, 100), 4, false);
  ExpectLayout(r, {.H1 = H(Rect(104, 100, 202, 104), kStart),
                   .V2 = V(Rect(300, 54, 304, 254), kBoth),
                   .H2 = H(Rect(204, 250, 300, 254), kStart)});
  // A tall item on the left, a shorter popup to its right starting lower.
  const auto t = PlacePopupShadows(Rect(100, 100, 150, 300), Rect(150, 120, 300, 200), 4, false);
  ExpectLayout(t, {.V1 = V(Rect(150, 104, 154, 120), kStart),
                   .H1 = H(Rect(104, 300, 150, 304), kStart),
                   .V2 = V(Rect(300, 124, 304, 204), kBoth),
                   .H2 = H(Rect(150, 200, 300, 204), kNone),
                   .V3 = V(Rect(150, 200, 154, 304), kBoth)});
}

TEST(ShadowPlacement, NothingForOverlapOrEmptyAndNoEmptyBands) {
  EXPECT_TRUE(PlacePopupShadows(TRect{}, TRect{}, 4, false).Bands().empty());
  EXPECT_TRUE(PlacePopupShadows(Rect(0, 0, 100, 100), Rect(50, 50, 150, 150), 4, false).Bands().empty());
  // An item no taller than s: its V1 would have no height and is left out.
  const auto l = PlacePopupShadows(Rect(100, 100, 150, 103), Rect(100, 103, 300, 400), 4, false);
  EXPECT_FALSE(l.V1);
  for (const auto& b : l.Bands()) EXPECT_FALSE(IsRectEmpty(b.Bounds));
  // Sizes of zero or less give no bands; extreme rectangles do not overflow.
  EXPECT_TRUE(PlacePopupShadows(TRect{}, Rect(0, 0, 10, 10), 0, false).Bands().empty());
  EXPECT_TRUE(PlacePopupShadows(TRect{}, Rect(0, 0, 10, 10), -5, false).Bands().empty());
  const auto x = PlacePopupShadows(TRect{}, Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), INT32_MAX, false);
  for (const auto& b : x.Bands()) EXPECT_FALSE(IsRectEmpty(b.Bounds));
}

TEST(ShadowStyle, FollowsThePlatformsFunctions) {
  EXPECT_EQ(PopupShadowStyle(false), ssLayered);
  EXPECT_EQ(PopupShadowStyle(true), ssSolid);
  EXPECT_EQ(PopupShadowStyle(false, {.UpdateLayeredWindow = false, .AlphaBlend = true}), ssBlended);
  EXPECT_EQ(PopupShadowStyle(false, {.UpdateLayeredWindow = true, .AlphaBlend = false}), ssSolid);
  EXPECT_EQ(PopupShadowSize(4, false), 4);
  EXPECT_EQ(PopupShadowSize(4, true), 2);
  EXPECT_EQ(PopupShadowSize(5, false, {.UpdateLayeredWindow = false, .AlphaBlend = false}), 2);
  EXPECT_EQ(PopupShadowSize(4, false, {.UpdateLayeredWindow = false, .AlphaBlend = true}), 4);
}

}  // namespace
}  // namespace zvx
