// SPDX-License-Identifier: MIT
#include "explorer/qt/ExplorerCommandLine.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include <sys/stat.h>

#include <QStringList>
#include <QStyleFactory>

#include "framework/platform/CommandLine.h"
#include "framework/platform/CommandLineParser.h"

#ifndef ZVX_VERSION
// Turns the explorer's arguments into a settings structure, or into one error text when something
// is wrong. Options meant for the toolkit are picked out first and their riskier values checked,
// then CLI11 parses what remains. Settings with a value are copied out only if they were given, so
// the caller can tell an absent option from a default. The help and version texts are built here
// as strings, and nothing in this code prints or exits. The version falls back to "0" when the
// build defines none.
#define ZVX_VERSION "0"
#endif

namespace zvx {

namespace {

// The toolkit's options that take a value, and those that stand alone.
constexpr std::string_view kToolkitValueOptions[] = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle", "-style", "-stylesheet", "-session", "-display", "-geometry", "-title", "-name"};
// These are passed on alone. An option that takes a value must go in the list above instead, or
// its value would be parsed as one of the explorer's own arguments.
constexpr std::string_view kToolkitFlags[] = {"-reverse", "-nograb", "-dograb", "-sync", "-widgetcount"};

// Compares whole strings, case included: "-style" matches, but "--style" and "-style=x" do not and
// go to the explorer's own parser.
bool OneOf(std::string_view s, const auto& list) {
  for (std::string_view o : list)
    if (s == o) return true;
  return false;
}

// The side limit alone would still admit 16384 x 16384, about 268 million pixels.
constexpr int kMaxWindowSide = 16384;
// 67,108,864 pixels: 8192 x 8192 or 16384 x 4096 just fits, and one more row does not.
constexpr int64_t kMaxWindowPixels = int64_t(1) << 26;
// 1,048,576 bytes; a file of exactly this size is accepted.
constexpr int64_t kMaxStyleSheetBytes = int64_t(1) << 20;

// The toolkit's value of `option`, refused (one line) when the toolkit would
// not survive it: a window geometry beyond what can be painted, a style
// sheet that is not a regular file of bounded size, an unknown style.
std::string CheckToolkitValue(const std::string& option, const std::string& value) {
  // Three cases are told apart. "800x600+10+20" yields a width, an x and a height, and the size is
  // checked. "+10+20" gives a position alone and passes. "800" or "800+600" is neither and is
  // refused.
  if (option == "-qwindowgeometry" || option == "-geometry") {
    // [W x H][{+-}X{+-}Y]
    int64_t w = 0, h = 0;
    char x = 0;
    int used = 0;
    // %n does not count towards the result, so 3 means that width, separator and height were all
    // read. What follows the height is not examined here.
    if (std::sscanf(value.c_str(), "%" SCNd64 "%c%" SCNd64 "%n", &w, &x, &h, &used) == 3 && (x == 'x' || x == 'X')) {
      // The sides are tested before the product, so w * h is only computed for values up to 16384
      // and cannot overflow.
      if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide || w * h > kMaxWindowPixels)
        return option + ": " + QuoteArgument(value) + ": a window of at most " + std::to_string(kMaxWindowSide) +
               " pixels a side and " + std::to_string(kMaxWindowPixels) + " pixels in all";
    } else if (value.empty() || (value[0] != '+' && value[0] != '-')) {
      return option + ": " + QuoteArgument(value) + " is not WIDTHxHEIGHT[+X+Y]";
    }
    return {};
  }
  if (option == "-stylesheet") {
    struct stat st {};
    if (::stat(value.c_str(), &st) != 0) return option + ": cannot read " + QuoteArgument(value) + ": " + std::strerror(errno);
    // stat follows symbolic links, so a link to a regular file passes. Directories, pipes and
    // devices are refused, as their reported size says nothing about how much a read would
    // deliver.
    if (!S_ISREG(st.st_mode)) return option + ": " + QuoteArgument(value) + " is not a regular file";
    if (st.st_size > kMaxStyleSheetBytes)
      return option + ": " + QuoteArgument(value) + " is larger than " + std::to_string(kMaxStyleSheetBytes) + " bytes";
    return {};
  }
  if (option == "-style") {
    // The names come from the styles installed with the toolkit, so the accepted set and the list
    // in the message vary between systems. Case is ignored.
    const QStringList keys = QStyleFactory::keys();
    if (keys.contains(QString::fromStdString(value), Qt::CaseInsensitive)) return {};
    return option + ": unknown style " + QuoteArgument(value) + "; expected one of " +
           keys.join(", ").toStdString();
  }
  // Other options, such as -platform or -title, are passed on with their value unchecked.
  return {};
}

}  // namespace

std::string QuoteArgument(const std::string& text) { return cli::Quote(text); }

