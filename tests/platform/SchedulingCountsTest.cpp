/*
 * Checks how the steal ticks of one CPU are picked out of text in the format of /proc/stat, and
 * that a second system reading is never below the first.
 */
#include <gtest/gtest.h>

#include "platform/SchedulingCounts.h"

namespace {

TEST(SchedulingCounts, StealTicksAreTheEighthNumberOfTheCpusLine) {
  const char *Stat =
      "cpu  10 20 30 40 50 60 70 999 0 0\n"
      "cpu0 1 2 3 4 5 6 7 8 9 10\n"
      "cpu1 1 2 3 4 5 6 7 81 9 10\n"
      "cpu10 1 2 3 4 5 6 7 810 9 10\n"
      "cpu11 1 2 3\n"
      "intr 12345\n";
  // cpu1 must not match cpu10 or cpu11. The line of cpu11 is cut short and cpu2 has none, so both
  // give 0.
  const struct { int Cpu; long long Steal; } Cases[] = {{0, 8}, {1, 81}, {10, 810}, {11, 0}, {2, 0}};
  for (const auto &Case : Cases) EXPECT_EQ(StealTicksOf(Stat, Case.Cpu), Case.Steal) << "cpu" << Case.Cpu;
}

TEST(SchedulingCounts, SystemCountsOfThisThreadNeverGoBack) {
  TSchedulingCounts First, Second;
  ReadSchedulingCounts(0, First);
  ReadSchedulingCounts(0, Second);
  EXPECT_GE(Second.InvoluntarySwitches, First.InvoluntarySwitches);
  EXPECT_GE(Second.StealTicks, First.StealTicks);
}

}  // namespace
