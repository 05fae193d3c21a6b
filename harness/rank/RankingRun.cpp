#include "harness/rank/RankingRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <utility>

#include "candidates/list/ListedEntries.h"
#include "candidates/yardstick/Yardstick.h"
#include "harness/benchmark/TimedRuns.h"
#include "platform/CallingContract.h"
#include "candidates/table/AlignmentDigit.h"
#include "harness/benchmark/TimedRoutine.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/benchmark/ReturnAtOnce.h"
#include "harness/benchmark/WorkloadLoop.h"
#include "harness/rank/RankClock.h"
#include "harness/rank/RankPlaces.h"
#include "harness/sandbox/LoadedRunner.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "harness/rank/RoundSchedule.h"
#include "machine/SystemInfoUnit.h"
#include "platform/FaultGuard.h"
#include "platform/PerformanceCounter.h"
#include "platform/QuietCpu.h"
#include "platform/StackPlacement.h"
#include "platform/ThreadPreemptions.h"

namespace {

std::int64_t Now() {
  std::int64_t Count = 0;
  if (!QueryPerformanceCounter(Count)) throw std::runtime_error("QueryPerformanceCounter failed");
  return Count;
}

// The fewest rounds a run makes (or MinRounds, if fewer), and the fewest a
// look at the places judges from when the budget cuts the minimum: with
// fewer, the low band of a noisy entry is its fastest sample or two, which
// most bootstrap draws hold, so its interval shrinks to next to nothing.
constexpr int FewestRounds = 10;

void CheckSettings(const TRankSettings &Settings) {
  if (Settings.MinRounds < 1 || Settings.MaxRounds < Settings.MinRounds || Settings.CheckEvery < 1 ||
      Settings.CheckReplicates < 0 || Settings.MaxRetakes < 0 || Settings.RoundsPerRecord < 0 ||
      Settings.RecordsPerEntry < 1 || Settings.RestingEvery < 0 || Settings.ClockEvery < 1 || Settings.ClockNeighbours < 1 ||
      !(Settings.NominalClockHz >= 0) || !(Settings.BudgetSeconds >= 0) || !(Settings.TargetPercent >= 0) ||
      !(Settings.FirstLookShare > 0 && Settings.FirstLookShare <= 1) || Settings.StackOffset >= static_cast<int>(StackPeriod))
    throw std::invalid_argument("The ranking's settings are out of range");
}

// What is kept of one entry while the rounds run.
struct TEntryState {
  TCandidateEntry Entry;
  bool Failed = false;
  std::string Failure;
  std::vector<std::vector<std::int64_t>> Counts;  // [part][its k-th round]
  std::vector<std::vector<int>> ClockAt;          // [part][k]: chain samples taken before it
  std::vector<std::vector<std::int64_t>> ReferenceCounts;  // [part][k]: its reference sample (with a reference)
  bool Resting = false;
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

// A reference sample of the part (TRankSettings::Reference), taken again
// like an entry's when preempted: a short run of the part's pairs through
// the routine that returns at once or a fixed candidate, or a short chain.
std::int64_t TimeReferenceSample(const TRankPartShape &Shape, const TRankSettings &Settings) {
  TWorkloadShape Short = Shape.WarmUp;
  if (Shape.Part.Workload != 2) Short.Repeats = std::max(1, Shape.Shape.Repeats / 8);
  switch (Settings.Reference) {
    case ERankReference::ReturnAtOnce: {
      // Returning at once costs little: a whole slice of Benchmark2.
      if (Shape.Part.Workload == 2) Short = Shape.Shape;
      const TTimedRoutine Timed(ReturnAtOnce);
      return UnpreemptedCounts(
          Settings.MaxRetakes,
          [&Short] {
            const std::int64_t Start = Now();
            RunWorkloadPairs(&Short);
            return Now() - Start;
          },
          nullptr);
    }
    case ERankReference::Candidate: {
      const TTimedRoutine Timed(Settings.ReferenceRoutine);
      return UnpreemptedCounts(
          Settings.MaxRetakes,
          [&Short] {
            std::int64_t Counts = 0;
            TimeWorkloadRuns(Short, &Counts, 1);
            return Counts;
          },
          nullptr);
    }
    case ERankReference::Chain: {
      const TTimedRoutine NoCandidate(nullptr);
      return UnpreemptedCounts(
          Settings.MaxRetakes,
          [] {
            const std::int64_t Start = Now();
            RunClockChain(ClockChainSteps / 4);
            return Now() - Start;
          },
          nullptr);
    }
    case ERankReference::None:
      break;
  }
  return 0;
}

// After a round cut short: the entry's samples of its whole rounds only
// (those in which it has a sample of every part).
void KeepWholeRounds(TEntryState &State) {
  std::size_t Whole = State.Counts.empty() ? 0 : State.Counts[0].size();
  for (const std::vector<std::int64_t> &Part : State.Counts) Whole = std::min(Whole, Part.size());
  for (std::size_t P = 0; P < State.Counts.size(); ++P) {
    State.Counts[P].resize(Whole);
    State.ClockAt[P].resize(Whole);
    State.ReferenceCounts[P].resize(Whole);
  }
}

std::vector<TRankPart> PartsOf(const std::vector<TRankPartShape> &Shapes) {
  std::vector<TRankPart> Parts;
  for (const TRankPartShape &Shape : Shapes) Parts.push_back(Shape.Part);
  return Parts;
}

// The factor from counts measured to counts at the nominal clock for the
// samples taken after c chain samples, c = 0 .. chain samples: the clock of
// each moment, or the run's one clock, or 1 for times as measured.
std::vector<double> MomentScales(const std::vector<double> &ClockSeconds, double NominalHz,
                                 const TRankSettings &Settings) {
  if (!Settings.ClockScaled || ClockSeconds.empty() || !(NominalHz > 0))
    return std::vector<double>(ClockSeconds.size() + 1, 1.0);
  if (Settings.LocalClock)
    return LocalClockScales(ClockSeconds, ClockChainCycles, NominalHz, Settings.ClockNeighbours);
  return std::vector<double>(ClockSeconds.size() + 1,
                             ClockScale(ClockSeconds, ClockChainCycles, NominalHz, Settings.Estimator));
}

// What turns an entry's counts into seconds at the nominal clock: the clock
// factor of each moment (MomentScales), and with a reference each part's
// run level of its reference samples (empty without).
struct TRunScales {
  std::vector<double> Moment;
  std::vector<double> ReferenceLevel;
};

// Each part's level of the reference samples of every entry so far: the
// estimator's value of them (0 for a part without any).
std::vector<double> ReferenceLevels(const std::vector<TEntryState> &States, int PartCount,
                                    const TRankSettings &Settings) {
  if (Settings.Reference == ERankReference::None) return {};
  std::vector<double> Levels;
  for (int P = 0; P < PartCount; ++P) {
    std::vector<double> All;
    for (const TEntryState &State : States)
      for (const std::int64_t Counts : State.ReferenceCounts[P]) All.push_back(static_cast<double>(Counts));
    Levels.push_back(All.empty() ? 0.0 : LowBand(All, Settings.Estimator));
  }
  return Levels;
}

// An entry's samples of each part, in seconds at the nominal clock; with a
// reference, each divided by its reference sample and multiplied by the
// part's reference level.
std::vector<std::vector<double>> ScaledSeconds(const TEntryState &State, std::int64_t Frequency,
                                               const TRunScales &Scales) {
  std::vector<std::vector<double>> Seconds;
  for (std::size_t P = 0; P < State.Counts.size(); ++P) {
    std::vector<double> Values;
    for (std::size_t K = 0; K < State.Counts[P].size(); ++K) {
      double Value = static_cast<double>(State.Counts[P][K]) * Scales.Moment[State.ClockAt[P][K]] /
                     static_cast<double>(Frequency);
      if (!Scales.ReferenceLevel.empty() && State.ReferenceCounts[P][K] > 0)
        Value *= Scales.ReferenceLevel[P] / static_cast<double>(State.ReferenceCounts[P][K]);
      Values.push_back(Value);
    }
    Seconds.push_back(std::move(Values));
  }
  return Seconds;
}

TRankEstimate Estimate(const TEntryState &State, const std::vector<TRankPart> &Parts, std::int64_t Frequency,
                       const TRunScales &Scales, const TRankEstimator &Estimator) {
  return EstimateEntry(Parts, ScaledSeconds(State, Frequency, Scales), Estimator);
}

// A look at the places: the entries measured so far, estimated with the
// draws of a look; each rests when its place is settled (with Adaptive) or
// is taken in again when it no longer is. Returns whether any place is
// still open, and the widest interval among the open ones with its name.
struct TLook {
  bool Open = false;
  double Widest = 0;
  std::string WidestEntry;
};
TLook LookAtPlaces(std::vector<TEntryState> &States, const std::vector<TRankPart> &Parts, std::int64_t Frequency,
                   const TRunScales &Scales, const TRankSettings &Settings, TRoundScheduler &Schedule) {
  TRankEstimator Check = Settings.Estimator;
  Check.Replicates = Settings.CheckReplicates;
  std::vector<int> Measured;
  std::vector<TRankEstimate> Estimates;
  for (int I = 0; I < static_cast<int>(States.size()); ++I) {
    if (States[I].Failed || States[I].Counts.empty() || States[I].Counts[0].empty()) continue;
    Measured.push_back(I);
    Estimates.push_back(Estimate(States[I], Parts, Frequency, Scales, Check));
  }
  const std::vector<bool> Open = UnsettledEntries(Estimates, Settings.TargetPercent);
  TLook Look;
  for (std::size_t M = 0; M < Measured.size(); ++M) {
    TEntryState &State = States[Measured[M]];
    if (Open[M]) {
      Look.Open = true;
      if (Estimates[M].IntervalPercent() >= Look.Widest) {
        Look.Widest = Estimates[M].IntervalPercent();
        Look.WidestEntry = State.Entry.Name;
      }
    }
    State.Resting = Settings.Adaptive && !Open[M];
    Schedule.Rest(Measured[M], State.Resting);
  }
  return Look;
}

// Time per candidate call of a workload from its figure (a whole timed run
// of the workload in 1/Scale seconds): in nanoseconds, and in cycles of a
// clock of Hz (0: not known).
void PerCall(TRankedEntry &Ranked, double Hz) {
  const double Scales[3] = {Benchmark1Scale, Benchmark2Scale, Benchmark3Scale};
  const long Calls[3] = {Benchmark1CallsPerRun, Benchmark2CallsPerRun, Benchmark3CallsPerRun};
  for (int W = 0; W < 3; ++W) {
    Ranked.NsPerCall[W] = Ranked.Estimate.Figures[W] / Scales[W] / static_cast<double>(Calls[W]) * 1e9;
    Ranked.CyclesPerCall[W] = Hz > 0 ? Ranked.NsPerCall[W] * Hz / 1e9 : 0;
  }
}

// The estimator's value of each of Count blocks of consecutive samples,
// their sizes a sample apart at most (fewer samples than Count: one block
// per sample).
std::vector<double> EqualBlockEstimates(const std::vector<double> &Samples, int Count, const TRankEstimator &Estimator) {
  const std::size_t Blocks = std::min(Samples.size(), static_cast<std::size_t>(Count));
  std::vector<double> Estimates;
  for (std::size_t B = 0; B < Blocks; ++B) {
    const auto First = Samples.begin() + static_cast<std::ptrdiff_t>(B * Samples.size() / Blocks);
    const auto End = Samples.begin() + static_cast<std::ptrdiff_t>((B + 1) * Samples.size() / Blocks);
    Estimates.push_back(LowBand(std::vector<double>(First, End), Estimator));
  }
  return Estimates;
}

TBenchmarkRecord RoundsRecord(const std::vector<TEntryState> &States, const std::vector<TRankPartShape> &Shapes,
                              std::int64_t Frequency, const TRunScales &Scales,
                              const TRankSettings &Settings) {
  TBenchmarkRecord Record;
  for (const TEntryState &State : States) {
    if (State.Failed) {
      TSubBenchmarkRecord Failure;
      Failure.Entry = State.Entry.Name;
      Failure.Failed = true;
      Record.Add(std::move(Failure));
      continue;
    }
    const std::vector<std::vector<double>> Seconds = ScaledSeconds(State, Frequency, Scales);
    // Consecutive rounds per record: RoundsPerRecord, or the entry's rounds
    // in RecordsPerEntry blocks as equal as can be (an entry that rested has
    // fewer rounds; with fewer rounds than records, a record per round).
    for (int Workload = 1; Workload <= 3; ++Workload) {
      TSubBenchmarkRecord Sub;
      Sub.Entry = State.Entry.Name;
      Sub.Workload = Workload;
      Sub.Frequency = Frequency;
      std::vector<double> Blocks;
      for (std::size_t P = 0; P < Shapes.size(); ++P) {
        if (Shapes[P].Part.Workload != Workload || Seconds[P].empty()) continue;
        Sub.CallsPerRun += Shapes[P].Calls;
        const std::vector<double> Part = Settings.RoundsPerRecord > 0
                                             ? BlockEstimates(Seconds[P], Settings.RoundsPerRecord, Settings.Estimator)
                                             : EqualBlockEstimates(Seconds[P], Settings.RecordsPerEntry, Settings.Estimator);
        if (Blocks.empty()) Blocks.assign(Part.size(), 0.0);
        for (std::size_t B = 0; B < Part.size(); ++B) Blocks[B] += Part[B];
      }
      for (const double Block : Blocks)
        Sub.RunCounts.push_back(std::llround(Block * static_cast<double>(Frequency)));
      Record.Add(std::move(Sub));
    }
  }
  return Record;
}

}  // namespace

TRankingResult RankEveryEntry(const TRankSettings &Settings, const TRankProgress &Progress) {
  std::vector<TCandidateEntry> Entries;
  for (const int I : EveryListedEntry()) Entries.push_back(ListedEntry(I));
  if (Settings.WithYardstick) Entries.push_back(YardstickEntry());
  return RankEntries(Entries, Settings, Progress);
}

TRankingResult RankEntries(const std::vector<TCandidateEntry> &Entries, const TRankSettings &Settings,
                           const TRankProgress &Progress) {
  CheckSettings(Settings);
  // A loaded candidate's samplers end with the ranking, however it ends.
  struct TSamplersEnd {
    ~TSamplersEnd() { RankingEnded(); }
  } const SamplersEnd;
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
    States[I].ClockAt.resize(PartCount);
    States[I].ReferenceCounts.resize(PartCount);
  }
  TRoundScheduler Schedule(CopyGroups(Count), PartCount, RankOrderSeed);
  Schedule.SampleRestingEvery(Settings.RestingEvery);
  Schedule.SpreadParts(Settings.SpreadParts);

