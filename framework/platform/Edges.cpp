// SPDX-License-Identifier: MIT
// Edges, frame controls, small captions and the focus rectangle: the window
// manager's classic 3-D drawing, in system colours of the current environment.
// Everything is painted through the canvas (clipped to the bitmap and the
// clip region); loops run only over the part of a shape inside the bitmap, so
// huge or inverted rectangles cost nothing and never write outside.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/platform/Gdi.h"

namespace zvx {
namespace {

using i64 = int64_t;

uint32_t SysPixel(HDC dc, int index) { return dc->DevicePixel(GetSysColor(index)); }

void Put(HDC dc, i64 x, i64 y, uint32_t px) {
  if (x >= 0 && y >= 0 && x < dc->Width() && y < dc->Height()) dc->PutPixel(int(x), int(y), px);
}

// A one-pixel line as LineTo draws it: from `a` towards `b`, the end point
// left out. Only horizontal, vertical and 45-degree lines are drawn here, so
// every step moves by -1, 0 or +1 on each axis.
void Line(HDC dc, i64 ax, i64 ay, i64 bx, i64 by, uint32_t px) {
  const i64 dx = bx - ax, dy = by - ay;
  const i64 n = std::max(std::abs(dx), std::abs(dy));
  const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  // Clip the step range [k0, k1) to the bitmap on each axis.
  i64 k0 = 0, k1 = n;
  auto clip = [&](i64 a, int s, i64 size) {
    if (s == 0) { if (a < 0 || a >= size) k1 = k0; return; }
    const i64 lo = s > 0 ? -a : a - size + 1, hi = s > 0 ? size - a : a + 1;
    k0 = std::max(k0, lo);
    k1 = std::min(k1, hi);
  };
  clip(ax, sx, dc->Width());
  clip(ay, sy, dc->Height());
  for (i64 k = k0; k < k1; ++k) Put(dc, ax + k * sx, ay + k * sy, px);
}

// ---- Edge colours ----------------------------------------------------------------
// The four border kinds and their upper-left / lower-right colours:
//                  normal                      soft (BF_SOFT)
//   raised outer   3D light / 3D dark shadow   highlight / 3D dark shadow
//   sunken outer   shadow / highlight          3D dark shadow / highlight
//   raised inner   highlight / shadow          3D light / shadow
//   sunken inner   3D dark shadow / 3D light   shadow / 3D light
// BF_FLAT paints outer kinds in shadow and inner kinds in face; BF_MONO
// outer kinds in window frame and inner kinds in window colour.
enum Kind { RaisedOuter, SunkenOuter, RaisedInner, SunkenInner };
constexpr int kNormal[4][2] = {{COLOR_3DLIGHT, COLOR_3DDKSHADOW}, {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
                               {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW}, {COLOR_3DDKSHADOW, COLOR_3DLIGHT}};
constexpr int kSoft[4][2] = {{COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW}, {COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT},
                             {COLOR_3DLIGHT, COLOR_BTNSHADOW}, {COLOR_BTNSHADOW, COLOR_3DLIGHT}};

struct Ring { uint32_t lt, rb; };

// The one-pixel rings of an edge, outermost first. A group (outer or inner)
// with both its raised and sunken bits set is contradictory and draws nothing;
// a lone ring takes the outermost place.
std::vector<Ring> EdgeRings(HDC dc, unsigned edge, unsigned flags) {
  std::vector<Ring> rings;
  for (int group = 0; group < 2; ++group) {
    const unsigned bits = (edge >> (2 * group)) & 3u;
    if (bits != 1 && bits != 2) continue;
    const int kind = group * 2 + (bits == 2 ? 1 : 0);
    if (flags & BF_MONO) {
      const uint32_t p = SysPixel(dc, group ? COLOR_WINDOW : COLOR_WINDOWFRAME);
      rings.push_back({p, p});
    } else if (flags & BF_FLAT) {
      const uint32_t p = SysPixel(dc, group ? COLOR_BTNFACE : COLOR_BTNSHADOW);
      rings.push_back({p, p});
    } else {
      const auto& t = (flags & BF_SOFT) ? kSoft[kind] : kNormal[kind];
      rings.push_back({SysPixel(dc, t[0]), SysPixel(dc, t[1])});
    }
  }
  return rings;
}

TRect Deflated(TRect r, unsigned sides, int by) {
  if (sides & BF_LEFT) r.Left = WrapAdd(r.Left, by);
  if (sides & BF_TOP) r.Top = WrapAdd(r.Top, by);
  if (sides & BF_RIGHT) r.Right = WrapSub(r.Right, by);
  if (sides & BF_BOTTOM) r.Bottom = WrapSub(r.Bottom, by);
  return r;
}

// Each ring is four LineTo strokes: top and left in the upper-left colour,
// then bottom and right in the lower-right colour. Ring k sits k pixels in;
// an inner ring's strokes stop short of a corner where both of its sides are
// drawn (the outer ring owns that corner pixel).
void DrawRectEdge(HDC dc, TRect& rc, unsigned edge, unsigned flags) {
  const std::vector<Ring> rings = EdgeRings(dc, edge, flags);
  const i64 l = rc.Left, t = rc.Top, r = rc.Right, b = rc.Bottom;
  auto both = [&](unsigned s) -> i64 { return (flags & s) == s ? 1 : 0; };
  for (size_t k = 0; k < rings.size(); ++k) {
    const i64 o = i64(k);
    const i64 lt = o * both(BF_TOPLEFT), rt = o * both(BF_TOPRIGHT);
    const i64 lb = o * both(BF_BOTTOMLEFT), rb = o * both(BF_BOTTOMRIGHT);
    if (flags & BF_TOP) Line(dc, l + lt, t + o, r - rt, t + o, rings[k].lt);
    if (flags & BF_LEFT) Line(dc, l + o, t + lt, l + o, b - lb, rings[k].lt);
    if (flags & BF_BOTTOM) Line(dc, l + lb, b - 1 - o, r - rb, b - 1 - o, rings[k].rb);
    if (flags & BF_RIGHT) Line(dc, r - 1 - o, t + rt, r - 1 - o, b - rb, rings[k].rb);
  }
  const TRect inner = Deflated(rc, flags, int(rings.size()));
  if (flags & BF_MIDDLE) FillRect(dc, inner, GetSysColorBrush((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  if (flags & BF_ADJUST) rc = inner;
}

// Diagonal edges: a 45° line of the square's side (the rect's smaller side)
// from one corner towards the opposite one, the outer ring's line on the
// corner diagonal and the inner ring's line one pixel towards the middle. The
// four named variants are drawn; any other side combination takes the
// variant whose end corner it names unambiguously: top when BF_TOP comes
// without BF_BOTTOM (else bottom), right when BF_RIGHT comes without BF_LEFT
// (else left). A bottom end takes the lower-right colours.
struct Pt { i64 x, y; };
enum Diag { EndTopRight, EndTopLeft, EndBottomLeft, EndBottomRight };

Diag DiagVariant(unsigned flags) {
  const bool top = (flags & BF_TOP) && !(flags & BF_BOTTOM);
  const bool right = (flags & BF_RIGHT) && !(flags & BF_LEFT);
  if (top) return right ? EndTopRight : EndTopLeft;
  return right ? EndBottomRight : EndBottomLeft;
}

void DrawDiagEdge(HDC dc, TRect& rc, unsigned edge, unsigned flags) {
  const Diag v = DiagVariant(flags);
  static constexpr unsigned kSides[4] = {BF_TOP | BF_RIGHT, BF_TOP | BF_LEFT, BF_BOTTOM | BF_LEFT,
                                         BF_BOTTOM | BF_RIGHT};
  const unsigned sides = kSides[v];
  const std::vector<Ring> rings = EdgeRings(dc, edge, flags);
  const i64 l = rc.Left, t = rc.Top, r = rc.Right, b = rc.Bottom;
  const i64 d = std::min(r - l, b - t);  // may be negative for inverted rects
  const i64 add = i64(rings.size());
  // Start (sx, sy) and end (ex, ey) of the outer line, the inner line's
  // offsets from them, and the middle polygon, per variant.
  i64 sx, sy, ex, ey, isx, isy, iex, iey;
  std::array<Pt, 4> poly;
  auto P = [](i64 x, i64 y) { return Pt{x, y}; };
  switch (v) {
    case EndTopRight:  // bottom-left corner up to the right
      sx = l; sy = b - 1; ex = sx + d; ey = sy - d;
      isx = 1; isy = 0; iex = 0; iey = 1;
      poly = {P(ex - 1, ey + 1 + add), P(r - 1, t + add), P(r - 1, b - 1), P(sx + add, sy)};
      break;
    case EndBottomLeft:  // top-right corner down to the left
      ex = l - 1; sx = ex + d; ey = b; sy = ey - d;
      isx = -1; isy = 0; iex = 0; iey = -1;
      poly = {P(sx - add, sy), P(l, t), P(ex + 1, ey - 1 - add), P(ex + 1, ey - 1 - add)};
      break;
    case EndTopLeft:  // bottom-right corner up to the left
      ex = l - 1; sx = ex + d; ey = t - 1; sy = ey + d;
      isx = 0; isy = -1; iex = 1; iey = 0;
      poly = {P(ex + 1 + add, ey + 1), P(r - 1, t), P(r - 1, b - 1 - add), P(sx, sy - add)};
      break;
    case EndBottomRight:  // top-left corner down to the right (drawn from its lower end)
    default:
      ex = l - 1; sx = ex + d; ey = t - 1; sy = ey + d;
      isx = -1; isy = 0; iex = 0; iey = 1;
      poly = {P(sx - add, sy), P(l, b - 1), P(ex + 1, ey + 1 + add), P(ex + 1, ey + 1 + add)};
      break;
  }
  const bool lowerRight = (sides & BF_BOTTOM) != 0;
  if (rings.size() > 0) Line(dc, sx, sy, ex, ey, lowerRight ? rings[0].rb : rings[0].lt);
  if (rings.size() > 1) Line(dc, sx + isx, sy + isy, ex + iex, ey + iey, lowerRight ? rings[1].rb : rings[1].lt);
  const bool onePoint =
      std::all_of(poly.begin(), poly.end(), [&](const Pt& q) { return q.x == poly[0].x && q.y == poly[0].y; });
  if ((flags & BF_MIDDLE) && !onePoint) {
    // The middle is a polygon drawn with a pen and brush of one colour (one
    // shrunk to a point paints nothing).
    const COLORREF face = GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
    TPoint pts[4];
    for (size_t i = 0; i < 4; ++i)
      pts[i] = TPoint{int32_t(std::clamp<i64>(poly[i].x, INT32_MIN, INT32_MAX)),
                      int32_t(std::clamp<i64>(poly[i].y, INT32_MIN, INT32_MAX))};
    const GdiPen oldPen = SelectObject(dc, CreatePen(PS_SOLID, 1, face));
    const GdiBrush oldBrush = SelectObject(dc, CreateSolidBrush(face));
    Polygon(dc, pts, 4);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
  }
  if (flags & BF_ADJUST) rc = Deflated(rc, sides, int(add));
}

// ---- Frame controls --------------------------------------------------------------

// A one-bit picture painted at a position.
struct Glyph {
  int w = 0, h = 0;
  std::vector<uint8_t> bits;
  Glyph(int width, int height) : w(std::max(width, 0)), h(std::max(height, 0)), bits(size_t(w) * size_t(h), 0) {}
  void Set(int x, int y, bool on = true) {
    if (x >= 0 && y >= 0 && x < w && y < h) bits[size_t(y) * size_t(w) + size_t(x)] = on;
  }
  bool At(int x, int y) const { return bits[size_t(y) * size_t(w) + size_t(x)] != 0; }
  void Fill(int x, int y, int cw, int ch, bool on = true) {
    for (int j = y; j < y + ch; ++j)
      for (int i = x; i < x + cw; ++i) Set(i, j, on);
  }
  // An outline box whose top line is `top` pixels thick.
  void Box(int x, int y, int size, int top) {
    Fill(x, y, size, size, false);
    Fill(x, y, size, top);
    Fill(x, y + size - 1, size, 1);
    Fill(x, y, 1, size);
    Fill(x + size - 1, y, 1, size);
  }
  static Glyph FromRows(std::initializer_list<const char*> rows) {
    Glyph g(int(std::char_traits<char>::length(*rows.begin())), int(rows.size()));
    int y = 0;
    for (const char* row : rows) {
      for (int x = 0; row[x]; ++x) g.Set(x, y, row[x] == 'X');
      ++y;
    }
    return g;
  }
};

void PaintGlyph(HDC dc, const Glyph& g, i64 x, i64 y, uint32_t px) {
  for (int j = 0; j < g.h; ++j)
    for (int i = 0; i < g.w; ++i)
      if (g.At(i, j)) Put(dc, x + i, y + j, px);
}

// The glyph of a push-style control (caption button, scroll arrow) centred on
// its own position: button text; moved (1, 1) when pushed; embossed when
// inactive (highlight one pixel right and down under shadow).
void PaintControlGlyph(HDC dc, const Glyph& g, i64 x, i64 y, unsigned state) {
  if (state & DFCS_INACTIVE) {
    PaintGlyph(dc, g, x + 1, y + 1, SysPixel(dc, COLOR_BTNHIGHLIGHT));
    PaintGlyph(dc, g, x, y, SysPixel(dc, COLOR_BTNSHADOW));
    return;
  }
  const int shift = (state & DFCS_PUSHED) ? 1 : 0;
  PaintGlyph(dc, g, x + shift, y + shift, SysPixel(dc, COLOR_BTNTEXT));
}

// The 8 x 8 half-tone of face and highlight (face where x + y is even)
// that fills checked push buttons and indeterminate check boxes.
GdiBrush CheckerBrush(HDC dc) {
  GdiBrush b;
  b.kind = GdiBrush::ColorPattern;
  const uint32_t face = SysPixel(dc, COLOR_BTNFACE), light = SysPixel(dc, COLOR_BTNHIGHLIGHT);
  for (int i = 0; i < 64; ++i) b.pattern[size_t(i)] = ((i / 8 + i % 8) & 1) ? light : face;
  return b;
}

TRect Inset(const TRect& r, int by) {
  return TRect{WrapAdd(r.Left, by), WrapAdd(r.Top, by), WrapSub(r.Right, by), WrapSub(r.Bottom, by)};
}

// The frame of a push-style control and its face. Frames by state:
//   state            push button / caption button      scroll button
//   plain            raised, soft                      raised
//   pushed           sunken, soft                      sunken, soft
//   checked          sunken, soft, half-tone face      sunken, soft, half-tone face
//   inactive         raised, soft                      raised, soft
//   hot              (as plain)                        raised, soft
//   flat / mono      flat / mono ring pair; a mono button keeps a face-coloured middle
// DFCS_TRANSPARENT leaves the face inside the frame alone.
void PaintButtonFrame(HDC dc, TRect r, unsigned state, bool scroll) {
  unsigned flags = BF_RECT | BF_MIDDLE;
  unsigned edge = EDGE_RAISED;
  const bool checked = (state & DFCS_CHECKED) != 0;
  if (state & DFCS_MONO) {
    flags = BF_RECT | BF_MONO;
  } else if (state & DFCS_FLAT) {
    flags |= BF_FLAT;
  } else {
    if ((state & DFCS_PUSHED) || checked) edge = EDGE_SUNKEN;
    if (!scroll || (state & (DFCS_PUSHED | DFCS_INACTIVE | DFCS_CHECKED | DFCS_HOT))) flags |= BF_SOFT;
  }
  const bool transparent = (state & DFCS_TRANSPARENT) != 0;
  if (checked || transparent) flags &= ~unsigned(BF_MIDDLE);
  DrawEdge(dc, r, edge, flags);
  const TRect face = Inset(r, 2);
  if (transparent) return;
  if (checked) FillRect(dc, face, CheckerBrush(dc));
  else if (state & DFCS_MONO) FillRect(dc, face, GetSysColorBrush(COLOR_BTNFACE));
}

i64 Width(const TRect& r) { return i64(r.Right) - r.Left; }
i64 Height(const TRect& r) { return i64(r.Bottom) - r.Top; }

// The square box of a check box or radio button: the rect's smaller side,
// centred.
struct Box { i64 x, y, n; };
Box CenteredSquare(const TRect& r) {
  const i64 w = std::max<i64>(Width(r), 0), h = std::max<i64>(Height(r), 0), n = std::min(w, h);
  return {r.Left + (w - n) / 2, r.Top + (h - n) / 2, n};
}

// The classic check mark in an m x m square: each column a vertical run of
// p + 1 pixels, falling one row a column down to the pivot column p (about
// 2/7 of the way across) and rising one row a column after it to touch the
// top right corner. At m = 7 this is the 7 x 7 mark
//   ......X / .....XX / X...XXX / XX.XXX. / XXXXX.. / .XXX... / ..X....
Glyph CheckMark(int m) {
  Glyph g(m, m);
  const int p = (2 * m + 3) / 7;
  for (int i = 0; i < m; ++i) {
    const int top = i <= p ? (m - 1 - p) - (p - i) : m - 1 - i;
    g.Fill(i, top, 1, p + 1);
  }
  return g;
}

// A check box is a sunken two-ring frame whose rings grow with the box: k
// pixels each, k = n / 13 rounded (1 up to 19 pixels, 2 from 20, 3 from 33).
// A ring of k pixels paints its upper-left colour on the top band (short of
// the right band) and the left band (short of the bottom band), its
// lower-right colour on the whole bottom and right bands.
void ThickRing(HDC dc, const TRect& r, int k, uint32_t lt, uint32_t rb) {
  auto band = [&](i64 l, i64 t, i64 rr, i64 b, uint32_t px) {
    l = std::max<i64>(l, 0);
    t = std::max<i64>(t, 0);
    rr = std::min<i64>(rr, dc->Width());
    b = std::min<i64>(b, dc->Height());
    for (i64 y = t; y < b && l < rr; ++y) dc->FillSpan(int(y), int(l), int(rr), px);
  };
  const i64 l = r.Left, t = r.Top, rr = r.Right, b = r.Bottom;
  band(l, t, rr - k, t + k, lt);
  band(l, t + k, l + k, b - k, lt);
  band(l, b - k, rr, b, rb);
  band(rr - k, t, rr, b - k, rb);
}

void DrawCheckBox(HDC dc, const TRect& r, unsigned state) {
  const Box b = CenteredSquare(r);
  if (b.n <= 0) return;
  TRect box{int32_t(b.x), int32_t(b.y), int32_t(b.x + b.n), int32_t(b.y + b.n)};
  const unsigned style = (state & DFCS_MONO) ? BF_MONO : (state & DFCS_FLAT) ? BF_FLAT : 0u;
  const int k = int(std::min<i64>((2 * b.n + 13) / 26, 1 << 12));
  if (k <= 1) {
    DrawEdge(dc, box, EDGE_SUNKEN, BF_RECT | style);
  } else {
    const std::vector<Ring> rings = EdgeRings(dc, EDGE_SUNKEN, style);
    for (size_t i = 0; i < rings.size(); ++i) ThickRing(dc, Inset(box, int(i) * k), k, rings[i].lt, rings[i].rb);
  }
  const int frame = 2 * std::max(k, 1);
  const bool dim = (state & (DFCS_PUSHED | DFCS_INACTIVE)) && !(state & DFCS_MONO);
  const bool mixed = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
  if (!(state & DFCS_TRANSPARENT)) {
    const TRect inner = Inset(box, frame);
    if (dim) FillRect(dc, inner, GetSysColorBrush(COLOR_BTNFACE));
    else if (mixed && !(state & DFCS_MONO)) FillRect(dc, inner, CheckerBrush(dc));
    else FillRect(dc, inner, GetSysColorBrush(COLOR_WINDOW));
  }
  if (!(state & DFCS_CHECKED) || b.n > (1 << 16)) return;
  const int m = int(b.n) - 2 * (frame + 1);
  if (m <= 0) return;
  const bool grey = (state & DFCS_INACTIVE) || mixed;
  PaintGlyph(dc, CheckMark(m), b.x + frame + 1, b.y + frame + 1, SysPixel(dc, grey ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
}

// Radio buttons: a symmetric ring of diameter d (one less than the box),
// drawn from discs: disc(k) holds the pixels of the k-wide square inset
// (d - k) / 2 whose centres lie within the circle of diameter k. The outer
// ring is disc(d) less disc(d - 2), the inner ring disc(d - 2) less
// disc(d - 4); pixels above the anti-diagonal (x + y <= d - 1) take the
// upper-left colour. The dot is disc(about d / 3).
bool InDisc(i64 x, i64 y, i64 d, i64 k) {
  // Centre of the square is (d - 1) / 2; compare doubled distances.
  const double cx = double(2 * x - (d - 1)), cy = double(2 * y - (d - 1));
  return k > 0 && cx * cx + cy * cy <= double(k) * double(k);
}

void DrawRadio(HDC dc, const TRect& r, unsigned state) {
  const Box b = CenteredSquare(r);
  const i64 d = b.n - 1;
  if (d <= 0) return;
  const bool plainRing = (state & (DFCS_MONO | DFCS_FLAT)) != 0;
  const uint32_t frame = SysPixel(dc, COLOR_WINDOWFRAME);
  const uint32_t ring[2][2] = {
      {plainRing ? frame : SysPixel(dc, COLOR_BTNSHADOW), plainRing ? frame : SysPixel(dc, COLOR_BTNHIGHLIGHT)},
      {plainRing ? frame : SysPixel(dc, COLOR_3DDKSHADOW), plainRing ? frame : SysPixel(dc, COLOR_3DLIGHT)}};
  const bool dim = (state & (DFCS_PUSHED | DFCS_INACTIVE)) && !plainRing;
  const uint32_t inside = SysPixel(dc, dim ? COLOR_BTNFACE : COLOR_WINDOW);
  i64 dot = d / 3;
  if ((d - dot) % 2) ++dot;
  const bool checked = (state & DFCS_CHECKED) != 0;
  const uint32_t dotPx = SysPixel(dc, (state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
  const i64 y0 = std::max<i64>(0, -b.y), y1 = std::min<i64>(d, dc->Height() - b.y);
  const i64 x0 = std::max<i64>(0, -b.x), x1 = std::min<i64>(d, dc->Width() - b.x);
  for (i64 y = y0; y < y1; ++y)
    for (i64 x = x0; x < x1; ++x) {
      if (!InDisc(x, y, d, d)) continue;
      const int side = x + y <= d - 1 ? 0 : 1;
      uint32_t px;
      if (!InDisc(x, y, d, d - 2)) px = ring[0][side];
      else if (!InDisc(x, y, d, d - 4)) px = ring[1][side];
      else if (checked && InDisc(x, y, d, dot)) px = dotPx;
      else if (state & DFCS_TRANSPARENT) continue;
      else px = inside;
      Put(dc, b.x + x, b.y + y, px);
    }
}

// Caption button glyphs, drawn in a g x g cell (g = 9 on the 16 x 14 button,
// the button's smaller side less 5 in general) and centred on the button.
Glyph CaptionGlyph(unsigned kind, int g) {
  switch (kind) {
    case DFCS_CAPTIONCLOSE: {
      // Two crossing strokes two pixels wide; h rows (odd), h + 1 columns.
      const int h = std::max(1, (g - 2) | 1);
      const int stroke = h >= 5 ? 2 : 1;
      Glyph c(h + stroke - 1, h);
      for (int y = 0; y < h; ++y) {
        const int k = std::min(y, h - 1 - y);
        c.Fill(k, y, stroke, 1);
        c.Fill(c.w - stroke - k, y, stroke, 1);
      }
      return c;
    }
    case DFCS_CAPTIONMIN: {
      // A bar on the cell's bottom line: two thirds of the cell wide.
      Glyph c(std::max(1, 2 * g / 3), g);
      const int thick = g >= 6 ? 2 : 1;
      c.Fill(0, g - thick, c.w, thick);
      return c;
    }
    case DFCS_CAPTIONMAX: {
      Glyph c(g, g);
      c.Box(0, 0, g, g >= 6 ? 2 : 1);
      return c;
    }
    case DFCS_CAPTIONRESTORE: {
      // Two boxes of two thirds of the cell, the back one up and right; the
      // front one hides what it covers.
      Glyph c(g, g);
      const int s = std::max(2, 2 * g / 3), top = s >= 5 ? 2 : 1;
      c.Box(g - s, 0, s, top);
      c.Box(0, g - s, s, top);
      return c;
    }
    case DFCS_CAPTIONHELP:
    default: {
      static const Glyph q = Glyph::FromRows({".XXXX.", "XX..XX", "....XX", "...XX.", "..XX..", "..XX..",
                                              "......", "..XX..", "..XX.."});
      // Scaled to the cell, each pixel taken from the middle of what it covers.
      const int h = std::min(g, q.h), w = std::max(2, q.w * h / q.h);
      Glyph c(w, h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.Set(x, y, q.At((2 * x + 1) * q.w / (2 * w), (2 * y + 1) * q.h / (2 * h)));
      return c;
    }
  }
}

void DrawCaptionButton(HDC dc, const TRect& r, unsigned state) {
  PaintButtonFrame(dc, r, state, false);
  const i64 w = Width(r), h = Height(r);
  const i64 g = std::min(w, h) - 5;
  if (g < 2 || g > 4096) return;
  const unsigned kind = state & 0xFF;
  // Every glyph is centred on the button (the minimise glyph is a full cell
  // tall, its bar on the bottom line).
  const Glyph glyph = CaptionGlyph(kind, int(g));
  PaintControlGlyph(dc, glyph, r.Left + (w - glyph.w) / 2, r.Top + (h - glyph.h) / 2, state);
}

// Scroll arrows: a solid triangle in the square of the rect's smaller side s
// (centred), laid out on the square's inner size d = s - 2. A down arrow
// points at row 687 d / 1000 (rounded towards zero), is centred across on
// column 470 d / 1000 + 1 and has (7 s - 40) / 24 rows above its point (at
// least 2), each one pixel wider on both sides. An up arrow is its mirror
// image in the first s - 1 rows; left and right arrows are up and down
// arrows with the axes swapped. The arrow keeps its size on the smallest
// boxes and then reaches outside them.
// The size grip: the rect filled with the button face (window colour when
// mono; the transparent, pushed and checked states change nothing), then
// three diagonal stripes in the bottom-right square of the rect's smaller
// side n. Numbering the square's anti-diagonals k = 0, 1, ... from its
// bottom-right pixel, stripe i ends (exclusive) at E_i = (7 n + 11) / 25,
// (26 n - 3) / 49 and (25 n - 18) / 32; its last (3 n + 43) / 49
// anti-diagonals are button highlight and the (n + 5) / 8 before them button
// shadow (window frame when mono). The stripes' edges scale with the size;
// a few sizes where the reference's stripes are a pixel narrower or wider
// (below 14 and 19 to 21 pixels) are not followed.
void DrawSizeGrip(HDC dc, const TRect& r, unsigned state) {
  const bool mono = (state & DFCS_MONO) != 0;
  FillRect(dc, r, GetSysColorBrush(mono ? COLOR_WINDOW : COLOR_BTNFACE));
  const i64 n = std::min(Width(r), Height(r));
  if (n < 1 || n > 4096) return;
  const i64 ends[3] = {(7 * n + 11) / 25, (26 * n - 3) / 49, (25 * n - 18) / 32};
  const i64 light = (3 * n + 43) / 49, dark = (n + 5) / 8;
  const uint32_t lightPx = SysPixel(dc, COLOR_BTNHIGHLIGHT);
  const uint32_t darkPx = SysPixel(dc, mono ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW);
  const i64 x1 = i64(r.Right) - 1, y1 = i64(r.Bottom) - 1;  // the square's bottom-right pixel
  for (const i64 end : ends)
    for (i64 k = std::max<i64>(end - light - dark, 0); k < end && k < 2 * n - 1; ++k) {
      const uint32_t px = k >= end - light ? lightPx : darkPx;
      // The anti-diagonal k inside the square: dx + dy = k, 0 <= dx, dy < n.
      for (i64 dx = std::max<i64>(0, k - (n - 1)); dx <= std::min<i64>(k, n - 1); ++dx) Put(dc, x1 - dx, y1 - (k - dx), px);
    }
}

void DrawScrollButton(HDC dc, const TRect& r, unsigned state) {
  const unsigned kind = state & 0xFF;
  if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
    DrawSizeGrip(dc, r, state);
    return;
  }
  PaintButtonFrame(dc, r, state, true);
  const Box b = CenteredSquare(r);
  if (b.n < 1 || b.n > 4096) return;
  const int s = int(b.n), d = s - 2;
  const int point = 687 * d / 1000, centre = 470 * d / 1000 + 1, rise = std::max(2, (7 * s - 40) / 24);
  const bool vertical = kind == DFCS_SCROLLUP || kind == DFCS_SCROLLDOWN || kind == DFCS_SCROLLCOMBOBOX;
  const bool pointsBack = kind == DFCS_SCROLLUP || kind == DFCS_SCROLLLEFT;
  // The glyph's own box: rows point - rise .. point (mirrored for pointsBack),
  // columns centre - rise .. centre + rise, relative to the square.
  const int rowLo = pointsBack ? s - 2 - point : point - rise, acrossLo = centre - rise;
  Glyph g(2 * rise + 1, rise + 1);
  for (int k = 0; k <= rise; ++k) {
    const int row = point - k, along = (pointsBack ? s - 2 - row : row) - rowLo;
    for (int across = centre - k; across <= centre + k; ++across) g.Set(across - acrossLo, along);
  }
  if (vertical) {
    PaintControlGlyph(dc, g, b.x + acrossLo, b.y + rowLo, state);
    return;
  }
  Glyph t(g.h, g.w);
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) t.Set(y, x, g.At(x, y));
  PaintControlGlyph(dc, t, b.x + rowLo, b.y + acrossLo, state);
}

}  // namespace

bool DrawEdge(HDC dc, TRect& r, unsigned edge, unsigned flags) {
  if (!dc) return false;
  if (flags & BF_DIAGONAL) DrawDiagEdge(dc, r, edge, flags);
  else DrawRectEdge(dc, r, edge, flags);
  return true;
}

bool DrawFrameControl(HDC dc, TRect& r, unsigned type, unsigned state) {
  if (!dc) return false;
  switch (type) {
    case DFC_BUTTON:
      if (state & DFCS_BUTTONPUSH) {
        PaintButtonFrame(dc, r, state, false);
        if (state & DFCS_ADJUSTRECT) r = Inset(r, 2);
      } else if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
        DrawRadio(dc, r, state);
      } else {
        DrawCheckBox(dc, r, state);
      }
      return true;
    case DFC_CAPTION:
      DrawCaptionButton(dc, r, state);
      if (state & DFCS_ADJUSTRECT) r = Inset(r, 2);
      return true;
    case DFC_SCROLL: {
      DrawScrollButton(dc, r, state);
      const unsigned kind = state & 0xFF;
      if ((state & DFCS_ADJUSTRECT) && kind != DFCS_SCROLLSIZEGRIP && kind != DFCS_SCROLLSIZEGRIPRIGHT)
        r = Inset(r, 2);
      return true;
    }
    default:
      return false;
  }
}

// A small caption bar: the caption colour, or with DC_GRADIENT a left-to-right
// blend into the gradient caption colour; the text (DC_TEXT, when given) in
// the caption text colour and the small-caption font, vertically centred,
// left-aligned a few pixels in and cut with an ellipsis.
bool DrawCaption(HDC dc, const TRect& r, const char* text, unsigned flags) {
  if (!dc) return false;
  if (IsRectEmpty(r)) return true;
  const bool active = flags & DC_ACTIVE;
  const COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  if (!(flags & DC_GRADIENT)) {
    FillRect(dc, r, CreateSolidBrush(from));
  } else {
    const COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    const i64 w = Width(r);
    const i64 x0 = std::max<i64>(r.Left, 0), x1 = std::min<i64>(r.Right, dc->Width());
    const int y0 = std::max(r.Top, 0), y1 = std::min(r.Bottom, dc->Height());
    for (i64 x = x0; x < x1; ++x) {
      // Channel c: from + (to - from) * i / (w - 1), i the column within the bar.
      COLORREF c = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const i64 a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        const i64 v = w > 1 ? a + (b - a) * (x - r.Left) / (w - 1) : a;
        c |= COLORREF(v) << shift;
      }
      const uint32_t px = dc->DevicePixel(c);
      for (int y = y0; y < y1; ++y) dc->PutPixel(int(x), y, px);
    }
  }
  if (!text || !(flags & DC_TEXT)) return true;
  const int saved = SaveDC(dc);
  SelectObject(dc, SmallCaptionFont());
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  SetBkMode(dc, TRANSPARENT);
  TRect tr = r;
  tr.Left = WrapAdd(tr.Left, 2);
  DrawTextA(dc, text, -1, tr, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  RestoreDC(dc, saved);
  return true;
}

// The focus rectangle: a one-pixel outline XORed with a 50 % pattern whose
// dots sit on a fixed checkerboard of the canvas ((x + y) even), as a
// monochrome pattern brush meets the DC: those pixels are XORed with the back
// colour, the others with the text colour (black and white by default, so the
// dots invert and the gaps stay). Drawing it twice restores the pixels.
bool DrawFocusRect(HDC dc, const TRect& r) {
  if (!dc || IsRectEmpty(r)) return false;
  const uint32_t on = dc->DevicePixel(dc->bkColor), off = dc->DevicePixel(dc->textColor);
  const i64 l = r.Left, t = r.Top, rr = i64(r.Right) - 1, b = i64(r.Bottom) - 1;
  auto xorAt = [&](i64 x, i64 y) {
    if (x >= 0 && y >= 0 && x < dc->Width() && y < dc->Height())
      dc->XorPixel(int(x), int(y), ((x + y) & 1) ? off : on);
  };
  const i64 xa = std::max<i64>(l, 0), xb = std::min<i64>(rr, dc->Width() - 1);
  for (i64 x = xa; x <= xb; ++x) {
    xorAt(x, t);
    if (b != t) xorAt(x, b);
  }
  const i64 ya = std::max<i64>(t + 1, 0), yb = std::min<i64>(b - 1, dc->Height() - 1);
  for (i64 y = ya; y <= yb; ++y) {
    xorAt(l, y);
    if (rr != l) xorAt(rr, y);
  }
  return true;
}

}  // namespace zvx
