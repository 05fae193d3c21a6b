// RunWorkloadPairs -- one run of a benchmark workload (see WorkloadLoop.h).
// cdecl: the shape's address on the stack; EBX, ESI, EDI and EBP preserved.
//
// Registers in the pair loop, all preserved by every candidate:
//   EBX  character pointer of the outer entry J (fetched once per J)
//   ESI  address of the inner entry K
//   EDI  character pointer of K (fetched once per K, used by both calls)
//   EBP  pairs left for this J
// The repeat count, the J entry and its end live in the frame; they are
// touched once per J, never per pair. The results go to a fixed address, so
// no register holds the result slot. The local symbol WorkloadPairLoop (with
// the pair loop's size) lets a test read the loop's place from the executable.
#include "harness/benchmark/WorkloadLoop.h"

        .intel_syntax noprefix

        .bss
        .balign 8
        .globl  WorkloadLastResults
        .type   WorkloadLastResults, @object
WorkloadLastResults:
        .skip   8
        .size   WorkloadLastResults, 8

        // The checked loop's digest and key (RunCheckedWorkloadPairs).
        .globl  WorkloadDigest
        .type   WorkloadDigest, @object
WorkloadDigest:
        .skip   4
        .size   WorkloadDigest, 4
        .globl  WorkloadDigestKey
        .type   WorkloadDigestKey, @object
WorkloadDigestKey:
        .skip   4
        .size   WorkloadDigestKey, 4
        // The checked loop's J character pointer and pairs per J (words of
        // this object alone).
CheckedJ:
        .skip   4
CheckedPairs:
        .skip   4

        // The routine the pair loop calls: a word of this object alone (no
        // global symbol), written only by ExchangeTimedRoutine, which the
        // scope of TimedRoutine.h calls.
        .balign 4
StrCompFunction:
        .skip   4

        .text
        .balign 64, 0xCC
        .globl  RunWorkloadPairs
        .type   RunWorkloadPairs, @function
RunWorkloadPairs:
        push    ebp
        push    ebx
        push    esi
        push    edi
        sub     esp, 20
        // Frame: [esp] repeats left, [esp+4] J entry, [esp+8] entry after
        // JLast, [esp+12] KFirst entry, [esp+16] pairs per J.
        mov     ecx, [esp + 40]
        mov     eax, [ecx + WORKLOAD_SHAPE_REPEATS]
        mov     [esp], eax
        mov     edx, [ecx + WORKLOAD_SHAPE_ENTRIES]
        mov     eax, [ecx + WORKLOAD_SHAPE_JLAST]
        inc     eax
        imul    eax, eax, WORKLOAD_ENTRY_SIZE
        add     eax, edx
        mov     [esp + 8], eax
        mov     eax, [ecx + WORKLOAD_SHAPE_KFIRST]
        imul    eax, eax, WORKLOAD_ENTRY_SIZE
        add     eax, edx
        mov     [esp + 12], eax
        mov     eax, [ecx + WORKLOAD_SHAPE_KLAST]
        sub     eax, [ecx + WORKLOAD_SHAPE_KFIRST]
        inc     eax
        mov     [esp + 16], eax

        // One repeat: J from JFirst to JLast.
.Lrepeat:
        mov     ecx, [esp + 40]
        mov     eax, [ecx + WORKLOAD_SHAPE_JFIRST]
        imul    eax, eax, WORKLOAD_ENTRY_SIZE
        add     eax, [ecx + WORKLOAD_SHAPE_ENTRIES]
        mov     [esp + 4], eax

        // One J: fetch its pointer, start K at KFirst.
.Louter_entry:
        mov     eax, [esp + 4]
        mov     ebx, [eax]
        mov     esi, [esp + 12]
        mov     ebp, [esp + 16]
        jmp     WorkloadPairLoop

        // One pair (J, K): both calls through StrCompFunction, both results
        // stored. The head is on a 64-byte boundary in every build.
        .balign 64, 0xCC
        .type   WorkloadPairLoop, @notype
WorkloadPairLoop:
        mov     edi, [esi]
        mov     eax, ebx
        mov     edx, edi
        call    dword ptr [StrCompFunction]
        mov     [WorkloadLastResults], eax
        mov     eax, edi
        mov     edx, ebx
        call    dword ptr [StrCompFunction]
        mov     [WorkloadLastResults + 4], eax
        add     esi, WORKLOAD_ENTRY_SIZE
        dec     ebp
        jnz     WorkloadPairLoop
        .size   WorkloadPairLoop, . - WorkloadPairLoop

        // Next J, then the next repeat.
        mov     eax, [esp + 4]
        add     eax, WORKLOAD_ENTRY_SIZE
        mov     [esp + 4], eax
        cmp     eax, [esp + 8]
        jne     .Louter_entry
        dec     dword ptr [esp]
        jnz     .Lrepeat

        add     esp, 20
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
        .size   RunWorkloadPairs, . - RunWorkloadPairs

// RunCheckedWorkloadPairs -- one run of a workload like RunWorkloadPairs,
// for a loaded routine in its worker: the same calls and result stores,
// and each call's result sign folded into the digest D (WorkloadDigest,
// back there after the run) with a few instructions beside the calls'
// own path and no multiplication on D's own chain:
//   each pair    D += P * forward sign - reverse sign, P the pairs left in
//                its J (KLast - KFirst + 1 down to 1)
//   each J       D = D * K first, K from WorkloadDigestKey
// with signs -1, 0, 1 and everything mod 2^32. cdecl as RunWorkloadPairs,
// and its frame as large, so a routine finds the stack pointer where the
// built-in entries' loop leaves it.
//
// Registers in the pair loop, all preserved by every candidate:
//   EBX  the digest               ESI  address of the inner entry K
//   EDI  character pointer of K   EBP  pairs left for this J
// J's character pointer is read from CheckedJ for each call: its address
// waits for nothing, and a word of the stack read there slowed some
// routines (their stores beside it). A sign is 2 * (result >> 31) +
// (result != 0). The pair loop fits one 64-byte line, as the built-in one.
        .globl  RunCheckedWorkloadPairs
        .type   RunCheckedWorkloadPairs, @function
