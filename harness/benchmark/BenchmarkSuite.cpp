#include "harness/benchmark/BenchmarkSuite.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "harness/strings/BenchStrings.h"
#include "harness/measure/BenchmarkRecord.h"
#include "harness/benchmark/Calibration.h"
#include "harness/measure/CalibrationVerdict.h"
#include "harness/benchmark/DoublePrecision.h"
#include "harness/measure/QuietStatus.h"
#include "harness/measure/RemeasureBudget.h"
#include "harness/benchmark/TimedRoutine.h"
#include "harness/benchmark/TimedRuns.h"
#include "harness/context/RunContext.h"
#include "harness/sandbox/LoadedRunner.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "harness/benchmark/WorkloadLoop.h"
#include "platform/CallingContract.h"
#include "platform/CandidateCall.h"
#include "platform/FaultGuard.h"
#include "platform/PerformanceCounter.h"
#include "platform/QuietCpu.h"
#include "platform/SchedulingCounts.h"

namespace {

static_assert(sizeof(TBenchString) == WORKLOAD_ENTRY_SIZE, "the workload loop steps one TBenchString per entry");
static_assert(offsetof(TWorkloadShape, Entries) == WORKLOAD_SHAPE_ENTRIES &&
                  offsetof(TWorkloadShape, Repeats) == WORKLOAD_SHAPE_REPEATS &&
                  offsetof(TWorkloadShape, JFirst) == WORKLOAD_SHAPE_JFIRST &&
                  offsetof(TWorkloadShape, JLast) == WORKLOAD_SHAPE_JLAST &&
                  offsetof(TWorkloadShape, KFirst) == WORKLOAD_SHAPE_KFIRST &&
                  offsetof(TWorkloadShape, KLast) == WORKLOAD_SHAPE_KLAST,
              "the workload loop reads the shape at these offsets");

// What one sub-benchmark needs: the routine, the entry it is timed as, the
// run context, and the last pair's results of the last timed frame.
struct TSubBenchmark {
  TStrCompFunction Routine;
  const std::string &Entry;
  TRunContext &Context;
  TBenchmarkOutcome &Outcome;
};

// The timed frame: BenchmarkRuns runs of the workload through the shared
// timed loop (harness/benchmark/TimedRuns.h: one fault guard, the private
// call stack, everything put back and judged once after the runs); the
// fastest run becomes the figure, and all runs go into Record. The timing
// array lives in this frame, outside the guarded body, so a fault's jump
// never skips its release.
// LeftOutPreemptions: those of the runs that give no figure because the
// window took the CPU during them (TimedRuns.h).
unsigned TimedFrame(const TSubBenchmark &Sub, int WorkloadNumber, long CallsPerRun, double Scale,
                    const TWorkloadShape &Workload, TSubBenchmarkRecord &Record, long &LeftOutPreemptions) {
  std::vector<std::int64_t> Differences(BenchmarkRuns);
  std::int64_t *const Runs = Differences.data();
  bool Clean[BenchmarkRuns];
  std::fill(Clean, Clean + BenchmarkRuns, true);
  {
    const TTimedRoutine Timed(Sub.Routine);
    // Between its timed runs the window repaints and Stop is heard; where
    // the window shares the CPU, runs it interrupted give no figure.
    LeftOutPreemptions = TimeWorkloadRuns(Workload, Runs, BenchmarkRuns, &Sub.Context.Progress, Clean);
  }
  Sub.Outcome.LastResults[0] = WorkloadLastResults[0];
  Sub.Outcome.LastResults[1] = WorkloadLastResults[1];
  Sub.Outcome.HaveLastResults = true;
  // The fastest of the runs that had the CPU to themselves (all of them
  // where nothing else of the program shares it).
  std::int64_t Fastest = -1;
  for (int I = 0; I < BenchmarkRuns; ++I)
    if (Clean[I] && (Fastest < 0 || Differences[I] < Fastest)) Fastest = Differences[I];
  if (Fastest < 0) Fastest = *std::min_element(Differences.begin(), Differences.end());
  Record.Entry = Sub.Entry;
  Record.Workload = WorkloadNumber;
  Record.CallsPerRun = CallsPerRun;
  Record.RunCounts = std::move(Differences);
  Record.Frequency = Sub.Context.Frequency;
  return BenchmarkFigure(Fastest, Sub.Context.Frequency, Scale);
}

// One attempt: the timed frame between two calibrations, judged against the
// best calibration of the program's life and what the scheduler did meanwhile.
struct TAttempt {
  unsigned Figure = 0;
  TSubBenchmarkRecord Record;
  TCalibrationVerdict Verdict;
};

TAttempt CalibratedFrame(const TSubBenchmark &Sub, int WorkloadNumber, long CallsPerRun, double Scale,
                         const TWorkloadShape &Workload) {
  // The window repaints and hears Stop here, outside the calibrated frame.
  Sub.Context.Progress.Pulse();
  Sub.Context.Progress.ThrowIfStopped();
  TAttempt Attempt;
  TCalibrationHistory &History = Sub.Context.Calibration;
  const TBenchStringSet &Strings1 = Sub.Context.Strings.Set1;
  const int Cpu = CurrentCpu();
  TSchedulingCounts Before, After;
  ReadSchedulingCounts(Cpu, Before);
  const std::int64_t CalibrationBefore = TimeCalibration(Strings1);
  long LeftOutPreemptions = 0;
  Attempt.Figure = TimedFrame(Sub, WorkloadNumber, CallsPerRun, Scale, Workload, Attempt.Record, LeftOutPreemptions);
  const std::int64_t CalibrationAfter = TimeCalibration(Strings1);
  ReadSchedulingCounts(Cpu, After);
  History.Note(CalibrationBefore);
  History.Note(CalibrationAfter);
  // The runs left out do not give the figure: their preemptions do not mark it.
  const long Preemptions = std::max(0L, After.InvoluntarySwitches - Before.InvoluntarySwitches - LeftOutPreemptions);
  if (CalibrationBefore > 0 && CalibrationAfter > 0)
    Attempt.Verdict = JudgeCalibration(CalibrationBefore, CalibrationAfter, History.Best(), Preemptions,
                                       After.StealTicks - Before.StealTicks);
  Attempt.Record.Disturbed = Attempt.Verdict.Disturbed;
  Attempt.Record.CalibrationRatio = Attempt.Verdict.Ratio;
  Attempt.Record.Preempted = Attempt.Verdict.Preempted;
  return Attempt;
}

// A sub-benchmark: one calibrated attempt; while Benchmark All runs, more
// while the attempts are disturbed and its re-measure budget allows, on the
// same strings (a re-measure repeats only the timed frame). The kept attempt
// gives the figure and the one record of the sub-benchmark.
unsigned MeasuredFrame(const TSubBenchmark &Sub, int WorkloadNumber, long CallsPerRun, double Scale,
                       const TWorkloadShape &Workload) {
  std::vector<TAttempt> Attempts;
  const std::vector<TCalibrationVerdict> Verdicts = MeasureAttempts(Sub.Context.Budget, [&] {
    Attempts.push_back(CalibratedFrame(Sub, WorkloadNumber, CallsPerRun, Scale, Workload));
    return Attempts.back().Verdict;
  });
  TAttempt &Kept = Attempts[KeptAttempt(Verdicts)];
  Kept.Record.Attempts = static_cast<int>(Attempts.size());
  Kept.Record.FirstDisturbed = Verdicts.front().Disturbed;
  Sub.Context.Record.Add(std::move(Kept.Record));
  return Kept.Figure;
}

unsigned Benchmark1(const TSubBenchmark &Sub) {
  const TWorkloadShape Workload{Sub.Context.Strings.Set1.data(), BenchmarkRepeats, 1, 79, 1, 78};
  return MeasuredFrame(Sub, 1, Benchmark1CallsPerRun, Benchmark1Scale, Workload);
}

unsigned Benchmark2(const TSubBenchmark &Sub) {
  GenerateBenchStrings2(Sub.Context.Strings.Set2, Sub.Context.Seed);
  const TWorkloadShape Workload{Sub.Context.Strings.Set2.data(), Benchmark2Repeats, 0, 299, 0, 299};
  return MeasuredFrame(Sub, 2, Benchmark2CallsPerRun, Benchmark2Scale, Workload);
}

unsigned Benchmark3(const TSubBenchmark &Sub) {
  const TWorkloadShape Workload{Sub.Context.Strings.Set3.data(), BenchmarkRepeats, 1, 79, 1, 79};
  return MeasuredFrame(Sub, 3, Benchmark3CallsPerRun, Benchmark3Scale, Workload);
}

}  // namespace

