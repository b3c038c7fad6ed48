// SPDX-License-Identifier: MIT
// Checking a style file as a person editing one wants it checked: the errors
// that make the program refuse it (each with file and line), and warnings
// about what it accepts but probably does not mean: sections that define
// nothing or appear twice, parts and states no theme draws, states the themes
// draw that the file leaves to its part, parts the themes draw that it lacks,
// and glyph-bearing parts without a glyph.
#pragma once

#include <string>
#include <vector>

#include "framework/platform/StyleData.h"

namespace zvx {

// What the themes ask of the style library: each class and part they draw or
// query, and the states they draw it in ({0} for a part drawn without states).
// The one list of it; derived from the themes' visual-style calls.
struct StyleUse {
  const char* cls;
  int part;
  std::vector<int> states;
  // False for a part the themes ask for expecting the style to lack it
  // (WINDOW part 0, asked for the MDI maximise button).
  bool expected;
  const char* what;  // what the themes draw with it
};
const std::vector<StyleUse>& StyleThemeUses();

// The parts whose look depends on a glyph the library draws, by state.
struct StyleGlyphUse {
  const char* cls;
  int part;
  std::vector<int> states;
  StyleGlyph glyph;
};
const std::vector<StyleGlyphUse>& StyleThemeGlyphs();

// The name of a glyph as files write it ("ArrowDown").
const char* StyleGlyphName(StyleGlyph glyph);

// Every message is one line, "FILE:LINE: text" (or "FILE: text" for the file
// as a whole).
struct StyleCheckResult {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

// Reads the file as the program reads a user's style file and checks it.
StyleCheckResult CheckStyleFile(const std::string& path);
// The same for text in memory (`path` names it in the messages).
StyleCheckResult CheckStyleText(const std::string& text, const std::string& path);

}  // namespace zvx
