// The progress channel of a run: its pulses on a fake clock, the stop at a
// boundary and the text with its revision.
#include <gtest/gtest.h>

#include "harness/context/RunProgress.h"

TEST(RunProgress, PulsesAtMostEveryPulseSecondsAndNeverInsideItsOwnHook) {
  double Now = 0;
  TRunProgress Progress([&Now] { return Now; });
  Progress.Pulse();  // no hook: nothing
  int Calls = 0;
  Progress.SetPulse([&] {
    ++Calls;
    Progress.Pulse();  // from inside the hook: not again
  });
  const double Steps[] = {0, 0.01, 0.029, 0.031, 0.05, 0.07, 1.0};
  for (const double At : Steps) {
    Now = At;
    Progress.Pulse();
  }
  // At 0, 0.031 (0.031 after 0), 0.07 (0.039 after 0.031) and 1.0.
  EXPECT_EQ(Calls, 4);
}

TEST(RunProgress, AStopHoldsUntilClearedAndEndsTheRunAtItsNextBoundary) {
  TRunProgress Progress;
  EXPECT_NO_THROW(Progress.ThrowIfStopped());
  Progress.RequestStop();
  EXPECT_TRUE(Progress.StopRequested());
  EXPECT_THROW(Progress.ThrowIfStopped(), ERunStopped);
  EXPECT_THROW(Progress.ThrowIfStopped(), ERunStopped);
  Progress.ClearStop();
  EXPECT_NO_THROW(Progress.ThrowIfStopped());

  const auto Revision = Progress.Revision();
  Progress.Show("validation 0/64");
  Progress.Show("validation 0/64");
  EXPECT_EQ(Progress.Revision(), Revision + 1);
  EXPECT_EQ(Progress.Text(), "validation 0/64");
}
