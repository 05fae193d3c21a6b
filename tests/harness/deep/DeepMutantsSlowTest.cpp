// The deep validation against routines of the test's own making: each wrong
// along one dimension of the cases, caught by that dimension's group with
// its class, and the counterexample it prints replays to the same verdict;
// correct routines that look wrong pass. About a second per passing routine.
#include "harness/deep/DeepValidation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/contract/Sign.h"
#include "tests/harness/deep/DimensionMutants.h"
#include "tests/harness/deep/Mutants.h"
#include "tests/support/ContractBreakers.h"
#include "tests/support/FaultyRoutines.h"

namespace {

struct TMutantCase {
  const char *Name;
  TStrCompFunction Routine;
  const char *Group;  // the group expected to catch it; nullptr: passes
  TDeepClass Class;
  long Distance = 0;             // Reads, Writes: 0 not checked
  const char *Which = nullptr;   // nullptr: not checked
  const char *Detail = nullptr;  // a part of the detail; nullptr: not checked
};

void PrintTo(const TMutantCase &Case, std::ostream *Out) { *Out << Case.Name; }

using C = TDeepClass;

const TMutantCase MutantCases[] = {
    // Correct, in ways that look wrong.
    {"ByteLoop", ByteLoopStrComp, nullptr, C::Passed},
    {"OneBytePastTheTerminator", ReadsOnePastTerminator, nullptr, C::Passed},
    {"AlignedVectorReadsPastTheTerminator", AlignedVectorStrComp, nullptr, C::Passed},
    {"UnalignedWordsCheckedAgainstPageEnd", UnalignedWordsCheckedAgainstPageEnd, nullptr, C::Passed},
    {"AlignedWordsExactZeroTest", AlignedWordsExactZeroTest, nullptr, C::Passed},
    {"SamePointerShortcut", SamePointerShortcut, nullptr, C::Passed},
    {"ExtremeResults", ExtremeResults, nullptr, C::Passed},
    {"ThreeWayResults", ThreeWayResults, nullptr, C::Passed},
    {"BalancedX87AndMmx", BalancedX87AndMmx, nullptr, C::Passed},
    // One dimension each.
    {"BlockOffsets13And6", WrongAtBlockOffsets13And6, "block offsets", C::WrongOrder},
    {"ByteBeforePageAlignedP2", ReadsBeforePageAlignedP2, "page ends", C::ReadsBeforeString, 1, "P2"},
    {"TwoPast", ReadsTwoPastTerminator, "page ends", C::ReadsPastTerminator, 2, "P1"},
    {"FourPast", ReadsFourPastTerminator, "page ends", C::ReadsPastTerminator, 4, "P1"},
    {"AlignedBlockBeforeP1", ReadsAlignedBlockBeforeP1, "page ends", C::ReadsBeforeString, 16, "P1"},
    {"PageCrossingOfP2", WrongPastPageCrossingOfP2, "lines and pages", C::WrongOrder},
    {"StackGrowsWithLength", StackGrowsWithLength, "lines and pages", C::Fault, 0, nullptr, "stack deeper than 16384 bytes"},
    {"Low16BitsShared", WrongWhenLow16BitsShared, "address relations", C::WrongOrder},
    {"PastP1WhenP2Below", ReadsPastP1WhenP2Below, "address relations", C::ReadsPastTerminator, 2, "P1"},
    {"Counter16Equal", Counter16Equal, "address relations", C::WrongOrder},
    {"Counter19Bits", Counter19Bits, "lengths", C::WrongOrder},
    {"Lane13PastHead", WrongInLane13PastHead, "difference positions", C::WrongOrder},
    {"DwordDifferencePastTerminator", DwordDifferencePastTerminator, "after the terminator", C::WrongOrder},
    {"UnrolledMissesTerminator", UnrolledMissesTerminator, "after the terminator", C::WrongOrder},
    {"FEAgainst02", WrongForFEAgainst02, "byte values", C::WrongOrder},
    {"PointersBelowEsp", KeepsPointersBelowEsp, "signals", C::Fault},
    // The last round's, still caught.
    {"ByteBeforeP1", ReadsByteBeforeP1, "page ends", C::ReadsBeforeString, 1, "P1"},
    {"EightPast", ReadsEightPastTerminator, "page ends", C::ReadsPastTerminator, 8, "P1"},
    {"UnalignedVectorWithoutPageCheck", UnalignedVectorNoPageCheck, "page ends", C::ReadsPastTerminator, 2, "P1"},
    {"FirstSixteenOnly", FirstSixteenOnly, "block offsets", C::WrongOrder},
    {"LastOfEqualLengths", IgnoresLastOfEqualLength, "block offsets", C::WrongOrder},
    {"WrongPast300", WrongPast300, "lines and pages", C::WrongOrder},
    {"CaseMaskAfter32", CaseMaskAfter32, "difference positions", C::WrongOrder},
    {"SignedAt1024To2047", SignedAt1024To2047, "lengths", C::WrongOrder},
    {"ByteWideDifference", ByteWideDifference, "block offsets", C::WrongOrder},
    {"HasZeroWithoutNot", HasZeroWithoutNot, "block offsets", C::WrongOrder},
    {"DwordsInMemoryOrder", DwordsInMemoryOrder, "address relations", C::WrongOrder},
    // Classes of their own.
    {"SignedBytes", SignedByteStrComp, "block offsets", C::WrongOrder},
    {"WritesStringBack", WritesStringBack, "block offsets", C::WritesToStrings, 0, "P1"},
    {"DirectionFlag", LeavesDirectionFlagSet, "block offsets", C::Contract, 0, nullptr, "direction flag set"},
    {"AlignmentCheck", LeavesAlignmentCheckSet, "block offsets", C::Contract, 0, nullptr, "alignment-check flag set"},
    {"X87Value", LeavesX87Value, "block offsets", C::Contract, 0, nullptr, "x87 stack not empty"},
    {"Mxcsr", ChangesMxcsr, "block offsets", C::Contract, 0, nullptr, "MXCSR changed"},
    {"DirectionFlagForOneLayout", LeavesDirectionFlagForOneLayout, "page ends", C::Contract, 0, nullptr,
     "direction flag set"},
    {"X87ValueAtLengthFive", LeavesX87ValueAtLengthFive, "page ends", C::Contract, 0, nullptr, "x87 stack not empty"},
    {"Int3", ExecutesInt3, "block offsets", C::Fault, 0, nullptr, "(SIGTRAP)"},
    {"Ud2", ExecutesUd2, "block offsets", C::Fault, 0, nullptr, "(SIGILL)"},
};

class DeepMutantTest : public ::testing::TestWithParam<TMutantCase> {};

}  // namespace

