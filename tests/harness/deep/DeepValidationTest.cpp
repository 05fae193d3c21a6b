// The deep validation against routines of the test's own making, and its
// verdict texts.
#include "harness/deep/DeepValidation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/contract/Sign.h"
#include "harness/validation/ValidationSuite.h"
#include "tests/harness/deep/Mutants.h"
#include "tests/harness/deep/Replay.h"
#include "tests/support/ContractBreakers.h"
#include "tests/support/FaultyRoutines.h"

namespace {

struct TMutantCase {
  const char *Name;
  TStrCompFunction Routine;
  TDeepClass Class;
  int Distance;        // 0: not checked
  const char *Which;   // nullptr: not checked
  const char *Detail;  // a part of the detail; nullptr: not checked
  // Wrong order: where the first difference of the counterexample lies
  // (From <= it < To), and the group that found it; 0 and nullptr: not checked.
  std::size_t From = 0, To = ~std::size_t(0);
  const char *Group = nullptr;
};

void PrintTo(const TMutantCase &Case, std::ostream *Out) { *Out << Case.Name; }

std::string Tail(const std::string &Line, int Fields) {
  std::size_t At = 0;
  for (int I = 0; I < Fields; ++I) At = Line.find('\t', At) + 1;
  return Line.substr(At);
}

constexpr std::size_t Any = ~std::size_t(0);

const TMutantCase MutantCases[] = {
    {"CorrectByteLoop", ByteLoopStrComp, TDeepClass::Passed, 0, nullptr, nullptr},
    {"OneBytePastTheTerminator", ReadsOnePastTerminator, TDeepClass::Passed, 0, nullptr, nullptr},
    {"AlignedVectorLoads", AlignedVectorStrComp, TDeepClass::Passed, 0, nullptr, nullptr},
    {"ExtremeResults", ExtremeResults, TDeepClass::Passed, 0, nullptr, nullptr},
    {"ThreeWayResults", ThreeWayResults, TDeepClass::Passed, 0, nullptr, nullptr},
    {"SignedBytes", SignedByteStrComp, TDeepClass::WrongOrder, 0, nullptr, nullptr},
    {"OneByteBeforeP1", ReadsByteBeforeP1, TDeepClass::ReadsBeforeString, 1, "P1", nullptr},
    {"TwoPast", ReadsTwoPastTerminator, TDeepClass::ReadsPastTerminator, 2, "P1 and P2", nullptr},
    {"FourPast", ReadsFourPastTerminator, TDeepClass::ReadsPastTerminator, 4, "P1 and P2", nullptr},
    {"EightPast", ReadsEightPastTerminator, TDeepClass::ReadsPastTerminator, 8, "P1 and P2", nullptr},
    {"UnalignedVectorWithoutPageCheck", UnalignedVectorNoPageCheck, TDeepClass::ReadsPastTerminator, 15, "P1 and P2",
     nullptr},
    {"FirstSixteenOnly", FirstSixteenOnly, TDeepClass::WrongOrder, 0, nullptr, nullptr, 16},
    {"LastOfEqualLengths", IgnoresLastOfEqualLength, TDeepClass::WrongOrder, 0, nullptr, nullptr},
    {"WrongPast300", WrongPast300, TDeepClass::WrongOrder, 0, nullptr, nullptr, 300},
    {"CaseMaskAfter32", CaseMaskAfter32, TDeepClass::WrongOrder, 0, nullptr, nullptr, 32},
    {"SignedAt1024To2047", SignedAt1024To2047, TDeepClass::WrongOrder, 0, nullptr, nullptr, 1024, 2048,
     "every position"},
    {"Counter16Equal", Counter16Equal, TDeepClass::WrongOrder, 0, nullptr, nullptr, 65536, Any, "long strings"},
    {"ByteWideDifference", ByteWideDifference, TDeepClass::WrongOrder, 0, nullptr, nullptr},
    {"UnrolledMissesTerminator", UnrolledMissesTerminator, TDeepClass::WrongOrder, 0, nullptr, nullptr, 0, Any,
     "after the terminator"},
    {"HasZeroWithoutNot", HasZeroWithoutNot, TDeepClass::WrongOrder, 0, nullptr, nullptr},
    {"DwordsInMemoryOrder", DwordsInMemoryOrder, TDeepClass::WrongOrder, 0, nullptr, nullptr},
    {"DwordDifferencePastTerminator", DwordDifferencePastTerminator, TDeepClass::WrongOrder, 0, nullptr, nullptr, 0,
     Any, "after the terminator"},
    {"WritesStringBack", WritesStringBack, TDeepClass::WritesToStrings, 0, "P1", nullptr},
    {"DirectionFlag", LeavesDirectionFlagSet, TDeepClass::Contract, 0, nullptr, "direction flag set"},
    {"AlignmentCheck", LeavesAlignmentCheckSet, TDeepClass::Contract, 0, nullptr, "alignment-check flag set"},
    {"X87Value", LeavesX87Value, TDeepClass::Contract, 0, nullptr, "x87 stack not empty"},
    {"Mxcsr", ChangesMxcsr, TDeepClass::Contract, 0, nullptr, "MXCSR changed"},
    {"Int3", ExecutesInt3, TDeepClass::Fault, 0, nullptr, "(SIGTRAP)"},
    {"AddressZero", ReadsAddressZero, TDeepClass::Fault, 0, nullptr, "(SIGSEGV)"},
    {"Ud2", ExecutesUd2, TDeepClass::Fault, 0, nullptr, "(SIGILL)"},
};

class DeepMutantTest : public ::testing::TestWithParam<TMutantCase> {};

}  // namespace

