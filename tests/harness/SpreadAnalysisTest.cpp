/*
 * Checks how benchmark report lines are cut into name and value, how two totals become a
 * percentage spread, and how the form shows, sorts and cleans such lines. The free functions are
 * called directly, while the form tests append tab-separated lines to the report, run a handler
 * and read back the edits, the colour or the lines. The handlers read whatever the report holds at
 * that moment, so it has to be filled first. A recording services object keeps copied text and
 * error messages, which lets a test follow a click or an error to its end.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness/form/MainForm.h"
#include "harness/analysis/ReportFields.h"
#include "harness/analysis/SpreadAnalysis.h"
#include "support/CommaLocale.h"

namespace {

// A benchmark line of the given entry and total.
std::string Result(const std::string &Name, const std::string &Total) { return Name + "\t0\t1\t2\t3\t" + Total; }

class TClipboard : public TFormServices {
 public:
  void CopyToClipboard(const std::string &Text) override { Copied = Text; }
  void ShowError(const std::string &Message) override { Shown = Message; }
  std::string Copied;
  std::string Shown;
};

// Google Test builds a new fixture for each test, so report lines, edit texts and colours do not
// carry over from one test to the next.
class SpreadAnalysisTest : public ::testing::Test {
 protected:
  // The form is given the address of Services, not a copy, so what a handler copies or shows can
  // be read from the fixture afterwards.
  void SetUp() override { Form.SetServices(&Services); }
  // Appends to what is already there; a second call in one test extends the report.
  void Report(const std::vector<std::string> &Lines) {
    for (const std::string &Line : Lines) Form.ReportRichEdit.Lines.Append(Line);
  }
  std::vector<std::string> Lines() const { return Form.ReportRichEdit.Lines.All(); }

  TMainForm Form;
  TClipboard Services;
};

TEST(ReportFields, CharPosIsOneBasedAndZeroWhenAbsent) {
  EXPECT_EQ(CharPos('a', "abc"), 1);
  // With several matches the first position counts: the c at 3, not the one at 4.
  EXPECT_EQ(CharPos('c', "abcc"), 3);
  EXPECT_EQ(CharPos('x', "abc"), 0);
  EXPECT_EQ(CharPos('\t', ""), 0);
}

// The name ends before the first tab and the value starts after the last one, here "6". The base
// name drops the copy letter with its underscore. A line without a tab has an empty name.
TEST(ReportFields, NameValueAndBaseNameAreCutAtTheTabs) {
  const std::string Line = "StrComp_MW_IA32_1_a\t4\t1\t2\t3\t6";
  EXPECT_EQ(LineName(Line), "StrComp_MW_IA32_1_a");
  EXPECT_EQ(LineValue(Line), "6");
  EXPECT_EQ(BaseName(LineName(Line)), "StrComp_MW_IA32_1");
  EXPECT_EQ(LineName("no tab"), "");
}

TEST(Spread, IsTheDifferenceInPercentOfTheMean) {
  // The difference is 100 and the mean 1050, so 100 / 1050 gives 9.5238 percent.
  EXPECT_NEAR(Spread(1000, 1100), 9.5238, 1e-4);
  EXPECT_DOUBLE_EQ(Spread(101, 99), 2.0);
  EXPECT_DOUBLE_EQ(Spread(205, 195), 5.0);
  EXPECT_DOUBLE_EQ(Spread(7, 7), 0.0);
}

// Both calls divide by a mean of zero but raise different errors: 0 / 0 is invalid, whereas 5 and
// -5 give 10 / 0, a division by zero.
TEST(Spread, ZeroAgainstZeroIsAnInvalidOperation) {
  try {
    Spread(0, 0);
    FAIL() << "no error";
  } catch (const EInvalidOp &Error) {
    EXPECT_STREQ(Error.what(), "Invalid floating point operation");
  }
  EXPECT_THROW(Spread(5, -5), EZeroDivide);
}

TEST(Spread, IsFormattedWithOneDecimalAndAtMostNineDigits) {
  EXPECT_EQ(FormatSpread(9.5238), "9.5");
  EXPECT_EQ(FormatSpread(0), "0.0");
  EXPECT_EQ(FormatSpread(163.6363), "163.6");
  EXPECT_EQ(FormatSpread(12345678.44), "12345678.4");
  // One decimal would need ten digits here, so nine significant digits are kept and the exponent
  // form appears. 12345678.4 has exactly nine and is still written out.
  EXPECT_EQ(FormatSpread(123456789.4), "1.23456789e+08");
}

struct TSpreadCase {
  const char *What;
  std::vector<std::string> Lines;
  std::string Bench1, Bench2, Percentage, Name;
  TColor Colour;
};

// Google Test finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const TSpreadCase &Case, std::ostream *Out) { *Out << Case.What; }

// The fixture already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CalculateSpreadTest : public SpreadAnalysisTest, public ::testing::WithParamInterface<TSpreadCase> {};

TEST_P(CalculateSpreadTest, ShowsTheLargestSpreadOfOneEntry) {
  const TSpreadCase &Case = GetParam();
  Report(Case.Lines);
  Form.CalculateSpread();
  EXPECT_EQ(Form.SpreadBench1Edit.Text(), Case.Bench1);
  EXPECT_EQ(Form.SpreadBench2Edit.Text(), Case.Bench2);
  EXPECT_EQ(Form.MaxSpreadBenchPercentageEdit.Text(), Case.Percentage);
  EXPECT_EQ(Form.FunctionNameEdit.Text(), Case.Name);
  EXPECT_EQ(Form.MaxSpreadBenchPercentageEdit.Color(), Case.Colour);
}

// A and B are two copies of one candidate, C belongs to another. CalculateSpread pairs lines of
// the same full name, CalculateAlignSpread pairs different copies of one candidate.
const std::string A = "StrComp_MW_IA32_1_a";
const std::string B = "StrComp_MW_IA32_1_b";
const std::string C = "StrComp_Vol_IA32_3_a";

// The colour limits are inclusive: 2.0 is still green and 5.0 still yellow, while 9.5 is red. A
// failure row takes part with its last field, so 1000 against 9999 gives 8999 / 5499.5, or 163.6.
// The case names become test names and may therefore hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateSpreadTest,
    ::testing::Values(
        TSpreadCase{"ElevenHundredAgainstThousandIsRed",
                    {Result(A, "1000"), Result(A, "1100")},
                    "1000",
                    "1100",
                    "9.5",
                    A,
                    clRed},
        TSpreadCase{
            "ExactlyTwoIsGreen", {Result(A, "101"), Result(B, "100"), Result(A, "99")}, "101", "99", "2.0", A, clGreen},
        TSpreadCase{"ExactlyFiveIsYellow", {Result(A, "205"), Result(A, "195")}, "205", "195", "5.0", A, clYellow},
        TSpreadCase{"EqualTotalsAreZeroGreen", {Result(A, "500"), Result(A, "500")}, "500", "500", "0.0", A, clGreen},
        TSpreadCase{"TotalAgainstFailureRow",
                    {Result(A, "1000"), A + "\t0\tFailed\t9999\t9999\t9999"},
                    "1000",
                    "9999",
                    "163.6",
                    A,
                    clRed},
        // A six-digit total counts by its first five digits.
        TSpreadCase{"SixDigitTotalByFirstFiveDigits",
                    {Result(A, "110000"), Result(A, "10000")},
                    "11000",
                    "10000",
                    "9.5",
                    A,
                    clRed},
        // Of equal spreads the last pair is shown.
        TSpreadCase{"LastOfEqualSpreadsIsShown",
                    {Result(A, "100"), Result(A, "100"), Result(C, "300"), Result(C, "300")},
                    "300",
                    "300",
                    "0.0",
                    C,
                    clGreen},
        // No two lines of one entry.
        TSpreadCase{"NoPairLeavesEditsEmpty", {Result(A, "100"), Result(B, "120")}, "", "", "", "", clInfoBk}),
    [](const ::testing::TestParamInfo<TSpreadCase> &Info) { return std::string(Info.param.What); });

TEST_F(SpreadAnalysisTest, FewerThanTwoLinesChangeNothing) {
  Form.SpreadBench1Edit.SetText("kept");
  Form.AlignSpreadBench1Edit.SetText("kept");
  Form.MaxSpreadBenchPercentageEdit.SetColor(clRed);
  // The first pass runs with an empty report and the second with one line. Both calculations must
  // return before they clear an edit or set a colour.
  for (int Count = 0; Count < 2; ++Count) {
    Form.CalculateSpread();
    Form.CalculateAlignSpread();
    EXPECT_EQ(Form.SpreadBench1Edit.Text(), "kept");
    EXPECT_EQ(Form.AlignSpreadBench1Edit.Text(), "kept");
    EXPECT_EQ(Form.MaxSpreadBenchPercentageEdit.Color(), clRed);
    Report({Result(A, "100")});
  }
}

TEST_F(SpreadAnalysisTest, AlignSpreadComparesTheCopiesOfOneCandidate) {
  // C has another base name, and the line ending in _e is not taken as a copy of A. If it were,
  // 1000 against 3000 would win with 100.0.
  Report({Result(A, "1000"), Result(C, "5000"), Result(B, "1100"), Result("StrComp_MW_IA32_1_e", "3000")});
  Form.AlignMaxSpreadBenchPercentageEdit.SetColor(clYellow);
  Form.CalculateAlignSpread();
  EXPECT_EQ(Form.AlignSpreadBench1Edit.Text(), "1000");
  EXPECT_EQ(Form.AlignSpreadBench2Edit.Text(), "1100");
  EXPECT_EQ(Form.AlignMaxSpreadBenchPercentageEdit.Text(), "9.5");
  EXPECT_EQ(Form.AlignFunctionName1Edit.Text(), A);
  EXPECT_EQ(Form.AlignFunctionName2Edit.Text(), B);
  // A spread of 9.5 would be red in CalculateSpread, but the align calculation leaves the colour
  // as it was set.
  EXPECT_EQ(Form.AlignMaxSpreadBenchPercentageEdit.Color(), clYellow);
}

// A pair has to differ to be shown here, unlike in CalculateSpread, where equal totals give 0.0.
// The old text still goes, so the edits are cleared before the search.
TEST_F(SpreadAnalysisTest, AlignSpreadOfEqualTotalsLeavesTheEditsEmpty) {
  Report({Result(A, "700"), Result(B, "700")});
  Form.AlignFunctionName1Edit.SetText("old");
  Form.CalculateAlignSpread();
  EXPECT_EQ(Form.AlignFunctionName1Edit.Text(), "");
  EXPECT_EQ(Form.AlignMaxSpreadBenchPercentageEdit.Text(), "");
  // CalculateSpread finds nothing either: the names differ.
  Form.CalculateSpread();
  EXPECT_EQ(Form.MaxSpreadBenchPercentageEdit.Text(), "");
}

// Both candidates have 100 against 110. A later pair must be strictly larger to replace the first,
// the opposite of CalculateSpread, where the last of equal spreads is shown.
TEST_F(SpreadAnalysisTest, AlignSpreadKeepsTheFirstOfEqualSpreads) {
  Report({Result(A, "100"), Result(B, "110"), Result(C, "100"), Result("StrComp_Vol_IA32_3_b", "110")});
  Form.CalculateAlignSpread();
  EXPECT_EQ(Form.AlignFunctionName1Edit.Text(), A);
  EXPECT_EQ(Form.AlignFunctionName2Edit.Text(), B);
}

TEST_F(SpreadAnalysisTest, SortIsStableAndPutsFailureRowsLast) {
  // B precedes A at the equal total of 100 and must stay ahead. The failure row goes last through
  // its final field, 9999, which exceeds the other totals.
  Report({Result(A, "300"), A + "\t0\tFailed\t9999\t9999\t9999", Result(B, "100"), Result(C, "200"), Result(A, "100")});
  Form.SortResults();
  EXPECT_EQ(Lines(), (std::vector<std::string>{Result(B, "100"), Result(A, "100"), Result(C, "200"), Result(A, "300"),
                                               A + "\t0\tFailed\t9999\t9999\t9999"}));
}

// Sorting works on the report itself: 300 and 200 have already changed places when "Passed" raises
// the error. That exchange stays, and the 100 behind the bad line is not reached.
TEST_F(SpreadAnalysisTest, SortStopsAtAValueThatDoesNotConvert) {
  Report({Result(A, "300"), Result(B, "200"), C + "\t0\tPassed", Result(C, "100")});
  EXPECT_THROW(Form.SortResults(), std::runtime_error);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{Result(B, "200"), Result(A, "300"), C + "\t0\tPassed", Result(C, "100")}));
}

TEST_F(SpreadAnalysisTest, CleanResultsKeepsTheFirstLineOfEachName) {
  Report({Result(A, "100"), Result(B, "200"), Result(A, "150"), Result(C, "300"), Result(B, "250"), Result(A, "170")});
  Form.MaxSpreadBenchPercentageEdit.SetColor(clRed);
  // Both spreads are calculated again after the removal. No name occurs twice any more, so the
  // first percentage is emptied and its red colour reset.
  Form.CleanResultsButtonClick(nullptr);
  EXPECT_EQ(Lines(), (std::vector<std::string>{Result(A, "100"), Result(B, "200"), Result(C, "300")}));
  EXPECT_EQ(Form.MaxSpreadBenchPercentageEdit.Text(), "");
  EXPECT_EQ(Form.MaxSpreadBenchPercentageEdit.Color(), clInfoBk);
  EXPECT_EQ(Form.AlignMaxSpreadBenchPercentageEdit.Text(), "66.7");  // copies a and b, 100 and 200
}

TEST_F(SpreadAnalysisTest, ZeroAgainstZeroReachesTheDefaultErrorHandler) {
  Form.WireEvents();
  // The names differ, so the pair is met in the align calculation. There "Passed" counts as zero
  // on both sides, and 0 / 0 raises the error that Dispatch hands to ShowError.
  Report({A + "\t0\tPassed", B + "\t4\tPassed"});
  Form.Dispatch([this] { Form.CleanResultsButton.Click(); });
  EXPECT_NE(Services.Shown.find("Invalid floating point operation"), std::string::npos) << Services.Shown;
}

TEST_F(SpreadAnalysisTest, PercentageClickCopiesTheWholeText) {
  // The click handler called below is attached here; without this step OnClick would have no
  // target.
  Form.WireEvents();
  Report({Result(A, "1000"), Result(A, "1100")});
  Form.CalculateSpread();
  Form.MaxSpreadBenchPercentageEdit.OnClick(&Form.MaxSpreadBenchPercentageEdit);
  EXPECT_TRUE(Form.MaxSpreadBenchPercentageEdit.AllSelected());
  EXPECT_EQ(Services.Copied, "9.5");
}

TEST_F(SpreadAnalysisTest, CommaLocaleReadsAndWritesCommas) {
  // The comma separator holds as long as this object lives, which is to the end of the test.
  TCommaLocale Comma;
  Report({Result(A, "1100"), Result(A, "1000"), Result(B, "10,5"), Result(C, "9,75")});
  Form.SortResults();
  // As text "10,5" would sort before "9,75"; the order shows that the values are compared as
  // numbers.
  EXPECT_EQ(LineValue(Form.ReportRichEdit.Lines.Line(0)), "9,75");
  Form.CalculateSpread();
  EXPECT_EQ(Form.MaxSpreadBenchPercentageEdit.Text(), "9,5");
  EXPECT_EQ(FormatSpread(2.0), "2,0");
}

}  // namespace
