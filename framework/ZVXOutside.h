// SPDX-License-Identifier: MIT
// The places where a theme's rules paint outside the rectangle it is given.
// One table serves both sides: a theme's clip guard widens by the row that
// names the theme and operation, and the random sweep allows exactly the same
// pixels and no others.
#pragma once

#include <string_view>
#include <vector>

#include "framework/ZVXOperations.h"
#include "framework/platform/Types.h"

namespace zvx {

// Margins this large reach any pixel of the canvas on that side.
constexpr int kOutsideAnywhere = 1 << 24;

struct TZVXOutsideRule {
  const char* Themes;             // registered names, separated by spaces
  TZVXPaintSlot Slot;             // the operation
  int Left, Top, Right, Bottom;   // pixels allowed outside on each side
  const char* Rule;               // what is painted there
  // Rows placed at half the rectangle's bottom measured from the canvas
  // origin: from Bottom div 2 + HalfFrom up to, not including, Bottom div 2
  // + HalfTo, across the rectangle's columns. HalfFrom = HalfTo: none.
  int HalfFrom = 0, HalfTo = 0;
};

const std::vector<TZVXOutsideRule>& OutsideRules();

// True when the space-separated list holds the name.
bool NamesTheme(std::string_view List, std::string_view Name);

// True for the themes whose operations, called by the theme itself while
// another of its operations paints, draw under the enclosing operation's
// area instead of clipping to their own (see TZVXClipGuard).
bool NestedOperationsShareArea(std::string_view Theme);

// R widened by one row of the table (an empty or inverted R: empty).
TRect RuleReach(const TZVXOutsideRule& Rule, const TRect& R);

// The area operation `Slot` of theme `Theme` may paint into for the
// rectangle R: R widened by every row that names the theme and the slot. An
// empty or inverted R gives an empty area.
TRect OutsideReach(std::string_view Theme, TZVXPaintSlot Slot, const TRect& R);

}  // namespace zvx
