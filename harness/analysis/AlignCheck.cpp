#include "harness/analysis/AlignCheck.h"

#include <algorithm>

#include "harness/analysis/ReportFields.h"

namespace {

constexpr int DigitSlots = 4;

// A line's base name: the name without its copy suffix when the line holds
// an underscore, else the whole name.
std::string AlignBaseName(const std::string &Line) {
  const std::string Name = LineName(Line);
  return CharPos('_', Line) > 0 ? BaseName(Name) : Name;
}

// The single character after the first tab; 0 when there is none.
char AlignDigitOfLine(const std::string &Line) {
  const int Tab = CharPos('\t', Line);
  // CharPos counts from 1, so index Tab is already the character after the tab; a tab ending the
  // line gives 0.
  return (Tab > 0 && Tab < static_cast<int>(Line.size())) ? Line[static_cast<std::size_t>(Tab)] : '\0';
}

}  // namespace

std::optional<std::string> AlignClash(const std::vector<std::string> &Lines) {
  std::optional<std::string> Clash;
  const std::size_t Count = Lines.size();
  std::vector<std::string> BaseNames;
  BaseNames.reserve(Count);
  for (const std::string &Line : Lines) BaseNames.push_back(AlignBaseName(Line));
  for (std::size_t I = 0; I < Count; ++I) {
    char Slots[DigitSlots] = {};
    std::string SlotNames[DigitSlots];
    int Filled = 0;
    Slots[Filled] = AlignDigitOfLine(Lines[I]);
    SlotNames[Filled++] = LineName(Lines[I]);
    // Digits 0, 4, 8 and 4 for copies a to d fill all four slots, and slots 1 and 3 then clash.
    for (std::size_t J = I + 1; J < Count && Filled < DigitSlots; ++J) {
      if (BaseNames[J] != BaseNames[I]) continue;
      const std::string Name = LineName(Lines[J]);
      if (std::find(SlotNames, SlotNames + Filled, Name) != SlotNames + Filled) continue;
      Slots[Filled] = AlignDigitOfLine(Lines[J]);
      SlotNames[Filled++] = Name;
    }
    // Unfilled slots hold 0 and are skipped, so two empty ones do not count as equal.
    for (int P = 0; P < DigitSlots; ++P)
      for (int Q = P + 1; Q < DigitSlots; ++Q)
        if (Slots[P] != '\0' && Slots[P] == Slots[Q]) Clash = BaseNames[I];
  }
  return Clash;
}
