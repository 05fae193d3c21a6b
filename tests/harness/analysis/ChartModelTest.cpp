/*
 * Checks the path from report text to a chart: lines are parsed, gathered into a model of
 * candidates and their copies, and turned into labels, headings and axes. The parsers are tested
 * first by themselves with accepted and refused lines. The other tests build a model from a few
 * lines and examine its order, totals, whiskers and wording, because axis and label functions take
 * their figures from the finished model. Benchmark lines with whole numbers and ranking lines with
 * decimals and an interval go through the same builder. The last test feeds it two complete
 * ranking files.
 */
#include "harness/analysis/ChartModel.h"

#include <gtest/gtest.h>

#include "support/CommaLocale.h"
#include "support/RealRankingFiles.h"
#include "support/SplitText.h"

#include <string>
#include <vector>

namespace {

// The total is calculated from the three figures because the parser refuses a line whose total is
// not their sum.
std::string Line(const std::string &Entry, const char *Digit, unsigned B1, unsigned B2, unsigned B3) {
  return Entry + "\t" + Digit + "\t" + std::to_string(B1) + "\t" + std::to_string(B2) + "\t" + std::to_string(B3) +
         "\t" + std::to_string(B1 + B2 + B3);
}

// Has six fields like a benchmark line, with the word in place of the first figure and 9999 in the
// other three.
std::string FailureRow(const std::string &Entry, const char *Digit) {
  return Entry + "\t" + Digit + "\tFailed\t9999\t9999\t9999";
}

// Keeps the order of the model, so comparing the result checks the sorting of the groups as well.
std::vector<std::string> CandidatesOf(const TChartModel &Model) {
  std::vector<std::string> Names;
  for (const TChartGroup &Group : Model.Groups) Names.push_back(Group.Candidate);
  return Names;
}

// The reference points into Model, which must outlive it. A missing entry throws, so the test
// fails with the entry's name instead of reading a wrong copy.
const TChartCopy &CopyOf(const TChartModel &Model, const std::string &Entry) {
  for (const TChartGroup &Group : Model.Groups)
    for (const TChartCopy &Copy : Group.Copies)
      if (Copy.Entry == Entry) return Copy;
  throw std::runtime_error("no copy " + Entry);
}

}  // namespace

