#pragma once
// Places as ranges, and which entries are still worth sampling. Where two
// entries' figures are closer than their uncertainty, their order is a coin
// toss: their places overlap and the tool says they are tied. Data in,
// value out.
//
//   const std::vector<TPlaceRange> Places = PlaceRanges(Estimates);   // Estimates fastest first
//   const std::vector<bool> Open = UnsettledEntries(Estimates, 0.5);
//
// A place range comes from the estimates' bootstrap draws
// (TRankEstimate::Draws, widened for another run): in every draw the
// entries are put in order by their drawn totals, and an entry's range runs
// from the 2.5th to the 97.5th percentile of the places it took, widened to
// hold its place in the order given. Entries whose draws came from as many
// rounds drew the same rounds, so a slow round moves all of them together
// and does not part them.

#include <string>
#include <vector>

#include "harness/rank/RankEstimate.h"

struct TPlaceRange {
  int First = 1;  // from 1
  int Last = 1;   // First for a settled place
  bool Tied() const { return Last > First; }
};

// "1-4" or "5".
std::string PlaceText(const TPlaceRange &Place);

// Estimates in the order of their places (fastest first). Entries without
// draws, or with another number of draws than the most common, keep their
// place in the order given and take no part in the others' draws. Raises
// std::invalid_argument for an order that is not by total.
std::vector<TPlaceRange> PlaceRanges(const std::vector<TRankEstimate> &Estimates);

// Indices (into Estimates) of the entries whose place range holds place 1,
// in the order given; empty for no estimates.
std::vector<int> FirstPlaceGroup(const std::vector<TPlaceRange> &Places);

// Whether each entry's place is still open: its interval is wider than
// ± TargetPercent and overlaps another entry's interval. A settled entry
// (separated from every other, or as narrow as the target) needs no more
// samples: more rounds would neither part it from a neighbour nor tell it
// closer than the target.
std::vector<bool> UnsettledEntries(const std::vector<TRankEstimate> &Estimates, double TargetPercent);
