#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <stdexcept>

#include "app/batch/UnattendedCommands.h"
#include "app/batch/WindowlessRun.h"
#include "app/form/MainForm.h"
#include "harness/measure/QuietStatus.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/commands/RunAll.h"

namespace fs = std::filesystem;

namespace {

// Records what the batch handler asks of the window, in order.
class TRecordingServices : public TFormServices {
 public:
  std::vector<std::string> Calls;
  // Whether somebody sits at the window; a failed run ends the program when this is false and
  // leaves the window open when it is true.
  bool AskUser = true;
  void Show() override { Calls.push_back("Show"); }
  void SetEnabled(bool Enabled) override { Calls.push_back(Enabled ? "Enable" : "Disable"); }
  void ProcessMessages() override { Calls.push_back("ProcessMessages"); }
  void ShowError(const std::string &Message) override { Calls.push_back("Error:" + Message); }
  bool CanAskUser() const override { return AskUser; }
  // Only notes the status and returns, so the test goes on after the handler has asked for the
  // end.
  void Terminate(int ExitCode) override { Calls.push_back("Terminate:" + std::to_string(ExitCode)); }
};

class BatchRunMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X, so this has to be a modifiable array and not
    // a pointer to a literal.
    char Template[] = "/tmp/batch_run_test.XXXXXX";
    Folder = mkdtemp(Template);
    Form.SetServices(&Services);
    Form.ValidationFileName = (Folder / "v.txt").string();
    Form.BenchmarkFileName = (Folder / "b.txt").string();
    std::ofstream(Form.ValidationFileName) << "v";
    std::ofstream(Form.BenchmarkFileName) << "b";
    // A test that needs more from a button sets its own OnClick after this, before RunWith.
    Form.BenchmarkAllButton.OnClick = [this](TObject *) { Services.Calls.push_back("BenchmarkAll"); };
    Form.ValidateAllButton.OnClick = [this](TObject *) { Services.Calls.push_back("ValidateAll"); };
  }
  void TearDown() override { fs::remove_all(Folder); }
  // Calls the handler directly in place of a posted message. It may be used several times in one
  // test; Calls keeps growing unless the test clears it.
  void RunWith(const std::vector<std::string> &Arguments) {
    Form.Options = ParseProgramOptions(Arguments);
    Form.BatchRunMessageHandler();
  }
  bool BothFilesExist() const { return fs::exists(Form.ValidationFileName) && fs::exists(Form.BenchmarkFileName); }

  fs::path Folder;
  TRecordingServices Services;
  TMainForm Form;
};

}  // namespace

// The order of the list is the order of precedence, and the position on the command line has no
// say: /b comes last in the first case and still wins. -C is no command of its own, and the joined
// -BV is not read as two switches.
TEST(UnattendedCommands, BenchmarkWinsOverValidateThenRankOverDeepValidation) {
  std::vector<std::string> Names;
  for (const TUnattendedCommand &Command : UnattendedCommands()) Names.push_back(Command.Name);
  EXPECT_EQ(Names, (std::vector<std::string>{"-B", "-V", "--rank", "--deep-validate", "--replay"}));

  const struct {
    std::vector<std::string> Arguments;
    const char *Command;  // nullptr: none
  } Cases[] = {
      {{"--deep-validate", "--rank", "/v", "/b"}, "-B"},
      {{"--rank", "-v", "--deep-validate", "-C"}, "-V"},
      {{"--deep-validate", "--rank"}, "--rank"},
      {{"-c", "--deep-validate", "--jobs", "2"}, "--deep-validate"},
      {{"-C"}, nullptr},
      {{"file.txt", "-BV"}, nullptr},
      {{}, nullptr},
  };
  for (const auto &Case : Cases) {
    const TUnattendedCommand *Command = UnattendedCommandFor(ParseProgramOptions(Case.Arguments));
    // A missing command is turned into the word none on both sides, because a std::string must not
    // be built from a null pointer.
    EXPECT_EQ(Command != nullptr ? Command->Name : "none", std::string(Case.Command != nullptr ? Case.Command : "none"))
        << ::testing::PrintToString(Case.Arguments);
  }
}

