#include "runs/sandbox/SandboxRunner.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/contract/Sign.h"
#include "base/time/SecondsSince.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "candidates/loaded/RegisterProbe.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/benchmark/TimedDigest.h"
#include "harness/benchmark/TimedRuns.h"
#include "harness/benchmark/WorkloadLoop.h"
#include "harness/context/RunContext.h"
#include "harness/deep/DeepDimensions.h"
#include "harness/deep/DeepExecution.h"
#include "harness/deep/DeepValidation.h"
#include "harness/deep/DeepVerdict.h"
#include "harness/measure/BenchmarkRecord.h"
#include "harness/measure/CalibrationVerdict.h"
#include "harness/measure/RemeasureBudget.h"
#include "harness/rank/RankWorkloads.h"
#include "harness/rank/RankingRun.h"
#include "harness/strings/BenchStrings.h"
#include "harness/strings/RandomJump.h"
#include "harness/validation/ValidationSuite.h"
#include "runs/parallel/ParallelValidation.h"
#include "platform/QuietCpu.h"
#include "platform/SchedulingCounts.h"
#include "runs/sandbox/WatchedWorker.h"

namespace {

// The bounds of each job (all its requests) in the worker's processor time,
// far above what the slowest honest routine needs (README: the threat
// model), and of a ranking sample; wall time allows for a busy machine.
// Each request has tighter bounds of its own (WorkBounds).
constexpr TWatchBounds ValidationBounds{60, 180, 2};
constexpr TWatchBounds DeepBounds{60, 180, 2};
constexpr TWatchBounds BenchmarkBounds{60, 180, 2};
constexpr TWatchBounds SampleBounds{3, 10, 2};

void Say(int Copy, const ESandboxBreak &Break) {
  std::fprintf(stderr, "strcomp-bench: %s: %s in its candidate worker; the entry counts as failed\n",
               LoadedCopyName(Copy), Break.what());
  std::fflush(stderr);
}

// A started worker whose probes passed (a breach of the registers is the
// load's to refuse; here it is only a failure), and the probes' facts.
std::unique_ptr<TWatchedWorker> ReadyWorker(const std::string &Program, int Copy, int Cpu,
                                            TSandboxReady *Facts = nullptr) {
  auto Worker = std::make_unique<TWatchedWorker>(Program, LoadedCandidateCode(), Copy, Cpu);
  const TSandboxReady Ready = Worker->Ready();
  if (Ready.Breaches != 0) Worker->Refuse("the routine does not keep " + RegisterBreachNames(Ready.Breaches, ""));
  if (Facts) *Facts = Ready;
  return Worker;
}

// The bounds of one request from its work (calls, and bytes an honest
// routine reads in them) at the speed the speed probe showed (its call on
// one byte, its fastest call on 4000 bytes per byte) and the harness's own cost per
// call (and Besides, seconds of its own work): four times the time that
// needs and a second more, at most
// MaxRequestCpu of processor time. A routine the probe shows too slow for
// the work gets "Too slow" when the bound passes, any other "No return".
constexpr double MaxRequestCpu = 4;
constexpr double CheckedCallNs = 60;  // validation and deep cases: the checks around each call
constexpr double TimedCallNs = 2;     // the timed loop around each call
constexpr double LeastByteNs = 0.25;  // below this the probe is taken for noise

struct TRequestBounds {
  TWatchBounds Watch;
  bool SlowIfPassed = false;
};

TRequestBounds WorkBounds(const TSandboxReady &Ready, std::uint64_t Calls, std::uint64_t Bytes,
                          double HarnessNs = CheckedCallNs, double MostCpu = MaxRequestCpu, double Besides = 0) {
  const double ByteNs = std::max(LeastByteNs, Ready.FastestCallNs / 4000.0);
  const double CallNs = HarnessNs + Ready.ShortCallNs;
  const double Honest =
      Besides + (static_cast<double>(Calls) * CallNs + static_cast<double>(Bytes) * ByteNs) * 1e-9;
  TRequestBounds Bounds;
  Bounds.Watch.CpuSeconds = std::min(MostCpu, 1 + 4 * Honest);
  Bounds.SlowIfPassed = 1 + 4 * Honest > MostCpu;
  Bounds.Watch.WallSeconds = 4 * Bounds.Watch.CpuSeconds + 2;
  return Bounds;
}

// A job's requests, each within its own bounds and all within the job's:
// a request may use no more processor time than the job has left.
class TJobBudget {
 public:
  TJobBudget(TWatchedWorker &Worker, const TWatchBounds &Job)
      : Worker(Worker), Job(Job), CpuStart(Worker.CpuSeconds()), WallStart(std::chrono::steady_clock::now()) {}
  std::vector<unsigned char> Await(const TRequestBounds &Bounds) {
    TWatchBounds Watch = Bounds.Watch;
    const double CpuLeft = Job.CpuSeconds - (Worker.CpuSeconds() - CpuStart);
    const double WallLeft = Job.WallSeconds - SecondsSince(WallStart);
    const bool JobDecides = CpuLeft < Watch.CpuSeconds;
    Watch.CpuSeconds = std::min(Watch.CpuSeconds, std::max(0.0, CpuLeft));
    Watch.WallSeconds = std::min(Watch.WallSeconds, std::max(0.0, WallLeft));
    try {
      return Worker.Await(Watch);
    } catch (const ESandboxBreak &Break) {
      if (Break.Break == TSandboxBreak::NoReturn && (Bounds.SlowIfPassed || JobDecides))
        throw ESandboxBreak(TSandboxBreak::TooSlow, JobDecides ? "its job's time is up" : "slower than its probe allows");
      throw;
    }
  }

