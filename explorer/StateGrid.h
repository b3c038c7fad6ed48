// SPDX-License-Identifier: MIT
// The state grid: every preview row that depends on the item's state painted
// once per state, side by side, so that a theme's normal, hot, pushed,
// selected and disabled looks can be read at a glance. Each cell is exactly
// the preview row that the options of its labels give: a cell is reproduced
// by `zvx-render --row ROW --width W --set CONTROL=VALUE ...` with the
// assignments its line and column name. No toolkit here.
#pragma once

#include <string>
#include <vector>

#include "explorer/ExplorerOptions.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/Bitmap.h"
#include "framework/platform/Canvas.h"

namespace zvx {

// One column: a state given as option assignments ("CONTROL=VALUE").
struct GridColumn {
  std::string label;               // "hot (mouse)"
  std::vector<std::string> sets;   // applied after the line's
  bool focused = false;            // painted as the focused row of the list
  std::string lineControlValue;    // when set: the line's `lineControl` takes this value
};

// One line: a preview row, with assignments of its own (a button kind, a bit).
struct GridLine {
  int row = 0;                     // preview row index
  std::vector<std::string> sets;
  std::string lineControl;         // the control the columns' `lineControlValue` goes to
};

// A block of lines that share their columns.
struct GridSection {
  std::string title;
  std::vector<GridColumn> columns;
  std::vector<GridLine> lines;
  // Assignments every cell of the section starts from (the state section
  // puts the item back to normal first, whatever the window has set).
  std::vector<std::string> resets;
  // The section's cells are at least this wide (rows whose samples need it).
  int minCellWidth = 0;
};

// The sections of the grid: item states, close-button states, rows without state.
const std::vector<GridSection>& StateGridSections();

// The assignments of one cell, in the order they apply: the section's resets,
// the line's, the column's.
std::vector<std::string> StateCellSets(const GridSection& section, const GridLine& line, const GridColumn& column);
// `base` with the cell's assignments applied.
ExplorerOptions StateCellOptions(const ExplorerOptions& base, const GridSection& section, const GridLine& line,
                                 const GridColumn& column);

// The grid's default cell width (the row's paint area is 20 pixels narrower).
constexpr int kStateCellWidth = 150;
// Width of the label column on the left.
constexpr int kStateLabelWidth = 240;

struct StateGridCell {
  TRect rect;                 // in the grid bitmap
  int section = 0, line = 0, column = 0;
  int row = 0;                // the preview row painted
  bool focused = false;
  std::vector<std::string> sets;  // as StateCellSets gives them
  ExplorerOptions options;        // the options the cell is painted with
};

// A text of the grid (a section title, a column or line label) and where it goes.
struct StateGridLabel {
  TRect rect;
  std::vector<std::string> lines;
  bool header = false;  // column header or section title (drawn on the header band)
};

struct StateGridLayout {
  int width = 0, height = 0;
  int cellWidth = kStateCellWidth, cellHeight = 0;
  std::vector<StateGridCell> cells;
  std::vector<StateGridLabel> labels;
  std::vector<TRect> bands;   // header bands (section title and column labels)
  std::vector<TRect> blocks;  // each section's cells with the grid lines between them
};

// Places every cell and label for `options` (the row height is the options'
// preview height); cell widths below 1 take the default.
StateGridLayout LayoutStateGrid(const ExplorerOptions& options, int cellWidth = kStateCellWidth);

// Paints the part of the grid that meets `clip` (grid coordinates) onto
// `canvas` with its origin at `origin`; cells are painted by `theme`.
void PaintStateGrid(Canvas& canvas, const TPoint& origin, const StateGridLayout& layout, TZVXTheme* theme,
                    const TRect& clip);

// The whole grid as one bitmap, painted by `theme` with the environment in force.
Bitmap RenderStateGrid(const ExplorerOptions& options, TZVXTheme* theme, int cellWidth = kStateCellWidth);

// The options that differ from the window's defaults, as assignments
// (the theme excluded), in the control table's order.
std::vector<std::string> ChangedOptionSets(const ExplorerOptions& options);

// The zvx-render command that paints this cell alone: the theme, the row,
// the width, the options that differ from the defaults, then the cell's own.
std::string StateCellCommand(const StateGridCell& cell, const ExplorerOptions& base);

}  // namespace zvx