// The button sets the quiet text as part of its run, which shows that the handler reads it
// afterwards. -V comes first in the arguments but must leave no trace in Calls. The window is
// shown and brought up to date before the run starts.
TEST_F(BatchRunMessageTest, BenchmarkWinsOverValidateAndEndsWithStatusZero) {
  Form.BenchmarkAllButton.OnClick = [this](TObject *) {
    Services.Calls.push_back("BenchmarkAll");
    Form.Context.Quiet.SetText("Quiet: 192 of 192 figures undisturbed");
  };
  ::testing::internal::CaptureStderr();
  RunWith({"-V", "-B"});
  // How quiet it was, then the run's summary line.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Quiet: 192 of 192 figures undisturbed\nbenchmark: 0 entries in 0:00; block appended to " +
                Form.BenchmarkFileName + "\n");
  EXPECT_EQ(Services.Calls, (std::vector<std::string>{"Show", "Disable", "ProcessMessages", "Enable",
                                                      "BenchmarkAll", "Terminate:0"}));
  EXPECT_TRUE(BothFilesExist());
}

TEST_F(BatchRunMessageTest, DeleteThenValidate) {
  // The files are checked inside the button's handler because the deletion has to be over when the
  // run starts, not merely by the end.
  Form.ValidateAllButton.OnClick = [this](TObject *) {
    EXPECT_FALSE(fs::exists(Form.ValidationFileName));
    EXPECT_FALSE(fs::exists(Form.BenchmarkFileName));
    Services.Calls.push_back("ValidateAll");
  };
  ::testing::internal::CaptureStderr();
  RunWith({"/C", "/v"});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "validation: 0 entries in 0:00, 0 passed, 0 failed; block appended to " + Form.ValidationFileName + "\n")
      << "only a benchmark run says how quiet it was";
  EXPECT_EQ(Services.Calls, (std::vector<std::string>{"Show", "Disable", "ProcessMessages", "Enable",
                                                      "ValidateAll", "Terminate:0"}));
}

// An empty Calls means that the window was not even asked to show itself. The same form is used
// twice: unknown arguments leave both files in place, then -c deletes them and still ends nothing.
TEST_F(BatchRunMessageTest, DeleteAloneOrNoSwitchLeavesTheWindowIdle) {
  RunWith({"/X", "file.txt"});
  EXPECT_TRUE(Services.Calls.empty());
  EXPECT_TRUE(BothFilesExist());
  RunWith({"-c"});
  EXPECT_TRUE(Services.Calls.empty());
  EXPECT_FALSE(fs::exists(Form.ValidationFileName));
  EXPECT_FALSE(fs::exists(Form.BenchmarkFileName));
}

TEST_F(BatchRunMessageTest, AFailedRunIsShownAndEndsWithStatusOneOnlyWhereNobodyCanAnswer) {
  Form.BenchmarkAllButton.OnClick = [](TObject *) { throw std::runtime_error("write failed"); };
  RunWith({"-B"});
  EXPECT_EQ(Services.Calls.back(), "Error:write failed");  // stays open

  Services.Calls.clear();
  Services.AskUser = false;
  RunWith({"-B"});
  // With fewer than two calls the unsigned size() - 2 below would wrap around, so the test must
  // stop here.
  ASSERT_GE(Services.Calls.size(), 2u);
  EXPECT_EQ(Services.Calls[Services.Calls.size() - 2], "Error:write failed");
  EXPECT_EQ(Services.Calls.back(), "Terminate:1");
}

