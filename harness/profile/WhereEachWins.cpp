#include "harness/profile/WhereEachWins.h"

#include <algorithm>

namespace {

// The fastest's index and the contenders' indices (the fastest among them);
// Fastest -1 for no costs.
struct TContenders {
  int Fastest = -1;
  std::vector<int> All;
};

TContenders ContendersOf(const TLengthCosts &At) {
  TContenders Result;
  for (int I = 0; I < static_cast<int>(At.Costs.size()); ++I)
    if (Result.Fastest < 0 || At.Costs[I].Value < At.Costs[Result.Fastest].Value) Result.Fastest = I;
  if (Result.Fastest < 0) return Result;
  const TCandidateCost &Best = At.Costs[Result.Fastest];
  for (int I = 0; I < static_cast<int>(At.Costs.size()); ++I)
    if (I == Result.Fastest || (At.Costs[I].Lower <= Best.Upper && Best.Lower <= At.Costs[I].Upper))
      Result.All.push_back(I);
  return Result;
}

bool Contends(const TLengthCosts &At, const TContenders &Contenders, const std::string &Name) {
  return std::any_of(Contenders.All.begin(), Contenders.All.end(),
                     [&](int I) { return At.Costs[I].Name == Name; });
}

}  // namespace

std::vector<TWinRange> WhereEachWins(const std::vector<TLengthCosts> &ByLength) {
  std::vector<TWinRange> Ranges;
  bool Open = false;
  for (const TLengthCosts &At : ByLength) {
    const TContenders Contenders = ContendersOf(At);
    if (Contenders.Fastest < 0) {
      Open = false;
      continue;
    }
    if (Open && Contends(At, Contenders, Ranges.back().Winner)) {
      TWinRange &Range = Ranges.back();
      Range.LastLength = At.Length;
      Range.Tied.erase(std::remove_if(Range.Tied.begin(), Range.Tied.end(),
                                      [&](const std::string &Name) { return !Contends(At, Contenders, Name); }),
                       Range.Tied.end());
      continue;
    }
    TWinRange Range;
    Range.FirstLength = Range.LastLength = At.Length;
    Range.Winner = At.Costs[Contenders.Fastest].Name;
    for (const int I : Contenders.All)
      if (I != Contenders.Fastest) Range.Tied.push_back(At.Costs[I].Name);
    Ranges.push_back(std::move(Range));
    Open = true;
  }
  return Ranges;
}

std::string WinRangesText(const std::vector<TWinRange> &Ranges) {
  std::string Text;
  for (const TWinRange &Range : Ranges) {
    if (!Text.empty()) Text += "; ";
    Text += std::to_string(Range.FirstLength);
    if (Range.LastLength != Range.FirstLength) Text += "\u2013" + std::to_string(Range.LastLength);
    Text += ": " + Range.Winner;
    for (std::size_t I = 0; I < Range.Tied.size(); ++I) Text += (I == 0 ? " (tied: " : ", ") + Range.Tied[I];
    if (!Range.Tied.empty()) Text += ")";
  }
  return Text;
}

std::vector<int> CrossoverLengths(const std::vector<TWinRange> &Ranges) {
  std::vector<int> Lengths;
  for (std::size_t I = 1; I < Ranges.size(); ++I) Lengths.push_back(Ranges[I].FirstLength);
  return Lengths;
}
