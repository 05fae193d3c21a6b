#include "app/deep/DeepValidationHandler.h"

#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "harness/deep/DeepValidation.h"
#include "runs/progress/ProgressLine.h"
#include "runs/progress/PulsedRun.h"

void DeepValidateSelectedEntry(TMainForm &Form) {
  Form.ValidationEdit.SetColor(clBlue);
  Form.Repaint();
  const std::string Name = Form.SelectedEntryName();
  const char Digit = SelectedAlignmentDigit(Form);
  TDeepVerdict Verdict;
  try {
    // The window repaints meanwhile.
    const TProgressLine Progress(Form.Context.Progress, "deep validation of " + Name, 1);
    RunWhilePulsing(Form.Context.Progress, [&] { Verdict = DeepValidate(Form.SelectedRoutine); });
  } catch (...) {
    Form.ValidationEdit.SetColor(clRed);
    throw;
  }
  Form.ValidationEdit.SetColor(Verdict.Class == TDeepClass::Passed ? clGreen : clRed);
  Form.ReportRichEdit.Lines.Append(DeepVerdictLine(Name, Digit, Verdict));
}
