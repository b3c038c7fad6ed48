#include "explorer/qt/ExplorerCommandLine.h"

#include <cstdio>
#include <string_view>

#include "framework/platform/CommandLine.h"

#ifndef ZVX_VERSION
#define ZVX_VERSION "0"
#endif

namespace zvx {

namespace {

// The toolkit's options that take a value, and those that stand alone.
constexpr std::string_view kToolkitValueOptions[] = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle", "-style", "-stylesheet", "-session", "-display", "-geometry", "-title", "-name"};
constexpr std::string_view kToolkitFlags[] = {"-reverse", "-nograb", "-dograb", "-sync", "-widgetcount"};

bool OneOf(std::string_view s, const auto& list) {
  for (std::string_view o : list)
    if (s == o) return true;
  return false;
}

}  // namespace

std::string QuoteArgument(const std::string& text) { return cli::Quote(text); }

std::string ExplorerHelpText() {
  return std::string(kExplorerUsage) +
         "\n"
         "Shows how each theme of the ZVX toolbar framework paints every element, row by row,\n"
         "in the state chosen on the option pages.\n"
         "\n"
         "Options:\n"
         "  --theme NAME          start with this theme (names as in the theme list, case ignored)\n"
         "  --env NAME            start in this desktop environment (Classic, Blue, Olive, Silver,\n"
         "                        HighContrast, WhiteFace, LowColor)\n"
         "  --style-file FILE     read a style file as an extra desktop and start in it\n"
         "  --view VIEW           the preview shows: rows (the list), states (the state grid: every\n"
         "                        row in every state, labelled with the --set values of zvx-render),\n"
         "                        or compare (the current theme beside another, differences marked)\n"
         "  --compare-with T[@E]  the theme (and desktop) the compare view shows beside the current one\n"
         "  --zoom N              zoom of the preview, 1 to 8 (a pixel grid from 4); in the window\n"
         "                        Ctrl+plus, Ctrl+minus and Ctrl+0; the Inspect page shows the\n"
         "                        position, RRGGBB and system colour of the pixel under the mouse\n"
         "  --screenshot FILE     save a PNG image of the window and exit; uses no saved settings\n"
         "                        (Ctrl+S in the window saves the current view alone, at its zoom)\n"
         "  --defaults            start from the defaults, ignoring the saved settings\n"
         "  --help                show this text and exit\n"
         "  --version             show the version and exit\n"
         "  -platform NAME        the toolkit's platform plugin (offscreen, xcb, wayland, ...)\n"
         "  -style NAME           other toolkit options are passed on to the toolkit\n"
         "\n"
         "Keys: F1 in the window lists them.\n"
         "\n"
         "Exit status: 0 success; 1 a runtime failure (no display, a write error, a full disk,\n"
         "missing text faces); 2 a bad argument or a --screenshot path that cannot take a file\n"
         "(nothing is started or written).\n";
}

std::string ExplorerVersionText() { return std::string("zvx-explorer ") + ZVX_VERSION; }

std::optional<ExplorerCommandLine> ParseExplorerCommandLine(const std::vector<std::string>& args,
                                                            std::string& error) {
  ExplorerCommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      cl.Help = true;
      continue;
    }
    if (arg == "--version") {
      cl.Version = true;
      continue;
    }
    if (arg == "--defaults") {
      cl.Defaults = true;
      continue;
    }
    if (OneOf(arg, kToolkitFlags)) {
      cl.ToolkitArgs.push_back(arg);
      continue;
    }
    if (OneOf(arg, kToolkitValueOptions)) {
      // A value that looks like an option is one of ours given after a
      // toolkit option that lacks its value.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1][0] == '-') {
        error = arg + " needs a value (" + kExplorerUsage + ")";
        return std::nullopt;
      }
      cl.ToolkitArgs.push_back(arg);
      cl.ToolkitArgs.push_back(args[++i]);
      continue;
    }
    std::optional<std::string>* target = nullptr;
    std::string name = arg, value;
    bool inlineValue = false;
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    if (name == "--theme")
      target = &cl.Theme;
    else if (name == "--env")
      target = &cl.Env;
    else if (name == "--style-file")
      target = &cl.StyleFile;
    else if (name == "--screenshot")
      target = &cl.Screenshot;
    else if (name == "--view")
      target = &cl.View;
    else if (name == "--compare-with")
      target = &cl.CompareWith;
    else if (name == "--zoom")
      target = &cl.Zoom;
    else {
      error = "unknown argument " + QuoteArgument(arg) + " (" + kExplorerUsage + ")";
      return std::nullopt;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value (" + kExplorerUsage + ")";
        return std::nullopt;
      }
      value = args[++i];
      if (!value.empty() && value[0] == '-') {  // the next option, not a value
        error = name + " needs a value (" + kExplorerUsage + ")";
        return std::nullopt;
      }
    }
    if (value.empty()) {
      error = name + " needs a non-empty value (" + kExplorerUsage + ")";
      return std::nullopt;
    }
    if (*target) {
      error = name + " given twice";
      return std::nullopt;
    }
    if (name == "--view" && value != "rows" && value != "states" && value != "compare") {
      error = "--view: " + QuoteArgument(value) + " is not rows, states or compare";
      return std::nullopt;
    }
    if (name == "--zoom" && (value.size() != 1 || value[0] < '1' || value[0] > '8')) {
      error = "--zoom: " + QuoteArgument(value) + " is not a whole number from 1 to 8";
      return std::nullopt;
    }
    *target = value;
  }
  return cl;
}

}  // namespace zvx
