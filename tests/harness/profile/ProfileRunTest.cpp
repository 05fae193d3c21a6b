// The profile run on a fake counter: every sample takes the counts the fake
// gives its routine, so the estimates and the copy kept are known in
// advance; the point loop itself runs for real.
#include "harness/profile/ProfileRun.h"

#include <gtest/gtest.h>

#include <map>

#include "candidates/table/CandidateTable.h"
#include "candidates/yardstick/Yardstick.h"
#include "harness/benchmark/ReturnAtOnce.h"
#include "harness/benchmark/TimedRoutine.h"
#include "harness/rank/RankClock.h"
#include "platform/PerformanceCounter.h"
#include "support/FaultyRoutines.h"

namespace {

std::map<TStrCompFunction, std::int64_t> CostOf;
std::int64_t Clock = 0;

// Each read adds the cost of the routine the loop calls (1000 without one:
// the clock chain's samples).
bool FakeCounter(std::int64_t &Count) {
  const auto Found = CostOf.find(TTimedRoutine::Current());
  Clock += Found != CostOf.end() ? Found->second : 1000;
  Count = Clock;
  return true;
}

bool FakeFrequency(std::int64_t &Frequency) {
  Frequency = 1000000000;
  return true;
}

TCandidateEntry Entry(const char *Name) {
  for (const TCandidateEntry &Listed : CandidateTable)
    if (std::string(Listed.Name) == Name) return Listed;
  return {Name, nullptr};
}

class ProfileRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = SetPerformanceCounterSource({FakeCounter, FakeFrequency});
    Clock = 0;
    Entries = {Entry("StrComp_Vol_IA32_8_a"), Entry("StrComp_Vol_IA32_8_b"), Entry("StrComp_Vol_IA32_8_c"),
               Entry("StrComp_Vol_IA32_8_d"), {"StrComp_Bad_1_a", ReadsAddressZero}, YardstickEntry()};
    CostOf = {{Entries[0].Routine, 3000}, {Entries[1].Routine, 1000}, {Entries[2].Routine, 2000},
              {Entries[3].Routine, 4000}, {Entries[5].Routine, 500},  {ReturnAtOnce, 100},
              {ThunkOverReturnAtOnce, 160}};
    Settings.Points = {{0, TProfileLayout::Differ, 0}, {64, TProfileLayout::Equal, 5}};
    Settings.MinRounds = 4;
    Settings.BudgetSeconds = 0;
    Settings.Estimator.Replicates = 20;
    Settings.MeasureThunk = true;
    Settings.Records = 2;
    // A clock sample's 1000 counts are the chain's cycles at this clock:
    // the times stay as measured.
    Settings.NominalClockHz = ClockChainCycles / 1e-6;
  }
  void TearDown() override { SetPerformanceCounterSource(Saved); }

  TPerformanceCounterSource Saved{};
  std::vector<TCandidateEntry> Entries;
  TProfileSettings Settings;
};

}  // namespace

