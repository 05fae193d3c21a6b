#pragma once
// The lines of a ranking block, between its two header lines and its empty
// line: one per entry, fastest first, fields separated by one TAB:
//
//   StrComp_Vol_IA32_8_a	0	20.9	14.2	17.4	52.5	±0.8%	1-3	1.55/11.95/1.39 ns	6.7/51.6/6.0 cycles
//
// name, alignment digit, the figures of Benchmark1, Benchmark2, Benchmark3
// and their total, in the benchmark lines' units with one decimal (the
// user's decimal separator), the interval of the total for another run in
// percent of it ("±" in UTF-8, one decimal, two where one would show 0.0),
// the place as the range its uncertainty allows ("1-3", or "5"), and each
// workload's time per candidate call at the nominal clock in nanoseconds
// and in cycles of that clock (the cycles field is left out when the times
// are as measured). The total is the sum of the three figures as written.
// An entry that failed is the benchmark's failure row ("Failed" and three
// times "9999"), after all the others. Blocks written before the place
// field ended at the interval; their readers (the chart) still read them.

#include <string>
#include <vector>

#include "harness/rank/RankedEntry.h"

constexpr const char *RankingKind = "ranking";

std::string RankingLine(const TRankedEntry &Entry);

// The total and the interval fields of a measured entry's line: "52.5",
// "±0.8%", "±0.04%".
std::string RankingTotalText(const TRankedEntry &Entry);
std::string RankingIntervalText(const TRankedEntry &Entry);

// The entries in the order of their lines: measured ones by their total as
// written (ties kept in the order given), then the failed ones in the order
// given.
std::vector<const TRankedEntry *> RankingOrder(const std::vector<TRankedEntry> &Entries);
std::vector<std::string> RankingLines(const std::vector<TRankedEntry> &Entries);

// Who is first: "Tied for first: StrComp_Vol_IA32_8_b, StrComp_ZEB_IA32_6_c
// (within 0.8 %)" for the entries whose place range holds place 1, or
// "First: StrComp_Vol_IA32_8_b 52.5 ±0.8%" for a place of its own. Empty
// when no entry was measured.
std::string FirstPlaceText(const std::vector<TRankedEntry> &Entries);
