// SPDX-License-Identifier: MIT
#include "explorer/Appearance.h"

#include <cctype>
#include <cstdio>

#include "framework/platform/StyleData.h"

namespace zvx {
namespace {

// Holds the user's changes to a desktop as a sparse set of differences over a base, and converts
// colours to and from typed text. The setters edit the differences, then Apply merges them with
// the base, remembers the result and makes it the current desktop. Follows compares that
// remembered result with the current desktop, which tells a caller when a change came from
// elsewhere and Rebase is due. Save writes the differences against a base that can be found by
// name, or else the whole merged desktop. The table is indexed by colour number, so the empty
// string must stay to hold place 25.
const char* const kPlatformNames[COLOR_COUNT] = {
    "COLOR_SCROLLBAR",     "COLOR_BACKGROUND",    "COLOR_ACTIVECAPTION",       "COLOR_INACTIVECAPTION",
    "COLOR_MENU",          "COLOR_WINDOW",        "COLOR_WINDOWFRAME",         "COLOR_MENUTEXT",
    "COLOR_WINDOWTEXT",    "COLOR_CAPTIONTEXT",   "COLOR_ACTIVEBORDER",        "COLOR_INACTIVEBORDER",
    "COLOR_APPWORKSPACE",  "COLOR_HIGHLIGHT",     "COLOR_HIGHLIGHTTEXT",       "COLOR_BTNFACE",
    "COLOR_BTNSHADOW",     "COLOR_GRAYTEXT",      "COLOR_BTNTEXT",             "COLOR_INACTIVECAPTIONTEXT",
    "COLOR_BTNHIGHLIGHT",  "COLOR_3DDKSHADOW",    "COLOR_3DLIGHT",             "COLOR_INFOTEXT",
    "COLOR_INFOBK",        "",                    "COLOR_HOTLIGHT",            "COLOR_GRADIENTACTIVECAPTION",
    "COLOR_GRADIENTINACTIVECAPTION", "COLOR_MENUHILIGHT", "COLOR_MENUBAR"};

constexpr COLORREF kWhite = 0xFFFFFF;  // the same in either byte order
constexpr int kLowColorBits = 8, kFullColorBits = 32;

std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The parts of two desktops that the themes and the platform read.
bool SameDesktop(const Environment& a, const Environment& b, bool sameStyleObject) {
  // The style pointer counts only on request: Follows asks for it, so another style object is a
  // change even if all other fields match. Save leaves it out for a desktop looked up afresh by
  // name.
  return a.name == b.name && a.sysColors == b.sysColors && a.metrics == b.metrics &&
         a.bitsPerPixel == b.bitsPerPixel && a.planes == b.planes && a.gradientCaptions == b.gradientCaptions &&
         a.flatMenus == b.flatMenus && a.visualStyles == b.visualStyles && a.visualStyleFile == b.visualStyleFile &&
         a.visualStyleColorScheme == b.visualStyleColorScheme && a.visualStyleSize == b.visualStyleSize &&
         a.hotLightBrush == b.hotLightBrush && (!sameStyleObject || a.style == b.style);
}

bool ValidStyleName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  // Built-in names are compared without regard to case, so a spelling that differs only in case is
  // refused too.
  for (const std::string& builtIn : BuiltInEnvironmentNames())
    if (Upper(builtIn) == Upper(name)) return false;
  return true;
}

bool IsBuiltIn(const std::string& name) {
  for (const std::string& builtIn : BuiltInEnvironmentNames())
    if (Upper(builtIn) == Upper(name)) return true;
  return false;
}

// Sets `slot` to `value`, or clears it where the base already has it.
template <typename T>
void Override(std::optional<T>& slot, T value, T baseValue) {
  // Clearing the slot, not storing an equal value, lets HasEdits turn false again once a switch is
  // set back.
  if (value == baseValue)
    slot.reset();
  else
    slot = value;
}

}  // namespace

std::string SystemColorPlatformName(int index) {
  return index >= 0 && index < COLOR_COUNT ? kPlatformNames[index] : "";
}

std::optional<COLORREF> ParseColorText(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // One '#' is dropped, and blanks after it are not: "# C0D0E0" leaves seven characters and is
  // refused.
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  uint32_t rgb = 0;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // Six digits fill 24 bits, so this cannot overflow. "1F" gives 1, then 1 * 16 + 15 = 31.
    rgb = rgb * 16 + uint32_t(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10);
  }
  // The typed order has red in the high byte, a COLORREF has it in the low one: C0D0E0 becomes
  // 0xE0D0C0.
  return PixelToColorRef(rgb);
}

std::string ColorText(COLORREF color) {
  char buf[8];
  // The mask limits the text to six digits, which fit the buffer with the terminator.
  std::snprintf(buf, sizeof buf, "%06X", unsigned(ColorRefToPixel(color) & 0xFFFFFF));
  return buf;
}

const char* AppearanceSwitchCaption(AppearanceSwitch s) {
  switch (s) {
    case AppearanceSwitch::FlatMenus: return "Flat menus";
    case AppearanceSwitch::VisualStyles: return "Visual styles";
    case AppearanceSwitch::LowColor: return "Low-colour screen (8 bits per pixel)";
    case AppearanceSwitch::WhiteButtonFace: return "White button face";
    case AppearanceSwitch::GradientCaptions: return "Gradient captions";
  }
  return "";
}

