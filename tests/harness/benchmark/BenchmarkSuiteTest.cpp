// The benchmark suite on routines of the test's own making, called directly
// with a run context of the test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "harness/measure/BenchmarkRecord.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/context/RunContext.h"
#include "harness/strings/BenchStrings.h"
#include "platform/PerformanceCounter.h"
#include "tests/support/FaultyRoutines.h"
#include "tests/support/QuickStrComp.h"

namespace {

// A routine that counts its calls, keeps the first four pointer pairs of each
// timed run and the results of its last two calls (forward, reverse).
long CallCount = 0;
long CallsInRun = 0;
std::size_t TimedRun = 0;
const char *FirstCalls[3 * BenchmarkRuns][4][2];
int LastResults[2];

int STRCOMP_CALL CountingStrComp(const char *P1, const char *P2) {
  if (CallsInRun < 4 && TimedRun < 3 * BenchmarkRuns) {
    FirstCalls[TimedRun][CallsInRun][0] = P1;
    FirstCalls[TimedRun][CallsInRun][1] = P2;
  }
  ++CallsInRun;
  // The first bytes' difference: right for the workloads' last pairs, whose
  // strings differ at the first byte or not at all.
  const int Result = static_cast<unsigned char>(P1[0]) - static_cast<unsigned char>(P2[0]);
  LastResults[CallCount % 2] = Result;
  ++CallCount;
  return Result;
}

// The timed runs' counter (the calibration reads its own): each read notes
// the calls made so far and the last results, so reads 2R and 2R + 1
// bracket timed run R.
struct TNotedRead {
  long Calls;
  int Last[2];
};
std::vector<TNotedRead> NotedReads;

bool ReadNotingCounter(std::int64_t &Count) {
  if (NotedReads.size() % 2 == 0) {
    TimedRun = NotedReads.size() / 2;
    CallsInRun = 0;
  }
  NotedReads.push_back({CallCount, {LastResults[0], LastResults[1]}});
  Count = 1000 * static_cast<std::int64_t>(NotedReads.size());
  return true;
}

// A counter that plays back chosen counts and fails at a chosen read.
std::vector<std::int64_t> ScriptedCounts;
std::size_t ScriptedRead = 0;
std::size_t FailingRead = ~std::size_t(0);

bool ReadScriptedCounter(std::int64_t &Count) {
  if (ScriptedRead == FailingRead) return false;
  Count = ScriptedRead < ScriptedCounts.size() ? ScriptedCounts[ScriptedRead] : 0;
  ++ScriptedRead;
  return true;
}

bool ReadNoFrequency(std::int64_t &) { return false; }

class BenchmarkSuiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareBenchmarks(Context);
    CallCount = 0;
    CallsInRun = 0;
    TimedRun = 0;
    NotedReads.clear();
    ScriptedCounts.clear();
    ScriptedRead = 0;
    FailingRead = ~std::size_t(0);
    OldCounter = SetPerformanceCounterSource(SystemPerformanceCounter());
  }
  void TearDown() override { SetPerformanceCounterSource(OldCounter); }
  void UseCounter(bool (*Read)(std::int64_t &)) {
    SetPerformanceCounterSource({Read, SystemPerformanceCounter().ReadFrequency});
  }

  TRunContext Context;
  TPerformanceCounterSource OldCounter{};
};

