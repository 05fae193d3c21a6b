#pragma once
// The unattended ranking: started with "--rank" (without -B and -V), it runs
// the Rank command (runs/commands/RankCommand.h) and ends the program; with
// "--json FILE" it also writes the rounds in Google Benchmark's JSON schema,
// one iteration record per ten rounds (the estimate of those rounds).
//
//   if (Options.Rank) RunUnattendedRanking(Form, Options);
//
// Exit status 0 once the block is written (and the export, when asked for).
// When the block cannot be written, the error is shown, the whole block goes
// to standard error, and where nobody can answer a message box the program
// exits with status 1, as after a failed -B. On a terminal it prints one
// progress line per round to standard error; at the end the summary table
// (place ranges, totals ± intervals, ratios to the fastest, ties) goes to
// standard output (runs/cli/RankRun.h). The command line's settings come
// from RankSettingsFor.

#include "harness/rank/RankingRun.h"

class TMainForm;
struct TProgramOptions;

// Options gives the export's file (--json) and what it must not replace.
void RunUnattendedRanking(TMainForm &Form, const TProgramOptions &Options,
                          const TRankSettings &Settings = TRankSettings{});