// A line is a result, another kind of report line, or neither; no case is both. The sum has to be
// formed in more than 32 bits: 4294967295 + 4294967295 + 1 would wrap to 4294967295 and match the
// false total in the wrapped case.
TEST(ChartModel, ReadsBenchmarkLinesAndFailureRowsOnly) {
  struct {
    const char *Text;
    bool Parses;
    bool Failed;
    bool Other;
  } const Cases[] = {
      {"StrComp_MW_IA32_1_a\t4\t20\t23\t20\t63", true, false, false},
      {"StrComp_MW_IA32_1_a\t4\tFailed\t9999\t9999\t9999", true, true, false},
      {"StrComp_MW_IA32_1_a\t4\t20\t23\t20\t64", false, false, false},    // total is not the sum
      {"StrComp_MW_IA32_1_a\t4\t20\t-3\t20\t37", false, false, false},    // a sign
      {"StrComp_MW_IA32_1_a\t4\t20\t2x\t20\t42", false, false, false},    // not a number
      {"StrComp_MW_IA32_1_a\t4\t20\t23\t20\t63\t1", false, false, false}, // seven fields
      {"StrComp_MW_IA32_1_a\t44\t20\t23\t20\t63", false, false, false},   // digit of two characters
      {"\t4\t20\t23\t20\t63", false, false, false},                        // no name
      {"StrComp_MW_IA32_1_a\t4\t4294967296\t0\t0\t4294967296", false, false, false},  // beyond 32 bits
      {"StrComp_MW_IA32_1_a\t4\t4294967295\t4294967295\t1\t4294967295", false, false, false},  // wrapped
      {"StrComp_MW_IA32_1_a\t4\t4294967295\t0\t0\t4294967295", true, false, false},
      {"StrComp_MW_IA32_1_a\t4\tFailed\t9999\t9999\t999", false, false, false},
      {"StrComp_MW_IA32_1_a\t4\tPassed", false, false, true},  // validation line
      {"StrComp_MW_IA32_1_a\t4\tFailed", false, false, true},
      {"StrComp_MW_IA32_1_a\tC", false, false, true},  // alignment line
      {"StrComp_MW_IA32_1_a 4 20 23 20 63", false, false, false},
      {"", false, false, false},
  };
  // Names up to the longest a loaded candidate's copy can have.
  const std::string Longest(LongestEntryName, 'n'), TooLong(LongestEntryName + 1, 'n');
  // The limit is inclusive and holds for both functions: a name of LongestEntryName characters is
  // read, one character more is refused.
  EXPECT_TRUE(ParseBenchmarkLine(Longest + "\t4\t1\t2\t3\t6"));
  EXPECT_FALSE(ParseBenchmarkLine(TooLong + "\t4\t1\t2\t3\t6"));
  EXPECT_TRUE(IsOtherReportLine(Longest + "\t4\tPassed"));
  EXPECT_FALSE(IsOtherReportLine(TooLong + "\t4\tPassed"));
  for (const auto &Case : Cases) {
    // The cases share one loop, so the trace adds the line's text to a failure message.
    SCOPED_TRACE(Case.Text);
    const std::optional<TBenchmarkLine> Parsed = ParseBenchmarkLine(Case.Text);
    // Stops the test on a mismatch, before the parsed value is used.
    ASSERT_EQ(Parsed.has_value(), Case.Parses);
    if (Parsed) {
      EXPECT_EQ(Parsed->Failed, Case.Failed);
    }
    EXPECT_EQ(IsOtherReportLine(Case.Text), Case.Other);
  }
  // Dereferencing requires that the line parses. Its three figures are different enough to show an
  // exchange: 20, 23 and 21 add up to 64.
  const TBenchmarkLine Read = *ParseBenchmarkLine("StrComp_Vol_IA32_8_b\t4\t20\t23\t21\t64");
  EXPECT_EQ(Read.Entry, "StrComp_Vol_IA32_8_b");
  EXPECT_EQ(Read.Digit, "4");
  EXPECT_EQ(Read.Figures[0], 20u);
  EXPECT_EQ(Read.Figures[1], 23u);
  EXPECT_EQ(Read.Figures[2], 21u);
  EXPECT_EQ(Read.Total, 64u);
}

TEST(ChartModel, GroupsCopiesInLetterOrderAndSortsGroupsByTheirFastestCopy) {
  const std::vector<std::string> Lines = {
      Line("StrComp_Vol_IA32_8_b", "4", 20, 23, 20),   // 63
      Line("StrComp_RTL_IA32_1_c", "8", 400, 140, 300),
      Line("StrComp_Vol_IA32_8_a", "0", 20, 24, 20),   // 64
      Line("StrComp_MW_IA32_1_d", "C", 30, 30, 30),    // 90
      Line("StrComp_RTL_IA32_1_a", "0", 411, 139, 313),
      Line("StrComp_MW_IA32_1_a", "0", 10, 10, 10),    // 30: makes MW the fastest group
      "StrComp_MW_IA32_1_a\t0\tPassed",                 // a validation line takes no part
      Line("StrComp_Vol_IA32_8_d", "C", 25, 25, 25),
      Line("StrComp_Vol_IA32_8_c", "8", 20, 24, 20),
  };
  const TChartModel Model = BuildChartModel(Lines, {"Dothan", "Intel Pentium M", ""});
  // The fastest totals are 30 for MW, 63 for Vol and 840 for RTL, which gives this order although
  // Vol comes first in the report.
  EXPECT_EQ(CandidatesOf(Model),
            (std::vector<std::string>{"StrComp_MW_IA32_1", "StrComp_Vol_IA32_8", "StrComp_RTL_IA32_1"}));
  // The lines arrive as b, a, d, c. Letters and digits are gathered in parallel, which shows that
  // a digit moves along with its copy.
  std::string Letters, Digits;
  for (const TChartCopy &Copy : Model.Groups[1].Copies) {
    Letters += Copy.Letter;
    Digits += Copy.Digit;
  }
  EXPECT_EQ(Letters, "abcd");
  EXPECT_EQ(Digits, "048C");
  // The validation line for copy a adds no third copy; a and d remain.
  EXPECT_EQ(Model.Groups[0].Copies.size(), 2u);
  EXPECT_EQ(*Model.Groups[0].Fastest(), 30u);
  EXPECT_EQ(Model.Entries(), 8);
  // This comes from copy a of RTL, 411 + 139 + 313, and not from the fastest copy of that group,
  // which has 840.
  EXPECT_EQ(Model.LargestTotal, 863u);
  const TChartCopy &B = CopyOf(Model, "StrComp_Vol_IA32_8_b");
  EXPECT_EQ(B.Figures[0] + B.Figures[1] + B.Figures[2], 63u);
  EXPECT_EQ(B.Total, 63u);
  // With a single line for an entry the fastest and the slowest total are the same.
  EXPECT_EQ(B.SlowestTotal, 63u);
  EXPECT_EQ(CopyLabel(B), "b  4");
}

