// SPDX-License-Identifier: MIT
// Style files written from environments. The text is checked by reading it
// back before it is handed out, so a written file always loads.
#include "framework/platform/StyleExport.h"

#include <cctype>
#include <cstdio>
#include <sstream>

#include "framework/platform/OutputFile.h"
#include "framework/platform/StyleCheck.h"
#include "framework/platform/StyleData.h"

namespace zvx {
namespace {

// Turns an environment, alone or with desktop overrides laid over it, into the text of an INI
// style file and puts that on disk. Both public writers end in WriteText, which gets the text from
// StyleFileText and opens the output only once that text exists. WriteDesktopFile first looks up
// the base environment, checks the overrides and merges them with WithOverrides. An empty string
// from StyleFileText means failure throughout, with the reason in the optional error string. No
// state is shared between calls.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

// The mask limits the value to six digits, so with the terminator at most 7 of the 8 bytes are
// used. Leading zeros are kept: a pixel value of FF is written as 0000FF.
std::string Hex(COLORREF c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06X", unsigned(ColorRefToPixel(c) & 0xFFFFFF));
  return buf;
}

// The name stands on a line of its own in the file, so spaces, line breaks and INI punctuation are
// refused. The cast is needed because isalnum is undefined for negative char values.
bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

// The file-name part of a reported style file path.
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // A path ending in a slash gives an empty string, which ValidValue refuses, so no File line is
  // written for it.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A [Style] value ('File', 'Scheme', 'Size') as the reader accepts it.
bool ValidValue(const std::string& v) {
  if (v.empty() || v.size() > 64) return false;
  for (char c : v)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' ')) return false;
  // Spaces are allowed inside but not at either end. front and back may be called here because the
  // empty string has already been turned away.
  return v.front() != ' ' && v.back() != ' ';
}

// Writes only the properties that are set. An absent one must stay absent in the file, since that
// is what makes it inherit from the part or class section.
void WriteProps(std::ostream& out, const StyleProps& p) {
  auto line = [&](const char* key, const std::string& value) { out << key << " = " << value << '\n'; };
  if (p.bgType) line("BgType", *p.bgType == StyleBgType::None ? "None" : "BorderFill");
  if (p.borderType) line("BorderType", *p.borderType == StyleBorderType::Rect ? "Rect" : "RoundRect");
  if (p.cornerWidth) line("RoundCornerWidth", std::to_string(*p.cornerWidth));
  if (p.cornerHeight) line("RoundCornerHeight", std::to_string(*p.cornerHeight));
  if (p.borderSize) line("BorderSize", std::to_string(*p.borderSize));
  if (p.borderColor) line("BorderColor", Hex(*p.borderColor));
  if (p.innerBorderSize) line("InnerBorderSize", std::to_string(*p.innerBorderSize));
  if (p.innerBorderColor) line("InnerBorderColor", Hex(*p.innerBorderColor));
  if (p.fillType)
    line("FillType", *p.fillType == StyleFillType::Solid          ? "Solid"
                     : *p.fillType == StyleFillType::VertGradient ? "VertGradient"
                     : *p.fillType == StyleFillType::HorzGradient ? "HorzGradient"
                                                                  : "None");
  if (p.fillColor) line("FillColor", Hex(*p.fillColor));
  // The array counts from 0 and the keys from 1, so gradientColor[0] becomes GradientColor1. Stops
  // may have gaps; each is tested by itself. The temporary key string lives until the call to line
  // returns, so passing its c_str is fine.
  for (int i = 0; i < kStyleGradientStops; ++i)
    if (p.gradientColor[size_t(i)])
      line(("GradientColor" + std::to_string(i + 1)).c_str(), Hex(*p.gradientColor[size_t(i)]));
  for (int i = 0; i < kStyleGradientStops; ++i)
    if (p.gradientRatio[size_t(i)])
      line(("GradientRatio" + std::to_string(i + 1)).c_str(), std::to_string(*p.gradientRatio[size_t(i)]));
  if (p.textColor) line("TextColor", Hex(*p.textColor));
  auto four = [](const std::array<int, 4>& m) {
    return std::to_string(m[0]) + ", " + std::to_string(m[1]) + ", " + std::to_string(m[2]) + ", " +
           std::to_string(m[3]);
  };
  if (p.contentMargins) line("ContentMargins", four(*p.contentMargins));
  if (p.sizingMargins) line("SizingMargins", four(*p.sizingMargins));
  if (p.trueSize) line("TrueSize", std::to_string(p.trueSize->cx) + ", " + std::to_string(p.trueSize->cy));
  if (p.glyph) line("Glyph", StyleGlyphName(*p.glyph));
  if (p.glyphColor) line("GlyphColor", Hex(*p.glyphColor));
}

}  // namespace

