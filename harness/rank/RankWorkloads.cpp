#include "harness/rank/RankWorkloads.h"

#include <stdexcept>

#include "harness/benchmark/BenchmarkSuite.h"

namespace {

// The fixed cost of one call, in compared bytes: the call, the entry and
// the exit of a routine.
constexpr double CallCost = 8.0;

// The work of outer entry J of Benchmark2 against all K.
double RowWork(int J) {
  double Work = 0;
  for (int K = 0; K < BenchStrings2Size; ++K) Work += 2 * ((J < K ? J : K) + 1 + CallCost);
  return Work;
}

}  // namespace

TRankStrings::TRankStrings(std::uint32_t Seed) {
  FillBenchStrings1(Set1);
  FillBenchStrings3(Set3);
  std::uint32_t State = Seed;
  GenerateBenchStrings2(Set2, State);
}

std::vector<std::pair<int, int>> Benchmark2Slices(int Slices) {
  if (Slices < 1 || Slices > BenchStrings2Size)
    throw std::invalid_argument("Benchmark2 is cut into 1 to 300 slices");
  double Whole = 0;
  for (int J = 0; J < BenchStrings2Size; ++J) Whole += RowWork(J);
  std::vector<std::pair<int, int>> Ranges;
  double Done = 0;
  int First = 0;
  for (int J = 0; J < BenchStrings2Size; ++J) {
    Done += RowWork(J);
    const int Left = BenchStrings2Size - 1 - J;  // rows after this one
    const int SlicesLeft = Slices - static_cast<int>(Ranges.size()) - 1;
    // Close the slice at its share of the work, or where every slice still
    // to come needs one of the rows left.
    if (SlicesLeft == 0) continue;
    if (Done >= Whole * static_cast<double>(Ranges.size() + 1) / Slices || Left == SlicesLeft) {
      Ranges.push_back({First, J});
      First = J + 1;
    }
  }
  Ranges.push_back({First, BenchStrings2Size - 1});
  return Ranges;
}

std::vector<TRankPartShape> RankParts(const TRankStrings &Strings, const TRankCut &Cut) {
  if (Cut.Repeats < 1 || Cut.Repeats > BenchmarkRepeats)
    throw std::invalid_argument("A sample makes 1 to 3000 passes");
  const double Passes = static_cast<double>(BenchmarkRepeats) / Cut.Repeats;
  std::vector<TRankPartShape> Parts;
  Parts.push_back({{Strings.Benchmark1().data(), Cut.Repeats, 1, 79, 1, 78},
                   {1, Benchmark1Scale * Passes},
                   Benchmark1CallsPerRun / BenchmarkRepeats * Cut.Repeats,
                   {Strings.Benchmark1().data(), 1, 1, 79, 1, 78}});
  for (const auto &[First, Last] : Benchmark2Slices(Cut.Slices)) {
    const TBenchString *Set2 = Strings.Benchmark2().data();
    Parts.push_back({{Set2, 1, First, Last, 0, BenchStrings2Size - 1},
                     {2, Benchmark2Scale * Benchmark2Repeats},
                     2L * (Last - First + 1) * BenchStrings2Size,
                     {Set2, 1, First, First + (Last - First) / 8, 0, BenchStrings2Size - 1}});
  }
  Parts.push_back({{Strings.Benchmark3().data(), Cut.Repeats, 1, 79, 1, 79},
                   {3, Benchmark3Scale * Passes},
                   Benchmark3CallsPerRun / BenchmarkRepeats * Cut.Repeats,
                   {Strings.Benchmark3().data(), 1, 1, 79, 1, 79}});
  return Parts;
}
