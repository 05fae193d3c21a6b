/*
 * Judges one measurement from its surrounding calibrations, then picks among several such
 * verdicts.
 */
#include "harness/measure/CalibrationVerdict.h"

#include <algorithm>
#include <stdexcept>

TCalibrationVerdict JudgeCalibration(std::int64_t Before, std::int64_t After, std::int64_t Best,
                                     long Switches, long long StealTicks) {
  if (Before <= 0 || After <= 0 || Best <= 0) throw std::invalid_argument("a calibration took no time");
  // Best must already take in both calibrations, so the caller notes them in the history before
  // judging; the ratio is then at least 1.
  if (Best > Before || Best > After) throw std::invalid_argument("the best calibration is not the smallest");
  TCalibrationVerdict Verdict;
  Verdict.Ratio = static_cast<double>(std::max(Before, After)) / static_cast<double>(Best);
  // With 100 before, 104 after and a best of 100, the ratio 1.04 exceeds 1.03 and the verdict is
  // disturbed.
  Verdict.Disturbed = Verdict.Ratio > MaxCalibrationRatio || Switches > 0 || StealTicks > 0;
  return Verdict;
}

std::size_t KeptAttempt(const std::vector<TCalibrationVerdict> &Attempts) {
  if (Attempts.empty()) throw std::invalid_argument("no attempt to keep");
  std::size_t Kept = 0;
  for (std::size_t I = 1; I < Attempts.size(); ++I) {
    const TCalibrationVerdict &A = Attempts[I];
    const TCalibrationVerdict &K = Attempts[Kept];
    // The ratio decides only between equals: an undisturbed 1.02 beats a preempted 1.00. The
    // strict comparison keeps the earlier attempt on a tie.
    if (A.Disturbed != K.Disturbed ? !A.Disturbed : A.Ratio < K.Ratio) Kept = I;
  }
  return Kept;
}
