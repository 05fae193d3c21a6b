/*
 * Checks the text form of profile results in both directions. ProfileLines turns a result into
 * tab-separated lines, ParseProfileLine reads one line or returns no value, and LoadProfileBlock
 * fetches a whole block from a file that AppendResultsBlock has added to. Numbers are written and
 * read with the decimal separator of the current locale. Several tests share one sample result, so
 * a change to its entries or figures alters the line counts and texts expected here.
 */
#include "runs/files/ProfileBlock.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runs/commands/RunAll.h"
#include "support/CommaLocale.h"
#include "support/ProfileResultSample.h"
#include "support/ProgramFolder.h"

TEST(ProfileBlock, LinesHoldEachPointOfEachEntryAndReadBackAsWritten) {
  const std::vector<std::string> Lines = ProfileLines(SampleProfileResult());
  // Two groups of four points, then a failed entry that takes a single line. The assertion ends
  // the test on a wrong count because the code below indexes up to Lines[8].
  ASSERT_EQ(Lines.size(), 4u + 4 + 1);
  EXPECT_EQ(Lines[0], "StrComp_Vol_IA32_8_b\t0\tdiffer\t0:0\t2.50\t6.2\t+1.5/-1.5%");
  EXPECT_EQ(Lines[3], "StrComp_Vol_IA32_8_b\t64\tequal\t0:-7\t21.00\t52.5\t+0.5/-0.5%");
  // A failed line has six fields instead of seven. The reader must recognise it before asking for
  // an interval, since a timed line with six fields is refused.
  EXPECT_EQ(Lines[8], "StrComp_Bad_1_a\t0\tFailed\t9999\t9999\t9999");

  for (const std::string &Line : Lines) {
    const std::optional<TProfileLine> Parsed = ParseProfileLine(Line);
    ASSERT_TRUE(Parsed.has_value()) << Line;
  }
  const TProfileLine Equal = *ParseProfileLine(Lines[3]);
  EXPECT_EQ(Equal.Name, "StrComp_Vol_IA32_8_b");
  EXPECT_EQ(Equal.Length, 64);
  EXPECT_EQ(Equal.Layout, TProfileLayout::Equal);
  // Alignment is a number that stands for the pair of offsets, not an offset itself: "0:-7" reads
  // as 5, while "0:1" is written for 1.
  EXPECT_EQ(Equal.Alignment, 5);
  EXPECT_DOUBLE_EQ(Equal.Ns, 21);
  EXPECT_DOUBLE_EQ(Equal.Cycles, 52.5);
  EXPECT_DOUBLE_EQ(Equal.IntervalPercent, 0.5);
  EXPECT_TRUE(ParseProfileLine(Lines[8])->Failed);

  // The user's decimal separator, both ways.
  const TCommaLocale Comma;
  // Writing and reading both happen while Comma exists: 20.12 becomes "20,12" and must come back
  // as 20.12, not stop at the comma as 20.
  const std::vector<std::string> CommaLines = ProfileLines(SampleProfileResult());
  EXPECT_EQ(CommaLines[1], "StrComp_Vol_IA32_8_b\t64\tdiffer\t0:0\t20,12\t50,3\t+0,5/-0,5%");
  EXPECT_DOUBLE_EQ(ParseProfileLine(CommaLines[1])->Ns, 20.12);
}

// The interval's two sides as written, and a line of before with one
// symmetric figure read as both.
TEST(ProfileBlock, AnIntervalKeepsItsTwoSidesAndAnOldSymmetricOneReadsAsBoth) {
  // The sides are percentages of Ns: (4.3 - 4) / 4 is 7.5 % above, and a lower bound equal to the
  // figure gives 0.0 % below.
  TPointEstimate Lopsided;
  Lopsided.Ns = 4;
  Lopsided.Lower = 4;
  Lopsided.Upper = 4.3;
  Lopsided.Cycles = 10.4;
  const TProfilePoint Point{8, TProfileLayout::Differ, 1};
  EXPECT_EQ(ProfileLineText("A", Point, Lopsided), "A\t8\tdiffer\t0:1\t4.00\t10.4\t+7.5/-0.0%");
  // 0.0008 / 4 is 0.02 % and 0.0016 / 4 is 0.04 %. With one decimal both would read 0.0, as if
  // there were no spread, so a second one is written.
  Lopsided.Lower = 3.9992;
  Lopsided.Upper = 4.0016;
  EXPECT_EQ(ProfileLineText("A", Point, Lopsided), "A\t8\tdiffer\t0:1\t4.00\t10.4\t+0.04/-0.02%");
  // AsWritten gives the values a reader of the line would get, so the percentages are the rounded
  // ones. IntervalPercent is the wider of the two sides.
  const TProfileLine Written = AsWritten("A", Point, Lopsided);
  EXPECT_DOUBLE_EQ(Written.AbovePercent, 0.04);
  EXPECT_DOUBLE_EQ(Written.BelowPercent, 0.02);
  EXPECT_DOUBLE_EQ(Written.IntervalPercent, 0.04);

  struct TCase {
    const char *Interval;
    double Above, Below;
  };
  for (const TCase &Case : {TCase{"+2.5/-0.3%", 2.5, 0.3}, TCase{"+0.0/-1.0%", 0, 1}, TCase{"\u00B12.2%", 2.2, 2.2}}) {
    const std::optional<TProfileLine> Line =
        ParseProfileLine(std::string("StrComp_Vol_IA32_8_b\t64\tdiffer\t0:0\t20.12\t50.3\t") + Case.Interval);
    ASSERT_TRUE(Line.has_value()) << Case.Interval;
    EXPECT_DOUBLE_EQ(Line->AbovePercent, Case.Above) << Case.Interval;
    EXPECT_DOUBLE_EQ(Line->BelowPercent, Case.Below) << Case.Interval;
    EXPECT_DOUBLE_EQ(Line->IntervalPercent, std::max(Case.Above, Case.Below)) << Case.Interval;
    // The headers play no part here and stay empty. The curve point must carry both sides over
    // separately, not the wider one twice.
    const std::vector<TCurvePoint> Curve = ProfileCurvePoints({"", "", {*Line}});
    EXPECT_DOUBLE_EQ(Curve.at(0).AbovePercent, Case.Above) << Case.Interval;
    EXPECT_DOUBLE_EQ(Curve.at(0).BelowPercent, Case.Below) << Case.Interval;
  }
}