TEST_F(ProfileRunTest, TheFastestCopyOfEachCandidateIsProfiledAtEveryPointAndTheFaultyOneFails) {
  std::vector<int> Rounds;
  const TProfileResult Result =
      ProfileEntries(Entries, Settings, [&Rounds](int Round, double, double) { Rounds.push_back(Round); });
  EXPECT_EQ(Rounds, (std::vector<int>{1, 2, 3, 4}));
  ASSERT_EQ(Result.Entries.size(), 3u);
  EXPECT_EQ(Result.Entries[0].Name, "StrComp_Vol_IA32_8_b");
  EXPECT_EQ(Result.Entries[0].Label, "StrComp_Vol_IA32_8");
  EXPECT_TRUE(Result.Entries[1].Failed);
  EXPECT_NE(Result.Entries[1].Failure.find("SIGSEGV"), std::string::npos) << Result.Entries[1].Failure;
  EXPECT_EQ(Result.Entries[2].Name, YardstickName);
  EXPECT_EQ(Result.Entries[2].Label, YardstickName);

  // 1000 ns a sample over its calls; the interval closed on equal samples.
  ASSERT_EQ(Result.Entries[0].Points.size(), 2u);
  for (std::size_t P = 0; P < 2; ++P) {
    const TPointEstimate &At = Result.Entries[0].Points[P];
    const long Calls = ProfileCallsPerSample(Result.Points[P].Length, Settings);
    EXPECT_EQ(At.CallsPerSample, Calls);
    EXPECT_DOUBLE_EQ(At.Ns, 1000.0 / Calls);
    EXPECT_DOUBLE_EQ(At.Cycles, At.Ns * Settings.NominalClockHz / 1e9);
    EXPECT_DOUBLE_EQ(At.IntervalPercent(), 0);
    ASSERT_EQ(At.BlockNs.size(), 2u);
    for (const double Block : At.BlockNs) EXPECT_DOUBLE_EQ(Block, 1000.0 / Calls);
  }
  EXPECT_DOUBLE_EQ(Result.Entries[2].Points[1].Ns, 500.0 / ProfileCallsPerSample(64, Settings));
  // The thunk: 60 counts more than ReturnAtOnce over the calls at length 0.
  EXPECT_TRUE(Result.ThunkMeasured);
  EXPECT_NEAR(Result.ThunkNs, 60.0 / ProfileCallsPerSample(0, Settings), 1e-12);
  EXPECT_NEAR(Result.FloorNs, 100.0 / ProfileCallsPerSample(0, Settings), 1e-12);
}

TEST_F(ProfileRunTest, KeptSamplesAreEachRoundsCostPerCallInTheOrderTaken) {
  Settings.KeepSamples = true;
  const TProfileResult Result = ProfileEntries(Entries, Settings);
  const TProfiledEntry &Kept = Result.Entries[0];
  ASSERT_EQ(Kept.Samples.size(), 2u);
  ASSERT_EQ(Kept.Samples[1].size(), static_cast<std::size_t>(Result.Rounds));
  for (std::size_t R = 0; R < Kept.Samples[1].size(); ++R) {
    EXPECT_DOUBLE_EQ(Kept.Samples[1][R].Ns, 1000.0 / ProfileCallsPerSample(64, Settings));
    if (R > 0) { EXPECT_GT(Kept.Samples[1][R].At, Kept.Samples[1][R - 1].At); }
  }
  EXPECT_FALSE(Result.ClockSamplesAt.empty());
  Settings.KeepSamples = false;
  EXPECT_TRUE(ProfileEntries(Entries, Settings).Entries[0].Samples.empty());

  // Three samples a round at the points up to ShortLength, one beyond.
  Settings.KeepSamples = true;
  Settings.ShortRepeats = 3;
  Settings.ShortLength = 63;
  const TProfileResult Repeated = ProfileEntries(Entries, Settings);
  EXPECT_EQ(Repeated.Entries[0].Samples[0].size(), 3u * static_cast<std::size_t>(Repeated.Rounds));
  EXPECT_EQ(Repeated.Entries[0].Samples[1].size(), static_cast<std::size_t>(Repeated.Rounds));
  Settings.ShortLength = 64;
  EXPECT_EQ(ProfileEntries(Entries, Settings).Entries[0].Samples[1].size(), 3u * static_cast<std::size_t>(Repeated.Rounds));
}

