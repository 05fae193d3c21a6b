#pragma once
// The run of `--candidate FILE.o --replay 'COUNTEREXAMPLE'`: the one case a
// printed counterexample of the deep validation describes, laid out exactly
// as printed, run against the loaded candidate's copy a in a fresh worker
// process, and judged here from what the worker reports; the verdict line
// goes to standard output.
//
//   const TReplayResult Result = ReplayCounterexample(Text, 64);
//   std::printf("%s\n", Result.Line.c_str());
//
// The counterexample may be the whole field as printed ("page ends: reads 2
// bytes past the terminator of P1: P1 ...") or the case's text alone. A text
// that does not read as a case raises std::runtime_error naming what it
// expected where. A worker that ends without an outcome or does not answer
// within ReplaySeconds gives "Deep Failed", "Fault", "the worker ended: ...".

#include <string>

constexpr const char *ReplayOption = "--replay";
constexpr int ReplaySeconds = 30;

struct TReplayResult {
  std::string Line;     // the deep validation line of the entry for that case
  bool Passed = false;
};

TReplayResult ReplayCounterexample(const std::string &Counterexample, int Entry);
