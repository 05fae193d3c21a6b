#pragma once
// Where each routine wins: from the cost of every candidate at every length
// (with its interval), the ranges of lengths over which a candidate, or a
// few tied ones, are the fastest within the intervals. Data in, value out.
//
//   const std::vector<TWinRange> Ranges = WhereEachWins(ByLength);
//   WinRangesText(Ranges)  // "0–16: tied A, B; 24–4096: C (crossover 17–24)"
//
// At each length the leaders are the candidates that no other beats beyond
// the intervals: those whose interval's low end lies at or below the
// lowest high end of that length. A range goes on while some candidate has
// led at every length of it; its winners are those candidates. So a range
// ends only where all of its winners are beaten beyond the intervals, noise
// within the intervals moves no boundary, and candidates that lead together
// over a whole range are named as tied: the same figures within their
// intervals give the same table. Each range after another says where the
// crossover lies within the intervals: from the first length of the stretch
// before its first length at which one of its winners already led.
// A candidate without a cost at a length (failed) does not lead there.

#include <string>
#include <vector>

struct TCandidateCost {
  std::string Name;
  double Value = 0;             // lower is faster
  double Lower = 0, Upper = 0;  // its interval, Lower <= Value <= Upper
};

struct TLengthCosts {
  int Length = 0;
  std::vector<TCandidateCost> Costs;
};

struct TWinRange {
  int FirstLength = 0, LastLength = 0;
  // The crossover's interval ends at FirstLength: the first length of the
  // stretch before it at which one of the winners already led (FirstLength
  // when none did, or for a range after a gap or first).
  int CrossoverFrom = 0;
  // Those who led at every length of the range, the fastest first (by the
  // mean of their cost over the fastest's at each length; ties in the
  // order of the costs).
  std::vector<std::string> Winners;
};

// ByLength in increasing length; a length without any cost ends the range
// before it and starts none.
std::vector<TWinRange> WhereEachWins(const std::vector<TLengthCosts> &ByLength);

// "0–7: A; 8–95: tied B, C (crossover 7–8); 96–4096: D" (an en dash, UTF-8;
// "5: A" for a range of one length).
std::string WinRangesText(const std::vector<TWinRange> &Ranges);

// The first length of every range after the first: where the lead changes.
std::vector<int> CrossoverLengths(const std::vector<TWinRange> &Ranges);
