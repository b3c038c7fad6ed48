// SPDX-License-Identifier: MIT
#include "themes/ZVXThemeList.h"

#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"
#include "themes/classic/ZVXAluminumTheme.h"
#include "themes/classic/ZVXDefaultTheme.h"
#include "themes/classic/ZVXMonaiTheme.h"
#include "themes/classic/ZVXMonaiXPTheme.h"
#include "themes/classic/ZVXRomaTheme.h"
#include "themes/classic/ZVXStripesTheme.h"
#include "themes/gradient/ZVXAthenTheme.h"
#include "themes/gradient/ZVXDreamTheme.h"
#include "themes/gradient/ZVXEosTheme.h"
#include "themes/gradient/ZVXNexos2Theme.h"
#include "themes/gradient/ZVXNexos3Theme.h"
#include "themes/gradient/ZVXNexos4Theme.h"
#include "themes/gradient/ZVXNexos5Theme.h"
#include "themes/gradient/ZVXNexosXTheme.h"
#include "themes/gradient/ZVXReliferTheme.h"
#include "themes/gradient/ZVXSentimoXTheme.h"
#include "themes/gradient/ZVXXitoTheme.h"
#include "themes/gradient/ZVXZezioTheme.h"
#include "themes/office11/ZVXNewOfficeAdaptiveTheme.h"
#include "themes/office11/ZVXNewOfficeTheme.h"
#include "themes/office11/ZVXOffice11AdaptiveTheme.h"
#include "themes/office11/ZVXOffice11XPTheme.h"
#include "themes/office11/ZVXOfficeCTheme.h"
#include "themes/office11/ZVXOfficeKTheme.h"
#include "themes/office11/ZVXTristan2Theme.h"
#include "themes/office11/ZVXTristanTheme.h"
#include "themes/office11/ZVXWhidbeyTheme.h"
#include "themes/officexp/ZVXOffice2003Theme.h"
#include "themes/officexp/ZVXOfficeXPTheme.h"

namespace zvx {
namespace {

// Fills the theme registry when the framework starts. RegisterAllThemes first looks up "Default"
// and stops if it is already there; otherwise it installs the refresh hooks, prepares the default
// unit, starts the framework with the default factory and then registers the table rows in order.
// A row pairs a registry name with the factory for that name. "Default" has no row, because
// InitializeFramework receives it separately.
struct ThemeEntry {
  const char* name;
  // A plain function pointer, so a factory cannot carry captured state. The returned unique_ptr
  // hands ownership of the new theme to whoever calls it.
  std::unique_ptr<TZVXTheme> (*create)(const std::string& Name);
};

// The start-up order after "Default". It fixes the registry's order, which
// `zvx-render --list-themes` prints.
const ThemeEntry kThemes[] = {
    {"Zezio", CreateZezioTheme},
    {"Xito", CreateXitoTheme},
    {"Whidbey", CreateWhidbeyTheme},
    {"Tristan", CreateTristanTheme},
    {"Tristan2", CreateTristan2Theme},
    {"SentimoX", CreateSentimoXTheme},
    {"Roma", CreateRomaTheme},
    {"Relifer", CreateReliferTheme},
    {"OfficeK", CreateOfficeKTheme},
    {"OfficeC", CreateOfficeCTheme},
    {"Office2003", CreateOffice2003Theme},
    {"Office11XP", CreateOffice11XPTheme},
    {"Office11Adaptive", CreateOffice11AdaptiveTheme},
    {"NexosX", CreateNexosXTheme},
    {"Nexos5", CreateNexos5Theme},
    {"Nexos4", CreateNexos4Theme},
    {"Nexos3", CreateNexos3Theme},
    {"Nexos2", CreateNexos2Theme},
    {"NewOffice", CreateNewOfficeTheme},
    {"NewOfficeAdaptive", CreateNewOfficeAdaptiveTheme},
    {"MonaiXP", CreateMonaiXPTheme},
    {"Monai", CreateMonaiTheme},
    {"Eos", CreateEosTheme},
    {"Dream", CreateDreamTheme},
    {"Athen", CreateAthenTheme},
    {"OfficeXP", CreateOfficeXPTheme},
    {"Stripes", CreateStripesTheme},
    {"Aluminum", CreateAluminumTheme},
};

}  // namespace

// The guard must come before the other steps: without it a second call would install the hooks,
// run the unit set-up and register the whole table again.
void RegisterAllThemes() {
  // Once per start of the framework: a shut-down framework starts again.
  if (IsThemeRegistered("Default")) return;
  // The drawing helpers rebuild their scratch objects on every system change.
  SetSystemRefreshHooks(RebuildScratchObjects, ResetGradientCaches);
  // "Default" comes with the framework's start and becomes the current theme;
  // its unit makes its small-caption font first.
  InitializeDefaultThemeUnit();
  // Has to run after InitializeDefaultThemeUnit, since the default theme depends on the font made
  // there, and before the loop, so that "Default" comes ahead of the table's themes.
  InitializeFramework("Default", CreateDefaultTheme);
  // Walks the array from front to back, so Zezio follows "Default" directly and Aluminum comes
  // last. Moving a row moves that theme in the registry.
  for (const ThemeEntry& e : kThemes)
    RegisterThemeClass(e.name, e.create);
}

}  // namespace zvx
