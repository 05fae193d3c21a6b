#pragma once
// The deep validation of the selected entry, as the toolbar's deep
// validation button runs it: ValidationEdit turns blue and the window
// repaints, the deep suite runs on the selected routine, the entry's line is
// appended to the report and the box turns green ("Deep Passed") or red
// ("Deep Failed"), as the fifteen sub-tests colour it.
//
//   DeepValidateSelectedEntry(Form);
//
// A fault of the candidate is part of the verdict. An error of the
// environment (the guarded pages cannot be had) leaves the box red, appends
// nothing and passes on to the default error handler.

class TMainForm;

void DeepValidateSelectedEntry(TMainForm &Form);
