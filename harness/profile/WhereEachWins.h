#pragma once
// Where each routine wins: from the cost of every candidate at every length
// (with its interval), the ranges of lengths over which one candidate is
// the fastest, within the intervals. Data in, value out.
//
//   const std::vector<TWinRange> Ranges = WhereEachWins(ByLength);
//   WinRangesText(Ranges)  // "0–7: StrComp_Vol_IA32_8; 8–95: StrComp_ZEB_IA32_6 (tied: ...)"
//
// At each length the contenders are the fastest candidate and every one
// whose interval overlaps the fastest's. The first range's winner is the
// fastest at the first length; a range goes on while its winner is still a
// contender, so two routines whose intervals overlap do not swap the lead
// back and forth; where the winner falls behind beyond the intervals, a new
// range begins with the fastest of that length (a crossover). A range's
// ties are the other candidates that were contenders at every length of it.
// A candidate without a cost at a length (failed) does not contend there.

#include <string>
#include <vector>

struct TCandidateCost {
  std::string Name;
  double Value = 0;             // lower is faster
  double Lower = 0, Upper = 0;  // its interval, Lower <= Value <= Upper
};

struct TLengthCosts {
  int Length = 0;
  std::vector<TCandidateCost> Costs;  // the first of equal values counts as the faster
};

struct TWinRange {
  int FirstLength = 0, LastLength = 0;
  std::string Winner;
  std::vector<std::string> Tied;  // in the order of the costs
};

// ByLength in increasing length; a length without any cost ends the range
// before it and starts none.
std::vector<TWinRange> WhereEachWins(const std::vector<TLengthCosts> &ByLength);

// "0–7: A; 8–95: B (tied: C, D); 96–4096: E" (an en dash, UTF-8; "5: A" for
// a range of one length).
std::string WinRangesText(const std::vector<TWinRange> &Ranges);

// The first length of every range after the first: where the lead changes.
std::vector<int> CrossoverLengths(const std::vector<TWinRange> &Ranges);
