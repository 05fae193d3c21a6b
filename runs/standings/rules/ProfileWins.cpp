/*
 * Turns the profile blocks of each target into panels that say which candidate wins at which
 * lengths. ProfileStandings groups the blocks by target and ProfileOf does the work for one. There
 * each run is first reduced to the best copy per candidate and point, then to log ratios against
 * the fastest, which are gathered by machine. CombineRunRatios merges those, and WhereEachWins
 * reads the merged costs panel by panel.
 */
#include "runs/standings/rules/ProfileWins.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "candidates/table/CandidateOfEntry.h"
#include "runs/standings/rules/StandingsRules.h"

namespace {

using TPointKey = std::tuple<int, int, int>;  // layout, alignment, length

// Blocks count as one machine when all three fields agree; the clock is not part of the key, so
// runs at different clocks fall together. The line breaks keep neighbouring fields from running
// into each other.
std::string MachineKey(const TMachineDescription &M) {
  return M.Processor + '\n' + M.OS + '\n' + M.InstructionSets;
}

TTargetProfile ProfileOf(const std::string &Target, const std::vector<const TStandingsBlock *> &Blocks) {
  TTargetProfile Result;
  Result.Target = Target;
  // Failures are collected in a pass of their own because a validation block may come after the
  // profile block it affects.
  std::map<std::string, std::set<std::string>> Failures;
  for (const TStandingsBlock *B : Blocks)
    if (B->Kind == TBlockKind::Validation || B->Kind == TBlockKind::DeepValidation)
      for (const TStoredEntry &E : B->Entries)
        if (!E.Passed) Failures[CandidateOfEntry(E.Entry)].insert(BlockKindName(B->Kind));

  // Point -> candidate -> machine -> the runs' ratios.
  std::map<TPointKey, std::map<std::string, std::map<std::string, std::vector<TRunRatio>>>> At;
  std::vector<std::string> Names;  // in the order they first come
  std::set<std::string> Machines, LeftOut;
  for (const TStandingsBlock *B : Blocks) {
    if (B->Kind != TBlockKind::Profile) continue;
    // Counts the block even if none of its lines can be used.
    ++Result.Runs;
    const std::string Machine = MachineKey(B->Machine);
    Machines.insert(Machine);
    // The candidate's fastest copy at each point: its cost and interval.
    std::map<TPointKey, std::map<std::string, std::pair<double, double>>> Run;
    for (const TProfileLine &Line : B->Points) {
      if (Line.Failed) continue;
      const std::string Candidate = CandidateOfEntry(Line.Name);
      if (Failures.count(Candidate)) {
        LeftOut.insert(Candidate);
        continue;
      }
      // Candidates that are left out never get here, so Names holds only contenders.
      if (std::find(Names.begin(), Names.end(), Candidate) == Names.end()) Names.push_back(Candidate);
      const TPointKey Key{static_cast<int>(Line.Layout), Line.Alignment, Line.Length};
      const auto Held = Run[Key].find(Candidate);
      // The strict comparison keeps the earlier line when two copies cost the same, and the
      // interval stored is always that of the copy kept.
      if (Held == Run[Key].end() || Line.Ns < Held->second.first)
        Run[Key][Candidate] = {Line.Ns, Line.IntervalPercent};
    }
    for (const auto &[Key, Costs] : Run) {
      double Fastest = 0;
      for (const auto &[Candidate, Cost] : Costs)
        if (Fastest == 0 || Cost.first < Fastest) Fastest = Cost.first;
      // A point measured as free has no ratio.
      if (!(Fastest > 0)) continue;
      // With costs of 10 and 12 ns the fastest gets log ratio 0 and the other ln 1.2 = 0.182; an
      // interval of 2% becomes ln 1.02 = 0.0198.
      for (const auto &[Candidate, Cost] : Costs)
        At[Key][Candidate][Machine].push_back({std::log(Cost.first / Fastest), std::log1p(Cost.second / 100)});
    }
  }
  Result.Machines = static_cast<int>(Machines.size());
  // Only candidates that had a usable profile line are named here; one that failed validation but
  // was never profiled is not listed.
  for (const std::string &Candidate : LeftOut) {
    std::string Why;
    for (const std::string &Kind : Failures[Candidate]) Why += (Why.empty() ? "" : " and ") + Kind;
    Result.LeftOut.push_back(Candidate + " (failed " + Why + ")");
  }

  for (const TProfileLayout Layout : {TProfileLayout::Differ, TProfileLayout::Equal})
    for (int Alignment = 0; Alignment < static_cast<int>(ProfileAlignments().size()); ++Alignment) {
      std::vector<TLengthCosts> ByLength;
      for (const int Length : ProfileLengths()) {
        const auto Point = At.find(TPointKey{static_cast<int>(Layout), Alignment, Length});
        // A length without a point is skipped, so ByLength holds only measured lengths, in the
        // order ProfileLengths() gives them.
        if (Point == At.end()) continue;
        TLengthCosts Costs;
        Costs.Length = Length;
        for (const std::string &Name : Names) {
          const auto Runs = Point->second.find(Name);
          if (Runs == Point->second.end()) continue;
          const TCombinedRatio Combined = CombineRunRatios(Runs->second);
          // The percentage becomes a symmetric range around the ratio: 1.2 with 2% runs from 1.176
          // to 1.224.
          const double Q = Combined.IntervalPercent / 100;
          Costs.Costs.push_back({Name, Combined.Ratio, Combined.Ratio * (1 - Q), Combined.Ratio * (1 + Q)});
        }
        ByLength.push_back(std::move(Costs));
      }
      if (ByLength.empty()) continue;
      Result.Panels.push_back({Layout, Alignment, WhereEachWins(ByLength)});
    }
  return Result;
}

}  // namespace

std::vector<TTargetProfile> ProfileStandings(const std::vector<TStandingsBlock> &Blocks) {
  std::map<std::string, std::vector<const TStandingsBlock *>> ByTarget;
  for (const TStandingsBlock &B : Blocks) ByTarget[B.Machine.Target].push_back(&B);
  std::vector<TTargetProfile> Result;
  for (const auto &[Target, Of] : ByTarget) {
    TTargetProfile Profile = ProfileOf(Target, Of);
    // A target with only validation, ranking or benchmark blocks has no profile runs and is
    // dropped here.
    if (Profile.Runs > 0) Result.push_back(std::move(Profile));
  }
  return Result;
}

// Panel.Alignment must be a valid index into ProfileAlignments(), as it is for the panels built
// above; it is not checked.
std::string PanelName(const TProfilePanelWins &Panel) {
  return std::string(LayoutLabel(Panel.Layout)) + " " +
         AlignmentLabel(ProfileAlignments()[static_cast<size_t>(Panel.Alignment)]);
}
