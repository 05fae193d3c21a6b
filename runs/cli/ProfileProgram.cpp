/*
 * Carries out --profile from the checks to the summary, all inside one function handed to
 * CommandExitStatus, whose result is the exit status. Conflicting options and the output files are
 * checked before the measurement, which can take minutes. The block then goes into its results
 * file before it is stored, summarized or exported, so a failure in those later steps leaves the
 * file in place.
 */
#include "runs/cli/ProfileProgram.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/SystemInfoUnit.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "platform/Terminal.h"
#include "runs/cli/CommandLine.h"
#include "runs/cli/JsonOption.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/cli/StandingsRun.h"
#include "runs/commands/ProfileCommand.h"
#include "runs/commands/RunAll.h"
#include "runs/export/ProfileJson.h"
#include "runs/files/ProfileBlock.h"
#include "runs/files/ResultsFile.h"
#include "runs/files/ResultsFileNames.h"

namespace {

// The other commands would not run: a profile goes alone.
void RefuseOtherCommands(const TProgramOptions &Options) {
  // The order decides which name the error gives when several are present: with -V and --rank both
  // given, it names -V.
  const std::pair<bool, const char *> Others[] = {
      {Options.Batch.BenchmarkAll, "-B"},   {Options.Batch.ValidateAll, "-V"},
      {Options.Batch.DeleteResults, "-C"},  {Options.DeepValidate, "--deep-validate"},
      {Options.Rank, "--rank"},             {!Options.Candidate.Candidate.empty(), "--candidate"},
      {Options.Chart, "--chart"}};
  for (const auto &[Given, Name] : Others)
    if (Given) throw EUsageError(std::string("--profile does not go with ") + Name, "--profile");
  RefuseUnknownArguments(Options.Unknown, "--profile takes no other argument");
}

// The name depends on the program version and on the CPU globals as they stand at the call, so
// profiles from different targets get separate files.
std::string ProfileFileName() {
  const int Target = static_cast<int>(CPUTarget);
  return ProfileFileNameFor(ProgramVersion(), TargetTagFor(Target, CPUTargetNames[Target],
                                                           CPUVendorNames[static_cast<int>(CPU.Vendor)], CPU.Family,
                                                           CPU.Model));
}

}  // namespace

int RunProfileProgram(const TProgramOptions &Options) {
  return CommandExitStatus([&] {
    RefuseOtherCommands(Options);
    const std::string FileName = ProfileFileName();
    const std::string JsonFileName = JsonExportFileName(Options, {FileName});
    if (!JsonFileName.empty()) CheckJsonExportFolder(JsonFileName);
    RequireResultsFileWithinLimit(FileName);
    const std::vector<TCandidateEntry> Entries = ProfileEntryList(Options.Profile.Candidates, true);
    // Zero can stand for "not given" because the option's own check refuses any value below 1.
    const double Budget = Options.Profile.BudgetSeconds > 0 ? Options.Profile.BudgetSeconds : DefaultProfileBudget;
    const TProfileSettings Settings = ProfileSettingsFor(Budget, Options.Profile.AllCopies, Entries);
    TProfileProgress Progress;
    // Progress stays empty when standard error is redirected, which keeps these lines out of a
    // log.
    if (StandardErrorIsTerminal())
      Progress = [](int Round, double Seconds, double Of) {
        std::fprintf(stderr, "%s\n", ProfileProgressLine(Round, Seconds, Of).c_str());
        std::fflush(stderr);
      };
    // Declared outside the try block because the summary and the JSON export need it afterwards.
    TProfileResult Result;
    try {
      Result = ProfileIntoFile(FileName, Entries, Settings, Progress);
    } catch (const EResultsFileError &Error) {
      // What was measured is not lost: the block goes to standard error.
      for (const std::string &Line : Error.Block) std::fprintf(stderr, "%s\n", Line.c_str());
      // Passes the same error on, so storing, summary and JSON export are all skipped.
      throw;
    }
    // Takes the file's name, so it has to come after the block was written there.
    StoreRunBlock(Options, FileName);
    for (const std::string &Line : ProfileSummaryLines(Result)) std::printf("%s\n", Line.c_str());
    std::printf("The profile is in %s.\n", FileName.c_str());
    if (!JsonFileName.empty()) WriteProfileJson(JsonFileName, Result);
    // The block is in its file; the summary may not have reached the user.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
      throw std::runtime_error(std::string("cannot write to standard output: ") + std::strerror(errno));
  });
}
