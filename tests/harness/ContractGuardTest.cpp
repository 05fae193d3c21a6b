// The suites against candidates that trap or break the calling contract,
// and against a signal sent from outside while a candidate runs.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <ctime>
#include <string>

#include "harness/measure/BenchmarkRecord.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/context/RunContext.h"
#include "harness/validation/ValidationSuite.h"
#include "platform/CallingContract.h"
#include "tests/support/ContractBreakers.h"

namespace {

// A correct candidate that, at its thousandth call, tells the test it is
// running and then waits inside the call for the signal.
// Shared with the parent: set once the candidate is under way. A candidate
// may make no system call, so it tells through memory.
volatile int *UnderWay = nullptr;
long WaitingCalls = 0;

int STRCOMP_CALL WaitingStrComp(const char *P1, const char *P2) {
  if (++WaitingCalls == 1000) {
    *UnderWay = 1;
    // Until the signal arrives; the guard's deadline would end the wait
    // after a second of processor time.
    for (volatile long long Spin = 0; Spin < 4000000000LL; Spin = Spin + 1) {
    }
  }
  return ReferenceStrComp(P1, P2);
}

}  // namespace

// The whole table with full runs of the next entry is in
// ContractBreakersSlowTest.cpp; this one keeps to validation's first
// sub-tests, and benchmarks one breaker of the state (the x87 value that made
// a total of 0), which fails in the first sub-benchmark.
TEST(ContractGuard, BreakersFailAndTheNextCandidateRuns) {
  for (TStrCompFunction Breaker : {ExecutesInt3, ExecutesIcebp, SetsTrapFlag, JumpsIntoPadding, LeavesDirectionFlagSet,
                                   LeavesAlignmentCheckSet, UnmasksX87Exceptions, LeavesX87Value, ChangesMxcsr}) {
    EXPECT_FALSE(ValidateRoutine(Breaker, 0).Passed);
    EXPECT_EQ(CheckAndRestoreCallingContract(), "");
    std::uint32_t Seed = 0;
    EXPECT_TRUE(ValidateShortStrings(KeepsTheContract) && ValidateTwoCharStrings(KeepsTheContract) &&
                ValidateRandomByte(KeepsTheContract, Seed) && ValidateSelfCompareRandom(KeepsTheContract, Seed) &&
                ValidateGrowingPair(KeepsTheContract, Seed));
  }
  TRunContext Context;
  PrepareBenchmarks(Context);
  const TBenchmarkOutcome Broken = BenchmarkRoutine(LeavesX87Value, "Breaker", Context);
  EXPECT_TRUE(Broken.Failed);
  EXPECT_EQ(Broken.B1 + Broken.B2 + Broken.B3, 0u);
  ASSERT_EQ(Context.Record.SubBenchmarks().size(), 1u);
  EXPECT_TRUE(Context.Record.SubBenchmarks()[0].Failed);
  EXPECT_EQ(Context.Record.SubBenchmarks()[0].Entry, "Breaker");
  const TBenchmarkOutcome Kept = BenchmarkRoutine(KeepsTheContract, "Keeper", Context);
  EXPECT_FALSE(Kept.Failed);
  EXPECT_GT(Kept.B1, 0u);
  EXPECT_GT(Kept.B2, 0u);
  EXPECT_GT(Kept.B3, 0u);
  EXPECT_EQ(Context.Record.SubBenchmarks().size(), 4u);
}

TEST(ContractGuard, SignalSentFromOutsideDuringAValidationIsNoVerdict) {
  int Report[2];
  void *Shared = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(Shared, MAP_FAILED);
  UnderWay = static_cast<volatile int *>(Shared);
  ASSERT_EQ(pipe(Report), 0);
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    const rlimit NoCore = {0, 0};
    setrlimit(RLIMIT_CORE, &NoCore);
    close(Report[0]);
    const std::string Line = ValidateRoutine(WaitingStrComp, 0).Passed ? "Passed" : "Failed";
    _exit(write(Report[1], Line.data(), Line.size()) == static_cast<ssize_t>(Line.size()) ? 0 : 2);
  }
  close(Report[1]);
  while (*UnderWay == 0) usleep(1000);
  kill(Child, SIGSEGV);
  std::string Line;
  char Buffer[256];
  for (ssize_t Got; (Got = read(Report[0], Buffer, sizeof Buffer)) > 0;) Line.append(Buffer, Got);
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  close(Report[0]);
  munmap(Shared, 4096);
  // The signal's default action ended the child; no "Failed" was reported.
  EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGSEGV) << "status " << Status << ", line: " << Line;
  EXPECT_EQ(Line, "");
}
