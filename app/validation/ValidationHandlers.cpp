#include "app/validation/ValidationHandlers.h"

#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "harness/lines/ReportLines.h"
#include "harness/validation/ValidationSuite.h"

void ShowValidationRunning(TMainForm &Form) {
  Form.ValidateButton.SetCaption("Running");
  Form.ValidationEdit.SetColor(clBlue);
  Form.Repaint();
}

void ShowValidationVerdict(TMainForm &Form, bool Passed) {
  Form.ValidationEdit.SetColor(Passed ? clGreen : clRed);
  Form.ReportRichEdit.Lines.Append(ValidationLine({Form.SelectedEntryName(), SelectedAlignmentDigit(Form), Passed}));
  Form.ValidateButton.SetCaption("Validate");
}

void TMainForm::ValidateButtonClick(TObject *) {
  TValidationResult Result;
  try {
    ShowValidationRunning(*this);
    Result = ValidateRoutine(SelectedRoutine, Context.Seed);
  } catch (...) {
    // The harness's own error (memory, pages): no verdict on the candidate.
    ValidationEdit.SetColor(clRed);
    ValidateButton.SetCaption("Validate");
    throw;
  }
  Context.Seed = Result.End;
  ShowValidationVerdict(*this, Result.Passed);
}
