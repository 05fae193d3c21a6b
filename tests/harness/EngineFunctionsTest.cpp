// The engine's two entry points called directly with routines of the test's
// own making: the validation's verdict and the generator state it leaves,
// and a benchmark's figures and records on counters whose counts are known.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "harness/measure/BenchmarkRecord.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/context/RunContext.h"
#include "harness/benchmark/Calibration.h"
#include "harness/strings/Random.h"
#include "harness/validation/ValidationSuite.h"
#include "platform/PerformanceCounter.h"

namespace {

// The unsigned byte difference at the first difference or terminator.
int Difference(const char *P1, const char *P2) {
  const unsigned char *A = reinterpret_cast<const unsigned char *>(P1);
  const unsigned char *B = reinterpret_cast<const unsigned char *>(P2);
  while (*A == *B && *A != 0) ++A, ++B;
  return static_cast<int>(*A) - static_cast<int>(*B);
}

// 0 at once for one address: the self-compares need not scan their text.
__attribute__((regparm(2))) int CorrectStrComp(const char *P1, const char *P2) {
  return P1 == P2 ? 0 : Difference(P1, P2);
}

// Wrong in the first sub-test, before any draw; 0 where it should be.
__attribute__((regparm(2))) int InvertedStrComp(const char *P1, const char *P2) { return -Difference(P1, P2); }

// Wrong only for a string against itself: it fails in sub-test 13, the
// self-compare, after the 255 draws of sub-test 3 and before any other.
__attribute__((regparm(2))) int SelfUnequalStrComp(const char *P1, const char *P2) {
  return P1 == P2 ? 1 : Difference(P1, P2);
}

std::uint32_t AfterDraws(std::uint32_t Seed, int Draws) {
  for (int Draw = 0; Draw < Draws; ++Draw) RandomBelow(Seed, 255);
  return Seed;
}

TEST(EngineFunctions, ValidateRoutineGivesTheVerdictAndTheStateAfterTheDrawsMade) {
  const std::uint32_t Start = 0x2468ACE1u;
  const TValidationResult Passed = ValidateRoutine(CorrectStrComp, Start);
  EXPECT_TRUE(Passed.Passed);
  EXPECT_EQ(Passed.End, AfterDraws(Start, 4255));

  const TValidationResult Inverted = ValidateRoutine(InvertedStrComp, Start);
  EXPECT_FALSE(Inverted.Passed);
  EXPECT_EQ(Inverted.End, Start);

  const TValidationResult SelfUnequal = ValidateRoutine(SelfUnequalStrComp, Start);
  EXPECT_FALSE(SelfUnequal.Passed);
  EXPECT_EQ(SelfUnequal.End, AfterDraws(Start, 255));
}

// Counters that move on by a fixed step at every read, and a frequency of
// their own: every timed run takes TimedStep counts, every calibration run
// CalibrationStep.
constexpr std::int64_t TimedStep = 1234567;
constexpr std::int64_t CalibrationStep = 4321;
constexpr std::int64_t FakeFrequency = 10000000;
std::int64_t TimedNow = 0;
std::int64_t CalibrationNow = 0;

bool ReadTimedCounter(std::int64_t &Count) {
  Count = TimedNow += TimedStep;
  return true;
}
bool ReadCalibrationCounter(std::int64_t &Count) {
  Count = CalibrationNow += CalibrationStep;
  return true;
}
bool ReadFakeFrequency(std::int64_t &Frequency) {
  Frequency = FakeFrequency;
  return true;
}

class EngineBenchmark : public ::testing::Test {
 protected:
  void SetUp() override {
    OldCounter = SetPerformanceCounterSource({ReadTimedCounter, ReadFakeFrequency});
    OldCalibration = SetCalibrationCounterSource({ReadCalibrationCounter, ReadFakeFrequency});
  }
  void TearDown() override {
    SetPerformanceCounterSource(OldCounter);
    SetCalibrationCounterSource(OldCalibration);
  }
  TPerformanceCounterSource OldCounter{};
  TPerformanceCounterSource OldCalibration{};
};

TEST_F(EngineBenchmark, BenchmarkRoutineFiguresAndRecordsComeFromTheCounts) {
  TRunContext Context;
  PrepareBenchmarks(Context);
  ASSERT_EQ(Context.Frequency, FakeFrequency);
  const std::uint32_t Start = 0x13579BDFu;
  Context.Seed = Start;

  const TBenchmarkOutcome Outcome = BenchmarkRoutine(CorrectStrComp, "Correct", Context);
  ASSERT_FALSE(Outcome.Failed);
  EXPECT_EQ(Outcome.B1, BenchmarkFigure(TimedStep, FakeFrequency, Benchmark1Scale));
  EXPECT_EQ(Outcome.B2, BenchmarkFigure(TimedStep, FakeFrequency, Benchmark2Scale));
  EXPECT_EQ(Outcome.B3, BenchmarkFigure(TimedStep, FakeFrequency, Benchmark3Scale));
  EXPECT_EQ(Outcome.B1, 32u);  // 0.1234567 s x 258 = 31.85
  // Benchmark3's last pair compares entry 79 with itself.
  ASSERT_TRUE(Outcome.HaveLastResults);
  EXPECT_EQ(Outcome.LastResults[0], 0);
  EXPECT_EQ(Outcome.LastResults[1], 0);

  const long CallsPerRun[3] = {Benchmark1CallsPerRun, Benchmark2CallsPerRun, Benchmark3CallsPerRun};
  const std::vector<TSubBenchmarkRecord> &Records = Context.Record.SubBenchmarks();
  ASSERT_EQ(Records.size(), 3u);
  for (int W = 0; W < 3; ++W) {
    SCOPED_TRACE(W + 1);
    EXPECT_EQ(Records[W].Entry, "Correct");
    EXPECT_EQ(Records[W].Workload, W + 1);
    EXPECT_EQ(Records[W].CallsPerRun, CallsPerRun[W]);
    EXPECT_EQ(Records[W].RunCounts, std::vector<std::int64_t>(BenchmarkRuns, TimedStep));
    EXPECT_EQ(Records[W].Frequency, FakeFrequency);
    EXPECT_FALSE(Records[W].Failed);
    EXPECT_EQ(Records[W].Attempts, 1);
  }
  EXPECT_EQ(Context.Calibration.Best(), CalibrationStep);
  // Benchmark2's strings: one draw for each of entries 2 .. 299.
  EXPECT_EQ(Context.Seed, AfterDraws(Start, 298));
}

}  // namespace
