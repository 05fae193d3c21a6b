#include "runs/progress/TimeLeft.h"

#include <algorithm>
#include <map>

namespace {

struct TGroupCost {
  double Seconds = 0;
  int Finished = 0;
  double Mean() const { return Seconds / Finished; }
};

double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  const std::size_t Half = Values.size() / 2;
  return Values.size() % 2 != 0 ? Values[Half] : (Values[Half - 1] + Values[Half]) / 2;
}

}  // namespace

double TimeLeftSeconds(const std::vector<double> &Durations, const std::vector<int> &Groups) {
  const std::size_t Done = std::min(Durations.size(), Groups.size());
  if (Done == 0) return -1;
  std::map<int, TGroupCost> Costs;
  for (std::size_t I = 0; I < Done; ++I) {
    TGroupCost &Cost = Costs[Groups[I]];
    Cost.Seconds += Durations[I];
    ++Cost.Finished;
  }
  const int FirstGroup = Groups[0];
  std::vector<double> Typical, All;
  for (const auto &[Group, Cost] : Costs) {
    All.push_back(Cost.Mean());
    if (Group != FirstGroup) Typical.push_back(Cost.Mean());
  }
  const double Unknown = Median(Typical.empty() ? All : Typical);
  double Left = 0;
  for (std::size_t I = Done; I < Groups.size(); ++I) {
    const auto Found = Costs.find(Groups[I]);
    Left += Found != Costs.end() ? Found->second.Mean() : Unknown;
  }
  return Left;
}

std::vector<int> CopyGroupsOf(const std::vector<int> &Entries) {
  std::vector<int> Groups;
  Groups.reserve(Entries.size());
  for (const int Entry : Entries) Groups.push_back(Entry / 4);
  return Groups;
}
