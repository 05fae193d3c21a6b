#pragma once
// The progress line of the unattended ranking (app/batch/UnattendedRank.h).

#include <string>


// "ranking round 12: 14 s, widest interval ±1.8% (StrComp_Vol_IA32_8_b)";
// without a look at the intervals yet (Widest < 0) only the round and time.
std::string RankProgressLine(int Round, double Seconds, double Widest, const std::string &Entry);
