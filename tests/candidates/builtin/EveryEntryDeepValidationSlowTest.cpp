// The deep validation of every one of the 64 entries: all pass but the four
// copies of StrComp_BNT_IA32_24, whose pair difference orders some strings
// the wrong way. One test per entry, so that CTest runs them side by side.
#include <gtest/gtest.h>

#include <string>

#include "candidates/table/CandidateTable.h"
#include "harness/deep/DeepValidation.h"

namespace {

bool IsPairDifferenceCandidate(int Entry) { return Entry >= 12 && Entry <= 15; }

// Byte I of a string as the candidate reads it: the characters, the
// terminator, then the bytes the case set after it, then the fill.
int ByteOf(const std::string &Text, const std::string &After, std::size_t I) {
  if (I < Text.size()) return static_cast<unsigned char>(Text[I]);
  if (I == Text.size()) return 0;
  return I - Text.size() - 1 < After.size() ? static_cast<unsigned char>(After[I - Text.size() - 1]) : 0xA5;
}

// StrComp_BNT_IA32_24's result: pairs of bytes at 2k and 2k + 1 as 16-bit
// little-endian values; at the first pair whose first bytes differ, or
// whose second bytes differ, the difference of the two values; 0 at a
// terminator.
int PairDifference(const TDeepCase &E) {
  for (std::size_t K = 0;; K += 2) {
    const int A0 = ByteOf(E.S[0].Bytes, E.S[0].After, K), B0 = ByteOf(E.S[1].Bytes, E.S[1].After, K);
    const int A1 = ByteOf(E.S[0].Bytes, E.S[0].After, K + 1), B1 = ByteOf(E.S[1].Bytes, E.S[1].After, K + 1);
    const int Difference = (A0 + 256 * A1) - (B0 + 256 * B1);
    if (A0 != B0) return Difference;
    if (A0 == 0) return 0;
    if (A1 != B1) return Difference;
    if (A1 == 0) return 0;
  }
}

class EveryEntryDeep : public ::testing::TestWithParam<int> {};

TEST_P(EveryEntryDeep, PassesOrFailsWithTheRightCounterexample) {
  const int Entry = GetParam();
  const TCandidateEntry &Candidate = CandidateTable[Entry];
  const TDeepVerdict Verdict = DeepValidate(Candidate.Routine);
  const std::string Text = CounterexampleText(Verdict);
  if (!IsPairDifferenceCandidate(Entry)) {
    EXPECT_EQ(Verdict.Class, TDeepClass::Passed) << Candidate.Name << ": " << Text;
    return;
  }
  ASSERT_EQ(Verdict.Class, TDeepClass::WrongOrder) << Candidate.Name << ": " << Text;
  EXPECT_LT(LayOutCase(Verdict.Case).SharedIn, 0) << Text;
  EXPECT_EQ(Verdict.Result, PairDifference(Verdict.Case)) << Text;
  EXPECT_NE((Verdict.Result > 0) - (Verdict.Result < 0), Verdict.Expected) << Text;
  // The entry's report line says the same.
  const std::string Line = DeepValidationLine(Entry);
  EXPECT_EQ(Line.find(std::string(Candidate.Name) + "\t"), 0u) << Line;
  EXPECT_NE(Line.find("\tDeep Failed\tWrong order\t" + Text), std::string::npos) << Line;
}

INSTANTIATE_TEST_SUITE_P(CandidateTable, EveryEntryDeep, ::testing::Range(0, EntryCount),
                         [](const ::testing::TestParamInfo<int> &Info) {
                           return std::string(CandidateTable[Info.param].Name);
                         });

}  // namespace
