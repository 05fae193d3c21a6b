// The calibration verdict, alone and around real sub-benchmarks whose
// calibrations read a fake counter: a slow phase marks exactly the
// sub-benchmarks it overlaps; in Benchmark All a re-measure within its budget
// clears them without a random draw; and a quiet run, a co-runner on the
// same CPU all through and intermittent slow phases each get their sentence.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/measure/BenchmarkRecord.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/context/RunContext.h"
#include "harness/benchmark/Calibration.h"
#include "harness/measure/CalibrationVerdict.h"
#include "harness/context/QuietStatusScope.h"
#include "harness/measure/QuietStatus.h"
#include "harness/measure/RemeasureBudget.h"
#include "harness/strings/BenchStrings.h"
#include "platform/SchedulingCounts.h"
#include "tests/support/QuickStrComp.h"

namespace {

TEST(CalibrationVerdict, JudgesTheWorseCalibrationAgainstTheBest) {
  const struct {
    std::int64_t Before, After, Best;
    long Switches;
    long long Steal;
    bool Disturbed;
    double Ratio;
  } Cases[] = {
      {1000, 1000, 1000, 0, 0, false, 1.0},  {1030, 1000, 1000, 0, 0, false, 1.03},
      {1000, 1031, 1000, 0, 0, true, 1.031}, {1500, 1000, 1000, 0, 0, true, 1.5},
      {1000, 1000, 1000, 1, 0, true, 1.0},   {1000, 1000, 1000, 0, 2, true, 1.0},
      {1020, 1010, 1000, 0, 0, false, 1.02},
  };
  for (const auto &Case : Cases) {
    const TCalibrationVerdict Verdict = JudgeCalibration(Case.Before, Case.After, Case.Best, Case.Switches, Case.Steal);
    EXPECT_EQ(Verdict.Disturbed, Case.Disturbed) << Case.Before << " " << Case.After << " " << Case.Switches;
    EXPECT_DOUBLE_EQ(Verdict.Ratio, Case.Ratio) << Case.Before << " " << Case.After;
  }
  EXPECT_THROW(JudgeCalibration(0, 1000, 1000, 0, 0), std::invalid_argument);
  EXPECT_THROW(JudgeCalibration(1000, 1000, 1001, 0, 0), std::invalid_argument);
}

TEST(CalibrationVerdict, KeepsAnUndisturbedAttemptThenTheClosestToTheBest) {
  const struct {
    std::vector<TCalibrationVerdict> Attempts;
    std::size_t Kept;
  } Cases[] = {
      {{{false, 1.01}}, 0},
      {{{true, 1.2}, {false, 1.02}}, 1},
      {{{true, 1.2}, {true, 1.1}, {true, 1.3}}, 1},
      {{{true, 1.0}, {false, 1.02}, {true, 1.01}}, 1},  // preempted at ratio 1.0 loses
      {{{true, 1.1}, {true, 1.1}}, 0},
  };
  for (const auto &Case : Cases) EXPECT_EQ(KeptAttempt(Case.Attempts), Case.Kept);
  EXPECT_THROW(KeptAttempt({}), std::invalid_argument);
}

// A calibration counter on which calibration N (CalibrationRuns runs of two
// reads each) takes 1,500,000 counts when N is in the slow phase, else
// 1,000,000.
std::set<int> SlowCalibrations;
std::int64_t Now = 0;
int CalibrationReads = 0;

bool ReadFakeCalibrationCounter(std::int64_t &Count) {
  const int Calibration = CalibrationReads / (2 * CalibrationRuns);
  if (CalibrationReads % 2 == 1) Now += SlowCalibrations.count(Calibration) ? 1500000 : 1000000;
  ++CalibrationReads;
  Count = Now;
  return true;
}

void NoScheduling(int, TSchedulingCounts &Counts) { Counts = TSchedulingCounts{}; }

// Another thread on the same CPU: the thread is preempted between any two reads.
long Switches = 0;
void CoRunner(int, TSchedulingCounts &Counts) {
  Counts = TSchedulingCounts{};
  Counts.InvoluntarySwitches = ++Switches;
}

// The re-measure budget's clock: every read 1000 counts on, so each attempt
// takes the same time to the budget.
std::int64_t BudgetNow = 0;
bool ReadBudgetClock(std::int64_t &Count) {
  Count = BudgetNow += 1000;
  return true;
}

class CalibratedBenchmarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareBenchmarks(Context);
    OldCounter = SetCalibrationCounterSource({ReadFakeCalibrationCounter, SystemPerformanceCounter().ReadFrequency});
    OldScheduling = SetSchedulingCountsSource(NoScheduling);
    OldBudgetClock = SetRemeasureClockSource({ReadBudgetClock, SystemPerformanceCounter().ReadFrequency});
    BudgetNow = 0;
    Now = 0;
    CalibrationReads = 0;
  }
  void TearDown() override {
    SetCalibrationCounterSource(OldCounter);
    SetSchedulingCountsSource(OldScheduling);
    SetRemeasureClockSource(OldBudgetClock);
  }
  // The workloads of the records, and those disturbed.
  std::vector<int> Workloads(bool DisturbedOnly) const {
    std::vector<int> Result;
    for (const TSubBenchmarkRecord &R : Context.Record.SubBenchmarks())
      if (!DisturbedOnly || R.Disturbed) Result.push_back(R.Workload);
    return Result;
  }

  // One benchmark in a quiet-status scope of its own, as the Benchmark
  // button makes it.
  void Benchmark() {
    const TQuietStatusScope Status(Context);
    ASSERT_FALSE(BenchmarkRoutine(QuickStrComp, "Zero", Context).Failed);
  }
  // A benchmark with these calibrations slow, from a fresh history and record.
  void BenchmarkWithSlow(const std::set<int> &Slow) {
    SlowCalibrations = Slow;
    Context.Calibration.Forget();
    Context.Record.Clear();
    CalibrationReads = 0;
    Benchmark();
  }
  // Benchmark All's measuring of Entries entries (three sub-benchmarks each)
  // with these calibrations slow; the calibrations made.
  int BenchmarkAll(const std::set<int> &Slow, int Entries) {
    SlowCalibrations = Slow;
    Context.Calibration.Forget();
    Context.Record.Clear();
    CalibrationReads = 0;
    {
      const TQuietStatusScope All(Context, true);
      for (int Entry = 0; Entry < Entries; ++Entry) Benchmark();
    }
    return CalibrationReads / (2 * CalibrationRuns);
  }

  TRunContext Context;

  TPerformanceCounterSource OldCounter{};
  TPerformanceCounterSource OldBudgetClock{};
  TSchedulingCountsSource OldScheduling = nullptr;
};