TEST_F(BenchmarkSuiteTest, EachTimedRunCallsTheCandidateForEveryPairOfItsWorkloadInBothOrders) {
  UseCounter(ReadNotingCounter);
  Context.Seed = 0;
  const TBenchmarkOutcome Outcome = BenchmarkRoutine(CountingStrComp, "Counting", Context);
  ASSERT_FALSE(Outcome.Failed);
  ASSERT_EQ(NotedReads.size(), 2u * 3 * BenchmarkRuns);
  const long CallsPerRun[3] = {Benchmark1CallsPerRun, Benchmark2CallsPerRun, Benchmark3CallsPerRun};
  // Last pairs: Benchmark1 (79 "sadastuo", 78 "wsdqjh32"), Benchmark2 (299,
  // 299, both starting "S"), Benchmark3 (79, 79, "Benjamin Rodriguez").
  const int Last[3][2] = {{-4, 4}, {0, 0}, {0, 0}};
  for (std::size_t R = 0; R < 3 * BenchmarkRuns; ++R) {
    const std::size_t Workload = R / BenchmarkRuns;
    const TNotedRead &Start = NotedReads[2 * R];
    const TNotedRead &End = NotedReads[2 * R + 1];
    EXPECT_EQ(End.Calls - Start.Calls, CallsPerRun[Workload]) << "run " << R;
    EXPECT_EQ(End.Last[0], Last[Workload][0]) << "run " << R;
    EXPECT_EQ(End.Last[1], Last[Workload][1]) << "run " << R;
    // Nothing calls the candidate between two timed runs.
    if (R > 0) {
      EXPECT_EQ(Start.Calls, NotedReads[2 * R - 1].Calls) << "run " << R;
    }
  }
  EXPECT_EQ(CallCount, BenchmarkRuns * (Benchmark1CallsPerRun + Benchmark2CallsPerRun + Benchmark3CallsPerRun));
  ASSERT_TRUE(Outcome.HaveLastResults);
  EXPECT_EQ(Outcome.LastResults[0], 0);
  EXPECT_EQ(Outcome.LastResults[1], 0);
  // The workloads' first pairs are of their own sets: Benchmark1 and 3 start
  // at entry 1; Benchmark2 at its two empty strings, (0, 0) twice, then
  // (0, 1) forward.
  const TBenchStrings &Sets = Context.Strings;
  EXPECT_EQ(FirstCalls[0][0][0], Sets.Set1[1].Chars());
  EXPECT_EQ(FirstCalls[2 * BenchmarkRuns][0][0], Sets.Set3[1].Chars());
  const auto &B2 = FirstCalls[BenchmarkRuns];
  EXPECT_EQ(Sets.Set2[2].Text(), "SX");
  EXPECT_EQ(B2[0][0], Sets.Set2[0].Chars());
  EXPECT_EQ(B2[0][1], Sets.Set2[0].Chars());
  EXPECT_EQ(B2[1][0], Sets.Set2[0].Chars());
  EXPECT_EQ(B2[2][0], Sets.Set2[0].Chars());
  EXPECT_EQ(B2[2][1], Sets.Set2[1].Chars());
  EXPECT_EQ(B2[3][0], Sets.Set2[1].Chars());
  EXPECT_EQ(*B2[0][0], 0);
}

TEST_F(BenchmarkSuiteTest, FastestOfSevenRunsBecomesTheFigure) {
  UseCounter(ReadScriptedCounter);
  // Start and end of each run; a different run is the fastest in each workload.
  const std::int64_t Differences[3][BenchmarkRuns] = {
      {20000000, 15000000, 14000000, 30000000, 13000000, 16000000, 12345678},
      {20000000, 15000000, 12345678, 30000000, 13000000, 14000000, 16000000},
      {12345678, 15000000, 14000000, 30000000, 13000000, 12345679, 16000000}};
  std::int64_t Now = 1000;
  for (const auto &Workload : Differences)
    for (std::int64_t Difference : Workload) {
      ScriptedCounts.push_back(Now);
      ScriptedCounts.push_back(Now + Difference);
      Now += Difference + 77;
    }
  Context.Frequency = 10000000;
  const TBenchmarkOutcome Outcome = BenchmarkRoutine(QuickStrComp, "Zero", Context);
  ASSERT_FALSE(Outcome.Failed);
  EXPECT_EQ(Outcome.B1, 319u);  // 1.2345678 s x 258 = 318.52
  EXPECT_EQ(Outcome.B2, 401u);  // 1.2345678 s x 325 = 401.23
  EXPECT_EQ(Outcome.B3, 315u);  // 1.2345678 s x 255 = 314.81
  EXPECT_EQ(ScriptedRead, 2u * 3 * BenchmarkRuns);
  // Every run goes into the record, the figure made of none of them.
  const std::vector<TSubBenchmarkRecord> &Records = Context.Record.SubBenchmarks();
  ASSERT_EQ(Records.size(), 3u);
  for (int W = 0; W < 3; ++W) {
    EXPECT_EQ(Records[W].Workload, W + 1);
    EXPECT_EQ(Records[W].Entry, "Zero");
    EXPECT_EQ(Records[W].Frequency, 10000000);
    EXPECT_EQ(Records[W].RunCounts, std::vector<std::int64_t>(Differences[W], Differences[W] + BenchmarkRuns));
  }
}

struct TCounterFailure {
  std::size_t FailingRead;  // index of the read that fails, or none
  std::size_t WrappingRun;  // run whose end lies before its start, or none
  const char *Message;
};