TEST_F(ProfileRunTest, OfCopiesWithinTheTieOfTheFastestTheFirstIsKept) {
  // The second copy costs 1000; the first is kept while it is within 5 %.
  struct TCase {
    std::int64_t First;
    const char *Kept;
  } const Cases[] = {{1040, "StrComp_Vol_IA32_8_a"}, {1049, "StrComp_Vol_IA32_8_a"}, {1060, "StrComp_Vol_IA32_8_b"}};
  Settings.SelectionRounds = 2;
  for (const TCase &Case : Cases) {
    CostOf[Entries[0].Routine] = Case.First;
    EXPECT_EQ(ProfileEntries(Entries, Settings).Entries[0].Name, Case.Kept) << Case.First;
  }
  Settings.CopyTie = 0;
  CostOf[Entries[0].Routine] = 1001;
  EXPECT_EQ(ProfileEntries(Entries, Settings).Entries[0].Name, "StrComp_Vol_IA32_8_b");
}

TEST_F(ProfileRunTest, TheIntervalTakesInEveryBlockOfRoundsWhenARoutineChangesSpeed) {
  // From the third round on the second copy takes half as long again.
  const TProfileResult Result = ProfileEntries(Entries, Settings, [this](int Round, double, double) {
    if (Round == 2) CostOf[Entries[1].Routine] = 1500;
  });
  const TPointEstimate &At = Result.Entries[0].Points[0];
  const double Calls = static_cast<double>(ProfileCallsPerSample(0, Settings));
  EXPECT_DOUBLE_EQ(At.Ns, 1000 / Calls);
  ASSERT_EQ(At.BlockNs.size(), 2u);
  EXPECT_DOUBLE_EQ(At.BlockNs[1], 1500 / Calls);
  // The halves' estimates differ by 500: another run may find it that much
  // lower as well.
  EXPECT_DOUBLE_EQ(At.Lower, 500 / Calls);
  EXPECT_DOUBLE_EQ(At.Upper, 1500 / Calls);
  // A routine whose halves agree keeps the interval closed below.
  EXPECT_DOUBLE_EQ(Result.Entries[2].Points[0].Lower, Result.Entries[2].Points[0].Ns);
}

TEST_F(ProfileRunTest, AllCopiesAreProfiledWhenAskedAndSettingsOutOfRangeAreRefused) {
  Settings.BestCopyOnly = false;
  Settings.MeasureThunk = false;
  const TProfileResult Result = ProfileEntries(Entries, Settings);
  ASSERT_EQ(Result.Entries.size(), 6u);
  EXPECT_EQ(Result.Entries[3].Label, "StrComp_Vol_IA32_8_d");
  EXPECT_DOUBLE_EQ(Result.Entries[3].Points[0].Ns, 4000.0 / ProfileCallsPerSample(0, Settings));
  EXPECT_FALSE(Result.ThunkMeasured);

  EXPECT_THROW(ProfileEntries({}, Settings), std::invalid_argument);
  TProfileSettings Bad = Settings;
  Bad.Points = {{4097, TProfileLayout::Differ, 0}};
  EXPECT_THROW(ProfileEntries(Entries, Bad), std::invalid_argument);
  Bad = Settings;
  Bad.Points = {{0, TProfileLayout::Differ, 6}};
  EXPECT_THROW(ProfileEntries(Entries, Bad), std::invalid_argument);
  Bad = Settings;
  Bad.ShortRepeats = 0;
  EXPECT_THROW(ProfileEntries(Entries, Bad), std::invalid_argument);
}

TEST(ProfileRun, CallsPerSampleFollowTheLengthAndCandidatesLoseTheirCopyLetter) {
  TProfileSettings Settings;
  EXPECT_EQ(ProfileCallsPerSample(0, Settings), 2 * 8192);
  EXPECT_EQ(ProfileCallsPerSample(4096, Settings), 2 * 31);
  Settings.SampleBytes = 10;
  EXPECT_EQ(ProfileCallsPerSample(4096, Settings), 2 * Settings.MinPairs);
  EXPECT_EQ(CandidateOfEntry("StrComp_Vol_IA32_8_b"), "StrComp_Vol_IA32_8");
  EXPECT_EQ(CandidateOfEntry("libc_strcmp"), "libc_strcmp");
  EXPECT_EQ(CandidateOfEntry("StrComp_X_e"), "StrComp_X_e");
}
