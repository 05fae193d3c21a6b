// What Benchmark All's re-measures cost: runs the measuring of Benchmark All
// (every listed entry benchmarked in turn, disturbed sub-benchmarks measured
// again within the budget) on a run context of its own, without a window or
// results file, and prints the time of the first pass, of the re-measures
// and in all, their ratio, and the status sentence.
// Arguments: the number of entries to run (default: all of the list).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "candidates/list/ListedEntries.h"
#include "harness/measure/BenchmarkRecord.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/context/RunContext.h"
#include "harness/context/QuietStatusScope.h"
#include "harness/measure/QuietStatus.h"
#include "harness/measure/RemeasureBudget.h"

int main(int Argc, char **Argv) {
  TRunContext Context;
  PrepareBenchmarks(Context);
  const int Listed = ListedEntryCount();
  const int Entries = Argc > 1 ? std::atoi(Argv[1]) : Listed;
  if (Entries < 1 || Entries > Listed) {
    std::fprintf(stderr, "bench_remeasure: the number of entries is 1 to %d\n", Listed);
    return 1;
  }
  Context.Record.Clear();
  double RemeasureSeconds = 0;
  const auto Start = std::chrono::steady_clock::now();
  {
    // As Benchmark All: one scope with the budget, one per entry inside it.
    const TQuietStatusScope All(Context, true);
    for (int I = 0; I < Entries; ++I) {
      const TCandidateEntry Entry = ListedEntry(I);
      const TQuietStatusScope Status(Context);
      BenchmarkRoutine(Entry.Routine, Entry.Name, Context);
    }
    // The budget's clock is the performance counter.
    RemeasureSeconds = static_cast<double>(Context.Budget->Remeasured()) / static_cast<double>(Context.Frequency);
  }
  const double Total = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  int Attempts = 0, Remeasured = 0;
  for (const TSubBenchmarkRecord &R : Context.Record.SubBenchmarks()) {
    Attempts += R.Attempts;
    if (R.Attempts > 1) ++Remeasured;
  }
  const double FirstPass = Total - RemeasureSeconds;
  std::printf("entries %d, sub-benchmarks %zu, attempts %d, measured again %d\n", Entries,
              Context.Record.SubBenchmarks().size(), Attempts, Remeasured);
  std::printf("first pass %.1f s, re-measures %.1f s, in all %.1f s: %.2fx the first pass\n", FirstPass,
              RemeasureSeconds, Total, Total / FirstPass);
  std::printf("%s\n", Context.Quiet.Text().c_str());
  return 0;
}
