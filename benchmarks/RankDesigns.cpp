// The ranking run with its settings on the command line, for trying designs
// against each other: several instances started together on pinned CPUs
// (benchmarks/rank_goal.py) show how far their figures and orders agree.
//
//   bench_rank [--budget S] [--min-rounds N] [--target P] [--low Q] [--high Q]
//              [--repeats R] [--slices S] [--retakes N] [--warm-up 0|1]
//              [--clock-scaled 0|1] [--local-clock 0|1] [--adaptive 0|1] [--resting-every N] [--spread-parts 0|1] [--stack-offset -1|0..65535]
//              [--check-every N] [--block-rounds N] [--prediction F] [--densest S] [--level-width W]
//              [--rounds-per-record N] [--reference none|return|chain|ENTRY]
//              [--layout fixed|random] [--lines FILE] [--json FILE] [--samples FILE]
//
// Prints the rounds and seconds it took to standard error; --lines writes
// the ranking lines, --json the export of its rounds, --samples every
// sample as taken (for estimators tried afterwards on the same samples):
//   frequency F nominal HZ
//   entry I NAME              (the ranked entries, in list order)
//   part P WORKLOAD UNITS     (figure units per second of the part)
//   clock SECONDS ...         (the clock chain's samples)
//   s ENTRY PART ROUND AT COUNTS REFERENCE-COUNTS CLOCK-AT

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "candidates/list/ListedEntries.h"
#include "harness/rank/RankingRun.h"
#include "platform/AddressLayout.h"
#include "platform/PerformanceCounter.h"
#include "runs/export/BenchmarkJson.h"
#include "runs/files/RankingBlock.h"

