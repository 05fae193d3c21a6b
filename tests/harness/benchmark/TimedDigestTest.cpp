// The digest of a loaded routine's timed calls: what the checked loop
// folds, call by call, is what the program's closed form gives from the
// reference's signs, and a routine that answers otherwise gives another.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/contract/Sign.h"
#include "candidates/yardstick/Yardstick.h"
#include "harness/benchmark/ReturnAtOnce.h"
#include "harness/benchmark/TimedDigest.h"
#include "harness/benchmark/TimedRoutine.h"
#include "harness/benchmark/TimedRuns.h"
#include "harness/strings/BenchStrings.h"
#include "harness/validation/ValidationSuite.h"

namespace {

// The loop's digest worked out one call at a time.
std::uint32_t DirectDigest(const TWorkloadShape &W, int Runs, std::uint32_t Number) {
  const std::uint32_t Key = DigestKey(Number);
  std::uint32_t D = Number;
  for (int Repeat = 0; Repeat < W.Repeats * Runs; ++Repeat)
    for (int J = W.JFirst; J <= W.JLast; ++J) {
      D *= Key;
      std::uint32_t Left = static_cast<std::uint32_t>(W.KLast - W.KFirst + 1);
      for (int K = W.KFirst; K <= W.KLast; ++K, --Left) {
        const char *A = W.Entries[J].Chars(), *B = W.Entries[K].Chars();
        D += Left * static_cast<std::uint32_t>(Sign(ReferenceStrComp(A, B)));
        D -= static_cast<std::uint32_t>(Sign(ReferenceStrComp(B, A)));
      }
    }
  return D;
}

std::uint32_t LoopDigest(const TWorkloadShape &W, int Runs, std::uint32_t Number, TStrCompFunction Routine) {
  std::vector<std::int64_t> Counts(static_cast<std::size_t>(Runs));
  const TTimedRoutine Timed(Routine);
  StartTimedDigest(Number);
  try {
    TimeWorkloadRuns(W, Counts.data(), Runs);
  } catch (const EWrongTimedResult &) {
    // A wrong routine's last pair: its digest is still the loop's.
  }
  return TakeTimedDigest();
}

}  // namespace

TEST(TimedDigest, TheLoopsDigestIsTheClosedFormOfTheReferencesSignsAndAWrongRoutinesIsNot) {
  TBenchStrings Strings;
  PrepareBenchStrings(Strings);
  std::uint32_t Seed = 7;
  GenerateBenchStrings2(Strings.Set2, Seed);
  const struct {
    TWorkloadShape Workload;
    int Runs;
    std::uint32_t Number;
  } Cases[] = {
      {{Strings.Set1.data(), 1, 1, 1, 2, 2}, 1, 0},                 // one pair
      {{Strings.Set1.data(), 3, 1, 79, 1, 78}, 2, 0x9E3779B9u},     // Benchmark1's pairs
      {{Strings.Set3.data(), 2, 1, 79, 1, 79}, 3, 0xFFFFFFFFu},     // Benchmark3's
      {{Strings.Set2.data(), 1, 40, 44, 0, 299}, 2, 12345},         // a slice of Benchmark2
      {{Strings.Set2.data(), 5, 299, 299, 298, 299}, 7, 0x80000000u},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Number);
    const std::uint32_t Closed = Repeated(DigestOfRepeat(ReferenceRows(Case.Workload), DigestKey(Case.Number)),
                                          static_cast<std::uint64_t>(Case.Workload.Repeats) * Case.Runs)
                                     .Apply(Case.Number);
    EXPECT_EQ(Closed, DirectDigest(Case.Workload, Case.Runs, Case.Number));
    EXPECT_EQ(LoopDigest(Case.Workload, Case.Runs, Case.Number, LibraryStrcmpThunk), Closed);
    // Answering 0 everywhere is wrong where some pair is not equal.
    bool Unequal = false;
    for (const std::uint32_t Row : ReferenceRows(Case.Workload)) Unequal = Unequal || Row != 0;
    if (Unequal) { EXPECT_NE(LoopDigest(Case.Workload, Case.Runs, Case.Number, ReturnAtOnce), Closed); }
    // One run fewer is another digest too.
    if (Case.Runs > 1) { EXPECT_NE(LoopDigest(Case.Workload, Case.Runs - 1, Case.Number, LibraryStrcmpThunk), Closed); }
  }
  // The built-in entries' loop leaves the digest alone.
  StartTimedDigest(5);
  TakeTimedDigest();
  std::int64_t Counts = 0;
  {
    const TTimedRoutine Timed(LibraryStrcmpThunk);
    TimeWorkloadRuns(Cases[1].Workload, &Counts, 1);
  }
  EXPECT_EQ(WorkloadDigest, 5u);
}

TEST(TimedDigest, RepeatedStepsAreTheStepAppliedThatManyTimes) {
  const TDigestStep Step{0x01000193u, 0xDEADBEEFu};
  std::uint32_t D = 42;
  for (std::uint64_t Times = 0; Times <= 70; ++Times) {
    EXPECT_EQ(Repeated(Step, Times).Apply(42), D) << Times;
    D = Step.Apply(D);
  }
}
