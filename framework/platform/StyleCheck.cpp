// SPDX-License-Identifier: MIT
// The style checker: the reader's own errors, then warnings from the file's
// section headers and its merged parts against what the themes draw.
#include "framework/platform/StyleCheck.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>

namespace zvx {

// Compares a parsed style file with two fixed tables: the parts and states the themes draw, and
// the parts whose look needs a glyph. The reader runs first and supplies errors, section headers
// and, only when there are no errors, the merged style. A Checker then copies the errors, looks at
// the headers, and looks at the merged parts if there is a style with something to draw. Warnings
// gather as line and text pairs and become messages only after sorting. Both tables are built on
// first use and live until the program ends, so pointers to their entries stay valid.
const std::vector<StyleUse>& StyleThemeUses() {
  static const std::vector<StyleUse> uses = {
      {"TOOLBAR", 0, {0}, true, "the toolbar fill and text colours"},
      {"TOOLBAR", 1, {1, 2, 3, 4, 5, 6}, true, "toolbar buttons, page-scroll buttons and close buttons"},
      {"TOOLBAR", 2, {1, 2, 3, 4, 5, 6}, true, "drop-down buttons"},
      {"TOOLBAR", 3, {1, 2, 3, 4, 5, 6}, true, "split buttons"},
      {"TOOLBAR", 4, {1, 2, 3, 4, 5, 6}, true, "the arrow half of split buttons, whose TrueSize sets the arrow width"},
      {"TOOLBAR", 5, {1}, true, "separators"},
      {"TOOLBAR", 6, {1}, true, "separators drawn as horizontal lines"},
      {"BUTTON", 2, {1, 2, 3, 4, 5, 6, 7, 8}, true, "radio buttons"},
      {"BUTTON", 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true, "check boxes"},
      {"COMBOBOX", 0, {0}, true, "the frame of edits and combo boxes"},
      {"COMBOBOX", 1, {1, 2, 3, 4}, true, "drop-down edit buttons"},
      {"SPIN", 1, {1, 2, 3, 4}, true, "spin edit up buttons"},
      {"SPIN", 2, {1, 2, 3, 4}, true, "spin edit down buttons"},
      {"REBAR", 0, {0}, true, "docks"},
      {"REBAR", 1, {0}, true, "toolbar grippers"},
      {"REBAR", 2, {0}, true, "grippers of vertical toolbars"},
      {"STATUS", 0, {0}, true, "the status bar and its fill colour"},
      {"STATUS", 1, {0}, true, "status panes (their content margins)"},
      {"STATUS", 2, {0}, true, "the size-grip pane"},
      {"STATUS", 3, {0}, true, "the size grip"},
      {"WINDOW", 0, {1, 2, 3}, false, "the MDI maximise button, which the themes expect the style to lack"},
      {"WINDOW", 2, {1, 2}, true, "small captions of floating windows"},
      {"WINDOW", 10, {1, 2}, true, "the left frame of floating windows"},
      {"WINDOW", 11, {1, 2}, true, "the right frame of floating windows"},
      {"WINDOW", 12, {1, 2}, true, "the bottom frame of floating windows"},
      {"WINDOW", 16, {1, 2, 3}, true, "MDI minimise buttons"},
      {"WINDOW", 19, {1, 2, 3}, true, "close buttons of floating windows"},
      {"WINDOW", 20, {1, 2, 3}, true, "MDI close buttons"},
      {"WINDOW", 22, {1, 2, 3}, true, "MDI restore buttons"},
  };
  return uses;
}

// BUTTON part 3 has two rows because its states 5 to 8 and 9 to 12 expect different glyphs.
// CheckParts handles rows one by one, so a check box without glyphs can get two warnings, one
// naming Check and one naming Mixed.
const std::vector<StyleGlyphUse>& StyleThemeGlyphs() {
  static const std::vector<StyleGlyphUse> glyphs = {
      {"TOOLBAR", 5, {1}, StyleGlyph::LineV},
      {"TOOLBAR", 6, {1}, StyleGlyph::LineH},
      {"BUTTON", 2, {5, 6, 7, 8}, StyleGlyph::Dot},
      {"BUTTON", 3, {5, 6, 7, 8}, StyleGlyph::Check},
      {"BUTTON", 3, {9, 10, 11, 12}, StyleGlyph::Mixed},
      {"COMBOBOX", 1, {1, 2, 3, 4}, StyleGlyph::ArrowDown},
      {"SPIN", 1, {1, 2, 3, 4}, StyleGlyph::ArrowUp},
      {"SPIN", 2, {1, 2, 3, 4}, StyleGlyph::ArrowDown},
      {"REBAR", 1, {0}, StyleGlyph::GripperV},
      {"REBAR", 2, {0}, StyleGlyph::GripperH},
      {"STATUS", 3, {0}, StyleGlyph::SizeGrip},
      {"WINDOW", 16, {1, 2, 3}, StyleGlyph::Minimize},
      {"WINDOW", 19, {1, 2, 3}, StyleGlyph::Close},
      {"WINDOW", 20, {1, 2, 3}, StyleGlyph::Close},
      {"WINDOW", 22, {1, 2, 3}, StyleGlyph::Restore},
  };
  return glyphs;
}

// The switch has no default, so a compiler that checks enum switches can point out a new glyph
// without a name here. The final return covers a value outside the enumerators.
const char* StyleGlyphName(StyleGlyph glyph) {
  switch (glyph) {
    case StyleGlyph::None: return "None";
    case StyleGlyph::Check: return "Check";
    case StyleGlyph::Mixed: return "Mixed";
    case StyleGlyph::Dot: return "Dot";
    case StyleGlyph::ArrowUp: return "ArrowUp";
    case StyleGlyph::ArrowDown: return "ArrowDown";
    case StyleGlyph::Close: return "Close";
    case StyleGlyph::Minimize: return "Minimize";
    case StyleGlyph::Maximize: return "Maximize";
    case StyleGlyph::Restore: return "Restore";
    case StyleGlyph::GripperV: return "GripperV";
    case StyleGlyph::GripperH: return "GripperH";
    case StyleGlyph::SizeGrip: return "SizeGrip";
    case StyleGlyph::LineV: return "LineV";
    case StyleGlyph::LineH: return "LineH";
  }
  return "None";
}

namespace {

// Part 0 has no schema entry, so a state of the class itself gives false here, as does any part
// known only by its number.
bool SchemaState(const std::string& cls, int part, int state) {
  for (const StylePartInfo& p : StyleSchemaParts(cls))
    if (p.part == part)
      for (const auto& [n, name] : p.states)
        if (n == state) return true;
  return false;
}

// Cuts each name out of the full section name, so states must be 0 or more; otherwise there is no
// parenthesis to find. For TOOLBAR part 1 state 2 the full name is "TOOLBAR.BUTTON(HOT)": '(' is
// at 14, the length is 19, and 19 - 14 - 2 = 3 characters from 15 give "HOT".
std::string StateNames(const std::string& cls, int part, const std::vector<int>& states) {
  std::string s;
  for (int state : states) {
    const std::string full = StyleSectionName(cls, part, state);
    s += (s.empty() ? "" : ", ") + full.substr(full.find('(') + 1, full.size() - full.find('(') - 2);
  }
  return s;
}

// Also finds entries whose `expected` is false, so a file that does define WINDOW part 0 is not
// told that no theme draws it. The class must already be in upper case, as the reader leaves it.
const StyleUse* UseOf(const std::string& cls, int part) {
  for (const StyleUse& u : StyleThemeUses())
    if (cls == u.cls && part == u.part) return &u;
  return nullptr;
}

class Checker {
 public:
  // Keeps a reference to `read`, so the caller's result must outlive the Checker.
  Checker(const std::string& path, const StyleReadResult& read) : path_(path), read_(read) {}