// Each mutant gets its class; a wrong order is shown by a counterexample
// that, read back from the line's text and laid out in fresh memory as
// printed, gives the routine the same wrong result.
TEST_P(DeepMutantTest, IsCaughtWithItsClassAndACounterexampleThatReplays) {
  const TMutantCase &Case = GetParam();
  const TDeepVerdict Verdict = DeepValidate(Case.Routine);
  const std::string Line = DeepVerdictLine("StrComp_Mutant_a", '0', Verdict);
  EXPECT_EQ(Verdict.Class, Case.Class) << DeepClassName(Verdict.Class) << " " << Line;
  if (Case.Distance != 0) {
    EXPECT_EQ(Verdict.Distance, Case.Distance) << Line;
  }
  if (Case.Which != nullptr) {
    EXPECT_EQ(Verdict.Which, Case.Which) << Line;
  }
  if (Case.Detail != nullptr) {
    EXPECT_NE(Verdict.Detail.find(Case.Detail), std::string::npos) << Line;
  }
  if (Verdict.Class == TDeepClass::WritesToStrings) {
    EXPECT_EQ(Verdict.Written, Verdict.Held) << Line;  // it writes back what it read
    EXPECT_NE(Line.find(Case.Which), std::string::npos);
  }
  if (Case.Class != TDeepClass::WrongOrder || Verdict.Class != TDeepClass::WrongOrder) return;
  const std::size_t At = FirstDifference(Verdict.Example.First, Verdict.Example.Second);
  EXPECT_GE(At, Case.From) << Line;
  EXPECT_LT(At, Case.To) << Line;
  if (Case.Group != nullptr) {
    EXPECT_EQ(Verdict.Group, Case.Group) << Line;
  }
  EXPECT_TRUE(Verdict.Detail.empty()) << Line;

  const std::optional<TReplay> Replay = ParseCounterexample(Tail(Line, 4));
  ASSERT_TRUE(Replay.has_value()) << Line;
  EXPECT_EQ(Replay->Expected, Verdict.Expected);
  EXPECT_EQ(Replay->Result, Verdict.Result);
  int Reference = 0;
  EXPECT_EQ(Replay->Run(Case.Routine, &Reference), Verdict.Result) << Line;
  EXPECT_EQ(Reference, Verdict.Expected) << Line;
  EXPECT_NE(Sign(Verdict.Result), Verdict.Expected) << Line;
}

INSTANTIATE_TEST_SUITE_P(Mutants, DeepMutantTest, ::testing::ValuesIn(MutantCases),
                         [](const ::testing::TestParamInfo<TMutantCase> &Info) { return std::string(Info.param.Name); });

TEST(DeepValidation, PcmpistriRoutinePassesWhereTheProcessorHasSse42) {
  if (!__builtin_cpu_supports("sse4.2")) GTEST_SKIP() << "no SSE4.2";
  const TDeepVerdict Verdict = DeepValidate(PcmpistriStrComp);
  EXPECT_EQ(Verdict.Class, TDeepClass::Passed) << CounterexampleText(Verdict);
}

