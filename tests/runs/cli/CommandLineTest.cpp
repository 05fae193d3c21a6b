// Every option of the table through the real program: its mistakes (status
// 2, the reason naming the argument and a one-line usage hint, nothing run),
// its failures (status 1) and the quick successes. The long runs (-B, -V,
// --deep-validate, --only) are in tests/ui/start/.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

#include "machine/SystemInfoUnit.h"
#include "runs/cli/OptionTable.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RealBenchmarkFile.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct TOutcome {
  int Status;
  std::string Log;  // standard output and standard error
};

// Relative file names in Arguments are resolved in Folder, so whatever a run writes by such a name
// can be found there. The log is read after the wait, when the child can add nothing more to it.
TOutcome RunProgramIn(const fs::path &Folder, const std::vector<std::string> &Arguments,
             TChildProgram::TScreen Screen = TChildProgram::NoScreen) {
  TChildProgram Child(Folder.string(), Arguments, 0, Screen);
  const int Status = Child.Wait();
  return {Status, ReadBytes(Child.LogFile())};
}

// The folder comes from the build as a macro; Name is given without its ".o".
std::string Object(const char *Name) { return std::string(OWN_CANDIDATE_OBJECTS) + "/" + Name + ".o"; }

// Status also chooses how much is checked: 2 adds the usage hint and an empty folder, while 1
// leaves the folder to the test itself.
struct TCase {
  std::vector<std::string> Arguments;
  int Status;
  std::string Message;  // the line after "strcomp-bench: ", or its start
};

// Mistakes of the command line: caught before anything runs, with and
// without a screen alike.
const TCase UsageErrors[] = {
    {{"--json"}, 2, "--json needs a value (--json FILE)"},
    {{"-B", "--json="}, 2, "--json needs a value (--json FILE)"},
    {{"-B", "--json", "/v"}, 2, "--json needs a value (--json FILE)"},
    {{"-C", "--json", "out.json"}, 2, "--json needs -B or --rank"},
    {{"-V", "--json", "out.json"}, 2, "--json needs -B or --rank"},
    {{"-b", "--json", "a.json", "--json=b.json"}, 2, "--json may be given only once"},
    {{"--candidate"}, 2, "--candidate needs a value (--candidate FILE.o[:SYMBOL])"},
    {{"--candidate=a.o", "--candidate", "b.o"}, 2, "--candidate may be given only once"},
    {{"--only"}, 2, "--only needs --candidate"},
    {{"-V", "--jobs", "0"}, 2, "--jobs needs a number of worker processes from 1 to 256, not \"0\""},
    {{"-V", "--jobs=257"}, 2, "--jobs needs a number of worker processes from 1 to 256, not \"257\""},
    {{"-V", "--jobs", "2", "--jobs", "3"}, 2, "--jobs may be given only once"},
    {{"--candidate", "a.o", "--only=yes"}, 2, "--only takes no value"},
    {{"--candidate", "a.o", "--with", "StrComp_Vol_IA32_8"}, 2, "--with needs --only"},
    {{"--candidate", "a.o", "--only", "--with", "StrComp_Vol_IA32_8_a"}, 2,
     "--with StrComp_Vol_IA32_8_a: no such built-in candidate"},
    {{"--deep-validate=1"}, 2, "--deep-validate takes no value"},
    {{"--chart", "r.txt"}, 2, "--chart needs two values (--chart RESULTS OUT)"},
    {{"--chart", "r.txt", "out.gif"}, 2, "\"out.gif\" is no PNG or SVG file name (.png or .svg)"},
    {{"--chart", "r.txt", "out.png", "/V"}, 2, "--chart does not go with -V"},
    {{"--chart", "r.txt", "out.png", "--candidate", "a.o"}, 2, "--chart does not go with --candidate"},
    {{"--block", "2"}, 2, "--block needs --chart"},
    {{"--chart", "r.txt", "out.png", "--block", "0"}, 2, "--block needs a number from 1 on, not \"0\""},
    {{"--axis", "log"}, 2, "--axis needs --chart"},
    {{"--chart", "r.txt", "out.png", "--axis=linear2"}, 2, "--axis is linear, log or relative, not \"linear2\""},
    {{"--help=all"}, 2, "--help takes no value"},
    {{"--version=1"}, 2, "--version takes no value"},
    {{"--rank=1"}, 2, "--rank takes no value"},
    {{"--rank", "--rank-seconds", "0"}, 2, "--rank-seconds needs a number of seconds from 1 to 3600, not \"0\""},
    {{"--rank", "--rank-seconds=90s"}, 2, "--rank-seconds needs a number of seconds from 1 to 3600, not \"90s\""},
    {{"-V", "--rank", "--json", "out.json"}, 2, "--json exports -B or --rank, and -V without -B runs neither"},
    {{"--profile-budget", "5"}, 2, "--profile-budget needs --profile"},
    {{"--profile", "--profile-budget", "0"}, 2, "--profile-budget needs a number from 1 on, not \"0\""},
    {{"--all-copies"}, 2, "--all-copies needs --profile"},
    {{"--profile", "--profile-of", "StrComp_Vol_IA32_9"}, 2, "--profile-of StrComp_Vol_IA32_9: no such built-in candidate"},
    {{"--profile", "-B"}, 2, "--profile does not go with -B"},
    {{"--profile", "--rank", "--with-strcmp"}, 2, "--profile does not go with --rank"},
    {{"--profile", "now"}, 2, "unknown argument \"now\"; --profile takes no other argument"},
    {{"--import"}, 2, "--import needs a value (--import FILE|FOLDER)"},
    {{"--store", "s.sqlite"}, 2, "--store needs --import or --standings or -B or -V or --rank or --deep-validate"},
    {{"--target", "Dothan"}, 2, "--target needs --standings"},
    {{"--format", "json", "out.json"}, 2, "--format needs --standings"},
    {{"--standings", "--format", "xml", "out.xml"}, 2, "--format is text, json or html, not \"xml\""},
    {{"--standings", "-B"}, 2, "--standings does not go with -B"},
    {{"--import", "r.txt", "--rank"}, 2, "--import does not go with --rank"},
    {{"--standings", "extra"}, 2, "--standings does not take the argument \"extra\""},
    {{"--replay", "P1"}, 2, "--replay needs --candidate"},
};

