#pragma once
// The program's runner of loaded candidates (harness/sandbox/LoadedRunner.h):
// every call of a loaded routine goes to a candidate worker
// (runs/sandbox/CandidateWorker.h) watched from here (WatchedWorker.h),
// and every verdict and figure is decided here from the worker's typed
// claims, checked against what the program can know itself:
//   validation  a pass must leave the state a passing suite's draws leave;
//               a failure (the worker sends how many results the routine
//               gave and the last one's sign) is replayed here against the
//               reference: verdict and generator state are the replay's
//   deep        a "Wrong order" must hold against the reference on the
//               counterexample's strings; the line is made here
//   benchmark   figures from the run counts, each run's counts within the
//               request's wall time, their sum at least half the worker's
//               processor time for it; Benchmark2's draws made here
//   ranking     a sample's counts within its wall time and not far below
//               the worker's processor time for it
// A worker that breaks a rule costs its entry: "Failed" with the class on
// standard error, a failure row, "Deep Failed", a ranking's failure.
//
//   TSandboxScope Sandbox("/proc/self/exe");   // at start-up, for the program's life
//
// Validation, deep validation and benchmarks start one worker per entry;
// the ranking keeps one per copy for its samples.

#include <memory>
#include <string>

#include "candidates/loaded/ObjectFileCandidate.h"
#include "harness/sandbox/LoadedRunner.h"

class TWatchedWorker;

class TSandboxRunner : public TLoadedRunner {
 public:
  explicit TSandboxRunner(std::string Program);
  ~TSandboxRunner() override;

  std::string Probe(const TCandidateCode &Code) override;
  TValidationResult Validate(int Copy, std::uint32_t Start) override;
  TDeepVerdict DeepValidate(int Copy, int RandomPairs) override;
  TDeepOutcome RunDeepCase(int Copy, const TDeepCase &Case) override;
  TBenchmarkOutcome Benchmark(int Copy, const std::string &Entry, TRunContext &Context) override;
  std::int64_t RankSample(int Copy, int Part, const TRankSettings &Settings, TRankingResult &Result) override;

 private:
  std::string Program;
  std::unique_ptr<TWatchedWorker> Samplers[4];
  TCandidateCode SamplersCode;  // the candidate the samplers hold
};

// Installs a runner for its life and puts back the one it found.
class TSandboxScope {
 public:
  explicit TSandboxScope(const std::string &Program);
  ~TSandboxScope();
  TSandboxScope(const TSandboxScope &) = delete;
  TSandboxScope &operator=(const TSandboxScope &) = delete;

 private:
  TSandboxRunner Runner;
  TLoadedRunner *Saved;
};

// The same probe a runner makes, for a load in a program without one.
std::string SandboxProbe(const std::string &Program, const TCandidateCode &Code);
