#pragma once
// The status sentence that says what the figures of the last command were
// measured under: the counts of its sub-benchmark records and the sentence
// made of them. The scope of a command that produces it is in
// harness/context/QuietStatusScope.h.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TSubBenchmarkRecord;

// What the figures of one command were measured under.
struct TQuietCounts {
  int Figures = 0;         // sub-benchmarks that gave a figure
  int Disturbed = 0;       // of them, disturbed in the attempt kept
  int FirstDisturbed = 0;  // of them, disturbed in their first attempt
  int Remeasured = 0;      // of them, measured more than once
  double WorstRatio = 1.0; // the largest calibration ratio of a disturbed figure kept
  // Of the figures, those whose calibration was slow only by a step of the
  // processor's speed (SpeedLevels: not preempted, the ratio within one of
  // the run's levels); they count as undisturbed. Levels: the medians of
  // the levels they lie in, ascending.
  int AtLevels = 0;
  std::vector<double> Levels;
};

// The counts of the records that gave a figure (failure rows take no part);
// the speed levels are those of these records' calibration ratios.
TQuietCounts CountQuiet(const std::vector<TSubBenchmarkRecord> &Records, std::size_t First);

// The sentence (UTF-8), one of
//   "Quiet: 192 of 192 figures undisturbed"
//   "Quiet: 192 of 192 figures undisturbed (5 measured again)"
//   "Noisy: 7 of 192 figures disturbed, up to 38 % slow (12 measured again) — repeat, or use Rank for a reproducible order"
//   "Busy: 191 of 192 figures disturbed, up to 38 % slow, all through the run — measuring again cannot help; use Rank for a reproducible order"
// "up to N % slow" is the worst calibration of a disturbed figure kept; it
// reads "preempted" when every disturbed figure kept had a calibration
// within MaxCalibrationRatio (its thread lost its CPU meanwhile). "Busy" is
// a run disturbed all through (SteadilyDisturbed). Figures at a speed
// level add "; 150 calibrations at the processor's slower speed levels
// (×1.24, ×1.47): steps of its speed, not disturbances". Raises
// std::invalid_argument for counts that do not fit together.
std::string QuietStatusText(const TQuietCounts &Counts);

class TQuietStatus {
 public:
  const std::string &Text() const { return Sentence; }  // "" before any
  std::uint64_t Revision() const { return Rev; }
  void SetText(const std::string &Value);

 private:
  std::string Sentence;
  std::uint64_t Rev = 0;
};
