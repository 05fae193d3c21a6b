/*
 * Sets up the window as designed, with its entry list filled and the first item selected, and
 * looks up the selected entry's text.
 */
#include "app/form/MainForm.h"

#include "candidates/list/ListedEntries.h"

const char *const MainFormDesignCaption = "StrComp Benchmark & Validation Tool for Tarvik Version 2.7.0";

TMainForm::TMainForm() {
  SetCaption(MainFormDesignCaption);
  J1Edit.SetVisible(false);
  J2Edit.SetVisible(false);
  FunctionSelectionRadioGroup.Items = ListedEntryNames();
  // Item 0 is selected as designed; no handler is wired yet, so nothing runs.
  FunctionSelectionRadioGroup.SetItemIndex(0);
}

std::string TMainForm::SelectedEntryName() const {
  const int Index = FunctionSelectionRadioGroup.ItemIndex();
  // The index is -1 while nothing is selected, and SetItems keeps an index that a shorter list may
  // no longer reach.
  if (Index < 0 || Index >= static_cast<int>(FunctionSelectionRadioGroup.Items.size())) return "";
  return FunctionSelectionRadioGroup.Items[Index];
}
