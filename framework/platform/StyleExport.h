// SPDX-License-Identifier: MIT
// Writing a desktop as a style file: any environment (a built-in one, one
// loaded from a file, or the current desktop with system colours and
// switches changed on top of its base) becomes a file that loads back to the
// same environment. The file holds what differs from Classic (system
// colours, metrics, switches) and every section of the style, so it stands on
// its own: it names no other file.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "framework/platform/Environment.h"

namespace zvx {

// Changes made on top of a base desktop (the window's appearance page).
struct DesktopOverrides {
  std::map<int, COLORREF> sysColors;  // index -> colour
  std::optional<bool> flatMenus;
  std::optional<bool> gradientCaptions;
  std::optional<bool> visualStyles;  // off keeps the style's parts in the file
  std::optional<int> bitsPerPixel;   // below 12: a low-colour screen
};

// `base` with the overrides applied.
Environment WithOverrides(Environment base, const DesktopOverrides& overrides);

// The name an exported desktop gets when none is given: the environment's
// own, or for a built-in one that name with "Copy" after it (a user's file
// may not take a built-in name).
std::string ExportedStyleName(const Environment& env);

// The style file text of `env` under [Style] Name `name` (empty: see
// ExportedStyleName), `comment` (one line or several) at its head. Returns
// "" and sets `error` when the environment cannot be written as a file (a
// screen with more than one colour plane) or `name` is not a valid Name.
std::string StyleFileText(const Environment& env, const std::string& name, const std::string& comment,
                          std::string* error);

// Writes StyleFileText to `path` (whole, through a temporary file renamed
// over the target, so that a window watching the file never reads half of
// it). On failure nothing is written and `error` says why in one line.
bool WriteStyleFile(const Environment& env, const std::string& path, const std::string& name,
                    std::string* error);

// The desktop `baseName` (built-in or loaded) with `overrides`, written to
// `path`; its head names the base and what was changed.
bool WriteDesktopFile(const std::string& baseName, const DesktopOverrides& overrides, const std::string& path,
                      const std::string& name, std::string* error);

}  // namespace zvx
