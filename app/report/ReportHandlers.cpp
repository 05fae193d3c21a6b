// Report pane commands: clear, save to a chosen text file, print.

#include "app/form/MainForm.h"
#include "platform/OwnExecutable.h"
#include "runs/commands/ReportCommands.h"
#include "runs/files/ResultsFile.h"

void TMainForm::ClearButtonClick(TObject *) { ReportRichEdit.Lines.Clear(); }

void TMainForm::SaveReportSpeedButtonClick(TObject *) {
  // Filter, folder and name are set afresh each time, so the dialog always
  // opens in the program's folder with the results name proposed.
  std::string Chosen;
  if (!Platform().ExecuteSaveDialog(ReportSaveFilter, OwnExecutableFolder(), ResultsFileName, Chosen))
    return;
  SaveTextLines(Chosen, ReportRichEdit.Lines.All());
}

void TMainForm::PrintReportSpeedButtonClick(TObject *) {
  Platform().Print(ReportPrintTitle, ReportRichEdit.Lines.All(), ReportRichEdit.TabStops);
}
