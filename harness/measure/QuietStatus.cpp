#include "harness/measure/QuietStatus.h"

#include <cmath>
#include <stdexcept>

#include "harness/measure/BenchmarkRecord.h"
#include "harness/measure/CalibrationVerdict.h"
#include "harness/measure/RemeasureBudget.h"

namespace {

const char *const RankAdvice = "use Rank for a reproducible order";

// ", up to 38 % slow" or ", preempted": how far the disturbed figures kept
// may be off, as far as the calibration tells.
std::string HowDisturbed(double WorstRatio) {
  if (WorstRatio <= MaxCalibrationRatio) return ", preempted";
  return ", up to " + std::to_string(static_cast<long>(std::lround((WorstRatio - 1.0) * 100.0))) + " % slow";
}

std::string MeasuredAgain(int Remeasured) {
  return Remeasured > 0 ? " (" + std::to_string(Remeasured) + " measured again)" : "";
}

}  // namespace

TQuietCounts CountQuiet(const std::vector<TSubBenchmarkRecord> &Records, std::size_t First) {
  TQuietCounts Counts;
  for (std::size_t I = First < Records.size() ? First : Records.size(); I < Records.size(); ++I) {
    const TSubBenchmarkRecord &R = Records[I];
    if (R.Failed) continue;
    ++Counts.Figures;
    if (R.Disturbed) {
      ++Counts.Disturbed;
      if (R.CalibrationRatio > Counts.WorstRatio) Counts.WorstRatio = R.CalibrationRatio;
    }
    if (R.FirstDisturbed || R.Disturbed) ++Counts.FirstDisturbed;
    if (R.Attempts > 1) ++Counts.Remeasured;
  }
  return Counts;
}

std::string QuietStatusText(const TQuietCounts &C) {
  if (C.Disturbed < 0 || C.Disturbed > C.Figures || C.FirstDisturbed < C.Disturbed ||
      C.FirstDisturbed > C.Figures || C.Remeasured < 0 || C.Remeasured > C.FirstDisturbed)
    throw std::invalid_argument("the quiet counts do not fit together");
  const std::string Of = std::to_string(C.Figures);
  if (C.Disturbed == 0) return "Quiet: " + Of + " of " + Of + " figures undisturbed" + MeasuredAgain(C.Remeasured);
  const std::string Which = std::to_string(C.Disturbed) + " of " + Of + " figures disturbed" + HowDisturbed(C.WorstRatio);
  if (SteadilyDisturbed(C.Figures, C.FirstDisturbed))
    return "Busy: " + Which + ", all through the run" + MeasuredAgain(C.Remeasured) +
           " \u2014 measuring again cannot help; " + RankAdvice;
  return "Noisy: " + Which + MeasuredAgain(C.Remeasured) + " \u2014 repeat, or " + RankAdvice;
}

void TQuietStatus::SetText(const std::string &Value) {
  Sentence = Value;
  ++Rev;
}