// An unattended run whose results file cannot be written keeps what it
// measured: the whole block goes to standard error before the run ends.
TEST_F(BatchRunMessageTest, AResultsFileThatCannotBeWrittenPutsTheBlockOnStandardError) {
  // The file stays readable, so the run starts and the failure comes with the append, after the
  // results exist.
  fs::permissions(Form.BenchmarkFileName, fs::perms(0444));
  Form.BenchmarkAllButton.OnClick = [this](TObject *) {
    AppendResultsBlock(Form.BenchmarkFileName, "benchmark",
                       {"StrComp_A_a\t0\t1\t2\t3\t6", "StrComp_B_b\t4\t5\t6\t7\t18"});
  };
  Services.AskUser = false;
  ::testing::internal::CaptureStderr();
  RunWith({"-B"});
  const std::string Printed = ::testing::internal::GetCapturedStderr();

  ASSERT_GE(Services.Calls.size(), 2u);
  // Searching backwards from position 0 tests for a beginning; the rest of the message is left
  // open.
  EXPECT_EQ(Services.Calls[Services.Calls.size() - 2].rfind("Error:Cannot write file \"" + Form.BenchmarkFileName, 0),
            0u)
      << Services.Calls[Services.Calls.size() - 2];
  EXPECT_EQ(Services.Calls.back(), "Terminate:1");
  // The two header lines vary with machine and build, so their quoted parts are left open, while
  // the result lines must appear exactly. regex_match covers the whole output: neither a quiet
  // line nor a summary may follow the block.
  const std::regex Block(
      "\\[[^\\]]+\\] Running \"[^\"]+\" benchmark version [^ ]+ with compiler settings: \"[^\"]*\"\\.\n"
      "OS: \"[^\"]*\"\\. CPU :\"[^\"]*\"\\.\n"
      "StrComp_A_a\t0\t1\t2\t3\t6\nStrComp_B_b\t4\t5\t6\t7\t18\n\n");
  EXPECT_TRUE(std::regex_match(Printed, Block)) << Printed;
  EXPECT_EQ(std::ifstream(Form.BenchmarkFileName).rdbuf()->sgetc(), 'b');
}

// A results file beyond the largest the program reads stops an unattended
// run before it runs, naming the file and the limit; the file stays.
TEST_F(BatchRunMessageTest, AResultsFileBeyondTheLimitEndsTheRunBeforeItRuns) {
  Services.AskUser = false;
  for (const char *Switch : {"-V", "-B"}) {
    const std::string &File = std::string(Switch) == "-V" ? Form.ValidationFileName : Form.BenchmarkFileName;
    // One byte above the limit: 64 << 20 is 67108864, and the file becomes 67108865 bytes long. In
    // the second pass the validation file is still too large, yet the error has to name the
    // benchmark file.
    fs::resize_file(File, (64 << 20) + 1);
    Services.Calls.clear();
    RunWith({Switch});
    EXPECT_EQ(Services.Calls,
              (std::vector<std::string>{"Show", "Disable", "ProcessMessages", "Enable",
                                        "Error:Cannot read file \"" + File +
                                            "\". It is larger than 64 MiB, the largest this program reads",
                                        "Terminate:1"}))
        << Switch;
    EXPECT_EQ(fs::file_size(File), (64u << 20) + 1);
  }
}

