/*
 * Carries out the standings commands: it refuses bad combinations, imports files into a store,
 * then computes and writes the standings from that store. Run holds this order and reports failure
 * by exceptions, which RunStandingsProgram turns into the exit status. StoreRunBlock stands apart
 * and serves other commands that have just written a results block. The store is opened separately
 * for writing and for reading.
 */
#include "runs/cli/StandingsRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runs/cli/CommandLine.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/files/FileUpdate.h"
#include "runs/standings/import/ImportResults.h"
#include "runs/standings/output/StandingsOutput.h"
#include "runs/standings/rules/StandingsRules.h"

namespace {

// Runs before any store is opened, so a usage error changes nothing. The chain names just the
// first conflict: with both -B and --rank given, the message speaks of -B.
void RefuseOtherCommands(const TProgramOptions &Options) {
  const char *Other = Options.Batch.BenchmarkAll   ? "-B"
                      : Options.Batch.ValidateAll  ? "-V"
                      : Options.Batch.DeleteResults ? "-C"
                      : Options.Rank               ? "--rank"
                      : Options.DeepValidate       ? "--deep-validate"
                      : !Options.Candidate.Candidate.empty() ? "--candidate"
                                                   : nullptr;
  // When --import and --standings are both given, the message names --import.
  const char *Own = Options.Standings.Import.empty() ? "--standings" : "--import";
  if (Other != nullptr) throw EUsageError(std::string(Own) + " does not go with " + Other, Own);
  // With --import the extra arguments are files already; only a plain --standings can have strays.
  if (Options.Standings.Import.empty() && !Options.Unknown.empty())
    throw EUsageError("--standings does not take the argument \"" + Options.Unknown.front() + "\"", "--standings");
  const std::string &Format = Options.Standings.Format;
  if (Format != "text" && Format != "json" && Format != "html")
    throw EUsageError("--format is text, json or html, not \"" + Format + "\"", "--format");
}

std::string StoreUrlOf(const TProgramOptions &Options) {
  return Options.Standings.Store.empty() ? DefaultStoreUrl() : Options.Standings.Store;
}

void WriteOutput(const std::string &FileName, const std::string &Text) {
  if (FileName.empty() || FileName == "-" || FileName == "/dev/stdout") {
    // The flush belongs to the check: a full disk may show only when the buffer is written out,
    // and that must count as a failure here.
    if (std::fwrite(Text.data(), 1, Text.size(), stdout) != Text.size() || std::fflush(stdout) != 0)
      throw std::runtime_error(std::string("cannot write to standard output: ") + std::strerror(errno));
    return;
  }
  ReplaceFileContent(FileName, Text);
}

// Import comes before the display, so the standings printed include the files just stored.
void Run(const TProgramOptions &Options) {
  RefuseOtherCommands(Options);
  const TStandingsOptions &S = Options.Standings;
  const std::string Url = StoreUrlOf(Options);
  bool AnyRefused = false;
  if (!S.Import.empty()) {
    // The store lives only in this block, so the writing access is released before the store is
    // opened again for reading.
    const std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(Url, TStoreAccess::Write);
    // Called for a refused file. It reports the reason and sets a flag instead of throwing, so the
    // remaining files still get their turn.
    const TImportSummary Summary = ImportResults(*Store, S.Import, [&](const EResultsFileRefused &Why) {
      std::fprintf(stderr, "strcomp-bench: refused %s; nothing of it was stored\n", Why.what());
      std::fflush(stderr);
      AnyRefused = true;
    });
    std::printf("Imported into %s: %s\n", Store->Name().c_str(), ImportSummaryText(Summary).c_str());
    std::fflush(stdout);
  }
  if (S.Show) {
    const std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(Url, TStoreAccess::Read);
    const TStandings Standings = ComputeStandings(Store->LoadBlocks(S.Target));
    // Only a target asked for by name is an error when nothing is found; without one, empty
    // standings are written as they are.
    if (!S.Target.empty() && Standings.Targets.empty() && Standings.Profiles.empty())
      throw std::runtime_error("standings store \"" + Store->Name() + "\" holds no run of the target \"" + S.Target +
                               "\"");
    const std::string Text = S.Format == "json"   ? StandingsJson(Standings)
                             : S.Format == "html" ? StandingsHtml(Standings, Store->Name())
                                                  : StandingsText(Standings);
    WriteOutput(S.OutputFile, Text);
  }
  // Held back until the end so that one refused file does not suppress the standings, yet the
  // command still fails.
  if (AnyRefused) throw std::runtime_error("some files were refused (see above); the others are stored");
}

}  // namespace

bool WantsStandingsProgram(const TProgramOptions &Options) { return Options.Standings.Given(); }

int RunStandingsProgram(const TProgramOptions &Options) { return CommandExitStatus([&] { Run(Options); }); }

void StoreRunBlock(const TProgramOptions &Options, const std::string &FileName) {
  // Unlike StoreUrlOf, this does not fall back to the default store: a run is stored only when
  // --store names one.
  if (Options.Standings.Store.empty()) return;
  const TFileImport Counts = StoreLastBlock(Options.Standings.Store, FileName);
  // A block the store already holds is reported, not treated as an error.
  std::fprintf(stderr, "strcomp-bench: the block %s the standings store\n",
               Counts.Stored ? "is stored in" : "was already in");
}
