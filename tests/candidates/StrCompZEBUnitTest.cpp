// The candidates of the ZEB unit: their values in both result forms, the
// positions inside the eight-step pass, read limits, the same pointer, and
// the branch-free forming of the three-way result.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/ElfImage.h"
#include "tests/candidates/ByteLoopChecks.h"

namespace {

const TByteLoopCandidate ZEBCandidates[] = {
    {"StrComp_ZEB_PAS_2", TResultForm::Difference, false},
    {"StrComp_ZEB_IA32_5", TResultForm::ThreeWay, true},
    {"StrComp_ZEB_IA32_6", TResultForm::ThreeWay, true},
};

class ZEBCandidate : public ::testing::TestWithParam<TByteLoopCandidate> {};

TEST_P(ZEBCandidate, KnownPairsGiveTheirValues) {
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
  };
  const TByteLoopCandidate &Candidate = GetParam();
  for (const auto &Case : Cases) {
    const int Expected = Candidate.Form == TResultForm::Difference ? Case.Difference : Case.ThreeWay;
    const std::string S1 = Case.P1, S2 = Case.P2;
    ExpectCopiesGive(Candidate, S1.c_str(), S2.c_str(), Expected, S1 + " against " + S2);
  }
}

TEST_P(ZEBCandidate, DifferenceAtEveryPositionOfTwoPasses) { CheckDifferenceAtEveryPosition(GetParam()); }

TEST_P(ZEBCandidate, StringEndingInsideAPass) { CheckStringEndingInsideAPass(GetParam()); }

TEST_P(ZEBCandidate, EqualStringsAndSamePointerGiveZero) { CheckEqualStrings(GetParam()); }

TEST_P(ZEBCandidate, DistanceEitherWayInOneBuffer) { CheckStringsInOneBuffer(GetParam()); }

TEST_P(ZEBCandidate, ReadsNothingOutsideTheStrings) { CheckReadLimits(GetParam()); }

INSTANTIATE_TEST_SUITE_P(StrCompZEBUnit, ZEBCandidate, ::testing::ValuesIn(ZEBCandidates),
                         [](const auto &Info) { return std::string(Info.param.Name); });

TEST(ZEBCandidateSamePointer, IA32_5AndIA32_6AnswerByADistanceOfZero) {
  CheckSamePointerReadsNothing(ZEBCandidates[1]);
  CheckSamePointerReadsNothing(ZEBCandidates[2]);
}

// The code of a copy, read from this test executable.
std::vector<std::uint8_t> CodeOf(const char *EntryName) {
  char Path[4096];
  const ssize_t Length = readlink("/proc/self/exe", Path, sizeof Path - 1);
  if (Length <= 0) return {};
  Path[Length] = 0;
  TElfImage Image;
  if (!Image.Load(Path)) return {};
  const auto Symbol = Image.FindSymbol(EntryName);
  if (!Symbol) return {};
  return Image.BytesAt(Symbol->Value, Symbol->Size);
}

TEST(ZEBThreeWayResult, FormedBySubtractWithBorrowWithoutABranch) {
  // sbb eax, eax; or eax, 1; ret -- the sign comes from the carry of the
  // comparison that found the difference, with no branch between.
  const std::vector<std::uint8_t> SignFromBorrow = {0x19, 0xC0, 0x83, 0xC8, 0x01, 0xC3};
  for (const char *Name : {"StrComp_ZEB_IA32_5_a", "StrComp_ZEB_IA32_6_a", "StrComp_Vol_IA32_8_a"}) {
    const std::vector<std::uint8_t> Code = CodeOf(Name);
    ASSERT_FALSE(Code.empty()) << Name;
    EXPECT_NE(std::search(Code.begin(), Code.end(), SignFromBorrow.begin(), SignFromBorrow.end()),
              Code.end())
        << Name;
  }
}

}  // namespace
