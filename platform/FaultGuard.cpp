#include "platform/FaultGuard.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <mutex>

#include "platform/CallingContract.h"
#include "platform/CandidateCall.h"
#include "platform/LastWords.h"

#ifndef PR_SET_SYSCALL_USER_DISPATCH
#define PR_SET_SYSCALL_USER_DISPATCH 59
#define PR_SYS_DISPATCH_ON 1
#endif
#ifndef SYS_USER_DISPATCH
#define SYS_USER_DISPATCH 2
#endif

namespace FaultGuard {
namespace {

constexpr int MaxDepth = 8;

thread_local TGuardFrame Frames[MaxDepth];
thread_local volatile int Depth = 0;
// What ended the innermost region: a signal number, SIGSYS with the call's
// number, or 0 for no return.
thread_local volatile int LastSignal = 0;
thread_local volatile int LastSystemCall = 0;

thread_local pid_t InstalledIn = 0;
thread_local bool DispatchOn = false;

// The deadline: a timer on the thread's processor time, ticking while a
// region is armed.
constexpr long TickNanoseconds = 100 * 1000 * 1000;
constexpr int TicksToStop = static_cast<int>(NoReturnSeconds * 1e9 / TickNanoseconds + 0.5);
thread_local bool TimerReady = false;
thread_local timer_t Timer;
thread_local volatile std::uint32_t CallsAtLastTick = 0;
thread_local volatile int StuckTicks = 0;
// The timed frame's result slots: the values put there by the last tick and
// the last values a call left.
thread_local volatile int *volatile Watched = nullptr;
thread_local int Sentinel[2];
thread_local int Kept[2];
thread_local std::uint32_t SentinelSeed = 0x2545F491;
// Where the last memory fault caught on this thread tried to reach.
thread_local const void *FaultAddress = nullptr;
// Whether it was a write: bit 1 of the page fault's error code.
thread_local bool FaultWrite = false;

constexpr int GuardedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP};

int TickSignal() { return SIGRTMIN + 4; }
int AbandonSignal() { return SIGRTMIN + 5; }
// LastSignal of a region abandoned from outside.
constexpr int AbandonedMark = -1;

// The thread that may be abandoned now (0: none), and the calling thread's
// own permission, which the handler reads.
std::atomic<pid_t> AbandonableThread{0};
thread_local volatile sig_atomic_t MayAbandon = 0;

// kill, sigqueue, tkill and the like give si_code SI_USER or below; the
// processor's faults and traps give positive codes (SI_KERNEL included).
bool SentByAProcess(const siginfo_t *Info) { return Info->si_code <= 0; }

// No system call is blocked from here on, and no routine runs.
inline void LeaveCandidate() {
  CandidateCallState.Selector = 0;
  CandidateCallState.InCandidate = 0;
}

// The signal's default action, now: for every guarded signal that ends the
// process with a core dump. Returning instead would leave a trap, which does
// not repeat, or a signal sent from outside without any effect, and a
// handler reset to the default would make the next guarded fault fatal.
[[noreturn]] void TakeDefaultAction(int Signal) {
  LeaveCandidate();
  WriteLastWords();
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

[[noreturn]] void JumpOut(int Signal) {
  LastSignal = Signal;
  StuckTicks = 0;
  siglongjmp(Frames[Depth - 1].Jump, 1);
}

void OnFault(int Signal, siginfo_t *Info, void *Context) {
  LeaveCandidate();
  // The kernel clears DF and TF for a handler, but not AC: with it set, any
  // unaligned access of the code from here on would fault again.
  asm volatile("pushfl\n\tandl $~0x40400, (%%esp)\n\tpopfl" : : : "cc", "memory");
  if (Depth == 0 || SentByAProcess(Info)) TakeDefaultAction(Signal);
  if (Signal == SIGSEGV || Signal == SIGBUS) {
    FaultAddress = Info->si_addr;
    FaultWrite = (static_cast<ucontext_t *>(Context)->uc_mcontext.gregs[REG_ERR] & 2) != 0;
  }
  JumpOut(Signal);
}

void OnSystemCall(int Signal, siginfo_t *Info, void *) {
  const bool ByCandidate = CandidateCallState.InCandidate != 0;
  LeaveCandidate();
  if (Depth == 0 || !ByCandidate || Info->si_code != SYS_USER_DISPATCH) TakeDefaultAction(Signal);
  LastSystemCall = Info->si_syscall;
  JumpOut(SIGSYS);
}

std::uint32_t NextSentinel() {
  SentinelSeed = SentinelSeed * 1664525u + 1013904223u;
  return SentinelSeed ^ 0x80000000u;
}

// A tick of the deadline: progress is a call returned since the last tick.
// A routine that has made none for TicksToStop ticks is stopped; harness
// code between calls is never interrupted. The handler makes no system call
// unless it stops the routine.
void OnTick(int, siginfo_t *Info, void *) {
  if (Info->si_code != SI_TIMER || Depth == 0) return;
  bool Progress = CandidateCallState.Calls != CallsAtLastTick;
  CallsAtLastTick = CandidateCallState.Calls;
  if (volatile int *Slots = Watched) {
    for (int I = 0; I < 2; ++I)
      if (Slots[I] != Sentinel[I]) {
        Progress = true;
        Kept[I] = Slots[I];
      }
    for (int I = 0; I < 2; ++I) Slots[I] = Sentinel[I] = static_cast<int>(NextSentinel());
  }
  if (Progress || CandidateCallState.InCandidate == 0) {
    StuckTicks = 0;
    return;
  }
  if (StuckTicks = StuckTicks + 1, StuckTicks < TicksToStop) return;
  LeaveCandidate();
  JumpOut(0);
}

// Another thread of the program asks this one to leave its region: only
// while the region allows it, else the signal is dropped (the stop request
// is heard at the next boundary anyway).
void OnAbandon(int, siginfo_t *Info, void *) {
  // No system call before LeaveCandidate: the candidate's trap may be on.
  if (MayAbandon == 0 || Depth == 0 || Info->si_code != SI_TKILL || Info->si_pid != InstalledIn) return;
  LeaveCandidate();
  asm volatile("pushfl\n\tandl $~0x40400, (%%esp)\n\tpopfl" : : : "cc", "memory");
  MayAbandon = 0;
  JumpOut(AbandonedMark);
}

void InstallHandlers() {
  struct sigaction Action;
  std::memset(&Action, 0, sizeof Action);
  Action.sa_sigaction = OnFault;
  Action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&Action.sa_mask);
  for (int Signal : GuardedSignals) sigaction(Signal, &Action, nullptr);
  Action.sa_sigaction = OnSystemCall;
  sigaction(SIGSYS, &Action, nullptr);
  Action.sa_sigaction = OnTick;
  Action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
  sigaction(TickSignal(), &Action, nullptr);
  Action.sa_sigaction = OnAbandon;
  sigaction(AbandonSignal(), &Action, nullptr);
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

// Deletes the thread's timer when the thread ends.
struct TTimerOwner {
  ~TTimerOwner() {
    if (TimerReady) timer_delete(Timer);
    TimerReady = false;
  }
};
thread_local TTimerOwner TimerOwner;

void InstallTimer() {
  (void)&TimerOwner;
  struct sigevent Event;
  std::memset(&Event, 0, sizeof Event);
  Event.sigev_notify = SIGEV_THREAD_ID;
  Event.sigev_signo = TickSignal();
  Event._sigev_un._tid = static_cast<pid_t>(syscall(SYS_gettid));
  TimerReady = timer_create(CLOCK_THREAD_CPUTIME_ID, &Event, &Timer) == 0;
}

void SetTimer(long Nanoseconds) {
  if (!TimerReady) return;
  struct itimerspec Spec;
  Spec.it_value.tv_sec = 0;
  Spec.it_value.tv_nsec = Nanoseconds;
  Spec.it_interval = Spec.it_value;
  timer_settime(Timer, 0, &Spec, nullptr);
}

}  // namespace

void Install() {
  static std::once_flag Once;
  std::call_once(Once, InstallHandlers);
  const pid_t Process = getpid();
  if (InstalledIn == Process) return;
  // Once per thread, and again in a child process: the alternate stack and
  // the private call stack are inherited, the timer and the trap are not.
  if (InstalledIn == 0) InstallAltStack();
  if (!CandidateCall::PrepareStack()) throw std::runtime_error("Cannot map the call stack for candidates");
  InstalledIn = Process;
  InstallTimer();
  CandidateCallState.Selector = 0;
  DispatchOn = prctl(PR_SET_SYSCALL_USER_DISPATCH, PR_SYS_DISPATCH_ON, 0, 0,
                     const_cast<unsigned char *>(&CandidateCallState.Selector)) == 0;
}

bool SystemCallsTrapped() { return DispatchOn; }

TGuardFrame &Enter() {
  if (Depth == MaxDepth) throw std::runtime_error("Guarded regions nested too deep");
  if (Depth == 0) {
    RecordCallingContract();
    CallsAtLastTick = CandidateCallState.Calls;
    StuckTicks = 0;
    SetTimer(TickNanoseconds);
  }
  LastSignal = 0;
  Depth = Depth + 1;
  return Frames[Depth - 1];
}

const void *LastFaultAddress() { return FaultAddress; }

bool LastFaultWasWrite() { return FaultWrite; }

void Disarm() {
  Depth = Depth - 1;
  if (Depth == 0) SetTimer(0);
}

void Abandon() {
  LeaveCandidate();
  Disarm();
  CheckAndRestoreCallingContract();
  CandidateCall::FrameWrites(true);
}

void RaiseFault() {
  const int Signal = LastSignal;
  const char *Name = "processor fault";
  switch (Signal) {
    case AbandonedMark: throw EGuardAbandoned();
    case 0: throw ENoReturn();
    case SIGSYS: throw EProcessorFault(SIGSYS, "System call " + std::to_string(LastSystemCall) + " (SIGSYS)");
    case SIGSEGV: Name = "Access violation (SIGSEGV)"; break;
    case SIGBUS: Name = "Bus error (SIGBUS)"; break;
    case SIGILL: Name = "Illegal instruction (SIGILL)"; break;
    case SIGFPE: Name = "Floating-point or integer exception (SIGFPE)"; break;
    case SIGTRAP: Name = "Trace/breakpoint trap (SIGTRAP)"; break;
  }
  throw EProcessorFault(Signal, Name);
}

void WatchResults(volatile int *Slots) {
  Kept[0] = Slots[0];
  Kept[1] = Slots[1];
  Sentinel[0] = Slots[0];
  Sentinel[1] = Slots[1];
  Watched = Slots;
}

void EndWatch() {
  volatile int *Slots = Watched;
  Watched = nullptr;
  if (Slots == nullptr) return;
  for (int I = 0; I < 2; ++I)
    if (Slots[I] == Sentinel[I]) Slots[I] = Kept[I];
}

void AllowAbandon(bool Allowed) {
  static thread_local const pid_t Self = static_cast<pid_t>(syscall(SYS_gettid));
  if (Allowed) {
    MayAbandon = 1;
    AbandonableThread.store(Self);
  } else {
    pid_t Expected = Self;
    AbandonableThread.compare_exchange_strong(Expected, 0);
    MayAbandon = 0;
  }
}

bool AbandonRegions() {
  const pid_t Thread = AbandonableThread.load();
  if (Thread == 0) return false;
  return syscall(SYS_tgkill, getpid(), Thread, AbandonSignal()) == 0;
}

}  // namespace FaultGuard
