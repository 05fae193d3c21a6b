// How long the window would wait for a pulse (its chance to repaint and hear
// Stop) during the runs made in the program: validation of the given
// entries in this process, and their benchmarks, timed in the run thread
// where two CPUs are free (else between the calibrated frames only). Prints
// for each run the pulses, the longest gap between two and the median gap, in
// milliseconds, with the window's own work taken as nil.
// Arguments: the entries (default: 4 5 48, MW_IA32_1_a/b and Vol_IA32_8_a).
//
//   bench_pulse_gaps --figures ROUNDS ENTRY...
//
// instead times each entry ROUNDS times with pulses and as often without,
// alternating (the order swapped every round), and prints each figure's
// median both ways and their ratio. The pulse stands in for a repaint at
// its worst: it writes 4 MiB and works for about a millisecond. With pulses,
// input also comes at random every 100-300 ms from a thread of its own, as
// from a display, and is handled as a repaint at once; the longest wait for
// it is printed. Pin it to one CPU (taskset -c N): then the benchmark times
// in the run thread, which gives this thread turns between its timed runs,
// and a timed run during which the input was handled gives no figure.
// --figures-control ROUNDS ENTRY... makes the same pairs with neither pulses
// nor input on both sides: the ratios the machine's own noise gives.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "candidates/list/ListedEntries.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/context/RunContext.h"
#include "platform/ProcessorAffinity.h"
#include "runs/parallel/ParallelValidation.h"
#include "runs/progress/PulsedRun.h"

namespace {

double Now() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Print(const char *What, std::vector<double> Times) {
  std::vector<double> Gaps;
  for (std::size_t I = 1; I < Times.size(); ++I) Gaps.push_back(Times[I] - Times[I - 1]);
  if (Gaps.empty()) {
    std::printf("%-28s %5zu pulses\n", What, Times.size());
    return;
  }
  std::sort(Gaps.begin(), Gaps.end());
  std::printf("%-28s %5zu pulses, longest gap %8.1f ms, median %6.1f ms\n", What, Times.size(), Gaps.back(),
              Gaps[Gaps.size() / 2]);
}

double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  const std::size_t Half = Values.size() / 2;
  return Values.size() % 2 != 0 ? Values[Half] : (Values[Half - 1] + Values[Half]) / 2;
}

