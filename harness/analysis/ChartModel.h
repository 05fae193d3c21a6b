#pragma once
// What the benchmark chart shows, built from report lines: one group per
// candidate with its copies a..d, each copy's three figures and total, the
// groups ordered by their fastest copy. Data in, value out; the window and
// the --chart command only draw the result.
//
//   TChartModel Model = BuildChartModel(Form.ReportRichEdit.Lines.All(), {Target, Processor, ""});
//
// Lines that are no benchmark line and no failure row (validation lines,
// alignment lines) take no part.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The longest entry name of a result line: a loaded candidate's name has
// at most 60 characters, and its copies add "_a".."_d".
constexpr size_t LongestEntryName = 64;

// One benchmark line ("name TAB digit TAB b1 TAB b2 TAB b3 TAB total", the
// total the sum of the three) or one failure row ("name TAB digit TAB Failed
// TAB 9999 TAB 9999 TAB 9999").
struct TBenchmarkLine {
  std::string Entry;
  std::string Digit;
  bool Failed = false;
  unsigned Figures[3] = {0, 0, 0};
  unsigned Total = 0;
};

// The line as a benchmark line or failure row; nothing for any other line,
// including a line of six fields whose numbers do not convert, whose total
// is not the sum of the figures (also one that wrapped around 32 bits), or
// whose name is longer than LongestEntryName.
std::optional<TBenchmarkLine> ParseBenchmarkLine(const std::string &Line);

// The other lines the report holds: a validation line (name, digit, Passed
// or Failed) or an alignment line (name, digit), with a name of at most
// LongestEntryName characters.
bool IsOtherReportLine(const std::string &Line);

// One entry in the chart. With several lines of the entry (Spread Test,
// Bench Test) the bar is its fastest line and the whisker reaches its
// slowest total. A copy with a failure row is drawn as failed.
struct TChartCopy {
  std::string Entry;      // "StrComp_MW_IA32_1_a"
  char Letter = 0;        // 'a'..'d', 0 for a name without a copy letter
  std::string Digit;      // alignment digit of the fastest line
  bool Failed = false;
  unsigned Figures[3] = {0, 0, 0};  // Bench1, Bench2, Bench3 of the fastest line
  unsigned Total = 0;                // total of the fastest line
  unsigned SlowestTotal = 0;         // total of the slowest line (= Total for one line)
  int Lines = 0;                     // benchmark lines of the entry
};

struct TChartGroup {
  std::string Candidate;           // the base name, "StrComp_MW_IA32_1"
  std::vector<TChartCopy> Copies;  // in copy order a, b, c, d
  // The smallest total of a copy that did not fail; nothing when all failed.
  std::optional<unsigned> Fastest() const;
};

struct TChartTitle {
  std::string Target;     // "Blended_SSE2_AMD_F23_M49"; may be empty
  std::string Processor;  // the processor description; may be empty
  std::string Stamp;      // date and time of the run; may be empty
};

struct TChartModel {
  TChartTitle Title;
  // Fastest group first; groups of only failed copies last, in the order
  // they first appear. Equal fastest totals keep the report's order.
  std::vector<TChartGroup> Groups;
  // The largest total or slowest total of any copy that did not fail (0 if none).
  unsigned LargestTotal = 0;
  int Entries() const;
};

TChartModel BuildChartModel(const std::vector<std::string> &Lines, const TChartTitle &Title);

// "StrComp benchmark, <target>, <stamp>": the first line of the chart's title,
// leaving out what is empty.
std::string ChartHeading(const TChartTitle &Title);

// The label of a copy's bar: "a  0" (copy letter and alignment digit), or
// the entry name for a name without a copy letter.
std::string CopyLabel(const TChartCopy &Copy);