unsigned BenchmarkFigure(std::int64_t Counts, std::int64_t Frequency, double Scale) {
  const double Seconds = AsDouble(static_cast<double>(Counts) / static_cast<double>(Frequency));
  const double Scaled = AsDouble(Seconds * Scale);
  // nearbyint rounds in the current mode, which is round-half-to-even.
  return static_cast<unsigned>(static_cast<std::uint64_t>(std::nearbyint(Scaled)));
}

void PrepareBenchmarks(TRunContext &Context) {
  std::int64_t Frequency = 0;
  if (!QueryPerformanceFrequency(Frequency) || Frequency <= 0)
    throw std::runtime_error("QueryPerformanceFrequency failed");
  Context.Frequency = Frequency;
  PrepareBenchStrings(Context.Strings);
}

void NoteFailedBenchmark(TRunContext &Context, const std::string &Entry) {
  TSubBenchmarkRecord Failure;
  Failure.Entry = Entry;
  Failure.Failed = true;
  Context.Record.Add(std::move(Failure));
}

TBenchmarkOutcome BenchmarkRoutine(TStrCompFunction Routine, const std::string &Entry, TRunContext &Context) {
  if (const int Copy = SandboxedCopyOf(Routine); Copy >= 0) return LoadedRunner().Benchmark(Copy, Entry, Context);
  // Its CPU to itself while it runs.
  const TQuietCpu Quiet;
  return BenchmarkInThisThread(Routine, Entry, Context);
}