// Each routine gets its class from the group of its dimension, and the
// printed counterexample, replayed from its text alone, gives the same
// verdict: the same class, distance and string, the same wrong result.
TEST_P(DeepMutantTest, IsCaughtByItsDimensionAndItsCounterexampleReplays) {
  const TMutantCase &Case = GetParam();
  const TDeepVerdict Verdict = DeepValidate(Case.Routine, 20000);
  const std::string Text = CounterexampleText(Verdict);
  ASSERT_EQ(Verdict.Class, Case.Class) << DeepClassName(Verdict.Class) << ": " << Text;
  if (Case.Group == nullptr) return;
  EXPECT_EQ(Verdict.Group, Case.Group) << Text;
  if (Case.Distance != 0) {
    EXPECT_EQ(Verdict.Distance, Case.Distance) << Text;
  }
  if (Case.Which != nullptr) {
    EXPECT_EQ(Verdict.Which, Case.Which) << Text;
  }
  if (Case.Detail != nullptr) {
    EXPECT_NE(Verdict.Detail.find(Case.Detail), std::string::npos) << Text;
  }
  if (Verdict.Class == TDeepClass::WrongOrder) {
    EXPECT_NE(Sign(Verdict.Result), Verdict.Expected) << Text;
  }

  const TDeepVerdict Again = DeepReplay(Case.Routine, Text);
  EXPECT_EQ(Again.Class, Verdict.Class) << CounterexampleText(Again);
  EXPECT_EQ(Again.Distance, Verdict.Distance) << CounterexampleText(Again);
  EXPECT_EQ(Again.Which, Verdict.Which);
  EXPECT_EQ(Again.Result, Verdict.Result);
  EXPECT_EQ(CaseText(Again.Case), CaseText(Verdict.Case));
}

INSTANTIATE_TEST_SUITE_P(Mutants, DeepMutantTest, ::testing::ValuesIn(MutantCases),
                         [](const ::testing::TestParamInfo<TMutantCase> &Info) { return std::string(Info.param.Name); });

TEST(DeepValidation, PcmpistriRoutinePassesWhereTheProcessorHasSse42) {
  if (!__builtin_cpu_supports("sse4.2")) GTEST_SKIP() << "no SSE4.2";
  const TDeepVerdict Verdict = DeepValidate(PcmpistriStrComp, 20000);
  EXPECT_EQ(Verdict.Class, TDeepClass::Passed) << CounterexampleText(Verdict);
}

// The contract is checked after every call: a breach names the case that
// made it, not a group or a later call that the state left behind misled.
TEST(DeepValidation, AContractBreachNamesTheCaseThatMadeIt) {
  const TDeepVerdict Flag = DeepValidate(LeavesDirectionFlagForOneLayout, 2000);
  ASSERT_EQ(Flag.Class, TDeepClass::Contract) << CounterexampleText(Flag);
  const TDeepLayout L = LayOutCase(Flag.Case);
  EXPECT_EQ(L.P[1] % 4096, 0) << CounterexampleText(Flag);
  EXPECT_NE(L.P[0] % 4096, 0) << CounterexampleText(Flag);

  const TDeepVerdict X87 = DeepValidate(LeavesX87ValueAtLengthFive, 2000);
  ASSERT_EQ(X87.Class, TDeepClass::Contract) << CounterexampleText(X87);
  EXPECT_EQ(X87.Case.S[0].Bytes.size(), 5u) << CounterexampleText(X87);
  EXPECT_EQ(CounterexampleText(X87).find(X87.Group + ": x87 stack not empty: P1 "), 0u) << CounterexampleText(X87);
}

