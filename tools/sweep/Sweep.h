// A seeded random sweep over every registered theme and operation, and a
// random stress of the registry and its change notification.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace zvx::sweep {

struct Options {
  uint64_t seed = 1;
  int64_t start = 0;          // first iteration (each iteration is self-contained)
  int64_t iterations = 10000;
  std::string theme = "all";  // a registered name, or "all"
  bool registry = false;      // run the registry stress instead
  int maxCanvas = 1200;       // largest canvas side
  bool verbose = false;
};

// The pixels a theme may paint outside the rectangle it is given come from
// the framework's one table (framework/ZVXOutside.h), which the themes' clip
// guards widen from as well.

// Runs the sweep; prints failures and the closing "N passed, M failed" line
// to `out`. Returns the number of failed calls.
int64_t RunSweep(const Options& opt, std::ostream& out);
int64_t RunRegistryStress(const Options& opt, std::ostream& out);

// The command line of zvx-sweep; returns the exit status.
int RunSweepCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zvx::sweep
