#include "runs/cli/ProgramOptions.h"

#include <algorithm>

#include "runs/cli/CommandLine.h"
#include "runs/cli/DeepValidationRun.h"
#include "runs/cli/RankOption.h"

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
  if (Line.Has("--block")) Options.Drawing.Block = std::stoi(Line.Value("--block"));
  if (Line.Has("--axis")) Options.Drawing.Axis = *ChartAxisNamed(Line.Value("--axis"));

  Options.Batch.DeleteResults = Line.Has("-C");
  Options.Batch.BenchmarkAll = Line.Has("-B");
  Options.Batch.ValidateAll = Line.Has("-V");
  Options.DeepValidate = Line.Has(DeepValidateOption);
  Options.Rank = Line.Has(RankOption);
  Options.JsonFile = Line.Value("--json");

  Options.Candidate.Candidate = Line.Value("--candidate");
  Options.Candidate.Only = Line.Has("--only");
  // A candidate named twice runs once.
  for (const std::string &Name : Line.Values("--with"))
    if (std::find(Options.Candidate.With.begin(), Options.Candidate.With.end(), Name) == Options.Candidate.With.end())
      Options.Candidate.With.push_back(Name);

  Options.Replay = Line.Value("--replay");
  Options.Jobs = Line.Has("--jobs") ? static_cast<unsigned>(std::stoul(Line.Value("--jobs"))) : 0;
  Options.Unknown = Line.Unknown();
  return Options;
}

TProgramOptions ParseProgramOptions(const std::vector<std::string> &Arguments) {
  return ProgramOptionsOf(ParseCommandLine(Arguments));
}

std::vector<std::string> ArgumentsAfterProgramName(int Argc, const char *const *Argv) {
  std::vector<std::string> Arguments;
  for (int I = 1; I < Argc; ++I) Arguments.emplace_back(Argv[I]);
  return Arguments;
}
