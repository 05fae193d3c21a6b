// Selecting an entry sets the form's selected routine.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "candidates/table/AlignmentDigit.h"
#include "candidates/table/CandidateTable.h"

TEST(Selection, StartsWithEntryZeroAndSetsTheRoutineOfEachEntry) {
  TMainForm Form;
  Form.WireEvents();
  // Entry 0 is selected from the start, and setting the selected index again runs no handler, so
  // the handler is called directly to set the routine.
  Form.FunctionSelectionRadioGroupClick(nullptr);
  EXPECT_EQ(Form.FunctionSelectionRadioGroup.ItemIndex(), 0);
  EXPECT_EQ(Form.SelectedRoutine, CandidateTable[0].Routine);
  EXPECT_EQ(Form.SelectedEntryName(), "StrComp_RTL_IA32_1_a");

  // Counts down so that each step changes the index. Counting up would begin by setting 0 again,
  // which runs nothing.
  for (int I = EntryCount - 1; I >= 0; --I) {
    Form.FunctionSelectionRadioGroup.SetItemIndex(I);
    EXPECT_EQ(Form.SelectedRoutine, CandidateTable[I].Routine) << I;
    EXPECT_EQ(Form.SelectedEntryName(), CandidateTable[I].Name);
    EXPECT_EQ(SelectedAlignmentDigit(Form), AlignmentDigitOf(CandidateTable[I].Routine)) << I;
  }
}

TEST(Selection, IndexOutsideTheListRaisesAndKeepsTheRoutine) {
  TMainForm Form;
  Form.WireEvents();
  // Entry 2 and not 0, so that a routine which was kept can be told from one reset to the first
  // entry.
  Form.FunctionSelectionRadioGroup.SetItemIndex(2);
  const TStrCompFunction Before = Form.SelectedRoutine;
  ASSERT_EQ(Before, CandidateTable[2].Routine);
  // One below the list, the first index past its 64 entries, and one far beyond.
  for (int Index : {-1, 64, 1000}) {
    try {
      Form.FunctionSelectionRadioGroup.SetItemIndex(Index);
      FAIL() << "no error for " << Index;
    } catch (const std::runtime_error &Error) {
      EXPECT_STREQ(Error.what(), "Invalid Function Number");
    }
    EXPECT_EQ(Form.SelectedRoutine, Before);
  }
}

TEST(Selection, SettingTheSelectedIndexAgainRunsNothing) {
  TMainForm Form;
  int Clicks = 0;
  // Takes the place of the form's own handler, so only the clicks are counted and no routine is
  // selected.
  Form.FunctionSelectionRadioGroup.OnClick = [&](TObject *) { ++Clicks; };
  Form.FunctionSelectionRadioGroup.SetItemIndex(0);
  EXPECT_EQ(Clicks, 0);
  Form.FunctionSelectionRadioGroup.SetItemIndex(1);
  Form.FunctionSelectionRadioGroup.SetItemIndex(1);
  // Two settings of index 1 give one click, because only the first of them changes the selection.
  EXPECT_EQ(Clicks, 1);
}
