// SPDX-License-Identifier: MIT
#include "framework/platform/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zvx {

namespace {

constexpr int kMaxJobs = 256;

std::atomic<int> g_jobs{0};  // SetWorkerJobs; 0: ZVX_JOBS or the machine

// Set on the pool's threads and on a caller while its tasks run: a nested
// ParallelFor runs on its own thread.
thread_local bool tl_inParallel = false;

struct Batch {
  const std::function<void(int)>* task = nullptr;
  int count = 0;
  std::atomic<int> next{0};
  std::vector<std::exception_ptr> errors;  // per task
};

void Work(Batch& b) {
  for (int i; (i = b.next.fetch_add(1, std::memory_order_relaxed)) < b.count;) {
    try {
      (*b.task)(i);
    } catch (...) {
      b.errors[size_t(i)] = std::current_exception();
    }
  }
}

// Threads started on demand and kept: a task's thread keeps its started
// framework (registry, theme instances, caches) for the next calls.
class Pool {
 public:
  static Pool& Get() {
    static Pool* pool = new Pool;  // never destroyed: its threads wait on it until the process ends
    return *pool;
  }

  void Run(Batch& batch, int jobs) {
    std::lock_guard<std::mutex> one(callers_);  // one batch at a time
    {
      std::lock_guard<std::mutex> l(m_);
      while (started_ < jobs - 1) {
        std::thread([this] { Loop(); }).detach();
        ++started_;
      }
      batch_ = &batch;
      seats_ = jobs - 1;
      ++generation_;
    }
    wake_.notify_all();
    Work(batch);
    std::unique_lock<std::mutex> l(m_);
    done_.wait(l, [&] { return active_ == 0; });
    batch_ = nullptr;
    seats_ = 0;
  }

 private:
  void Loop() {
    tl_inParallel = true;
    uint64_t seen = 0;
    for (;;) {
      Batch* b = nullptr;
      {
        std::unique_lock<std::mutex> l(m_);
        wake_.wait(l, [&] { return generation_ != seen; });
        seen = generation_;
        if (!batch_ || seats_ == 0) continue;
        b = batch_;
        --seats_;
        ++active_;
      }
      Work(*b);
      std::lock_guard<std::mutex> l(m_);
      if (--active_ == 0) done_.notify_all();
    }
  }

  std::mutex callers_;
  std::mutex m_;
  std::condition_variable wake_, done_;
  Batch* batch_ = nullptr;
  uint64_t generation_ = 0;
  int started_ = 0, seats_ = 0, active_ = 0;
};

}  // namespace

int WorkerJobs() {
  if (const int jobs = g_jobs.load(); jobs > 0) return jobs;
  if (const char* text = std::getenv("ZVX_JOBS"); text && *text) {
    int jobs = 0;
    const char* end = text + std::strlen(text);
    const auto [p, ec] = std::from_chars(text, end, jobs);
    if (ec == std::errc() && p == end && jobs >= 1 && jobs <= kMaxJobs) return jobs;
  }
  return std::clamp(int(std::thread::hardware_concurrency()), 1, kMaxJobs);
}

void SetWorkerJobs(int jobs) { g_jobs = std::clamp(jobs, 0, kMaxJobs); }

void ParallelFor(int count, const std::function<void(int)>& task, int jobs) {
  if (count <= 0) return;
  Batch batch;
  batch.task = &task;
  batch.count = count;
  batch.errors.resize(size_t(count));
  jobs = std::clamp(std::min(jobs, count), 1, kMaxJobs);
  if (jobs == 1 || tl_inParallel) {
    Work(batch);
  } else {
    tl_inParallel = true;
    try {
      Pool::Get().Run(batch, jobs);
    } catch (...) {
      tl_inParallel = false;
      throw;
    }
    tl_inParallel = false;
  }
  for (const std::exception_ptr& e : batch.errors)
    if (e) std::rethrow_exception(e);
}

}  // namespace zvx
