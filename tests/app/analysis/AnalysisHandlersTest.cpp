// The form's handlers of the report analysis: the sort, the spread boxes
// and their colours, Clean Results, the percentage box's click and Align
// Check, on the form's report pane.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/form/MainForm.h"
#include "candidates/table/AlignmentDigit.h"
#include "candidates/table/CandidateTable.h"
#include "harness/analysis/ReportFields.h"
#include "harness/analysis/SpreadAnalysis.h"
#include "support/CommaLocale.h"
#include "tests/support/FormFixture.h"

namespace {

// A benchmark line of the given entry and total.
std::string Result(const std::string &Name, const std::string &Total) { return Name + "\t0\t1\t2\t3\t" + Total; }

// Stands in for the window's services and keeps what the form hands over. A later call overwrites
// the earlier text, so a test sees the last message or copy.
class TClipboard : public TFormServices {
 public:
  void CopyToClipboard(const std::string &Text) override { Copied = Text; }
  void ShowError(const std::string &Message) override { Shown = Message; }
  std::string Copied;
  std::string Shown;
};

class SpreadAnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override { Form.SetServices(&Services); }
  // Appends to what the report already holds, so repeated calls build up one report;
  // FewerThanTwoLinesChangeNothing relies on this to grow it from no line to one.
  void Report(const std::vector<std::string> &Lines) {
    for (const std::string &Line : Lines) Form.ReportRichEdit.Lines.Append(Line);
  }
  std::vector<std::string> Lines() const { return Form.ReportRichEdit.Lines.All(); }

  TMainForm Form;
  TClipboard Services;
};

// A report and what the spread boxes must show for it. What doubles as the suffix of the generated
// test name, so it has to be unique and made of letters, digits and underscores.
struct TSpreadCase {
  const char *What;
  std::vector<std::string> Lines;
  std::string Bench1, Bench2, Percentage, Name;
  TColor Colour;
};

// GoogleTest finds this overload through the namespace of TSpreadCase, so it must stay beside the
// type; a failing case is then printed by its name.
void PrintTo(const TSpreadCase &Case, std::ostream *Out) { *Out << Case.What; }

class CalculateSpreadTest : public SpreadAnalysisTest, public ::testing::WithParamInterface<TSpreadCase> {};

// The expected percentage is the difference of the two totals over their mean: 1000 and 1100 give
// 100 / 1050, which is 9.5. The two totals are expected in report order, not by size, as the case
// with 101 before 99 shows.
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

// A and B differ in the last letter alone, which makes them copies of one candidate for the align
// spread but two separate entries for the plain spread. C belongs to another candidate.
const std::string A = "StrComp_MW_IA32_1_a";
const std::string B = "StrComp_MW_IA32_1_b";
const std::string C = "StrComp_Vol_IA32_3_a";

// The colour limits are inclusive: 101 against 99 is 2 / 100, exactly 2.0 and still green; 205
// against 195 is 10 / 200, exactly 5.0 and still yellow. The failure row takes part with its 9999:
// 8999 / 5499.5 gives 163.6. In the six-digit case the whole numbers would give 166.7, while 11000
// against 10000 gives 9.5.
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

// The first pass sees an empty report and the second one line, because the line is appended at the
// end of the loop body. Both calculations must return before they clear a box, unlike a report of
// two lines without a pair, which empties them.
TEST_F(SpreadAnalysisTest, FewerThanTwoLinesChangeNothing) {
  Form.SpreadBench1Edit.SetText("kept");
  Form.AlignSpreadBench1Edit.SetText("kept");
  Form.MaxSpreadBenchPercentageEdit.SetColor(clRed);
  for (int Count = 0; Count < 2; ++Count) {
    Form.CalculateSpread();
    Form.CalculateAlignSpread();
    EXPECT_EQ(Form.SpreadBench1Edit.Text(), "kept");
    EXPECT_EQ(Form.AlignSpreadBench1Edit.Text(), "kept");
    EXPECT_EQ(Form.MaxSpreadBenchPercentageEdit.Color(), clRed);
    Report({Result(A, "100")});
  }
}

// The copy ending in _e must stay out of the comparison: 1000 against 3000 would be 100 percent
// and would win over the 9.5 of copies a and b. The yellow set beforehand shows that this
// calculation leaves the colour of its box alone.
TEST_F(SpreadAnalysisTest, AlignSpreadComparesTheCopiesOfOneCandidate) {
  Report({Result(A, "1000"), Result(C, "5000"), Result(B, "1100"), Result("StrComp_MW_IA32_1_e", "3000")});
  Form.AlignMaxSpreadBenchPercentageEdit.SetColor(clYellow);
  Form.CalculateAlignSpread();
  EXPECT_EQ(Form.AlignSpreadBench1Edit.Text(), "1000");
  EXPECT_EQ(Form.AlignSpreadBench2Edit.Text(), "1100");
  EXPECT_EQ(Form.AlignMaxSpreadBenchPercentageEdit.Text(), "9.5");
  EXPECT_EQ(Form.AlignFunctionName1Edit.Text(), A);
  EXPECT_EQ(Form.AlignFunctionName2Edit.Text(), B);
  EXPECT_EQ(Form.AlignMaxSpreadBenchPercentageEdit.Color(), clYellow);
}

