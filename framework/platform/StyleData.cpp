// SPDX-License-Identifier: MIT
// Style files: read once into memory (bounded, and read again if the file
// changes meanwhile), parsed with libinih, checked strictly (every error names
// the file and, where there is one, the line), then each section merged with
// its part and class so that drawing never walks the inheritance chain.
#include "framework/platform/StyleData.h"

#include <fcntl.h>
#include <ini.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string_view>
#include <tuple>

#include "framework/platform/Environment.h"

namespace zvx {
namespace {

// Turns the text of a style file into an immutable StyleData or a sorted list of errors.
// ReadStyleFileBytes fetches the bytes, and ReadStyleText drives libinih over them with ReadLine
// and Handler, which share one ParseState. ReadLine must see a line before Handler gets its
// property, because it sets the line number and the current section that Handler relies on. Once
// parsing ends, sections are merged and gradients checked, and a style is returned only if no
// error was recorded. The schema tables and name lookups serve the parser as well as the code that
// words messages.
constexpr int kMaxPart = 99;
// The highest number a section name may use, even where the schema has no name for it:
// [TOOLBAR.42(7)] parses, [TOOLBAR.100] does not.
constexpr int kMaxState = 99;

// Changes ASCII letters only and ignores the locale, so other bytes, such as those of UTF-8 text,
// pass through unchanged.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

bool EqualNoCase(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

// Strips spaces and tabs only. A string of nothing else becomes empty.
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  const size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// The whole trimmed text must be one decimal number that fits an int. " 013 " gives 13 and "-1"
// gives -1, while "+5", "12x", an empty text and an overflowing number give no value. Callers
// check ranges themselves.
std::optional<int> ParseInt(const std::string& text) {
  const std::string s = Trim(text);
  int v = 0;
  const char* end = s.data() + s.size();
  const auto [p, ec] = std::from_chars(s.data(), end, v);
  if (s.empty() || ec != std::errc() || p != end) return std::nullopt;
  return v;
}

}  // namespace

// ---- Schema ----------------------------------------------------------------------------------

const std::vector<std::string>& StyleSchemaClasses() {
  // Names must be in upper case, since ParseSectionName compares its upper-cased input with them
  // directly. The order also sets the order of the checker's warnings and of the class list in
  // error messages.
  static const std::vector<std::string> classes = {"TOOLBAR", "BUTTON", "COMBOBOX", "SPIN", "REBAR",
                                                   "STATUS",  "WINDOW", "SCROLLBAR", "EXPLORERBAR"};
  return classes;
}

// Returns references to static data, so callers may keep pointers to entries. An unknown class
// gives an empty list. Part and state names have to stay in upper case because PartOrState does
// not convert them.
const std::vector<StylePartInfo>& StyleSchemaParts(const std::string& className) {
  using States = std::vector<std::pair<int, const char*>>;
  static const States toolbar = {{1, "NORMAL"}, {2, "HOT"}, {3, "PRESSED"},
                                 {4, "DISABLED"}, {5, "CHECKED"}, {6, "HOTCHECKED"}};
  static const States button4 = {{1, "NORMAL"}, {2, "HOT"}, {3, "PRESSED"}, {4, "DISABLED"}};
  static const States push = {{1, "NORMAL"}, {2, "HOT"}, {3, "PRESSED"}, {4, "DISABLED"}, {5, "DEFAULTED"}};
  static const States radio = {{1, "UNCHECKEDNORMAL"}, {2, "UNCHECKEDHOT"}, {3, "UNCHECKEDPRESSED"},
                               {4, "UNCHECKEDDISABLED"}, {5, "CHECKEDNORMAL"}, {6, "CHECKEDHOT"},
                               {7, "CHECKEDPRESSED"}, {8, "CHECKEDDISABLED"}};
  // Copies the eight radio states and adds 9 to 12, so `radio` has to be declared before it. Check
  // boxes and radio buttons thereby share the numbers 1 to 8.
  static const States check = [] {
    States s = radio;
    s.insert(s.end(), {{9, "MIXEDNORMAL"}, {10, "MIXEDHOT"}, {11, "MIXEDPRESSED"}, {12, "MIXEDDISABLED"}});
    return s;
  }();
  static const States caption = {{1, "ACTIVE"}, {2, "INACTIVE"}, {3, "DISABLED"}};
  static const States frame = {{1, "ACTIVE"}, {2, "INACTIVE"}};
  static const States winButton = {{1, "NORMAL"}, {2, "HOT"}, {3, "PUSHED"}, {4, "DISABLED"}};
  static const std::map<std::string, std::vector<StylePartInfo>> parts = {
      {"TOOLBAR",
       {{1, "BUTTON", toolbar},
        {2, "DROPDOWNBUTTON", toolbar},
        {3, "SPLITBUTTON", toolbar},
        {4, "SPLITBUTTONDROPDOWN", toolbar},
        {5, "SEPARATOR", toolbar},
        {6, "SEPARATORVERT", toolbar}}},
      {"BUTTON",
       {{1, "PUSHBUTTON", push}, {2, "RADIOBUTTON", radio}, {3, "CHECKBOX", check}, {4, "GROUPBOX", {}}}},
      {"COMBOBOX", {{1, "DROPDOWNBUTTON", button4}}},
      {"SPIN",
       {{1, "UP", button4}, {2, "DOWN", button4}, {3, "UPHORZ", button4}, {4, "DOWNHORZ", button4}}},
      {"REBAR",
       {{1, "GRIPPER", {}}, {2, "GRIPPERVERT", {}}, {3, "BAND", {}}, {4, "CHEVRON", {}}, {5, "CHEVRONVERT", {}}}},
      {"STATUS", {{1, "PANES", {}}, {2, "GRIPPERPANE", {}}, {3, "GRIPPER", {}}}},
      {"WINDOW",
       {{1, "CAPTION", caption},
        {2, "SMALLCAPTION", caption},
        {7, "FRAMELEFT", frame},
        {8, "FRAMERIGHT", frame},
        {9, "FRAMEBOTTOM", frame},
        {10, "SMALLFRAMELEFT", frame},
        {11, "SMALLFRAMERIGHT", frame},
        {12, "SMALLFRAMEBOTTOM", frame},
        {15, "MINBUTTON", winButton},
        {16, "MDIMINBUTTON", winButton},
        {17, "MAXBUTTON", winButton},
        {18, "CLOSEBUTTON", winButton},
        {19, "SMALLCLOSEBUTTON", winButton},
        {20, "MDICLOSEBUTTON", winButton},
        {21, "RESTOREBUTTON", winButton},
        {22, "MDIRESTOREBUTTON", winButton}}},
      {"SCROLLBAR", {}},
      {"EXPLORERBAR", {}},
  };
  static const std::vector<StylePartInfo> none;
  const auto it = parts.find(Upper(className));
  return it == parts.end() ? none : it->second;
}

// Builds the name a file could use for the section, falling back to numbers where the schema has
// no name. ("BUTTON", 3, 5) gives "BUTTON.CHECKBOX(CHECKEDNORMAL)" and ("TOOLBAR", 42, 7) gives
// "TOOLBAR.42(7)".
std::string StyleSectionName(const std::string& cls, int part, int state) {
  const StylePartInfo* info = nullptr;
  for (const StylePartInfo& p : StyleSchemaParts(cls))
    if (p.part == part) info = &p;
  std::string s = Upper(cls);
  // Part 0 is written out when a state follows, as in "TOOLBAR.0(2)", because ParseSectionName
  // refuses a state without a part.
  if (part != 0 || state >= 0) s += "." + (info ? std::string(info->name) : std::to_string(part));
  if (state >= 0) {
    std::string stateName = std::to_string(state);
    if (info)
      for (const auto& [n, name] : info->states)
        if (n == state) stateName = name;
    s += "(" + stateName + ")";
  }
  return s;
}

// ---- Inheritance -----------------------------------------------------------------------------

void StyleProps::InheritFrom(const StyleProps& base) {
  // Fills only what is still unset, so the first base applied wins: merge with the part before the
  // class. An explicit 0 or None counts as set and is kept. A property added to StyleProps must be
  // added here too, or it will not be inherited.
  auto take = [](auto& mine, const auto& theirs) {
    if (!mine) mine = theirs;
  };
  take(bgType, base.bgType);
  take(borderType, base.borderType);
  take(borderSize, base.borderSize);
  take(cornerWidth, base.cornerWidth);
  take(cornerHeight, base.cornerHeight);
  take(borderColor, base.borderColor);
  take(innerBorderSize, base.innerBorderSize);
  take(innerBorderColor, base.innerBorderColor);
  take(fillColor, base.fillColor);
  take(textColor, base.textColor);
  take(glyphColor, base.glyphColor);
  take(fillType, base.fillType);
  // Each stop is inherited on its own, so a state that gives only GradientColor1 can still take
  // GradientColor2 from its part.
  for (int i = 0; i < kStyleGradientStops; ++i) {
    take(gradientColor[size_t(i)], base.gradientColor[size_t(i)]);
    take(gradientRatio[size_t(i)], base.gradientRatio[size_t(i)]);
  }
  take(contentMargins, base.contentMargins);
  take(sizingMargins, base.sizingMargins);
  take(trueSize, base.trueSize);
  take(glyph, base.glyph);
}

// Tries the exact state, then the part's own section, and stops there. The class's values are
// already merged into both, so a part without a section of its own yields null even if the class
// has one. The pointer leads into `resolved` and lasts only as long as that entry.
const StyleProps* StyleClass::Find(int part, int state) const {
  auto it = resolved.find({part, state});
  if (it == resolved.end()) it = resolved.find({part, -1});
  return it == resolved.end() ? nullptr : &it->second;
}

// The result points into `classes` and is null for a class in which the file set no property.
const StyleClass* StyleData::FindClass(const std::string& className) const {
  for (const StyleClass& c : classes)
    if (EqualNoCase(c.name, className)) return &c;
  return nullptr;
}

// ReadStyleText refuses these as names of user files, whatever the letter case.
const std::vector<std::string>& BuiltInEnvironmentNames() {
  static const std::vector<std::string> names = {"Classic",      "Blue",      "Olive",   "Silver",
                                                 "HighContrast", "WhiteFace", "LowColor"};
  return names;
}

void ApplyStyleSettings(const std::shared_ptr<const StyleData>& styleIn, Environment& env) {
  if (!styleIn) return;
  // Without this copy, the env.style.reset() below could destroy the object that `style` refers
  // to.
  const std::shared_ptr<const StyleData> keep = styleIn;  // `styleIn` may be env.style itself
  const StyleData& style = *keep;
  env.bitsPerPixel = style.bitsPerPixel;
  env.gradientCaptions = style.gradientCaptions;
  env.hotLightBrush = style.hotLightBrush;
  env.visualStyles = style.visualStyles;
  // With visual styles on, the file, scheme and size in `env` are left as they were; only
  // switching off clears them here.
  if (!style.visualStyles) {
    env.visualStyleFile.clear();
    env.visualStyleColorScheme.clear();
    env.visualStyleSize.clear();
    // Parts kept for a later switch back on; a file without any is no style.
    if (style.classes.empty()) env.style.reset();
  }
}

// Compares without regard to case and returns the name as spelled in `known`, or an empty string
// if nothing is close enough. On a tie the earlier entry wins.
std::string NearestName(const std::string& name, const std::vector<std::string>& known) {
  const std::string a = Upper(Trim(name));
  if (a.empty()) return std::string();
  std::string best;
  size_t bestDistance = SIZE_MAX;
  for (const std::string& k : known) {
    const std::string b = Upper(k);
    // Edit distance (insertions, deletions, substitutions), one row at a time.
    std::vector<size_t> row(b.size() + 1);
    // The first row is the cost of building each prefix of `b` from nothing: 0, 1, 2 and so on.
    std::iota(row.begin(), row.end(), size_t(0));
    for (size_t i = 1; i <= a.size(); ++i) {
      // `diagonal` holds the previous row's value one column to the left, which the single row is
      // about to overwrite. It has to be saved before row[0] changes, and `up` does the same for
      // each later column.
      size_t diagonal = row[0];
      row[0] = i;
      for (size_t j = 1; j <= b.size(); ++j) {
        const size_t up = row[j];
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
        diagonal = up;
      }
    }
    if (row[b.size()] < bestDistance) {
      bestDistance = row[b.size()];
      best = k;
    }
  }
  // Allows one error for every three characters of the longer name, but at least 1 and at most 3.
  // "Dott" is 1 away from "Dot" and 4 / 3 = 1, so it is suggested; "Dottt" is 2 away with 5 / 3 =
  // 1 allowed, so it is not. Distance 0 gives nothing, as the name is already right. With an empty
  // list the distance stays at SIZE_MAX and fails the test.
  const size_t allowed = std::clamp<size_t>(std::max(a.size(), best.size()) / 3, 1, 3);
  return bestDistance > 0 && bestDistance <= allowed ? best : std::string();
}

// ---- Parsing ---------------------------------------------------------------------------------

namespace {

// libinih's line buffer; a longer line would be split, so it is refused.
constexpr size_t kMaxLineChars = INI_MAX_LINE - 2;

// ParseState::Error and Handler search for the opening words "; did you mean" to split the
// suggestion off, so the wording must stay the same in all these places.
std::string DidYouMean(const std::string& name, const std::vector<std::string>& known) {
  const std::string near = NearestName(name, known);
  return near.empty() ? std::string() : "; did you mean " + near + "?";
}

// Used only to suggest a name. SetProperty has its own comparisons, so a new property has to be
// added in both.
const std::vector<std::string>& PropertyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"BgType",          "BorderType",       "BorderSize",     "BorderColor",
                                  "RoundCornerWidth", "RoundCornerHeight", "InnerBorderSize", "InnerBorderColor",
                                  "FillType",        "FillColor",        "TextColor",      "ContentMargins",
                                  "SizingMargins",   "TrueSize",         "Glyph",          "GlyphColor"};
    for (int i = 1; i <= kStyleGradientStops; ++i) {
      n.push_back("GradientColor" + std::to_string(i));
      n.push_back("GradientRatio" + std::to_string(i));
    }
    return n;
  }();
  return names;
}