TBenchmarkOutcome BenchmarkInThisThread(TStrCompFunction Routine, const std::string &Entry, TRunContext &Context) {
  TBenchmarkOutcome Outcome;
  Outcome.Failed = true;
  const TSubBenchmark Sub{Routine, Entry, Context, Outcome};
  try {
    Outcome.B1 = Benchmark1(Sub);
    Outcome.B2 = Benchmark2(Sub);
    Outcome.B3 = Benchmark3(Sub);
    Outcome.Failed = false;
  } catch (const ECandidateFailure &) {
    // A fault, a system call, no return, a broken contract, its strings
    // written: the candidate's verdict.
    Outcome.B1 = Outcome.B2 = Outcome.B3 = 0;
    NoteFailedBenchmark(Context, Entry);
  }
  return Outcome;
}

bool BenchmarkWorkloadInThisThread(TStrCompFunction Routine, const std::string &Entry, TRunContext &Context,
                                   int Workload, TBenchmarkOutcome &Outcome) {
  const TSubBenchmark Sub{Routine, Entry, Context, Outcome};
  try {
    if (Workload == 1) Outcome.B1 = Benchmark1(Sub);
    if (Workload == 2) Outcome.B2 = Benchmark2(Sub);
    if (Workload == 3) Outcome.B3 = Benchmark3(Sub);
    return true;
  } catch (const ECandidateFailure &) {
    NoteFailedBenchmark(Context, Entry);
    return false;
  }
}
