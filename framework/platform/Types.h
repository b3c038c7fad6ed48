// SPDX-License-Identifier: MIT
// Basic value types of the emulated drawing platform: colours, points and
// rectangles with the platform's right- and bottom-exclusive convention.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zvx {

// 0x00BBGGRR for an RGB colour; top bit set: system colour (index in the low
// byte); clNone tells helpers to draw nothing.
using TColor = uint32_t;
// A resolved RGB colour in 0x00BBGGRR order, as the platform's COLORREF.
using COLORREF = uint32_t;

// This top bit tells the two kinds of TColor apart: clBtnFace is 0x8000000F, index 15 in the low
// byte, while plain RGB values leave the bit clear.
constexpr TColor clSystemColor = 0x80000000u;
// The top bit is clear here and in clDefault, so compare with both before reading a value as RGB:
// the low 24 bits of clNone alone would read as white, those of clDefault as black.
constexpr TColor clNone = 0x1FFFFFFFu;
constexpr TColor clDefault = 0x20000000u;
// RGB() leaves the top byte zero, so no colour it builds can equal this.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// The index in each of these constants must match its COLOR_ enumerator below, so change both
// together.
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;
// Index 25 is skipped, here and in the enum.
constexpr TColor clHotLight = clSystemColor | 26;
constexpr TColor clGradientActiveCaption = clSystemColor | 27;
constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
constexpr TColor clMenuHighlight = clSystemColor | 29;
constexpr TColor clMenuBar = clSystemColor | 30;

// Blue is the high byte: clMaroon, 0x000080, is red 128, and clNavy, 0x800000, is blue 128.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// System colour indices (COLOR_*).
enum : int {
  COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2, COLOR_INACTIVECAPTION = 3,
  COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8,
  COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10, COLOR_INACTIVEBORDER = 11, COLOR_APPWORKSPACE = 12,
  COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16,
  COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19, COLOR_BTNHIGHLIGHT = 20,
  COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23, COLOR_INFOBK = 24,
  COLOR_HOTLIGHT = 26, COLOR_GRADIENTACTIVECAPTION = 27, COLOR_GRADIENTINACTIVECAPTION = 28,
  // COLOR_COUNT is the highest index plus one, a table size rather than the number of names, as 25
  // has none.
  COLOR_MENUHILIGHT = 29, COLOR_MENUBAR = 30, COLOR_COUNT = 31
};

// Expects a resolved colour; given clBtnFace it would return the index, 15, as red.
constexpr uint8_t GetRValue(COLORREF c) { return uint8_t(c & 0xFF); }
constexpr uint8_t GetGValue(COLORREF c) { return uint8_t((c >> 8) & 0xFF); }
constexpr uint8_t GetBValue(COLORREF c) { return uint8_t((c >> 16) & 0xFF); }
// Channels are masked, not clamped: 256 becomes 0 and -1 becomes 255.
constexpr COLORREF RGB(int r, int g, int b) {
  return COLORREF(uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16));
}
// COLORREF (0x00BBGGRR) <-> bitmap pixel (0x00RRGGBB).
constexpr uint32_t ColorRefToPixel(COLORREF c) {
  // Red and blue trade places and green stays: 0x000080FF becomes 0x00FF8000. The top byte is
  // dropped.
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
// The swap is its own inverse, so the same function serves both directions.
constexpr COLORREF PixelToColorRef(uint32_t p) { return ColorRefToPixel(p & 0xFFFFFF); }

struct TPoint {
  int32_t X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Edges may be in any order; nothing here enforces Left <= Right. Equality compares edges, so two
// empty rectangles can differ.
struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  // Negative when the edges are swapped. This is plain signed subtraction, so the difference must
  // fit in 32 bits.
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int32_t x, int32_t y) { return TPoint{x, y}; }
inline TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return TRect{l, t, r, b}; }
// Takes a size, not far edges: Bounds(10, 20, 30, 40) has Right 40 and Bottom 60.
inline TRect Bounds(int32_t l, int32_t t, int32_t w, int32_t h) { return TRect{l, t, l + w, t + h}; }

// Rectangle arithmetic with the platform's semantics. Arithmetic wraps like
// the platform's 32-bit integers instead of overflowing.
inline int32_t WrapAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
// Unsigned arithmetic makes the wrap well defined: INT32_MIN minus 1 gives INT32_MAX.
inline int32_t WrapSub(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }
// Width changes by twice dx. A negative amount can make edges cross: 0..10 with dx -6 becomes
// 6..4, which IsRectEmpty reports as empty.
inline void InflateRect(TRect& r, int32_t dx, int32_t dy) {
  r.Left = WrapSub(r.Left, dx); r.Top = WrapSub(r.Top, dy);
  r.Right = WrapAdd(r.Right, dx); r.Bottom = WrapAdd(r.Bottom, dy);
}
inline void OffsetRect(TRect& r, int32_t dx, int32_t dy) {
  r.Left = WrapAdd(r.Left, dx); r.Top = WrapAdd(r.Top, dy);
  r.Right = WrapAdd(r.Right, dx); r.Bottom = WrapAdd(r.Bottom, dy);
}
// Swapped edges count as empty too, not just zero width or height.
inline bool IsRectEmpty(const TRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }
// Intersection; an empty result is set to all zeros, as the platform does.
inline bool IntersectRect(TRect& dst, const TRect& a, const TRect& b) {
  // Built in a local, so dst may be the same object as a or b.
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  // Rectangles that only touch end here: 0..10 and 10..20 give Left 10 and Right 10.
  if (IsRectEmpty(r)) { dst = TRect{}; return false; }
  dst = r;
  return true;
}
inline bool UnionRect(TRect& dst, const TRect& a, const TRect& b) {
  // An empty input is ignored so its coordinates can't stretch the result. If both are empty, dst
  // receives b as it is, not zeros.
  if (IsRectEmpty(a)) { dst = b; return !IsRectEmpty(b); }
  if (IsRectEmpty(b)) { dst = a; return true; }
  // The bounding box can cover points in neither input: 0..2 and 8..10 give 0..10.
  dst = TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
              std::max(a.Bottom, b.Bottom)};
  return true;
}
// With edges 0..10, 9 is inside and 10 is not, so neighbours sharing an edge never both contain a
// point.
inline bool PtInRect(const TRect& r, TPoint p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
// Left/right and top/bottom swapped into order.
inline TRect NormalizedRect(const TRect& r) {
  return TRect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
               std::max(r.Top, r.Bottom)};
}

}  // namespace zvx
