// Style files: parsed with libinih, checked strictly (every error names the
// file and line), then each section merged with its part and class so that
// drawing never walks the inheritance chain.
#include "framework/platform/StyleData.h"

#include <ini.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <numeric>

#include "framework/platform/Environment.h"

namespace zvx {
namespace {

constexpr size_t kMaxFileBytes = 1 << 20;
constexpr int kMaxPart = 99;
constexpr int kMaxState = 99;
// libinih's line buffer; a longer line would be split, so it is refused.
constexpr size_t kMaxLineChars = INI_MAX_LINE - 2;

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

bool EqualNoCase(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  const size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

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
  static const std::vector<std::string> classes = {"TOOLBAR", "BUTTON", "COMBOBOX", "SPIN", "REBAR",
                                                   "STATUS",  "WINDOW", "SCROLLBAR", "EXPLORERBAR"};
  return classes;
}

const std::vector<StylePartInfo>& StyleSchemaParts(const std::string& className) {
  using States = std::vector<std::pair<int, const char*>>;
  static const States toolbar = {{1, "NORMAL"}, {2, "HOT"}, {3, "PRESSED"},
                                 {4, "DISABLED"}, {5, "CHECKED"}, {6, "HOTCHECKED"}};
  static const States button4 = {{1, "NORMAL"}, {2, "HOT"}, {3, "PRESSED"}, {4, "DISABLED"}};
  static const States push = {{1, "NORMAL"}, {2, "HOT"}, {3, "PRESSED"}, {4, "DISABLED"}, {5, "DEFAULTED"}};
  static const States radio = {{1, "UNCHECKEDNORMAL"}, {2, "UNCHECKEDHOT"}, {3, "UNCHECKEDPRESSED"},
                               {4, "UNCHECKEDDISABLED"}, {5, "CHECKEDNORMAL"}, {6, "CHECKEDHOT"},
                               {7, "CHECKEDPRESSED"}, {8, "CHECKEDDISABLED"}};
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

// ---- Inheritance -----------------------------------------------------------------------------

void StyleProps::InheritFrom(const StyleProps& base) {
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
  for (int i = 0; i < kStyleGradientStops; ++i) {
    take(gradientColor[size_t(i)], base.gradientColor[size_t(i)]);
    take(gradientRatio[size_t(i)], base.gradientRatio[size_t(i)]);
  }
  take(contentMargins, base.contentMargins);
  take(sizingMargins, base.sizingMargins);
  take(trueSize, base.trueSize);
  take(glyph, base.glyph);
}

const StyleProps* StyleClass::Find(int part, int state) const {
  auto it = resolved.find({part, state});
  if (it == resolved.end()) it = resolved.find({part, -1});
  return it == resolved.end() ? nullptr : &it->second;
}

const StyleClass* StyleData::FindClass(const std::string& className) const {
  for (const StyleClass& c : classes)
    if (EqualNoCase(c.name, className)) return &c;
  return nullptr;
}

// ---- Parsing ---------------------------------------------------------------------------------

namespace {

struct ParseState {
  std::string text;
  size_t pos = 0;
  int line = 0;  // the line libinih is working on
  int longLine = 0;

  StyleData data;
  std::string error;  // the first handler error
  int errorLine = 0;
  // The current section, by its header text.
  std::string sectionHeader;
  std::map<std::string, int> sectionLine;                  // header -> first line
  std::map<std::pair<std::string, std::string>, int> seen;  // (header, property) -> line
  std::map<std::tuple<std::string, int, int>, int> sectionLines;  // (class, part, state) -> line
};

// libinih's reader: one line of the in-memory text at a time, counted.
char* ReadLine(char* str, int num, void* stream) {
  auto* st = static_cast<ParseState*>(stream);
  if (st->pos >= st->text.size()) return nullptr;
  size_t end = st->text.find('\n', st->pos);
  const bool lastLine = end == std::string::npos;
  if (lastLine) end = st->text.size();
  ++st->line;
  size_t len = end - st->pos;
  if (len > kMaxLineChars || len + 2 > size_t(num)) {
    if (!st->longLine) st->longLine = st->line;
    len = 0;  // the line is dropped; the error is reported after parsing
  }
  std::memcpy(str, st->text.data() + st->pos, len);
  str[len] = '\n';
  str[len + 1] = '\0';
  st->pos = lastLine ? st->text.size() : end + 1;
  return str;
}

std::optional<COLORREF> ParseColor(const std::string& text) {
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
  if (out.size() != count) {
    why = "expected " + std::to_string(count) + " whole numbers separated by commas";
    return false;
  }
  return true;
}

template <typename E>
std::optional<E> ParseEnum(const std::string& text, std::initializer_list<std::pair<const char*, E>> names) {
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
  const std::string key = Upper(name);
  auto color = [&](std::optional<COLORREF>& slot) {
    slot = ParseColor(value);
    if (!slot) why = "bad colour '" + Trim(value) + "' for " + name + "; expected RRGGBB (6 hex digits)";
    return slot.has_value();
  };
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
  auto choice = [&](auto& slot, auto names, std::initializer_list<const char*> list) {
    slot = ParseEnum(value, names);
    if (!slot) why = "bad value '" + Trim(value) + "' for " + name + "; expected one of " + EnumList(list);
    return slot.has_value();
  };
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
  for (int i = 1; i <= kStyleGradientStops; ++i) {
    if (key == "GRADIENTCOLOR" + std::to_string(i)) return color(p.gradientColor[size_t(i - 1)]);
    if (key == "GRADIENTRATIO" + std::to_string(i)) return number(p.gradientRatio[size_t(i - 1)], 0, 255);
  }
  why = "unknown property '" + name + "'";
  return false;
}

// A part or state given by number or by the schema's name.
std::optional<int> PartOrState(const std::string& text, int max,
                               const std::vector<std::pair<int, const char*>>& names) {
  if (const auto v = ParseInt(text)) return *v >= 0 && *v <= max ? v : std::nullopt;
  const std::string s = Upper(Trim(text));
  for (const auto& [n, name] : names)
    if (s == name) return n;
  return std::nullopt;
}

// Parses "[CLASS]", "[CLASS.PART]" or "[CLASS.PART(STATE)]".
bool ParseSectionName(const std::string& section, std::string& cls, int& part, int& state, std::string& why) {
  std::string rest = Trim(section);
  std::string stateText;
  const size_t open = rest.find('(');
  if (open != std::string::npos) {
    if (rest.back() != ')') {
      why = "section [" + section + "] lacks the closing ')'";
      return false;
    }
    stateText = rest.substr(open + 1, rest.size() - open - 2);
    rest = Trim(rest.substr(0, open));
  }
  const size_t dot = rest.find('.');
  cls = Upper(Trim(rest.substr(0, dot)));
  const auto& classes = StyleSchemaClasses();
  if (std::find(classes.begin(), classes.end(), cls) == classes.end()) {
    why = "unknown section [" + section + "]; expected Style, SysColors, Metrics or a class (" +
          [&] {
            std::string s;
            for (const auto& c : classes) s += (s.empty() ? "" : ", ") + c;
            return s;
          }() +
          ") with an optional .PART and (STATE)";
    return false;
  }
  const auto& parts = StyleSchemaParts(cls);
  part = 0;
  state = -1;
  const StylePartInfo* info = nullptr;
  if (dot != std::string::npos) {
    std::vector<std::pair<int, const char*>> partNames;
    for (const auto& p : parts) partNames.push_back({p.part, p.name});
    const auto p = PartOrState(rest.substr(dot + 1), kMaxPart, partNames);
    if (!p) {
      why = "unknown part '" + Trim(rest.substr(dot + 1)) + "' of " + cls + " (a schema name or 0.." +
            std::to_string(kMaxPart) + ")";
      return false;
    }
    part = *p;
    for (const auto& pi : parts)
      if (pi.part == part) info = &pi;
  } else if (open != std::string::npos) {
    why = "section [" + section + "] has a state but no part";
    return false;
  }
  if (open != std::string::npos) {
    const auto s = PartOrState(stateText, kMaxState, info ? info->states : std::vector<std::pair<int, const char*>>{});
    if (!s) {
      why = "unknown state '" + Trim(stateText) + "' of " + cls + " part " + std::to_string(part) +
            " (a schema name or 0.." + std::to_string(kMaxState) + ")";
      return false;
    }
    state = *s;
  }
  return true;
}

StyleClass& ClassNamed(StyleData& data, const std::string& name) {
  for (StyleClass& c : data.classes)
    if (c.name == name) return c;
  data.classes.push_back(StyleClass{name, {}, {}});
  return data.classes.back();
}

int Handler(void* user, const char* sectionC, const char* nameC, const char* valueC) {
  auto* st = static_cast<ParseState*>(user);
  const std::string section = sectionC, name = Trim(nameC), value = valueC;
  auto fail = [&](const std::string& why) {
    if (st->error.empty()) {
      st->error = why;
      st->errorLine = st->line;
    }
    return 0;
  };
  if (!st->sectionLine.count(section)) st->sectionLine[section] = st->line;
  const std::string upperSection = Upper(Trim(section));
  if (section.empty()) return fail("property '" + name + "' outside any section");
  const auto key = std::make_pair(upperSection, Upper(name));
  if (st->seen.count(key))
    return fail("property '" + name + "' repeated in [" + section + "] (first on line " +
                std::to_string(st->seen[key]) + ")");
  st->seen[key] = st->line;

  StyleData& d = st->data;
  if (upperSection == "STYLE") {
    const std::string k = Upper(name), v = Trim(value);
    if (k == "NAME" || k == "FILE" || k == "SCHEME" || k == "SIZE") {
      if (v.empty() || v.size() > 64) return fail(name + " must be 1 to 64 characters");
      for (char c : v)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
              (c == ' ' && k != "NAME")))
          return fail(name + " '" + v + "' may hold only letters, digits, '_', '-' and '.'");
      if (k == "NAME") d.name = v;
      if (k == "FILE") d.filePath = v;
      if (k == "SCHEME") d.colorScheme = v;
      if (k == "SIZE") d.sizeName = v;
      return 1;
    }
    if (k == "FLATMENUS") {
      const auto b = ParseInt(v);
      if (!b || (*b != 0 && *b != 1)) return fail("FlatMenus must be 0 or 1");
      d.flatMenus = *b == 1;
      return 1;
    }
    return fail("unknown property '" + name + "' in [Style]; expected Name, File, Scheme, Size, FlatMenus");
  }
  if (upperSection == "SYSCOLORS" || upperSection == "METRICS") {
    const bool colors = upperSection == "SYSCOLORS";
    const int limit = colors ? int(COLOR_COUNT) : int(SM_COUNT);
    const auto index = ParseInt(name);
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
  std::string cls, why;
  int part = 0, state = -1;
  if (!ParseSectionName(section, cls, part, state, why)) return fail(why);
  StyleClass& c = ClassNamed(d, cls);
  StyleProps& props = c.sections[{part, state}];
  st->sectionLines.emplace(std::make_tuple(cls, part, state), st->line);
  if (!SetProperty(props, name, value, why)) return fail(why + " in [" + section + "]");
  return 1;
}

// The gradient of a merged section must be complete: two or more colours in
// a row from GradientColor1, their ratios (when given) summing to 255.
bool CheckGradient(const StyleProps& p, std::string& why) {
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
    anyRatio = anyRatio || p.gradientRatio[size_t(i)].has_value();
    sum += p.gradientRatio[size_t(i)].value_or(0);
  }
  if (anyRatio && sum != 255) {
    why = "GradientRatio1.." + std::to_string(colors) + " sum to " + std::to_string(sum) + ", not 255";
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<const StyleData> ParseStyleText(const std::string& text, const std::string& path,
                                                std::string* error) {
  auto failWith = [&](int line, const std::string& why) -> std::shared_ptr<const StyleData> {
    if (error) *error = path + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + why;
    return nullptr;
  };
  if (text.find('\0') != std::string::npos) return failWith(0, "not a text file (holds NUL bytes)");
  ParseState st;
  st.text = text;
  const int result = ini_parse_stream(ReadLine, &st, Handler, &st);
  // The earliest error wins: a long line, a syntax error, or a bad entry.
  int line = 0;
  std::string why;
  if (st.longLine) {
    line = st.longLine;
    why = "line longer than " + std::to_string(kMaxLineChars) + " characters";
  }
  if (result > 0 && (line == 0 || result < line)) {
    line = result;
    why = result == st.errorLine ? st.error : "syntax error (expected [Section] or Name = Value)";
  }
  if (!st.error.empty() && (line == 0 || st.errorLine < line)) {
    line = st.errorLine;
    why = st.error;
  }
  if (result < 0) return failWith(0, "cannot be read");
  if (line > 0) return failWith(line, why);

  StyleData& d = st.data;
  if (d.name.empty()) return failWith(0, "no Name in a [Style] section");
  // Merge each section with its part and class, then check the gradients.
  for (StyleClass& c : d.classes) {
    for (const auto& [key, props] : c.sections) {
      StyleProps merged = props;
      if (key.second >= 0) {
        const auto part = c.sections.find({key.first, -1});
        if (part != c.sections.end()) merged.InheritFrom(part->second);
      }
      if (key != std::make_pair(0, -1)) {
        const auto cls = c.sections.find({0, -1});
        if (cls != c.sections.end()) merged.InheritFrom(cls->second);
      }
      // Sections that only give their states defaults need not be complete.
      bool hasStates = false;
      for (const auto& other : c.sections) hasStates |= other.first.first == key.first && other.first.second >= 0;
      if ((key.second >= 0 || !hasStates) && !CheckGradient(merged, why))
        return failWith(st.sectionLines[{c.name, key.first, key.second}], why);
      c.resolved[key] = merged;
    }
  }
  if (d.filePath.empty()) d.filePath = d.name + ".msstyles";
  if (d.colorScheme.empty()) d.colorScheme = d.name;
  if (d.sizeName.empty()) d.sizeName = "NormalSize";
  // The reported style file is a full path beside the INI file.
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::absolute(std::filesystem::path(path), ec).parent_path();
  d.filePath = (dir / d.filePath).string();
  d.sourcePath = path;
  return std::make_shared<const StyleData>(std::move(d));
}

std::shared_ptr<const StyleData> LoadStyleFile(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<const StyleData> {
    if (error) *error = path + ": " + why;
    return nullptr;
  };
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return fail("is a folder, not a style file");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return fail(std::string("cannot open: ") + std::strerror(errno));
  std::string text;
  char buf[65536];
  size_t n = 0;
  bool tooLarge = false;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    text.append(buf, n);
    if (text.size() > kMaxFileBytes) {
      tooLarge = true;
      break;
    }
  }
  const bool readError = std::ferror(f) != 0;
  const int readErrno = errno;
  std::fclose(f);
  if (readError) return fail(std::string("cannot read: ") + std::strerror(readErrno));
  if (tooLarge) return fail("larger than " + std::to_string(kMaxFileBytes) + " bytes");
  return ParseStyleText(text, path, error);
}

std::string ShippedStylesDirectory() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::string();
  std::filesystem::path dir = exe.parent_path();
  for (int up = 0; up < 4 && !dir.empty(); ++up) {
    // Beside the program in the build tree, or under share/ when installed.
    for (const std::filesystem::path& candidate : {dir / "styles", dir / "share/zvx-theme-explorer/styles"})
      if (std::filesystem::is_regular_file(candidate / "Blue.ini", ec)) return candidate.string();
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return std::string();
}

}  // namespace zvx
