/*
 * Runs small worker functions on chosen processors and checks what comes back through their slots.
 * One worker reports the processor it finds itself on; the other sleeps past the deadline, and a
 * shared counter tells the test when such abandoned workers have written their slots.
 */
#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/errors/OSError.h"
#include "platform/PinnedWorkers.h"
#include "platform/ProcessorAffinity.h"

namespace {

// Adding 1000 keeps a report from processor 0 apart from a slot still holding zero.
std::uint32_t ReportCpu(std::uint32_t *Slot) {
  *Slot = static_cast<std::uint32_t>(sched_getcpu()) + 1000;
  return 0;
}

std::atomic<int> SlowWorkersDone{0};

std::uint32_t SlowWorker(std::uint32_t *Slot) {
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  *Slot = 7;
  // Counted after the slot is written, so a count of 2 means that both writes are done.
  ++SlowWorkersDone;
  return 0;
}

}  // namespace

TEST(PinnedWorkers, WorkerIRunsOnTheIthProcessorOfTheSet) {
  const std::vector<int> CPUs = ProcessAffinityCPUs();
  ASSERT_FALSE(CPUs.empty());
  ASSERT_LE(CPUs.size(), MaxLogicalProcessors);
  const std::vector<std::uint32_t> Slots = RunPinnedWorkers(CPUs.size(), CPUs, ReportCpu, 1000);
  ASSERT_EQ(Slots.size(), CPUs.size());
  for (size_t I = 0; I < CPUs.size(); ++I) EXPECT_EQ(Slots[I], static_cast<std::uint32_t>(CPUs[I]) + 1000) << I;
}

TEST(PinnedWorkers, ANonexistentProcessorIsAnOSError) {
  EXPECT_THROW(RunPinnedWorkers(1, {CPU_SETSIZE - 1}, ReportCpu, 1000), EOSError);
}

TEST(PinnedWorkers, LateWorkersMissTheDeadlineAndEndSafely) {
  SlowWorkersDone = 0;
  const std::vector<int> CPUs = ProcessAffinityCPUs();
  try {
    RunPinnedWorkers(2, CPUs, SlowWorker, 50);
    FAIL() << "no time-out";
  } catch (const EOSError &Error) {
    EXPECT_EQ(Error.ErrorCode, ETIMEDOUT);
  }
  // The abandoned workers still write their slots, into the block they own.
  while (SlowWorkersDone.load() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The count rises just before a worker returns; this pause leaves the threads time to end.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
}