// The line (from 1) on which byte `offset` stands; a line ends at LF, CR LF or CR.
int LineOf(const std::string& text, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
  return line;
}

// Invalid sections are recorded too, so that the properties below them are tied to the bad header
// and not to the section before it.
enum class SectionKind { Style, SysColors, Metrics, Class, Invalid };

struct Header {
  StyleSectionHeader info;
  SectionKind kind = SectionKind::Invalid;
  std::string why;  // for an invalid one
  // Set once the reason has been given at a property. ReadStyleText reports the remaining invalid
  // headers itself, so each reason appears once.
  bool reported = false;
};

// Passed to libinih both as the stream for ReadLine and as the user pointer for Handler, which is
// how the two cooperate.
struct ParseState {
  const std::string* text = nullptr;
  size_t pos = 0;
  int line = 0;  // the line libinih is working on

  StyleData data;
  std::vector<StyleMessage> errors;
  std::vector<Header> headers;
  // An index and not a pointer, because `headers` may move its elements as it grows. It is -1
  // until the first header is recorded.
  int current = -1;  // the header the following properties belong to
  std::map<std::string, std::pair<int, int>> seen;  // property key -> (line, header)
  // Holds the line of the section's first accepted name, not of its header; gradient errors are
  // reported there.
  std::map<std::tuple<std::string, int, int>, int> sectionLines;  // (class, part, state) -> line

