#pragma once
// The calibration timed around every sub-benchmark: the return-at-once
// routine through the timed loop over Benchmark1's pairs, by the workload
// loop itself, CalibrationRepeats times (about a millisecond), the best of
// CalibrationRuns runs. On a quiet machine it takes the same time all the
// program's life; a slow phase of the machine shows as a longer one.
//
//   const std::int64_t Counts = TimeCalibration(Context.Strings.Set1);
//   Context.Calibration.Note(Counts);  ...  Context.Calibration.Best()
//
// The timed loop calls the return-at-once routine only while the
// calibration runs (harness/benchmark/TimedRoutine.h).

#include <cstdint>

#include "harness/strings/BenchStrings.h"
#include "platform/PerformanceCounter.h"

constexpr int CalibrationRepeats = 75;
constexpr int CalibrationRuns = 3;

// The fastest run's counter difference. Raises "QueryPerformanceCounter
// failed" when the counter cannot be read.
std::int64_t TimeCalibration(const TBenchStringSet &Strings1);

// The counter the calibration reads: the system's, unless a test installs
// another (the timed frame's counter is separate, so tests of it see only
// its own reads). Returns the source it replaces.
TPerformanceCounterSource SetCalibrationCounterSource(TPerformanceCounterSource Source);
