// The standings' rules on synthetic runs with known answers.
#include "runs/standings/rules/StandingsRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "tests/runs/standings/StandingsFixtures.h"

namespace {

struct TLine {
  const char *Entry;
  double Total;  // 0: the failure row
  double Percent;
};

TStandingsBlock TimedRun(const std::string &Target, const std::string &Processor, std::vector<TLine> Lines,
                    TBlockKind Kind = TBlockKind::Ranking) {
  TStandingsBlock B;
  B.Kind = Kind;
  B.Machine = {Target, Processor, "OS", "AMD MMX SSE SSE2"};
  for (const TLine &L : Lines) {
    TStoredEntry E;
    E.Entry = L.Entry;
    E.Digit = "0";
    E.Failed = L.Total == 0;
    E.Total = L.Total;
    E.IntervalPercent = L.Percent;
    B.Entries.push_back(E);
  }
  return B;
}

TStandingsBlock Verdicts(const std::string &Target, const std::string &Processor, TBlockKind Kind,
                         const std::vector<std::pair<const char *, bool>> &Lines) {
  TStandingsBlock B = TimedRun(Target, Processor, {}, Kind);
  for (const auto &[Entry, Passed] : Lines) {
    TStoredEntry E;
    E.Entry = Entry;
    E.Passed = Passed;
    B.Entries.push_back(E);
  }
  return B;
}

const TCandidateStanding &RowOf(const TTargetStandings &T, const std::string &Candidate) {
  for (const TCandidateStanding &R : T.Rows)
    if (R.Candidate == Candidate) return R;
  throw std::runtime_error("no row " + Candidate);
}

std::vector<std::string> Order(const TTargetStandings &T) {
  std::vector<std::string> Names;
  for (const TCandidateStanding &R : T.Rows) Names.push_back(R.Candidate);
  return Names;
}

}  // namespace

// A machine at half the clock has twice the times: its ratios are the
// same, and the two combine without widening the interval.
TEST(StandingsRules, MachinesWithDifferentClocksCombineThroughRatios) {
  const TStandings Same = ComputeStandings({
      TimedRun("T", "fast", {{"X_a", 100, 1}, {"X_b", 104, 1}, {"Y_a", 110, 1}, {"Z_a", 150, 1}}),
      TimedRun("T", "slow", {{"X_a", 200, 1}, {"Y_a", 220, 1}, {"Z_a", 300, 1}}),
  });
  ASSERT_EQ(Same.Targets.size(), 1u);
  const TTargetStandings &T = Same.Targets[0];
  EXPECT_EQ(T.Machines, 2);
  EXPECT_EQ(T.Runs, 2);
  EXPECT_EQ(Order(T), (std::vector<std::string>{"X", "Y", "Z"}));
  EXPECT_DOUBLE_EQ(RowOf(T, "X").Ratio, 1.0);
  EXPECT_NEAR(RowOf(T, "Y").Ratio, 1.1, 1e-12);
  EXPECT_NEAR(RowOf(T, "Z").Ratio, 1.5, 1e-12);
  EXPECT_NEAR(RowOf(T, "Y").IntervalPercent, 1.0, 1e-9);
  EXPECT_EQ(RowOf(T, "Y").Machines, 2);
  EXPECT_EQ(RowOf(T, "X").BestCopy, 'a');

  // Machines that disagree: the geometric mean, and their spread in the interval.
  const TStandings Differ = ComputeStandings({
      TimedRun("T", "fast", {{"X_a", 100, 1}, {"Y_a", 110, 1}}),
      TimedRun("T", "slow", {{"X_a", 200, 1}, {"Y_a", 231, 1}}),
  });
  const TCandidateStanding &Y = RowOf(Differ.Targets[0], "Y");
  EXPECT_NEAR(Y.Ratio, std::sqrt(1.1 * 1.155), 1e-12);
  const double D = std::log(1.155 / 1.1);
  const double H = std::sqrt(std::pow(std::log1p(0.01), 2) + 1.96 * 1.96 * D * D / 2);
  EXPECT_NEAR(Y.IntervalPercent, std::expm1(H) * 100, 1e-9);
}

