// SPDX-License-Identifier: MIT
// Lines, polylines, polygons, rectangles, rounded rectangles and ellipses.
//
// Rasterisation rules (pixel centres sit on integer coordinates):
// - A line steps along its major axis from the start point and stops before
//   the end point. The minor coordinate is the exact one rounded to nearest,
//   a tie going to the smaller coordinate whatever the direction.
// - A polygon's interior holds the pixels whose centre lies inside (ALTERNATE
//   or WINDING), left and top edges included, right and bottom edges
//   excluded. The brush goes first, then the pen outline: the closed
//   polyline through the points.
// - Rectangle(l, t, r, b): the outline is the closed polyline through
//   (l, t), (r-1, t), (r-1, b-1), (l, b-1), so a 1 x 1 rectangle paints
//   nothing and a 1 x n one a line; the brush fills the inside of it.
// - Ellipses and round-rect corners follow one quadrant trace (see
//   QuadrantTrace); a round rect is its corner ellipse cut through the
//   middle with straight edges between the halves. Corners of 2 pixels or
//   less are square.
// - Without a pen, a rectangle (and a round rect or ellipse whose corner is
//   2 pixels or less) fills its inside, one pixel narrower and shorter (right
//   and bottom edges dropped); a round rect or ellipse fills the pixels its
//   outline and inside would cover with a pen. CreateRoundRectRgn is the
//   round shape of the box one pixel narrower and shorter.
// - Pens and the shapes' brushes are mixed with the destination by the DC's
//   mix mode (SetROP2). A round rect's or ellipse's brush covers its outline
//   as well, so under a mix other than copy the pen and the brush both act
//   on the outline; a polygon's brush and outline overlap the same way.
// - A solid pen w > 1 pixels wide has round caps and joins: a filled w x w
//   ellipse on every point of a line, polyline, polygon or rectangle outline,
//   and along every segment a band filled by the polygon rule (see PenMask).
//   Each covered pixel is mixed once; the brush of a polygon or rectangle
//   leaves the pen's pixels alone. Ellipse and round-rect outlines stay one
//   pixel wide.
// Every loop is bounded by the clip box, so huge coordinates cost no more
// than the visible part.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "framework/platform/Gdi.h"

