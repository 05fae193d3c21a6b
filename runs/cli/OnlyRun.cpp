#include "runs/cli/OnlyRun.h"

#include <cstdio>
#include <exception>

#include "candidates/table/ListedEntries.h"
#include "harness/deep/DeepValidation.h"
#include "app/form/MainForm.h"
#include "candidates/loaded/ExecutableCopies.h"
#include "platform/FaultGuard.h"
#include "platform/LastWords.h"
#include "platform/ThreadPriority.h"
#include "runs/cli/CandidateSwitches.h"
#include "runs/parallel/ParallelValidation.h"

// Where the deep suite's line comes from.
TDeepLineFunction OnlyRunDeepLine = DeepValidationLine;

std::vector<int> OnlyRunEntries(const std::vector<std::string> &With) {
  std::vector<int> Entries;
  for (int Copy = 0; Copy < CodeCopyCount; ++Copy) Entries.push_back(EntryCount + Copy);
  for (const std::string &Name : With)
    for (int Entry : BuiltInEntriesOf(Name)) Entries.push_back(Entry);
  return Entries;
}

namespace {

std::string Joined(const std::vector<std::string> &Lines) {
  std::string Text;
  for (const std::string &Line : Lines) Text += Line + '\n';
  return Text;
}

}  // namespace

std::vector<std::string> RunOnly(TMainForm &Form, const std::vector<int> &Entries, const TLineSink &Print) {
  std::vector<std::string> Lines;
  auto Emit = [&](const std::string &Line) {
    Lines.push_back(Line);
    if (Print) Print(Line);
  };
  // Validation and deep lines are final as they come: each is passed on as
  // soon as its phase has it, so a run that ends early has shown what it
  // computed.
  Form.ReportRichEdit.Lines.Clear();
  ValidateEntries(Form, Entries);
  for (const std::string &Line : Form.ReportRichEdit.Lines.All()) Emit(Line);
  if (OnlyRunDeepLine == DeepValidationLine) {
    DeepValidationLines(Entries, [&](int, int, const std::string &Line) { Emit(Line); });
  } else if (OnlyRunDeepLine != nullptr) {
    for (int Entry : Entries) {
      Form.FunctionSelectionRadioGroup.SetItemIndex(Entry);
      Emit(OnlyRunDeepLine(Entry));
    }
  }
  RaiseThreadPriorityAboveNormal();
  // The benchmark handler keeps the report sorted, fastest first: the lines
  // come at the end; until then they are the program's last words.
  Form.ReportRichEdit.Lines.Clear();
  for (int Entry : Entries) {
    Form.FunctionSelectionRadioGroup.SetItemIndex(Entry);
    Form.BenchmarkButtonClick(nullptr);
    if (Print) SetLastWords(Joined(Form.ReportRichEdit.Lines.All()));
  }
  const std::vector<std::string> Benchmarks = Form.ReportRichEdit.Lines.All();
  if (Print) SetLastWords("");
  for (const std::string &Line : Benchmarks) Emit(Line);
  Form.ReportRichEdit.Lines.Clear();
  return Lines;
}

int RunOnlyProgram(const std::vector<std::string> &With) {
  TMainForm Form;
  Form.WireEvents();
  Form.FormCreate(nullptr);
  InstallLastWords();
  FaultGuard::Install();
  if (!FaultGuard::SystemCallsTrapped())
    std::fprintf(stderr, "strcomp-bench: this kernel cannot trap a candidate's system calls\n");
  bool Written = true;
  const TLineSink Print = [&](const std::string &Line) {
    Written = std::printf("%s\n", Line.c_str()) >= 0 && std::fflush(stdout) == 0 && Written;
  };
  try {
    RunOnly(Form, OnlyRunEntries(With), Print);
  } catch (...) {
    // The harness's own error: the benchmark lines computed so far first.
    WriteLastWords();
    throw;
  }
  Form.FormDestroy(nullptr);
  return Written ? 0 : 1;
}
