/*
 * Keeps one record for the whole program, created on first use.
 */
#include "harness/BenchmarkRecord.h"

TBenchmarkRecord &BenchmarkRecord() {
  static TBenchmarkRecord Record;
  return Record;
}
