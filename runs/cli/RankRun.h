#pragma once
// The ranking as the command line and the window start it: its settings
// from the options, the progress line of the unattended ranking
// (app/batch/UnattendedRank.h), and the summary table it ends with.

#include <string>

#include "harness/rank/RankingRun.h"

struct TProgramOptions;

// The ranking's settings for these options: the defaults, with the budget
// of --rank-seconds when given, and the C library's strcmp ranked too with
// --with-strcmp. The window's Rank button and --rank both
// take their settings from here.
TRankSettings RankSettingsFor(const TProgramOptions &Options);

// "ranking round 12: 14 s, widest interval ±1.8% (StrComp_Vol_IA32_8_b)";
// without a look at the intervals yet (Widest < 0) only the round and time.
std::string RankProgressLine(int Round, double Seconds, double Widest, const std::string &Entry);

// The summary of a ranking for the terminal (UTF-8), as hyperfine's: one
// row per entry fastest first, with its place range, name, total ± its
// interval, its ratio to the fastest total, and "tied" where its place
// range is shared; failed entries last; then the first-place sentence
// (FirstPlaceText). Columns padded with blanks; lines end in "\n".
//
//   Place  Entry                  Total   ±       × fastest
//   1-2    StrComp_Vol_IA32_7_a    74.8  ±0.9%      1.00   tied
std::string RankSummaryTable(const TRankingResult &Result);
