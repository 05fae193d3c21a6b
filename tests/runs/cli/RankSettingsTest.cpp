// The ranking's settings from the command line, which --rank and the
// window's Rank button share.
#include "runs/cli/RankRun.h"

#include <gtest/gtest.h>

#include "runs/cli/ProgramOptions.h"

TEST(RankSettings, TheBudgetAndTheCLibrarysStrcmpComeFromTheirOptions) {
  const TRankSettings Default = RankSettingsFor(ParseProgramOptions({}));
  EXPECT_FALSE(Default.WithYardstick);
  const TRankSettings Given = RankSettingsFor(ParseProgramOptions({"--with-strcmp", "--rank-seconds", "30"}));
  EXPECT_TRUE(Given.WithYardstick);
  EXPECT_EQ(Given.BudgetSeconds, 30);
  EXPECT_EQ(Default.BudgetSeconds, TRankSettings{}.BudgetSeconds);
}
