// The unattended run the program's switches start: -C, then -B, -V,
// --rank or --deep-validate on the form, and the end of the program.

#include <cstdio>

#include "app/batch/UnattendedDeepValidation.h"
#include "app/batch/UnattendedFrame.h"
#include "app/batch/UnattendedRank.h"
#include "app/form/MainForm.h"
#include "runs/cli/JsonOption.h"
#include "runs/export/BenchmarkJson.h"
#include "runs/files/ResultsFile.h"

void TMainForm::BatchRunMessageHandler() {
  const TBatchSwitches &Switches = Options.Batch;
  if (Switches.DeleteResults) {
    DeleteFileIfExists(ValidationFileName);
    DeleteFileIfExists(BenchmarkFileName);
  }
  TButton *Run = Switches.BenchmarkAll  ? &BenchmarkAllButton
                 : Switches.ValidateAll ? &ValidateAllButton
                                        : nullptr;
  if (Run == nullptr) {
    if (Options.Rank)
      RunUnattendedRanking(*this, Options);
    else if (Options.DeepValidate)
      RunUnattendedDeepValidation(*this);
    return;
  }

  TFormServices &Window = Platform();
  const bool Ran = RunUnattended(Window, [&] {
    const std::string JsonFileName =
        JsonExportFileName(Options, {BenchmarkFileName, ValidationFileName, ResultsFileName});
    RequireResultsFileWithinLimit(Run == &BenchmarkAllButton ? BenchmarkFileName : ValidationFileName);
    Run->Click();
    if (!JsonFileName.empty()) WriteBenchmarkJson(JsonFileName, Context.Record);
  });
  if (!Ran) return;
  // Whether the figures came from a quiet machine, for whoever runs it.
  if (Run == &BenchmarkAllButton) std::fprintf(stderr, "%s\n", Context.Quiet.Text().c_str());
  Window.Terminate(0);
}
