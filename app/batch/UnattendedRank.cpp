/*
 * Runs the ranking inside the unattended frame, with progress and closing sentences on standard
 * error and the table on standard output. The file names and limit are dealt with before the
 * ranking, so an error there costs no measured rounds.
 */
#include "app/batch/UnattendedRank.h"

#include <cstdio>

#include "app/batch/UnattendedFrame.h"
#include "app/form/MainForm.h"
#include "app/rank/FormRanking.h"
#include "platform/Terminal.h"
#include "runs/cli/JsonOption.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/cli/RankRun.h"
#include "runs/cli/StandingsRun.h"
#include "runs/commands/RankCommand.h"
#include "runs/export/BenchmarkJson.h"
#include "runs/files/ResultsFile.h"
#include "runs/progress/RunEndings.h"

void RunUnattendedRanking(TMainForm &Form, const TProgramOptions &Options, const TRankSettings &Settings) {
  // Stays empty when standard error is no terminal; the clock sentence below tests the same
  // object, so it is left out then too.
  TRankProgress Progress;
  if (StandardErrorIsTerminal())
    Progress = [](int Round, double Seconds, double Widest, const std::string &Entry) {
      std::fprintf(stderr, "%s\n", RankProgressLine(Round, Seconds, Widest, Entry).c_str());
      std::fflush(stderr);
    };
  TFormServices &Window = Form.Platform();
  const bool Ran = RunUnattended(Window, [&] {
    const std::string JsonFileName = JsonExportFileName(
        Options, {Form.BenchmarkFileName, Form.ValidationFileName, Form.ResultsFileName, RankingFileName(Form)});
    RequireResultsFileWithinLimit(RankingFileName(Form));
    TRankSettings Ranking = Settings;
    // The option can only switch the yardstick on: true in Settings stays true when RankWithStrcmp
    // is false.
    Ranking.WithYardstick = Ranking.WithYardstick || Options.RankWithStrcmp;
    const TRankingResult Result = RankIntoFile(Form, Progress, Ranking);
    StoreRunBlock(Options, RankingFileName(Form));
    if (!JsonFileName.empty()) WriteBenchmarkJson(JsonFileName, Result.Record);
    const std::string Clock = RankClockSentence(Result);
    if (Progress && !Clock.empty()) std::fprintf(stderr, "%s\n", Clock.c_str());
    // The summary goes to standard output, as the result of the command.
    std::fputs(RankSummaryTable(Result).c_str(), stdout);
    // Flushed before the last sentence, so the table comes first where both streams share a
    // terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", RankingSummary(Result, RankingFileName(Form)).c_str());
    std::fflush(stderr);
  });
  if (Ran) Window.Terminate(0);
}
