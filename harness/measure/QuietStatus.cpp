/*
 * Condenses a command's sub-benchmark records into counts, and the counts into one status
 * sentence. CountQuiet first gathers the ratios of all records that did not fail, since the speed
 * levels can be found only from the whole set, then sorts each figure into at a level, disturbed
 * or neither. QuietStatusText checks that the counts agree and chooses between Quiet, Busy and
 * Noisy. TQuietStatus holds a sentence together with a revision number.
 */
#include "harness/measure/QuietStatus.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/text/Format.h"
#include "harness/measure/BenchmarkRecord.h"
#include "harness/measure/CalibrationVerdict.h"
#include "harness/measure/RemeasureBudget.h"

namespace {

const char *const RankAdvice = "use Rank for a reproducible order";

// ", up to 38 % slow" or ", preempted": how far the disturbed figures kept
// may be off, as far as the calibration tells.
std::string HowDisturbed(double WorstRatio) {
  // WorstRatio is the largest among the disturbed figures, so if even that is within the limit,
  // preemption alone disturbed them. Otherwise the excess over the best is shown: 1.38 gives 38 %.
  if (WorstRatio <= MaxCalibrationRatio) return ", preempted";
  return ", up to " + std::to_string(static_cast<long>(std::lround((WorstRatio - 1.0) * 100.0))) + " % slow";
}

std::string MeasuredAgain(int Remeasured) {
  return Remeasured > 0 ? " (" + std::to_string(Remeasured) + " measured again)" : "";
}

// "; 150 calibrations at the processor's slower speed levels (×1.24,
// ×1.47): steps of its speed, not disturbances", or nothing.
std::string AtLevels(const TQuietCounts &C) {
  if (C.AtLevels == 0) return "";
  std::string Levels;
  for (const double Level : C.Levels) Levels += (Levels.empty() ? "\u00D7" : ", \u00D7") + Format("%.2f", Level);
  return "; " + std::to_string(C.AtLevels) + (C.AtLevels == 1 ? " calibration" : " calibrations") +
         " at the processor's slower speed " + (C.Levels.size() == 1 ? "level (" : "levels (") + Levels +
         "): steps of its speed, not disturbances";
}

}  // namespace

TQuietCounts CountQuiet(const std::vector<TSubBenchmarkRecord> &Records, std::size_t First) {
  TQuietCounts Counts;
  // A First past the end is clamped, which leaves no records and gives all-zero counts.
  First = First < Records.size() ? First : Records.size();
  std::vector<double> Ratios;
  for (std::size_t I = First; I < Records.size(); ++I)
    if (!Records[I].Failed) Ratios.push_back(Records[I].CalibrationRatio);
  const std::vector<TSpeedLevel> Levels = SpeedLevels(Ratios);
  for (std::size_t I = First; I < Records.size(); ++I) {
    const TSubBenchmarkRecord &R = Records[I];
    if (R.Failed) continue;
    ++Counts.Figures;
    // Only a figure disturbed by its ratio alone can be excused by a level. A preempted one stays
    // disturbed even if its ratio lies within a level.
    const TSpeedLevel *Level = R.Disturbed && !R.Preempted ? SpeedLevelOf(R.CalibrationRatio, Levels) : nullptr;
    if (Level != nullptr) {
      ++Counts.AtLevels;
      // Comparing doubles exactly works here because equal medians are copies from the same
      // element of Levels.
      if (std::find(Counts.Levels.begin(), Counts.Levels.end(), Level->Median) == Counts.Levels.end())
        Counts.Levels.push_back(Level->Median);
      if (R.Attempts > 1) ++Counts.Remeasured;
      // Skipping the rest keeps figures at a level out of Disturbed, WorstRatio and
      // FirstDisturbed, so they do not push the sentence towards Busy.
      continue;
    }
    if (R.Disturbed) {
      ++Counts.Disturbed;
      if (R.CalibrationRatio > Counts.WorstRatio) Counts.WorstRatio = R.CalibrationRatio;
    }
    // A figure still disturbed when kept counts here too, so FirstDisturbed cannot fall below
    // Disturbed, which QuietStatusText would reject.
    if (R.FirstDisturbed || R.Disturbed) ++Counts.FirstDisturbed;
    if (R.Attempts > 1) ++Counts.Remeasured;
  }
  std::sort(Counts.Levels.begin(), Counts.Levels.end());
  return Counts;
}

std::string QuietStatusText(const TQuietCounts &C) {
  if (C.Disturbed < 0 || C.Disturbed > C.Figures || C.FirstDisturbed < C.Disturbed ||
      C.FirstDisturbed > C.Figures || C.Remeasured < 0 || C.AtLevels < 0 ||
      C.Disturbed + C.AtLevels > C.Figures || C.Remeasured > C.FirstDisturbed + C.AtLevels)
    throw std::invalid_argument("the quiet counts do not fit together");
  const std::string Of = std::to_string(C.Figures);
  if (C.Disturbed == 0)
    return "Quiet: " + Of + " of " + Of + " figures undisturbed" + MeasuredAgain(C.Remeasured) + AtLevels(C);
  const std::string Which = std::to_string(C.Disturbed) + " of " + Of + " figures disturbed" + HowDisturbed(C.WorstRatio);
  // Busy needs more than half disturbed at first: of 10 figures, 6 are enough (12 > 10) and 5 are
  // not.
  if (SteadilyDisturbed(C.Figures, C.FirstDisturbed))
    return "Busy: " + Which + ", all through the run" + MeasuredAgain(C.Remeasured) +
           " \u2014 measuring again cannot help; " + RankAdvice + AtLevels(C);
  return "Noisy: " + Which + MeasuredAgain(C.Remeasured) + " \u2014 repeat, or " + RankAdvice + AtLevels(C);
}

void TQuietStatus::SetText(const std::string &Value) {
  Sentence = Value;
  // The revision rises even when the text is the same, so a repeated sentence still shows as a new
  // one.
  ++Rev;
}
