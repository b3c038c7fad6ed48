// SPDX-License-Identifier: MIT
// What re-applying a shipped style file costs, as the window does on a save
// of the file in use (or F5): the file is read and parsed, and its desktop is made
// current through the change manager (the shared state refreshed, then the
// before, change and after passes; every live theme rebuilds its colours).
// Argument: the number of live themes (1: the current one, as in the window;
// 29: every registered theme created). One benchmark per file in styles/.
// A 60 Hz frame is 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framework/ZVXThemes.h"
#include "framework/platform/Environment.h"
#include "framework/platform/StyleData.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace {

// The live themes of a benchmark: the current one, or every registered theme.
class LiveThemes {
 public:
  explicit LiveThemes(bool all) {
    RegisterAllThemes();
    SetCurrentTheme("Office2003");
    if (!all) return;
    std::vector<std::string> names;
    ListRegisteredThemes(&names);
    for (const std::string& n : names) held_.push_back(AcquireTheme(n));
  }
  ~LiveThemes() {
    for (TZVXTheme*& t : held_) ReleaseTheme(t);
    SetEnvironment(Environment::Classic());
    ForgetLoadedEnvironments();
  }

 private:
  std::vector<TZVXTheme*> held_;
};

// The desktop of a style file read now: a shipped desktop by its built-in
// name (which reads its file), any other file loaded under its own name.
bool ReadDesktop(const std::filesystem::path& file, Environment& env, std::string* error) {
  for (const std::string& builtIn : BuiltInEnvironmentNames())
    if (builtIn == file.stem().string()) return Environment::ByName(builtIn, env, error);
  const std::string name = LoadStyleEnvironment(file.string(), error);
  return !name.empty() && Environment::ByName(name, env, error);
}

// Read, parsed and applied: what a save of the file in use costs.
void BM_ReapplyStyleFile(benchmark::State& state, const std::filesystem::path& file) {
  LiveThemes live(state.range(0) > 1);
  std::string error;
  for (auto _ : state) {
    // Each read is a new style object: a visual-style change every time.
    Environment env;
    if (!ReadDesktop(file, env, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    SetEnvironment(env);
  }
}

// Applied only (the file read beforehand, twice, so that every switch is a
// change of style object): the change manager's refresh and passes.
void BM_ApplyStyleDesktop(benchmark::State& state, const std::filesystem::path& file) {
  LiveThemes live(state.range(0) > 1);
  std::string error;
  Environment desktops[2];
  if (!ReadDesktop(file, desktops[0], &error) || !ReadDesktop(file, desktops[1], &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  size_t i = 0;
  for (auto _ : state) SetEnvironment(desktops[++i % 2]);
}

using StyleBenchmark = void (*)(benchmark::State&, const std::filesystem::path&);
const std::pair<std::string, StyleBenchmark> kKinds[] = {{"BM_ReapplyStyleFile/", BM_ReapplyStyleFile},
                                                        {"BM_ApplyStyleDesktop/", BM_ApplyStyleDesktop}};

// One benchmark per shipped style file, registered at start.
const bool registered = [] {
  const std::string dir = ShippedStylesDirectory();
  if (dir.empty()) return false;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".ini") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files)
    for (const auto& [name, run] : kKinds)
      benchmark::RegisterBenchmark((name + f.stem().string()).c_str(), run, f)
          ->ArgName("live_themes")
          ->Arg(1)
          ->Arg(29)  // every registered theme
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace zvx
