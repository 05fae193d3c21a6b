#pragma once
// How many worker processes the validation runs use (Validate All, -V,
// --deep-validate, the validation parts of --only), and which program they
// run: the run context's Jobs and WorkerProgram (harness/context/RunContext.h).
// One job validates in this process, one entry after the other.
//
//   Context.WorkerProgram = "/proc/self/exe";   // the program, at start
//   Context.Jobs = Options.Jobs;                // --jobs; 0 keeps the default
//   if (ValidationJobs(Context) <= 1) ...      // in this process

#include <sys/types.h>

#include <functional>

struct TRunContext;

// The jobs of the context's runs: 1 without a worker program, else its
// Jobs, or the CPUs of the process's affinity set when Jobs is 0.
unsigned ValidationJobs(const TRunContext &Context);

// Hears of every entry handed to a worker: its place in the run and the
// worker's process id. A seam for tests that end a worker in the middle of
// an entry; the program leaves it empty.
extern std::function<void(int Position, pid_t Worker)> ValidationWorkerStarted;
