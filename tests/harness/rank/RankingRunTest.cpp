// The ranking run on a fake counter: every sample of an entry takes the
// time the fake gives its routine, so the order, the figures and what the
// run keeps are known in advance; the workloads themselves run for real.
#include "harness/rank/RankingRun.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "candidates/table/AlignmentDigit.h"
#include "harness/benchmark/TimedRoutine.h"
#include "harness/rank/RankClock.h"
#include "harness/strings/Random.h"
#include "platform/PerformanceCounter.h"
#include "support/FaultyRoutines.h"

namespace {

// The counts each read of the counter adds while a routine is selected (no
// routine: while the clock chain runs); with Varying, 1000 to 1400 by turns
// instead, whatever the routine.
std::map<TStrCompFunction, std::int64_t> CostOf;
bool Varying = false;
std::set<TStrCompFunction> Noisy;  // these scatter around their cost
std::int64_t Clock = 0;
std::int64_t Reads = 0;
std::int64_t Speed = 1;  // every cost times this: the machine's speed level of the moment

bool FakeCounter(std::int64_t &Count) {
  const auto Found = CostOf.find(TTimedRoutine::Current());
  const std::int64_t Cost = Found != CostOf.end() ? Found->second : 1000;
  // Noisy: 80 % to 120 % of the cost, scattered by a hash of the read.
  const std::uint32_t Hash = static_cast<std::uint32_t>(Reads++) * 2654435761u;
  if (Noisy.count(TTimedRoutine::Current())) Clock += Cost * (800 + static_cast<std::int64_t>(Hash >> 22) * 400 / 1024) / 1000;
  else Clock += (Varying ? 1000 + Reads++ % 5 * 100 : Cost) * Speed;
  Count = Clock;
  return true;
}

bool FakeFrequency(std::int64_t &Frequency) {
  Frequency = 1000000000;
  return true;
}

TStrCompFunction Routine(const char *Name) {
  for (const TCandidateEntry &Entry : CandidateTable)
    if (std::string(Entry.Name) == Name) return Entry.Routine;
  return nullptr;
}

class RankingRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = SetPerformanceCounterSource({FakeCounter, FakeFrequency});
    Clock = 0;
    Reads = 0;
    Varying = false;
    Speed = 1;
    Noisy.clear();
    // Two candidates of four copies; the second's first two fault.
    Entries = {{"StrComp_Vol_IA32_8_a", Routine("StrComp_Vol_IA32_8_a")},
               {"StrComp_Vol_IA32_8_b", Routine("StrComp_Vol_IA32_8_b")},
               {"StrComp_Vol_IA32_8_c", Routine("StrComp_Vol_IA32_8_c")},
               {"StrComp_Vol_IA32_8_d", Routine("StrComp_Vol_IA32_8_d")},
               {"StrComp_Bad_1_a", ReadsAddressZero},
               {"StrComp_Bad_1_b", ExecutesUd2},
               {"StrComp_Bad_1_c", Routine("StrComp_MW_IA32_1_c")},
               {"StrComp_Bad_1_d", Routine("StrComp_MW_IA32_1_d")}};
    CostOf = {{Entries[0].Routine, 3000}, {Entries[1].Routine, 1000}, {Entries[2].Routine, 2000},
              {Entries[3].Routine, 4000}, {Entries[6].Routine, 500},  {Entries[7].Routine, 6000}};
    // Quick rounds: one pass of Benchmark1 and Benchmark3, Benchmark2 in two.
    Settings.Cut = {1, 2};
    Settings.MinRounds = 9;
    Settings.MaxRounds = 9;
    Settings.BudgetSeconds = 30;
    Settings.Estimator.Replicates = 50;
    // A clock sample takes 1000 counts: the chain's cycles at this nominal
    // clock, so the times stay as measured unless a test slows the clock.
    Settings.NominalClockHz = ClockChainCycles / 1e-6;
  }
  void TearDown() override { SetPerformanceCounterSource(Saved); }

  TPerformanceCounterSource Saved{};
  std::vector<TCandidateEntry> Entries;
  TRankSettings Settings;
};

}  // namespace

