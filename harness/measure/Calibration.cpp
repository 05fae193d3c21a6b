/*
 * Times a fixed workload and keeps the shortest run, in counts of a replaceable performance
 * counter. While it runs, the global StrCompFunction holds ReturnAtOnce instead of the selected
 * routine. The counter source and the history are shared by all callers.
 */
#include "harness/measure/Calibration.h"

#include <stdexcept>

#include "harness/strings/BenchStrings.h"
#include "harness/benchmark/ReturnAtOnce.h"
#include "app/form/Selection.h"
#include "harness/benchmark/WorkloadLoop.h"

namespace {

TPerformanceCounterSource Counter = SystemPerformanceCounter();

std::int64_t ReadCounter() {
  std::int64_t Count = 0;
  if (!Counter.ReadCounter(Count)) throw std::runtime_error("QueryPerformanceCounter failed");
  return Count;
}

}  // namespace

std::int64_t TimeCalibration() {
  const TWorkloadShape Pairs{BenchStrings1.data(), CalibrationRepeats, 1, 79, 1, 78};
  const TStrCompFunction Selected = StrCompFunction;
  StrCompFunction = ReturnAtOnce;
  std::int64_t Fastest = 0;
  // ReadCounter throws from inside the loop when the counter fails; without the catch block
  // ReturnAtOnce would then stay selected.
  try {
    for (int Run = 0; Run < CalibrationRuns; ++Run) {
      const std::int64_t Start = ReadCounter();
      RunWorkloadPairs(&Pairs);
      const std::int64_t Difference = ReadCounter() - Start;
      // The first run is taken as it is: Fastest starts at 0, which no positive time could
      // undercut.
      if (Run == 0 || Difference < Fastest) Fastest = Difference;
    }
  } catch (...) {
    StrCompFunction = Selected;
    throw;
  }
  StrCompFunction = Selected;
  return Fastest;
}

TPerformanceCounterSource SetCalibrationCounterSource(TPerformanceCounterSource Source) {
  const TPerformanceCounterSource Old = Counter;
  Counter = Source;
  return Old;
}

TCalibrationHistory &CalibrationHistory() {
  static TCalibrationHistory History;
  return History;
}
