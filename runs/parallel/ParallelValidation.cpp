#include "runs/parallel/ParallelValidation.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "candidates/list/ListedEntries.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "harness/context/RunContext.h"
#include "harness/deep/DeepValidation.h"
#include "candidates/table/AlignmentDigit.h"
#include "harness/strings/RandomJump.h"
#include "harness/validation/ValidationSuite.h"
#include "machine/SystemInfoUnit.h"
#include "runs/parallel/ValidationJobs.h"
#include "runs/parallel/WorkerRun.h"
#include "runs/progress/ExpectedCosts.h"
#include "runs/progress/ProgressLine.h"
#include "runs/progress/PulsedRun.h"
#include "runs/progress/TimeLeft.h"

namespace {

// The processor clock, which the results block's header gives, is measured
// once in a program's life, for most of a second. A run in workers leaves
// this thread idle: the clock is measured in a thread of its own meanwhile,
// so the header is ready when the last entry is.
class TClockMeasuredMeanwhile {
 public:
  TClockMeasuredMeanwhile()
      : Measuring([] {
          try {
            ProcessorClockHz();
          } catch (...) {
            // Raised again where the header needs it.
          }
        }) {}
  ~TClockMeasuredMeanwhile() { Measuring.join(); }

 private:
  std::thread Measuring;
};

std::string VerdictText(bool Passed) { return Passed ? "Passed" : "Failed"; }

std::uint32_t ValidateInThisProcess(const TRunContext &Context, const std::vector<int> &Entries, std::uint32_t Seed,
                                    const TEntryVerdictSink &Take, TProgressLine &Progress) {
  for (std::size_t Position = 0; Position < Entries.size(); ++Position) {
    const TCandidateEntry Candidate = ListedEntryChecked(Entries[Position]);
    TValidationResult Result;
    // The window repaints meanwhile; Stop is heard between sub-tests.
    RunWhilePulsing(Context.Progress, [&] { Result = ValidateRoutine(Candidate.Routine, Seed, &Context.Progress); });
    Seed = Result.End;
    Take(static_cast<int>(Position), {Entries[Position], Result.Passed, ""});
    Progress.Step(std::string(Candidate.Name) + " " + VerdictText(Result.Passed));
  }
  return Seed;
}

// Body(0) .. Body(Count - 1) in up to Jobs threads at once.
void InParallel(unsigned Jobs, int Count, const std::function<void(int)> &Body) {
  std::atomic<int> Next{0};
  std::exception_ptr Failure;
  std::mutex FailureLock;
  std::vector<std::thread> Threads;
  for (unsigned T = 0; T < Jobs && static_cast<int>(T) < Count; ++T)
    Threads.emplace_back([&] {
      for (int I; (I = Next++) < Count;) try {
          Body(I);
        } catch (...) {
          const std::lock_guard<std::mutex> Hold(FailureLock);
          if (!Failure) Failure = std::current_exception();
        }
    });
  for (std::thread &Thread : Threads) Thread.join();
  if (Failure) std::rethrow_exception(Failure);
}

// A loaded candidate's copies, each in candidate workers of its own, up to
// the run's jobs at once: each copy starts from the state the copies before
// it leave when they pass; a copy whose start was not the one it got, since
// one before it failed, runs again from the right one. The verdicts and the
// state are those of one copy after the other.
std::uint32_t ValidateLoadedCopies(const TRunContext &Context, const std::vector<int> &Entries, std::uint32_t Seed,
                                   const TEntryVerdictSink &Take, TProgressLine &Progress) {
  const int Count = static_cast<int>(Entries.size());
  std::vector<std::uint32_t> Starts(Entries.size());
  std::vector<TValidationResult> Results(Entries.size());
  for (int I = 0; I < Count; ++I) Starts[I] = I == 0 ? Seed : RandomStateAfter(Starts[I - 1], PassingSuiteDraws);
  RunWhilePulsing(Context.Progress, [&] {
    InParallel(ValidationJobs(Context), Count, [&](int I) {
      Results[I] = ValidateRoutine(ListedEntryChecked(Entries[I]).Routine, Starts[I], &Context.Progress);
    });
    for (int I = 0; I < Count; ++I) {
      if (Starts[I] != Seed)
        Results[I] = ValidateRoutine(ListedEntryChecked(Entries[I]).Routine, Seed, &Context.Progress);
      Seed = Results[I].End;
    }
  });
  for (int I = 0; I < Count; ++I) {
    Take(I, {Entries[I], Results[I].Passed, ""});
    Progress.Step(std::string(ListedEntry(Entries[I]).Name) + " " + VerdictText(Results[I].Passed));
  }
  return Seed;
}

void ReportEndedWorker(const std::string &Name, const std::string &How) {
  std::fprintf(stderr, "strcomp-bench: %s: its validation worker ended (%s); the entry counts as failed\n",
               Name.c_str(), How.c_str());
  std::fflush(stderr);
}

std::uint32_t ValidateInWorkers(const std::vector<int> &Entries, std::uint32_t Seed, const TRunContext &Context,
                                const TEntryVerdictSink &Take, TProgressLine &Progress,
                                const std::function<void()> &WhileWaiting) {
  const auto Apply = [&](int Position, const TWorkResult &Result) {
    if (Result.Outcome == TWorkOutcome::Error) throw std::runtime_error(Result.Text);
    const int Entry = Entries[static_cast<std::size_t>(Position)];
    const bool Passed = Result.Outcome == TWorkOutcome::Passed;
    Take(Position, {Entry, Passed, Result.WorkerEnded ? Result.Text : ""});
    const std::string Name = ListedEntry(Entry).Name;
    std::string What = Name + " " + VerdictText(Passed);
    if (Result.WorkerEnded) {
      ReportEndedWorker(Name, Result.Text);
      What += ", its worker ended (" + Result.Text + ")";
    }
    Progress.Step(What, Result.Seconds);
  };
  const TClockMeasuredMeanwhile Clock;
  const unsigned Jobs = ValidationJobs(Context);
  Progress.InParallel(static_cast<int>(std::min<std::size_t>(Jobs, Entries.size())));
  const std::uint32_t End =
      RunInWorkers(TWorkKind::Validation, Entries, Seed, PassingSuiteDraws, Context.WorkerProgram, Jobs, Apply,
                   WhileWaiting);
  Progress.InParallel(1);
  return End;
}

// The line of an entry whose worker ended in its middle.
std::string EndedWorkerDeepLine(int Entry, const std::string &How) {
  const TCandidateEntry Candidate = ListedEntry(Entry);
  const char Digit = AlignmentDigitOf(Candidate.Routine);
  return std::string(Candidate.Name) + '\t' + Digit + "\tDeep Failed\tFault\tthe worker ended: " + How;
}

// The entries cut into runs of neighbours that go the same way: built-in
// entries to the validation workers, a loaded candidate's to its candidate
// workers one after the other (ValidateRoutine sends them there), so no
// validation worker holds a loaded candidate's code.
struct TStretch {
  std::size_t First, Count;
  bool Loaded;
};

std::vector<TStretch> Stretches(const std::vector<int> &Entries) {
  std::vector<TStretch> Cut;
  for (std::size_t I = 0; I < Entries.size(); ++I) {
    const bool Loaded = SandboxedCopyOf(ListedEntryChecked(Entries[I]).Routine) >= 0;
    if (Cut.empty() || Cut.back().Loaded != Loaded) Cut.push_back({I, 0, Loaded});
    ++Cut.back().Count;
  }
  return Cut;
}

std::vector<int> Part(const std::vector<int> &Entries, const TStretch &Stretch) {
  return {Entries.begin() + static_cast<long>(Stretch.First),
          Entries.begin() + static_cast<long>(Stretch.First + Stretch.Count)};
}

void DeepValidateInWorkers(const TRunContext &Context, const std::vector<int> &Entries, std::vector<std::string> &Lines,
                           int Count, const std::function<void(int Done, int Count, const std::string &Line)> &Progress,
                           const std::function<void()> &WhileWaiting);

}  // namespace

