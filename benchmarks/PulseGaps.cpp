// How long the window would wait for a pulse (its chance to repaint and hear
// Stop) during the runs made in the program: validation of the given
// entries in this process, and their benchmarks, timed in the run thread
// where two CPUs are free (else between the calibrated frames only). Prints
// for each run the pulses, the longest gap between two and the median gap, in
// milliseconds, with the window's own work taken as nil.
// Arguments: the entries (default: 4 5 48, MW_IA32_1_a/b and Vol_IA32_8_a).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "candidates/list/ListedEntries.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/context/RunContext.h"
#include "platform/ProcessorAffinity.h"
#include "runs/parallel/ParallelValidation.h"
#include "runs/progress/PulsedRun.h"

namespace {

double Now() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Print(const char *What, std::vector<double> Times) {
  std::vector<double> Gaps;
  for (std::size_t I = 1; I < Times.size(); ++I) Gaps.push_back(Times[I] - Times[I - 1]);
  if (Gaps.empty()) {
    std::printf("%-28s %5zu pulses\n", What, Times.size());
    return;
  }
  std::sort(Gaps.begin(), Gaps.end());
  std::printf("%-28s %5zu pulses, longest gap %8.1f ms, median %6.1f ms\n", What, Times.size(), Gaps.back(),
              Gaps[Gaps.size() / 2]);
}

}  // namespace

int main(int Argc, char **Argv) {
  std::vector<int> Entries;
  for (int I = 1; I < Argc; ++I) Entries.push_back(std::atoi(Argv[I]));
  if (Entries.empty()) Entries = {4, 5, 48};
  TRunContext Context;
  Context.Jobs = 1;
  PrepareBenchmarks(Context);
  std::vector<double> Pulses;
  Context.Progress.SetPulse([&] { Pulses.push_back(Now()); });

  Pulses = {Now()};
  ValidateEntries(Context, Entries, [&](int, const TEntryVerdict &) {});
  Pulses.push_back(Now());
  Print("validation in the program", Pulses);

#ifdef STRCOMP_BENCH_EXE
  // In two validation workers: the caller's turns while it waits.
  {
    TRunContext Workers;
    Workers.Jobs = 2;
    Workers.WorkerProgram = STRCOMP_BENCH_EXE;
    Pulses = {Now()};
    ValidateEntries(Workers, Entries, [&](int, const TEntryVerdict &) { Pulses.push_back(Now()); },
                    [&] { Pulses.push_back(Now()); });
    Pulses.push_back(Now());
    Print("validation in two workers", Pulses);
  }
#endif

  Pulses = {Now()};
  for (const int Entry : Entries) {
    const TCandidateEntry Candidate = ListedEntry(Entry);
    RunTimedWhilePulsing(Context.Progress, [&] { BenchmarkRoutine(Candidate.Routine, Candidate.Name, Context); });
  }
  Pulses.push_back(Now());
  Print(LogicalProcessorCount() >= 2 ? "benchmarks, run thread" : "benchmarks, one CPU", Pulses);
  return 0;
}