 private:
  TWatchedWorker &Worker;
  TWatchBounds Job;
  double CpuStart;
  std::chrono::steady_clock::time_point WallStart;
};

}  // namespace

TSandboxRunner::TSandboxRunner(std::string Program) : Program(std::move(Program)) {}

TSandboxRunner::~TSandboxRunner() = default;

std::string TSandboxRunner::Probe(const TCandidateCode &Code) {
  TWatchedWorker Worker(Program, Code, 0, -1);
  try {
    return RegisterBreachNames(Worker.Ready().Breaches, "");
  } catch (const ESandboxBreak &Break) {
    // A routine that faults, is slow or is killed in the probe is still
    // listed: its validation says "Failed". One that breaks the channel is not.
    if (Break.Break == TSandboxBreak::Message) throw std::runtime_error(std::string("its worker: ") + Break.what());
    return "";
  }
}

TValidationResult TSandboxRunner::Validate(int Copy, std::uint32_t Start, const TRunProgress *Stop,
                                           const std::function<void(int Piece)> &PieceDone) {
  TValidationResult Result;
  Result.End = Start;
  try {
    TSandboxReady Ready;
    auto Worker = ReadyWorker(Program, Copy, -1, &Ready);
    TJobBudget Budget(*Worker, ValidationBounds);
    // Piece by piece, each within bounds made from its work: a pass must
    // bring the reference's results in call order (their count and digest);
    // a failure is the one the piece, run here against the reference, gives
    // for a routine that answered right until its last result and then as
    // it says. The generator's state is always the program's own.
    std::uint32_t Seed = Start;
    for (int Piece = 0; Piece < ValidationPieceCount; ++Piece) {
      // A stop between two requests: the worker goes with no verdict.
      if (Stop != nullptr) Stop->ThrowIfStopped();
      TSandboxRequest Request;
      Request.Job = TSandboxJob::Validate;
      Request.Start = Seed;
      Request.Part = Piece;
      Worker->Send(RequestMessage(Request));
      const TValidationPieceWork Work = ValidationPieceWork(Piece);
      const std::optional<TSandboxValidated> Claim =
          ParseValidated(Budget.Await(WorkBounds(Ready, Work.Calls, Work.Bytes)));
      if (!Claim) Worker->Refuse("not a validation's verdict");
      const TValidationFacts Reference = ReferenceValidationPiece(Piece, Seed);
      if (Claim->Passed) {
        if (Claim->Calls != Reference.Calls || Claim->Digest != Reference.Digest)
          Worker->Refuse("a pass without the reference's results");
        Seed = Reference.End;
        if (PieceDone) PieceDone(Piece);
        continue;
      }
      std::uint64_t Asked = 0;
      const TValidationFacts Earned = ReplayValidationPiece(Piece, Seed, Claim->Calls, Claim->Last, Asked);
      if (Asked != Claim->Calls && Asked != Claim->Calls + 1) Worker->Refuse("a failure its results do not earn");
      Result.End = Earned.End;
      return Result;
    }
    Result.Passed = true;
    Result.End = Seed;
  } catch (const ESandboxBreak &Break) {
    Say(Copy, Break);
  }
  return Result;
}

