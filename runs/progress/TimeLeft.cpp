#include "runs/progress/TimeLeft.h"

#include <algorithm>
#include <map>

namespace {

struct TGroupCost {
  double Seconds = 0;
  double Expected = 0;  // the sum of its finished entries' expected costs
  int Finished = 0;
  double Mean() const { return Seconds / Finished; }
};

double Median(std::vector<double> Values) {
  if (Values.empty()) return 0;
  std::sort(Values.begin(), Values.end());
  const std::size_t Half = Values.size() / 2;
  return Values.size() % 2 != 0 ? Values[Half] : (Values[Half - 1] + Values[Half]) / 2;
}

}  // namespace

double TimeLeftSeconds(const std::vector<double> &Durations, const std::vector<int> &Groups,
                       const std::vector<double> &Expected, double Running) {
  const std::size_t Done = std::min(Durations.size(), Groups.size());
  if (Done == 0) return -1;
  const auto ExpectedOf = [&](std::size_t I) { return I < Expected.size() ? Expected[I] : 0.0; };
  std::map<int, TGroupCost> Costs;
  for (std::size_t I = 0; I < Done; ++I) {
    TGroupCost &Cost = Costs[Groups[I]];
    Cost.Seconds += Durations[I];
    Cost.Expected += ExpectedOf(I);
    ++Cost.Finished;
  }
  std::vector<double> Scales, Typical, All, Known;
  for (const auto &[Group, Cost] : Costs) {
    All.push_back(Cost.Mean());
    if (Group != Groups[0]) Typical.push_back(Cost.Mean());
    if (Cost.Expected > 0) Scales.push_back(Cost.Seconds / Cost.Expected);
  }
  for (const double Cost : Expected)
    if (Cost > 0) Known.push_back(Cost);
  const double Scale = Median(Scales);
  const double Unknown = Median(Typical.empty() ? All : Typical);
  // An entry without an expected cost among others that have one: a median one.
  const double MedianExpected = Median(Known);
  const auto CostOf = [&](std::size_t I) {
    const auto Found = Costs.find(Groups[I]);
    if (Found != Costs.end()) return Found->second.Mean();
    if (Scale > 0) return (ExpectedOf(I) > 0 ? ExpectedOf(I) : MedianExpected) * Scale;
    return Unknown;
  };
  if (Done == Groups.size()) return 0;
  // The entry under way: what is left of its cost. One that has run longer
  // than its cost (its candidate slower than the table says) ends soon, and
  // its group's unseen copies cost at least as much.
  const double Current = CostOf(Done);
  const bool Overrun = Running > Current && Costs.find(Groups[Done]) == Costs.end();
  double Left = std::max(0.0, Current - Running);
  for (std::size_t I = Done + 1; I < Groups.size(); ++I)
    Left += Overrun && Groups[I] == Groups[Done] ? std::max(CostOf(I), Running) : CostOf(I);
  return Left;
}

std::vector<int> CopyGroupsOf(const std::vector<int> &Entries) {
  std::vector<int> Groups;
  Groups.reserve(Entries.size());
  for (const int Entry : Entries) Groups.push_back(Entry / 4);
  return Groups;
}
