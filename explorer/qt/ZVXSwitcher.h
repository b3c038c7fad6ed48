// SPDX-License-Identifier: MIT
// The theme switcher: a non-visual front to the current theme. Writing
// Theme switches the current theme; it listens to theme changes and reports
// each pass through OnThemeChange.
#pragma once

#include <functional>
#include <string>

#include "framework/ZVXThemes.h"

namespace zvx {

class TZVXSwitcher : public TZVXMessageTarget {
 public:
  TZVXSwitcher();
  ~TZVXSwitcher() override;
  TZVXSwitcher(const TZVXSwitcher&) = delete;
  TZVXSwitcher& operator=(const TZVXSwitcher&) = delete;

  std::string Theme() const { return CurrentThemeName(); }
  void SetTheme(const std::string& name) { SetCurrentTheme(name); }

  // Number of registered themes and the name at an index, in registration
  // order (an index out of range gives an empty name).
  int ThemeCount() const;
  std::string ThemeName(int index) const;

  // Fired on every KM_THEMECHANGE pass with its code.
  std::function<void(int code)> OnThemeChange;

  void Dispatch(TMessage& msg) override;
};

}  // namespace zvx