namespace {

// What an honest routine reads of a deep case at most: both strings, and
// for a single-stepped case a signal at every instruction, far slower.
std::uint64_t DeepCaseBytes(const TDeepCase &Case) {
  const std::uint64_t Bytes = Case.S[0].Bytes.size() + Case.S[1].Bytes.size() + 2;
  return Case.Stepped ? Bytes * 80000 : Bytes;
}

TDeepOutcome AwaitOutcome(TWatchedWorker &Worker, TJobBudget &Budget, const TSandboxReady &Ready,
                          const TDeepCase &Case) {
  TSandboxRequest Request;
  Request.Job = TSandboxJob::DeepCase;
  Request.Case = CaseText(Case);
  Worker.Send(RequestMessage(Request));
  std::optional<TDeepOutcome> Claim = ParseDeepOutcome(Budget.Await(WorkBounds(Ready, 1, DeepCaseBytes(Case))));
  if (!Claim) Worker.Refuse("not a deep case's outcome");
  return *Claim;
}

// The deep validation's cases run in a candidate worker, in batches each
// within bounds of its work; the program makes every case itself and
// judges each outcome (harness/deep/DeepValidation.h).
class TSandboxedCases : public TDeepCaseRunner {
 public:
  TSandboxedCases(TWatchedWorker &Worker, TJobBudget &Budget, const TSandboxReady &Ready, int RandomPairs)
      : Worker(Worker), Budget(Budget), Ready(Ready), RandomPairs(RandomPairs) {}

  void Run(int Index, const TDeepGroup &Group, const TDeepSink &Sink, double Seconds) override {
    const double CpuStart = Worker.CpuSeconds();
    const int Count = Group.Count();
    std::vector<TDeepCase> Batch;
    std::vector<int> Indexes;
    for (int Next = 0; Next < Count && !IsStopped;) {
      if (Seconds > 0 && Worker.CpuSeconds() - CpuStart > Seconds) return;
      const int From = Next;
      std::uint64_t Bytes = 0;
      Batch.clear();
      Indexes.clear();
      while (Next < Count && Batch.size() < MaxDeepBatch && Bytes < BatchBytes) {
        TDeepCase Case;
        Group.Make(Next, Case);
        if (LayOutCase(Case).Valid) {
          Bytes += DeepCaseBytes(Case);
          Batch.push_back(std::move(Case));
          Indexes.push_back(Next);
        }
        ++Next;
      }
      if (Batch.empty()) continue;
      TSandboxRequest Request;
      Request.Job = TSandboxJob::Deep;
      Request.Part = Index;
      Request.RandomPairs = RandomPairs;
      Request.Start = static_cast<std::uint32_t>(From);
      Request.Count = Next - From;
      Worker.Send(RequestMessage(Request));
      const std::optional<std::vector<TDeepOutcome>> Outcomes =
          ParseDeepBatch(Budget.Await(WorkBounds(Ready, Batch.size(), Bytes)));
      // One outcome for each case laid out; fewer only when the last did not return.
      if (!Outcomes || Outcomes->size() > Batch.size() ||
          (Outcomes->size() < Batch.size() && (Outcomes->empty() || Outcomes->back().End != TDeepEnd::NoReturn)))
        Worker.Refuse("not the outcomes of the cases asked for");
      for (std::size_t I = 0; I < Outcomes->size(); ++I) {
        const TDeepOutcome &Outcome = (*Outcomes)[I];
        if (Outcome.End == TDeepEnd::NoReturn) IsStopped = true;
        if (!Sink(Indexes[I], Batch[I], Outcome) || IsStopped) return;
      }
    }
  }

