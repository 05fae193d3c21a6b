#include "app/form/CandidateLoading.h"

#include "candidates/list/ListedEntries.h"
#include "harness/sandbox/LoadedRunner.h"
#include "app/form/MainForm.h"

void LoadCandidateIntoList(TMainForm &Form, const std::string &Spec) {
  LoadCandidateSandboxed(Spec);
  Form.FunctionSelectionRadioGroup.SetItems(ListedEntryNames());
  // The old copies are gone; the selected index now names a new routine.
  if (Form.FunctionSelectionRadioGroup.ItemIndex() >= EntryCount) Form.FunctionSelectionRadioGroupClick(nullptr);
}