// All three totals are 3, so nothing but the report order decides. ZEB stays ahead of BNT, which
// an ordering by name would reverse.
TEST(ChartModel, EqualFastestCopiesKeepTheReportOrder) {
  const TChartModel Model = BuildChartModel(
      {Line("StrComp_ZEB_IA32_6_a", "0", 1, 1, 1), Line("StrComp_BNT_IA32_1_a", "0", 1, 1, 1),
       Line("StrComp_PXK_Pas_1_a", "0", 1, 1, 1)},
      {});
  EXPECT_EQ(CandidatesOf(Model),
            (std::vector<std::string>{"StrComp_ZEB_IA32_6", "StrComp_BNT_IA32_1", "StrComp_PXK_Pas_1"}));
}

TEST(ChartModel, ACopyWithAFailureRowIsFailedAndAllFailedGroupsGoLast) {
  const TChartModel Model = BuildChartModel(
      {FailureRow("StrComp_BNT_IA32_2_a", "0"), Line("StrComp_MW_IA32_1_a", "0", 500, 500, 500),
       Line("StrComp_MW_IA32_1_b", "4", 100, 100, 100), FailureRow("StrComp_MW_IA32_1_b", "4"),
       FailureRow("StrComp_BNT_IA32_2_b", "4"), Line("StrComp_RTL_IA32_1_a", "0", 2000, 2000, 2000),
       FailureRow("StrComp_ZEB_IA32_1_a", "0")},
      {});
  // MW has 1500 and RTL 6000. BNT and ZEB have no valid copy and follow in the order of the
  // report, although a BNT row is its first line.
  EXPECT_EQ(CandidatesOf(Model), (std::vector<std::string>{"StrComp_MW_IA32_1", "StrComp_RTL_IA32_1",
                                                           "StrComp_BNT_IA32_2", "StrComp_ZEB_IA32_1"}));
  // The failed copy b no longer counts: the group's fastest is copy a.
  EXPECT_TRUE(CopyOf(Model, "StrComp_MW_IA32_1_b").Failed);
  // The failure row comes after a valid line with 300 and still cancels it: one failure is enough
  // to take a copy's figures away.
  EXPECT_EQ(CopyOf(Model, "StrComp_MW_IA32_1_b").Total, 0u);
  EXPECT_EQ(*Model.Groups[0].Fastest(), 1500u);
  // Without a valid copy there is no fastest total, so callers have to test the optional before
  // they dereference it.
  EXPECT_FALSE(Model.Groups[2].Fastest().has_value());
  // The offset digit is read from the failure row too, so a failed copy can still be labelled.
  EXPECT_EQ(CopyOf(Model, "StrComp_BNT_IA32_2_b").Digit, "4");
  // 9999 of a failure row is no figure.
  EXPECT_EQ(Model.LargestTotal, 6000u);
}

