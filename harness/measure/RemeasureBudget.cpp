#include "harness/measure/RemeasureBudget.h"

namespace {

TPerformanceCounterSource Clock = SystemPerformanceCounter();

}  // namespace

bool SteadilyDisturbed(int Figures, int FirstDisturbed) {
  return Figures >= SteadyJudgedAfter && 2 * FirstDisturbed > Figures;
}

void TRemeasureBudget::NoteFirstAttempt(bool Disturbed) {
  ++FirstAttempts;
  if (Disturbed) ++DisturbedFirst;
}

bool TRemeasureBudget::SteadilyDisturbed() const { return ::SteadilyDisturbed(FirstAttempts, DisturbedFirst); }

bool TRemeasureBudget::MayRemeasure(std::int64_t Now, std::int64_t Cost) const {
  // Without a time for the first attempt (a clock that cannot be read) the
  // cost is unknown, so nothing is spent on it.
  if (SteadilyDisturbed() || Cost <= 0) return false;
  const double FirstPass = static_cast<double>(Now - Started - Spent);
  return static_cast<double>(Spent + Cost) <= RemeasureShare * FirstPass;
}

TPerformanceCounterSource SetRemeasureClockSource(TPerformanceCounterSource Source) {
  const TPerformanceCounterSource Old = Clock;
  Clock = Source;
  return Old;
}

std::int64_t RemeasureClock() {
  std::int64_t Count = 0;
  return Clock.ReadCounter(Count) ? Count : 0;
}

std::vector<TCalibrationVerdict> MeasureAttempts(TRemeasureBudget *Budget,
                                                 const std::function<TCalibrationVerdict()> &Attempt) {
  std::vector<TCalibrationVerdict> Verdicts;
  const std::int64_t Start = Budget ? RemeasureClock() : 0;
  Verdicts.push_back(Attempt());
  if (!Budget) return Verdicts;
  std::int64_t Now = RemeasureClock();
  // The first attempt's time is what the next one is expected to cost; a
  // disturbed attempt is rather slower than a quiet one.
  const std::int64_t Cost = Now - Start;
  Budget->NoteFirstAttempt(Verdicts.back().Disturbed);
  while (Verdicts.back().Disturbed && static_cast<int>(Verdicts.size()) <= MaxRemeasures &&
         Budget->MayRemeasure(Now, Cost)) {
    Verdicts.push_back(Attempt());
    const std::int64_t End = RemeasureClock();
    Budget->NoteRemeasure(End - Now);
    Now = End;
  }
  return Verdicts;
}
