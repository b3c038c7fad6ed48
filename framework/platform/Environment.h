// SPDX-License-Identifier: MIT
// The platform's environment as data: system colours, metrics, system
// parameters and screen depth. The program starts in "Classic"; any value can
// be overridden. Changing the environment notifies the listeners installed by
// the theme registry's manager (system colours, display mode, visual style).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/Types.h"

namespace zvx {

enum : int {
  SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CXFRAME = 32, SM_CYFRAME = 33,
  SM_CYSMCAPTION = 51, SM_CXMENUCHECK = 71, SM_CYMENUCHECK = 72,
  SM_CXSCREEN = 0, SM_CYSCREEN = 1,
  SM_CXFIXEDFRAME = SM_CXDLGFRAME, SM_CYFIXEDFRAME = SM_CYDLGFRAME,
  SM_CXSIZEFRAME = SM_CXFRAME, SM_CYSIZEFRAME = SM_CYFRAME,
  SM_COUNT = 100
};

struct StyleData;

struct Environment {
  std::string name = "Classic";
  std::array<COLORREF, COLOR_COUNT> sysColors{};
  std::array<int, SM_COUNT> metrics{};
  int bitsPerPixel = 32;
  int planes = 1;
  bool gradientCaptions = true;
  bool flatMenus = false;
  bool visualStyles = false;         // the platform reports styles active and the app themed
  std::string visualStyleFile;       // full path of the style file when styles are on
  std::string visualStyleColorScheme;
  std::string visualStyleSize;
  bool hotLightBrush = true;         // the platform provides a brush for COLOR_HOTLIGHT
  // The style data drawn while visualStyles is on (read once, when the
  // environment is built; shared by every copy).
  std::shared_ptr<const StyleData> style;

  static Environment Classic();
  // Names of the environments: the built-in ones ("Classic", "Blue", "Olive",
  // "Silver", "HighContrast", "WhiteFace", "LowColor"), then those loaded
  // from style files, in loading order.
  static std::vector<std::string> Names();
  // Builds a named environment (names compare without regard to case);
  // returns false for an unknown name or, for the styled ones, a shipped
  // style file that cannot be read (`error` then says why in one line).
  static bool ByName(const std::string& name, Environment& out, std::string* error = nullptr);
  // The environment a style file describes: Classic's system colours and
  // metrics overridden by the file's, visual styles on with its style.
  static Environment FromStyle(std::shared_ptr<const StyleData> style);
};

// ---- Switching the desktop (for the window, the tools and the tests) ----
//
//   std::string error;
//   if (!SwitchEnvironment("Olive", &error)) show(error);        // built-in
//   std::string name = LoadStyleEnvironment("my.ini", &error);   // a user's file
//   if (!name.empty()) SwitchEnvironment(name, &error);
//
// SwitchEnvironment builds the named environment (built-in or loaded) and
// makes it current through SetEnvironment, which is a system change: the
// manager refreshes the shared state (styles reopened, VisualStylesActive,
// low colour, white face, toolbar colours) and notifies codes 1, 2, 3. On
// failure nothing changes and `error` holds one line naming the problem.
bool SwitchEnvironment(const std::string& name, std::string* error = nullptr);
// Reads a style file and adds its environment under the file's [Style] Name
// (a later file of the same name replaces it; the built-in names are
// refused). Returns that name, or "" with `error` set (file and line) when
// the file is missing, unreadable or broken; then nothing is added.
std::string LoadStyleEnvironment(const std::string& path, std::string* error = nullptr);
// Forgets every environment loaded from a style file (tests).
void ForgetLoadedEnvironments();

// The environment in force.
const Environment& CurrentEnvironment();
// Replaces the environment and tells the change listeners (system colours,
// display mode and visual style are all taken as changed).
void SetEnvironment(const Environment& env);

// What changed, as the platform's broadcast messages tell it.
enum class EnvChange { SysColors, DisplayMode, VisualStyle, AppActivate, AppDeactivate };
using EnvListener = std::function<void(EnvChange)>;
// Installs the single system listener (the registry's manager window).
void SetEnvironmentListener(EnvListener listener);
// Sends a change to the listener without altering the environment
// (used for application activation and deactivation).
void BroadcastEnvironmentChange(EnvChange change);

// System queries.
COLORREF GetSysColor(int index);
int GetSystemMetrics(int index);
int GetDeviceBitsPerPixel();
int GetDevicePlanes();
bool GetGradientCaptions();
bool GetFlatMenu();
// A system colour (top bit set) becomes its current RGB value; others pass.
COLORREF ColorToRGB(TColor c);

}  // namespace zvx
