// The program's watch of a candidate worker: workers (scripts that play
// one) that break the channel's rules in every way, or claim what the
// program can check otherwise.
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "candidates/list/ListedEntries.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/benchmark/TimedDigest.h"
#include "harness/benchmark/TimedRuns.h"
#include "harness/benchmark/WorkloadLoop.h"
#include "harness/strings/BenchStrings.h"
#include "harness/context/RunContext.h"
#include "harness/context/RunProgress.h"
#include "harness/deep/DeepVerdict.h"
#include "harness/measure/RemeasureBudget.h"
#include "harness/sandbox/LoadedRunner.h"
#include "harness/validation/ValidationSuite.h"
#include "runs/sandbox/SandboxMessages.h"
#include "harness/deep/DeepValidation.h"
#include "runs/sandbox/SandboxRunner.h"
#include "runs/sandbox/WatchedWorker.h"
#include "tests/support/OwnCandidateObjects.h"

namespace fs = std::filesystem;

namespace {

// A worker played by a bash script: it writes Bytes (printf escapes) to its
// channel, then does Then.
class TScriptedWorker {
 public:
  TScriptedWorker(const std::string &Bytes, const std::string &Then) {
    static int Count = 0;
    Path = fs::temp_directory_path() / ("strcomp_worker_" + std::to_string(getpid()) + "_" + std::to_string(++Count));
    std::ofstream(Path) << "#!/bin/bash\nprintf '" << Bytes << "' >&3\n" << Then << "\n";
    chmod(Path.c_str(), 0700);
  }
  ~TScriptedWorker() { fs::remove(Path); }
  std::string Path;
};

// Bytes as printf escapes.
std::string Escaped(const std::vector<unsigned char> &Bytes) {
  std::string Text;
  char Byte[5];
  for (const unsigned char B : Bytes) {
    std::snprintf(Byte, sizeof Byte, "\\x%02x", B);
    Text += Byte;
  }
  return Text;
}

const char *const Ready = "\\x14\\x00\\x00\\x00RSBX\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00";

class SandboxWatch : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(LoadCandidateSandboxed(OwnCandidateObject("TemplateS")), "StrComp_Template_IA32"); }
  ~SandboxWatch() override { UnloadCandidate(); }
};

}  // namespace

TEST_F(SandboxWatch, EveryBreachOfTheChannelEndsTheWorkerWithItsClass) {
  const struct {
    const char *What;
    std::string Bytes, Then;
    TSandboxBreak Expected;
  } Cases[] = {
      {"a length of 16 MiB", "\\x00\\x00\\x00\\x01", "exec sleep 30", TSandboxBreak::Message},
      {"a length below the tag's", "\\x02\\x00\\x00\\x00", "exec sleep 30", TSandboxBreak::Message},
      {"a message begun and never finished", "\\x40\\x00\\x00\\x00RSBX", "exec sleep 30", TSandboxBreak::Message},
      {"two messages at once", std::string(Ready) + Ready, "exec sleep 30", TSandboxBreak::Message},
      {"silence", "", "exec sleep 30", TSandboxBreak::NoReturn},
      {"a busy loop", "", "while :; do :; done", TSandboxBreak::NoReturn},
      {"an exit", "", "exit 3", TSandboxBreak::Ended},
      {"a kill by SIGSYS", "", "kill -SYS $$", TSandboxBreak::SystemCall},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.What);
    const TScriptedWorker Script(Case.Bytes, Case.Then);
    TWatchedWorker Worker(Script.Path, LoadedCandidateCode(), 0, -1);
    try {
      Worker.Await(TWatchBounds{0.5, 1, 0.5});
      ADD_FAILURE() << "taken";
    } catch (const ESandboxBreak &Break) {
      EXPECT_EQ(Break.Break, Case.Expected) << Break.what();
    }
  }
}

