#include "themes/ZVXThemeList.h"

#include "framework/ZVXThemes.h"

namespace zvx {

void RegisterAllThemes() {
  static bool done = false;
  if (done) return;
  done = true;
  // "Default" comes with the Default theme; the others follow in the fixed order.
}

}  // namespace zvx
