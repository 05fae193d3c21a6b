#pragma once
// Whether a sub-benchmark ran on a quiet machine, judged from the
// calibration timed right before and right after it and from what the
// scheduler did meanwhile. Pure: data in, verdict out.
//
//   Ratio     = max(Before, After) ÷ Best, where Best is the best (smallest)
//               calibration of the program's life, these two included
//   Disturbed = Ratio > MaxCalibrationRatio, or the thread was preempted
//               (Switches > 0), or time was stolen from its CPU (Steal > 0)
//
// The verdict never changes a figure; Benchmark All measures a disturbed
// sub-benchmark again, at most MaxRemeasures times.

#include <cstdint>
#include <vector>

constexpr double MaxCalibrationRatio = 1.03;
constexpr int MaxRemeasures = 2;

struct TCalibrationVerdict {
  bool Disturbed = false;
  double Ratio = 1.0;
};

// Raises std::invalid_argument when a calibration is not positive or Best
// is above one of them (it is the smallest of all).
TCalibrationVerdict JudgeCalibration(std::int64_t Before, std::int64_t After, std::int64_t Best,
                                     long Switches, long long StealTicks);

// The attempt to keep among the verdicts of one sub-benchmark's attempts:
// an undisturbed one before a disturbed one, then the one whose calibration
// came closest to the best, then the earliest. Raises std::invalid_argument
// for no attempts.
std::size_t KeptAttempt(const std::vector<TCalibrationVerdict> &Attempts);
