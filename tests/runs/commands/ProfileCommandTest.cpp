#include "runs/commands/ProfileCommand.h"

#include <gtest/gtest.h>

#include "candidates/yardstick/Yardstick.h"
#include "support/ProfileResultSample.h"

TEST(ProfileCommand, TheEntriesAreTheNamedCandidatesCopiesAndTheYardstickLast) {
  const std::vector<TCandidateEntry> All = ProfileEntryList({}, true);
  ASSERT_EQ(All.size(), 65u);
  EXPECT_EQ(All.back().Routine, LibraryStrcmpThunk);
  const std::vector<TCandidateEntry> Two = ProfileEntryList({"StrComp_ZEB_IA32_6", "StrComp_Vol_IA32_8"}, false);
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
  EXPECT_EQ(Lines[5], "libc_strcmp is the C library's strcmp through a thunk of the candidates' contract, which adds "
                      "2.00 ns (5.0 cycles) to each of its calls; the loop's own cost is 2.25 ns per call.");
  EXPECT_EQ(ProfileProgressLine(12, 13.6, 60), "profile round 12: 14 s of 60");
}
