// SPDX-License-Identifier: MIT
#include "framework/platform/Environment.h"

#include "framework/platform/StyleData.h"

namespace zvx {
namespace {

// Converts ASCII letters only; other bytes pass through unchanged, so name lookup ignores case for
// A to Z but not for accented letters.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

const std::vector<std::string>& BuiltInNames() { return BuiltInEnvironmentNames(); }

// Environments loaded from style files, in loading order.
std::vector<std::shared_ptr<const StyleData>>& Loaded() {
  // One list serves the whole process, while Current() and Listener() are per thread: a loaded
  // style can be found from another thread, but switching affects only the calling one.
  static std::vector<std::shared_ptr<const StyleData>> loaded;
  return loaded;
}

constexpr COLORREF Hex(uint32_t rrggbb) { return PixelToColorRef(rrggbb); }

Environment& Current() {
  static thread_local Environment env = Environment::Classic();
  return env;
}

EnvListener& Listener() {
  static thread_local EnvListener listener;
  return listener;
}

}  // namespace

Environment Environment::Classic() {
  Environment e;
  e.name = "Classic";
  // Position is the COLOR_ index, so entries must stay in index order. An entry left out at the
  // end would become 0, which is black.
  const uint32_t table[COLOR_COUNT] = {
      0xD4D0C8, 0x3A6EA5, 0x0A246A, 0x808080, 0xD4D0C8, 0xFFFFFF, 0x000000, 0x000000,
      0x000000, 0xFFFFFF, 0xD4D0C8, 0xD4D0C8, 0x808080, 0x0A246A, 0xFFFFFF, 0xD4D0C8,
      0x808080, 0x808080, 0x000000, 0xD4D0C8, 0xFFFFFF, 0x404040, 0xD4D0C8, 0x000000,
      0xFFFFE1, 0xB5B5B5, 0x000080, 0xA6CAF0, 0xC0C0C0, 0x0A246A, 0xD4D0C8};
  for (int i = 0; i < COLOR_COUNT; ++i) e.sysColors[size_t(i)] = Hex(table[i]);
  // Metrics not set below read as 0.
  e.metrics.fill(0);
  e.metrics[SM_CXSCREEN] = 1024;
  e.metrics[SM_CYSCREEN] = 768;
  e.metrics[SM_CXDLGFRAME] = e.metrics[SM_CYDLGFRAME] = 3;
  e.metrics[SM_CXFRAME] = e.metrics[SM_CYFRAME] = 4;
  e.metrics[SM_CYSMCAPTION] = 16;
  e.metrics[SM_CXMENUCHECK] = e.metrics[SM_CYMENUCHECK] = 13;
  return e;
}

std::vector<std::string> Environment::Names() {
  std::vector<std::string> names = BuiltInNames();
  for (const auto& s : Loaded()) names.push_back(s->name);
  return names;
}

// Lays the style over Classic, so any colour or metric the style doesn't list keeps its Classic
// value. A null style yields plain Classic.
Environment Environment::FromStyle(std::shared_ptr<const StyleData> style) {
  Environment e = Classic();
  if (!style) return e;
  e.name = style->name;
  for (const auto& [i, c] : style->sysColors) e.sysColors[size_t(i)] = c;
  for (const auto& [i, v] : style->metrics) e.metrics[size_t(i)] = v;
  e.flatMenus = style->flatMenus;
  e.visualStyles = true;
  e.visualStyleFile = style->filePath;
  e.visualStyleColorScheme = style->colorScheme;
  e.visualStyleSize = style->sizeName;
  // The move empties the parameter, so it follows the last read through it; the next call has to
  // use e.style.
  e.style = std::move(style);
  // Runs last, once the style's colours and metrics are already in e.
  ApplyStyleSettings(e.style, e);
  return e;
}

// Built-in names are tested before loaded ones, so they win a clash. On failure out is left
// untouched, and error is written only if given.
bool Environment::ByName(const std::string& name, Environment& out, std::string* error) {
  const std::string key = Upper(name);
  if (key == "CLASSIC") {
    out = Classic();
    return true;
  }
  if (key == "WHITEFACE") {
    out = Classic();
    out.name = "WhiteFace";
    out.sysColors[COLOR_BTNFACE] = Hex(0xFFFFFF);
    return true;
  }
  if (key == "LOWCOLOR") {
    out = Classic();
    out.name = "LowColor";
    out.bitsPerPixel = 8;
    return true;
  }
  if (key == "HIGHCONTRAST") {
    out = Classic();
    out.name = "HighContrast";
    const uint32_t table[COLOR_COUNT] = {
        0x000000, 0x000000, 0x800080, 0x008000, 0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF,
        0xFFFFFF, 0xFFFFFF, 0xFFFF00, 0x008000, 0x000000, 0x800080, 0xFFFFFF, 0x000000,
        0x808080, 0x00FF00, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0xFFFFFF,
        0x000000, 0xB5B5B5, 0x00FFFF, 0x800080, 0x008000, 0x800080, 0x000000};
    for (int i = 0; i < COLOR_COUNT; ++i) out.sysColors[size_t(i)] = Hex(table[i]);
    return true;
  }
  if (key == "BLUE" || key == "OLIVE" || key == "SILVER") {
    // Restores the exact file name spelling from any input case: "SILVER" and "silver" both give
    // Silver.ini, which matters on case-sensitive file systems.
    const std::string canonical = key == "BLUE" ? "Blue" : key == "OLIVE" ? "Olive" : "Silver";
    const std::string dir = ShippedStylesDirectory();
    if (dir.empty()) {
      if (error) *error = "environment " + canonical + ": the styles folder beside the program is missing";
      return false;
    }
    std::string why;
    auto style = LoadStyleFile(dir + "/" + canonical + ".ini", &why);
    if (!style) {
      if (error) *error = why;
      return false;
    }
    out = FromStyle(std::move(style));
    // Replaces the name read from the file, so the result carries the built-in name whatever the
    // file says.
    out.name = canonical;
    return true;
  }
  for (const auto& s : Loaded())
    if (Upper(s->name) == key) {
      out = FromStyle(s);
      return true;
    }
  if (error) {
    std::string list;
    for (const std::string& n : Names()) list += (list.empty() ? "" : ", ") + n;
    *error = "unknown environment '" + name + "'; expected one of " + list;
  }
  return false;
}

// Resolves into a local first, so an unknown name or a failed load leaves the current environment
// as it was and notifies nobody.
bool SwitchEnvironment(const std::string& name, std::string* error) {
  Environment env;
  if (!Environment::ByName(name, env, error)) return false;
  SetEnvironment(env);
  return true;
}

// Only registers the style; pass the returned name to SwitchEnvironment to activate it. An empty
// result means failure. Loading a name already in the list, ignoring case, replaces that entry in
// place and keeps its position.
std::string LoadStyleEnvironment(const std::string& path, std::string* error) {
  std::string why;
  auto style = LoadUserStyleFile(path, &why);
  if (!style) {
    if (error) *error = why;
    return std::string();
  }
  auto& loaded = Loaded();
  // Copied before style is moved into the list, because both returns need it.
  const std::string name = style->name;
  for (auto& s : loaded)
    if (Upper(s->name) == Upper(name)) {
      s = std::move(style);
      return name;
    }
  loaded.push_back(std::move(style));
  return name;
}

// An environment already in use holds its own shared pointer to its style, so it survives this;
// only lookup by name stops finding it.
void ForgetLoadedEnvironments() { Loaded().clear(); }

const Environment& CurrentEnvironment() { return Current(); }

void SetEnvironment(const Environment& env) {
  // A full copy, because the next line overwrites the slot. Storing before notifying lets the
  // listener read the new values through GetSysColor and the other getters.
  const Environment old = Current();
  Current() = env;
  // The first matching kind wins: Classic to Blue may also change colours but reports just
  // VisualStyle, while Classic to WhiteFace reports SysColors. Comparing style pointers catches a
  // reloaded file whose name and path are unchanged.
  if (!Listener()) return;
  // One broadcast per switch: every kind runs the same refresh and passes.
  if (old.visualStyles != env.visualStyles || old.visualStyleFile != env.visualStyleFile || old.style != env.style ||
      old.visualStyleColorScheme != env.visualStyleColorScheme ||
      old.visualStyleSize != env.visualStyleSize)
    Listener()(EnvChange::VisualStyle);
  else if (old.bitsPerPixel != env.bitsPerPixel || old.planes != env.planes)
    Listener()(EnvChange::DisplayMode);
  else if (old.sysColors != env.sysColors || old.gradientCaptions != env.gradientCaptions ||
           old.flatMenus != env.flatMenus || old.metrics != env.metrics ||
           old.hotLightBrush != env.hotLightBrush || old.name != env.name)
    Listener()(EnvChange::SysColors);
}

// Replaces the calling thread's listener; an empty one turns notification off.
void SetEnvironmentListener(EnvListener listener) { Listener() = std::move(listener); }

void BroadcastEnvironmentChange(EnvChange change) {
  if (Listener()) Listener()(change);
}

// An index out of range gives 0, which a caller can't tell from real black.
COLORREF GetSysColor(int index) {
  if (index < 0 || index >= COLOR_COUNT) return 0;
  return Current().sysColors[size_t(index)];
}

int GetSystemMetrics(int index) {
  if (index < 0 || index >= SM_COUNT) return 0;
  return Current().metrics[size_t(index)];
}

int GetDeviceBitsPerPixel() { return Current().bitsPerPixel; }
int GetDevicePlanes() { return Current().planes; }
bool GetGradientCaptions() { return Current().gradientCaptions; }
bool GetFlatMenu() { return Current().flatMenus; }

// With the system flag set, the low byte is a colour index resolved at call time: clSystemColor |
// 15 gives the Classic table's 0xD4D0C8 entry, but white under WhiteFace. Keep the flagged value
// and convert when drawing, so that it follows a switch.
COLORREF ColorToRGB(TColor c) {
  if (c & clSystemColor) return GetSysColor(int(c & 0xFF));
  return c;
}

}  // namespace zvx
