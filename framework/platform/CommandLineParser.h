// Parsing with CLI11 under the project's rules: every parser error is a
// cli::UsageError (exit status 2, not the library's own codes), and an
// option given an empty value is an error rather than "not given".
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "framework/platform/CommandLine.h"

namespace zvx::cli {

// Parses `args` (without the program's name). Returns false when help was
// asked for (the caller prints app.help()); throws UsageError otherwise.
inline bool ParseArguments(CLI::App& app, const std::vector<std::string>& args) {
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return false;
  } catch (const CLI::ParseError& e) {
    throw UsageError(std::string(e.what()) + " (see --help)");
  }
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_type_size() == 0) continue;  // a flag
    for (const std::string& value : option->results())
      if (value.empty()) throw UsageError(option->get_name() + ": the value is empty");
  }
  return true;
}

}  // namespace zvx::cli
