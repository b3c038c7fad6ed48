// The explorer's command line: zvx-explorer [--theme NAME] [--env NAME]
// [--style-file FILE] [--screenshot FILE.png].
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
  bool Help = false;
};

constexpr const char* kExplorerUsage = "usage: zvx-explorer [--theme NAME] [--env NAME] [--style-file FILE] [--screenshot FILE.png]";

// Parses the arguments after the program's name. On failure returns nothing
// and sets `error` to one line saying what is wrong. Options the windowing
// toolkit takes itself (-platform, -style, ...) are not seen here: the
// toolkit removes them first.
std::optional<ExplorerCommandLine> ParseExplorerCommandLine(const std::vector<std::string>& args,
                                                            std::string& error);

}  // namespace zvx
