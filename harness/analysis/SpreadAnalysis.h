#pragma once
// The analysis of a report's benchmark lines: the sort by total, the
// spreads between repeated runs of one entry and between the copies of one
// candidate, and the removal of repeated results. Data in, value out: the
// form's handlers show the results in their controls.
//
//   std::vector<std::string> Lines = Report.All();
//   if (SortResults(Lines)) Report.Assign(Lines);
//   TSpreadBoxes Boxes;
//   if (CalculateSpread(Lines, Boxes)) ...show Boxes...
//
// Only the ranked lines (benchmark lines and failure rows, ReportFields.h)
// take part; every other line keeps its place.

#include <stdexcept>
#include <string>
#include <vector>

// Floating-point errors the spread raises where plain C++ would go on with
// a NaN or an infinity.
class EInvalidOp : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EZeroDivide : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// 100 × |A − B| ÷ ((A + B) ÷ 2) in double precision. Both 0 raises
// EInvalidOp ("Invalid floating point operation"); a zero mean of two
// different values raises EZeroDivide.
double Spread(double A, double B);

// The value text the spreads use: at most the first five characters.
std::string SpreadValueText(const std::string &Value);

// That text as a number in the user's format; 0 when it does not convert.
double SpreadValue(const std::string &ValueText);

// Fixed point with one decimal in the user's separator ("9.5"), at most
// nine significant digits.
std::string FormatSpread(double Spread);

// How large the largest spread is: up to 2 %, up to 5 %, above.
enum class TSpreadLevel { Low, Raised, High };

// What the spread boxes show: the two values, the spread, the entry name(s)
// and the level. All empty (level Low) when no pair was found.
struct TSpreadBoxes {
  std::string Bench1;
  std::string Bench2;
  std::string MaxSpread;
  std::string Name1;
  std::string Name2;  // the second copy's name (alignment spread only)
  TSpreadLevel Level = TSpreadLevel::Low;
};

// The bubble sort by total over the ranked lines, in the places they hold;
// true when a line moved. A value that is no number raises EConvertError,
// the lines then as far as the sort got.
bool SortResults(std::vector<std::string> &Lines);

// The largest spread between two ranked lines of the same name (the later
// pair wins a tie). False and Boxes untouched with fewer than two ranked
// lines; otherwise Boxes is cleared and holds the largest pair found. Raises
// what Spread raises, Boxes then holding the largest pair before it.
bool CalculateSpread(const std::vector<std::string> &Lines, TSpreadBoxes &Boxes);

// The same between two copies of one candidate (names ending in _a .. _d of
// one base name; the first pair wins a tie).
bool CalculateAlignSpread(const std::vector<std::string> &Lines, TSpreadBoxes &Boxes);

// Removes every ranked line whose name an earlier ranked line has; true when
// one went.
bool CleanResults(std::vector<std::string> &Lines);
