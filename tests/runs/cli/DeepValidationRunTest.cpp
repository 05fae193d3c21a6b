// --deep-validate: the option, the results file's name and the progress line.
#include "runs/cli/DeepValidationRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runs/cli/ProgramOptions.h"

TEST(DeepValidationRun, OptionFileNameAndProgressLine) {
  EXPECT_TRUE(ParseProgramOptions({"-C", "--deep-validate"}).DeepValidate);
  // The name must match in full and in case, so each of these leaves the field false; none of them
  // is a usage error either, as the parse returns normally.
  for (const std::vector<std::string> &No :
       {std::vector<std::string>{}, {"--deep"}, {"-deep-validate"}, {"--DEEP-VALIDATE"}, {"/V"}})
    EXPECT_FALSE(ParseProgramOptions(No).DeepValidate) << ::testing::PrintToString(No);
  EXPECT_EQ(DeepValidationFileNameFor("2.7.0", "Dothan"), "StrComp_2.7.0_DeepValidation_Dothan.txt");
  // The tab-separated line is cut down for progress: the number after the name and the
  // counterexample after the reason are dropped.
  EXPECT_EQ(DeepProgressLine(14, 64, "StrComp_BNT_IA32_24_b\t8\tDeep Failed\tWrong order\tpage end: ..."),
            "deep validation 14/64: StrComp_BNT_IA32_24_b Deep Failed, Wrong order");
  EXPECT_EQ(DeepProgressLine(1, 64, "StrComp_RTL_IA32_1_a\t0\tDeep Passed"),
            "deep validation 1/64: StrComp_RTL_IA32_1_a Deep Passed");
}