  StyleCheckResult Run() {
    for (const StyleMessage& e : read_.errors) result_.errors.push_back(Format(e.line, e.text + e.hint));
    CheckHeaders();
    // There is no style when the reader found errors, and then only the header warnings are given.
    // A file with visual styles off and no classes is not expected to have parts, so it is spared
    // the warnings about missing ones.
    if (read_.style && (read_.style->visualStyles || !read_.style->classes.empty())) CheckParts(*read_.style);
    std::stable_sort(warnings_.begin(), warnings_.end(), [](const auto& a, const auto& b) {
      return (a.first == 0 ? INT32_MAX : a.first) < (b.first == 0 ? INT32_MAX : b.first);
    });
    for (const auto& [line, text] : warnings_) result_.warnings.push_back(Format(line, text));
    return result_;
  }

 private:
  std::string Format(int line, const std::string& text) const {
    return path_ + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + text;
  }
  void Warn(int line, const std::string& text) { warnings_.push_back({line, text}); }

  // The first header of a class section (or of its part when `state` is -1
  // and the part has one); 0 when none.
  int LineOf(const std::string& cls, int part, int state) const {
    for (const StyleSectionHeader& h : read_.headers)
      if (!h.cls.empty() && h.cls == cls && h.part == part && h.state == state) return h.line;
    return 0;
  }
  int PartLine(const std::string& cls, int part) const {
    if (const int line = LineOf(cls, part, -1)) return line;
    for (const StyleSectionHeader& h : read_.headers)
      if (h.cls == cls && h.part == part) return h.line;
    return 0;
  }

