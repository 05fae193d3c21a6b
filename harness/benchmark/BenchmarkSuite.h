#pragma once
// The benchmark suite: three timed workloads over the benchmark string sets,
// each turned into an integer figure.
//
//   PrepareBenchmarks(Context);                  // once, before the first
//   const TBenchmarkOutcome Outcome = BenchmarkRoutine(Routine, Name, Context);
//
// Each sub-benchmark is timed between two calibrations and recorded in
// Context.Record; Benchmark2 draws its strings from the shared generator
// (Context.Seed). While a Benchmark All's budget is in the context
// (TQuietStatusScope with Remeasure), a disturbed sub-benchmark is measured
// again within it.

#include <cstdint>
#include <string>

#include "base/contract/StrCompContract.h"

struct TRunContext;

constexpr int BenchmarkRuns = 7;
constexpr int BenchmarkRepeats = 3000;
constexpr int Benchmark2Repeats = 10;
constexpr double Benchmark1Scale = 258.0;
constexpr double Benchmark2Scale = 325.0;
constexpr double Benchmark3Scale = 255.0;

// Candidate calls of one timed run of each workload.
constexpr long Benchmark1CallsPerRun = 2L * BenchmarkRepeats * 79 * 78;
constexpr long Benchmark2CallsPerRun = 2L * Benchmark2Repeats * 300 * 300;
constexpr long Benchmark3CallsPerRun = 2L * BenchmarkRepeats * 79 * 79;

// Counts ÷ Frequency seconds, times Scale, rounded to the nearest integer
// with a half going to the even neighbour.
unsigned BenchmarkFigure(std::int64_t Counts, std::int64_t Frequency, double Scale);

// The counter's frequency and the string sets in the context; raises
// "QueryPerformanceFrequency failed" without a counter.
void PrepareBenchmarks(TRunContext &Context);

// One benchmark of a routine: its three figures, or Failed when the routine
// faulted, made a system call, did not return, broke the calling contract or
// wrote its strings (its verdict; a failure record is added to
// Context.Record). LastResults are the last pair's results of the last timed
// frame that ran, when one did. The harness's own errors (the counter,
// memory) propagate: no verdict on the routine.
struct TBenchmarkOutcome {
  bool Failed = false;
  unsigned B1 = 0, B2 = 0, B3 = 0;
  bool HaveLastResults = false;
  int LastResults[2] = {0, 0};
};
TBenchmarkOutcome BenchmarkRoutine(TStrCompFunction Routine, const std::string &Entry, TRunContext &Context);

// The same in the calling thread as it is placed, for a candidate worker:
// no loaded routine sent elsewhere, no CPU made quiet (the program does that).
TBenchmarkOutcome BenchmarkInThisThread(TStrCompFunction Routine, const std::string &Entry, TRunContext &Context);

// One sub-benchmark (Workload 1, 2 or 3) of BenchmarkInThisThread, for a
// candidate worker asked for them one at a time: its figure in Outcome's
// B1, B2 or B3 and true, or false when the routine failed (a failure record
// added). Benchmark2 draws its strings from Context.Seed.
bool BenchmarkWorkloadInThisThread(TStrCompFunction Routine, const std::string &Entry, TRunContext &Context,
                                   int Workload, TBenchmarkOutcome &Outcome);

// A failure record of Entry in Context.Record (the report got a failure row).
void NoteFailedBenchmark(TRunContext &Context, const std::string &Entry);
