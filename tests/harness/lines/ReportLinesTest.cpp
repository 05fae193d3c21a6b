// The report lines of a benchmark: the figures and their total, and the
// failure row.
#include "harness/lines/ReportLines.h"

#include <gtest/gtest.h>

namespace {

TEST(BenchmarkLines, BenchmarkLineHoldsFiguresAndTheirTotal) {
  EXPECT_EQ(BenchmarkLine({"StrComp_MW_IA32_1_a", '4', false, 120, 35, 118}), "StrComp_MW_IA32_1_a\t4\t120\t35\t118\t273");
}

TEST(BenchmarkLines, FailureRowHasSixFields) {
  EXPECT_EQ(FailureRow("StrComp_MW_IA32_1_b", 'C'), "StrComp_MW_IA32_1_b\tC\tFailed\t9999\t9999\t9999");
  EXPECT_EQ(BenchmarkLine({"StrComp_MW_IA32_1_b", 'C', true, 120, 35, 118}), FailureRow("StrComp_MW_IA32_1_b", 'C'));
}

}  // namespace