// A spread of zero does not count as a find here, yet the old name is still cleared.
// CalculateSpread differs: for two equal totals of one entry it shows 0.0 in green.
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

// Both pairs give 10 / 105, which is 9.5, so a later pair has to be strictly larger to replace the
// first. CalculateSpread goes the other way and shows the last of equal spreads.
TEST_F(SpreadAnalysisTest, AlignSpreadKeepsTheFirstOfEqualSpreads) {
  Report({Result(A, "100"), Result(B, "110"), Result(C, "100"), Result("StrComp_Vol_IA32_3_b", "110")});
  Form.CalculateAlignSpread();
  EXPECT_EQ(Form.AlignFunctionName1Edit.Text(), A);
  EXPECT_EQ(Form.AlignFunctionName2Edit.Text(), B);
}

// B and A both have the total 100 and must keep their report order, B first, although A sorts
// lower by name. The failure row carries 9999, the largest total in this report.
TEST_F(SpreadAnalysisTest, SortIsStableAndPutsFailureRowsLast) {
  Report({Result(A, "300"), A + "\t0\tFailed\t9999\t9999\t9999", Result(B, "100"), Result(C, "200"), Result(A, "100")});
  Form.SortResults();
  EXPECT_EQ(Lines(), (std::vector<std::string>{Result(B, "100"), Result(A, "100"), Result(C, "200"), Result(A, "300"),
                                               A + "\t0\tFailed\t9999\t9999\t9999"}));
}

// Position decides which line stays, not the total. With one line left per name the plain spread
// has no pair, so the handler must also empty its box and take back the red. The align spread is
// worked out anew on the cleaned lines: 100 / 150 is 66.7.
TEST_F(SpreadAnalysisTest, CleanResultsKeepsTheFirstLineOfEachName) {
  Report({Result(A, "100"), Result(B, "200"), Result(A, "150"), Result(C, "300"), Result(B, "250"), Result(A, "170")});
  Form.MaxSpreadBenchPercentageEdit.SetColor(clRed);
  Form.CleanResultsButtonClick(nullptr);
  EXPECT_EQ(Lines(), (std::vector<std::string>{Result(A, "100"), Result(B, "200"), Result(C, "300")}));
  EXPECT_EQ(Form.MaxSpreadBenchPercentageEdit.Text(), "");
  EXPECT_EQ(Form.MaxSpreadBenchPercentageEdit.Color(), clInfoBk);
  EXPECT_EQ(Form.AlignMaxSpreadBenchPercentageEdit.Text(), "66.7");  // copies a and b, 100 and 200
}

// The names differ, so the two lines form a pair for the align spread alone, where a difference of
// 0 is divided by a mean of 0. The click goes through Dispatch because the error has to arrive in
// ShowError instead of leaving the test as an exception.
TEST_F(SpreadAnalysisTest, ZeroAgainstZeroReachesTheDefaultErrorHandler) {
  Form.WireEvents();
  Report({Result(A, "0"), Result(B, "0")});
  Form.Dispatch([this] { Form.CleanResultsButton.Click(); });
  EXPECT_NE(Services.Shown.find("Invalid floating point operation"), std::string::npos) << Services.Shown;
}

// Reports with validation, deep validation and alignment lines before,
// between and after the benchmark lines: the sort ranks the benchmark
// lines and failure rows in the places they hold, every other line stays
// where it is, and the spread boxes show what the benchmark lines alone give.
struct TMixedCase {
  const char *What;
  std::vector<std::string> Lines;
  // Holds the same lines as Lines, with the unranked ones at unchanged indices.
  std::vector<std::string> Sorted;
};

void PrintTo(const TMixedCase &Case, std::ostream *Out) { *Out << Case.What; }

class MixedReportTest : public SpreadAnalysisTest, public ::testing::WithParamInterface<TMixedCase> {
 protected:
  // What the analysis leaves in the boxes, gathered so that two forms can be compared in one step.
  // One colour is enough, since the align calculation does not set that of its own box.
  struct TBoxes {
    std::vector<std::string> Texts;
    TColor Colour;
  };
  static TBoxes Boxes(const TMainForm &Form) {
    return {{Form.SpreadBench1Edit.Text(), Form.SpreadBench2Edit.Text(), Form.MaxSpreadBenchPercentageEdit.Text(),
             Form.FunctionNameEdit.Text(), Form.AlignSpreadBench1Edit.Text(), Form.AlignSpreadBench2Edit.Text(),
             Form.AlignMaxSpreadBenchPercentageEdit.Text(), Form.AlignFunctionName1Edit.Text(),
             Form.AlignFunctionName2Edit.Text()},
            Form.MaxSpreadBenchPercentageEdit.Color()};
  }
};

