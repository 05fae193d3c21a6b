// Routines that compare like the reference, unsigned bytes, and then break
// the calling contract on their way out in one way each. Registers on entry:
// EAX = P1, EDX = P2; ECX holds the current byte of P1.
        .intel_syntax noprefix
        .text

#include "tests/support/CompareBytes.inc"

.macro BREAKER Name
        .globl  \Name
        .type   \Name, @function
        .balign 16
\Name:
        COMPARE_BYTES
.endm

// Keeps the contract: the control routine.
BREAKER KeepsTheContract
        ret
        .size   KeepsTheContract, . - KeepsTheContract

// Breakpoint instruction: SIGTRAP.
BREAKER ExecutesInt3
        int3
        ret
        .size   ExecutesInt3, . - ExecutesInt3

// The one-byte debug trap ICEBP (0xF1): SIGTRAP.
BREAKER ExecutesIcebp
        .byte   0xF1
        ret
        .size   ExecutesIcebp, . - ExecutesIcebp

// Returns with the trap flag set: SIGTRAP after the next instruction.
BREAKER SetsTrapFlag
        pushfd
        or      dword ptr [esp], 0x100
        popfd
        ret
        .size   SetsTrapFlag, . - SetsTrapFlag

// Jumps into the int3 padding in front of a candidate's second copy.
BREAKER JumpsIntoPadding
        jmp     StrComp_RTL_IA32_1_b - 1
        .size   JumpsIntoPadding, . - JumpsIntoPadding

// Returns with the direction flag set.
BREAKER LeavesDirectionFlagSet
        std
        ret
        .size   LeavesDirectionFlagSet, . - LeavesDirectionFlagSet

// Returns with the alignment-check flag set.
BREAKER LeavesAlignmentCheckSet
        pushfd
        or      dword ptr [esp], 0x40000
        popfd
        ret
        .size   LeavesAlignmentCheckSet, . - LeavesAlignmentCheckSet

// Returns with every x87 exception unmasked.
BREAKER UnmasksX87Exceptions
        sub     esp, 4
        fnstcw  word ptr [esp]
        and     word ptr [esp], 0xFFC0
        fldcw   word ptr [esp]
        add     esp, 4
        ret
        .size   UnmasksX87Exceptions, . - UnmasksX87Exceptions

// Leaves one value more on the x87 stack at every call.
BREAKER LeavesX87Value
        fld1
        ret
        .size   LeavesX87Value, . - LeavesX87Value

// Returns with SSE rounding toward zero.
BREAKER ChangesMxcsr
        sub     esp, 4
        stmxcsr dword ptr [esp]
        or      dword ptr [esp], 0x6000
        ldmxcsr dword ptr [esp]
        add     esp, 4
        ret
        .size   ChangesMxcsr, . - ChangesMxcsr

        .section .note.GNU-stack, "", @progbits