TEST(ProfileBlock, LinesOfAnotherShapeAreNoProfileLines) {
  // Beyond missing fields and bad values, the interval is strict: it needs both signs, digits
  // after each and the closing percent sign. "+-1.0/-0.5%" shows why a number parser alone is not
  // enough, as it would accept -1.0 after the plus.
  for (const char *Line : {"", "StrComp_Vol_IA32_8_b\t64\tdiffer\t0:0\t20.12\t50.3",
                           "StrComp_Vol_IA32_8_b\t64\tsame\t0:0\t20.12\t50.3\t\u00B10.5%",
                           "StrComp_Vol_IA32_8_b\t64\tdiffer\t0:2\t20.12\t50.3\t\u00B10.5%",
                           "StrComp_Vol_IA32_8_b\t-4\tdiffer\t0:0\t20.12\t50.3\t\u00B10.5%",
                           "StrComp_Vol_IA32_8_b\t64\tdiffer\t0:0\tfast\t50.3\t\u00B10.5%",
                           "StrComp_Vol_IA32_8_b\t64\tdiffer\t0:0\t20.12\t50.3\t0.5%",
                           "StrComp_Vol_IA32_8_b\t64\tdiffer\t0:0\t20.12\t50.3\t+0.5%",
                           "StrComp_Vol_IA32_8_b\t64\tdiffer\t0:0\t20.12\t50.3\t+0.5/-%",
                           "StrComp_Vol_IA32_8_b\t64\tdiffer\t0:0\t20.12\t50.3\t+/-0.5%",
                           "StrComp_Vol_IA32_8_b\t64\tdiffer\t0:0\t20.12\t50.3\t0.5/-0.5%",
                           "StrComp_Vol_IA32_8_b\t64\tdiffer\t0:0\t20.12\t50.3\t+0.5/0.5%",
                           "StrComp_Vol_IA32_8_b\t64\tdiffer\t0:0\t20.12\t50.3\t+-1.0/-0.5%",
                           "StrComp_Vol_IA32_8_b\t64\tdiffer\t0:0\t20.12\t50.3\t+0.5/-0.5",
                           "StrComp_Vol_IA32_8_b\t64\tdiffer\t0:0\t20.12\t50.3\t\u00B1%",
                           "\t64\tdiffer\t0:0\t20.12\t50.3\t\u00B10.5%"})
    EXPECT_FALSE(ParseProfileLine(Line).has_value()) << Line;
}

TEST(ProfileBlock, TheLastBlockOfAFileIsReadBackAndABadLineIsNamedWithItsNumber) {
  const TProgramFolder Scratch("profile_block_test");
  const std::string File = (Scratch.Path / ProfileFileNameFor("2.7.0", "Dothan")).string();
  EXPECT_EQ(ProfileFileNameFor("2.7.0", "Dothan"), "StrComp_2.7.0_Profile_Dothan.txt");
  TProfileResult Second = SampleProfileResult();
  // Dropping the last entry, the failed one, leaves 8 lines against 9, so the counts below tell
  // the two blocks apart.
  Second.Entries.pop_back();
  AppendResultsBlock(File, ProfileKind, ProfileLines(SampleProfileResult()));
  AppendResultsBlock(File, ProfileKind, ProfileLines(Second));

  // The index counts back from the end of the file: 0 is the block appended last, 1 the one before
  // it. With two blocks in the file, 3 is out of range and must throw rather than fall back to the
  // oldest.
  const TProfileBlock Last = LoadProfileBlock(File, 0);
  EXPECT_NE(Last.Header1.find("\" profile version "), std::string::npos) << Last.Header1;
  EXPECT_EQ(Last.Header2.rfind("OS: \"", 0), 0u);
  EXPECT_EQ(Last.Lines.size(), 8u);
  EXPECT_EQ(LoadProfileBlock(File, 1).Lines.size(), 9u);
  EXPECT_THROW(LoadProfileBlock(File, 3), std::runtime_error);

  // The temporary stream closes at the end of the statement, so the text is written out before the
  // load. Its two header lines start a third block, which index 0 now selects.
  std::ofstream(File, std::ios::app) << "[01/01/27 10:00:00] Running \"x\" profile version 2.7.0 with compiler "
                                        "settings: \"\".\r\nOS: \"a\". CPU :\"b / c\".\r\nnot a line\r\n";
  try {
    LoadProfileBlock(File, 0);
    ADD_FAILURE() << "a bad line was read";
  } catch (const std::runtime_error &Error) {
    // The number counts from the start of the file, so that the user can find the line in an
    // editor; within its own block the bad line is the third.
    EXPECT_NE(std::string(Error.what()).find("line 26 is no profile line: not a line"), std::string::npos)
        << Error.what();
  }
  EXPECT_THROW(LoadProfileBlock((Scratch.Path / "missing.txt").string(), 0), std::runtime_error);
}
