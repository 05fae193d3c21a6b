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

namespace {

// Records the errors and the end an unattended run asks for.
class TUnattendedServices : public TFormServices {
 public:
  std::vector<std::string> Calls;
  void ShowError(const std::string &Message) override { Calls.push_back("Error:" + Message); }
  bool CanAskUser() const override { return false; }
  void Terminate(int ExitCode) override { Calls.push_back("Terminate:" + std::to_string(ExitCode)); }
};

}  // namespace

// A deep-validation results file beyond the largest the program reads ends
// the run before any entry is validated.
TEST(DeepValidationRun, AResultsFileBeyondTheLimitEndsTheRunBeforeItRuns) {
  char Template[] = "/tmp/deep_validation_limit.XXXXXX";
  const std::filesystem::path Folder = mkdtemp(Template);
  const std::filesystem::path Previous = std::filesystem::current_path();
  std::filesystem::current_path(Folder);
  TMainForm Form;
  TUnattendedServices Services;
  Form.SetServices(&Services);
  Form.TargetTag = "Test";
  const std::string File = DeepValidationFileNameFor(ProgramVersion(), "Test");
  std::ofstream(File) << "old";
  std::filesystem::resize_file(File, (64 << 20) + 1);
  // A run that had validated entries would print its block here.
  ::testing::internal::CaptureStderr();
  RunUnattendedDeepValidation(Form);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Services.Calls,
            (std::vector<std::string>{
                "Error:Cannot read file \"" + File + "\". It is larger than 64 MiB, the largest this program reads",
                "Terminate:1"}));
  EXPECT_EQ(std::filesystem::file_size(File), (64u << 20) + 1);
  std::filesystem::current_path(Previous);
  std::filesystem::remove_all(Folder);
}
