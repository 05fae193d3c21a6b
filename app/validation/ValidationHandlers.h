#pragma once
// The form's side of validation: the Validate button's look around a run
// and the report line of a verdict, shared by Validate and Validate All.

#include <string>

class TMainForm;

// Caption "Running", the box blue and a repaint: a validation starts.
void ShowValidationRunning(TMainForm &Form);

// The verdict of the selected entry: its line ("name digit Passed|Failed"),
// the box green or red, caption "Validate".
void ShowValidationVerdict(TMainForm &Form, bool Passed);
