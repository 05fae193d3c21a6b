#pragma once
// The ranking's samples: the three workloads of the benchmark suite cut into
// parts of about a millisecond each, and what one second of each part is
// worth in figure units, so that the ranking's figures read like the
// benchmark lines' (the time of one whole timed run in 1/258, 1/325 and
// 1/255 seconds).
//
//   const TRankStrings Strings;                          // its own Benchmark2 set
//   const std::vector<TRankPartShape> Parts = RankParts(Strings, TRankCut{});
//
// Benchmark1 and Benchmark3: Repeats passes over all their pairs per sample
// (a whole run is 3000 passes). Benchmark2: one pass over its 300 x 300 pairs
// (a whole run is 10 passes), cut by outer entry J into Slices parts of
// about equal work; the slices of a round add up to one pass. Before its
// sample a part warms the entry up on a few of its own pairs (one pass of
// Benchmark1 or Benchmark3, the first eighth of a slice's rows), so that
// what ran before it (another candidate's code and branches) does not
// count in the sample.

#include <cstdint>
#include <utility>
#include <vector>

#include "harness/benchmark/WorkloadLoop.h"
#include "harness/rank/RankEstimate.h"
#include "harness/strings/BenchStrings.h"

// The ranking's strings: the fixed sets of Benchmark1 and Benchmark3, and
// Benchmark2's made once with a generator state of its own that starts at
// Seed (0: the strings the first Benchmark2 of a program run builds), so no
// draw of the program changes them and the ranking makes no draw of the
// program's.
class TRankStrings {
 public:
  explicit TRankStrings(std::uint32_t Seed = 0);
  const TBenchStringSet &Benchmark1() const { return Set1; }
  const TBenchStringSet &Benchmark2() const { return Set2; }
  const TBenchStringSet &Benchmark3() const { return Set3; }

 private:
  TBenchStringSet Set1;
  TBenchStringSet Set2;
  TBenchStringSet Set3;
};

struct TRankCut {
  int Repeats = 32;  // passes of Benchmark1 and Benchmark3 per sample (1 .. 3000)
  int Slices = 8;    // parts of Benchmark2 (1 .. 300)
};

struct TRankPartShape {
  TWorkloadShape Shape;
  TRankPart Part;         // its workload and figure units per second
  long Calls = 0;         // candidate calls of one sample
  TWorkloadShape WarmUp;  // a short run of the same pairs, untimed, before the sample
};

// The outer entries of Benchmark2, 0..299, cut into Slices ranges
// [first, last] of about equal work: a pair (J, K) compares min(J, K) + 1
// bytes in both calls, plus a fixed cost per call. Raises
// std::invalid_argument for Slices outside 1..300.
std::vector<std::pair<int, int>> Benchmark2Slices(int Slices);

// Benchmark1's part, Benchmark2's slices, Benchmark3's part, in this order,
// over the ranking's own sets.
// Raises std::invalid_argument for a cut outside the ranges above.
std::vector<TRankPartShape> RankParts(const TRankStrings &Strings, const TRankCut &Cut);