int main(int Argc, char **Argv) {
  // --layout fixed: started again without address randomisation (platform/AddressLayout.h).
  bool FixedLayout = false;
  for (int I = 1; I + 1 < Argc; I += 2)
    if (std::strcmp(Argv[I], "--layout") == 0) FixedLayout = std::strcmp(Argv[I + 1], "fixed") == 0;
  if (FixedLayout) ReenterWithoutAddressRandomization(Argv);
  TRankSettings Settings;
  std::string LinesFile, JsonFile, SamplesFile;
  for (int I = 1; I + 1 < Argc; I += 2) {
    const std::string Name = Argv[I];
    const char *Value = Argv[I + 1];
    if (Name == "--layout") continue;
    else if (Name == "--budget") Settings.BudgetSeconds = std::atof(Value);
    else if (Name == "--min-rounds") Settings.MinRounds = std::atoi(Value);
    else if (Name == "--target") Settings.TargetPercent = std::atof(Value);
    else if (Name == "--low") Settings.Estimator.Low = std::atof(Value);
    else if (Name == "--high") Settings.Estimator.High = std::atof(Value);
    else if (Name == "--repeats") Settings.Cut.Repeats = std::atoi(Value);
    else if (Name == "--slices") Settings.Cut.Slices = std::atoi(Value);
    else if (Name == "--retakes") Settings.MaxRetakes = std::atoi(Value);
    else if (Name == "--warm-up") Settings.WarmUp = std::atoi(Value) != 0;
    else if (Name == "--clock-scaled") Settings.ClockScaled = std::atoi(Value) != 0;
    else if (Name == "--rounds-per-record") Settings.RoundsPerRecord = std::atoi(Value);
    else if (Name == "--local-clock") Settings.LocalClock = std::atoi(Value) != 0;
    else if (Name == "--adaptive") Settings.Adaptive = std::atoi(Value) != 0;
    else if (Name == "--resting-every") Settings.RestingEvery = std::atoi(Value);
    else if (Name == "--stack-offset") Settings.StackOffset = std::atoi(Value);
    else if (Name == "--spread-parts") Settings.SpreadParts = std::atoi(Value) != 0;
    else if (Name == "--check-every") Settings.CheckEvery = std::atoi(Value);
    else if (Name == "--block-rounds") Settings.Estimator.BlockRounds = std::atoi(Value);
    else if (Name == "--level-width") Settings.Estimator.LevelWidth = std::atof(Value);
    else if (Name == "--densest") Settings.Estimator.Densest = std::atof(Value);
    else if (Name == "--prediction") Settings.Estimator.PredictionFactor = std::atof(Value);
    else if (Name == "--lines") LinesFile = Value;
    else if (Name == "--json") JsonFile = Value;
    else if (Name == "--samples") SamplesFile = Value;
    else if (Name == "--reference") {
      const std::string Kind = Value;
      if (Kind == "none") Settings.Reference = ERankReference::None;
      else if (Kind == "return") Settings.Reference = ERankReference::ReturnAtOnce;
      else if (Kind == "chain") Settings.Reference = ERankReference::Chain;
      else {
        Settings.Reference = ERankReference::Candidate;
        for (const int E : EveryListedEntry())
          if (ListedEntry(E).Name == Kind) Settings.ReferenceRoutine = ListedEntry(E).Routine;
        if (Settings.ReferenceRoutine == nullptr) {
          std::fprintf(stderr, "bench_rank: no entry %s\n", Value);
          return 1;
        }
      }
    }
    else {
      std::fprintf(stderr, "bench_rank: unknown option %s\n", Name.c_str());
      return 1;
    }
  }
  Settings.KeepSamples = !SamplesFile.empty();
  const TRankingResult Result = RankEveryEntry(Settings, [](int Round, double Seconds, double Widest, const std::string &Entry) {
    std::fprintf(stderr, "round %d %.1f s widest %.2f %s\n", Round, Seconds, Widest, Entry.c_str());
  });
  long EntryRounds = 0;
  for (const TRankedEntry &Entry : Result.Entries) EntryRounds += Entry.Rounds;
  std::fprintf(stderr,
               "%d rounds in %.1f s (%s); %ld entry rounds; %ld samples, %ld preempted; clock %.1f MHz (nominal %.1f MHz)\n",
               Result.Rounds, Result.Seconds, Result.Settled ? "settled" : "budget", EntryRounds, Result.Samples,
               Result.Preempted, Result.RunClockHz / 1e6, Result.NominalClockHz / 1e6);
  if (!LinesFile.empty()) {
    std::ofstream Out(LinesFile);
    for (const std::string &Line : RankingLines(Result.Entries)) Out << Line << '\n';
  }
  if (!JsonFile.empty()) WriteBenchmarkJson(JsonFile, Result.Record);
  if (!SamplesFile.empty()) {
    std::ofstream Out(SamplesFile);
    std::int64_t Frequency = 0;
    QueryPerformanceFrequency(Frequency);
    Out.precision(10);
    Out << "frequency " << Frequency << " nominal " << Result.NominalClockHz << '\n';
    std::vector<std::string> Names(Result.Entries.size());
    for (const TRankedEntry &Entry : Result.Entries) Names[Entry.Index] = Entry.Name;
    for (std::size_t I = 0; I < Names.size(); ++I) Out << "entry " << I << ' ' << Names[I] << '\n';
    const TRankStrings Strings;
    const std::vector<TRankPartShape> Parts = RankParts(Strings, Settings.Cut);
    for (std::size_t P = 0; P < Parts.size(); ++P)
      Out << "part " << P << ' ' << Parts[P].Part.Workload << ' ' << Parts[P].Part.UnitsPerSecond << '\n';
    Out << "clock";
    for (const double Seconds : Result.ClockSeconds) Out << ' ' << Seconds;
    Out << '\n';
    for (const TRankSample &S : Result.Kept)
      Out << "s " << S.Entry << ' ' << S.Part << ' ' << S.Round << ' ' << S.At << ' ' << S.Counts << ' '
          << S.ReferenceCounts << ' ' << S.ClockAt << '\n';
  }
  return 0;
}
