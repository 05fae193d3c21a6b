// Qt's pooled threads are threads of the process like any other: while a
// benchmark keeps its CPU they run elsewhere, and afterwards where they could
// before.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QThreadPool>
#include <atomic>
#include <thread>

#include "platform/QuietCpu.h"
#include "tests/ui/QtTestApplication.h"

namespace {

TEST(PooledThreads, LeaveTheKeptCpuWhileABenchmarkRuns) {
  TestApplication();
  cpu_set_t Process;
  ASSERT_EQ(sched_getaffinity(0, sizeof Process, &Process), 0);
  if (CPU_COUNT(&Process) < 2) GTEST_SKIP() << "one CPU: nothing to move the pooled threads to";

  std::atomic<pid_t> Pooled{0};
  std::atomic<bool> Release{false};
  QThreadPool::globalInstance()->start([&] {
    Pooled = static_cast<pid_t>(syscall(SYS_gettid));
    while (!Release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  while (Pooled == 0) std::this_thread::yield();

  cpu_set_t During;
  int Kept = -1;
  {
    const TQuietCpu Quiet;
    Kept = Quiet.Cpu();
    ASSERT_EQ(sched_getaffinity(Pooled, sizeof During, &During), 0);
  }
  cpu_set_t After;
  ASSERT_EQ(sched_getaffinity(Pooled, sizeof After, &After), 0);
  Release = true;
  QThreadPool::globalInstance()->waitForDone();

  ASSERT_GE(Kept, 0);
  EXPECT_FALSE(CPU_ISSET(Kept, &During));
  EXPECT_TRUE(CPU_EQUAL(&After, &Process));
}

}  // namespace