TEST_F(SandboxWatch, AMessageOfAnotherKindOrAskedForByNobodyFailsTheEntry) {
  // A verdict where the probes' facts belong; a Ready followed by a
  // verdict before any request; a Ready and later a "Passed" of the first
  // piece with the reference's count of results but not their signs.
  TSandboxValidated Forged;
  Forged.Passed = true;
  Forged.Calls = ReferenceValidationPiece(0, 77).Calls;
  Forged.Digest = ReferenceValidationPiece(0, 77).Digest ^ 1;
  const std::string Verdict = Escaped(ValidatedMessage(Forged));
  const std::vector<std::pair<std::string, std::string>> Scripts = {
      {Verdict, "exec sleep 30"}, {std::string(Ready), "printf '" + Verdict + "' >&3; exec sleep 30"},
      {std::string(Ready), "sleep 1; printf '" + Verdict + "' >&3; exec sleep 30"}};
  for (const auto &[Bytes, Then] : Scripts) {
    SCOPED_TRACE(Then);
    const TScriptedWorker Script(Bytes, Then);
    TSandboxRunner Runner(Script.Path);
    const TValidationResult Result = Runner.Validate(0, 77, nullptr, {});
    EXPECT_FALSE(Result.Passed);
    EXPECT_EQ(Result.End, 77u) << "the generator's state as the entry found it";
  }
}

TEST_F(SandboxWatch, ADeepPassIsTheProgramsToGiveNeverAWorkers) {
  // To the first batch of cases: no outcome at all, one clean return where
  // many were asked, a "Passed" of another kind of message. The program
  // judges only the outcomes of the cases it asked for.
  TSandboxValidated Pass;
  Pass.Passed = true;
  const std::string Replies[] = {Escaped(DeepBatchMessage({})), Escaped(DeepBatchMessage({TDeepOutcome()})),
                                 Escaped(ValidatedMessage(Pass))};
  for (const std::string &Reply : Replies) {
    const TScriptedWorker Script(Ready, "sleep 0.3; printf '" + Reply + "' >&3; exec sleep 30");
    TSandboxRunner Runner(Script.Path);
    const TDeepVerdict Verdict = Runner.DeepValidate(0, 100, TDeepWatch());
    EXPECT_NE(Verdict.Class, TDeepClass::Passed);
    EXPECT_EQ(Verdict.Detail, "Broken message");
  }
}

namespace {

// A worker's claim of sub-benchmark Part: seven runs of 10 ms each, and the
// digest of its timed calls from the program's Number as the reference's
// signs give it, or (Wrong) as they give it with one call answered otherwise.
std::string SubBenchmarkClaim(const TRunContext &Context, int Part, std::uint32_t Number, bool Wrong = false,
                              std::uint32_t Attempts = 1, bool InHalves = false) {
  TSandboxBenchmarked Claim;
  Claim.Failed = false;
  Claim.Done = 1;
  Claim.Subs[0].Attempts = Attempts;
  Claim.Subs[0].RunCounts.assign(BenchmarkRuns, 10000000);
  TBenchStringSet Set2 = Context.Strings.Set2;
  std::uint32_t Draws = Context.Seed;
  GenerateBenchStrings2(Set2, Draws);
  const TWorkloadShape Workload = Part == 1   ? TWorkloadShape{Context.Strings.Set1.data(), BenchmarkRepeats, 1, 79, 1, 78}
                                  : Part == 2 ? TWorkloadShape{Set2.data(), Benchmark2Repeats, 0, 299, 0, 299}
                                              : TWorkloadShape{Context.Strings.Set3.data(), BenchmarkRepeats, 1, 79, 1, 79};
  std::vector<std::uint32_t> Rows = ReferenceRows(Workload);
  const std::uint64_t Repeats = static_cast<std::uint64_t>(Workload.Repeats) * BenchmarkRuns * Attempts;
  TDigestStep Frame = Repeated(DigestOfRepeat(Rows, DigestKey(Number)), Repeats - 1);
  // The forward call of a middle J's first pair answered one step above the
  // reference's sign, in the last repeat: its row sum moves by the pair's P.
  if (Wrong) Rows[Rows.size() / 2] += static_cast<std::uint32_t>(Workload.KLast - Workload.KFirst + 1);
  Frame = Then(Frame, DigestOfRepeat(Rows, DigestKey(Number)));
  Claim.Digest = Frame.Apply(Number);
  const std::string Message = Escaped(BenchmarkedMessage(Claim));
  if (!InHalves) return "sleep 0.3; printf '" + Message + "' >&3; ";
  // Its first half, then the rest after a second asleep: a reply begun is
  // no sleep of a worker with nothing to say.
  const std::size_t Half = Message.size() / 8 * 4;
  return "sleep 0.3; printf '" + Message.substr(0, Half) + "' >&3; sleep 1.2; printf '" + Message.substr(Half) +
         "' >&3; ";
}

}  // namespace

