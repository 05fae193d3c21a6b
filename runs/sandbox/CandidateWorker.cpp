#include "runs/sandbox/CandidateWorker.h"

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "candidates/loaded/LoadedCandidate.h"
#include "candidates/loaded/RegisterProbe.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/benchmark/ReturnAtOnce.h"
#include "harness/benchmark/TimedRoutine.h"
#include "harness/benchmark/TimedRuns.h"
#include "harness/context/RunContext.h"
#include "harness/deep/DeepDimensions.h"
#include "harness/deep/DeepExecution.h"
#include "harness/deep/DeepValidation.h"
#include "harness/measure/RemeasureBudget.h"
#include "harness/rank/RankingRun.h"
#include "harness/validation/ValidationSuite.h"
#include "platform/CandidateCall.h"
#include "platform/FaultGuard.h"
#include "platform/SchedulingCounts.h"
#include "platform/WorkerProcess.h"
#include "platform/sandbox/SyscallFilter.h"
#include "runs/sandbox/SandboxMessages.h"
#include "runs/sandbox/WatchedWorker.h"

namespace {

constexpr int BrokenChannel = 2;
constexpr int Channel = WorkerChannelDescriptor;

bool ReadExactly(void *Bytes, std::size_t Count) {
  char *Next = static_cast<char *>(Bytes);
  while (Count > 0) {
    const ssize_t Read = read(Channel, Next, Count);
    if (Read < 0 && errno == EINTR) continue;
    if (Read <= 0) return false;
    Next += Read;
    Count -= static_cast<std::size_t>(Read);
  }
  return true;
}

// The next message's bytes after its length; false at the end of the
// channel or on a length no message of the program has.
bool ReadMessage(std::vector<unsigned char> &Message) {
  std::uint32_t Length = 0;
  if (!ReadExactly(&Length, 4)) return false;
  if (Length < 4 || Length > MaxCandidateObjectBytes + 4096) return false;
  Message.resize(Length);
  return ReadExactly(Message.data(), Length);
}

// write(), not send(): the allow-list has no socket calls.
bool Write(const std::vector<unsigned char> &Message) {
  const unsigned char *Next = Message.data();
  std::size_t Count = Message.size();
  while (Count > 0) {
    const ssize_t Written = write(Channel, Next, Count);
    if (Written < 0 && errno == EINTR) continue;
    if (Written <= 0) return false;
    Next += Written;
    Count -= static_cast<std::size_t>(Written);
  }
  return true;
}

// /proc/stat cannot be opened once confined: the worker counts only its
// thread's preemptions; the program watches the machine.
void PreemptionsOnly(int, TSchedulingCounts &Counts) {
  rusage Usage{};
  Counts.InvoluntarySwitches = getrusage(RUSAGE_THREAD, &Usage) == 0 ? Usage.ru_nivcsw : 0;
  Counts.StealTicks = 0;
}

std::int64_t ThreadNs() {
  timespec Now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
  return static_cast<std::int64_t>(Now.tv_sec) * 1000000000 + Now.tv_nsec;
}

// The speed probe, in the thread's processor time: the slowest and the
// fastest of a few calls on two equal strings just under 4 KiB, and the mean of many on two
// equal strings of one byte beyond the call site's own cost (what a call
// costs beside its bytes); a fault or no return here is left to the
// request (Returned false).
void ProbeSpeed(TStrCompFunction Routine, TSandboxReady &Ready, bool &Returned) {
  static std::vector<char> Strings;
  constexpr std::size_t Length = 4000;
  constexpr int ShortCalls = 1000;
  Strings.assign(2 * (Length + 1) + 4, 'q');
  Strings[Length] = Strings[2 * Length + 1] = 0;
  char *const Short = Strings.data() + 2 * (Length + 1);
  Short[1] = Short[3] = 0;
  volatile std::int64_t Slowest = 0, Fastest = 0, ShortTotal = 0;
  volatile int ShortMade = ShortCalls;
  try {
    RunGuarded([&] {
      for (int Call = 0; Call < 4; ++Call) {
        const std::int64_t Before = ThreadNs();
        ContractCallSite(Routine, Strings.data(), Strings.data() + Length + 1);
        const std::int64_t Took = ThreadNs() - Before;
        if (Took > Slowest) Slowest = Took;
        if (Call == 0 || Took < Fastest) Fastest = Took;
      }
      // Less the call site's own cost: the return-at-once routine's calls.
      // A routine already too slow is not timed further, nor for long.
      if (Slowest > MaxCallNs) return;
      // Both loops alike, reading the clock every 64 calls, so its cost cancels.
      const std::int64_t Before = ThreadNs();
      for (int Call = 1; Call <= ShortCalls; ++Call) {
        ContractCallSite(ReturnAtOnce, Short, Short + 2);
        if ((Call & 63) == 0 && ThreadNs() - Before > 20000000) break;
      }
      const std::int64_t Between = ThreadNs();
      for (ShortMade = 1; ShortMade <= ShortCalls; ShortMade = ShortMade + 1) {
        ContractCallSite(Routine, Short, Short + 2);
        if ((ShortMade & 63) == 0 && ThreadNs() - Between > 20000000) break;
      }
      const std::int64_t Made = ShortMade > ShortCalls ? ShortCalls : ShortMade;
      ShortTotal = std::max<std::int64_t>(0, (ThreadNs() - Between) - (Between - Before) * Made / ShortCalls);
    });
    Returned = true;
  } catch (const ECandidateFailure &) {
    Returned = false;
  }
  Ready.SlowestCallNs = Slowest > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<std::uint32_t>(Slowest);
  Ready.FastestCallNs = Fastest > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<std::uint32_t>(Fastest);
  const int Made = ShortMade > ShortCalls ? ShortCalls : ShortMade;
  const std::int64_t PerCall = (ShortTotal + Made - 1) / Made;
  Ready.ShortCallNs = PerCall > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<std::uint32_t>(PerCall);
}

struct TWorker {
  TStrCompFunction Routine = nullptr;
  TRunContext Context;
  std::unique_ptr<TRankStrings> RankStrings;
  std::vector<TRankPartShape> Shapes;
  TRankCut ShapesCut{-1, -1};

