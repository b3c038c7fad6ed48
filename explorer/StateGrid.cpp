// SPDX-License-Identifier: MIT
#include "explorer/StateGrid.h"

#include <algorithm>

#include "explorer/PreviewPainter.h"
#include "explorer/ViewText.h"
#include "framework/platform/Environment.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {
namespace {

// The line is never drawn as such: cells are spaced this far apart and the shadow-coloured block
// painted behind them shows through the space.
constexpr int kGap = 1;       // grid line between cells
constexpr int kPad = 4;       // text inset in labels and bands

// The values are positions, not just labels: they index PreviewRowNames() and are passed to
// PreviewPainter::PaintRow as the row number. The order here must therefore match the order of the
// preview rows. A row inserted there has to be inserted at the same place here, or lines get the
// wrong name and picture.
enum Row : int {
  rBackgnd = 0, rButton, rCaption, rCheckMark, rChevron, rEditFrame, rEditButton, rDock, rDockPanelNCArea,
  rDropDownArrow, rFloatingBorder, rFrame, rImage, rMDIButton, rMenuItem, rMenuItemFrame, rPageScrollButton,
  rPopupNCArea, rSeparator, rToolbarNCArea, rFrameControl, rStatusBar
};

// `value` takes effect only on lines that name a lineControl; `sets` apply to each line of the
// section.
GridColumn Column(std::string label, std::vector<std::string> sets, bool focused = false, std::string value = {}) {
  return GridColumn{std::move(label), std::move(sets), focused, std::move(value)};
}

std::vector<GridSection> MakeSections() {
  std::vector<GridSection> sections;

  // Item states: every row that reads the item record.
  GridSection states;
  states.title = "Item states";
  // These go first in each cell's assignments, so item states set in the caller's options do not
  // leak into a column. The "normal" column has no assignments of its own and relies on them
  // entirely.
  states.resets = {"chkIIEnabled=1", "chkIIPushed=0", "chkIISelected=0", "cbIIHOverKind=hkNone",
                   "chkIIIsPopupParent=0"};
  states.columns = {
      Column("normal", {}),
      Column("hot (mouse)", {"cbIIHOverKind=hkMouseHover"}),
      Column("hot (keyboard)", {"cbIIHOverKind=hkKeyboardHover"}),
      Column("pushed", {"chkIIPushed=1", "cbIIHOverKind=hkMouseHover"}),
      Column("selected", {"chkIISelected=1"}),
      Column("selected and hot", {"chkIISelected=1", "cbIIHOverKind=hkMouseHover"}),
      Column("disabled", {"chkIIEnabled=0"}),
      Column("disabled, keyboard", {"chkIIEnabled=0", "cbIIHOverKind=hkKeyboardHover"}),
      Column("popup parent", {"chkIIIsPopupParent=1"}),
      Column("focused row", {}, true),
  };
  // Appends to `states` by reference, so calls to it must come before `states` is moved into
  // `sections`.
  auto add = [&](int row, std::vector<std::string> sets = {}) { states.lines.push_back({row, std::move(sets), {}}); };
  add(rButton);
  add(rButton, {"chkIIIsVertical=1"});
  add(rCaption);
  add(rCheckMark);
  add(rChevron);
  add(rChevron, {"chkIIIsVertical=1"});
  for (const char* type : {"EBT_DROPDOWN", "EBT_SPIN"}) add(rEditFrame, {std::string("cbEIButtonType=") + type});
  // The button type is set together with the state, so that the cell shows the kind of button the
  // state belongs to, whatever type the caller's options hold.
  for (const char* s : {"EBDS_DISABLED", "EBDS_HOT", "EBDS_PRESSED"})
    add(rEditButton, {"cbEIButtonType=EBT_DROPDOWN", std::string("cbEIButtonStateDropDown=") + s});
  for (const char* s : {"EBSS_DISABLED", "EBSS_HOT", "EBSS_UP", "EBSS_DOWN"})
    add(rEditButton, {"cbEIButtonType=EBT_SPIN", std::string("cbEIButtonStateSpin=") + s});
  add(rDropDownArrow);
  add(rDropDownArrow, {"chkIIIsVertical=1"});
  add(rFrame);
  add(rImage);
  add(rMDIButton);
  add(rMenuItem);
  add(rMenuItemFrame);
  add(rSeparator);
  sections.push_back(std::move(states));

  // Close buttons of the non-client areas: one column per state bit.
  GridSection close;
  close.title = "Close button";
  close.columns = {Column("visible", {}, false, "CDBS_VISIBLE"), Column("hot", {}, false, "CDBS_HOT"),
                   Column("pressed", {}, false, "CDBS_PRESSED")};
  close.lines = {
      {rDockPanelNCArea, {}, "cbDPICloseButtonState"},
      {rDockPanelNCArea, {"chkDPIIsVertical=1"}, "cbDPICloseButtonState"},
      {rFloatingBorder, {}, "cbWICloseButtonState"},
      {rToolbarNCArea, {}, "cbTICloseButtonState"},
      {rToolbarNCArea, {"chkTIIsVertical=1"}, "cbTICloseButtonState"},
  };
  sections.push_back(std::move(close));

  // Rows that read no state: painted once, as the options are set. The
  // frame-control row shows its kinds and states side by side itself.
  GridSection plain;
  // This section has no resets, and its lines and column assign nothing, so its cells use the
  // caller's options unchanged.
  plain.title = "Without item state";
  plain.columns = {Column("as set", {})};
  // Widens this section's cells to the list's client width when the requested cell width is
  // smaller.
  plain.minCellWidth = kListClientWidth;
  for (int row : {rBackgnd, rDock, rPageScrollButton, rPopupNCArea, rFrameControl, rStatusBar})
    plain.lines.push_back({row, {}, {}});
  sections.push_back(std::move(plain));
  return sections;
}

// The line label: the row's name, then its own assignments.
std::vector<std::string> LineLabel(Canvas& measure, const GridLine& line, int width) {
  std::vector<std::string> text{std::string(PreviewRowNames()[size_t(line.row)])};
  for (const std::string& s : line.sets)
    for (std::string& part : WrapAssignment(measure, s, width)) text.push_back(std::move(part));
  if (!line.lineControl.empty()) text.push_back(line.lineControl + "=(column)");
  return text;
}

// Gives one string per text line, with long assignments already wrapped to `width`, so the size of
// the result is the height of the label in lines. The section's resets are not listed.
std::vector<std::string> ColumnLabel(Canvas& measure, const GridColumn& column, int width) {
  std::vector<std::string> text{column.label};
  for (const std::string& s : column.sets)
    for (std::string& part : WrapAssignment(measure, s, width)) text.push_back(std::move(part));
  if (column.focused) text.push_back("--focused");
  if (!column.lineControlValue.empty()) text.push_back(column.lineControlValue);
  return text;
}

// Right and bottom edges are exclusive, so rectangles that merely touch do not meet: one ending at
// x = 10 and one starting at x = 10 give false.
bool Meets(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TRect Moved(TRect r, const TPoint& by) {
  OffsetRect(r, by.X, by.Y);
  return r;
}

}  // namespace

// Built on the first call and kept for the life of the program. The section, line and column
// numbers stored in a StateGridCell are indexes into this table.
const std::vector<GridSection>& StateGridSections() {
  static const std::vector<GridSection> sections = MakeSections();
  return sections;
}

// The order matters, because the assignments are applied from first to last: resets, then the
// line, then the column, then the line's control with the column's value. In the "pushed" column
// chkIIPushed=0 from the resets is followed by chkIIPushed=1.
std::vector<std::string> StateCellSets(const GridSection& section, const GridLine& line, const GridColumn& column) {
  std::vector<std::string> sets = section.resets;
  sets.insert(sets.end(), line.sets.begin(), line.sets.end());
  sets.insert(sets.end(), column.sets.begin(), column.sets.end());
  if (!column.lineControlValue.empty() && !line.lineControl.empty())
    sets.push_back(line.lineControl + "=" + column.lineControlValue);
  return sets;
}

// Works on a copy, so `base` stays as it was and cells do not affect each other.
ExplorerOptions StateCellOptions(const ExplorerOptions& base, const GridSection& section, const GridLine& line,
                                 const GridColumn& column) {
  ExplorerOptions o = base;
  for (const std::string& s : StateCellSets(section, line, column)) o.Assign(s);
  return o;
}

// Works from top to bottom with `y` as the running position; coordinates start at (0, 0) and
// PaintStateGrid shifts them. A cell width below 1 selects the default. Each cell gets its own
// full copy of the options, so a layout must be made again when the options change.
StateGridLayout LayoutStateGrid(const ExplorerOptions& options, int cellWidth) {
  StateGridLayout layout;
  layout.cellWidth = cellWidth >= 1 ? cellWidth : kStateCellWidth;
  layout.cellHeight = ListItemHeight(options.seiPreviewHeight, kListItemHeight);
  const int lh = ViewLineHeight();
  // Nothing is painted here; the one-pixel bitmap only supplies a canvas to measure text with.
  Bitmap probe(1, 1);
  Canvas measure(probe);

  int width = 0;
  int y = 0;
  const auto& sections = StateGridSections();
  for (size_t s = 0; s < sections.size(); ++s) {
    const GridSection& section = sections[s];
    const int cw = std::max(layout.cellWidth, section.minCellWidth);
    // The header band: the title over the label column, the columns' labels
    // over their cells.
    std::vector<std::vector<std::string>> heads;
    // Starts at 1 because the section title needs a line even if no column label does. The tallest
    // label sets the height of the whole band.
    size_t headLines = 1;
    for (const GridColumn& c : section.columns) {
      heads.push_back(ColumnLabel(measure, c, cw - 2 * kPad));
      headLines = std::max(headLines, heads.back().size());
    }
    const int bandHeight = int(headLines) * lh + 2 * kPad;
    // This is also the right edge of the last cell. With two columns of 100, cells span 1 to 101
    // and 102 to 202 past the label column, and the width past it is 2 * (100 + 1) = 202.
    const int rowWidth = kStateLabelWidth + int(section.columns.size()) * (cw + kGap);
    layout.bands.push_back(TRect{0, y, rowWidth, y + bandHeight});
    layout.labels.push_back({TRect{kPad, y + kPad, kStateLabelWidth - kPad, y + bandHeight - kPad},
                             {section.title}, true});
    for (size_t c = 0; c < section.columns.size(); ++c) {
      const int x = kStateLabelWidth + kGap + int(c) * (cw + kGap);
      layout.labels.push_back({TRect{x + kPad, y + kPad, x + cw - kPad, y + bandHeight - kPad}, heads[c], true});
    }
    y += bandHeight + kGap;
    // Steps back over the gap just added, so the block starts right under the band and a grid line
    // shows above the first row of cells.
    const int blockTop = y - kGap;

    for (size_t l = 0; l < section.lines.size(); ++l) {
      const GridLine& line = section.lines[l];
      layout.labels.push_back({TRect{kPad, y + 2, kStateLabelWidth - kPad, y + layout.cellHeight},
                               LineLabel(measure, line, kStateLabelWidth - 2 * kPad), false});
      for (size_t c = 0; c < section.columns.size(); ++c) {
        const GridColumn& column = section.columns[c];
        StateGridCell cell;
        const int x = kStateLabelWidth + kGap + int(c) * (cw + kGap);
        cell.rect = TRect{x, y, x + cw, y + layout.cellHeight};
        cell.section = int(s);
        cell.line = int(l);
        cell.column = int(c);
        cell.row = line.row;
        cell.focused = column.focused;
        cell.sets = StateCellSets(section, line, column);
        cell.options = StateCellOptions(options, section, line, column);
        layout.cells.push_back(std::move(cell));
      }
      y += layout.cellHeight + kGap;
    }
    // The extra gap on the right, and the one already in `y` after the last line, give the outer
    // cells a closing grid line.
    layout.blocks.push_back(TRect{kStateLabelWidth, blockTop, rowWidth + kGap, y});
    width = std::max(width, rowWidth + kGap);
  }
  layout.width = width;
  layout.height = y;
  return layout;
}

// `clip` is in layout coordinates, and `origin` is where the layout's (0, 0) falls on the canvas.
// Fills are cut to `clip`, but a label or cell that meets it is painted whole. The order is
// needed: face, shadow blocks, bands and labels, then the cells, which cover the blocks except for
// the grid lines.
void PaintStateGrid(Canvas& canvas, const TPoint& origin, const StateGridLayout& layout, TZVXTheme* theme,
                    const TRect& clip) {
  HDC dc = canvas.Handle();
  // The button face, with grid lines in button shadow between the cells.
  FillRectColor(dc, Moved(clip, origin), clBtnFace);
  for (const TRect& block : layout.blocks)
    if (TRect r; IntersectRect(r, block, clip)) FillRectColor(dc, Moved(r, origin), clBtnShadow);
  for (const TRect& band : layout.bands)
    if (TRect r; IntersectRect(r, band, clip)) FillRectColor(dc, Moved(r, origin), clBtnFace);
  for (const StateGridLabel& label : layout.labels)
    if (Meets(label.rect, clip)) DrawTextLines(canvas, Moved(label.rect, origin), label.lines);

  // One painter serves all cells, so its row bitmap carries over from cell to cell and needs
  // adjusting only where the width changes.
  PreviewPainter painter(layout.cellWidth, layout.cellHeight);
  Bitmap focusedCell;
  for (const StateGridCell& cell : layout.cells) {
    if (!Meets(cell.rect, clip)) continue;
    const int w = cell.rect.Right - cell.rect.Left, h = cell.rect.Bottom - cell.rect.Top;
    // Set for each cell, because sections with a minimum cell width have wider cells than
    // layout.cellWidth.
    painter.SetListClientWidth(w);
    painter.SetPreviewHeight(cell.options.seiPreviewHeight);
    const TRect at = Moved(cell.rect, origin);
    // The focus rectangle's dots follow the surface's own coordinates: a
    // focused cell is painted on a surface of its own, as the row alone is.
    Canvas* target = &canvas;
    TRect itemRect = at;
    if (cell.focused) {
      focusedCell.SetSize(w, h);
      target = &focusedCell.GetCanvas();
      itemRect = TRect{0, 0, w, h};
    }
    // The first row of a new width only brings the row bitmap to it.
    if (!painter.PaintRow(*target, itemRect, cell.row, cell.focused, cell.options, theme))
      painter.PaintRow(*target, itemRect, cell.row, cell.focused, cell.options, theme);
    // Copies the finished cell to its place; focusedCell is then reused for the next focused cell.
    if (cell.focused) canvas.Draw(at.Left, at.Top, focusedCell);
  }
}

Bitmap RenderStateGrid(const ExplorerOptions& options, TZVXTheme* theme, int cellWidth) {
  const StateGridLayout layout = LayoutStateGrid(options, cellWidth);
  // The product is taken in 64 bits so that a large layout cannot overflow before the comparison.
  // A grid over the limit gives an empty bitmap, as does a failed allocation below.
  if (int64_t(layout.width) * layout.height > Bitmap::kMaxPixels) return Bitmap();
  Bitmap out(layout.width, layout.height);
  if (out.Empty()) return out;
  PaintStateGrid(out.GetCanvas(), TPoint{0, 0}, layout, theme, TRect{0, 0, layout.width, layout.height});
  return out;
}

// Compares each control's text with that of a default-constructed ExplorerOptions, and returns the
// differences as "name=value" in table order.
std::vector<std::string> ChangedOptionSets(const ExplorerOptions& options) {
  static const ExplorerOptions defaults;
  std::vector<std::string> sets;
  for (const ControlInfo& info : ControlTable()) {
    // The theme is left out because StateCellCommand passes it with --theme.
    if (info.kind == ControlKind::Theme) continue;
    const std::string v = options.Get(info.name);
    if (v != defaults.Get(info.name)) sets.push_back(std::string(info.name) + "=" + v);
  }
  return sets;
}

// Builds a command that paints this one cell as a single row. `base` must be the options the
// layout was made from. Its changes are written before the cell's own assignments, the same order
// StateCellOptions applies them in, so the cell's state overrides them. The width comes from the
// cell's rectangle, which covers the wider sections too.
std::string StateCellCommand(const StateGridCell& cell, const ExplorerOptions& base) {
  std::string cmd = "zvx-render --theme " + base.cbiThemes;
  if (CurrentEnvironment().name != "Classic") cmd += " --env " + CurrentEnvironment().name;
  cmd += " --row " + std::string(PreviewRowNames()[size_t(cell.row)]);
  cmd += " --width " + std::to_string(cell.rect.Right - cell.rect.Left);
  for (const std::string& s : ChangedOptionSets(base)) cmd += " --set " + s;
  for (const std::string& s : cell.sets) cmd += " --set " + s;
  if (cell.focused) cmd += " --focused";
  return cmd + " -o cell.png";
}

}  // namespace zvx
