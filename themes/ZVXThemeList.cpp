#include "themes/ZVXThemeList.h"

#include "framework/ZVXThemes.h"
#include "themes/classic/ZVXDefaultTheme.h"

namespace zvx {

void RegisterAllThemes() {
  // Once per start of the framework: a shut-down framework starts again.
  if (IsThemeRegistered("Default")) return;
  // "Default" comes with the framework's start and becomes the current theme;
  // its unit makes its small-caption font first.
  InitializeDefaultThemeUnit();
  InitializeFramework("Default", CreateDefaultTheme);
  // The others follow in the fixed order.
}

}  // namespace zvx