TEST_F(RankingRunTest, EntriesComeFastestFirstWithTheirFiguresAndTheFailedLast) {
  const TTimedRoutine Outer(Routine("StrComp_RTL_IA32_1_a"));
  std::vector<int> Rounds;
  const TRankingResult Result =
      RankEntries(Entries, Settings, [&Rounds](int Round, double, double, const std::string &) { Rounds.push_back(Round); });

  // The budget is spent after the first round: the minimum is made all the same.
  EXPECT_EQ(Result.Rounds, 9);
  EXPECT_EQ(Rounds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  const char *const Order[] = {"StrComp_Bad_1_c",      "StrComp_Vol_IA32_8_b", "StrComp_Vol_IA32_8_c",
                               "StrComp_Vol_IA32_8_a", "StrComp_Vol_IA32_8_d", "StrComp_Bad_1_d",
                               "StrComp_Bad_1_a",      "StrComp_Bad_1_b"};
  ASSERT_EQ(Result.Entries.size(), 8u);
  for (size_t I = 0; I < 8; ++I) EXPECT_EQ(Result.Entries[I].Name, Order[I]) << I;
  EXPECT_TRUE(Result.Entries[6].Failed);
  EXPECT_NE(Result.Entries[6].Failure.find("SIGSEGV"), std::string::npos) << Result.Entries[6].Failure;
  EXPECT_NE(Result.Entries[7].Failure.find("SIGILL"), std::string::npos) << Result.Entries[7].Failure;

  // 2000 ns a sample: one of 3000 passes, two slices of one of ten passes.
  const TRankedEntry &C = Result.Entries[2];
  EXPECT_FALSE(C.Failed);
  EXPECT_EQ(C.Index, 2);
  EXPECT_DOUBLE_EQ(C.Estimate.Figures[0], 2e-6 * 258 * 3000);
  EXPECT_DOUBLE_EQ(C.Estimate.Figures[1], 2 * 2e-6 * 325 * 10);
  EXPECT_DOUBLE_EQ(C.Estimate.Figures[2], 2e-6 * 255 * 3000);
  EXPECT_DOUBLE_EQ(C.Estimate.IntervalPercent(), 0);
  EXPECT_EQ(C.Digit, AlignmentDigitOf(Entries[2].Routine));

  // The timed loop's routine as it was.
  EXPECT_EQ(TTimedRoutine::Current(), Routine("StrComp_RTL_IA32_1_a"));
}

TEST_F(RankingRunTest, TheRecordHoldsOneRunPerBlockOfRoundsOfEveryWorkload) {
  Settings.RoundsPerRecord = 3;
  const TRankingResult Result = RankEntries(Entries, Settings);
  const std::vector<TSubBenchmarkRecord> &Subs = Result.Record.SubBenchmarks();
  // Six measured entries with three workloads each, two failed entries.
  ASSERT_EQ(Subs.size(), 6u * 3 + 2);
  EXPECT_EQ(Subs[0].Entry, "StrComp_Vol_IA32_8_a");
  EXPECT_EQ(Subs[12].Entry, "StrComp_Bad_1_a");
  EXPECT_TRUE(Subs[12].Failed);
  EXPECT_TRUE(Subs[13].Failed);
  const TSubBenchmarkRecord &Bench2 = Subs[4];  // StrComp_Vol_IA32_8_b
  EXPECT_EQ(Bench2.Entry, "StrComp_Vol_IA32_8_b");
  EXPECT_EQ(Bench2.Workload, 2);
  EXPECT_EQ(Bench2.CallsPerRun, 2L * 300 * 300);
  EXPECT_EQ(Bench2.Frequency, 1000000000);
  // Three blocks of three rounds; its two slices take 1000 counts each.
  EXPECT_EQ(Bench2.RunCounts, std::vector<std::int64_t>(3, 2000));
  EXPECT_EQ(Subs[3].CallsPerRun, 2L * 79 * 78);
  EXPECT_EQ(Subs[5].CallsPerRun, 2L * 79 * 79);
}

TEST_F(RankingRunTest, RoundsGoOnWhileTheBudgetLastsAndEndOnceTheIntervalsAreNarrow) {
  // Samples that differ from round to round: the intervals stay open, and
  // the rounds go on up to the most allowed while the budget lasts.
  Varying = true;
  Settings.BudgetSeconds = 30;
  Settings.TargetPercent = 0;
  Settings.MaxRounds = 15;
  EXPECT_EQ(RankEntries(Entries, Settings).Rounds, 15);

  // Constant samples: no interval at all; the first look after the
  // minimum ends the run.
  Varying = false;
  Settings.MinRounds = 10;
  Settings.CheckEvery = 5;
  Settings.MaxRounds = 100;
  Settings.TargetPercent = 0.5;
  EXPECT_EQ(RankEntries(Entries, Settings).Rounds, 10);
  Settings.MinRounds = 0;
  EXPECT_THROW(RankEntries(Entries, Settings), std::invalid_argument);
}

TEST_F(RankingRunTest, TimesAreGivenAtTheNominalClockWhateverClockTheChainSaw) {
  // The chain takes twice its nominal time: the processor ran at half its
  // nominal clock, and at the nominal clock every sample would take half.
  CostOf[nullptr] = 2000;
  const TTimedRoutine Outer(Routine("StrComp_RTL_IA32_1_a"));
  const TRankingResult Slow = RankEntries(Entries, Settings);
  EXPECT_GT(Slow.ClockSamples, 9);
  EXPECT_DOUBLE_EQ(Slow.ClockScale, 0.5);
  EXPECT_DOUBLE_EQ(Slow.NominalClockHz, Settings.NominalClockHz);
  EXPECT_DOUBLE_EQ(Slow.RunClockHz, Settings.NominalClockHz / 2);
  ASSERT_EQ(Slow.Entries[2].Name, "StrComp_Vol_IA32_8_c");
  EXPECT_DOUBLE_EQ(Slow.Entries[2].Estimate.Figures[0], 1e-6 * 258 * 3000);
  // Nine rounds: nine records of one round each.
  EXPECT_EQ(Slow.Record.SubBenchmarks()[4].RunCounts, std::vector<std::int64_t>(9, 1000));
  EXPECT_EQ(TTimedRoutine::Current(), Routine("StrComp_RTL_IA32_1_a")) << "the loop's routine comes back after the clock samples";

  // Unscaled, the times are as measured and no clock is timed.
  Settings.ClockScaled = false;
  const TRankingResult AsMeasured = RankEntries(Entries, Settings);
  EXPECT_EQ(AsMeasured.ClockSamples, 0);
  EXPECT_DOUBLE_EQ(AsMeasured.ClockScale, 1);
  EXPECT_DOUBLE_EQ(AsMeasured.RunClockHz, 0);
  EXPECT_DOUBLE_EQ(AsMeasured.Entries[2].Estimate.Figures[0], 2e-6 * 258 * 3000);
}

TEST_F(RankingRunTest, SettledEntriesRestWhileUncertainOnesGetTheRoundsUntilTheBudgetEnds) {
  // Copies b and c of the first candidate cost the same and vary: their
  // places stay open. The others take the same time every round: narrow,
  // settled at the first look.
  Noisy = {Entries[1].Routine, Entries[2].Routine};
  CostOf[Entries[2].Routine] = 1000;
  Settings.MinRounds = 10;
  Settings.CheckEvery = 5;
  Settings.MaxRounds = 40;
  Settings.BudgetSeconds = 30;
  Settings.TargetPercent = 0.5;
  // No sample taken again: a preemption of this test's thread leaves the
  // fake counter's reads, and so the samples, as they are.
  Settings.MaxRetakes = 0;
  Settings.RestingEvery = 0;
  const TRankingResult Open = RankEntries(Entries, Settings);
  EXPECT_EQ(Open.Rounds, 40);
  EXPECT_FALSE(Open.Settled);
  for (const TRankedEntry &Entry : Open.Entries) {
    if (Entry.Failed) continue;
    const bool Uncertain = Entry.Name == "StrComp_Vol_IA32_8_b" || Entry.Name == "StrComp_Vol_IA32_8_c";
    EXPECT_EQ(Entry.Rounds, Uncertain ? 40 : 10) << Entry.Name;
    EXPECT_EQ(Entry.Place.Tied(), Uncertain) << Entry.Name;
  }
  // Resting entries sampled in every fourth round still: the rounds 13,
  // 17, ..., 37 of the thirty after the first look.
  Settings.RestingEvery = 4;
  for (const TRankedEntry &Entry : RankEntries(Entries, Settings).Entries) {
    if (Entry.Failed) continue;
    const bool Uncertain = Entry.Name == "StrComp_Vol_IA32_8_b" || Entry.Name == "StrComp_Vol_IA32_8_c";
    EXPECT_EQ(Entry.Rounds, Uncertain ? 40 : 17) << Entry.Name;
  }
  Settings.RestingEvery = 0;
  // The export holds nine records of each entry, however many rounds it had.
  for (const TSubBenchmarkRecord &Sub : Open.Record.SubBenchmarks())
    if (!Sub.Failed) { EXPECT_EQ(Sub.RunCounts.size(), 9u) << Sub.Entry; }
  EXPECT_EQ(Open.Record.Places().size(), 6u);
  EXPECT_EQ(Open.Record.Places()[0].Entry, Open.Entries[0].Name);

  // The budget ends the rounds before the most allowed: a sample takes a
  // few microseconds of the fake counter.
  Settings.MaxRounds = 2000;
  Settings.BudgetSeconds = 0.004;
  const TRankingResult Spent = RankEntries(Entries, Settings);
  EXPECT_FALSE(Spent.Settled);
  EXPECT_GT(Spent.Rounds, 10);
  EXPECT_LT(Spent.Rounds, 2000);
  EXPECT_LE(Spent.Seconds, 0.004 * 1.5);

  // Every entry in every round when not adaptive.
  Settings.Adaptive = false;
  Settings.MaxRounds = 20;
  Settings.BudgetSeconds = 30;
  for (const TRankedEntry &Entry : RankEntries(Entries, Settings).Entries)
    if (!Entry.Failed) { EXPECT_EQ(Entry.Rounds, 20) << Entry.Name; }

  // Nothing open: the run ends at the first look, settled.
  Noisy.clear();
  Settings.Adaptive = true;
  const TRankingResult Settled = RankEntries(Entries, Settings);
  EXPECT_TRUE(Settled.Settled);
  EXPECT_EQ(Settled.Rounds, 10);
}

TEST_F(RankingRunTest, EverySampleIsFollowedByTheCallBetweenSamplesWhichMayEndTheRun) {
  const TTimedRoutine Outer(Routine("StrComp_RTL_IA32_1_a"));
  long Calls = 0;
  Settings.BetweenSamples = [&Calls] { ++Calls; };
  const TRankingResult Result = RankEntries(Entries, Settings);
  // One call after each slot of a round: a sample of each of the six
  // entries that run, or the failure of one of the two that fault.
  EXPECT_GE(Calls, static_cast<long>(Result.Rounds) * 6);
  EXPECT_LE(Calls, Result.Samples + 2);

  // A throw there (Stop in the window) ends the run at once, the timed
  // loop's routine as it was.
  struct EStop {};
  Calls = 0;
  Settings.BetweenSamples = [&Calls] {
    if (++Calls == 3) throw EStop();
  };
  EXPECT_THROW(RankEntries(Entries, Settings), EStop);
  EXPECT_EQ(Calls, 3);
  EXPECT_EQ(TTimedRoutine::Current(), Routine("StrComp_RTL_IA32_1_a"));
}

TEST_F(RankingRunTest, TheBudgetIsAHardLimitAfterTenRoundsThatCutsTheMinimumAndEndsARoundInTheMiddle) {
  // The time of the first round and the mean of eight after it (the first
  // also drops the two that fault) on the fake counter, as the samples are
  // now.
  struct TTimes {
    double First, Round;
  };
  // No sample taken again: a preemption of this test's thread would add
  // reads of the fake counter, and so time.
  Settings.MaxRetakes = 0;
  const auto TimesOfRounds = [this] {
    std::vector<double> Ends;
    TRankSettings Nine = Settings;
    Nine.MinRounds = Nine.MaxRounds = 9;
    Nine.BudgetSeconds = 3600;
    RankEntries(Entries, Nine, [&Ends](int, double Seconds, double, const std::string &) { Ends.push_back(Seconds); });
    return TTimes{Ends.at(0), (Ends.at(8) - Ends.at(0)) / 8};
  };

  // Samples that vary, so no place settles: the rounds that fit, no more,
  // though the minimum asks for twenty; but never fewer than ten.
  Varying = true;
  Settings.TargetPercent = 0;
  Settings.MinRounds = 20;
  Settings.MaxRounds = 2000;
  const TTimes Varied = TimesOfRounds();
  Settings.BudgetSeconds = Varied.First + 11.5 * Varied.Round;
  const TRankingResult Short = RankEntries(Entries, Settings);
  EXPECT_EQ(Short.Rounds, 12);
  EXPECT_LE(Short.Seconds, Settings.BudgetSeconds);
  Settings.BudgetSeconds = Varied.First + 2.5 * Varied.Round;
  EXPECT_EQ(RankEntries(Entries, Settings).Rounds, 10);

  // The first look comes after the rounds that fit in 40 % of the budget
  // (twelve here, fewer than the minimum): constant samples settle there.
  Varying = false;
  Settings.TargetPercent = 0.5;
  const TTimes Constant = TimesOfRounds();
  Settings.BudgetSeconds = Constant.First + 29.5 * Constant.Round;
  const TRankingResult Early = RankEntries(Entries, Settings);
  EXPECT_TRUE(Early.Settled);
  EXPECT_GE(Early.Rounds, 10);
  EXPECT_LT(Early.Rounds, 20);

  // A round that turns slow in its middle (the machine stalls for a while
  // after a sample) is cut at the budget: every entry keeps whole rounds,
  // some one more than others, and nothing runs past the budget but the
  // sample under way (and the stall in it).
  Varying = true;
  Settings.TargetPercent = 0;
  Settings.BudgetSeconds = Varied.First + 11.5 * Varied.Round;
  long Calls = 0;
  // The twelfth round begins after 26 + 10 x 24 slots (the first round
  // also has the two that fault); it stalls for a round's time after its
  // eighth.
  Settings.BetweenSamples = [&Calls, &Varied] {
    if (++Calls == 26 + 10 * 24 + 8) Clock += static_cast<std::int64_t>(Varied.Round * 1e9);
  };
  const TRankingResult Cut = RankEntries(Entries, Settings);
  EXPECT_EQ(Cut.Rounds, 11);
  EXPECT_LE(Cut.Seconds, Settings.BudgetSeconds + 0.25 * Varied.Round);
  std::set<int> Rounds;
  for (const TRankedEntry &Entry : Cut.Entries)
    if (!Entry.Failed) Rounds.insert(Entry.Rounds);
  EXPECT_EQ(Rounds, (std::set<int>{11, 12}));
}

TEST_F(RankingRunTest, AReferenceTimedBesideEachSampleCancelsTheSpeedLevelTheyShare) {
  // Nine samples in ten run at half speed, the level set between samples
  // (so a sample and the reference taken just before it share it): the low
  // band alone lands between the levels, with a wide interval.
  // Times as measured, so the clock chain (which shares the levels too)
  // scales nothing.
  Settings.MaxRetakes = 0;
  Settings.ClockScaled = false;
  long Calls = 0;
  Settings.BetweenSamples = [&Calls] { Speed = ++Calls % 10 == 3 ? 1 : 2; };
  const TRankingResult Alone = RankEntries(Entries, Settings);
  const TRankedEntry &Fastest = Alone.Entries[0];
  ASSERT_EQ(Fastest.Name, "StrComp_Bad_1_c");
  EXPECT_GT(Fastest.Estimate.IntervalPercent(), 5);

  // Each sample divided by its reference and scaled by the references'
  // level (one factor for the run): every sample of an entry the same, and
  // the figures in the ratios of a run at one level from start to end.
  for (const ERankReference Reference : {ERankReference::ReturnAtOnce, ERankReference::Chain}) {
    Settings.Reference = Reference;
    Calls = 0;
    const TRankingResult Paired = RankEntries(Entries, Settings);
    const auto Steps = Settings.BetweenSamples;
    Settings.BetweenSamples = [] { Speed = 2; };
    Speed = 2;
    const TRankingResult Slow = RankEntries(Entries, Settings);
    Settings.BetweenSamples = Steps;
    for (std::size_t I = 0; I < 6; ++I) {
      EXPECT_EQ(Paired.Entries[I].Name, Alone.Entries[I].Name);
      EXPECT_LT(Paired.Entries[I].Estimate.IntervalPercent(), 0.01) << Paired.Entries[I].Name;
      EXPECT_NEAR(Paired.Entries[I].Estimate.Total / Paired.Entries[0].Estimate.Total,
                  Slow.Entries[I].Estimate.Total / Slow.Entries[0].Estimate.Total, 1e-9)
          << Paired.Entries[I].Name;
    }
  }
}