// Without a screen an argument that would do nothing is refused.
const TCase IdleWithoutScreen[] = {
    {{"--deep-validat"}, 2, "unknown argument \"--deep-validat\" (did you mean --deep-validate?); without a screen it would do nothing"},
    {{"-B", "--jsn", "a.json"}, 2, "unknown argument \"--jsn\" (did you mean --json?)"},
    {{"-h"}, 2, "unknown argument \"-h\" (did you mean --help?)"},
    {{"/X", "file.txt"}, 2, "unknown argument \"/X\"; without a screen it would do nothing"},
    {{"-BV"}, 2, "unknown argument \"-BV\""},
    // Nothing asked for, or only what sets a run up: no window could show.
    {{}, 2, "without a screen there is no window to show and no run was asked for"},
    {{"--jobs", "2"}, 2, "without a screen there is no window to show and no run was asked for"},
    {{"--rank-seconds", "30"}, 2, "without a screen there is no window to show and no run was asked for"},
};

// gtest builds a new fixture for each test, but all the cases inside one test share its folder. A
// file left by one usage error therefore also fails the usage errors after it.
class CommandLineTest : public ::testing::Test {
 protected:
  void ExpectCase(const TCase &Case, TChildProgram::TScreen Screen) {
    const std::string Shown = ::testing::PrintToString(Case.Arguments);
    const TOutcome Outcome = RunProgramIn(Scratch.Path, Case.Arguments, Screen);
    EXPECT_EQ(Outcome.Status, Case.Status) << Shown << "\n" << Outcome.Log;
    // The prefix is part of the search, so Message must be the beginning of the program's line and
    // not just occur somewhere in it.
    EXPECT_NE(Outcome.Log.find("strcomp-bench: " + Case.Message), std::string::npos) << Shown << "\n" << Outcome.Log;
    if (Case.Status == 2) {
      // One hint line right after the reason.
      const size_t Reason = Outcome.Log.find("strcomp-bench: " + Case.Message);
      // The search starts at the reason, so a usage line printed before it does not count. If the
      // reason was not found, the search starts at npos and finds nothing, which fails the next
      // expectation instead of reading out of range.
      const size_t Hint = Outcome.Log.find("\nUsage: strcomp-bench ", Reason);
      EXPECT_NE(Hint, std::string::npos) << Shown << "\n" << Outcome.Log;
      // An expectation does not stop the function, so the closing part of the hint is looked for
      // only when there is a hint to start from.
      if (Hint != std::string::npos) {
        EXPECT_NE(Outcome.Log.find("(strcomp-bench --help lists every option)\n", Hint), std::string::npos) << Outcome.Log;
      }
      // Nothing ran: no results file, no export, no picture.
      EXPECT_TRUE(fs::is_empty(Scratch.Path)) << Shown;
    }
  }
  // The child's log has to lie outside this folder, or the checks for an empty folder would fail
  // on the log alone.
  TProgramFolder Scratch{"strcomp_command_line"};
};

}  // namespace

