#pragma once
// The standings as text (the terminal), JSON (for programs; the same bytes
// from every engine for the same blocks) and a single static HTML page with
// the tables and a heat map of targets x candidates (no script, no link
// outside the page, so it works offline).
//
//   std::fputs(StandingsText(ComputeStandings(Blocks)).c_str(), stdout);

#include <string>

#include "runs/standings/rules/StandingsRules.h"

// "1-3", or "2" for a place that is certain.
std::string PlaceText(const TCandidateStanding &Row);

std::string StandingsText(const TStandings &Standings);
std::string StandingsJson(const TStandings &Standings);
std::string StandingsHtml(const TStandings &Standings, const std::string &StoreName);

// The heat map's colour of a ratio to the target's best: green at 1, through
// yellow, to red at 1.5 and beyond ("#rrggbb").
std::string HeatColour(double Ratio);
