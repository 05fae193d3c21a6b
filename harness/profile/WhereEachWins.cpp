/*
 * Turns per-length costs with intervals into stretches of neighbouring lengths that share at least
 * one unbeaten candidate, and those into a line of text or a list of switch points. The leaders of
 * each length are found first; a single pass then intersects them from length to length and opens
 * a new range where nothing is left in common. Lengths are taken in the order given and never
 * sorted.
 */
#include "harness/profile/WhereEachWins.h"

#include <algorithm>
#include <map>

namespace {

// The names of the candidates no other beats beyond the intervals at At.
std::vector<std::string> LeadersOf(const TLengthCosts &At) {
  // With intervals A 9–11, B 10.5–12.5 and C 12–14 the lowest upper bound is 11, so A and B lead
  // and C does not.
  std::vector<std::string> Leaders;
  if (At.Costs.empty()) return Leaders;
  double LowestUpper = At.Costs.front().Upper;
  for (const TCandidateCost &Cost : At.Costs) LowestUpper = std::min(LowestUpper, Cost.Upper);
  for (const TCandidateCost &Cost : At.Costs)
    if (Cost.Lower <= LowestUpper) Leaders.push_back(Cost.Name);
  return Leaders;
}

bool Holds(const std::vector<std::string> &Names, const std::string &Name) {
  return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

// Names that are also in Others, in their order.
std::vector<std::string> Common(const std::vector<std::string> &Names, const std::vector<std::string> &Others) {
  std::vector<std::string> Kept;
  for (const std::string &Name : Names)
    if (Holds(Others, Name)) Kept.push_back(Name);
  return Kept;
}

// Winners ordered by the mean of cost ÷ the fastest's cost over lengths
// First..Last of ByLength (indices), the fastest first.
void OrderWinners(std::vector<std::string> &Winners, const std::vector<TLengthCosts> &ByLength, std::size_t First,
                  std::size_t Last) {
  // Sums stand in for means: a winner leads at every length of its range, so all winners have
  // equally many terms.
  std::map<std::string, double> Relative;
  for (std::size_t I = First; I <= Last; ++I) {
    const std::vector<TCandidateCost> &Costs = ByLength[I].Costs;
    double Fastest = Costs.front().Value;
    for (const TCandidateCost &Cost : Costs) Fastest = std::min(Fastest, Cost.Value);
    // With a fastest cost of 0 there is no ratio, so a zero cost counts 1 and a positive one 2.
    for (const TCandidateCost &Cost : Costs)
      Relative[Cost.Name] += Fastest > 0 ? Cost.Value / Fastest : (Cost.Value > 0 ? 2 : 1);
  }
  std::stable_sort(Winners.begin(), Winners.end(),
                   [&](const std::string &A, const std::string &B) { return Relative[A] < Relative[B]; });
}

}  // namespace

std::vector<TWinRange> WhereEachWins(const std::vector<TLengthCosts> &ByLength) {
  std::vector<std::vector<std::string>> Leaders;
  for (const TLengthCosts &At : ByLength) Leaders.push_back(LeadersOf(At));
  std::vector<TWinRange> Ranges;
  std::size_t I = 0;
  std::size_t StretchStart = 0;  // where the stretch of lengths with costs began
  while (I < ByLength.size()) {
    if (Leaders[I].empty()) {
      // A length without costs ends the range before it and bars later crossovers from reaching
      // back across it.
      StretchStart = ++I;
      continue;
    }
    const std::size_t First = I;
    std::vector<std::string> Winners = Leaders[I];
    for (++I; I < ByLength.size(); ++I) {
      const std::vector<std::string> Kept = Common(Winners, Leaders[I]);
      if (Kept.empty()) break;
      Winners = Kept;
    }
    TWinRange Range;
    Range.FirstLength = ByLength[First].Length;
    Range.LastLength = ByLength[I - 1].Length;
    // Leaders {A}, {A, B}, {B} at lengths 1, 2, 3 give A 1–2 and B 3; B already led at 2, so its
    // crossover runs from 2 to 3.
    std::size_t From = First;
    while (From > StretchStart && !Common(Winners, Leaders[From - 1]).empty()) --From;
    Range.CrossoverFrom = ByLength[From].Length;
    OrderWinners(Winners, ByLength, First, I - 1);
    Range.Winners = std::move(Winners);
    Ranges.push_back(std::move(Range));
  }
  return Ranges;
}

std::string WinRangesText(const std::vector<TWinRange> &Ranges) {
  std::string Text;
  for (const TWinRange &Range : Ranges) {
    if (!Text.empty()) Text += "; ";
    Text += std::to_string(Range.FirstLength);
    if (Range.LastLength != Range.FirstLength) Text += "\u2013" + std::to_string(Range.LastLength);
    Text += Range.Winners.size() > 1 ? ": tied " : ": ";
    for (std::size_t W = 0; W < Range.Winners.size(); ++W) Text += (W == 0 ? "" : ", ") + Range.Winners[W];
    if (Range.CrossoverFrom != Range.FirstLength)
      Text += " (crossover " + std::to_string(Range.CrossoverFrom) + "\u2013" + std::to_string(Range.FirstLength) + ")";
  }
  return Text;
}

std::vector<int> CrossoverLengths(const std::vector<TWinRange> &Ranges) {
  std::vector<int> Lengths;
  // The first range follows no other, so one range or none yields an empty list.
  for (std::size_t I = 1; I < Ranges.size(); ++I) Lengths.push_back(Ranges[I].FirstLength);
  return Lengths;
}
