// The program's answer to a mistaken --json: a message and an exit status
// before any window and before any run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/ChildProgram.h"
#include "tests/support/CommandOutput.h"

namespace fs = std::filesystem;

TEST(JsonOptionEndToEnd, MistakesEndTheProgramAtOnceWithTheirMessage) {
  const TProgramFolder Scratch("strcomp_json_option");
  const fs::path &Folder = Scratch.Path;
  fs::create_directory(Folder / "a-folder");
  const struct {
    std::vector<std::string> Arguments;
    int Status;
    std::string Message;
  } Cases[] = {
      {{"-B", "--json"}, 2, "--json needs a value (--json FILE)"},
      {{"--json", "-B", "out.json"}, 2, "--json needs a value (--json FILE)"},
      {{"-B", "--json", "a.json", "--json", "b.json"}, 2, "--json may be given only once"},
      {{"-V", "--json", "out.json"}, 2, "--json needs -B"},
      {{"-B", "--json", "no-such-folder/out.json"}, 1, "Cannot create file \"no-such-folder/out.json\". "},
      {{"-B", "--json", "a-folder"}, 1, "Cannot write file \"a-folder\". Is a directory"},
      {{"-B", "--json", "/dev/full"}, 1, "Cannot write file \"/dev/full\". Not a regular file"},
  };
  for (const auto &Case : Cases) {
    const std::string Shown = ::testing::PrintToString(Case.Arguments);
    TChildProgram Child(Folder.string(), Case.Arguments, 0, TChildProgram::NoScreen);
    EXPECT_EQ(Child.Wait(), Case.Status) << Shown;
    std::ifstream In(Child.LogFile());
    const std::string Log(std::istreambuf_iterator<char>(In), {});
    EXPECT_NE(Log.find("strcomp-bench: " + Case.Message), std::string::npos) << Shown << ": " << Log;
    // Nothing ran: no results file, no export.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1) << Shown;
  }
}

TEST(JsonOptionEndToEnd, HelpListsTheOption) {
  const std::string Output = CommandOutput(std::string(STRCOMP_BENCH_EXE) + " --help");
  EXPECT_NE(Output.find("--json FILE"), std::string::npos) << Output;
}

TEST(JsonOptionEndToEnd, AnExportThatWouldReplaceAResultsFileOrLeadsNowhereEndsBeforeTheRun) {
  const TProgramFolder Scratch("strcomp_json_over_input");
  const fs::path &Folder = Scratch.Path;
  fs::create_symlink("missing/folder/run.json", Folder / "dangling.json");
  const struct {
    std::vector<std::string> Arguments;
    int Status;
    std::string Message;
  } Cases[] = {
      // Not created yet, and named with "./": a mistake of the command line.
      {{"-B", "--json", "./StrComp_2.7.0_Benchmark_Any.txt"}, 2,
       "Cannot write file \"./StrComp_2.7.0_Benchmark_Any.txt\". It would replace the results file"},
      {{"-B", "--json", "dangling.json"}, 1,
       "Cannot create file \"dangling.json\". The folder \"missing/folder\" does not exist"},
  };
  for (const auto &Case : Cases) {
    const std::string Shown = ::testing::PrintToString(Case.Arguments);
    TChildProgram Child(Folder.string(), Case.Arguments, 0, TChildProgram::NoScreen);
    EXPECT_EQ(Child.Wait(), Case.Status) << Shown;
    std::ifstream In(Child.LogFile());
    const std::string Log(std::istreambuf_iterator<char>(In), {});
    EXPECT_NE(Log.find("strcomp-bench: " + Case.Message), std::string::npos) << Shown << ": " << Log;
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1) << Shown;
  }
}
