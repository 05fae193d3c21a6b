#pragma once
// The one call site of a candidate outside the timed frame, and the
// per-thread state it shares with the fault guard.
//
//   const int Result = CallCandidate(Routine, P1, P2);
//   RunOnPrivateStack(RunWorkloadPairs, &Shape);   // the timed frame's run
//
// A call switches to the thread's private call stack, puts known values in
// EBX, ESI, EDI and EBP, blocks system calls (the selector byte of syscall
// user dispatch) and calls the routine: the call instruction goes straight
// to its first instruction. After the return it opens system calls again,
// counts the call, compares the four registers and the stack pointer, and
// compares the canaries above the return address (a write there is a write
// into the caller's frame). Whatever the routine did, the caller's registers
// and stack come back from this thread's state, never from memory the
// routine could have written.
//
// CallCandidate raises ECallingContract naming the register left changed or
// the word written above the return address. RunOnPrivateStack runs the
// timed frame's loop the same way, once per run: nothing is added per call;
// its breaches are read from CandidateCallState.Breaches after the frame.
//
// The private stack has an inaccessible page on each side: a runaway stack
// or a write past the canaries faults. FaultGuard::Install sets it up: call
// a candidate only inside RunGuarded.

#define CALL_STATE_EBX 0
#define CALL_STATE_ESI 4
#define CALL_STATE_EDI 8
#define CALL_STATE_EBP 12
#define CALL_STATE_ESP 16
#define CALL_STATE_ROUTINE 20
#define CALL_STATE_STACK 24
#define CALL_STATE_BREACHES 28
#define CALL_STATE_CALLS 32
#define CALL_STATE_IN_CANDIDATE 36
#define CALL_STATE_FOUND 40
#define CALL_STATE_SELECTOR 60

// Values put into the preserved registers before a call.
#define CALL_PATTERN_EBX 0x0B1B2B3B
#define CALL_PATTERN_ESI 0x05152535
#define CALL_PATTERN_EDI 0x0D1D2D3D
#define CALL_PATTERN_EBP 0x0E1E2E3E
// The word that fills the canary page above the return address, and how
// many of its words every call compares (the whole page is compared when a
// region ends).
#define CALL_CANARY 0xCA11AB1E
#define CALL_CANARY_WORDS_PER_CALL 16

// Bits of Breaches.
#define CALL_BREACH_EBX 1
#define CALL_BREACH_ESI 2
#define CALL_BREACH_EDI 4
#define CALL_BREACH_EBP 8
#define CALL_BREACH_ESP 16
#define CALL_BREACH_FRAME 32

#ifndef __ASSEMBLER__

#include <cstdint>
#include <string>

#include "base/contract/StrCompContract.h"

struct TCandidateCallState {
  std::uint32_t Ebx, Esi, Edi, Ebp, Esp;  // the caller's, during a call
  std::uint32_t Routine;
  std::uint32_t Stack;          // the private stack's top: ESP at the call
  std::uint32_t Breaches;       // of the last call
  volatile std::uint32_t Calls;  // calls returned so far on this thread
  volatile std::uint32_t InCandidate;  // 1 while a routine runs
  std::uint32_t Found[5];       // EBX, ESI, EDI, EBP after the last call, and ESP as a
                                // call site leaves it (the top when kept)
  volatile unsigned char Selector;     // syscall user dispatch: 1 blocks
};

static_assert(__builtin_offsetof(TCandidateCallState, Stack) == CALL_STATE_STACK, "layout shared with the call site");
static_assert(__builtin_offsetof(TCandidateCallState, Found) == CALL_STATE_FOUND, "layout shared with the call site");
static_assert(__builtin_offsetof(TCandidateCallState, Selector) == CALL_STATE_SELECTOR,
              "layout shared with the call site");

extern "C" {
extern __thread TCandidateCallState CandidateCallState;
int ContractCallSite(TStrCompFunction Routine, const char *P1, const char *P2);
void RunOnPrivateStack(void (*Body)(const void *), const void *Argument);
}

namespace CandidateCall {

// Maps this thread's private call stack with its canary page; idempotent.
// False when it cannot be mapped (calls then fail with an error).
bool PrepareStack();

// A call stack: its top, where CALL_CANARY words fill the Words words
// above the return address.
struct TCallStack {
  std::uint32_t *Canaries;
  std::size_t Words;
};

// Puts this thread's candidate calls on Stack (PrepareStack must have run:
// FaultGuard::Install) and gives the stack they used until now, for the
// caller to put back.
TCallStack UseCallStack(const TCallStack &Stack);

// The words of the canary page found changed, as "[esp+8..68] = 0x41414141,
// [esp+80] = 0x00000000" (esp as the routine found it, pointing at its
// return address; a run of one value named once), after
// putting the canaries back; "" when none. Every word when Whole, else
// those a call compares.
std::string FrameWrites(bool Whole);

// What Breaches says, e.g. "EBX changed to 0x00000000", "stack pointer 4
// bytes lower after the return", "wrote to its caller's frame: [esp+8] =
// 0x41414141"; "" for none.
std::string BreachText(std::uint32_t Breaches);

// Raises ECallingContract with BreachText of the last call.
[[noreturn]] void RaiseBreach();

}  // namespace CandidateCall

inline int CallCandidate(TStrCompFunction Routine, const char *P1, const char *P2) {
  const int Result = ContractCallSite(Routine, P1, P2);
  if (CandidateCallState.Breaches != 0) CandidateCall::RaiseBreach();
  return Result;
}

#endif
