#include "runs/cli/OnlyRun.h"

#include <cstdio>

#include "candidates/table/ListedEntries.h"
#include "harness/deep/DeepValidation.h"
#include "harness/form/MainForm.h"
#include "candidates/loaded/ExecutableCopies.h"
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

// Runs Handler on every entry, selected in turn, and returns the report's
// lines as the handlers left them.
std::vector<std::string> Phase(TMainForm &Form, const std::vector<int> &Entries,
                               void (TMainForm::*Handler)(TObject *)) {
  Form.ReportRichEdit.Lines.Clear();
  for (int Entry : Entries) {
    Form.FunctionSelectionRadioGroup.SetItemIndex(Entry);
    (Form.*Handler)(nullptr);
  }
  return Form.ReportRichEdit.Lines.All();
}

}  // namespace

std::vector<std::string> RunOnly(TMainForm &Form, const std::vector<int> &Entries) {
  Form.ReportRichEdit.Lines.Clear();
  ValidateEntries(Form, Entries);
  std::vector<std::string> Lines = Form.ReportRichEdit.Lines.All();
  if (OnlyRunDeepLine == DeepValidationLine) {
    for (const std::string &Line : DeepValidationLines(Entries, nullptr)) Lines.push_back(Line);
  } else if (OnlyRunDeepLine != nullptr) {
    for (int Entry : Entries) {
      Form.FunctionSelectionRadioGroup.SetItemIndex(Entry);
      Lines.push_back(OnlyRunDeepLine(Entry));
    }
  }
  RaiseThreadPriorityAboveNormal();
  // The benchmark handler keeps the report sorted, fastest first.
  for (const std::string &Line : Phase(Form, Entries, &TMainForm::BenchmarkButtonClick)) Lines.push_back(Line);
  Form.ReportRichEdit.Lines.Clear();
  return Lines;
}

int RunOnlyProgram(const std::vector<std::string> &With) {
  TMainForm Form;
  Form.WireEvents();
  Form.FormCreate(nullptr);
  const std::vector<std::string> Lines = RunOnly(Form, OnlyRunEntries(With));
  Form.FormDestroy(nullptr);
  for (const std::string &Line : Lines) std::printf("%s\n", Line.c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}
