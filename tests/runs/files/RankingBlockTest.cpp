/*
 * Checks how ranked entries become text: RankingLine writes one tab-separated line, RankingLines
 * puts the lines of a list in order, and FirstPlaceText sums up who leads. The printed total and
 * the order both go by the figures as rounded for the line, so a reader who adds up the columns
 * gets the total shown. The entries are built by hand, which lets the expected strings be worked
 * out from the numbers beside them.
 */
#include "runs/files/RankingBlock.h"

#include <gtest/gtest.h>

#include "support/CommaLocale.h"

namespace {

// Total is the plain sum, not the rounded one that the line shows. A bound of 0 means not given
// and falls back to the total, so the interval has no width. Place keeps its default, which is
// written as 1.
TRankedEntry Ranked(const std::string &Name, char Digit, double B1, double B2, double B3, double Lower = 0,
                    double Upper = 0) {
  TRankedEntry Entry;
  Entry.Name = Name;
  Entry.Digit = Digit;
  Entry.Estimate.Figures[0] = B1;
  Entry.Estimate.Figures[1] = B2;
  Entry.Estimate.Figures[2] = B3;
  Entry.Estimate.Total = B1 + B2 + B3;
  Entry.Estimate.Lower = Lower != 0 ? Lower : Entry.Estimate.Total;
  Entry.Estimate.Upper = Upper != 0 ? Upper : Entry.Estimate.Total;
  return Entry;
}

// Place keeps its default here too, so code that looks for leaders must test Failed and not rely
// on the place alone.
TRankedEntry Failed(const std::string &Name, char Digit) {
  TRankedEntry Entry;
  Entry.Name = Name;
  Entry.Digit = Digit;
  Entry.Failed = true;
  return Entry;
}

}  // namespace

TEST(RankingBlock, ALineHoldsFiguresTheirWrittenSumTheIntervalThePlaceAndTimesPerCall) {
  TRankedEntry Timed = Ranked("StrComp_Vol_IA32_8_a", '0', 10.04, 10.04, 10.04, 29.9, 30.5);
  Timed.Place = {1, 4};
  Timed.NsPerCall[0] = 1.554, Timed.NsPerCall[1] = 11.95, Timed.NsPerCall[2] = 1.386;
  Timed.CyclesPerCall[0] = 4.03, Timed.CyclesPerCall[1] = 31.02, Timed.CyclesPerCall[2] = 3.6;
  TRankedEntry Fifth = Ranked("StrComp_RTL_IA32_1_d", 'C', 741.06, 157.25, 550.1, 1440, 1460);
  Fifth.Place = {5, 5};
  // For Fifth the rounded figures 741.1 + 157.3 + 550.1 give 1448.5, where the raw sum 1448.41
  // would show as 1448.4. Its wider side is 1460 - 1448.41 = 11.59, or 0.8 %. A place range with
  // equal ends is written as one number.
  const struct {
    TRankedEntry Entry;
    const char *Line;
  } Cases[] = {
      // The total is the sum of the figures as written (30.0, not 30.1);
      // the interval is the wider side, 0.38 of 30.12.
      {Timed, "StrComp_Vol_IA32_8_a\t0\t10.0\t10.0\t10.0\t30.0\t\u00B11.3%\t1-4\t1.55/11.95/1.39 ns\t4.0/31.0/3.6 cycles"},
      // Times as measured: no cycles.
      {Fifth, "StrComp_RTL_IA32_1_d\tC\t741.1\t157.3\t550.1\t1448.5\t\u00B10.8%\t5\t0.00/0.00/0.00 ns"},
      // An interval that one decimal would show as 0.0 gets two; none at all stays 0.0.
      {Ranked("own_c", '8', 100, 0, 0, 99.96, 100.03), "own_c\t8\t100.0\t0.0\t0.0\t100.0\t\u00B10.04%\t1\t0.00/0.00/0.00 ns"},
      {Ranked("own_c", '8', 0.04, 0, 0.06), "own_c\t8\t0.0\t0.0\t0.1\t0.1\t\u00B10.0%\t1\t0.00/0.00/0.00 ns"},
      {Failed("StrComp_Bad_1_b", '4'), "StrComp_Bad_1_b\t4\tFailed\t9999\t9999\t9999"},
  };
  for (const auto &Case : Cases) EXPECT_EQ(RankingLine(Case.Entry), Case.Line);
}

TEST(RankingBlock, NumbersTakeTheUsersDecimalSeparator) {
  const TCommaLocale Comma;
  // The raw total is 52.54, so the lower side, 0.64, is the wider one this time and gives 1.2 %.
  TRankedEntry Entry = Ranked("StrComp_MW_IA32_1_b", '4', 20.94, 14.26, 17.34, 51.9, 53.1);
  Entry.NsPerCall[0] = 1.5;
  EXPECT_EQ(RankingLine(Entry), "StrComp_MW_IA32_1_b\t4\t20,9\t14,3\t17,3\t52,5\t\u00B11,2%\t1\t1,50/0,00/0,00 ns");
}

TEST(RankingBlock, TheFirstPlaceSentenceNamesTheEntriesWhoseRangeHoldsPlaceOne) {
  std::vector<TRankedEntry> Entries = {Ranked("B_a", '0', 101.6, 0, 0), Ranked("A_a", '0', 100.8, 0, 0),
                                       Ranked("C_b", '4', 110, 0, 0), Failed("F_a", '0')};
  Entries[0].Place = {1, 2};
  Entries[1].Place = {1, 2};
  Entries[2].Place = {3, 3};
  // A_a is named first although it is given second. The percentage is the gap between the tied
  // totals: 0.8 of 100.8.
  EXPECT_EQ(FirstPlaceText(Entries), "Tied for first: A_a, B_a (within 0.8 %)");
  Entries[0].Place = {2, 2};
  // A_a is now alone in having place 1 in its range, even though that range still reaches to 2.
  EXPECT_EQ(FirstPlaceText(Entries), "First: A_a 100.8 \u00B10.0%");
  EXPECT_EQ(FirstPlaceText({Failed("F_a", '0')}), "");
}

TEST(RankingBlock, LinesComeFastestFirstByTheirWrittenTotalAndFailedEntriesLast) {
  // 20.04 and 20.0 both write 20.0: they keep the order given.
  const std::vector<TRankedEntry> Entries = {
      Failed("F_a", '0'),        Ranked("S_a", '0', 30, 0, 0), Ranked("T1_b", '4', 20.04, 0, 0),
      Ranked("T2_c", '8', 20, 0, 0), Failed("F_b", '4'),     Ranked("Q_d", 'C', 5, 5, 5)};
  // By raw totals T2_c at 20 would come before T1_b at 20.04. Comparing written totals makes them
  // equal, and the sort must then be stable.
  const std::vector<std::string> Lines = RankingLines(Entries);
  ASSERT_EQ(Lines.size(), 6u);
  const char *const Names[] = {"Q_d", "T1_b", "T2_c", "S_a", "F_a", "F_b"};
  for (size_t I = 0; I < Lines.size(); ++I) EXPECT_EQ(Lines[I].substr(0, Lines[I].find('\t')), Names[I]) << I;
  EXPECT_TRUE(RankingLines({}).empty());
}
