#pragma once
// Turns what a candidate does wrong inside a guarded region into a C++
// exception at the guard point: a processor fault or trap (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, SIGTRAP), a system call (trapped with syscall user
// dispatch while a routine runs) and a routine that does not return.
//
//   RunGuarded([&] { ...CallCandidate(Routine, P1, P2)... });
//
// While the region runs, a fault jumps back into RunGuarded, which throws
// EProcessorFault naming the signal; a system call gives EProcessorFault
// with SIGSYS naming the call, a routine that has run for NoReturnSeconds
// of the thread's processor time without a call returning ENoReturn. With
// no guard armed a fault takes its default action, so a fault in the tool's
// own code still ends the program; so does one of these signals sent by
// another process (kill), guard or not: it is not a fault of the candidate.
//
// The guard's state (jump buffers with their saved signal masks, the
// deadline) lives in thread-local storage, and candidates run on a private
// call stack (platform/CandidateCall.h): a routine that writes above its
// return address cannot reach it.
//
// Entering the outermost region records the calling contract's state
// (platform/CallingContract.h); a region left by a fault or an
// exception has it restored here, one left normally is checked by the caller.
//
// The jump skips the frames between the fault and RunGuarded: the body must
// not hold objects with destructors of its own; keep them in the caller.
// Locals of the caller that the body changes and the caller reads after a
// fault must be volatile.

#include <csetjmp>
#include <stdexcept>
#include <string>

// An error that a candidate caused: a fault, a system call, no return, a
// broken calling contract, strings written. It becomes the entry's "Failed"
// or failure row; any other error is the harness's own and goes on.
class ECandidateFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EProcessorFault : public ECandidateFailure {
 public:
  EProcessorFault(int Signal, const std::string &Message) : ECandidateFailure(Message), SignalNumber(Signal) {}
  int SignalNumber;
};

// The routine did not return in time (SignalNumber 0).
class ENoReturn : public EProcessorFault {
 public:
  ENoReturn() : EProcessorFault(0, "No return within the deadline") {}
};

// A guarded region left because another thread of the program abandoned
// it (FaultGuard::AbandonRegions): not the candidate's doing, no verdict.
class EGuardAbandoned : public std::runtime_error {
 public:
  EGuardAbandoned() : std::runtime_error("Abandoned") {}
};

namespace FaultGuard {

// A call of a candidate that has run this long in processor time of its
// thread, with no call returning meanwhile, is stopped.
constexpr double NoReturnSeconds = 1.0;

// Installs the handlers, the alternate signal stack, the private call stack,
// the deadline timer and the system-call trap of the calling thread (again
// in a child process: a timer and the trap are not inherited).
// Idempotent; RunGuarded calls it, start-up may call it earlier. Raises
// std::runtime_error when the call stack cannot be mapped.
void Install();

// False when this kernel refused syscall user dispatch: system calls of a
// candidate are then not trapped.
bool SystemCallsTrapped();

// The guard point of one armed region, in thread-local storage.
struct TGuardFrame {
  sigjmp_buf Jump;
};

// The address the last memory fault (SIGSEGV, SIGBUS) caught on this thread
// tried to reach; null before any.
const void *LastFaultAddress();
// Whether that fault was a write (the page fault's error code says so).
bool LastFaultWasWrite();

TGuardFrame &Enter();
void Disarm();
// Disarm, then restore the calling contract's state without a verdict.
void Abandon();
[[noreturn]] void RaiseFault();

// While the timed frame runs no call is counted: a call has returned when
// either of the two result slots was written. Watch them until EndWatch,
// which leaves them holding the last results the calls stored.
void WatchResults(volatile int *Slots);
void EndWatch();

// A region the calling thread may have ended from outside: while allowed,
// AbandonRegions called on another thread jumps out of the innermost armed
// region as a fault would (everything put back by RunGuarded and its
// caller), and RunGuarded raises EGuardAbandoned. Allow it only around code
// that holds no lock and owns nothing a jump would skip (the timed runs);
// AllowAbandon(false) before leaving that code.
void AllowAbandon(bool Allowed);
// Jumps out of the region of the thread that allows it now, if any (a
// signal sent to that thread); true when one was told.
bool AbandonRegions();

}  // namespace FaultGuard

template <class TBody>
void RunGuarded(TBody &&Body) {
  FaultGuard::Install();
  if (sigsetjmp(FaultGuard::Enter().Jump, 1) != 0) {
    FaultGuard::Abandon();
    FaultGuard::RaiseFault();
  }
  try {
    Body();
  } catch (...) {
    FaultGuard::Abandon();
    throw;
  }
  FaultGuard::Disarm();
}
