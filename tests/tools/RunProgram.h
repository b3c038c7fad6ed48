// SPDX-License-Identifier: MIT
// Runs a program of the project as a child process with its own standard
// output and error files, extra environment and file-size limit. A signal
// to send is sent after a moment, or once standard error says
// `signalWhenErrorSays` (waiting a minute at most).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace zvx::testing {

struct ProgramResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out, err;
};

struct ProgramSetup {
  std::string stdoutPath;  // empty: a file of the test's own
  std::vector<std::pair<std::string, std::string>> env;
  long fileSizeLimit = -1;  // bytes; -1: no limit
  int signalAfterStart = 0;  // sent once the child has started (0: none)
};

inline std::string SlurpFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const ProgramSetup& setup = {}, const std::string& signalWhenErrorSays = "") {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path();
  const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(&setup));
  const fs::path outFile = dir / ("zvx-run-out-" + tag), errFile = dir / ("zvx-run-err-" + tag);
  const std::string stdoutPath = setup.stdoutPath.empty() ? outFile.string() : setup.stdoutPath;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0) _exit(120);
    dup2(out, 1);
    dup2(err, 2);
    for (const auto& [k, v] : setup.env) setenv(k.c_str(), v.c_str(), 1);
    if (setup.fileSizeLimit >= 0) {
      const rlimit limit{rlim_t(setup.fileSizeLimit), rlim_t(setup.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(program.c_str(), cargv.data());
    _exit(121);
  }
  ProgramResult r;
  if (pid < 0) return r;
  if (setup.signalAfterStart && !signalWhenErrorSays.empty()) {
    for (int i = 0; i < 1200 && SlurpFile(errFile).find(signalWhenErrorSays) == std::string::npos; ++i)
      usleep(50 * 1000);
    kill(pid, setup.signalAfterStart);
  } else if (setup.signalAfterStart) {
    usleep(300 * 1000);
    kill(pid, setup.signalAfterStart);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  if (setup.stdoutPath.empty()) r.out = SlurpFile(outFile);
  r.err = SlurpFile(errFile);
  std::error_code ec;
  fs::remove(outFile, ec);
  fs::remove(errFile, ec);
  return r;
}

}  // namespace zvx::testing
