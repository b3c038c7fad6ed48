// SPDX-License-Identifier: MIT
// The worker pool: every task runs once, failures come back in task order,
// a nested call runs on its own thread, and each thread keeps its own
// desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/platform/Environment.h"
#include "framework/platform/WorkerPool.h"

namespace zvx {
namespace {

// Runs small counting tasks through ParallelFor and checks what callers rely on: each index runs
// once, a failure surfaces only after the batch is done, and nested calls stay on the thread that
// made them. The lambdas share captured state across threads, so they use atomics, a mutex or one
// slot per index. The last two tests change the environment and the job setting through global
// setters.
TEST(WorkerPool, EveryTaskRunsOnceOnUpToTheJobs) {
  for (int jobs : {1, 2, 3, 8}) {
    for (int count : {0, 1, 2, 7, 100}) {
      SCOPED_TRACE("jobs " + std::to_string(jobs) + ", tasks " + std::to_string(count));
      // With no tasks the vector still gets one counter, which nothing increments or reads.
      std::vector<std::atomic<int>> runs(size_t(count > 0 ? count : 1));
      std::mutex lock;
      std::set<std::thread::id> threads;
      ParallelFor(count, [&](int i) {
        ++runs[size_t(i)];
        // std::set is not thread-safe, so inserts are serialised; the atomic counters need no
        // lock.
        std::lock_guard<std::mutex> hold(lock);
        threads.insert(std::this_thread::get_id());
      }, jobs);
      for (int i = 0; i < count; ++i) EXPECT_EQ(runs[size_t(i)].load(), 1) << i;
      // Only an upper bound: a fast thread may take several tasks, and with no tasks the set is
      // empty.
      EXPECT_LE(int(threads.size()), std::max(jobs, 1));
    }
  }
}

TEST(WorkerPool, TheLowestFailingTaskIsRethrownAfterAllRan) {
  std::atomic<int> ran{0};
  try {
    ParallelFor(20, [&](int i) {
      ++ran;
      // Task 13 may fail before task 5 on another thread, yet the lower index has to win.
      if (i == 13 || i == 5) throw std::runtime_error("task " + std::to_string(i));
    }, 3);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "task 5");
  }
  // Tasks 6 to 19 still run although task 5 threw.
  EXPECT_EQ(ran.load(), 20);
}

TEST(WorkerPool, NestedCallsRunOnTheirOwnThread) {
  std::atomic<int> inner{0};
  ParallelFor(4, [&](int) {
    const std::thread::id outer = std::this_thread::get_id();
    ParallelFor(3, [&](int) {
      EXPECT_EQ(std::this_thread::get_id(), outer);
      ++inner;
    }, 2);
  }, 2);
  // 4 outer tasks times 3 inner ones.
  EXPECT_EQ(inner.load(), 12);
}

// A desktop set on a pool thread stays there: the caller's is untouched.
TEST(WorkerPool, EachThreadHasItsOwnDesktop) {
  SetEnvironment(Environment::Classic());
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::string> seen(8);
  ParallelFor(8, [&](int i) {
    // The caller may take tasks too; its slots stay empty, which the final loop accepts.
    if (std::this_thread::get_id() == caller) return;
    Environment blue;
    ASSERT_TRUE(Environment::ByName("Blue", blue));
    SetEnvironment(blue);
    seen[size_t(i)] = CurrentEnvironment().name;
  }, 2);
  EXPECT_EQ(CurrentEnvironment().name, "Classic");
  for (const std::string& name : seen) EXPECT_TRUE(name.empty() || name == "Blue") << name;
}

TEST(WorkerPool, JobsComeFromTheOverrideOrTheMachine) {
  SetWorkerJobs(3);
  EXPECT_EQ(WorkerJobs(), 3);
  // Zero drops the override, so the value 3 does not reach later tests.
  SetWorkerJobs(0);
  EXPECT_GE(WorkerJobs(), 1);
}

}  // namespace
}  // namespace zvx
