// The form's benchmark handlers over the engine's BenchmarkRoutine: Benchmark
// on the selected entry, and the Bench and Spread tests that repeat it.
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "app/form/MainForm.h"
#include "candidates/table/AlignmentDigit.h"
#include "candidates/table/CandidateTable.h"
#include "harness/measure/BenchmarkRecord.h"
#include "platform/PerformanceCounter.h"
#include "tests/support/FaultyRoutines.h"
#include "tests/support/GuardedPages.h"
#include "tests/support/FormFixture.h"
#include "tests/support/QuickStrComp.h"
#include "tests/support/SplitText.h"

namespace {

// A counter that cannot be read.
bool ReadFailingCounter(std::int64_t &) { return false; }

TGuardedPage *FaultPage = nullptr;
TMainForm *ObservedForm = nullptr;
std::string CaptionSeen;

int STRCOMP_CALL FaultingStrComp(const char *, const char *) {
  CaptionSeen = ObservedForm->BenchmarkButton.Caption();
  return *reinterpret_cast<volatile const char *>(FaultPage->Inaccessible());
}

class TRepaintCounter : public TFormServices {
 public:
  void Repaint() override {
    ++Repaints;
    if (OnRepaint) OnRepaint();
  }
  int Repaints = 0;
  std::function<void()> OnRepaint;
};

class BenchmarkButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WireForm(Form, &Services);
    Form.PrepareBenchmarks();
    ObservedForm = &Form;
    OldCounter = SetPerformanceCounterSource(SystemPerformanceCounter());
  }
  void TearDown() override { SetPerformanceCounterSource(OldCounter); }

  // Replaces the selection's handler with one that selects Routine for every
  // entry, so the handlers run a routine of the test's making under the
  // list's names; the indices selected from then on go into Selections.
  void SelectForEveryEntry(TStrCompFunction Routine) {
    Form.SelectedRoutine = Routine;
    Form.FunctionSelectionRadioGroup.OnClick = [this, Routine](TObject *) {
      Form.SelectedRoutine = Routine;
      Selections.push_back(Form.FunctionSelectionRadioGroup.ItemIndex());
    };
  }

  TMainForm Form;
  TRepaintCounter Services;
  std::vector<int> Selections;
  TPerformanceCounterSource OldCounter{};
};

TEST_F(BenchmarkButtonTest, FaultingCandidateGivesOnlyTheFailureRow) {
  TGuardedPage Page;
  FaultPage = &Page;
  SelectForEveryEntry(FaultingStrComp);
  Form.RuntimeEdit.SetText("123");
  Form.BenchmarkButtonClick(nullptr);
  const std::string Digit(1, AlignmentDigitOf(&FaultingStrComp));
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 1);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Line(0), "StrComp_RTL_IA32_1_a\t" + Digit + "\tFailed\t9999\t9999\t9999");
  EXPECT_EQ(CaptionSeen, "Running");
  EXPECT_EQ(Form.BenchmarkButton.Caption(), "Benchmark");
  EXPECT_EQ(Form.RuntimeEdit.Text(), "123");
  ASSERT_EQ(Form.Context.Record.SubBenchmarks().size(), 1u);
  EXPECT_TRUE(Form.Context.Record.SubBenchmarks()[0].Failed);
}

// The harness's error goes on to the default error handler; no line blames
// the entry, and the caption is back.
TEST_F(BenchmarkButtonTest, CounterFailureIsTheHarnessErrorNotTheCandidates) {
  SetPerformanceCounterSource({ReadFailingCounter, SystemPerformanceCounter().ReadFrequency});
  try {
    Form.BenchmarkButtonClick(nullptr);
    FAIL() << "no error";
  } catch (const std::exception &Error) {
    EXPECT_STREQ(Error.what(), "QueryPerformanceCounter failed");
  }
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 0);
  EXPECT_EQ(Form.BenchmarkButton.Caption(), "Benchmark");
}

// Lines of validation, deep validation and Align Check stay where they
// are; the benchmark adds its line and no failure row.
TEST_F(BenchmarkButtonTest, OtherLinesStayAndNoFailureRowIsAdded) {
  const std::vector<std::string> Others = {"StrComp_RTL_IA32_1_a\t0\tPassed", "StrComp_RTL_IA32_1_a\t0\tDeep Passed",
                                           "StrComp_RTL_IA32_1_b\tC"};
  for (const std::string &Line : Others) Form.ReportRichEdit.Lines.Append(Line);
  SelectForEveryEntry(QuickStrComp);
  const std::string Digit(1, AlignmentDigitOf(&QuickStrComp));
  Form.BenchmarkButtonClick(nullptr);
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 4);
  for (int I = 0; I < 3; ++I) EXPECT_EQ(Form.ReportRichEdit.Lines.Line(I), Others[static_cast<std::size_t>(I)]);
  const std::vector<std::string> Line = Fields(Form.ReportRichEdit.Lines.Line(3));
  ASSERT_EQ(Line.size(), 6u);
  EXPECT_EQ(Line[0], "StrComp_RTL_IA32_1_a");
  EXPECT_EQ(Line[1], Digit);
  EXPECT_EQ(std::stoul(Line[5]), std::stoul(Line[2]) + std::stoul(Line[3]) + std::stoul(Line[4]));
  EXPECT_EQ(Form.RuntimeEdit.Text(), Line[5]);
  EXPECT_EQ(Form.BenchmarkButton.Caption(), "Benchmark");
  // A second benchmark ranks the two lines in the last two places.
  Form.BenchmarkButtonClick(nullptr);
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 5);
  for (int I = 0; I < 3; ++I) EXPECT_EQ(Form.ReportRichEdit.Lines.Line(I), Others[static_cast<std::size_t>(I)]);
  EXPECT_LE(std::stoul(Fields(Form.ReportRichEdit.Lines.Line(3))[5]),
            std::stoul(Fields(Form.ReportRichEdit.Lines.Line(4))[5]));
  EXPECT_EQ(Form.FunctionNameEdit.Text(), "StrComp_RTL_IA32_1_a");
  // Six figures, no failure record.
  ASSERT_EQ(Form.Context.Record.SubBenchmarks().size(), 6u);
  for (const TSubBenchmarkRecord &Record : Form.Context.Record.SubBenchmarks()) EXPECT_FALSE(Record.Failed);
}

