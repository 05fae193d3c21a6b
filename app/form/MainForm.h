#pragma once
// TMainForm: the main window's state and handlers, free of any window
// library. The controls are created in the order of the window's design;
// ui/ shows them with Qt, tests drive the handlers directly.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/form/Controls.h"
#include "base/contract/StrCompContract.h"
#include "harness/context/RunContext.h"
#include "runs/cli/ProgramOptions.h"

// The private window message that starts an unattended run.
constexpr unsigned BatchRunMessage = 1025;  // WM_USER + 1

// The designed caption of the main window.
extern const char *const MainFormDesignCaption;

class TMainForm : public TForm {
 public:
  TMainForm();

  // Controls, in creation order.
  TReportPane ReportRichEdit{this, "ReportRichEdit"};
  TButton SaveReportSpeedButton{this, "SaveReportSpeedButton", ""};
  TButton PrintReportSpeedButton{this, "PrintReportSpeedButton", ""};
  TLabel Label1{this, "Label1", "Validation"};
  TEdit ValidationEdit{this, "ValidationEdit", true, clInfoBk};
  TButton ValidateButton{this, "ValidateButton", "Validate"};
  TLabel Label2{this, "Label2", "Benchmark"};
  TEdit RuntimeEdit{this, "RuntimeEdit", true, clInfoBk};
  TButton BenchmarkButton{this, "BenchmarkButton", "Benchmark"};
  TEdit AlignCheckEdit{this, "AlignCheckEdit", true, clInfoBk};
  TButton AlignCheckButton{this, "AlignCheckButton", "Align Check"};
  TEdit J1Edit{this, "J1Edit", false, clWindow};
  TEdit J2Edit{this, "J2Edit", false, clWindow};
  TRadioGroup FunctionSelectionRadioGroup{this, "FunctionSelectionRadioGroup", "Function Selection"};
  TButton ClearButton{this, "ClearButton", "Clear"};
  TButton ValidateAllButton{this, "ValidateAllButton", "Validate All"};
  TButton BenchmarkAllButton{this, "BenchmarkAllButton", "Benchmark All"};
  TLabel Label3{this, "Label3", "Bench1"};
  TEdit SpreadBench1Edit{this, "SpreadBench1Edit", true, clInfoBk};
  TLabel Label4{this, "Label4", "Bench2"};
  TEdit SpreadBench2Edit{this, "SpreadBench2Edit", true, clInfoBk};
  TLabel Label5{this, "Label5", "Max Spread [%]"};
  TEdit MaxSpreadBenchPercentageEdit{this, "MaxSpreadBenchPercentageEdit", true, clInfoBk};
  TLabel Label6{this, "Label6", "Function Name"};
  TEdit FunctionNameEdit{this, "FunctionNameEdit", true, clInfoBk};
  TButton SpreadTestButton{this, "SpreadTestButton", "Spread Test"};
  TButton BenchTestButton{this, "BenchTestButton", "Bench Test"};
  TLabel Label10{this, "Label10", "Bench1"};
  TEdit AlignSpreadBench1Edit{this, "AlignSpreadBench1Edit", true, clInfoBk};
  TLabel Label11{this, "Label11", "Bench2"};
  TEdit AlignSpreadBench2Edit{this, "AlignSpreadBench2Edit", true, clInfoBk};
  TLabel Label7{this, "Label7", "Alignment Spread[%]"};
  TEdit AlignMaxSpreadBenchPercentageEdit{this, "AlignMaxSpreadBenchPercentageEdit", true, clInfoBk};
  TLabel Label8{this, "Label8", "Function Name 1"};
  TEdit AlignFunctionName1Edit{this, "AlignFunctionName1Edit", true, clInfoBk};
  TLabel Label9{this, "Label9", "Function Name 2"};
  TEdit AlignFunctionName2Edit{this, "AlignFunctionName2Edit", true, clInfoBk};
  TButton CleanResultsButton{this, "CleanResultsButton", "Clean Results"};
  TButton BitBtn1{this, "BitBtn1", "&Close"};

  // State fields, in their declared order.
  std::string ValidationFileName;
  std::string BenchmarkFileName;
  std::string ResultsFileName;
  std::int64_t PerformanceFrequency = 0;
  std::string TargetTag;

  // The selected entry's routine, set only by the selection's handler.
  TStrCompFunction SelectedRoutine = nullptr;
  // The state of the runs this window makes.
  TRunContext Context;
  // The command line, after the window library's own options: what the
  // unattended run started by BatchRunMessage does.
  TProgramOptions Options;
  // No window shows the form: FormCreate posts no BatchRunMessage, the
  // unattended run is called right after it (app/batch/WindowlessRun.h).
  bool Windowless = false;
  // The report's revision when its lines were last written somewhere (Save,
  // a run-all's block): Clear and Close ask first when it has changed since.
  std::uint64_t ReportSaved = 0;
  bool ReportUnsaved() const { return !ReportRichEdit.Lines.All().empty() && ReportRichEdit.Revision() != ReportSaved; }

  // Connects every control event to its handler.
  void WireEvents();

  // Start-up and tear-down.
  void FormCreate(TObject *Sender);
  void FormDestroy(TObject *Sender);
  void ClearEdits();

  // Selection.
  void FunctionSelectionRadioGroupClick(TObject *Sender);

  // Validation.
  void ValidateButtonClick(TObject *Sender);

  // Benchmarks.
  void PrepareBenchmarks();
  void BenchmarkButtonClick(TObject *Sender);
  void BenchTestButtonClick(TObject *Sender);
  void SpreadTestButtonClick(TObject *Sender);

  // Spread and alignment analysis.
  void SortResults();
  void CalculateSpread();
  void CalculateAlignSpread();
  void CleanResults();
  void CleanResultsButtonClick(TObject *Sender);
  void AlignCheckButtonClick(TObject *Sender);
  void MaxSpreadBenchPercentageEditClick(TObject *Sender);

  // Report pane commands.
  void ClearButtonClick(TObject *Sender);
  void SaveReportSpeedButtonClick(TObject *Sender);
  void PrintReportSpeedButtonClick(TObject *Sender);

  // Runs over all entries and unattended runs.
  void ValidateAllButtonClick(TObject *Sender);
  void BenchmarkAllButtonClick(TObject *Sender);
  void BatchRunMessageHandler();

  // The text of the selected list item ("" when none is selected).
  std::string SelectedEntryName() const;
};
