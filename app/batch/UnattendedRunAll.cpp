#include "app/batch/UnattendedRunAll.h"

#include <cstdio>
#include <string>

#include "app/batch/UnattendedFrame.h"
#include "app/form/MainForm.h"
#include "runs/cli/JsonOption.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/export/BenchmarkJson.h"
#include "runs/files/ResultsFile.h"
#include "runs/cli/StandingsRun.h"

namespace {

void RunAllUnattended(TMainForm &Form, const TProgramOptions &Options, bool Benchmark) {
  TFormServices &Window = Form.Platform();
  const bool Ran = RunUnattended(Window, [&] {
    const std::string JsonFileName =
        JsonExportFileName(Options, {Form.BenchmarkFileName, Form.ValidationFileName, Form.ResultsFileName});
    RequireResultsFileWithinLimit(Benchmark ? Form.BenchmarkFileName : Form.ValidationFileName);
    (Benchmark ? Form.BenchmarkAllButton : Form.ValidateAllButton).Click();
    StoreRunBlock(Options, Benchmark ? Form.BenchmarkFileName : Form.ValidationFileName);
    if (!JsonFileName.empty()) WriteBenchmarkJson(JsonFileName, Form.Context.Record);
  });
  if (!Ran) return;
  // Whether the figures came from a quiet machine, for whoever runs it.
  if (Benchmark) std::fprintf(stderr, "%s\n", Form.Context.Quiet.Text().c_str());
  Window.Terminate(0);
}

}  // namespace

void RunUnattendedBenchmarkAll(TMainForm &Form, const TProgramOptions &Options) {
  RunAllUnattended(Form, Options, true);
}

void RunUnattendedValidateAll(TMainForm &Form, const TProgramOptions &Options) {
  RunAllUnattended(Form, Options, false);
}
