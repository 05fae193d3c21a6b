/*
 * Turns estimates sorted by total into place ranges, and picks out the entries that may be first
 * or still need samples. PlaceRanges replays the ranking once per bootstrap draw and takes
 * percentiles of the places each entry got, so it depends on draw D meaning the same rounds in
 * each entry. UnsettledEntries works from the intervals alone and needs no order.
 */
#include "harness/rank/RankPlaces.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>

std::string PlaceText(const TPlaceRange &Place) {
  if (!Place.Tied()) return std::to_string(Place.First);
  return std::to_string(Place.First) + "-" + std::to_string(Place.Last);
}

std::vector<TPlaceRange> PlaceRanges(const std::vector<TRankEstimate> &Estimates) {
  const int Count = static_cast<int>(Estimates.size());
  for (int I = 1; I < Count; ++I)
    if (Estimates[I].Total < Estimates[I - 1].Total)
      throw std::invalid_argument("Places need the estimates fastest first");
  std::vector<TPlaceRange> Places(Count);
  for (int I = 0; I < Count; ++I) Places[I] = {I + 1, I + 1};

  // The entries that take part: those with the most common number of draws.
  std::map<std::size_t, int> DrawCounts;
  for (const TRankEstimate &E : Estimates)
    if (!E.Draws.empty()) ++DrawCounts[E.Draws.size()];
  if (DrawCounts.empty()) return Places;
  // When two draw counts are equally common the smaller one wins: the map is in increasing order
  // and max_element returns the first maximum.
  const std::size_t Draws =
      std::max_element(DrawCounts.begin(), DrawCounts.end(), [](const auto &A, const auto &B) {
        return A.second < B.second;
      })->first;
  std::vector<int> Members;
  for (int I = 0; I < Count; ++I)
    if (Estimates[I].Draws.size() == Draws) Members.push_back(I);

  // Places of each member in every draw; entries outside keep their place
  // among the members by their total.
  std::vector<std::vector<int>> Taken(Count);
  std::vector<int> Order(Members.size());
  for (std::size_t D = 0; D < Draws; ++D) {
    std::iota(Order.begin(), Order.end(), 0);
    std::sort(Order.begin(), Order.end(), [&](int A, int B) {
      const double TA = Estimates[Members[A]].Draws[D], TB = Estimates[Members[B]].Draws[D];
      // Equal drawn totals fall back to the given order, which keeps the result deterministic.
      return TA != TB ? TA < TB : A < B;
    });
    // The drawn order of members, the others in their places between them.
    std::vector<int> Merged;
    std::size_t M = 0;
    // Order holds positions in Members, not entry indices. With entries 0 to 3, entry 1 outside
    // and Order 1, 0, 2, Merged becomes 2, 1, 0, 3.
    for (int I = 0; I < Count; ++I) Merged.push_back(Estimates[I].Draws.size() == Draws ? Members[Order[M++]] : I);
    for (int P = 0; P < Count; ++P) Taken[Merged[P]].push_back(P + 1);
  }
  for (const int I : Members) {
    std::vector<double> P(Taken[I].begin(), Taken[I].end());
    const double Low = SampleQuantile(P, 0.025), High = SampleQuantile(P, 0.975);
    // Rounding goes outward, so a low quantile of 1.4 opens the range at place 1, and the given
    // place I + 1 stays inside.
    Places[I].First = std::min(I + 1, static_cast<int>(std::floor(Low)));
    Places[I].Last = std::max(I + 1, static_cast<int>(std::ceil(High)));
  }
  return Places;
}

std::vector<int> FirstPlaceGroup(const std::vector<TPlaceRange> &Places) {
  std::vector<int> Group;
  for (int I = 0; I < static_cast<int>(Places.size()); ++I)
    if (Places[I].First == 1) Group.push_back(I);
  return Group;
}

std::vector<bool> UnsettledEntries(const std::vector<TRankEstimate> &Estimates, double TargetPercent) {
  const std::size_t Count = Estimates.size();
  std::vector<bool> Open(Count, false);
  for (std::size_t I = 0; I < Count; ++I) {
    if (Estimates[I].IntervalPercent() <= TargetPercent) continue;
    // Intervals that merely touch count as overlapping; the search stops at the first overlap
    // found.
    for (std::size_t J = 0; J < Count && !Open[I]; ++J)
      Open[I] = J != I && Estimates[I].Lower <= Estimates[J].Upper && Estimates[J].Lower <= Estimates[I].Upper;
  }
  return Open;
}