  // A suggestion ("; did you mean X?") ends a message; it is kept apart, for
  // the checker to show.
  void Error(int at, const std::string& why) {
    const size_t hint = why.find("; did you mean");
    if (hint == std::string::npos)
      errors.push_back({at, why, std::string()});
    else
      errors.push_back({at, why.substr(0, hint), why.substr(hint)});
  }
};

std::optional<COLORREF> ParseColor(const std::string& text) {
  // Exactly six hex digits, without a prefix. The length test alone would let "0xFFFF" through,
  // but from_chars stops at the 'x' and the end test then refuses it.
  const std::string s = Trim(text);
  if (s.size() != 6) return std::nullopt;
  uint32_t rgb = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), rgb, 16);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return PixelToColorRef(rgb);
}

// A comma-separated list of exactly `count` integers from lo to hi.
bool ParseInts(const std::string& text, size_t count, int lo, int hi, std::vector<int>& out, std::string& why) {
  out.clear();
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // An empty item is not a number, so "1,2,3," and "1,,3,4" fail here before the count is
    // checked.
    const auto v = ParseInt(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!v) {
      why = "expected " + std::to_string(count) + " whole numbers separated by commas";
      return false;
    }
    if (*v < lo || *v > hi) {
      why = "number " + std::to_string(*v) + " out of range " + std::to_string(lo) + ".." + std::to_string(hi);
      return false;
    }
    out.push_back(*v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // A list of valid numbers with the wrong length gets this far: "1,2,3" for four margins stops
  // here with three values.
  if (out.size() != count) {
    why = "expected " + std::to_string(count) + " whole numbers separated by commas";
    return false;
  }
  return true;
}

template <typename E>
std::optional<E> ParseEnum(const std::string& text, std::initializer_list<std::pair<const char*, E>> names) {
  // Matches without regard to case, so "roundrect" is accepted for RoundRect.
  const std::string s = Upper(Trim(text));
  for (const auto& [n, e] : names)
    if (s == Upper(n)) return e;
  return std::nullopt;
}

std::string EnumList(std::initializer_list<const char*> names) {
  std::string s;
  for (const char* n : names) s += (s.empty() ? "" : ", ") + std::string(n);
  return s;
}

// Sets one property of `p`; on a bad value returns false with the reason.
bool SetProperty(StyleProps& p, const std::string& name, const std::string& value, std::string& why) {
  // The upper-cased key picks the property, while messages show `name` as the file spells it. The
  // helpers below each parse one kind of value, store it in the given slot and set `why` when they
  // return false.
  const std::string key = Upper(name);
  auto color = [&](std::optional<COLORREF>& slot) {
    slot = ParseColor(value);
    if (!slot) why = "bad colour '" + Trim(value) + "' for " + name + "; expected RRGGBB (6 hex digits)";
    return slot.has_value();
  };
  // Stores the number only when it is in range; a refused value leaves the slot as it was.
  auto number = [&](std::optional<int>& slot, int lo, int hi) {
    const auto v = ParseInt(value);
    if (!v) {
      why = "bad number '" + Trim(value) + "' for " + name;
      return false;
    }
    if (*v < lo || *v > hi) {
      why = name + " " + std::to_string(*v) + " out of range " + std::to_string(lo) + ".." + std::to_string(hi);
      return false;
    }
    slot = *v;
    return true;
  };
  // The values come in twice: `names` maps each spelling to its enumerator, and `list` feeds the
  // message and the suggestion. A new value must go into both.
  auto choice = [&](auto& slot, auto names, std::initializer_list<const char*> list) {
    slot = ParseEnum(value, names);
    if (!slot) {
      why = "bad value '" + Trim(value) + "' for " + name + "; expected one of " + EnumList(list);
      const std::string near = NearestName(value, std::vector<std::string>(list.begin(), list.end()));
      if (!near.empty()) why += "; did you mean " + near + "?";
    }
    return slot.has_value();
  };
  // Keeps the four numbers in the order of the file, each from 0 to 256.
  auto margins = [&](std::optional<std::array<int, 4>>& slot) {
    std::vector<int> v;
    std::string reason;
    if (!ParseInts(value, 4, 0, 256, v, reason)) {
      why = name + ": " + reason;
      return false;
    }
    slot = std::array<int, 4>{v[0], v[1], v[2], v[3]};
    return true;
  };

  if (key == "BGTYPE")
    return choice(p.bgType,
                  std::initializer_list<std::pair<const char*, StyleBgType>>{{"None", StyleBgType::None},
                                                                             {"BorderFill", StyleBgType::BorderFill}},
                  {"None", "BorderFill"});
  if (key == "BORDERTYPE")
    return choice(p.borderType,
                  std::initializer_list<std::pair<const char*, StyleBorderType>>{
                      {"Rect", StyleBorderType::Rect}, {"RoundRect", StyleBorderType::RoundRect}},
                  {"Rect", "RoundRect"});
  if (key == "FILLTYPE")
    return choice(p.fillType,
                  std::initializer_list<std::pair<const char*, StyleFillType>>{
                      {"Solid", StyleFillType::Solid},
                      {"VertGradient", StyleFillType::VertGradient},
                      {"HorzGradient", StyleFillType::HorzGradient},
                      {"None", StyleFillType::None}},
                  {"Solid", "VertGradient", "HorzGradient", "None"});
  if (key == "GLYPH")
    return choice(p.glyph,
                  std::initializer_list<std::pair<const char*, StyleGlyph>>{
                      {"None", StyleGlyph::None},         {"Check", StyleGlyph::Check},
                      {"Mixed", StyleGlyph::Mixed},       {"Dot", StyleGlyph::Dot},
                      {"ArrowUp", StyleGlyph::ArrowUp},   {"ArrowDown", StyleGlyph::ArrowDown},
                      {"Close", StyleGlyph::Close},       {"Minimize", StyleGlyph::Minimize},
                      {"Maximize", StyleGlyph::Maximize}, {"Restore", StyleGlyph::Restore},
                      {"GripperV", StyleGlyph::GripperV}, {"GripperH", StyleGlyph::GripperH},
                      {"SizeGrip", StyleGlyph::SizeGrip}, {"LineV", StyleGlyph::LineV},
                      {"LineH", StyleGlyph::LineH}},
                  {"None", "Check", "Mixed", "Dot", "ArrowUp", "ArrowDown", "Close", "Minimize", "Maximize",
                   "Restore", "GripperV", "GripperH", "SizeGrip", "LineV", "LineH"});
  if (key == "BORDERSIZE") return number(p.borderSize, 0, 16);
  if (key == "ROUNDCORNERWIDTH") return number(p.cornerWidth, 0, 64);
  if (key == "ROUNDCORNERHEIGHT") return number(p.cornerHeight, 0, 64);
  if (key == "BORDERCOLOR") return color(p.borderColor);
  if (key == "INNERBORDERSIZE") return number(p.innerBorderSize, 0, 16);
  if (key == "INNERBORDERCOLOR") return color(p.innerBorderColor);
  if (key == "FILLCOLOR") return color(p.fillColor);
  if (key == "TEXTCOLOR") return color(p.textColor);
  if (key == "GLYPHCOLOR") return color(p.glyphColor);
  if (key == "CONTENTMARGINS") return margins(p.contentMargins);
  if (key == "SIZINGMARGINS") return margins(p.sizingMargins);
  if (key == "TRUESIZE") {
    std::vector<int> v;
    std::string reason;
    if (!ParseInts(value, 2, 0, 256, v, reason)) {
      why = name + ": " + reason;
      return false;
    }
    p.trueSize = TSize{v[0], v[1]};
    return true;
  }
  // The file counts stops from 1 and the arrays from 0, so GradientColor1 lands in element 0. A
  // ratio may reach 255 because that is what CheckGradient wants the ratios to add up to.
  for (int i = 1; i <= kStyleGradientStops; ++i) {
    if (key == "GRADIENTCOLOR" + std::to_string(i)) return color(p.gradientColor[size_t(i - 1)]);
    if (key == "GRADIENTRATIO" + std::to_string(i)) return number(p.gradientRatio[size_t(i - 1)], 0, 255);
  }
  why = "unknown property '" + name + "'" + DidYouMean(name, PropertyNames());
  return false;
}

// A part or state given by number or by the schema's name.
std::optional<int> PartOrState(const std::string& text, int max,
                               const std::vector<std::pair<int, const char*>>& names) {
  // Text that is a number is never tried as a name. A negative one is refused, which keeps -1 free
  // to mean "no state".
  if (const auto v = ParseInt(text)) return *v >= 0 && *v <= max ? v : std::nullopt;
  const std::string s = Upper(Trim(text));
  for (const auto& [n, name] : names)
    if (s == name) return n;
  return std::nullopt;
}

std::vector<std::string> NamesOf(const std::vector<std::pair<int, const char*>>& list) {
  std::vector<std::string> names;
  for (const auto& [n, name] : list) names.push_back(name);
  return names;
}

// Parses "[CLASS]", "[CLASS.PART]" or "[CLASS.PART(STATE)]".
bool ParseSectionName(const std::string& section, std::string& cls, int& part, int& state, std::string& why) {
  // For "toolbar.button(hot)" the state text "hot" is cut off first, then the dot splits "toolbar"
  // from "button", giving TOOLBAR, 1 and 2. On failure `cls`, `part` and `state` may already be
  // partly filled, so the caller must reset them.
  std::string rest = Trim(section);
  std::string stateText;
  const size_t open = rest.find('(');
  if (open != std::string::npos) {
    if (rest.back() != ')') {
      why = "section [" + section + "] lacks the closing ')'";
      return false;
    }
    // Both parentheses are known to be there, so the length cannot go below zero; "()" gives an
    // empty state, which is refused further down.
    stateText = rest.substr(open + 1, rest.size() - open - 2);
    rest = Trim(rest.substr(0, open));
  }
  const size_t dot = rest.find('.');
  cls = Upper(Trim(rest.substr(0, dot)));
  const auto& classes = StyleSchemaClasses();
  if (std::find(classes.begin(), classes.end(), cls) == classes.end()) {
    std::vector<std::string> sections = {"Style", "SysColors", "Metrics"};
    sections.insert(sections.end(), classes.begin(), classes.end());
    const std::string near = NearestName(dot == std::string::npos ? section : rest.substr(0, dot), sections);
    why = "unknown section [" + section + "]; expected Style, SysColors, Metrics or a class (" +
          [&] {
            std::string s;
            for (const auto& c : classes) s += (s.empty() ? "" : ", ") + c;
            return s;
          }() +
          ") with an optional .PART and (STATE)" + (near.empty() ? std::string() : "; did you mean " + near + "?");
    return false;
  }
  const auto& parts = StyleSchemaParts(cls);
  // Part 0 with state -1 means the class section itself, and a part with state -1 means the part's
  // own section. These are the keys the merge and StyleClass::Find look for.
  part = 0;
  state = -1;
  const StylePartInfo* info = nullptr;
  if (dot != std::string::npos) {
    std::vector<std::pair<int, const char*>> partNames;
    for (const auto& p : parts) partNames.push_back({p.part, p.name});
    const std::string partText = Trim(rest.substr(dot + 1));
    const auto p = PartOrState(partText, kMaxPart, partNames);
    if (!p) {
      why = "unknown part '" + partText + "' of " + cls + " (a schema name or 0.." + std::to_string(kMaxPart) +
            ")" + DidYouMean(partText, NamesOf(partNames));
      return false;
    }
    part = *p;
    // A part given by a number the schema lacks leaves `info` null; its states can then be given
    // only by number.
    for (const auto& pi : parts)
      if (pi.part == part) info = &pi;
  } else if (open != std::string::npos) {
    why = "section [" + section + "] has a state but no part";
    return false;
  }
  if (open != std::string::npos) {
    // The conditional yields a temporary copy in both cases, and binding it to a const reference
    // keeps it alive until the end of the block.
    const auto& states = info ? info->states : std::vector<std::pair<int, const char*>>{};
    const auto s = PartOrState(stateText, kMaxState, states);
    if (!s) {
      why = "unknown state '" + Trim(stateText) + "' of " + cls + " part " + std::to_string(part) +
            " (a schema name or 0.." + std::to_string(kMaxState) + ")" + DidYouMean(stateText, NamesOf(states));
      return false;
    }
    state = *s;
  }
  return true;
}

// Checks one line before libinih sees it: section headers are recorded, and
// what libinih would let pass silently (text after a header's ']') or report
// only once (syntax errors) becomes an error of that line.
void ClassifyLine(ParseState& st, std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  // Blank lines and comments need no check here and go on to libinih unchanged.
  if (line.empty() || line.front() == ';' || line.front() == '#') return;
  if (line.front() == '[') {
    const size_t close = line.find(']');
    if (close == std::string_view::npos) {
      // No header is recorded for such a line, so `current` does not move.
      st.Error(st.line, "syntax error: the section header lacks its closing ']'");
      return;
    }
    std::string_view after = line.substr(close + 1);
    while (!after.empty() && (after.front() == ' ' || after.front() == '\t')) after.remove_prefix(1);
    // A comment may follow the ']'. Other text is an error, yet the header is still recorded so
    // that the properties below it are checked against the right section.
    if (!after.empty() && after.front() != ';' && after.front() != '#')
      st.Error(st.line, "text after the section header's ']': '" + std::string(after) + "'");
    Header h;
    h.info.line = st.line;
    h.info.text = Trim(std::string(line.substr(1, close - 1)));
    const std::string upper = Upper(h.info.text);
    if (h.info.text.empty()) {
      h.why = "empty section name []";
    } else if (upper == "STYLE") {
      h.kind = SectionKind::Style;
    } else if (upper == "SYSCOLORS") {
      h.kind = SectionKind::SysColors;
    } else if (upper == "METRICS") {
      h.kind = SectionKind::Metrics;
    } else if (ParseSectionName(h.info.text, h.info.cls, h.info.part, h.info.state, h.why)) {
      h.kind = SectionKind::Class;
    } else {
      // ParseSectionName may have set the class before it failed on the part or state. Clearing it
      // keeps the checker's searches by class from finding an invalid header.
      h.info.cls.clear();
      h.info.part = 0;
      h.info.state = -1;
    }
    h.info.valid = h.kind != SectionKind::Invalid;
    st.headers.push_back(std::move(h));
    // Takes effect before libinih handles this line, so the next call of Handler already sees the
    // new section.
    st.current = int(st.headers.size()) - 1;
    return;
  }
  // libinih takes either '=' or ':' between name and value, so a line with neither cannot be a
  // property.
  if (line.find_first_of("=:") == std::string_view::npos)
    st.Error(st.line, "syntax error (expected [Section] or Name = Value)");
}

// libinih's reader: one line of the in-memory text at a time, counted. A
// line ends at LF, CR LF or a lone CR; leading blanks are dropped, so that an
// indented line is never taken as the continuation of the value above it.
char* ReadLine(char* str, int num, void* stream) {
  // Works like fgets for libinih: fills `str`, which holds `num` bytes, and returns null at the
  // end of the text.
  auto* st = static_cast<ParseState*>(stream);
  const std::string& t = *st->text;
  if (st->pos >= t.size()) return nullptr;
  size_t end = t.find_first_of("\r\n", st->pos);
  size_t next = 0;
  if (end == std::string::npos) {
    end = next = t.size();
  } else {
    // CR LF takes two characters and a single CR or LF one. For "a\r\nb" from position 0, `end` is
    // 1 and `next` is 3.
    next = end + (t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n' ? 2 : 1);
  }
  // Counted once per call, dropped and empty lines included, so it stays equal to the line number
  // libinih keeps and returns.
  ++st->line;
  std::string_view line(t.data() + st->pos, end - st->pos);
  st->pos = next;
  // Removes a UTF-8 byte order mark, which would otherwise become part of the first header or
  // name.
  if (st->line == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  // The 2 makes room for the line feed and the closing zero written below.
  if (line.size() > kMaxLineChars || line.size() + 2 > size_t(num)) {
    st->Error(st->line, "line longer than " + std::to_string(kMaxLineChars) + " characters");
    // libinih still receives an empty line in its place, which keeps the line numbers in step, and
    // Handler never sees the cut text.
    line = {};  // the line is dropped
  } else {
    ClassifyLine(*st, line);
  }
  // A dropped line has a null data pointer, which memcpy must not be given even for zero bytes.
  if (!line.empty()) std::memcpy(str, line.data(), line.size());
  str[line.size()] = '\n';
  str[line.size() + 1] = '\0';
  return str;
}

// The reference is good only until another class is added, since the vector may then move. Handler
// calls this only for a property, so an empty section creates no class. Names are already in upper
// case, so a plain comparison will do.
StyleClass& ClassNamed(StyleData& data, const std::string& name) {
  for (StyleClass& c : data.classes)
    if (c.name == name) return c;
  data.classes.push_back(StyleClass{name, {}, {}});
  return data.classes.back();
}

// The value is read as a number, so "01" also means on, while "yes" or "2" gives no value.
std::optional<bool> ParseSwitch(const std::string& v) {
  const auto b = ParseInt(v);
  if (!b || (*b != 0 && *b != 1)) return std::nullopt;
  return *b == 1;
}

// The section name libinih passes is ignored in favour of `current`, which has the parsed class,
// part and state. Returning 0 marks the line as failed; libinih normally goes on and later returns
// the first such line, so one pass can collect errors from many lines.
int Handler(void* user, const char*, const char* nameC, const char* valueC) {
  auto* st = static_cast<ParseState*>(user);
  const std::string name = Trim(nameC), value = valueC;
  auto fail = [&](const std::string& why) {
    st->Error(st->line, why);
    return 0;
  };
  if (st->current < 0) return fail("property '" + name + "' outside any section");
  Header& h = st->headers[size_t(st->current)];
  // Set before the property is checked, so a section holding only bad properties is not called
  // empty by the checker.
  h.info.hasProperties = true;
  if (h.kind == SectionKind::Invalid) {
    // Reported once, at the section's first property.
    if (h.reported) return 0;
    h.reported = true;
    return fail(h.why);
  }
  const std::string& section = h.info.text;

  // A property may be given once per section, however the section is named
  // ([TOOLBAR.1] and [TOOLBAR.BUTTON] are one section, as are 13 and 013).
  std::string key;
  // In SysColors and Metrics the name is a number, and reading it as one makes 13 and 013 the same
  // key.
  const auto index = ParseInt(name);
  switch (h.kind) {
    case SectionKind::Style: key = "STYLE/" + Upper(name); break;
    case SectionKind::SysColors: key = "SYSCOLORS/" + (index ? std::to_string(*index) : Upper(name)); break;
    case SectionKind::Metrics: key = "METRICS/" + (index ? std::to_string(*index) : Upper(name)); break;
    default:
      key = h.info.cls + "/" + std::to_string(h.info.part) + "/" + std::to_string(h.info.state) + "/" + Upper(name);
  }
  // For class sections the key looks like "TOOLBAR/1/-1/FILLCOLOR". The message adds the first
  // section's name only when it is spelled differently from this one.
  if (const auto it = st->seen.find(key); it != st->seen.end()) {
    const Header& first = st->headers[size_t(it->second.second)];
    return fail("property '" + name + "' repeated in [" + section + "] (first on line " +
                std::to_string(it->second.first) +
                (first.info.text == section ? std::string() : ", in [" + first.info.text + "]") + ")");
  }
  // Recorded before the value is checked, so a second try at a property counts as a repeat even if
  // the first value was refused.
  st->seen[key] = {st->line, st->current};

  StyleData& d = st->data;
  if (h.kind == SectionKind::Style) {
    const std::string k = Upper(name), v = Trim(value);
    if (k == "NAME" || k == "FILE" || k == "SCHEME" || k == "SIZE") {
      if (v.empty() || v.size() > 64) return fail(name + " must be 1 to 64 characters");
      // A space is allowed in File, Scheme and Size but not in Name. The cast matters because
      // isalnum is undefined for negative char values.
      for (char c : v)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
              (c == ' ' && k != "NAME")))
          return fail(name + " '" + v + "' may hold only letters, digits, '_', '-' and '.'");
      if (k == "NAME") {
        d.name = v;
        // Kept for ReadStyleText, which compares the name with the built-in ones only after the
        // whole file has been read.
        d.nameLine = st->line;
      }
      if (k == "FILE") d.filePath = v;
      if (k == "SCHEME") d.colorScheme = v;
      if (k == "SIZE") d.sizeName = v;
      return 1;
    }
    // Picks the field to set, or null when the key is not one of the four switches.
    bool* flag = k == "FLATMENUS" ? &d.flatMenus
                 : k == "VISUALSTYLES" ? &d.visualStyles
                 : k == "GRADIENTCAPTIONS" ? &d.gradientCaptions
                 : k == "HOTLIGHTBRUSH" ? &d.hotLightBrush
                                        : nullptr;
    if (flag) {
      const auto b = ParseSwitch(v);
      if (!b) return fail(name + " must be 0 or 1");
      *flag = *b;
      return 1;
    }
    if (k == "BITSPERPIXEL") {
      const auto b = ParseInt(v);
      if (!b || (*b != 8 && *b != 16 && *b != 24 && *b != 32)) return fail("BitsPerPixel must be 8, 16, 24 or 32");
      d.bitsPerPixel = *b;
      return 1;
    }
    const std::vector<std::string> keys = {"Name",         "File",         "Scheme",           "Size",
                                           "FlatMenus",    "VisualStyles", "GradientCaptions", "HotLightBrush",
                                           "BitsPerPixel"};
    return fail("unknown property '" + name +
                "' in [Style]; expected Name, File, Scheme, Size, FlatMenus, VisualStyles, BitsPerPixel, "
                "GradientCaptions, HotLightBrush" +
                DidYouMean(name, keys));
  }
  if (h.kind == SectionKind::SysColors || h.kind == SectionKind::Metrics) {
    const bool colors = h.kind == SectionKind::SysColors;
    const int limit = colors ? int(COLOR_COUNT) : int(SM_COUNT);
    // The name must be an index below the platform's count, so a symbolic name such as
    // COLOR_WINDOW is refused as well.
    if (!index || *index < 0 || *index >= limit)
      return fail("bad index '" + name + "' in [" + section + "]; expected 0.." + std::to_string(limit - 1));
    if (colors) {
      const auto c = ParseColor(value);
      if (!c) return fail("bad colour '" + Trim(value) + "' for system colour " + name + "; expected RRGGBB");
      d.sysColors[*index] = *c;
    } else {
      const auto v = ParseInt(value);
      if (!v || *v < 0 || *v > 4096) return fail("metric " + name + " must be a whole number from 0 to 4096");
      d.metrics[*index] = *v;
    }
    return 1;
  }
  StyleClass& c = ClassNamed(d, h.info.cls);
  // Creates the section if it does not exist yet. Headers that mean the same section, such as
  // [SPIN.1] and [SPIN.UP], therefore fill the same entry.
  StyleProps& props = c.sections[{h.info.part, h.info.state}];
  // emplace leaves an existing entry alone, so the line of the section's first property is kept.
  st->sectionLines.emplace(std::make_tuple(h.info.cls, h.info.part, h.info.state), st->line);
  std::string why;
  if (!SetProperty(props, name, value, why)) {
    // The section goes before a suggestion: "unknown property 'X' in [S]; did you mean Y?"
    const size_t hint = why.find("; did you mean");
    const std::string where = " in [" + section + "]";
    return fail(hint == std::string::npos ? why + where : why.substr(0, hint) + where + why.substr(hint));
  }
  return 1;
}

// The gradient of a merged section must be complete: two or more colours in
// a row from GradientColor1, their ratios (when given) summing to 255.
bool CheckGradient(const StyleProps& p, std::string& why) {
  // Expects merged properties; a section on its own may take its colours from its part or class.
  // With no fill type set the fill counts as Solid and needs no gradient.
  const StyleFillType fill = p.fillType.value_or(StyleFillType::Solid);
  if (fill == StyleFillType::Solid || fill == StyleFillType::None) return true;
  int colors = 0;
  while (colors < kStyleGradientStops && p.gradientColor[size_t(colors)]) ++colors;
  if (colors < 2) {
    why = "a gradient fill needs GradientColor1 and GradientColor2";
    return false;
  }
  bool anyRatio = false;
  int sum = 0;
  for (int i = 0; i < colors; ++i) {
    // Once one ratio is given, a missing one counts as 0. Two colours with ratios 100 and 155 add
    // up to 255 and pass; with only the 100 the sum is 100 and the section is refused. With no
    // ratios at all nothing is checked.
    anyRatio = anyRatio || p.gradientRatio[size_t(i)].has_value();
    sum += p.gradientRatio[size_t(i)].value_or(0);
  }
  if (anyRatio && sum != 255) {
    why = "GradientRatio1.." + std::to_string(colors) + " sum to " + std::to_string(sum) + ", not 255";
    return false;
  }
  return true;
}

std::string Format(const std::string& path, const StyleMessage& m) {
  return path + (m.line > 0 ? ":" + std::to_string(m.line) : std::string()) + ": " + m.text;
}

}  // namespace

