#include "harness/rank/RankEstimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// Samples of a routine that takes Fast seconds, with up to ±0.5 % of noise,
// over Rounds rounds; SlowShare of the rounds fall into slow phases (blocks
// of ten rounds in a row, Slowdown times slower); Lucky rounds, spread out,
// are 10 % faster than the routine really is.
std::vector<double> Phased(int Rounds, double Fast, double SlowShare, double Slowdown, int Lucky, std::uint32_t Seed) {
  TRankRandom Draw(Seed);
  std::vector<double> Samples;
  for (int R = 0; R < Rounds; ++R) {
    const double Noise = 1 + (static_cast<double>(Draw.Below(1001)) - 500) / 100000;
    double Value = Fast * Noise;
    // Of every ten blocks of ten rounds, the first SlowShare are slow.
    if ((R / 10) % 10 < std::lround(SlowShare * 10)) Value *= Slowdown;
    Samples.push_back(Value);
  }
  for (int L = 0; L < Lucky; ++L) Samples[(L * 37 + 5) % Rounds] = Fast * 0.9;
  return Samples;
}

double Off(double Value, double Truth) { return std::fabs(Value / Truth - 1); }

}  // namespace

TEST(RankEstimate, SampleQuantileIsLinearBetweenOrderStatistics) {
  const std::vector<double> Ten = {10, 3, 7, 1, 5, 9, 2, 8, 4, 6};
  const struct {
    std::vector<double> Values;
    double P, Expected;
  } Cases[] = {
      {Ten, 0.0, 1}, {Ten, 1.0, 10}, {Ten, 0.5, 5.5}, {Ten, 0.1, 1.9}, {Ten, 0.25, 3.25}, {{4.5}, 0.1, 4.5},
      {{2, 2, 2, 1}, 0.5, 2},
  };
  for (const auto &Case : Cases) EXPECT_DOUBLE_EQ(SampleQuantile(Case.Values, Case.P), Case.Expected) << Case.P;
  EXPECT_THROW(SampleQuantile({}, 0.1), std::invalid_argument);
  EXPECT_THROW(SampleQuantile({1, 2}, 1.5), std::invalid_argument);
  EXPECT_THROW(SampleQuantile({1, 2}, -0.1), std::invalid_argument);
}

TEST(RankEstimate, TheLowBandIsTheMeanOfItsOrderStatistics) {
  const std::vector<double> Ten = {10, 3, 7, 1, 5, 9, 2, 8, 4, 6};
  const struct {
    std::vector<double> Values;
    double Low, High, Expected;
  } Cases[] = {
      {Ten, 0.1, 0.3, 2.5},           // the 2nd and 3rd smallest
      {Ten, 0.0, 0.5, 3.0},           // the fastest half
      {Ten, 0.1, 0.1, 1.9},           // a band of no width: the quantile
      {Ten, 0.95, 1.0, 10},
      {{4, 1, 2}, 0.1, 0.3, 1},       // at least one value: the smallest
      {{5}, 0.1, 0.3, 5},
  };
  for (const auto &Case : Cases) {
    TRankEstimator Band;
    Band.Low = Case.Low;
    Band.High = Case.High;
    EXPECT_DOUBLE_EQ(LowBand(Case.Values, Band), Case.Expected) << Case.Low << ".." << Case.High;
  }
  TRankEstimator Outside;
  Outside.High = 1.5;
  EXPECT_THROW(LowBand(Ten, Outside), std::invalid_argument);
  EXPECT_THROW(LowBand({}, TRankEstimator{}), std::invalid_argument);
}

TEST(RankEstimate, TheLowBandPassesOverSlowPhasesAndLuckyRounds) {
  // A fifth of the rounds 1.6 times slower, four lucky rounds in 200.
  const std::vector<double> Samples = Phased(200, 0.001, 0.2, 1.6, 4, 11);
  const std::vector<TRankPart> Parts = {{1, 1000.0}};  // 1 ms is one figure unit
  const TRankEstimate Low = EstimateEntry(Parts, {Samples});
  EXPECT_LT(Off(Low.Total, 1.0), 0.01) << Low.Total;
  // The interval holds the routine's true figure and is a few percent wide.
  EXPECT_LE(Low.Lower, 1.0);
  EXPECT_GE(Low.Upper, 1.0 * 0.995);
  EXPECT_LT(Low.IntervalPercent(), 3.0);
  // The minimum hangs on the lucky rounds; the median moves with the phases.
  TRankEstimator Minimum, Median;
  Minimum.Low = Minimum.High = 0;
  Median.Low = Median.High = 0.5;
  EXPECT_GT(Off(EstimateEntry(Parts, {Samples}, Minimum).Total, 1.0), 0.08);
  const std::vector<double> Slower = Phased(200, 0.001, 0.6, 1.6, 0, 12);
  EXPECT_GT(Off(EstimateEntry(Parts, {Slower}, Median).Total, 1.0), 0.2);
  EXPECT_LT(Off(EstimateEntry(Parts, {Slower}).Total, 1.0), 0.01);
}

