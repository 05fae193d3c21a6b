// The text of a progress line, the line of the current run in its channel,
// and the time left from the expected cost of the entries still to run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "harness/context/RunProgress.h"
#include "harness/deep/DeepValidation.h"
#include "runs/progress/ExpectedCosts.h"
#include "runs/progress/ProgressLine.h"
#include "runs/progress/TimeLeft.h"

TEST(ProgressLine, SaysDoneOfAllElapsedAndTimeLeft) {
  EXPECT_EQ(ProgressLineText("validation", 0, 64, "", 0, -1), "validation 0/64");
  EXPECT_EQ(ProgressLineText("validation", 16, 64, "StrComp_Vol_IA32_8_b Passed", 12.4, 37.2),
            "validation 16/64: StrComp_Vol_IA32_8_b Passed (0:12 elapsed, 0:37 left)");
  EXPECT_EQ(ProgressLineText("benchmark", 64, 64, "StrComp_ZEB_IA32_6_d", 3725, 0),
            "benchmark 64/64: StrComp_ZEB_IA32_6_d (1:02:05 elapsed)");
}

TEST(ProgressLine, WritesOneLinePerStepAndIsTheChannelsTextWhileItLives) {
  double Now = 0;
  TRunProgress Channel([&Now] { return Now; });
  Channel.Show("Benchmark All stopped after 3 of 64 entries: no block written to b.txt");
  std::FILE *Lines = std::tmpfile();
  ASSERT_NE(Lines, nullptr);
  {
    TProgressLine Outer(Channel, "validation", {0, 1}, Lines);
    EXPECT_EQ(Channel.Text(), "validation 0/2");  // the last run's ending is gone
    Now = 4;
    Outer.Step("A Passed");
    {
      TProgressLine Inner(Channel, "deep validation", std::vector<int>{0}, nullptr);
      EXPECT_EQ(Channel.Text(), "deep validation 0/1");
      EXPECT_EQ(Channel.Depth(), 2);
    }
    EXPECT_EQ(Channel.Text(), "validation 1/2: A Passed (0:04 elapsed, 0:04 left)");
    Now = 5;
    Outer.Step("B Failed");
  }
  EXPECT_EQ(Channel.Text(), "");
  EXPECT_EQ(Channel.Depth(), 0);
  std::rewind(Lines);
  char Buffer[512] = {};
  const size_t Read = std::fread(Buffer, 1, sizeof Buffer - 1, Lines);
  std::fclose(Lines);
  EXPECT_EQ(std::string(Buffer, Read),
            "validation 1/2: A Passed (0:04 elapsed, 0:04 left)\nvalidation 2/2: B Failed (0:05 elapsed)\n");
}

namespace {

// Every listed entry, in order.
std::vector<int> SixtyFourEntries() {
  std::vector<int> Entries;
  for (int I = 0; I < 64; ++I) Entries.push_back(I);
  return Entries;
}

// The true costs of a Validate All whose candidates stray from their
// expected costs by up to a fifth (another processor) and a little per
// copy; the last candidate strays by LastStray instead.
std::vector<double> StrayingCosts(const std::vector<double> &Expected, double LastStray = 0) {
  std::vector<double> Costs;
  for (int I = 0; I < 64; ++I) {
    const int Candidate = I / 4, Copy = I % 4;
    const double Stray = Candidate == 0                    ? 1
                         : Candidate == 15 && LastStray > 0 ? LastStray
                                                            : 1 + 0.2 * (((Candidate * 7) % 5) - 2) / 2.0;
    Costs.push_back(13 * Expected[I] * Stray * (1 + 0.04 * (Copy - 1.5)));
  }
  return Costs;
}

}  // namespace

