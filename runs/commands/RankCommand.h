#pragma once
// The Rank command, as the toolbar button and --rank run it: the ranking
// run over every listed entry, then its block (the two header lines of the
// kind "ranking", one line per entry fastest first, one empty line) appended
// to the ranking file StrComp_<version>_Ranking_<target>.txt in the current
// folder, with the guarantees of the other results files.
//
//   const TRankingResult Result = RankIntoFile(RankingFileNameFor(Version, Tag), Progress);
//
// Raises EResultsFileError (carrying the whole block) when the file cannot
// be written; the file is then unchanged.

#include <string>

#include "harness/rank/RankingRun.h"

std::string RankingFileNameFor(const std::string &Version, const std::string &TargetTag);

// Progress hears of every round (the window repaints there).
TRankingResult RankIntoFile(const std::string &FileName, const TRankProgress &Progress = nullptr,
                            const TRankSettings &Settings = TRankSettings{});

// What the ranking's figures are timed at, for the user: "Times at the
// nominal clock of 2596 MHz; the processor ran at 3612 MHz." Empty for
// times as measured.
std::string RankClockSentence(const TRankingResult &Result);

// Why the ranking's figures stand above Benchmark All's, for the user, with
// the factors measured on the machine the README names (a ranking beside a
// -B, benchmarks/rank_goal.py; UTF-8). A fixed text: the factors are this
// machine's, as the sentence says, not the current run's.
std::string RankFiguresSentence();
