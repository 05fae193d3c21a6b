#include "runs/cli/DeepValidationRun.h"

#include <cstdio>
#include <exception>

#include "candidates/table/ListedEntries.h"
#include "harness/deep/DeepValidation.h"
#include "harness/form/MainForm.h"
#include "harness/form/StartUp.h"
#include "machine/SystemInfoUnit.h"
#include "harness/text/Format.h"
#include "platform/Terminal.h"
#include "runs/cli/CommandLine.h"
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
  std::vector<std::string> Lines;
  const int Count = ListedEntryCount();
  for (int Entry = 0; Entry < Count; ++Entry) {
    Lines.push_back(DeepValidationLine(Entry));
    if (Progress) Progress(Entry + 1, Count, Lines.back());
  }
  return Lines;
}

std::string DeepProgressLine(int Done, int Count, const std::string &Line) {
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
  std::string Text = Format("deep validation %d/%d: %s %s", Done, Count, Fields[0].c_str(), Fields[2].c_str());
  if (!Fields[3].empty()) Text += ", " + Fields[3];
  return Text;
}

void RunUnattendedDeepValidation(TMainForm &Form) {
  TDeepProgress Progress;
  if (StandardErrorIsTerminal())
    Progress = [](int Done, int Count, const std::string &Line) {
      std::fprintf(stderr, "%s\n", DeepProgressLine(Done, Count, Line).c_str());
      std::fflush(stderr);
    };
  TFormServices &Window = Form.Platform();
  const bool Ran = RunUnattended(Window, [&] {
    const std::string FileName = DeepValidationFileNameFor(ProgramVersion(), Form.TargetTag);
    RequireResultsFileWithinLimit(FileName);
    const std::vector<std::string> Lines = DeepValidateEveryEntry(Progress);
    AppendResultsBlock(FileName, DeepKind, Lines);
  });
  if (Ran) Window.Terminate(0);
}
