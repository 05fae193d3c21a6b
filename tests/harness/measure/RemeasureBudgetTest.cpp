// The re-measure budget of Benchmark All: re-measures stay within 0.4 of the
// first pass, stop when the run is disturbed all through, and are made only
// inside Benchmark All. Driven by a fake clock and fake attempts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "harness/measure/RemeasureBudget.h"

namespace {

TEST(RemeasureBudget, AllowsARemeasureOnlyWithinItsShareOfTheFirstPass) {
  const struct {
    std::int64_t Now, Cost, Spent;
    bool Allowed;
  } Cases[] = {
      {1000, 400, 0, true},    // 400 <= 0.4 * 1000
      {1000, 401, 0, false},
      {1400, 400, 400, false},  // first pass 1000: 800 > 400
      {2400, 400, 400, true},   // first pass 2000: 800 <= 800
      {2400, 401, 400, false},
      {100000, 0, 0, false},   // no time measured for the attempt: nothing spent on it
  };
  for (const auto &Case : Cases) {
    TRemeasureBudget Budget(0);
    Budget.NoteRemeasure(Case.Spent);
    EXPECT_EQ(Budget.MayRemeasure(Case.Now, Case.Cost), Case.Allowed) << Case.Now << " " << Case.Cost;
  }
}

TEST(RemeasureBudget, JudgesARunDisturbedAllThroughOnlyAfterEnoughFirstAttempts) {
  const struct { int Figures, FirstDisturbed; bool Steady; } Cases[] = {
      {5, 5, false}, {6, 4, true}, {6, 3, false}, {192, 97, true}, {192, 96, false}, {192, 0, false},
  };
  for (const auto &Case : Cases) {
    EXPECT_EQ(SteadilyDisturbed(Case.Figures, Case.FirstDisturbed), Case.Steady) << Case.Figures;
    TRemeasureBudget Budget(0);
    for (int I = 0; I < Case.Figures; ++I) Budget.NoteFirstAttempt(I < Case.FirstDisturbed);
    EXPECT_EQ(Budget.SteadilyDisturbed(), Case.Steady);
    // A steadily disturbed run measures nothing again, whatever the budget.
    EXPECT_EQ(Budget.MayRemeasure(1000000, 1), !Case.Steady);
  }
}

// A clock that moves on by Step at every read.
std::int64_t FakeNow = 0;
std::int64_t Step = 1000;
bool ReadStepClock(std::int64_t &Count) {
  FakeNow += Step;
  Count = FakeNow;
  return true;
}
bool NoFrequency(std::int64_t &) { return false; }

class MeasureAttemptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeNow = 0;
    Old = SetRemeasureClockSource({ReadStepClock, NoFrequency});
  }
  void TearDown() override { SetRemeasureClockSource(Old); }
  TPerformanceCounterSource Old{};
};

TCalibrationVerdict Verdict(bool Disturbed) { return {Disturbed, Disturbed ? 1.5 : 1.0}; }

TEST_F(MeasureAttemptsTest, OutsideBenchmarkAllEveryAttemptIsTheOnlyOne) {
  int Made = 0;
  const std::vector<TCalibrationVerdict> Verdicts = MeasureAttempts(nullptr, [&] { ++Made; return Verdict(true); });
  EXPECT_EQ(Made, 1);
  EXPECT_EQ(Verdicts.size(), 1u);
  EXPECT_EQ(FakeNow, 0) << "no clock read outside Benchmark All";
}

TEST_F(MeasureAttemptsTest, RemeasuresStayWithinTheShareWhateverTheDisturbances) {
  // Sub-benchmarks whose attempts take 1 to 4 steps; every third one is
  // disturbed in all its attempts, the others never: intermittent phases,
  // never steady, so only the budget stops the re-measures.
  TRemeasureBudget Budget(RemeasureClock());
  const std::int64_t Start = FakeNow;
  int Remeasures = 0, MostAttempts = 0;
  for (int Sub = 0; Sub < 192; ++Sub) {
    const bool Disturbed = Sub % 3 == 2;
    const std::int64_t Steps = 1 + Sub % 4;
    const std::vector<TCalibrationVerdict> Verdicts = MeasureAttempts(&Budget, [&] {
      FakeNow += (Steps - 1) * Step;  // the clock read after it adds the last step
      return Verdict(Disturbed);
    });
    Remeasures += static_cast<int>(Verdicts.size()) - 1;
    MostAttempts = std::max(MostAttempts, static_cast<int>(Verdicts.size()));
    if (!Disturbed) {
      EXPECT_EQ(Verdicts.size(), 1u);
    }
  }
  const double Total = static_cast<double>(FakeNow - Start);
  const double FirstPass = Total - static_cast<double>(Budget.Remeasured());
  EXPECT_GT(Remeasures, 20);
  EXPECT_EQ(MostAttempts, 1 + MaxRemeasures);
  EXPECT_LE(Total, (1.0 + RemeasureShare) * FirstPass);
}

TEST_F(MeasureAttemptsTest, ARemeasureThatClearsTheDisturbanceEndsTheAttempts) {
  TRemeasureBudget Budget(RemeasureClock());
  for (int Sub = 0; Sub < 4; ++Sub) MeasureAttempts(&Budget, [] { return Verdict(false); });
  int Made = 0;
  const std::vector<TCalibrationVerdict> Verdicts = MeasureAttempts(&Budget, [&] { return Verdict(++Made == 1); });
  ASSERT_EQ(Verdicts.size(), 2u);
  EXPECT_TRUE(Verdicts[0].Disturbed);
  EXPECT_FALSE(Verdicts[1].Disturbed);
}

}  // namespace
