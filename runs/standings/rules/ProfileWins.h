#pragma once
// Where each routine wins, per target: the profile blocks of a target's
// machines combined point by point. Data in, value out.
//
//   for (const TTargetProfile &Target : ProfileStandings(Store->LoadBlocks(""))) ...
//
// Inside a run, a candidate's cost at a point (its fastest copy there) is
// divided by the fastest candidate's cost at that point, with the line's
// own interval p as h = ln(1 + p/100), so machines with other clocks
// combine. Runs and machines combine as the standings' figures do
// (CombineRunRatios: the geometric mean of a machine's runs, then of the
// machines; the interval from the runs' h and the spread between runs and
// between machines). Over each panel (layout and alignment) the profile's
// own rule then says where each wins (WhereEachWins: a range keeps its
// winner while the winner's interval overlaps the fastest's). For a target
// of one run this is that profile's own table, since the ratios only scale
// each length's costs by one factor. A candidate that failed validation or
// deep validation on a machine of the target does not contend (it is never
// first in the standings either) and is named in LeftOut.

#include <string>
#include <vector>

#include "harness/profile/ProfileGrid.h"
#include "harness/profile/WhereEachWins.h"
#include "runs/standings/blocks/StandingsBlock.h"

struct TProfilePanelWins {
  TProfileLayout Layout = TProfileLayout::Differ;
  int Alignment = 0;  // index in ProfileAlignments()
  std::vector<TWinRange> Ranges;
};

struct TTargetProfile {
  std::string Target;
  int Machines = 0, Runs = 0;  // profile runs and their machines
  std::vector<TProfilePanelWins> Panels;  // in the grid's order, those with points
  std::vector<std::string> LeftOut;       // "StrComp_X (failed validation)"
};

// Targets by name, those with a profile block.
std::vector<TTargetProfile> ProfileStandings(const std::vector<TStandingsBlock> &Blocks);

// "differ 0:1", the panel's name as the profile's summary gives it.
std::string PanelName(const TProfilePanelWins &Panel);
