#include "harness/profile/ProfileRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "candidates/table/AlignmentDigit.h"
#include "candidates/yardstick/Yardstick.h"
#include "harness/benchmark/ReturnAtOnce.h"
#include "harness/benchmark/TimedRoutine.h"
#include "harness/benchmark/TimedRuns.h"
#include "harness/profile/ProfileStrings.h"
#include "harness/rank/RankClock.h"
#include "harness/rank/RankRandom.h"
#include "machine/SystemInfoUnit.h"
#include "platform/FaultGuard.h"
#include "platform/PerformanceCounter.h"
#include "platform/QuietCpu.h"
#include "platform/ThreadPreemptions.h"

namespace {

// The profile's own order of rounds: a seed of its own, so the ranking's
// sequence is not shared.
constexpr std::uint32_t ProfileOrderSeed = 0x50524F46u;

std::int64_t Now() {
  std::int64_t Count = 0;
  if (!QueryPerformanceCounter(Count)) throw std::runtime_error("QueryPerformanceCounter failed");
  return Count;
}

void CheckSettings(const TProfileSettings &Settings, std::size_t Entries) {
  if (Entries == 0) throw std::invalid_argument("A profile needs entries");
  if (Settings.Points.empty() || Settings.MinRounds < 1 || Settings.MaxRounds < Settings.MinRounds ||
      !(Settings.BudgetSeconds >= 0) || !(Settings.SampleBytes > 0) || Settings.MinPairs < 1 ||
      Settings.MaxRetakes < 0 || Settings.ShortRepeats < 1 || Settings.ClockEvery < 1 || !(Settings.NominalClockHz >= 0) ||
      Settings.SelectionRounds < 1 || !(Settings.CopyTie >= 0) || Settings.Records < 1)
    throw std::invalid_argument("The profile's settings are out of range");
  for (const TProfilePoint &Point : Settings.Points)
    if (Point.Length < 0 || Point.Length > ProfileLengths().back() || Point.Alignment < 0 ||
        Point.Alignment >= static_cast<int>(ProfileAlignments().size()))
      throw std::invalid_argument("A profile point lies outside the grid");
}

// Groups of consecutive entries of one candidate.
std::vector<std::vector<int>> CandidateGroups(const std::vector<TCandidateEntry> &Entries) {
  std::vector<std::vector<int>> Groups;
  for (int I = 0; I < static_cast<int>(Entries.size()); ++I) {
    if (Groups.empty() || CandidateOfEntry(Entries[static_cast<std::size_t>(Groups.back().front())].Name) !=
                              CandidateOfEntry(Entries[static_cast<std::size_t>(I)].Name))
      Groups.emplace_back();
    Groups.back().push_back(I);
  }
  return Groups;
}

// One entry while the rounds run.
struct TState {
  TCandidateEntry Entry;
  bool Failed = false;
  std::string Failure;
  std::vector<std::vector<std::int64_t>> Counts;  // [point][round]
  std::vector<std::vector<std::int64_t>> Starts;  // [point][round]: the counter before the sample
};

struct TCounters {
  long Samples = 0;
  long Preempted = 0;
};

// One timed run of the point, taken again while the thread was preempted
// during it, at most MaxRetakes times.
std::int64_t TimedPoint(const TPointShape &Shape, const TProfileSettings &Settings, TCounters &Counted) {
  if (Settings.WarmUp) {
    const TPointShape WarmUp{Shape.P1, Shape.P2, std::max(1, Shape.Pairs / 8)};
    std::int64_t Ignored = 0;
    TimePointRuns(WarmUp, &Ignored, 1);
  }
  for (int Take = 0;; ++Take) {
    const long Before = ThreadPreemptions();
    std::int64_t Counts = 0;
    TimePointRuns(Shape, &Counts, 1);
    ++Counted.Samples;
    if (ThreadPreemptions() == Before) return Counts;
    ++Counted.Preempted;
    if (Take == Settings.MaxRetakes) return Counts;
  }
}

std::int64_t TimedClock(const TProfileSettings &Settings) {
  const TTimedRoutine NoCandidate(nullptr);
  for (int Take = 0;; ++Take) {
    const long Before = ThreadPreemptions();
    const std::int64_t Start = Now();
    RunClockChain(ClockChainSteps);
    const std::int64_t Counts = Now() - Start;
    if (ThreadPreemptions() == Before || Take == Settings.MaxRetakes) return Counts;
  }
}

TPointShape ShapeOf(const TPointStrings &Strings, int Length, const TProfileSettings &Settings) {
  return {Strings.P1, Strings.P2, static_cast<int>(ProfileCallsPerSample(Length, Settings) / 2)};
}

// Rounds over States: points in a random order, at each point the groups in
// a random order, a group's copies back to back in a random order. Extra,
// when given, is timed at the first point of Extras each round.
class TRounds {
 public:
  TRounds(std::vector<TState> &States, std::vector<std::vector<int>> Groups, const std::vector<TProfilePoint> &Points,
          const TProfileSettings &Settings, std::int64_t Frequency, int ShortRepeats)
      : States(States), Groups(std::move(Groups)), Points(Points), Settings(Settings), Frequency(Frequency),
        ShortRepeats(ShortRepeats), Draw(ProfileOrderSeed) {}

