#include "runs/cli/DeepValidationRun.h"

#include <cstdio>
#include <exception>

#include "candidates/table/ListedEntries.h"
#include "harness/deep/DeepValidation.h"
#include "app/form/MainForm.h"
#include "app/form/StartUp.h"
#include "machine/SystemInfoUnit.h"
#include "base/text/Format.h"
#include "runs/cli/CommandLine.h"
#include "runs/parallel/ParallelValidation.h"
#include "runs/progress/ProgressLine.h"
#include "runs/cli/UnattendedFrame.h"
#include "runs/commands/RunAll.h"
#include "runs/files/ResultsFile.h"

namespace {

constexpr const char *DeepKind = "deep validation";

}  // namespace

bool DeepValidateRequested(const std::vector<std::string> &Arguments) {
  return ParseCommandLine(Arguments).Has(DeepValidateOption);
}

std::string DeepValidationFileNameFor(const std::string &Version, const std::string &TargetTag) {
  return ResultsFileNameFor("DeepValidation", Version, TargetTag);
}

std::vector<std::string> DeepValidateEveryEntry(const TDeepProgress &Progress) {
  std::vector<int> Entries(static_cast<size_t>(ListedEntryCount()));
  for (size_t Entry = 0; Entry < Entries.size(); ++Entry) Entries[Entry] = static_cast<int>(Entry);
  return DeepValidationLines(Entries, Progress);
}

std::string DeepProgressLine(int Done, int Count, const std::string &Line) {
  return Format("deep validation %d/%d: %s", Done, Count, DeepProgressSummary(Line).c_str());
}

std::string DeepProgressSummary(const std::string &Line) {
  // Name, digit, verdict and class, without the counterexample.
  std::string Fields[4];
  int Field = 0;
  for (const char C : Line) {
    if (C == '\t') {
      if (++Field == 4) break;
      continue;
    }
    Fields[Field] += C;
  }
  std::string Text = Fields[0] + " " + Fields[2];
  if (!Fields[3].empty()) Text += ", " + Fields[3];
  return Text;
}

void RunUnattendedDeepValidation(TMainForm &Form) {
  TFormServices &Window = Form.Platform();
  const bool Ran = RunUnattended(Window, [&] {
    const std::string FileName = DeepValidationFileNameFor(ProgramVersion(), Form.TargetTag);
    RequireResultsFileWithinLimit(FileName);
    TProgressLine Progress(DeepKind, ListedEntryCount());
    std::vector<int> Entries(static_cast<size_t>(ListedEntryCount()));
    for (size_t Entry = 0; Entry < Entries.size(); ++Entry) Entries[Entry] = static_cast<int>(Entry);
    const std::vector<std::string> Lines = DeepValidationLines(
        Entries, [&](int, int, const std::string &Line) { Progress.Step(DeepProgressSummary(Line)); },
        [&Window] { Window.Repaint(); });
    AppendResultsBlock(FileName, DeepKind, Lines);
  });
  if (Ran) Window.Terminate(0);
}