// Validate All as measured here: the reference's four copies first, 13 s
// each, then fifteen candidates of very different costs. The run's true
// costs stray from the expected ones by up to a fifth per candidate (another
// processor) and a little per copy. From the first tenth of the run on, the
// time left is within 30 % of the truth; the mean of the entries so far was
// three times too high there.
TEST(TimeLeft, WithinThirtyPercentAfterATenthThoughTheSlowReferenceComesFirst) {
  const std::vector<int> Entries = SixtyFourEntries();
  const std::vector<double> Expected = ExpectedCosts(TCostKind::Validation, Entries);
  const std::vector<double> Costs = StrayingCosts(Expected);
  double Now = 0;
  TRunProgress Channel([&Now] { return Now; });
  TProgressLine Progress(Channel, "validation", CopyGroupsOf(Entries), nullptr);
  Progress.Expect(Expected);
  EXPECT_LT(Progress.Left(), 0);  // nothing to go by yet
  for (int Done = 1; Done < 64; ++Done) {
    Now += Costs[Done - 1];
    Progress.Step("entry");
    double Truth = 0;
    for (int I = Done; I < 64; ++I) Truth += Costs[I];
    if (Done == 7) { EXPECT_GT(Now / Done * (64 - Done), 2 * Truth) << "the mean so far is far off"; }
    if (Done < 7) continue;  // a tenth of 64, rounded up
    EXPECT_LT(std::fabs(Progress.Left() - Truth), 0.3 * Truth) << "after " << Done << " entries";
  }
}

// The same run in two workers, as Validate All runs it where it can: each
// entry goes to the first worker free, and its result is told in order, so
// results come in bursts (a cheap entry waits for the slow one before it).
// Each step gives the entry's own seconds in its worker: from the first
// tenth of the run on, the time left is within 30 % of the truth. Timed
// between steps instead, it is more than half as high again at a tenth.
TEST(TimeLeft, WithinThirtyPercentAfterATenthWhenTwoWorkersTellTheirResultsInOrder) {
  const std::vector<int> Entries = SixtyFourEntries();
  const std::vector<double> Expected = ExpectedCosts(TCostKind::Validation, Entries);
  const std::vector<double> Costs = StrayingCosts(Expected);
  // When each entry's result is told: the workers take the entries in
  // turn as they get free; a result waits for the ones before it.
  std::vector<double> Told(64);
  double Free[2] = {0, 0};
  for (int I = 0; I < 64; ++I) {
    double &Worker = Free[0] <= Free[1] ? Free[0] : Free[1];
    Worker += Costs[I];
    Told[I] = std::max(Worker, I > 0 ? Told[I - 1] : 0.0);
  }
  const double End = std::max(Free[0], Free[1]);
  for (const bool OwnSeconds : {true, false}) {
    double Now = 0;
    TRunProgress Channel([&Now] { return Now; });
    TProgressLine Progress(Channel, "validation", CopyGroupsOf(Entries), nullptr);
    Progress.Expect(Expected);
    if (OwnSeconds) Progress.InParallel(2);
    double WorstAfterATenth = 0;
    for (int Done = 1; Done < 64; ++Done) {
      Now = Told[Done - 1];
      if (OwnSeconds) {
        Progress.Step("entry", Costs[Done - 1]);
      } else {
        Progress.Step("entry");
      }
      // Within 30 %, or within two seconds at the very end, where the
      // entries under way (counted whole) are most of what is left.
      const double Truth = End - Now;
      if (Now < 0.1 * End || std::fabs(Progress.Left() - Truth) < 2) continue;
      WorstAfterATenth = std::max(WorstAfterATenth, std::fabs(Progress.Left() - Truth) / Truth);
    }
    if (OwnSeconds) {
      EXPECT_LT(WorstAfterATenth, 0.3);
    } else {
      EXPECT_GT(WorstAfterATenth, 0.5) << "timed between steps, the estimate is far off";
    }
  }
}

