// SPDX-License-Identifier: MIT
#include "explorer/PartSheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "explorer/PreviewPainter.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "framework/platform/StyleData.h"
#include "framework/platform/VisualStyles.h"

namespace zvx {
namespace {

// Draws the parts and states the current visual style defines for the schema's classes as a
// labelled grid. RenderPartSheet first collects rows and cells with their sizes, zooms and widths,
// then draws by walking the same lists, so the bitmap's size and the drawing come from one set of
// numbers. NaturalSize chooses the size a part is drawn at, while PartLabel and StateLabel look
// names up in the schema and fall back on numbers.
constexpr int kHeaderWidth = 240;
constexpr int kLabelHeight = 16;
constexpr int kPad = 6;

// The size a part is shown at: what the framework typically asks of it.
TSize NaturalSize(const std::string& cls, int part, const StyleProps& p) {
  // The only class here that asks the style for its own size; 13 by 13 stands in when the style
  // gives none.
  if (cls == "BUTTON") return p.trueSize.value_or(TSize{13, 13});
  if (cls == "TOOLBAR") {
    if (part == 4) return {12, 22};
    if (part == 5) return {8, 22};
    if (part == 6) return {22, 8};
    return {32, 22};
  }
  if (cls == "COMBOBOX") return part == 0 ? TSize{80, 21} : TSize{17, 19};
  if (cls == "SPIN") return {15, 10};
  if (cls == "REBAR") return part == 0 ? TSize{140, 26} : part == 2 ? TSize{22, 8} : TSize{8, 22};
  if (cls == "STATUS") return part == 0 ? TSize{140, 22} : part == 3 ? TSize{16, 16} : TSize{60, 18};
  if (cls == "WINDOW") {
    if (part == 1 || part == 2) return {140, 16};
    if (part == 7 || part == 8 || part == 10 || part == 11) return {4, 40};
    if (part == 9 || part == 12) return {40, 4};
    if (part == 19) return {13, 13};
    return {17, 15};
  }
  return {32, 22};
}

// Part 0 stands for the class itself. A part the schema does not list is still labelled, by its
// number.
std::string PartLabel(const std::string& cls, int part) {
  if (part == 0) return cls + " (class)";
  for (const StylePartInfo& info : StyleSchemaParts(cls))
    if (info.part == part) return cls + " " + info.name + " (" + std::to_string(part) + ")";
  return cls + " part " + std::to_string(part);
}

std::string StateLabel(const std::string& cls, int part, int state) {
  // A negative state marks a part without state sections. It is drawn as state 0, so it is
  // labelled that way too.
  if (state < 0) return "state 0";
  for (const StylePartInfo& info : StyleSchemaParts(cls))
    if (info.part == part)
      for (const auto& [n, name] : info.states)
        if (n == state) return std::string(name) + " (" + std::to_string(n) + ")";
  return "state " + std::to_string(state);
}

// The size is the unmagnified one; the width covers the padding and, when zoom is above 1, the
// magnified copy as well.
struct Cell {
  int state;
  TSize size;
  int zoom;
  int width;
};

struct Row {
  std::string cls;
  int part;
  std::vector<Cell> cells;
  int height;
};

}  // namespace

Bitmap RenderPartSheet() {
  const Environment& env = CurrentEnvironment();
  // Both are needed: a loaded style and visual styles switched on.
  if (!env.style || !env.visualStyles) return Bitmap();
  const StyleData& style = *env.style;

  // Lay out: a row per (class, part) in the schema's class order, a cell per
  // state (a part without state sections shows its one look).
  std::vector<Row> rows;
  for (const std::string& clsName : StyleSchemaClasses()) {
    const StyleClass* cls = style.FindClass(clsName);
    if (!cls) continue;
    std::vector<int> parts;
    // The keys are (part, state) pairs, so a part turns up once per state; the search keeps it
    // once, in order of first appearance.
    for (const auto& [key, props] : cls->resolved)
      if (std::find(parts.begin(), parts.end(), key.first) == parts.end()) parts.push_back(key.first);
    for (int part : parts) {
      Row row{clsName, part, {}, 0};
      bool hasStates = false;
      // Once a part has a real state, its stateless entry is skipped below and gets no cell of its
      // own.
      for (const auto& [key, props] : cls->resolved) hasStates |= key.first == part && key.second >= 0;
      for (const auto& [key, props] : cls->resolved) {
        if (key.first != part || (hasStates && key.second < 0)) continue;
        const TSize size = NaturalSize(clsName, part, props);
        // The larger side is magnified towards 96 pixels, by 1 to 4 times: 13 by 13 gives 7, held
        // to 4; 32 by 22 gives 3; 140 by 26 gives 0, raised to 1. The inner max prevents a
        // division by zero.
        const int zoom = std::clamp(96 / std::max(1, std::max(size.cx, size.cy)), 1, 4);
        // For 32 by 22 at zoom 3 this is 32 + 6 + 96 + 12 = 146. The minimum of 110 leaves room
        // for the state label over small parts.
        const int width = std::max(110, size.cx + kPad + (zoom > 1 ? size.cx * zoom : 0) + 2 * kPad);
        row.cells.push_back(Cell{key.second, size, zoom, width});
        row.height = std::max(row.height, kLabelHeight + size.cy * zoom + 2 * kPad);
      }
      rows.push_back(std::move(row));
    }
  }
  int width = kHeaderWidth, height = 0;
  for (const Row& r : rows) {
    int w = kHeaderWidth;
    for (const Cell& c : r.cells) w += c.width;
    width = std::max(width, w);
    height += r.height;
  }
  // Without rows the sheet still gets one label's height, so the bitmap is not zero pixels high.
  if (rows.empty()) height = kLabelHeight;

  Bitmap sheet(width, height);
  Canvas& c = sheet.GetCanvas();
  c.Brush.Color = clBtnFace;
  c.FillRect(TRect{0, 0, width, height});
  c.Font = ListFont();
  c.Font.Color = clBtnText;
  HDC dc = c.Handle();
  SetBkMode(dc, TRANSPARENT);
  const COLORREF grid = GetSysColor(COLOR_BTNSHADOW);

  int y = 0;
  for (const Row& r : rows) {
    const HTHEME theme = OpenThemeData(r.cls);
    TRect label{4, y, kHeaderWidth - 4, y + r.height};
    DrawText(dc, PartLabel(r.cls, r.part).c_str(), -1, label, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    int x = kHeaderWidth;
    for (const Cell& cell : r.cells) {
      TRect stateLabel{x + kPad, y + 2, x + cell.width - 2, y + kLabelHeight};
      DrawText(dc, StateLabel(r.cls, r.part, cell.state).c_str(), -1, stateLabel,
               DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      // The part on its own face-coloured bitmap, then shown at 1x and magnified.
      Bitmap part(cell.size.cx, cell.size.cy);
      Canvas& pc = part.GetCanvas();
      pc.Brush.Color = clBtnFace;
      pc.FillRect(TRect{0, 0, cell.size.cx, cell.size.cy});
      DrawThemeBackground(theme, &pc, r.part, std::max(cell.state, 0), TRect{0, 0, cell.size.cx, cell.size.cy});
      const int top = y + kLabelHeight + kPad;
      c.Draw(x + kPad, top, part);
      if (cell.zoom > 1) {
        // Past the left padding, the natural copy and one more padding, which leaves kPad free at
        // the cell's right edge.
        const int zx = x + 2 * kPad + cell.size.cx;
        c.StretchDraw(TRect{zx, top, zx + cell.size.cx * cell.zoom, top + cell.size.cy * cell.zoom}, part);
      }
      x += cell.width;
    }
    CloseThemeData(theme);
    y += r.height;
    c.Pen.Color = grid;
    c.MoveTo(0, y - 1);
    c.LineTo(width, y - 1);
  }
  (void)grid;
  return sheet;
}

}  // namespace zvx