TEST_F(SandboxWatch, BenchmarkFiguresAreTheProgramsOwnAndMustAgreeWithWhatItCanCheck) {
  // Each sub-benchmark a request: claimed after 0.3 s of sleep (the claim
  // fits; also when each reply comes in two halves 1.2 s apart), after 3 s of busy work (the runs cannot be all the work the
  // kernel counted), with the digest of a timed run in which one call was
  // answered wrongly, with another number's digest, with a second attempt where no
  // Benchmark All's budget allowed one.
  TRunContext Context;
  PrepareBenchmarks(Context);
  const std::uint32_t Seed = 99;
  const std::string Right = SubBenchmarkClaim(Context, 1, Seed) + SubBenchmarkClaim(Context, 2, Seed) +
                            SubBenchmarkClaim(Context, 3, Seed);
  const struct {
    const char *What;
    std::string Then;
    bool Failed;
  } Cases[] = {
      {"idle", Right + "exec sleep 30", false},
      {"each reply written in two halves a second apart",
       SubBenchmarkClaim(Context, 1, Seed, false, 1, true) + SubBenchmarkClaim(Context, 2, Seed, false, 1, true) +
           SubBenchmarkClaim(Context, 3, Seed, false, 1, true) + "exec sleep 30",
       false},
      {"busy", "End=$((SECONDS + 3)); while [ $SECONDS -lt $End ]; do :; done; " + SubBenchmarkClaim(Context, 1, Seed) +
                   "exec sleep 30",
       true},
      {"one timed call answered wrongly", SubBenchmarkClaim(Context, 1, Seed, true) + "exec sleep 30", true},
      {"another number's digest", SubBenchmarkClaim(Context, 1, Seed + 2) + "exec sleep 30", true},
      {"measured again with no budget to spend", SubBenchmarkClaim(Context, 1, Seed, false, 2) + "exec sleep 30", true},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.What);
    const TScriptedWorker Script(Ready, Case.Then);
    TSandboxRunner Runner(Script.Path);
    Runner.FixCheckSeed(Seed);
    TRunContext Run;
    PrepareBenchmarks(Run);
    const TBenchmarkOutcome Outcome = Runner.Benchmark(0, "StrComp_Template_IA32_a", Run);
    EXPECT_EQ(Outcome.Failed, Case.Failed);
    if (!Case.Failed) {
      // 0.01 s x 258, x 325, x 255, rounded by the program.
      EXPECT_EQ(Outcome.B1, 3u);
      EXPECT_EQ(Outcome.B2, 3u);
      EXPECT_EQ(Outcome.B3, 3u);
      EXPECT_EQ(Run.Record.SubBenchmarks().size(), 3u);
    }
  }
}

TEST_F(SandboxWatch, BenchmarkAllsReMeasureBudgetGoesToTheWorkerAndComesBack) {
  // Each of the three sub-benchmarks' first attempts counts in the budget,
  // as a built-in entry's do.
  TSandboxRunner Runner(STRCOMP_BENCH_EXE);
  TRunContext Context;
  PrepareBenchmarks(Context);
  TRemeasureBudget Budget(RemeasureClock());
  Context.Budget = &Budget;
  const TBenchmarkOutcome Outcome = Runner.Benchmark(0, "StrComp_Template_IA32_a", Context);
  EXPECT_FALSE(Outcome.Failed);
  EXPECT_EQ(Budget.State().FirstAttempts, 3);
  EXPECT_LE(Budget.State().DisturbedFirst, 3);
}

