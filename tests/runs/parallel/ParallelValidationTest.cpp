// Validation runs in worker processes of the built program give what the
// same runs give in this process: the same verdicts in the same order and
// the same state of the shared generator.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "candidates/loaded/LoadedCandidate.h"
#include "harness/sandbox/LoadedRunner.h"
#include "candidates/table/AlignmentDigit.h"
#include "candidates/list/ListedEntries.h"
#include "harness/context/RunContext.h"
#include "harness/lines/ReportLines.h"
#include "harness/strings/RandomJump.h"
#include "runs/parallel/ParallelValidation.h"
#include "platform/ProcessorAffinity.h"
#include "runs/parallel/ValidationJobs.h"
#include "tests/support/OwnCandidateObjects.h"

namespace {

// What a validation run leaves behind.
struct TOutcome {
  std::vector<std::string> Lines;
  std::uint32_t Seed = 0;
  std::vector<int> Positions;
};

// A context whose validation runs use Jobs workers of Program.
TRunContext WorkersOf(const std::string &Program, unsigned Jobs) {
  TRunContext Context;
  Context.WorkerProgram = Program;
  Context.Jobs = Jobs;
  return Context;
}

class ParallelValidation : public ::testing::Test {
 protected:
  void TearDown() override {
    ValidationWorkerStarted = nullptr;
    UnloadCandidate();
  }

  // With the built program as the workers unless Program names another.
  static TOutcome Validated(unsigned Jobs, const std::vector<int> &Entries, std::uint32_t Seed,
                            const std::string &Program = STRCOMP_BENCH_EXE) {
    TRunContext Context = WorkersOf(Program, Jobs);
    Context.Seed = Seed;
    TOutcome Outcome;
    ValidateEntries(Context, Entries, [&](int Position, const TEntryVerdict &Verdict) {
      const TCandidateEntry Entry = ListedEntry(Verdict.Entry);
      Outcome.Lines.push_back(ValidationLine({Entry.Name, AlignmentDigitOf(Entry.Routine), Verdict.Passed}));
      Outcome.Positions.push_back(Position);
    });
    Outcome.Seed = Context.Seed;
    return Outcome;
  }
};

std::string Verdicts(const std::vector<std::string> &Lines) {
  std::string Text;
  for (const std::string &Line : Lines) Text += Line.substr(Line.rfind('\t') + 1) + " ";
  return Text;
}

}  // namespace

