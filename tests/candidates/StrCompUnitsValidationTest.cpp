// The validation suite over the candidates of the BNT, MW and PXK units,
// copy a of each (the copies are byte-identical; see CopyPlacementTest).
// StrComp_BNT_IA32_24 passes too: in none of the suite's pairs do the bytes
// that enter its result order the strings the other way.
#include <gtest/gtest.h>

#include "harness/Selection.h"
#include "harness/ValidationSuite.h"
#include "tests/candidates/CandidateChecks.h"

TEST(StrCompUnitsValidation, BNTMWAndPXKCandidatesPassTheSuite) {
  const char *Candidates[] = {"StrComp_MW_IA32_1", "StrComp_BNT_IA32_11", "StrComp_BNT_IA32_24",
                              "StrComp_BNT_Pas_7", "StrComp_PXK_Pas_6"};
  const TStrCompFunction Saved = StrCompFunction;
  for (const char *Candidate : Candidates) {
    const TCandidateEntry *Copies = CopiesOf(Candidate);
    ASSERT_NE(Copies, nullptr);
    StrCompFunction = Copies[0].Routine;
    EXPECT_TRUE(RunValidationSuite()) << Copies[0].Name;
  }
  StrCompFunction = Saved;
}
