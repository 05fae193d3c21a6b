/*
 * Runs Benchmark All or Validate All by clicking the form's own button inside the unattended
 * frame, so the handler is the one the window uses. One flag picks the button, the results file
 * and the summary; the summary and status 0 follow only when the frame reports success.
 */
#include "app/batch/UnattendedRunAll.h"

#include <cstdio>
#include <string>

#include "app/batch/UnattendedFrame.h"
#include "app/form/MainForm.h"
#include "runs/cli/JsonOption.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/cli/StandingsRun.h"
#include "runs/export/BenchmarkJson.h"
#include "runs/files/ResultsFile.h"
#include "runs/progress/RunEndings.h"

namespace {

void RunAllUnattended(TMainForm &Form, const TProgramOptions &Options, bool Benchmark) {
  TFormServices &Window = Form.Platform();
  double Started = 0, Seconds = 0;
  const bool Ran = RunUnattended(Window, [&] {
    const std::string JsonFileName =
        JsonExportFileName(Options, {Form.BenchmarkFileName, Form.ValidationFileName, Form.ResultsFileName});
    RequireResultsFileWithinLimit(Benchmark ? Form.BenchmarkFileName : Form.ValidationFileName);
    // Click calls its handler directly, so the difference of the two readings covers the whole
    // run. An exception from the handler goes straight to the frame, and nothing is stored or
    // exported.
    Started = Form.Context.Progress.Now();
    (Benchmark ? Form.BenchmarkAllButton : Form.ValidateAllButton).Click();
    Seconds = Form.Context.Progress.Now() - Started;
    StoreRunBlock(Options, Benchmark ? Form.BenchmarkFileName : Form.ValidationFileName);
    if (!JsonFileName.empty()) WriteBenchmarkJson(JsonFileName, Form.Context.Record);
  });
  if (!Ran) return;
  // Whether the figures came from a quiet machine, for whoever runs it.
  if (Benchmark) std::fprintf(stderr, "%s\n", Form.Context.Quiet.Text().c_str());
  // What was done, in one line.
  const std::vector<std::string> &Block = Form.ReportRichEdit.Lines.All();
  // One arm is a temporary, so the result is a copy, which the reference keeps alive to the end of
  // the function. An empty list gives an empty name.
  const std::string &Items0 =
      Form.FunctionSelectionRadioGroup.Items.empty() ? std::string() : Form.FunctionSelectionRadioGroup.Items[0];
  const std::string Summary = Benchmark ? BenchmarkSummary(Block, Seconds, Form.BenchmarkFileName, Items0)
                                        : ValidationSummary(Block, Seconds, Form.ValidationFileName);
  std::fprintf(stderr, "%s\n", Summary.c_str());
  std::fflush(stderr);
  Window.Terminate(0);
}

}  // namespace

void RunUnattendedBenchmarkAll(TMainForm &Form, const TProgramOptions &Options) {
  RunAllUnattended(Form, Options, true);
}

void RunUnattendedValidateAll(TMainForm &Form, const TProgramOptions &Options) {
  RunAllUnattended(Form, Options, false);
}
