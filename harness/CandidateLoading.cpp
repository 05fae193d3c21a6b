#include "harness/CandidateLoading.h"

#include "candidates/ListedEntries.h"
#include "candidates/LoadedCandidate.h"
#include "harness/MainForm.h"

void LoadCandidateIntoList(TMainForm &Form, const std::string &Spec) {
  LoadCandidate(Spec);
  Form.FunctionSelectionRadioGroup.SetItems(ListedEntryNames());
  // The old copies are gone; the selected index now names a new routine.
  if (Form.FunctionSelectionRadioGroup.ItemIndex() >= EntryCount) Form.FunctionSelectionRadioGroupClick(nullptr);
}
