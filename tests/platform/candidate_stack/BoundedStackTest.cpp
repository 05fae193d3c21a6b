// The bounded candidate stack: its limit faults in the page below it, and a
// stepped call delivers a signal on the routine's own stack after every
// instruction, so data kept below ESP is written over.
#include "platform/candidate_stack/BoundedStack.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/FaultGuard.h"

extern "C" {
int STRCOMP_CALL UsesStackBytes(const char *P1, const char *P2);   // EAX bytes below ESP, touched
int STRCOMP_CALL ReadsBackBelowEsp(const char *P1, const char *P2); // 1 when [esp-2048] kept its value
}

// EAX: how far below ESP to write, in bytes (a multiple of 4, at least 4).
asm(R"(
        .intel_syntax noprefix
        .text
        .globl  UsesStackBytes
        .type   UsesStackBytes, @function
UsesStackBytes:
        mov     ecx, esp
        sub     ecx, eax
        // .Ltouch: every 256th byte from ESP down to ESP - EAX.
.Ltouch:
        mov     byte ptr [ecx], 1
        add     ecx, 256
        cmp     ecx, esp
        jb      .Ltouch
        xor     eax, eax
        ret
        .size   UsesStackBytes, . - UsesStackBytes

        .globl  ReadsBackBelowEsp
        .type   ReadsBackBelowEsp, @function
ReadsBackBelowEsp:
        // A value every 64 bytes over 4 KiB below ESP, a few instructions, then
        // the count of those still there against the count written.
        mov     ecx, 64
.Lput:
        mov     edx, ecx
        shl     edx, 6
        neg     edx
        mov     dword ptr [esp + edx], 0x5A5A5A5A
        dec     ecx
        jnz     .Lput
        nop
        nop
        xor     eax, eax
        mov     ecx, 64
.Lget:
        mov     edx, ecx
        shl     edx, 6
        neg     edx
        cmp     dword ptr [esp + edx], 0x5A5A5A5A
        jne     .Lmissing
        inc     eax
.Lmissing:
        dec     ecx
        jnz     .Lget
        ret
        .size   ReadsBackBelowEsp, . - ReadsBackBelowEsp
        .att_syntax
)");

namespace {

// Runs UsesStackBytes for Bytes below ESP on the bounded stack; true when
// it faulted in the page below the stack.
bool Overflows(TBoundedStack &Stack, int Bytes) {
  TBoundedStack::TUse Use(Stack);
  volatile bool Faulted = false;
  try {
    RunGuarded([&] { CallCandidate(UsesStackBytes, reinterpret_cast<const char *>(Bytes), "") ; });
  } catch (const EProcessorFault &Fault) {
    Faulted = Fault.SignalNumber == SIGSEGV && Stack.Overflow(FaultGuard::LastFaultAddress());
  }
  return Faulted;
}

}  // namespace

TEST(BoundedStack, AStackDeeperThanSixteenKibFaultsInThePageBelow) {
  TBoundedStack Stack;
  EXPECT_FALSE(Overflows(Stack, 8 * 1024));
  EXPECT_FALSE(Overflows(Stack, CandidateStackBytes - 64));
  EXPECT_TRUE(Overflows(Stack, CandidateStackBytes + 256));
  // The stack of the calls is the program's own again afterwards.
  EXPECT_FALSE(Overflows(Stack, 8 * 1024));
}

TEST(BoundedStack, ASteppedCallTrapsInTheRoutineAndDataBelowEspIsWrittenOver) {
  TBoundedStack Stack;
  TBoundedStack::TUse Use(Stack);
  volatile int Plain = 0, Stepped = 0;
  RunGuarded([&] { Plain = CallCandidate(ReadsBackBelowEsp, "", ""); });
  EXPECT_EQ(Plain, 64);  // nothing else wrote there
  {
    TSteppedCalls Steps;
    RunGuarded([&] { Stepped = CallCandidateStepped(ReadsBackBelowEsp, "", ""); });
  }
  EXPECT_GT(LastSteps(), 64u * 6);
  EXPECT_LT(Stepped, 64);  // the signals' frames lay there
  // The trap flag is off again: a plain call takes no step.
  RunGuarded([&] { Plain = CallCandidate(ReadsBackBelowEsp, "", ""); });
  EXPECT_EQ(Plain, 64);
}