  // Sections that appear twice, define nothing, or name what no theme draws.
  void CheckHeaders() {
    std::map<std::string, int> first;
    for (const StyleSectionHeader& h : read_.headers) {
      if (!h.valid) continue;  // an error already
      std::string upper = h.text;
      for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
      // Class sections are keyed by their parsed numbers, so [TOOLBAR.1] and [toolbar.button] both
      // give "TOOLBAR/1/-1" and count as the same section. The other sections have no class and
      // are keyed by their text in upper case.
      const std::string key =
          h.cls.empty() ? upper : h.cls + "/" + std::to_string(h.part) + "/" + std::to_string(h.state);
      if (const auto it = first.find(key); it != first.end())
        Warn(h.line, "section [" + h.text + "] appears again (first on line " + std::to_string(it->second) +
                         "); its properties join the first");
      else
        first[key] = h.line;
      if (!h.hasProperties) {
        Warn(h.line, "section [" + h.text + "] is empty and defines nothing");
        continue;
      }
      if (h.cls.empty()) continue;
      const bool classUsed = std::any_of(StyleThemeUses().begin(), StyleThemeUses().end(),
                                         [&](const StyleUse& u) { return h.cls == u.cls; });
      const StyleUse* use = UseOf(h.cls, h.part);
      if (!classUsed) {
        Warn(h.line, "no theme draws class " + h.cls + ": [" + h.text + "] has no effect");
      } else if (!use && h.part != 0) {
        // Part 0 is exempt because the class section passes its values on to the other parts, so
        // it matters even where no theme draws it directly.
        Warn(h.line, "no theme draws " + StyleSectionName(h.cls, h.part) + ": [" + h.text + "] has no effect");
      } else if (use && h.state >= 0 &&
                 std::find(use->states.begin(), use->states.end(), h.state) == use->states.end() &&
                 !SchemaState(h.cls, h.part, h.state)) {
        // States the schema names but no theme draws (a disabled window
        // button) are shown by the part sheet; others are never seen.
        Warn(h.line, "no theme draws " + StyleSectionName(h.cls, h.part, h.state) + " (the themes draw " +
                         StyleSectionName(h.cls, h.part) + " in " + StateNames(h.cls, h.part, use->states) + ")");
      }
    }
  }