namespace {

// The form of a program without a screen, in a folder of its own: FormCreate
// names the results files in the current folder.
class WindowlessRunTest : public ::testing::Test {
 protected:
  // The folder must be changed before FormCreate runs, as the names depend on it. A second form is
  // used to learn them, so that the files exist before the form under test is started and its own
  // FormCreate can still be observed.
  void SetUp() override {
    char Template[] = "/tmp/windowless_run_test.XXXXXX";
    Folder = mkdtemp(Template);
    Previous = fs::current_path();
    fs::current_path(Folder);
    // The names FormCreate gives the results files here.
    TMainForm Names;
    Names.FormCreate(nullptr);
    ValidationFile = Names.ValidationFileName;
    BenchmarkFile = Names.BenchmarkFileName;
    std::ofstream(ValidationFile) << "v";
    std::ofstream(BenchmarkFile) << "b";
    Form.ValidateAllButton.OnClick = [this](TObject *) {
      Ran.push_back("ValidateAll");
      // Noted at the moment of the run; one remaining file is enough for "files kept".
      Ran.push_back(fs::exists(ValidationFile) || fs::exists(BenchmarkFile) ? "files kept" : "files deleted");
    };
    Form.BenchmarkAllButton.OnClick = [this](TObject *) {
      Ran.push_back("BenchmarkAll");
      Form.Context.Quiet.SetText("Quiet: 192 of 192 figures undisturbed");
    };
  }
  void TearDown() override {
    // Leaves the folder before removing it, so that the next test does not start in a directory
    // that is gone.
    fs::current_path(Previous);
    fs::remove_all(Folder);
  }
  // Said holds the standard error of the latest call, while Ran collects over several. An empty
  // status differs from 0, so comparing the result with 0 also shows that the run ended at all.
  std::optional<int> RunWith(const std::vector<std::string> &Arguments) {
    Form.Options = ParseProgramOptions(Arguments);
    ::testing::internal::CaptureStderr();
    const std::optional<int> Status = RunWithoutWindow(Form);
    Said = ::testing::internal::GetCapturedStderr();
    return Status;
  }

  fs::path Folder, Previous;
  std::string ValidationFile, BenchmarkFile;
  TMainForm Form;
  std::vector<std::string> Ran;
  std::string Said;
};

}  // namespace

TEST_F(WindowlessRunTest, StartsTheFormThenRunsTheCommandAndEndsWithItsStatus) {
  EXPECT_EQ(RunWith({"/c", "-v"}), 0);
  EXPECT_EQ(Ran, (std::vector<std::string>{"ValidateAll", "files deleted"}));
  EXPECT_EQ(Said, "validation: 0 entries in 0:00, 0 passed, 0 failed; block appended to " + ValidationFile + "\n");
  EXPECT_EQ(Form.ValidationFileName, ValidationFile) << "FormCreate ran first";
  EXPECT_EQ(Form.Caption().rfind(MainFormDesignCaption, 0), 0u);
  EXPECT_TRUE(Form.Windowless);

  Ran.clear();
  EXPECT_EQ(RunWith({"-B", "-V"}), 0);
  EXPECT_EQ(Ran, std::vector<std::string>{"BenchmarkAll"});
  EXPECT_EQ(Said, "Quiet: 192 of 192 figures undisturbed\nbenchmark: 0 entries in 0:00; block appended to " +
                      BenchmarkFile + "\n");
}

// The error goes to standard error as the window shows it without a
// screen, and nobody can answer: status 1.
TEST_F(WindowlessRunTest, AFailedRunSaysWhyOnStandardErrorAndEndsWithStatusOne) {
  fs::resize_file(BenchmarkFile, (64 << 20) + 1);
  EXPECT_EQ(RunWith({"-B"}), 1);
  EXPECT_EQ(Said, "strcomp-bench: Cannot read file \"" + BenchmarkFile +
                      "\". It is larger than 64 MiB, the largest this program reads\n");
  EXPECT_TRUE(Ran.empty());
  EXPECT_EQ(fs::file_size(BenchmarkFile), (64u << 20) + 1);
}

// Without a window nothing more can come after -C alone: the run ends.
TEST_F(WindowlessRunTest, MinusCAloneDeletesTheFilesAndEndsWithStatusZero) {
  // With a window the same switch leaves the program open; here it must give a status. No command
  // ran, so there is no summary either.
  EXPECT_EQ(RunWith({"-C"}), 0);
  EXPECT_FALSE(fs::exists(ValidationFile));
  EXPECT_FALSE(fs::exists(BenchmarkFile));
  EXPECT_TRUE(Ran.empty());
  EXPECT_EQ(Said, "");
}