// Works on its own copy of the base, so the caller's environment stays as it was. Colour indexes
// out of range are skipped silently here; WriteDesktopFile rejects them beforehand with a message.
Environment WithOverrides(Environment base, const DesktopOverrides& overrides) {
  for (const auto& [index, color] : overrides.sysColors)
    if (index >= 0 && index < COLOR_COUNT) base.sysColors[size_t(index)] = color;
  if (overrides.flatMenus) base.flatMenus = *overrides.flatMenus;
  if (overrides.gradientCaptions) base.gradientCaptions = *overrides.gradientCaptions;
  if (overrides.bitsPerPixel) base.bitsPerPixel = *overrides.bitsPerPixel;
  // Acts only on a real change of the switch. Turning styles on needs a loaded style to take the
  // reported file, scheme and size from; without one the environment stays as it is. Turning them
  // off clears the reported strings but keeps base.style, from which StyleFileText still writes
  // names and sections.
  if (overrides.visualStyles && *overrides.visualStyles != base.visualStyles) {
    if (*overrides.visualStyles && base.style) {
      base.visualStyles = true;
      base.visualStyleFile = base.style->filePath;
      base.visualStyleColorScheme = base.style->colorScheme;
      base.visualStyleSize = base.style->sizeName;
    } else if (!*overrides.visualStyles) {
      base.visualStyles = false;
      base.visualStyleFile.clear();
      base.visualStyleColorScheme.clear();
      base.visualStyleSize.clear();
    }
  }
  return base;
}

// A user's file may not carry a built-in name, so such a name gets a suffix. The comparison
// ignores case and the built-in spelling wins: an environment called "blue" is exported as
// "BlueCopy".
std::string ExportedStyleName(const Environment& env) {
  for (const std::string& builtIn : BuiltInEnvironmentNames())
    if (Upper(builtIn) == Upper(env.name)) return builtIn + "Copy";
  return env.name;
}

std::string StyleFileText(const Environment& env, const std::string& nameIn, const std::string& comment,
                          std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::string();
  };
  // A name given by the caller is used as it is, without the built-in check of ExportedStyleName.
  // Either way it must pass ValidName.
  const std::string name = nameIn.empty() ? ExportedStyleName(env) : nameIn;
  if (!ValidName(name))
    return fail("Name '" + name + "' must be 1 to 64 letters, digits, '_', '-' or '.'");
  if (env.planes != 1) return fail("a screen of " + std::to_string(env.planes) + " colour planes cannot be written");

  std::ostringstream out;
  std::istringstream lines(comment);
  // Each line of the comment gets its own "; ", so a comment with line breaks cannot spill into
  // the file as keys or sections.
  for (std::string l; std::getline(lines, l);) out << "; " << l << '\n';
  if (!comment.empty()) out << '\n';

  // The yardstick for the colours and metrics below: only entries that differ from Classic are
  // written.
  const Environment classic = Environment::Classic();
  out << "[Style]\nName = " << name << '\n';
  // What the platform reports while styles are on; with them off the style's
  // own names are kept for switching them back on.
  const std::string file = env.visualStyles ? BaseName(env.visualStyleFile)
                           : env.style      ? BaseName(env.style->filePath)
                                            : std::string();
  const std::string scheme = env.visualStyles ? env.visualStyleColorScheme
                             : env.style      ? env.style->colorScheme
                                              : std::string();
  const std::string size = env.visualStyles ? env.visualStyleSize : env.style ? env.style->sizeName : std::string();
  // Unlike a bad name, an unsuitable or empty value here does not stop the export; its line is
  // just left out.
  if (ValidValue(file)) out << "File = " << file << '\n';
  if (ValidValue(scheme)) out << "Scheme = " << scheme << '\n';
  if (ValidValue(size)) out << "Size = " << size << '\n';
  out << "FlatMenus = " << (env.flatMenus ? 1 : 0) << '\n';
  // This switch and the three after it are written only when they differ from the defaults in
  // StyleData: styles on, 32 bits, gradient captions and hot-light brush on.
  if (!env.visualStyles) out << "VisualStyles = 0\n";
  if (env.bitsPerPixel != 32) out << "BitsPerPixel = " << env.bitsPerPixel << '\n';
  if (!env.gradientCaptions) out << "GradientCaptions = 0\n";
  if (!env.hotLightBrush) out << "HotLightBrush = 0\n";

  std::string colors, metrics;
  for (int i = 0; i < COLOR_COUNT; ++i)
    if (env.sysColors[size_t(i)] != classic.sysColors[size_t(i)])
      colors += std::to_string(i) + " = " + Hex(env.sysColors[size_t(i)]) + '\n';
  for (int i = 0; i < SM_COUNT; ++i)
    if (env.metrics[size_t(i)] != classic.metrics[size_t(i)]) {
      // The range matters only for metrics that differ from Classic. 0 and 4096 pass, while -1 or
      // 4097 fails the whole export rather than being clamped.
      if (env.metrics[size_t(i)] < 0 || env.metrics[size_t(i)] > 4096)
        return fail("metric " + std::to_string(i) + " is " + std::to_string(env.metrics[size_t(i)]) +
                    ", outside the 0..4096 a file can hold");
      metrics += std::to_string(i) + " = " + std::to_string(env.metrics[size_t(i)]) + '\n';
    }
  if (!colors.empty()) out << "\n; System colours that differ from Classic (index = RRGGBB).\n[SysColors]\n" << colors;
  if (!metrics.empty()) out << "\n; System metrics that differ from Classic.\n[Metrics]\n" << metrics;

  // The style is written even when visual styles are off. It takes the sections as read, not the
  // resolved ones, which would copy inherited values into every state.
  if (env.style)
    for (const StyleClass& c : env.style->classes)
      for (const auto& [key, props] : c.sections) {
        // The map sorts by part, then state, and a section without a state has -1. So the class
        // section (0, -1) comes before its parts, and each part's own section before its states.
        out << "\n[" << StyleSectionName(c.name, key.first, key.second) << "]\n";
        WriteProps(out, props);
      }

  // The text must load; a failure here is a fault of this writer.
  std::string text = out.str();
  std::string why;
  // Nothing is read from disk here; the made-up file name only serves to label messages from the
  // parser.
  if (!ParseStyleText(text, name + ".ini", &why)) return fail("the written style does not load: " + why);
  return text;
}

