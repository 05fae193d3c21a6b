#pragma once
// What the benchmark chart shows, built from report lines or the lines of a
// ranking block: one group per candidate with its copies a..d, each copy's
// three figures and total, the groups ordered by their fastest copy; and how
// the figure axis shows them (linear, logarithmic, or relative to the
// fastest entry). Data in, value out; the window and the --chart command
// only draw the result.
//
//   TChartModel Model = BuildChartModel(Form.ReportRichEdit.Lines.All(), {Target, Processor, ""});
//
// Lines that are no benchmark line, ranking line or failure row (validation
// lines, alignment lines) take no part.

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

// One line of a ranking block: "name TAB digit TAB b1 TAB b2 TAB b3 TAB
// total TAB ±p%", the figures and the total with one decimal (either
// decimal separator, '.' or ','), p the half width of the total's interval
// in percent with one or two decimals; the sign ± as Latin-1 (0xB1) or
// UTF-8 (0xC2 0xB1). Newer blocks add "TAB place TAB ns TAB cycles": the
// place range ("1-4" or "5"), the times per call (not read here), the
// cycles field left out for times as measured.
struct TRankingLine {
  std::string Entry;
  std::string Digit;
  double Figures[3] = {0, 0, 0};
  double Total = 0;
  double IntervalPercent = 0;
  int PlaceFirst = 0, PlaceLast = 0;  // 0: a line of an older block, without places
};

// The line as a ranking line; nothing for any other line, including one whose
// total is not the sum of its figures within their rounding.
std::optional<TRankingLine> ParseRankingLine(const std::string &Line);

// The other lines the report holds: a validation line (name, digit, Passed
// or Failed) or an alignment line (name, digit), with a name of at most
// LongestEntryName characters.
bool IsOtherReportLine(const std::string &Line);

// One entry in the chart. With several lines of the entry (Spread Test,
// Bench Test) the bar is its fastest line and the whisker reaches its
// slowest total; an entry of a ranking block has the whisker of its
// interval on both sides of the total. A copy with a failure row is drawn
// as failed.
struct TChartCopy {
  std::string Entry;      // "StrComp_MW_IA32_1_a"
  char Letter = 0;        // 'a'..'d', 0 for a name without a copy letter
  std::string Digit;      // alignment digit of the fastest line
  bool Failed = false;
  double Figures[3] = {0, 0, 0};  // Bench1, Bench2, Bench3 of the fastest line
  double Total = 0;                // total of the fastest line
  double SlowestTotal = 0;         // total of the slowest line (= Total for one line)
  int Lines = 0;                   // benchmark or ranking lines of the entry
  bool Ranked = false;             // from a ranking line: figures with one decimal
  double IntervalPercent = 0;      // of the fastest ranking line
  int PlaceFirst = 0, PlaceLast = 0;  // its place range; 0 without one
  // Where the whisker ends: the slowest total, or the interval's bounds.
  double WhiskerLow() const;
  double WhiskerHigh() const;
  bool HasWhisker() const { return !Failed && (Ranked || Lines > 1); }
};

struct TChartGroup {
  std::string Candidate;           // the base name, "StrComp_MW_IA32_1"
  std::vector<TChartCopy> Copies;  // in copy order a, b, c, d
  // The smallest total of a copy that did not fail; nothing when all failed.
  std::optional<double> Fastest() const;
};

struct TChartTitle {
  std::string Target;     // "Blended_SSE2_AMD_F23_M49"; may be empty
  std::string Processor;  // the processor description; may be empty
  std::string Stamp;      // date and time of the run; may be empty
  std::string Kind = "benchmark";  // or "ranking": the kind of block shown
};

struct TChartModel {
  TChartTitle Title;
  // Fastest group first; groups of only failed copies last, in the order
  // they first appear. Equal fastest totals keep the report's order.
  std::vector<TChartGroup> Groups;
  // The largest total or whisker end of any copy that did not fail (0 if none).
  double LargestTotal = 0;
  // The smallest total or whisker start above 0 of such a copy (0 if none).
  double SmallestTotal = 0;
  // The copy with the smallest total that did not fail (null if none).
  const TChartCopy *FastestCopy() const;
  // "Tied for first: A, B (within 0.8 %)" when several ranked copies' place
  // ranges hold place 1, "First: A" for one; empty without places.
  std::string FirstPlace;
  int Entries() const;
};

TChartModel BuildChartModel(const std::vector<std::string> &Lines, const TChartTitle &Title);

// "StrComp benchmark, <target>, <stamp>" ("StrComp ranking, ..." for a
// ranking block): the first line of the chart's title, leaving out what is
// empty.
std::string ChartHeading(const TChartTitle &Title);

// The label of a copy's bar: "a  0" (copy letter and alignment digit), or
// the entry name for a name without a copy letter.
std::string CopyLabel(const TChartCopy &Copy);

// How the figure axis shows the totals: as figures on a linear axis (the
// bars stacked from the three figures), on a logarithmic axis, or as
// multiples of the fastest entry's total on a logarithmic axis (both with
// one bar of the total), so that the slowest entry does not flatten the
// others.
enum class TChartAxis { Linear, Logarithmic, Relative };

// "linear", "log" or "relative"; nothing for any other name.
std::optional<TChartAxis> ChartAxisNamed(const std::string &Name);

// The axis's value of a total: the total, or total ÷ the fastest total.
double AxisValue(const TChartModel &Model, TChartAxis Axis, double Total);

// The axis's range: from 0 (linear) or a power of ten below the smallest
// value, to room beyond the largest one for its label.
struct TAxisRange {
  double Low = 0;
  double High = 1;
};
TAxisRange ChartAxisRange(const TChartModel &Model, TChartAxis Axis);

// Where a total lies along the axis: on the linear axis its value; on the
// logarithmic ones log10(value ÷ range low), so that every axis runs from 0
// and bars start there.
double AxisPosition(const TChartModel &Model, TChartAxis Axis, double Total);

// The labelled ticks of a logarithmic axis: 1, 2 and 5 times each power of
// ten within its range, at their positions, labelled "20", "0.5" (user's
// decimal separator), with "×" after them on the relative axis. Empty for
// the linear axis, whose ticks the chart chooses.
struct TAxisTick {
  double Position = 0;
  std::string Label;
};
std::vector<TAxisTick> ChartAxisTicks(const TChartModel &Model, TChartAxis Axis);

// The axis's title, naming its unit (UTF-8): the figures' units of a
// benchmark or ranking, or "× the total of <fastest entry>".
std::string ChartAxisTitle(const TChartModel &Model, TChartAxis Axis);

// The text at the end of a copy's bar (UTF-8): "63", "63  (3 lines, slowest
// 121)", "76.6 ±1.4%", with a place "76.6 ±1.4%  place 1-4"; relative,
// "1.23×  (76.6 ±1.4%)". Decimals in the user's decimal separator.
std::string TotalLabel(const TChartModel &Model, TChartAxis Axis, const TChartCopy &Copy);
