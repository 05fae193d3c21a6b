#pragma once
// The validation runs over many entries, in this process or in worker
// processes (the context's Jobs and WorkerProgram, runs/parallel/ValidationJobs.h):
// the same verdicts in the same order, and the shared generator left as a
// run in this process leaves it.
//
//   ValidateEntries(Context, Entries, [&](int Position, const TEntryVerdict &V) { ... });
//   const std::vector<std::string> Lines = DeepValidationLines(Context, Entries, Progress);
//
// With workers, WhileWaiting runs about ten times a second while the run
// waits for them (the window repaints); in this process each entry runs
// while the context's progress channel pulses (runs/progress/PulsedRun.h); an entry whose worker ended in its
// middle gets "Failed" ("Deep Failed", class "Fault") and the reason on
// standard error. Each run shows a progress line (runs/progress/ProgressLine.h).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TRunContext;

// One entry's verdict of the fifteen sub-tests.
struct TEntryVerdict {
  int Entry = 0;            // its index in the list
  bool Passed = false;
  std::string WorkerEnded;  // how its worker ended in its middle; "" when it did not
};

using TEntryVerdictSink = std::function<void(int Position, const TEntryVerdict &Verdict)>;

// Validates the entries in order from the generator state Context.Seed; Take
// hears of each verdict, in order, as soon as it is final. Leaves in
// Context.Seed the state a run of them one after the other in this process
// leaves. Raises the harness's errors (an entry out of range: "Invalid
// Function Number"; a worker that reports an error), the state then unchanged.
void ValidateEntries(TRunContext &Context, const std::vector<int> &Entries, const TEntryVerdictSink &Take,
                     const std::function<void()> &WhileWaiting = nullptr);

// The deep validation line of each entry (DeepValidationLine), in order.
// Progress hears of each line as it is final. The deep suite has a
// generator of its own: the context's does not move.
std::vector<std::string> DeepValidationLines(
    const TRunContext &Context, const std::vector<int> &Entries,
    const std::function<void(int Done, int Count, const std::string &Line)> &Progress,
    const std::function<void()> &WhileWaiting = nullptr);

// The number of values a passing run of the fifteen sub-tests draws.
constexpr unsigned PassingSuiteDraws = 4255;
