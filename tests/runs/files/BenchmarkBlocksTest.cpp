/*
 * Checks how a chart is loaded from a results file: which block is picked, which lines it accepts,
 * and the message raised when there is no chart to draw. The fixture writes small files with CR LF
 * lines into a scratch folder, and the tests load them and look at the model or at the error text.
 * The target in the title comes from the file's name, the rest of the title from the two header
 * lines of the block.
 */
#include "runs/files/BenchmarkBlocks.h"
#include "tests/support/ProgramFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const char *const Header1Benchmark =
    "[12/22/26 03:58:04] Running \"strcomp-bench\" benchmark version 2.7.0 with compiler settings: \"R- Q- O+\".";
const char *const Header1Validation =
    "[12/22/26 03:50:00] Running \"strcomp-bench\" validation version 2.7.0 with compiler settings: \"R- Q- O+\".";
// The chart's processor is the quoted part up to " / "; the instruction sets behind it are left
// out of the title.
const char *const Header2 =
    "OS: \"Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP\". CPU :\"AMD EPYC (AuthenticAMD, type 0, family "
    "08F, model 31, stepping 0), 2245.8 MHz, 15 CPU cores, 1 physical CPUs / AMD MMX SSE SSE2 SSE3\".";

class BenchmarkBlocksTest : public ::testing::Test {
 protected:

  // The name matters as well as the lines, because the target is taken from it. The stream is
  // closed on return, so the content is on disk before the caller loads it.
  std::string Write(const std::vector<std::string> &Lines,
                    const std::string &Name = "StrComp_2.7.0_Benchmark_Blended_SSE2_AMD_F23_M49.txt") {
    const fs::path File = Folder / Name;
    std::ofstream Out(File, std::ios::binary);
    for (const std::string &Line : Lines) Out << Line << "\r\n";
    return File.string();
  }

  // The message LoadBenchmarkChart raises, or "" when it raises none.
  static std::string ErrorOf(const std::string &File, int Block) {
    try {
      LoadBenchmarkChart(File, Block);
    } catch (const std::runtime_error &Error) {
      // Other exception types are not caught and fail the test.
      return Error.what();
    }
    return "";
  }

  TProgramFolder Scratch{"benchmark_blocks_test"};
  const fs::path Folder = Scratch.Path;
};

}  // namespace

TEST_F(BenchmarkBlocksTest, PicksTheLastBenchmarkBlockOrTheNumberedOne) {
  const std::string File = Write({
      Header1Benchmark, Header2, "StrComp_MW_IA32_1_a\t0\t1\t1\t1\t3", "",
      Header1Validation, Header2, "StrComp_MW_IA32_1_a\t0\tPassed", "",
      Header1Benchmark, Header2, "StrComp_MW_IA32_1_a\t0\t2\t2\t2\t6", "StrComp_MW_IA32_1_b\t4\t2\t2\t3\t7",
      "StrComp_MW_IA32_1_a\t0\tPassed", "",  // a line of an earlier run left in the report
  });
  // Block 0 asks for the last benchmark block. The numbers count benchmark blocks only, so 2 is
  // the third block of the file, behind the validation one. Its fastest total is 6 against 7, and
  // the stray "Passed" line adds no entry.
  const struct {
    int Block;
    unsigned FastestTotal;
    int Entries;
  } Cases[] = {{0, 6, 2}, {2, 6, 2}, {1, 3, 1}};
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Block);
    const TChartModel Model = LoadBenchmarkChart(File, Case.Block);
    ASSERT_EQ(Model.Groups.size(), 1u);
    EXPECT_EQ(*Model.Groups[0].Fastest(), Case.FastestTotal);
    EXPECT_EQ(Model.Entries(), Case.Entries);
  }
  const TChartModel Model = LoadBenchmarkChart(File, 0);
  EXPECT_EQ(Model.Title.Target, "Blended_SSE2_AMD_F23_M49");
  EXPECT_EQ(Model.Title.Stamp, "12/22/26 03:58:04");
  EXPECT_EQ(Model.Title.Processor,
            "AMD EPYC (AuthenticAMD, type 0, family 08F, model 31, stepping 0), 2245.8 MHz, 15 CPU cores, 1 physical CPUs");
}

