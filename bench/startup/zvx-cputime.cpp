// SPDX-License-Identifier: MIT
// CPU time (user + system) of commands, run in turns so that each meets the
// same load on a shared machine; prints the median and the fastest run of
// each in milliseconds and the median count of minor page faults, one line
// per command. With --wall, the elapsed time instead: median, fastest and
// slowest run in milliseconds (for commands that run on several cores).
//
//   zvx-cputime [--wall] RUNS COMMAND [ARG]... [--vs-- COMMAND [ARG]...]...
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double ms;     // CPU time; negative when the command could not start or failed
  long faults;   // minor page faults
  double wallMs; // elapsed time from the start to the end
};

Run RunOnce(std::vector<char*>& argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return Run{-1, 0, 0};
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return Run{-1, 0, 0};
  const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return Run{ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_minflt, wall};
}

}  // namespace

int main(int argc, char** argv) {
  const bool wall = argc > 1 && std::strcmp(argv[1], "--wall") == 0;
  const int first = wall ? 2 : 1;
  const int runs = argc > first + 1 ? std::atoi(argv[first]) : 0;
  if (runs < 1) {
    std::fprintf(stderr, "usage: zvx-cputime [--wall] RUNS COMMAND [ARG]... [--vs-- COMMAND [ARG]...]...\n");
    return 2;
  }
  std::vector<std::vector<char*>> commands(1);
  for (int i = first + 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--vs--") == 0) commands.emplace_back();
    else commands.back().push_back(argv[i]);
  }
  for (auto& c : commands) {
    if (c.empty()) {
      std::fprintf(stderr, "zvx-cputime: an empty command\n");
      return 2;
    }
    c.push_back(nullptr);
  }
  std::vector<std::vector<double>> times(commands.size());
  std::vector<std::vector<long>> faults(commands.size());
  for (int r = 0; r < runs; ++r)
    for (size_t c = 0; c < commands.size(); ++c) {
      const Run run = RunOnce(commands[c]);
      if (run.ms < 0) {
        std::fprintf(stderr, "zvx-cputime: %s did not run to a successful end\n", commands[c][0]);
        return 1;
      }
      times[c].push_back(wall ? run.wallMs : run.ms);
      faults[c].push_back(run.faults);
    }
  for (size_t c = 0; c < commands.size(); ++c) {
    std::vector<double>& t = times[c];
    std::vector<long>& f = faults[c];
    std::sort(t.begin(), t.end());
    std::sort(f.begin(), f.end());
    if (wall) std::printf("%.2f %.2f %.2f\n", t[t.size() / 2], t.front(), t.back());
    else std::printf("%.2f %.2f %ld\n", t[t.size() / 2], t.front(), f[f.size() / 2]);
  }
  return 0;
}