// Overlapping intervals share a range of places; a clear gap does not.
TEST(StandingsRules, OverlappingIntervalsAreTiedPlaces) {
  const TStandings S = ComputeStandings({TimedRun("T", "m", {{"X_a", 100, 2}, {"Y_a", 102, 2}, {"Z_a", 110, 1}})});
  const TTargetStandings &T = S.Targets[0];
  EXPECT_EQ(RowOf(T, "X").PlaceFirst, 1);
  EXPECT_EQ(RowOf(T, "X").PlaceLast, 2);
  EXPECT_EQ(RowOf(T, "Y").PlaceFirst, 1);
  EXPECT_EQ(RowOf(T, "Y").PlaceLast, 2);
  EXPECT_EQ(RowOf(T, "Z").PlaceFirst, 3);
  EXPECT_EQ(RowOf(T, "Z").PlaceLast, 3);
}

// A candidate that failed deep validation on a machine of the target is
// marked and comes after every other, however fast; a failure on another
// target's machine does not mark it here. A candidate with failure rows
// only has no figure and comes last.
TEST(StandingsRules, AFailedCandidateIsMarkedAndNeverFirst) {
  const TStandings S = ComputeStandings({
      TimedRun("T", "m", {{"W_a", 90, 1}, {"X_a", 100, 1}, {"Y_a", 120, 1}, {"F_a", 0, 0}}),
      Verdicts("T", "other machine of T", TBlockKind::DeepValidation, {{"W_b", false}, {"X_a", true}}),
      Verdicts("U", "m2", TBlockKind::Validation, {{"X_a", false}}),
      TimedRun("U", "m2", {{"X_a", 50, 1}, {"Y_a", 60, 1}}),
  });
  ASSERT_EQ(S.Targets.size(), 2u);
  const TTargetStandings &T = S.Targets[0];
  EXPECT_EQ(Order(T), (std::vector<std::string>{"X", "Y", "W", "F"}));
  EXPECT_DOUBLE_EQ(RowOf(T, "X").Ratio, 1.0);
  EXPECT_FALSE(RowOf(T, "X").Marked);
  EXPECT_TRUE(RowOf(T, "W").Marked);
  EXPECT_EQ(RowOf(T, "W").FailedIn, (std::vector<std::string>{"deep validation"}));
  EXPECT_EQ(RowOf(T, "W").PlaceFirst, 3);
  EXPECT_NEAR(RowOf(T, "W").Ratio, 0.9, 1e-12);
  EXPECT_FALSE(RowOf(T, "F").Measured);
  // On U, X failed validation: Y is first there.
  EXPECT_EQ(Order(S.Targets[1]).front(), "Y");
  // Blended: X failed on U, W on T; only Y qualifies.
  ASSERT_EQ(S.Blended.size(), 1u);
  EXPECT_EQ(S.Blended[0].Candidate, "Y");
}

// The blended choice: the lowest geometric mean of the ratios to each
// target's best, with the worst ratio beside it.
TEST(StandingsRules, BlendedChoiceIsTheLowestGeometricMean) {
  const TStandings S = ComputeStandings({
      TimedRun("T1", "a", {{"X_a", 100, 1}, {"Y_a", 105, 1}}),
      TimedRun("T2", "b", {{"X_a", 120, 1}, {"Y_a", 100, 1}}),
      TimedRun("T2", "b", {{"X_a", 120, 1}, {"Y_a", 100, 1}, {"Q_a", 130, 1}}),
  });
  ASSERT_EQ(S.Blended.size(), 2u);
  EXPECT_EQ(S.Blended[0].Candidate, "Y");
  EXPECT_NEAR(S.Blended[0].Score, std::sqrt(1.05), 1e-12);
  EXPECT_NEAR(S.Blended[0].WorstRatio, 1.05, 1e-12);
  EXPECT_EQ(S.Blended[0].WorstTarget, "T1");
  EXPECT_EQ(S.Blended[1].Candidate, "X");
  EXPECT_NEAR(S.Blended[1].Score, std::sqrt(1.2), 1e-12);
  // Q ran on T2 only.
  ASSERT_EQ(S.NotBlended.size(), 1u);
  EXPECT_EQ(S.NotBlended[0].first, "Q");
  EXPECT_EQ(S.NotBlended[0].second, "no figure on T1");
}

