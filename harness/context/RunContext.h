#pragma once
// The state of the program's runs, made once at start-up and passed down to
// every engine function that needs it: the shared generator, the benchmark
// string sets, the record of timed runs, the calibration history, the
// sentence on the last figures, Benchmark All's re-measure budget, the
// worker processes of the validation runs and the progress channel.
//
//   TRunContext Context;                                   // at start-up
//   PrepareBenchmarks(Context);                            // before the first benchmark
//   Context.Seed = ValidateRoutine(Routine, Context.Seed).End;
//   const TBenchmarkOutcome Outcome = BenchmarkRoutine(Routine, Name, Context);
//
// Nothing of it is global: a worker process, a test or a benchmark program
// makes a context of its own.

#include <cstdint>
#include <string>

#include "harness/measure/BenchmarkRecord.h"
#include "harness/measure/CalibrationHistory.h"
#include "harness/context/RunProgress.h"
#include "harness/measure/QuietStatus.h"
#include "harness/strings/BenchStrings.h"

class TRemeasureBudget;

struct TRunContext {
  // The shared generator's state: 0 at start, never seeded from the clock,
  // so the inputs of a run depend only on the draws before it.
  std::uint32_t Seed = 0;
  // The benchmark string sets (PrepareBenchmarks) and the counter's
  // frequency, counts per second.
  TBenchStrings Strings;
  std::int64_t Frequency = 0;
  // Every sub-benchmark timed since the last Benchmark All started.
  TBenchmarkRecord Record;
  // The best calibration of the program's life so far.
  TCalibrationHistory Calibration;
  // What the figures of the last command were measured under.
  TQuietStatus Quiet;
  // Benchmark All's budget while it runs (harness/context/QuietStatusScope.h), else null.
  TRemeasureBudget *Budget = nullptr;
  // The validation runs' worker processes (runs/parallel/ValidationJobs.h).
  // Only a program that can be a worker names itself: a test program that
  // is none leaves the name empty and never starts copies of itself.
  unsigned Jobs = 0;          // 0: every CPU of the affinity set
  std::string WorkerProgram;  // "": validate in this process
  // The progress, stop and pulse of the run under way (harness/context/RunProgress.h).
  TRunProgress Progress;
};