namespace zvx {
namespace {

__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;
using i64 = std::int64_t;
using u64 = std::uint64_t;

// ---- Small helpers ------------------------------------------------------------------

// The bounding box of the visible area (empty when nothing is visible).
struct ClipBox {
  i64 l = 0, t = 0, r = 0, b = 0;
  bool Empty() const { return l >= r || t >= b; }
};

ClipBox VisibleBox(const Canvas& dc) {
  ClipBox c;
  bool first = true;
  for (const TRect& v : dc.VisibleRects()) {
    if (first) {
      c = ClipBox{v.Left, v.Top, v.Right, v.Bottom};
      first = false;
    } else {
      c.l = std::min<i64>(c.l, v.Left);
      c.t = std::min<i64>(c.t, v.Top);
      c.r = std::max<i64>(c.r, v.Right);
      c.b = std::max<i64>(c.b, v.Bottom);
    }
  }
  return c;
}

i64 Abs(i64 v) { return v < 0 ? -v : v; }

// Fills [x0, x1) of row y with the brush, clamped to the clip box first so
// that 64-bit spans become valid int spans.
void BrushSpan(Canvas& dc, const ClipBox& clip, i64 y, i64 x0, i64 x1, const GdiBrush& brush) {
  if (y < clip.t || y >= clip.b) return;
  x0 = std::max(x0, clip.l);
  x1 = std::min(x1, clip.r);
  if (x0 < x1) dc.MixSpanBrush(int(y), int(x0), int(x1), brush);
}

void PenSpan(Canvas& dc, const ClipBox& clip, i64 y, i64 x0, i64 x1, uint32_t pixel) {
  if (y < clip.t || y >= clip.b) return;
  x0 = std::max(x0, clip.l);
  x1 = std::min(x1, clip.r);
  if (x0 < x1) dc.MixSpan(int(y), int(x0), int(x1), pixel);
}

// A line from (x0, y0) towards (x1, y1), the end point left out.
void Segment(Canvas& dc, const ClipBox& clip, i64 x0, i64 y0, i64 x1, i64 y1, uint32_t pixel) {
  const i64 dx = x1 - x0, dy = y1 - y0;
  if (dx == 0 && dy == 0) return;
  if (dy == 0) {
    if (dx > 0) PenSpan(dc, clip, y0, x0, x1, pixel);
    else PenSpan(dc, clip, y0, x1 + 1, x0 + 1, pixel);
    return;
  }
  const bool xMajor = Abs(dx) >= Abs(dy);
  const i64 d = xMajor ? Abs(dx) : Abs(dy);       // steps along the major axis
  const i64 m0 = xMajor ? x0 : y0;                             // major start
  const i64 s = (xMajor ? dx : dy) > 0 ? 1 : -1;               // major direction
  const i64 n0 = xMajor ? y0 : x0;                             // minor start
  const i64 dn = xMajor ? dy : dx;                             // minor travel
  const i64 lo = xMajor ? clip.l : clip.t, hi = xMajor ? clip.r : clip.b;
  // Steps i in [0, d) whose major coordinate m0 + s * i lies in [lo, hi).
  i64 first, last;
  if (s > 0) {
    first = lo - m0;
    last = hi - m0;
  } else {
    first = m0 - hi + 1;
    last = m0 - lo + 1;
  }
  first = std::max<i64>(first, 0);
  last = std::min(last, d);
  const i64 nlo = xMajor ? clip.t : clip.l, nhi = xMajor ? clip.b : clip.r;
  if (first >= last) return;
  // The minor offset of step i is i * dn / d rounded to nearest, a tie going
  // down: ceil(N / D) with
  // N = 2 i dn - d and D = 2 d, kept as N = q D + r (0 <= r < D) and stepped
  // by 2 dn without dividing.
  const i128 D = 2 * i128(d);
  auto floorDiv = [D](i128 v, i64& q, i64& r) {
    i128 qq = v / D, rr = v % D;
    if (rr < 0) { rr += D; --qq; }
    q = i64(qq);
    r = i64(rr);
  };
  i64 q, r, stepQ, stepR;
  floorDiv(2 * i128(first) * dn - d, q, r);
  floorDiv(2 * i128(dn), stepQ, stepR);
  const i64 den = i64(D);
  for (i64 i = first; i < last; ++i) {
    const i64 n = n0 + q + (r > 0);
    if (n >= nlo && n < nhi) {
      const i64 m = m0 + s * i;
      if (xMajor) dc.MixPixel(int(m), int(n), pixel);
      else dc.MixPixel(int(n), int(m), pixel);
    }
    q += stepQ;
    r += stepR;
    if (r >= den) {
      r -= den;
      ++q;
    }
  }
}

bool PenPixel(const Canvas& dc, uint32_t& pixel) {
  if (dc.dcPen.null) return false;
  pixel = dc.DevicePixel(dc.dcPen.color);
  return true;
}

void FillBox(Canvas& dc, const ClipBox& clip, i64 l, i64 t, i64 r, i64 b, const GdiBrush& brush) {
  if (brush.kind == GdiBrush::Null) return;
  l = std::max(l, clip.l);
  t = std::max(t, clip.t);
  r = std::min(r, clip.r);
  b = std::min(b, clip.b);
  if (l < r && t < b) dc.MixRectBrush(TRect{int(l), int(t), int(r), int(b)}, brush);
}

// The outline of Rectangle: the closed polyline through the four corners.
void RectOutline(Canvas& dc, const ClipBox& clip, i64 l, i64 t, i64 r, i64 b, uint32_t pixel) {
  Segment(dc, clip, l, t, r - 1, t, pixel);
  Segment(dc, clip, r - 1, t, r - 1, b - 1, pixel);
  Segment(dc, clip, r - 1, b - 1, l, b - 1, pixel);
  Segment(dc, clip, l, b - 1, l, t, pixel);
}

// ---- The ellipse curve ------------------------------------------------------------------
//
// Curves wider or taller than the quadrant trace's limit (see QuadrantTrace)
// use this closed form instead, which stays within a pixel of the trace and
// costs the same per row whatever the size.
// An ellipse filling a box of w x h pixels is traced in half-pixel units from
// its centre: A = w - 1 and B = h - 1 are twice the radii, and offsets have the
// parity of A (horizontal) or B (vertical). Where the curve is flat the trace
// steps x and takes the row nearest the exact curve (a tie going inwards); where
// it is steep it steps y and takes the nearest column; each part stops where its
// chosen pixel passes the 45-degree point (B^2 x > A^2 y). A row the trace
// leaves empty takes the nearest column, and the pixels of a horizontal gap
// between two rows go to the row nearest the curve, so the outline is always
// connected. EllipseCurve::Row gives, per row, the range of offsets the trace
// visits, computed directly so that a row costs the same whatever the size.

// The largest k in [0, cap] with k^2 B^2 <= t.
i64 FloorSqrtOver(u128 t, u64 b, i64 cap) {
  if (t == 0 || cap <= 0) return 0;
  const u128 bb = u128(b) * b;
  const long double est = std::sqrt(static_cast<long double>(t)) / static_cast<long double>(b);
  i64 k = est >= static_cast<long double>(cap) ? cap : i64(est);
  k = std::clamp<i64>(k, 0, cap);
  while (k > 0 && u128(k) * u128(k) * bb > t) --k;
  while (k < cap && u128(k + 1) * u128(k + 1) * bb <= t) ++k;
  return k;
}

struct OffsetRange {
  i64 lo, hi;
};

struct EllipseCurve {
  i64 a, b;  // twice the radii, both >= 2
  int pa() const { return int(a & 1); }
  int pb() const { return int(b & 1); }
  u128 A2() const { return u128(a) * u128(a); }
  u128 B2() const { return u128(b) * u128(b); }

