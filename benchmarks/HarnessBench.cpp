// Times the benchmark harness itself and prints the figures:
//  1. the harness floor: Benchmark1's workload with a routine that returns at
//     once against the same workload with the fastest built entry, in ns per
//     call and as a ratio; then, for both routines, the product's own timed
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
#include "harness/benchmark/BenchmarkSuite.h"
#include "app/form/MainForm.h"
#include "harness/strings/Random.h"
#include "app/form/Selection.h"
#include "platform/PerformanceCounter.h"

#include "harness/strings/BenchStrings.h"
#include "harness/benchmark/ReturnAtOnce.h"

extern "C" void MinimalPairLoop(const char *const *Pointers, int JCount, int KCount, int Repeats);

namespace {

// Records every counter read the harness makes, so the fastest run's raw
// difference can be read back after a sub-benchmark.
std::vector<std::int64_t> Reads;
TPerformanceCounterSource Clock;

bool RecordingCounter(std::int64_t &Count) {
  if (!Clock.ReadCounter(Count)) return false;
  Reads.push_back(Count);
  return true;
}

// Nanoseconds per call of Benchmark1's fastest run with the current routine.
double Benchmark1NsPerCall(TMainForm &Form) {
  Reads.clear();
  Reads.reserve(2 * BenchmarkRuns);
  Form.Benchmark1();
  std::int64_t Fastest = INT64_MAX;
  for (std::size_t I = 0; I + 1 < Reads.size(); I += 2) Fastest = std::min(Fastest, Reads[I + 1] - Reads[I]);
  return static_cast<double>(Fastest) / static_cast<double>(Benchmark1CallsPerRun);
}

// Nanoseconds per call of the fastest of BenchmarkRuns runs of the minimal
// loop over Benchmark1's pairs with the current routine.
double MinimalLoopNsPerCall() {
  std::vector<const char *> Pointers;
  for (int J = 1; J <= 79; ++J) Pointers.push_back(BenchStrings1[J].Chars());
  std::int64_t Fastest = INT64_MAX;
  for (int Run = 0; Run < BenchmarkRuns; ++Run) {
    std::int64_t Start = 0, End = 0;
    Clock.ReadCounter(Start);
    MinimalPairLoop(Pointers.data(), 79, 78, BenchmarkRepeats);
    Clock.ReadCounter(End);
    Fastest = std::min(Fastest, End - Start);
  }
  return static_cast<double>(Fastest) / static_cast<double>(Benchmark1CallsPerRun);
}

// The product's loop against the minimal one, alternating, best of Rounds.
void CompareWithMinimalLoop(TMainForm &Form, const char *Name, TStrCompFunction Routine) {
  const int Rounds = 5;
  StrCompFunction = Routine;
  double Product = 1e30, Minimal = 1e30;
  for (int Round = 0; Round < Rounds; ++Round) {
    Product = std::min(Product, Benchmark1NsPerCall(Form));
    Minimal = std::min(Minimal, MinimalLoopNsPerCall());
  }
  std::printf("  %-28s product %7.3f  minimal %7.3f ns per call  ratio %.3f\n", Name, Product, Minimal,
              Product / Minimal);
}

double Seconds(std::chrono::steady_clock::duration Duration) { return std::chrono::duration<double>(Duration).count(); }

}  // namespace

int main(int ArgumentCount, char **Arguments) {
  TMainForm Form;
  Form.PrepareBenchmarks();
  Clock = SetPerformanceCounterSource({RecordingCounter, SystemPerformanceCounter().ReadFrequency});

  std::vector<int> Entries;
  for (int I = 1; I < ArgumentCount; ++I) Entries.push_back(std::atoi(Arguments[I]));
  if (Entries.empty())
    for (int E = 0; E < EntryCount; ++E)
      if (CandidateTable[E].Routine != nullptr) Entries.push_back(E);

  // 1. The harness floor.
  std::printf("Harness floor (Benchmark1 workload, %ld calls per run, fastest of %d runs):\n", Benchmark1CallsPerRun,
              BenchmarkRuns);
  StrCompFunction = ReturnAtOnce;
  const double Floor = Benchmark1NsPerCall(Form);
  std::printf("  %-28s %8.3f ns per call\n", "return at once", Floor);
  int FastestEntry = -1;
  double FastestNs = 0;
  for (int E : Entries) {
    if (E < 0 || E >= EntryCount || CandidateTable[E].Routine == nullptr) continue;
    StrCompFunction = CandidateTable[E].Routine;
    const double Ns = Benchmark1NsPerCall(Form);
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
  CompareWithMinimalLoop(Form, "return at once", ReturnAtOnce);
  CompareWithMinimalLoop(Form, CandidateTable[FastestEntry].Name, CandidateTable[FastestEntry].Routine);

  // 2. One whole benchmark of the fastest entry, then the analysis on 325 lines.
  SetPerformanceCounterSource(Clock);
  StrCompFunction = CandidateTable[FastestEntry].Routine;
  auto Start = std::chrono::steady_clock::now();
  Form.BenchmarkButtonClick(nullptr);
  const double BenchmarkSeconds = Seconds(std::chrono::steady_clock::now() - Start);

  // A report as Bench Test leaves it before its last line: 324 results of the
  // 64 entries, sorted, then one more result appended at the end.
  Form.ReportRichEdit.Lines.Clear();
  RandomSeed = 12345;
  for (int Line = 0; Line < 325; ++Line) {
    const int E = Line % EntryCount;
    const unsigned B1 = 100 + RandomBelow(60), B2 = 30 + RandomBelow(20), B3 = 100 + RandomBelow(60);
    Form.ReportRichEdit.Lines.Append(BenchmarkLine(CandidateTable[E].Name, "048C"[E % 4], B1, B2, B3));
    if (Line == 323) Form.SortResults();
  }
  const int Repeats = 20;
  double AnalysisSeconds = 1e30;
  const std::vector<std::string> Unsorted = Form.ReportRichEdit.Lines.All();
  for (int R = 0; R < Repeats; ++R) {
    Form.ReportRichEdit.Lines.Clear();
    for (const std::string &Line : Unsorted) Form.ReportRichEdit.Lines.Append(Line);
    Start = std::chrono::steady_clock::now();
    Form.SortResults();
    Form.CalculateSpread();
    Form.CalculateAlignSpread();
    AnalysisSeconds = std::min(AnalysisSeconds, Seconds(std::chrono::steady_clock::now() - Start));
  }
  std::printf("Report analysis after a benchmark (325 lines, fastest of %d):\n", Repeats);
  std::printf("  SortResults + CalculateSpread + CalculateAlignSpread: %.3f ms\n", 1000 * AnalysisSeconds);
  std::printf("  one benchmark of %s: %.3f ms\n", CandidateTable[FastestEntry].Name, 1000 * BenchmarkSeconds);
  std::printf("  analysis / benchmark: %.4f %%\n", 100.0 * AnalysisSeconds / BenchmarkSeconds);
  return 0;
}