namespace {

// Wrong once, at its thousandth call: made again, the case comes out right.
int WrongOnceCalls = 0;
int STRCOMP_CALL WrongOnce(const char *P1, const char *P2) {
  const int Result = ByteLoopStrComp(P1, P2);
  if (++WrongOnceCalls != 1000) return Result;
  return Result == 0 ? 1 : -Result;
}

}  // namespace

// A wrong result that does not come again on fresh pages is reported with
// the result that was seen, and says so.
TEST(DeepValidation, WrongResultThatDoesNotRepeatSaysSo) {
  WrongOnceCalls = 0;
  const TDeepVerdict Verdict = DeepValidate(WrongOnce);
  ASSERT_EQ(Verdict.Class, TDeepClass::WrongOrder) << CounterexampleText(Verdict);
  EXPECT_EQ(Verdict.Detail, "not so when made again on fresh pages");
  const std::string Text = CounterexampleText(Verdict);
  EXPECT_NE(Sign(Verdict.Result), Verdict.Expected);
  const std::string Note = " (not so when made again on fresh pages)";
  ASSERT_GT(Text.size(), Note.size());
  EXPECT_EQ(Text.substr(Text.size() - Note.size()), Note) << Text;
}

// The bytes the mask hides: bit 5 of a byte past position 32.
TEST(DeepValidation, CaseMaskIsCaughtOnBytesThatDifferInBitFiveOnly) {
  const TDeepVerdict Verdict = DeepValidate(CaseMaskAfter32);
  const std::size_t At = FirstDifference(Verdict.Example.First, Verdict.Example.Second);
  ASSERT_LT(At, Verdict.Example.First.size());
  ASSERT_LT(At, Verdict.Example.Second.size());
  EXPECT_EQ(Verdict.Example.First[At] ^ Verdict.Example.Second[At], 0x20) << CounterexampleText(Verdict);
}

namespace {

// What a routine that reads around the strings sees: the byte before P1,
// the second byte after P2's terminator, P2's page offset.
int STRCOMP_CALL ReadsAround(const char *P1, const char *P2) {
  const int Before = static_cast<unsigned char>(P1[-1]);
  const int After = static_cast<unsigned char>(P2[std::strlen(P2) + 2]);
  return Before * 100000 + After * 10000 + static_cast<int>(reinterpret_cast<std::uintptr_t>(P2) % 4096);
}

}  // namespace

// The text of a counterexample holds the bytes before and after the
// strings and their page offsets: read back, they are where they were.
TEST(DeepVerdict, PrintedBytesAroundTheStringsReplay) {
  TDeepVerdict Order;
  Order.Class = TDeepClass::WrongOrder;
  Order.Group = "bytes";
  Order.Example.First = "b", Order.Example.Second = std::string(40, 'c');
  Order.Example.FirstBefore = "\x61\xE1";
  Order.Example.SecondAfter = std::string("\x00\x7F", 2) + std::string(20, '\xFF');
  Order.Example.FirstOffset = 4095, Order.Example.SecondOffset = 4090;
  Order.Expected = -1, Order.Result = 12345;
  const std::optional<TReplay> Replay = ParseCounterexample(CounterexampleText(Order));
  ASSERT_TRUE(Replay.has_value()) << CounterexampleText(Order);
  EXPECT_EQ(Replay->First.Before, Order.Example.FirstBefore);
  EXPECT_EQ(Replay->Second.Bytes, Order.Example.Second);
  EXPECT_EQ(Replay->Second.After, Order.Example.SecondAfter);
  EXPECT_EQ(Replay->Run(ReadsAround), 0xE1 * 100000 + 0x7F * 10000 + 4090);
}