  // Offsets whose exact curve height lies in (dy - 1, dy + 1], i.e. whose
  // nearest row is dy (rounded inwards on a tie, clamped at the centre row).
  OffsetRange NearestRow(i64 dy) const {
    i64 xlo = pa();
    if (dy + 1 < b) {
      const u128 t1 = A2() * (B2() - u128(dy + 1) * u128(dy + 1));
      const i64 k = FloorSqrtOver(t1, u64(b), a);
      xlo = u128(k) * u128(k) * B2() >= t1 ? k : k + 1;
    }
    i64 xhi = a;
    if (dy >= 2) {
      const u128 t2 = A2() * (B2() - u128(dy - 1) * u128(dy - 1));
      i64 k = FloorSqrtOver(t2, u64(b), a);
      if (u128(k) * u128(k) * B2() >= t2) --k;
      xhi = std::min(xhi, k);
    }
    if (((xlo - pa()) & 1) != 0) ++xlo;
    xlo = std::max<i64>(xlo, pa());
    if (((xhi - pa()) & 1) != 0) --xhi;
    return OffsetRange{xlo, xhi};
  }

  // The offsets the two-part trace visits on row dy (never empty).
  OffsetRange TraceRow(i64 dy) const {
    OffsetRange r = NearestRow(dy);
    // The flat part stops past 45 degrees: B^2 x <= A^2 dy.
    const i64 cap = i64(std::min<u128>(u128(a), A2() * u128(dy) / B2()));
    i64 hi = cap;
    if (((hi - pa()) & 1) != 0) --hi;
    r.hi = std::min(r.hi, hi);
    bool any = r.lo <= r.hi;
    // The steep part: the column nearest the curve on this row.
    const u128 t = A2() * (B2() - u128(dy) * u128(dy));
    const i64 k = FloorSqrtOver(t, u64(b), a);
    const i64 below = k - ((k - pa()) & 1);
    i64 x = u128(below + 1) * u128(below + 1) * B2() >= t ? below : below + 2;
    x = std::clamp<i64>(x, pa(), a);
    if (A2() * u128(dy) <= B2() * u128(x) || !any) {
      if (!any) r = OffsetRange{x, x};
      else r = OffsetRange{std::min(r.lo, x), std::max(r.hi, x)};
    }
    return r;
  }

  // TraceRow with the horizontal gaps towards the neighbouring rows closed.
  OffsetRange Row(i64 dy) const {
    OffsetRange r = TraceRow(dy);
    const OffsetRange nearest = NearestRow(dy);
    if (dy - 2 >= pb()) {  // the next row towards the middle
      const i64 next = TraceRow(dy - 2).lo;
      if (next > r.hi + 2) r.hi = std::max(r.hi, std::min(nearest.hi, next - 2));
    }
    if (dy + 2 <= b) {  // the next row towards the top
      const i64 prev = TraceRow(dy + 2).hi;
      if (prev + 2 < r.lo) r.lo = std::min(r.lo, std::max(nearest.lo, prev + 2));
    }
    return r;
  }
};

// One row of a round rect (an ellipse is a round rect whose corner is the
// whole box): the outline is [outerL, innerL] and [innerR, outerR], the inside
// (innerL, innerR). When the two runs meet the row is one run
// [outerL, outerR] with no inside (innerL >= innerR - 1).
struct ShapeRow {
  i64 outerL, innerL, innerR, outerR;
  bool Solid() const { return innerL + 1 >= innerR; }
};

// The outline of an ellipse filling a w x h box, traced by integer error
// stepping over one quadrant: from the left end of the middle row towards the
// top (bottom) middle. The error is the ellipse's implicit function (in
// doubled units, so that even sizes centre between pixels) at the diagonal
// neighbour; each step moves right when twice the error reaches the x
// increment, outwards one row when it is at most the y increment, or both,
// and the trace stops once it passes the middle column. Rows the trace never
// reaches (very tall, narrow ellipses) take the middle column, the tip.
// enter[k] and leave[k] are the first and last column (from the box's left
// edge) of the outline run k rows from the middle; the shape's span on that
// row starts at enter[k].
struct QuadrantTrace {
  static constexpr i64 kMaxSide = i64(1) << 16;  // larger curves use EllipseCurve
  std::vector<i64> enter, leave;

