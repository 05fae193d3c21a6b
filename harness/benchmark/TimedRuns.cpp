#include "harness/benchmark/TimedRuns.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/contract/Sign.h"
#include "harness/validation/ValidationSuite.h"
#include "platform/CallingContract.h"
#include "harness/strings/BenchStrings.h"
#include "platform/CandidateCall.h"
#include "platform/FaultGuard.h"
#include "platform/PerformanceCounter.h"

namespace {

// A counter failure inside the guarded region: the message is built by
// library code, so a direction flag a candidate left set is cleared first
// (the check after the region still reports it). It is the harness's error,
// not the candidate's: it goes on to the caller of the handler.
[[noreturn]] void FailTimedRun(const char *Why) {
  ClearDirectionFlag();
  throw std::runtime_error(Why);
}

// The bytes of the entries a workload hands to the candidate, each with its
// terminator and spare byte, taken before the timed frame and compared after
// it: a candidate that wrote to its strings gets no figure, and the strings
// are put back for the entries after it.
class TStringsKept {
 public:
  explicit TStringsKept(const TWorkloadShape &Workload)
      : First(std::min(Workload.JFirst, Workload.KFirst)), Last(std::max(Workload.JLast, Workload.KLast)),
        Entries(Workload.Entries) {
    for (int I = First; I <= Last; ++I)
      Kept.emplace_back(Entries[I].Chars(), Entries[I].Chars() + Entries[I].Length() + 2);
  }
  // Puts back what changed; the first entry changed, "" for none.
  std::string Restore() const {
    std::string Changed;
    for (int I = First; I <= Last; ++I) {
      char *Bytes = const_cast<char *>(Entries[I].Chars());
      const std::vector<char> &Was = Kept[static_cast<std::size_t>(I - First)];
      if (std::memcmp(Bytes, Was.data(), Was.size()) == 0) continue;
      if (Changed.empty()) Changed = "entry " + std::to_string(I);
      std::memcpy(Bytes, Was.data(), Was.size());
    }
    return Changed;
  }

 private:
  int First, Last;
  const TBenchString *Entries;
  std::vector<std::vector<char>> Kept;
};

void RunOnePass(const void *Workload) { RunWorkloadPairs(static_cast<const TWorkloadShape *>(Workload)); }

}  // namespace

void TimeWorkloadRuns(const TWorkloadShape &Workload, std::int64_t *const Runs, const int Count) {
  const TStringsKept Strings(Workload);
  volatile std::uint32_t Breaches = 0;
  WorkloadLastResults[0] = 0;
  WorkloadLastResults[1] = 0;
  FaultGuard::Install();
  FaultGuard::WatchResults(WorkloadLastResults);
  try {
    RunGuarded([&] {
      for (int Run = 0; Run < Count; ++Run) {
        std::int64_t Start = 0;
        std::int64_t End = 0;
        if (!QueryPerformanceCounter(Start)) FailTimedRun("QueryPerformanceCounter failed");
        RunOnPrivateStack(RunOnePass, &Workload);
        if (!QueryPerformanceCounter(End)) FailTimedRun("QueryPerformanceCounter failed");
        Breaches = Breaches | CandidateCallState.Breaches;
        const std::int64_t Difference = End - Start;
        if (Difference < 0) FailTimedRun("Tick counter wrapped around");
        Runs[Run] = Difference;
      }
    });
  } catch (const ECandidateFailure &) {
    FaultGuard::EndWatch();
    CandidateCall::FrameWrites(true);
    Strings.Restore();
    throw;
  } catch (...) {
    FaultGuard::EndWatch();
    throw;
  }
  FaultGuard::EndWatch();
  // Everything is put back before any verdict: the next entry starts from
  // the recorded state, the canaries and its strings.
  const std::string Changed = CheckAndRestoreCallingContract();
  const std::string Registers = Breaches != 0 ? CandidateCall::BreachText(Breaches) : std::string();
  const std::string Frame = CandidateCall::FrameWrites(true);
  const std::string Written = Strings.Restore();
  if (!Registers.empty()) throw ECallingContract(Registers + " in the timed frame");
  if (!Frame.empty()) throw ECallingContract("wrote to its caller's frame: " + Frame + " in the timed frame");
  if (!Written.empty()) throw ECandidateFailure("Wrote to its strings (" + Written + " changed)");
  if (!Changed.empty()) throw ECallingContract(Changed);
  CheckTimedResults(Workload);
}

void CheckTimedResults(const TWorkloadShape &Workload) {
  const char *J = Workload.Entries[Workload.JLast].Chars();
  const char *K = Workload.Entries[Workload.KLast].Chars();
  const int Forward = Sign(ReferenceStrComp(J, K));
  if (Sign(WorkloadLastResults[0]) != Forward || Sign(WorkloadLastResults[1]) != -Forward)
    throw EWrongTimedResult();
}

