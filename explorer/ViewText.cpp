// SPDX-License-Identifier: MIT
#include "explorer/ViewText.h"

#include "explorer/PreviewPainter.h"
#include "framework/platform/Gdi.h"

namespace zvx {

// Gives the inspection views one label font, a line height measured from it, drawing of stacked
// lines with an ellipsis, and splitting of an assignment too wide for its column.
TFont ViewFont() {
  TFont f = ListFont();
  f.Color = clBtnText;
  return f;
}

int ViewLineHeight() {
  // Measured once on a one-pixel bitmap and kept; later calls do not measure again.
  static const int height = [] {
    Bitmap probe(1, 1);
    Canvas c(probe);
    c.Font = ViewFont();
    return c.TextHeight(std::string(kExplorerCaption));
  }();
  return height;
}

void DrawTextLines(Canvas& canvas, const TRect& r, const std::vector<std::string>& lines, bool center) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  canvas.Font = ViewFont();
  canvas.Brush.Style = bsClear;
  HDC dc = canvas.Handle();
  SetBkMode(dc, TRANSPARENT);
  const int lh = ViewLineHeight();
  int y = r.Top;
  for (const std::string& line : lines) {
    if (y >= r.Bottom) break;
    // The last line's rectangle ends at r.Bottom, so a partial line stays inside `r`.
    TRect lr{r.Left, y, r.Right, std::min(y + lh, r.Bottom)};
    DrawText(dc, line.c_str(), -1, lr,
             DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | (center ? DT_CENTER : DT_LEFT));
    y += lh;
  }
  canvas.Brush.Style = bsSolid;
}

std::vector<std::string> WrapAssignment(Canvas& canvas, const std::string& text, int width) {
  canvas.Font = ViewFont();
  const size_t eq = text.find('=');
  // Text without '=' stays whole even when too wide.
  if (eq == std::string::npos || canvas.TextWidth(text) <= width) return {text};
  return {text.substr(0, eq + 1), text.substr(eq + 1)};
}

}  // namespace zvx