  void Round(TProfileStrings &Strings, std::vector<TState> *Extra) {
    if (Extra != nullptr) TimeAtPoint(*Extra, AllOf(*Extra), Strings, {0, TProfileLayout::Differ, 0}, 0);
    // A short point comes ShortRepeats times, each at a place of its own.
    std::vector<std::uint32_t> Order;
    for (std::uint32_t P = 0; P < Points.size(); ++P)
      Order.insert(Order.end(), static_cast<std::size_t>(Points[P].Length <= Settings.ShortLength ? ShortRepeats : 1), P);
    RankShuffle(Order.data(), static_cast<std::uint32_t>(Order.size()), Draw);
    for (const std::uint32_t P : Order) {
      std::vector<std::uint32_t> GroupOrder(Groups.size());
      std::iota(GroupOrder.begin(), GroupOrder.end(), 0u);
      RankShuffle(GroupOrder.data(), static_cast<std::uint32_t>(GroupOrder.size()), Draw);
      std::vector<int> Slots;
      for (const std::uint32_t G : GroupOrder) {
        std::vector<int> Copies = Groups[G];
        RankShuffle(Copies.data(), static_cast<std::uint32_t>(Copies.size()), Draw);
        Slots.insert(Slots.end(), Copies.begin(), Copies.end());
      }
      TimeAtPoint(States, Slots, Strings, Points[P], static_cast<int>(P));
    }
  }

  std::vector<double> ClockSeconds;
  std::vector<std::int64_t> ClockStarts;
  TCounters Counted;

 private:
  static std::vector<int> AllOf(const std::vector<TState> &Some) {
    std::vector<int> All(Some.size());
    std::iota(All.begin(), All.end(), 0);
    return All;
  }

  void TimeAtPoint(std::vector<TState> &Timed, const std::vector<int> &Slots, TProfileStrings &Strings,
                   const TProfilePoint &Point, int Index) {
    const TPointShape Shape = ShapeOf(Strings.Place(Point), Point.Length, Settings);
    for (const int Slot : Slots) {
      TState &State = Timed[static_cast<std::size_t>(Slot)];
      if (State.Failed) continue;
      if (Samples++ % Settings.ClockEvery == 0) {
        ClockStarts.push_back(Now());
        ClockSeconds.push_back(static_cast<double>(TimedClock(Settings)) / static_cast<double>(Frequency));
      }
      try {
        const TTimedRoutine Routine(State.Entry.Routine);
        if (Settings.KeepSamples) State.Starts[static_cast<std::size_t>(Index)].push_back(Now());
        State.Counts[static_cast<std::size_t>(Index)].push_back(TimedPoint(Shape, Settings, Counted));
      } catch (const ECandidateFailure &Error) {
        // The candidate's verdict: it takes no further part. The harness's
        // own errors end the run.
        State.Failed = true;
        State.Failure = Error.what();
      }
      if (Settings.BetweenSamples) Settings.BetweenSamples();
    }
  }

