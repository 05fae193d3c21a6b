#pragma once
// The unattended ranking: started with "--rank" (without -B and -V), it runs
// the Rank command (runs/commands/RankCommand.h) and ends the program; with
// "--json FILE" it also writes the rounds in Google Benchmark's JSON schema,
// one iteration record per ten rounds (the estimate of those rounds).
//
//   if (RankRequested(ProgramArguments())) RunUnattendedRanking(Form);
//
// Exit status 0 once the block is written (and the export, when asked for).
// When the block cannot be written, the error is shown, the whole block goes
// to standard error, and where nobody can answer a message box the program
// exits with status 1, as after a failed -B. On a terminal it prints one
// progress line per round to standard error.

#include <string>

#include "runs/commands/RankingRun.h"

class TMainForm;

// "ranking round 12: 14 s, widest interval ±1.8% (StrComp_Vol_IA32_8_b)";
// without a look at the intervals yet (Widest < 0) only the round and time.
std::string RankProgressLine(int Round, double Seconds, double Widest, const std::string &Entry);

void RunUnattendedRanking(TMainForm &Form, const TRankSettings &Settings = TRankSettings{});
