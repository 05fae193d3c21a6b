/*
 * Checks that each SetProgramArguments call replaces the stored list that ProgramArguments
 * returns, leaving out the program name.
 */
#include "runs/cli/ProgramArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ProgramArguments, KeepsWhatFollowsTheProgramName) {
  const char *Argv[] = {"prog", "-B", "file.txt"};
  SetProgramArguments(3, Argv);
  EXPECT_EQ(ProgramArguments(), (std::vector<std::string>{"-B", "file.txt"}));
  SetProgramArguments(1, Argv);
  EXPECT_TRUE(ProgramArguments().empty());
}
