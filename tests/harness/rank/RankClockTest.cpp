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