TEST(RankEstimate, PartsAddUpToTheirWorkloadsFiguresAndTheTotal) {
  // Benchmark2 in two slices; each part a constant, so no interval.
  const std::vector<TRankPart> Parts = {{1, 100.0}, {2, 10.0}, {2, 10.0}, {3, 1000.0}};
  const std::vector<std::vector<double>> Samples = {{0.2, 0.2, 0.2}, {0.5, 0.5, 0.5}, {1.5, 1.5, 1.5}, {0.01, 0.01, 0.01}};
  const TRankEstimate E = EstimateEntry(Parts, Samples);
  EXPECT_DOUBLE_EQ(E.Figures[0], 20);
  EXPECT_DOUBLE_EQ(E.Figures[1], 20);
  EXPECT_DOUBLE_EQ(E.Figures[2], 10);
  EXPECT_DOUBLE_EQ(E.Total, 50);
  EXPECT_DOUBLE_EQ(E.Lower, 50);
  EXPECT_DOUBLE_EQ(E.Upper, 50);
  EXPECT_DOUBLE_EQ(E.IntervalPercent(), 0);
}

TEST(RankEstimate, TheIntervalNarrowsWithRoundsAndComesOutTheSameEveryTime) {
  const std::vector<TRankPart> Parts = {{1, 1000.0}, {3, 1000.0}};
  TRankRandom Draw(5);
  auto Noisy = [&Draw](int Rounds) {
    std::vector<double> Values;
    for (int R = 0; R < Rounds; ++R) Values.push_back(0.001 * (1 + static_cast<double>(Draw.Below(200)) / 1000));
    return Values;
  };
  const std::vector<std::vector<double>> Few = {Noisy(15), Noisy(15)};
  const std::vector<std::vector<double>> Many = {Noisy(400), Noisy(400)};
  const TRankEstimate A = EstimateEntry(Parts, Few), B = EstimateEntry(Parts, Few), C = EstimateEntry(Parts, Many);
  EXPECT_EQ(A.Lower, B.Lower);
  EXPECT_EQ(A.Upper, B.Upper);
  EXPECT_LE(A.Lower, A.Total);
  EXPECT_GE(A.Upper, A.Total);
  EXPECT_GT(A.IntervalPercent(), 2 * C.IntervalPercent());
  EXPECT_GT(C.IntervalPercent(), 0);
}

TEST(RankEstimate, BlocksOfRoundsAreEstimatedEachOnTheirOwn) {
  std::vector<double> Rounds;
  for (int R = 1; R <= 25; ++R) Rounds.push_back(R);
  TRankEstimator Minimum;
  Minimum.Low = Minimum.High = 0;
  const struct {
    size_t Count;
    int PerBlock;
    std::vector<double> Expected;
  } Cases[] = {
      {25, 10, {1, 11}},            // the last block takes the five left over
      {25, 5, {1, 6, 11, 16, 21}},
      {7, 10, {1}},                 // fewer rounds than a block: one block
      {3, 1, {1, 2, 3}},
  };
  for (const auto &Case : Cases)
    EXPECT_EQ(BlockEstimates(std::vector<double>(Rounds.begin(), Rounds.begin() + Case.Count), Case.PerBlock, Minimum),
              Case.Expected)
        << Case.Count << "/" << Case.PerBlock;
  // The default band over each block: rounds 1..10 give the mean of 1 and 2.
  EXPECT_DOUBLE_EQ(BlockEstimates(Rounds, 10, TRankEstimator{})[0], 1.5);
  EXPECT_THROW(BlockEstimates({}, 10, Minimum), std::invalid_argument);
  EXPECT_THROW(BlockEstimates(Rounds, 0, Minimum), std::invalid_argument);
}

