#include "runs/commands/RankCommand.h"

#include <stdexcept>

#include "app/form/MainForm.h"
#include "app/form/StartUp.h"
#include "base/text/Format.h"
#include "machine/SystemInfoUnit.h"
#include "runs/commands/RunAll.h"
#include "runs/files/RankingBlock.h"

std::string RankingFileNameFor(const std::string &Version, const std::string &TargetTag) {
  return ResultsFileNameFor("Ranking", Version, TargetTag);
}

std::string RankingFileName(const TMainForm &Form) { return RankingFileNameFor(ProgramVersion(), Form.TargetTag); }

TRankingResult RankIntoFile(TMainForm &Form, const TRankProgress &Progress, const TRankSettings &Settings) {
  // Without start-up there is no target, so no file name: say so first.
  if (Form.TargetTag.empty()) throw std::runtime_error("Start-up did not complete: the ranking file is unknown");
  const std::string FileName = RankingFileName(Form);
  TRankingResult Result = RankEveryEntry(Settings, [&](int Round, double Seconds, double Widest, const std::string &Entry) {
    Form.Repaint();
    if (Progress) Progress(Round, Seconds, Widest, Entry);
  });
  AppendResultsBlock(FileName, RankingKind, RankingLines(Result.Entries));
  return Result;
}

std::string RankClockSentence(const TRankingResult &Result) {
  if (Result.NominalClockHz <= 0) return "";
  return Format("Times at the nominal clock of %.0f MHz; the processor ran at %.0f MHz.", Result.NominalClockHz / 1e6,
                Result.RunClockHz / 1e6);
}
