#pragma once
// The command-line option "--rank": run the ranking over every entry,
// append its block to the ranking file, and end (app/batch/UnattendedRank.h).
// Run only when -B and -V are absent; --deep-validate only when it is absent.

constexpr const char *RankOption = "--rank";