  std::vector<unsigned char> Validate(const TSandboxRequest &Request) {
    if (Request.Part >= ValidationPieceCount) return {};
    const TValidationFacts Facts = ValidatePieceRecorded(Routine, Request.Part, Request.Start);
    TSandboxValidated Reply;
    Reply.Passed = Facts.Passed;
    Reply.Calls = Facts.Calls;
    Reply.Digest = Facts.Digest;
    Reply.Last = Facts.Last;
    return ValidatedMessage(Reply);
  }

  // The deep validation's cases, batch by batch: the raw outcome of each
  // case laid out. A routine that stopped returning gets a new execution
  // when it is asked again.
  std::unique_ptr<TDeepExecution> Deep;
  std::vector<std::unique_ptr<TDeepGroup>> Groups;
  int GroupsOf = -1;

  TDeepExecution &Execution() {
    if (!Deep || Deep->Stopped()) Deep = std::make_unique<TDeepExecution>(Routine);
    return *Deep;
  }

  std::vector<unsigned char> DeepBatch(const TSandboxRequest &Request) {
    if (GroupsOf != Request.RandomPairs) {
      Groups = DeepGroups(Request.RandomPairs);
      GroupsOf = Request.RandomPairs;
    }
    if (Request.Part >= static_cast<int>(Groups.size()) || Request.Start > 0x7FFFFFFFu) return {};
    const int From = static_cast<int>(Request.Start);
    std::vector<TDeepOutcome> Outcomes;
    Execution().Run(
        *Groups[static_cast<std::size_t>(Request.Part)],
        [&](int, const TDeepCase &, const TDeepOutcome &Outcome) {
          Outcomes.push_back(Outcome);
          return Outcomes.size() < MaxDeepBatch;
        },
        0, From, From + Request.Count);
    return DeepBatchMessage(Outcomes);
  }

  std::vector<unsigned char> DeepCase(const TSandboxRequest &Request) {
    return DeepOutcomeMessage(Execution().RunOne(ParseCaseText(Request.Case)));
  }

  // One sub-benchmark (Request.Part 1..3) from the program's generator
  // state and best calibration.
  std::vector<unsigned char> Benchmark(const TSandboxRequest &Request) {
    if (Request.Part < 1 || Request.Part > 3) return {};
    Context.Seed = Request.Start;
    Context.Record = TBenchmarkRecord();
    if (Request.CalibrationBest > 0) Context.Calibration.Note(Request.CalibrationBest);
    TBenchmarkOutcome Outcome;
    TSandboxBenchmarked Reply;
    StartTimedDigest(Request.Check);
    // Benchmark All's budget: a disturbed sub-benchmark is measured again
    // within it, as in the program.
    TRemeasureBudget Budget(Request.Budget);
    Context.Budget = Request.HaveBudget ? &Budget : nullptr;
    Reply.Failed = !BenchmarkWorkloadInThisThread(Routine, "", Context, Request.Part, Outcome);
    Context.Budget = nullptr;
    Reply.Budget = Budget.State();
    Reply.Digest = TakeTimedDigest();
    for (const TSubBenchmarkRecord &Record : Context.Record.SubBenchmarks()) {
      if (Record.Failed || Reply.Done >= 1) continue;
      TSandboxSubBenchmark &Sub = Reply.Subs[Reply.Done++];
      Sub.Attempts = static_cast<std::uint32_t>(Record.Attempts);
      Sub.Disturbed = Record.Disturbed;
      Sub.FirstDisturbed = Record.FirstDisturbed;
      Sub.CalibrationRatio = Record.CalibrationRatio;
      Sub.RunCounts = Record.RunCounts;
    }
    Reply.CalibrationBest = Context.Calibration.Best();
    Reply.HaveLastResults = Outcome.HaveLastResults;
    Reply.LastResults[0] = Outcome.LastResults[0];
    Reply.LastResults[1] = Outcome.LastResults[1];
    return BenchmarkedMessage(Reply);
  }

