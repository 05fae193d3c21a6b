/*
 * Brings the window to its working state: empty report and edits, tab stops, the selected routine,
 * the caption with compiler and target, and the results files' names. The target tag goes into all
 * three names, and ranking and profiling refuse to run while it is empty. The message for an
 * unattended run is posted last, when all of this is ready.
 */
#include "app/form/StartUp.h"

#include "app/form/MainForm.h"
#include "machine/SystemInfoUnit.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "base/text/Format.h"
#include "runs/files/ResultsFileNames.h"

std::string MainFormCaptionFor(const std::string &DesignCaption, const std::string &Compiler,
                               const std::string &Settings, const std::string &TargetName,
                               const std::string &InstructionSets) {
  return Format("%s   (%s with %s) (%s : %s)", DesignCaption.c_str(), Compiler.c_str(), Settings.c_str(),
                TargetName.c_str(), InstructionSets.c_str());
}

void TMainForm::FormCreate(TObject *) {
  ReportRichEdit.Lines.Clear();
  ClearEdits();
  ReportRichEdit.TabStops.assign(ReportTabStopCount, 0);
  for (int I = 0; I < ReportTabStopCount; ++I) ReportRichEdit.TabStops[I] = ReportTabStopsPt[I];
  // The constructor selected item 0 with no handler wired, so the selection's handler is called
  // here to set SelectedRoutine.
  FunctionSelectionRadioGroupClick(nullptr);
  PrepareBenchmarks();

  const int TargetOrdinal = static_cast<int>(CPUTarget);
  const std::string TargetName = CPUTargetNames[TargetOrdinal];
  // The present caption is the text being extended, so a second call would append the details
  // again.
  SetCaption(MainFormCaptionFor(Caption(), CompilerName(), CompilerSettings(), TargetName,
                                CPUInstructionSets()));

  TargetTag = TargetTagFor(TargetOrdinal, TargetName, CPUVendorNames[static_cast<int>(CPU.Vendor)],
                           CPU.Family, CPU.Model);
  const std::string Version = ProgramVersion();
  ValidationFileName = ResultsFileNameFor("Validation", Version, TargetTag);
  BenchmarkFileName = ResultsFileNameFor("Benchmark", Version, TargetTag);
  ResultsFileName = ResultsFileNameFor("Results", Version, TargetTag);

  if (Options.Given && !Windowless) Platform().PostMessage(BatchRunMessage);
}

void TMainForm::FormDestroy(TObject *) {}

void TMainForm::ClearEdits() {
  for (TComponent *Component : Components())
    if (auto *Edit = dynamic_cast<TEdit *>(Component)) Edit->SetText("");
}