  QuadrantTrace(i64 w, i64 h) {
    const i64 a = w - 1, b = h - 1, b1 = b & 1, rows = (h + 1) / 2;
    enter.assign(size_t(rows), -1);
    leave.assign(size_t(rows), -1);
    i64 dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
    i64 err = dx + dy + b1 * a * a;
    const i64 xInc = 8 * b * b, yInc = 8 * a * a;
    i64 x = 0, k = 0;
    while (k < rows && x <= a - x) {
      if (enter[size_t(k)] < 0) enter[size_t(k)] = x;
      leave[size_t(k)] = x;
      const i64 e2 = 2 * err;
      if (e2 >= dx) { ++x; dx += xInc; err += dx; }
      if (e2 <= dy) { ++k; dy += yInc; err += dy; }
    }
    for (size_t i = 0; i < size_t(rows); ++i)
      if (enter[i] < 0) enter[i] = leave[i] = (w - 1) / 2;
  }
};

// A round rect over [l, r) x [t, b) with a corner ellipse of cw x ch pixels,
// already clamped to the box, cw >= 3 and ch >= 3.
struct RoundShape {
  i64 l, t, r, b;
  EllipseCurve curve;
  i64 bandRows;  // rows of the top (and bottom) corner band
  std::optional<QuadrantTrace> trace;

  RoundShape(i64 l_, i64 t_, i64 r_, i64 b_, i64 cw, i64 ch)
      : l(l_), t(t_), r(r_), b(b_), curve{cw - 1, ch - 1}, bandRows((ch + 1) / 2) {
    if (cw <= QuadrantTrace::kMaxSide && ch <= QuadrantTrace::kMaxSide) trace.emplace(cw, ch);
  }

  ShapeRow RowAt(i64 y) const {
    const i64 j = y - t, h = b - t;
    i64 jj = -1;
    if (j < bandRows) jj = j;
    else if (h - 1 - j < bandRows) jj = h - 1 - j;
    if (jj < 0) return ShapeRow{l, l, r - 1, r - 1};  // straight sides
    i64 out, in;
    if (trace) {
      const size_t k = size_t(bandRows - 1 - jj);
      out = trace->enter[k];
      in = trace->leave[k];
    } else {
      const OffsetRange o = curve.Row(curve.b - 2 * jj);
      out = (curve.a - o.hi) / 2;
      in = (curve.a - o.lo) / 2;
    }
    ShapeRow row{l + out, l + in, r - 1 - in, r - 1 - out};
    if (jj == 0) row.innerL = row.innerR = row.outerL;  // top and bottom rows are all outline
    return row;
  }
};

// Normalises a rect given as four ints into 64-bit bounds; false when empty.
// ---- Wide pens ---------------------------------------------------------------------------

// The pixels a wide pen covers, gathered over the visible part of its bounding
// box before any is painted, so that a pixel under two caps, a cap and a band
// or two bands is mixed once.
class PenMask {
 public:
  PenMask(const ClipBox& clip, i64 l, i64 t, i64 r, i64 b)
      : l_(std::max(l, clip.l)), t_(std::max(t, clip.t)), r_(std::min(r, clip.r)), b_(std::min(b, clip.b)) {
    if (l_ < r_ && t_ < b_) bits_.assign(size_t(r_ - l_) * size_t(b_ - t_), false);
  }

  // Pixels [x0, x1) of row y.
  void Span(i64 y, i64 x0, i64 x1) {
    if (y < t_ || y >= b_) return;
    x0 = std::max(x0, l_);
    x1 = std::min(x1, r_);
    for (i64 x = x0; x < x1; ++x) bits_[size_t(y - t_) * size_t(r_ - l_) + size_t(x - l_)] = true;
  }

  // The round cap or join: the filled ellipse of a w x w box centred on the
  // point (an even width puts the centre right of and below the box's middle).
  void Disc(i64 cx, i64 cy, i64 w) {
    const i64 l = cx - w / 2, t = cy - w / 2, r = l + w, b = t + w;
    if (w <= 2) {
      for (i64 y = t; y < b; ++y) Span(y, l, r);
      return;
    }
    const RoundShape shape(l, t, r, b, w, w);
    for (i64 y = std::max(t, t_); y < std::min(b, b_); ++y) {
      const ShapeRow row = shape.RowAt(y);
      Span(y, row.outerL, row.outerR + 1);
    }
  }

