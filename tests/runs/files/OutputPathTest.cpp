/*
 * Checks that an output file is refused when writing it would overwrite an input or a results
 * file, whichever path leads there, and when the folder it needs does not exist. The fixture
 * supplies a scratch current folder, against which the relative names in its tests resolve.
 * RequireOutputSparesInputs is tried with lists of protected files, RequireOutputPlace with
 * folders and dangling links, and JsonExportFileName with parsed command lines, where a refusal
 * arrives as a usage error. The message is checked along with the throw in most places, since it
 * has to name the file at risk.
 */
#include "runs/files/OutputPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runs/cli/JsonOption.h"
#include "runs/cli/ProgramOptions.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder that is the current folder while the test runs, as the
// results files of a run are in the current folder.
class OutputPathTest : public ::testing::Test {
 protected:
  // The refusal's message, or "" when the output may be written.
  static std::string Refusal(const std::string &Output, const std::vector<TProtectedFile> &Protected) {
    // Catches just the refusal type: an exception of another kind, such as a filesystem error from
    // a link that cannot be resolved, escapes and fails the test instead of passing for a refusal.
    try {
      RequireOutputSparesInputs(Output, Protected);
    } catch (const EOutputOverInput &Error) {
      return Error.what();
    }
    return "";
  }
  const TWorkingFolder Scratch{"output_path_test"};
};

// Has the form of a results file name, so it is protected without being listed. The JSON test uses
// it without creating the file, so there the name alone must be enough.
const char *const Benchmark = "StrComp_2.7.0_Benchmark_Dothan.txt";

}  // namespace

TEST(ResultsFileName, KnowsTheFiveKindsOfTheProgram) {
  for (const char *Name : {"StrComp_2.7.0_Benchmark_Dothan.txt", "StrComp_2.7.0_Validation_Blended_SSE2_AMD_F25_M1.txt",
                           "StrComp_2.7.0_DeepValidation_X.txt", "StrComp_2.8.1_Ranking_X.txt",
                           "StrComp_2.7.0_Results_X.txt"})
    EXPECT_TRUE(IsResultsFileName(Name)) << Name;
  // Each name breaks one part of the pattern: an empty last part, a wrong extension, an empty
  // version, an unknown kind or a wrong prefix.
  for (const char *Name : {"StrComp_2.7.0_Benchmark_.txt", "StrComp_2.7.0_Benchmark_X.json", "StrComp__Benchmark_X.txt",
                           "StrComp_2.7.0_Chart_X.txt", "mine_2.7.0_Benchmark_X.txt", "StrComp_2.7.0_Benchmark_X.svg"})
    EXPECT_FALSE(IsResultsFileName(Name)) << Name;
}

TEST_F(OutputPathTest, AnOutputNeverReplacesAnInputOrAResultsFileByAnyName) {
  WriteBytes("input.txt", "input");
  WriteBytes(Benchmark, "benchmark block");
  fs::create_directory("sub");
  // A relative link target is resolved from the link's own folder, so the link inside sub needs
  // "../" to reach the same input.txt.
  fs::create_symlink("input.txt", "link.json");
  fs::create_symlink("../input.txt", "sub/up.json");
  // A hard link has no target path to follow, so these two can be recognised by the identity of
  // the file but not by comparing resolved names.
  fs::create_hard_link("input.txt", "hard.json");
  fs::create_hard_link(Benchmark, "sub/results.json");
  // The target does not exist yet. Writing through the link would create a file under a results
  // file name, so the link has to be judged by where it leads.
  fs::create_symlink("StrComp_2.7.0_Ranking_Dothan.txt", "pending.json");
  fs::create_symlink("sub", "linked-sub");
  // A results file of the folder that leads nowhere stands in no one's way.
  fs::create_symlink("StrComp_2.7.0_Validation_Loop.txt", "StrComp_2.7.0_Validation_Loop.txt");
  const std::vector<TProtectedFile> Input = {{"input.txt", "the input"}};
  // Protected pairs a path with the words the message uses for it, and an empty Refusal means the
  // output is accepted. Cases with an empty Protected list are refused on account of results files
  // alone.
  const struct {
    std::string Output;
    std::vector<TProtectedFile> Protected;
    std::string Refusal;
  } Cases[] = {
      {"input.txt", Input, "Cannot write file \"input.txt\". It would replace the input \"input.txt\""},
      {"./input.txt", Input, "Cannot write file \"./input.txt\". It would replace the input \"input.txt\""},
      {"sub/../input.txt", Input, "It would replace the input \"input.txt\""},
      {"link.json", Input, "Cannot write file \"link.json\". It would replace the input \"input.txt\""},
      {"sub/up.json", Input, "It would replace the input \"input.txt\""},
      {"hard.json", Input, "Cannot write file \"hard.json\". It would replace the input \"input.txt\""},
      {"sub/results.json", {}, "It would replace the results file \"" + std::string(Benchmark) + "\""},
      {std::string("./") + Benchmark, {}, "It would replace the results file"},
      // Not created yet: by the name of a results file, or the same name in
      // the same folder reached another way.
      {"./StrComp_2.7.0_Benchmark_Other.txt", {}, "It would replace the results file"},
      {"pending.json", {}, "It would replace the results file \"StrComp_2.7.0_Ranking_Dothan.txt\""},
      {"linked-sub/new.json", {{"sub/new.json", "the input"}}, "It would replace the input \"sub/new.json\""},
      {"./new.json", {{"new.json", "the input"}}, "It would replace the input \"new.json\""},
      // What may be written.
      {"other.json", Input, ""},
      {"sub/input.txt", Input, ""},
      {"missing/new.json", {{"new.json", "the input"}}, ""},
  };
  for (const auto &Case : Cases) {
    const std::string Got = Refusal(Case.Output, Case.Protected);
    // The empty text needs its own comparison: find("") succeeds at position 0 of every string, so
    // the search below would let a wrong refusal pass.
    if (Case.Refusal.empty()) {
      EXPECT_EQ(Got, "") << Case.Output;
    } else {
      EXPECT_NE(Got.find(Case.Refusal), std::string::npos) << Case.Output << ": " << Got;
    }
  }
  // The check must not open the output for writing: several of the paths above lead to this file,
  // which would then be truncated.
  EXPECT_EQ(ReadBytes("input.txt"), "input");
}