RunCheckedWorkloadPairs:
        push    ebp
        push    ebx
        push    esi
        push    edi
        sub     esp, 20
        // Frame: [esp] repeats left, [esp+8] J entry, [esp+12] entry after
        // JLast, [esp+16] KFirst entry; J's character pointer in CheckedJ,
        // the pairs per J in CheckedPairs.
        mov     ecx, [esp + 40]
        mov     eax, [ecx + WORKLOAD_SHAPE_REPEATS]
        mov     [esp], eax
        mov     edx, [ecx + WORKLOAD_SHAPE_ENTRIES]
        mov     eax, [ecx + WORKLOAD_SHAPE_JLAST]
        inc     eax
        imul    eax, eax, WORKLOAD_ENTRY_SIZE
        add     eax, edx
        mov     [esp + 12], eax
        mov     eax, [ecx + WORKLOAD_SHAPE_KFIRST]
        imul    eax, eax, WORKLOAD_ENTRY_SIZE
        add     eax, edx
        mov     [esp + 16], eax
        mov     eax, [ecx + WORKLOAD_SHAPE_KLAST]
        sub     eax, [ecx + WORKLOAD_SHAPE_KFIRST]
        inc     eax
        mov     [CheckedPairs], eax
        mov     ebx, [WorkloadDigest]

.Lchecked_repeat:
        mov     ecx, [esp + 40]
        mov     eax, [ecx + WORKLOAD_SHAPE_JFIRST]
        imul    eax, eax, WORKLOAD_ENTRY_SIZE
        add     eax, [ecx + WORKLOAD_SHAPE_ENTRIES]
        mov     [esp + 8], eax

.Lchecked_outer_entry:
        mov     eax, [esp + 8]
        mov     eax, [eax]
        mov     [CheckedJ], eax
        mov     esi, [esp + 16]
        mov     ebp, [CheckedPairs]
        imul    ebx, dword ptr [WorkloadDigestKey]
        jmp     CheckedPairLoop

        .balign 64, 0xCC
        .type   CheckedPairLoop, @notype
CheckedPairLoop:
        mov     edi, [esi]
        mov     eax, [CheckedJ]
        mov     edx, edi
        call    dword ptr [StrCompFunction]
        mov     [WorkloadLastResults], eax
        cdq
        neg     eax
        adc     edx, edx
        imul    edx, ebp
        add     ebx, edx
        mov     eax, edi
        mov     edx, [CheckedJ]
        call    dword ptr [StrCompFunction]
        mov     [WorkloadLastResults + 4], eax
        cdq
        neg     eax
        adc     edx, edx
        sub     ebx, edx
        add     esi, WORKLOAD_ENTRY_SIZE
        dec     ebp
        jnz     CheckedPairLoop
        .size   CheckedPairLoop, . - CheckedPairLoop

        mov     eax, [esp + 8]
        add     eax, WORKLOAD_ENTRY_SIZE
        mov     [esp + 8], eax
        cmp     eax, [esp + 12]
        jne     .Lchecked_outer_entry
        dec     dword ptr [esp]
        jnz     .Lchecked_repeat

        mov     [WorkloadDigest], ebx
        add     esp, 20
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
        .size   RunCheckedWorkloadPairs, . - RunCheckedWorkloadPairs

// RunPointCalls -- one run of a profile point (see WorkloadLoop.h). cdecl:
// the shape's address on the stack; EBX, ESI, EDI and EBP preserved.
//
//   EBX  P1    EDI  P2    EBP  pairs left
// Per pair only the two calls and their result stores, as in the pair loop.
        .globl  RunPointCalls
        .type   RunPointCalls, @function
RunPointCalls:
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     ecx, [esp + 20]
        mov     ebx, [ecx + POINT_SHAPE_P1]
        mov     edi, [ecx + POINT_SHAPE_P2]
        mov     ebp, [ecx + POINT_SHAPE_PAIRS]
        jmp     PointPairLoop

        .balign 64, 0xCC
        .type   PointPairLoop, @notype
PointPairLoop:
        mov     eax, ebx
        mov     edx, edi
        call    dword ptr [StrCompFunction]
        mov     [WorkloadLastResults], eax
        mov     eax, ebx
        mov     edx, edi
        call    dword ptr [StrCompFunction]
        mov     [WorkloadLastResults + 4], eax
        dec     ebp
        jnz     PointPairLoop
        .size   PointPairLoop, . - PointPairLoop

        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
        .size   RunPointCalls, . - RunPointCalls

// ExchangeTimedRoutine -- cdecl: the routine the pair loop is to call on the
// stack; returns the one it called so far in EAX.
        .globl  ExchangeTimedRoutine
        .type   ExchangeTimedRoutine, @function
ExchangeTimedRoutine:
        mov     eax, [StrCompFunction]
        mov     ecx, [esp + 4]
        mov     [StrCompFunction], ecx
        ret
        .size   ExchangeTimedRoutine, . - ExchangeTimedRoutine

// CurrentTimedRoutine -- cdecl: the routine the pair loop calls, in EAX.
        .globl  CurrentTimedRoutine
        .type   CurrentTimedRoutine, @function
CurrentTimedRoutine:
        mov     eax, [StrCompFunction]
        ret
        .size   CurrentTimedRoutine, . - CurrentTimedRoutine

        .section .note.GNU-stack, "", @progbits
