// Google Benchmark's own comparison tool on two exports of real timed runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "candidates/table/CandidateTable.h"
#include "harness/measure/BenchmarkRecord.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/context/RunContext.h"
#include "runs/export/BenchmarkJson.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ProgramFolder.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// A few of the fastest entries, from two candidates: a run of seconds.
const char *const Entries[] = {"StrComp_Vol_IA32_8_a", "StrComp_Vol_IA32_8_d", "StrComp_ZEB_IA32_6_b"};

// The interpreter that has the Debian packages compare.py imports; a python3
// found first on the PATH may lack them.
const char *const ComparePy = "/usr/bin/python3 /usr/share/benchmark/compare.py";

int EntryIndex(const std::string &Name) {
  for (int I = 0; I < EntryCount; ++I)
    if (Name == CandidateTable[I].Name) return I;
  return -1;
}

// What Benchmark All does for each entry, for the chosen entries only.
void BenchmarkEntries(TRunContext &Context) {
  Context.Record.Clear();
  for (const char *Name : Entries) BenchmarkRoutine(CandidateTable[EntryIndex(Name)].Routine, Name, Context);
}

class CompareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareBenchmarks(Context);
  }
  TProgramFolder Scratch{"benchmark_json_test"};
  const fs::path Folder = Scratch.Path;
  TRunContext Context;
};

}  // namespace

TEST_F(CompareTest, TwoExportsOfARealRunCompareEntryByEntry) {
  for (const char *Name : Entries) ASSERT_GE(EntryIndex(Name), 0) << Name;
  const std::string A = (Folder / "A.json").string();
  const std::string B = (Folder / "B.json").string();
  BenchmarkEntries(Context);
  const TBenchmarkRecord First = Context.Record;
  WriteBenchmarkJson(A, First);
  BenchmarkEntries(Context);
  WriteBenchmarkJson(B, Context.Record);

  // The file holds the record's own runs: every sub-benchmark, every run.
  std::ifstream In(A);
  const json Document = json::parse(In);
  ASSERT_EQ(First.SubBenchmarks().size(), 3 * std::size(Entries));
  size_t Run = 0;
  const json &Benchmarks = Document.at("benchmarks");
  for (const TSubBenchmarkRecord &Sub : First.SubBenchmarks()) {
    ASSERT_FALSE(Sub.Failed) << Sub.Entry;
    ASSERT_EQ(Sub.RunCounts.size(), static_cast<size_t>(BenchmarkRuns));
    for (std::int64_t Counts : Sub.RunCounts) {
      ASSERT_LT(Run, Benchmarks.size());
      const json &Iteration = Benchmarks[Run++];
      EXPECT_EQ(Iteration.at("run_name"), Sub.Entry + "/Bench" + std::to_string(Sub.Workload));
      EXPECT_EQ(Iteration.at("iterations"), Sub.CallsPerRun);
      EXPECT_DOUBLE_EQ(Iteration.at("real_time").get<double>(),
                       static_cast<double>(Counts) * 1e9 / static_cast<double>(Sub.Frequency) /
                           static_cast<double>(Sub.CallsPerRun));
    }
    Run += 4;  // the aggregates
  }
  EXPECT_EQ(Run, Benchmarks.size());

  int Status = -1;
  const std::string Table = CommandOutput(std::string(ComparePy) + " --no-color benchmarks " + A + " " + B + " 2>&1", &Status);
  ASSERT_EQ(Status, 0) << Table;
  for (const char *Name : Entries)
    for (int Workload = 1; Workload <= 3; ++Workload) {
      const std::string SubBenchmark = std::string(Name) + "/Bench" + std::to_string(Workload);
      // A row of its own for the sub-benchmark, for its median, and the
      // significance test of its seven runs.
      for (const std::string &Row : {SubBenchmark + " ", SubBenchmark + "_median ", SubBenchmark + "_pvalue "})
        EXPECT_NE(Table.find("\n" + Row), std::string::npos) << Row << " not in\n" << Table;
    }
}
