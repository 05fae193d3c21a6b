#pragma once
// The command-line options of the ranking. "--rank": run the ranking over
// every entry, append its block to the ranking file, and end
// (app/batch/UnattendedRank.h); run only when -B and -V are absent,
// --deep-validate only when it is absent. "--rank-seconds S": the ranking's
// time budget, for --rank and for the window's Rank button alike
// (RankSettingsFor, runs/cli/RankRun.h).

#include <string>

constexpr const char *RankOption = "--rank";
constexpr const char *RankSecondsOption = "--rank-seconds";
constexpr int MaxRankSeconds = 3600;

// Raises EUsageError unless Value is a whole number of seconds from 1 to
// MaxRankSeconds.
void CheckRankSeconds(const std::string &Option, const std::string &Value);
