#include "app/validation/ValidationHandlers.h"

#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "harness/lines/ReportLines.h"
#include "harness/context/RunProgress.h"
#include "harness/validation/ValidationSuite.h"
#include "runs/progress/PulsedRun.h"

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
  const TColor Before = ValidationEdit.Color();
  try {
    ShowValidationRunning(*this);
    // The window repaints meanwhile and hears Stop between sub-tests.
    RunWhilePulsing(Context.Progress, [&] { Result = ValidateRoutine(SelectedRoutine, Context.Seed, &Context.Progress); });
  } catch (const ERunStopped &) {
    // No verdict: the box as it was, the generator as it was.
    ValidationEdit.SetColor(Before);
    ValidateButton.SetCaption("Validate");
    Context.Progress.Show("validation of " + SelectedEntryName() + " stopped: no verdict");
    throw;
  } catch (...) {
    // The harness's own error (memory, pages): no verdict on the candidate.
    ValidationEdit.SetColor(clRed);
    ValidateButton.SetCaption("Validate");
    throw;
  }
  Context.Seed = Result.End;
  ShowValidationVerdict(*this, Result.Passed);
}