void PrintTo(const TCounterFailure &Case, std::ostream *Out) {
  *Out << Case.Message << " (read " << static_cast<long>(Case.FailingRead) << ", run "
       << static_cast<long>(Case.WrappingRun) << ")";
}

class BenchmarkCounterFailureTest : public BenchmarkSuiteTest, public ::testing::WithParamInterface<TCounterFailure> {};

// A counter that cannot be read is the machine's failure, not the
// candidate's: the error goes on to the caller and no failure record blames
// the entry.
TEST_P(BenchmarkCounterFailureTest, EndsTheBenchmarkWithItsErrorAndNoVerdict) {
  const TCounterFailure &Case = GetParam();
  UseCounter(ReadScriptedCounter);
  FailingRead = Case.FailingRead;
  for (std::size_t R = 0; R < BenchmarkRuns; ++R) {
    ScriptedCounts.push_back(100 * static_cast<std::int64_t>(R));
    ScriptedCounts.push_back(100 * static_cast<std::int64_t>(R) + (R == Case.WrappingRun ? -1 : 50));
  }
  try {
    BenchmarkRoutine(QuickStrComp, "Zero", Context);
    FAIL() << "no error";
  } catch (const std::exception &Error) {
    EXPECT_STREQ(Error.what(), Case.Message);
  }
  EXPECT_TRUE(Context.Record.SubBenchmarks().empty());
}

constexpr std::size_t None = ~std::size_t(0);

INSTANTIATE_TEST_SUITE_P(Failures, BenchmarkCounterFailureTest,
                         ::testing::Values(TCounterFailure{0, None, "QueryPerformanceCounter failed"},
                                           TCounterFailure{3, None, "QueryPerformanceCounter failed"},
                                           TCounterFailure{None, 2, "Tick counter wrapped around"}));

TEST_F(BenchmarkSuiteTest, PrepareBenchmarksFailsWithoutAFrequency) {
  TRunContext Fresh;
  SetPerformanceCounterSource({SystemPerformanceCounter().ReadCounter, ReadNoFrequency});
  try {
    PrepareBenchmarks(Fresh);
    FAIL() << "no error";
  } catch (const std::exception &Error) {
    EXPECT_STREQ(Error.what(), "QueryPerformanceFrequency failed");
  }
  EXPECT_EQ(Fresh.Frequency, 0);
}

TEST_F(BenchmarkSuiteTest, PrepareBenchmarksReadsTheNanosecondCounterAndFillsTheSets) {
  EXPECT_EQ(Context.Frequency, 1000000000);
  EXPECT_EQ(Context.Strings.Set1.size(), static_cast<std::size_t>(BenchStrings1Size));
  EXPECT_EQ(Context.Strings.Set2.size(), static_cast<std::size_t>(BenchStrings2Size));
  EXPECT_EQ(Context.Strings.Set3.size(), static_cast<std::size_t>(BenchStrings3Size));
  std::int64_t First = 0, Second = 0;
  ASSERT_TRUE(QueryPerformanceCounter(First));
  ASSERT_TRUE(QueryPerformanceCounter(Second));
  EXPECT_LE(First, Second);
}

TEST_F(BenchmarkSuiteTest, FaultingCandidateGetsTheFailureVerdictAndRecord) {
  const std::uint32_t Seed = Context.Seed;
  const TBenchmarkOutcome Outcome = BenchmarkRoutine(ReadsAddressZero, "Faulting", Context);
  EXPECT_TRUE(Outcome.Failed);
  EXPECT_EQ(Outcome.B1 + Outcome.B2 + Outcome.B3, 0u);
  EXPECT_FALSE(Outcome.HaveLastResults);
  ASSERT_EQ(Context.Record.SubBenchmarks().size(), 1u);
  EXPECT_TRUE(Context.Record.SubBenchmarks()[0].Failed);
  EXPECT_EQ(Context.Record.SubBenchmarks()[0].Entry, "Faulting");
  // It faulted in Benchmark1: Benchmark2 drew nothing.
  EXPECT_EQ(Context.Seed, Seed);
  NoteFailedBenchmark(Context, "Other");
  ASSERT_EQ(Context.Record.SubBenchmarks().size(), 2u);
  EXPECT_TRUE(Context.Record.SubBenchmarks()[1].Failed);
  EXPECT_EQ(Context.Record.SubBenchmarks()[1].Entry, "Other");
}

}  // namespace
