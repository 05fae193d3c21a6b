// The spread analysis on report lines alone: the fields of a line, the
// spread of two totals and its text, and the sort, the spreads and Clean
// Results as functions of the lines. The form's handlers over them are
// tested in tests/app/analysis/.
#include "harness/analysis/SpreadAnalysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/analysis/ReportFields.h"

namespace {

// A benchmark line of the given entry and total.
std::string Result(const std::string &Name, const std::string &Total) { return Name + "\t0\t1\t2\t3\t" + Total; }

// A and B share the base name StrComp_MW_IA32_1 and differ only in the final letter, so the align
// spread compares them with each other.
const std::string A = "StrComp_MW_IA32_1_a";
const std::string B = "StrComp_MW_IA32_1_b";
const std::string C = "StrComp_Vol_IA32_3_a";

// Zero can mean "absent" only because positions start at 1. With a repeated character the first
// one counts: "abcc" gives 3 for 'c', not 4.
TEST(ReportFields, CharPosIsOneBasedAndZeroWhenAbsent) {
  EXPECT_EQ(CharPos('a', "abc"), 1);
  EXPECT_EQ(CharPos('c', "abcc"), 3);
  EXPECT_EQ(CharPos('x', "abc"), 0);
  EXPECT_EQ(CharPos('\t', ""), 0);
}

// The value is the last field, 6 here, and the base name drops the final underscore and letter. A
// line without a tab yields an empty name, not the whole line.
TEST(ReportFields, NameValueAndBaseNameAreCutAtTheTabs) {
  const std::string Line = "StrComp_MW_IA32_1_a\t4\t1\t2\t3\t6";
  EXPECT_EQ(LineName(Line), "StrComp_MW_IA32_1_a");
  EXPECT_EQ(LineValue(Line), "6");
  EXPECT_EQ(BaseName(LineName(Line)), "StrComp_MW_IA32_1");
  EXPECT_EQ(LineName("no tab"), "");
}

// The difference is taken without its sign, so either argument may be the larger: 1000 and 1100
// differ by 100 around a mean of 1050, which is 9.5238 percent.
TEST(Spread, IsTheDifferenceInPercentOfTheMean) {
  EXPECT_NEAR(Spread(1000, 1100), 9.5238, 1e-4);
  EXPECT_DOUBLE_EQ(Spread(101, 99), 2.0);
  EXPECT_DOUBLE_EQ(Spread(205, 195), 5.0);
  EXPECT_DOUBLE_EQ(Spread(7, 7), 0.0);
}

// Both pairs have a mean of zero, but 0 over 0 is an invalid operation, while 5 and -5 leave a
// nonzero difference over zero and raise the other error type.
TEST(Spread, ZeroAgainstZeroIsAnInvalidOperation) {
  try {
    Spread(0, 0);
    FAIL() << "no error";
  } catch (const EInvalidOp &Error) {
    EXPECT_STREQ(Error.what(), "Invalid floating point operation");
  }
  EXPECT_THROW(Spread(5, -5), EZeroDivide);
}

// 12345678.4 uses up the nine digits, eight before the point and one after. A ninth digit before
// the point leaves no room for the decimal, so the text changes to exponent form.
TEST(Spread, IsFormattedWithOneDecimalAndAtMostNineDigits) {
  EXPECT_EQ(FormatSpread(9.5238), "9.5");
  EXPECT_EQ(FormatSpread(0), "0.0");
  EXPECT_EQ(FormatSpread(163.6363), "163.6");
  EXPECT_EQ(FormatSpread(12345678.44), "12345678.4");
  EXPECT_EQ(FormatSpread(123456789.4), "1.23456789e+08");
}

// The functions under the form's handlers, on lines alone: what they return
// and when they fill the boxes.
TEST(SpreadFunctions, SayWhetherTheyChangedOrFoundSomethingAndFillTheBoxesOnlyThen) {
  const std::string Other = "StrComp_RTL_IA32_1_a\t0\tPassed";
  std::vector<std::string> Lines = {Result(A, "300"), Other, Result(B, "100"), Result(A, "100")};
  EXPECT_TRUE(SortResults(Lines));
  // Only ranked lines move, by ascending total; Other keeps its index 1. B and A tie at 100 and
  // stay in their input order.
  EXPECT_EQ(Lines, (std::vector<std::string>{Result(B, "100"), Other, Result(A, "100"), Result(A, "300")}));
  EXPECT_FALSE(SortResults(Lines));

  TSpreadBoxes Boxes;
  Boxes.Bench1 = "kept";
  // One benchmark line has no partner to compare with, so both functions return false and must
  // leave earlier box contents alone.
  EXPECT_FALSE(CalculateSpread({Result(A, "100"), Other}, Boxes));
  EXPECT_FALSE(CalculateAlignSpread({Result(A, "100"), Other}, Boxes));
  EXPECT_EQ(Boxes.Bench1, "kept");
  // The two A lines give 200 over a mean of 200, hence 100.0. Both totals belong to one name, so
  // Name2 is empty.
  EXPECT_TRUE(CalculateSpread(Lines, Boxes));
  EXPECT_EQ(Boxes.Bench1, "100");
  EXPECT_EQ(Boxes.Bench2, "300");
  EXPECT_EQ(Boxes.MaxSpread, "100.0");
  EXPECT_EQ(Boxes.Name1, A);
  EXPECT_EQ(Boxes.Name2, "");
  EXPECT_EQ(Boxes.Level, TSpreadLevel::High);
  TSpreadBoxes Align;
  EXPECT_TRUE(CalculateAlignSpread(Lines, Align));
  EXPECT_EQ(Align.MaxSpread, "100.0");
  EXPECT_EQ(Align.Name1 + " " + Align.Name2, B + " " + A);

  // Of the two A lines the one with the lower total stays; the second call finds no duplicate left
  // and reports no change.
  EXPECT_TRUE(CleanResults(Lines));
  EXPECT_EQ(Lines, (std::vector<std::string>{Result(B, "100"), Other, Result(A, "100")}));
  EXPECT_FALSE(CleanResults(Lines));
}

// Each ranked row has a name and exactly six fields, but six fields alone are not enough: the row
// with Passed as its third field is rejected.
TEST(ReportFields, RankedLinesAreBenchmarkLinesAndFailureRows) {
  struct TRankCase {
    std::string Line;
    bool Ranked;
  } const Cases[] = {
      {A + "\t0\t1\t2\t3\t6", true},
      {A + "\tC\tFailed\t9999\t9999\t9999", true},
      {A + "\t0\tPassed", false},
      {A + "\t0\tFailed", false},
      {A + "\t0\tDeep Passed", false},
      {A + "\t4\tDeep Failed\tWrong order\tpage end: P1 \"\" P2 \"a\" (lengths 0 and 1)", false},
      {A + "\tC", false},
      {A + "\t0\t1\t2\t3", false},
      {A + "\t0\t1\t2\t3\t6\t7", false},
      {"\t0\t1\t2\t3\t6", false},
      {A + "\t0\tPassed\t1\t2\t3", false},
      {"no tab", false},
  };
  for (const TRankCase &Case : Cases) EXPECT_EQ(IsRankedLine(Case.Line), Case.Ranked) << Case.Line;
}

}  // namespace
