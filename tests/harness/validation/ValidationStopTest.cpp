// The fifteen sub-tests hear a stop asked for on their channel between
// sub-tests and between chunks of a long sub-test's calls, never later than
// a few hundred calls after it.
#include <gtest/gtest.h>

#include "harness/context/RunProgress.h"
#include "harness/validation/ValidationSuite.h"
#include "support/QuickStrComp.h"

namespace {

TRunProgress *Channel = nullptr;
long Calls = 0;
long StoppedAt = 0;

// Asks for a stop at its first call with one string twice (sub-test 13,
// the longest: 17 million calls), answering correctly throughout.
int STRCOMP_CALL StopsAtSelfCompare(const char *P1, const char *P2) {
  ++Calls;
  if (P1 == P2 && StoppedAt == 0) {
    StoppedAt = Calls;
    if (Channel != nullptr) Channel->RequestStop();
  }
  return QuickStrComp(P1, P2);
}

TEST(ValidationStop, AStopIsHeardWithinAChunkOfTheLongestSubTest) {
  TRunProgress Progress;
  Channel = &Progress;
  Calls = StoppedAt = 0;
  EXPECT_THROW(ValidateRoutine(StopsAtSelfCompare, 0, &Progress), ERunStopped);
  ASSERT_GT(StoppedAt, 0);
  EXPECT_LE(Calls - StoppedAt, 256);
  // The same request is heard at once by the next run, before any call.
  Calls = 0;
  EXPECT_THROW(ValidateRoutine(StopsAtSelfCompare, 0, &Progress), ERunStopped);
  EXPECT_EQ(Calls, 0);
}

}  // namespace