TEST_F(BenchmarkButtonTest, SelectedCopyGetsABenchmarkLine) {
  // A fast entry: the handler does not depend on the candidate.
  Form.FunctionSelectionRadioGroup.SetItemIndex(49);
  const std::string Digit(1, AlignmentDigitOf(CandidateTable[49].Routine));
  Form.BenchmarkButton.Click();
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 1);
  const std::vector<std::string> Line = Fields(Form.ReportRichEdit.Lines.Line(0));
  ASSERT_EQ(Line.size(), 6u);
  EXPECT_EQ(Line[0], "StrComp_Vol_IA32_8_b");
  EXPECT_EQ(Line[1], Digit);
  EXPECT_EQ(std::stoul(Line[5]), std::stoul(Line[2]) + std::stoul(Line[3]) + std::stoul(Line[4]));
  EXPECT_EQ(Form.RuntimeEdit.Text(), Line[5]);
  // Benchmark3's last pair compares entry 79 with itself.
  EXPECT_EQ(Form.J1Edit.Text(), "0");
}

// Every benchmark of the repeated runs faults at its first call, so each
// adds its failure row at once and the runs' order shows in the names.
class RepeatedBenchmarkTest : public BenchmarkButtonTest {
 protected:
  void SetUp() override {
    BenchmarkButtonTest::SetUp();
    SelectForEveryEntry(ReadsAddressZero);
  }
};

TEST_F(RepeatedBenchmarkTest, BenchTestBenchmarksEveryEntryFiveTimesAndTheFirstFiveOnceMore) {
  Form.BenchTestButton.Click();
  const TReport &Lines = Form.ReportRichEdit.Lines;
  ASSERT_EQ(Lines.Count(), 325);
  std::vector<std::string> Expected;
  for (int Pass = 0; Pass <= 4; ++Pass) {
    for (int Entry = 0; Entry < 64; ++Entry) Expected.push_back(Form.FunctionSelectionRadioGroup.Items[Entry]);
    Expected.push_back(Form.FunctionSelectionRadioGroup.Items[Pass]);
  }
  for (int I = 0; I < 325; ++I) EXPECT_EQ(Fields(Lines.Line(I))[0], Expected[I]) << "line " << I;
  EXPECT_EQ(Form.FunctionSelectionRadioGroup.ItemIndex(), 4);
  EXPECT_EQ(Form.BenchTestButton.Caption(), "Bench Test");
  EXPECT_EQ(Services.Repaints, 1 + 325);
  // Item 0 was selected at the start, so the first pass selects from item 1 on.
  ASSERT_FALSE(Selections.empty());
  EXPECT_EQ(Selections.front(), 1);
}

TEST_F(RepeatedBenchmarkTest, SpreadTestBenchmarksTheCurrentEntryTwentyTimes) {
  Form.FunctionSelectionRadioGroup.SetItemIndex(2);
  Form.SpreadTestButton.Click();
  const TReport &Lines = Form.ReportRichEdit.Lines;
  ASSERT_EQ(Lines.Count(), 20);
  for (int I = 0; I < 20; ++I) EXPECT_EQ(Fields(Lines.Line(I))[0], "StrComp_RTL_IA32_1_c");
  EXPECT_EQ(Form.FunctionSelectionRadioGroup.ItemIndex(), 2);
  EXPECT_EQ(Form.SpreadTestButton.Caption(), "Spread Test");
  EXPECT_EQ(Services.Repaints, 20);
  EXPECT_EQ(Selections, std::vector<int>{2});
}

// Stop asked for while the window repaints after a benchmark: the test ends
// before its next benchmark and keeps the lines it made; the channel says
// how far it came.
TEST_F(RepeatedBenchmarkTest, StoppedSpreadAndBenchTestsKeepTheirLines) {
  int StopAt = 5;
  Services.OnRepaint = [&] {
    if (Form.ReportRichEdit.Lines.Count() == StopAt) Form.Context.Progress.RequestStop();
  };
  EXPECT_THROW(Form.SpreadTestButtonClick(nullptr), ERunStopped);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 5);
  EXPECT_EQ(Form.Context.Progress.Text(), "Spread Test stopped after 5 of 20 benchmarks; its lines are kept");

  Form.Context.Progress.ClearStop();
  StopAt = 10;
  EXPECT_THROW(Form.BenchTestButtonClick(nullptr), ERunStopped);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 10);
  EXPECT_EQ(Form.BenchTestButton.Caption(), "Bench Test");
  EXPECT_EQ(Form.Context.Progress.Text(), "Bench Test stopped after 5 of 325 benchmarks; its lines are kept");
}

}  // namespace
