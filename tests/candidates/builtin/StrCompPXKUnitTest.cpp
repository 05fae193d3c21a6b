// StrComp_PXK_Pas_6: four steps per pass, three-way result.
#include <gtest/gtest.h>

#include "tests/candidates/builtin/CandidateChecks.h"

// Checks that one candidate reduces each outcome to -1, 0 or 1, so "ab" against "abc" gives -1
// rather than -99, and that this holds at every position and length ExpectPositionalResults tries.
TEST(StrCompPXKPas_6, ListedValues) {
  ExpectValues("StrComp_PXK_Pas_6", {{"abc", "abd", -1},
                                     {"ab", "abc", -1},
                                     {"a", "", 1},
                                     {"", "", 0},
                                     {"\xFF", "\x01", 1},
                                     {"\x80", "\x7F", 1},
                                     {"abcdefghij", "abcdefghiz", -1}});
}

TEST(StrCompPXKPas_6, EveryPositionAndLength) {
  ExpectPositionalResults("StrComp_PXK_Pas_6", TResultForm::ThreeWay);
}
