#pragma once
// The routine of the selected entry and its alignment digit: the form keeps
// the selected entry's routine (TMainForm::SelectedRoutine), set only by the
// selection's handler, and hands it to every engine call.

#include "base/contract/StrCompContract.h"

class TMainForm;

// The alignment digit of the form's selected routine.
char SelectedAlignmentDigit(const TMainForm &Form);
