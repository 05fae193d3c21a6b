// The program run on a candidate of the user's own with --only: the lines of
// its four entries (and of --with) on standard output, no results file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/OwnCandidateObjects.h"

namespace fs = std::filesystem;

namespace {

// The report lines of the log (standard output and error together): the
// lines with a tab; a note of the system on standard error has none.
std::vector<std::string> ReportLines(const std::string &LogFile) {
  std::ifstream In(LogFile);
  std::vector<std::string> Lines;
  for (std::string Line; std::getline(In, Line);)
    if (Line.find('\t') != std::string::npos) Lines.push_back(Line);
  return Lines;
}

std::string Names(const std::vector<std::string> &Lines) {
  std::string All;
  for (const std::string &Line : Lines) All += Line.substr(0, Line.find('\t')) + " ";
  return All;
}

struct TFolder : TProgramFolder {
  TFolder() : TProgramFolder("strcomp_own") {}
};

}  // namespace

TEST(OwnCandidateRun, OnlyPrintsTheLinesOfItsEntriesFastestFirstAndWritesNoFile) {
  const struct {
    const char *Object;
    const char *Symbol;
    std::vector<std::string> With;
  } Runs[] = {{"TemplateC", "StrComp_Template", {}},
              {"TemplateS", "StrComp_Template_IA32", {"--with", "StrComp_Vol_IA32_8"}}};
  for (const auto &Run : Runs) {
    SCOPED_TRACE(Run.Object);
    TFolder Folder;
    std::vector<std::string> Arguments = {"--candidate", OwnCandidateObject(Run.Object), "--only"};
    Arguments.insert(Arguments.end(), Run.With.begin(), Run.With.end());
    TChildProgram Child(Folder.Path.string(), Arguments);
    ASSERT_EQ(Child.Wait(), 0);
    EXPECT_TRUE(fs::is_empty(Folder.Path)) << "no results file";

    std::vector<std::string> Entries;
    for (char Copy : {'a', 'b', 'c', 'd'}) Entries.push_back(std::string(Run.Symbol) + "_" + Copy);
    if (!Run.With.empty())
      for (char Copy : {'a', 'b', 'c', 'd'}) Entries.push_back(Run.With[1] + "_" + Copy);
    const size_t N = Entries.size();
    const std::vector<std::string> Lines = ReportLines(Child.LogFile());
    // Validation lines, deep lines where the deep suite is linked in, benchmark lines.
    ASSERT_TRUE(Lines.size() == 2 * N || Lines.size() == 3 * N) << Names(Lines);
    for (size_t I = 0; I < N; ++I) EXPECT_EQ(Lines[I], Entries[I] + "\t" + "048C"[I % 4] + "\tPassed");
    if (Lines.size() == 3 * N) {
      for (size_t I = 0; I < N; ++I) EXPECT_EQ(Lines[N + I].rfind(Entries[I] + "\t", 0), 0u) << Lines[N + I];
    }

    std::vector<std::string> Timed(Lines.end() - N, Lines.end());
    const std::regex Benchmark("([^\t]+)\t[048C]\t(\\d+)\t(\\d+)\t(\\d+)\t(\\d+)");
    long Previous = 0;
    std::vector<std::string> Seen;
    for (const std::string &Line : Timed) {
      std::smatch Fields;
      ASSERT_TRUE(std::regex_match(Line, Fields, Benchmark)) << Line;
      const long Total = std::stol(Fields[5]);
      EXPECT_EQ(Total, std::stol(Fields[2]) + std::stol(Fields[3]) + std::stol(Fields[4]));
      EXPECT_GE(Total, Previous) << "fastest first";
      Previous = Total;
      Seen.push_back(Fields[1]);
    }
    std::sort(Seen.begin(), Seen.end());
    std::vector<std::string> Expected = Entries;
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Seen, Expected);
  }
}

// A candidate that cannot be loaded is a failure (1), an option without its
// companion a usage error (2).
TEST(OwnCandidateRun, BadCandidateOrSwitchEndsWithAMessageAndItsStatus) {
  const struct {
    std::vector<std::string> Arguments;
    int Status;
    const char *Message;
  } Cases[] = {
      {{"--candidate", OwnCandidateObject("CallsStrlen"), "--only"}, 1, "it calls \"strlen\""},
      {{"--candidate", "/nonexistent/mine.o", "-V"}, 1, "Cannot read file \"/nonexistent/mine.o\""},
      {{"--only"}, 2, "--only needs --candidate"},
  };
  for (const auto &Case : Cases) {
    TFolder Folder;
    TChildProgram Child(Folder.Path.string(), Case.Arguments);
    EXPECT_EQ(Child.Wait(), Case.Status);
    std::ifstream In(Child.LogFile());
    const std::string Log((std::istreambuf_iterator<char>(In)), {});
    EXPECT_NE(Log.find(Case.Message), std::string::npos) << Log;
    EXPECT_TRUE(fs::is_empty(Folder.Path));
  }
}

