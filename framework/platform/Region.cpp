// SPDX-License-Identifier: MIT
#include "framework/platform/Region.h"

namespace zvx {
namespace {

// Appends the parts of `a` outside `b` (at most four rectangles).
void SubtractInto(std::vector<TRect>& out, const TRect& a, const TRect& b) {
  TRect i;
  // The bands above and below the overlap span the full width of `a`, while the side pieces cover
  // only the overlap's rows, so no two pieces overlap. Taking {3,3,6,6} from {0,0,10,10} gives
  // {0,0,10,3}, {0,6,10,10}, {0,3,3,6} and {6,3,10,6}.
  if (!IntersectRect(i, a, b)) { out.push_back(a); return; }
  if (a.Top < i.Top) out.push_back(TRect{a.Left, a.Top, a.Right, i.Top});
  if (i.Bottom < a.Bottom) out.push_back(TRect{a.Left, i.Bottom, a.Right, a.Bottom});
  if (a.Left < i.Left) out.push_back(TRect{a.Left, i.Top, i.Left, i.Bottom});
  if (i.Right < a.Right) out.push_back(TRect{i.Right, i.Top, a.Right, i.Bottom});
}

}  // namespace

Region::Region(const TRect& r) {
  if (!IsRectEmpty(r)) rects_.push_back(r);
}

Region Region::FromRects(const std::vector<TRect>& rects) {
  Region rgn;
  // Adding through Unite keeps the list disjoint even when the input rectangles overlap or repeat.
  for (const TRect& r : rects) rgn.Unite(r);
  return rgn;
}

// Right and Bottom are exclusive, so a point on an edge shared by two rectangles belongs to just
// one.
bool Region::Contains(int x, int y) const {
  for (const TRect& r : rects_)
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
  return false;
}

bool Region::Intersects(const TRect& r) const {
  TRect i;
  for (const TRect& a : rects_)
    if (IntersectRect(i, a, r)) return true;
  return false;
}

TRect Region::Bounds() const {
  TRect b;
  for (const TRect& r : rects_) UnionRect(b, b, r);
  return b;
}

void Region::IntersectWith(const TRect& r) {
  std::vector<TRect> out;
  TRect i;
  for (const TRect& a : rects_)
    if (IntersectRect(i, a, r)) out.push_back(i);
  rects_.swap(out);
}

// Both lists are disjoint, so the pairwise overlaps are too and can be stored without Unite.
void Region::IntersectWith(const Region& other) {
  std::vector<TRect> out;
  TRect i;
  for (const TRect& a : rects_)
    for (const TRect& b : other.rects_)
      if (IntersectRect(i, a, b)) out.push_back(i);
  rects_.swap(out);
}

void Region::Subtract(const TRect& r) {
  if (IsRectEmpty(r)) return;
  std::vector<TRect> out;
  for (const TRect& a : rects_) SubtractInto(out, a, r);
  rects_.swap(out);
}

void Region::Subtract(const Region& other) {
  for (const TRect& r : other.rects_) Subtract(r);
}

// Keeps rects_ disjoint by cutting `r` against each stored rectangle and appending what is left.
// With {0,0,10,10} stored, adding {5,0,15,10} appends only {10,0,15,10}.
void Region::Unite(const TRect& r) {
  if (IsRectEmpty(r)) return;
  std::vector<TRect> pieces{r};
  for (const TRect& e : rects_) {
    std::vector<TRect> next;
    for (const TRect& p : pieces) SubtractInto(next, p, e);
    pieces.swap(next);
    // `r` is already fully covered, so rects_ stays as it was.
    if (pieces.empty()) return;
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::Unite(const Region& other) {
  for (const TRect& r : other.rects_) Unite(r);
}

// One shift for every rectangle keeps them disjoint.
void Region::Offset(int dx, int dy) {
  for (TRect& r : rects_) OffsetRect(r, dx, dy);
}

Region CreateRectRgn(int l, int t, int r, int b) {
  // Normalizing must come before the constructor, which drops an empty rectangle and leaves the
  // region empty.
  return Region(NormalizedRect(TRect{l, t, r, b}));
}

}  // namespace zvx