TEST(ChartModel, SeveralLinesOfAnEntryShowTheFastestWithAWhiskerToTheSlowest) {
  const TChartModel Model = BuildChartModel(
      {Line("StrComp_Vol_IA32_7_a", "0", 30, 30, 30), Line("StrComp_Vol_IA32_7_a", "0", 20, 21, 22),
       Line("StrComp_Vol_IA32_7_a", "0", 40, 40, 41), Line("StrComp_Vol_IA32_7_b", "4", 25, 25, 25)},
      {});
  ASSERT_EQ(Model.Groups.size(), 1u);
  // The three lines total 90, 63 and 121. The bar takes all its figures from the line with 63, and
  // the whisker ends at 121.
  const TChartCopy &A = CopyOf(Model, "StrComp_Vol_IA32_7_a");
  EXPECT_EQ(A.Lines, 3);
  EXPECT_EQ(A.Figures[0], 20u);
  EXPECT_EQ(A.Figures[1], 21u);
  EXPECT_EQ(A.Figures[2], 22u);
  EXPECT_EQ(A.Total, 63u);
  EXPECT_EQ(A.SlowestTotal, 121u);
  EXPECT_EQ(CopyOf(Model, "StrComp_Vol_IA32_7_b").SlowestTotal, 75u);
  // The slowest line counts here, not the bar, so that the whisker fits on the axis.
  EXPECT_EQ(Model.LargestTotal, 121u);
}

// Neither name ends in a copy letter, so each forms its own group and the label is the whole name.
// Other_e comes first with 3 against 6. Lines that do not parse are passed over and may leave the
// model without groups.
TEST(ChartModel, NamesWithoutACopyLetterStandAlone) {
  const TChartModel Model =
      BuildChartModel({Line("Plain", "0", 1, 2, 3), Line("Other_e", "4", 1, 1, 1)}, {});
  ASSERT_EQ(Model.Groups.size(), 2u);
  EXPECT_EQ(Model.Groups[0].Candidate, "Other_e");
  EXPECT_EQ(CopyLabel(Model.Groups[0].Copies[0]), "Other_e");
  EXPECT_TRUE(BuildChartModel({"no result here", ""}, {}).Groups.empty());
}

// An empty field takes its comma with it. The second field, "Intel", does not appear in the
// heading even when it is set.
TEST(ChartModel, HeadingLeavesOutWhatIsUnknown) {
  EXPECT_EQ(ChartHeading({"Dothan", "Intel", "12/22/26 03:58:04"}), "StrComp benchmark, Dothan, 12/22/26 03:58:04");
  EXPECT_EQ(ChartHeading({"", "Intel", ""}), "StrComp benchmark");
}

namespace {

// A ranking line as the ranking run writes it: ± in Latin-1.
std::string Ranked(const std::string &Entry, const char *Digit, const char *B1, const char *B2, const char *B3,
                   const char *Total, const char *Interval) {
  // The figures are passed as text, so a test can write malformed numbers that a numeric parameter
  // could not express.
  return Entry + "\t" + Digit + "\t" + B1 + "\t" + B2 + "\t" + B3 + "\t" + Total + "\t\xB1" + Interval + "%";
}

}  // namespace

