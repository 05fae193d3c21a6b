// Times the benchmark harness itself and prints the figures:
//  1. the harness floor: Benchmark1's workload with a routine that returns at
//     once against the same workload with the fastest built entry, in ns per
//     call and as a ratio, both from the benchmark's timed frame; the cost
//     of the check of the timed results made after each frame (the last
//     pair's), and what the loaded routines' loop (every call's result
//     folded into a digest) adds per call on each workload, for the return-at-once
//     routine and the fastest entry; then, for both routines, the product's own timed
//     loop (the object code and placement of the program's) against a minimal
//     loop in assembler making the same calls, and their ratio;
//  2. the report analysis run after every benchmark (SortResults,
//     CalculateSpread, CalculateAlignSpread) on a report of 325 lines,
//     against the time of one whole benchmark.
// Arguments: the entry indices to consider for the fastest entry (default:
// every built entry).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "candidates/table/CandidateTable.h"
#include "harness/analysis/SpreadAnalysis.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/benchmark/ReturnAtOnce.h"
#include "harness/benchmark/TimedRoutine.h"
#include "harness/benchmark/TimedRuns.h"
#include "harness/benchmark/WorkloadLoop.h"
#include "harness/context/RunContext.h"
#include "harness/lines/ReportLines.h"
#include "harness/strings/BenchStrings.h"
#include "harness/strings/Random.h"
#include "platform/PerformanceCounter.h"

extern "C" void MinimalPairLoop(const char *const *Pointers, int JCount, int KCount, int Repeats,
                                TStrCompFunction Routine);

namespace {

// The counter the minimal loop reads.
TPerformanceCounterSource Clock;

// Nanoseconds per call of the fastest of BenchmarkRuns timed runs of
// Benchmark1's workload with Routine, the benchmark's own timed frame. The
// return-at-once routine answers 0 for every pair: the check of the last
// results after the frame refuses it, the runs are timed all the same.
double Benchmark1NsPerCall(TRunContext &Context, TStrCompFunction Routine) {
  const TWorkloadShape Workload{Context.Strings.Set1.data(), BenchmarkRepeats, 1, 79, 1, 78};
  std::vector<std::int64_t> Runs(BenchmarkRuns);
  try {
    const TTimedRoutine Timed(Routine);
    TimeWorkloadRuns(Workload, Runs.data(), BenchmarkRuns);
  } catch (const EWrongTimedResult &) {
    if (Routine != ReturnAtOnce) {
      std::fprintf(stderr, "the entry answered wrongly in the timed loop\n");
      std::exit(1);
    }
  }
  return static_cast<double>(*std::min_element(Runs.begin(), Runs.end())) /
         static_cast<double>(Benchmark1CallsPerRun);
}

// The check of the timed results after a frame (CheckTimedResults) with
// Routine's last results in place: nanoseconds, fastest of many.
double TimedResultsCheckNs(TRunContext &Context, TStrCompFunction Routine) {
  const TWorkloadShape Workload{Context.Strings.Set1.data(), 1, 1, 79, 1, 78};
  {
    const TTimedRoutine Timed(Routine);
    std::int64_t Ignored = 0;
    TimeWorkloadRuns(Workload, &Ignored, 1);
  }
  double Fastest = 1e30;
  for (int Round = 0; Round < 200; ++Round) {
    const auto Start = std::chrono::steady_clock::now();
    for (int I = 0; I < 100; ++I) CheckTimedResults(Workload);
    Fastest = std::min(Fastest, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - Start).count() / 100);
  }
  return Fastest;
}

// Nanoseconds per call of the fastest run of a workload's timed frame
// (BenchmarkRuns runs) with Routine, through the built-in entries' loop or
// (Checked) the loaded routines' loop that folds every result into the
// digest (harness/benchmark/TimedDigest.h).
double WorkloadNsPerCall(const TWorkloadShape &Workload, long CallsPerRun, TStrCompFunction Routine, bool Checked) {
  std::vector<std::int64_t> Runs(BenchmarkRuns);
  const TTimedRoutine Timed(Routine);
  if (Checked) StartTimedDigest(12345);
  try {
    TimeWorkloadRuns(Workload, Runs.data(), BenchmarkRuns);
  } catch (const EWrongTimedResult &) {
    // The return-at-once routine's answers: its runs are timed all the same.
  }
  if (Checked) TakeTimedDigest();
  return static_cast<double>(*std::min_element(Runs.begin(), Runs.end())) / static_cast<double>(CallsPerRun);
}

