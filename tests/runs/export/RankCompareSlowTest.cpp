// Google Benchmark's compare.py on two exports of real ranking rounds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "candidates/table/CandidateTable.h"
#include "harness/rank/RankingRun.h"
#include "runs/export/BenchmarkJson.h"
#include <nlohmann/json.hpp>
#include "tests/support/CommandOutput.h"
#include "tests/support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

const char *const ComparePy = "/usr/bin/python3 /usr/share/benchmark/compare.py";

// Two of the fastest candidates, four copies each.
std::vector<TCandidateEntry> Entries() {
  std::vector<TCandidateEntry> Chosen;
  for (const TCandidateEntry &Entry : CandidateTable) {
    const std::string Name = Entry.Name;
    // rfind from position 0 tests for a prefix. The closing underscore belongs to it, so a
    // candidate whose number merely begins with the same digits is not taken.
    if (Name.rfind("StrComp_Vol_IA32_8_", 0) == 0 || Name.rfind("StrComp_ZEB_IA32_6_", 0) == 0) Chosen.push_back(Entry);
  }
  return Chosen;
}

}  // namespace

TEST(RankCompare, TwoRankingExportsCompareRoundByRoundWithoutTooFewRepetitions) {
  const TProgramFolder Scratch("rank_compare_test");
  const fs::path &Folder = Scratch.Path;
  ASSERT_EQ(Entries().size(), 8u);
  TRankSettings Settings;
  // Equal limits fix the number of rounds at twelve, whatever the estimates say, and one round per
  // record turns them into twelve repetitions. The budget of an hour is there so that time does
  // not cut them short.
  Settings.MinRounds = 12;
  Settings.MaxRounds = 12;
  Settings.RoundsPerRecord = 1;
  Settings.BudgetSeconds = 3600;
  Settings.Estimator.Replicates = 20;
  const std::string A = (Folder / "A.json").string(), B = (Folder / "B.json").string();
  // Each export ranks the entries anew, so the tool compares two separate measurements and not one
  // with itself.
  WriteBenchmarkJson(A, RankEntries(Entries(), Settings).Record);
  WriteBenchmarkJson(B, RankEntries(Entries(), Settings).Record);

  // The places ride in the context, which compare.py passes over.
  std::ifstream In(A);
  const nlohmann::json Document = nlohmann::json::parse(In);
  ASSERT_EQ(Document.at("context").at("ranking").size(), 8u);
  // The list is in order of place, so its first element holds place 1.
  EXPECT_EQ(Document.at("context").at("ranking")[0].at("place_first"), 1);
  int Status = -1;
  const std::string Table = CommandOutput(std::string(ComparePy) + " --no-color benchmarks " + A + " " + B + " 2>&1", &Status);
  ASSERT_EQ(Status, 0) << Table;
  // Twelve repetitions: the U test runs without its warning.
  EXPECT_EQ(Table.find("repetitions recommended"), std::string::npos) << Table;
  for (const TCandidateEntry &Entry : Entries())
    for (int Workload = 1; Workload <= 3; ++Workload) {
      // One row for each of the three workloads of the eight entries, 24 in all. The line break
      // before and the blank after keep a name from matching inside a longer one.
      const std::string Row = std::string(Entry.Name) + "/Bench" + std::to_string(Workload) + "_pvalue ";
      EXPECT_NE(Table.find("\n" + Row), std::string::npos) << Row << " not in\n" << Table;
    }
}
