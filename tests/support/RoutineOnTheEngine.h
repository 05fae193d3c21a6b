#pragma once
// The engine's validation and benchmark for tables of misbehaving routines:
// each routine is validated or benchmarked as a listed entry named Name
// would be, one report line at a time.
//
//   class MyTable : public TRoutineOnTheEngine, public ::testing::TestWithParam<T> {};
//   EXPECT_EQ(Validate(Routine), Prefix(Routine) + "Failed");

#include <string>

#include "candidates/table/AlignmentDigit.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/context/RunContext.h"
#include "harness/lines/ReportLines.h"
#include "harness/validation/ValidationSuite.h"

class TRoutineOnTheEngine {
 protected:
  TRoutineOnTheEngine() { PrepareBenchmarks(Context); }

  // The report line of validating, or benchmarking, Routine.
  std::string Validate(TStrCompFunction Routine) {
    const TValidationResult Result = ValidateRoutine(Routine, Context.Seed);
    Context.Seed = Result.End;
    return ValidationLine({Name, AlignmentDigitOf(Routine), Result.Passed});
  }
  std::string Benchmark(TStrCompFunction Routine) {
    const TBenchmarkOutcome Outcome = BenchmarkRoutine(Routine, Name, Context);
    return BenchmarkLine({Name, AlignmentDigitOf(Routine), Outcome.Failed, Outcome.B1, Outcome.B2, Outcome.B3});
  }
  // The name and digit fields of a line of Routine.
  std::string Prefix(TStrCompFunction Routine) { return Name + '\t' + AlignmentDigitOf(Routine) + '\t'; }

  const std::string Name = "StrComp_RTL_IA32_1_a";
  TRunContext Context;
};