// Written by hand and not generated from the parser, so a change to an option must be made in both
// places. The views and the zoom range 1 to 8 in particular repeat the checks in
// ParseExplorerCommandLine.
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
         "  --style-file FILE     read a style file as an extra desktop and start in it (unless\n"
         "                        --env names another); while in use, each save of it shows\n"
         "                        at once\n"
         "  --view VIEW           the preview shows: rows (the list), states (the state grid: every\n"
         "                        row in every state, labelled with the --set values of zvx-render),\n"
         "                        compare (the current theme beside another, differences marked),\n"
         "                        or scene (a mock application window; the pixel read-out names\n"
         "                        the theme call that painted it)\n"
         "  --compare-with T[@E]  the theme (and desktop) the compare view shows beside the current one\n"
         "  --zoom N|fit          zoom of the preview, 1 to 8 (a pixel grid from 4), or fitted to the\n"
         "                        view's width; in the window Ctrl+plus, Ctrl+minus, Ctrl+0 and\n"
         "                        Ctrl+9 (fit); the read-out over the picture shows the position,\n"
         "                        RRGGBB and system colour of the pixel under the mouse or the\n"
         "                        pixel cursor (Enter in a zoomed view; Ctrl+C copies its RRGGBB)\n"
         "  --screenshot FILE     save a PNG image of the window and exit; uses no saved settings\n"
         "                        (Ctrl+S in the window saves the current view alone, at its zoom)\n"
         "  --defaults            start from the defaults, ignoring the saved settings\n"
         "  --keys                print the window's keys (what F1 lists) and exit\n"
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

// Returns nullopt with `error` set at the first fault; on success `error` is left as it was.
// Toolkit options are checked before the explorer's own are parsed, so a bad -style is reported
// even beside --help. Help, Version and Keys are only recorded, for the caller to act on.
std::optional<ExplorerCommandLine> ParseExplorerCommandLine(const std::vector<std::string>& args,
                                                            std::string& error) {
  ExplorerCommandLine cl;
  // The toolkit's options are taken out first; the rest is ours.
  std::vector<std::string> ours;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (OneOf(arg, kToolkitFlags)) {
      // Toolkit arguments keep their order and are recognised wherever they stand among the
      // explorer's own.
      cl.ToolkitArgs.push_back(arg);
    } else if (OneOf(arg, kToolkitValueOptions)) {
      // A value that looks like an option is one of ours given after a
      // toolkit option that lacks its value.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1][0] == '-') {
        // In "-style --theme Blue" the next word starts with a dash, so -style is reported as
        // lacking its value and --theme is not swallowed as a style name.
        error = arg + " needs a value (" + kExplorerUsage + ")";
        return std::nullopt;
      }
      if (const std::string why = CheckToolkitValue(arg, args[i + 1]); !why.empty()) {
        error = why;
        return std::nullopt;
      }
      cl.ToolkitArgs.push_back(arg);
      // The increment steps over the value, so it is not classified as an argument of its own on
      // the next round.
      cl.ToolkitArgs.push_back(args[++i]);
    } else {
      ours.push_back(arg);
    }
  }
  CLI::App app{"zvx-explorer", "zvx-explorer"};
  app.set_help_flag();  // ExplorerHelpText() is the help
  // Registering these names works only because the built-in help flag, which uses the same ones,
  // was removed just above. As a plain flag, --help sets a bool and does not interrupt parsing.
  app.add_flag("-h,--help", cl.Help);
  app.add_flag("--version", cl.Version);
  app.add_flag("--defaults", cl.Defaults);
  app.add_flag("--keys", cl.Keys);
  // The parser writes into these by reference, so they must outlive the ParseArguments call.
  std::string theme, env, styleFile, screenshot, view, compareWith, zoom;
  const std::pair<const char*, std::string*> values[] = {
      {"--theme", &theme}, {"--env", &env},   {"--style-file", &styleFile}, {"--screenshot", &screenshot},
      {"--view", &view},   {"--zoom", &zoom}, {"--compare-with", &compareWith}};
  // Giving one of these options twice is an error; neither the first nor the last value wins
  // silently.
  for (const auto& [name, value] : values)
    app.add_option(name, *value)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
  // The checks on --view and --zoom throw the same exception type that is caught for parsing, so
  // each fault leaves through the one handler below.
  try {
    cli::ParseArguments(app, ours);
    if (!view.empty() && view != "rows" && view != "states" && view != "compare" && view != "scene")
      throw cli::UsageError("--view: " + QuoteArgument(view) + " is not rows, states, compare or scene");
    // Called for its range check only; the result is dropped because Zoom is handed on as text,
    // which can also be "fit".
    if (!zoom.empty() && zoom != "fit") cli::ParseInteger("--zoom", zoom, 1, 8);
  } catch (const cli::UsageError& e) {
    error = e.what();
    return std::nullopt;
  }
  // Asks the parser whether the option occurred and does not test for an empty string, so an
  // option never given leaves its target unset. Theme, desktop and file names are passed on
  // without being looked up here.
  const auto set = [&](std::optional<std::string>& target, const char* name, const std::string& value) {
    if (app.count(name)) target = value;
  };
  set(cl.Theme, "--theme", theme);
  set(cl.Env, "--env", env);
  set(cl.StyleFile, "--style-file", styleFile);
  set(cl.Screenshot, "--screenshot", screenshot);
  set(cl.View, "--view", view);
  set(cl.CompareWith, "--compare-with", compareWith);
  set(cl.Zoom, "--zoom", zoom);
  return cl;
}

}  // namespace zvx
