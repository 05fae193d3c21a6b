// Prints what the validation runs gain from worker processes: the seconds
// of `-V` and `--deep-validate` with --jobs 1 and with the default (every
// CPU of the affinity set), their ratio, and whether the two blocks are
// byte-identical apart from the time in the first header line. The runs
// inherit this program's affinity set, so
//
//   bench_parallel_validation                    every CPU
//   taskset -c 0,1 bench_parallel_validation     two CPUs
//   bench_parallel_validation --deep             only --deep-validate
//   bench_parallel_validation --candidate X.o    with a loaded candidate too
//   bench_parallel_validation --repeat 5         pairs of --deep-validate runs
//
// On a machine shared with other work the figures move with its load: the
// deep validation, a matter of seconds, runs in several pairs (--jobs 1,
// then the default), and the median of each is printed; -V runs once.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runs/files/ResultsFile.h"

namespace fs = std::filesystem;

namespace {

struct TRun {
  double Seconds = 0;
  int Status = -1;
  std::vector<std::string> Block;
};

// Runs the program with Arguments in a new folder; the block of the one
// results file it writes.
TRun RunIn(const std::vector<std::string> &Arguments) {
  char Template[] = "/tmp/bench_parallel.XXXXXX";
  const std::string Folder = mkdtemp(Template);
  const auto Start = std::chrono::steady_clock::now();
  const pid_t Child = fork();
  if (Child == 0) {
    if (chdir(Folder.c_str()) != 0) _exit(126);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::vector<char *> Argv = {const_cast<char *>(STRCOMP_BENCH_EXE)};
    for (const std::string &Argument : Arguments) Argv.push_back(const_cast<char *>(Argument.c_str()));
    Argv.push_back(nullptr);
    execv(STRCOMP_BENCH_EXE, Argv.data());
    _exit(127);
  }
  int Status = 0;
  waitpid(Child, &Status, 0);
  TRun Run;
  Run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  Run.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  for (const auto &File : fs::directory_iterator(Folder)) {
    std::ifstream In(File.path(), std::ios::binary);
    Run.Block = SplitTextLines(std::string(std::istreambuf_iterator<char>(In), {}));
  }
  fs::remove_all(Folder);
  return Run;
}

// The first header line without its "[date time]".
std::string WithoutTime(const std::string &Line) {
  const size_t End = Line.find(']');
  return End == std::string::npos ? Line : Line.substr(End + 1);
}

double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  return Values[Values.size() / 2];
}

void Compare(const char *Name, const char *Mode, const std::vector<std::string> &Extra, double Goal, int Pairs) {
  std::vector<std::string> Serial = {Mode, "--jobs", "1"};
  std::vector<std::string> Parallel = {Mode};
  Serial.insert(Serial.end(), Extra.begin(), Extra.end());
  Parallel.insert(Parallel.end(), Extra.begin(), Extra.end());
  TRun One, All;
  std::vector<double> Ones, Alls, Ratios;
  for (int Pair = 0; Pair < Pairs; ++Pair) {
    One = RunIn(Serial);
    All = RunIn(Parallel);
    Ones.push_back(One.Seconds);
    Alls.push_back(All.Seconds);
    Ratios.push_back(All.Seconds / One.Seconds);
  }
  One.Seconds = Median(Ones);
  All.Seconds = Median(Alls);
  const size_t Lines = One.Block.size() >= 3 ? One.Block.size() - 3 : 0;
  size_t Same = 0;
  for (size_t I = 2; I + 1 < One.Block.size() && I + 1 < All.Block.size(); ++I) Same += One.Block[I] == All.Block[I];
  const bool Header1 = !One.Block.empty() && All.Block.size() == One.Block.size() &&
                       WithoutTime(One.Block[0]) == WithoutTime(All.Block[0]);
  const bool Header2 = One.Block.size() > 1 && All.Block.size() > 1 && One.Block[1] == All.Block[1];
  const bool Identical = Header1 && Header2 && Same == Lines && One.Block.back() == All.Block.back();
  std::printf("%s: --jobs 1 %.1f s, default %.1f s, ratio %.3f (goal at most %.3f)%s%s\n", Name, One.Seconds,
              All.Seconds, Median(Ratios), Goal, Pairs > 1 ? ", medians of pairs" : "",
              One.Status == 0 && All.Status == 0 ? "" : " (a run failed)");
  if (Pairs > 1) {
    std::printf("  ratios:");
    for (double Ratio : Ratios) std::printf(" %.3f", Ratio);
    std::printf("\n");
  }
  std::printf("  block: %zu of %zu entry lines identical, header line 1 apart from the time %s, header line 2 %s%s\n",
              Same, Lines, Header1 ? "identical" : "differs", Header2 ? "identical" : "differs",
              Identical ? ": byte-identical apart from the time" : "");
  std::fflush(stdout);
}

}  // namespace

int main(int Argc, char **Argv) {
  bool DeepOnly = false;
  int Pairs = 5;
  std::vector<std::string> Extra;
  for (int I = 1; I < Argc; ++I) {
    if (std::strcmp(Argv[I], "--deep") == 0) DeepOnly = true;
    if (std::strcmp(Argv[I], "--repeat") == 0 && I + 1 < Argc) Pairs = std::max(1, std::atoi(Argv[++I]));
    if (std::strcmp(Argv[I], "--candidate") == 0 && I + 1 < Argc) {
      Extra = {"--candidate", Argv[++I]};
    }
  }
  cpu_set_t Set;
  CPU_ZERO(&Set);
  sched_getaffinity(0, sizeof Set, &Set);
  const int CPUs = CPU_COUNT(&Set);
  std::printf("%d CPUs in the affinity set; the default is --jobs %d\n", CPUs, CPUs);
  std::fflush(stdout);
  const double VGoal = CPUs >= 15 ? 1.0 / 8 : CPUs == 2 ? 0.6 : 1.0;
  const double DeepGoal = CPUs >= 15 ? 1.0 / 4 : CPUs == 2 ? 0.6 : 1.0;
  Compare("--deep-validate", "--deep-validate", Extra, DeepGoal, Pairs);
  if (!DeepOnly) Compare("-V", "-V", Extra, VGoal, 1);
  return 0;
}
