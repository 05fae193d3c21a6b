// --chart of the built program on the results file of a real run, and on
// files that hold no chart.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ChartPictureChecks.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/RealBenchmarkFile.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

// The fixture's two header lines, its 64 result lines and the empty line.
constexpr int RealFileRows = 64 + 15;
const QSize RealChartSize(1200, 200 + 16 * RealFileRows);

class ChartCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Results = (Folder / RealBenchmarkFileName).string();
    WriteBytes(Results, RealBenchmarkFile());
  }
  // Runs the program with these arguments in the folder; returns its status.
  int Chart(const std::vector<std::string> &Arguments, TChildProgram::TScreen Screen = TChildProgram::Offscreen) {
    const TProgramRun Run = RunProgram(Folder, Arguments, Screen);
    Output = Run.Log;
    return Run.Status;
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> Names;
    for (const auto &Entry : fs::directory_iterator(Folder)) Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }
  TProgramFolder Scratch{"chart_command_test"};
  const fs::path Folder = Scratch.Path;
  std::string Results;
  std::string Output;
};

}  // namespace

TEST_F(ChartCommandTest, DrawsThePngAndTheSvgOfARealRunWithoutAScreen) {
  ASSERT_EQ(Chart({"--chart", Results, "chart.png"}, TChildProgram::NoScreen), 0) << Output;
  ExpectChartPng((Folder / "chart.png").string(), RealChartSize);
  // A name with a blank and an extension in capitals, block 1 of 1.
  ASSERT_EQ(Chart({"--block", "1", "--chart", Results, "the chart.SVG"}), 0) << Output;
  ExpectChartSvgWithEveryCandidate((Folder / "the chart.SVG").string());
  EXPECT_EQ(Files(), (std::vector<std::string>{RealBenchmarkFileName, "chart.png", "the chart.SVG"}));
}

TEST_F(ChartCommandTest, WhatIsNoChartEndsWithAMessageAStatusAndNoPicture) {
  std::string Corrupted = RealBenchmarkFile();
  const std::string Line = "StrComp_RTL_IA32_1_b\t4\t395\t205\t315\t915";
  Corrupted.replace(Corrupted.find(Line), Line.size(), "StrComp_RTL_IA32_1_b\t4\t395\t205\t315\t91");
  WriteBytes(Folder / "corrupted.txt", Corrupted);
  WriteBytes(Folder / "validation.txt",
             "[12/22/26 07:00:00] Running \"strcomp-bench\" validation version 2.7.0 with compiler settings: "
             "\"R- Q- O+\".\r\nOS: \"Linux\". CPU :\"x / y\".\r\nStrComp_RTL_IA32_1_a\t0\tPassed\r\n\r\n");
  // An old picture stays as it was.
  WriteBytes(Folder / "old.png", "old picture");
  // More entries than a picture can be tall for.
  std::string Many = RealBenchmarkFile().substr(0, RealBenchmarkFile().find("StrComp_"));
  for (int I = 0; I < 2000; ++I) Many += "Entry" + std::to_string(I) + "\t0\t1\t1\t1\t3\r\n";
  WriteBytes(Folder / "many.txt", Many);
  // Status 2: the command line is wrong; 1: a file cannot be read or written.
  const struct {
    std::vector<std::string> Arguments;
    int Status;
    std::string Message;
  } Cases[] = {
      {{"--chart", "validation.txt", "out.png"}, 1, "\"validation.txt\" holds no benchmark block"},
      {{"--chart", "corrupted.txt", "old.png"}, 1,
       "\"corrupted.txt\" line 66: not a benchmark line: \"StrComp_RTL_IA32_1_b\\t4\\t395\\t205\\t315\\t91\""},
      {{"--chart", "missing.txt", "out.svg"}, 1, "Cannot open file \"missing.txt\". No such file or directory"},
      {{"--chart", Results, "out.jpg"}, 2, "\"out.jpg\" is no PNG or SVG file name (.png or .svg)"},
      {{"--chart", Results, ".png"}, 2, "\".png\" is no PNG or SVG file name (.png or .svg)"},
      {{"--chart", Results, "out.png", "--block", "2"}, 1,
       "\"" + Results + "\" holds 1 benchmark block, not block 2"},
      {{"--chart", Results, "out.png", "--block", "0"}, 2, "--block needs a number from 1 on, not \"0\""},
      {{"--chart", Results, "out.png", "--block=x"}, 2, "--block needs a number from 1 on, not \"x\""},
      {{"--chart", Results, "out.png", "--block", "-1"}, 2, "--block needs a value (--block N)"},
      {{"--chart", Results, "out.png", "--block"}, 2, "--block needs a value (--block N)"},
      {{"--chart", Results}, 2, "--chart needs two values (--chart RESULTS OUT)"},
      {{"--chart", Results, "out.png", "-B"}, 2, "--chart does not go with -B"},
      {{"--chart", Results, "out.png", "extra"}, 2, "--chart does not take the argument \"extra\""},
      {{"--chart", Results, "no/such/folder/out.png"}, 1,
       "Cannot create file \"no/such/folder/out.png\". The folder \"no/such/folder\" does not exist"},
      {{"--chart", Folder.string(), "out.png"}, 1, "\"" + Folder.string() + "\" is not a file"},
      {{"--chart", "many.txt", "out.png"}, 1, "The chart of 2000 entries is too tall for a picture (64184 pixels)"},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Message);
    EXPECT_EQ(Chart(Case.Arguments), Case.Status);
    EXPECT_NE(Output.find("strcomp-bench: " + Case.Message), std::string::npos) << Output;
  }
  // A full disk: the file-size limit stops the write.
  TChildProgram Limited(Folder.string(), {"--chart", Results, "old.png"}, 4096);
  EXPECT_EQ(Limited.Wait(), 1);
  EXPECT_NE(ReadBytes(Limited.LogFile()).find("strcomp-bench: Cannot write file \"old.png\"."), std::string::npos)
      << ReadBytes(Limited.LogFile());
  EXPECT_EQ(ReadBytes(Folder / "old.png"), "old picture");
  EXPECT_EQ(Files(), (std::vector<std::string>{RealBenchmarkFileName, "corrupted.txt", "many.txt", "old.png", "validation.txt"}));
}

