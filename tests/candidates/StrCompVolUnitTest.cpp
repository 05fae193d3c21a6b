// The candidates of the Vol unit: their values in both result forms, the
// positions inside an unrolled pass, read limits and the same pointer.
#include <gtest/gtest.h>

#include "tests/candidates/ByteLoopChecks.h"

namespace {

// Puts each row of this table through the shared byte-loop checks, one parameterized test instance
// per row. A row's result form decides whether the expected value is the byte difference itself or
// just its sign. The checks call all four copies under the fault guard, so a stray read fails an
// expectation instead of ending the run.
const TByteLoopCandidate VolCandidates[] = {
    {"StrComp_Vol_IA32_3", TResultForm::Difference, false},
    {"StrComp_Vol_IA32_4", TResultForm::Difference, false},
    {"StrComp_Vol_IA32_5", TResultForm::Difference, false},
    {"StrComp_Vol_Pas_4", TResultForm::Difference, false},
    {"StrComp_Vol_Pas_5", TResultForm::Difference, false},
    {"StrComp_Vol_IA32_7", TResultForm::Difference, true},
    {"StrComp_Vol_IA32_8", TResultForm::ThreeWay, true},
};

class VolCandidate : public ::testing::TestWithParam<TByteLoopCandidate> {};

TEST_P(VolCandidate, KnownPairsGiveTheirValues) {
  // Bytes count as unsigned: "ab" against "abc" stops at index 2 with 0 - 99 = -99, and 0xFF
  // against 0x01 gives 255 - 1 = 254, where signed chars would give -2.
  const struct {
    const char *P1, *P2;
    int Difference, ThreeWay;
  } Cases[] = {
      {"", "", 0, 0},
      {"abc", "abd", -1, -1},
      {"ab", "abc", -99, -1},
      {"abc", "ab", 99, 1},
      {"a", "", 97, 1},
      {"", "a", -97, -1},
      {"\xFF", "\x01", 254, 1},
      {"\xC8", "A", 135, 1},
      {"\x80", "\x7F", 1, 1},
      {"abcdefgh", "abcdefgz", -18, -1},
      {"abcdefghij", "abcdefghiz", -16, -1},
  };
  const TByteLoopCandidate &Candidate = GetParam();
  for (const auto &Case : Cases) {
    const int Expected = Candidate.Form == TResultForm::Difference ? Case.Difference : Case.ThreeWay;
    // Judged against the plain loop here and the listed number below, so a mistake in the plain
    // loop shows up too.
    ExpectPlainResult(Candidate, Case.P1, Case.P2, std::string(Case.P1) + " : " + Case.P2);
    const std::string S1 = Case.P1, S2 = Case.P2;
    ExpectCopiesGive(Candidate, S1.c_str(), S2.c_str(), Expected, S1 + " against " + S2);
  }
}

TEST_P(VolCandidate, DifferenceAtEveryPositionOfTwoPasses) { CheckDifferenceAtEveryPosition(GetParam()); }

TEST_P(VolCandidate, StringEndingInsideAPass) { CheckStringEndingInsideAPass(GetParam()); }

TEST_P(VolCandidate, EqualStringsAndSamePointerGiveZero) { CheckEqualStrings(GetParam()); }

TEST_P(VolCandidate, DistanceEitherWayInOneBuffer) { CheckStringsInOneBuffer(GetParam()); }

TEST_P(VolCandidate, ReadsNothingOutsideTheStrings) { CheckReadLimits(GetParam()); }

// Row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(StrCompVolUnit, VolCandidate, ::testing::ValuesIn(VolCandidates),
                         [](const auto &Info) { return std::string(Info.param.Name); });

// Indices 5 and 6 depend on the table's row order.
TEST(VolCandidateSamePointer, IA32_7AndIA32_8AnswerWithoutARead) {
  CheckSamePointerReadsNothing(VolCandidates[5]);
  CheckSamePointerReadsNothing(VolCandidates[6]);
}

}  // namespace
