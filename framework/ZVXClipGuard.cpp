// SPDX-License-Identifier: MIT
#include "framework/ZVXClipGuard.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/ZVXOutside.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {
// The innermost operation guard alive (painting runs on one thread).
thread_local const TZVXClipGuard* innermostOperation = nullptr;
}  // namespace

TZVXClipGuard::TZVXClipGuard(Canvas& Canvas, const TZVXTheme& Theme, TZVXPaintSlot Slot, const TRect& R,
                             bool Outside)
    : canvas_(Canvas), theme_(&Theme), enclosing_(innermostOperation), empty_(IsRectEmpty(R)) {
  // Joins the chain before the early return below, because the destructor pops every guard with a
  // theme, clipped or not.
  innermostOperation = this;
  reach_ = Outside ? OutsideReach(Theme.Name(), Slot, R) : (empty_ ? TRect{} : R);
  // Searches the whole chain, so a guard of another theme in between does not hide an enclosing
  // one of the same theme.
  if (NestedOperationsShareArea(Theme.Name()))
    for (const TZVXClipGuard* g = enclosing_; g; g = g->enclosing_)
      if (g->theme_ == theme_) return;  // the enclosing operation's area holds
  Limit(reach_);
}

// Without a theme, the guard narrows the clip but stays out of the operation chain.
TZVXClipGuard::TZVXClipGuard(Canvas& Canvas, const TRect& Limit) : canvas_(Canvas), empty_(IsRectEmpty(Limit)) {
  reach_ = empty_ ? TRect{} : Limit;
  this->Limit(reach_);
}

void TZVXClipGuard::Limit(const TRect& Area) {
  hadClip_ = canvas_.HasClip();
  saved_ = canvas_.ClipRegion();
  // The platform orders an inverted rectangle; an empty area allows nothing.
  const TRect L = IsRectEmpty(Area) ? TRect{} : Area;
  IntersectClipRect(&canvas_, L.Left, L.Top, L.Right, L.Bottom);
  clipped_ = true;
}

void TZVXClipGuard::Exclude(const TRect& R) {
  if (IsRectEmpty(R)) return;
  // Nothing is saved yet if the constructor returned early; saving twice would make the destructor
  // restore an already narrowed clip.
  if (!clipped_) {
    hadClip_ = canvas_.HasClip();
    saved_ = canvas_.ClipRegion();
    clipped_ = true;
  }
  ExcludeClipRect(&canvas_, R.Left, R.Top, R.Right, R.Bottom);
}

// Guards must end in reverse order of construction, since each puts back the state it found.
TZVXClipGuard::~TZVXClipGuard() {
  if (clipped_) canvas_.SetClip(hadClip_ ? &saved_ : nullptr);
  if (theme_) innermostOperation = enclosing_;
}

TRect GrowRect(const TRect& R, int Left, int Top, int Right, int Bottom) {
  // Growing the empty {5,5,5,5} by 1 would otherwise give {4,4,6,6}, which has area.
  if (IsRectEmpty(R)) return R;
  auto add = [](int32_t v, int d) {
    // INT32_MAX - 2 plus 5 stops at INT32_MAX instead of overflowing.
    return int32_t(std::clamp<int64_t>(int64_t(v) + d, INT32_MIN, INT32_MAX));
  };
  return TRect{add(R.Left, -Left), add(R.Top, -Top), add(R.Right, Right), add(R.Bottom, Bottom)};
}

}  // namespace zvx