  std::vector<TState> &States;
  std::vector<std::vector<int>> Groups;
  const std::vector<TProfilePoint> &Points;
  const TProfileSettings &Settings;
  std::int64_t Frequency;
  int ShortRepeats;
  TRankRandom Draw;
  long Samples = 0;
};

std::vector<TState> StatesOf(const std::vector<TCandidateEntry> &Entries, std::size_t Points) {
  std::vector<TState> States;
  for (const TCandidateEntry &Entry : Entries) {
    TState State;
    State.Entry = Entry;
    State.Counts.resize(Points);
    State.Starts.resize(Points);
    States.push_back(std::move(State));
  }
  return States;
}

// Seconds per call of one point's samples, times Scale.
std::vector<double> SecondsPerCall(const std::vector<std::int64_t> &Counts, long Calls, std::int64_t Frequency,
                                   double Scale) {
  std::vector<double> Values;
  for (const std::int64_t Count : Counts)
    Values.push_back(static_cast<double>(Count) * Scale / static_cast<double>(Frequency) / static_cast<double>(Calls));
  return Values;
}

// The fastest copy of each group after SelectionRounds rounds at points
// where copies part (lengths from short to long, aligned, and a middle one
// misaligned). A copy's score is the mean over the points of its cost over
// the group's fastest there, so every point counts alike; the copy kept is
// the first of the group within CopyTie of the lowest score. Copies that
// differ by less than the pass can tell apart would otherwise be picked by
// chance, and three profiles started together profiled different copies
// (copies at different alignments differ by up to 20 % at some points).
std::vector<TCandidateEntry> BestCopies(const std::vector<TCandidateEntry> &Entries,
                                        const std::vector<std::vector<int>> &Groups, const TProfileSettings &Settings,
                                        std::int64_t Frequency, TCounters &Counted) {
  const std::vector<TProfilePoint> Points = {
      {4, TProfileLayout::Differ, 0},   {16, TProfileLayout::Differ, 0},   {64, TProfileLayout::Differ, 0},
      {256, TProfileLayout::Differ, 0}, {1024, TProfileLayout::Differ, 0}, {64, TProfileLayout::Differ, 3}};
  std::vector<TState> States = StatesOf(Entries, Points.size());
  TProfileStrings Strings;
  TRounds Rounds(States, Groups, Points, Settings, Frequency, 1);
  for (int R = 0; R < Settings.SelectionRounds; ++R) Rounds.Round(Strings, nullptr);
  Counted.Samples += Rounds.Counted.Samples;
  Counted.Preempted += Rounds.Counted.Preempted;
  std::vector<TCandidateEntry> Best;
  for (const std::vector<int> &Group : Groups) {
    std::vector<std::vector<double>> Costs;  // [copy in group][point]
    std::vector<double> Fastest(Points.size(), 0);
    for (const int E : Group) {
      const TState &State = States[static_cast<std::size_t>(E)];
      Costs.emplace_back();
      if (State.Failed) continue;
      for (std::size_t P = 0; P < Points.size(); ++P) {
        Costs.back().push_back(LowBand(
            SecondsPerCall(State.Counts[P], ProfileCallsPerSample(Points[P].Length, Settings), Frequency, 1),
            Settings.Estimator));
        if (Fastest[P] == 0 || Costs.back()[P] < Fastest[P]) Fastest[P] = Costs.back()[P];
      }
    }
    std::vector<double> Scores;
    double Lowest = 0;
    for (const std::vector<double> &Copy : Costs) {
      double Score = 0;
      for (std::size_t P = 0; P < Copy.size(); ++P) Score += Copy[P] / Fastest[P] / static_cast<double>(Copy.size());
      Scores.push_back(Copy.empty() ? 0 : Score);
      if (!Copy.empty() && (Lowest == 0 || Score < Lowest)) Lowest = Score;
    }
    std::size_t Chosen = 0;
    for (std::size_t C = 0; C < Scores.size(); ++C)
      if (Scores[C] > 0 && Scores[C] <= Lowest * (1 + Settings.CopyTie)) {
        Chosen = C;
        break;
      }
    Best.push_back(Entries[static_cast<std::size_t>(Group[Chosen])]);
  }
  return Best;
}

TPointEstimate EstimatePoint(const std::vector<std::int64_t> &Counts, long Calls, std::int64_t Frequency,
                             double Scale, double NominalHz, const TProfileSettings &Settings) {
  // One part whose unit is a nanosecond per call: the ranking's estimate
  // and interval of it.
  const std::vector<double> Seconds = SecondsPerCall(Counts, Calls, Frequency, Scale);
  const TRankEstimate Rank = EstimateEntry({{1, 1e9}}, {Seconds}, Settings.Estimator);
  TPointEstimate Estimate;
  Estimate.Ns = Rank.Total;
  Estimate.Lower = Rank.Lower;
  Estimate.Upper = Rank.Upper;
  Estimate.Cycles = Rank.Total * NominalHz / 1e9;
  Estimate.CallsPerSample = Calls;
  const int RoundsPerBlock = std::max(1, static_cast<int>(Seconds.size()) / Settings.Records);
  for (const double Block : BlockEstimates(Seconds, RoundsPerBlock, Settings.Estimator))
    Estimate.BlockNs.push_back(Block * 1e9);
  // The interval reaches every block's estimate too: a routine that runs
  // at one of two speeds for seconds at a time moves whole blocks, which a
  // resampling of rounds within the run does not see.
  for (const double Block : Estimate.BlockNs) {
    Estimate.Lower = std::min(Estimate.Lower, Block);
    Estimate.Upper = std::max(Estimate.Upper, Block);
  }
  // And as far either way as the estimates of the run's two halves differ:
  // the fastest sample of another run lies below this one's as often as
  // above, which no resampling of this run's samples reaches, and the two
  // halves of a run differ about as much as two runs started together.
  if (Seconds.size() >= 2) {
    const auto Half = Seconds.begin() + static_cast<std::ptrdiff_t>(Seconds.size() / 2);
    const double Apart = std::abs(LowBand({Seconds.begin(), Half}, Settings.Estimator) -
                                  LowBand({Half, Seconds.end()}, Settings.Estimator)) * 1e9;
    Estimate.Lower = std::max(0.0, std::min(Estimate.Lower, Estimate.Ns - Apart));
    Estimate.Upper = std::max(Estimate.Upper, Estimate.Ns + Apart);
  }
  return Estimate;
}

}  // namespace