  // The body of a segment: a quadrilateral through corners offset from both
  // ends to either side. Across the segment the pen spans ceil(w |dy| / len)
  // columns and ceil(w |dx| / len) rows; the side the perpendicular reaches
  // rightwards (downwards for a level segment) takes the larger half of an odd
  // span. The quadrilateral is filled by the polygon rule.
  void Band(i64 x0, i64 y0, i64 x1, i64 y1, i64 w) {
    const i64 dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    const i128 len2 = i128(dx) * dx + i128(dy) * dy;
    // The least e with e * len >= w * |a|.
    auto span = [&](i64 a) {
      const i128 want = i128(w) * w * a * a;
      i64 e = i64(std::ceil(double(w) * double(Abs(a)) / std::sqrt(double(len2))));
      while (e > 0 && i128(e - 1) * (e - 1) * len2 >= want) --e;
      while (i128(e) * e * len2 < want) ++e;
      return e;
    };
    const i64 ex = span(dy), ey = span(dx);
    const i64 sx = dy == 0 ? 0 : 1;
    const i64 sy = dy < 0 ? (dx > 0) - (dx < 0) : dy > 0 ? (dx < 0) - (dx > 0) : 1;
    const i64 ax = sx * ((ex + 1) / 2), ay = sy * ((ey + 1) / 2);  // the larger side
    const i64 bx = -sx * (ex / 2), by = -sy * (ey / 2);
    const i64 qx[4] = {x0 + ax, x1 + ax, x1 + bx, x0 + bx};
    const i64 qy[4] = {y0 + ay, y1 + ay, y1 + by, y0 + by};
    const i64 top = std::max(std::min({qy[0], qy[1], qy[2], qy[3]}), t_);
    const i64 bottom = std::min(std::max({qy[0], qy[1], qy[2], qy[3]}), b_);
    std::vector<i64> xs;
    for (i64 y = top; y < bottom; ++y) {
      xs.clear();
      for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const bool down = qy[j] > qy[i];
        const int a = down ? i : j, c = down ? j : i;  // upper and lower end
        if (y < qy[a] || y >= qy[c]) continue;
        // The first pixel centre at or right of the crossing.
        const i128 num = i128(y - qy[a]) * (qx[c] - qx[a]), den = qy[c] - qy[a];
        i128 q = num / den;
        if (q * den < num) ++q;
        xs.push_back(qx[a] + i64(q));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t k = 0; k + 1 < xs.size(); k += 2) Span(y, xs[k], xs[k + 1]);
    }
  }

  bool Has(i64 x, i64 y) const {
    return x >= l_ && x < r_ && y >= t_ && y < b_ && bits_[size_t(y - t_) * size_t(r_ - l_) + size_t(x - l_)];
  }

  // The brush on [x0, x1) of row y where the pen leaves it.
  void BrushOutside(Canvas& dc, const ClipBox& clip, i64 y, i64 x0, i64 x1, const GdiBrush& brush) const {
    x0 = std::max(x0, clip.l);
    x1 = std::min(x1, clip.r);
    while (x0 < x1) {
      while (x0 < x1 && Has(x0, y)) ++x0;
      i64 e = x0;
      while (e < x1 && !Has(e, y)) ++e;
      BrushSpan(dc, clip, y, x0, e, brush);
      x0 = e;
    }
  }

  void Paint(Canvas& dc, uint32_t pixel) const {
    for (i64 y = t_; y < b_; ++y)
      for (i64 x = l_; x < r_; ++x)
        if (bits_[size_t(y - t_) * size_t(r_ - l_) + size_t(x - l_)]) dc.MixPixel(int(x), int(y), pixel);
  }

