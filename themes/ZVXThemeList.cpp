#include "themes/ZVXThemeList.h"

#include "framework/ZVXThemes.h"
#include "themes/gradient/ZVXNexos2Theme.h"

namespace zvx {

void RegisterAllThemes() {
  static bool done = false;
  if (done) return;
  done = true;
  // "Default" comes with the Default theme; the others follow in the fixed order.

  // ---- Nexos2 (after "Nexos3", before "NewOffice") ----
  RegisterThemeClass("Nexos2", CreateNexos2Theme);
  // ---- end of Nexos2 ----
}

}  // namespace zvx
