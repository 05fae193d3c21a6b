// The timed runs pause only between two timed runs: a stop asked for while
// a run is timed ends the runs after that run; a pulse falls between runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "harness/benchmark/TimedRoutine.h"
#include "harness/benchmark/TimedRuns.h"
#include "harness/context/RunProgress.h"
#include "harness/strings/BenchStrings.h"
#include "support/QuickStrComp.h"

namespace {

// A correct routine that counts its calls and asks the channel for a stop
// at call StopAt (0: never).
TRunProgress *Channel = nullptr;
long Calls = 0;
long StopAt = 0;

int STRCOMP_CALL CountingStrComp(const char *P1, const char *P2) {
  if (++Calls == StopAt) Channel->RequestStop();
  return QuickStrComp(P1, P2);
}

class TimedRunsTurns : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareBenchStrings(Strings);
    Calls = 0;
    StopAt = 0;
    Channel = &Progress;
  }
  // Seven runs of 3 x 3 pairs, two calls each.
  void TimeSeven(const TRunProgress *Turns) {
    const TWorkloadShape Workload{Strings.Set1.data(), 1, 1, 3, 1, 3};
    const TTimedRoutine Timed(CountingStrComp);
    TimeWorkloadRuns(Workload, Runs.data(), 7, Turns);
  }
  static constexpr long CallsPerRun = 18;
  TBenchStrings Strings;
  double Clock = 0;
  TRunProgress Progress{[this] { return Clock += 1; }};
  std::vector<std::int64_t> Runs = std::vector<std::int64_t>(7, -1);
};

TEST_F(TimedRunsTurns, AStopAskedDuringATimedRunEndsTheRunsAfterIt) {
  StopAt = CallsPerRun + 1;  // the first call of the second run
  EXPECT_THROW(TimeSeven(&Progress), ERunStopped);
  EXPECT_EQ(Calls, 2 * CallsPerRun);
  EXPECT_GE(Runs[1], 0);
  EXPECT_EQ(Runs[2], -1);
  // Without the channel the same runs go through.
  Calls = 0;
  Progress.ClearStop();
  TimeSeven(nullptr);
  EXPECT_EQ(Calls, 7 * CallsPerRun);
}

TEST_F(TimedRunsTurns, PulsesFallBetweenTimedRunsOnly) {
  std::vector<long> CallsAtPulse;
  Progress.SetPulse([&] { CallsAtPulse.push_back(Calls); });
  TimeSeven(&Progress);
  EXPECT_EQ(CallsAtPulse, (std::vector<long>{18, 36, 54, 72, 90, 108}));
  for (const std::int64_t Counts : Runs) EXPECT_GE(Counts, 0);
  // A stop asked in a pulse ends the runs there.
  Calls = 0;
  CallsAtPulse.clear();
  Progress.SetPulse([&] {
    CallsAtPulse.push_back(Calls);
    Progress.RequestStop();
  });
  EXPECT_THROW(TimeSeven(&Progress), ERunStopped);
  EXPECT_EQ(CallsAtPulse, std::vector<long>{18});
}

}  // namespace
