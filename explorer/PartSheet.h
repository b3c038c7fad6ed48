// SPDX-License-Identifier: MIT
// The part sheet: every class, part and state the current environment's
// visual style defines, drawn by the style library in a labelled grid, so a
// style file can be reviewed at a glance.
#pragma once

#include "framework/platform/Bitmap.h"

namespace zvx {

// One row per (class, part), one cell per state, each part drawn at its
// natural size and magnified beside it, on the button-face colour. An empty
// bitmap when the environment has no visual style.
Bitmap RenderPartSheet();

}  // namespace zvx
