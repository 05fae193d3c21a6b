// The seven candidates of the Vol unit: the listed values in both result
// forms, every position of the unrolled passes, and the same pointer of
// StrComp_Vol_IA32_7 and _8 answered by a distance of 0.
#include <gtest/gtest.h>

#include "tests/candidates/builtin/CandidateChecks.h"
#include "tests/candidates/builtin/EntryCode.h"

namespace {

// Checks six candidates that return the byte difference and one, StrComp_Vol_IA32_8, that returns
// only -1, 0 or 1. The shared list drives the difference tests, so a name added here must belong
// to a candidate of that form. The last two tests cover what results alone cannot show: an answer
// without a read, and the instructions that form the sign.
const char *const DifferenceCandidates[] = {"StrComp_Vol_IA32_3", "StrComp_Vol_IA32_4",
                                            "StrComp_Vol_IA32_5", "StrComp_Vol_Pas_4",
                                            "StrComp_Vol_Pas_5",  "StrComp_Vol_IA32_7"};

}  // namespace

TEST(StrCompVolUnit, ListedValuesOfTheDifferenceCandidates) {
  for (const char *Candidate : DifferenceCandidates)
    ExpectValues(Candidate, {{"abc", "abd", -1},
                             {"ab", "abc", -99},
                             {"abc", "ab", 99},
                             {"a", "", 97},
                             {"", "a", -97},
                             {"\xFF", "\x01", 254},
                             {"\xC8", "A", 135},
                             {"", "", 0},
                             {"abcdefgh", "abcdefgz", -18},
                             {"abcdefghij", "abcdefghiz", -16}});
}

// Nearly the same string pairs as for the difference candidates, reduced to their signs: -18 for h
// against z and -16 for j against z both become -1.
TEST(StrCompVolUnit, ListedValuesOfIA32_8) {
  ExpectValues("StrComp_Vol_IA32_8", {{"abc", "abd", -1},
                                      {"ab", "abc", -1},
                                      {"abc", "ab", 1},
                                      {"a", "", 1},
                                      {"", "a", -1},
                                      {"\xFF", "\x01", 1},
                                      {"\xC8", "A", 1},
                                      {"", "", 0},
                                      {"abcdefgh", "abcdefgz", -1},
                                      {"abcdefghij", "abcdefghiz", -1}});
}

TEST(StrCompVolUnit, EveryPositionOfTheUnrolledPassesAndEveryLength) {
  for (const char *Candidate : DifferenceCandidates) {
    SCOPED_TRACE(Candidate);
    ExpectPositionalResults(Candidate, TResultForm::Difference);
  }
  SCOPED_TRACE("StrComp_Vol_IA32_8");
  ExpectPositionalResults("StrComp_Vol_IA32_8", TResultForm::ThreeWay);
}

// These are the two candidates of this unit whose rows in CandidateProperties set
// SamePointerAtOnce; the two places must agree.
TEST(StrCompVolUnit, IA32_7AndIA32_8AnswerTheSamePointerWithoutARead) {
  for (const char *Candidate : {"StrComp_Vol_IA32_7", "StrComp_Vol_IA32_8"}) {
    SCOPED_TRACE(Candidate);
    ExpectSamePointerAnsweredWithoutARead(Candidate);
  }
}

// EntryCode looks up a symbol, so the name needs its copy suffix. Copy a stands for all four,
// since CopyPlacementTest requires identical bytes.
TEST(StrCompVolUnit, IA32_8TakesItsSignFromTheOneComparison) {
  const auto Code = EntryCode("StrComp_Vol_IA32_8_a");
  // An empty result means the executable or symbol could not be read, which must not pass for a
  // missing instruction sequence.
  ASSERT_FALSE(Code.empty());
  EXPECT_TRUE(FormsSignFromBorrow(Code));
}
