// The header lines of a run over all entries, and its block appended to a
// results file.
#include "runs/commands/RunAll.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/OwnExecutable.h"
#include "runs/files/ResultsFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own scratch folder. SetUp only composes the path and creates no file, so a
// test decides whether the results file exists beforehand.
class AppendResultsBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    File = (Folder / "StrComp_2.7.0_Benchmark_Test.txt").string();
  }

  TProgramFolder Scratch{"run_all_test"};
  // Initialised from Scratch, so it has to be declared after it: members are initialised in the
  // order of their declaration.
  const fs::path Folder = Scratch.Path;
  std::string File;
  // A benchmark line and a failure row, as the report holds them.
  std::vector<std::string> Report = {"StrComp_A_a\t0\t10\t20\t30\t60", "StrComp_B_b\t4\tFailed\t9999\t9999\t9999"};
};

}  // namespace

TEST(RunAllHeaderLines, FollowTheirFormats) {
  EXPECT_EQ(RunAllHeaderLine1("benchmark", "12/22/25", "03:04:05", "strcomp-bench", "2.7.0", "R- Q- O+"),
            "[12/22/25 03:04:05] Running \"strcomp-bench\" benchmark version 2.7.0 with compiler settings: "
            "\"R- Q- O+\".");
  EXPECT_EQ(RunAllHeaderLine1("validation", "d", "t", "p", "v", "s"),
            "[d t] Running \"p\" validation version v with compiler settings: \"s\".");
  // The blank before the colon in "CPU :" is part of the format, and the processor and its
  // instruction sets share one pair of quotes, parted by " / ".
  EXPECT_EQ(RunAllHeaderLine2("Debian", "GenuineIntel, family 6", "Intel MMX"),
            "OS: \"Debian\". CPU :\"GenuineIntel, family 6 / Intel MMX\".");
}

TEST_F(AppendResultsBlockTest, ANewFileHoldsOneBlock) {
  AppendResultsBlock(File, "benchmark", Report);

  const std::string Bytes = ReadBytes(File);
  const std::vector<std::string> Lines = SplitTextLines(Bytes);
  // Two header lines, the two report lines and the empty line that closes the block.
  ASSERT_EQ(Lines.size(), 5u) << Bytes;
  const std::regex Header1("\\[[^ \\]]+ [^\\]]+\\] Running \"" + OwnExecutableName() +
                           "\" benchmark version [^ ]+ with compiler settings: \"[^\"]*\"\\.");
  EXPECT_TRUE(std::regex_match(Lines[0], Header1)) << Lines[0];
  EXPECT_TRUE(std::regex_match(Lines[1], std::regex("OS: \"[^\"]*\"\\. CPU :\"[^\"]* / [^\"]*\"\\."))) << Lines[1];
  EXPECT_EQ(Lines[2], "StrComp_A_a\t0\t10\t20\t30\t60");
  EXPECT_EQ(Lines[3], "StrComp_B_b\t4\tFailed\t9999\t9999\t9999");
  EXPECT_EQ(Lines[4], "");
  EXPECT_EQ(Bytes.substr(Bytes.size() - 4), "\r\n\r\n");
}

TEST_F(AppendResultsBlockTest, AnExistingFileKeepsItsLinesFirstByteForByte) {
  // The lone byte E6 is not valid UTF-8, so any re-encoding of the old content would show in the
  // comparison below.
  const std::string Old = "old header\r\nold\xE6 line\r\n\r\n";
  std::ofstream(File, std::ios::binary) << Old;
  AppendResultsBlock(File, "validation", Report);
  const std::string Bytes = ReadBytes(File);
  ASSERT_EQ(Bytes.substr(0, Old.size()), Old);
  const std::vector<std::string> New = SplitTextLines(Bytes.substr(Old.size()));
  ASSERT_EQ(New.size(), 5u);
  EXPECT_NE(New[0].find("] Running \""), std::string::npos);
  EXPECT_NE(New[0].find("\" validation version "), std::string::npos);

  // A second block goes behind the first, separated by the empty line.
  Report.clear();
  AppendResultsBlock(File, "validation", Report);
  // Three old lines counting the empty one, five of the first block, and three of the second,
  // which has an empty report and so holds just two headers and the empty line.
  EXPECT_EQ(SplitTextLines(ReadBytes(File)).size(), 3u + 5u + 3u);
}