double TPointEstimate::IntervalPercent() const {
  if (Ns <= 0) return 0;
  return 100 * std::max(Upper - Ns, Ns - Lower) / Ns;
}

long ProfileCallsPerSample(int Length, const TProfileSettings &Settings) {
  const double Pairs = std::floor(Settings.SampleBytes / (2.0 * (Length + 16)));
  return 2L * std::max<long>(Settings.MinPairs, static_cast<long>(Pairs));
}

TProfileResult ProfileEntries(const std::vector<TCandidateEntry> &Given, const TProfileSettings &Settings,
                              const TProfileProgress &Progress) {
  CheckSettings(Settings, Given.size());
  std::int64_t Frequency = 0;
  if (!QueryPerformanceFrequency(Frequency) || Frequency <= 0)
    throw std::runtime_error("QueryPerformanceFrequency failed");

  TProfileResult Result;
  Result.Points = Settings.Points;
  TCounters Counted;
  const TQuietCpu Quiet;
  const std::vector<std::vector<int>> GivenGroups = CandidateGroups(Given);
  std::vector<TCandidateEntry> Entries = Given;
  if (Settings.BestCopyOnly) Entries = BestCopies(Given, GivenGroups, Settings, Frequency, Counted);
  std::vector<std::vector<int>> Groups;
  if (Settings.BestCopyOnly)
    for (int E = 0; E < static_cast<int>(Entries.size()); ++E) Groups.push_back({E});
  else
    Groups = GivenGroups;

  std::vector<TState> States = StatesOf(Entries, Settings.Points.size());
  std::vector<TState> Thunk = StatesOf({{"ReturnAtOnce", ReturnAtOnce}, {"thunk", ThunkOverReturnAtOnce}}, 1);
  TProfileStrings Strings;
  TRounds Rounds(States, Groups, Settings.Points, Settings, Frequency, Settings.ShortRepeats);
  const std::int64_t Start = Now();
  std::int64_t RoundStart = Start;
  while (Result.Rounds < Settings.MaxRounds) {
    Rounds.Round(Strings, Settings.MeasureThunk ? &Thunk : nullptr);
    ++Result.Rounds;
    const std::int64_t RoundEnd = Now();
    const double Elapsed = static_cast<double>(RoundEnd - Start) / static_cast<double>(Frequency);
    const double LastRound = static_cast<double>(RoundEnd - RoundStart) / static_cast<double>(Frequency);
    RoundStart = RoundEnd;
    Result.Seconds = Elapsed;
    if (Progress) Progress(Result.Rounds, Elapsed, Settings.BudgetSeconds);
    if (Result.Rounds >= Settings.MinRounds && Elapsed + LastRound > Settings.BudgetSeconds) break;
  }

  Result.Samples = Counted.Samples + Rounds.Counted.Samples;
  Result.Preempted = Counted.Preempted + Rounds.Counted.Preempted;
  Result.ClockSamples = static_cast<long>(Rounds.ClockSeconds.size());
  Result.NominalClockHz = Settings.NominalClockHz > 0 ? Settings.NominalClockHz : ProcessorClockHz();
  Result.ClockScale = ClockScale(Rounds.ClockSeconds, ClockChainCycles, Result.NominalClockHz, Settings.Estimator);
  Result.RunClockHz = Result.NominalClockHz * Result.ClockScale;

  for (const TState &State : States) {
    TProfiledEntry Entry;
    Entry.Name = State.Entry.Name;
    Entry.Label = Settings.BestCopyOnly ? CandidateOfEntry(Entry.Name) : Entry.Name;
    Entry.Digit = AlignmentDigitOf(State.Entry.Routine);
    Entry.Failed = State.Failed;
    Entry.Failure = State.Failure;
    if (!Entry.Failed)
      for (std::size_t P = 0; P < Settings.Points.size(); ++P)
        Entry.Points.push_back(EstimatePoint(State.Counts[P],
                                             ProfileCallsPerSample(Settings.Points[P].Length, Settings), Frequency,
                                             Result.ClockScale, Result.NominalClockHz, Settings));
    if (Settings.KeepSamples)
      for (std::size_t P = 0; P < Settings.Points.size(); ++P) {
        const long Calls = ProfileCallsPerSample(Settings.Points[P].Length, Settings);
        std::vector<TProfiledEntry::TSample> Kept;
        for (std::size_t R = 0; R < State.Counts[P].size(); ++R)
          Kept.push_back({static_cast<double>(State.Counts[P][R]) * 1e9 / static_cast<double>(Frequency) /
                              static_cast<double>(Calls),
                          static_cast<double>(State.Starts[P][R] - Start) / static_cast<double>(Frequency)});
        Entry.Samples.push_back(std::move(Kept));
      }
    Result.Entries.push_back(std::move(Entry));
  }
  if (Settings.KeepSamples)
    for (std::size_t C = 0; C < Rounds.ClockSeconds.size(); ++C)
      Result.ClockSamplesAt.emplace_back(
          Rounds.ClockSeconds[C], static_cast<double>(Rounds.ClockStarts[C] - Start) / static_cast<double>(Frequency));
  if (Settings.MeasureThunk && !Thunk[0].Failed && !Thunk[1].Failed) {
    const long Calls = ProfileCallsPerSample(0, Settings);
    const double Floor =
        EstimatePoint(Thunk[0].Counts[0], Calls, Frequency, Result.ClockScale, Result.NominalClockHz, Settings).Ns;
    const double Wrapped =
        EstimatePoint(Thunk[1].Counts[0], Calls, Frequency, Result.ClockScale, Result.NominalClockHz, Settings).Ns;
    Result.ThunkMeasured = true;
    Result.FloorNs = Floor;
    Result.ThunkNs = Wrapped - Floor;
    Result.ThunkCycles = Result.ThunkNs * Result.NominalClockHz / 1e9;
  }
  return Result;
}
