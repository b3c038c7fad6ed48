// Lines, polylines, polygons, rectangles, rounded rectangles and ellipses.
// TODO: being written.
#include "framework/platform/Gdi.h"

namespace zvx {

bool MoveToEx(HDC dc, int x, int y, TPoint* old) {
  if (!dc) return false;
  if (old) *old = dc->penPos_;
  dc->penPos_ = TPoint{x, y};
  return true;
}
bool LineTo(HDC dc, int x, int y) { if (dc) dc->penPos_ = TPoint{x, y}; return false; }
bool Polyline(HDC, const TPoint*, int) { return false; }
bool Polygon(HDC, const TPoint*, int) { return false; }
bool Rectangle(HDC, int, int, int, int) { return false; }
bool RoundRect(HDC, int, int, int, int, int, int) { return false; }
bool Ellipse(HDC, int, int, int, int) { return false; }
Region CreateRoundRectRgn(int l, int t, int r, int b, int, int) { return CreateRectRgn(l, t, r, b); }

}  // namespace zvx
