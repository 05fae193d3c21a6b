// The profile run with chosen settings, keeping every sample, for trying
// estimators against each other offline: several instances started
// together on pinned CPUs (benchmarks/profile_goal.py --samples) give the
// samples of three runs of the same moment.
//
//   bench_profile [--budget S] [--sample-bytes B] [--warm-up 0|1] [--all-copies 0|1]
//                 [--floor 0|1] [--short-repeats R] [--short-length L] --samples FILE
//
// --floor 1 profiles the return-at-once routine too (the loop's own cost at
// every point). The samples file has a line per entry and point:
//   P <tab> name <tab> L <tab> layout <tab> offsets <tab> calls <tab> ns@seconds ns@seconds ...
// (ns per call not scaled, the seconds from the run's start), and a line
//   C <tab> seconds@at ...
// of the clock chain's samples (ClockChainCycles cycles each). Standard
// error gets the entries profiled (the copy kept of each candidate) and
// the rounds.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness/benchmark/ReturnAtOnce.h"
#include "harness/profile/ProfileRun.h"
#include "runs/commands/ProfileCommand.h"

int main(int Argc, char **Argv) {
  double Budget = 180;
  bool AllCopies = false, Floor = false;
  std::string SamplesFile;
  TProfileSettings Settings;
  for (int I = 1; I + 1 < Argc; I += 2) {
    const std::string Name = Argv[I];
    const char *Value = Argv[I + 1];
    if (Name == "--budget") Budget = std::atof(Value);
    else if (Name == "--sample-bytes") Settings.SampleBytes = std::atof(Value);
    else if (Name == "--warm-up") Settings.WarmUp = std::atoi(Value) != 0;
    else if (Name == "--short-repeats") Settings.ShortRepeats = std::atoi(Value);
    else if (Name == "--short-length") Settings.ShortLength = std::atoi(Value);
    else if (Name == "--all-copies") AllCopies = std::atoi(Value) != 0;
    else if (Name == "--floor") Floor = std::atoi(Value) != 0;
    else if (Name == "--samples") SamplesFile = Value;
    else {
      std::fprintf(stderr, "bench_profile: unknown option %s\n", Name.c_str());
      return 1;
    }
  }
  if (SamplesFile.empty()) {
    std::fprintf(stderr, "bench_profile: --samples FILE is needed\n");
    return 1;
  }
  std::vector<TCandidateEntry> Entries = ProfileEntryList({}, true);
  const TProfileSettings Chosen = ProfileSettingsFor(Budget, AllCopies, Entries);
  Settings.BudgetSeconds = Chosen.BudgetSeconds;
  Settings.BestCopyOnly = Chosen.BestCopyOnly;
  Settings.MeasureThunk = Chosen.MeasureThunk;
  Settings.KeepSamples = true;
  if (Floor) Entries.push_back({"ReturnAtOnce", ReturnAtOnce});
  const TProfileResult Result = ProfileEntries(Entries, Settings);
  std::FILE *Out = std::fopen(SamplesFile.c_str(), "w");
  if (Out == nullptr) {
    std::perror(SamplesFile.c_str());
    return 1;
  }
  for (const TProfiledEntry &Entry : Result.Entries) {
    std::fprintf(stderr, "%s%s", Entry.Name.c_str(), &Entry == &Result.Entries.back() ? "\n" : " ");
    if (Entry.Failed) continue;
    for (std::size_t P = 0; P < Result.Points.size(); ++P) {
      const TProfilePoint &Point = Result.Points[P];
      std::fprintf(Out, "P\t%s\t%d\t%s\t%s\t%ld\t", Entry.Label.c_str(), Point.Length, LayoutLabel(Point.Layout),
                   AlignmentLabel(ProfileAlignments()[static_cast<std::size_t>(Point.Alignment)]).c_str(),
                   ProfileCallsPerSample(Point.Length, Settings));
      for (const TProfiledEntry::TSample &Sample : Entry.Samples[P]) std::fprintf(Out, " %.4f@%.4f", Sample.Ns, Sample.At);
      std::fprintf(Out, "\n");
    }
  }
  std::fprintf(Out, "C\t");
  for (const auto &Clock : Result.ClockSamplesAt) std::fprintf(Out, " %.9f@%.4f", Clock.first, Clock.second);
  std::fprintf(Out, "\n");
  std::fclose(Out);
  std::fprintf(stderr, "%d rounds in %.1f s; %ld samples, %ld preempted; clock %.1f MHz (nominal %.1f MHz)\n",
               Result.Rounds, Result.Seconds, Result.Samples, Result.Preempted, Result.RunClockHz / 1e6,
               Result.NominalClockHz / 1e6);
  return 0;
}
