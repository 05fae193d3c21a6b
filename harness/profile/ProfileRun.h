#pragma once
// The profile run: the cost per call of each entry at every point of the
// grid (harness/profile/ProfileGrid.h), in nanoseconds and cycles at the
// processor's nominal clock, each with a 95 % interval, so that a user sees
// where each routine wins instead of one figure averaged over the
// workloads' strings.
//
//   const TProfileResult Result = ProfileEntries(Entries, TProfileSettings{}, Progress);
//   ... Result.Entries[e].Points[p].Ns, .Lower, .Upper, .Cycles ...
//
// The ranking's way of timing (harness/rank/): rounds until the budget is
// spent (never fewer than MinRounds); in each round the points come in a
// fresh random order and, at each point, the candidates in a random order
// with a candidate's copies back to back, so every entry is compared with
// the others within milliseconds at the same point. A sample is one timed
// run of the point loop (RunPointCalls through TimePointRuns: guarded,
// nothing but the calls between the counter reads) after a short untimed
// run of the same calls; a preempted sample is taken again. Each point's
// estimate is the ranking's estimator over the rounds (EstimateEntry) with
// the profile's setting, the fastest sample (ProfileEstimator), scaled to
// the nominal clock by the chain of additions timed among the samples
// (ClockScale). Its 95 % interval is the ranking's bootstrap over
// rounds widened to take in the estimate of every block of rounds (the
// run cut into Records stretches): some routines run at one of two speeds
// for seconds at a time on a shared machine, so three profiles started
// together differed by more than a bootstrap within one run saw. The
// bootstrap of a fastest sample never reaches below it, yet another run's
// fastest sample lies below as often as above; so the interval also
// reaches, both ways, as far as the estimates of the run's first and
// second half differ (another run's time inside it at 50 % of the points
// without that reach, 75-80 % with it). At points up to ShortLength bytes
// each round can take ShortRepeats samples of each entry, each at a place
// of its own in the round's order.
//
// With BestCopyOnly the entries come in groups of copies (CopyGroups: four
// in a row, a shorter last group): a short first pass times each group's
// copies at a few points and only the fastest copy of each group is
// profiled; of copies within CopyTie of the fastest, the first (so that
// profiles started together profile the same copy). With MeasureThunk the yardstick's thunk is timed too, around a
// routine that returns at once, against ReturnAtOnce at the empty string.
//
// An entry that faults or breaks the contract is dropped from the rounds
// that follow and stays in the result as failed. The calling thread keeps
// its CPU to itself while the rounds run (TQuietCpu). The program's shared
// generator is not drawn from.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "candidates/table/CandidateOfEntry.h"
#include "candidates/table/CandidateTable.h"
#include "harness/profile/ProfileGrid.h"
#include "harness/rank/RankEstimate.h"

// A point's estimate is the fastest of its samples (the quantile 0 of the
// ranking's estimator) over 400 single-round draws, not widened: the
// profile widens its interval over its own blocks of rounds. On a shared
// machine a routine's samples are slowed by other work in shares that
// differ from CPU to CPU and from minute to minute (vector routines far
// more than byte loops); nothing makes a sample faster than the routine
// is. Three profiles started together differed by a median 0.6-1.4 % per
// point with it, against 1.3-3.3 % with the ranking's 5-20 % band.
inline TRankEstimator ProfileEstimator() {
  TRankEstimator Estimator;
  Estimator.Low = 0;
  Estimator.High = 0;
  Estimator.Replicates = 400;
  Estimator.Seed = RankBootstrapSeed;
  Estimator.BlockRounds = 1;
  Estimator.PredictionFactor = 1;
  return Estimator;
}

struct TProfileSettings {
  double BudgetSeconds = 180;    // the rounds' time; MinRounds are made in any case
  int MinRounds = 20;
  int MaxRounds = 5000;
  double SampleBytes = 262144;   // bytes compared per sample: pairs = this ÷ (2 (L + 16)), at least MinPairs
  int MinPairs = 8;
  bool WarmUp = true;            // each sample after an untimed run of an eighth of its calls
  int MaxRetakes = 2;
  int ShortRepeats = 1;          // samples per round of each entry at points up to ShortLength bytes
  int ShortLength = 16;
  int ClockEvery = 64;           // entry samples between two samples of the clock chain
  double NominalClockHz = 0;     // 0: the time-stamp counter's rate (ProcessorClockHz)
  bool BestCopyOnly = true;
  int SelectionRounds = 40;      // rounds of the best-copy pass
  double CopyTie = 0.05;         // copies within this share of the fastest's score: the first of them is kept
  bool MeasureThunk = false;
  int Records = 10;              // export records per point at least: the rounds cut into this many blocks or more
  bool KeepSamples = false;      // the result keeps every sample (TProfiledEntry::Samples), for studying designs
  TRankEstimator Estimator = ProfileEstimator();
  std::vector<TProfilePoint> Points = ProfilePoints();
  // Called after every sample, outside the timed region: the window repaints
  // and hears Stop there (its pulse is rate-limited); none on the terminal.
  std::function<void()> BetweenSamples;
};

struct TPointEstimate {
  double Ns = 0;                  // per call, at the nominal clock
  double Lower = 0, Upper = 0;    // the interval of Ns: the bootstrap's, every block's estimate, the halves' reach
  double Cycles = 0;              // Ns at the nominal clock, in its cycles
  double IntervalPercent() const; // 100 × max(Upper − Ns, Ns − Lower) ÷ Ns
  std::vector<double> BlockNs;    // the estimate of each block of rounds (the export's records)
  long CallsPerSample = 0;
};

struct TProfiledEntry {
  std::string Name;               // the entry's name ("StrComp_Vol_IA32_8_b")
  std::string Label;              // what the summary calls it: the candidate with BestCopyOnly, else Name
  char Digit = '0';
  bool Failed = false;
  std::string Failure;
  std::vector<TPointEstimate> Points;  // per point of the result, empty when failed
  // With KeepSamples: per point, each round's sample in ns per call (not
  // scaled to the nominal clock) and the seconds from the run's start at
  // which it was taken.
  struct TSample {
    double Ns = 0;
    double At = 0;
  };
  std::vector<std::vector<TSample>> Samples;
};

struct TProfileResult {
  std::vector<TProfilePoint> Points;
  std::vector<TProfiledEntry> Entries;  // in the order given (the copy kept of each group)
  int Rounds = 0;
  double Seconds = 0;
  long Samples = 0, Preempted = 0, ClockSamples = 0;
  double NominalClockHz = 0, RunClockHz = 0, ClockScale = 1;
  bool ThunkMeasured = false;
  double ThunkNs = 0, ThunkCycles = 0;  // what the yardstick's thunk adds per call
  double FloorNs = 0;                   // ReturnAtOnce per call: the loop's own cost
  // With KeepSamples: each clock chain sample's seconds and when it was taken.
  std::vector<std::pair<double, double>> ClockSamplesAt;
};

// After each round: its number from 1, the seconds so far and the budget.
using TProfileProgress = std::function<void(int Round, double Seconds, double Budget)>;

// Calls per sample at length L: pairs × 2.
long ProfileCallsPerSample(int Length, const TProfileSettings &Settings);

// Raises std::invalid_argument for settings out of range or no entries,
// std::runtime_error when the counter cannot be had.
TProfileResult ProfileEntries(const std::vector<TCandidateEntry> &Entries, const TProfileSettings &Settings,
                              const TProfileProgress &Progress = nullptr);
