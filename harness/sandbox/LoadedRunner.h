#pragma once
// Where the engine's calls of a loaded candidate go. The program never runs
// a loaded routine itself (candidates/loaded/LoadedCandidate.h): each engine
// function that is handed one of its stand-ins passes the job, once, at its
// top, to the runner installed here, which runs it in a sandboxed candidate
// worker and returns the same typed result (runs/sandbox/SandboxRunner.h).
//
//   if (const int Copy = SandboxedCopyOf(Routine); Copy >= 0)
//     return LoadedRunner().Validate(Copy, Start, Stop, SubTestDone);
//
// The runner is set once at start-up by the program (and by tests), like
// the counter sources: SetLoadedRunner returns the one it replaces. With
// none set, a call of a loaded routine is the run's error, never a call.

#include <cstdint>
#include <functional>
#include <string>

struct TCandidateCode;
struct TValidationResult;
struct TDeepVerdict;
struct TDeepCase;
struct TDeepOutcome;
struct TBenchmarkOutcome;
struct TRunContext;
struct TRankSettings;
struct TRankingResult;
struct TDeepWatch;
class TRunProgress;

class TLoadedRunner {
 public:
  virtual ~TLoadedRunner() = default;
  // The load-time probe: what the routine breaks of its caller ("" nothing).
  virtual std::string Probe(const TCandidateCode &Code) = 0;
  // Stop and the watchers as ValidateRoutine and DeepValidate take them: a
  // stop is heard between two requests (ERunStopped, no verdict).
  virtual TValidationResult Validate(int Copy, std::uint32_t Start, const TRunProgress *Stop,
                                     const std::function<void(int Piece)> &PieceDone) = 0;
  virtual TDeepVerdict DeepValidate(int Copy, int RandomPairs, const TDeepWatch &Watch) = 0;
  // One deep case as --replay lays it out: its raw outcome, for the caller to judge.
  virtual TDeepOutcome RunDeepCase(int Copy, const TDeepCase &Case) = 0;
  virtual TBenchmarkOutcome Benchmark(int Copy, const std::string &Entry, TRunContext &Context) = 0;
  // One ranking sample of part Part (harness/rank/RankingRun.cpp): its
  // counts; raises ECandidateFailure with the reason as the timed loop does.
  virtual std::int64_t RankSample(int Copy, int Part, const TRankSettings &Settings, TRankingResult &Result) = 0;
  // The ranking is over: whatever its samples kept goes.
  virtual void RankingEnded() {}
};

TLoadedRunner *SetLoadedRunner(TLoadedRunner *Runner);

// The runner set; raises std::runtime_error when none is.
TLoadedRunner &LoadedRunner();

// Tells the runner set, if any, that a ranking ended (RankEntries does, also
// when it ends early).
void RankingEnded();

// LoadCandidate (candidates/loaded/LoadedCandidate.h) with the runner's
// probe: the program's way to load a candidate.
std::string LoadCandidateSandboxed(const std::string &Spec);
