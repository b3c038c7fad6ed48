// SPDX-License-Identifier: MIT
// Replays a file of reference primitive cases on our canvas and reports the
// cases whose pixels (or adjusted rectangle) differ.
#include <cstdio>
#include <string>
#include <vector>

#include "framework/platform/CommandLine.h"
#include "framework/platform/CommandLineParser.h"
#include "framework/platform/ReferenceReplay.h"

#ifndef ZVX_VERSION
// Fallback for builds that don't define the macro; the only use is the text printed by --version.
#define ZVX_VERSION "0"
#endif

namespace {

using zvx::cli::Quote;
using zvx::cli::UsageError;

// Parses the options, loads the whole file, then runs each case not skipped and counts the
// outcomes. Bad arguments and unusable input leave as a thrown UsageError, while differing cases
// are only counted, so one failure doesn't stop the rest.
int Check(const std::vector<std::string>& args) {
  // Named so that the usage line shows the program name, not the path it was started by.
  CLI::App app{"Replay reference cases of the drawing primitives and compare every pixel.", "zvx-gdicheck"};
  std::string file;
  std::vector<std::string> skips;
  bool verbose = false, version = false;
  // Required unless --version is given; checked below.
  app.add_option("FILE", file, "reference file (case/op/size/palette blocks)");
  // Each --skip takes exactly one value. Without allow_extra_args(false) a vector option keeps
  // consuming arguments, so in "--skip line cases.txt" the file name would become a second prefix.
  app.add_option("--skip", skips, "skip the cases whose id starts with PREFIX (repeatable)")
      ->type_name("PREFIX")
      ->allow_extra_args(false);
  app.add_flag("-v,--verbose", verbose, "print passing cases too");
  app.add_flag("--version", version, "print the version and exit");
  app.footer(std::string("A malformed file is refused as a whole (\"line N: ...\"), as is one that leaves nothing\n"
                         "to check (no cases, or every case skipped).\n\n") +
             "Exit status: 0 every case passed; 1 some case differs, or a runtime failure;\n"
             "2 a bad argument or unusable input (a malformed, empty or too large file).");
  if (!zvx::cli::ParseArguments(app, args)) {
    std::fputs(app.help().c_str(), stdout);
    return zvx::cli::kExitOk;
  }
  if (version) {
    // The size counts every argument, so "--version -v" is refused as well as "--version FILE".
    if (args.size() != 1) throw UsageError("--version: give it alone");
    std::printf("zvx-gdicheck %s\n", ZVX_VERSION);
    return zvx::cli::kExitOk;
  }
  if (file.empty()) throw UsageError("FILE is required (see --help)");

  std::vector<zvx::ref::Case> cases;
  std::string error;
  if (!zvx::ref::ParseFile(file, cases, error)) throw UsageError(Quote(file) + ": " + error);
  int passed = 0, failed = 0, skipped = 0;
  std::vector<std::string> report;
  for (const auto& c : cases) {
    bool skip = false;
    // rfind with position 0 can match only at the start, making this a prefix test: "line" skips
    // "line-3" but not "thick-line". An empty prefix matches every id.
    for (const auto& p : skips) skip = skip || c.id.rfind(p, 0) == 0;
    if (skip) {
      ++skipped;
      continue;
    }
    const auto r = zvx::ref::Run(c);
    if (r.passed) {
      ++passed;
      if (verbose) std::printf("ok   %s\n", zvx::cli::OneLine(c.id).c_str());
    } else {
      ++failed;
      std::printf("FAIL %s: %s\n", zvx::cli::OneLine(c.id).c_str(), zvx::cli::OneLine(r.message).c_str());
    }
  }
  // Without this check, a run that compared nothing would print "0 passed, 0 failed" and exit with
  // success.
  if (passed + failed == 0)
    throw UsageError(cases.empty() ? Quote(file) + ": no cases, nothing to check"
                                   : "--skip: all " + std::to_string(skipped) + " cases skipped, nothing to check");
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? zvx::cli::kExitOk : zvx::cli::kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Nothing here catches what Check throws, so a UsageError passes into RunMain.
  return zvx::cli::RunMain("zvx-gdicheck", [&] { return Check(args); });
}
