// A benchmark figure: the counts of the fastest run as seconds, scaled and
// rounded half to even.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "harness/benchmark/BenchmarkSuite.h"

namespace {

// Counts divided by Frequency gives seconds; Scale times that, rounded, must equal Figure.
struct TFigureCase {
  std::int64_t Counts;
  std::int64_t Frequency;
  double Scale;
  unsigned Figure;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe a
// failing parameter, which it would otherwise print as raw bytes.
void PrintTo(const TFigureCase &Case, std::ostream *Out) {
  *Out << Case.Counts << " counts at " << Case.Frequency << "/s x " << Case.Scale;
}

class BenchmarkFigureTest : public ::testing::TestWithParam<TFigureCase> {};

TEST_P(BenchmarkFigureTest, ScalesSecondsAndRoundsHalfToEven) {
  const TFigureCase &Case = GetParam();
  EXPECT_EQ(BenchmarkFigure(Case.Counts, Case.Frequency, Case.Scale), Case.Figure);
}

// The quarter and half second rows are exact ties in binary: 64.5 and 162.5 go down to 64 and 162,
// 127.5 goes up to 128. Rounding half up would fail the first two, truncation the third. The
// one-second rows return the scales themselves, and zero counts give zero.
INSTANTIATE_TEST_SUITE_P(Figures, BenchmarkFigureTest,
                         ::testing::Values(TFigureCase{12345678, 10000000, Benchmark1Scale, 319},     // 318.52
                                           TFigureCase{250000000, 1000000000, Benchmark1Scale, 64},   // 64.5
                                           TFigureCase{500000000, 1000000000, Benchmark2Scale, 162},  // 162.5
                                           TFigureCase{500000000, 1000000000, Benchmark3Scale, 128},  // 127.5
                                           TFigureCase{1000000000, 1000000000, Benchmark1Scale, 258},
                                           TFigureCase{1000000000, 1000000000, Benchmark2Scale, 325},
                                           TFigureCase{1000000000, 1000000000, Benchmark3Scale, 255},
                                           TFigureCase{0, 1000000000, Benchmark1Scale, 0}));

}  // namespace
