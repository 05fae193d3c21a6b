// The validation suite against routines of the test's own making.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/validation/ValidationSuite.h"
#include "tests/support/FaultyRoutines.h"

namespace {

std::uint64_t Calls = 0;

int STRCOMP_CALL CountingStrComp(const char *P1, const char *P2) {
  ++Calls;
  return ReferenceStrComp(P1, P2);
}

int STRCOMP_CALL SignedStrComp(const char *P1, const char *P2) {
  int I = 0;
  while (P1[I] == P2[I] && P1[I] != 0) ++I;
  return static_cast<signed char>(P1[I]) - static_cast<signed char>(P2[I]);
}

int STRCOMP_CALL ThousandFoldStrComp(const char *P1, const char *P2) {
  return ReferenceStrComp(P1, P2) * 1000;
}

// Number of generator steps from one state to another.
int DrawsBetween(std::uint32_t From, std::uint32_t To) {
  int Steps = 0;
  for (; From != To && Steps < 1000000; ++Steps) From = From * 134775813u + 1u;
  return Steps;
}

}  // namespace

TEST(ValidationSuite, PassingSuiteMakesItsCallsAndDraws) {
  Calls = 0;
  const std::uint32_t Start = 987654321u;
  const TValidationResult Result = ValidateRoutine(CountingStrComp, Start);
  EXPECT_TRUE(Result.Passed);
  EXPECT_EQ(Calls, 115242491u);
  EXPECT_EQ(DrawsBetween(Start, Result.End), 4255);
}

TEST(ValidationSuite, OnlyTheSignCounts) { EXPECT_TRUE(ValidateRoutine(ThousandFoldStrComp, 0).Passed); }

TEST(ValidationSuite, SignedByteOrderFails) {
  EXPECT_TRUE(ValidateShortStrings(SignedStrComp));
  EXPECT_TRUE(ValidateTwoCharStrings(SignedStrComp));
  EXPECT_FALSE(ValidateFirstByte(SignedStrComp));  // byte 128 against "A" must be positive
  EXPECT_FALSE(ValidateRoutine(SignedStrComp, 0).Passed);
}

TEST(ValidationSuite, FaultingRoutinesFailAndTheNextValidationRunsNormally) {
  for (TStrCompFunction Faulty : {ReadsAddressZero, ExecutesUd2}) {
    // Both fault in the first sub-test, before any draw.
    const TValidationResult Result = ValidateRoutine(Faulty, 77);
    EXPECT_FALSE(Result.Passed);
    EXPECT_EQ(Result.End, 77u);
  }
  EXPECT_TRUE(ValidateRoutine(CountingStrComp, 0).Passed);
}

// A C++ exception cannot pass the call site's switch of stacks; the
// unwinder's first system call inside the routine ends it as a verdict.
TEST(ValidationSuite, ErrorRaisedByTheRoutineIsCaught) {
  struct TThrower {
    static int STRCOMP_CALL Throws(const char *, const char *) { throw std::runtime_error("raised"); }
  };
  EXPECT_FALSE(ValidateRoutine(TThrower::Throws, 0).Passed);
}

TEST(ReferenceStrComp, UnsignedDifferenceOrZeroForTheSameAddress) {
  const char Text[] = "abc";
  EXPECT_EQ(ReferenceStrComp(Text, Text), 0);
  EXPECT_EQ(ReferenceStrComp("Ab", "A"), 'b');
  EXPECT_EQ(ReferenceStrComp("", "x"), -'x');
  EXPECT_EQ(ReferenceStrComp("\xC8", "A"), 200 - 65);
  EXPECT_EQ(ReferenceStrComp("a", "A"), 'a' - 'A');
}
