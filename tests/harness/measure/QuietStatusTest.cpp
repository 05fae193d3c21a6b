// The status sentence on the figures of a command and the scope that counts
// them, nested as Benchmark All nests its benchmarks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "harness/measure/BenchmarkRecord.h"
#include "harness/measure/CalibrationVerdict.h"
#include "harness/context/RunContext.h"
#include "harness/context/QuietStatusScope.h"
#include "harness/measure/QuietStatus.h"

namespace {

TEST(QuietStatus, SentenceSaysWhatWasMeasuredAndPointsToRank) {
  // The counts start with the figures, those still disturbed at the end, those disturbed at the
  // first attempt and those measured again; the fifth value is the worst ratio. 1.384 reads as 38
  // % slow, while 1.01 and 1.0 are too small to explain a disturbance and read as preempted. Busy
  // needs more than half disturbed at first and enough figures: 3 of 3 is still Noisy, 6 of 6 is
  // Busy.
  const struct { TQuietCounts Counts; const char *Text; } Cases[] = {
      {{192, 0, 0, 0, 1.0, 0, {}}, "Quiet: 192 of 192 figures undisturbed"},
      {{0, 0, 0, 0, 1.0, 0, {}}, "Quiet: 0 of 0 figures undisturbed"},
      {{192, 0, 5, 5, 1.0, 0, {}}, "Quiet: 192 of 192 figures undisturbed (5 measured again)"},
      {{192, 7, 12, 12, 1.384, 0, {}},
       "Noisy: 7 of 192 figures disturbed, up to 38 % slow (12 measured again) \u2014 repeat, or use Rank for a "
       "reproducible order"},
      {{3, 3, 3, 0, 1.01, 0, {}}, "Noisy: 3 of 3 figures disturbed, preempted \u2014 repeat, or use Rank for a reproducible order"},
      // Half disturbed at first is not yet all through the run.
      {{192, 96, 96, 0, 1.2, 0, {}}, "Noisy: 96 of 192 figures disturbed, up to 20 % slow \u2014 repeat, or use Rank for a "
                              "reproducible order"},
      {{192, 191, 191, 4, 1.75, 0, {}},
       "Busy: 191 of 192 figures disturbed, up to 75 % slow, all through the run (4 measured again) \u2014 measuring "
       "again cannot help; use Rank for a reproducible order"},
      {{6, 6, 6, 0, 1.0, 0, {}}, "Busy: 6 of 6 figures disturbed, preempted, all through the run \u2014 measuring again cannot "
                          "help; use Rank for a reproducible order"},
  };
  for (const auto &Case : Cases) EXPECT_EQ(QuietStatusText(Case.Counts), Case.Text);
  // Counts that contradict each other throw: more disturbed than figures, a negative count, more
  // disturbed at the end than at first, and more measured again than were disturbed at first.
  const TQuietCounts Bad[] = {{3, 4, 4, 0, 1.0, 0, {}}, {3, -1, 0, 0, 1.0, 0, {}}, {3, 2, 1, 0, 1.0, 0, {}}, {3, 1, 1, 2, 1.0, 0, {}}};
  for (const TQuietCounts &Counts : Bad) EXPECT_THROW(QuietStatusText(Counts), std::invalid_argument);
}

// Makes one record as the benchmarks would add it. More than one attempt implies that the first
// was disturbed, so FirstDisturbed is set even when the last attempt came out undisturbed.
TSubBenchmarkRecord Figure(bool Disturbed, bool Failed = false, int Attempts = 1, double Ratio = 1.0) {
  TSubBenchmarkRecord Record;
  Record.Workload = Failed ? 0 : 1;
  Record.Disturbed = Disturbed;
  Record.FirstDisturbed = Disturbed || Attempts > 1;
  Record.Attempts = Attempts;
  Record.CalibrationRatio = Ratio;
  Record.Failed = Failed;
  return Record;
}

TEST(QuietStatus, ScopeCountsTheFiguresAddedWhileItLivesAndTheOutermostStays) {
  TRunContext Context;
  Context.Record.Add(Figure(true));  // before the command: not counted
  EXPECT_EQ(Context.Budget, nullptr);
  {
    // Asking for Remeasure is what puts a budget into the context; it was null before and has to
    // be null again once this scope ends.
    const TQuietStatusScope Outer(Context, true);
    TRemeasureBudget *const Budget = Context.Budget;
    EXPECT_NE(Budget, nullptr);
    {
      // An inner scope keeps the outer budget, with or without Remeasure.
      const TQuietStatusScope Inner(Context);
      const TQuietStatusScope InnerRemeasure(Context, true);
      EXPECT_EQ(Context.Budget, Budget);
      // Two figures, both disturbed at first: one cleared at its second attempt, one still 1.25
      // times as slow after its third. The text counts figures measured again, not attempts, hence
      // 2 and not 3.
      Context.Record.Add(Figure(false, false, 2));
      Context.Record.Add(Figure(true, false, 3, 1.25));
      Context.Record.Add(Figure(false, true));  // a failure row is no figure
    }
    EXPECT_EQ(Context.Budget, Budget);
    EXPECT_EQ(Context.Quiet.Text(), "Noisy: 1 of 2 figures disturbed, up to 25 % slow (2 measured again) \u2014 "
                                    "repeat, or use Rank for a reproducible order");
    // Added after the inner scopes have closed, so it is the outer scope that has to count it: 2
    // figures become 3.
    Context.Record.Add(Figure(false));
  }
  EXPECT_EQ(Context.Budget, nullptr);
  // The outer scope's sentence replaces the inner ones and covers their figures too, but not the
  // disturbed one added before it began.
  EXPECT_EQ(Context.Quiet.Text(), "Noisy: 1 of 3 figures disturbed, up to 25 % slow (2 measured again) \u2014 "
                                  "repeat, or use Rank for a reproducible order");
}

}  // namespace

