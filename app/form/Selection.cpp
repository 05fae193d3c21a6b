/*
 * Looks up the selected index's routine and reads the alignment digit from that stored routine,
 * not from the list.
 */
#include "app/form/Selection.h"

#include "app/form/MainForm.h"
#include "candidates/table/AlignmentDigit.h"
#include "candidates/list/ListedEntries.h"

char SelectedAlignmentDigit(const TMainForm &Form) { return AlignmentDigitOf(Form.SelectedRoutine); }

void TMainForm::FunctionSelectionRadioGroupClick(TObject *) {
  SelectedRoutine = ListedEntryChecked(FunctionSelectionRadioGroup.ItemIndex()).Routine;
}