AppearanceModel::AppearanceModel() { Rebase(); }

void AppearanceModel::Rebase() {
  // Nothing is applied here. Copying the base into applied_ makes Follows true straight away.
  base_ = CurrentEnvironment();
  overrides_ = DesktopOverrides{};
  applied_ = base_;
}

bool AppearanceModel::Follows() const { return SameDesktop(CurrentEnvironment(), applied_, true); }

bool AppearanceModel::HasEdits() const {
  // The optionals are tested for presence, not value: a switch forced off is an edit as well. The
  // white button face counts through sysColors.
  return !overrides_.sysColors.empty() || overrides_.flatMenus || overrides_.gradientCaptions ||
         overrides_.visualStyles || overrides_.bitsPerPixel;
}

COLORREF AppearanceModel::Color(int index) const {
  if (index < 0 || index >= COLOR_COUNT) return 0;
  const auto it = overrides_.sysColors.find(index);
  return it != overrides_.sysColors.end() ? it->second : base_.sysColors[size_t(index)];
}

bool AppearanceModel::SetColor(int index, COLORREF color) {
  if (index < 0 || index >= COLOR_COUNT) return false;
  if (color == base_.sysColors[size_t(index)])
    overrides_.sysColors.erase(index);
  else
    overrides_.sysColors[index] = color;
  Apply();
  return true;
}

bool AppearanceModel::Switch(AppearanceSwitch s) const {
  const Environment e = Edited();
  switch (s) {
    case AppearanceSwitch::FlatMenus: return e.flatMenus;
    case AppearanceSwitch::VisualStyles: return e.visualStyles;
    // Depth is bits times planes: 8 * 1 is low, 16 * 1 is not.
    case AppearanceSwitch::LowColor: return e.bitsPerPixel * e.planes < 12;
    // This switch has no state of its own, so SetColor on the button face can flip it.
    case AppearanceSwitch::WhiteButtonFace: return (e.sysColors[COLOR_BTNFACE] & 0xFFFFFF) == kWhite;
    case AppearanceSwitch::GradientCaptions: return e.gradientCaptions;
  }
  return false;
}

bool AppearanceModel::SwitchAvailable(AppearanceSwitch s) const {
  return s != AppearanceSwitch::VisualStyles || base_.style != nullptr;
}

bool AppearanceModel::SetSwitch(AppearanceSwitch s, bool on) {
  // Refusing before any edit leaves both the overrides and the current desktop untouched.
  if (!SwitchAvailable(s)) return false;
  switch (s) {
    case AppearanceSwitch::FlatMenus: Override(overrides_.flatMenus, on, base_.flatMenus); break;
    case AppearanceSwitch::VisualStyles: Override(overrides_.visualStyles, on, base_.visualStyles); break;
    case AppearanceSwitch::GradientCaptions: Override(overrides_.gradientCaptions, on, base_.gradientCaptions); break;
    case AppearanceSwitch::LowColor: {
      const bool baseLow = base_.bitsPerPixel * base_.planes < 12;
      // Where the base already agrees, its own depth returns: off over a 16-bit, one-plane base
      // gives 16, not 32.
      if (on == baseLow)
        overrides_.bitsPerPixel.reset();
      else
        overrides_.bitsPerPixel = on ? kLowColorBits : kFullColorBits;
      break;
    }
    case AppearanceSwitch::WhiteButtonFace: {
      // Off gives the base's own face, or Classic's where the base is white.
      const COLORREF baseFace = base_.sysColors[COLOR_BTNFACE];
      const COLORREF off = (baseFace & 0xFFFFFF) == kWhite ? Environment::Classic().sysColors[COLOR_BTNFACE] : baseFace;
      // The switch shares its entry with SetColor, so either setting replaces a face colour picked
      // earlier.
      const COLORREF face = on ? kWhite : off;
      if (face == baseFace)
        overrides_.sysColors.erase(COLOR_BTNFACE);
      else
        overrides_.sysColors[COLOR_BTNFACE] = face;
      break;
    }
  }
  Apply();
  return true;
}

void AppearanceModel::Reset() {
  overrides_ = DesktopOverrides{};
  Apply();
}

std::string AppearanceModel::SaveName(const std::string& path) const {
  if (!IsBuiltIn(base_.name)) return base_.name;
  const size_t slash = path.find_last_of('/');
  std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last extension goes: "a/my.theme.ini" gives "my.theme". A leading dot is kept, so
  // ".ini" stays whole.
  if (const size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
  return ValidStyleName(stem) ? stem : std::string();
}

bool AppearanceModel::Save(const std::string& path, std::string* error) const {
  const std::string name = SaveName(path);
  // The base as the platform knows it by name: the file's head then names
  // the base and the changes. A base that no name gives back (a desktop set
  // up by hand) is written as it is.
  Environment named;
  // The unedited base is compared, since the overrides are passed to the writer separately.
  if (Environment::ByName(base_.name, named) && SameDesktop(named, base_, false))
    return WriteDesktopFile(base_.name, overrides_, path, name, error);
  return WriteStyleFile(Edited(), path, name, error);
}

void AppearanceModel::Apply() {
  // Stored before the system change, so that a subscriber calling Follows during the notifications
  // compares with the new desktop, not the previous one.
  applied_ = Edited();
  // A system change: the manager refreshes the shared state and notifies
  // every subscriber before, change and after.
  SetEnvironment(applied_);
}

}  // namespace zvx
