#include "harness/analysis/SpreadAnalysis.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "harness/benchmark/DoublePrecision.h"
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
std::vector<TResultLine> ResultLines(const std::vector<std::string> &Lines) {
  std::vector<TResultLine> Results;
  for (const std::string &Line : Lines) {
    if (!IsRankedLine(Line)) continue;
    const std::string ValueText = SpreadValueText(LineValue(Line));
    Results.push_back({LineName(Line), ValueText, SpreadValue(ValueText)});
  }
  return Results;
}

// The indices of the ranked lines.
std::vector<std::size_t> RankedSlots(const std::vector<std::string> &Lines) {
  std::vector<std::size_t> Slots;
  for (std::size_t I = 0; I < Lines.size(); ++I)
    if (IsRankedLine(Lines[I])) Slots.push_back(I);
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
bool SortResults(std::vector<std::string> &Lines) {
  const std::vector<std::size_t> Slots = RankedSlots(Lines);
  const std::size_t Count = Slots.size();
  if (Count < 2) return false;
  bool Changed = false;
  bool Exchanged;
  do {
    Exchanged = false;
    // Current is the value of slot I; after an exchange slot I + 1 holds it.
    double Current = StrToFloat(LineValue(Lines[Slots[0]]));
    for (std::size_t I = 0; I + 2 <= Count; ++I) {
      const double Next = StrToFloat(LineValue(Lines[Slots[I + 1]]));
      if (Next < Current) {
        std::swap(Lines[Slots[I]], Lines[Slots[I + 1]]);
        Exchanged = Changed = true;
      } else {
        Current = Next;
      }
    }
  } while (Exchanged);
  return Changed;
}

bool CalculateSpread(const std::vector<std::string> &Lines, TSpreadBoxes &Boxes) {
  const std::vector<TResultLine> Results = ResultLines(Lines);
  const std::size_t Count = Results.size();
  if (Count < 2) return false;
  Boxes = TSpreadBoxes{};
  double Largest = 0;
  for (std::size_t I = 0; I + 1 < Count; ++I) {
    const TResultLine &First = Results[I];
    for (std::size_t J = I + 1; J < Count; ++J) {
      const TResultLine &Second = Results[J];
      if (Second.Name != First.Name) continue;
      const double Value = Spread(First.Value, Second.Value);
      if (Value < Largest) continue;
      Boxes.Bench1 = First.ValueText;
      Boxes.Bench2 = Second.ValueText;
      Largest = Value;
      Boxes.MaxSpread = FormatSpread(Value);
      Boxes.Name1 = First.Name;
      Boxes.Level = Value > 5.0 ? TSpreadLevel::High : Value > 2.0 ? TSpreadLevel::Raised : TSpreadLevel::Low;
    }
  }
  return true;
}

bool CalculateAlignSpread(const std::vector<std::string> &Lines, TSpreadBoxes &Boxes) {
  const std::vector<TResultLine> Results = ResultLines(Lines);
  const std::size_t Count = Results.size();
  if (Count < 2) return false;
  Boxes = TSpreadBoxes{};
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
      Boxes.Bench1 = First.ValueText;
      Boxes.Bench2 = Second.ValueText;
      Largest = Value;
      Boxes.MaxSpread = FormatSpread(Value);
      Boxes.Name1 = First.Name;
      Boxes.Name2 = Second.Name;
    }
  }
  return true;
}

// Repeated results are repeated ranked lines of one name; the first stays.
// Other lines stay too.
bool CleanResults(std::vector<std::string> &Lines) {
  bool Changed = false;
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    if (!IsRankedLine(Lines[I])) continue;
    const std::string Name = LineName(Lines[I]);
    std::size_t J = I + 1;
    while (J < Lines.size()) {
      if (IsRankedLine(Lines[J]) && LineName(Lines[J]) == Name) {
        Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(J));
        Changed = true;
      } else {
        ++J;
      }
    }
  }
  return Changed;
}
