/*
 * Feeds tab-separated report lines to the chart model and checks what comes out: which lines
 * parse, how copies are gathered under a candidate, how groups are ordered and which totals are
 * kept. The first test calls the line parsers directly. The grouping tests hand a whole report to
 * BuildChartModel and look into the result through the helpers below, and the last test formats a
 * heading. The tests share no state, so they can run in any order.
 */
#include "harness/analysis/ChartModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The total is computed from the three figures, so the row passes the parser's sum check as long
// as the sum fits in 32 bits. Line("Plain", "0", 1, 2, 3) gives the fields Plain, 0, 1, 2, 3, 6.
std::string Line(const std::string &Entry, const char *Digit, unsigned B1, unsigned B2, unsigned B3) {
  return Entry + "\t" + Digit + "\t" + std::to_string(B1) + "\t" + std::to_string(B2) + "\t" + std::to_string(B3) +
         "\t" + std::to_string(B1 + B2 + B3);
}

// All three 9999 fields are needed: the case table below shows a row ending in 999 being refused.
std::string FailureRow(const std::string &Entry, const char *Digit) {
  return Entry + "\t" + Digit + "\tFailed\t9999\t9999\t9999";
}

// Keeps the model's group order, so a comparison with a list checks the sorting as well as the
// names.
std::vector<std::string> CandidatesOf(const TChartModel &Model) {
  std::vector<std::string> Names;
  for (const TChartGroup &Group : Model.Groups) Names.push_back(Group.Candidate);
  return Names;
}

// The reference points into Model, which must outlive it.
const TChartCopy &CopyOf(const TChartModel &Model, const std::string &Entry) {
  for (const TChartGroup &Group : Model.Groups)
    for (const TChartCopy &Copy : Group.Copies)
      if (Copy.Entry == Entry) return Copy;
  // A missing entry ends the calling test with the name in the message.
  throw std::runtime_error("no copy " + Entry);
}

}  // namespace

// The wrapped case needs a sum wider than 32 bits: 4294967295 + 4294967295 + 1 is 8589934591,
// which modulo 2^32 is 4294967295 again, the very total the line states.
TEST(ChartModel, ReadsBenchmarkLinesAndFailureRowsOnly) {
  struct {
    const char *Text;
    bool Parses;
    // Compared only when the line parses.
    bool Failed;
    // A line the report may hold but the chart does not use. Both Parses and Other are false for
    // text that is neither kind.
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
  EXPECT_TRUE(ParseBenchmarkLine(Longest + "\t4\t1\t2\t3\t6"));
  // The limit is inclusive, and both functions refuse a name one character longer.
  EXPECT_FALSE(ParseBenchmarkLine(TooLong + "\t4\t1\t2\t3\t6"));
  EXPECT_TRUE(IsOtherReportLine(Longest + "\t4\tPassed"));
  EXPECT_FALSE(IsOtherReportLine(TooLong + "\t4\tPassed"));
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Text);
    const std::optional<TBenchmarkLine> Parsed = ParseBenchmarkLine(Case.Text);
    // A mismatch here ends the test, so the cases after it are not tried.
    ASSERT_EQ(Parsed.has_value(), Case.Parses);
    if (Parsed) {
      EXPECT_EQ(Parsed->Failed, Case.Failed);
    }
    EXPECT_EQ(IsOtherReportLine(Case.Text), Case.Other);
  }
  // Three different figures, so that two of them swapped would show.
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
  // The fastest totals are 30 for MW, 63 for Vol and 840 for RTL, which gives the group order
  // expected next.
  const TChartModel Model = BuildChartModel(Lines, {"Dothan", "Intel Pentium M", ""});
  EXPECT_EQ(CandidatesOf(Model),
            (std::vector<std::string>{"StrComp_MW_IA32_1", "StrComp_Vol_IA32_8", "StrComp_RTL_IA32_1"}));
  // Group 1 is Vol, whose copies were reported as b, a, d, c. Checking the digits too shows that
  // each copy's data moved along with its letter.
  std::string Letters, Digits;
  for (const TChartCopy &Copy : Model.Groups[1].Copies) {
    Letters += Copy.Letter;
    Digits += Copy.Digit;
  }
  EXPECT_EQ(Letters, "abcd");
  EXPECT_EQ(Digits, "048C");
  EXPECT_EQ(Model.Groups[0].Copies.size(), 2u);
  EXPECT_EQ(*Model.Groups[0].Fastest(), 30u);
  // Nine lines went in; the validation line adds no entry.
  EXPECT_EQ(Model.Entries(), 8);
  // 411 + 139 + 313, the slower of the two RTL copies.
  EXPECT_EQ(Model.LargestTotal, 863u);
  const TChartCopy &B = CopyOf(Model, "StrComp_Vol_IA32_8_b");
  EXPECT_EQ(B.Figures[0] + B.Figures[1] + B.Figures[2], 63u);
  EXPECT_EQ(B.Total, 63u);
  // With a single line the slowest total equals the fastest.
  EXPECT_EQ(B.SlowestTotal, 63u);
  EXPECT_EQ(CopyLabel(B), "b  4");
}

