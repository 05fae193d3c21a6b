// The text of a progress line, and the line of the current run.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "runs/progress/ProgressLine.h"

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
