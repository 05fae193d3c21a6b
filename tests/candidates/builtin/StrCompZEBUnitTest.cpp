// The three candidates of the ZEB unit: the listed values in both result
// forms, every position of the eight-step pass, the same pointer answered by
// a distance of 0, and the three-way result formed without a branch.
#include <gtest/gtest.h>

#include "tests/candidates/builtin/CandidateChecks.h"
#include "tests/candidates/builtin/EntryCode.h"

namespace {

// Checks one candidate that returns the byte difference and two that return -1, 0 or 1. The two
// share this list, which feeds their value, position, same-pointer and code tests, so a name added
// here must meet all four.
const char *const ThreeWayCandidates[] = {"StrComp_ZEB_IA32_5", "StrComp_ZEB_IA32_6"};

}  // namespace

TEST(StrCompZEBUnit, ListedValuesOfPAS_2) {
  ExpectValues("StrComp_ZEB_PAS_2", {{"abc", "abd", -1},
                                     {"ab", "abc", -99},
                                     {"abc", "ab", 99},
                                     {"a", "", 97},
                                     {"", "a", -97},
                                     {"\xFF", "\x01", 254},
                                     {"\xC8", "A", 135},
                                     {"", "", 0}});
}

// "\x80" against "\x7F" shows that the comparison is unsigned: 128 is above 127, while as signed
// bytes -128 would sort first and give -1.
TEST(StrCompZEBUnit, ListedValuesOfIA32_5AndIA32_6) {
  for (const char *Candidate : ThreeWayCandidates)
    ExpectValues(Candidate, {{"abc", "abd", -1},
                             {"ab", "abc", -1},
                             {"abc", "ab", 1},
                             {"a", "", 1},
                             {"\xFF", "\x01", 1},
                             {"\xC8", "A", 1},
                             {"\x80", "\x7F", 1},
                             {"", "a", -1},
                             {"", "", 0}});
}

TEST(StrCompZEBUnit, EveryPositionOfThePassAndEveryLength) {
  SCOPED_TRACE("StrComp_ZEB_PAS_2");
  ExpectPositionalResults("StrComp_ZEB_PAS_2", TResultForm::Difference);
  for (const char *Candidate : ThreeWayCandidates) {
    SCOPED_TRACE(Candidate);
    ExpectPositionalResults(Candidate, TResultForm::ThreeWay);
  }
}

// StrComp_ZEB_PAS_2 is left out because its row in CandidateProperties has SamePointerAtOnce
// false.
TEST(StrCompZEBUnit, IA32_5AndIA32_6AnswerTheSamePointerByADistanceOfZero) {
  for (const char *Candidate : ThreeWayCandidates) {
    SCOPED_TRACE(Candidate);
    ExpectSamePointerAnsweredWithoutARead(Candidate);
  }
}

// With the carry set, sbb leaves -1 and the or keeps it; with the carry clear, sbb leaves 0 and
// the or makes it 1. This sequence cannot yield 0, so equal strings must return by another path.
TEST(StrCompZEBUnit, IA32_5AndIA32_6FormTheSignBySubtractWithBorrow) {
  for (const char *Candidate : ThreeWayCandidates) {
    const auto Code = EntryCode(std::string(Candidate) + "_a");
    // Stops the whole test, so a failed lookup of the first candidate leaves the second unchecked.
    ASSERT_FALSE(Code.empty()) << Candidate;
    EXPECT_TRUE(FormsSignFromBorrow(Code)) << Candidate;
  }
}
