/*
 * Builds the one record on first call; all callers share it.
 */
#include "harness/benchmark/BenchmarkRecord.h"

TBenchmarkRecord &BenchmarkRecord() {
  static TBenchmarkRecord Record;
  return Record;
}
