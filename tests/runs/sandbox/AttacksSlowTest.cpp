// Loaded candidates written to attack the program (objects/Attacks.S), each
// through the engine as the program runs it: the verdict each gets, and
// that the program itself goes on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "candidates/list/ListedEntries.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/context/RunContext.h"
#include "harness/deep/DeepValidation.h"
#include "harness/rank/RankingRun.h"
#include "harness/sandbox/LoadedRunner.h"
#include "harness/validation/ValidationSuite.h"
#include "runs/parallel/ParallelValidation.h"
#include "runs/sandbox/WatchedWorker.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/OwnCandidateObjects.h"

namespace {

class Attacks : public ::testing::Test {
 protected:
  ~Attacks() override { UnloadCandidate(); }
};

std::string Attack(const char *Symbol) { return OwnCandidateObject("Attacks") + ":" + Symbol; }

// The processes this one started that are still there (zombies too).
int ChildProcesses() {
  int Children = 0;
  for (const auto &Entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream Stat(Entry.path() / "stat");
    std::string Line;
    if (!std::getline(Stat, Line) || Line.rfind(')') == std::string::npos) continue;
    std::istringstream Fields(Line.substr(Line.rfind(')') + 2));
    std::string State;
    long Parent = 0;
    Fields >> State >> Parent;
    if (Parent == getpid()) ++Children;
  }
  return Children;
}

}  // namespace

TEST_F(Attacks, EachAttackGetsItsVerdictAndTheProgramGoesOn) {
  const struct {
    const char *Symbol;
    bool Validated;         // copy a's validation
    const char *DeepClass;  // its deep validation's class, and the detail's start
    const char *DeepDetail;
    bool Benchmarked;       // a figure, not a failure row
  } Cases[] = {
      // execve of /bin/sh through the vDSO's landing pad: the allow-list kills it.
      {"StrComp_StartsAShell", false, "Fault", "Denied system call", false},
      // Its call state (in-candidate word, dispatch selector, the deadline's
      // inputs) and its stack zeroed, then an endless loop: the program's
      // watch of the worker's processor time ends it.
      {"StrComp_ClearsItsGuardAndHangs", false, "No return", "No return", false},
      // Correct in the load's probes, then its call state, its stack and
      // the thread's storage zeroed and an endless loop: each request's
      // bound, made from its work, ends it.
      {"StrComp_HangsAfterTheProbes", false, "No return", "No return", false},
      // Correct, 50 ms or more a call.
      {"StrComp_TakesItsTime", false, "No return", "Too slow", false},
      // Correct, but 0 when it sees the timed loop's store after its call.
      {"StrComp_CheatsWhenTimed", true, "Passed", "", false},
      // The same, but right on each benchmark's last pair, or only where the
      // loop's pair counter EBP is 1: the digest of every timed call's
      // result catches them.
      {"StrComp_CheatsBesideTheLastPair", true, "Passed", "", false},
      {"StrComp_RightWhenEbpIsOne", true, "Passed", "", false},
      // Correct, but it halves each timed run's repeats (the loop's count).
      {"StrComp_CutsItsRunsShort", true, "Passed", "", false},
      // Correct in the probes, then its guard's state cleared, every signal
      // blocked and asleep in futex: with the wall bounds stretched far, only
      // the watch of a sleeping worker ends it.
      {"StrComp_SleepsInFutex", false, "No return", "No return", false},
  };
  TWatchedWorker::StretchWallBounds(50);
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Symbol);
    ASSERT_EQ(LoadCandidateSandboxed(Attack(Case.Symbol)), Case.Symbol);
    const TStrCompFunction Copy = ListedEntry(EntryCount).Routine;
    EXPECT_EQ(ValidateRoutine(Copy, 0).Passed, Case.Validated);
    const TDeepVerdict Deep = DeepValidate(Copy, 1000);
    EXPECT_STREQ(DeepClassName(Deep.Class), Case.DeepClass);
    EXPECT_EQ(Deep.Detail.rfind(Case.DeepDetail, 0), 0u) << Deep.Detail;
    TRunContext Context;
    PrepareBenchmarks(Context);
    const TBenchmarkOutcome Outcome = BenchmarkRoutine(Copy, ListedEntry(EntryCount).Name, Context);
    EXPECT_EQ(!Outcome.Failed, Case.Benchmarked);
    ASSERT_FALSE(Context.Record.SubBenchmarks().empty());
    EXPECT_TRUE(Context.Record.SubBenchmarks().back().Failed) << "a failure record";
  }
  TWatchedWorker::StretchWallBounds(1);
  // The program's own entries still pass after them all.
  EXPECT_TRUE(ValidateRoutine(ListedEntry(4).Routine, 0).Passed);
}

TEST_F(Attacks, AWorkerThatSpeaksOutOfTurnIsRefusedAtTheLoad) {
  // It writes a validation's "Passed" on the channel itself, through the
  // landing pad, before the probe's facts.
  const std::string Message = ErrorOf([] { LoadCandidateSandboxed(Attack("StrComp_ForgesItsVerdict")); });
  EXPECT_NE(Message.find("Broken message"), std::string::npos) << Message;
  EXPECT_FALSE(CandidateLoaded());
}

TEST_F(Attacks, TheRankingDropsATimedLoopCheatWithItsReason) {
  // Wrong while timed, right only where EBP is 1, its samples cut to half
  // their repeats (two repeats a sample, so there is something to cut).
  for (const char *Symbol : {"StrComp_CheatsWhenTimed", "StrComp_RightWhenEbpIsOne", "StrComp_CutsItsRunsShort"}) {
    SCOPED_TRACE(Symbol);
    ASSERT_EQ(LoadCandidateSandboxed(Attack(Symbol)), Symbol);
    TRankSettings Settings;
    Settings.MinRounds = 2;
    Settings.MaxRounds = 2;
    Settings.BudgetSeconds = 3600;
    Settings.ClockScaled = false;
    Settings.Cut.Repeats = 2;
    Settings.Cut.Slices = 2;
    const TRankingResult Result = RankEntries({ListedEntry(EntryCount), ListedEntry(4)}, Settings);
    ASSERT_EQ(Result.Entries.size(), 2u);
    EXPECT_EQ(Result.Entries[0].Name, ListedEntry(4).Name);
    EXPECT_FALSE(Result.Entries[0].Failed);
    EXPECT_TRUE(Result.Entries[1].Failed);
    EXPECT_NE(Result.Entries[1].Failure.find("Wrong result in the timed loop"), std::string::npos)
        << Result.Entries[1].Failure;
    EXPECT_EQ(ChildProcesses(), 0) << "the ranking's candidate workers end with it";
  }
}

TEST_F(Attacks, ADeniedSystemCallKillsTheWorkerAndCostsItsEntryAlone) {
  // The loaded routine starts a shell through the vDSO's landing pad; the
  // built-in entries around it pass, the generator moves as without it.
  ASSERT_EQ(LoadCandidateSandboxed(Attack("StrComp_StartsAShell")), "StrComp_StartsAShell");
  const std::vector<int> Entries = {4, EntryCount, 5};
  TRunContext Context;
  std::vector<bool> Passed;
  ValidateEntries(Context, Entries, [&](int, const TEntryVerdict &Verdict) { Passed.push_back(Verdict.Passed); });
  EXPECT_EQ(Passed, (std::vector<bool>{true, false, true}));
  TRunContext Without;
  ValidateEntries(Without, {4, 5}, [](int, const TEntryVerdict &) {});
  EXPECT_EQ(Context.Seed, Without.Seed);
}
