// Every entry of the Vol and ZEB units passes the validation suite, run
// through StrCompFunction as the harness runs it. Takes minutes.
#include <gtest/gtest.h>

#include <string>

#include "candidates/CandidateTable.h"
#include "harness/Selection.h"
#include "harness/ValidationSuite.h"
#include "platform/FaultGuard.h"

TEST(VolAndZEBUnits, EveryEntryPassesTheValidationSuite) {
  int Validated = 0;
  for (const TCandidateEntry &Entry : CandidateTable) {
    const std::string Name = Entry.Name;
    if (Name.rfind("StrComp_Vol_", 0) != 0 && Name.rfind("StrComp_ZEB_", 0) != 0) continue;
    ASSERT_NE(Entry.Routine, nullptr) << Name;
    StrCompFunction = Entry.Routine;
    try {
      EXPECT_TRUE(RunValidationSuite()) << Name << " failed the validation suite";
    } catch (const EProcessorFault &Fault) {
      ADD_FAILURE() << Name << " faulted: " << Fault.what();
    }
    ++Validated;
  }
  EXPECT_EQ(Validated, 40);  // entries 20..23 and 28..63
}