TEST_F(CommandLineTest, MistakesEndWithStatusTwoTheirReasonAndAHint) {
  // The offscreen pair after this loop is picked by position, counted from 0: row 3 is -C with
  // --json, row 17 the chart named out.gif. A row inserted above them changes which cases run with
  // a screen, so put new rows further down or adjust the numbers.
  for (const TCase &Case : UsageErrors) ExpectCase(Case, TChildProgram::NoScreen);
  // With a screen too: a mistaken option never opens the window.
  for (const TCase &Case : {UsageErrors[3], UsageErrors[17]}) ExpectCase(Case, TChildProgram::Offscreen);
}

TEST_F(CommandLineTest, WithoutAScreenAnArgumentThatDoesNothingEndsWithStatusTwo) {
  // These rows have status 2 as well, so the hint and the empty folder are checked for them too,
  // even for the row with no arguments at all.
  for (const TCase &Case : IdleWithoutScreen) ExpectCase(Case, TChildProgram::NoScreen);
}

TEST_F(CommandLineTest, WithAScreenUnknownArgumentsDoNothingAndTheWindowStaysOpen) {
  // The same kinds of argument that IdleWithoutScreen expects to be refused; the screen is what
  // makes the difference.
  TChildProgram Child(Scratch.Path.string(), {"/X", "--deep-validat", "-h"}, 0, TChildProgram::Offscreen);
  // A refused argument would end the program well within this time. With the window open the
  // program does not end by itself, so the test looks once and then stops it instead of waiting
  // for a status.
  std::this_thread::sleep_for(3s);
  EXPECT_TRUE(Child.Running()) << ReadBytes(Child.LogFile());
  // Stopped before the folder is examined, so that the child cannot write a file after the look.
  Child.Stop();
  EXPECT_TRUE(fs::is_empty(Scratch.Path));
}

TEST_F(CommandLineTest, FailuresOfARunEndWithStatusOne) {
  // A folder in the place of the export file: the name exists but cannot be written as a file,
  // unlike "no-such-folder/out.json", whose parent is absent.
  fs::create_directory(Scratch.Path / "a-folder");
  const TCase Failures[] = {
      {{"--candidate", "/nonexistent/mine.o", "--only"}, 1,
       "Cannot load candidate \"/nonexistent/mine.o\": Cannot read file \"/nonexistent/mine.o\". No such file or directory"},
      {{"--candidate", Object("CallsStrlen"), "--only"}, 1, "Cannot load candidate \"" + Object("CallsStrlen") + "\""},
      {{"-B", "--json", "no-such-folder/out.json"}, 1, "Cannot create file \"no-such-folder/out.json\". "},
      {{"-B", "--json", "a-folder"}, 1, "Cannot write file \"a-folder\". Is a directory"},
      {{"--chart", "missing.txt", "out.svg"}, 1, "Cannot open file \"missing.txt\". No such file or directory"},
  };
  for (const TCase &Case : Failures) ExpectCase(Case, TChildProgram::NoScreen);
  // ExpectCase leaves the folder unchecked for status 1. The one entry allowed is a-folder, made
  // above, so neither a results file nor a half-made export or chart may remain.
  EXPECT_EQ(std::distance(fs::directory_iterator(Scratch.Path), fs::directory_iterator()), 1);
}

