#include "explorer/qt/ExplorerCommandLine.h"

namespace zvx {

std::optional<ExplorerCommandLine> ParseExplorerCommandLine(const std::vector<std::string>& args,
                                                            std::string& error) {
  ExplorerCommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "-h" || arg == "--help") {
      cl.Help = true;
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
    else {
      error = "unknown argument '" + arg + "' (" + kExplorerUsage + ")";
      return std::nullopt;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value (" + kExplorerUsage + ")";
        return std::nullopt;
      }
      value = args[++i];
    }
    if (value.empty()) {
      error = name + " needs a non-empty value (" + kExplorerUsage + ")";
      return std::nullopt;
    }
    if (*target) {
      error = name + " given twice";
      return std::nullopt;
    }
    *target = value;
  }
  return cl;
}

}  // namespace zvx
