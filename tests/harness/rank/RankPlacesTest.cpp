// Place ranges and settled places on synthetic samples: estimates made by
// EstimateEntry from rounds with noise (and rounds that are slow for every
// entry at once), so the draws are those of a real ranking.
#include "harness/rank/RankPlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "harness/rank/RankEstimate.h"

namespace {

// Rounds samples of a routine of Seconds: ±1 % noise of its own, and every
// seventh round 20 % slower for every entry (the same rounds for all).
std::vector<double> Samples(double Seconds, int Rounds, std::uint32_t Seed) {
  TRankRandom Draw(Seed);
  std::vector<double> Values;
  for (int R = 0; R < Rounds; ++R) {
    const double Noise = 1 + (static_cast<double>(Draw.Below(2001)) - 1000) / 100000;
    Values.push_back(Seconds * Noise * (R % 7 == 3 ? 1.2 : 1.0));
  }
  return Values;
}

// Estimates of entries of these times, fastest first.
std::vector<TRankEstimate> Estimates(const std::vector<double> &Times, int Rounds = 60) {
  std::vector<TRankEstimate> Result;
  TRankEstimator Estimator;
  Estimator.Replicates = 400;
  for (std::size_t I = 0; I < Times.size(); ++I)
    Result.push_back(EstimateEntry({{1, 1000.0}}, {Samples(Times[I], Rounds, 100 + static_cast<std::uint32_t>(I))}, Estimator));
  std::sort(Result.begin(), Result.end(), [](const TRankEstimate &A, const TRankEstimate &B) { return A.Total < B.Total; });
  return Result;
}

std::vector<std::string> Texts(const std::vector<TPlaceRange> &Places) {
  std::vector<std::string> Result;
  for (const TPlaceRange &Place : Places) Result.push_back(PlaceText(Place));
  return Result;
}

}  // namespace

TEST(RankPlaces, ClearOrderTiesAndAThreeWayTieGetTheirRanges) {
  const struct {
    const char *Name;
    std::vector<double> Times;  // seconds; 1e-3 is 1 figure unit
    std::vector<std::string> Places;
    std::vector<int> First;
  } Cases[] = {
      {"clear order", {1.00e-3, 1.10e-3, 1.25e-3, 1.40e-3}, {"1", "2", "3", "4"}, {0}},
      {"a tie for first", {1.000e-3, 1.001e-3, 1.20e-3, 1.40e-3}, {"1-2", "1-2", "3", "4"}, {0, 1}},
      {"a three-way tie after a clear first",
       {0.80e-3, 1.000e-3, 1.0005e-3, 1.001e-3, 1.30e-3},
       {"1", "2-4", "2-4", "2-4", "5"},
       {0}},
      {"a three-way tie for first", {1.000e-3, 1.0002e-3, 1.0004e-3, 1.30e-3}, {"1-3", "1-3", "1-3", "4"}, {0, 1, 2}},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const std::vector<TPlaceRange> Places = PlaceRanges(Estimates(Case.Times));
    EXPECT_EQ(Texts(Places), Case.Places);
    EXPECT_EQ(FirstPlaceGroup(Places), Case.First);
  }
  // Without draws every entry keeps its own place; an unsorted list is refused.
  std::vector<TRankEstimate> Bare(3);
  Bare[0].Total = 1, Bare[1].Total = 1, Bare[2].Total = 2;
  EXPECT_EQ(Texts(PlaceRanges(Bare)), (std::vector<std::string>{"1", "2", "3"}));
  std::swap(Bare[0], Bare[2]);
  EXPECT_THROW(PlaceRanges(Bare), std::invalid_argument);
  EXPECT_TRUE(PlaceRanges({}).empty());
}

TEST(RankPlaces, AnEntryIsSettledWhenNarrowOrApartFromEveryOther) {
  auto Entry = [](double Total, double Lower, double Upper) {
    TRankEstimate E;
    E.Total = Total, E.Lower = Lower, E.Upper = Upper;
    return E;
  };
  const struct {
    const char *Name;
    std::vector<TRankEstimate> Estimates;
    std::vector<bool> Open;
  } Cases[] = {
      {"apart", {Entry(100, 98, 102), Entry(110, 108, 112)}, {false, false}},
      {"overlapping and wide", {Entry(100, 98, 102), Entry(101, 99, 103)}, {true, true}},
      {"overlapping, one narrow", {Entry(100, 99.8, 100.2), Entry(100.5, 99, 102)}, {false, true}},
      {"overlapping and both narrow", {Entry(100, 99.7, 100.3), Entry(100.2, 99.9, 100.5)}, {false, false}},
      {"alone", {Entry(100, 90, 110)}, {false}},
  };
  for (const auto &Case : Cases) EXPECT_EQ(UnsettledEntries(Case.Estimates, 0.5), Case.Open) << Case.Name;
}