TEST_F(ParallelValidation, VerdictsAndGeneratorAreThoseOfARunInThisProcess) {
  // The loaded candidate fails in sub-test 3 on some random bytes only, and
  // then draws fewer values: from seed 18 copies a and c fail and b and d
  // pass, so each later entry's verdict depends on its starting state (the
  // copies run at once, each from the state the ones before leave if they
  // pass, and again where that was wrong).
  LoadCandidateSandboxed(OwnCandidateObject("StateDependent"));
  const std::vector<int> Entries = {64, 65, 66, 67, 49};
  const TOutcome Serial = Validated(1, Entries, 18);
  ASSERT_EQ(Verdicts(Serial.Lines), "Failed Passed Failed Passed Passed ");
  const TOutcome Parallel = Validated(3, Entries, 18);
  EXPECT_EQ(Parallel.Lines, Serial.Lines);
  EXPECT_EQ(Parallel.Seed, Serial.Seed);
  EXPECT_EQ(Parallel.Positions, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(ParallelValidation, AWorkerEndedInTheMiddleOfAnEntryCostsThatEntryOnly) {
  std::vector<std::thread> Killers;
  ValidationWorkerStarted = [&Killers](int Position, pid_t Worker) {
    if (Position == 1)
      Killers.emplace_back([Worker] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(Worker, SIGKILL);
      });
  };
  testing::internal::CaptureStderr();
  const TOutcome Run = Validated(3, {48, 49, 50}, 7);
  const std::string Said = testing::internal::GetCapturedStderr();
  for (std::thread &Killer : Killers) Killer.join();
  EXPECT_EQ(Verdicts(Run.Lines), "Passed Failed Passed ");
  EXPECT_NE(Said.find("StrComp_Vol_IA32_8_b: its validation worker ended (killed by signal 9"), std::string::npos)
      << Said;
  // The entry whose worker ended leaves the generator as it found it.
  EXPECT_EQ(Run.Seed, RandomStateAfter(7, 2 * PassingSuiteDraws));
}

TEST_F(ParallelValidation, DeepLinesAreThoseOfARunInThisProcess) {
  LoadCandidateSandboxed(OwnCandidateObject("StateDependent"));
  // Two copies of the loaded candidate: at once, each in its own workers.
  const std::vector<int> Entries = {12, 49, 64, 65};
  const std::vector<std::string> Serial = DeepValidationLines(WorkersOf(STRCOMP_BENCH_EXE, 1), Entries, nullptr);
  std::vector<int> Heard;
  const std::vector<std::string> Parallel = DeepValidationLines(
      WorkersOf(STRCOMP_BENCH_EXE, 2), Entries, [&Heard](int Done, int, const std::string &) { Heard.push_back(Done); });
  EXPECT_EQ(Parallel, Serial);
  EXPECT_EQ(Heard, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Serial[0].rfind("StrComp_BNT_IA32_24_a\t0\tDeep Failed\tWrong order\t", 0), 0u) << Serial[0];
}

TEST_F(ParallelValidation, AProgramThatIsNoWorkerIsAnErrorOfTheRun) {
  TRunContext Context = WorkersOf("/bin/true", 2);
  Context.Seed = 5;
  int Heard = 0;
  EXPECT_THROW(ValidateEntries(Context, {48, 49}, [&Heard](int, const TEntryVerdict &) { ++Heard; }), std::runtime_error);
  EXPECT_EQ(Heard, 0);
  EXPECT_EQ(Context.Seed, 5u);
}

TEST_F(ParallelValidation, TheJobsAreTheContextsAndWithoutAWorkerProgramOne) {
  EXPECT_EQ(ValidationJobs(WorkersOf("", 0)), 1u);
  EXPECT_EQ(ValidationJobs(WorkersOf("", 8)), 1u);
  EXPECT_EQ(ValidationJobs(WorkersOf(STRCOMP_BENCH_EXE, 8)), 8u);
  const unsigned CPUs = LogicalProcessorCount();
  EXPECT_EQ(ValidationJobs(WorkersOf(STRCOMP_BENCH_EXE, 0)), CPUs == 0 ? 1 : CPUs);
  EXPECT_EQ(ValidationJobs(TRunContext{}), 1u) << "a context validates in its own process unless told otherwise";
}

// Without a worker program the run stays in this process whatever Jobs says:
// no worker is handed an entry, and the lines and the generator are those of
// one job. The same run with the built program as workers hands them out.
TEST_F(ParallelValidation, AContextWithoutAWorkerProgramValidatesInThisProcess) {
  int Handed = 0;
  ValidationWorkerStarted = [&Handed](int, pid_t) { ++Handed; };
  const std::vector<int> Entries = {48, 49};
  const TOutcome Serial = Validated(1, Entries, 3);
  const TOutcome InProcess = Validated(4, Entries, 3, "");
  EXPECT_EQ(Handed, 0);
  EXPECT_EQ(InProcess.Lines, Serial.Lines);
  EXPECT_EQ(InProcess.Seed, Serial.Seed);
  const std::vector<std::string> Deep = DeepValidationLines(WorkersOf("", 4), {48}, nullptr);
  EXPECT_EQ(Handed, 0);
  EXPECT_EQ(Deep, DeepValidationLines(WorkersOf(STRCOMP_BENCH_EXE, 1), {48}, nullptr));

  const TOutcome InWorkers = Validated(2, Entries, 3);
  EXPECT_EQ(Handed, 2);
  EXPECT_EQ(InWorkers.Lines, Serial.Lines);
}