// A stop asked while a loaded entry is benchmarked ends its sub-benchmark
// under way, not after it: the worker is ended and the run hears the stop.
TEST_F(SandboxWatch, AStopEndsABenchmarkInTheMiddleOfItsRequest) {
  TSandboxRunner Runner(STRCOMP_BENCH_EXE);
  TRunContext Context;
  PrepareBenchmarks(Context);
  Context.Progress.RequestStop();
  EXPECT_THROW(Runner.Benchmark(0, "StrComp_Template_IA32_a", Context), ERunStopped);
  Context.Progress.ClearStop();
  EXPECT_FALSE(Runner.Benchmark(0, "StrComp_Template_IA32_a", Context).Failed);
}

// A stop asked while a loaded entry is validated or deep-validated ends the
// job at the next request: no verdict, nothing after it asked for; the
// pieces and groups passed until then were told as they passed.
TEST_F(SandboxWatch, AStopEndsAValidationAndADeepValidationAtTheNextRequest) {
  TSandboxRunner Runner(STRCOMP_BENCH_EXE);
  TRunProgress Channel;
  std::vector<int> Pieces;
  EXPECT_THROW(Runner.Validate(0, 77, &Channel,
                               [&](int Piece) {
                                 Pieces.push_back(Piece);
                                 if (Piece == 3) Channel.RequestStop();
                               }),
               ERunStopped);
  EXPECT_EQ(Pieces, (std::vector<int>{0, 1, 2, 3}));
  Channel.ClearStop();
  std::vector<std::string> Groups;
  TDeepWatch Watch;
  Watch.Stop = &Channel;
  Watch.GroupDone = [&](int, int, const char *Group) {
    Groups.push_back(Group);
    Channel.RequestStop();
  };
  EXPECT_THROW(Runner.DeepValidate(0, DeepRandomPairCount, Watch), ERunStopped);
  EXPECT_EQ(Groups, std::vector<std::string>{DeepGroupNames().front()});
}

// A message as the channel hands it on: without its length in front.
namespace {
std::vector<unsigned char> Received(const std::vector<unsigned char> &Sent) { return {Sent.begin() + 4, Sent.end()}; }
}  // namespace

TEST(SandboxMessagesOfDeepCases, ACaseAndItsOutcomeTravelWholeAndAForgedOutcomeIsRefused) {
  TSandboxRequest Request;
  Request.Job = TSandboxJob::DeepCase;
  Request.Case = "P1 \"ab\" P2 \"ac\"";
  const std::optional<TSandboxRequest> Read = ParseRequest(Received(RequestMessage(Request)));
  ASSERT_TRUE(Read.has_value());
  EXPECT_EQ(Read->Job, TSandboxJob::DeepCase);
  EXPECT_EQ(Read->Case, Request.Case);

  TDeepOutcome Outcome;
  Outcome.End = TDeepEnd::MemoryFault;
  Outcome.FaultAt = 12272;
  Outcome.Write = true;
  Outcome.Detail = "Access violation (SIGSEGV)";
  const std::vector<unsigned char> Message = Received(DeepOutcomeMessage(Outcome));
  const std::optional<TDeepOutcome> Back = ParseDeepOutcome(Message);
  ASSERT_TRUE(Back.has_value());
  EXPECT_EQ(Back->End, TDeepEnd::MemoryFault);
  EXPECT_EQ(Back->FaultAt, 12272);
  EXPECT_TRUE(Back->Write);
  EXPECT_EQ(Back->Detail, Outcome.Detail);

  // A line break in a text, an end the program does not know, a cut message.
  TDeepOutcome Forged = Outcome;
  Forged.Detail = "x\r\nStrComp_RTL_IA32_1_a\t0\tDeep Passed";
  EXPECT_FALSE(ParseDeepOutcome(Received(DeepOutcomeMessage(Forged))).has_value());
  std::vector<unsigned char> Unknown = Message;
  Unknown[4] = 0x7F;
  EXPECT_FALSE(ParseDeepOutcome(Unknown).has_value());
  std::vector<unsigned char> Cut(Message.begin(), Message.end() - 1);
  EXPECT_FALSE(ParseDeepOutcome(Cut).has_value());
}
