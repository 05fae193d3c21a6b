// --replay: a printed counterexample, run again in a worker process and
// judged here, gives the line the deep validation printed.
#include "runs/cli/ReplayRun.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "candidates/table/CandidateTable.h"
#include "harness/deep/DeepValidation.h"

namespace {

std::string Field(const std::string &Line, int Index) {
  std::size_t At = 0;
  for (int I = 0; I < Index; ++I) At = Line.find('\t', At) + 1;
  return Line.substr(At, Line.find('\t', At) - At);
}

}  // namespace

TEST(ReplayRun, ACounterexampleComesBackAsThePrintedLine) {
  // StrComp_BNT_IA32_24_a orders some strings the wrong way.
  const std::string Line = DeepValidationLine(12);
  ASSERT_EQ(Field(Line, 3), "Wrong order") << Line;
  const TReplayResult Again = ReplayCounterexample(Field(Line, 4), 12);
  EXPECT_FALSE(Again.Passed);
  EXPECT_EQ(Again.Line, Line);
  // The case's text alone, from "P1 " on, is the same case.
  const std::string Case = Field(Line, 4).substr(Field(Line, 4).find("P1 "));
  EXPECT_EQ(Field(ReplayCounterexample(Case, 12).Line, 3), "Wrong order");
  // A correct entry passes it.
  EXPECT_TRUE(ReplayCounterexample(Case, 0).Passed);
  EXPECT_THROW(ReplayCounterexample("page ends: P1 \"a\" P2", 0), std::runtime_error);
}