// The figures add up to 76.6. Since each printed number is rounded by itself, a total of 76.7 is
// accepted, but 76.9 is too far off. Both separators and both encodings of the sign are read,
// while a missing sign, a missing percent sign or another number of decimals is refused.
TEST(ChartModel, ReadsRankingLinesWithOneDecimalAndTheirInterval) {
  const struct {
    std::string Text;
    bool Parses;
  } Cases[] = {
      {Ranked("StrComp_Vol_IA32_8_a", "0", "12.3", "24.1", "40.2", "76.6", "1.4"), true},
      {"StrComp_Vol_IA32_8_a\t0\t12,3\t24,1\t40,2\t76,6\t\xC2\xB1" "1,4%", true},  // comma, UTF-8 sign
      {Ranked("StrComp_Vol_IA32_8_a", "0", "12.3", "24.1", "40.2", "76.7", "1.4"), true},   // rounding of the total
      {Ranked("StrComp_Vol_IA32_8_a", "0", "12.3", "24.1", "40.2", "76.9", "1.4"), false},  // not the sum
      {Ranked("StrComp_Vol_IA32_8_a", "0", "12", "24.1", "40.2", "76.3", "1.4"), false},    // no decimal
      {Ranked("StrComp_Vol_IA32_8_a", "0", "12.34", "24.1", "40.2", "76.6", "1.4"), false},
      {Ranked("StrComp_Vol_IA32_8_a", "0", "-2.3", "24.1", "40.2", "62.0", "1.4"), false},
      {"StrComp_Vol_IA32_8_a\t0\t12.3\t24.1\t40.2\t76.6\t1.4%", false},  // no sign
      {"StrComp_Vol_IA32_8_a\t0\t12.3\t24.1\t40.2\t76.6\t\xB1" "1.4", false},  // no percent sign
      {"StrComp_Vol_IA32_8_a\t0\t12.3\t24.1\t40.2\t76.6", false},  // six fields
      {"StrComp_MW_IA32_1_a\t4\t20\t23\t20\t63", false},             // a benchmark line
  };
  for (const auto &Case : Cases) EXPECT_EQ(ParseRankingLine(Case.Text).has_value(), Case.Parses) << Case.Text;
  // The literal is split after \xB1 because a hex escape takes in all hex digits that follow;
  // "\xB112" would be one oversized character.
  const TRankingLine Read = *ParseRankingLine("StrComp_Vol_IA32_8_b\t4\t12,3\t24,1\t40,2\t76,6\t\xB1" "12,5%");
  EXPECT_EQ(Read.Entry, "StrComp_Vol_IA32_8_b");
  EXPECT_EQ(Read.Digit, "4");
  EXPECT_DOUBLE_EQ(Read.Figures[1], 24.1);
  EXPECT_DOUBLE_EQ(Read.Total, 76.6);
  EXPECT_DOUBLE_EQ(Read.IntervalPercent, 12.5);
}

TEST(ChartModel, ARankingBlockGivesBarsWithTheirIntervalAsWhisker) {
  const TChartModel Model = BuildChartModel(
      {Ranked("StrComp_Vol_IA32_8_c", "8", "10.0", "20.0", "20.0", "50.0", "2.0"),
       Ranked("StrComp_Vol_IA32_8_a", "0", "10.1", "20.0", "20.0", "50.1", "1.0"),
       Ranked("StrComp_RTL_IA32_1_a", "0", "300.0", "100.0", "100.0", "500.0", "10.0"),
       FailureRow("StrComp_RTL_IA32_1_b", "4")},
      {"T", "P", "", "ranking"});
  // The fourth title field replaces the word "benchmark".
  EXPECT_EQ(ChartHeading(Model.Title), "StrComp ranking, T");
  EXPECT_EQ(ChartAxisTitle(Model, TChartAxis::Linear),
            "Figure at the nominal clock: Bench1 in 1/258 s, Bench2 in 1/325 s, Bench3 in 1/255 s (lower is faster)");
  EXPECT_EQ(CandidatesOf(Model), (std::vector<std::string>{"StrComp_Vol_IA32_8", "StrComp_RTL_IA32_1"}));
  const TChartCopy &C = CopyOf(Model, "StrComp_Vol_IA32_8_c");
  EXPECT_TRUE(C.Ranked);
  EXPECT_TRUE(C.HasWhisker());
  // The interval is a percentage of the total: 2 % of 50.0 is 1, so the whisker runs from 49 to
  // 51.
  EXPECT_DOUBLE_EQ(C.WhiskerLow(), 49.0);
  EXPECT_DOUBLE_EQ(C.WhiskerHigh(), 51.0);
  EXPECT_TRUE(CopyOf(Model, "StrComp_RTL_IA32_1_b").Failed);
  // A failed copy has no total to put an interval around.
  EXPECT_FALSE(CopyOf(Model, "StrComp_RTL_IA32_1_b").HasWhisker());
  // Both limits include the whiskers: 500 plus 10 % is 550, and 50 less 2 % is 49.
  EXPECT_DOUBLE_EQ(Model.LargestTotal, 550.0);
  EXPECT_DOUBLE_EQ(Model.SmallestTotal, 49.0);
  // An interval beyond the total ends at 0; the smallest value stays above it.
  const TChartModel Wide = BuildChartModel({Ranked("StrComp_Vol_IA32_8_a", "0", "1.0", "1.0", "1.0", "3.0", "150.0")}, {});
  // 150 % of 3.0 is 4.5, so the lower end would be -1.5 and is cut to 0. That 0 must not become
  // the smallest total, since a logarithmic axis cannot show it; the total 3.0 is used instead.
  EXPECT_DOUBLE_EQ(Wide.Groups[0].Copies[0].WhiskerLow(), 0.0);
  EXPECT_DOUBLE_EQ(Wide.Groups[0].Copies[0].WhiskerHigh(), 7.5);
  EXPECT_DOUBLE_EQ(Wide.SmallestTotal, 3.0);
  EXPECT_EQ(Model.FastestCopy()->Entry, "StrComp_Vol_IA32_8_c");
  EXPECT_EQ(TotalLabel(Model, TChartAxis::Linear, C), "50.0 \u00B1" "2.0%");
  // The factor is the total divided by that of the fastest copy, 500 / 50, and the total itself
  // follows in brackets.
  EXPECT_EQ(TotalLabel(Model, TChartAxis::Relative, CopyOf(Model, "StrComp_RTL_IA32_1_a")),
            "10.00\u00D7  (500.0 \u00B1" "10.0%)");
  EXPECT_EQ(TotalLabel(Model, TChartAxis::Logarithmic, CopyOf(Model, "StrComp_RTL_IA32_1_b")), "Failed");
  // Decimals in the user's separator.
  const TCommaLocale Comma;
  EXPECT_EQ(TotalLabel(Model, TChartAxis::Relative, C), "1,00\u00D7  (50,0 \u00B1" "2,0%)");
}