  TDeepOutcome RunOne(const TDeepCase &Case) override {
    const TDeepOutcome Outcome = AwaitOutcome(Worker, Budget, Ready, Case);
    if (Outcome.End == TDeepEnd::NoReturn) IsStopped = true;
    return Outcome;
  }

  bool Stopped() const override { return IsStopped; }

 private:
  // Bytes of strings in one batch at most (a few milliseconds of an honest routine).
  static constexpr std::uint64_t BatchBytes = 8u << 20;
  TWatchedWorker &Worker;
  TJobBudget &Budget;
  const TSandboxReady &Ready;
  int RandomPairs;
  bool IsStopped = false;
};

TDeepOutcome BrokenOutcome(const ESandboxBreak &Break) {
  TDeepOutcome Outcome;
  Outcome.End = Break.Break == TSandboxBreak::NoReturn || Break.Break == TSandboxBreak::TooSlow ? TDeepEnd::NoReturn
                                                                                               : TDeepEnd::SystemCall;
  Outcome.Detail = std::string("candidate worker: ") + SandboxBreakName(Break.Break);
  return Outcome;
}

}  // namespace

TDeepOutcome TSandboxRunner::RunDeepCase(int Copy, const TDeepCase &Case) {
  try {
    TSandboxReady Ready;
    auto Worker = ReadyWorker(Program, Copy, -1, &Ready);
    TJobBudget Budget(*Worker, DeepBounds);
    return AwaitOutcome(*Worker, Budget, Ready, Case);
  } catch (const ESandboxBreak &Break) {
    Say(Copy, Break);
    return BrokenOutcome(Break);
  }
}

TDeepVerdict TSandboxRunner::DeepValidate(int Copy, int RandomPairs, const TDeepWatch &Watch) {
  try {
    TSandboxReady Ready;
    auto Worker = ReadyWorker(Program, Copy, -1, &Ready);
    TJobBudget Budget(*Worker, DeepBounds);
    TSandboxedCases Cases(*Worker, Budget, Ready, RandomPairs);
    // The judge here hears Stop between cases and tells the groups done.
    return DeepValidateOn(Cases, RandomPairs, Watch);
  } catch (const ESandboxBreak &Break) {
    Say(Copy, Break);
    TDeepVerdict Verdict;
    Verdict.Class = Break.Break == TSandboxBreak::NoReturn || Break.Break == TSandboxBreak::TooSlow
                        ? TDeepClass::NoReturn
                        : TDeepClass::Fault;
    Verdict.Group = "candidate worker";
    Verdict.Detail = SandboxBreakName(Break.Break);
    return Verdict;
  }
}

namespace {

// The bytes an honest routine reads in one timed frame of a workload: up to
// each pair's first difference, both calls of the pair, every repeat and run.
std::uint64_t FrameBytes(const TWorkloadShape &Workload) {
  std::uint64_t Bytes = 0;
  for (int J = Workload.JFirst; J <= Workload.JLast; ++J)
    for (int K = Workload.KFirst; K <= Workload.KLast; ++K) {
      const char *A = Workload.Entries[J].Chars(), *B = Workload.Entries[K].Chars();
      std::size_t I = 0;
      while (A[I] != 0 && A[I] == B[I]) ++I;
      Bytes += I + 1;
    }
  return Bytes * 2 * static_cast<std::uint64_t>(Workload.Repeats) * BenchmarkRuns;
}

// The digest a worker's timed calls give when each is answered with the
// reference's sign: Repeats repeats of the workload whose signs these are,
// from Number (harness/benchmark/TimedDigest.h).
TDigestStep DigestOf(const std::vector<std::uint32_t> &Rows, std::uint32_t Number, std::uint64_t Repeats) {
  return Repeated(DigestOfRepeat(Rows, DigestKey(Number)), Repeats);
}

// The most processor time one sub-benchmark may take: the slowest honest
// frame (the reference's, about 10 s) with room to spare.
constexpr double MaxSubBenchmarkCpu = 30;

}  // namespace

