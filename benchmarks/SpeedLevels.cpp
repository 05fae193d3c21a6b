// The processor's speed levels, measured: the ranking's samples of a few
// entries (Benchmark1's and Benchmark3's parts, one Benchmark2 slice), the
// clock chain and Benchmark All's calibration, timed one after the other in
// turns for a while, each sample written with the time it was taken. The
// summary per kind of sample: its times as multiples of its fastest, in
// bins of 2 %, the bins that hold most samples (the levels), and how long
// a stretch of samples stays in one level.
//
//   taskset -c 5 bench_speed_levels [--seconds S] [--samples FILE]
//
// --samples writes every sample ("seconds kind ns-per-call") for a closer look.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "candidates/table/CandidateTable.h"
#include "harness/benchmark/Calibration.h"
#include "harness/benchmark/TimedRoutine.h"
#include "harness/benchmark/TimedRuns.h"
#include "harness/rank/RankClock.h"
#include "harness/rank/RankWorkloads.h"
#include "harness/strings/BenchStrings.h"
#include "platform/PerformanceCounter.h"

namespace {

struct TSample {
  double Seconds;
  int Kind;
  double Time;  // ns per call (per chain step, per calibration)
};

std::int64_t Now() {
  std::int64_t Count = 0;
  QueryPerformanceCounter(Count);
  return Count;
}

TStrCompFunction Routine(const char *Name) {
  for (const TCandidateEntry &Entry : CandidateTable)
    if (std::string(Entry.Name) == Name) return Entry.Routine;
  std::fprintf(stderr, "no entry %s\n", Name);
  std::exit(1);
}

void Summarize(const std::string &Name, const std::vector<TSample> &All, int Kind) {
  std::vector<double> Times;
  for (const TSample &S : All)
    if (S.Kind == Kind) Times.push_back(S.Time);
  if (Times.empty()) return;
  const double Fastest = *std::min_element(Times.begin(), Times.end());
  std::map<int, int> Bins;
  for (const double T : Times) ++Bins[static_cast<int>(std::floor((T / Fastest - 1) / 0.02))];
  // Levels: bins holding at least 3 % of the samples, merged with neighbours.
  std::printf("%-28s %6zu samples, fastest %.3f ns\n", Name.c_str(), Times.size(), Fastest);
  for (const auto &[Bin, Count] : Bins)
    if (Count * 100 >= static_cast<int>(Times.size()) * 3)
      std::printf("    x%.2f-%.2f  %5.1f %%\n", 1 + Bin * 0.02, 1 + (Bin + 1) * 0.02, 100.0 * Count / Times.size());
  // Stretches: consecutive samples within 4 % of each other.
  std::vector<double> Lengths;
  double Start = -1, Last = 0, LastTime = 0;
  for (const TSample &S : All) {
    if (S.Kind != Kind) continue;
    if (Start < 0 || std::fabs(S.Time / Last - 1) > 0.04) {
      if (Start >= 0) Lengths.push_back(LastTime - Start);
      Start = S.Seconds;
    }
    Last = S.Time;
    LastTime = S.Seconds;
  }
  std::sort(Lengths.begin(), Lengths.end());
  if (!Lengths.empty())
    std::printf("    %zu stretches, median %.3f s, 90th percentile %.3f s, longest %.3f s\n", Lengths.size(),
                Lengths[Lengths.size() / 2], Lengths[Lengths.size() * 9 / 10], Lengths.back());
}

}  // namespace

int main(int Argc, char **Argv) {
  double Seconds = 20;
  std::string SamplesFile;
  for (int I = 1; I + 1 < Argc; I += 2) {
    const std::string Name = Argv[I];
    if (Name == "--seconds") Seconds = std::atof(Argv[I + 1]);
    else if (Name == "--samples") SamplesFile = Argv[I + 1];
  }
  std::int64_t Frequency = 0;
  QueryPerformanceFrequency(Frequency);
  const TRankStrings Strings;
  const std::vector<TRankPartShape> Parts = RankParts(Strings, TRankCut{});
  const TRankPartShape &W1 = Parts.front(), &W2 = Parts[4], &W3 = Parts.back();
  const char *const Entries[] = {"StrComp_RTL_IA32_1_a", "StrComp_Vol_IA32_8_a", "StrComp_MW_IA32_1_c"};
  std::vector<std::string> Names;
  for (const char *E : Entries)
    for (const char *W : {"/Bench1", "/Bench2", "/Bench3"}) Names.push_back(std::string(E) + W);
  Names.push_back("clock chain (per step)");
  Names.push_back("calibration (per call)");

  std::vector<TSample> All;
  TBenchStrings Sets;
  PrepareBenchStrings(Sets);
  const std::int64_t Begin = Now();
  while (static_cast<double>(Now() - Begin) / Frequency < Seconds) {
    for (int E = 0; E < 3; ++E) {
      const TTimedRoutine Timed(Routine(Entries[E]));
      const TRankPartShape *Shapes[] = {&W1, &W2, &W3};
      for (int W = 0; W < 3; ++W) {
        std::int64_t Counts = 0, Ignored = 0;
        TimeWorkloadRuns(Shapes[W]->WarmUp, &Ignored, 1);
        TimeWorkloadRuns(Shapes[W]->Shape, &Counts, 1);
        All.push_back({static_cast<double>(Now() - Begin) / Frequency, E * 3 + W,
                       1e9 * Counts / Frequency / Shapes[W]->Calls});
      }
    }
    {
      const TTimedRoutine NoCandidate(nullptr);
      const std::int64_t Start = Now();
      RunClockChain(ClockChainSteps);
      All.push_back({static_cast<double>(Now() - Begin) / Frequency, 9,
                     1e9 * (Now() - Start) / Frequency / ClockChainSteps});
    }
    const std::int64_t Calibration = TimeCalibration(Sets.Set1);
    All.push_back({static_cast<double>(Now() - Begin) / Frequency, 10,
                   1e9 * Calibration / Frequency / (2.0 * 79 * 78 * CalibrationRepeats)});
  }
  for (int Kind = 0; Kind < static_cast<int>(Names.size()); ++Kind) Summarize(Names[Kind], All, Kind);
  if (!SamplesFile.empty()) {
    FILE *Out = std::fopen(SamplesFile.c_str(), "w");
    if (Out == nullptr) {
      std::perror(SamplesFile.c_str());
      return 1;
    }
    for (const TSample &S : All) std::fprintf(Out, "%.4f %d %.4f\n", S.Seconds, S.Kind, S.Time);
    std::fclose(Out);
  }
  return 0;
}
