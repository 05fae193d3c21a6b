// The quiet/noisy sentence and the scope that counts the figures of one
// command, nested as Benchmark All nests its benchmarks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "harness/benchmark/BenchmarkRecord.h"
#include "harness/measure/QuietStatus.h"

namespace {

// One disturbed figure is enough for Noisy. Quiet counts the undisturbed figures, Noisy the
// disturbed ones, and no figures at all is Quiet.
TEST(QuietStatus, SentenceCountsTheDisturbedFigures) {
  const struct { int Figures, Disturbed; const char *Text; } Cases[] = {
      {192, 0, "Quiet: 192 of 192 figures undisturbed"},
      {192, 7, "Noisy: 7 of 192 figures disturbed \u2014 repeat, or use Bench Test and Clean Results"},
      {3, 3, "Noisy: 3 of 3 figures disturbed \u2014 repeat, or use Bench Test and Clean Results"},
      {0, 0, "Quiet: 0 of 0 figures undisturbed"},
  };
  for (const auto &Case : Cases) EXPECT_EQ(QuietStatusText(Case.Figures, Case.Disturbed), Case.Text);
  // The disturbed count must lie between 0 and the number of figures.
  EXPECT_THROW(QuietStatusText(3, 4), std::invalid_argument);
  EXPECT_THROW(QuietStatusText(3, -1), std::invalid_argument);
}

TSubBenchmarkRecord Figure(bool Disturbed, bool Failed = false) {
  TSubBenchmarkRecord Record;
  Record.Workload = Failed ? 0 : 1;
  Record.Disturbed = Disturbed;
  Record.Failed = Failed;
  return Record;
}

// The record is shared by the whole process, so the test clears it before and after.
TEST(QuietStatus, ScopeCountsTheFiguresAddedWhileItLivesAndTheOutermostStays) {
  BenchmarkRecord().Clear();
  BenchmarkRecord().Add(Figure(true));  // before the command: not counted
  EXPECT_FALSE(RemeasuringDisturbed());
  {
    const TQuietStatusScope Outer(true);
    EXPECT_TRUE(RemeasuringDisturbed());
    {
      // Built without the argument, yet remeasuring stays on as the outer scope set it.
      const TQuietStatusScope Inner;
      EXPECT_TRUE(RemeasuringDisturbed());
      BenchmarkRecord().Add(Figure(false));
      BenchmarkRecord().Add(Figure(true));
      BenchmarkRecord().Add(Figure(false, true));  // a failure row is no figure
    }
    // The inner scope's end neither resets nor closes the count.
    EXPECT_EQ(QuietStatus().Text(),
              "Noisy: 1 of 2 figures disturbed \u2014 repeat, or use Bench Test and Clean Results");
    BenchmarkRecord().Add(Figure(false));
  }
  EXPECT_FALSE(RemeasuringDisturbed());
  // The text can still be read after the outermost scope has ended: two quiet figures and one
  // disturbed.
  EXPECT_EQ(QuietStatus().Text(), "Noisy: 1 of 3 figures disturbed \u2014 repeat, or use Bench Test and Clean Results");
  BenchmarkRecord().Clear();
}

}  // namespace