TBenchmarkOutcome TSandboxRunner::Benchmark(int Copy, const std::string &Entry, TRunContext &Context) {
  // This thread keeps its CPU quiet, the worker runs on it, and this thread
  // sleeps meanwhile.
  const TQuietCpu Quiet;
  TBenchmarkOutcome Outcome;
  Outcome.Failed = true;
  static const long Calls[3] = {Benchmark1CallsPerRun, Benchmark2CallsPerRun, Benchmark3CallsPerRun};
  static const double Scales[3] = {Benchmark1Scale, Benchmark2Scale, Benchmark3Scale};
  unsigned Figures[3] = {0, 0, 0};
  try {
    TSandboxReady Ready;
    auto Worker = ReadyWorker(Program, Copy, CurrentCpu(), &Ready);
    TJobBudget Budget(*Worker, BenchmarkBounds);
    // One sub-benchmark a request, each within bounds of its frame's work
    // (and its two calibrations'). Benchmark2 draws its strings once
    // Benchmark1 is through: the same draws here, the worker's from the
    // state before them.
    for (int Part = 1; Part <= 3; ++Part) {
      TSandboxRequest Request;
      Request.Job = TSandboxJob::Benchmark;
      Request.Part = Part;
      Request.Start = Context.Seed;
      Request.CalibrationBest = Context.Calibration.Best();
      Request.Check = CheckSeedFixed ? FixedCheckSeed : std::random_device()();
      Request.HaveBudget = Context.Budget != nullptr;
      if (Context.Budget) Request.Budget = Context.Budget->State();
      const TBenchStrings &Strings = Context.Strings;
      if (Part == 2) GenerateBenchStrings2(Context.Strings.Set2, Context.Seed);
      const TWorkloadShape Workload = Part == 1   ? TWorkloadShape{Strings.Set1.data(), BenchmarkRepeats, 1, 79, 1, 78}
                                      : Part == 2 ? TWorkloadShape{Strings.Set2.data(), Benchmark2Repeats, 0, 299, 0, 299}
                                                  : TWorkloadShape{Strings.Set3.data(), BenchmarkRepeats, 1, 79, 1, 79};
      const std::uint64_t Bytes = FrameBytes(Workload);
      const std::uint64_t FrameCalls = static_cast<std::uint64_t>(Calls[Part - 1]) * BenchmarkRuns;
      const double Calibrations = 2e-9 * TimedCallNs * static_cast<double>(Benchmark1CallsPerRun);
      // With a re-measure budget, up to 1 + MaxRemeasures frames.
      const int Frames = Request.HaveBudget ? 1 + MaxRemeasures : 1;
      const auto Start = std::chrono::steady_clock::now();
      const std::int64_t ClockBefore = RemeasureClock();
      const double CpuBefore = Worker->CpuSeconds();
      Worker->Send(RequestMessage(Request));
      TRequestBounds Bounds = WorkBounds(Ready, FrameCalls * Frames, Bytes * Frames, TimedCallNs,
                                         MaxSubBenchmarkCpu * Frames, Calibrations * Frames);
      // A Stop ends the sub-benchmark under way, as it abandons a built-in
      // entry's timed run: the worker goes with this function's frame.
      Bounds.Watch.Stop = &Context.Progress;
      const std::optional<TSandboxBenchmarked> Claim = ParseBenchmarked(Budget.Await(Bounds));
      const double Wall = SecondsSince(Start);
      const double Cpu = Worker->CpuSeconds() - CpuBefore;
      if (!Claim) Worker->Refuse("not a benchmark's result");
      if (Claim->Failed) break;
      // Every timed call answered as the reference answers it, every run
      // whole: the digest of all their signs is the reference's.
      const TSandboxSubBenchmark &Sub = Claim->Subs[0];
      const std::uint64_t Repeats = static_cast<std::uint64_t>(Workload.Repeats) * BenchmarkRuns * Sub.Attempts;
      if (Claim->Digest != DigestOf(ReferenceRows(Workload), Request.Check, Repeats).Apply(Request.Check)) {
        std::fprintf(stderr, "strcomp-bench: %s: %s (its timed calls' digest is not the reference's); the entry counts as failed\n",
                     LoadedCopyName(Copy), EWrongTimedResult().what());
        std::fflush(stderr);
        break;
      }
      // Its timed runs happened within the request and account for most of
      // the processor time the kernel counted for it.
      // The budget it spent: one first attempt more, re-measures only as
      // many as it had time for, and as many attempts as that allows.
      if (Context.Budget) {
        const TRemeasureState Sent = Request.Budget, Back = Claim->Budget;
        const std::int64_t Spent = Back.Spent - Sent.Spent;
        if (Back.Started != Sent.Started || Back.FirstAttempts != Sent.FirstAttempts + 1 ||
            Back.DisturbedFirst - Sent.DisturbedFirst < 0 || Back.DisturbedFirst - Sent.DisturbedFirst > 1 ||
            Spent < 0 || Spent > RemeasureClock() - ClockBefore || (Spent == 0) != (Sub.Attempts == 1) ||
            Sub.Attempts > 1 + MaxRemeasures)
          Worker->Refuse("a re-measure budget it could not have spent so");
        Context.Budget->Take(Back);
      } else if (Sub.Attempts != 1) {
        Worker->Refuse("a sub-benchmark measured again without a budget");
      }
      double Timed = 0;
      for (const std::int64_t Counts : Sub.RunCounts) {
        const double Seconds = static_cast<double>(Counts) / static_cast<double>(Context.Frequency);
        if (Seconds > Wall) Worker->Refuse("a timed run longer than the whole request");
        Timed += Seconds;
      }
      if (Timed > Wall) Worker->Refuse("timed runs longer than the whole request");
      if (Timed < 0.5 * Cpu - 0.05)
        Worker->Refuse("timed runs far shorter than its processor time (" + std::to_string(Timed) + " s of " +
                       std::to_string(Cpu) + " s)");
      TSubBenchmarkRecord Record;
      Record.Entry = Entry;
      Record.Workload = Part;
      Record.CallsPerRun = Calls[Part - 1];
      Record.RunCounts = Sub.RunCounts;
      Record.Frequency = Context.Frequency;
      Record.Disturbed = Sub.Disturbed;
      Record.CalibrationRatio = Sub.CalibrationRatio;
      Record.Attempts = static_cast<int>(Sub.Attempts);
      Record.FirstDisturbed = Sub.FirstDisturbed;
      Figures[Part - 1] = BenchmarkFigure(*std::min_element(Sub.RunCounts.begin(), Sub.RunCounts.end()),
                                          Context.Frequency, Scales[Part - 1]);
      Context.Record.Add(std::move(Record));
      Context.Calibration.Note(Claim->CalibrationBest);
      Outcome.HaveLastResults = Claim->HaveLastResults;
      Outcome.LastResults[0] = Claim->LastResults[0];
      Outcome.LastResults[1] = Claim->LastResults[1];
      if (Part == 3) {
        Outcome.Failed = false;
        Outcome.B1 = Figures[0];
        Outcome.B2 = Figures[1];
        Outcome.B3 = Figures[2];
      }
    }
  } catch (const ESandboxBreak &Break) {
    Say(Copy, Break);
  }
  if (Outcome.Failed) {
    Outcome = TBenchmarkOutcome();
    Outcome.Failed = true;
    NoteFailedBenchmark(Context, Entry);
  }
  return Outcome;
}