// These lines are put together from A, B and C at program start. Strings in one source file are
// initialised in the order of their definitions, so they must stay below those three.
const std::string Passed = A + "\t0\tPassed";
const std::string Failed = C + "\t4\tFailed";
const std::string DeepPassed = B + "\t4\tDeep Passed";
// The doubled backslash puts the four characters \x80 into the line, not the byte 128.
const std::string DeepFailed =
    C + "\t0\tDeep Failed\tWrong order\tbytes: P1 \"\\x80\" P2 \"A\" (lengths 1 and 1): expected 1, result -63";
const std::string AlignA = A + "\t0", AlignB = B + "\tC", AlignC = C + "\t8";
// Unlike the three-field Failed line above, this row has a total and is ranked with the benchmark
// lines.
const std::string FailureRowA = A + "\t0\tFailed\t9999\t9999\t9999";

// The expected boxes are not written out in the cases: a second form gets just the ranked lines
// and goes through the same calls, and both must agree. A new case therefore needs no more than
// its lines before and after the sort.
TEST_P(MixedReportTest, RanksBenchmarkLinesInTheirPlacesAndLeavesTheRest) {
  const TMixedCase &Case = GetParam();
  Report(Case.Lines);
  Form.SortResults();
  Form.CalculateSpread();
  Form.CalculateAlignSpread();
  EXPECT_EQ(Lines(), Case.Sorted);

  // The same analysis of the benchmark lines alone.
  TMainForm Pure;
  Pure.SetServices(&Services);
  for (const std::string &Line : Case.Lines)
    if (IsRankedLine(Line)) Pure.ReportRichEdit.Lines.Append(Line);
  Pure.SortResults();
  Pure.CalculateSpread();
  Pure.CalculateAlignSpread();
  EXPECT_EQ(Boxes(Form).Texts, Boxes(Pure).Texts);
  EXPECT_EQ(Boxes(Form).Colour, Boxes(Pure).Colour);

  // Clean Results keeps the first ranked line of each name and every other line.
  Form.CleanResults();
  Pure.CleanResults();
  std::vector<std::string> Ranked;
  for (const std::string &Line : Lines())
    if (IsRankedLine(Line)) Ranked.push_back(Line);
  EXPECT_EQ(Ranked, Pure.ReportRichEdit.Lines.All());
  // The comparison is with the lines before the sort, which works because neither sorting nor
  // cleaning may move, drop or merge an unranked line. The two equal Passed lines of
  // TwoValidationLinesOfOneEntry must both survive.
  std::vector<std::string> Others, OthersBefore;
  for (const std::string &Line : Lines())
    if (!IsRankedLine(Line)) Others.push_back(Line);
  for (const std::string &Line : Case.Lines)
    if (!IsRankedLine(Line)) OthersBefore.push_back(Line);
  EXPECT_EQ(Others, OthersBefore);
}

// In EveryKindEverywhere the ranked lines stand at indices 1, 3, 5, 7 and 9 with totals 900, 100,
// 9999, 150 and 120. After the sort the same indices hold 100, 120, 150, 900 and 9999, and the
// lines at the even indices have not moved.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixedReportTest,
    ::testing::Values(
        TMixedCase{"ValidationLineBefore",
                   {Passed, Result(A, "300"), Result(A, "200")},
                   {Passed, Result(A, "200"), Result(A, "300")}},
        TMixedCase{"DeepLinesBetween",
                   {Result(A, "1100"), DeepPassed, DeepFailed, Result(A, "1000")},
                   {Result(A, "1000"), DeepPassed, DeepFailed, Result(A, "1100")}},
        TMixedCase{"AlignmentLinesAfter",
                   {Result(B, "500"), Result(A, "400"), AlignA, AlignB, AlignC},
                   {Result(A, "400"), Result(B, "500"), AlignA, AlignB, AlignC}},
        TMixedCase{"EveryKindEverywhere",
                   {Failed, Result(C, "900"), AlignA, Result(A, "100"), Passed, FailureRowA, DeepFailed,
                    Result(B, "150"), AlignB, Result(A, "120"), DeepPassed},
                   {Failed, Result(A, "100"), AlignA, Result(A, "120"), Passed, Result(B, "150"), DeepFailed,
                    Result(C, "900"), AlignB, FailureRowA, DeepPassed}},
        // One benchmark line among other lines is like a report of one line.
        TMixedCase{"OneBenchmarkLine", {Passed, Result(A, "100"), AlignA}, {Passed, Result(A, "100"), AlignA}},
        // Validation lines of one entry, which once spread 0 against 0.
        TMixedCase{"TwoValidationLinesOfOneEntry",
                   {Passed, Passed, Result(B, "10"), Result(A, "20")},
                   {Passed, Passed, Result(B, "10"), Result(A, "20")}}),
    [](const ::testing::TestParamInfo<TMixedCase> &Info) { return std::string(Info.param.What); });

