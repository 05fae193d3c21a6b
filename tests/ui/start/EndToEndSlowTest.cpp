// The built program, started unattended in a temporary folder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <thread>

#include "candidates/table/CandidateTable.h"
#include "app/form/StartUp.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "runs/files/ResultsFile.h"
#include "tests/ui/start/ChartOfRealRun.h"
#include "tests/support/ChildProgram.h"
#include "tests/ui/start/ResultsFileForms.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string Log(const TChildProgram &Child) { return ReadBytes(Child.LogFile()); }

class EndToEndTest : public ::testing::Test {
 protected:
  TProgramFolder Scratch{"strcomp_e2e"};
  const fs::path Folder = Scratch.Path;
  // Waits (at most a minute) until the condition holds.
  template <class TCondition>
  bool Eventually(TCondition Condition) {
    for (int I = 0; I < 600 && !Condition(); ++I) std::this_thread::sleep_for(100ms);
    return Condition();
  }
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()));
  }
};

}  // namespace

// -C -V in workers, one block exactly: ParallelRun.ValidateAllInWorkers...,
// which compares that block with a run in the program itself.

TEST_F(EndToEndTest, BenchmarkAllKeepsTheOldFileFirstAndAppendsLinesSortedByTotal) {
  const std::string Old = "[old header]\r\nold line\t0\t1\t2\t3\t6\xE6\r\n\r\n";
  WriteBytes(Folder / ResultsName("Benchmark"), Old);
  TChildProgram Child(Folder.string(), {"/b"});
  ASSERT_EQ(Child.Wait(), 0) << Log(Child);

  const std::string Bytes = ReadBytes(Folder / ResultsName("Benchmark"));
  ASSERT_EQ(Bytes.substr(0, Old.size()), Old);
  EXPECT_TRUE(OnlyCrLf(Bytes));
  const std::vector<std::string> Lines = SplitTextLines(Bytes.substr(Old.size()));
  ASSERT_EQ(Lines.size(), 2u + EntryCount + 1u) << Bytes;
  EXPECT_TRUE(std::regex_match(Lines[0], Header1("benchmark"))) << Lines[0];
  EXPECT_TRUE(std::regex_match(Lines[1], Header2)) << Lines[1];
  std::set<std::string> Names;
  long Previous = -1;
  for (int I = 0; I < EntryCount; ++I) {
    std::smatch Fields;
    ASSERT_TRUE(std::regex_match(Lines[2 + I], Fields, std::regex("([^\t]+)\t[048C]\t(\\d+)\t(\\d+)\t(\\d+)\t(\\d+)")))
        << Lines[2 + I];
    Names.insert(Fields[1]);
    const long Total = std::stol(Fields[5]);
    EXPECT_EQ(std::stol(Fields[2]) + std::stol(Fields[3]) + std::stol(Fields[4]), Total) << Lines[2 + I];
    EXPECT_GE(Total, Previous) << Lines[2 + I];
    Previous = Total;
  }
  EXPECT_EQ(Names.size(), static_cast<size_t>(EntryCount));
  EXPECT_EQ(Lines.back(), "");
  ExpectChartsOf(Folder, ResultsName("Benchmark"));
}

TEST_F(EndToEndTest, DeleteAloneRemovesBothFilesAndLeavesTheProgramRunning) {
  WriteBytes(Folder / ResultsName("Validation"), "v\r\n");
  WriteBytes(Folder / ResultsName("Benchmark"), "b\r\n");
  TChildProgram Child(Folder.string(), {"/C"});
  EXPECT_TRUE(Eventually([&] { return FilesInFolder() == 0; })) << Log(Child);
  std::this_thread::sleep_for(2s);
  EXPECT_TRUE(Child.Running()) << Log(Child);
  Child.Stop();
}

TEST_F(EndToEndTest, WithoutAScreenAnArgumentThatDoesNothingEndsTheProgramWithStatusTwo) {
  WriteBytes(Folder / ResultsName("Validation"), "v\r\n");
  WriteBytes(Folder / ResultsName("Benchmark"), "b\r\n");
  TChildProgram Child(Folder.string(), {"/X", "some-file.txt"}, 0, TChildProgram::NoScreen);
  EXPECT_EQ(Child.Wait(), 2) << Log(Child);
  EXPECT_NE(Log(Child).find("strcomp-bench: unknown argument \"/X\"; without a screen it would do nothing\n"),
            std::string::npos)
      << Log(Child);
  EXPECT_EQ(ReadBytes(Folder / ResultsName("Validation")), "v\r\n");
  EXPECT_EQ(ReadBytes(Folder / ResultsName("Benchmark")), "b\r\n");
  EXPECT_EQ(FilesInFolder(), 2u);
}

// A failed write of an unattended run (status 1, the old file kept, the
// block on standard error before the message) is shown end to end by the
// deep validation run, which shares the frame of -V and -B, and in process
// by BatchRunMessageTest; a whole -V here would only repeat them.

TEST(ProgramConventions, HelpAndVersionPrintAndExitBeforeAnyWindow) {
  for (const char *Option : {"--help", "--version"}) {
    const std::string Command = std::string("env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY ") +
                                STRCOMP_BENCH_EXE + " " + Option + " 2>/dev/null";
    int ExitCode = -1;
    const std::string Output = CommandOutput(Command, &ExitCode);
    EXPECT_EQ(ExitCode, 0) << Option;
    EXPECT_NE(Output.find(std::string(Option) == "--help" ? "-B" : "2.7.0"), std::string::npos) << Output;

    // Text that cannot be written is a failure, with its reason.
    const std::string Reason = "/tmp/strcomp_full_stdout." + std::to_string(getpid());
    const int Full = std::system((std::string(STRCOMP_BENCH_EXE) + " " + Option + " >/dev/full 2>" + Reason).c_str());
    EXPECT_EQ(WEXITSTATUS(Full), 1) << Option << " >/dev/full";
    EXPECT_EQ(ReadBytes(Reason), "strcomp-bench: cannot write to standard output: No space left on device\n");
    fs::remove(Reason);
  }
}

TEST_F(EndToEndTest, ADisplayThatCannotBeOpenedIsNamedOnStandardError) {
  TChildProgram Child(Folder.string(), {}, 0, TChildProgram::UnreachableScreen);
  EXPECT_TRUE(Eventually([&] {
    return Log(Child).find("strcomp-bench: cannot open display :987; running without a window\n") != std::string::npos;
  })) << Log(Child);
  // With nothing asked for it then ends instead of waiting unseen for ever.
  EXPECT_EQ(Child.Wait(), 2) << Log(Child);
  EXPECT_NE(Log(Child).find("strcomp-bench: without a screen there is no window to show and no run was asked for"),
            std::string::npos)
      << Log(Child);
}
