// Replays a file of reference primitive cases on our canvas and reports the
// cases whose pixels (or adjusted rectangle) differ.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "framework/platform/ReferenceReplay.h"

int main(int argc, char** argv) {
  // Named so that the usage line shows the program name, not the path it was started by.
  CLI::App app{"Replay reference cases of the drawing primitives and compare every pixel.", "zvx-gdicheck"};
  std::string file;
  std::vector<std::string> skips;
  bool verbose = false;
  app.add_option("FILE", file, "reference file (case/op/size/palette blocks)")->required();
  app.add_option("--skip", skips, "skip the cases whose id starts with PREFIX (repeatable)")
      ->type_name("PREFIX");
  app.add_flag("-v,--verbose", verbose, "print passing cases too");
  CLI11_PARSE(app, argc, argv);

  std::vector<zvx::ref::Case> cases;
  std::string error;
  if (!zvx::ref::ParseFile(file, cases, error)) {
    std::fprintf(stderr, "zvx-gdicheck: %s\n", error.c_str());
    return 2;
  }
  int passed = 0, failed = 0;
  for (const auto& c : cases) {
    bool skip = false;
    for (const auto& p : skips) skip = skip || c.id.rfind(p, 0) == 0;
    if (skip) continue;
    const auto r = zvx::ref::Run(c);
    if (r.passed) {
      ++passed;
      if (verbose) std::printf("ok   %s\n", c.id.c_str());
    } else {
      ++failed;
      std::printf("FAIL %s: %s\n", c.id.c_str(), r.message.c_str());
    }
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
