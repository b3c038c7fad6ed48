// A guard that limits a theme's painting to the rectangle it was given.
#pragma once

#include "framework/platform/Canvas.h"
#include "framework/platform/Region.h"
#include "framework/platform/Types.h"

namespace zvx {

// Limits painting to a rectangle for the guard's lifetime, then puts the
// caller's clip region back (nothing else of the device context is touched,
// so the canvas's pen, brush and font stay in step with the device context).
// Guards nest: an inner guard can only narrow the painting area.
class TZVXClipGuard {
 public:
  TZVXClipGuard(Canvas& Canvas, const TRect& Limit);
  ~TZVXClipGuard();
  TZVXClipGuard(const TZVXClipGuard&) = delete;
  TZVXClipGuard& operator=(const TZVXClipGuard&) = delete;
  // Removes a rectangle from the painting area as well.
  void Exclude(const TRect& R);

 private:
  Canvas& canvas_;
  bool hadClip_;
  Region saved_;
};

// R grown by the given amounts on each side (saturating, so that extreme
// rectangles do not wrap). An empty or inverted R stays as it is.
TRect GrowRect(const TRect& R, int Left, int Top, int Right, int Bottom);

}  // namespace zvx
