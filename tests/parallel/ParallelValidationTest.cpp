// Validation runs in worker processes of the built program give what the
// same runs give in this process: the same lines, the same state of the
// form and of the shared generator.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "candidates/loaded/LoadedCandidate.h"
#include "app/form/MainForm.h"
#include "harness/strings/Random.h"
#include "harness/strings/RandomJump.h"
#include "runs/parallel/ParallelValidation.h"
#include "runs/parallel/ValidationJobs.h"

namespace {

std::string Object(const std::string &Name) { return std::string(OWN_CANDIDATE_OBJECTS) + "/" + Name + ".o"; }

// What a validation run leaves behind.
struct TOutcome {
  std::vector<std::string> Lines;
  std::uint32_t Seed = 0;
  int Selected = -1;
  TColor Colour = 0;
  std::string Caption;
};

class ParallelValidation : public ::testing::Test {
 protected:
  void SetUp() override { SetValidationWorkerProgram(STRCOMP_BENCH_EXE); }
  void TearDown() override {
    SetValidationJobs(0);
    SetValidationWorkerProgram("");
    ValidationWorkerStarted = nullptr;
    UnloadCandidate();
    RandomSeed = 0;
  }

  static TOutcome Validated(unsigned Jobs, const std::vector<int> &Entries, std::uint32_t Seed) {
    SetValidationJobs(Jobs);
    TMainForm Form;
    Form.WireEvents();
    RandomSeed = Seed;
    ValidateEntries(Form, Entries);
    return {Form.ReportRichEdit.Lines.All(), RandomSeed, Form.FunctionSelectionRadioGroup.ItemIndex(),
            Form.ValidationEdit.Color(), Form.ValidateButton.Caption()};
  }
};

std::string Verdicts(const std::vector<std::string> &Lines) {
  std::string Text;
  for (const std::string &Line : Lines) Text += Line.substr(Line.rfind('\t') + 1) + " ";
  return Text;
}

}  // namespace

TEST_F(ParallelValidation, LinesFormAndGeneratorAreThoseOfARunInThisProcess) {
  // The loaded candidate fails in sub-test 3 on some random bytes only, and
  // then draws fewer values: from seed 18 copies a and c fail and b and d
  // pass, so each later entry's verdict depends on its starting state.
  LoadCandidate(Object("StateDependent"));
  const std::vector<int> Entries = {64, 65, 66, 67, 49};
  const TOutcome Serial = Validated(1, Entries, 18);
  ASSERT_EQ(Verdicts(Serial.Lines), "Failed Passed Failed Passed Passed ");
  const TOutcome Parallel = Validated(3, Entries, 18);
  EXPECT_EQ(Parallel.Lines, Serial.Lines);
  EXPECT_EQ(Parallel.Seed, Serial.Seed);
  EXPECT_EQ(Parallel.Selected, Serial.Selected);
  EXPECT_EQ(Parallel.Colour, Serial.Colour);
  EXPECT_EQ(Parallel.Caption, "Validate");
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
  LoadCandidate(Object("StateDependent"));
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
  TMainForm Form;
  Form.WireEvents();
  EXPECT_THROW(ValidateEntries(Form, {48, 49}), std::runtime_error);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 0);
}