 private:
  i64 l_, t_, r_, b_;
  std::vector<bool> bits_;
};

bool WidePen(const Canvas& dc) { return !dc.dcPen.null && dc.dcPen.width > 1; }

// A wide pen along the points: a disc on every point (round caps and joins)
// and a band along every segment; closed adds the segment back to the start.
PenMask WideMask(const Canvas& dc, const ClipBox& clip, const TPoint* pts, int count, bool closed) {
  const i64 w = dc.dcPen.width;
  i64 l = pts[0].X, t = pts[0].Y, r = l, b = t;
  for (int i = 1; i < count; ++i) {
    l = std::min<i64>(l, pts[i].X);
    t = std::min<i64>(t, pts[i].Y);
    r = std::max<i64>(r, pts[i].X);
    b = std::max<i64>(b, pts[i].Y);
  }
  PenMask mask(clip, l - w, t - w, r + w + 1, b + w + 1);
  const int segments = closed ? count : count - 1;
  for (int i = 0; i < count; ++i) mask.Disc(pts[i].X, pts[i].Y, w);
  for (int i = 0; i < segments; ++i) {
    const TPoint& p = pts[i];
    const TPoint& q = pts[(i + 1) % count];
    mask.Band(p.X, p.Y, q.X, q.Y, w);
  }
  return mask;
}

void WidePath(Canvas& dc, const ClipBox& clip, const TPoint* pts, int count, bool closed, uint32_t pixel) {
  WideMask(dc, clip, pts, count, closed).Paint(dc, pixel);
}

bool Normalise(int l, int t, int r, int b, i64& L, i64& T, i64& R, i64& B) {
  L = std::min(l, r);
  R = std::max(l, r);
  T = std::min(t, b);
  B = std::max(t, b);
  return L < R && T < B;
}

// Fills the whole shape (outline and inside) with the brush: the null-pen
// form of Rectangle, RoundRect and Ellipse.
void FillShape(Canvas& dc, const ClipBox& clip, i64 l, i64 t, i64 r, i64 b, i64 cw, i64 ch,
               const GdiBrush& brush) {
  if (l >= r || t >= b || brush.kind == GdiBrush::Null) return;
  cw = std::min(cw, r - l);
  ch = std::min(ch, b - t);
  if (cw <= 2 || ch <= 2) {
    FillBox(dc, clip, l, t, r, b, brush);
    return;
  }
  const RoundShape shape(l, t, r, b, cw, ch);
  for (i64 y = std::max(t, clip.t); y < std::min(b, clip.b); ++y) {
    const ShapeRow row = shape.RowAt(y);
    BrushSpan(dc, clip, y, row.outerL, row.outerR + 1, brush);
  }
}

// Rectangle, RoundRect and Ellipse share this: l..b normalised, corner cw x ch.
void DrawRoundShape(Canvas& dc, i64 l, i64 t, i64 r, i64 b, i64 cw, i64 ch) {
  const ClipBox clip = VisibleBox(dc);
  if (clip.Empty()) return;
  const GdiBrush& brush = dc.dcBrush;
  uint32_t pen = 0;
  cw = std::min(cw, r - l);
  ch = std::min(ch, b - t);
  if (!PenPixel(dc, pen)) {
    // Square corners fill the rectangle's inside; a round shape fills what
    // its outline and inside would cover with a pen.
    if (cw <= 2 || ch <= 2) FillBox(dc, clip, l, t, r - 1, b - 1, brush);
    else FillShape(dc, clip, l, t, r, b, cw, ch, brush);
    return;
  }
  if ((cw <= 2 || ch <= 2) && WidePen(dc)) {
    // The wide pen along the same closed path; the brush fills the path's
    // inside where the pen leaves it.
    const TPoint corners[4] = {TPoint{int(l), int(t)}, TPoint{int(r - 1), int(t)}, TPoint{int(r - 1), int(b - 1)},
                               TPoint{int(l), int(b - 1)}};
    const PenMask mask = WideMask(dc, clip, corners, 4, true);
    if (brush.kind != GdiBrush::Null)
      for (i64 y = std::max(t, clip.t); y < std::min(b - 1, clip.b); ++y) mask.BrushOutside(dc, clip, y, l, r - 1, brush);
    mask.Paint(dc, pen);
    return;
  }
  if (cw <= 2 || ch <= 2) {  // square corners: a plain rectangle
    FillBox(dc, clip, l + 1, t + 1, r - 1, b - 1, brush);
    RectOutline(dc, clip, l, t, r, b, pen);
    return;
  }
  // The brush covers the outline's pixels too (as without a pen), then the
  // pen paints over them: under a mix mode other than copy both show there.
  const RoundShape shape(l, t, r, b, cw, ch);
  const bool copy = dc.rop2 == R2_COPYPEN;
  for (i64 y = std::max(t, clip.t); y < std::min(b, clip.b); ++y) {
    const ShapeRow row = shape.RowAt(y);
    if (copy) {
      if (!row.Solid()) BrushSpan(dc, clip, y, row.innerL + 1, row.innerR, brush);
    } else {
      BrushSpan(dc, clip, y, row.outerL, row.outerR + 1, brush);
    }
    if (row.Solid()) {
      PenSpan(dc, clip, y, row.outerL, row.outerR + 1, pen);
      continue;
    }
    PenSpan(dc, clip, y, row.outerL, row.innerL + 1, pen);
    PenSpan(dc, clip, y, row.innerR, row.outerR + 1, pen);
  }
}

}  // namespace

// ---- Lines ------------------------------------------------------------------------------

bool MoveToEx(HDC dc, int x, int y, TPoint* old) {
  if (!dc) return false;
  if (old) *old = dc->penPos_;
  dc->penPos_ = TPoint{x, y};
  return true;
}

bool LineTo(HDC dc, int x, int y) {
  if (!dc) return false;
  uint32_t pen = 0;
  if (PenPixel(*dc, pen)) {
    const ClipBox clip = VisibleBox(*dc);
    const TPoint ends[2] = {dc->penPos_, TPoint{x, y}};
    if (!clip.Empty() && WidePen(*dc)) WidePath(*dc, clip, ends, 2, false, pen);
    else if (!clip.Empty()) Segment(*dc, clip, dc->penPos_.X, dc->penPos_.Y, x, y, pen);
  }
  dc->penPos_ = TPoint{x, y};
  return true;
}

