#pragma once
// Turns a processor fault or trap (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP)
// raised inside a guarded region into a C++ exception at the guard point.
//
//   RunGuarded([&] { ...calls of a candidate... });
//
// While the region runs, a fault jumps back into RunGuarded, which throws
// EProcessorFault naming the signal. With no guard armed the signal takes
// its default action, so a fault in the tool's own code still ends the
// program; so does one of these signals sent by another process (kill),
// guard or not: it is not a fault of the candidate.
//
// Entering the outermost region records the calling contract's state
// (harness/contract/CallingContract.h); a region left by a fault or an exception has
// it restored here, one left normally is checked by the caller.
//
// The jump skips the frames between the fault and RunGuarded: the body must
// not hold objects with destructors of its own; keep them in the caller.
// Locals of the caller that the body changes and the caller reads after a
// fault must be volatile.

#include <csetjmp>
#include <stdexcept>
#include <string>

class EProcessorFault : public std::runtime_error {
 public:
  EProcessorFault(int Signal, const std::string &Message)
      : std::runtime_error(Message), SignalNumber(Signal) {}
  int SignalNumber;
};

namespace FaultGuard {

// Installs the handlers and the alternate signal stack of the calling thread.
// Idempotent; RunGuarded calls it, start-up may call it earlier.
void Install();

// The guard point of the innermost armed region on this thread.
struct TGuardFrame {
  sigjmp_buf Jump;
  TGuardFrame *Outer;
  volatile int Signal;
};

// The address the last memory fault (SIGSEGV, SIGBUS) caught on this thread
// tried to reach; null before any.
const void *LastFaultAddress();

TGuardFrame *Arm(TGuardFrame *Frame);
void Disarm(TGuardFrame *Frame);
// Disarm, then restore the calling contract's state without a verdict.
void Abandon(TGuardFrame *Frame);
[[noreturn]] void RaiseFault(int Signal);

}  // namespace FaultGuard

template <class TBody>
void RunGuarded(TBody &&Body) {
  FaultGuard::TGuardFrame Frame;
  FaultGuard::Install();
  if (sigsetjmp(Frame.Jump, 1) != 0) {
    FaultGuard::Abandon(&Frame);
    FaultGuard::RaiseFault(Frame.Signal);
  }
  FaultGuard::Arm(&Frame);
  try {
    Body();
  } catch (...) {
    FaultGuard::Abandon(&Frame);
    throw;
  }
  FaultGuard::Disarm(&Frame);
}
