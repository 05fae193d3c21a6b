// A candidate of the user's own in the form's list: the list is the
// built-in table and the loaded copies, a second load replaces the first and
// the selection follows, Align Check covers the loaded entries.
#include "app/form/CandidateLoading.h"

#include <gtest/gtest.h>

#include <string>

#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "candidates/list/ListedEntries.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "harness/sandbox/LoadedRunner.h"
#include "candidates/table/CandidateTable.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FormFixture.h"
#include "tests/support/OwnCandidateObjects.h"

namespace {

// A form whose list holds what is loaded now, selection wired.
struct TLoadedForm {
  TLoadedForm() { WireForm(Form); }
  TMainForm Form;
};

class OwnCandidate : public ::testing::Test {
 protected:
  // The loaded candidate is shared by the whole process, so each test has to unload it or the next
  // one would find a longer list. A destructor does this even after a failed ASSERT, and only once
  // the form local to the test body is gone.
  ~OwnCandidate() override { UnloadCandidate(); }
};

}  // namespace

TEST_F(OwnCandidate, ASecondLoadReplacesTheFirstAndTheSelectionFollows) {
  LoadCandidateSandboxed(OwnCandidateObject("TemplateS"));
  TLoadedForm Loaded;
  // The loaded copies follow the built-in entries, so EntryCount + 2 is the third copy, the one
  // ending in c.
  Loaded.Form.FunctionSelectionRadioGroup.SetItemIndex(EntryCount + 2);
  // The part after the colon names the function to load from the object.
  LoadCandidateIntoList(Loaded.Form, OwnCandidateObject("TemplateC") + ":StrComp_Template");
  // Four more than the built-in table, not eight: the copies of the first load have left the list.
  EXPECT_EQ(Loaded.Form.FunctionSelectionRadioGroup.Items.size(), size_t(EntryCount + 4));
  for (int Copy = 0; Copy < 4; ++Copy)
    EXPECT_EQ(Loaded.Form.FunctionSelectionRadioGroup.Items[EntryCount + Copy],
              std::string("StrComp_Template_") + char('a' + Copy));
  EXPECT_EQ(Loaded.Form.SelectedEntryName(), "StrComp_Template_c");
  // The index is the same as before the load, but the routine must be the new copy's; one kept
  // from the first load would belong to an entry no longer listed.
  EXPECT_EQ(Loaded.Form.SelectedRoutine, ListedEntry(EntryCount + 2).Routine);
  EXPECT_EQ(SelectedAlignmentDigit(Loaded.Form), '8');
}

TEST_F(OwnCandidate, AlignCheckCoversTheLoadedEntriesAfterTheBuiltInOnes) {
  LoadCandidateSandboxed(OwnCandidateObject("TemplateS"));
  TLoadedForm Loaded;
  Loaded.Form.AlignCheckButtonClick(nullptr);
  const TReport &Lines = Loaded.Form.ReportRichEdit.Lines;
  ASSERT_EQ(Lines.Count(), EntryCount + 4);
  // The literal is indexed by the copy, so copy 2, the one ending in c, is expected with the digit
  // 8. The four copies have the digits 0, 4, 8 and C in turn.
  for (int Copy = 0; Copy < 4; ++Copy)
    EXPECT_EQ(Lines.Line(EntryCount + Copy), std::string("StrComp_Template_IA32_") + char('a' + Copy) + "\t" + "048C"[Copy]);
  EXPECT_EQ(Loaded.Form.AlignCheckEdit.Color(), clGreen);
}

TEST_F(OwnCandidate, WithNothingLoadedTheListIsTheBuiltInTable) {
  // Depends on the other tests having unloaded their candidate.
  ASSERT_FALSE(CandidateLoaded());
  TLoadedForm Plain;
  ASSERT_EQ(ListedEntryCount(), EntryCount);
  ASSERT_EQ(Plain.Form.FunctionSelectionRadioGroup.Items.size(), size_t(EntryCount));
  for (int I = 0; I < EntryCount; ++I) EXPECT_EQ(Plain.Form.FunctionSelectionRadioGroup.Items[I], CandidateTable[I].Name);
  // With nothing loaded, EntryCount is the first index past the end; after a load the same index
  // is the first copy.
  EXPECT_EQ(ErrorOf([&] { Plain.Form.FunctionSelectionRadioGroup.SetItemIndex(EntryCount); }), "Invalid Function Number");
}
