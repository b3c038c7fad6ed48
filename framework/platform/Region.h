// SPDX-License-Identifier: MIT
// A region as a set of disjoint rectangles. Used for clipping and for the
// few region operations the themes perform.
#pragma once

#include <vector>

#include "framework/platform/Types.h"

namespace zvx {

class Region {
 public:
  Region() = default;
  explicit Region(const TRect& r);
  static Region FromRects(const std::vector<TRect>& rects);  // union of the rects

  const std::vector<TRect>& Rects() const { return rects_; }
  bool IsEmpty() const { return rects_.empty(); }
  bool Contains(int x, int y) const;
  bool Intersects(const TRect& r) const;
  TRect Bounds() const;

  void IntersectWith(const TRect& r);
  void IntersectWith(const Region& other);
  void Subtract(const TRect& r);
  void Subtract(const Region& other);
  void Unite(const TRect& r);
  void Unite(const Region& other);
  void Offset(int dx, int dy);

 private:
  std::vector<TRect> rects_;
};

// Region constructors with the platform's semantics.
Region CreateRectRgn(int l, int t, int r, int b);
Region CreateRoundRectRgn(int l, int t, int r, int b, int w, int h);

}  // namespace zvx
