// SPDX-License-Identifier: MIT
// The explicit start-up list of the themes: "Default" first, then the others
// in their fixed order. Each theme is registered only once it exists.
#pragma once

namespace zvx {

// Starts the framework and registers every theme (once; later calls do nothing).
void RegisterAllThemes();

}  // namespace zvx
