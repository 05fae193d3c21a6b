#pragma once
// How far Benchmark All measures disturbed sub-benchmarks again: a re-measure
// is made only while all re-measures so far, this one included, stay within
// RemeasureShare of the time the run has spent on everything else (its first
// pass), so the whole run takes at most 1 + RemeasureShare times its first
// pass; and only while the run is not disturbed all through (more than half
// of the first attempts disturbed once SteadyJudgedAfter are in): a machine
// that is busy all the time is as busy for the re-measure, which then costs
// time and clears nothing.
//
//   TRemeasureBudget Budget(Clock());               // when Benchmark All starts
//   Budget.NoteFirstAttempt(Verdict.Disturbed);
//   if (Budget.MayRemeasure(Clock(), FirstAttemptTime)) { ...; Budget.NoteRemeasure(Took); }
//
// Times are counts of one clock; the budget only compares them.

#include <cstdint>
#include <functional>
#include <vector>

#include "harness/measure/CalibrationVerdict.h"
#include "platform/PerformanceCounter.h"

constexpr double RemeasureShare = 0.4;
constexpr int SteadyJudgedAfter = 6;

// A budget's whole state, to carry it to a candidate worker and back.
struct TRemeasureState {
  std::int64_t Started = 0, Spent = 0;
  int FirstAttempts = 0, DisturbedFirst = 0;
};

class TRemeasureBudget {
 public:
  explicit TRemeasureBudget(std::int64_t Start) : Started(Start) {}
  explicit TRemeasureBudget(const TRemeasureState &State)
      : Started(State.Started), Spent(State.Spent), FirstAttempts(State.FirstAttempts),
        DisturbedFirst(State.DisturbedFirst) {}
  TRemeasureState State() const { return {Started, Spent, FirstAttempts, DisturbedFirst}; }
  void Take(const TRemeasureState &State) { *this = TRemeasureBudget(State); }
  void NoteFirstAttempt(bool Disturbed);
  // Whether a re-measure expected to take Cost counts may start at Now.
  bool MayRemeasure(std::int64_t Now, std::int64_t Cost) const;
  void NoteRemeasure(std::int64_t Took) { Spent += Took > 0 ? Took : 0; }
  // More than half of the first attempts disturbed, SteadyJudgedAfter or more.
  bool SteadilyDisturbed() const;
  std::int64_t Remeasured() const { return Spent; }

 private:
  std::int64_t Started;
  std::int64_t Spent = 0;
  int FirstAttempts = 0;
  int DisturbedFirst = 0;
};

// Whether the figures of Figures sub-benchmarks, FirstDisturbed of them
// disturbed at their first attempt, were disturbed all through.
bool SteadilyDisturbed(int Figures, int FirstDisturbed);


// The clock the budget reads: the system's counter unless a test installs
// another. Returns the source it replaces.
TPerformanceCounterSource SetRemeasureClockSource(TPerformanceCounterSource Source);
// Its count now; 0 when it cannot be read (the budget then sees no time
// pass and allows no re-measure).
std::int64_t RemeasureClock();

// One sub-benchmark's attempts: Attempt once; with the budget of a Benchmark
// All (Budget, null otherwise: the quiet-status scope of Benchmark All puts it
// in the run context) and while it allows, again while the last attempt was
// disturbed, up to MaxRemeasures times. Returns the verdicts of the attempts
// made, in order.
std::vector<TCalibrationVerdict> MeasureAttempts(TRemeasureBudget *Budget,
                                                 const std::function<TCalibrationVerdict()> &Attempt);