// The digest's cost for Routine on each workload: both loops alternating,
// best of Rounds frames each; what it adds per call, and relative to the
// built-in loop's figure.
void CompareDigestLoop(TRunContext &Context, const char *Name, TStrCompFunction Routine, int Rounds) {
  std::uint32_t Seed = 1;
  GenerateBenchStrings2(Context.Strings.Set2, Seed);
  const TWorkloadShape Workloads[3] = {{Context.Strings.Set1.data(), BenchmarkRepeats, 1, 79, 1, 78},
                                       {Context.Strings.Set2.data(), Benchmark2Repeats, 0, 299, 0, 299},
                                       {Context.Strings.Set3.data(), BenchmarkRepeats, 1, 79, 1, 79}};
  const long Calls[3] = {Benchmark1CallsPerRun, Benchmark2CallsPerRun, Benchmark3CallsPerRun};
  double PlainTotal = 0, CheckedTotal = 0;
  for (int W = 0; W < 3; ++W) {
    double Plain = 1e30, Checked = 1e30;
    for (int Round = 0; Round < Rounds; ++Round) {
      Plain = std::min(Plain, WorkloadNsPerCall(Workloads[W], Calls[W], Routine, false));
      Checked = std::min(Checked, WorkloadNsPerCall(Workloads[W], Calls[W], Routine, true));
    }
    PlainTotal += Plain * static_cast<double>(Calls[W]);
    CheckedTotal += Checked * static_cast<double>(Calls[W]);
    std::printf("  %-28s Benchmark%d: built-in loop %7.3f  digest loop %7.3f ns per call  added %+.3f ns, %+.2f %%\n",
                Name, W + 1, Plain, Checked, Checked - Plain, 100.0 * (Checked - Plain) / Plain);
  }
  std::printf("  %-28s all three runs: added %+.2f %%\n", Name, 100.0 * (CheckedTotal - PlainTotal) / PlainTotal);
}

// Nanoseconds per call of the fastest of BenchmarkRuns runs of the minimal
// loop over Benchmark1's pairs with Routine.
double MinimalLoopNsPerCall(const TRunContext &Context, TStrCompFunction Routine) {
  std::vector<const char *> Pointers;
  for (int J = 1; J <= 79; ++J) Pointers.push_back(Context.Strings.Set1[J].Chars());
  std::int64_t Fastest = INT64_MAX;
  for (int Run = 0; Run < BenchmarkRuns; ++Run) {
    std::int64_t Start = 0, End = 0;
    Clock.ReadCounter(Start);
    MinimalPairLoop(Pointers.data(), 79, 78, BenchmarkRepeats, Routine);
    Clock.ReadCounter(End);
    Fastest = std::min(Fastest, End - Start);
  }
  return static_cast<double>(Fastest) / static_cast<double>(Benchmark1CallsPerRun);
}

// The product's loop against the minimal one, alternating, best of Rounds.
void CompareWithMinimalLoop(TRunContext &Context, const char *Name, TStrCompFunction Routine) {
  const int Rounds = 5;
  double Product = 1e30, Minimal = 1e30;
  for (int Round = 0; Round < Rounds; ++Round) {
    Product = std::min(Product, Benchmark1NsPerCall(Context, Routine));
    Minimal = std::min(Minimal, MinimalLoopNsPerCall(Context, Routine));
  }
  std::printf("  %-28s product %7.3f  minimal %7.3f ns per call  ratio %.3f\n", Name, Product, Minimal,
              Product / Minimal);
}

double Seconds(std::chrono::steady_clock::duration Duration) { return std::chrono::duration<double>(Duration).count(); }

}  // namespace