// The picture never replaces what the command reads or a results file, by
// whatever name leads there; a picture that may be replaced keeps its mode.
TEST_F(ChartCommandTest, ThePictureNeverReplacesItsInputOrAResultsFile) {
  const std::string Input = RealBenchmarkFile();
  WriteBytes(Folder / "same.svg", Input);
  WriteBytes(Folder / "StrComp_2.7.0_Validation_X.txt", "validation block\r\n");
  fs::create_symlink(RealBenchmarkFileName, Folder / "link.svg");
  fs::create_hard_link(Results, Folder / "hard.png");
  fs::create_hard_link(Folder / "StrComp_2.7.0_Validation_X.txt", Folder / "validation.png");
  fs::create_symlink("StrComp_2.7.0_Ranking_X.txt", Folder / "pending.svg");  // not created yet
  fs::create_symlink("missing/folder/out.png", Folder / "dangling.png");
  WriteBytes(Folder / "read-only.png", "old picture");
  fs::permissions(Folder / "read-only.png", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string Replace = "Cannot write file ";
  // A name that leads to an input is a mistake of the command line (2); a
  // read-only picture a file that cannot be written (1).
  const struct {
    std::vector<std::string> Arguments;
    int Status;
    std::string Message;
  } Cases[] = {
      {{"--chart", "same.svg", "same.svg"}, 2, "\"same.svg\". It would replace the chart's input \"same.svg\""},
      {{"--chart", "same.svg", "./same.svg"}, 2, "\"./same.svg\". It would replace the chart's input \"same.svg\""},
      {{"--chart", "same.svg", (Folder / "." / "same.svg").string()}, 2,
       "\"" + (Folder / "." / "same.svg").string() + "\". It would replace the chart's input \"same.svg\""},
      {{"--chart", Results, "link.svg"}, 2, "\"link.svg\". It would replace the chart's input"},
      {{"--chart", RealBenchmarkFileName, "hard.png"}, 2, "\"hard.png\". It would replace the chart's input"},
      {{"--chart", "same.svg", "validation.png"}, 2,
       "\"validation.png\". It would replace the results file \"StrComp_2.7.0_Validation_X.txt\""},
      {{"--chart", "same.svg", "pending.svg"}, 2, "\"pending.svg\". It would replace the results file"},
      {{"--chart", Results, "read-only.png"}, 1, "\"read-only.png\". Permission denied"},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(::testing::PrintToString(Case.Arguments));
    EXPECT_EQ(Chart(Case.Arguments), Case.Status);
    EXPECT_NE(Output.find("strcomp-bench: " + Replace + Case.Message), std::string::npos) << Output;
  }
  EXPECT_EQ(Chart({"--chart", Results, "dangling.png"}), 1);
  EXPECT_NE(Output.find("Cannot create file \"dangling.png\". The folder \"missing/folder\" does not exist"),
            std::string::npos)
      << Output;
  EXPECT_EQ(ReadBytes(Results), Input);
  EXPECT_EQ(ReadBytes(Folder / "same.svg"), Input);
  EXPECT_EQ(ReadBytes(Folder / "StrComp_2.7.0_Validation_X.txt"), "validation block\r\n");
  EXPECT_EQ(ReadBytes(Folder / "read-only.png"), "old picture");
  EXPECT_FALSE(fs::exists(Folder / "StrComp_2.7.0_Ranking_X.txt"));

  // A picture that may be replaced is replaced through its link, keeping
  // the link and the picture's mode.
  WriteBytes(Folder / "old.png", "old picture");
  fs::permissions(Folder / "old.png", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("old.png", Folder / "to-old.png");
  ASSERT_EQ(Chart({"--chart", Results, "to-old.png"}), 0) << Output;
  EXPECT_TRUE(fs::is_symlink(Folder / "to-old.png"));
  ExpectChartPng((Folder / "old.png").string(), RealChartSize);
  EXPECT_EQ(fs::status(Folder / "old.png").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