// All totals are 3 and the names are not in alphabetical order, so neither an unstable sort nor a
// tie-break by name would do.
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
  // Fastest totals 1500 and 6000 come first, then the two groups without one, in report order.
  EXPECT_EQ(CandidatesOf(Model), (std::vector<std::string>{"StrComp_MW_IA32_1", "StrComp_RTL_IA32_1",
                                                           "StrComp_BNT_IA32_2", "StrComp_ZEB_IA32_1"}));
  // The failed copy b no longer counts: the group's fastest is copy a.
  EXPECT_TRUE(CopyOf(Model, "StrComp_MW_IA32_1_b").Failed);
  // The 300 read before the failure row is dropped.
  EXPECT_EQ(CopyOf(Model, "StrComp_MW_IA32_1_b").Total, 0u);
  EXPECT_EQ(*Model.Groups[0].Fastest(), 1500u);
  EXPECT_FALSE(Model.Groups[2].Fastest().has_value());
  EXPECT_EQ(CopyOf(Model, "StrComp_BNT_IA32_2_b").Digit, "4");
  // 9999 of a failure row is no figure.
  EXPECT_EQ(Model.LargestTotal, 6000u);
}

// The three lines of copy a total 90, 63 and 121, with the fastest in the middle.
TEST(ChartModel, SeveralLinesOfAnEntryShowTheFastestWithAWhiskerToTheSlowest) {
  const TChartModel Model = BuildChartModel(
      {Line("StrComp_Vol_IA32_7_a", "0", 30, 30, 30), Line("StrComp_Vol_IA32_7_a", "0", 20, 21, 22),
       Line("StrComp_Vol_IA32_7_a", "0", 40, 40, 41), Line("StrComp_Vol_IA32_7_b", "4", 25, 25, 25)},
      {});
  ASSERT_EQ(Model.Groups.size(), 1u);
  const TChartCopy &A = CopyOf(Model, "StrComp_Vol_IA32_7_a");
  EXPECT_EQ(A.Lines, 3);
  EXPECT_EQ(A.Figures[0], 20u);
  EXPECT_EQ(A.Figures[1], 21u);
  EXPECT_EQ(A.Figures[2], 22u);
  EXPECT_EQ(A.Total, 63u);
  EXPECT_EQ(A.SlowestTotal, 121u);
  EXPECT_EQ(CopyOf(Model, "StrComp_Vol_IA32_7_b").SlowestTotal, 75u);
  // The slowest totals count here: the fastest ones alone would give 75.
  EXPECT_EQ(Model.LargestTotal, 121u);
}

// Other_e ends like a copy name, yet its whole name stays the candidate. Its total of 3 puts it
// before Plain with 6.
TEST(ChartModel, NamesWithoutACopyLetterStandAlone) {
  const TChartModel Model =
      BuildChartModel({Line("Plain", "0", 1, 2, 3), Line("Other_e", "4", 1, 1, 1)}, {});
  ASSERT_EQ(Model.Groups.size(), 2u);
  EXPECT_EQ(Model.Groups[0].Candidate, "Other_e");
  EXPECT_EQ(CopyLabel(Model.Groups[0].Copies[0]), "Other_e");
  // Lines that do not parse are passed over, and an empty model is a valid result.
  EXPECT_TRUE(BuildChartModel({"no result here", ""}, {}).Groups.empty());
}

// An empty field goes together with its comma. The middle field is not shown even when it is
// given.
TEST(ChartModel, HeadingLeavesOutWhatIsUnknown) {
  EXPECT_EQ(ChartHeading({"Dothan", "Intel", "12/22/26 03:58:04"}), "StrComp benchmark, Dothan, 12/22/26 03:58:04");
  EXPECT_EQ(ChartHeading({"", "Intel", ""}), "StrComp benchmark");
}
