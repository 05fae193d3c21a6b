#pragma once
// The messages between the program and a candidate worker, and their
// schema. Each message is a 32-bit length, then a 32-bit tag and fixed
// fields (32-bit numbers little-endian, 64-bit ones as two), texts as a
// length and their bytes. Every field is bounded: a parser takes a message
// only when its tag is the one expected, each number lies in its range,
// each text is within its limit, and no byte is left over; anything else is
// std::nullopt, and the program ends the worker.
//
//   program -> worker  Setup     the copy to run, the candidate's symbol and code, the CPU to keep
//   worker -> program  Ready     what the register probe and the speed probe found
//   program -> worker  Request   what to run (TSandboxJob) and its inputs
//   worker -> program  one of    Validated, DeepBatch, DeepOutcome, Benchmarked, Sampled
//
// Nothing a worker sends is text that reaches a line: deep verdicts carry
// strings as bytes the line escapes, names are the program's own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "candidates/loaded/ObjectFileCandidate.h"
#include "harness/benchmark/TimedRuns.h"
#include "harness/deep/DeepExecution.h"
#include "harness/deep/DeepVerdict.h"
#include "harness/measure/RemeasureBudget.h"

enum class TSandboxJob : std::uint32_t { Validate = 1, Deep = 2, Benchmark = 3, RankSample = 4, DeepCase = 5 };

// The most bytes a worker's message may have; a longer length ends it.
constexpr std::uint32_t MaxWorkerMessageBytes = 8u * 1024 * 1024;
// The longest string of a deep counterexample a worker may send, and the
// longest name-like field (group, which, detail, relation).
constexpr std::uint32_t MaxExampleBytes = 1536u * 1024;
constexpr std::uint32_t MaxFieldBytes = 512;
// The most cases in one batch of the deep validation.
constexpr std::uint32_t MaxDeepBatch = 2048;

struct TSandboxSetup {
  std::uint32_t Copy = 0;  // 0..3
  std::int32_t Cpu = -1;   // the CPU to pin to before confinement; -1 none
  TCandidateCode Code;
};

struct TSandboxReady {
  std::uint32_t Breaches = 0;       // the register probe's bits (CALL_BREACH_*)
  std::uint32_t SlowestCallNs = 0;  // the speed probe's slowest call on 4000 bytes, thread CPU time
  std::uint32_t FastestCallNs = 0;  // its fastest: the routine's speed, without the odd interruption
  std::uint32_t ShortCallNs = 0;    // its mean call on strings of one byte
};

struct TSandboxRequest {
  TSandboxJob Job = TSandboxJob::Validate;
  std::uint32_t Start = 0;          // Validate, Benchmark: the generator's state
  std::int32_t RandomPairs = 0;     // Deep: the random group's size; cases Start .. Start + Count - 1 of group Part
  std::int32_t Count = 0;           // Deep
  std::uint32_t Check = 0;          // Benchmark, RankSample: where the timed calls' digest starts, and its key
                                    // (harness/benchmark/TimedRuns.h: StartTimedDigest)
  bool HaveBudget = false;          // Benchmark: Benchmark All's re-measure budget, to spend and send back
  TRemeasureState Budget;
  std::int64_t CalibrationBest = 0; // Benchmark: the program's best calibration (0: none)
  std::int32_t Part = 0;            // RankSample: the part; Validate: the suite's piece; Benchmark: 1..3
  std::int32_t Repeats = 0, Slices = 0, MaxRetakes = 0, WarmUp = 0;  // RankSample: the settings that shape it
  std::string Case;                 // DeepCase: the case's printed text (harness/deep/DeepCase.h)
};

// One piece of the validation suite (harness/validation/ValidationSuite.h):
// the worker's claim of a pass and its raw facts, which the program checks
// against the reference's.
struct TSandboxValidated {
  bool Passed = false;
  std::uint64_t Calls = 0;   // results the routine gave
  std::uint64_t Digest = 0;  // of their signs in call order
  std::int32_t Last = 0;     // the last one's sign
};

// Why a timed run raised a candidate's failure, as a code the program words.
enum class TSandboxFailure : std::uint32_t { None = 0, Signal = 1, NoReturn = 2, Contract = 3, WrongResult = 4 };

struct TSandboxSubBenchmark {
  std::uint32_t Attempts = 1;
  bool Disturbed = false, FirstDisturbed = false;
  double CalibrationRatio = 1.0;
  std::vector<std::int64_t> RunCounts;  // exactly BenchmarkRuns
};

// One sub-benchmark: Done 1 with its record, or Failed; and the digest of
// every timed call's result (harness/benchmark/TimedDigest.h).
struct TSandboxBenchmarked {
  bool Failed = true;
  std::uint32_t Done = 0;  // 0 or 1
  TSandboxSubBenchmark Subs[1];
  std::int64_t CalibrationBest = 0;
  bool HaveLastResults = false;
  std::int32_t LastResults[2] = {0, 0};
  std::uint32_t Digest = 0;
  TRemeasureState Budget;  // the request's budget after the sub-benchmark, when it had one
};

struct TSandboxSampled {
  TSandboxFailure Failure = TSandboxFailure::None;
  std::int32_t Signal = 0;
  std::int64_t Counts = 0;
  std::uint32_t Samples = 0, Preempted = 0;
  std::uint32_t Digest = 0;  // of every timed call's result: the warm-up's and every take's
};

std::vector<unsigned char> SandboxSetupMessage(const TSandboxSetup &Setup);
std::vector<unsigned char> SandboxReadyMessage(const TSandboxReady &Ready);
std::vector<unsigned char> RequestMessage(const TSandboxRequest &Request);
std::vector<unsigned char> ValidatedMessage(const TSandboxValidated &Validated);
// The raw outcomes of a batch of deep cases, one for each case laid out,
// in order (fewer only when the last did not return).
std::vector<unsigned char> DeepBatchMessage(const std::vector<TDeepOutcome> &Outcomes);
// One deep case's raw outcome (harness/deep/DeepExecution.h); the program judges it.
std::vector<unsigned char> DeepOutcomeMessage(const TDeepOutcome &Outcome);
std::vector<unsigned char> BenchmarkedMessage(const TSandboxBenchmarked &Benchmarked);
std::vector<unsigned char> SampledMessage(const TSandboxSampled &Sampled);

// The length at the front of Buffer when it has one: nullopt while fewer
// than 4 bytes are there.
std::optional<std::uint32_t> MessageLength(const std::vector<unsigned char> &Buffer);

std::optional<TSandboxSetup> ParseSandboxSetup(const std::vector<unsigned char> &Message);
std::optional<TSandboxReady> ParseSandboxReady(const std::vector<unsigned char> &Message);
std::optional<TSandboxRequest> ParseRequest(const std::vector<unsigned char> &Message);
std::optional<TSandboxValidated> ParseValidated(const std::vector<unsigned char> &Message);
std::optional<std::vector<TDeepOutcome>> ParseDeepBatch(const std::vector<unsigned char> &Message);
std::optional<TDeepOutcome> ParseDeepOutcome(const std::vector<unsigned char> &Message);
std::optional<TSandboxBenchmarked> ParseBenchmarked(const std::vector<unsigned char> &Message);
std::optional<TSandboxSampled> ParseSampled(const std::vector<unsigned char> &Message);
