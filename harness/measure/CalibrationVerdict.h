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
  bool Preempted = false;  // the thread lost its CPU, or time was stolen from it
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

// The processor's speed levels among the calibration ratios of a run. On a
// shared virtual machine the calibration loop runs at a few discrete speeds
// (a whole cycle more or less per call: ratios such as 1.24 and 1.48, or
// 1.33 and 1.67, against the best), each lasting seconds and changing with
// the load of other processors, while the figures of the candidates do not
// follow it. A disturbance (a co-runner, a slow phase) spreads the ratios
// over a range instead. A level is a value that recurs: the sorted ratios
// fall into clusters wherever two neighbours lie more than LevelGap apart;
// a cluster no wider than LevelMaxWidth (its largest over its smallest,
// minus 1) holding at least max(LevelMinCount, LevelMinShare of all ratios)
// ratios is a level. The levels in ascending order; none for fewer ratios
// than LevelMinCount.
constexpr double LevelGap = 0.01;
constexpr double LevelMaxWidth = 0.06;
constexpr int LevelMinCount = 3;
constexpr double LevelMinShare = 0.08;

struct TSpeedLevel {
  double Low = 1, Median = 1, High = 1;  // its smallest, median and largest ratio
};
std::vector<TSpeedLevel> SpeedLevels(std::vector<double> Ratios);

// The level a calibration ratio lies in (between its smallest and largest
// ratio), or null: a step of the processor's speed, not a disturbance.
const TSpeedLevel *SpeedLevelOf(double Ratio, const std::vector<TSpeedLevel> &Levels);
