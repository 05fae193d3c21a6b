#pragma once
// A record as Benchmark All leaves it, and a context of known values, for
// the tests of the JSON export and of the run that writes it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "harness/measure/BenchmarkRecord.h"
#include "runs/export/BenchmarkContext.h"

inline TSubBenchmarkRecord Timed(const std::string &Entry, int Workload, std::vector<std::int64_t> Runs,
                                 double CalibrationRatio = 1.0, bool Disturbed = false) {
  TSubBenchmarkRecord Record;
  Record.Entry = Entry;
  Record.Workload = Workload;
  Record.CallsPerRun = 1000;
  Record.RunCounts = std::move(Runs);
  Record.Frequency = 1000000;  // one count is a microsecond: a count per run is 1 ns per call
  Record.Disturbed = Disturbed;
  Record.CalibrationRatio = CalibrationRatio;
  return Record;
}

inline TSubBenchmarkRecord FailedAfter(const std::string &Entry) {
  TSubBenchmarkRecord Record;
  Record.Entry = Entry;
  Record.Failed = true;
  return Record;
}

inline const std::vector<std::int64_t> SevenRuns = {12, 10, 11, 30, 10, 14, 11};

// Two entries as Benchmark All leaves them: A completes all three
// workloads, its Bench2 measured again (the second attempt calibrates
// closer to the best); B fails in Bench2.
inline TBenchmarkRecord SampleRecord() {
  TBenchmarkRecord Record;
  Record.Add(Timed("StrComp_A_a", 1, SevenRuns));
  Record.Add(Timed("StrComp_A_a", 2, {50, 50, 50, 50, 50, 50, 50}, 1.09, true));
  Record.Add(Timed("StrComp_A_a", 2, {20, 21, 22, 23, 24, 25, 26}, 1.01));
  Record.Add(Timed("StrComp_A_a", 3, {7, 7, 7, 7, 7, 7, 7}));
  Record.Add(Timed("StrComp_B_b", 1, {5, 6, 7, 8, 9, 10, 11}));
  Record.Add(FailedAfter("StrComp_B_b"));
  return Record;
}

inline TBenchmarkContext SampleContext() {
  TBenchmarkContext Context;
  Context.Date = "2026-12-22T07:18:15+00:00";
  Context.HostName = "host";
  Context.Executable = "/opt/strcomp-bench";
  Context.NumCPUs = 2;
  Context.MHzPerCPU = 2246;
  Context.Caches = {{"Data", 1, 32768, 2}, {"Unified", 3, 33554432, 16}};
  Context.LoadAverage = {0.5, 0.25, 0.125};
  Context.LibraryBuildType = "release";
  Context.Version = "2.7.0";
  return Context;
}
