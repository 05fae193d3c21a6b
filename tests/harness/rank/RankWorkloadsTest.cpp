/*
 * Checks how the ranking cuts the three benchmarks into timed parts and which strings those parts
 * compare. The first test takes the slices of Benchmark2's outer entries alone; the second builds
 * the whole list of parts from a cut and holds its units, string sets and calls against the
 * figures of a full run. The last compares the ranking's sets with sets filled directly by the
 * string generators.
 */
#include "harness/rank/RankWorkloads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/strings/BenchStrings.h"

TEST(RankWorkloads, Benchmark2SlicesCoverEveryOuterEntryOnceInRangesOfLikeWork) {
  for (const int Slices : {1, 2, 8, 16, 300}) {
    const std::vector<std::pair<int, int>> Ranges = Benchmark2Slices(Slices);
    ASSERT_EQ(Ranges.size(), static_cast<size_t>(Slices));
    // Both ends of a range belong to it, so each range must start one past the Last before it.
    // Next reaching 300 then proves the entries 0 to 299 covered without gap or overlap.
    int Next = 0;
    for (const auto &[First, Last] : Ranges) {
      EXPECT_EQ(First, Next) << Slices;
      EXPECT_GE(Last, First) << Slices;
      Next = Last + 1;
    }
    EXPECT_EQ(Next, 300) << Slices;
  }
  // The short first entries need more rows for the same work.
  const std::vector<std::pair<int, int>> Eight = Benchmark2Slices(8);
  EXPECT_GT(Eight.front().second - Eight.front().first, 2 * (Eight.back().second - Eight.back().first));
  EXPECT_THROW(Benchmark2Slices(0), std::invalid_argument);
  // Each slice holds at least one entry, so 300 slices are the most that 300 entries allow.
  EXPECT_THROW(Benchmark2Slices(301), std::invalid_argument);
}

TEST(RankWorkloads, PartsAreWorthTheBenchmarkLinesUnitsAndCallsOfAWholeRun) {
  const TRankStrings Strings;
  const std::vector<TRankPartShape> Parts = RankParts(Strings, {30, 4});
  ASSERT_EQ(Parts.size(), 6u);
  // One second of each workload's samples in a whole run's units: a
  // sample is 30 of 3000 passes, or one of ten passes of Benchmark2.
  EXPECT_DOUBLE_EQ(Parts[0].Part.UnitsPerSecond, Benchmark1Scale * 100);
  EXPECT_DOUBLE_EQ(Parts[5].Part.UnitsPerSecond, Benchmark3Scale * 100);
  EXPECT_EQ(Parts[0].Shape.Entries, Strings.Benchmark1().data());
  EXPECT_EQ(Parts[5].Shape.Entries, Strings.Benchmark3().data());
  // The cut {30, 4} spreads one pass of Benchmark2 over parts 1 to 4, so only their sum, times ten
  // passes, gives the calls of a run.
  long Calls2 = 0;
  for (size_t P = 1; P <= 4; ++P) {
    EXPECT_EQ(Parts[P].Part.Workload, 2);
    EXPECT_DOUBLE_EQ(Parts[P].Part.UnitsPerSecond, Benchmark2Scale * 10);
    EXPECT_EQ(Parts[P].Shape.Entries, Strings.Benchmark2().data());
    Calls2 += Parts[P].Calls;
  }
  EXPECT_EQ(Parts[0].Calls * 100, Benchmark1CallsPerRun);
  EXPECT_EQ(Calls2 * 10, Benchmark2CallsPerRun);
  EXPECT_EQ(Parts[5].Calls * 100, Benchmark3CallsPerRun);
  EXPECT_THROW(RankParts(Strings, {0, 4}), std::invalid_argument);
  EXPECT_THROW(RankParts(Strings, {30, 0}), std::invalid_argument);
}

TEST(RankWorkloads, TheRankingsStringsAreTheBenchmarksSetsMadeFromItsOwnState) {
  const TRankStrings Strings;
  TBenchStringSet Set1, Set2, Set3;
  FillBenchStrings1(Set1);
  FillBenchStrings3(Set3);
  // From the state 0: the strings the first Benchmark2 of a program builds.
  std::uint32_t Seed = 0;
  GenerateBenchStrings2(Set2, Seed);
  const auto Texts = [](const TBenchStringSet &Set) {
    std::vector<std::string> Result;
    for (const TBenchString &Entry : Set) Result.push_back(Entry.Text());
    return Result;
  };
  ASSERT_EQ(Strings.Benchmark2().size(), 300u);
  EXPECT_EQ(Texts(Strings.Benchmark1()), Texts(Set1));
  EXPECT_EQ(Texts(Strings.Benchmark2()), Texts(Set2));
  EXPECT_EQ(Texts(Strings.Benchmark3()), Texts(Set3));
  EXPECT_EQ(Strings.Benchmark2()[2].Text(), "SX");
  // Entry 299 holds every drawn byte, so a change in any draw shows there.
  EXPECT_NE(TRankStrings(7).Benchmark2()[299].Text(), Strings.Benchmark2()[299].Text());
}
