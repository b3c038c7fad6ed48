// SPDX-License-Identifier: MIT
// The explorer's command line, parsed before the toolkit starts, so that
// --help and --version work without a display and a bad argument is one
// line and exit status 2 whatever the toolkit would have made of it.
//
//   zvx-explorer [--theme NAME] [--env NAME] [--style-file FILE]
//                [--view rows|states|compare|scene] [--compare-with THEME[@ENV]] [--zoom N|fit]
//                [--screenshot FILE.png]
//                [--defaults] [--keys] [--help] [--version] [toolkit options]
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zvx {

struct ExplorerCommandLine {
  std::optional<std::string> Theme;
  std::optional<std::string> Env;
  std::optional<std::string> StyleFile;  // loaded as an extra environment and chosen unless --env names one
  std::optional<std::string> Screenshot;
  std::optional<std::string> View;         // rows, states, compare or scene
  std::optional<std::string> CompareWith;  // THEME[@ENV], checked once the themes are registered
  std::optional<std::string> Zoom;         // 1 to 8, or "fit"
  bool Defaults = false;  // start from the defaults instead of the saved settings
  bool Help = false;
  bool Version = false;
  bool Keys = false;  // print the window's keys (what F1 lists) and exit
  // The toolkit's own options (-platform NAME, -style NAME, -reverse, ...),
  // in the order given, for the toolkit to read.
  std::vector<std::string> ToolkitArgs;
};

constexpr const char* kExplorerUsage =
    "usage: zvx-explorer [--theme NAME] [--env NAME] [--style-file FILE] [--view rows|states|compare|scene] "
    "[--compare-with THEME[@ENV]] [--zoom N|fit] [--screenshot FILE.png] [--defaults]";

// The text of --help: what the program is, every option, the exit statuses.
std::string ExplorerHelpText();
// The line of --version.
std::string ExplorerVersionText();

// Parses the arguments after the program's name, the toolkit's options
// included: each of those that takes a value must have one that is not an
// option itself. On failure returns nothing and sets `error` to one line
// saying what is wrong.
std::optional<ExplorerCommandLine> ParseExplorerCommandLine(const std::vector<std::string>& args,
                                                            std::string& error);

// `text` in single quotes with control bytes and backslashes escaped, so that
// a message quoting it stays one printable line.
std::string QuoteArgument(const std::string& text);

}  // namespace zvx
