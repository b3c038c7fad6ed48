// SPDX-License-Identifier: MIT
#include "explorer/qt/ZVXSwitcher.h"

#include <vector>

namespace zvx {

// Theme names are read afresh from the registry on each call, so a count or an index holds only
// until the registered set changes. From construction to destruction the object is a theme
// listener, and Dispatch reacts to KM_THEMECHANGE alone.
TZVXSwitcher::TZVXSwitcher() { AddThemeListener(this); }

TZVXSwitcher::~TZVXSwitcher() { RemoveThemeListener(this); }

int TZVXSwitcher::ThemeCount() const {
  std::vector<std::string> names;
  ListRegisteredThemes(&names);
  return static_cast<int>(names.size());
}

std::string TZVXSwitcher::ThemeName(int index) const {
  std::vector<std::string> names;
  ListRegisteredThemes(&names);
  if (index < 0 || index >= static_cast<int>(names.size())) return {};
  return names[size_t(index)];
}

void TZVXSwitcher::Dispatch(TMessage& msg) {
  if (msg.Msg == KM_THEMECHANGE && OnThemeChange) OnThemeChange(static_cast<int>(msg.WParam));
}

}  // namespace zvx
