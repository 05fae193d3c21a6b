#include "harness/benchmark/TimedRuns.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/contract/Sign.h"
#include "harness/benchmark/TimedDigest.h"
#include "harness/context/RunProgress.h"
#include "harness/validation/ValidationSuite.h"
#include "platform/CallingContract.h"
#include "harness/strings/BenchStrings.h"
#include "platform/CandidateCall.h"
#include "platform/FaultGuard.h"
#include "platform/OtherThreadsTime.h"
#include "platform/PerformanceCounter.h"
#include "platform/ThreadPreemptions.h"

namespace {

// Whether timed runs fold their results into the digest (only in a candidate worker).
bool Digesting = false;

// A counter failure inside the guarded region: the message is built by
// library code, so a direction flag a candidate left set is cleared first
// (the check after the region still reports it). It is the harness's error,
// not the candidate's: it goes on to the caller of the handler.
[[noreturn]] void FailTimedRun(const char *Why) {
  ClearDirectionFlag();
  throw std::runtime_error(Why);
}

// The bytes a timed run hands to the candidate, each string with its
// terminator and spare byte, taken before the timed frame and compared after
// it: a candidate that wrote to its strings gets no figure, and the strings
// are put back for the entries after it.
class TStringsKept {
 public:
  explicit TStringsKept(const TWorkloadShape &Workload) {
    for (int I = std::min(Workload.JFirst, Workload.KFirst); I <= std::max(Workload.JLast, Workload.KLast); ++I)
      Keep(Workload.Entries[I].Chars(), Workload.Entries[I].Length(), "entry " + std::to_string(I));
  }
  explicit TStringsKept(const TPointShape &Point) {
    Keep(Point.P1, std::strlen(Point.P1), "P1");
    Keep(Point.P2, std::strlen(Point.P2), "P2");
  }
  // Puts back what changed; the first string changed, "" for none.
  std::string Restore() const {
    std::string Changed;
    for (const TKept &String : Kept) {
      if (std::memcmp(String.Bytes, String.Was.data(), String.Was.size()) == 0) continue;
      if (Changed.empty()) Changed = String.Name;
      std::memcpy(String.Bytes, String.Was.data(), String.Was.size());
    }
    return Changed;
  }