TEST_F(BenchmarkBlocksTest, ReadsARankingBlockAndRefusesOtherLinesInIt) {
  const std::string Header1Ranking =
      "[12/25/26 01:00:00] Running \"strcomp-bench\" ranking version 2.7.0 with compiler settings: \"R- Q- O+\".";
  // B1 is the plus-minus sign in Latin-1. The literal is split behind it because the digits that
  // follow would otherwise be read as part of the hexadecimal escape.
  const std::string Fastest = "StrComp_Vol_IA32_8_a\t0\t12.3\t24.1\t40.2\t76.6\t\xB1" "1.4%";
  const std::string File = Write({Header1Ranking, Header2, Fastest, "StrComp_Vol_IA32_8_b\t4\t12.9\t24.0\t40.3\t77.2\t\xB1" "0.9%",
                                  "StrComp_MW_IA32_1_a\t0\tFailed\t9999\t9999\t9999", ""},
                                 "StrComp_2.7.0_Ranking_Dothan.txt");
  const TChartModel Model = LoadBenchmarkChart(File, 1);
  EXPECT_EQ(Model.Title.Kind, "ranking");
  EXPECT_EQ(Model.Title.Target, "Dothan");
  // The failed copy counts as an entry too, but its 9999 figures do not become the fastest total.
  EXPECT_EQ(Model.Entries(), 3);
  EXPECT_DOUBLE_EQ(*Model.Groups[0].Fastest(), 76.6);
  EXPECT_DOUBLE_EQ(Model.Groups[0].Copies[1].IntervalPercent, 0.9);
  // A benchmark line is no line of a ranking block, nor the other way round.
  const std::string Mixed = Write({Header1Ranking, Header2, Fastest, "StrComp_MW_IA32_1_a\t0\t20\t23\t20\t63", ""},
                                  "mixed.txt");
  // The line number counts from the start of the file, headers included, and the tabs of the
  // quoted line are shown as \t.
  EXPECT_EQ(ErrorOf(Mixed, 0), "\"" + Mixed + "\" line 4: not a ranking line: \"StrComp_MW_IA32_1_a\\t0\\t20\\t23\\t20\\t63\"");
  const std::string Other = Write({Header1Benchmark, Header2, Fastest, ""}, "other.txt");
  EXPECT_EQ(ErrorOf(Other, 0).rfind("\"" + Other + "\" line 3: not a benchmark line: ", 0), 0u) << ErrorOf(Other, 0);
  // A "Passed" line is passed over and not refused, so this block ends up empty, and the message
  // names the line of its header.
  const std::string Empty = Write({Header1Ranking, Header2, "StrComp_MW_IA32_1_a\t0\tPassed", ""}, "empty.txt");
  EXPECT_EQ(ErrorOf(Empty, 0), "\"" + Empty + "\" line 1: the ranking block holds no ranking line");
}

TEST_F(BenchmarkBlocksTest, RefusesWhatIsNoChartWithAMessageNamingTheFileAndLine) {
  const std::string Good = "StrComp_MW_IA32_1_a\t0\t1\t1\t1\t3";
  // The fourth case is refused for its sum: 1 + 1 + 1 is 3, not 4. In the fifth the control
  // character is shown as "?". In the sixth the empty line ends the block, so the good line behind
  // it no longer belongs to it. The last asks for a second block where there is one.
  const struct {
    std::vector<std::string> Lines;
    int Block;
    const char *Message;  // the part of the message after the quoted file name
  } Cases[] = {
      {{}, 0, "holds no benchmark block"},
      {{"just some text", "more"}, 0, "holds no benchmark block"},
      {{Header1Validation, Header2, "StrComp_MW_IA32_1_a\t0\tPassed", ""}, 0, "holds no benchmark block"},
      {{Header1Benchmark, Header2, Good, "StrComp_MW_IA32_1_b\t4\t1\t1\t1\t4", ""}, 0,
       "line 4: not a benchmark line: \"StrComp_MW_IA32_1_b\\t4\\t1\\t1\\t1\\t4\""},
      {{Header1Benchmark, Header2, Good, "StrComp_MW_IA32_1_b\t4\t1\x01", ""}, 0,
       "line 4: not a benchmark line: \"StrComp_MW_IA32_1_b\\t4\\t1?\""},
      {{Header1Benchmark, Header2, "", Good}, 0, "line 1: the benchmark block holds no benchmark line"},
      {{Header1Benchmark, Header2, Good, ""}, 2, "holds 1 benchmark block, not block 2"},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Message);
    const std::string File = Write(Case.Lines);
    EXPECT_EQ(ErrorOf(File, Case.Block), "\"" + File + "\" " + Case.Message);
  }
}

TEST_F(BenchmarkBlocksTest, ReadsOnlyAResultsFileSizedRegularFile) {
  EXPECT_EQ(ErrorOf((Folder / "missing.txt").string(), 0),
            "Cannot open file \"" + (Folder / "missing.txt").string() + "\". No such file or directory");
  EXPECT_EQ(ErrorOf(Folder.string(), 0), "\"" + Folder.string() + "\" is not a file");
  // A device that never ends has to be refused by its kind, since reading it up to an end would
  // not finish.
  EXPECT_EQ(ErrorOf("/dev/zero", 0), "\"/dev/zero\" is not a file");
  const fs::path Huge = Folder / "huge.txt";
  { std::ofstream Out(Huge); }
  // One byte over the limit. Resizing sets the length without writing the content.
  fs::resize_file(Huge, LargestResultsFile + 1);
  EXPECT_EQ(ErrorOf(Huge.string(), 0), "\"" + Huge.string() + "\" is larger than 64 MiB, the largest results file the chart reads");
}

TEST(BenchmarkBlocks, TargetComesFromABenchmarkResultsFileName) {
  // The target is what stands between "_Benchmark_" or "_Ranking_" and ".txt", whatever folder
  // comes before. A validation file, a name of another form or nothing in that place gives an
  // empty target.
  const struct {
    const char *Name;
    const char *Target;
  } Cases[] = {
      {"StrComp_2.7.0_Benchmark_Dothan.txt", "Dothan"},
      {"/a/b/StrComp_2.7.0_Benchmark_Blended_SSE2_AMD_F23_M49.txt", "Blended_SSE2_AMD_F23_M49"},
      {"StrComp_2.7.0_Validation_Dothan.txt", ""},
      {"results.txt", ""},
      {"StrComp_2.7.0_Benchmark_.txt", ""},
      {"StrComp_2.7.0_Ranking_Dothan.txt", "Dothan"},
  };
  for (const auto &Case : Cases) EXPECT_EQ(TargetOfResultsFile(Case.Name), Case.Target) << Case.Name;
}
