/*
 * Runs the deep validation on the selected entry, showing blue meanwhile and green or red
 * afterwards, and appends the verdict to the report.
 */
#include "harness/DeepValidationCommand.h"

#include "harness/DeepValidation.h"
#include "harness/MainForm.h"
#include "harness/Selection.h"

void DeepValidateSelectedEntry(TMainForm &Form) {
  Form.ValidationEdit.SetColor(clBlue);
  Form.Repaint();
  const std::string Name = Form.SelectedEntryName();
  const char Digit = AlignmentDigit();
  TDeepVerdict Verdict;
  try {
    Verdict = DeepValidate(StrCompFunction);
  } catch (...) {
    // An exception appends no line; the caller receives it.
    Form.ValidationEdit.SetColor(clRed);
    throw;
  }
  Form.ValidationEdit.SetColor(Verdict.Class == TDeepClass::Passed ? clGreen : clRed);
  Form.ReportRichEdit.Lines.Append(DeepVerdictLine(Name, Digit, Verdict));
}
