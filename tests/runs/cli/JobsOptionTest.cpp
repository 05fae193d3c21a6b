// The --jobs option.
#include "runs/cli/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runs/cli/CommandLine.h"

TEST(JobsOption, TakesOneWholeNumberOfWorkers) {
  const struct {
    std::vector<std::string> Arguments;
    // 0 is what the field holds when --jobs is absent, so it can't also be a request, and "0" is
    // refused below.
    unsigned Jobs;
  } Good[] = {{{}, 0}, {{"-V"}, 0}, {{"-V", "--jobs", "4"}, 4}, {{"--jobs=1", "-V"}, 1}, {{"--jobs", "256"}, 256}};
  for (const auto &Case : Good)
    EXPECT_EQ(ParseProgramOptions(Case.Arguments).Jobs, Case.Jobs) << ::testing::PrintToString(Case.Arguments);
  // The range is 1 to 256, so 0 and 257 fall just outside it; "--jobs=4" and "--jobs 4" count as
  // the same option given twice.
  const std::vector<std::string> Bad[] = {
      {"--jobs"}, {"--jobs", "0"}, {"--jobs", "x"}, {"--jobs=-2"}, {"--jobs=257"}, {"--jobs=4", "--jobs", "4"}, {"--jobs="}};
  for (const auto &Arguments : Bad)
    EXPECT_THROW(ParseCommandLine(Arguments), EUsageError) << ::testing::PrintToString(Arguments);
}
