// The unattended ranking (--rank) over the listed entries, on a fake
// counter and with short settings: its block, its export, its failures.
#include "runs/cli/RankRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/batch/UnattendedRank.h"
#include "app/form/MainForm.h"
#include "app/rank/FormRanking.h"
#include "machine/SystemInfoUnit.h"
#include "platform/PerformanceCounter.h"
#include "runs/cli/JsonOption.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/commands/RankCommand.h"
#include "runs/files/ResultsFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FormFixture.h"
#include "tests/support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// Runs on from test to test without a reset, which does no harm because durations come from
// differences between reads.
std::int64_t Clock = 0;

// Every read 1000 to 1400 counts after the last, by turns.
bool FakeCounter(std::int64_t &Count) {
  static std::int64_t Reads = 0;
  // The steps repeat every five reads: for Reads = 7, 7 % 5 * 100 is 200 and the clock moves on by
  // 1200. No step is zero, so no measured interval is empty, and the steps differ, so the figures
  // have some spread.
  Clock += 1000 + Reads++ % 5 * 100;
  Count = Clock;
  return true;
}

bool FakeFrequency(std::int64_t &Frequency) {
  // At 1000000000 counts a second one count is one nanosecond, so a step of the fake counter is
  // 1.0 to 1.4 microseconds.
  Frequency = 1000000000;
  return true;
}

class RankRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.SetServices(&Services);
    Form.PrepareBenchmarks();
    Form.TargetTag = "Blended_Test";
    // The call hands back the source used before, which TearDown restores. Without that, later
    // tests in the same process would go on measuring with the fake counter.
    Saved = SetPerformanceCounterSource({FakeCounter, FakeFrequency});
    Quick.Cut = {1, 1};
    // Equal minimum and maximum rounds fix the count at nine, and one round per record turns them
    // into nine records. The budget of an hour is there so that time does not end the rounds
    // early.
    Quick.MinRounds = 9;
    Quick.MaxRounds = 9;
    Quick.RoundsPerRecord = 1;
    Quick.BudgetSeconds = 3600;
    Quick.Estimator.Replicates = 20;
  }
  void TearDown() override { SetPerformanceCounterSource(Saved); }
  void RunWith(const std::vector<std::string> &Arguments) {
    RunUnattendedRanking(Form, ParseProgramOptions(Arguments), Quick);
  }

  // The tests name their files without a folder, so they rely on this one being the working
  // folder. It is declared first and therefore goes last, after the form.
  const TWorkingFolder Scratch{"rank_run_test"};
  TUnattendedServices Services;
  TMainForm Form;
  TPerformanceCounterSource Saved{};
  TRankSettings Quick;
};

}  // namespace

