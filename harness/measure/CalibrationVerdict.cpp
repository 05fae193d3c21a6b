/*
 * Turns calibration times into verdicts, picks one attempt by them, and finds the ratios that
 * recur over a run. JudgeCalibration yields the Ratio and Disturbed that KeptAttempt compares;
 * SpeedLevels clusters such ratios and SpeedLevelOf looks one up in the result. The functions
 * share no state.
 */
#include "harness/measure/CalibrationVerdict.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

TCalibrationVerdict JudgeCalibration(std::int64_t Before, std::int64_t After, std::int64_t Best,
                                     long Switches, long long StealTicks) {
  if (Before <= 0 || After <= 0 || Best <= 0) throw std::invalid_argument("a calibration took no time");
  if (Best > Before || Best > After) throw std::invalid_argument("the best calibration is not the smallest");
  TCalibrationVerdict Verdict;
  Verdict.Ratio = static_cast<double>(std::max(Before, After)) / static_cast<double>(Best);
  Verdict.Preempted = Switches > 0 || StealTicks > 0;
  Verdict.Disturbed = Verdict.Ratio > MaxCalibrationRatio || Verdict.Preempted;
  return Verdict;
}

std::size_t KeptAttempt(const std::vector<TCalibrationVerdict> &Attempts) {
  if (Attempts.empty()) throw std::invalid_argument("no attempt to keep");
  std::size_t Kept = 0;
  for (std::size_t I = 1; I < Attempts.size(); ++I) {
    const TCalibrationVerdict &A = Attempts[I];
    const TCalibrationVerdict &K = Attempts[Kept];
    // Ratios decide only between attempts with equal Disturbed flags: a preempted attempt at 1.01
    // loses to an undisturbed one at 1.02. The strict < leaves a tie with the earlier attempt.
    if (A.Disturbed != K.Disturbed ? !A.Disturbed : A.Ratio < K.Ratio) Kept = I;
  }
  return Kept;
}

std::vector<TSpeedLevel> SpeedLevels(std::vector<double> Ratios) {
  std::vector<TSpeedLevel> Levels;
  std::sort(Ratios.begin(), Ratios.end());
  // The share is rounded up: 192 ratios need ceil(15.36) = 16 in a cluster, while 20 ratios would
  // need 2 and are held to LevelMinCount, 3.
  const std::size_t Needed =
      std::max<std::size_t>(LevelMinCount, static_cast<std::size_t>(std::ceil(LevelMinShare * static_cast<double>(Ratios.size()))));
  for (std::size_t First = 0; First < Ratios.size();) {
    std::size_t End = First + 1;
    while (End < Ratios.size() && Ratios[End] <= Ratios[End - 1] * (1 + LevelGap)) ++End;
    // Each step is checked only against its neighbour, so a chain of small steps can drift far;
    // the total width is therefore checked as well. For an even count the median is the upper of
    // the middle two.
    if (End - First >= Needed && Ratios[End - 1] <= Ratios[First] * (1 + LevelMaxWidth))
      Levels.push_back({Ratios[First], Ratios[First + (End - First) / 2], Ratios[End - 1]});
    First = End;
  }
  return Levels;
}

// The pointer refers into Levels, so it is valid only as long as the caller's vector lives
// unchanged.
const TSpeedLevel *SpeedLevelOf(double Ratio, const std::vector<TSpeedLevel> &Levels) {
  for (const TSpeedLevel &Level : Levels)
    if (Ratio >= Level.Low && Ratio <= Level.High) return &Level;
  return nullptr;
}
