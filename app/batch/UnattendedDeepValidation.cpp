/*
 * Runs the deep suite over the listed entries inside the unattended frame, then appends the block,
 * prints its summary and hands it to the store step. An exception from one step skips the later
 * ones, and the frame's false result then keeps status 0 from being given.
 */
#include "app/batch/UnattendedDeepValidation.h"

#include <string>
#include <vector>

#include "app/batch/UnattendedFrame.h"
#include "app/form/MainForm.h"
#include "candidates/list/ListedEntries.h"
#include "machine/SystemInfoUnit.h"
#include "runs/cli/DeepValidationRun.h"
#include "runs/cli/StandingsRun.h"
#include "runs/commands/RunAll.h"
#include "runs/files/ResultsFile.h"
#include "runs/parallel/ParallelValidation.h"
#include "runs/progress/ProgressLine.h"
#include "runs/progress/RunEndings.h"
#include "runs/progress/TimeLeft.h"

#include <cstdio>

void RunUnattendedDeepValidation(TMainForm &Form, const TProgramOptions &Options) {
  TFormServices &Window = Form.Platform();
  const bool Ran = RunUnattended(Window, [&] {
    const std::string FileName = DeepValidationFileNameFor(ProgramVersion(), Form.TargetTag);
    RequireResultsFileWithinLimit(FileName);
    const std::vector<int> Entries = EveryListedEntry();
    std::vector<std::string> Lines;
    double Seconds = 0;
    {
      // Scoped so that the progress line is gone before the block is written and the summary
      // printed.
      TProgressLine Progress(Form.Context.Progress, DeepValidationKind, CopyGroupsOf(Entries));
      Lines = DeepValidationLines(
          Form.Context, Entries,
          [&](int, int, const std::string &Line) {
            // Stepping before the stop check counts the finished entry even when the run ends
            // here.
            Progress.Step(DeepProgressSummary(Line));
            Form.Context.Progress.ThrowIfStopped();
          },
          [&] {
            Window.Repaint();
            Form.Context.Progress.ThrowIfStopped();
          });
      Seconds = Progress.Elapsed();
    }
    // Written before the summary, which names the file.
    AppendResultsBlock(FileName, DeepValidationKind, Lines);
    std::fprintf(stderr, "%s\n", DeepValidationSummary(Lines, Seconds, FileName).c_str());
    std::fflush(stderr);
    StoreRunBlock(Options, FileName);
  });
  if (Ran) Window.Terminate(0);
}
