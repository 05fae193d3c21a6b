// Benchmark All's sentence on a fake calibration counter whose calibrations
// take the time a function of their number gives: speed levels, a steady
// co-runner on another processor and slow phases each get theirs. Five
// entries of real sub-benchmarks per case: a few seconds each.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/benchmark/Calibration.h"
#include "harness/context/QuietStatusScope.h"
#include "harness/context/RunContext.h"
#include "harness/measure/RemeasureBudget.h"
#include "platform/SchedulingCounts.h"
#include "tests/support/QuickStrComp.h"

namespace {

// Calibration N (CalibrationRuns runs of two reads each) takes 1,000,000 ×
// SlowdownOf(N) counts.
std::function<double(int)> SlowdownOf;
std::int64_t Now = 0;
int CalibrationReads = 0;

bool ReadFakeCalibrationCounter(std::int64_t &Count) {
  const int Calibration = CalibrationReads / (2 * CalibrationRuns);
  if (CalibrationReads % 2 == 1) Now += std::llround(1000000 * SlowdownOf(Calibration));
  ++CalibrationReads;
  Count = Now;
  return true;
}

// Never preempted: whatever slows the calibration is not on this CPU.
void NoScheduling(int, TSchedulingCounts &Counts) { Counts = TSchedulingCounts{}; }

std::int64_t BudgetNow = 0;
bool ReadBudgetClock(std::int64_t &Count) {
  Count = BudgetNow += 1000;
  return true;
}

class CalibrationLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareBenchmarks(Context);
    OldCounter = SetCalibrationCounterSource({ReadFakeCalibrationCounter, SystemPerformanceCounter().ReadFrequency});
    OldScheduling = SetSchedulingCountsSource(NoScheduling);
    OldBudgetClock = SetRemeasureClockSource({ReadBudgetClock, SystemPerformanceCounter().ReadFrequency});
  }
  void TearDown() override {
    SetCalibrationCounterSource(OldCounter);
    SetSchedulingCountsSource(OldScheduling);
    SetRemeasureClockSource(OldBudgetClock);
  }
  // Benchmark All's measuring of Entries entries; its sentence.
  std::string BenchmarkAll(int Entries) {
    Context.Calibration.Forget();
    Context.Record.Clear();
    CalibrationReads = 0;
    Now = BudgetNow = 0;
    {
      const TQuietStatusScope All(Context, true);
      for (int Entry = 0; Entry < Entries; ++Entry) {
        const TQuietStatusScope One(Context);
        EXPECT_FALSE(BenchmarkRoutine(QuickStrComp, "Quick", Context).Failed);
      }
    }
    return Context.Quiet.Text();
  }

  TRunContext Context;
  TPerformanceCounterSource OldCounter{};
  TPerformanceCounterSource OldBudgetClock{};
  TSchedulingCountsSource OldScheduling = nullptr;
};

TEST_F(CalibrationLevelsTest, SpeedLevelsAreToldFromASteadyCoRunnerAndFromSlowPhases) {
  const struct {
    const char *Machine;
    std::function<double(int)> Slowdown;
    const char *Opening;   // the sentence begins so
    bool Levels;           // and names the speed levels
  } Cases[] = {
      // Stretches of calibrations at one of three speed levels: no disturbance.
      {"speed levels", [](int N) { return std::vector<double>{1.0, 1.25, 1.5}[(N / 4) % 3]; },
       "Quiet: 15 of 15 figures undisturbed", true},
      // Another program slows every calibration by a varying amount: busy.
      {"steady co-runner", [](int N) { return 1.08 + 0.6 * ((N * 37) % 101) / 101.0; },
       "Busy: 15 of 15 figures disturbed, up to ", false},
      // Mostly quiet, two slow phases that outlast the re-measures: noisy.
      {"intermittent slow phases",
       [](int N) { return N >= 6 && N < 12 ? 1.2 + 0.04 * (N - 6) : N >= 20 && N < 24 ? 1.6 + 0.05 * (N - 20) : 1.0; },
       "Noisy: ", false},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Machine);
    SlowdownOf = Case.Slowdown;
    const std::string Sentence = BenchmarkAll(5);
    EXPECT_EQ(Sentence.rfind(Case.Opening, 0), 0u) << Sentence;
    EXPECT_EQ(Sentence.find("speed levels (\u00D7" "1.25, \u00D7" "1.50): steps of its speed, not disturbances") !=
                  std::string::npos,
              Case.Levels)
        << Sentence;
  }
}

}  // namespace
