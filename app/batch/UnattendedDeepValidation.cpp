#include "app/batch/UnattendedDeepValidation.h"

#include <string>
#include <vector>

#include "app/batch/UnattendedFrame.h"
#include "app/form/MainForm.h"
#include "candidates/list/ListedEntries.h"
#include "machine/SystemInfoUnit.h"
#include "runs/cli/DeepValidationRun.h"
#include "runs/commands/RunAll.h"
#include "runs/files/ResultsFile.h"
#include "runs/parallel/ParallelValidation.h"
#include "runs/progress/ProgressLine.h"
#include "runs/cli/StandingsRun.h"

void RunUnattendedDeepValidation(TMainForm &Form, const TProgramOptions &Options) {
  TFormServices &Window = Form.Platform();
  const bool Ran = RunUnattended(Window, [&] {
    const std::string FileName = DeepValidationFileNameFor(ProgramVersion(), Form.TargetTag);
    RequireResultsFileWithinLimit(FileName);
    TProgressLine Progress(DeepValidationKind, ListedEntryCount());
    const std::vector<std::string> Lines = DeepValidationLines(
        Form.Context, EveryListedEntry(), [&](int, int, const std::string &Line) { Progress.Step(DeepProgressSummary(Line)); },
        [&Window] { Window.Repaint(); });
    AppendResultsBlock(FileName, DeepValidationKind, Lines);
    StoreRunBlock(Options, FileName);
  });
  if (Ran) Window.Terminate(0);
}