// Ranking runs and Benchmark All runs do not mix: a target with rankings
// is ranked by them alone.
TEST(StandingsRules, RankingsAloneWhereATargetHasThem) {
  const TStandings S = ComputeStandings({
      TimedRun("T", "m", {{"X_a", 100, 1}, {"Y_a", 110, 1}}),
      TimedRun("T", "m", {{"X_a", 100, 0}, {"Y_a", 50, 0}}, TBlockKind::Benchmark),
      TimedRun("U", "m", {{"X_a", 100, 0}, {"Y_a", 50, 0}}, TBlockKind::Benchmark),
  });
  EXPECT_EQ(S.Targets[0].Kind, "ranking");
  EXPECT_EQ(S.Targets[0].Runs, 1);
  EXPECT_EQ(Order(S.Targets[0]).front(), "X");
  EXPECT_EQ(S.Targets[1].Kind, "benchmark");
  EXPECT_EQ(Order(S.Targets[1]).front(), "Y");
}

// One machine, one real ranking: the standings keep the ranking's order of
// candidates (by their best copy) and its ties (overlapping intervals of
// the best copies' totals).
TEST(StandingsRules, OneRankingGivesTheRankingsOrderAndTies) {
  for (const char *File : {"AMD_F25_M1/ranking-1.txt", "AMD_F25_M1/ranking-10.txt"}) {
    SCOPED_TRACE(File);
    const TStandingsBlock Block = ParseResultsFile(StandingsFixture(File))[0];
    // The ranking's own view: first line of each candidate, in file order.
    std::vector<std::pair<std::string, const TStoredEntry *>> Best;
    for (const TStoredEntry &E : Block.Entries) {
      const std::string Name = CandidateOfEntry(E.Entry);
      bool Seen = false;
      for (const auto &B : Best) Seen |= B.first == Name;
      if (!Seen) Best.emplace_back(Name, &E);
    }
    const TTargetStandings T = ComputeStandings({Block}).Targets.at(0);
    ASSERT_EQ(T.Rows.size(), Best.size());
    for (size_t I = 0; I < Best.size(); ++I) {
      // Equal totals as written may stand in either order; their places are the same.
      EXPECT_NEAR(T.Rows[I].Ratio * Best[0].second->Total, Best[I].second->Total, 1e-9) << I;
      const TCandidateStanding &Row = RowOf(T, Best[I].first);
      int Below = 0, NotAbove = 0;
      const TStoredEntry &A = *Best[I].second;
      for (const auto &[Name, B] : Best) {
        if (B->Total * (1 + B->IntervalPercent / 100) < A.Total * (1 - A.IntervalPercent / 100)) ++Below;
        if (B->Total * (1 - B->IntervalPercent / 100) <= A.Total * (1 + A.IntervalPercent / 100)) ++NotAbove;
      }
      EXPECT_EQ(Row.PlaceFirst, 1 + Below) << Best[I].first;
      EXPECT_EQ(Row.PlaceLast, NotAbove) << Best[I].first;
    }
  }
}

namespace {

struct TPlacedLine {
  const char *Entry;
  double Total;
  int First, Last;  // the ranking's place range of the line
};

TStandingsBlock PlacedRun(const std::string &Processor, const std::vector<TPlacedLine> &Lines) {
  TStandingsBlock B = TimedRun("T", Processor, {});
  for (const TPlacedLine &L : Lines) {
    TStoredEntry E;
    E.Entry = L.Entry;
    E.Total = L.Total;
    E.IntervalPercent = 1;
    E.PlaceFirst = L.First;
    E.PlaceLast = L.Last;
    B.Entries.push_back(E);
  }
  return B;
}

std::vector<std::string> PlaceTexts(const TTargetStandings &T) {
  std::vector<std::string> Texts;
  for (const TCandidateStanding &R : T.Rows)
    Texts.push_back(R.Candidate + " " + std::to_string(R.PlaceFirst) + "-" + std::to_string(R.PlaceLast));
  return Texts;
}

}  // namespace

