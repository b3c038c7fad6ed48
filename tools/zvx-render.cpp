// SPDX-License-Identifier: MIT
// Renders the explorer's preview rows, or a sheet of every theme, to a PNG
// file without a window (see --help).
#include <iostream>
#include <string>
#include <vector>

#include "tools/render/RenderCommand.h"
#include "framework/platform/CommandLine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  zvx::cli::FinishProcess(
      zvx::cli::RunMain("zvx-render", [&] { return zvx::RunRender(args, std::cout, std::cerr); }));
}