namespace {

bool WriteText(const Environment& env, const std::string& path, const std::string& name, const std::string& comment,
               std::string* error) {
  const std::string text = StyleFileText(env, name, comment, error);
  // The error is already set by StyleFileText. Returning before Open means an environment that
  // cannot be written leaves the path untouched.
  if (text.empty()) return false;
  OutputFile out;
  // The steps run in this order and stop at the first failure, whose message is then taken from
  // the output object.
  if (!out.Open(path) || !out.Write(text.data(), text.size()) || !out.Commit()) {
    if (error) *error = out.Error();
    return false;
  }
  return true;
}

}  // namespace

bool WriteStyleFile(const Environment& env, const std::string& path, const std::string& name,
                    std::string* error) {
  return WriteText(env, path, name, "Desktop " + env.name + ", written by the ZVX Theme Explorer.", error);
}

bool WriteDesktopFile(const std::string& baseName, const DesktopOverrides& overrides, const std::string& path,
                      const std::string& name, std::string* error) {
  Environment base;
  if (!Environment::ByName(baseName, base, error)) return false;
  std::string changes;
  for (const auto& [index, color] : overrides.sysColors) {
    // Refusing the index here keeps the file's comment honest: WithOverrides would drop the
    // colour, yet the list of changes would still name it.
    if (index < 0 || index >= COLOR_COUNT) {
      if (error) *error = "system colour index " + std::to_string(index) + " is outside 0.." + std::to_string(COLOR_COUNT - 1);
      return false;
    }
    // The inner parentheses build a std::string first; the separator is a plain character pointer
    // and could not be added to a literal. Two colours give "system colour 1 = FF0000, system
    // colour 2 = 00FF00".
    changes += (changes.empty() ? "" : ", ") + ("system colour " + std::to_string(index) + " = " + Hex(color));
  }
  auto flag = [&](const char* key, const std::optional<bool>& v) {
    // An override that is not set leaves no trace; one set to false is listed as 0.
    if (v) changes += (changes.empty() ? "" : ", ") + (std::string(key) + " = " + (*v ? "1" : "0"));
  };
  flag("FlatMenus", overrides.flatMenus);
  flag("GradientCaptions", overrides.gradientCaptions);
  flag("VisualStyles", overrides.visualStyles);
  if (overrides.bitsPerPixel) {
    const int bpp = *overrides.bitsPerPixel;
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
      if (error) *error = "BitsPerPixel " + std::to_string(bpp) + " is not 8, 16, 24 or 32";
      return false;
    }
    changes += (changes.empty() ? "" : ", ") + ("BitsPerPixel = " + std::to_string(bpp));
  }
  // The line break makes this a comment of two lines, and StyleFileText marks each of them. The
  // list names the overrides asked for, even where one equals the base value.
  const std::string comment = "Desktop " + base.name + (changes.empty() ? std::string(" unchanged") : " with " + changes) +
                              ",\nwritten by the ZVX Theme Explorer.";
  return WriteText(WithOverrides(base, overrides), path, name, comment, error);
}

}  // namespace zvx
