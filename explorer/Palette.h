// SPDX-License-Identifier: MIT
// What a theme answers through its contract on the desktop in force: the
// colours of its views and of items in each state, view borders and margins,
// item margins, the popup shadow type and the integer and boolean metrics,
// each under the query and identifier that produce it. Printed as text or
// JSON (for scripts that diff themes or versions) and painted as swatches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/ZVXThemes.h"
#include "framework/platform/Bitmap.h"

namespace zvx {

enum class PaletteKind { Color, Integer, Boolean, Margins, Point };

struct PaletteEntry {
  std::string group;   // "View colours", "Item colours: toolbar", "Metrics", ...
  std::string id;      // "QueryViewColor(TVT_NORMALTOOLBAR)", "IMT_SPLIT_ARROW_WIDTH", ...
  PaletteKind kind = PaletteKind::Integer;
  TColor color = 0;    // Color: as the theme answered (a system colour keeps its index)
  int32_t value = 0;   // Integer; Boolean as 0 or 1
  TZVXMargins margins; // Margins
  TPoint point;        // Point (a view border)
};

// Asks `theme` every query of the list, in a fixed order.
std::vector<PaletteEntry> QueryPalette(TZVXTheme* theme);

// The system colour name of a colour given as a system colour ("clBtnFace"),
// or empty.
std::string SystemColorName(TColor color);
// The first system colour whose present value is `rgb` (0xRRGGBB), by name,
// or empty.
std::string MatchingSystemColor(uint32_t rgb);
// A colour's present value as 0xRRGGBB; nothing for clNone and clDefault.
std::optional<uint32_t> ResolvedRGB(TColor color);
// "RRGGBB" in upper-case hex digits.
std::string HexRGB(uint32_t rgb);

// One line per entry: identifier, tab, value.
std::string PaletteText(const std::vector<PaletteEntry>& entries);
// A JSON object: "theme", "environment", then "colors", "integers",
// "booleans", "margins" and "borders", each an object keyed by identifier.
std::string PaletteJson(const std::string& theme, const std::string& env, const std::vector<PaletteEntry>& entries);

// The entries as a page of swatches and values, `width` pixels wide.
Bitmap RenderPaletteSwatches(const std::vector<PaletteEntry>& entries, int width);

}  // namespace zvx
