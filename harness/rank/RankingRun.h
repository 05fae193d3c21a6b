#pragma once
// The ranking run: every listed entry (a loaded candidate's four copies
// too) timed in rounds on the same strings, each entry's figures a low
// quantile over the rounds with a 95 % interval, the entries fastest first,
// their times given at the processor's nominal clock (harness/rank/RankClock.h).
// Benchmark All and its figures stay as they are; this is a run beside it,
// made to give the same order and figures when it is run again on a shared,
// noisy machine.
//
//   const TRankingResult Result = RankEveryEntry(TRankSettings{}, Progress);
//   ... Result.Entries (fastest first), Result.Record (one run per ten rounds) ...
//
// A round times each entry's parts once (harness/rank/RoundSchedule.h), the
// candidates in a fresh random order, a candidate's copies back to back,
// through the benchmarks' timed loop; nothing else runs between the two
// counter reads. Every ClockEvery samples a clock sample (the chain of
// additions of RankClock) is timed the same way; after the rounds, every
// time is scaled from the clock the chain saw to the nominal one, so that
// processors whose clocks differ give the same figures. Rounds go on until every interval is within the target or
// the time budget is spent, but never fewer than the minimum. The calling
// thread keeps its CPU to itself while the rounds run (TQuietCpu).
//
// An entry that faults or breaks the calling contract is dropped from the
// rounds that follow and listed last as failed; the others go on. The
// program's shared generator is not drawn from.

#include <functional>
#include <string>
#include <vector>

#include "candidates/table/CandidateTable.h"
#include "harness/measure/BenchmarkRecord.h"
#include "harness/rank/RankEstimate.h"
#include "harness/rank/RankedEntry.h"
#include "harness/rank/RankWorkloads.h"

struct TRankSettings {
  double BudgetSeconds = 180;  // the rounds' time; the minimum rounds are made in any case
  int MinRounds = 90;          // nine records of the export at least, as compare.py's U test wants
  int MaxRounds = 2000;
  double TargetPercent = 0.5;  // stop once every interval is within ± this
  int CheckEvery = 5;          // rounds between two looks at the intervals
  int CheckReplicates = 200;   // bootstrap draws of such a look
  int RoundsPerRecord = 10;    // rounds of one iteration record of the export
  bool WarmUp = true;          // each sample after a short untimed run of its part
  int MaxRetakes = 2;          // a sample whose thread was preempted is taken again, at most this often
  bool ClockScaled = true;     // times at the nominal clock (false: as measured)
  int ClockEvery = 16;         // entry samples between two clock samples
  double NominalClockHz = 0;   // the nominal clock; 0: the time-stamp counter's rate (ProcessorClockHz)
  TRankCut Cut;
  TRankEstimator Estimator;
};

struct TRankingResult {
  std::vector<TRankedEntry> Entries;  // fastest total first, failed entries last
  int Rounds = 0;
  double Seconds = 0;                 // of the rounds
  long Samples = 0;                   // timed samples, retakes included
  long Preempted = 0;                 // of them, samples whose thread was preempted
  long ClockSamples = 0;              // samples of the clock chain
  double NominalClockHz = 0;          // the clock the times are given at (0: not scaled)
  double RunClockHz = 0;              // the clock the chain saw during the rounds (0: not measured)
  double ClockScale = 1;              // times measured × this = times at the nominal clock
  // Per entry and workload, in list order, one run per RoundsPerRecord
  // rounds: the estimate of those rounds' samples, in counts at the nominal
  // clock (Benchmark2: the sum of its slices' estimates); a failed entry is
  // one failed record.
  TBenchmarkRecord Record;
};

// After each round: its number from 1, the seconds so far, and the widest
// interval of the last look (percent; negative before the first look) with
// its entry's name.
using TRankProgress =
    std::function<void(int Round, double Seconds, double WidestPercent, const std::string &WidestEntry)>;

// Raises std::runtime_error when the counter frequency cannot be had, and
// std::invalid_argument for settings out of range.
TRankingResult RankEveryEntry(const TRankSettings &Settings = TRankSettings{}, const TRankProgress &Progress = nullptr);

// The same over the given entries (copies of one candidate four in a row),
// their indices the positions in Entries.
TRankingResult RankEntries(const std::vector<TCandidateEntry> &Entries, const TRankSettings &Settings,
                           const TRankProgress &Progress = nullptr);

// One sample of a part through the timed loop (the routine of the current
// TTimedRoutine scope), as the rounds take it: a candidate worker's share of
// a loaded entry's ranking. Counts Samples and Preempted in Result.
std::int64_t TimeRankSample(const TRankPartShape &Shape, const TRankSettings &Settings, TRankingResult &Result);