TEST(RankEstimate, SamplesThatDoNotMatchThePartsAreRefused) {
  const std::vector<TRankPart> Two = {{1, 1.0}, {2, 1.0}};
  EXPECT_THROW(EstimateEntry(Two, {{1.0}}), std::invalid_argument);
  EXPECT_THROW(EstimateEntry(Two, {{1.0, 2.0}, {1.0}}), std::invalid_argument);
  EXPECT_THROW(EstimateEntry(Two, {{}, {}}), std::invalid_argument);
  EXPECT_THROW(EstimateEntry({{4, 1.0}}, {{1.0}}), std::invalid_argument);
  EXPECT_THROW(EstimateEntry({}, {}), std::invalid_argument);
}

namespace {

// A run of Rounds samples of a routine of Fast seconds on a processor that
// moves between speed levels: stretches of eight rounds at one level, the
// fast one in the share FastShare of the stretches (spread evenly, from a
// place drawn from Seed), the others 1.18 and 1.42 times slower by turns;
// ±1 % noise of each sample.
std::vector<double> Levelled(int Rounds, double Fast, double FastShare, std::uint32_t Seed) {
  TRankRandom Draw(Seed);
  const int Offset = static_cast<int>(Draw.Below(100));
  std::vector<double> Samples;
  double Level = 1;
  for (int R = 0; R < Rounds; ++R) {
    const int Stretch = R / 8 + Offset;
    if (R % 8 == 0) {
      const bool IsFast = std::floor((Stretch + 1) * FastShare) > std::floor(Stretch * FastShare);
      Level = IsFast ? 1.0 : Stretch % 2 == 0 ? 1.18 : 1.42;
    }
    const double Noise = 1 + (static_cast<double>(Draw.Below(2001)) - 1000) / 100000;
    Samples.push_back(Fast * Level * Noise);
  }
  return Samples;
}

}  // namespace

TEST(RankEstimate, TheEstimateStaysWithTheFastLevelWhateverShareOfTheRunItHas) {
  // The fast level in a quarter of the run or in nine tenths of it: the
  // same estimate within one percent (the band sits a little deeper in the
  // fast level's own noise the more samples it has), near the fast level's
  // time, where the median moves by 18 %. With LevelWidth the estimate is
  // the median of the fast level's samples and does not move at all.
  const std::vector<TRankPart> Parts = {{1, 1000.0}};
  const double Quarter = EstimateEntry(Parts, {Levelled(160, 0.001, 0.25, 7)}).Total;
  EXPECT_LT(Off(Quarter, 1.0), 0.01) << Quarter;
  for (const double Share : {0.5, 0.9})
    EXPECT_LT(Off(EstimateEntry(Parts, {Levelled(160, 0.001, Share, 7)}).Total, Quarter), 0.01) << Share;
  TRankEstimator InLevel;
  InLevel.LevelWidth = 0.03;
  const double LevelQuarter = EstimateEntry(Parts, {Levelled(160, 0.001, 0.25, 7)}, InLevel).Total;
  EXPECT_LT(Off(LevelQuarter, 1.0), 0.003) << LevelQuarter;
  for (const double Share : {0.5, 0.9})
    EXPECT_LT(Off(EstimateEntry(Parts, {Levelled(160, 0.001, Share, 7)}, InLevel).Total, LevelQuarter), 0.003) << Share;
  EXPECT_GT(Off(SampleQuantile(Levelled(160, 0.001, 0.25, 7), 0.5), 0.001), 0.1);
}

TEST(RankEstimate, TheIntervalHoldsAnotherRunStartedTogetherNineTimesInTen) {
  // Pairs of runs of the same routines, each run with its own noise, its
  // own slow stretches and levels: the share of entries of one run whose
  // total lies inside the other run's interval.
  int Inside = 0, Pairs = 0, Zero = 0;
  for (std::uint32_t Entry = 0; Entry < 40; ++Entry) {
    const double Fast = 0.001 * (1 + Entry / 40.0);
    TRankEstimator Estimator;
    Estimator.Replicates = 300;
    const TRankEstimate A = EstimateEntry({{1, 1000.0}}, {Levelled(60, Fast, 0.4, 1000 + Entry)}, Estimator);
    const TRankEstimate B = EstimateEntry({{1, 1000.0}}, {Levelled(60, Fast, 0.4, 5000 + Entry)}, Estimator);
    for (const auto &[Own, Other] : {std::pair{A, B}, std::pair{B, A}}) {
      ++Pairs;
      Inside += Other.Total >= Own.Lower && Other.Total <= Own.Upper;
      Zero += Own.IntervalPercent() == 0;
    }
  }
  EXPECT_GE(Inside, Pairs * 9 / 10) << Inside << " of " << Pairs;
  EXPECT_EQ(Zero, 0);
}
