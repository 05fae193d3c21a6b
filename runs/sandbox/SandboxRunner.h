#pragma once
// The program's runner of loaded candidates (harness/sandbox/LoadedRunner.h):
// every call of a loaded routine goes to a candidate worker
// (runs/sandbox/CandidateWorker.h) watched from here (WatchedWorker.h),
// and every verdict and figure is decided here from the worker's typed
// claims, checked against what the program can know itself:
//   validation  piece by piece (harness/validation/ValidationSuite.h): a
//               pass must bring the reference's count and digest of result
//               signs; a failure (how many results the routine gave, the
//               last one's sign) is replayed here against the reference:
//               verdict and generator state are always the program's
//   deep        cases in batches, made here; the worker sends each case's
//               raw outcome and the judge here decides (DeepValidateOn)
//   benchmark   one sub-benchmark a request; figures from the run counts,
//               each run's counts within the request's wall time, their sum
//               at least half the worker's processor time for it; the
//               digest of every timed call's result sign, from a number
//               made here, the reference's; Benchmark2's draws made here
//   ranking     a sample's counts within its wall time and not far below
//               the worker's processor time for it; the digest of its
//               timed calls (warm-up and takes) the reference's
// A worker that breaks a rule costs its entry: "Failed" with the class on
// standard error, a failure row, "Deep Failed", a ranking's failure.
//
//   TSandboxScope Sandbox("/proc/self/exe");   // at start-up, for the program's life
//
// Validation, deep validation and benchmarks start one worker per entry;
// the ranking keeps one per copy for its samples, ended when it ends. Every request has bounds
// of its own, made from its work at the speed the load's probe showed
// (a few seconds at most, a sub-benchmark's frame 30 s), within its job's.

#include <cstdint>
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
  TValidationResult Validate(int Copy, std::uint32_t Start, const TRunProgress *Stop,
                             const std::function<void(int Piece)> &PieceDone) override;
  TDeepVerdict DeepValidate(int Copy, int RandomPairs, const TDeepWatch &Watch) override;
  TDeepOutcome RunDeepCase(int Copy, const TDeepCase &Case) override;
  TBenchmarkOutcome Benchmark(int Copy, const std::string &Entry, TRunContext &Context) override;
  std::int64_t RankSample(int Copy, int Part, const TRankSettings &Settings, TRankingResult &Result) override;
  void RankingEnded() override;

  // For tests: the number the timed calls' digest starts from (and its
  // key), instead of a new unpredictable one for every sub-benchmark.
  void FixCheckSeed(std::uint32_t Seed) {
    CheckSeedFixed = true;
    FixedCheckSeed = Seed;
  }

 private:
  bool CheckSeedFixed = false;
  std::uint32_t FixedCheckSeed = 0;
  std::string Program;
  std::unique_ptr<TWatchedWorker> Samplers[4];
  TCandidateCode SamplersCode;  // the candidate the samplers hold
  // The digest a ranking sample's timed calls give when answered as the
  // reference answers them (Takes takes of the part, after its warm-up).
  struct TRankDigests;
  std::unique_ptr<TRankDigests> RankDigests;
  std::uint32_t SampleDigest(int Part, const TRankSettings &Settings, std::uint32_t Number, std::uint32_t Takes);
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
