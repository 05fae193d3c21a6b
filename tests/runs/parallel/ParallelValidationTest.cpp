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
#include "candidates/table/AlignmentDigit.h"
#include "candidates/list/ListedEntries.h"
#include "harness/lines/ReportLines.h"
#include "harness/strings/RandomJump.h"
#include "runs/parallel/ParallelValidation.h"
#include "runs/parallel/ValidationJobs.h"
#include "tests/support/OwnCandidateObjects.h"

namespace {

// What a validation run leaves behind.
struct TOutcome {
  std::vector<std::string> Lines;
  std::uint32_t Seed = 0;
  std::vector<int> Positions;
};

class ParallelValidation : public ::testing::Test {
 protected:
  void SetUp() override { SetValidationWorkerProgram(STRCOMP_BENCH_EXE); }
  void TearDown() override {
    SetValidationJobs(0);
    SetValidationWorkerProgram("");
    ValidationWorkerStarted = nullptr;
    UnloadCandidate();
  }

  static TOutcome Validated(unsigned Jobs, const std::vector<int> &Entries, std::uint32_t Seed) {
    SetValidationJobs(Jobs);
    TOutcome Outcome;
    Outcome.Seed = ValidateEntries(Entries, Seed, [&](int Position, const TEntryVerdict &Verdict) {
      const TCandidateEntry Entry = ListedEntry(Verdict.Entry);
      Outcome.Lines.push_back(ValidationLine({Entry.Name, AlignmentDigitOf(Entry.Routine), Verdict.Passed}));
      Outcome.Positions.push_back(Position);
    });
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
  // pass, so each later entry's verdict depends on its starting state.
  LoadCandidate(OwnCandidateObject("StateDependent"));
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
  LoadCandidate(OwnCandidateObject("StateDependent"));
  const std::vector<int> Entries = {12, 49, 64};
  SetValidationJobs(1);
  const std::vector<std::string> Serial = DeepValidationLines(Entries, nullptr);
  SetValidationJobs(2);
  std::vector<int> Heard;
  const std::vector<std::string> Parallel =
      DeepValidationLines(Entries, [&Heard](int Done, int, const std::string &) { Heard.push_back(Done); });
  EXPECT_EQ(Parallel, Serial);
  EXPECT_EQ(Heard, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Serial[0].rfind("StrComp_BNT_IA32_24_a\t0\tDeep Failed\tWrong order\t", 0), 0u) << Serial[0];
}

TEST_F(ParallelValidation, AProgramThatIsNoWorkerIsAnErrorOfTheRun) {
  SetValidationWorkerProgram("/bin/true");
  SetValidationJobs(2);
  int Heard = 0;
  EXPECT_THROW(ValidateEntries({48, 49}, 0, [&Heard](int, const TEntryVerdict &) { ++Heard; }), std::runtime_error);
  EXPECT_EQ(Heard, 0);
}
