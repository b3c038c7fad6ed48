// SPDX-License-Identifier: MIT
#include "themes/classic/ZVXStripesTheme.h"

namespace zvx {

classic::TClassResources& TZVXStripesTheme::ClassResources() {
  // Each thread gets its own instance, so a theme must be destroyed on the thread that created it
  // for Release to match Acquire.
  static thread_local classic::TClassResources resources;
  return resources;
}

TZVXStripesTheme::TZVXStripesTheme(const std::string& Name) : TZVXStripesPattern(Name) {
  ClassResources().Acquire(true);
  SetupColorCache();
}

// Balances the constructor's Acquire.
TZVXStripesTheme::~TZVXStripesTheme() { ClassResources().Release(); }

std::unique_ptr<TZVXTheme> CreateStripesTheme(const std::string& Name) {
  return std::make_unique<TZVXStripesTheme>(Name);
}

}  // namespace zvx
