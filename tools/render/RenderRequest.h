// SPDX-License-Identifier: MIT
// What one picture of zvx-render is painted from: the values that travel
// together from the command line to the painters of every mode.
#pragma once

#include <vector>

#include "explorer/ExplorerOptions.h"
#include "explorer/PreviewPainter.h"

namespace zvx {

struct RenderRequest {
  ExplorerOptions options;  // the window's option controls; options.cbiThemes is the theme painted
  std::vector<int> rows;    // preview rows, top to bottom
  int width = kListClientWidth;  // row width, or the cell width of the state grid
  bool focused = false;     // every row painted as the list's focused row
  bool states = false;      // the state grid instead of the rows
  bool scene = false;       // the scene instead of the rows (its states and size are fixed)
  int scale = 1;            // the finished picture's pixels made scale x scale blocks (1 to 8)
};

}  // namespace zvx