 private:
  struct TKept {
    char *Bytes;
    std::vector<char> Was;
    std::string Name;
  };
  void Keep(const char *Chars, std::size_t Length, std::string Name) {
    Kept.push_back({const_cast<char *>(Chars), std::vector<char>(Chars, Chars + Length + 2), std::move(Name)});
  }
  std::vector<TKept> Kept;
};

static_assert(offsetof(TPointShape, P1) == POINT_SHAPE_P1 && offsetof(TPointShape, P2) == POINT_SHAPE_P2 &&
                  offsetof(TPointShape, Pairs) == POINT_SHAPE_PAIRS,
              "the point loop reads the shape's fields at these offsets");

void RunOnePass(const void *Workload) { RunWorkloadPairs(static_cast<const TWorkloadShape *>(Workload)); }
void RunOneCheckedPass(const void *Workload) {
  RunCheckedWorkloadPairs(static_cast<const TWorkloadShape *>(Workload));
}
void RunOnePoint(const void *Point) { RunPointCalls(static_cast<const TPointShape *>(Point)); }

// After a guarded stretch of runs, before any other code: everything the
// candidate may have changed is put back, then judged.
void PutBackAndJudge(std::uint32_t Breaches, const TStringsKept &Strings) {
  const std::string Changed = CheckAndRestoreCallingContract();
  const std::string Registers = Breaches != 0 ? CandidateCall::BreachText(Breaches) : std::string();
  const std::string Frame = CandidateCall::FrameWrites(true);
  const std::string Written = Strings.Restore();
  if (!Registers.empty()) throw ECallingContract(Registers + " in the timed frame");
  if (!Frame.empty()) throw ECallingContract("wrote to its caller's frame: " + Frame + " in the timed frame");
  if (!Written.empty()) throw ECandidateFailure("Wrote to its strings (" + Written + " changed)");
  if (!Changed.empty()) throw ECallingContract(Changed);
}

// Count runs of Pass(Argument) between counter reads, guarded and judged as
// TimedRuns.h says; Strings holds what the pass hands to the candidate.
// With Turns, a stretch ends between two runs when the channel wants a turn,
// a run that shared its CPU with another thread of the program is marked
// in Clean, and a Stop may abandon the run under way. Returns the
// preemptions of the runs so marked.
long TimeGuardedRuns(void (*Pass)(const void *), const void *Argument, const TStringsKept &Strings,
                     std::int64_t *const Runs, const int Count, const TRunProgress *Turns, bool *const Clean) {
  volatile std::uint32_t Breaches = 0;
  volatile int Next = 0;
  volatile int CleanRuns = 0;
  volatile int Again = 0;
  volatile long LeftOutPreemptions = 0;
  const bool Shared = Turns != nullptr && Turns->SharesCpu();
  const bool Abandonable = Turns != nullptr && Turns->WatchedFromAnotherThread();
  WorkloadLastResults[0] = 0;
  WorkloadLastResults[1] = 0;
  FaultGuard::Install();
  for (;;) {
    volatile bool Paused = false;
    // At least one run in each stretch.
    const int First = Next;
    FaultGuard::WatchResults(WorkloadLastResults);
    try {
      RunGuarded([&] {
        // From here a Stop may jump out of the region (no lock is taken
        // and nothing is owned until the permission ends).
        if (Abandonable) FaultGuard::AllowAbandon(true);
        while (Next < Count) {
          // Between two timed runs, never inside one.
          if (Turns != nullptr && (Turns->StopRequested() || (Next > First && Turns->WantsTurn()))) {
            Paused = true;
            break;
          }
          long PreemptedBefore = 0;
          long long OthersBefore = 0;
          if (Shared) {
            PreemptedBefore = ThreadPreemptions();
            OthersBefore = OtherThreadsTime();
          }
          std::int64_t Start = 0;
          std::int64_t End = 0;
          if (!QueryPerformanceCounter(Start)) FailTimedRun("QueryPerformanceCounter failed");
          RunOnPrivateStack(Pass, Argument);
          if (!QueryPerformanceCounter(End)) FailTimedRun("QueryPerformanceCounter failed");
          Breaches = Breaches | CandidateCallState.Breaches;
          const std::int64_t Difference = End - Start;
          if (Difference < 0) FailTimedRun("Tick counter wrapped around");
          Runs[Next] = Difference;
          // Another thread of the program (the window repainting) took this
          // CPU during the run: the run gives no figure.
          const bool Interrupted = Shared && OtherThreadsTime() - OthersBefore > SharedRunNanoseconds;
          if (Clean != nullptr) Clean[Next] = !Interrupted;
          if (Interrupted)
            LeftOutPreemptions = LeftOutPreemptions + (ThreadPreemptions() - PreemptedBefore);
          else
            CleanRuns = CleanRuns + 1;
          Next = Next + 1;
          // None had the CPU to itself: the last runs again, a few times at most.
          if (Next == Count && Shared && CleanRuns == 0 && Again < MaxRunsAgain) {
            Again = Again + 1;
            Next = Count - 1;
          }
        }
        if (Abandonable) FaultGuard::AllowAbandon(false);
      });
    } catch (const ECandidateFailure &) {
      if (Abandonable) FaultGuard::AllowAbandon(false);
      FaultGuard::EndWatch();
      CandidateCall::FrameWrites(true);
      Strings.Restore();
      throw;
    } catch (const EGuardAbandoned &) {
      // A Stop during a run: everything put back as after a fault, no verdict.
      FaultGuard::AllowAbandon(false);
      FaultGuard::EndWatch();
      CandidateCall::FrameWrites(true);
      Strings.Restore();
      throw ERunStopped();
    } catch (...) {
      if (Abandonable) FaultGuard::AllowAbandon(false);
      FaultGuard::EndWatch();
      throw;
    }
    FaultGuard::EndWatch();
    // Everything is put back before any verdict: the next entry starts from
    // the recorded state, the canaries and its strings.
    PutBackAndJudge(Breaches, Strings);
    if (!Paused) return LeftOutPreemptions;
    // The candidate's state is put back: the window's code may run.
    Turns->ThrowIfStopped();
    Turns->Pulse();
    Turns->ThrowIfStopped();
  }
}

}  // namespace

long TimeWorkloadRuns(const TWorkloadShape &Workload, std::int64_t *const Runs, const int Count,
                      const TRunProgress *Turns, bool *const Clean) {
  const TStringsKept Strings(Workload);
  const long LeftOutPreemptions =
      TimeGuardedRuns(Digesting ? RunOneCheckedPass : RunOnePass, &Workload, Strings, Runs, Count, Turns, Clean);
  CheckTimedResults(Workload);
  return LeftOutPreemptions;
}

void TimePointRuns(const TPointShape &Point, std::int64_t *const Runs, const int Count) {
  const TStringsKept Strings(Point);
  TimeGuardedRuns(RunOnePoint, &Point, Strings, Runs, Count, nullptr, nullptr);
}

void CheckTimedResults(const TWorkloadShape &Workload) {
  const char *J = Workload.Entries[Workload.JLast].Chars();
  const char *K = Workload.Entries[Workload.KLast].Chars();
  const int Forward = Sign(ReferenceStrComp(J, K));
  if (Sign(WorkloadLastResults[0]) != Forward || Sign(WorkloadLastResults[1]) != -Forward)
    throw EWrongTimedResult();
}


void StartTimedDigest(std::uint32_t Number) {
  WorkloadDigest = Number;
  WorkloadDigestKey = DigestKey(Number);
  Digesting = true;
}

std::uint32_t TakeTimedDigest() {
  Digesting = false;
  return WorkloadDigest;
}
