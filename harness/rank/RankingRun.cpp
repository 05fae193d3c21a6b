#include "harness/rank/RankingRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <utility>

#include "candidates/list/ListedEntries.h"
#include "harness/benchmark/TimedRuns.h"
#include "platform/CallingContract.h"
#include "candidates/table/AlignmentDigit.h"
#include "harness/benchmark/TimedRoutine.h"
#include "harness/rank/RankClock.h"
#include "harness/sandbox/LoadedRunner.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "harness/rank/RoundSchedule.h"
#include "machine/SystemInfoUnit.h"
#include "platform/FaultGuard.h"
#include "platform/PerformanceCounter.h"
#include "platform/QuietCpu.h"
#include "platform/ThreadPreemptions.h"

namespace {

std::int64_t Now() {
  std::int64_t Count = 0;
  if (!QueryPerformanceCounter(Count)) throw std::runtime_error("QueryPerformanceCounter failed");
  return Count;
}

void CheckSettings(const TRankSettings &Settings) {
  if (Settings.MinRounds < 1 || Settings.MaxRounds < Settings.MinRounds || Settings.CheckEvery < 1 ||
      Settings.CheckReplicates < 0 || Settings.MaxRetakes < 0 || Settings.RoundsPerRecord < 1 ||
      Settings.ClockEvery < 1 || !(Settings.NominalClockHz >= 0) || !(Settings.BudgetSeconds >= 0) ||
      !(Settings.TargetPercent >= 0))
    throw std::invalid_argument("The ranking's settings are out of range");
}

// What is kept of one entry while the rounds run.
struct TEntryState {
  TCandidateEntry Entry;
  bool Failed = false;
  std::string Failure;
  std::vector<std::vector<std::int64_t>> Counts;  // [part][round]
};

// Counts of one timed run of Timed (which returns them), taken again while
// the thread was preempted during it, at most MaxRetakes times; the last
// one counts. Counted, when given, adds every take to Samples and every
// preempted one to Preempted.
template <class TTimed>
std::int64_t UnpreemptedCounts(int MaxRetakes, const TTimed &Timed, TRankingResult *Counted) {
  for (int Take = 0;; ++Take) {
    const long Before = ThreadPreemptions();
    const std::int64_t Counts = Timed();
    if (Counted) ++Counted->Samples;
    if (ThreadPreemptions() == Before) return Counts;
    if (Counted) ++Counted->Preempted;
    if (Take == MaxRetakes) return Counts;
  }
}

// One sample of a part: a short untimed run of its pairs, then the timed
// run, taken again while preempted. Raises what the timed loop raises.
std::int64_t TimeSample(const TRankPartShape &Shape, const TRankSettings &Settings, TRankingResult &Result) {
  if (Settings.WarmUp) {
    std::int64_t Ignored = 0;
    TimeWorkloadRuns(Shape.WarmUp, &Ignored, 1);
  }
  return UnpreemptedCounts(
      Settings.MaxRetakes,
      [&Shape] {
        std::int64_t Counts = 0;
        TimeWorkloadRuns(Shape.Shape, &Counts, 1);
        return Counts;
      },
      &Result);
}

// One sample of the clock chain, taken again like an entry's when
// preempted; no candidate runs in it, and it is no entry's sample.
std::int64_t TimeClockSample(const TRankSettings &Settings) {
  const TTimedRoutine NoCandidate(nullptr);
  return UnpreemptedCounts(
      Settings.MaxRetakes,
      [] {
        const std::int64_t Start = Now();
        RunClockChain(ClockChainSteps);
        return Now() - Start;
      },
      nullptr);
}

std::vector<TRankPart> PartsOf(const std::vector<TRankPartShape> &Shapes) {
  std::vector<TRankPart> Parts;
  for (const TRankPartShape &Shape : Shapes) Parts.push_back(Shape.Part);
  return Parts;
}

// Scale: from the clock of the run to the nominal clock (1: as measured).
TRankEstimate Estimate(const TEntryState &State, const std::vector<TRankPart> &Parts, std::int64_t Frequency,
                       double Scale, const TRankEstimator &Estimator) {
  std::vector<std::vector<double>> Seconds;
  for (const std::vector<std::int64_t> &Part : State.Counts) {
    std::vector<double> Values;
    for (const std::int64_t Counts : Part)
      Values.push_back(static_cast<double>(Counts) * Scale / static_cast<double>(Frequency));
    Seconds.push_back(std::move(Values));
  }
  return EstimateEntry(Parts, Seconds, Estimator);
}

// The widest interval among the entries still timed: percent and name.
std::pair<double, std::string> WidestInterval(const std::vector<TEntryState> &States,
                                              const std::vector<TRankPart> &Parts, std::int64_t Frequency,
                                              const TRankEstimator &Estimator) {
  std::pair<double, std::string> Widest{0.0, ""};
  for (const TEntryState &State : States) {
    if (State.Failed) continue;
    const double Percent = Estimate(State, Parts, Frequency, 1, Estimator).IntervalPercent();
    if (Percent >= Widest.first) Widest = {Percent, State.Entry.Name};
  }
  return Widest;
}

TBenchmarkRecord RoundsRecord(const std::vector<TEntryState> &States, const std::vector<TRankPartShape> &Shapes,
                              std::int64_t Frequency, double Scale, const TRankSettings &Settings) {
  TBenchmarkRecord Record;
  for (const TEntryState &State : States) {
    if (State.Failed) {
      TSubBenchmarkRecord Failure;
      Failure.Entry = State.Entry.Name;
      Failure.Failed = true;
      Record.Add(std::move(Failure));
      continue;
    }
    for (int Workload = 1; Workload <= 3; ++Workload) {
      TSubBenchmarkRecord Sub;
      Sub.Entry = State.Entry.Name;
      Sub.Workload = Workload;
      Sub.Frequency = Frequency;
      std::vector<double> Blocks;
      for (std::size_t P = 0; P < Shapes.size(); ++P) {
        if (Shapes[P].Part.Workload != Workload || State.Counts[P].empty()) continue;
        Sub.CallsPerRun += Shapes[P].Calls;
        const std::vector<double> Counts(State.Counts[P].begin(), State.Counts[P].end());
        const std::vector<double> Part = BlockEstimates(Counts, Settings.RoundsPerRecord, Settings.Estimator);
        if (Blocks.empty()) Blocks.assign(Part.size(), 0.0);
        for (std::size_t B = 0; B < Part.size(); ++B) Blocks[B] += Part[B];
      }
      for (const double Block : Blocks) Sub.RunCounts.push_back(std::llround(Block * Scale));
      Record.Add(std::move(Sub));
    }
  }
  return Record;
}

}  // namespace