// The same run with the last candidate a quarter slower than the table
// says, the time left read inside every entry too (as the window shows it
// between steps): the entry under way counts with the time it has run, and
// once the last candidate's first copy outruns its expected cost, its other
// copies cost at least as much. Read at a step only, the estimate would
// stand still while the entry runs.
TEST(TimeLeft, WithinThirtyPercentInsideEntriesWithTheLastCandidateAQuarterOffTheTable) {
  const std::vector<int> Entries = SixtyFourEntries();
  const std::vector<double> Expected = ExpectedCosts(TCostKind::Validation, Entries);
  const std::vector<double> Costs = StrayingCosts(Expected, 1.25);
  double Total = 0;
  for (const double Cost : Costs) Total += Cost;
  double Now = 0;
  TRunProgress Channel([&Now] { return Now; });
  TProgressLine Progress(Channel, "validation", CopyGroupsOf(Entries), nullptr);
  Progress.Expect(Expected);
  double Started = 0;  // of the entry under way
  for (int Done = 0; Done < 64; ++Done) {
    double Rest = 0;
    for (int I = Done + 1; I < 64; ++I) Rest += Costs[I];
    for (const double Part : {0.0, 0.3, 0.6, 0.8, 0.9, 0.97}) {
      Now = Started + Part * Costs[Done];
      if (Now < 0.1 * Total) continue;
      const double Truth = Rest + (1 - Part) * Costs[Done];
      // Within 30 %, or within the half second the text rounds to.
      EXPECT_LT(std::fabs(Progress.Left() - Truth), std::max(0.3 * Truth, 0.5)) << "entry " << Done << " at " << Part;
    }
    Started += Costs[Done];
    Now = Started;
    Progress.Step("entry");
  }
  // The window's pulse shows the time left with the entry under way counted.
  Now += 1;
  Channel.SetPulse([] {});
  EXPECT_EQ(Channel.Text(), Progress.Text());
}

TEST(TimeLeft, AnEntryCostsItsGroupsMeanAndAnUnseenGroupItsExpectedOrATypicalOne) {
  // Expected costs 1, 0.5, 0.25, unknown: group 0 took 8 s per unit, group
  // 1 6 s, so an unseen entry costs 7 s per unit; the unknown one a median
  // expected cost (0.5).
  EXPECT_DOUBLE_EQ(TimeLeftSeconds({8, 3}, {0, 1, 2, 3}, {1, 0.5, 0.25, 0}), 0.25 * 7 + 0.5 * 7);
  EXPECT_DOUBLE_EQ(ExpectedCost(TCostKind::Validation, "StrComp_RTL_IA32_1_c"), 1.0);
  EXPECT_GT(ExpectedCost(TCostKind::Benchmark, "StrComp_Vol_IA32_8_b"), 0.0);
  EXPECT_EQ(ExpectedCost(TCostKind::Benchmark, "MyStrComp_a"), 0.0);
  // Every group of the deep validation has a cost of its own.
  for (const std::string &Group : DeepGroupNames()) EXPECT_GT(ExpectedDeepGroupCost(Group), 0.0) << Group;
  EXPECT_EQ(ExpectedDeepGroupCost("no such group"), 0.0);
  // Without expected costs:
  // Groups 0 (first, 10 s), 1 (2 s, 2 s) and 2 (4 s) done; left: one of
  // group 1, one of group 2, two of unseen group 3 at the median of 2 and 4.
  EXPECT_DOUBLE_EQ(TimeLeftSeconds({10, 2, 2, 4}, {0, 1, 1, 2, 1, 2, 3, 3}), 2 + 4 + 3 + 3);
  // Only the first group seen: it is all there is to go by.
  EXPECT_DOUBLE_EQ(TimeLeftSeconds({10}, {0, 0, 1}), 20);
  EXPECT_LT(TimeLeftSeconds({}, {0, 1}), 0);
  EXPECT_DOUBLE_EQ(TimeLeftSeconds({1, 1}, {0, 1}), 0);
  // The entry under way has run 1 of its 1.75 s; one of an unseen group that
  // has run 12 s (10 expected) makes its group's next entry cost 12 s too.
  EXPECT_DOUBLE_EQ(TimeLeftSeconds({8, 3}, {0, 1, 2, 3}, {1, 0.5, 0.25, 0}, 1), 0.25 * 7 - 1 + 0.5 * 7);
  EXPECT_DOUBLE_EQ(TimeLeftSeconds({10}, {0, 1, 1, 2}, {}, 12), 0 + 12 + 10);
}
