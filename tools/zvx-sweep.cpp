// SPDX-License-Identifier: MIT
// Random sweep over every registered theme and operation; see --help.
#include <iostream>

#include "framework/ZVXThemes.h"
#include "framework/platform/CommandLine.h"
#include "tools/sweep/Sweep.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return zvx::cli::RunMain("zvx-sweep", [&] {
    const int status = zvx::sweep::RunSweepCommand(args, std::cout, std::cerr);
    zvx::FinalizeFramework();
    return status;
  });
}
