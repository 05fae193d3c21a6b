/*
 * Checks how a profile run is set up and reported: which entries a list of names yields, which
 * settings follow from them, and the text of the summary and progress lines. The summaries come
 * from a sample result and from one built by hand. The last test also sends its result through the
 * lines of the results file and back into chart curves, so summary and chart must name the same
 * winners.
 */
#include "runs/commands/ProfileCommand.h"

#include <gtest/gtest.h>

#include "candidates/yardstick/Yardstick.h"
#include "runs/files/ProfileBlock.h"
#include "support/ProfileResultSample.h"

TEST(ProfileCommand, TheEntriesAreTheNamedCandidatesCopiesAndTheYardstickLast) {
  // No names means all candidates. With true the strcmp thunk goes last, so 65 entries are 64
  // others and the thunk.
  const std::vector<TCandidateEntry> All = ProfileEntryList({}, true);
  ASSERT_EQ(All.size(), 65u);
  EXPECT_EQ(All.back().Routine, LibraryStrcmpThunk);
  const std::vector<TCandidateEntry> Two = ProfileEntryList({"StrComp_ZEB_IA32_6", "StrComp_Vol_IA32_8"}, false);
  // Two names of four copies each, _a to _d, give eight entries. ZEB is named first but Vol leads
  // the list, so the order is not that of the names passed in.
  ASSERT_EQ(Two.size(), 8u);
  EXPECT_STREQ(Two[0].Name, "StrComp_Vol_IA32_8_a");
  EXPECT_STREQ(Two[7].Name, "StrComp_ZEB_IA32_6_d");
  EXPECT_THROW(ProfileEntryList({"StrComp_Vol_IA32_9"}, true), std::invalid_argument);

  EXPECT_TRUE(ProfileSettingsFor(30, false, All).MeasureThunk);
  EXPECT_FALSE(ProfileSettingsFor(30, true, Two).MeasureThunk);
  EXPECT_FALSE(ProfileSettingsFor(30, true, Two).BestCopyOnly);
  EXPECT_EQ(ProfileSettingsFor(30, true, Two).BudgetSeconds, 30);
}

TEST(ProfileCommand, TheSummarySaysWhereEachWinsPerLayoutAndAlignmentAndWhatTheThunkCosts) {
  const std::vector<std::string> Lines = ProfileSummaryLines(SampleProfileResult());
  ASSERT_EQ(Lines.size(), 6u);
  EXPECT_EQ(Lines[0], "Where each wins (cost per call, within the 95 % intervals; 100 rounds in 60 s):");
  EXPECT_EQ(Lines[1], "  differ 0:0    0: StrComp_Vol_IA32_8; 64\u20134096: libc_strcmp");
  EXPECT_EQ(Lines[2], "  equal  0:-7   64: libc_strcmp");
  EXPECT_EQ(Lines[3], "  StrComp_Bad_1_a failed: SIGSEGV");
  EXPECT_EQ(Lines[4], "Times at the nominal clock of 2500 MHz; the processor ran at 3000 MHz.");
  // The cycles are counted at the nominal clock: 2.00 ns at 2500 MHz are 5.0 cycles, where the
  // 3000 MHz of the run would give 6.0.
  EXPECT_EQ(Lines[5], "libc_strcmp is the C library's strcmp through a thunk of the candidates' contract, which adds "
                      "2.00 ns (5.0 cycles) to each of its calls; the loop's own cost is 2.25 ns per call.");
  EXPECT_EQ(ProfileProgressLine(12, 13.6, 60), "profile round 12: 14 s of 60");
}

// The summary's table and the chart's of the file the run wrote agree, also
// where the intervals lie wholly above the figures (the fastest sample's)
// and where only the rounding of the written figures ties two entries.
TEST(ProfileCommand, TheSummaryJudgesByTheFiguresAsWrittenSoTheChartOfTheFileAgrees) {
  const auto Point = [](double Ns, double Lower, double Upper) {
    TPointEstimate At;
    At.Ns = Ns;
    At.Lower = Lower;
    At.Upper = Upper;
    return At;
  };
  TProfileResult Result;
  Result.Points = {{0, TProfileLayout::Differ, 0}, {8, TProfileLayout::Differ, 0}, {16, TProfileLayout::Differ, 0},
                   {32, TProfileLayout::Differ, 0}};
  TProfiledEntry A, B;
  A.Name = A.Label = "A";
  B.Name = B.Label = "B";
  // At 8 B's 5.244 lies above A's 5.2435, written 5.24 and 5.00 +4.9 % (5.245):
  // tied as written. At 32 A's 7.5 lies above B's 7.0 +5 %, but a symmetric
  // ±5 % around it would reach B's.
  A.Points = {Point(3, 3, 3.15), Point(5, 5, 5.2435), Point(9, 9, 9.45), Point(7.5, 7.5, 7.875)};
  B.Points = {Point(4, 4, 4.2), Point(5.244, 5.244, 5.4), Point(6.1, 6.1, 6.405), Point(7, 7, 7.35)};
  Result.Entries = {A, B};
  const std::vector<std::string> Summary = ProfileSummaryLines(Result);
  ASSERT_GE(Summary.size(), 2u);
  // At 0 A's upper 3.15 stays below B's 4, and the tie at 8 leaves A its range; at 16 B's 6.405
  // stays below A's 9. So the lead changes between 8 and 16.
  EXPECT_EQ(Summary[1], "  differ 0:0    0\u20138: A; 16\u201332: B (crossover 8\u201316)");

  TProfileBlock Block;
  // The chart is built from the written lines, not from Result, so it sees the rounded figures
  // only.
  for (const std::string &Line : ProfileLines(Result)) Block.Lines.push_back(*ParseProfileLine(Line));
  const std::vector<TCurvePanel> Chart = ProfileCurves(ProfileCurvePoints(Block), TCurveScale::Cost);
  ASSERT_EQ(Chart.size(), 1u);
  EXPECT_EQ("  differ 0:0    " + Chart[0].Winners, Summary[1]);
}
