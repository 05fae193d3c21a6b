// Every one of the 64 entries passes the validation suite, run on its
// routine as the harness runs it. StrComp_BNT_IA32_24 passes too: in
// none of the suite's pairs do the bytes that enter its pair difference order
// the strings the other way. One test per entry, so that CTest runs them side
// by side; together they take minutes of processor time.
#include <gtest/gtest.h>

#include <string>

#include "candidates/table/CandidateTable.h"
#include <cstdint>
#include "harness/validation/ValidationSuite.h"
#include "platform/FaultGuard.h"

namespace {

class EveryEntry : public ::testing::TestWithParam<int> {};

TEST_P(EveryEntry, PassesTheValidationSuite) {
  const TCandidateEntry &Entry = CandidateTable[GetParam()];
  std::uint32_t Seed = 0;
  try {
    EXPECT_TRUE(RunValidationSuite(Entry.Routine, Seed)) << Entry.Name;
  } catch (const EProcessorFault &Fault) {
    ADD_FAILURE() << Entry.Name << " faulted: " << Fault.what();
  }
}

INSTANTIATE_TEST_SUITE_P(CandidateTable, EveryEntry, ::testing::Range(0, EntryCount),
                         [](const ::testing::TestParamInfo<int> &Info) {
                           return std::string(CandidateTable[Info.param].Name);
                         });

}  // namespace
