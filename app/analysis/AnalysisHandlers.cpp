// The form's handlers of the report analysis: the sort, the spread boxes,
// Clean Results and Align Check, over the engine's pure functions
// (harness/analysis/).

#include <optional>
#include <string>
#include <vector>

#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "harness/analysis/AlignCheck.h"
#include "harness/analysis/SpreadAnalysis.h"
#include "harness/lines/ReportLines.h"

namespace {

TColor LevelColour(TSpreadLevel Level) {
  switch (Level) {
    case TSpreadLevel::High:
      return clRed;
    case TSpreadLevel::Raised:
      return clYellow;
    case TSpreadLevel::Low:
      break;
  }
  return clGreen;
}

// Runs Change on a copy of the report's lines and puts them back when it
// changed them, also when it raised on its way.
template <class TChange>
void ChangeReportLines(TReport &Report, const TChange &Change) {
  std::vector<std::string> Lines = Report.All();
  bool Changed = false;
  try {
    Changed = Change(Lines);
  } catch (...) {
    Report.Assign(std::move(Lines));
    throw;
  }
  if (Changed) Report.Assign(std::move(Lines));
}

// Computes the boxes from the report's lines and shows them, also when the
// computation raised on its way (the boxes then as far as it got); nothing
// is shown when it found too few lines to compare.
template <class TShow>
void ShowSpreadBoxes(const TReport &Report, bool (*Compute)(const std::vector<std::string> &, TSpreadBoxes &),
                     const TShow &Show) {
  TSpreadBoxes Boxes;
  try {
    if (!Compute(Report.All(), Boxes)) return;
  } catch (...) {
    Show(Boxes);
    throw;
  }
  Show(Boxes);
}

}  // namespace

void TMainForm::SortResults() {
  ChangeReportLines(ReportRichEdit.Lines, [](std::vector<std::string> &Lines) { return ::SortResults(Lines); });
}

void TMainForm::CalculateSpread() {
  ShowSpreadBoxes(ReportRichEdit.Lines, ::CalculateSpread, [this](const TSpreadBoxes &Boxes) {
    SpreadBench1Edit.SetText(Boxes.Bench1);
    SpreadBench2Edit.SetText(Boxes.Bench2);
    FunctionNameEdit.SetText(Boxes.Name1);
    MaxSpreadBenchPercentageEdit.SetText(Boxes.MaxSpread);
    MaxSpreadBenchPercentageEdit.SetColor(Boxes.MaxSpread.empty() ? clInfoBk : LevelColour(Boxes.Level));
    Repaint();
  });
}

void TMainForm::CalculateAlignSpread() {
  ShowSpreadBoxes(ReportRichEdit.Lines, ::CalculateAlignSpread, [this](const TSpreadBoxes &Boxes) {
    AlignSpreadBench1Edit.SetText(Boxes.Bench1);
    AlignSpreadBench2Edit.SetText(Boxes.Bench2);
    AlignMaxSpreadBenchPercentageEdit.SetText(Boxes.MaxSpread);
    AlignFunctionName1Edit.SetText(Boxes.Name1);
    AlignFunctionName2Edit.SetText(Boxes.Name2);
    Repaint();
  });
}

void TMainForm::CleanResults() {
  ChangeReportLines(ReportRichEdit.Lines, [](std::vector<std::string> &Lines) { return ::CleanResults(Lines); });
}

void TMainForm::CleanResultsButtonClick(TObject *) {
  CleanResults();
  CalculateSpread();
  CalculateAlignSpread();
}

void TMainForm::MaxSpreadBenchPercentageEditClick(TObject *) {
  MaxSpreadBenchPercentageEdit.SelectAll();
  MaxSpreadBenchPercentageEdit.CopyToClipboard();
}

void TMainForm::AlignCheckButtonClick(TObject *) {
  AlignCheckEdit.SetText("");
  AlignCheckEdit.SetColor(clGreen);
  Repaint();
  const int Entries = static_cast<int>(FunctionSelectionRadioGroup.Items.size());
  for (int Entry = 0; Entry < Entries; ++Entry) {
    FunctionSelectionRadioGroup.SetItemIndex(Entry);
    ReportRichEdit.Lines.Append(AlignLine(SelectedEntryName(), SelectedAlignmentDigit(*this)));
  }
  const std::optional<std::string> Clash = AlignClash(ReportRichEdit.Lines.All());
  if (Clash) {
    AlignCheckEdit.SetText(*Clash);
    AlignCheckEdit.SetColor(clRed);
  }
}
