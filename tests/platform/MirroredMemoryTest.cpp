// Pages the harness writes and a candidate can only read.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/FaultGuard.h"
#include "platform/MirroredMemory.h"

TEST(MirroredMemory, TheReadOnlyViewShowsEveryWriteAndFaultsOnItsOwn) {
  TMirroredMemory Memory(2);
  unsigned char *W = Memory.Writable();
  W[0] = 'x';
  // The first and last bytes together show that the two views agree across both pages.
  W[Memory.Size() - 1] = 'y';
  EXPECT_EQ(Memory.ReadOnly(W)[0], 'x');
  EXPECT_EQ(Memory.ReadOnly(W + Memory.Size() - 1)[0], 'y');
  // The cast removes const so that the page protection, not the type, has to stop the write;
  // volatile keeps the compiler from dropping it.
  volatile char *R = const_cast<char *>(Memory.ReadOnly(W));
  try {
    RunGuarded([&] { R[1] = 'z'; });
    FAIL() << "the read-only view was written";
  } catch (const EProcessorFault &Fault) {
    EXPECT_EQ(Fault.SignalNumber, SIGSEGV);
  }
  EXPECT_EQ(W[1], 0);
}

// A file-size limit (as an unattended run may have) does not touch it.
TEST(MirroredMemory, IsMadeUnderAFileSizeLimit) {
  // The limit is set in a child because a lowered hard limit cannot normally be raised again.
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    const rlimit Limit = {0, 0};
    setrlimit(RLIMIT_FSIZE, &Limit);
    try {
      TMirroredMemory Memory(4);
      // _exit keeps the child from running the exit handlers and flushing the buffers it inherited
      // from the test program.
      _exit(Memory.Writable() != nullptr ? 0 : 2);
    } catch (...) {
      _exit(1);
    }
  }
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Status;
}
