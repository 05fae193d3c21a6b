// --replay as a user runs it: the counterexample --only printed for a
// candidate of the user's own, given back with --replay, prints the same line.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/OwnCandidateObjects.h"

namespace {

// A counterexample makes a round trip through two child runs. The first prints deep lines for a
// failing candidate; this helper picks them from the log and Field cuts out the failure class and
// the counterexample. The second run gets that text back through --replay and must print an
// identical line.
std::vector<std::string> LinesWith(const std::string &LogFile, const std::string &Part) {
  std::ifstream In(LogFile);
  std::vector<std::string> Lines;
  for (std::string Line; std::getline(In, Line);)
    if (Line.find(Part) != std::string::npos) Lines.push_back(Line);
  return Lines;
}

// Index counts from 0 and must exist in the line. For "a\tb\tc", index 1 starts at 2 and gives
// "b"; for the last field no tab follows, and substr stops at the line's end.
std::string Field(const std::string &Line, int Index) {
  std::size_t At = 0;
  for (int I = 0; I < Index; ++I) At = Line.find('\t', At) + 1;
  return Line.substr(At, Line.find('\t', At) - At);
}

struct TFolder : TProgramFolder {
  TFolder() : TProgramFolder("strcomp_replay") {}
};

}  // namespace

TEST(ReplayRun, TheCounterexampleOfOnlyReplaysToTheSameLine) {
  const struct {
    const char *Symbol;
    const char *Class;
  } Runs[] = {{"StrComp_ReadsBlockBeforeP1", "Reads before string"},
              {"StrComp_WrongBelowAtBlockDistance", "Wrong order"}};
  for (const auto &Run : Runs) {
    SCOPED_TRACE(Run.Symbol);
    const std::string Candidate = OwnCandidateObject("DeepFailures") + ":" + Run.Symbol;
    TFolder Folder;
    TChildProgram Only(Folder.Path.string(), {"--candidate", Candidate, "--only"});
    ASSERT_EQ(Only.Wait(), 0);
    const std::vector<std::string> Deep = LinesWith(Only.LogFile(), "\tDeep ");
    ASSERT_EQ(Deep.size(), 4u);
    for (const std::string &Line : Deep) EXPECT_EQ(Field(Line, 3), Run.Class) << Line;

    TChildProgram Replay(Folder.Path.string(), {"--candidate", Candidate, "--replay", Field(Deep[0], 4)});
    ASSERT_EQ(Replay.Wait(), 0);
    const std::vector<std::string> Again = LinesWith(Replay.LogFile(), "\tDeep ");
    ASSERT_EQ(Again.size(), 1u);
    // The whole line is compared, so the entry's name and verdict must match too.
    EXPECT_EQ(Again[0], Deep[0]);
  }
}
