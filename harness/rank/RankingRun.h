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
// A round times the parts of every entry still sampled once each
// (harness/rank/RoundSchedule.h), the candidates in a fresh random order, a
// candidate's copies back to back, through the benchmarks' timed loop;
// nothing else runs between the two counter reads. Every ClockEvery samples
// a clock sample (the chain of additions of RankClock) is timed the same
// way; every time is scaled from the clock the chain saw around it to the
// nominal one, so that processors whose clocks differ, or drift, give the
// same figures. After MinRounds rounds of every entry (fewer when they
// would not fit in FirstLookShare of the budget), and every CheckEvery
// rounds from then on, the run looks at the places: an entry whose place is
// settled (harness/rank/RankPlaces.h: UnsettledEntries) rests, the others
// go on; the run ends once every place is settled or the time budget is
// spent, which it never overruns once ten rounds are made. The calling thread keeps its CPU to itself while the rounds run
// (TQuietCpu). Progress hears of every round, at the end of the round, in
// one place of the loop.
//
// An entry that faults or breaks the calling contract is dropped from the
// rounds that follow and listed last as failed; the others go on. The
// program's shared generator is not drawn from.

#include <functional>
#include <string>
#include <vector>

#include "base/contract/StrCompContract.h"
#include "candidates/table/CandidateTable.h"
#include "harness/measure/BenchmarkRecord.h"
#include "harness/rank/RankEstimate.h"
#include "harness/rank/RankedEntry.h"
#include "harness/rank/RankWorkloads.h"

// A reference sample timed back to back before every entry sample, for
// pairing each sample with a neighbour of the same moment: the routine that
// returns at once over a short run of the part's pairs, a fixed candidate's
// short run of them (ReferenceRoutine), or a short clock chain.
enum class ERankReference { None, ReturnAtOnce, Candidate, Chain };

struct TRankSettings {
  // The rounds' time, a hard limit once ten rounds are made (or MinRounds,
  // if fewer: fewer rounds give no interval to trust): no round starts that
  // the last one says will not fit, and the budget ends a round in the
  // middle (its entries keep their whole rounds).
  double BudgetSeconds = 60;
  int MinRounds = 20;          // rounds of every entry before the first look at the places ...
  double FirstLookShare = 0.4; // ... or fewer: those that fit in this share of the budget
  int MaxRounds = 2000;
  double TargetPercent = 0.5;  // an entry whose interval is within ± this is settled
  bool Adaptive = true;        // settled entries rest (false: every entry in every round) ...
  int RestingEvery = 4;        // ... but are sampled in every this-many-th round still (0: never)
  // The stack pointer's place modulo StackPeriod while the rounds run, the
  // same in every run (platform/StackPlacement.h); -1: where it stands. Tried
  // for closer runs (bench_rank --stack-offset) and measured no closer.
  int StackOffset = -1;
  bool SpreadParts = false;    // an entry's parts at moments apart across the round (TRoundScheduler::SpreadParts)
  int CheckEvery = 5;          // rounds between two looks at the places
  int CheckReplicates = 200;   // bootstrap draws of such a look
  int RoundsPerRecord = 0;     // rounds of one iteration record of the export; 0: RecordsPerEntry records
  // Of each entry's rounds: nine, the fewest compare.py's U test takes without
  // a warning; longer blocks hold more of the slow phases that make runs
  // differ, so two runs' records are called different less often.
  int RecordsPerEntry = 9;
  bool WarmUp = true;          // each sample after a short untimed run of its part
  int MaxRetakes = 2;          // a sample whose thread was preempted is taken again, at most this often
  bool ClockScaled = true;     // times at the nominal clock (false: as measured)
  bool LocalClock = false;     // each sample at the clock of its moment (true), or the run's one clock
  int ClockEvery = 16;         // entry samples between two clock samples
  int ClockNeighbours = 6;     // chain samples that give a moment's clock
  double NominalClockHz = 0;   // the nominal clock; 0: the time-stamp counter's rate (ProcessorClockHz)
  TRankCut Cut;
  TRankEstimator Estimator;
  // With a reference, each sample is divided by its reference sample and
  // multiplied by the run's level of that part's references (the estimator's
  // value of all of them), so what the two share at that moment cancels.
  ERankReference Reference = ERankReference::None;
  TStrCompFunction ReferenceRoutine = nullptr;  // for ERankReference::Candidate
  bool KeepSamples = false;    // the result keeps every sample (TRankingResult::Samples)
  bool WithYardstick = false;  // RankEveryEntry ranks the C library's strcmp too (candidates/yardstick/)
  // Called after every sample, outside the timed region: the window repaints
  // and hears Stop there (its pulse is rate-limited); none on the terminal.
  std::function<void()> BetweenSamples;
};

// One timed sample as taken, for a closer look (TRankSettings::KeepSamples).
struct TRankSample {
  int Entry = 0;                  // position in the ranked entries' list
  int Part = 0;
  int Round = 0;                  // from 0
  double At = 0;                  // seconds since the rounds began
  std::int64_t Counts = 0;        // the sample's counter difference
  std::int64_t ReferenceCounts = 0;  // its reference sample's (0: none)
  int ClockAt = 0;                // clock samples taken before it
};

struct TRankingResult {
  std::vector<TRankedEntry> Entries;  // fastest total first, failed entries last
  int Rounds = 0;                     // rounds made; an entry took part in its own TRankedEntry::Rounds
  double Seconds = 0;                 // of the rounds
  bool Settled = false;               // the run ended because every place was settled
  long Samples = 0;                   // timed samples, retakes included
  long Preempted = 0;                 // of them, samples whose thread was preempted
  long ClockSamples = 0;              // samples of the clock chain
  double NominalClockHz = 0;          // the clock the times are given at (0: not scaled)
  double RunClockHz = 0;              // the clock the chain saw during the rounds (0: not measured)
  double ClockScale = 1;              // times measured × this = times at the nominal clock
  // Per entry and workload, in list order, one run per block of its
  // consecutive rounds (RoundsPerRecord, or RecordsPerEntry blocks of what
  // it has): the estimate of those
  // rounds' samples, in counts at the nominal clock (Benchmark2: the sum of
  // its slices' estimates); a failed entry is one failed record. The
  // ranking's places and times per call ride along (TRecordPlace).
  TBenchmarkRecord Record;
  std::vector<TRankSample> Kept;      // with KeepSamples: every entry sample, in the order taken
  std::vector<double> ClockSeconds;   // with KeepSamples: the clock chain's samples
};

// After each round: its number from 1, the seconds so far, and the widest
// interval among the entries still sampled at the last look (percent;
// negative before the first look) with its entry's name.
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
