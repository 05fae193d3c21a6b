#include "app/form/Selection.h"

#include <stdexcept>

#include "candidates/table/ListedEntries.h"
#include "app/form/MainForm.h"

TStrCompFunction StrCompFunction = nullptr;

char AlignmentDigitOf(std::uintptr_t Address) { return "0123456789ABCDEF"[Address & 0xF]; }

char AlignmentDigit() { return AlignmentDigitOf(reinterpret_cast<std::uintptr_t>(StrCompFunction)); }

void TMainForm::FunctionSelectionRadioGroupClick(TObject *) {
  const int Index = FunctionSelectionRadioGroup.ItemIndex();
  if (Index < 0 || Index >= ListedEntryCount())
    throw std::runtime_error("Invalid Function Number");
  StrCompFunction = ListedEntry(Index).Routine;
}
