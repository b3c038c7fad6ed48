// SPDX-License-Identifier: MIT
// Texts of the inspection views (grid labels, panel titles, swatch names):
// the list's font in button-text colour on the button face, one line per
// string, cut with an ellipsis where a line does not fit.
#pragma once

#include <string>
#include <vector>

#include "framework/platform/Canvas.h"

namespace zvx {

// The font of the views' labels.
TFont ViewFont();
// Height of one line of label text.
int ViewLineHeight();
// Draws the lines top to bottom inside `r` (left aligned, or centred), clipped to it.
void DrawTextLines(Canvas& canvas, const TRect& r, const std::vector<std::string>& lines, bool center = false);
// An assignment "CONTROL=VALUE" as one line when it fits `width`, else as
// "CONTROL=" and "VALUE" on two lines.
std::vector<std::string> WrapAssignment(Canvas& canvas, const std::string& text, int width);

}  // namespace zvx
