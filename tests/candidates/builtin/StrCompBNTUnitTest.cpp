// StrComp_BNT_IA32_11 (difference), StrComp_BNT_IA32_24 (pair difference,
// wrong signs included) and StrComp_BNT_Pas_7 (three-way).
#include <gtest/gtest.h>

#include "harness/validation/ValidationSuite.h"
#include "base/contract/Sign.h"
#include "tests/candidates/builtin/CandidateChecks.h"

namespace {


}  // namespace

// Checks three candidates against listed strings and results, each with its own result form: byte
// difference, difference of 16-bit pairs, and -1, 0 or 1. The listed cases go through
// ExpectValues, while one test calls a routine directly to show its wrong signs. Exact pair values
// matter here because the contract test checks that form only for equal strings.
TEST(StrCompBNTIA32_11, ListedValues) {
  ExpectValues("StrComp_BNT_IA32_11", {{"abc", "abd", -1},
                                       {"ab", "abc", -99},
                                       {"a", "", 97},
                                       {"", "", 0},
                                       {"\xFF", "\x01", 254},
                                       {"\x80", "\x7F", 1},
                                       {"abcdefghij", "abcdefghiz", -16}});
}

TEST(StrCompBNTIA32_11, EveryPositionAndLength) {
  ExpectPositionalResults("StrComp_BNT_IA32_11", TResultForm::Difference);
}

// A pair counts as first byte + 256 * second byte: "Zb" against "AB" gives (90 - 65) + 256 * (98 -
// 66) = 8217. The two trailing numbers are the bytes behind the terminators. When a terminator is
// the first byte of a pair, the byte behind it enters too, so 170 behind "ab" turns -99 into 256 *
// 170 - 99 = 43421.
TEST(StrCompBNTIA32_24, ListedValues) {
  ExpectValues("StrComp_BNT_IA32_24", {{"abc", "abd", -1},
                                       {"ab", "ac", -256},
                                       {"Zb", "AB", 8217},
                                       {"az", "ba", 6399},
                                       {"ba", "az", -6399},
                                       {"ab", "b", 25087},
                                       {"abcdefgh", "abcdefgz", -4608},
                                       {"ab", "abc", -99, 0, 0},
                                       {"ab", "abc", 43421, 170, 0},
                                       {"", "a", 256 * 170 - 97, 170, 0},
                                       {"", "a", -97, 0, 0},
                                       {"", "", 0, 1, 2},
                                       {"abcd", "abcd", 0, 'x', 'y'},
                                       {"\x80", "\x7F", 1}});
}

// First bytes differ by at most 255, while a difference in the second bytes weighs at least 256
// and so decides the sign. For "az" and "ba" that is -1 + 256 * 25 = 6399.
TEST(StrCompBNTIA32_24, SignIsThatOfTheSecondBytesWhenBothBytesOfAPairEnter) {
  // Each pair sorts P1 first, yet the result is positive.
  const TValueCase Cases[] = {{"az", "ba", 6399}, {"ab", "b", 25087}, {"ab", "abc", 43421, 170, 0}};
  const TCandidateEntry *Copies = CopiesOf("StrComp_BNT_IA32_24");
  ASSERT_NE(Copies, nullptr);
  for (const TValueCase &Case : Cases) {
    const std::string S1 = Terminated(Case.Text1, Case.After1);
    const std::string S2 = Terminated(Case.Text2, Case.After2);
    EXPECT_LT(ReferenceStrComp(S1.data(), S2.data()), 0) << Case.Text1;
    EXPECT_GT(GuardedCall(Copies[0].Routine, S1.data(), S2.data()), 0) << Case.Text1;
    EXPECT_NE(Sign(GuardedCall(Copies[0].Routine, S1.data(), S2.data())),
              Sign(ReferenceStrComp(S1.data(), S2.data())));
  }
}

TEST(StrCompBNTIA32_24, EveryPositionAndLength) {
  ExpectPositionalResults("StrComp_BNT_IA32_24", TResultForm::PairDifference);
}

// Only the sign is returned: j against z gives -1, not -16. "\xC8" must sort above "A" because
// bytes compare unsigned, 200 against 65.
TEST(StrCompBNTPas_7, ListedValues) {
  ExpectValues("StrComp_BNT_Pas_7", {{"abc", "abd", -1},
                                     {"b", "abc", 1},
                                     {"", "a", -1},
                                     {"", "", 0},
                                     {"\xC8", "A", 1},
                                     {"\x80", "\x7F", 1},
                                     {"abcdefghij", "abcdefghiz", -1}});
}
