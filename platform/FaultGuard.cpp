#include "platform/FaultGuard.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "harness/contract/CallingContract.h"

namespace FaultGuard {
namespace {

thread_local TGuardFrame *ArmedFrame = nullptr;
thread_local bool AltStackReady = false;
thread_local const void *FaultAddress = nullptr;

constexpr int GuardedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP};

// kill, sigqueue, tkill and the like give si_code SI_USER or below; the
// processor's faults and traps give positive codes (SI_KERNEL included).
bool SentByAProcess(const siginfo_t *Info) { return Info->si_code <= 0; }

// The signal's default action, now: for every guarded signal that ends the
// process with a core dump. Returning instead would leave a trap, which does
// not repeat, or a signal sent from outside without any effect, and a
// handler reset to the default would make the next guarded fault fatal.
[[noreturn]] void TakeDefaultAction(int Signal) {
  struct sigaction Default;
  std::memset(&Default, 0, sizeof Default);
  Default.sa_handler = SIG_DFL;
  sigemptyset(&Default.sa_mask);
  sigaction(Signal, &Default, nullptr);
  sigset_t Only;
  sigemptyset(&Only);
  sigaddset(&Only, Signal);
  pthread_sigmask(SIG_UNBLOCK, &Only, nullptr);
  raise(Signal);
  _exit(128 + Signal);
}

void OnFault(int Signal, siginfo_t *Info, void *) {
  // The kernel clears DF and TF for a handler, but not AC: with it set, any
  // unaligned access of the code from here on would fault again.
  asm volatile("pushfl\n\tandl $~0x40400, (%%esp)\n\tpopfl" : : : "cc", "memory");
  TGuardFrame *Frame = ArmedFrame;
  if (Frame == nullptr || SentByAProcess(Info)) TakeDefaultAction(Signal);
  Frame->Signal = Signal;
  if (Signal == SIGSEGV || Signal == SIGBUS) FaultAddress = Info->si_addr;
  siglongjmp(Frame->Jump, 1);
}

void InstallHandlers() {
  struct sigaction Action;
  std::memset(&Action, 0, sizeof Action);
  Action.sa_sigaction = OnFault;
  Action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&Action.sa_mask);
  for (int Signal : GuardedSignals) sigaction(Signal, &Action, nullptr);
}

void InstallAltStack() {
  // A fault caused by a runaway stack still needs a stack to run the handler.
  static thread_local char *Stack = nullptr;
  const size_t Size = 64 * 1024;
  Stack = static_cast<char *>(std::malloc(Size));
  if (Stack == nullptr) return;
  stack_t Alt;
  Alt.ss_sp = Stack;
  Alt.ss_size = Size;
  Alt.ss_flags = 0;
  sigaltstack(&Alt, nullptr);
}

}  // namespace

void Install() {
  static std::once_flag Once;
  std::call_once(Once, InstallHandlers);
  if (!AltStackReady) {
    AltStackReady = true;
    InstallAltStack();
  }
}

const void *LastFaultAddress() { return FaultAddress; }

TGuardFrame *Arm(TGuardFrame *Frame) {
  if (ArmedFrame == nullptr) RecordCallingContract();
  Frame->Signal = 0;
  Frame->Outer = ArmedFrame;
  ArmedFrame = Frame;
  return Frame;
}

void Disarm(TGuardFrame *Frame) { ArmedFrame = Frame->Outer; }

void Abandon(TGuardFrame *Frame) {
  Disarm(Frame);
  CheckAndRestoreCallingContract();
}

void RaiseFault(int Signal) {
  const char *Name = "processor fault";
  switch (Signal) {
    case SIGSEGV: Name = "Access violation (SIGSEGV)"; break;
    case SIGBUS: Name = "Bus error (SIGBUS)"; break;
    case SIGILL: Name = "Illegal instruction (SIGILL)"; break;
    case SIGFPE: Name = "Floating-point or integer exception (SIGFPE)"; break;
    case SIGTRAP: Name = "Trace/breakpoint trap (SIGTRAP)"; break;
  }
  throw EProcessorFault(Signal, Name);
}

}  // namespace FaultGuard
