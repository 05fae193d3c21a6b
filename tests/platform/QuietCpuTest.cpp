// The kept CPU: the calling thread alone on it while the object lives, every
// thread's affinity as before afterwards.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/QuietCpu.h"

namespace {

pid_t CurrentThread() { return static_cast<pid_t>(syscall(SYS_gettid)); }

cpu_set_t AffinityOf(pid_t Thread) {
  cpu_set_t Set;
  CPU_ZERO(&Set);
  EXPECT_EQ(sched_getaffinity(Thread, sizeof Set, &Set), 0);
  return Set;
}

cpu_set_t Only(int Cpu) {
  cpu_set_t Set;
  CPU_ZERO(&Set);
  CPU_SET(Cpu, &Set);
  return Set;
}

// A thread that waits until told to end, with a chosen affinity.
class TWaitingThread {
 public:
  explicit TWaitingThread(const cpu_set_t *Affinity) {
    Worker = std::thread([this, Affinity] {
      if (Affinity != nullptr) sched_setaffinity(0, sizeof *Affinity, Affinity);
      Id = CurrentThread();
      while (!Done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (Id == 0) std::this_thread::yield();
  }
  ~TWaitingThread() {
    Done = true;
    Worker.join();
  }
  pid_t Thread() const { return Id; }

 private:
  std::atomic<pid_t> Id{0};
  std::atomic<bool> Done{false};
  std::thread Worker;
};

TEST(QuietCpu, KeepsTheCallersCpuToItselfAndRestoresEveryThread) {
  const cpu_set_t Process = AffinityOf(CurrentThread());
  if (CPU_COUNT(&Process) < 2) GTEST_SKIP() << "one CPU: nothing to move the other threads to";

  // One thread that may run anywhere, and for every CPU one bound to it
  // alone, so whichever CPU is kept, a thread bound to it must move.
  const TWaitingThread Free(nullptr);
  std::vector<cpu_set_t> Singles;
  for (int Cpu = 0; Cpu < CPU_SETSIZE; ++Cpu)
    if (CPU_ISSET(Cpu, &Process)) Singles.push_back(Only(Cpu));
  std::vector<std::unique_ptr<TWaitingThread>> Bound;
  for (const cpu_set_t &Single : Singles) Bound.push_back(std::make_unique<TWaitingThread>(&Single));

  {
    const TQuietCpu Quiet;
    ASSERT_GE(Quiet.Cpu(), 0);
    const cpu_set_t Kept = Only(Quiet.Cpu());
    const cpu_set_t Own = AffinityOf(CurrentThread());
    EXPECT_TRUE(CPU_EQUAL(&Own, &Kept));
    for (pid_t Thread : ProcessThreads()) {
      if (Thread == CurrentThread()) continue;
      const cpu_set_t Other = AffinityOf(Thread);
      EXPECT_FALSE(CPU_ISSET(Quiet.Cpu(), &Other)) << "thread " << Thread;
      EXPECT_GT(CPU_COUNT(&Other), 0) << "thread " << Thread;
    }
  }

  const cpu_set_t Own = AffinityOf(CurrentThread());
  EXPECT_TRUE(CPU_EQUAL(&Own, &Process));
  const cpu_set_t FreeAfter = AffinityOf(Free.Thread());
  EXPECT_TRUE(CPU_EQUAL(&FreeAfter, &Process));
  for (std::size_t I = 0; I < Bound.size(); ++I) {
    const cpu_set_t BoundAfter = AffinityOf(Bound[I]->Thread());
    EXPECT_TRUE(CPU_EQUAL(&BoundAfter, &Singles[I]));
  }
}

}  // namespace
