// SPDX-License-Identifier: MIT
// One small pool of worker threads for the programs that paint many pictures
// at once (a sheet's columns, a gallery's pictures, a sweep's iterations).
//
// The themes, the registry and the platform keep their state per thread (the
// current environment and theme, class resources, caches), so a task that
// paints starts the framework in its thread (RegisterAllThemes) and sets its
// environment before it paints; text goes through the one font system, which
// locks.
//
//   ParallelFor(int(columns.size()), [&](int i) { PaintColumn(i); });
#pragma once

#include <functional>

namespace zvx {

// The number of threads to use: ZVX_JOBS when it holds a whole number from 1
// to 256, else the machine's hardware threads (at least 1).
int WorkerJobs();
// Overrides WorkerJobs() for the rest of the process (the --jobs option of
// the tools); 0 goes back to ZVX_JOBS or the machine.
void SetWorkerJobs(int jobs);

// Runs task(i) for every i from 0 to count - 1, on up to `jobs` threads: the
// calling thread and pool threads that stay for later calls. Tasks are taken
// in index order, each once. Returns when all have run; when tasks threw, the
// exception of the lowest index is rethrown (the others still ran). With one
// job, or one task, everything runs on the calling thread. A task may not
// call ParallelFor itself (it then runs its tasks on its own thread).
void ParallelFor(int count, const std::function<void(int)>& task, int jobs = WorkerJobs());

}  // namespace zvx
