#include "runs/cli/BatchRun.h"

#include <cctype>
#include <cstdio>
#include <exception>

#include "harness/benchmark/BenchmarkRecord.h"
#include "harness/form/MainForm.h"
#include "harness/measure/QuietStatus.h"
#include "runs/cli/ProgramArguments.h"
#include "runs/export/BenchmarkJson.h"
#include "runs/cli/DeepValidationRun.h"
#include "runs/cli/JsonOption.h"
#include "runs/cli/RankOption.h"
#include "runs/cli/RankRun.h"
#include "runs/files/ResultsFile.h"
#include "runs/commands/RunAll.h"

bool IsSwitch(const std::string &Argument, char Letter) {
  return Argument.size() == 2 && (Argument[0] == '-' || Argument[0] == '/') &&
         std::toupper(static_cast<unsigned char>(Argument[1])) ==
             std::toupper(static_cast<unsigned char>(Letter));
}

TBatchSwitches ParseBatchSwitches(const std::vector<std::string> &Arguments) {
  TBatchSwitches Switches;
  for (const std::string &Argument : Arguments) {
    if (IsSwitch(Argument, 'C')) Switches.DeleteResults = true;
    if (IsSwitch(Argument, 'B')) Switches.BenchmarkAll = true;
    if (IsSwitch(Argument, 'V')) Switches.ValidateAll = true;
  }
  return Switches;
}

void PrintUnwrittenBlock(const std::vector<std::string> &Block, std::FILE *Stream) {
  for (const std::string &Line : Block) {
    std::fwrite(Line.data(), 1, Line.size(), Stream);
    std::fputc('\n', Stream);
  }
  std::fflush(Stream);
}

bool RunUnattended(TFormServices &Window, const std::function<void()> &Body) {
  Window.Show();
  Window.SetEnabled(false);
  Window.ProcessMessages();
  Window.SetEnabled(true);
  try {
    Body();
    return true;
  } catch (const EResultsFileError &Error) {
    // What was measured is kept on standard error before anything else.
    PrintUnwrittenBlock(Error.Block, stderr);
    Window.ShowError(Error.what());
  } catch (const std::exception &Error) {
    Window.ShowError(Error.what());
  }
  // Where nobody can answer a message box the run ends with a failure
  // status instead of waiting for ever; otherwise the window stays open for
  // interactive use.
  if (!Window.CanAskUser()) Window.Terminate(1);
  return false;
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
    Run->Click();
    if (!JsonFileName.empty()) WriteBenchmarkJson(JsonFileName, BenchmarkRecord());
  });
  if (!Ran) return;
  // Whether the figures came from a quiet machine, for whoever runs it.
  if (Run == &BenchmarkAllButton) std::fprintf(stderr, "%s\n", QuietStatus().Text().c_str());
  Window.Terminate(0);
}
