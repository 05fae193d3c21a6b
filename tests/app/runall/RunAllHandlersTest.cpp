// Benchmark All on the form: every entry benchmarked, the disturbed figures
// measured again within the budget, and the sentence on how quiet it was.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/form/MainForm.h"
#include "harness/measure/QuietStatus.h"
#include "tests/support/FaultyRoutines.h"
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
