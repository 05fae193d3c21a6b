// The timed loop of a profile's point: both calls forward on the same two
// strings, judged after the frame like a workload's runs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/contract/Sign.h"
#include "candidates/yardstick/Yardstick.h"
#include "harness/benchmark/TimedRoutine.h"
#include "harness/benchmark/TimedRuns.h"
#include "platform/FaultGuard.h"
#include "support/HostileRoutines.h"

TEST(TimedPoint, BothCallsComparePOneWithPTwoAndAStringWriterIsCaughtWithItsStringsPutBack) {
  // Writable arrays rather than pointers to literals, since the last routine here writes to its
  // strings.
  char P1[] = "abcdefgh\0";
  char P2[] = "abcdefgi\0";
  // Starts at -1 so that the check for 0 or more shows each of the three entries was filled.
  std::int64_t Runs[3] = {-1, -1, -1};
  {
    const TTimedRoutine Timed(LibraryStrcmpThunk);
    TimePointRuns({P1, P2, 5}, Runs, 3);
  }
  for (const std::int64_t Run : Runs) EXPECT_GE(Run, 0);
  // 'h' sorts below 'i', so P1 against P2 gives -1; a second call with the strings swapped would
  // give 1.
  EXPECT_EQ(Sign(WorkloadLastResults[0]), -1);
  EXPECT_EQ(Sign(WorkloadLastResults[1]), -1);
  {
    const TTimedRoutine Timed(LibraryStrcmpThunk);
    TimePointRuns({P2, P1, 1}, Runs, 1);
  }
  // With the strings exchanged the sign turns, so this cannot be a result left from the earlier
  // runs.
  EXPECT_EQ(Sign(WorkloadLastResults[0]), 1);

  const TTimedRoutine Timed(WritesStringsBeforeAnswer);
  try {
    TimePointRuns({P1, P2, 2}, Runs, 1);
    ADD_FAILURE() << "no verdict";
  } catch (const ECandidateFailure &Error) {
    EXPECT_NE(std::string(Error.what()).find("Wrote to its strings (P"), std::string::npos) << Error.what();
  }
  EXPECT_STREQ(P1, "abcdefgh");
  EXPECT_STREQ(P2, "abcdefgi");
}