TEST_F(CalibratedBenchmarkTest, SlowPhaseMarksExactlyTheSubBenchmarksItOverlaps) {
  // Calibrations 0..5: before and after Benchmark1, 2 and 3.
  const struct {
    std::set<int> Slow;
    std::vector<int> Disturbed;
  } Cases[] = {
      {{}, {}}, {{2, 3}, {2}}, {{1, 2}, {1, 2}}, {{0}, {1}}, {{5}, {3}},
  };
  for (const auto &Case : Cases) {
    BenchmarkWithSlow(Case.Slow);
    EXPECT_EQ(CalibrationReads, 6 * 2 * CalibrationRuns);
    EXPECT_EQ(Workloads(false), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Workloads(true), Case.Disturbed);
    for (const TSubBenchmarkRecord &R : Context.Record.SubBenchmarks())
      EXPECT_DOUBLE_EQ(R.CalibrationRatio, R.Disturbed ? 1.5 : 1.0);
  }
  EXPECT_EQ(Context.Calibration.Best(), 1000000);
  EXPECT_EQ(Context.Quiet.Text(),
            "Noisy: 1 of 3 figures disturbed, up to 50 % slow \u2014 repeat, or use Rank for a reproducible order");
}

// Intermittent slow phases: measured again, cleared when the phase is over.
TEST_F(CalibratedBenchmarkTest, RemeasureClearsADisturbedSubBenchmarkWithoutARandomDraw) {
  const struct {
    std::set<int> Slow;       // calibrations in the slow phase
    int Calibrations;         // calibrations made
    bool StillDisturbed;      // Benchmark2's kept attempt
  } Cases[] = {
      // Benchmark2's first attempt (2, 3) is slow, its second (4, 5) quiet.
      {{2}, 8, false},
      // Its second attempt is slow too; a third would take the re-measures
      // beyond 0.4 of the two sub-benchmarks measured so far.
      {{2, 3, 4, 5}, 8, true},
  };
  for (const auto &Case : Cases) {
    Context.Seed = 4321;
    EXPECT_EQ(BenchmarkAll(Case.Slow, 1), Case.Calibrations);
    const std::uint32_t SeedAfter = Context.Seed;
    const std::string LastString = Context.Strings.Set2[299].Text();
    // One record per sub-benchmark: the kept attempt's.
    EXPECT_EQ(Workloads(false), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Workloads(true), Case.StillDisturbed ? std::vector<int>{2} : std::vector<int>{});
    EXPECT_EQ(Context.Record.SubBenchmarks()[1].Attempts, 2);
    EXPECT_EQ(Context.Quiet.Text(), Case.StillDisturbed ? "Noisy: 1 of 3 figures disturbed, up to 50 % slow (1 measured "
                                                          "again) \u2014 repeat, or use Rank for a reproducible order"
                                                        : "Quiet: 3 of 3 figures undisturbed (1 measured again)");
    // The strings were drawn once, as without a re-measure.
    std::uint32_t Seed = 4321;
    TBenchStringSet Set2;
    GenerateBenchStrings2(Set2, Seed);
    EXPECT_EQ(Seed, SeedAfter);
    EXPECT_EQ(Set2[299].Text(), LastString);
  }
  // Outside Benchmark All nothing is measured again.
  BenchmarkWithSlow({2});
  EXPECT_EQ(CalibrationReads, 6 * 2 * CalibrationRuns);
  EXPECT_EQ(Workloads(true), std::vector<int>{2});
}

TEST_F(CalibratedBenchmarkTest, QuietRunAndCoRunnerAllThroughGetTheirSentence) {
  const struct {
    const char *Machine;
    bool CoRunner;
    std::set<int> Slow;
    int Entries, Calibrations;
    const char *Sentence;
  } Cases[] = {
      {"quiet", false, {}, 1, 6, "Quiet: 3 of 3 figures undisturbed"},
      // Preempted in every sub-benchmark: re-measured while too few are in
      // to tell (the budget allows one each from the second on), none once
      // all six first attempts were disturbed.
      {"co-runner on the same CPU", true, {}, 2, 20,
       "Busy: 6 of 6 figures disturbed, preempted, all through the run (4 measured again) \u2014 measuring again "
       "cannot help; use Rank for a reproducible order"},
  };
  // Intermittent slow phases: RemeasureClearsADisturbedSubBenchmarkWithoutARandomDraw.
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Machine);
    SetSchedulingCountsSource(Case.CoRunner ? CoRunner : NoScheduling);
    EXPECT_EQ(BenchmarkAll(Case.Slow, Case.Entries), Case.Calibrations);
    EXPECT_EQ(Context.Quiet.Text(), Case.Sentence);
    EXPECT_EQ(Context.Budget, nullptr);
  }
}

}  // namespace