TEST(QuietStatus, CalibrationsAtASpeedLevelAreNoDisturbance) {
  // Ratios that recur at 1.24 and 1.47 (levels), one preempted at a level,
  // and one at 1.9 alone (a disturbance).
  std::vector<TSubBenchmarkRecord> Records(40);
  // Records 0 to 19 run at full speed, 20 to 27 near 1.24 and 28 to 39 near 1.47.
  for (int I = 0; I < 40; ++I) {
    TSubBenchmarkRecord &R = Records[I];
    R.CalibrationRatio = I < 20 ? 1.0 : I < 28 ? 1.24 + 0.001 * (I % 3) : 1.47 - 0.001 * (I % 4);
    R.Disturbed = R.CalibrationRatio > MaxCalibrationRatio;
    R.FirstDisturbed = R.Disturbed;
  }
  // Both changes come after the loop, so the flags set there stay. Of the 20 slow records these
  // two drop out of the levels, which leaves 8 + 10 = 18 at levels and 2 disturbed.
  Records[39].Preempted = true;
  Records[38].CalibrationRatio = 1.9;
  const TQuietCounts Counts = CountQuiet(Records, 0);
  EXPECT_EQ(Counts.AtLevels, 18);
  EXPECT_EQ(Counts.Disturbed, 2);
  EXPECT_DOUBLE_EQ(Counts.WorstRatio, 1.9);
  // The ratios form three groups, but full speed is not listed among the levels here. SpeedLevels
  // below does return it, which is why the smeared level is at index 1.
  ASSERT_EQ(Counts.Levels.size(), 2u);
  EXPECT_NEAR(Counts.Levels[0], 1.241, 0.001);
  // A smeared level stays one level; ratios spread wider are none.
  const std::vector<TSpeedLevel> Smeared = SpeedLevels({1.0, 1.0, 1.0, 1.46, 1.47, 1.48, 1.49, 1.50, 1.51, 1.52});
  ASSERT_EQ(Smeared.size(), 2u);
  EXPECT_DOUBLE_EQ(Smeared[1].Low, 1.46);
  EXPECT_DOUBLE_EQ(Smeared[1].High, 1.52);
  // Ten ratios from 1.10 to 1.19 span 0.09 and make no level, where the seven above span 0.06 and
  // do.
  EXPECT_TRUE(SpeedLevels({1.1, 1.11, 1.12, 1.13, 1.14, 1.15, 1.16, 1.17, 1.18, 1.19}).empty());
  EXPECT_EQ(QuietStatusText(Counts),
            "Noisy: 2 of 40 figures disturbed, up to 90 % slow \u2014 repeat, or use Rank for a reproducible order; 18 "
            "calibrations at the processor's slower speed levels (\u00D7" "1.24, \u00D7" "1.47): steps of its speed, not "
            "disturbances");
  EXPECT_TRUE(SpeedLevels({1.0, 1.01}).empty());  // too few to recur
}
