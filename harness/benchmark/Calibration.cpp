/*
 * Times a routine that returns at once through the workload loop and keeps the smallest counter
 * difference, so one interrupted run does not raise the result while another ran undisturbed.
 */
#include "harness/benchmark/Calibration.h"

#include <stdexcept>

#include "harness/benchmark/ReturnAtOnce.h"
#include "harness/benchmark/TimedRoutine.h"
#include "harness/benchmark/WorkloadLoop.h"

namespace {

TPerformanceCounterSource Counter = SystemPerformanceCounter();

std::int64_t ReadCounter() {
  std::int64_t Count = 0;
  if (!Counter.ReadCounter(Count)) throw std::runtime_error("QueryPerformanceCounter failed");
  return Count;
}

}  // namespace

std::int64_t TimeCalibration(const TBenchStringSet &Strings1) {
  const TWorkloadShape Pairs{Strings1.data(), CalibrationRepeats, 1, 79, 1, 78};
  const TTimedRoutine Timed(ReturnAtOnce);
  std::int64_t Fastest = 0;
  for (int Run = 0; Run < CalibrationRuns; ++Run) {
    const std::int64_t Start = ReadCounter();
    RunWorkloadPairs(&Pairs);
    const std::int64_t Difference = ReadCounter() - Start;
    // The first run must set Fastest: no positive difference is below its initial 0.
    if (Run == 0 || Difference < Fastest) Fastest = Difference;
  }
  return Fastest;
}

// Handing the returned source back to this function restores the earlier counter.
TPerformanceCounterSource SetCalibrationCounterSource(TPerformanceCounterSource Source) {
  const TPerformanceCounterSource Old = Counter;
  Counter = Source;
  return Old;
}
