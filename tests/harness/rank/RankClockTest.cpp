#include "harness/rank/RankClock.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(RankClock, TheScaleComesFromTheChainsFastStretches) {
  // 800,000 cycles at a nominal 2 GHz take 0.4 ms; the chain took 0.2 ms
  // when the clock was fast (a clock of 4 GHz) and twice that in slow phases,
  // which the low band passes over.
  std::vector<double> Samples(80, 2e-4);
  Samples.insert(Samples.begin() + 30, 20, 4e-4);
  EXPECT_DOUBLE_EQ(ClockScale(Samples, 8e5, 2e9, TRankEstimator{}), 2.0);
  // A clock slower than nominal gives times that shrink.
  EXPECT_DOUBLE_EQ(ClockScale({8e-4}, 8e5, 2e9, TRankEstimator{}), 0.5);

  EXPECT_THROW(ClockScale({}, 8e5, 2e9, TRankEstimator{}), std::invalid_argument);
  EXPECT_THROW(ClockScale({1e-4}, 8e5, 0, TRankEstimator{}), std::invalid_argument);
  EXPECT_THROW(ClockScale({0.0}, 8e5, 2e9, TRankEstimator{}), std::invalid_argument);
}

TEST(RankClock, TheChainRunsAndReturns) {
  // Its time is the measurement's business; here only that it is callable
  // from C++ with the cdecl convention and leaves the caller's state alone.
  volatile int Kept = 12345;
  RunClockChain(1);
  RunClockChain(1000);
  EXPECT_EQ(Kept, 12345);
}

TEST(RankClock, EachMomentTakesTheClockOfTheChainSamplesAroundIt) {
  // The clock runs at nominal for six samples, then 10 % slower: the
  // moments follow the step, a single slow sample does not move them.
  const std::vector<double> Chain = {1e-6, 1e-6, 1e-6, 2e-6, 1e-6, 1e-6, 1.1e-6, 1.1e-6, 1.1e-6, 1.1e-6, 1.1e-6, 1.1e-6};
  const std::vector<double> Scales = LocalClockScales(Chain, 1000, 1e9, 4);
  ASSERT_EQ(Scales.size(), Chain.size() + 1);
  EXPECT_DOUBLE_EQ(Scales[0], 1.0);
  EXPECT_DOUBLE_EQ(Scales[3], 1.0);
  EXPECT_DOUBLE_EQ(Scales[12], 1 / 1.1);
  EXPECT_DOUBLE_EQ(Scales[10], 1 / 1.1);
  EXPECT_THROW(LocalClockScales({}, 1000, 1e9, 4), std::invalid_argument);
  EXPECT_THROW(LocalClockScales(Chain, 1000, 1e9, 0), std::invalid_argument);
}
