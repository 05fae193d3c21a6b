// StrComp_MW_IA32_1: same-pointer and nil tests before a byte loop,
// difference result.
#include <gtest/gtest.h>

#include "tests/candidates/builtin/CandidateChecks.h"

// Pins the byte differences of one candidate and its fixed answers for null pointers, which the
// contract test does not pass. The differences are unsigned, so "\xC8" against "A" is 200 - 65 =
// 135.
TEST(StrCompMWIA32_1, ListedValues) {
  ExpectValues("StrComp_MW_IA32_1", {{"abc", "abd", -1},
                                     {"ab", "abc", -99},
                                     {"a", "", 97},
                                     {"", "", 0},
                                     {"\xC8", "A", 135},
                                     {"\xFF", "\x01", 254},
                                     {"\x80", "\x7F", 1},
                                     {"abcdefghij", "abcdefghiz", -16}});
}

// The value 1 puts a null P1 after the text, and -65536, outside the byte difference range of -255
// to 255, puts the text before a null P2. Two nulls give 0 only if the same-pointer test comes
// before both null tests.
TEST(StrCompMWIA32_1, NilPointersSortAfterEveryString) {
  const TCandidateEntry *Copies = CopiesOf("StrComp_MW_IA32_1");
  ASSERT_NE(Copies, nullptr);
  const char Empty[2] = {0, 0};
  const char Text[5] = "abc";
  for (int Copy = 0; Copy < CopiesPerCandidate; ++Copy) {
    const TStrCompFunction Routine = Copies[Copy].Routine;
    SCOPED_TRACE(Copies[Copy].Name);
    EXPECT_EQ(GuardedCall(Routine, nullptr, Empty), 1);
    EXPECT_EQ(GuardedCall(Routine, nullptr, Text), 1);
    EXPECT_EQ(GuardedCall(Routine, Empty, nullptr), -65536);
    EXPECT_EQ(GuardedCall(Routine, Text, nullptr), -65536);
    EXPECT_EQ(GuardedCall(Routine, nullptr, nullptr), 0);  // same pointer: no read
  }
}
