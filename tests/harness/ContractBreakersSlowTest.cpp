// Candidates that trap or leave the calling contract's state changed: each
// fails its validation and its benchmark, and the entry after it validates
// and benchmarks as if nothing had happened.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "candidates/table/CandidateTable.h"
#include "harness/lines/ReportLines.h"
#include "platform/CallingContract.h"
#include "tests/support/ContractBreakers.h"
#include "tests/support/RoutineOnTheEngine.h"

namespace {

struct TBreaker {
  const char *Name;
  TStrCompFunction Routine;
};

void PrintTo(const TBreaker &Breaker, std::ostream *Out) { *Out << Breaker.Name; }

// One of the fastest entries, so the table stays short.
constexpr int NextEntry = 61;  // StrComp_ZEB_IA32_6_b

class ContractBreakers : public TRoutineOnTheEngine, public ::testing::TestWithParam<TBreaker> {};

}  // namespace

TEST_P(ContractBreakers, FailAndTheNextEntryRunsNormally) {
  const TStrCompFunction Breaker = GetParam().Routine;
  EXPECT_EQ(Validate(Breaker), Prefix(Breaker) + "Failed");
  EXPECT_EQ(Benchmark(Breaker),
            FailureRow(Name, AlignmentDigitOf(Breaker)));
  EXPECT_EQ(CheckAndRestoreCallingContract(), "");

  // The next entry: passed, and three figures that add up to the total.
  const TStrCompFunction Next = CandidateTable[NextEntry].Routine;
  ASSERT_STREQ(CandidateTable[NextEntry].Name, "StrComp_ZEB_IA32_6_b");
  EXPECT_EQ(Validate(Next), Prefix(Next) + "Passed");
  const std::string Line = Benchmark(Next);
  ASSERT_EQ(Line.rfind(Prefix(Next), 0), 0u) << Line;
  unsigned B1 = 0, B2 = 0, B3 = 0, Total = 0;
  ASSERT_EQ(std::sscanf(Line.c_str() + Prefix(Next).size(), "%u\t%u\t%u\t%u", &B1, &B2, &B3, &Total), 4) << Line;
  EXPECT_GT(B1, 0u);
  EXPECT_GT(B2, 0u);
  EXPECT_GT(B3, 0u);
  EXPECT_EQ(B1 + B2 + B3, Total);
}

INSTANTIATE_TEST_SUITE_P(Breakers, ContractBreakers,
                         ::testing::Values(TBreaker{"Int3", ExecutesInt3}, TBreaker{"Icebp", ExecutesIcebp},
                                           TBreaker{"TrapFlag", SetsTrapFlag},
                                           TBreaker{"JumpIntoPadding", JumpsIntoPadding},
                                           TBreaker{"DirectionFlag", LeavesDirectionFlagSet},
                                           TBreaker{"AlignmentCheck", LeavesAlignmentCheckSet},
                                           TBreaker{"X87ExceptionsUnmasked", UnmasksX87Exceptions},
                                           TBreaker{"X87ValueLeft", LeavesX87Value},
                                           TBreaker{"MxcsrChanged", ChangesMxcsr}),
                         [](const ::testing::TestParamInfo<TBreaker> &Info) { return std::string(Info.param.Name); });
