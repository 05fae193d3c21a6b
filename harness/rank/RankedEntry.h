#pragma once
// One entry of a ranking as the ranking run leaves it and the ranking block
// writes it.

#include <string>

#include "harness/rank/RankEstimate.h"
#include "harness/rank/RankPlaces.h"

struct TRankedEntry {
  int Index = 0;         // in the candidate list
  std::string Name;      // "StrComp_Vol_IA32_8_a"
  char Digit = '0';      // alignment digit of the copy
  bool Failed = false;
  std::string Failure;   // the error that ended it
  TRankEstimate Estimate;
  TPlaceRange Place;     // among the measured entries
  int Rounds = 0;        // rounds it was sampled in
  // Each workload's time per candidate call at the nominal clock: in
  // nanoseconds, and in cycles of that clock (0 when the times are as
  // measured, at no known clock).
  double NsPerCall[3] = {0, 0, 0};
  double CyclesPerCall[3] = {0, 0, 0};
};
