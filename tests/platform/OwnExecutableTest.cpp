/*
 * Checks that the program can name its own file and folder, and that the stored arguments leave
 * out the program name.
 */
#include "platform/OwnExecutable.h"

#include <gtest/gtest.h>

#include "runs/cli/ProgramArguments.h"

TEST(OwnExecutable, NamesThisTestProgram) {
  EXPECT_EQ(OwnExecutableName(), "test_platform");
  EXPECT_EQ(OwnExecutableFolder() + "/" + OwnExecutableName(), OwnExecutableFileName());
  EXPECT_EQ(OwnExecutableFileName().front(), '/');
}

TEST(ProgramArguments, KeepsWhatFollowsTheProgramName) {
  const char *Argv[] = {"prog", "-B", "file.txt"};
  SetProgramArguments(3, Argv);
  EXPECT_EQ(ProgramArguments(), (std::vector<std::string>{"-B", "file.txt"}));
  // A second call replaces the stored list, here with an empty one.
  SetProgramArguments(1, Argv);
  EXPECT_TRUE(ProgramArguments().empty());
}