int main(int ArgumentCount, char **Arguments) {
  TRunContext Context;
  PrepareBenchmarks(Context);
  Clock = SystemPerformanceCounter();

  std::vector<int> Entries;
  for (int I = 1; I < ArgumentCount; ++I) Entries.push_back(std::atoi(Arguments[I]));
  if (Entries.empty())
    for (int E = 0; E < EntryCount; ++E)
      if (CandidateTable[E].Routine != nullptr) Entries.push_back(E);

  // 1. The harness floor.
  std::printf("Harness floor (Benchmark1 workload, %ld calls per run, fastest of %d runs):\n", Benchmark1CallsPerRun,
              BenchmarkRuns);
  const double Floor = Benchmark1NsPerCall(Context, ReturnAtOnce);
  std::printf("  %-28s %8.3f ns per call\n", "return at once", Floor);
  int FastestEntry = -1;
  double FastestNs = 0;
  for (int E : Entries) {
    if (E < 0 || E >= EntryCount || CandidateTable[E].Routine == nullptr) continue;
    const double Ns = Benchmark1NsPerCall(Context, CandidateTable[E].Routine);
    std::printf("  %-28s %8.3f ns per call\n", CandidateTable[E].Name, Ns);
    if (FastestEntry < 0 || Ns < FastestNs) {
      FastestEntry = E;
      FastestNs = Ns;
    }
  }
  if (FastestEntry < 0) {
    std::fprintf(stderr, "no built entry to time\n");
    return 1;
  }
  std::printf("  floor / fastest entry (%s): %.1f %%\n", CandidateTable[FastestEntry].Name, 100.0 * Floor / FastestNs);
  std::printf("Product loop against a minimal loop (Benchmark1 workload, best of 5 rounds of %d runs):\n",
              BenchmarkRuns);
  CompareWithMinimalLoop(Context, "return at once", ReturnAtOnce);
  CompareWithMinimalLoop(Context, CandidateTable[FastestEntry].Name, CandidateTable[FastestEntry].Routine);

  // The check of the timed results: once per timed frame, outside it.
  const double CheckNs = TimedResultsCheckNs(Context, CandidateTable[FastestEntry].Routine);
  std::printf("Check of the timed results (once after each frame of %d runs, outside the timed runs):\n",
              BenchmarkRuns);
  std::printf("  %.1f ns per frame; one frame of %s: %.3f ms; check / frame: %.6f %%\n", CheckNs,
              CandidateTable[FastestEntry].Name, FastestNs * Benchmark1CallsPerRun * BenchmarkRuns * 1e-6,
              100.0 * CheckNs / (FastestNs * Benchmark1CallsPerRun * BenchmarkRuns));

  // The loaded routines' timed loop: every call's result folded into the digest.
  std::printf("Digest of every timed call (loaded routines' loop against the built-in entries', alternating, best of 10 frames):\n");
  CompareDigestLoop(Context, "return at once", ReturnAtOnce, 10);
  CompareDigestLoop(Context, CandidateTable[FastestEntry].Name, CandidateTable[FastestEntry].Routine, 10);

  // 2. One whole benchmark of the fastest entry, then the analysis on 325 lines.
  auto Start = std::chrono::steady_clock::now();
  BenchmarkRoutine(CandidateTable[FastestEntry].Routine, CandidateTable[FastestEntry].Name, Context);
  const double BenchmarkSeconds = Seconds(std::chrono::steady_clock::now() - Start);

  // A report as Bench Test leaves it before its last line: 324 results of the
  // 64 entries, sorted, then one more result appended at the end.
  std::vector<std::string> Unsorted;
  std::uint32_t Seed = 12345;
  for (int Line = 0; Line < 325; ++Line) {
    const int E = Line % EntryCount;
    const unsigned B1 = 100 + RandomBelow(Seed, 60), B2 = 30 + RandomBelow(Seed, 20), B3 = 100 + RandomBelow(Seed, 60);
    Unsorted.push_back(BenchmarkLine({CandidateTable[E].Name, "048C"[E % 4], false, B1, B2, B3}));
    if (Line == 323) SortResults(Unsorted);
  }
  // What the Benchmark button runs after its line: the sort, then both
  // spreads on the sorted lines.
  const int Repeats = 20;
  double AnalysisSeconds = 1e30;
  for (int R = 0; R < Repeats; ++R) {
    std::vector<std::string> Lines = Unsorted;
    TSpreadBoxes Spread, AlignSpread;
    Start = std::chrono::steady_clock::now();
    SortResults(Lines);
    CalculateSpread(Lines, Spread);
    CalculateAlignSpread(Lines, AlignSpread);
    AnalysisSeconds = std::min(AnalysisSeconds, Seconds(std::chrono::steady_clock::now() - Start));
  }
  std::printf("Report analysis after a benchmark (325 lines, fastest of %d):\n", Repeats);
  std::printf("  SortResults + CalculateSpread + CalculateAlignSpread: %.3f ms\n", 1000 * AnalysisSeconds);
  std::printf("  one benchmark of %s: %.3f ms\n", CandidateTable[FastestEntry].Name, 1000 * BenchmarkSeconds);
  std::printf("  analysis / benchmark: %.4f %%\n", 100.0 * AnalysisSeconds / BenchmarkSeconds);
  return 0;
}
