// The program's answer to a mistaken --json: a message and an exit status
// before any window and before any run.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/CommandOutput.h"

namespace fs = std::filesystem;

namespace {

struct TCase {
  std::vector<std::string> Arguments;
  int Status;
  std::string Message;  // the line after "strcomp-bench: ", or its start
};

// Each case ends the program at once with its status and message: nothing
// ran, no results file and no export beside the one entry the folder holds.
void ExpectEachEndsBeforeTheRun(const fs::path &Folder, const std::vector<TCase> &Cases) {
  for (const TCase &Case : Cases) {
    const std::string Shown = ::testing::PrintToString(Case.Arguments);
    const TProgramRun Run = RunProgram(Folder, Case.Arguments, TChildProgram::NoScreen);
    EXPECT_EQ(Run.Status, Case.Status) << Shown;
    EXPECT_NE(Run.Log.find("strcomp-bench: " + Case.Message), std::string::npos) << Shown << ": " << Run.Log;
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1) << Shown;
  }
}

}  // namespace

TEST(JsonOptionEndToEnd, MistakesEndTheProgramAtOnceWithTheirMessage) {
  const TProgramFolder Scratch("strcomp_json_option");
  const fs::path &Folder = Scratch.Path;
  fs::create_directory(Folder / "a-folder");
  const std::vector<TCase> Cases = {
      {{"-B", "--json"}, 2, "--json needs a value (--json FILE)"},
      {{"--json", "-B", "out.json"}, 2, "--json needs a value (--json FILE)"},
      {{"-B", "--json", "a.json", "--json", "b.json"}, 2, "--json may be given only once"},
      {{"-V", "--json", "out.json"}, 2, "--json needs -B"},
      {{"-B", "--json", "no-such-folder/out.json"}, 1, "Cannot create file \"no-such-folder/out.json\". "},
      {{"-B", "--json", "a-folder"}, 1, "Cannot write file \"a-folder\". Is a directory"},
      {{"-B", "--json", "/dev/full"}, 1, "Cannot write file \"/dev/full\". Not a regular file"},
  };
  ExpectEachEndsBeforeTheRun(Folder, Cases);
}

TEST(JsonOptionEndToEnd, HelpListsTheOption) {
  const std::string Output = CommandOutput(std::string(STRCOMP_BENCH_EXE) + " --help");
  EXPECT_NE(Output.find("--json FILE"), std::string::npos) << Output;
}

TEST(JsonOptionEndToEnd, AnExportThatWouldReplaceAResultsFileOrLeadsNowhereEndsBeforeTheRun) {
  const TProgramFolder Scratch("strcomp_json_over_input");
  const fs::path &Folder = Scratch.Path;
  fs::create_symlink("missing/folder/run.json", Folder / "dangling.json");
  const std::vector<TCase> Cases = {
      // Not created yet, and named with "./": a mistake of the command line.
      {{"-B", "--json", "./StrComp_2.7.0_Benchmark_Any.txt"}, 2,
       "Cannot write file \"./StrComp_2.7.0_Benchmark_Any.txt\". It would replace the results file"},
      {{"-B", "--json", "dangling.json"}, 1,
       "Cannot create file \"dangling.json\". The folder \"missing/folder\" does not exist"},
  };
  ExpectEachEndsBeforeTheRun(Folder, Cases);
}
