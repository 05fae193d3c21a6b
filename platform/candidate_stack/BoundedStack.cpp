#include "platform/candidate_stack/BoundedStack.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "base/errors/OSError.h"
#include "platform/FaultGuard.h"

namespace {

constexpr std::uint32_t TrapFlag = 1u << 8;

// The stepped call's state, for the trap handler: thread-local, never on a
// stack the routine can write.
thread_local volatile bool Stepping = false;
thread_local volatile bool Entered = false;
thread_local volatile std::uint32_t Steps = 0;
// The guard's own SIGTRAP action, process-wide like the handler itself.
struct sigaction GuardAction;

// A single-step trap: stepping goes on through the call site into the
// routine and ends at the first trap after the routine returned. Any other
// trap (int3 in the routine, a trap flag it set itself) is the guard's.
void OnStep(int Signal, siginfo_t *Info, void *Context) {
  if (Stepping && Info->si_code == TRAP_TRACE) {
    if (CandidateCallState.InCandidate != 0) {
      Entered = true;
      Steps = Steps + 1;
      return;
    }
    if (Entered) {
      static_cast<ucontext_t *>(Context)->uc_mcontext.gregs[REG_EFL] &= ~TrapFlag;
      Stepping = false;
    }
    return;
  }
  GuardAction.sa_sigaction(Signal, Info, Context);
}

inline void SetTrapFlag() { asm volatile("pushfl\n\torl %0, (%%esp)\n\tpopfl" : : "i"(TrapFlag) : "cc", "memory"); }
inline void ClearTrapFlag() { asm volatile("pushfl\n\tandl %0, (%%esp)\n\tpopfl" : : "i"(~TrapFlag) : "cc", "memory"); }

}  // namespace

TBoundedStack::TBoundedStack() {
  Page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Inaccessible page, stack, canary page, inaccessible page.
  Total = Page + CandidateStackBytes + Page + Page;
  void *Mapped = mmap(nullptr, Total, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (Mapped == MAP_FAILED) RaiseLastOSError();
  Base = static_cast<char *>(Mapped);
  if (mprotect(Base + Page, CandidateStackBytes + Page, PROT_READ | PROT_WRITE) != 0) {
    const int Code = errno;
    munmap(Base, Total);
    RaiseOSError(Code);
  }
  Stack.Canaries = reinterpret_cast<std::uint32_t *>(Base + Page + CandidateStackBytes);
  Stack.Words = Page / 4;
  for (std::size_t I = 0; I < Stack.Words; ++I) Stack.Canaries[I] = CALL_CANARY;
}

TBoundedStack::~TBoundedStack() { munmap(Base, Total); }

bool TBoundedStack::Overflow(const void *Address) const {
  const char *At = static_cast<const char *>(Address);
  return At >= Base && At < Base + Page;
}

TBoundedStack::TUse::TUse(TBoundedStack &Owner) {
  FaultGuard::Install();
  Previous = CandidateCall::UseCallStack(Owner.Stack);
}

TBoundedStack::TUse::~TUse() { CandidateCall::UseCallStack(Previous); }

TSteppedCalls::TSteppedCalls() {
  struct sigaction Action;
  std::memset(&Action, 0, sizeof Action);
  Action.sa_sigaction = OnStep;
  Action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&Action.sa_mask);
  FaultGuard::Install();
  sigaction(SIGTRAP, &Action, &GuardAction);
}

TSteppedCalls::~TSteppedCalls() {
  Stepping = false;
  sigaction(SIGTRAP, &GuardAction, nullptr);
}

int CallCandidateStepped(TStrCompFunction Routine, const char *P1, const char *P2) {
  Entered = false;
  Steps = 0;
  Stepping = true;
  SetTrapFlag();
  const int Result = ContractCallSite(Routine, P1, P2);
  ClearTrapFlag();
  Stepping = false;
  if (CandidateCallState.Breaches != 0) CandidateCall::RaiseBreach();
  return Result;
}

std::uint32_t LastSteps() { return Steps; }