  TRankingResult Result;
  if (Settings.ClockScaled)
    Result.NominalClockHz = Settings.NominalClockHz > 0 ? Settings.NominalClockHz : ProcessorClockHz();
  std::vector<double> ClockSeconds;
  long EntrySlots = 0;
  // The rounds at one place of the stack in every run (platform/StackPlacement.h).
  const auto Rounds = [&] {
    const TQuietCpu Quiet;
    const std::int64_t Start = Now();
    const auto SecondsSince = [Frequency](std::int64_t From) {
      return static_cast<double>(Now() - From) / static_cast<double>(Frequency);
    };
    std::int64_t RoundStart = Start;
    TLook Look;
    Look.Widest = -1;
    int NextLook = Settings.MinRounds;
    bool Looked = false;
    const int Fewest = std::min(Settings.MinRounds, FewestRounds);
    while (Result.Rounds < Settings.MaxRounds) {
      bool Cut = false;
      for (const TRoundSlot &Slot : Schedule.NextRound()) {
        // The budget ends a round in the middle, but none of the fewest
        // rounds an interval needs.
        if (Result.Rounds >= Fewest && SecondsSince(Start) > Settings.BudgetSeconds) {
          Cut = true;
          break;
        }
        TEntryState &State = States[Slot.Entry];
        if (State.Failed) continue;
        if (Settings.ClockScaled && EntrySlots++ % Settings.ClockEvery == 0)
          ClockSeconds.push_back(static_cast<double>(TimeClockSample(Settings)) / static_cast<double>(Frequency));
        try {
          const std::int64_t Reference = TimeReferenceSample(Shapes[Slot.Part], Settings);
          // A loaded entry's sample is taken in its sandbox, on the same part.
          if (const int Copy = SandboxedCopyOf(State.Entry.Routine); Copy >= 0) {
            State.Counts[Slot.Part].push_back(LoadedRunner().RankSample(Copy, Slot.Part, Settings, Result));
          } else {
            const TTimedRoutine Timed(State.Entry.Routine);
            State.Counts[Slot.Part].push_back(TimeSample(Shapes[Slot.Part], Settings, Result));
          }
          State.ClockAt[Slot.Part].push_back(static_cast<int>(ClockSeconds.size()));
          State.ReferenceCounts[Slot.Part].push_back(Reference);
          if (Settings.KeepSamples)
            Result.Kept.push_back({Slot.Entry, Slot.Part, Result.Rounds, SecondsSince(Start),
                                   State.Counts[Slot.Part].back(), Reference,
                                   static_cast<int>(ClockSeconds.size())});
        } catch (const ECandidateFailure &Error) {
          // The candidate's verdict (a fault, a broken contract, ...): the
          // entry takes no further part. The harness's own errors end the run.
          State.Failed = true;
          State.Failure = Error.what();
          Schedule.Drop(Slot.Entry);
        }
        if (Settings.BetweenSamples) Settings.BetweenSamples();
      }
      if (Cut) {
        // The round the budget cut: each entry keeps its whole rounds.
        for (TEntryState &State : States) KeepWholeRounds(State);
        Result.Seconds = SecondsSince(Start);
        break;
      }
      ++Result.Rounds;
      const std::int64_t RoundEnd = Now();
      const double Elapsed = static_cast<double>(RoundEnd - Start) / static_cast<double>(Frequency);
      const double LastRound = static_cast<double>(RoundEnd - RoundStart) / static_cast<double>(Frequency);
      RoundStart = RoundEnd;
      // The first look comes after the minimum rounds, or after as many as
      // fit in FirstLookShare of the budget at the rounds' pace so far.
      if (!Looked) {
        const double Fit = Settings.FirstLookShare * Settings.BudgetSeconds / (Elapsed / Result.Rounds);
        NextLook = std::min(Settings.MinRounds, std::max(FewestRounds, static_cast<int>(Fit)));
      }
      bool Done = false;
      if (Result.Rounds >= NextLook) {
        Look = LookAtPlaces(States, Parts, Frequency,
                            {MomentScales(ClockSeconds, Result.NominalClockHz, Settings),
                             ReferenceLevels(States, PartCount, Settings)},
                            Settings, Schedule);
        Looked = true;
        NextLook = Result.Rounds + Settings.CheckEvery;
        Done = !Look.Open;
        if (!Look.Open) Look.Widest = 0;
      }
      // The one point of the loop that hears of every round.
      if (Progress) Progress(Result.Rounds, Elapsed, Look.Widest, Look.WidestEntry);
      Result.Seconds = Elapsed;
      Result.Settled = Done;
      // Another round only while a place is open and it fits the budget.
      if (Done || (Result.Rounds >= Fewest && Elapsed + LastRound > Settings.BudgetSeconds)) break;
    }
  };
  if (Settings.StackOffset >= 0)
    RunAtStackOffset(static_cast<std::size_t>(Settings.StackOffset), Rounds);
  else
    Rounds();