void ValidateEntries(TRunContext &Context, const std::vector<int> &Entries, const TEntryVerdictSink &Take,
                     const std::function<void()> &WhileWaiting) {
  TProgressLine Progress(Context.Progress, "validation", CopyGroupsOf(Entries));
  Progress.Expect(ExpectedCosts(TCostKind::Validation, Entries));
  // The state is the context's again once the run is through.
  std::uint32_t Seed = Context.Seed;
  for (const TStretch &Stretch : Stretches(Entries)) {
    const std::vector<int> Some = Part(Entries, Stretch);
    const TEntryVerdictSink Placed = [&](int Position, const TEntryVerdict &Verdict) {
      Take(static_cast<int>(Stretch.First) + Position, Verdict);
    };
    if (Stretch.Loaded && ValidationJobs(Context) > 1 && Some.size() > 1)
      Seed = ValidateLoadedCopies(Context, Some, Seed, Placed, Progress);
    else
      Seed = ValidationJobs(Context) <= 1 || Stretch.Loaded
                 ? ValidateInThisProcess(Context, Some, Seed, Placed, Progress)
                 : ValidateInWorkers(Some, Seed, Context, Placed, Progress, WhileWaiting);
  }
  Context.Seed = Seed;
}

std::vector<std::string> DeepValidationLines(
    const TRunContext &Context, const std::vector<int> &Entries,
    const std::function<void(int Done, int Count, const std::string &Line)> &Progress,
    const std::function<void()> &WhileWaiting) {
  std::vector<std::string> Lines;
  const int Count = static_cast<int>(Entries.size());
  for (const TStretch &Stretch : Stretches(Entries)) {
    const std::vector<int> Some = Part(Entries, Stretch);
    if (Stretch.Loaded && ValidationJobs(Context) > 1 && Some.size() > 1) {
      // A loaded candidate's copies at once, each in its own candidate workers.
      std::vector<std::string> Copies(Some.size());
      TDeepWatch Watch;
      Watch.Stop = &Context.Progress;
      RunWhilePulsing(Context.Progress, [&] {
        InParallel(ValidationJobs(Context), static_cast<int>(Some.size()),
                   [&](int I) { Copies[I] = DeepValidationLine(Some[I], Watch); });
      });
      for (std::string &Line : Copies) {
        Lines.push_back(std::move(Line));
        if (Progress) Progress(static_cast<int>(Lines.size()), Count, Lines.back());
      }
    } else if (ValidationJobs(Context) <= 1 || Stretch.Loaded) {
      for (int Entry : Some) {
        std::string Line;
        TDeepWatch Watch;
        Watch.Stop = &Context.Progress;
        RunWhilePulsing(Context.Progress, [&] { Line = DeepValidationLine(Entry, Watch); });
        Lines.push_back(std::move(Line));
        if (Progress) Progress(static_cast<int>(Lines.size()), Count, Lines.back());
      }
    } else {
      DeepValidateInWorkers(Context, Some, Lines, Count, Progress, WhileWaiting);
    }
  }
  return Lines;
}

namespace {

void DeepValidateInWorkers(const TRunContext &Context, const std::vector<int> &Entries, std::vector<std::string> &Lines,
                           int Count, const std::function<void(int Done, int Count, const std::string &Line)> &Progress,
                           const std::function<void()> &WhileWaiting) {
  const auto Take = [&](int Position, const TWorkResult &Result) {
    if (Result.Outcome == TWorkOutcome::Error) throw std::runtime_error(Result.Text);
    if (Result.WorkerEnded) {
      ReportEndedWorker(ListedEntry(Entries[Position]).Name, Result.Text);
      Lines.push_back(EndedWorkerDeepLine(Entries[Position], Result.Text));
    } else {
      Lines.push_back(Result.Text);
    }
    if (Progress) Progress(static_cast<int>(Lines.size()), Count, Lines.back());
  };
  const TClockMeasuredMeanwhile Clock;
  // The deep suite has a generator of its own: the shared one does not move.
  RunInWorkers(TWorkKind::DeepValidation, Entries, 0, 0, Context.WorkerProgram, ValidationJobs(Context), Take,
               WhileWaiting);
}

}  // namespace
