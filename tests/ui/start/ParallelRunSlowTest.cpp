// The program's validation runs in worker processes, as a user starts them:
// the block of a run in the program itself, progress lines on a terminal,
// and an entry that ends its worker.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "candidates/table/CandidateTable.h"
#include "runs/files/ResultsFileNames.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "runs/cli/DeepValidationRun.h"
#include "runs/files/ResultsFile.h"
#include "tests/support/ChildProgram.h"
#include "tests/ui/start/ResultsFileForms.h"
#include "tests/ui/start/TerminalProgram.h"
#include "tests/support/FileBytes.h"
#include "tests/support/OwnCandidateObjects.h"

namespace fs = std::filesystem;

namespace {

// A header line with what may differ between two runs masked: the date and
// time, and the clock the processor description measures.
std::string Masked(const std::string &Line) {
  static const std::regex Time("^\\[[^\\]]*\\]");
  static const std::regex Clock("[0-9]+\\.[0-9] MHz");
  return std::regex_replace(std::regex_replace(Line, Time, "[time]"), Clock, "MHz");
}

}  // namespace

TEST(ParallelRun, ValidateAllInWorkersWritesTheBlockOfARunInTheProgramItself) {
  TProgramFolder Folder("strcomp_parallel");
  const std::string Candidate = OwnCandidateObject("StateDependent");
  // -C first: both old files go, and the run writes exactly one block.
  WriteBytes(Folder.Path / ResultsName("Validation"), "an old block\r\n\r\n");
  WriteBytes(Folder.Path / ResultsName("Benchmark"), "an old block\r\n\r\n");
  int Status = -1;
  const std::string Terminal = RunOnTerminal(Folder.Path.string(), {"-C", "-V", "--candidate", Candidate}, Status);
  ASSERT_EQ(Status, 0) << Terminal;
  EXPECT_FALSE(fs::exists(Folder.Path / ResultsName("Benchmark")));
  {
    const std::string Bytes = ReadBytes(Folder.Path / ResultsName("Validation"));
    EXPECT_TRUE(OnlyCrLf(Bytes));
    const std::vector<std::string> One = SplitTextLines(Bytes);
    ASSERT_EQ(One.size(), 2u + EntryCount + 4u + 1u) << Bytes;
    EXPECT_TRUE(std::regex_match(One[0], Header1("validation"))) << One[0];
    EXPECT_TRUE(std::regex_match(One[1], Header2)) << One[1];
    for (int I = 0; I < EntryCount; ++I)
      EXPECT_TRUE(std::regex_match(One[2 + I], std::regex(std::string(CandidateTable[I].Name) + "\t[048C]\tPassed")))
          << One[2 + I];
    EXPECT_EQ(One.back(), "");
  }
  // One progress line per entry on the terminal.
  const std::regex Progress("validation ([0-9]+)/68: [^ ]+ (Passed|Failed) \\([0-9:]+ elapsed(, [0-9:]+ left)?\\)");
  int Lines = 0;
  for (const std::string &Line : SplitTextLines(Terminal)) {
    std::smatch Fields;
    if (std::regex_match(Line, Fields, Progress)) {
      EXPECT_EQ(std::stoi(Fields[1]), ++Lines) << Line;
    }
  }
  EXPECT_EQ(Lines, 68) << Terminal;

  // The same run in the program itself, standard error in a file: no
  // progress lines.
  TChildProgram Serial(Folder.Path.string(), {"-V", "--jobs", "1", "--candidate", Candidate});
  ASSERT_EQ(Serial.Wait(), 0) << ReadBytes(Serial.LogFile());
  EXPECT_EQ(ReadBytes(Serial.LogFile()).find("validation 1/"), std::string::npos) << ReadBytes(Serial.LogFile());

  const std::vector<std::string> File = SplitTextLines(ReadBytes(Folder.Path / ResultsName("Validation")));
  const size_t Block = 2 + EntryCount + 4 + 1;
  ASSERT_EQ(File.size(), 2 * Block);
  const std::vector<std::string> InWorkers(File.begin(), File.begin() + Block);
  const std::vector<std::string> InProgram(File.begin() + Block, File.end());
  EXPECT_EQ(Masked(InWorkers[0]), Masked(InProgram[0]));
  EXPECT_EQ(Masked(InWorkers[1]), Masked(InProgram[1]));
  for (size_t I = 2; I < Block; ++I) EXPECT_EQ(InWorkers[I], InProgram[I]) << I;
  for (int Copy = 0; Copy < 4; ++Copy)
    EXPECT_TRUE(std::regex_match(InProgram[2 + EntryCount + Copy],
                                 std::regex("StrComp_StateDependent_" + std::string(1, "abcd"[Copy]) + "\t" +
                                            "048C"[Copy] + "\t(Passed|Failed)")))
        << InProgram[2 + EntryCount + Copy];
}

// A candidate that makes the exit system call in a worker gets its verdict
// there (the call is trapped), and the run goes on; a worker that dies all
// the same costs one entry (the quick test of a SIGKILLed worker).
TEST(ParallelRun, AnEntryThatCallsExitInItsWorkerGetsItsVerdictAndTheRunGoesOn) {
  TProgramFolder Folder("strcomp_parallel");
  int Status = -1;
  const std::string Terminal = RunOnTerminal(
      Folder.Path.string(), {DeepValidateOption, "--candidate", OwnCandidateObject("EndsItsProcess")}, Status);
  ASSERT_EQ(Status, 0) << Terminal;
  EXPECT_NE(Terminal.find("deep validation 68/68: StrComp_EndsItsProcess_d Deep Failed, Fault ("), std::string::npos)
      << Terminal;
  EXPECT_EQ(Terminal.find("its validation worker ended"), std::string::npos) << Terminal;
  const std::vector<std::string> Lines =
      SplitTextLines(ReadBytes(Folder.Path / DeepValidationFileNameFor("2.7.0", ThisMachineTag())));
  ASSERT_EQ(Lines.size(), 2u + EntryCount + 4 + 1);
  for (int Entry = 0; Entry < EntryCount; ++Entry)
    EXPECT_EQ(Lines[2 + Entry].rfind(std::string(CandidateTable[Entry].Name) + "\t", 0), 0u) << Lines[2 + Entry];
  for (int Copy = 0; Copy < 4; ++Copy) {
    const std::string &Line = Lines[2 + EntryCount + Copy];
    EXPECT_EQ(Line.rfind(std::string("StrComp_EndsItsProcess_") + "abcd"[Copy] + "\t" + "048C"[Copy] +
                             "\tDeep Failed\tFault\t",
                         0),
              0u)
        << Line;
    EXPECT_NE(Line.find("System call 252 (SIGSYS)"), std::string::npos) << Line;
  }
  EXPECT_EQ(Lines.back(), "");
}
