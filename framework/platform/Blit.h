// SPDX-License-Identifier: MIT
// The general block transfer, pixel by pixel through the full raster-operation
// evaluation. BitBlt and StretchBlt take faster row paths where they apply;
// those must paint exactly what this paints, which the tests check.
#pragma once

#include <cstdint>

#include "framework/platform/Canvas.h"

namespace zvx {

bool GeneralStretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                       uint32_t rop);

}  // namespace zvx