// Does not use or move the current position.
bool Polyline(HDC dc, const TPoint* pts, int count) {
  if (!dc || !pts || count < 2) return false;
  uint32_t pen = 0;
  if (!PenPixel(*dc, pen)) return true;
  const ClipBox clip = VisibleBox(*dc);
  if (clip.Empty()) return true;
  if (WidePen(*dc)) {
    WidePath(*dc, clip, pts, count, false, pen);
    return true;
  }
  for (int i = 0; i + 1 < count; ++i)
    Segment(*dc, clip, pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y, pen);
  return true;
}

bool Polygon(HDC dc, const TPoint* pts, int count) {
  if (!dc || !pts || count < 2) return false;
  const ClipBox clip = VisibleBox(*dc);
  if (clip.Empty()) return true;
  const GdiBrush& brush = dc->dcBrush;
  uint32_t pen = 0;
  const bool hasPen = PenPixel(*dc, pen);
  // A wide pen's pixels are left to the pen: the brush does not go under them.
  std::optional<PenMask> wide;
  if (hasPen && WidePen(*dc)) wide.emplace(WideMask(*dc, clip, pts, count, true));
  auto fill = [&](i64 y, i64 x0, i64 x1) {
    if (wide) wide->BrushOutside(*dc, clip, y, x0, x1, brush);
    else BrushSpan(*dc, clip, y, x0, x1, brush);
  };
  if (brush.kind != GdiBrush::Null) {
    i64 top = pts[0].Y, bottom = pts[0].Y;
    for (int i = 1; i < count; ++i) {
      top = std::min<i64>(top, pts[i].Y);
      bottom = std::max<i64>(bottom, pts[i].Y);
    }
    struct Crossing {
      i64 x;
      int dir;
    };
    // The edges that cross a visible row. An edge owns its top end, not its
    // bottom one; on row y it crosses at the first pixel centre at or right
    // of the exact crossing, p.X + ceil((y - p.Y) * dx / dy). The ceiling is
    // kept as a quotient and remainder and stepped row by row without dividing.
    struct Edge {
      i64 y0, y1;  // rows [y0, y1)
      i64 x0;      // the upper end's x
      i64 q, r, stepQ, stepR, den;  // ceil = q + (r > 0), 0 <= r < den
      int dir;
    };
    const i64 firstRow = std::max(top, clip.t), endRow = std::min(bottom, clip.b);
    std::vector<Edge> edges;
    edges.reserve(size_t(count));
    for (int i = 0; i < count && firstRow < endRow; ++i) {
      const TPoint& p = pts[i];
      const TPoint& q = pts[(i + 1) % count];
      if (p.Y == q.Y) continue;
      const bool down = q.Y > p.Y;
      const TPoint& a = down ? p : q;  // the upper end
      const TPoint& b = down ? q : p;
      Edge e;
      e.y0 = std::max<i64>(a.Y, firstRow);
      e.y1 = std::min<i64>(b.Y, endRow);
      if (e.y0 >= e.y1) continue;
      e.x0 = a.X;
      e.den = i64(b.Y) - a.Y;
      const i64 dx = i64(b.X) - a.X;
      auto floorDiv = [&e](i128 v, i64& quotient, i64& remainder) {
        i128 qq = v / e.den, rr = v % e.den;
        if (rr < 0) { rr += e.den; --qq; }
        quotient = i64(qq);
        remainder = i64(rr);
      };
      floorDiv(i128(e.y0 - a.Y) * dx, e.q, e.r);
      floorDiv(dx, e.stepQ, e.stepR);
      e.dir = down ? 1 : -1;
      edges.push_back(e);
    }
    std::vector<Crossing> xs;
    xs.reserve(edges.size());
    const bool winding = dc->polyFillMode == WINDING;
    for (i64 y = firstRow; y < endRow; ++y) {
      xs.clear();
      for (Edge& e : edges) {
        if (y < e.y0 || y >= e.y1) continue;
        xs.push_back(Crossing{e.x0 + e.q + (e.r > 0), e.dir});
        e.q += e.stepQ;
        e.r += e.stepR;
        if (e.r >= e.den) {
          e.r -= e.den;
          ++e.q;
        }
      }
      std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
      if (winding) {
        int w = 0;
        for (size_t k = 0; k + 1 < xs.size(); ++k) {
          w += xs[k].dir;
          if (w != 0) fill(y, xs[k].x, xs[k + 1].x);
        }
      } else {
        for (size_t k = 0; k + 1 < xs.size(); k += 2) fill(y, xs[k].x, xs[k + 1].x);
      }
    }
  }
  if (wide)
    wide->Paint(*dc, pen);
  else if (hasPen)
    for (int i = 0; i < count; ++i) {
      const TPoint& p = pts[i];
      const TPoint& q = pts[(i + 1) % count];
      Segment(*dc, clip, p.X, p.Y, q.X, q.Y, pen);
    }
  return true;
}

