#pragma once
// The command-line option "--rank": run the ranking over every entry,
// append its block to the ranking file, and end (runs/cli/RankRun.h). Looked
// at only when -B and -V are absent; --deep-validate only when it is absent.
//
//   if (RankRequested(ProgramArguments())) RunUnattendedRanking(Form);

#include <string>
#include <vector>

constexpr const char *RankOption = "--rank";

bool RankRequested(const std::vector<std::string> &Arguments);
