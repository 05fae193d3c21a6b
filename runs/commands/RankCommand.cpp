#include "runs/commands/RankCommand.h"

#include "base/text/Format.h"
#include "runs/commands/RunAll.h"
#include "runs/files/RankingBlock.h"
#include "runs/files/ResultsFileNames.h"

std::string RankingFileNameFor(const std::string &Version, const std::string &TargetTag) {
  return ResultsFileNameFor("Ranking", Version, TargetTag);
}

TRankingResult RankIntoFile(const std::string &FileName, const TRankProgress &Progress, const TRankSettings &Settings) {
  TRankingResult Result = RankEveryEntry(Settings, Progress);
  AppendResultsBlock(FileName, RankingKind, RankingLines(Result.Entries));
  return Result;
}

std::string RankClockSentence(const TRankingResult &Result) {
  if (Result.NominalClockHz <= 0) return "";
  return Format("Times at the nominal clock of %.0f MHz; the processor ran at %.0f MHz.", Result.NominalClockHz / 1e6,
                Result.RunClockHz / 1e6);
}
