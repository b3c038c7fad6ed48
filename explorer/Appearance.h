// SPDX-License-Identifier: MIT
// The appearance page's model: the system colours and switches of the
// current desktop, edited on top of the desktop they started from. Every
// edit is applied at once as a system change (the manager refreshes the
// shared state and notifies before, change, after), so every live theme
// rebuilds its colours and the window repaints. The edits can be dropped
// (Reset) or written as a style file that loads back to the same desktop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/platform/Environment.h"
#include "framework/platform/StyleExport.h"

namespace zvx {

// The platform's name of a system colour ("COLOR_BTNFACE"); "" for an index
// the platform leaves unnamed or outside 0..30.
std::string SystemColorPlatformName(int index);

// A colour as typed: six hexadecimal digits RRGGBB, optionally after '#',
// blanks around ignored. Nothing for anything else.
std::optional<COLORREF> ParseColorText(std::string_view text);
// RRGGBB of a colour.
std::string ColorText(COLORREF color);

// The switches of the shared system state the themes read.
enum class AppearanceSwitch { FlatMenus, VisualStyles, LowColor, WhiteButtonFace, GradientCaptions };
constexpr int kAppearanceSwitchCount = 5;
// "Flat menus", "Visual styles", ...
const char* AppearanceSwitchCaption(AppearanceSwitch s);

class AppearanceModel {
 public:
  // Starts from the current desktop.
  AppearanceModel();

  // Takes the current desktop as the new base and drops the edits (after a
  // desktop change made elsewhere: the picker, a style file's reload).
  void Rebase();
  // True while the current desktop is the one this model last applied (or
  // its base): no change from elsewhere has happened since.
  bool Follows() const;

  const Environment& Base() const { return base_; }
  const DesktopOverrides& Overrides() const { return overrides_; }
  bool HasEdits() const;
  // The base with the edits.
  Environment Edited() const { return WithOverrides(base_, overrides_); }

  COLORREF Color(int index) const;
  // Sets a system colour and applies it; false for an index outside 0..30.
  bool SetColor(int index, COLORREF color);

  bool Switch(AppearanceSwitch s) const;
  // Whether the switch can change here (visual styles need a desktop with a
  // style).
  bool SwitchAvailable(AppearanceSwitch s) const;
  // Sets a switch and applies it; false when it is not available.
  bool SetSwitch(AppearanceSwitch s, bool on);

  // Drops the edits and applies the base again.
  void Reset();

  // The [Style] Name a file saved to `path` gets: the base's own name for a
  // desktop from a style file; for a built-in one the file's stem when it is
  // a valid name that is not built-in, else "" (the exporter's default).
  std::string SaveName(const std::string& path) const;
  // Writes the edited desktop as a style file (atomically); false with
  // `error` set when it cannot.
  bool Save(const std::string& path, std::string* error) const;

 private:
  void Apply();

  Environment base_;
  DesktopOverrides overrides_;
  Environment applied_;
};

}  // namespace zvx
