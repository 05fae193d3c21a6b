/*
 * Cuts tab-separated report lines into their name and value, splits names into base and copy
 * letter, and tells by field count and number format which lines are ranked; no state is kept
 * between calls.
 */
#include "harness/analysis/ReportFields.h"

#include "base/text/Format.h"

int CharPos(char C, const std::string &S) {
  const std::string::size_type Position = S.find(C);
  return Position == std::string::npos ? 0 : static_cast<int>(Position) + 1;
}


std::string LineName(const std::string &Line) {
  const int Tab = CharPos('\t', Line);
  // Tab counts from 1, so the name is Tab - 1 characters long: "ab\t7" gives Tab 3 and "ab".
  return Tab == 0 ? std::string() : Line.substr(0, static_cast<std::string::size_type>(Tab - 1));
}

std::string LineValue(const std::string &Line) {
  const std::string::size_type Tab = Line.rfind('\t');
  return Tab == std::string::npos ? Line : Line.substr(Tab + 1);
}

std::string BaseName(const std::string &Name) {
  return Name.size() < 2 ? std::string() : Name.substr(0, Name.size() - 2);
}

char CopyLetter(const std::string &Name) { return Name.empty() ? '\0' : Name.back(); }

bool IsRankedLine(const std::string &Line) {
  // Six fields: five tabs, a name and a digit before the figures.
  std::string::size_type Tabs[5];
  std::string::size_type From = 0;
  for (std::string::size_type &Tab : Tabs) {
    Tab = Line.find('\t', From);
    if (Tab == std::string::npos) return false;
    From = Tab + 1;
  }
  if (Line.find('\t', From) != std::string::npos || Tabs[0] == 0) return false;
  double Value;
  // Fields count from 0, so this starts after name and digit; field 5 has no closing tab and runs
  // to the line's end.
  for (int Field = 2; Field <= 5; ++Field) {
    const std::string::size_type Start = Tabs[Field - 1] + 1;
    const std::string::size_type End = Field < 5 ? Tabs[Field] : Line.size();
    const std::string Text = Line.substr(Start, End - Start);
    if (Field == 2 && Text == "Failed") continue;
    if (!TryStrToFloat(Text, Value)) return false;
  }
  return true;
}
