#include "runs/cli/RankRun.h"

#include <cstdio>

#include "app/form/MainForm.h"
#include "base/text/Format.h"
#include "platform/Terminal.h"
#include "runs/cli/UnattendedFrame.h"
#include "runs/cli/JsonOption.h"
#include "runs/cli/ProgramArguments.h"
#include "runs/commands/RankCommand.h"
#include "runs/export/BenchmarkJson.h"
#include "runs/files/ResultsFile.h"

std::string RankProgressLine(int Round, double Seconds, double Widest, const std::string &Entry) {
  std::string Line = Format("ranking round %d: %d s", Round, static_cast<int>(Seconds + 0.5));
  if (Widest >= 0) Line += ", widest interval \u00B1" + Format("%.1f", Widest) + "% (" + Entry + ")";
  return Line;
}

void RunUnattendedRanking(TMainForm &Form, const TRankSettings &Settings) {
  TRankProgress Progress;
  if (StandardErrorIsTerminal())
    Progress = [](int Round, double Seconds, double Widest, const std::string &Entry) {
      std::fprintf(stderr, "%s\n", RankProgressLine(Round, Seconds, Widest, Entry).c_str());
      std::fflush(stderr);
    };
  TFormServices &Window = Form.Platform();
  const bool Ran = RunUnattended(Window, [&] {
    const std::string JsonFileName = JsonExportFileName(
        ProgramArguments(),
        {Form.BenchmarkFileName, Form.ValidationFileName, Form.ResultsFileName, RankingFileName(Form)});
    RequireResultsFileWithinLimit(RankingFileName(Form));
    const TRankingResult Result = RankIntoFile(Form, Progress, Settings);
    if (!JsonFileName.empty()) WriteBenchmarkJson(JsonFileName, Result.Record);
    const std::string Clock = RankClockSentence(Result);
    if (Progress && !Clock.empty()) std::fprintf(stderr, "%s\n", Clock.c_str());
  });
  if (Ran) Window.Terminate(0);
}
