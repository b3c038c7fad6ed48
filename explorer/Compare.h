// SPDX-License-Identifier: MIT
// Comparing two renderings: two themes, or one theme on two desktops, side by
// side, and a third panel that marks every pixel in which they differ. No
// toolkit here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ZVXThemes.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/Environment.h"

namespace zvx {

// A theme on a desktop, written "THEME" or "THEME@ENV".
struct ThemeTarget {
  std::string theme;  // the registered spelling
  std::string env;    // empty: the environment in force
  // "THEME" or "THEME@ENV", as parsed.
  std::string Label() const { return env.empty() ? theme : theme + "@" + env; }
  friend bool operator==(const ThemeTarget&, const ThemeTarget&) = default;
};

// Parses "THEME[@ENV]": the theme must be registered (case ignored), the
// environment one of Environment::Names(). Throws OptionError naming what is
// wrong and what is allowed.
ThemeTarget ParseThemeTarget(std::string_view text);
// A comma-separated list of targets ("Default,Nexos2@Classic"); empty entries are refused.
std::vector<ThemeTarget> ParseThemeTargets(std::string_view text);

// Changes made to every desktop a target switches to (system colours set on
// top of whichever desktop is shown).
using EnvironmentAdjust = std::function<void(Environment&)>;

// Calls `paint` with the target's theme on the target's desktop: the
// environment is switched for the call (with the usual change notification)
// and switched back afterwards; the current theme stays current. A target
// on the desktop in force (by name) is painted on it as it is; any other
// desktop gets `adjust` first.
Bitmap RenderOnTarget(const ThemeTarget& target, const std::function<Bitmap(TZVXTheme*)>& paint,
                      const EnvironmentAdjust& adjust = {});

// The colour that marks a differing pixel in the difference panel.
constexpr uint32_t kDiffMark = 0xFF00FF;

struct BitmapDiff {
  Bitmap image;            // as large as the larger of the two in each direction
  int64_t differing = 0;   // pixels that differ (a pixel only one image has differs)
  int64_t background = 0;  // differing pixels that are each side's own background (CompareOverBackgrounds)
};

// Marks every pixel where `a` and `b` differ with kDiffMark; equal pixels
// show as a faded grey of their colour, so that the shapes stay readable.
BitmapDiff CompareBitmaps(const Bitmap& a, const Bitmap& b);

// The same for two renderings on different desktops, each with what its
// desktop paints without a theme (the checker, the row names, the grid's
// labels): a pixel where both sides show their own background is white, and
// counted in `background` instead of `differing` when they differ, so that
// only what the themes paint shows, and only what they paint differently is
// magenta.
BitmapDiff CompareOverBackgrounds(const Bitmap& a, const Bitmap& backgroundA, const Bitmap& b,
                                  const Bitmap& backgroundB);

struct Comparison {
  Bitmap image;
  int64_t differing = 0;
  TRect panels[3];         // where A, B and the difference are in `image` (the third empty without it)
};

// A titled band over two panels side by side, and the difference as a third
// panel when `markDiff`.
Comparison ComposeComparison(const Bitmap& a, const std::string& labelA, const Bitmap& b, const std::string& labelB,
                             bool markDiff);

// The title of the difference panel: "identical" or "N pixels differ".
std::string DifferenceTitle(int64_t differing);

}  // namespace zvx