// With the ranking's place ranges, a candidate's places are its best copy's
// range counted in candidates (those whose best line lies before the range,
// and those up to its end), not the overlap of intervals: here every
// neighbour's interval overlaps, yet the ranking put W behind the others.
// Over several runs, most runs of a machine and every machine must part a
// pair; lines without places part by their intervals.
TEST(StandingsRules, PlacesFollowTheRankingsPlaceRanges) {
  const TStandingsBlock One = PlacedRun("m", {{"X_a", 100, 1, 3}, {"X_b", 100.5, 1, 3}, {"Y_a", 101, 1, 4},
                                              {"Z_a", 101.5, 3, 5}, {"W_a", 102, 5, 5}});
  const TStandingsBlock Agrees =
      PlacedRun("m", {{"X_a", 100, 1, 2}, {"Y_a", 101, 1, 2}, {"Z_a", 102, 3, 3}, {"W_a", 103, 4, 4}});
  const TStandingsBlock Parts =
      PlacedRun("m2", {{"X_a", 100, 1, 1}, {"Y_a", 101, 2, 2}, {"Z_a", 102, 3, 4}, {"W_a", 103, 3, 4}});
  TStandingsBlock OnOne = Parts;
  OnOne.Machine.Processor = "m";
  const TStandingsBlock Older =
      TimedRun("T", "m3", {{"X_a", 100, 1}, {"Y_a", 130, 1}, {"Z_a", 131, 1}, {"W_a", 200, 1}});
  const struct {
    const char *Name;
    std::vector<TStandingsBlock> Runs;
    std::vector<std::string> Places;
  } Cases[] = {
      // X's range 1-3 holds lines of X and Y: 1-2. Z's range 3-5 begins
      // after X's lines only (Z may pass Y) and reaches W's line: 2-4.
      {"one run", {One}, {"X 1-2", "Y 1-3", "Z 2-4", "W 4-4"}},
      {"a second run that agrees", {One, Agrees}, {"X 1-2", "Y 1-3", "Z 2-4", "W 4-4"}},
      // Another machine ties Z and W, which One parts: W may be third.
      {"a machine that ties a pair the other parts", {One, Parts}, {"X 1-2", "Y 1-3", "Z 2-4", "W 3-4"}},
      // On one machine, most runs decide: two of three part Z and W (and
      // one of three parts X and Y, which stay tied).
      {"one run of three ties a pair", {One, One, OnOne}, {"X 1-2", "Y 1-3", "Z 2-4", "W 4-4"}},
      {"older lines, by their intervals", {Older}, {"X 1-1", "Y 2-3", "Z 2-3", "W 4-4"}},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TTargetStandings T = ComputeStandings(Case.Runs).Targets.at(0);
    EXPECT_EQ(PlaceTexts(T), Case.Places);
  }
}

// One machine, one real ranking with place ranges (this build's): the
// standings keep its order and its ties, counted in candidates.
TEST(StandingsRules, OneRankingWithPlacesGivesItsOwnPlaces) {
  const std::vector<TStandingsBlock> Blocks =
      ParseResultsFile(StandingsFixture("AMD_F26_M2/places/StrComp_2.7.0_Ranking_Blended_SSE2_AMD_F26_M2.txt"));
  ASSERT_EQ(Blocks.size(), 2u);
  for (const TStandingsBlock &Block : Blocks) {
    // The ranking's own view: each candidate's first line, and how many
    // candidates have their first line up to each place.
    std::vector<std::string> Order;
    std::vector<const TStoredEntry *> Best;
    std::vector<int> CandidatesUpTo = {0};
    for (const TStoredEntry &E : Block.Entries) {
      if (E.Failed) continue;
      const std::string Name = CandidateOfEntry(E.Entry);
      if (std::find(Order.begin(), Order.end(), Name) == Order.end()) {
        Order.push_back(Name);
        Best.push_back(&E);
      }
      CandidatesUpTo.push_back(static_cast<int>(Order.size()));
    }
    const TTargetStandings T = ComputeStandings({Block}).Targets.at(0);
    std::vector<std::string> Measured;
    for (const TCandidateStanding &R : T.Rows)
      if (R.Measured) Measured.push_back(R.Candidate);
    ASSERT_EQ(Measured, Order);
    int FirstGroup = 0;
    for (size_t I = 0; I < Order.size(); ++I) {
      const TCandidateStanding &Row = T.Rows[I];
      EXPECT_EQ(Row.PlaceFirst, 1 + CandidatesUpTo[static_cast<size_t>(Best[I]->PlaceFirst - 1)]) << Order[I];
      EXPECT_EQ(Row.PlaceLast, CandidatesUpTo[static_cast<size_t>(Best[I]->PlaceLast)]) << Order[I];
      // Tied for first exactly where the ranking's best line may be first.
      EXPECT_EQ(Row.PlaceFirst == 1, Best[I]->PlaceFirst == 1) << Order[I];
      FirstGroup += Row.PlaceFirst == 1;
    }
    EXPECT_GE(FirstGroup, 1);
  }
}
