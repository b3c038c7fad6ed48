// SPDX-License-Identifier: MIT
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
  // An option that takes a value, given last or followed by another option,
  // lacks its value: said so, whatever the library would have made of it.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].size() < 2 || args[i][0] != '-') continue;
    const CLI::Option* option = app.get_option_no_throw(args[i]);
    if (!option || option->get_expected_max() == 0) continue;  // a flag
    const bool last = i + 1 == args.size();
    if (last || args[i + 1].rfind("--", 0) == 0 ||
        (args[i + 1].size() > 1 && args[i + 1][0] == '-' && app.get_option_no_throw(args[i + 1])))
      throw UsageError(args[i] + " needs a value (see --help)");
  }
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