TEST_F(RankRunTest, AppendsItsBlockWritesTheRoundsAsJsonAndEndsWithStatusZero) {
  const std::string FileName = RankingFileNameFor(ProgramVersion(), "Blended_Test");
  EXPECT_EQ(FileName, "StrComp_" + ProgramVersion() + "_Ranking_Blended_Test.txt");
  // The older block ends with a blank line. It must still be there afterwards, which shows that
  // the run appends to the file and does not rewrite it.
  std::ofstream(FileName, std::ios::binary) << "an older block\r\n\r\n";
  ::testing::internal::CaptureStdout();
  RunWith({"--rank", "--json", "rank.json"});
  const std::string Table = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(Services.Calls, std::vector<std::string>{"Terminate:0"});
  // The summary on standard output: a heading, a row per entry, who is first.
  EXPECT_EQ(Table.rfind("Place  Entry", 0), 0u) << Table;
  EXPECT_EQ(std::count(Table.begin(), Table.end(), '\n'), 1 + 64 + 1) << Table;
  // Which ending appears depends on whether the leading entries tie, so both are accepted.
  EXPECT_TRUE(Table.find("\nTied for first: ") != std::string::npos || Table.find("\nFirst: ") != std::string::npos)
      << Table;

  const std::string Text = ReadBytes(FileName);
  const std::vector<std::string> Lines = SplitTextLines(Text);
  // Two lines of the older block (its text and the blank one), two header lines, 64 entries and
  // the closing blank line make 69.
  ASSERT_EQ(Lines.size(), 2u + 2 + 64 + 1);
  EXPECT_EQ(JoinTextLines(Lines), Text);  // CR LF after every line
  EXPECT_EQ(Lines[0], "an older block");
  EXPECT_TRUE(std::regex_match(Lines[2], std::regex(R"(\[.+ .+\] Running ".+" ranking version .+ with compiler settings: ".*"\.)")))
      << Lines[2];
  EXPECT_EQ(Lines[3].rfind("OS: \"", 0), 0u) << Lines[3];
  // The fields are separated by tabs: the name with its copy letter, one hexadecimal digit, four
  // figures with one decimal, a ± percentage, a number or a range such as 3-5, the nanoseconds
  // and, where present, the cycles.
  const std::regex Ranked("StrComp_\\w+_[abcd]\t[0-9A-F](\t\\d+\\.\\d){4}\t\u00B1\\d+\\.\\d\\d?%\t\\d+(-\\d+)?"
                          "\t[0-9./]+ ns(\t[0-9./]+ cycles)?");
  for (size_t I = 4; I < 4 + 64; ++I) EXPECT_TRUE(std::regex_match(Lines[I], Ranked)) << Lines[I];
  EXPECT_EQ(Lines.back(), "");

  // The export: each sub-benchmark with one iteration record per record's
  // rounds, here one; the context carries the places.
  std::ifstream In("rank.json");
  const nlohmann::json Document = nlohmann::json::parse(In);
  int Iterations = 0;
  for (const nlohmann::json &Run : Document.at("benchmarks")) {
    // Other entries, other sub-benchmarks and records that are not single iterations are skipped,
    // which leaves the nine rounds of one figure.
    if (Run.at("run_name") != "StrComp_Vol_IA32_8_b/Bench2" || Run.at("run_type") != "iteration") continue;
    EXPECT_EQ(Run.at("repetitions"), 9);
    // The counter also gives the expected index, so the records must come in the order 0 to 8; it
    // stands at 9 after the loop.
    EXPECT_EQ(Run.at("repetition_index"), Iterations++);
    EXPECT_EQ(Run.at("iterations"), 2L * 300 * 300);
  }
  EXPECT_EQ(Iterations, 9);
  const nlohmann::json &Places = Document.at("context").at("ranking");
  ASSERT_EQ(Places.size(), 64u);
  EXPECT_EQ(Places[0].at("place_first"), 1);
  EXPECT_TRUE(Places[0].contains("ns_per_call"));
}

TEST_F(RankRunTest, ABlockThatCannotBeWrittenGoesToStandardErrorAndTheStatusIsOne) {
  // Lets the ranking stop after as little as one round, since this test looks at where the lines
  // go and not at the figures.
  Quick.MinRounds = 1;
  // A folder under the ranking file's name makes opening the file fail, even for a user whom file
  // permissions would not stop.
  fs::create_directory(RankingFileNameFor(ProgramVersion(), "Blended_Test"));
  ::testing::internal::CaptureStderr();
  RunWith({"--rank"});
  const std::string Printed = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(Services.Calls.size(), 2u);
  EXPECT_EQ(Services.Calls[0].rfind("Error:", 0), 0u);
  EXPECT_EQ(Services.Calls[1], "Terminate:1");
  // Both header lines and all 64 lines.
  EXPECT_NE(Printed.find("ranking version"), std::string::npos) << Printed;
  EXPECT_NE(Printed.find("\nStrComp_RTL_IA32_1_a\t0\t"), std::string::npos) << Printed;
  // Two header lines, 64 entries and the closing blank line give 67 line ends, so the block
  // reaches standard error whole.
  EXPECT_EQ(std::count(Printed.begin(), Printed.end(), '\n'), 2 + 64 + 1);
}

TEST_F(RankRunTest, JsonGoesWithRankOrBenchmarkAllButNotWithAValidationInstead) {
  // -B may stand beside --rank, but -V may not once --json is given; --json is optional.
  const struct {
    std::vector<std::string> Arguments;
    bool Accepted;
  } Cases[] = {
      {{"--rank", "--json", "a.json"}, true},
      {{"--rank", "-B", "--json", "a.json"}, true},
      {{"--rank", "-V", "--json", "a.json"}, false},
      {{"--rank"}, true},
  };
  for (const auto &Case : Cases) {
    bool Accepted = true;
    try {
      JsonExportFileName(ParseProgramOptions(Case.Arguments));
    } catch (const EUsageError &) {
      Accepted = false;
    }
    EXPECT_EQ(Accepted, Case.Accepted) << ::testing::PrintToString(Case.Arguments);
  }
  // The export may not replace the ranking file.
  const std::string FileName = RankingFileName(Form);
  RunWith({"--rank", "--json", FileName.c_str()});
  ASSERT_EQ(Services.Calls.size(), 2u);
  EXPECT_NE(Services.Calls[0].find("would replace the results file"), std::string::npos) << Services.Calls[0];
  // The file did not exist before either, so the clash is found from the name alone, and the
  // refused run creates neither an export nor a block.
  EXPECT_FALSE(fs::exists(FileName));
}