  std::vector<unsigned char> Sample(const TSandboxRequest &Request) {
    TSandboxSampled Reply;
    if (!RankStrings || ShapesCut.Repeats != Request.Repeats || ShapesCut.Slices != Request.Slices) {
      if (!RankStrings) RankStrings = std::make_unique<TRankStrings>();
      ShapesCut = {Request.Repeats, Request.Slices};
      Shapes = RankParts(*RankStrings, ShapesCut);
    }
    if (Request.Part >= static_cast<int>(Shapes.size())) return {};
    TRankSettings Settings;
    Settings.WarmUp = Request.WarmUp != 0;
    Settings.MaxRetakes = Request.MaxRetakes;
    TRankingResult Counted;
    StartTimedDigest(Request.Check);
    try {
      const TTimedRoutine Timed(Routine);
      Reply.Counts = TimeRankSample(Shapes[static_cast<std::size_t>(Request.Part)], Settings, Counted);
    } catch (const EWrongTimedResult &) {
      Reply.Failure = TSandboxFailure::WrongResult;
    } catch (const ENoReturn &) {
      Reply.Failure = TSandboxFailure::NoReturn;
    } catch (const EProcessorFault &Fault) {
      Reply.Failure = TSandboxFailure::Signal;
      Reply.Signal = Fault.SignalNumber;
    } catch (const ECandidateFailure &) {
      Reply.Failure = TSandboxFailure::Contract;
    }
    Reply.Digest = TakeTimedDigest();
    Reply.Samples = static_cast<std::uint32_t>(Counted.Samples);
    Reply.Preempted = static_cast<std::uint32_t>(Counted.Preempted);
    return SampledMessage(Reply);
  }
};

}  // namespace

bool IsCandidateWorkerCommand(int Argc, char **Argv) {
  return Argc == 2 && std::strncmp(Argv[1], CandidateWorkerOption, std::strlen(CandidateWorkerOption)) == 0;
}

int RunCandidateWorker(int, char **Argv) {
  // Ends with the program that started it, also while a candidate runs.
  const long Program = std::strtol(Argv[1] + std::strlen(CandidateWorkerOption), nullptr, 10);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != static_cast<pid_t>(Program)) return BrokenChannel;
  signal(SIGPIPE, SIG_IGN);

  std::vector<unsigned char> Message;
  if (!ReadMessage(Message)) return BrokenChannel;
  const std::optional<TSandboxSetup> Setup = ParseSandboxSetup(Message);
  if (!Setup) return BrokenChannel;
  TWorker Worker;
  try {
    LoadCandidateCode(Setup->Code);
    Worker.Routine = LoadedCopy(static_cast<int>(Setup->Copy));
    if (Setup->Cpu >= 0) {
      cpu_set_t Pinned;
      CPU_ZERO(&Pinned);
      CPU_SET(Setup->Cpu, &Pinned);
      sched_setaffinity(0, sizeof Pinned, &Pinned);
    }
    FaultGuard::Install();
    SetSchedulingCountsSource(PreemptionsOnly);
    PrepareBenchmarks(Worker.Context);
    ConfineToAllowList(Channel);
  } catch (const std::exception &Error) {
    // Still before the confinement: standard error is the program's.
    std::fprintf(stderr, "strcomp-bench: candidate worker: %s\n", Error.what());
    return BrokenChannel;
  }

  // From here on candidate code runs, and nothing but the channel is left.
  TSandboxReady Ready;
  // A routine that does not return from the speed probe would only make the
  // register probe wait for the guard's deadline again: its job says it.
  bool Returned = false;
  ProbeSpeed(Worker.Routine, Ready, Returned);
  if (Returned) Ready.Breaches = RegisterBreachMask(Worker.Routine);
  if (!Write(SandboxReadyMessage(Ready))) return BrokenChannel;

  while (ReadMessage(Message)) {
    const std::optional<TSandboxRequest> Request = ParseRequest(Message);
    if (!Request) return BrokenChannel;
    std::vector<unsigned char> Reply;
    try {
      switch (Request->Job) {
        case TSandboxJob::Validate: Reply = Worker.Validate(*Request); break;
        case TSandboxJob::Deep: Reply = Worker.DeepBatch(*Request); break;
        case TSandboxJob::Benchmark: Reply = Worker.Benchmark(*Request); break;
        case TSandboxJob::RankSample: Reply = Worker.Sample(*Request); break;
        case TSandboxJob::DeepCase: Reply = Worker.DeepCase(*Request); break;
      }
    } catch (const std::exception &) {
      // The harness's own error in here (memory): no claim, the program says so.
      return BrokenChannel;
    }
    if (Reply.empty() || !Write(Reply)) return BrokenChannel;
  }
  return 0;
}
