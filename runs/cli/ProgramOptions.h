#pragma once
// What one command line asks for, as one typed value: made once from the
// parsed line (runs/cli/CommandLine.h) and handed to every module that acts
// on an option, so none of them reads the arguments again.
//
//   const TProgramOptions Options = ParseProgramOptions(Arguments);  // EUsageError for a mistake
//   if (Options.Batch.BenchmarkAll) ...;
//   const std::string File = JsonExportFileName(Options, {results files});
//
// The option table (runs/cli/OptionTable.cpp) stays the one description of
// the options for the parser, --help, the man page and the completion; a new
// row gets its field here and its line in ProgramOptionsOf.

#include <string>
#include <vector>

#include "harness/analysis/ChartModel.h"
#include "runs/cli/CandidateSwitches.h"
#include "runs/standings/StandingsOptions.h"

class TCommandLine;

// The classic switches of an unattended run ("-" or "/" and exactly the
// letter, either case).
struct TBatchSwitches {
  bool DeleteResults = false;  // C
  bool BenchmarkAll = false;   // B
  bool ValidateAll = false;    // V
};

// --chart RESULTS OUT [--block N] [--axis linear|log|relative].
struct TChartOptions {
  std::string Results;
  std::string Picture;
  int Block = 0;  // 0: the last block
  TChartAxis Axis = TChartAxis::Linear;
};

// --profile [--profile-budget SECONDS] [--all-copies] [--profile-of CANDIDATE ...].
struct TProfileOptions {
  bool Asked = false;
  double BudgetSeconds = 0;  // 0: the default
  bool AllCopies = false;
  std::vector<std::string> Candidates;  // none: all sixteen
};

struct TProgramOptions {
  // Any argument at all, an unknown one too: the window then starts the
  // unattended run (which may find nothing to do).
  bool Given = false;
  bool Help = false;     // --help
  bool Version = false;  // --version
  bool Chart = false;    // --chart, with Drawing
  TChartOptions Drawing;
  TBatchSwitches Batch;          // -C, -B, -V
  bool DeepValidate = false;     // --deep-validate
  bool Rank = false;             // --rank
  bool RankWithStrcmp = false;   // --with-strcmp
  TProfileOptions Profile;       // --profile and its options
  int RankSeconds = 0;           // --rank-seconds S; 0 without
  std::string JsonFile;          // --json FILE; "" without
  TCandidateSwitches Candidate;  // --candidate, --only, --with
  unsigned Jobs = 0;             // --jobs N; 0 without
  TStandingsOptions Standings;   // --import, --store, --standings, --target, --format
  std::string Replay;            // --replay COUNTEREXAMPLE; "" without
  // The arguments that are none of the table's, in order.
  std::vector<std::string> Unknown;
};

// The options of a line the parser has accepted (its checks have run: the
// values here need none).
TProgramOptions ProgramOptionsOf(const TCommandLine &Line);

// ParseCommandLine over the program's table, then ProgramOptionsOf; raises
// the parser's EUsageError for a mistake.
TProgramOptions ParseProgramOptions(const std::vector<std::string> &Arguments);

// The arguments after the program name.
std::vector<std::string> ArgumentsAfterProgramName(int Argc, const char *const *Argv);