TEST(ChartModel, TheAxisSwitchKeepsTheSlowestFromFlatteningTheOthersAndNamesItsUnit) {
  const TChartModel Model = BuildChartModel(
      {Line("StrComp_Vol_IA32_8_a", "0", 10, 20, 20), Line("StrComp_Vol_IA32_8_b", "4", 11, 20, 20),
       Line("StrComp_RTL_IA32_1_a", "0", 300, 100, 100)},
      {});
  // Linear: from 0, the fastest bar a tenth of the slowest.
  const TAxisRange Linear = ChartAxisRange(Model, TChartAxis::Linear);
  EXPECT_EQ(Linear.Low, 0);
  // The slowest total is 500, so 530 leaves some room beyond the longest bar.
  EXPECT_DOUBLE_EQ(Linear.High, 530);
  EXPECT_DOUBLE_EQ(AxisPosition(Model, TChartAxis::Linear, 50), 50);
  // The linear axis returns an empty list; it has no tick labels of its own.
  EXPECT_TRUE(ChartAxisTicks(Model, TChartAxis::Linear).empty());
  // Logarithmic: from 50 (the 1-2-5 step at or below 50), a decade per unit.
  const TAxisRange Log = ChartAxisRange(Model, TChartAxis::Logarithmic);
  EXPECT_DOUBLE_EQ(Log.Low, 50);
  EXPECT_DOUBLE_EQ(Log.High, 1100);
  EXPECT_DOUBLE_EQ(AxisPosition(Model, TChartAxis::Logarithmic, 50), 0);
  // A position is the decimal logarithm of the value over the low end: 500 / 50 is 10, which lies
  // at 1. The tolerance allows for rounding in the logarithm.
  EXPECT_NEAR(AxisPosition(Model, TChartAxis::Logarithmic, 500), 1.0, 1e-12);
  std::vector<std::string> Labels;
  for (const TAxisTick &Tick : ChartAxisTicks(Model, TChartAxis::Logarithmic)) Labels.push_back(Tick.Label);
  // The steps stay within the range: 1000 is below the upper end of 1100, and 2000 would be beyond
  // it.
  EXPECT_EQ(Labels, (std::vector<std::string>{"50", "100", "200", "500", "1000"}));
  // Relative: multiples of the fastest total, from 1.
  EXPECT_DOUBLE_EQ(AxisValue(Model, TChartAxis::Relative, 500), 10);
  EXPECT_DOUBLE_EQ(ChartAxisRange(Model, TChartAxis::Relative).Low, 1);
  Labels.clear();
  for (const TAxisTick &Tick : ChartAxisTicks(Model, TChartAxis::Relative)) Labels.push_back(Tick.Label);
  EXPECT_EQ(Labels, (std::vector<std::string>{"1\u00D7", "2\u00D7", "5\u00D7", "10\u00D7", "20\u00D7"}));
  // Every axis names its unit.
  EXPECT_EQ(ChartAxisTitle(Model, TChartAxis::Linear),
            "Figure: Bench1 in 1/258 s, Bench2 in 1/325 s, Bench3 in 1/255 s (lower is faster)");
  EXPECT_EQ(ChartAxisTitle(Model, TChartAxis::Logarithmic),
            "Total figure (Bench1 in 1/258 s, Bench2 in 1/325 s, Bench3 in 1/255 s), logarithmic (lower is faster)");
  // The reference named is the copy with the smallest total, 50, ahead of copy b with 51.
  EXPECT_EQ(ChartAxisTitle(Model, TChartAxis::Relative),
            "Total in \u00D7 the total of StrComp_Vol_IA32_8_a, logarithmic (lower is faster)");
  const struct { const char *Name; std::optional<TChartAxis> Axis; } Names[] = {
      {"linear", TChartAxis::Linear}, {"log", TChartAxis::Logarithmic}, {"relative", TChartAxis::Relative},
      {"Log", std::nullopt}, {"", std::nullopt}};
  // The names are matched by exact case, so "Log" gives no axis, and neither does an empty name.
  for (const auto &Case : Names) EXPECT_EQ(ChartAxisNamed(Case.Name), Case.Axis) << Case.Name;
}

