/*
 * Runs the ranking, stores its block in the results file and words the sentences that explain its
 * figures. RankIntoFile measures first and appends afterwards, and the clock sentence is made from
 * the result it returns.
 */
#include "runs/commands/RankCommand.h"

#include "base/text/Format.h"
#include "runs/commands/RunAll.h"
#include "runs/files/RankingBlock.h"
#include "runs/files/ResultsFileNames.h"

namespace {

// Measured with benchmarks/rank_goal.py (a ranking beside a -B, README
// "Ranking"): the ranking's figure over Benchmark All's per workload, at
// the same clock.
const char *const RankFiguresText =
    "The ranking's figures stand above Benchmark All's: they are times at the nominal clock (a processor "
    "running above it makes them larger by the clocks' ratio, \u00D7" "1.70 to 1.72 on the machine measured), "
    "and beyond that Benchmark All repeats one workload thousands of times in a row, which trains the "
    "processor's predictors, where the ranking's short interleaved samples find them less trained: \u00D7" "1.22 "
    "to 1.30 on Benchmark1 and Benchmark3, \u00D7" "0.96 to 1.01 on Benchmark2, \u00D7" "0.99 for the reference "
    "routine (medians of the entries in two runs beside a Benchmark All, 0.92 to 1.55 between candidates; a "
    "shared 15-CPU AMD EPYC). Both are true of their own way of timing.";

}  // namespace

std::string RankingFileNameFor(const std::string &Version, const std::string &TargetTag) {
  return ResultsFileNameFor("Ranking", Version, TargetTag);
}

TRankingResult RankIntoFile(const std::string &FileName, const TRankProgress &Progress, const TRankSettings &Settings) {
  // The run ends before the file is touched, so an exception from the run leaves no partial block.
  // If the append throws, Result is lost to the caller, and the lines survive only in the
  // exception's block.
  TRankingResult Result = RankEveryEntry(Settings, Progress);
  AppendResultsBlock(FileName, RankingKind, RankingLines(Result.Entries));
  return Result;
}

std::string RankClockSentence(const TRankingResult &Result) {
  // A nominal clock of 0 marks times that were not scaled, so there is no clock to name.
  if (Result.NominalClockHz <= 0) return "";
  return Format("Times at the nominal clock of %.0f MHz; the processor ran at %.0f MHz.", Result.NominalClockHz / 1e6,
                Result.RunClockHz / 1e6);
}

std::string RankFiguresSentence() {
  return RankFiguresText;
}
