// Benchmark All on the form: every entry benchmarked, the disturbed figures
// measured again within the budget, and the sentence on how quiet it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "app/form/MainForm.h"
#include "harness/measure/QuietStatus.h"
#include "tests/support/FaultyRoutines.h"
#include "tests/support/FormFixture.h"
#include "tests/support/ProgramFolder.h"

TEST(RunAllHandlersTest, BenchmarkAllMeasuresDisturbedFiguresAgainAndSaysHowQuietItWas) {
  const TProgramFolder Scratch("run_all_test");
  TMainForm Form;
  Form.BenchmarkFileName = (Scratch.Path / "StrComp_2.7.0_Benchmark_Test.txt").string();
  Form.ValidationFileName = (Scratch.Path / "v.txt").string();
  Form.PrepareBenchmarks();
  // Every entry runs a routine that faults at once, so every benchmark ends
  // at its first call.
  int Selections = 0, Remeasuring = 0;
  Form.FunctionSelectionRadioGroup.OnClick = [&](TObject *) {
    ++Selections;
    if (Form.Context.Budget != nullptr) ++Remeasuring;
    Form.SelectedRoutine = ReadsAddressZero;
  };
  const std::uint64_t Revision = Form.Context.Quiet.Revision();
  Form.SelectedRoutine = ReadsAddressZero;  // item 0 is selected already
  Form.BenchmarkAllButtonClick(nullptr);
  EXPECT_EQ(Selections, 63);  // item 0 was selected already
  EXPECT_EQ(Remeasuring, Selections);
  EXPECT_EQ(Form.Context.Budget, nullptr);
  EXPECT_GT(Form.Context.Quiet.Revision(), Revision);
  EXPECT_EQ(Form.Context.Quiet.Text(), "Quiet: 0 of 0 figures undisturbed");
}

// Stop asked for as entry 10 is selected: the run ends inside that entry
// (at its first calibrated frame), which gives no line; the lines so far
// stay in the report, no part of a block reaches the file,
// and the toolbar's channel says so; the window's dispatch shows no error.
TEST(RunAllHandlersTest, AStoppedBenchmarkAllWritesNoBlockAndSaysSo) {
  const TProgramFolder Scratch("run_all_stop_test");
  TMainForm Form;
  Form.BenchmarkFileName = (Scratch.Path / "StrComp_2.7.0_Benchmark_Test.txt").string();
  Form.ValidationFileName = (Scratch.Path / "v.txt").string();
  Form.PrepareBenchmarks();
  Form.FunctionSelectionRadioGroup.OnClick = [&](TObject *) {
    Form.SelectedRoutine = ReadsAddressZero;
    if (Form.FunctionSelectionRadioGroup.ItemIndex() == 10) Form.Context.Progress.RequestStop();
  };
  Form.SelectedRoutine = ReadsAddressZero;
  TUnattendedServices Services;
  Form.SetServices(&Services);
  Form.Dispatch([&] { Form.BenchmarkAllButtonClick(nullptr); });
  EXPECT_TRUE(Services.Calls.empty());
  EXPECT_FALSE(std::filesystem::exists(Form.BenchmarkFileName));
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 10);
  EXPECT_EQ(Form.BenchmarkAllButton.Caption(), "Benchmark All");
  EXPECT_EQ(Form.Context.Progress.Text(),
            "Benchmark All stopped after 10 of 64 entries: no block written to " + Form.BenchmarkFileName);
  EXPECT_EQ(Form.Context.Progress.Depth(), 0);
  // Its lines are written nowhere: Clear asks first.
  EXPECT_TRUE(Form.ReportUnsaved());
}
