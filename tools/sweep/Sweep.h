// SPDX-License-Identifier: MIT
// A seeded random sweep over every registered theme and operation, and a
// random stress of the registry and its change notification.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace zvx::sweep {

// Bounds of the command line's numbers.
constexpr int64_t kMaxIterations = int64_t(1) << 48;
constexpr int kMinCanvas = 16;
constexpr int kMaxCanvas = 4000;

struct Options {
  uint64_t seed = 1;
  int64_t start = 0;          // first iteration (each iteration is self-contained)
  int64_t iterations = 10000;
  std::string theme = "all";  // a registered name, or "all"
  // A built-in environment, or "all": the iterations are split into one
  // block per environment, in the order the platform lists them.
  std::string env = "all";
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
