#include <gtest/gtest.h>

#include <ostream>

#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/lines/ReportLines.h"

namespace {

struct TFigureCase {
  std::int64_t Counts;
  std::int64_t Frequency;
  double Scale;
  unsigned Figure;
};

void PrintTo(const TFigureCase &Case, std::ostream *Out) {
  *Out << Case.Counts << " counts at " << Case.Frequency << "/s x " << Case.Scale;
}

class BenchmarkFigureTest : public ::testing::TestWithParam<TFigureCase> {};

TEST_P(BenchmarkFigureTest, ScalesSecondsAndRoundsHalfToEven) {
  const TFigureCase &Case = GetParam();
  EXPECT_EQ(BenchmarkFigure(Case.Counts, Case.Frequency, Case.Scale), Case.Figure);
}

INSTANTIATE_TEST_SUITE_P(Figures, BenchmarkFigureTest,
                         ::testing::Values(TFigureCase{12345678, 10000000, Benchmark1Scale, 319},     // 318.52
                                           TFigureCase{250000000, 1000000000, Benchmark1Scale, 64},   // 64.5
                                           TFigureCase{500000000, 1000000000, Benchmark2Scale, 162},  // 162.5
                                           TFigureCase{500000000, 1000000000, Benchmark3Scale, 128},  // 127.5
                                           TFigureCase{1000000000, 1000000000, Benchmark1Scale, 258},
                                           TFigureCase{1000000000, 1000000000, Benchmark2Scale, 325},
                                           TFigureCase{1000000000, 1000000000, Benchmark3Scale, 255},
                                           TFigureCase{0, 1000000000, Benchmark1Scale, 0}));

TEST(BenchmarkLines, BenchmarkLineHoldsFiguresAndTheirTotal) {
  EXPECT_EQ(BenchmarkLine({"StrComp_MW_IA32_1_a", '4', false, 120, 35, 118}), "StrComp_MW_IA32_1_a\t4\t120\t35\t118\t273");
}

TEST(BenchmarkLines, FailureRowHasSixFields) {
  EXPECT_EQ(FailureRow("StrComp_MW_IA32_1_b", 'C'), "StrComp_MW_IA32_1_b\tC\tFailed\t9999\t9999\t9999");
  EXPECT_EQ(BenchmarkLine({"StrComp_MW_IA32_1_b", 'C', true, 120, 35, 118}), FailureRow("StrComp_MW_IA32_1_b", 'C'));
}

}  // namespace
