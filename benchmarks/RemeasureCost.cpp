// What Benchmark All's re-measures cost: runs the measuring of Benchmark All
// (every entry benchmarked in turn, disturbed sub-benchmarks measured again
// within the budget) in this process, without a window or results file, and
// prints the time of the first pass, of the re-measures and in all, their
// ratio, and the status sentence.
// Arguments: the number of entries to run (default: all of the list).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness/benchmark/BenchmarkRecord.h"
#include "app/form/MainForm.h"
#include "harness/measure/QuietStatus.h"
#include "harness/measure/RemeasureBudget.h"

int main(int Argc, char **Argv) {
  TMainForm Form;
  Form.WireEvents();
  Form.PrepareBenchmarks();
  const int Listed = static_cast<int>(Form.FunctionSelectionRadioGroup.Items.size());
  const int Entries = Argc > 1 ? std::atoi(Argv[1]) : Listed;
  if (Entries < 1 || Entries > Listed) {
    std::fprintf(stderr, "bench_remeasure: the number of entries is 1 to %d\n", Listed);
    return 1;
  }
  BenchmarkRecord().Clear();
  double RemeasureSeconds = 0;
  const auto Start = std::chrono::steady_clock::now();
  {
    const TQuietStatusScope All(true);
    for (int I = 0; I < Entries; ++I) {
      Form.FunctionSelectionRadioGroup.SetItemIndex(I);
      Form.FunctionSelectionRadioGroupClick(nullptr);  // also for the item selected already
      Form.BenchmarkButtonClick(nullptr);
    }
    // The budget's clock is the performance counter, in ns.
    RemeasureSeconds = static_cast<double>(ActiveRemeasureBudget()->Remeasured()) / 1e9;
  }
  const double Total = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  int Attempts = 0, Remeasured = 0;
  for (const TSubBenchmarkRecord &R : BenchmarkRecord().SubBenchmarks()) {
    Attempts += R.Attempts;
    if (R.Attempts > 1) ++Remeasured;
  }
  const double FirstPass = Total - RemeasureSeconds;
  std::printf("entries %d, sub-benchmarks %zu, attempts %d, measured again %d\n", Entries,
              BenchmarkRecord().SubBenchmarks().size(), Attempts, Remeasured);
  std::printf("first pass %.1f s, re-measures %.1f s, in all %.1f s: %.2fx the first pass\n", FirstPass,
              RemeasureSeconds, Total, Total / FirstPass);
  std::printf("%s\n", QuietStatus().Text().c_str());
  return 0;
}
