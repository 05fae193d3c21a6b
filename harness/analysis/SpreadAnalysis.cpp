#include "harness/analysis/SpreadAnalysis.h"

#include <cmath>
#include <vector>

#include "harness/benchmark/DoublePrecision.h"
#include "app/form/MainForm.h"
#include "harness/analysis/ReportFields.h"
#include "base/text/Format.h"

double Spread(double A, double B) {
  const double Difference = AsDouble(std::fabs(A - B));
  const double Mean = AsDouble((A + B) / 2);
  if (Mean == 0) {
    if (Difference == 0) throw EInvalidOp("Invalid floating point operation");
    throw EZeroDivide("Floating point division by zero");
  }
  return AsDouble(100 * Difference / Mean);
}

std::string SpreadValueText(const std::string &Value) { return Value.substr(0, 5); }

double SpreadValue(const std::string &ValueText) {
  double Value = 0;
  if (!TryStrToFloat(ValueText, Value) || !std::isfinite(Value)) return 0;
  return Value;
}

std::string FormatSpread(double Spread) {
  // Up to eight integer digits and one decimal keep nine significant digits;
  // beyond that, nine significant digits in scientific notation.
  if (std::fabs(Spread) >= 1e8) return Format("%.8e", Spread);
  return Format("%.1f", Spread);
}

namespace {

// What the spread passes need of one ranked line, cut out once.
struct TResultLine {
  std::string Name;
  std::string ValueText;
  double Value;
};

// The ranked lines (benchmark lines and failure rows) in report order; the
// other lines take no part in the analysis.
std::vector<TResultLine> ResultLines(const TReport &Lines) {
  std::vector<TResultLine> Results;
  for (const std::string &Line : Lines.All()) {
    if (!IsRankedLine(Line)) continue;
    const std::string ValueText = SpreadValueText(LineValue(Line));
    Results.push_back({LineName(Line), ValueText, SpreadValue(ValueText)});
  }
  return Results;
}

// The indices of the ranked lines.
std::vector<int> RankedSlots(const TReport &Lines) {
  std::vector<int> Slots;
  for (int I = 0; I < Lines.Count(); ++I)
    if (IsRankedLine(Lines.Line(I))) Slots.push_back(I);
  return Slots;
}

bool IsCopyName(const std::string &Name) {
  const char Letter = CopyLetter(Name);
  return Name.size() >= 2 && Letter >= 'a' && Letter <= 'd';
}

}  // namespace

// The bubble sort runs over the ranked lines only, exchanging them in the
// places they hold; every other line keeps its place. For a report of
// benchmark lines alone that is every line.
void TMainForm::SortResults() {
  TReport &Lines = ReportRichEdit.Lines;
  const std::vector<int> Slots = RankedSlots(Lines);
  const int Count = static_cast<int>(Slots.size());
  if (Count < 2) return;
  bool Exchanged;
  do {
    Exchanged = false;
    // Current is the value of slot I; after an exchange slot I + 1 holds it.
    double Current = StrToFloat(LineValue(Lines.Line(Slots[0])));
    for (int I = 0; I <= Count - 2; ++I) {
      const double Next = StrToFloat(LineValue(Lines.Line(Slots[I + 1])));
      if (Next < Current) {
        Lines.Exchange(Slots[I], Slots[I + 1]);
        Exchanged = true;
      } else {
        Current = Next;
      }
    }
  } while (Exchanged);
}

void TMainForm::CalculateSpread() {
  const std::vector<TResultLine> Results = ResultLines(ReportRichEdit.Lines);
  const std::size_t Count = Results.size();
  if (Count < 2) return;
  SpreadBench1Edit.SetText("");
  SpreadBench2Edit.SetText("");
  FunctionNameEdit.SetText("");
  MaxSpreadBenchPercentageEdit.SetText("");
  MaxSpreadBenchPercentageEdit.SetColor(clInfoBk);
  double Largest = 0;
  for (std::size_t I = 0; I + 1 < Count; ++I) {
    const TResultLine &First = Results[I];
    for (std::size_t J = I + 1; J < Count; ++J) {
      const TResultLine &Second = Results[J];
      if (Second.Name != First.Name) continue;
      const double Value = Spread(First.Value, Second.Value);
      if (Value < Largest) continue;
      SpreadBench1Edit.SetText(First.ValueText);
      SpreadBench2Edit.SetText(Second.ValueText);
      Largest = Value;
      MaxSpreadBenchPercentageEdit.SetText(FormatSpread(Value));
      FunctionNameEdit.SetText(First.Name);
      TColor Colour = clGreen;
      if (Value > 2.0) Colour = clYellow;
      if (Value > 5.0) Colour = clRed;
      MaxSpreadBenchPercentageEdit.SetColor(Colour);
      Repaint();
    }
  }
}

void TMainForm::CalculateAlignSpread() {
  const std::vector<TResultLine> Results = ResultLines(ReportRichEdit.Lines);
  const std::size_t Count = Results.size();
  if (Count < 2) return;
  AlignSpreadBench1Edit.SetText("");
  AlignSpreadBench2Edit.SetText("");
  AlignMaxSpreadBenchPercentageEdit.SetText("");
  AlignFunctionName1Edit.SetText("");
  AlignFunctionName2Edit.SetText("");
  std::vector<std::string> BaseNames;
  BaseNames.reserve(Count);
  for (const TResultLine &Result : Results) BaseNames.push_back(BaseName(Result.Name));
  double Largest = 0;
  for (std::size_t I = 0; I + 1 < Count; ++I) {
    const TResultLine &First = Results[I];
    if (!IsCopyName(First.Name)) continue;
    for (std::size_t J = I + 1; J < Count; ++J) {
      const TResultLine &Second = Results[J];
      if (!IsCopyName(Second.Name) || BaseNames[J] != BaseNames[I]) continue;
      const double Value = Spread(First.Value, Second.Value);
      if (!(Value > Largest)) continue;
      AlignSpreadBench1Edit.SetText(First.ValueText);
      AlignSpreadBench2Edit.SetText(Second.ValueText);
      Largest = Value;
      AlignMaxSpreadBenchPercentageEdit.SetText(FormatSpread(Value));
      AlignFunctionName1Edit.SetText(First.Name);
      AlignFunctionName2Edit.SetText(Second.Name);
      Repaint();
    }
  }
}

// Repeated results are repeated ranked lines of one name; the first stays.
// Other lines stay too.
void TMainForm::CleanResults() {
  TReport &Lines = ReportRichEdit.Lines;
  for (int I = 0; I < Lines.Count(); ++I) {
    if (!IsRankedLine(Lines.Line(I))) continue;
    const std::string Name = LineName(Lines.Line(I));
    int J = I + 1;
    while (J < Lines.Count()) {
      const std::string &Line = Lines.Line(J);
      if (IsRankedLine(Line) && LineName(Line) == Name)
        Lines.Delete(J);
      else
        ++J;
    }
  }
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
