// Where each wins, from costs made up for the purpose.
#include "harness/profile/WhereEachWins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// A cost with an interval of ± Spread percent.
TCandidateCost Cost(const char *Name, double Value, double Spread = 1) {
  return {Name, Value, Value * (1 - Spread / 100), Value * (1 + Spread / 100)};
}

}  // namespace

TEST(WhereEachWins, RangesChangeOnlyWhereTheIntervalsPartAndNameTheirTies) {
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
      {"overlapping intervals swap no lead; the one never beaten wins the range",
       {{0, {Cost("A", 10.0, 2), Cost("B", 10.1, 2), Cost("C", 20)}},
        {1, {Cost("A", 10.2, 2), Cost("B", 10.0, 2), Cost("C", 20)}},
        {2, {Cost("A", 10.0, 2), Cost("B", 10.1, 2), Cost("C", 20)}},
        {3, {Cost("A", 13.0, 1), Cost("B", 10.0, 1), Cost("C", 20)}}},
       "0\u20133: B",
       {}},
      {"candidates that lead together over a range are tied, the faster named first, whoever is fastest at its "
       "first length",
       {{0, {Cost("A", 10.2, 2), Cost("B", 10.0, 2), Cost("C", 20)}},
        {1, {Cost("A", 10.0, 2), Cost("B", 10.3, 2), Cost("C", 20)}},
        {2, {Cost("A", 10.0, 2), Cost("B", 10.3, 2), Cost("C", 20)}},
        {3, {Cost("A", 30, 1), Cost("B", 30, 1), Cost("C", 20)}}},
       "0\u20132: tied A, B; 3: C",
       {3}},
      {"a crossover inside the intervals is given as the lengths where both led",
       {{0, {Cost("A", 5), Cost("B", 10)}},
        {1, {Cost("A", 8, 10), Cost("B", 9, 10)}},
        {2, {Cost("A", 9, 10), Cost("B", 8, 10)}},
        {3, {Cost("A", 12), Cost("B", 6)}}},
       "0\u20132: A; 3: B (crossover 1\u20133)",
       {3}},
      {"equal values are tied",
       {{0, {Cost("A", 5, 0), Cost("B", 5, 0)}}},
       "0: tied A, B",
       {}},
      {"a candidate that failed has no cost and does not lead; a length without costs ends a range",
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

namespace {

// Normal deviates of a fixed sequence (Box-Muller over a 32-bit LCG), the
// same on every library.
class TNoise {
 public:
  double Next() {
    const double U1 = (Step() + 0.5) / 4294967296.0, U2 = (Step() + 0.5) / 4294967296.0;
    return std::sqrt(-2 * std::log(U1)) * std::cos(6.283185307179586 * U2);
  }

 private:
  std::uint32_t Step() { return State = State * 1664525u + 1013904223u; }
  std::uint32_t State = 12345;
};

bool Shares(const std::vector<std::string> &A, const std::vector<std::string> &B) {
  for (const std::string &Name : A)
    for (const std::string &Other : B)
      if (Name == Other) return true;
  return false;
}

}  // namespace

// Three runs of made-up routines over the profile's lengths: a byte loop, two
// word loops within 1 % of each other, and a vector routine with a start-up
// cost; each run's figure off the truth by a 0.8 % error, its interval the
// ±2.8 errors that hold another run's figure 95 % of the time. Their tables
// agree: as many ranges, each starting within one length of the other's,
// and sharing a winner.
TEST(WhereEachWins, ThreeNoisyRunsOfTheSameRoutinesGiveTheSameTable) {
  const std::vector<int> Lengths = {0,  1,  2,  3,  4,  5,  6,  7,   8,   9,   10,   11,   12,   13,   14,
                                    15, 16, 24, 32, 48, 63, 64, 65, 96, 128, 256, 512, 1024, 2048, 4096};
  const auto Truth = [](const std::string &Name, int L) {
    if (Name == "Byte") return 3.0 + 1.0 * L;
    if (Name == "WordA") return 5.0 + 0.30 * L;
    if (Name == "WordB") return 5.03 + 0.302 * L;
    return 12.0 + 0.05 * L;  // Vector
  };
  const double Error = 0.008;
  TNoise Noise;
  std::vector<std::vector<TWinRange>> Tables;
  for (int Run = 0; Run < 3; ++Run) {
    std::vector<TLengthCosts> ByLength;
    for (const int L : Lengths) {
      TLengthCosts At{L, {}};
      for (const char *Name : {"Byte", "WordA", "WordB", "Vector"}) {
        const double Value = Truth(Name, L) * (1 + Error * Noise.Next());
        At.Costs.push_back({Name, Value, Value * (1 - 2.8 * Error), Value * (1 + 2.8 * Error)});
      }
      ByLength.push_back(At);
    }
    Tables.push_back(WhereEachWins(ByLength));
  }
  const auto Step = [&](int Length) {
    for (std::size_t I = 0; I < Lengths.size(); ++I)
      if (Lengths[I] == Length) return static_cast<int>(I);
    return -1;
  };
  for (int Run = 1; Run < 3; ++Run) {
    ASSERT_EQ(Tables[Run].size(), Tables[0].size()) << WinRangesText(Tables[0]) << "\n" << WinRangesText(Tables[Run]);
    for (std::size_t R = 0; R < Tables[0].size(); ++R) {
      EXPECT_LE(std::abs(Step(Tables[Run][R].FirstLength) - Step(Tables[0][R].FirstLength)), 1)
          << WinRangesText(Tables[0]) << "\n" << WinRangesText(Tables[Run]);
      EXPECT_TRUE(Shares(Tables[Run][R].Winners, Tables[0][R].Winners))
          << WinRangesText(Tables[0]) << "\n" << WinRangesText(Tables[Run]);
    }
  }
  // Byte short, the word loops tied in the middle, Vector long.
  EXPECT_EQ(Tables[0].front().Winners, std::vector<std::string>{"Byte"});
  EXPECT_EQ(Tables[0].back().Winners, std::vector<std::string>{"Vector"});
  ASSERT_EQ(Tables[0].size(), 3u);
  EXPECT_EQ(Tables[0][1].Winners.size(), 2u);
}