TEST_F(CommandLineTest, HelpVersionAndChartSucceed) {
  // --help wins over the rest: -B starts no benchmark, and --bogus, which would otherwise be
  // refused without a screen, does not turn the status into 2.
  const TOutcome Help = RunProgramIn(Scratch.Path, {"-B", "--bogus", "--help"});
  EXPECT_EQ(Help.Status, 0) << Help.Log;
  // The expected lines come from the option table itself, so a new option must show up in the help
  // without any change here.
  for (const TOption &Option : OptionTable())
    EXPECT_NE(Help.Log.find("  " + OptionSynopsis(Option)), std::string::npos) << Option.Name;
  for (const char *Section : {"Files written:", "Exit status:", "  2  a usage error"})
    EXPECT_NE(Help.Log.find(Section), std::string::npos) << Section;

  // The version of the executable's own version record, which the results files carry.
  TVersionNumbers Numbers;
  ASSERT_EQ(ReadVersionInfo(STRCOMP_BENCH_EXE, false, Numbers), "2.7.0.0");
  const TOutcome Version = RunProgramIn(Scratch.Path, {"--version"});
  EXPECT_EQ(Version.Status, 0);
  // The whole log is compared, so one extra line on standard output or standard error fails the
  // test.
  EXPECT_EQ(Version.Log, "strcomp-bench 2.7.0\n");

  // The chart needs a results file to read, so a complete one is put into the folder first under
  // the name passed to --chart.
  WriteBytes(Scratch.Path / RealBenchmarkFileName, RealBenchmarkFile());
  const TOutcome Chart = RunProgramIn(Scratch.Path, {"--chart", RealBenchmarkFileName, "chart.svg", "--block=1"});
  EXPECT_EQ(Chart.Status, 0) << Chart.Log;
  EXPECT_TRUE(fs::is_regular_file(Scratch.Path / "chart.svg"));
}

// A new row without a case here fails: every option is driven at least once.
TEST(CommandLineCases, EveryOptionOfTheTableHasACase) {
  // Cases from either table count. Options driven only inside the other tests, such as the
  // successful --chart run, are not gathered here and still need a row.
  std::vector<std::vector<std::string>> All;
  for (const TCase &Case : UsageErrors) All.push_back(Case.Arguments);
  for (const TCase &Case : IdleWithoutScreen) All.push_back(Case.Arguments);
  for (const TOption &Option : OptionTable()) {
    const std::string Name = Option.Name;
    const bool Covered = std::any_of(All.begin(), All.end(), [&](const std::vector<std::string> &Arguments) {
      return std::any_of(Arguments.begin(), Arguments.end(), [&](const std::string &Argument) {
        // A long option is covered by its exact name or by its name and "=": "--json=b.json"
        // covers --json, but "--jsn" does not, nor does "--with-strcmp" cover --with. For a letter
        // option two characters are enough, whatever the first one is and in either case, so "-b"
        // and "/v" cover -B and -V.
        return Argument == Name || Argument.rfind(Name + "=", 0) == 0 ||
               (Option.Kind == TOptionKind::Letter && Argument.size() == 2 &&
                std::toupper(static_cast<unsigned char>(Argument[1])) == Name[1]);
      });
    });
    EXPECT_TRUE(Covered) << Name << " has no case in UsageErrors";
  }
}
