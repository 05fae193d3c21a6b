#pragma once
// What the benchmarks measured beside their figures: for every sub-benchmark
// the counter differences of its timed runs, the calls per run and the
// verdict of the calibration around it. The timed frame adds one record per
// sub-benchmark; exports and the quiet/noisy verdict read them. No figure is
// ever computed from a record.
//
//   Context.Record.Add({Name, 1, Benchmark1CallsPerRun, Runs, Frequency});
//   for (const TSubBenchmarkRecord &R : Context.Record.SubBenchmarks()) ...
//
// Benchmark All clears the record when it starts, so after it the record
// holds exactly that run.

#include <cstdint>
#include <utility>
#include <string>
#include <vector>

struct TSubBenchmarkRecord {
  std::string Entry;                    // the entry name, e.g. "StrComp_Vol_IA32_8_b"
  int Workload = 0;                     // 1, 2 or 3 (Bench1 .. Bench3)
  long CallsPerRun = 0;                 // candidate calls of one timed run
  std::vector<std::int64_t> RunCounts;  // counter difference of each timed run
  std::int64_t Frequency = 0;           // counts per second
  bool Failed = false;                  // the sub-benchmark ended in a failure row
  bool Disturbed = false;               // a slow phase or a preemption overlapped it
  double CalibrationRatio = 1.0;        // its calibration ÷ the best calibration so far
  bool Preempted = false;               // its thread lost its CPU or had time stolen meanwhile
  int Attempts = 1;                     // timed frames made; the record is of the one kept
  bool FirstDisturbed = false;          // the first of them was disturbed
  // The export's name and instance when it is not "<entry>/Bench<n>" and
  // its workload (a profile's point: "StrComp_X/len:64/align:0:1").
  std::string Name;
  int Instance = -1;
};

// The clock a record's counts are given at, when not as measured (the
// ranking scales its times to the processor's nominal clock), and the clock
// the run saw; in Hz, 0 for counts as measured.
struct TRecordClock {
  double NominalHz = 0;
  double RunHz = 0;
};

// One entry's place in a ranking, with its figures per call, for the
// export's context (the ranking's own result; a Benchmark All has none).
struct TRecordPlace {
  std::string Entry;
  int First = 1, Last = 1;              // the place range, from 1
  double Total = 0;                     // the ranking's total figure
  double IntervalPercent = 0;           // ± of the total for another run
  double NsPerCall[3] = {0, 0, 0};      // Bench1 .. Bench3 at the nominal clock
  double CyclesPerCall[3] = {0, 0, 0};  // the same in cycles of that clock (0: not known)
};

class TBenchmarkRecord {
 public:
  void Clear() {
    Records.clear();
    Scaled = {};
    Ranked.clear();
  }
  void Add(TSubBenchmarkRecord Record) { Records.push_back(std::move(Record)); }
  const std::vector<TSubBenchmarkRecord> &SubBenchmarks() const { return Records; }
  void SetClock(TRecordClock Clock) { Scaled = Clock; }
  const TRecordClock &Clock() const { return Scaled; }
  void SetPlaces(std::vector<TRecordPlace> Places) { Ranked = std::move(Places); }
  const std::vector<TRecordPlace> &Places() const { return Ranked; }

 private:
  std::vector<TSubBenchmarkRecord> Records;
  TRecordClock Scaled;
  std::vector<TRecordPlace> Ranked;
};

