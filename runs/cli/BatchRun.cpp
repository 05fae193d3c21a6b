#include "runs/cli/BatchRun.h"

#include <cstdio>

#include "harness/benchmark/BenchmarkRecord.h"
#include "app/form/MainForm.h"
#include "harness/measure/QuietStatus.h"
#include "runs/cli/CommandLine.h"
#include "runs/cli/ProgramArguments.h"
#include "runs/export/BenchmarkJson.h"
#include "runs/cli/DeepValidationRun.h"
#include "runs/cli/JsonOption.h"
#include "runs/cli/RankOption.h"
#include "runs/cli/RankRun.h"
#include "runs/cli/UnattendedFrame.h"
#include "runs/commands/RunAll.h"
#include "runs/files/ResultsFile.h"

TBatchSwitches ParseBatchSwitches(const std::vector<std::string> &Arguments) {
  const TCommandLine Line = ParseCommandLine(Arguments);
  TBatchSwitches Switches;
  Switches.DeleteResults = Line.Has("-C");
  Switches.BenchmarkAll = Line.Has("-B");
  Switches.ValidateAll = Line.Has("-V");
  return Switches;
}

void TMainForm::BatchRunMessageHandler() {
  const TBatchSwitches Switches = ParseBatchSwitches(ProgramArguments());
  if (Switches.DeleteResults) {
    DeleteFileIfExists(ValidationFileName);
    DeleteFileIfExists(BenchmarkFileName);
  }
  TButton *Run = Switches.BenchmarkAll  ? &BenchmarkAllButton
                 : Switches.ValidateAll ? &ValidateAllButton
                                        : nullptr;
  if (Run == nullptr) {
    if (RankRequested(ProgramArguments()))
      RunUnattendedRanking(*this);
    else if (DeepValidateRequested(ProgramArguments()))
      RunUnattendedDeepValidation(*this);
    return;
  }

  TFormServices &Window = Platform();
  const bool Ran = RunUnattended(Window, [&] {
    const std::string JsonFileName =
        JsonExportFileName(ProgramArguments(), {BenchmarkFileName, ValidationFileName, ResultsFileName});
    RequireResultsFileWithinLimit(Run == &BenchmarkAllButton ? BenchmarkFileName : ValidationFileName);
    Run->Click();
    if (!JsonFileName.empty()) WriteBenchmarkJson(JsonFileName, BenchmarkRecord());
  });
  if (!Ran) return;
  // Whether the figures came from a quiet machine, for whoever runs it.
  if (Run == &BenchmarkAllButton) std::fprintf(stderr, "%s\n", QuietStatus().Text().c_str());
  Window.Terminate(0);
}
