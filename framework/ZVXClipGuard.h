// SPDX-License-Identifier: MIT
// The guard that keeps a theme's painting inside the area it may paint in.
#pragma once

#include "framework/ZVXOperations.h"
#include "framework/platform/Canvas.h"
#include "framework/platform/Region.h"
#include "framework/platform/Types.h"

namespace zvx {

// Limits painting for the guard's lifetime, then puts the caller's clip
// region back (nothing else of the device context is touched, so the
// canvas's pen, brush and font stay in step with the device context).
//
// An operation guard opens every paint operation that clips: it limits the
// operation to OutsideReach(Theme's name, Slot, R), R widened by the rows of
// the outside-painting table that name the theme and the operation.
//
// Nesting. An operation that a theme calls on itself while another of its
// operations paints (a button's arrow, an edit frame's buttons, a menu
// line's frame) opens a nested operation guard. It narrows the clip to its
// own reach, as every guard does, except for the themes whose nested
// operations draw under the enclosing operation's area
// (NestedOperationsShareArea): there only the outermost operation clips and
// nested operation guards leave the clip alone. A base theme's operation
// that a derived theme calls is measured by the derived theme's name; where
// the base part must stay inside R, the derived operation puts a part guard
// (or Outside False) around the call.
//
// With Outside False the operation guard limits this call to R itself: the
// table's rows for the operation describe parts this call does not paint
// (the divider after the last status pane, the arrow part of a split
// button).
//
// A part guard, inside an operation, limits one part of its painting to a
// rectangle (a part that must stay inside R although the operation's reach
// is wider). Part guards always narrow the current clip, nested or not.
class TZVXClipGuard {
 public:
  TZVXClipGuard(Canvas& Canvas, const TZVXTheme& Theme, TZVXPaintSlot Slot, const TRect& R, bool Outside = true);
  TZVXClipGuard(Canvas& Canvas, const TRect& Limit);
  ~TZVXClipGuard();
  TZVXClipGuard(const TZVXClipGuard&) = delete;
  TZVXClipGuard& operator=(const TZVXClipGuard&) = delete;
  // True when the guard's rectangle is empty or inverted: the operation has
  // nothing to paint in.
  bool Empty() const { return empty_; }
  // The area the guard allows: the operation's reach, or the part's limit.
  const TRect& Reach() const { return reach_; }
  // Removes a rectangle from the painting area as well, until the guard ends.
  void Exclude(const TRect& R);

 private:
  void Limit(const TRect& Area);

  Canvas& canvas_;
  const TZVXTheme* theme_ = nullptr;       // operation guards only
  const TZVXClipGuard* enclosing_ = nullptr;
  bool empty_ = false;
  TRect reach_;
  bool clipped_ = false;
  bool hadClip_ = false;
  Region saved_;
};

// R grown by the given amounts on each side (saturating, so that extreme
// rectangles do not wrap). An empty or inverted R stays as it is.
TRect GrowRect(const TRect& R, int Left, int Top, int Right, int Bottom);

}  // namespace zvx