TRankingResult RankEveryEntry(const TRankSettings &Settings, const TRankProgress &Progress) {
  std::vector<TCandidateEntry> Entries;
  for (const int I : EveryListedEntry()) Entries.push_back(ListedEntry(I));
  return RankEntries(Entries, Settings, Progress);
}

TRankingResult RankEntries(const std::vector<TCandidateEntry> &Entries, const TRankSettings &Settings,
                           const TRankProgress &Progress) {
  CheckSettings(Settings);
  std::int64_t Frequency = 0;
  if (!QueryPerformanceFrequency(Frequency) || Frequency <= 0)
    throw std::runtime_error("QueryPerformanceFrequency failed");

  const TRankStrings Strings;
  const std::vector<TRankPartShape> Shapes = RankParts(Strings, Settings.Cut);
  const std::vector<TRankPart> Parts = PartsOf(Shapes);
  const int PartCount = static_cast<int>(Shapes.size());

  const int Count = static_cast<int>(Entries.size());
  std::vector<TEntryState> States(Count);
  for (int I = 0; I < Count; ++I) {
    States[I].Entry = Entries[I];
    States[I].Counts.resize(PartCount);
    for (std::vector<std::int64_t> &Part : States[I].Counts) Part.reserve(Settings.MaxRounds);
  }
  TRoundScheduler Schedule(CopyGroups(Count), PartCount, RankOrderSeed);
  TRankEstimator Check = Settings.Estimator;
  Check.Replicates = Settings.CheckReplicates;

  TRankingResult Result;
  std::vector<double> ClockSeconds;
  long EntrySlots = 0;
  {
    const TQuietCpu Quiet;
    const std::int64_t Start = Now();
    std::int64_t RoundStart = Start;
    std::pair<double, std::string> Widest{-1.0, ""};
    while (Result.Rounds < Settings.MaxRounds) {
      for (const TRoundSlot &Slot : Schedule.NextRound()) {
        TEntryState &State = States[Slot.Entry];
        if (State.Failed) continue;
        if (Settings.ClockScaled && EntrySlots++ % Settings.ClockEvery == 0)
          ClockSeconds.push_back(static_cast<double>(TimeClockSample(Settings)) / static_cast<double>(Frequency));
        try {
          // A loaded entry's sample is taken in its sandbox, on the same part.
          if (const int Copy = SandboxedCopyOf(State.Entry.Routine); Copy >= 0) {
            State.Counts[Slot.Part].push_back(LoadedRunner().RankSample(Copy, Slot.Part, Settings, Result));
          } else {
            const TTimedRoutine Timed(State.Entry.Routine);
            State.Counts[Slot.Part].push_back(TimeSample(Shapes[Slot.Part], Settings, Result));
          }
        } catch (const ECandidateFailure &Error) {
          // The candidate's verdict (a fault, a broken contract, ...): the
          // entry takes no further part. The harness's own errors end the run.
          State.Failed = true;
          State.Failure = Error.what();
          Schedule.Drop(Slot.Entry);
        }
      }
      ++Result.Rounds;
      const std::int64_t RoundEnd = Now();
      const double Elapsed = static_cast<double>(RoundEnd - Start) / static_cast<double>(Frequency);
      const double LastRound = static_cast<double>(RoundEnd - RoundStart) / static_cast<double>(Frequency);
      RoundStart = RoundEnd;
      bool Narrow = false;
      if (Result.Rounds >= Settings.MinRounds && Result.Rounds % Settings.CheckEvery == 0) {
        Widest = WidestInterval(States, Parts, Frequency, Check);
        Narrow = Widest.first <= Settings.TargetPercent;
      }
      if (Progress) Progress(Result.Rounds, Elapsed, Widest.first, Widest.second);
      Result.Seconds = Elapsed;
      if (Result.Rounds < Settings.MinRounds) continue;
      // Another round only while the intervals are wide and it fits the budget.
      if (Narrow || Elapsed + LastRound > Settings.BudgetSeconds) break;
    }
  }

  Result.ClockSamples = static_cast<long>(ClockSeconds.size());
  if (Settings.ClockScaled && !ClockSeconds.empty()) {
    Result.NominalClockHz = Settings.NominalClockHz > 0 ? Settings.NominalClockHz : ProcessorClockHz();
    Result.ClockScale = ClockScale(ClockSeconds, ClockChainCycles, Result.NominalClockHz, Settings.Estimator);
    Result.RunClockHz = Result.NominalClockHz * Result.ClockScale;
  }
  for (int I = 0; I < static_cast<int>(States.size()); ++I) {
    TRankedEntry Ranked;
    Ranked.Index = I;
    Ranked.Name = States[I].Entry.Name;
    Ranked.Digit = AlignmentDigitOf(States[I].Entry.Routine);
    Ranked.Failed = States[I].Failed;
    Ranked.Failure = States[I].Failure;
    if (!Ranked.Failed) Ranked.Estimate = Estimate(States[I], Parts, Frequency, Result.ClockScale, Settings.Estimator);
    Result.Entries.push_back(std::move(Ranked));
  }
  std::stable_sort(Result.Entries.begin(), Result.Entries.end(), [](const TRankedEntry &A, const TRankedEntry &B) {
    if (A.Failed != B.Failed) return B.Failed;
    return !A.Failed && A.Estimate.Total < B.Estimate.Total;
  });
  Result.Record = RoundsRecord(States, Shapes, Frequency, Result.ClockScale, Settings);
  Result.Record.SetClock({Result.NominalClockHz, Result.RunClockHz});
  return Result;
}

std::int64_t TimeRankSample(const TRankPartShape &Shape, const TRankSettings &Settings, TRankingResult &Result) {
  return TimeSample(Shape, Settings, Result);
}