TEST(DeepVerdict, TextsNameTheClassAndShowEveryByteTheyDependOn) {
  struct TTextCase {
    std::string Bytes;
    long Origin;
    const char *Shown;
  } const Texts[] = {
      {"", 0, "\"\""},
      {std::string("a\"b\\c\x01\x7F\x80\xFF", 9), 0, "\"a\\\"b\\\\c\\x01\\x7F\\x80\\xFF\""},
      {std::string(40, 'a') + "XYZ", 0, "[40 x \"a\"] + \"XYZ\""},
      {"ab" + std::string(20, '\0'), 0, "\"ab\" + [20 x \"\\x00\"]"},
      {[] {
         std::string S;
         for (int I = 0; I < 48; ++I) S += I % 2 != 0 ? '\xE1' : 'a';
         return S;
       }(),
       0, "[24 x \"a\\xE1\"]"},
      // The pattern, by its positions in the string, or by its index when
      // the bytes are from elsewhere.
      {[] {
         std::string S = "xy";
         for (int I = 2; I < 40; ++I) S += static_cast<char>(1 + (89 * I + 7) % 255);
         return S;
       }(),
       0, "\"xy\" + [pattern 2..39]"},
      {[] {
         std::string S;
         for (int I = 300; I < 320; ++I) S += static_cast<char>(1 + (89 * I + 7) % 255);
         return S;
       }(),
       0, "[pattern 45..64]"},
      {[] {
         std::string S;
         for (int I = 300; I < 320; ++I) S += static_cast<char>(1 + (89 * I + 7) % 255);
         return S;
       }(),
       300, "[pattern 300..319]"},
  };
  for (const TTextCase &Case : Texts) EXPECT_EQ(PiecesText(Case.Bytes, Case.Origin), Case.Shown);

  TDeepVerdict Passed;
  EXPECT_EQ(DeepVerdictLine("StrComp_X_a", '8', Passed), "StrComp_X_a\t8\tDeep Passed");

  TDeepVerdict Order;
  Order.Class = TDeepClass::WrongOrder;
  Order.Group = "bytes";
  Order.Example.First = "az", Order.Example.Second = "ba";
  Order.Example.SecondAfter = std::string(32, '\x01');
  Order.Example.FirstOffset = 4093, Order.Example.SecondOffset = 17;
  Order.Expected = -1;
  Order.Result = 6399;
  EXPECT_EQ(DeepVerdictLine("StrComp_BNT_IA32_24_a", '4', Order),
            "StrComp_BNT_IA32_24_a\t4\tDeep Failed\tWrong order\tbytes: P1 \"az\" P2 \"ba\" (lengths 2 and 2, "
            "first difference at 0, page offsets 4093 and 17, after the terminators \"\" and [32 x \"\\x01\"], "
            "every other byte \\xA5): expected -1, result 6399");

  TDeepVerdict Past;
  Past.Class = TDeepClass::ReadsPastTerminator;
  Past.Group = "page end";
  Past.Example.First = Past.Example.Second = "ab";
  Past.Example.FirstOffset = Past.Example.SecondOffset = 4093;
  Past.Distance = 4;
  Past.Which = "P2";
  EXPECT_EQ(CounterexampleText(Past),
            "page end: reads 4 bytes past the terminator of P2: P1 \"ab\" P2 \"ab\" (lengths 2 and 2, equal, "
            "page offsets 4093 and 4093, after the terminators \"\" and \"\", every other byte \\xA5)");

  TDeepVerdict Before = Past;
  Before.Class = TDeepClass::ReadsBeforeString;
  Before.Distance = 1;
  Before.Which = "P1";
  Before.Example.Relation = "P2 = P1";
  Before.Example.FirstBefore = "q";
  EXPECT_EQ(CounterexampleText(Before),
            "page end: reads 1 byte before P1: P2 = P1, P1 \"ab\" P2 \"ab\" (lengths 2 and 2, equal, page offsets "
            "4093 and 4093, before the strings \"q\" and \"\", after the terminators \"\" and \"\", every other "
            "byte \\xA5)");

  TDeepVerdict Write = Past;
  Write.Class = TDeepClass::WritesToStrings;
  Write.Group = "read-only";
  Write.Which = "P1";
  Write.Distance = 2;
  Write.Written = 0x41, Write.Held = 0;
  EXPECT_EQ(DeepVerdictLine("E", '0', Write)
                .rfind("E\t0\tDeep Failed\tWrites to its strings\tread-only: writes \\x41 at P1 + 2, where \\x00 was: P1 ", 0),
            0u);
  Write.Written = Write.Held = -1;
  Write.Distance = -1;
  EXPECT_EQ(CounterexampleText(Write).substr(0, 27), "read-only: writes at P1 - 1");

  TDeepVerdict Contract;
  Contract.Class = TDeepClass::Contract;
  Contract.Group = "random";
  Contract.Detail = "direction flag set";
  EXPECT_EQ(DeepVerdictLine("E", 'C', Contract), "E\tC\tDeep Failed\tContract\tafter the random cases: direction flag set");
}