  Result.ClockSamples = static_cast<long>(ClockSeconds.size());
  const TRunScales Scales{MomentScales(ClockSeconds, Result.NominalClockHz, Settings),
                          ReferenceLevels(States, PartCount, Settings)};
  if (Settings.KeepSamples) Result.ClockSeconds = ClockSeconds;
  if (Settings.ClockScaled && !ClockSeconds.empty()) {
    Result.ClockScale = ClockScale(ClockSeconds, ClockChainCycles, Result.NominalClockHz, Settings.Estimator);
    Result.RunClockHz = Result.NominalClockHz * Result.ClockScale;
  } else {
    Result.NominalClockHz = 0;
  }
  for (int I = 0; I < static_cast<int>(States.size()); ++I) {
    TRankedEntry Ranked;
    Ranked.Index = I;
    Ranked.Name = States[I].Entry.Name;
    Ranked.Digit = AlignmentDigitOf(States[I].Entry.Routine);
    Ranked.Failed = States[I].Failed || States[I].Counts[0].empty();
    Ranked.Failure = States[I].Failure;
    if (!Ranked.Failed) {
      Ranked.Estimate = Estimate(States[I], Parts, Frequency, Scales, Settings.Estimator);
      Ranked.Rounds = static_cast<int>(States[I].Counts[0].size());
      PerCall(Ranked, Result.NominalClockHz);
    }
    Result.Entries.push_back(std::move(Ranked));
  }
  std::stable_sort(Result.Entries.begin(), Result.Entries.end(), [](const TRankedEntry &A, const TRankedEntry &B) {
    if (A.Failed != B.Failed) return B.Failed;
    return !A.Failed && A.Estimate.Total < B.Estimate.Total;
  });
  std::vector<TRankEstimate> Measured;
  for (const TRankedEntry &Ranked : Result.Entries)
    if (!Ranked.Failed) Measured.push_back(Ranked.Estimate);
  const std::vector<TPlaceRange> Places = PlaceRanges(Measured);
  std::vector<TRecordPlace> RecordPlaces;
  for (std::size_t I = 0; I < Places.size(); ++I) {
    TRankedEntry &Ranked = Result.Entries[I];
    Ranked.Place = Places[I];
    TRecordPlace Place{Ranked.Name, Places[I].First, Places[I].Last, Ranked.Estimate.Total,
                       Ranked.Estimate.IntervalPercent()};
    std::copy(std::begin(Ranked.NsPerCall), std::end(Ranked.NsPerCall), std::begin(Place.NsPerCall));
    std::copy(std::begin(Ranked.CyclesPerCall), std::end(Ranked.CyclesPerCall), std::begin(Place.CyclesPerCall));
    RecordPlaces.push_back(std::move(Place));
  }
  // The draws served the places; the result keeps the figures.
  for (TRankedEntry &Ranked : Result.Entries) Ranked.Estimate.Draws.clear();
  Result.Record = RoundsRecord(States, Shapes, Frequency, Scales, Settings);
  Result.Record.SetClock({Result.NominalClockHz, Result.RunClockHz});
  Result.Record.SetPlaces(std::move(RecordPlaces));
  return Result;
}

std::int64_t TimeRankSample(const TRankPartShape &Shape, const TRankSettings &Settings, TRankingResult &Result) {
  return TimeSample(Shape, Settings, Result);
}