// A candidate that never returns, calls exit or writes to its strings: the
// run prints all twelve lines of its entries, each a failure, and ends with
// status 0 after its output, never in place of it.
TEST(OwnCandidateRun, HostileCandidateGetsAllItsLinesEachAFailure) {
  for (const char *Symbol : {"StrComp_NeverReturns", "StrComp_CallsExit", "StrComp_WritesItsStrings"}) {
    SCOPED_TRACE(Symbol);
    TFolder Folder;
    TChildProgram Child(Folder.Path.string(), {"--candidate", OwnCandidateObject("Hostile") + ":" + Symbol, "--only"});
    ASSERT_EQ(Child.Wait(), 0);
    const std::vector<std::string> Lines = ReportLines(Child.LogFile());
    ASSERT_EQ(Lines.size(), 12u) << Names(Lines);
    for (size_t I = 0; I < 4; ++I) {
      const std::string Entry = std::string(Symbol) + "_" + "abcd"[I] + "\t" + "048C"[I];
      EXPECT_EQ(Lines[I], Entry + "\tFailed");
      EXPECT_EQ(Lines[4 + I].rfind(Entry + "\tDeep ", 0), 0u) << Lines[4 + I];
      EXPECT_NE(Lines[8 + I].find("\tFailed\t9999\t9999\t9999"), std::string::npos) << Lines[8 + I];
    }
    for (size_t I = 4; I < 8; ++I) EXPECT_NE(Lines[I].find("Deep Failed"), std::string::npos) << Lines[I];
  }
}

// The program's candidate workers alive now (its children started with
// the worker's private argument).
std::set<pid_t> CandidateWorkersOf(pid_t Program) {
  std::set<pid_t> Workers;
  for (const fs::directory_entry &Entry : fs::directory_iterator("/proc")) {
    const std::string Name = Entry.path().filename().string();
    if (Name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream Stat(Entry.path() / "stat");
    std::string Line;
    if (!std::getline(Stat, Line) || Line.rfind(')') == std::string::npos) continue;
    std::istringstream Fields(Line.substr(Line.rfind(')') + 2));
    char State = 0;
    pid_t Parent = 0;
    if (!(Fields >> State >> Parent) || Parent != Program) continue;
    std::ifstream Command(Entry.path() / "cmdline");
    const std::string Arguments((std::istreambuf_iterator<char>(Command)), std::istreambuf_iterator<char>());
    if (Arguments.find("--candidate-worker") != std::string::npos) Workers.insert(std::stoi(Name));
  }
  return Workers;
}

// SIGTERM ends a run stuck in a routine that never returns; the lines it
// had computed are on standard output: the validation and deep lines as
// they came, the benchmark lines finished before the signal.
TEST(OwnCandidateRun, SigtermEndsAStuckRunAfterItsComputedLines) {
  TFolder Folder;
  TChildProgram Child(Folder.Path.string(), {"--candidate", OwnCandidateObject("Hostile") + ":StrComp_NeverReturns",
                                             "--only", "--with", "StrComp_ZEB_IA32_6"});
  for (int Wait = 0; Wait < 6000 && ReportLines(Child.LogFile()).size() < 16; ++Wait) usleep(100 * 1000);
  ASSERT_EQ(ReportLines(Child.LogFile()).size(), 16u);
  // The stuck entries' benchmarks come first, each in a candidate worker of
  // its own that ends it after the deadline's processor time. A second new
  // worker means the first benchmark is done, whatever the machine's load:
  // the signal then falls among the benchmarks.
  const std::set<pid_t> Before = CandidateWorkersOf(Child.ProcessId());
  std::set<pid_t> Started;
  for (int Wait = 0; Wait < 2400 && Started.size() < 2 && Child.Running(); ++Wait) {
    for (const pid_t Worker : CandidateWorkersOf(Child.ProcessId()))
      if (Before.count(Worker) == 0) Started.insert(Worker);
    usleep(25 * 1000);
  }
  ASSERT_EQ(Started.size(), 2u) << "the second benchmark's worker did not start";
  ASSERT_TRUE(Child.Running());
  Child.Stop();
  const std::vector<std::string> Lines = ReportLines(Child.LogFile());
  ASSERT_GT(Lines.size(), 16u) << Names(Lines);
  ASSERT_LT(Lines.size(), 24u) << Names(Lines);
  for (size_t I = 16; I < Lines.size(); ++I) EXPECT_EQ(Lines[I].rfind("StrComp_", 0), 0u) << Lines[I];
}
