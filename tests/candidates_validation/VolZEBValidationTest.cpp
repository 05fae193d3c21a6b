// Every entry of the Vol and ZEB units (entries 20..23 and 28..63) passes
// the validation suite, run through StrCompFunction as the harness runs it.
// One test per entry, so that CTest can run them side by side; together they
// take minutes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "candidates/CandidateTable.h"
#include "harness/Selection.h"
#include "harness/ValidationSuite.h"
#include "platform/FaultGuard.h"

namespace {

std::vector<int> VolAndZEBEntries() {
  std::vector<int> Indices;
  for (int Index = 0; Index < EntryCount; ++Index) {
    const std::string Name = CandidateTable[Index].Name;
    if (Name.rfind("StrComp_Vol_", 0) == 0 || Name.rfind("StrComp_ZEB_", 0) == 0) Indices.push_back(Index);
  }
  return Indices;
}

class VolAndZEBEntry : public ::testing::TestWithParam<int> {};

TEST_P(VolAndZEBEntry, PassesTheValidationSuite) {
  const TCandidateEntry &Entry = CandidateTable[GetParam()];
  ASSERT_NE(Entry.Routine, nullptr) << Entry.Name;
  const TStrCompFunction Saved = StrCompFunction;
  StrCompFunction = Entry.Routine;
  try {
    EXPECT_TRUE(RunValidationSuite()) << Entry.Name;
  } catch (const EProcessorFault &Fault) {
    ADD_FAILURE() << Entry.Name << " faulted: " << Fault.what();
  }
  StrCompFunction = Saved;
}

INSTANTIATE_TEST_SUITE_P(StrCompVolAndZEBUnits, VolAndZEBEntry, ::testing::ValuesIn(VolAndZEBEntries()),
                         [](const ::testing::TestParamInfo<int> &Info) {
                           return std::string(CandidateTable[Info.param].Name);
                         });

TEST(VolAndZEBEntries, AreTheFortyOfBothUnits) {
  const std::vector<int> Indices = VolAndZEBEntries();
  ASSERT_EQ(Indices.size(), 40u);
  EXPECT_EQ(Indices.front(), 20);
  EXPECT_EQ(Indices[4], 28);
  EXPECT_EQ(Indices.back(), 63);
}

}  // namespace
