// The timed runs pause only between two timed runs: a stop asked for while
// a run is timed ends the runs after that run; a pulse falls between runs.
// Where the runs share their CPU with the window, a run during which another
// thread ran gives no figure; a Stop from the watching thread abandons the run
// under way.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "harness/benchmark/TimedRoutine.h"
#include "harness/benchmark/TimedRuns.h"
#include "harness/context/RunProgress.h"
#include "harness/strings/BenchStrings.h"
#include "platform/OtherThreadsTime.h"
#include "platform/PerformanceCounter.h"
#include "support/QuickStrComp.h"

namespace {

// A correct routine that counts its calls and asks the channel for a stop
// at call StopAt (0: never).
TRunProgress *Channel = nullptr;
long Calls = 0;
long StopAt = 0;

// Another thread "runs" at call OtherRunsAt (0: never): the other threads'
// time rises by a millisecond, and the fake counter (counts: calls, plus
// 1000 for the time the other thread took) shows it in that run.
long OtherRunsAt = 0;
bool EveryRun = false;
long long OthersTime = 0;
std::int64_t Taken = 0;
std::atomic<bool> Spinning{false};

int STRCOMP_CALL CountingStrComp(const char *P1, const char *P2) {
  if (++Calls == StopAt) Channel->RequestStop();
  // With EveryRun, in each of the first seven runs.
  if (Calls == OtherRunsAt || (EveryRun && Calls <= 7 * 18 && Calls % 18 == 5)) {
    OthersTime += 1000000;
    Taken += 1000;
  }
  // A run that lasts until it is abandoned.
  while (Spinning.load(std::memory_order_relaxed)) {
  }
  return QuickStrComp(P1, P2);
}

long long FakeOthersTime() { return OthersTime; }
bool CallsCounter(std::int64_t &Count) {
  Count = Calls + Taken;
  return true;
}
bool FakeFrequency(std::int64_t &Frequency) {
  Frequency = 1000000;
  return true;
}

class TimedRunsTurns : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareBenchStrings(Strings);
    Calls = 0;
    StopAt = 0;
    OtherRunsAt = 0;
    OthersTime = 0;
    Taken = 0;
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

TEST_F(TimedRunsTurns, ARunDuringWhichAnotherThreadRanIsNotCleanWhereTheyShareTheCpu) {
  const TOtherThreadsTimeSource OldTime = SetOtherThreadsTimeSource(FakeOthersTime);
  const TPerformanceCounterSource OldCounter = SetPerformanceCounterSource({CallsCounter, FakeFrequency});
  bool Clean[7];
  const TWorkloadShape Workload{Strings.Set1.data(), 1, 1, 3, 1, 3};
  const auto Time = [&] {
    std::fill(Clean, Clean + 7, true);
    const TTimedRoutine Timed(CountingStrComp);
    TimeWorkloadRuns(Workload, Runs.data(), 7, &Progress, Clean);
  };
  // Another thread runs during the third run.
  OtherRunsAt = 2 * CallsPerRun + 5;
  Time();
  EXPECT_EQ(Runs[2], CallsPerRun + 1000);
  EXPECT_EQ(std::count(Clean, Clean + 7, false), 0) << "not shared: every run counts";
  Calls = 0;
  Taken = 0;
  Progress.SetSharesCpu(true);
  Time();
  EXPECT_EQ(Calls, 7 * CallsPerRun) << "no run made again while others had the CPU to themselves";
  EXPECT_EQ(Runs[2], CallsPerRun + 1000);
  EXPECT_FALSE(Clean[2]);
  EXPECT_EQ(std::count(Clean, Clean + 7, false), 1);
  // Another thread in each of the seven: the last runs again (once is enough here).
  Calls = 0;
  OtherRunsAt = -1;
  EveryRun = true;
  Time();
  EveryRun = false;
  EXPECT_EQ(Calls, 8 * CallsPerRun);
  EXPECT_TRUE(Clean[6]);
  EXPECT_EQ(std::count(Clean, Clean + 7, false), 6);
  SetPerformanceCounterSource(OldCounter);
  SetOtherThreadsTimeSource(OldTime);
}

TEST_F(TimedRunsTurns, AStopFromTheWatchingThreadAbandonsTheRunUnderWay) {
  // This thread watches (it set the pulse); the runs go on in another.
  Progress.SetPulse([] {});
  Spinning = true;
  bool Stopped = false;
  std::atomic<bool> Ended{false};
  std::thread Runner([&] {
    try {
      TimeSeven(&Progress);
    } catch (const ERunStopped &) {
      Stopped = true;
    }
    Ended = true;
  });
  // The routine spins in its first call until the stop jumps out of it.
  while (Calls == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Progress.RequestStop();
  // Not abandoned: the routine is let go after a while, and the test fails.
  for (int Wait = 0; Wait < 2000 && !Ended; ++Wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Spinning = false;
  Runner.join();
  EXPECT_TRUE(Stopped);
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Runs[0], -1);
  // Everything is put back: the same runs go through after it.
  Progress.ClearStop();
  Progress.SetPulse(nullptr);
  Calls = 0;
  TimeSeven(&Progress);
  EXPECT_EQ(Calls, 7 * CallsPerRun);
}

}  // namespace
