// Random sweep over every registered theme and operation; see --help.
#include <iostream>

#include "framework/ZVXThemes.h"
#include "tools/sweep/Sweep.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const int status = zvx::sweep::RunSweepCommand(args, std::cout, std::cerr);
  zvx::FinalizeFramework();
  return status;
}
