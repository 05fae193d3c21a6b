// Report pane commands: clear, save to a chosen text file, print.

#include "app/form/MainForm.h"
#include "platform/OwnExecutable.h"
#include "runs/commands/ReportCommands.h"
#include "runs/files/ResultsFile.h"

void TMainForm::ClearButtonClick(TObject *) {
  // Lines written nowhere else are cleared only when the user says so.
  if (ReportUnsaved() && !Platform().Confirm(UnsavedReportClearQuestion)) return;
  ReportRichEdit.Lines.Clear();
  ReportSaved = ReportRichEdit.Revision();
  // What was figured from the lines goes with them.
  for (TEdit *Box : {&SpreadBench1Edit, &SpreadBench2Edit, &MaxSpreadBenchPercentageEdit, &FunctionNameEdit,
                     &AlignSpreadBench1Edit, &AlignSpreadBench2Edit, &AlignMaxSpreadBenchPercentageEdit,
                     &AlignFunctionName1Edit, &AlignFunctionName2Edit})
    Box->SetText("");
  Context.Quiet.SetText("");
  Context.Progress.Show("");
}

void TMainForm::SaveReportSpeedButtonClick(TObject *) {
  // Filter, folder and name are set afresh each time, so the dialog always
  // opens in the program's folder with the results name proposed.
  std::string Chosen;
  if (!Platform().ExecuteSaveDialog(ReportSaveFilter, OwnExecutableFolder(), ResultsFileName, Chosen))
    return;
  SaveTextLines(Chosen, ReportRichEdit.Lines.All());
  ReportSaved = ReportRichEdit.Revision();
}

void TMainForm::PrintReportSpeedButtonClick(TObject *) {
  Platform().Print(ReportPrintTitle, ReportRichEdit.Lines.All(), ReportRichEdit.TabStops);
}
