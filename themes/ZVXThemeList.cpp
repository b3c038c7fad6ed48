#include "themes/ZVXThemeList.h"

#include "framework/ZVXThemes.h"
#include "themes/officexp/ZVXOffice2003Theme.h"
#include "themes/officexp/ZVXOfficeXPTheme.h"

namespace zvx {

void RegisterAllThemes() {
  static bool done = false;
  if (done) return;
  done = true;
  // "Default" comes with the Default theme; the others follow in the fixed order.

  // ---- Office XP style themes (each at its place in the start-up order) ----
  // after "OfficeC":
  RegisterThemeClass("Office2003", CreateOffice2003Theme);
  // after "Athen":
  RegisterThemeClass("OfficeXP", CreateOfficeXPTheme);
  // ---- end of the Office XP style themes ----
}

}  // namespace zvx