std::int64_t TSandboxRunner::RankSample(int Copy, int Part, const TRankSettings &Settings, TRankingResult &Result) {
  // Samplers of a candidate loaded before this one are of no use.
  const TCandidateCode &Code = LoadedCandidateCode();
  if (Code.Symbol != SamplersCode.Symbol || Code.Bytes != SamplersCode.Bytes) {
    for (std::unique_ptr<TWatchedWorker> &Old : Samplers) Old.reset();
    SamplersCode = Code;
  }
  std::unique_ptr<TWatchedWorker> &Worker = Samplers[Copy];
  try {
    if (!Worker) Worker = ReadyWorker(Program, Copy, CurrentCpu());
    TSandboxRequest Request;
    Request.Job = TSandboxJob::RankSample;
    Request.Part = Part;
    Request.Repeats = Settings.Cut.Repeats;
    Request.Slices = Settings.Cut.Slices;
    Request.MaxRetakes = Settings.MaxRetakes;
    Request.WarmUp = Settings.WarmUp ? 1 : 0;
    Request.Check = std::random_device()();
    const auto Start = std::chrono::steady_clock::now();
    const double CpuBefore = Worker->CpuSeconds();
    Worker->Send(RequestMessage(Request));
    const std::optional<TSandboxSampled> Claim = ParseSampled(Worker->Await(SampleBounds));
    const double Wall = SecondsSince(Start);
    const double Cpu = Worker->CpuSeconds() - CpuBefore;
    if (!Claim) Worker->Refuse("not a ranking sample");
    Result.Samples += Claim->Samples;
    Result.Preempted += Claim->Preempted;
    switch (Claim->Failure) {
      case TSandboxFailure::None: break;
      case TSandboxFailure::Signal:
        throw ECandidateFailure(std::string("a fault in its worker: ") + strsignal(Claim->Signal));
      case TSandboxFailure::NoReturn: throw ECandidateFailure("No return in its worker");
      case TSandboxFailure::WrongResult: throw ECandidateFailure("Wrong result in the timed loop");
      default: throw ECandidateFailure("broke the calling contract in its worker");
    }
    // Every timed call of the warm-up and of each take answered as the
    // reference answers it, every run whole.
    if (Claim->Samples > static_cast<std::uint32_t>(Settings.MaxRetakes) + 1)
      Worker->Refuse("more takes than the request allows");
    if (Claim->Digest != SampleDigest(Part, Settings, Request.Check, Claim->Samples))
      throw EWrongTimedResult();
    // One sample, its warm-up and its retakes: the sample at least a sixth
    // of the processor time counted for them.
    const double Seconds = static_cast<double>(Claim->Counts) / 1e9;
    if (Seconds > Wall) Worker->Refuse("a sample longer than its request");
    if (Seconds < Cpu / (2.0 + Settings.MaxRetakes * 2.0 + 2.0) - 0.002)
      Worker->Refuse("a sample far shorter than its processor time");
    return Claim->Counts;
  } catch (const ESandboxBreak &Break) {
    Worker.reset();
    throw ECandidateFailure(std::string(Break.what()) + " in its candidate worker");
  }
}

