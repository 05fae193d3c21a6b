// The built program started with --deep-validate in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <regex>

#include "candidates/table/CandidateTable.h"
#include "runs/files/ResultsFileNames.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "runs/cli/DeepValidationRun.h"
#include "runs/files/ResultsFile.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/FileBytes.h"
#include "tests/ui/start/ResultsFileForms.h"

namespace fs = std::filesystem;

namespace {

// Built with the program's own naming function and this machine's tag, so the expected name fits
// whatever machine runs the test.
std::string DeepResultsName() { return DeepValidationFileNameFor("2.7.0", ThisMachineTag()); }

// Time stamp and compiler settings may be anything in their brackets and quotes; program name,
// kind of run and version are fixed.
const std::regex DeepHeader1(
    "\\[[^ \\]]+ [^\\]]+\\] Running \"strcomp-bench\" deep validation version 2\\.7\\.0 with compiler settings: "
    "\"[^\"]*\"\\.");

// A block at Lines[From]: the two header lines, one line per entry in list
// order, an empty line.
void ExpectDeepBlock(const std::vector<std::string> &Lines, size_t From) {
  // Guards the indexing below. With 64 entries a block takes 2 + 64 + 1 = 67 lines. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  ASSERT_GE(Lines.size(), From + 2 + EntryCount + 1);
  EXPECT_TRUE(std::regex_match(Lines[From], DeepHeader1)) << Lines[From];
  EXPECT_TRUE(std::regex_match(Lines[From + 1], Header2)) << Lines[From + 1];
  for (int Entry = 0; Entry < EntryCount; ++Entry) {
    const std::string &Line = Lines[From + 2 + Entry];
    // These four entries are expected to fail, with "Wrong order" and some counterexample text
    // after it. A pass there is as much an error as a failure elsewhere.
    const bool PairDifference = Entry >= 12 && Entry <= 15;
    const std::regex Expected(std::string(CandidateTable[Entry].Name) + "\t[048C]\t" +
                              (PairDifference ? "Deep Failed\tWrong order\t.+" : "Deep Passed"));
    EXPECT_TRUE(std::regex_match(Line, Expected)) << Line;
  }
  EXPECT_EQ(Lines[From + 2 + EntryCount], "");
}

class DeepValidationRunTest : public ::testing::Test {
 protected:
  TProgramFolder Scratch{"strcomp_deep"};
  const fs::path Folder = Scratch.Path;
};

}  // namespace

// Runs the program twice in one folder and compares the file after each run, to show that the
// second run only appends.
TEST_F(DeepValidationRunTest, EachRunAppendsOneBlockOfEveryEntryToItsOwnFile) {
  const fs::path File = Folder / DeepResultsName();
  TChildProgram First(Folder.string(), {DeepValidateOption});
  ASSERT_EQ(First.Wait(), 0) << ReadBytes(First.LogFile());
  // Standard error is a file here: no progress lines.
  EXPECT_EQ(ReadBytes(First.LogFile()).find("deep validation 1/"), std::string::npos) << ReadBytes(First.LogFile());
  const std::string Once = ReadBytes(File);
  const std::vector<std::string> OneBlock = SplitTextLines(Once);
  ASSERT_EQ(OneBlock.size(), 2u + EntryCount + 1);
  ExpectDeepBlock(OneBlock, 0);
  // One file in all: the run leaves nothing else behind, and the log read above does not lie in
  // this folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);

  TChildProgram Second(Folder.string(), {DeepValidateOption});
  ASSERT_EQ(Second.Wait(), 0) << ReadBytes(Second.LogFile());
  const std::string Twice = ReadBytes(File);
  // The first block must survive byte for byte as the start of the longer file.
  EXPECT_EQ(Twice.substr(0, Once.size()), Once);
  const std::vector<std::string> TwoBlocks = SplitTextLines(Twice);
  ASSERT_EQ(TwoBlocks.size(), 2 * OneBlock.size());
  // The second block begins right after the first, at line index 67 for 64 entries. Its header
  // lines are checked by pattern only, because the time in them differs; the entry lines are then
  // compared exactly.
  ExpectDeepBlock(TwoBlocks, OneBlock.size());
  // The suite is deterministic: the same verdicts and counterexamples.
  for (int Entry = 0; Entry < EntryCount; ++Entry)
    EXPECT_EQ(TwoBlocks[OneBlock.size() + 2 + Entry], OneBlock[2 + Entry]);
}

TEST_F(DeepValidationRunTest, AFailedWriteExitsWithStatusOneAndPrintsTheBlock) {
  // The old file fits under the file-size limit, the new content does not.
  std::string Old;
  while (Old.size() < 4000) Old += "an earlier block's line\r\n";
  const fs::path File = Folder / DeepResultsName();
  std::ofstream(File, std::ios::binary) << Old;
  // The old text is 160 lines of 25 bytes, 4000 in all, so the limit is 4200. The 64 new lines
  // alone need far more than the 200 bytes left.
  TChildProgram Child(Folder.string(), {DeepValidateOption}, Old.size() + 200);
  const int Status = Child.Wait();
  const std::string Log = ReadBytes(Child.LogFile());
  EXPECT_EQ(Status, 1) << Log;
  // The failed write must not have shortened or changed the earlier results.
  EXPECT_EQ(ReadBytes(File), Old);
  EXPECT_NE(Log.find(DeepResultsName()), std::string::npos) << Log;
  const std::vector<std::string> LogLines = SplitTextLines(Log);
  // The log also holds messages, so the block is searched for by its first header line. If none
  // matches, Header ends at the size of the list and the ASSERT stops the test before any
  // indexing.
  size_t Header = 0;
  while (Header < LogLines.size() && !std::regex_match(LogLines[Header], DeepHeader1)) ++Header;
  ASSERT_LT(Header, LogLines.size()) << Log;
  ExpectDeepBlock(LogLines, Header);
}

TEST(DeepValidationOption, IsListedByHelp) {
  // Standard error is dropped, so the help text must come on standard output to be found.
  const std::string Command = std::string(STRCOMP_BENCH_EXE) + " --help 2>/dev/null";
  // Starts at a value that is not success, so a status that was never filled in cannot pass.
  int ExitCode = -1;
  const std::string Output = CommandOutput(Command, &ExitCode);
  EXPECT_EQ(ExitCode, 0);
  // The two blanks before and the line break after require the option to stand alone on its line,
  // not just to be mentioned in a sentence.
  EXPECT_NE(Output.find(std::string("  ") + DeepValidateOption + "\n"), std::string::npos) << Output;
  EXPECT_NE(Output.find("StrComp_<version>_DeepValidation_<target>.txt"), std::string::npos) << Output;
}
