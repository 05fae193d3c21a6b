// The --jobs option and the text of a progress line.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runs/cli/CommandLine.h"
#include "runs/cli/JobsOption.h"
#include "runs/progress/ProgressLine.h"

TEST(JobsOption, TakesOneWholeNumberOfWorkers) {
  const struct {
    std::vector<std::string> Arguments;
    unsigned Jobs;
  } Good[] = {{{}, 0}, {{"-V"}, 0}, {{"-V", "--jobs", "4"}, 4}, {{"--jobs=1", "-V"}, 1}, {{"--jobs", "256"}, 256}};
  for (const auto &Case : Good)
    EXPECT_EQ(JobsOption(ParseCommandLine(Case.Arguments)), Case.Jobs) << ::testing::PrintToString(Case.Arguments);
  const std::vector<std::string> Bad[] = {
      {"--jobs"}, {"--jobs", "0"}, {"--jobs", "x"}, {"--jobs=-2"}, {"--jobs=257"}, {"--jobs=4", "--jobs", "4"}, {"--jobs="}};
  for (const auto &Arguments : Bad)
    EXPECT_THROW(ParseCommandLine(Arguments), EUsageError) << ::testing::PrintToString(Arguments);
}

TEST(ProgressLine, SaysDoneOfAllElapsedAndTimeLeft) {
  EXPECT_EQ(ProgressLineText("validation", 0, 64, "", 0), "validation 0/64");
  EXPECT_EQ(ProgressLineText("validation", 16, 64, "StrComp_Vol_IA32_8_b Passed", 12.4),
            "validation 16/64: StrComp_Vol_IA32_8_b Passed (0:12 elapsed, 0:37 left)");
  EXPECT_EQ(ProgressLineText("benchmark", 64, 64, "StrComp_ZEB_IA32_6_d", 3725), "benchmark 64/64: StrComp_ZEB_IA32_6_d (1:02:05 elapsed)");
}

TEST(ProgressLine, WritesOneLinePerStepAndIsTheCurrentRunsTextWhileItLives) {
  std::FILE *Lines = std::tmpfile();
  ASSERT_NE(Lines, nullptr);
  {
    TProgressLine Outer("validation", 2, Lines);
    Outer.Step("A Passed");
    {
      TProgressLine Inner("deep validation", 1, nullptr);
      EXPECT_EQ(RunProgressText(), "deep validation 0/1");
    }
    EXPECT_EQ(RunProgressText().rfind("validation 1/2: A Passed (0:00 elapsed, 0:00 left)", 0), 0u);
    Outer.Step("B Failed");
  }
  EXPECT_EQ(RunProgressText(), "");
  std::rewind(Lines);
  char Buffer[512] = {};
  const size_t Read = std::fread(Buffer, 1, sizeof Buffer - 1, Lines);
  std::fclose(Lines);
  EXPECT_EQ(std::string(Buffer, Read),
            "validation 1/2: A Passed (0:00 elapsed, 0:00 left)\nvalidation 2/2: B Failed (0:00 elapsed)\n");
}
