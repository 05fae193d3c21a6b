// The unattended run the program's switches start: -C, then the command the
// options ask for (app/batch/UnattendedCommands.h), which ends the program.

#include "app/batch/UnattendedCommands.h"
#include "app/form/MainForm.h"
#include "runs/files/ResultsFile.h"

void TMainForm::BatchRunMessageHandler() {
  if (Options.Batch.DeleteResults) {
    DeleteFileIfExists(ValidationFileName);
    DeleteFileIfExists(BenchmarkFileName);
  }
  if (const TUnattendedCommand *Command = UnattendedCommandFor(Options)) Command->Run(*this, Options);
}
