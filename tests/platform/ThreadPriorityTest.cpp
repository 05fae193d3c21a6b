#include "platform/ThreadPriority.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

TEST(ThreadPriority, RefusalIsNotAFailureButOtherErrorsAre) {
  EXPECT_EQ(ClassifyPriorityFailure(EPERM), TPriorityFailure::NotPermitted);
  EXPECT_EQ(ClassifyPriorityFailure(EACCES), TPriorityFailure::NotPermitted);
  EXPECT_EQ(ClassifyPriorityFailure(ESRCH), TPriorityFailure::Failed);
  EXPECT_EQ(ClassifyPriorityFailure(EINVAL), TPriorityFailure::Failed);
}

TEST(ThreadPriority, RaisesTheCallingThreadOneStepAndStaysThere) {
  // In a thread of its own, so the test's main thread keeps its priority.
  std::thread([] {
    const id_t Self = static_cast<id_t>(syscall(SYS_gettid));
    const int Before = getpriority(PRIO_PROCESS, Self);
    ASSERT_NO_THROW(RaiseThreadPriorityAboveNormal());
    const int After = getpriority(PRIO_PROCESS, Self);
    // Either one step up, or left alone where the system refuses it.
    EXPECT_TRUE(After == Before - 1 || (After == Before && geteuid() != 0)) << Before << " " << After;
  }).join();
}
