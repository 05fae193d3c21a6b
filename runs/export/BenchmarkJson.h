#pragma once
// The benchmark record as a JSON file in Google Benchmark's schema, so that
// its tools (compare.py of libbenchmark-tools) read this program's runs.
//
//   WriteBenchmarkJson("run.json", BenchmarkRecord());
//
// Every sub-benchmark is one benchmark named "<entry>/Bench<n>" (family: the
// entry, instance: the workload) with one "iteration" record per timed run,
// followed by the aggregates mean, median, stddev and cv of those runs.
// Times are nanoseconds per candidate call; "iterations" is the calls of one
// run. The program times wall-clock only, so cpu_time repeats real_time.
// A record whose times are given at a nominal clock (the ranking's) adds
// "times_at_mhz" and "run_clock_mhz" to the context, and a ranking its
// places: "ranking", one object per entry fastest first with "name",
// "place_first", "place_last", "total", "interval_percent", "ns_per_call"
// (Bench1..Bench3 at the nominal clock) and "cycles_per_call" (of that
// clock). compare.py reads only the benchmarks and leaves them alone.
// A sub-benchmark that ended in a failure row is one record with
// "error_occurred". Where the record holds a sub-benchmark more than once
// (measured again), the attempt whose calibration came closest to the best
// stands for it.

#include <nlohmann/json.hpp>
#include <string>

#include "harness/measure/BenchmarkRecord.h"
#include "runs/export/BenchmarkContext.h"

// The whole document, {"context": ..., "benchmarks": [...]}, its keys in
// Google Benchmark's order. Raises
// std::runtime_error for a timed sub-benchmark without calls or frequency.
nlohmann::ordered_json BenchmarkJson(const TBenchmarkRecord &Record, const TBenchmarkContext &Context);

// The document as the file's text, indented by two. Texts of the system
// that are not UTF-8 (a folder name in Latin-1) keep their place with
// U+FFFD instead of making the export fail.
std::string BenchmarkJsonText(const TBenchmarkRecord &Record, const TBenchmarkContext &Context);

// Writes BenchmarkJsonText of the record and this machine's context to the file,
// lines ended by LF, whole, through a temporary file in the same folder; raises an error naming
// the file when it cannot be written, and then an old file is unchanged.
void WriteBenchmarkJson(const std::string &FileName, const TBenchmarkRecord &Record);
