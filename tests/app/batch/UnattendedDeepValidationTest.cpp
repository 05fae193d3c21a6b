// The unattended deep validation (--deep-validate) of the form.
#include "app/batch/UnattendedDeepValidation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/form/MainForm.h"
#include "machine/SystemInfoUnit.h"
#include "runs/cli/DeepValidationRun.h"
#include "runs/cli/ProgramOptions.h"
#include "tests/support/FormFixture.h"
#include "tests/support/ProgramFolder.h"

// A deep-validation results file beyond the largest the program reads ends
// the run before any entry is validated.
TEST(DeepValidationRun, AResultsFileBeyondTheLimitEndsTheRunBeforeItRuns) {
  const TWorkingFolder Scratch("deep_validation_limit");
  TMainForm Form;
  TUnattendedServices Services;
  Form.SetServices(&Services);
  Form.TargetTag = "Test";
  const std::string File = DeepValidationFileNameFor(ProgramVersion(), "Test");
  std::ofstream(File) << "old";
  std::filesystem::resize_file(File, (64 << 20) + 1);
  // A run that had validated entries would print its block here.
  ::testing::internal::CaptureStderr();
  RunUnattendedDeepValidation(Form, TProgramOptions());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Services.Calls,
            (std::vector<std::string>{
                "Error:Cannot read file \"" + File + "\". It is larger than 64 MiB, the largest this program reads",
                "Terminate:1"}));
  EXPECT_EQ(std::filesystem::file_size(File), (64u << 20) + 1);
}