// The ranking's parts as the worker makes them, and the reference's row
// sums of each part's sample and warm-up, made once per cut.
struct TSandboxRunner::TRankDigests {
  TRankStrings Strings;
  TRankCut Cut{-1, -1};
  std::vector<TRankPartShape> Shapes;
  std::vector<std::vector<std::uint32_t>> Sample, WarmUp;
};

std::uint32_t TSandboxRunner::SampleDigest(int Part, const TRankSettings &Settings, std::uint32_t Number,
                                           std::uint32_t Takes) {
  if (!RankDigests) RankDigests = std::make_unique<TRankDigests>();
  TRankDigests &R = *RankDigests;
  if (R.Cut.Repeats != Settings.Cut.Repeats || R.Cut.Slices != Settings.Cut.Slices) {
    R.Cut = Settings.Cut;
    R.Shapes = RankParts(R.Strings, R.Cut);
    R.Sample.assign(R.Shapes.size(), {});
    R.WarmUp.assign(R.Shapes.size(), {});
  }
  const std::size_t P = static_cast<std::size_t>(Part);
  const TRankPartShape &Shape = R.Shapes.at(P);
  if (R.Sample[P].empty()) {
    R.Sample[P] = ReferenceRows(Shape.Shape);
    R.WarmUp[P] = ReferenceRows(Shape.WarmUp);
  }
  const TDigestStep WarmUp = Settings.WarmUp ? DigestOf(R.WarmUp[P], Number, Shape.WarmUp.Repeats) : TDigestStep();
  const TDigestStep Taken = DigestOf(R.Sample[P], Number, static_cast<std::uint64_t>(Shape.Shape.Repeats) * Takes);
  return Then(WarmUp, Taken).Apply(Number);
}

void TSandboxRunner::RankingEnded() {
  for (std::unique_ptr<TWatchedWorker> &Sampler : Samplers) Sampler.reset();
  SamplersCode = TCandidateCode();
}

TSandboxScope::TSandboxScope(const std::string &Program) : Runner(Program), Saved(SetLoadedRunner(&Runner)) {}

TSandboxScope::~TSandboxScope() { SetLoadedRunner(Saved); }

std::string SandboxProbe(const std::string &Program, const TCandidateCode &Code) {
  return TSandboxRunner(Program).Probe(Code);
}
