/*
 * Checks that the running program's name, folder and absolute path fit together.
 */
#include "platform/OwnExecutable.h"

#include <gtest/gtest.h>

TEST(OwnExecutable, NamesThisTestProgram) {
  EXPECT_EQ(OwnExecutableName(), "test_platform");
  EXPECT_EQ(OwnExecutableFolder() + "/" + OwnExecutableName(), OwnExecutableFileName());
  EXPECT_EQ(OwnExecutableFileName().front(), '/');
}
