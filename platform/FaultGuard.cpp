#include "platform/FaultGuard.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace FaultGuard {
namespace {

thread_local TGuardFrame *ArmedFrame = nullptr;
thread_local bool AltStackReady = false;

constexpr int GuardedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP};

void OnFault(int Signal, siginfo_t *, void *) {
  TGuardFrame *Frame = ArmedFrame;
  if (Frame == nullptr) {
    // Not inside a guarded region: let the fault take its default course
    // when the faulting instruction runs again on return.
    // A trap reports the instruction after it and would not come again, so
    // it is raised anew.
    signal(Signal, SIG_DFL);
    if (Signal == SIGTRAP) raise(SIGTRAP);
    return;
  }
  Frame->Signal = Signal;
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

TGuardFrame *Arm(TGuardFrame *Frame) {
  Frame->Signal = 0;
  Frame->Outer = ArmedFrame;
  ArmedFrame = Frame;
  return Frame;
}

void Disarm(TGuardFrame *Frame) { ArmedFrame = Frame->Outer; }

void RaiseFault(int Signal) {
  const char *Name = "processor fault";
  switch (Signal) {
    case SIGSEGV: Name = "Access violation (SIGSEGV)"; break;
    case SIGBUS: Name = "Bus error (SIGBUS)"; break;
    case SIGILL: Name = "Illegal instruction (SIGILL)"; break;
    case SIGFPE: Name = "Floating-point or integer exception (SIGFPE)"; break;
    case SIGTRAP: Name = "Breakpoint trap (SIGTRAP)"; break;
  }
  throw EProcessorFault(Signal, Name);
}

}  // namespace FaultGuard
