#include "framework/ZVXClipGuard.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/platform/Gdi.h"

namespace zvx {

TZVXClipGuard::TZVXClipGuard(Canvas& Canvas, const TRect& Limit)
    : canvas_(Canvas), hadClip_(Canvas.HasClip()), saved_(Canvas.ClipRegion()) {
  // The platform orders an inverted rectangle; an empty limit allows nothing.
  const TRect L = IsRectEmpty(Limit) ? TRect{} : Limit;
  IntersectClipRect(&canvas_, L.Left, L.Top, L.Right, L.Bottom);
}

TZVXClipGuard::~TZVXClipGuard() { canvas_.SetClip(hadClip_ ? &saved_ : nullptr); }

void TZVXClipGuard::Exclude(const TRect& R) {
  if (!IsRectEmpty(R)) ExcludeClipRect(&canvas_, R.Left, R.Top, R.Right, R.Bottom);
}

TRect GrowRect(const TRect& R, int Left, int Top, int Right, int Bottom) {
  if (IsRectEmpty(R)) return R;
  auto add = [](int32_t v, int d) {
    return int32_t(std::clamp<int64_t>(int64_t(v) + d, INT32_MIN, INT32_MAX));
  };
  return TRect{add(R.Left, -Left), add(R.Top, -Top), add(R.Right, Right), add(R.Bottom, Bottom)};
}

}  // namespace zvx
