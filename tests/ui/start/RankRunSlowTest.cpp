// The built program started with --rank --json in a temporary folder: the
// whole ranking run, minutes long.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>

#include "candidates/table/CandidateTable.h"
#include "runs/files/ResultsFileNames.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "runs/cli/RankOption.h"
#include "runs/commands/RankCommand.h"
#include "runs/files/ResultsFile.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/FileBytes.h"
#include "tests/ui/start/ResultsFileForms.h"

namespace fs = std::filesystem;

namespace {

// The ranking is checked from two outputs of a single long run: the text file, whose name comes
// from this helper, and the JSON export. The text must hold one well-formed line per table entry,
// without a repeated name and with the reference routine at the end. The export is then sampled
// through one entry's rounds. A separate test reads only the help text and needs no ranking run.
std::string RankingName() { return RankingFileNameFor("2.7.0", ThisMachineTag()); }

}  // namespace

TEST(RankRunEndToEnd, RanksEveryEntryIntoItsFileAndExportsItsRounds) {
  TProgramFolder Scratch{"strcomp_rank"};
  TChildProgram Child(Scratch.Path.string(), {RankOption, "--json", "rank.json"});
  ASSERT_EQ(Child.Wait(), 0) << ReadBytes(Child.LogFile());

  const std::vector<std::string> Lines = SplitTextLines(ReadBytes(Scratch.Path / RankingName()));
  ASSERT_EQ(Lines.size(), 2u + EntryCount + 1);
  EXPECT_TRUE(std::regex_match(
      Lines[0], std::regex("\\[[^ \\]]+ [^\\]]+\\] Running \"strcomp-bench\" ranking version 2\\.7\\.0 with "
                           "compiler settings: \"[^\"]*\"\\.")))
      << Lines[0];
  EXPECT_EQ(Lines[1].rfind("OS: \"", 0), 0u) << Lines[1];
  // The place may be a single number or a span such as 3-5, and decimals may use a point or a
  // comma.
  const std::regex Ranked("(StrComp_\\w+)_[abcd]\t[048C]\t(\\d+[.,]\\d)\t(\\d+[.,]\\d)\t(\\d+[.,]\\d)\t(\\d+[.,]\\d)\t"
                          "\u00B1\\d+[.,]\\d\\d?%\t\\d+(-\\d+)?\t[0-9.,/]+ ns\t[0-9.,/]+ cycles");
  std::vector<std::string> Names;
  for (int I = 0; I < EntryCount; ++I) {
    EXPECT_TRUE(std::regex_match(Lines[2 + I], Ranked)) << Lines[2 + I];
    Names.push_back(Lines[2 + I].substr(0, Lines[2 + I].find('\t')));
  }
  // Every entry once; the slowest candidate, the reference routine, last.
  std::sort(Names.begin(), Names.end());
  // std::unique finds only neighbouring duplicates, hence the sort before it. Sorting loses the
  // ranking order, so the last place is read from Lines, not from Names.
  EXPECT_EQ(std::unique(Names.begin(), Names.end()), Names.end());
  EXPECT_EQ(Lines[2 + EntryCount - 1].rfind("StrComp_RTL_IA32_1_", 0), 0u);
  EXPECT_EQ(Lines.back(), "");

  std::ifstream In(Scratch.Path / "rank.json");
  const nlohmann::json Document = nlohmann::json::parse(In);
  int Iterations = 0, Repetitions = 0;
  for (const nlohmann::json &Run : Document.at("benchmarks"))
    if (Run.at("run_name") == "StrComp_MW_IA32_1_a/Bench1" && Run.at("run_type") == "iteration") {
      ++Iterations;
      Repetitions = Run.at("repetitions");
    }
  // The minimum also keeps the next check meaningful: with no matching row both counters would
  // stay 0 and compare equal.
  EXPECT_GE(Iterations, 9);
  EXPECT_EQ(Iterations, Repetitions);
}

TEST(RankRunEndToEnd, HelpListsTheOption) {
  const std::string Output = CommandOutput(std::string(STRCOMP_BENCH_EXE) + " --help");
  // The line break after the option requires it to end its line in the help text.
  EXPECT_NE(Output.find(std::string("  ") + RankOption + "\n"), std::string::npos) << Output;
  EXPECT_NE(Output.find("StrComp_<version>_Ranking_<target>.txt"), std::string::npos) << Output;
}