  // The merged parts against what the themes draw.
  void CheckParts(const StyleData& style) {
    for (const std::string& cls : StyleSchemaClasses()) {
      std::vector<const StyleUse*> uses;
      for (const StyleUse& u : StyleThemeUses())
        if (cls == u.cls && u.expected) uses.push_back(&u);
      if (uses.empty()) continue;
      // A missing class gets one warning that names its first use, instead of one for each of its
      // parts.
      const StyleClass* c = style.FindClass(cls);
      if (!c) {
        Warn(0, "the file lacks class " + cls + ", which the themes draw (" + uses.front()->what +
                    " and more): those parts draw nothing");
        continue;
      }
      for (const StyleUse* u : uses) {
        // One section of the part, with or without a state, is enough to count as defined. The
        // class section alone is not, since StyleClass::Find never falls back to it.
        const bool defined = std::any_of(c->resolved.begin(), c->resolved.end(),
                                         [&](const auto& kv) { return kv.first.first == u->part; });
        if (!defined) {
          Warn(0, "the file lacks [" + StyleSectionName(cls, u->part) + "], which the themes draw (" + u->what +
                      "): it draws nothing");
          continue;
        }
        CheckStates(*c, *u);
      }
    }
    for (const StyleGlyphUse& g : StyleThemeGlyphs()) {
      const StyleClass* c = style.FindClass(g.cls);
      if (!c) continue;
      std::vector<int> missing;
      for (int state : g.states) {
        const StyleProps* p = c->Find(g.part, state);
        // An unset BgType compares unequal to None, so such a part still counts as drawn. A
        // missing Glyph and an explicit Glyph = None are treated alike. If Find gives null,
        // nothing is drawn in that state and a glyph warning would add nothing.
        if (p && p->bgType != StyleBgType::None && p->glyph.value_or(StyleGlyph::None) == StyleGlyph::None)
          missing.push_back(state);
      }
      if (missing.empty()) continue;
      // Parts drawn without states are listed as {0}, and naming a state 0 in the message would
      // only confuse.
      const bool stateless = missing.size() == 1 && missing.front() == 0;
      Warn(PartLine(g.cls, g.part),
           StyleSectionName(g.cls, g.part) + " has no Glyph" +
               (stateless ? std::string() : " in " + StateNames(g.cls, g.part, missing)) + "; the themes expect " +
               StyleGlyphName(g.glyph));
    }
  }

  // States the themes draw that the file leaves to the part's own section.
  void CheckStates(const StyleClass& c, const StyleUse& u) {
    if (u.states.size() == 1 && u.states.front() == 0) return;
    std::vector<int> inherited;
    // Looks at the sections as written, not at the value Find would return, because Find hides the
    // fallback to the part's own section that is being reported here.
    for (int state : u.states)
      if (!c.sections.count({u.part, state})) inherited.push_back(state);
    if (inherited.empty()) return;
    const int line = PartLine(c.name, u.part);
    // With states 1 to 6 drawn, no state sections give the "all look the same" text, while
    // sections for 1 to 4 only give a list of CHECKED and HOTCHECKED. A part drawn in a single
    // state, such as TOOLBAR part 5, passes silently if it has its own section, as nothing differs
    // between states.
    if (inherited.size() == u.states.size() && u.states.size() > 1)
      Warn(line, StyleSectionName(c.name, u.part) + " has no state sections: the " + std::to_string(u.states.size()) +
                     " states the themes draw (" + StateNames(c.name, u.part, u.states) + ") all look the same");
    else if (inherited.size() < u.states.size() || !c.sections.count({u.part, -1}))
      Warn(line, StyleSectionName(c.name, u.part) + ": the themes draw state" + (inherited.size() > 1 ? "s " : " ") +
                     StateNames(c.name, u.part, inherited) + ", which the file leaves to " +
                     (c.sections.count({u.part, -1}) ? "the part's own section" : "nothing (it draws nothing)"));
  }

  const std::string path_;
  const StyleReadResult& read_;
  StyleCheckResult result_;
  std::vector<std::pair<int, std::string>> warnings_;
};

}  // namespace

StyleCheckResult CheckStyleFile(const std::string& path) {
  // Passing true makes the reader also refuse the names of the built-in environments, as it does
  // for a user's file. A file that cannot be read comes back as an ordinary error without headers,
  // so Run needs no special case.
  const StyleReadResult read = ReadStyleFile(path, true);
  return Checker(path, read).Run();
}

StyleCheckResult CheckStyleText(const std::string& text, const std::string& path) {
  const StyleReadResult read = ReadStyleText(text, path, true);
  return Checker(path, read).Run();
}

}  // namespace zvx
