#pragma once
// Runs deep-validation cases against a routine and records what happened
// in each, as raw facts: how the call ended, its result, where a fault
// reached (as an offset in the strings' memory, which LayOutCase places),
// whether it wrote, and what of the calling contract the call left changed.
// It decides nothing: the judge (DeepJudge.h) does, from the case and these
// facts alone, so the two may run in different processes.
//
//   TDeepExecution Execution(Routine);      // maps the strings' memory and a bounded stack
//   Execution.Run(Group, [&](int Index, const TDeepCase &Case, const TDeepOutcome &Outcome) {
//     return true;                           // false ends the group
//   });
//   const TDeepOutcome One = Execution.RunOne(Case);
//
// Every call goes through the call site (platform/CandidateCall.h) on a
// stack of CandidateStackBytes with an inaccessible page below it; after
// every call the calling contract (flags, x87 control word and stack, MXCSR)
// is checked and restored. Stepped cases run with the trap flag set, so
// signals are delivered on the routine's stack. Cases run under one fault
// guard per stretch of cases; a fault ends the stretch at its case and the
// next begins behind it. A routine that does not return is not called again
// (Stopped). The sink runs between calls, inside the guarded region: it must
// not rely on objects of its own frame outliving a fault (none do: faults
// arise only inside the routine).
//
// Raises EOSError when the memory cannot be mapped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/contract/StrCompContract.h"
#include "harness/deep/DeepCase.h"
#include "harness/deep/DeepDimensions.h"

enum class TDeepEnd { Returned, MemoryFault, Signal, SystemCall, NoReturn, StackLimit, Breach };

struct TDeepOutcome {
  TDeepEnd End = TDeepEnd::Returned;
  int Result = 0;
  int Signal = 0;
  std::int64_t FaultAt = -1;  // MemoryFault: offset in the strings' memory; -1 outside it
  bool Write = false;         // MemoryFault: the access was a write
  std::string Contract;       // Returned: what the call left changed, "" for nothing; Breach: the registers
  std::string Detail;         // Signal, SystemCall, MemoryFault: the guard's name for it
};

using TDeepSink = std::function<bool(int Index, const TDeepCase &Case, const TDeepOutcome &Outcome)>;

class TDeepExecution {
 public:
  explicit TDeepExecution(TStrCompFunction Routine);
  ~TDeepExecution();
  TDeepExecution(const TDeepExecution &) = delete;
  TDeepExecution &operator=(const TDeepExecution &) = delete;

  // Cases From.. of Group (to case To - 1; -1: its last), each handed to
  // Sink with its outcome; stops when Sink says so, when the routine stopped
  // returning, or when Seconds of the thread's processor time have passed
  // (0: no limit).
  void Run(const TDeepGroup &Group, const TDeepSink &Sink, double Seconds = 0, int From = 0, int To = -1);
  TDeepOutcome RunOne(const TDeepCase &Case);
  bool Stopped() const { return IsStopped; }

  struct TState;  // the memory, the stack and the case under way

 private:
  std::unique_ptr<TState> State;
  TStrCompFunction Routine;
  bool IsStopped = false;
};
