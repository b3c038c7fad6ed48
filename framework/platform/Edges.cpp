// Edges, frame controls, small captions and the focus rectangle: the window
// manager's classic 3-D drawing, in system colours of the current environment.
// Everything is painted through the canvas (clipped to the bitmap and the
// clip region); loops run only over the part of a shape inside the bitmap, so
// huge or inverted rectangles cost nothing and never write outside.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// Fills a convex polygon together with its outline (a polygon drawn with a
// pen and brush of one colour): per row, every pixel between the leftmost and
// rightmost outline pixel. The outline edges here are axis-aligned or 45°.
// A polygon shrunk to one point has no outline and paints nothing.
void FillConvexWithOutline(HDC dc, const std::array<TPoint, 4>& p, uint32_t px) {
  if (std::all_of(p.begin(), p.end(), [&](const TPoint& q) { return q == p[0]; })) return;
  i64 top = p[0].Y, bottom = p[0].Y;
  for (const TPoint& q : p) { top = std::min<i64>(top, q.Y); bottom = std::max<i64>(bottom, q.Y); }
  top = std::max<i64>(top, 0);
  bottom = std::min<i64>(bottom, dc->Height() - 1);
  for (i64 y = top; y <= bottom; ++y) {
    i64 lo = INT64_MAX, hi = INT64_MIN;
    for (size_t i = 0; i < p.size(); ++i) {
      const TPoint a = p[i], b = p[(i + 1) % p.size()];
      const i64 y0 = std::min<i64>(a.Y, b.Y), y1 = std::max<i64>(a.Y, b.Y);
      if (y < y0 || y > y1) continue;
      if (a.Y == b.Y) {
        lo = std::min<i64>(lo, std::min(a.X, b.X));
        hi = std::max<i64>(hi, std::max(a.X, b.X));
      } else {
        const i64 dx = i64(b.X) - a.X, dy = i64(b.Y) - a.Y;
        const i64 x = a.X + (y - a.Y) * dx / dy;  // exact for 45° and vertical edges
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
    lo = std::max<i64>(lo, 0);
    hi = std::min<i64>(hi, dc->Width() - 1);
    if (lo <= hi) dc->FillSpan(int(y), int(lo), int(hi) + 1, px);
  }
}

// Diagonal edges: a 45° line of the square's side (the rect's smaller side)
// from one corner towards the opposite one, the outer ring's line on the
// corner diagonal and the inner ring's line one pixel towards the middle. The
// four named variants are drawn; any other side combination takes the
// variant whose end corner it names unambiguously: top when BF_TOP comes
// without BF_BOTTOM (else bottom), right when BF_RIGHT comes without BF_LEFT
// (else left). A bottom end takes the lower-right colours.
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
  std::array<TPoint, 4> poly;
  auto P = [](i64 x, i64 y) { return TPoint{int32_t(x), int32_t(y)}; };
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
      poly = {P(ex + 1 + add, ey + 1), P(r - 1, t), P(r - 1, b - 1 - add), P(sx, sy)};
      break;
    case EndBottomRight:  // from the bottom-right end, back up to the top-left corner
    default:
      ex = l - 1; sx = ex + d; ey = t - 1; sy = ey + d;
      isx = -1; isy = 0; iex = 0; iey = 1;
      poly = {P(sx - add, sy), P(l, b - 1), P(ex + 1, ey + 1 + add), P(ex + 1, ey + 1 + add)};
      break;
  }
  const bool lowerRight = (sides & BF_BOTTOM) != 0;
  if (rings.size() > 0) Line(dc, sx, sy, ex, ey, lowerRight ? rings[0].rb : rings[0].lt);
  if (rings.size() > 1) Line(dc, sx + isx, sy + isy, ex + iex, ey + iey, lowerRight ? rings[1].rb : rings[1].lt);
  if (flags & BF_MIDDLE)
    FillConvexWithOutline(dc, poly, SysPixel(dc, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  if (flags & BF_ADJUST) rc = Deflated(rc, sides, int(add));
}

}  // namespace

bool DrawEdge(HDC dc, TRect& r, unsigned edge, unsigned flags) {
  if (!dc) return false;
  if (flags & BF_DIAGONAL) DrawDiagEdge(dc, r, edge, flags);
  else DrawRectEdge(dc, r, edge, flags);
  return true;
}

bool DrawFrameControl(HDC, TRect&, unsigned, unsigned) { return false; }
bool DrawCaption(HDC, const TRect&, const char*, unsigned) { return false; }
bool DrawFocusRect(HDC, const TRect&) { return false; }

}  // namespace zvx
