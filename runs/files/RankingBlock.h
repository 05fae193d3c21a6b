#pragma once
// The lines of a ranking block, between its two header lines and its empty
// line: one per entry, fastest first, fields separated by one TAB:
//
//   StrComp_Vol_IA32_8_a	0	20.9	14.2	17.4	52.5	±0.8%
//
// name, alignment digit, the figures of Benchmark1, Benchmark2, Benchmark3
// and their total, in the benchmark lines' units with one decimal (the
// user's decimal separator), and the 95 % interval of the total in percent
// of it, "±" (UTF-8) with one decimal. The total is the sum of the three
// figures as written. An entry that failed is the benchmark's failure row
// ("Failed" and three times "9999"), after all the others.

#include <string>
#include <vector>

#include "harness/rank/RankedEntry.h"

constexpr const char *RankingKind = "ranking";

std::string RankingLine(const TRankedEntry &Entry);

// The total and the interval fields of a measured entry's line: "52.5", "±0.8%".
std::string RankingTotalText(const TRankedEntry &Entry);
std::string RankingIntervalText(const TRankedEntry &Entry);

// The entries in the order of their lines: measured ones by their total as
// written (ties kept in the order given), then the failed ones in the order
// given.
std::vector<const TRankedEntry *> RankingOrder(const std::vector<TRankedEntry> &Entries);
std::vector<std::string> RankingLines(const std::vector<TRankedEntry> &Entries);
