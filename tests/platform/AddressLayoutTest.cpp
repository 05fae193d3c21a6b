#include "platform/AddressLayout.h"

#include <gtest/gtest.h>
#include <sys/personality.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Started again by the test below: says whether its layout is fixed.
TEST(AddressLayoutProbe, SaysWhetherTheLayoutIsFixed) {
  if (!std::getenv("ADDRESS_LAYOUT_PROBE")) GTEST_SKIP() << "only as the re-entered program";
  std::printf("layout fixed: %d\n", AddressRandomizationOff() ? 1 : 0);
}

TEST(AddressLayout, TheProgramReentersWithTheLayoutFixed) {
  // A container's own filter may refuse the flag; then there is nothing to re-enter with.
  const int Current = personality(0xffffffff);
  if (personality(static_cast<unsigned long>(Current) | ADDR_NO_RANDOMIZE) == -1)
    GTEST_SKIP() << "this machine refuses a fixed address layout";
  personality(static_cast<unsigned long>(Current));
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    dup2(Pipe[1], 1);
    setenv("ADDRESS_LAYOUT_PROBE", "1", 1);
    personality(personality(0xffffffff) & ~ADDR_NO_RANDOMIZE);
    char Name[] = "test_platform", Filter[] = "--gtest_filter=AddressLayoutProbe.*";
    char *Argv[] = {Name, Filter, nullptr};
    ReenterWithoutAddressRandomization(Argv);
    _exit(99);  // not started again
  }
  close(Pipe[1]);
  std::string Output;
  char Buffer[256];
  for (ssize_t N; (N = read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Output.append(Buffer, static_cast<size_t>(N));
  close(Pipe[0]);
  int Status = 0;
  waitpid(Child, &Status, 0);
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 0) << Output;
  EXPECT_NE(Output.find("layout fixed: 1"), std::string::npos) << Output;
}