// WireEvents has to come first, because the test calls the box's OnClick itself. The box is
// selected as a whole and the same text reaches the clipboard service.
TEST_F(SpreadAnalysisTest, PercentageClickCopiesTheWholeText) {
  Form.WireEvents();
  Report({Result(A, "1000"), Result(A, "1100")});
  Form.CalculateSpread();
  Form.MaxSpreadBenchPercentageEdit.OnClick(&Form.MaxSpreadBenchPercentageEdit);
  EXPECT_TRUE(Form.MaxSpreadBenchPercentageEdit.AllSelected());
  EXPECT_EQ(Services.Copied, "9.5");
}

// Values with a decimal comma must be compared as numbers: 9,75 comes before 10,5, whereas a
// comparison as text would put 10,5 first. The locale object is created before the report is
// analysed and lives to the end of the test.
TEST_F(SpreadAnalysisTest, CommaLocaleReadsAndWritesCommas) {
  TCommaLocale Comma;
  Report({Result(A, "1100"), Result(A, "1000"), Result(B, "10,5"), Result(C, "9,75")});
  Form.SortResults();
  EXPECT_EQ(LineValue(Form.ReportRichEdit.Lines.Line(0)), "9,75");
  Form.CalculateSpread();
  EXPECT_EQ(Form.MaxSpreadBenchPercentageEdit.Text(), "9,5");
  EXPECT_EQ(FormatSpread(2.0), "2,0");
}

class AlignCheckTest : public ::testing::Test {
 protected:
  // Connects the buttons with the form's handlers, without which a Click in these tests would not
  // reach the check.
  void SetUp() override { WireForm(Form); }
  TMainForm Form;
};

TEST_F(AlignCheckTest, EveryEntryAddsItsAlignmentLineAndTheCopiesDiffer) {
  Form.AlignCheckEdit.SetText("old");
  Form.AlignCheckButton.Click();
  const int Entries = EntryCount;
  // Stops the test on a wrong count, since the loop below reads the report line by line up to
  // Entries.
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), Entries);
  for (int E = 0; E < Entries; ++E) {
    const std::string Digit(1, AlignmentDigitOf(CandidateTable[E].Routine));
    EXPECT_EQ(Form.ReportRichEdit.Lines.Line(E), std::string(CandidateTable[E].Name) + "\t" + Digit);
  }
  // An empty box in green means that no two copies of a candidate share an offset. The old text
  // must go even though nothing was found, and the last table entry stays selected after the pass.
  EXPECT_EQ(Form.AlignCheckEdit.Text(), "");
  EXPECT_EQ(Form.AlignCheckEdit.Color(), clGreen);
  EXPECT_EQ(Form.FunctionSelectionRadioGroup.ItemIndex(), Entries - 1);
  EXPECT_EQ(Form.SelectedRoutine, CandidateTable[Entries - 1].Routine);
}

// The name is not in the candidate table, so the clash can come from nowhere but the two earlier
// lines: the check judges the whole report, not just what it adds. Copies a and c share the digit
// 8, and the box names them without the copy letter.
TEST_F(AlignCheckTest, EarlierLinesOfTwoCopiesAtOneOffsetTurnItRed) {
  Form.ReportRichEdit.Lines.Append("StrComp_XYZ_IA32_9_a\t8\tPassed");
  Form.ReportRichEdit.Lines.Append("StrComp_XYZ_IA32_9_c\t8\tPassed");
  Form.AlignCheckButton.Click();
  EXPECT_EQ(Form.AlignCheckEdit.Text(), "StrComp_XYZ_IA32_9");
  EXPECT_EQ(Form.AlignCheckEdit.Color(), clRed);
}

// The first entry now stands in the report twice with the same digit, once from this line and once
// from the check. A copy must not clash with itself; two different copies are needed for red.
TEST_F(AlignCheckTest, EarlierResultsOfTheSameCopiesStayGreen) {
  Form.ReportRichEdit.Lines.Append(std::string(CandidateTable[0].Name) + "\t" +
                                   AlignmentDigitOf(CandidateTable[0].Routine) +
                                   "\tPassed");
  Form.AlignCheckButton.Click();
  EXPECT_EQ(Form.AlignCheckEdit.Text(), "");
  EXPECT_EQ(Form.AlignCheckEdit.Color(), clGreen);
}

}  // namespace
