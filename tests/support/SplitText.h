#pragma once
// A text cut into its pieces, and a report line into its fields.

#include <string>
#include <vector>

// The pieces between the separators: one more than there are separators.
inline std::vector<std::string> SplitAt(const std::string &Text, char Separator) {
  std::vector<std::string> Pieces(1);
  for (char C : Text) {
    if (C == Separator)
      Pieces.emplace_back();
    else
      Pieces.back() += C;
  }
  return Pieces;
}

// The tab-separated fields of a report line.
inline std::vector<std::string> Fields(const std::string &Line) { return SplitAt(Line, '\t'); }
