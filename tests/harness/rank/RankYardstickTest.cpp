// The ranking's one hook for the yardstick: RankEveryEntry ranks the C
// library's strcmp beside the listed entries when asked.
#include <gtest/gtest.h>

#include <algorithm>

#include "candidates/yardstick/Yardstick.h"
#include "harness/rank/RankingRun.h"

TEST(RankYardstick, TheCLibrarysStrcmpIsRankedOnlyWhenAsked) {
  TRankSettings Quick;
  Quick.Cut = {1, 1};
  Quick.MinRounds = 1;
  Quick.BudgetSeconds = 0;
  Quick.Estimator.Replicates = 5;
  const auto Has = [](const TRankingResult &Result) {
    return std::any_of(Result.Entries.begin(), Result.Entries.end(),
                       [](const TRankedEntry &Entry) { return Entry.Name == YardstickName && !Entry.Failed; });
  };
  EXPECT_FALSE(Has(RankEveryEntry(Quick)));
  Quick.WithYardstick = true;
  const TRankingResult With = RankEveryEntry(Quick);
  EXPECT_EQ(With.Entries.size(), 65u);
  EXPECT_TRUE(Has(With));
}