// ---- Rectangles, round rects, ellipses ------------------------------------------------

bool Rectangle(HDC dc, int l, int t, int r, int b) {
  if (!dc) return false;
  i64 L, T, R, B;
  if (!Normalise(l, t, r, b, L, T, R, B)) return true;
  DrawRoundShape(*dc, L, T, R, B, 0, 0);
  return true;
}

bool RoundRect(HDC dc, int l, int t, int r, int b, int w, int h) {
  if (!dc) return false;
  i64 L, T, R, B;
  if (!Normalise(l, t, r, b, L, T, R, B)) return true;
  DrawRoundShape(*dc, L, T, R, B, Abs(w), Abs(h));
  return true;
}

bool Ellipse(HDC dc, int l, int t, int r, int b) {
  if (!dc) return false;
  i64 L, T, R, B;
  if (!Normalise(l, t, r, b, L, T, R, B)) return true;
  DrawRoundShape(*dc, L, T, R, B, R - L, B - T);
  return true;
}

std::vector<ShapeOutlineRow> RoundRectOutline(int l, int t, int r, int b, int w, int h) {
  i64 L, T, R, B;
  std::vector<ShapeOutlineRow> rows;
  if (!Normalise(l, t, r, b, L, T, R, B)) return rows;
  const i64 cw = std::min(Abs(w), R - L), ch = std::min(Abs(h), B - T);
  rows.reserve(size_t(B - T));
  if (cw <= 2 || ch <= 2) {
    for (i64 y = T; y < B; ++y) {
      const bool edge = y == T || y == B - 1;
      rows.push_back({int(L), int(edge ? R - 1 : L), int(edge ? L : R - 1), int(R - 1)});
    }
    return rows;
  }
  const RoundShape shape(L, T, R, B, cw, ch);
  for (i64 y = T; y < B; ++y) {
    const ShapeRow row = shape.RowAt(y);
    rows.push_back({int(row.outerL), int(row.innerL), int(row.innerR), int(row.outerR)});
  }
  return rows;
}

// The pixels RoundRect(l, t, r, b, w, h) would fill without a pen: the round
// rect of the box one pixel narrower and shorter. Rows with the same span
// become one rectangle. Corners taller than the band limit are built from
// bands of rows, each as wide as its narrowest row, so the region stays
// inside the shape and the rectangle count bounded.
Region CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  i64 L, T, R, B;
  if (!Normalise(l, t, r, b, L, T, R, B)) return Region();
  --R;
  --B;
  if (L >= R || T >= B) return Region();
  const i64 cw = std::min(Abs(w), R - L);
  const i64 ch = std::min(Abs(h), B - T);
  if (cw <= 2 || ch <= 2) return Region(TRect{int(L), int(T), int(R), int(B)});
  const RoundShape shape(L, T, R, B, cw, ch);
  constexpr i64 kMaxBands = 512;
  const i64 step = std::max<i64>(1, (shape.bandRows + kMaxBands - 1) / kMaxBands);
  std::vector<TRect> rects;
  auto add = [&rects](i64 y0, i64 y1, const ShapeRow& row) {
    const TRect rc{int(row.outerL), int(y0), int(row.outerR + 1), int(y1)};
    if (!rects.empty() && rects.back().Left == rc.Left && rects.back().Right == rc.Right &&
        rects.back().Bottom == rc.Top)
      rects.back().Bottom = rc.Bottom;
    else
      rects.push_back(rc);
  };
  const i64 bandEnd = std::min(T + shape.bandRows, B);
  const i64 bottomStart = std::max(B - shape.bandRows, bandEnd);
  for (i64 y = T; y < bandEnd; y += step) {  // top band: the narrowest row of a band is its first
    const i64 y1 = std::min(y + step, bandEnd);
    add(y, y1, shape.RowAt(y));
  }
  if (bandEnd < bottomStart) add(bandEnd, bottomStart, shape.RowAt(bandEnd));
  for (i64 y = bottomStart; y < B; y += step) {  // bottom band: its last row is the narrowest
    const i64 y1 = std::min(y + step, B);
    add(y, y1, shape.RowAt(y1 - 1));
  }
  Region rgn;
  for (const TRect& rc : rects) rgn.Unite(rc);
  return rgn;
}

}  // namespace zvx
