// Where each wins, from costs made up for the purpose.
#include "harness/profile/WhereEachWins.h"

#include <gtest/gtest.h>

namespace {

// A cost with an interval of ± Spread percent.
TCandidateCost Cost(const char *Name, double Value, double Spread = 1) {
  return {Name, Value, Value * (1 - Spread / 100), Value * (1 + Spread / 100)};
}

}  // namespace

TEST(WhereEachWins, RangesFollowTheFastestAndChangeOnlyWhereTheIntervalsPart) {
  struct TCase {
    const char *Why;
    std::vector<TLengthCosts> ByLength;
    const char *Text;
    std::vector<int> Crossovers;
  };
  const TCase Cases[] = {
      {"a byte loop wins short strings, a vector routine long ones",
       {{0, {Cost("Byte", 2), Cost("Vector", 5)}},
        {7, {Cost("Byte", 4), Cost("Vector", 6)}},
        {8, {Cost("Byte", 9), Cost("Vector", 6)}},
        {4096, {Cost("Byte", 900), Cost("Vector", 90)}}},
       "0\u20137: Byte; 8\u20134096: Vector",
       {8}},
      {"overlapping intervals keep the winner instead of swapping back and forth, and say who is tied",
       {{0, {Cost("A", 10.0, 2), Cost("B", 10.1, 2), Cost("C", 20)}},
        {1, {Cost("A", 10.2, 2), Cost("B", 10.0, 2), Cost("C", 20)}},
        {2, {Cost("A", 10.0, 2), Cost("B", 10.1, 2), Cost("C", 20)}},
        {3, {Cost("A", 13.0, 1), Cost("B", 10.0, 1), Cost("C", 20)}}},
       "0\u20132: A (tied: B); 3: B",
       {3}},
      {"a tie that holds only at some lengths of a range is not named",
       {{0, {Cost("A", 10, 1), Cost("B", 10.1, 1)}}, {1, {Cost("A", 10, 1), Cost("B", 15, 1)}}},
       "0\u20131: A",
       {}},
      {"equal values: the first given counts as the faster",
       {{0, {Cost("A", 5, 0), Cost("B", 5, 0)}}},
       "0: A (tied: B)",
       {}},
      {"a candidate that failed has no cost and does not contend; a length without costs ends a range",
       {{0, {Cost("A", 1), Cost("B", 2)}}, {1, {Cost("B", 2)}}, {2, {}}, {3, {Cost("B", 2)}}},
       "0: A; 1: B; 3: B",
       {1, 3}},
  };
  for (const TCase &Case : Cases) {
    const std::vector<TWinRange> Ranges = WhereEachWins(Case.ByLength);
    EXPECT_EQ(WinRangesText(Ranges), Case.Text) << Case.Why;
    EXPECT_EQ(CrossoverLengths(Ranges), Case.Crossovers) << Case.Why;
  }
  EXPECT_TRUE(WhereEachWins({}).empty());
}
