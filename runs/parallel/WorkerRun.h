#pragma once
// A run of entries in worker processes of this program, with the outcome of
// running them one after the other in this process (runs/parallel/EntrySchedule.h
// says how the shared generator's states are kept).
//
//   const std::uint32_t End = RunInWorkers(TWorkKind::Validation, Entries, Context.Seed, 4255,
//                                          Context.WorkerProgram, Jobs,
//                                          [&](int Position, const TWorkResult &Result) { ... });
//
// The workers run Program (this program's own executable) with a private
// argument. OnResult hears of every position in order, each once, as soon as its
// result is final; between results WhileWaiting runs at most 40 ms apart
// (the wait for the workers ends at its turn; no busy wait). A worker that ends in the middle of an entry (a candidate that
// ends or wrecks its process, a kill) costs that entry: its result says so
// and the generator's state stays as the entry found it; a new worker takes
// its place. An error of the run (a worker that cannot be started or does
// not start up) is raised; the workers are ended with the run.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runs/parallel/WorkerMessages.h"

struct TWorkResult {
  TWorkOutcome Outcome = TWorkOutcome::Failed;
  // The worker ended before it sent the result; Text says how.
  bool WorkerEnded = false;
  // A deep validation's line, an error's message or how the worker ended.
  std::string Text;
  // The generator's state after the entry.
  std::uint32_t End = 0;
  // The seconds from the job's hand-over to its result: the entry's own
  // cost in its worker, whatever the order results are confirmed in.
  double Seconds = 0;
};

using TWorkResultHandler = std::function<void(int Position, const TWorkResult &Result)>;

std::uint32_t RunInWorkers(TWorkKind Kind, const std::vector<int> &Entries, std::uint32_t Start,
                           std::uint64_t DrawsIfPassing, const std::string &Program, unsigned Jobs,
                           const TWorkResultHandler &OnResult, const std::function<void()> &WhileWaiting = nullptr);