StyleReadResult ReadStyleText(const std::string& text, const std::string& path, bool userFile) {
  StyleReadResult result;
  // libinih works on zero-terminated strings, so a NUL byte would silently cut its line short.
  // This return comes before parsing and leaves the result without headers.
  if (const size_t nul = text.find('\0'); nul != std::string::npos) {
    result.errors.push_back({LineOf(text, nul), "not a text file (holds NUL bytes)"});
    return result;
  }
  ParseState st;
  st.text = &text;
  // The result is 0 for success, the first failed line, or a negative number for a failure that
  // belongs to no line.
  const int inih = ini_parse_stream(ReadLine, &st, Handler, &st);
  if (inih < 0) st.Error(0, "cannot be read");
  // A line libinih refuses that the checks above let pass.
  if (inih > 0 && std::none_of(st.errors.begin(), st.errors.end(), [&](const StyleMessage& m) {
        return m.line == inih;
      }))
    st.Error(inih, "syntax error (expected [Section] or Name = Value)");
  // Sections with a bad name and no properties are refused at their header.
  for (const Header& h : st.headers) {
    // Headers are handed over even when there are errors, so the checker can still warn about
    // sections of a refused file.
    result.headers.push_back(h.info);
    if (h.kind == SectionKind::Invalid && !h.reported) st.Error(h.info.line, h.why);
  }

  StyleData& d = st.data;
  // A Name that was given but refused already has its own error, and a second one saying there is
  // none would mislead. The test looks for the words Handler uses, so changing those messages
  // means changing it too.
  if (d.name.empty() && std::none_of(st.errors.begin(), st.errors.end(), [](const StyleMessage& m) {
        return m.text.find("Name must be") != std::string::npos || m.text.rfind("Name '", 0) == 0;
      })) {
    // Points at the first [Style] header, or stays 0, meaning the whole file, when there is none.
    int styleLine = 0;
    for (const Header& h : st.headers)
      if (h.kind == SectionKind::Style && !styleLine) styleLine = h.info.line;
    st.Error(styleLine, "no Name in a [Style] section");
  }
  // Applies only to users' files, so styles read through LoadStyleFile may carry a built-in name.
  if (userFile && !d.name.empty())
    for (const std::string& builtIn : BuiltInEnvironmentNames())
      if (EqualNoCase(builtIn, d.name))
        st.Error(d.nameLine, "Name '" + d.name + "' is a built-in environment; choose another");

  // Merge each section with its part and class, then check the gradients.
  for (StyleClass& c : d.classes) {
    for (const auto& [key, props] : c.sections) {
      // Works on a copy and always inherits from the unmerged `sections`, so the order of the loop
      // does not affect the result.
      StyleProps merged = props;
      // A state takes from its part first and from the class second, and so the nearer value wins.
      // If [TOOLBAR] and [TOOLBAR.1] both set FillColor, [TOOLBAR.1(2)] without one gets the
      // colour of [TOOLBAR.1].
      if (key.second >= 0) {
        const auto part = c.sections.find({key.first, -1});
        if (part != c.sections.end()) merged.InheritFrom(part->second);
      }
      // The class section has nothing above it to inherit from.
      if (key != std::make_pair(0, -1)) {
        const auto cls = c.sections.find({0, -1});
        if (cls != c.sections.end()) merged.InheritFrom(cls->second);
      }
      // Sections that only give their states defaults need not be complete.
      bool hasStates = false;
      // If [TOOLBAR.1] sets a gradient fill and [TOOLBAR.1(1)] supplies the colours, only the
      // state is checked. Without any state section the part must be complete itself.
      for (const auto& other : c.sections) hasStates |= other.first.first == key.first && other.first.second >= 0;
      std::string why;
      if ((key.second >= 0 || !hasStates) && !CheckGradient(merged, why))
        st.Error(st.sectionLines[{c.name, key.first, key.second}], why);
      c.resolved[key] = merged;
    }
  }
  // Puts the earliest line first, which matters because ParseStyleText and Load report only the
  // first error.
  std::stable_sort(st.errors.begin(), st.errors.end(), [](const StyleMessage& a, const StyleMessage& b) {
    // Errors of the file as a whole come after those of its lines.
    return (a.line == 0 ? INT32_MAX : a.line) < (b.line == 0 ? INT32_MAX : b.line);
  });
  result.errors = std::move(st.errors);
  // From here on a missing style means at least one error, and the callers that take
  // errors.front() depend on that.
  if (!result.errors.empty()) return result;

  // A style named "Plain" that sets none of these gets "Plain.msstyles", scheme "Plain" and size
  // "NormalSize".
  if (d.filePath.empty()) d.filePath = d.name + ".msstyles";
  if (d.colorScheme.empty()) d.colorScheme = d.name;
  if (d.sizeName.empty()) d.sizeName = "NormalSize";
  // The reported style file is a full path beside the INI file.
  std::error_code ec;
  // A relative path is resolved against the current directory, and the error code form is used so
  // that a failure does not throw.
  const std::filesystem::path dir = std::filesystem::absolute(std::filesystem::path(path), ec).parent_path();
  d.filePath = (dir / d.filePath).string();
  d.sourcePath = path;
  // Moves the data out of the parse state, so `d` must not be used after this. The style is const
  // from then on and can be shared freely among readers.
  result.style = std::make_shared<const StyleData>(std::move(d));
  return result;
}

