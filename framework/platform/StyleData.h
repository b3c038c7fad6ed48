// SPDX-License-Identifier: MIT
// A visual style as data: the parsed contents of one style file (an INI file
// with the style schema's class, part, state and property names), its system
// colours and metrics, and each defined part and state with its properties
// already merged from state, part and class. Files are read once, when an
// environment is built; drawing and queries only look values up.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/Canvas.h"
#include "framework/platform/Types.h"

namespace zvx {

struct Environment;

enum class StyleBgType { None, BorderFill };
enum class StyleBorderType { Rect, RoundRect };
enum class StyleFillType { Solid, VertGradient, HorzGradient, None };  // None: border and glyph only
enum class StyleGlyph {
  None, Check, Mixed, Dot, ArrowUp, ArrowDown, Close, Minimize, Maximize, Restore, GripperV, GripperH, SizeGrip,
  LineV, LineH
};

constexpr int kStyleGradientStops = 5;

// Properties of one section; each may be absent (then inherited).
struct StyleProps {
  std::optional<StyleBgType> bgType;
  std::optional<StyleBorderType> borderType;
  std::optional<int> borderSize, cornerWidth, cornerHeight, innerBorderSize;
  std::optional<COLORREF> borderColor, fillColor, textColor, glyphColor, innerBorderColor;
  std::optional<StyleFillType> fillType;
  std::array<std::optional<COLORREF>, kStyleGradientStops> gradientColor;
  std::array<std::optional<int>, kStyleGradientStops> gradientRatio;
  std::optional<std::array<int, 4>> contentMargins, sizingMargins;  // left, top, right, bottom
  std::optional<TSize> trueSize;
  std::optional<StyleGlyph> glyph;

  // Fills every property this one lacks from `base`.
  void InheritFrom(const StyleProps& base);
  bool operator==(const StyleProps& other) const = default;
};

// One class of the style: its sections by (part, state); state -1 is the
// part's own section, (0, -1) the class section. `resolved` holds every
// section merged with its part and class sections.
struct StyleClass {
  std::string name;  // upper case
  std::map<std::pair<int, int>, StyleProps> sections;
  std::map<std::pair<int, int>, StyleProps> resolved;

  // The merged properties of a part in a state: the state's section if the
  // file has one, else the part's (which serves every state), else for part
  // 0 the class section. Null when the style does not define the part.
  const StyleProps* Find(int part, int state) const;
};

struct StyleData {
  std::string name;        // the environment's name ([Style] Name)
  std::string filePath;    // the style file path the platform reports
  std::string colorScheme;
  std::string sizeName;
  bool flatMenus = true;
  // Desktop switches beyond the style ([Style] VisualStyles, BitsPerPixel,
  // GradientCaptions, HotLightBrush); ApplyStyleSettings puts them into an
  // environment.
  bool visualStyles = true;
  int bitsPerPixel = 32;
  bool gradientCaptions = true;
  bool hotLightBrush = true;
  std::string sourcePath;  // the INI file it was read from
  int nameLine = 0;        // the line of [Style] Name
  std::map<int, COLORREF> sysColors;  // index -> colour, only those the file sets
  std::map<int, int> metrics;
  std::vector<StyleClass> classes;

  // The class by name (ASCII case-insensitive); null when the style lacks it.
  const StyleClass* FindClass(const std::string& name) const;
};

// Reads a style file. On failure returns null and sets `error` to one line
// naming the file and, where there is one, the line ("FILE:LINE: ...").
std::shared_ptr<const StyleData> LoadStyleFile(const std::string& path, std::string* error);
// The same from text already in memory (`path` names it in messages and is
// the base of the reported style file path).
std::shared_ptr<const StyleData> ParseStyleText(const std::string& text, const std::string& path,
                                                std::string* error);
// A file the user names: as LoadStyleFile, and a Name that is one of the
// built-in environments' (compared without case) is refused at its line.
std::shared_ptr<const StyleData> LoadUserStyleFile(const std::string& path, std::string* error);

// The names of the environments that are built in, not read from a user's
// file: "Classic", "Blue", "Olive", "Silver", "HighContrast", "WhiteFace",
// "LowColor".
const std::vector<std::string>& BuiltInEnvironmentNames();

// Sets the environment fields that a style's [Style] switches give:
// VisualStyles (0: styles off, and no style file, scheme or size reported),
// BitsPerPixel, GradientCaptions and HotLightBrush.
void ApplyStyleSettings(const std::shared_ptr<const StyleData>& style, Environment& env);

// ---- Reading with every finding (for the style checker) ----

// The largest style file read, in bytes.
constexpr size_t kMaxStyleFileBytes = 1 << 20;

// One finding of a reading; line 0 stands for the file as a whole.
struct StyleMessage {
  StyleMessage() = default;
  StyleMessage(int line, std::string text, std::string hint = {})
      : line(line), text(std::move(text)), hint(std::move(hint)) {}
  int line = 0;
  std::string text;
  std::string hint;  // "; did you mean NAME?" for a misspelt name, for the checker
};

// A section header as written.
struct StyleSectionHeader {
  int line = 0;
  std::string text;       // between the brackets, trimmed
  bool hasProperties = false;
  bool valid = false;  // a known section with a well-formed name
  // For a valid class section: its class, part and state.
  std::string cls;
  int part = 0, state = -1;
};

struct StyleReadResult {
  std::shared_ptr<const StyleData> style;  // null when there is any error
  std::vector<StyleMessage> errors;        // every error found, in line order
  std::vector<StyleSectionHeader> headers;
};

// Reads text or a file as LoadStyleFile does, keeping every error instead of
// the first (`userFile`: refuse the built-in names, as LoadUserStyleFile).
StyleReadResult ReadStyleText(const std::string& text, const std::string& path, bool userFile);
StyleReadResult ReadStyleFile(const std::string& path, bool userFile);

// Reads a regular file whole into `text`, at most kMaxStyleFileBytes, from
// one open descriptor (a file replaced meanwhile is read as it was). A file
// whose size or time changes while it is read is read again, up to three
// times. On failure `failure` says why (with the line where the size limit
// falls). `betweenReads` runs after each chunk (tests change the file there).
bool ReadStyleFileBytes(const std::string& path, std::string& text, StyleMessage& failure,
                        const std::function<void()>& betweenReads = {});

// The known name nearest to `name` (without regard to case) when it is close
// enough to be a misspelling; empty otherwise.
std::string NearestName(const std::string& name, const std::vector<std::string>& known);

// The folder of the shipped style files: "styles" beside the running program
// or up to three folders above it (the build tree); empty when none is found.
std::string ShippedStylesDirectory();

// The schema's part and state numbers by name for a class ("TOOLBAR",
// "BUTTON", ...), for parsing and for the part sheet's labels.
struct StylePartInfo {
  int part;
  const char* name;
  std::vector<std::pair<int, const char*>> states;  // empty: the part has no states (state 0)
};
const std::vector<StylePartInfo>& StyleSchemaParts(const std::string& className);
// Every class the schema knows, in the order the part sheet lists them.
const std::vector<std::string>& StyleSchemaClasses();
// A section's name as files write it: "TOOLBAR" (part 0, no state),
// "TOOLBAR.BUTTON", "TOOLBAR.BUTTON(HOT)"; numbers where the schema has no name.
std::string StyleSectionName(const std::string& cls, int part, int state = -1);

}  // namespace zvx