// Control: both of each pair without pulses or input (the noise of the pairs).
int Figures(int Rounds, const std::vector<int> &Entries, bool Control) {
  TRunContext Context;
  PrepareBenchmarks(Context);
  std::vector<unsigned char> Scratch(4 << 20);
  volatile double Sink = 0;
  long Pulses = 0;
  const auto Repaint = [&] {
    ++Pulses;
    for (std::size_t I = 0; I < Scratch.size(); I += 64) Scratch[I] = static_cast<unsigned char>(I + Pulses);
    const double Until = Now() + 1.0;
    double X = 1;
    while (Now() < Until) X = X * 1.000001 + 1e-9;
    Sink = Sink + X;
  };
  // With pulses, input also comes as it would from the display: a thread of
  // its own wakes the window at random every 100-300 ms (on one CPU the
  // window thread then takes the CPU at once, and the timed run under way is
  // run again); each input is handled as a repaint and its wait kept.
  std::mutex Lock;
  std::condition_variable Arrived;
  std::vector<double> Posted;
  bool Woken = false;
  std::vector<double> Waits;
  Context.Progress.SetInputWait(
      [&] {
        std::unique_lock<std::mutex> Hold(Lock);
        Arrived.wait(Hold, [&] { return Woken || !Posted.empty(); });
        Woken = false;
        std::vector<double> Came;
        Came.swap(Posted);
        Hold.unlock();
        if (Came.empty()) return;
        Repaint();
        const double Done = Now();
        for (const double At : Came) Waits.push_back(Done - At);
      },
      [&] {
        const std::lock_guard<std::mutex> Hold(Lock);
        Woken = true;
        Arrived.notify_all();
      });
  std::atomic<bool> Inputs{false}, Ending{false};
  std::thread Display([&] {
    std::uint32_t Seed = 12345;
    while (!Ending) {
      Seed = Seed * 1664525u + 1013904223u;
      std::this_thread::sleep_for(std::chrono::milliseconds(100 + (Seed >> 8) % 200));
      if (!Inputs) continue;
      const std::lock_guard<std::mutex> Hold(Lock);
      Posted.push_back(Now());
      Arrived.notify_all();
    }
  });
  // [entry][with pulses][figure] -> values
  std::vector<std::vector<std::vector<std::vector<double>>>> Seen(
      Entries.size(), std::vector<std::vector<std::vector<double>>>(2, std::vector<std::vector<double>>(3)));
  long PulsesWith = 0;
  for (int Round = 0; Round < Rounds; ++Round)
    for (std::size_t E = 0; E < Entries.size(); ++E)
      for (int Turn = 0; Turn < 2; ++Turn) {
        const int With = (Turn + Round + static_cast<int>(E)) % 2;
        const bool Pulsed = With != 0 && !Control;
        Context.Progress.SetPulse(Pulsed ? std::function<void()>(Repaint) : std::function<void()>());
        const TCandidateEntry Candidate = ListedEntry(Entries[E]);
        const long Before = Pulses;
        Inputs = Pulsed;
        if (Pulsed)
          RunTimedWhilePulsing(Context.Progress, [&] { BenchmarkRoutine(Candidate.Routine, Candidate.Name, Context); });
        else
          BenchmarkRoutine(Candidate.Routine, Candidate.Name, Context);
        Inputs = false;
        PulsesWith += Pulses - Before;
        // The fastest run of each workload, the figure's counts before rounding.
        const auto &Records = Context.Record.SubBenchmarks();
        for (int F = 0; F < 3; ++F) {
          const auto &Counts = Records[Records.size() - 3 + static_cast<std::size_t>(F)].RunCounts;
          Seen[E][With][F].push_back(static_cast<double>(*std::min_element(Counts.begin(), Counts.end())));
        }
      }
  Ending = true;
  Display.join();
  std::printf("%ld pulses in %d benchmarks with pulses\n", PulsesWith, Rounds * static_cast<int>(Entries.size()));
  if (!Waits.empty()) {
    std::sort(Waits.begin(), Waits.end());
    std::printf("%zu inputs: wait until handled longest %.1f ms, median %.1f ms, 99th percentile %.1f ms\n",
                Waits.size(), Waits.back(), Waits[Waits.size() / 2], Waits[(Waits.size() * 99) / 100]);
  }
  // Each round times both ways back to back: the ratio of the pair cancels
  // the machine's slow phases that last longer than the pair.
  std::printf("%-24s %s\n", "entry", "fastest run with / without pulses: median of the rounds' pairs [quartiles]");
  for (std::size_t E = 0; E < Entries.size(); ++E) {
    std::printf("%-24s", ListedEntry(Entries[E]).Name);
    for (int F = 0; F < 3; ++F) {
      std::vector<double> Pairs;
      for (int Round = 0; Round < Rounds; ++Round) Pairs.push_back(Seen[E][1][F][Round] / Seen[E][0][F][Round]);
      std::sort(Pairs.begin(), Pairs.end());
      std::printf("  B%d %.4f [%.4f %.4f]", F + 1, Median(Pairs), Pairs[Pairs.size() / 4],
                  Pairs[(3 * Pairs.size()) / 4]);
    }
    std::printf("\n");
  }
  return 0;
}

}  // namespace

int main(int Argc, char **Argv) {
  if (Argc >= 4 && (std::string(Argv[1]) == "--figures" || std::string(Argv[1]) == "--figures-control")) {
    std::vector<int> Chosen;
    for (int I = 3; I < Argc; ++I) Chosen.push_back(std::atoi(Argv[I]));
    return Figures(std::atoi(Argv[2]), Chosen, std::string(Argv[1]) == "--figures-control");
  }
  std::vector<int> Entries;
  for (int I = 1; I < Argc; ++I) Entries.push_back(std::atoi(Argv[I]));
  if (Entries.empty()) Entries = {4, 5, 48};
  TRunContext Context;
  Context.Jobs = 1;
  PrepareBenchmarks(Context);
  std::vector<double> Pulses;
  Context.Progress.SetPulse([&] { Pulses.push_back(Now()); });

  Pulses = {Now()};
  ValidateEntries(Context, Entries, [&](int, const TEntryVerdict &) {});
  Pulses.push_back(Now());
  Print("validation in the program", Pulses);

#ifdef STRCOMP_BENCH_EXE
  // In two validation workers: the caller's turns while it waits.
  {
    TRunContext Workers;
    Workers.Jobs = 2;
    Workers.WorkerProgram = STRCOMP_BENCH_EXE;
    Pulses = {Now()};
    ValidateEntries(Workers, Entries, [&](int, const TEntryVerdict &) { Pulses.push_back(Now()); },
                    [&] { Pulses.push_back(Now()); });
    Pulses.push_back(Now());
    Print("validation in two workers", Pulses);
  }
#endif

  Pulses = {Now()};
  for (const int Entry : Entries) {
    const TCandidateEntry Candidate = ListedEntry(Entry);
    RunTimedWhilePulsing(Context.Progress, [&] { BenchmarkRoutine(Candidate.Routine, Candidate.Name, Context); });
  }
  Pulses.push_back(Now());
  Print(LogicalProcessorCount() >= 2 ? "benchmarks, run thread" : "benchmarks, one CPU", Pulses);
  return 0;
}