bool ReadStyleFileBytes(const std::string& path, std::string& text, StyleMessage& failure,
                        const std::function<void()>& betweenReads) {
  // Each attempt opens the file anew, so one that was replaced by another under the same name is
  // picked up.
  constexpr int kAttempts = 3;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Non-blocking, so that a FIFO without a writer is refused instead of
    // waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      failure = {0, std::string("cannot open: ") + std::strerror(errno)};
      return false;
    }
    struct stat before {};
    // A folder can be opened for reading, so it has to be recognised here. `before` starts out
    // zeroed, so if fstat itself fails the folder test is false and the message is "is not a
    // regular file".
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
      const bool folder = S_ISDIR(before.st_mode);
      ::close(fd);
      failure = {0, folder ? "is a folder, not a style file" : "is not a regular file"};
      return false;
    }
    // Drops what an earlier attempt read.
    text.clear();
    char buf[65536];
    bool readError = false;
    int readErrno = 0;
    // Going on until the text is longer than the limit lets the test below tell a file of exactly
    // the limit from a larger one. The text can exceed the limit by no more than one buffer.
    while (text.size() <= kMaxStyleFileBytes) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      // A signal interrupted the call before anything was read, so it is simply repeated.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        readError = true;
        // Saved at once because fstat and close may overwrite errno before the message is built.
        readErrno = errno;
        break;
      }
      if (n == 0) break;
      text.append(buf, size_t(n));
      // Lets a caller act after each block that was read, for instance to change the file and so
      // bring about a new attempt.
      if (betweenReads) betweenReads();
    }
    struct stat after {};
    const bool statted = ::fstat(fd, &after) == 0;
    ::close(fd);
    if (readError) {
      failure = {0, std::string("cannot read: ") + std::strerror(readErrno)};
      return false;
    }
    // Too large is final and is not tried again, unlike a change during reading.
    if (text.size() > kMaxStyleFileBytes) {
      failure = {LineOf(text, kMaxStyleFileBytes),
                 "larger than " + std::to_string(kMaxStyleFileBytes) + " bytes (the limit falls on this line)"};
      return false;
    }
    // A file written while it was read is read again, whole.
    if (statted && after.st_size == before.st_size && off_t(text.size()) == after.st_size &&
        after.st_mtim.tv_sec == before.st_mtim.tv_sec && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec)
      return true;
  }
  failure = {0, "changed while being read (" + std::to_string(kAttempts) + " times); read it again once it is saved"};
  return false;
}

