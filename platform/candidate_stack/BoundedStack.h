#pragma once
// A call stack of CandidateStackBytes for a candidate, with an inaccessible
// page below it, and a way to deliver signals on it while a routine runs.
//
//   TBoundedStack Stack;                        // maps it; EOSError if it cannot
//   {
//     TBoundedStack::TUse Use(Stack);           // this thread's calls run on it
//     RunGuarded([&] { Result = CallCandidate(Routine, P1, P2); });
//     TSteppedCalls Stepped;                    // outside the guarded region
//     RunGuarded([&] { Result = CallCandidateStepped(Routine, P1, P2); });
//   }
//   Stack.Overflow(FaultGuard::LastFaultAddress())  // the fault was the stack's limit
//
// A string routine is a leaf: it needs a few hundred bytes. A routine whose
// stack grows beyond CandidateStackBytes (with the length, say) runs into
// the inaccessible page and faults there. Above the stack top lies a page of
// canaries, compared after every call (platform/CandidateCall.h).
//
// CallCandidateStepped runs one call with the trap flag set: the processor
// stops after every instruction of the routine and the kernel delivers the
// trap on the routine's own stack, below its stack pointer, as it does with
// any signal on a real thread. A routine that keeps data below ESP finds it
// overwritten there. Its caller's obligations are those of CallCandidate:
// inside RunGuarded, and in a thread where the stack is in use.

#include <cstddef>
#include <cstdint>

#include "base/contract/StrCompContract.h"
#include "platform/CandidateCall.h"

// What the deep validation grants a candidate (stated in sdk/strcomp_candidate.h).
constexpr std::size_t CandidateStackBytes = 16 * 1024;

class TBoundedStack {
 public:
  TBoundedStack();
  ~TBoundedStack();
  TBoundedStack(const TBoundedStack &) = delete;
  TBoundedStack &operator=(const TBoundedStack &) = delete;

  // True for an address in the inaccessible page below the stack.
  bool Overflow(const void *Address) const;

  class TUse {
   public:
    explicit TUse(TBoundedStack &Stack);
    ~TUse();
    TUse(const TUse &) = delete;
    TUse &operator=(const TUse &) = delete;

   private:
    CandidateCall::TCallStack Previous;
  };

 private:
  char *Base = nullptr;
  std::size_t Total = 0, Page = 0;
  CandidateCall::TCallStack Stack{};
};

// While it lives, the trap of a stepped call goes to a handler that runs on
// the stack in use (no alternate stack): the routine's own while it runs. A
// trap that cannot be delivered there (the stack is full) becomes a SIGSEGV,
// which the guard takes on its own signal stack; every other trap is the
// guard's as before. Make it outside RunGuarded: it has a destructor.
class TSteppedCalls {
 public:
  TSteppedCalls();
  ~TSteppedCalls();
  TSteppedCalls(const TSteppedCalls &) = delete;
  TSteppedCalls &operator=(const TSteppedCalls &) = delete;
};

// CallCandidate with every instruction of the routine single-stepped
// (above), while a TSteppedCalls lives. Raises what CallCandidate raises.
int CallCandidateStepped(TStrCompFunction Routine, const char *P1, const char *P2);

// The traps the last stepped call took inside the routine.
std::uint32_t LastSteps();
