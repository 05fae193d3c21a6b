#pragma once
// The timed loop shared by the benchmarks and the ranking: Count runs of a
// workload, each between two reads of the performance counter, under one
// fault guard.
//
//   TimeWorkloadRuns(Workload, Runs, BenchmarkRuns);   // Runs[i]: counts of run i
//   EnforceCallingContract();                          // once, after the region
//
// Nothing but the workload loop runs between the two reads. Raises
// "QueryPerformanceCounter failed" or "Tick counter wrapped around"; a fault
// of the candidate passes as EProcessorFault. The calling contract is the
// caller's to check, once, after the call. Runs must hold Count values and
// live outside the call (a fault's jump skips nothing it owns).

#include <cstdint>

#include "harness/benchmark/WorkloadLoop.h"

void TimeWorkloadRuns(const TWorkloadShape &Workload, std::int64_t *Runs, int Count);
