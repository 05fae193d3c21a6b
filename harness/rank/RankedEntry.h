#pragma once
// One entry of a ranking as the ranking run leaves it and the ranking block
// writes it.

#include <string>

#include "harness/rank/RankEstimate.h"

struct TRankedEntry {
  int Index = 0;         // in the candidate list
  std::string Name;      // "StrComp_Vol_IA32_8_a"
  char Digit = '0';      // alignment digit of the copy
  bool Failed = false;
  std::string Failure;   // the error that ended it
  TRankEstimate Estimate;
};
