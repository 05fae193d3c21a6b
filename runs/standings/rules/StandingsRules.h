#pragma once
// The standings: per target, the candidates ranked by their best copy, and
// a blended choice across targets. Data in, value out.
//
//   const TStandings Standings = ComputeStandings(Store->LoadBlocks(""));
//
// Rules, in order:
// - Runs: a target's figures come from its ranking blocks; a target with
//   none uses its Benchmark All blocks (the two ways of timing do not mix).
// - Inside a run: a candidate's figure is its best copy's total divided by
//   the run's best total (of any entry measured), so a machine's clock and
//   load cancel. Its run interval is the copy's own ranking interval p,
//   h = ln(1 + p/100) (0 for Benchmark All lines); the best entry's own
//   interval is common to every ratio of the run and takes no part.
// - A machine's figure is the geometric mean of its runs' ratios; the
//   target's figure G the geometric mean of its machines' figures.
// - Interval: H = sqrt(mean of the runs' h² + 1.96² × (s_m² + s_r²)), s_m
//   the standard deviation of the machines' log figures, s_r the pooled
//   one of the runs' log ratios around their machine's; shown as
//   G × (1 ± q), q = e^H − 1. One run: q is that run's p.
// - The figures are then divided by the smallest G of a candidate that is
//   not marked, so the first row reads 1.000.
// - Marked: a candidate with a copy that failed validation or deep
//   validation on a machine of the target. Marked candidates come after
//   every unmarked one; candidates without any measured copy come last.
// - Places: among the unmarked (and then among the marked, after them),
//   first = 1 + the candidates surely ahead, last = those not surely
//   behind, widened to hold the candidate's own row. Inside a run, B is
//   surely ahead of A in a ranking with place ranges (the ranking's
//   bootstrap of places) when B's best line comes before the range of A's
//   best line; in older ranking lines and Benchmark All when B's ratio
//   interval lies below A's (surely behind likewise). A machine says so
//   when most of its runs that measured both do; the target when every
//   machine that measured both does. So a target of one ranking run keeps
//   that ranking's order and ties, counted in candidates, and machines
//   that disagree on a pair tie it.
// - Blended: over the targets, for a candidate unmarked and measured on
//   every one, the geometric mean of its ratios to each target's best,
//   lowest first, with its worst ratio and that target.

#include <map>
#include <string>
#include <vector>

#include "candidates/table/CandidateOfEntry.h"
#include "runs/standings/blocks/StandingsBlock.h"
#include "runs/standings/rules/ProfileWins.h"

struct TCandidateStanding {
  std::string Candidate;  // "StrComp_Vol_IA32_8"
  char BestCopy = 0;      // the copy most often best in the runs ('a'..'d'; 0 without letters)
  bool Measured = false;  // a figure from at least one run
  double Ratio = 0;       // G, to the target's best unmarked candidate
  double Low = 0, High = 0;
  double IntervalPercent = 0;  // q × 100
  int PlaceFirst = 0, PlaceLast = 0;
  int Machines = 0, Runs = 0;
  bool Marked = false;                 // failed validation or deep validation
  std::vector<std::string> FailedIn;   // "validation", "deep validation", as found
};

struct TTargetStandings {
  std::string Target;
  std::string Kind;  // "ranking" or "benchmark": where the figures come from
  int Machines = 0;  // machines with a run of that kind
  int Runs = 0;
  std::vector<TCandidateStanding> Rows;  // in order of places
};

struct TBlendedChoice {
  std::string Candidate;
  double Score = 0;  // geometric mean of the ratios to each target's best
  double WorstRatio = 0;
  std::string WorstTarget;
};

struct TStandings {
  std::vector<TTargetStandings> Targets;  // by name
  std::vector<TBlendedChoice> Blended;    // best first
  // Candidates left out of the blended choice, each with why.
  std::vector<std::pair<std::string, std::string>> NotBlended;
  // Where each wins over length, per target with profile blocks
  // (ProfileWins.h).
  std::vector<TTargetProfile> Profiles;
};

TStandings ComputeStandings(const std::vector<TStandingsBlock> &Blocks);

// A figure over runs and machines by the rules above: runs' log ratios
// (with their h) by machine in, G and q out.
struct TRunRatio {
  double LogRatio = 0;
  double H = 0;
};
struct TCombinedRatio {
  double Ratio = 0;            // G
  double IntervalPercent = 0;  // q x 100
  int Machines = 0, Runs = 0;
};
TCombinedRatio CombineRunRatios(const std::map<std::string, std::vector<TRunRatio>> &ByMachine);
