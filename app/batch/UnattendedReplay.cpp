/*
 * Replays one counterexample in the unattended frame; an exception skips both the verdict line and
 * the exit with status 0.
 */
#include "app/batch/UnattendedReplay.h"

#include <cstdio>

#include "app/batch/UnattendedFrame.h"
#include "app/form/MainForm.h"
#include "candidates/table/CandidateTable.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/cli/ReplayRun.h"

void RunUnattendedReplay(TMainForm &Form, const TProgramOptions &Options) {
  TFormServices &Window = Form.Platform();
  const bool Ran = RunUnattended(Window, [&] {
    // The loaded candidate's entries follow the built-in table.
    const TReplayResult Result = ReplayCounterexample(Options.Replay, EntryCount);
    std::printf("%s\n", Result.Line.c_str());
    std::fflush(stdout);
  });
  // On false the frame has already dealt with the error.
  if (Ran) Window.Terminate(0);
}
