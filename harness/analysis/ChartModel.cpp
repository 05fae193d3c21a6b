/*
 * Reads tab-separated result lines back into numbers and turns them into a sorted chart model,
 * with the positions, ticks and labels needed to draw it. BuildChartModel tries the two line
 * parsers in turn, merges repeated lines of an entry through AddLine, then resets failed copies,
 * finds the value limits and orders the groups. The axis functions work on the finished model:
 * ChartAxisRange derives the limits from its largest and smallest totals, and AxisPosition and
 * ChartAxisTicks both measure from that range, so bars and ticks line up. The parsers answer
 * refused text with an empty optional. No state is kept between calls.
 */
#include "harness/analysis/ChartModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>

#include "base/text/Format.h"

namespace {

// Keeps empty fields, so a line with n tabs gives n + 1 fields and an empty line gives one empty
// field. The parsers rely on this when they tell line kinds apart by field count.
std::vector<std::string> SplitFields(const std::string &Line) {
  std::vector<std::string> Fields;
  size_t Start = 0;
  for (;;) {
    const size_t Tab = Line.find('\t', Start);
    Fields.push_back(Line.substr(Start, Tab == std::string::npos ? std::string::npos : Tab - Start));
    if (Tab == std::string::npos) return Fields;
    Start = Tab + 1;
  }
}

// A figure as the benchmark writes it: decimal digits only, within 32 bits.
std::optional<unsigned> ParseFigure(const std::string &Text) {
  // Ten digits are enough for any 32-bit number and keep the 64-bit sum below from overflowing;
  // 4294967295 passes, 4294967296 is refused by the range check after the loop.
  if (Text.empty() || Text.size() > 10) return std::nullopt;
  std::uint64_t Value = 0;
  for (const char C : Text) {
    if (C < '0' || C > '9') return std::nullopt;
    Value = Value * 10 + static_cast<unsigned>(C - '0');
  }
  if (Value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<unsigned>(Value);
}

// A figure of a ranking line: digits, one decimal separator ('.' or ','),
// exactly one decimal.
std::optional<double> ParseDecimal(const std::string &Text) {
  const size_t N = Text.size();
  // Three characters are the least that hold a digit, a separator and a decimal. The separator
  // must stand second from the end, which is what fixes the decimals at one.
  if (N < 3 || N > 14 || (Text[N - 2] != '.' && Text[N - 2] != ',')) return std::nullopt;
  // Gathers the digits as a whole number and divides once at the end, so no rounding error builds
  // up: "76.6" becomes 766, then 76.6.
  double Value = 0;
  for (size_t I = 0; I < N; ++I) {
    if (I == N - 2) continue;
    const char C = Text[I];
    if (C < '0' || C > '9') return std::nullopt;
    Value = Value * 10 + (C - '0');
  }
  return Value / 10;
}

// "±1.4%" or "±0.04%": the sign in Latin-1 or UTF-8, a decimal with one or
// two decimals, a percent sign.
std::optional<double> ParseInterval(const std::string &Text) {
  std::string Rest;
  // The UTF-8 sign starts with 0xC2, so this one-byte test cannot mistake it for the Latin-1 sign.
  if (Text.rfind("\xB1", 0) == 0) Rest = Text.substr(1);
  else if (Text.rfind("\xC2\xB1", 0) == 0) Rest = Text.substr(2);
  else return std::nullopt;
  if (Rest.empty() || Rest.back() != '%') return std::nullopt;
  Rest.pop_back();
  // A separator third from the end means two decimals. "0.04" is cut to "0.0", read as 0.0, and
  // the 4 is added as 0.04; "1.4" is too short for this branch and goes straight to ParseDecimal.
  if (Rest.size() >= 4 && (Rest[Rest.size() - 3] == '.' || Rest[Rest.size() - 3] == ',')) {
    // Two decimals: the last one read as a hundredth.
    const char Last = Rest.back();
    if (Last < '0' || Last > '9') return std::nullopt;
    Rest.pop_back();
    const std::optional<double> Tenths = ParseDecimal(Rest);
    if (!Tenths) return std::nullopt;
    return *Tenths + (Last - '0') / 100.0;
  }
  return ParseDecimal(Rest);
}

// A place field, "5" or "1-4": places from 1, the first not after the last.
std::optional<std::pair<int, int>> ParsePlace(const std::string &Text) {
  // Without a dash the search gives npos, so First takes the whole text and Last repeats it: "5"
  // becomes 5 to 5. The upper bound of 1000000 lets both places fit an int.
  const size_t Dash = Text.find('-');
  const std::string First = Text.substr(0, Dash), Last = Dash == std::string::npos ? First : Text.substr(Dash + 1);
  const std::optional<unsigned> A = ParseFigure(First), B = ParseFigure(Last);
  if (!A || !B || *A < 1 || *B < *A || *B > 1000000) return std::nullopt;
  return std::make_pair(static_cast<int>(*A), static_cast<int>(*B));
}

// A field that ends in the unit after a blank: "1.55/11.95/1.39 ns".
bool HasUnit(const std::string &Field, const std::string &Unit) {
  // The size test demands at least one character before the blank and also keeps the start
  // position in compare from going below zero.
  return Field.size() > Unit.size() + 1 && Field.compare(Field.size() - Unit.size() - 1, std::string::npos, " " + Unit) == 0;
}

// A decimal with one digit after the user's separator.
std::string Decimal(double Value, int Decimals) {
  char Text[64];
  // snprintf writes the separator of the C locale, which may be a point or a comma, so the loop
  // below replaces either one.
  std::snprintf(Text, sizeof Text, "%.*f", Decimals, Value);
  std::string Result = Text;
  for (char &C : Result)
    if (C == '.' || C == ',') C = DecimalSeparator();
  return Result;
}

// A total as its line shows it: an integer figure, or one decimal.
std::string TotalText(const TChartCopy &Copy, double Value) {
  return Copy.Ranked ? Decimal(Value, 1) : Decimal(Value, 0);
}

// The name and digit every result line starts with: a name without blanks
// of at most LongestEntryName characters and a single-character digit.
bool HasNameAndDigit(const std::vector<std::string> &Fields) {
  if (Fields.size() < 2 || Fields[0].empty() || Fields[0].size() > LongestEntryName || Fields[1].size() != 1)
    return false;
  return Fields[0].find_first_of(" \r\n") == std::string::npos;
}

// The copy letter of an entry name ending in "_a".."_d", else 0.
char CopyLetterOf(const std::string &Entry) {
  const size_t N = Entry.size();
  // At least one character must precede the suffix, so that CandidateOf never cuts a name down to
  // nothing.
  if (N < 3 || Entry[N - 2] != '_') return 0;
  const char Letter = Entry[N - 1];
  return Letter >= 'a' && Letter <= 'd' ? Letter : 0;
}

// Gives the key that groups copies: "StrComp_MW_IA32_1_a" loses its "_a", while a name without a
// copy letter forms a candidate of its own.
std::string CandidateOf(const std::string &Entry) {
  return CopyLetterOf(Entry) != 0 ? Entry.substr(0, Entry.size() - 2) : Entry;
}

// Merges one more line of an entry into its copy: the fastest line gives
// the bar, the slowest the whisker; any failure row marks the copy failed.
void AddLine(TChartCopy &Copy, const TBenchmarkLine &Line) {
  // A failure row returns before Lines is raised, so Lines counts measured lines only and the
  // first of these is still recognised by Lines being 0.
  if (Line.Failed) {
    Copy.Failed = true;
    return;
  }
  // The strict comparison keeps the earlier of two equally fast lines. Totals 121, 63 and 70 leave
  // 63 as Total, 121 as SlowestTotal and 3 in Lines.
  if (Copy.Lines == 0 || Line.Total < Copy.Total) {
    Copy.Digit = Line.Digit;
    std::copy(std::begin(Line.Figures), std::end(Line.Figures), std::begin(Copy.Figures));
    Copy.Total = Line.Total;
    // When an entry has both benchmark and ranking lines, its fastest line decides which kind the
    // copy counts as.
    Copy.Ranked = false;
  }
  Copy.SlowestTotal = Copy.Lines == 0 ? Line.Total : std::max(Copy.SlowestTotal, static_cast<double>(Line.Total));
  ++Copy.Lines;
}

// A ranking line: the fastest of an entry's ranking lines gives the bar and
// its interval the whisker.
void AddLine(TChartCopy &Copy, const TRankingLine &Line) {
  if (Copy.Lines == 0 || Line.Total < Copy.Total) {
    Copy.Digit = Line.Digit;
    std::copy(std::begin(Line.Figures), std::end(Line.Figures), std::begin(Copy.Figures));
    Copy.Total = Line.Total;
    Copy.Ranked = true;
    Copy.IntervalPercent = Line.IntervalPercent;
    Copy.PlaceFirst = Line.PlaceFirst;
    Copy.PlaceLast = Line.PlaceLast;
  }
  // Must run before Lines is raised, since 0 there means that SlowestTotal holds no value yet.
  Copy.SlowestTotal = Copy.Lines == 0 ? Line.Total : std::max(Copy.SlowestTotal, Line.Total);
  ++Copy.Lines;
}

}  // namespace

std::optional<TBenchmarkLine> ParseBenchmarkLine(const std::string &Line) {
  const std::vector<std::string> Fields = SplitFields(Line);
  // Exactly six fields are wanted here and at least seven in ParseRankingLine, so no line can be
  // read as both kinds.
  if (Fields.size() != 6 || !HasNameAndDigit(Fields)) return std::nullopt;
  TBenchmarkLine Result;
  Result.Entry = Fields[0];
  Result.Digit = Fields[1];
  if (Fields[2] == "Failed") {
    // A failure row counts only with all three of its filler numbers; they are checked but not
    // stored, so the figures stay 0.
    if (Fields[3] != "9999" || Fields[4] != "9999" || Fields[5] != "9999") return std::nullopt;
    Result.Failed = true;
    return Result;
  }
  for (int I = 0; I < 3; ++I) {
    const std::optional<unsigned> Figure = ParseFigure(Fields[2 + I]);
    if (!Figure) return std::nullopt;
    Result.Figures[I] = *Figure;
  }
  const std::optional<unsigned> Total = ParseFigure(Fields[5]);
  // The sum in full: a total that wrapped around 32 bits is no result.
  const std::uint64_t Sum = std::uint64_t(Result.Figures[0]) + Result.Figures[1] + Result.Figures[2];
  if (!Total || *Total != Sum) return std::nullopt;
  Result.Total = *Total;
  return Result;
}

std::optional<TRankingLine> ParseRankingLine(const std::string &Line) {
  const std::vector<std::string> Fields = SplitFields(Line);
  // Seven fields in older blocks; the place and the times per call after them.
  if ((Fields.size() < 7 || Fields.size() > 10 || Fields.size() == 8) || !HasNameAndDigit(Fields)) return std::nullopt;
  TRankingLine Result;
  // Nine or ten fields remain possible here. The place and the nanoseconds come as a pair, which
  // is why eight were refused, and Fields[9] may be touched only when there are ten.
  if (Fields.size() > 7) {
    const std::optional<std::pair<int, int>> Place = ParsePlace(Fields[7]);
    if (!Place || !HasUnit(Fields[8], "ns") || (Fields.size() == 10 && !HasUnit(Fields[9], "cycles")))
      return std::nullopt;
    Result.PlaceFirst = Place->first;
    Result.PlaceLast = Place->second;
  }
  Result.Entry = Fields[0];
  Result.Digit = Fields[1];
  // Adds up the rounded figures for the check against the total. Figures 25.1, 25.1 and 26.2 give
  // 76.4 and still match a total of 76.6; the 1e-9 there absorbs binary rounding.
  double Sum = 0;
  for (int I = 0; I < 3; ++I) {
    const std::optional<double> Figure = ParseDecimal(Fields[2 + I]);
    if (!Figure) return std::nullopt;
    Result.Figures[I] = *Figure;
    Sum += *Figure;
  }
  const std::optional<double> Total = ParseDecimal(Fields[5]);
  const std::optional<double> Interval = ParseInterval(Fields[6]);
  if (!Total || !Interval) return std::nullopt;
  // Each of the four numbers is rounded to a tenth: the sum of the three
  // rounded figures is within 0.2 of the rounded total.
  if (std::fabs(Sum - *Total) > 0.2 + 1e-9) return std::nullopt;
  Result.Total = *Total;
  Result.IntervalPercent = *Interval;
  return Result;
}

bool IsOtherReportLine(const std::string &Line) {
  const std::vector<std::string> Fields = SplitFields(Line);
  if (!HasNameAndDigit(Fields)) return false;
  // Two fields make an alignment line and three a validation line. A benchmark failure row also
  // has "Failed" in its third field, but its six fields keep it out.
  if (Fields.size() == 2) return true;
  return Fields.size() == 3 && (Fields[2] == "Passed" || Fields[2] == "Failed");
}

double TChartCopy::WhiskerLow() const {
  // An interval of 100 % or more reaches down to 0, not beyond.
  if (Ranked) return std::max(0.0, Total * (1 - IntervalPercent / 100));
  // For benchmark lines Total is already the fastest, so the whisker starts at the end of the bar.
  return Total;
}

double TChartCopy::WhiskerHigh() const {
  // Several ranking lines of one entry can reach past the interval: a total of 100 with 2 % gives
  // 102, but a slowest line of 105 moves the end to 105.
  if (Ranked) return std::max(SlowestTotal, Total * (1 + IntervalPercent / 100));
  return SlowestTotal;
}

std::optional<double> TChartGroup::Fastest() const {
  std::optional<double> Best;
  for (const TChartCopy &Copy : Copies)
    if (!Copy.Failed && (!Best || Copy.Total < *Best)) Best = Copy.Total;
  return Best;
}

// The pointer leads into Groups and holds only as long as the groups and their copies are not
// changed. Of equal totals the first in group order wins.
const TChartCopy *TChartModel::FastestCopy() const {
  const TChartCopy *Best = nullptr;
  for (const TChartGroup &Group : Groups)
    for (const TChartCopy &Copy : Group.Copies)
      if (!Copy.Failed && (Best == nullptr || Copy.Total < Best->Total)) Best = &Copy;
  return Best;
}

int TChartModel::Entries() const {
  // Failed copies count too, as each still has its place in a group.
  int Count = 0;
  for (const TChartGroup &Group : Groups) Count += static_cast<int>(Group.Copies.size());
  return Count;
}

TChartModel BuildChartModel(const std::vector<std::string> &Lines, const TChartTitle &Title) {
  TChartModel Model;
  Model.Title = Title;
  // Groups in the order their first line appears; copies by entry name.
  std::map<std::string, size_t> GroupIndex;
  // Runs parallel to Model.Groups: index i holds the copies of group i. The inner map sorts by
  // entry name, which puts the copies in the order a to d.
  std::vector<std::map<std::string, TChartCopy>> Copies;
  for (const std::string &Text : Lines) {
    const std::optional<TBenchmarkLine> Line = ParseBenchmarkLine(Text);
    const std::optional<TRankingLine> Ranking = Line ? std::nullopt : ParseRankingLine(Text);
    if (!Line && !Ranking) continue;
    // Refers to the name inside whichever optional is filled; both live until the end of this pass
    // of the loop.
    const std::string &Entry = Line ? Line->Entry : Ranking->Entry;
    const std::string Candidate = CandidateOf(Entry);
    auto Found = GroupIndex.find(Candidate);
    if (Found == GroupIndex.end()) {
      // The group's index is its position before the push; both vectors must grow together here,
      // or the index would pick the wrong copies.
      Found = GroupIndex.emplace(Candidate, Model.Groups.size()).first;
      Model.Groups.push_back({Candidate, {}});
      Copies.emplace_back();
    }
    TChartCopy &Copy = Copies[Found->second][Entry];
    // Indexing the map creates a blank copy, and an empty Entry marks it as new. The digit is set
    // here because AddLine leaves it alone for a failure row, so a copy that only failed still has
    // one.
    if (Copy.Entry.empty()) {
      Copy.Entry = Entry;
      Copy.Letter = CopyLetterOf(Entry);
      Copy.Digit = Line ? Line->Digit : Ranking->Digit;
    }
    if (Line) AddLine(Copy, *Line);
    else AddLine(Copy, *Ranking);
  }
  for (size_t I = 0; I < Model.Groups.size(); ++I) {
    for (auto &Named : Copies[I]) {
      TChartCopy &Copy = Named.second;
      // One failure outweighs all measured lines of the copy: its numbers are cleared, and it
      // takes no part in the limits.
      if (Copy.Failed) {
        std::fill(std::begin(Copy.Figures), std::end(Copy.Figures), 0.0);
        Copy.Total = Copy.SlowestTotal = 0;
        Copy.Ranked = false;
        Copy.IntervalPercent = 0;
        Copy.PlaceFirst = Copy.PlaceLast = 0;
      } else {
        // The limits wait until all lines are merged, because WhiskerHigh depends on the final
        // slowest total.
        Model.LargestTotal = std::max({Model.LargestTotal, Copy.Total, Copy.WhiskerHigh()});
        // Zeros are passed over, since a logarithmic axis cannot start from them; 0 in
        // SmallestTotal means that no value has been found yet.
        for (const double Value : {Copy.Total, Copy.WhiskerLow()})
          if (Value > 0 && (Model.SmallestTotal == 0 || Value < Model.SmallestTotal)) Model.SmallestTotal = Value;
      }
      Model.Groups[I].Copies.push_back(Copy);
    }
  }
  // A group without a fastest total sorts after every group that has one, and two such groups
  // count as equal, so the stable sort keeps them in order of appearance.
  std::stable_sort(Model.Groups.begin(), Model.Groups.end(), [](const TChartGroup &A, const TChartGroup &B) {
    const std::optional<double> FastA = A.Fastest(), FastB = B.Fastest();
    if (!FastB) return FastA.has_value();
    return FastA && *FastA < *FastB;
  });
  // Collected after the groups are sorted, so that equal totals follow the final group order.
  // Places start at 1, so a range holds place 1 exactly when it begins there.
  std::vector<const TChartCopy *> First;
  for (const TChartGroup &Group : Model.Groups)
    for (const TChartCopy &Copy : Group.Copies)
      if (!Copy.Failed && Copy.Ranked && Copy.PlaceFirst == 1) First.push_back(&Copy);
  std::stable_sort(First.begin(), First.end(), [](const TChartCopy *A, const TChartCopy *B) { return A->Total < B->Total; });
  if (First.size() == 1) Model.FirstPlace = "First: " + First[0]->Entry;
  if (First.size() > 1) {
    std::string Names;
    for (const TChartCopy *Copy : First) Names += (Names.empty() ? "" : ", ") + Copy->Entry;
    // The gap from the fastest to the slowest of the tied copies: 76.6 and 77.2 give 0.8 %. A
    // fastest total of 0 would divide by zero and is given as 0.
    const double Within = First[0]->Total > 0 ? 100 * (First.back()->Total / First[0]->Total - 1) : 0;
    Model.FirstPlace = "Tied for first: " + Names + " (within " + Decimal(Within, 1) + " %)";
  }
  return Model;
}

std::string ChartHeading(const TChartTitle &Title) {
  std::string Heading = "StrComp " + (Title.Kind.empty() ? std::string("benchmark") : Title.Kind);
  if (!Title.Target.empty()) Heading += ", " + Title.Target;
  if (!Title.Stamp.empty()) Heading += ", " + Title.Stamp;
  return Heading;
}

std::string CopyLabel(const TChartCopy &Copy) {
  if (Copy.Letter == 0) return Copy.Entry;
  return std::string(1, Copy.Letter) + "  " + Copy.Digit;
}

std::optional<TChartAxis> ChartAxisNamed(const std::string &Name) {
  if (Name == "linear") return TChartAxis::Linear;
  if (Name == "log") return TChartAxis::Logarithmic;
  if (Name == "relative") return TChartAxis::Relative;
  return std::nullopt;
}

double AxisValue(const TChartModel &Model, TChartAxis Axis, double Total) {
  if (Axis != TChartAxis::Relative) return Total;
  // With no measured copy, or a fastest total of 0, there is nothing to divide by and the total is
  // returned unscaled.
  const TChartCopy *Fastest = Model.FastestCopy();
  return Fastest != nullptr && Fastest->Total > 0 ? Total / Fastest->Total : Total;
}

TAxisRange ChartAxisRange(const TChartModel &Model, TChartAxis Axis) {
  // The tiny lower bound keeps the logarithms below defined when the model holds no total above 0.
  const double Largest = std::max(AxisValue(Model, Axis, Model.LargestTotal), 1e-9);
  // At least 1 wide, so that a chart without totals still has a range; otherwise 6 % is left
  // beyond the largest, 100 giving 106.
  if (Axis == TChartAxis::Linear) return {0, std::max(1.0, Largest * 1.06)};
  // A 1, 2 or 5 times a power of ten at or below the smallest value; beyond
  // the largest, room for its label.
  const double Smallest = Model.SmallestTotal > 0 ? AxisValue(Model, Axis, Model.SmallestTotal) : Largest;
  const double Bottom = std::min(Smallest, Largest);
  // The small addition keeps an exact power of ten in its own decade if its logarithm comes out a
  // hair low. For a smallest value of 63 the decade is 10, and the next line picks 50 as the low
  // end.
  const double Decade = std::pow(10.0, std::floor(std::log10(Bottom) + 1e-9));
  const double Low = Bottom >= 5 * Decade ? 5 * Decade : Bottom >= 2 * Decade ? 2 * Decade : Decade;
  // Spans at least one full decade: with a low end of 50 and a largest value of 121, 500 wins over
  // 266.2.
  return {Low, std::max(Largest * 2.2, Low * 10)};
}

double AxisPosition(const TChartModel &Model, TChartAxis Axis, double Total) {
  if (Axis == TChartAxis::Linear) return Total;
  const double Value = AxisValue(Model, Axis, Total);
  const TAxisRange Range = ChartAxisRange(Model, Axis);
  // Values below the low end, and zero, are held at the axis start instead of giving a negative or
  // undefined logarithm. With a low end of 50, a value of 500 lies at 1.
  return Value > 0 ? std::max(0.0, std::log10(Value / Range.Low)) : 0.0;
}

std::vector<TAxisTick> ChartAxisTicks(const TChartModel &Model, TChartAxis Axis) {
  std::vector<TAxisTick> Ticks;
  if (Axis == TChartAxis::Linear) return Ticks;
  const TAxisRange Range = ChartAxisRange(Model, Axis);
  // Starts at the decade holding the low end, so early steps can fall below the range and are
  // skipped. A range of 50 to 500 skips 10 and 20 and gives ticks at 50, 100, 200 and 500.
  for (double Decade = std::pow(10.0, std::floor(std::log10(Range.Low) + 1e-9)); Decade <= Range.High; Decade *= 10) {
    for (const double Step : {1.0, 2.0, 5.0}) {
      const double Value = Decade * Step;
      if (Value < Range.Low * (1 - 1e-9)) continue;
      // Leaves the inner loop only; the outer condition ends the decades. The tolerance keeps a
      // tick that lies on the range's end despite rounding.
      if (Value > Range.High * (1 + 1e-9)) break;
      char Text[32];
      // %g drops trailing zeros, so 20 is written "20" and a half "0.5".
      std::snprintf(Text, sizeof Text, "%g", Value);
      std::string Label = Text;
      for (char &C : Label)
        if (C == '.') C = DecimalSeparator();
      if (Axis == TChartAxis::Relative) Label += "\u00D7";
      Ticks.push_back({std::log10(Value / Range.Low), Label});
    }
  }
  return Ticks;
}

std::string ChartAxisTitle(const TChartModel &Model, TChartAxis Axis) {
  const char *const Units = "Bench1 in 1/258 s, Bench2 in 1/325 s, Bench3 in 1/255 s";
  // A ranking's times are given at the processor's nominal clock.
  const std::string Clock = Model.Title.Kind == "ranking" ? " at the nominal clock" : "";
  switch (Axis) {
    case TChartAxis::Linear:
      return "Figure" + Clock + ": " + Units + " (lower is faster)";
    case TChartAxis::Logarithmic:
      return "Total figure" + Clock + " (" + Units + "), logarithmic (lower is faster)";
    case TChartAxis::Relative: {
      // The pointer is null when no copy was measured, and a general phrase then takes the place
      // of the name.
      const TChartCopy *Fastest = Model.FastestCopy();
      return "Total in \u00D7 the total of " + (Fastest != nullptr ? Fastest->Entry : std::string("the fastest entry")) +
             ", logarithmic (lower is faster)";
    }
  }
  return "";
}

std::string TotalLabel(const TChartModel &Model, TChartAxis Axis, const TChartCopy &Copy) {
  if (Copy.Failed) return "Failed";
  std::string Text = TotalText(Copy, Copy.Total);
  if (Copy.Ranked) {
    // An interval under 0.05 would show as 0.0 with one decimal, so 0.04 gets two; an interval of
    // exactly 0 keeps one.
    const int Decimals = Copy.IntervalPercent > 0 && Copy.IntervalPercent < 0.05 ? 2 : 1;
    Text += " \u00B1" + Decimal(Copy.IntervalPercent, Decimals) + "%";
    if (Copy.PlaceFirst > 0)
      Text += "  place " + std::to_string(Copy.PlaceFirst) +
              (Copy.PlaceLast > Copy.PlaceFirst ? "-" + std::to_string(Copy.PlaceLast) : std::string());
    if (Copy.Lines > 1) Text += "  (" + std::to_string(Copy.Lines) + " lines, slowest " + TotalText(Copy, Copy.SlowestTotal) + ")";
  } else if (Copy.Lines > 1) {
    Text += "  (" + std::to_string(Copy.Lines) + " lines, slowest " + TotalText(Copy, Copy.SlowestTotal) + ")";
  }
  // The scaled value comes first and the plain label follows in brackets, so the measured total
  // stays readable on the relative axis.
  if (Axis == TChartAxis::Relative) return Decimal(AxisValue(Model, Axis, Copy.Total), 2) + "\u00D7  (" + Text + ")";
  return Text;
}