TEST_F(OutputPathTest, TheFolderOfAnOutputMustExistBeforeTheRun) {
  fs::create_directory("folder");
  fs::create_symlink("missing/folder/out.json", "dangling.json");
  fs::create_symlink("elsewhere.json", "dangling-here.json");
  // An output has to be a place for a regular file, so an existing folder and a device are both
  // refused although the folder that holds them exists.
  EXPECT_THROW(RequireOutputPlace("folder"), std::runtime_error);
  EXPECT_THROW(RequireOutputPlace("/dev/null"), std::runtime_error);
  try {
    RequireOutputPlace("dangling.json");
    ADD_FAILURE() << "a dangling link into a missing folder passed";
  } catch (const std::runtime_error &Error) {
    // The message keeps the name the user gave but reports the folder of the link's target, as
    // that is the one that has to be created.
    EXPECT_STREQ(Error.what(),
                 "Cannot create file \"dangling.json\". The folder \"missing/folder\" does not exist");
  }
  // The link dangles too, but its target belongs in the scratch folder itself, so the file can be
  // created through it.
  EXPECT_NO_THROW(RequireOutputPlace("dangling-here.json"));
  EXPECT_NO_THROW(RequireOutputPlace("folder/new.json"));
}

TEST_F(OutputPathTest, JsonRefusesTheResultsFilesTheCandidateAndItsOwnLinks) {
  WriteBytes("mine.o", "object");
  fs::create_symlink("mine.o", "mine.json");
  // The last case adds a colon and a name to the candidate; the part before the colon is the file
  // that the output is compared with. It also covers the "--json=" spelling.
  const struct {
    std::vector<std::string> Arguments;
    std::string Refusal;
  } Cases[] = {
      {{"-B", "--json", std::string("./") + Benchmark}, "would replace the results file"},
      {{"-B", "--json", "run.json"}, ""},
      {{"-B", "--candidate", "mine.o", "--json", "mine.json"}, "would replace the candidate's object file \"mine.o\""},
      {{"-B", "--candidate", "mine.o:StrComp_Mine", "--json=./mine.o"}, "the candidate's object file \"mine.o\""},
  };
  for (const auto &Case : Cases) {
    const std::string Shown = ::testing::PrintToString(Case.Arguments);
    try {
      JsonExportFileName(ParseProgramOptions(Case.Arguments), {"named-results.txt"});
      // Reached when nothing was thrown, so the case must be one without a refusal. The catch
      // repeats the test the other way round, because an empty Refusal would be found in an
      // unexpected error as well.
      EXPECT_EQ(Case.Refusal, "") << Shown;
    } catch (const EUsageError &Error) {
      EXPECT_NE(Case.Refusal, "") << Shown << ": " << Error.what();
      EXPECT_NE(std::string(Error.what()).find(Case.Refusal), std::string::npos) << Shown << ": " << Error.what();
    }
  }
  // A results file named by the run, not yet created.
  EXPECT_THROW(JsonExportFileName(ParseProgramOptions({"-B", "--json", "./named-results.txt"}), {"named-results.txt"}),
               EUsageError);
}