StyleReadResult ReadStyleFile(const std::string& path, bool userFile) {
  std::string text;
  StyleMessage failure;
  // A failed read becomes the only error of a result that has neither headers nor a style, so
  // callers handle it like a parse error.
  if (!ReadStyleFileBytes(path, text, failure)) {
    StyleReadResult result;
    result.errors.push_back(failure);
    return result;
  }
  return ReadStyleText(text, path, userFile);
}

std::shared_ptr<const StyleData> ParseStyleText(const std::string& text, const std::string& path,
                                                std::string* error) {
  // Passes false, so built-in names are accepted. `error` may be null and is written only on
  // failure, with the first error in line order.
  StyleReadResult r = ReadStyleText(text, path, false);
  if (!r.style && error) *error = Format(path, r.errors.front());
  return r.style;
}

namespace {

// The two public loaders differ only in `userFile`, that is, in whether the name of a built-in
// environment is refused.
std::shared_ptr<const StyleData> Load(const std::string& path, bool userFile, std::string* error) {
  StyleReadResult r = ReadStyleFile(path, userFile);
  if (!r.style && error) *error = Format(path, r.errors.front());
  return r.style;
}

}  // namespace

std::shared_ptr<const StyleData> LoadStyleFile(const std::string& path, std::string* error) {
  return Load(path, false, error);
}

std::shared_ptr<const StyleData> LoadUserStyleFile(const std::string& path, std::string* error) {
  return Load(path, true, error);
}

std::string ShippedStylesDirectory() {
  std::error_code ec;
  // On Linux this link leads to the running program, so the search does not depend on the current
  // directory or on how the program was started.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::string();
  std::filesystem::path dir = exe.parent_path();
  // Looks in the program's own folder and up to three above it. For /usr/bin/app the second round
  // has `dir` at /usr and tries /usr/share/zvx-theme-explorer/styles. A folder counts only if it
  // holds Blue.ini.
  for (int up = 0; up < 4 && !dir.empty(); ++up) {
    // Beside the program in the build tree, or under share/ when installed.
    for (const std::filesystem::path& candidate : {dir / "styles", dir / "share/zvx-theme-explorer/styles"})
      if (std::filesystem::is_regular_file(candidate / "Blue.ini", ec)) return candidate.string();
    // The root is its own parent, so climbing further would only repeat the same test.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return std::string();
}

}  // namespace zvx
