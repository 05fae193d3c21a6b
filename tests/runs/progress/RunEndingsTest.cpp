// The one-line endings of the long runs: the summaries a terminal run
// prints when it is through, and the sentences of a stopped run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/rank/RankingRun.h"
#include "runs/progress/RunEndings.h"

TEST(RunEndings, VerdictSummariesCountTheBlocksVerdicts) {
  // The verdict is the third tab-separated field. 414 seconds read as 6:54.
  const std::vector<std::string> Validation = {"StrComp_A_a\t0\tPassed", "StrComp_A_b\t4\tFailed",
                                               "StrComp_B_a\t8\tPassed"};
  EXPECT_EQ(ValidationSummary(Validation, 414, "v.txt"),
            "validation: 3 entries in 6:54, 2 passed, 1 failed; block appended to v.txt");
  // A failed deep line carries a class and a detail after its verdict; these must not disturb the
  // count.
  const std::vector<std::string> Deep = {"StrComp_A_a\t0\tDeep Passed",
                                         "StrComp_A_b\t4\tDeep Failed\tFault\tthe worker ended: killed"};
  EXPECT_EQ(DeepValidationSummary(Deep, 70, "d.txt"),
            "deep validation: 2 entries in 1:10, 1 Deep Passed, 1 Deep Failed; block appended to d.txt");
}

TEST(RunEndings, BenchmarkSummaryNamesTheFastestAndItsRatioToTheFirst) {
  // The last number in a good row is the sum of the three before it, and the ratio comes from
  // these totals: 832 / 37 = 22.49. The reference is given by name, since sorting can put it
  // anywhere in the block.
  const std::vector<std::string> Block = {
      "StrComp_Z_a\t0\t10\t10\t17\t37",           // sorted fastest first, as the report is
      "StrComp_RTL_a\t0\t300\t300\t232\t832",
      "StrComp_F_a\t0\tFailed\t9999\t9999\t9999",  // a failure row is no figure
  };
  EXPECT_EQ(BenchmarkSummary(Block, 181, "b.txt", "StrComp_RTL_a"),
            "benchmark: 3 entries in 3:01; block appended to b.txt; fastest StrComp_Z_a 37, 22.49 times faster "
            "than StrComp_RTL_a");
  // With failure rows alone there is no fastest entry and no ratio, and 9999 must not pass for a
  // figure. A single entry also takes the singular "entry".
  EXPECT_EQ(BenchmarkSummary({Block[2]}, 1, "b.txt", "StrComp_RTL_a"),
            "benchmark: 1 entry in 0:01; block appended to b.txt; every entry failed");
}

TEST(RunEndings, RankingSummaryGivesTheRatioWithItsErrorAsHyperfineDoes) {
  TRankingResult Result;
  Result.Rounds = 92;
  Result.Seconds = 180;
  TRankedEntry First, Fastest, Failed;
  // The reference has Index 0 but stands second in Entries, which puts the fastest first.
  First.Index = 0;
  First.Name = "StrComp_RTL_a";
  First.Estimate.Total = 100;
  // Half the width between Lower and Upper, divided by Total, is the relative error: 1 / 100 here
  // and 0.2 / 20 for the fastest, both 0.01. The ratio itself is 100 / 20 = 5.
  First.Estimate.Lower = 99;
  First.Estimate.Upper = 101;
  Fastest.Index = 5;
  Fastest.Name = "StrComp_Z_b";
  Fastest.Estimate.Total = 20;
  Fastest.Estimate.Lower = 19.8;
  Fastest.Estimate.Upper = 20.2;
  Failed.Index = 6;
  Failed.Name = "StrComp_F_c";
  // A failed entry still counts among the 3 entries, though it has no estimate to compare.
  Failed.Failed = true;
  Result.Entries = {Fastest, First, Failed};
  // 5 × √(0.01² + 0.01²) = 0.07.
  EXPECT_EQ(RankingSummary(Result, "r.txt"),
            "ranking: 3 entries in 92 rounds (3:00); block appended to r.txt; fastest StrComp_Z_b ran 5.00 ± 0.07 "
            "times faster than StrComp_RTL_a");
}

TEST(RunEndings, AStoppedRunSaysHowFarItCameAndWhatItKept) {
  // A stopped Validate All or ranking writes no block, while a stopped bench test keeps the lines
  // it has. The ranking reports rounds, not entries.
  EXPECT_EQ(StoppedRunAllText("Validate All", 14, 64, "v.txt"),
            "Validate All stopped after 14 of 64 entries: no block written to v.txt");
  EXPECT_EQ(StoppedTestText("Bench Test", 14, 325), "Bench Test stopped after 14 of 325 benchmarks; its lines are kept");
  EXPECT_EQ(StoppedRankingText(12, "r.txt"), "Rank stopped after round 12: no block written to r.txt");
}
