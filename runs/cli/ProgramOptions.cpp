/*
 * Flattens a parsed command line into one plain value that the rest of the program can read
 * without the parser. ParseProgramOptions parses the arguments and passes the line to
 * ProgramOptionsOf, which fills the fields and leaves the standings group to StandingsOptionsOf.
 * Numbers and names are converted here without checks of their own, so the line must already have
 * passed the parser's. Arguments outside the option table end up either as further import files or
 * in Unknown, not in both.
 */
#include "runs/cli/ProgramOptions.h"

#include <algorithm>

#include "runs/cli/CommandLine.h"
#include "runs/cli/DeepValidationRun.h"
#include "runs/cli/RankOption.h"

namespace {

void StandingsOptionsOf(const TCommandLine &Line, TStandingsOptions &Standings) {
  Standings.Import = Line.Values("--import");
  // "--import results/*.txt": the shell's further names are files too.
  if (!Standings.Import.empty())
    Standings.Import.insert(Standings.Import.end(), Line.Unknown().begin(), Line.Unknown().end());
  Standings.Store = Line.Value("--store");
  Standings.Show = Line.Has("--standings");
  Standings.Target = Line.Value("--target");
  const std::vector<std::string> &Format = Line.Values("--format");
  // RESULT format and file are taken as a pair; without both, the defaults of TStandingsOptions
  // stay.
  if (Format.size() == 2) {
    Standings.Format = Format[0];
    Standings.OutputFile = Format[1];
  }
}

}  // namespace

TProgramOptions ProgramOptionsOf(const TCommandLine &Line) {
  TProgramOptions Options;
  Options.Given = !Line.Empty();
  Options.Help = Line.Has("--help");
  Options.Version = Line.Has("--version");

  Options.Chart = Line.Has("--chart");
  const std::vector<std::string> &Files = Line.Values("--chart");
  if (Files.size() == 2) {
    Options.Drawing.Results = Files[0];
    Options.Drawing.Picture = Files[1];
  }
  // The Has test matters: std::stoi throws on the empty text of an absent option, and Block must
  // then keep its 0.
  if (Line.Has("--block")) Options.Drawing.Block = std::stoi(Line.Value("--block"));
  // The result is dereferenced unchecked, which relies on the parser having refused unknown axis
  // names.
  if (Line.Has("--axis")) Options.Drawing.Axis = *ChartAxisNamed(Line.Value("--axis"));

  Options.Batch.DeleteResults = Line.Has("-C");
  Options.Batch.BenchmarkAll = Line.Has("-B");
  Options.Batch.ValidateAll = Line.Has("-V");
  Options.DeepValidate = Line.Has(DeepValidateOption);
  Options.Rank = Line.Has(RankOption);
  if (Line.Has(RankSecondsOption)) Options.RankSeconds = std::stoi(Line.Value(RankSecondsOption));
  Options.JsonFile = Line.Value("--json");
  Options.RankWithStrcmp = Line.Has("--with-strcmp");
  Options.Profile.Asked = Line.Has("--profile");
  if (Line.Has("--profile-budget")) Options.Profile.BudgetSeconds = std::stoi(Line.Value("--profile-budget"));
  Options.Profile.AllCopies = Line.Has("--all-copies");
  // Repeats are dropped and the first order is kept: A, B, A gives A, B.
  for (const std::string &Name : Line.Values("--profile-of"))
    if (std::find(Options.Profile.Candidates.begin(), Options.Profile.Candidates.end(), Name) ==
        Options.Profile.Candidates.end())
      Options.Profile.Candidates.push_back(Name);

  Options.Candidate.Candidate = Line.Value("--candidate");
  Options.Candidate.Only = Line.Has("--only");
  // A candidate named twice runs once.
  for (const std::string &Name : Line.Values("--with"))
    if (std::find(Options.Candidate.With.begin(), Options.Candidate.With.end(), Name) == Options.Candidate.With.end())
      Options.Candidate.With.push_back(Name);

  Options.Replay = Line.Value("--replay");
  Options.Jobs = Line.Has("--jobs") ? static_cast<unsigned>(std::stoul(Line.Value("--jobs"))) : 0;
  Options.Unknown = Line.Unknown();
  StandingsOptionsOf(Line, Options.Standings);
  // With --import the leftover arguments have already joined the file list, so they must not count
  // as unknown too. This has to follow the assignment of Unknown above.
  if (!Options.Standings.Import.empty()) Options.Unknown.clear();
  return Options;
}

TProgramOptions ParseProgramOptions(const std::vector<std::string> &Arguments) {
  return ProgramOptionsOf(ParseCommandLine(Arguments));
}

// Counting from 1 skips the program name, and an Argc of 0 or 1 gives an empty list.
std::vector<std::string> ArgumentsAfterProgramName(int Argc, const char *const *Argv) {
  std::vector<std::string> Arguments;
  for (int I = 1; I < Argc; ++I) Arguments.emplace_back(Argv[I]);
  return Arguments;
}