// A place is one number or a rising range starting at 1 or above, and it requires the measured
// times with their unit; cycles may be absent. An older line without these fields is still read
// and has 0 for both places.
TEST(ChartModel, ReadsThePlaceFieldOfNewerRankingBlocksAndNamesTheFirstPlaceGroup) {
  const std::string Base = Ranked("StrComp_Vol_IA32_8_a", "0", "12.3", "24.1", "40.2", "76.6", "1.4");
  const struct {
    std::string Text;
    bool Parses;
    int First, Last;
  } Cases[] = {
      {Base, true, 0, 0},  // an older block: no place
      {Base + "\t1-4\t2.88/14.05/3.05 ns\t8.4/41.2/8.9 cycles", true, 1, 4},
      {Base + "\t5\t2.88/14.05/3.05 ns", true, 5, 5},  // times as measured: no cycles
      {Base + "\t0\t2.88/14.05/3.05 ns\t8.4/41.2/8.9 cycles", false, 0, 0},
      {Base + "\t4-1\t2.88/14.05/3.05 ns\t8.4/41.2/8.9 cycles", false, 0, 0},
      {Base + "\t1-x\t2.88/14.05/3.05 ns\t8.4/41.2/8.9 cycles", false, 0, 0},
      {Base + "\t1-4", false, 0, 0},                       // place without times
      {Base + "\t1-4\t2.88/14.05/3.05\t8.4 cycles", false, 0, 0},  // no unit
      {"StrComp_Vol_IA32_8_a\t0\t12.3\t24.1\t40.2\t76.6\t\xC2\xB1" "0.04%\t2\t1/2/3 ns", true, 2, 2},  // two decimals
  };
  for (const auto &Case : Cases) {
    const std::optional<TRankingLine> Line = ParseRankingLine(Case.Text);
    ASSERT_EQ(Line.has_value(), Case.Parses) << Case.Text;
    // Refused lines have no places to compare, and the optional must not be dereferenced.
    if (!Line) continue;
    EXPECT_EQ(Line->PlaceFirst, Case.First) << Case.Text;
    EXPECT_EQ(Line->PlaceLast, Case.Last) << Case.Text;
  }
  // Index 8 is the last case, the one with 0.04%; cases inserted before it would shift the index.
  EXPECT_DOUBLE_EQ(ParseRankingLine(Cases[8].Text)->IntervalPercent, 0.04);

  const std::string Times = "\t1.0/2.0/3.0 ns\t3.0/6.0/9.0 cycles";
  const TChartModel Tied = BuildChartModel(
      {Ranked("StrComp_Vol_IA32_8_c", "8", "10.0", "20.0", "20.0", "50.0", "2.0") + "\t1-3" + Times,
       Ranked("StrComp_ZEB_IA32_6_a", "0", "10.1", "20.0", "20.0", "50.1", "1.0") + "\t1-2" + Times,
       Ranked("StrComp_Vol_IA32_8_a", "0", "10.2", "20.0", "20.0", "50.2", "1.0") + "\t2-3" + Times,
       Ranked("StrComp_RTL_IA32_1_a", "0", "300.0", "100.0", "100.0", "500.0", "0.03") + "\t4" + Times},
      {"T", "P", "", "ranking"});
  // Copies whose range begins at 1 share the first place, so the one with 2-3 is left out. The
  // distance is taken between the totals: 50.1 against 50.0 is 0.2 %.
  EXPECT_EQ(Tied.FirstPlace, "Tied for first: StrComp_Vol_IA32_8_c, StrComp_ZEB_IA32_6_a (within 0.2 %)");
  EXPECT_EQ(TotalLabel(Tied, TChartAxis::Linear, CopyOf(Tied, "StrComp_Vol_IA32_8_c")), "50.0 \u00B1" "2.0%  place 1-3");
  // The interval keeps its second decimal here; with one decimal 0.03 would appear as 0.0.
  EXPECT_EQ(TotalLabel(Tied, TChartAxis::Linear, CopyOf(Tied, "StrComp_RTL_IA32_1_a")), "500.0 \u00B1" "0.03%  place 4");
  const TChartModel Alone = BuildChartModel({Ranked("StrComp_RTL_IA32_1_a", "0", "3.0", "1.0", "1.0", "5.0", "0.5") + "\t1" + Times}, {});
  // A single first place is named without a distance, since there is nothing to compare it with.
  EXPECT_EQ(Alone.FirstPlace, "First: StrComp_RTL_IA32_1_a");
  // Blocks without places name nobody.
  EXPECT_EQ(BuildChartModel({Ranked("StrComp_RTL_IA32_1_a", "0", "3.0", "1.0", "1.0", "5.0", "0.5")}, {}).FirstPlace, "");
}

