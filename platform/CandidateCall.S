// The call site of a candidate and the timed frame's run on the private
// stack (see CandidateCall.h). The thread's TCandidateCallState is reached
// through the thread pointer (GS), never through the stack the routine used.
#include "platform/CandidateCall.h"

        .intel_syntax noprefix

// ECX := this thread's TCandidateCallState.
.macro CALL_STATE
        mov     ecx, dword ptr gs:0
        lea     ecx, [ecx + CandidateCallState@ntpoff]
.endm

// The caller's preserved registers and stack pointer into the state.
.macro SAVE_CALLER
        mov     [ecx + CALL_STATE_EBX], ebx
        mov     [ecx + CALL_STATE_ESI], esi
        mov     [ecx + CALL_STATE_EDI], edi
        mov     [ecx + CALL_STATE_EBP], ebp
        mov     [ecx + CALL_STATE_ESP], esp
.endm

.macro LOAD_PATTERNS
        mov     ebx, CALL_PATTERN_EBX
        mov     esi, CALL_PATTERN_ESI
        mov     edi, CALL_PATTERN_EDI
        mov     ebp, CALL_PATTERN_EBP
.endm

// After the routine (or the loop) returned, with ECX the state and ESP as
// it left it: system calls open again, the call counted, the registers and
// the first canaries compared into EDX, the caller's registers back.
.macro CHECK_AND_RESTORE ExpectedEsp
        mov     byte ptr [ecx + CALL_STATE_SELECTOR], 0
        mov     dword ptr [ecx + CALL_STATE_IN_CANDIDATE], 0
        inc     dword ptr [ecx + CALL_STATE_CALLS]
        mov     [ecx + CALL_STATE_FOUND], ebx
        mov     [ecx + CALL_STATE_FOUND + 4], esi
        mov     [ecx + CALL_STATE_FOUND + 8], edi
        mov     [ecx + CALL_STATE_FOUND + 12], ebp
        xor     edx, edx
        cmp     ebx, CALL_PATTERN_EBX
        je      1f
        or      edx, CALL_BREACH_EBX
1:      cmp     esi, CALL_PATTERN_ESI
        je      2f
        or      edx, CALL_BREACH_ESI
2:      cmp     edi, CALL_PATTERN_EDI
        je      3f
        or      edx, CALL_BREACH_EDI
3:      cmp     ebp, CALL_PATTERN_EBP
        je      4f
        or      edx, CALL_BREACH_EBP
4:      mov     ebx, [ecx + CALL_STATE_STACK]
        lea     esi, [esp + \ExpectedEsp]
        mov     [ecx + CALL_STATE_FOUND + 16], esi
        cmp     esi, ebx
        je      5f
        or      edx, CALL_BREACH_ESP
        // .Lcanaries: the words right above the return address.
5:      xor     esi, esi
6:      cmp     dword ptr [ebx + esi * 4], CALL_CANARY
        jne     7f
        inc     esi
        cmp     esi, CALL_CANARY_WORDS_PER_CALL
        jne     6b
        jmp     8f
7:      or      edx, CALL_BREACH_FRAME
8:      mov     [ecx + CALL_STATE_BREACHES], edx
        mov     ebx, [ecx + CALL_STATE_EBX]
        mov     esi, [ecx + CALL_STATE_ESI]
        mov     edi, [ecx + CALL_STATE_EDI]
        mov     ebp, [ecx + CALL_STATE_EBP]
        mov     esp, [ecx + CALL_STATE_ESP]
.endm

        .text

// int ContractCallSite(TStrCompFunction Routine, const char *P1,
//                      const char *P2)   -- cdecl
        .globl  ContractCallSite
        .type   ContractCallSite, @function
        .balign 16
ContractCallSite:
        CALL_STATE
        SAVE_CALLER
        mov     eax, [esp + 4]
        mov     [ecx + CALL_STATE_ROUTINE], eax
        mov     eax, [esp + 8]
        mov     edx, [esp + 12]
        mov     esp, [ecx + CALL_STATE_STACK]
        LOAD_PATTERNS
        mov     dword ptr [ecx + CALL_STATE_IN_CANDIDATE], 1
        mov     byte ptr [ecx + CALL_STATE_SELECTOR], 1
        call    dword ptr [ecx + CALL_STATE_ROUTINE]
        // The result stays in EAX.
        CALL_STATE
        CHECK_AND_RESTORE 0
        ret
        .size   ContractCallSite, . - ContractCallSite

// void RunOnPrivateStack(void (*Body)(const void *), const void *Argument)
//   -- cdecl; Body cdecl, preserving EBX, ESI, EDI and EBP.
        .globl  RunOnPrivateStack
        .type   RunOnPrivateStack, @function
        .balign 16
RunOnPrivateStack:
        CALL_STATE
        SAVE_CALLER
        mov     eax, [esp + 4]
        mov     [ecx + CALL_STATE_ROUTINE], eax
        mov     eax, [esp + 8]
        mov     esp, [ecx + CALL_STATE_STACK]
        sub     esp, 12                 // keeps ESP 16-byte aligned at the call
        push    eax
        LOAD_PATTERNS
        mov     dword ptr [ecx + CALL_STATE_IN_CANDIDATE], 1
        mov     byte ptr [ecx + CALL_STATE_SELECTOR], 1
        call    dword ptr [ecx + CALL_STATE_ROUTINE]
        CALL_STATE
        CHECK_AND_RESTORE 16
        ret
        .size   RunOnPrivateStack, . - RunOnPrivateStack

        .section .note.GNU-stack, "", @progbits
