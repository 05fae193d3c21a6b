#include "harness/benchmark/TimedRuns.h"

#include <stdexcept>

#include "harness/contract/CallingContract.h"
#include "platform/FaultGuard.h"
#include "platform/PerformanceCounter.h"

namespace {

// A counter failure inside the guarded region: the message is built by
// library code, so a direction flag a candidate left set is cleared first
// (the check after the region still reports it).
[[noreturn]] void FailTimedRun(const char *Why) {
  ClearDirectionFlag();
  throw std::runtime_error(Why);
}

}  // namespace

void TimeWorkloadRuns(const TWorkloadShape &Workload, std::int64_t *const Runs, const int Count) {
  RunGuarded([&] {
    for (int Run = 0; Run < Count; ++Run) {
      std::int64_t Start = 0;
      std::int64_t End = 0;
      if (!QueryPerformanceCounter(Start)) FailTimedRun("QueryPerformanceCounter failed");
      RunWorkloadPairs(&Workload);
      if (!QueryPerformanceCounter(End)) FailTimedRun("QueryPerformanceCounter failed");
      const std::int64_t Difference = End - Start;
      if (Difference < 0) FailTimedRun("Tick counter wrapped around");
      Runs[Run] = Difference;
    }
  });
}