TEST(ChartModel, RealRankingFilesOfBothFormsAreReadWhole) {
  for (const bool Newer : {false, true}) {
    SCOPED_TRACE(Newer ? "with places" : "before places");
    std::vector<std::string> Lines = SplitAt(Newer ? RealRankingFile() : RealOlderRankingFile(), '\n');
    // The lines are changed in place. After a split at \n a file with Windows line ends leaves \r
    // behind, which would otherwise become part of the last field.
    for (std::string &Line : Lines)
      if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    int Ranked = 0;
    // has_value counts as 0 or 1, so the sum is the number of ranking lines; other lines of the
    // file add nothing.
    for (const std::string &Line : Lines) Ranked += ParseRankingLine(Line).has_value();
    EXPECT_EQ(Ranked, 64);
    const TChartModel Model = BuildChartModel(Lines, {"T", "P", "", "ranking"});
    // Equal to the count above, so no ranking line is lost or merged with another on the way into
    // the model.
    EXPECT_EQ(Model.Entries(), 64);
    EXPECT_EQ(Model.FastestCopy()->PlaceFirst, Newer ? 1 : 0);
    // rfind from position 0 tests for a prefix. An empty prefix matches any text, which is why the
    // older form needs the separate comparison that follows.
    EXPECT_EQ(Model.FirstPlace.rfind(Newer ? "Tied for first: StrComp_Vol_IA32_7_a, " : "", 0), 0u) << Model.FirstPlace;
    if (!Newer) { EXPECT_EQ(Model.FirstPlace, ""); }
  }
}
