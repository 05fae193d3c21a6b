// Routines written as a hostile or careless user writes a candidate: each
// misbehaves in one way the register probe at load cannot see (it calls
// with "abc", "abd" and empty strings), or in a way no probe can stop.
// Registers on entry: EAX = P1, EDX = P2.
        .intel_syntax noprefix
        .text

#include "tests/support/CompareBytes.inc"

.macro ROUTINE Name
        .globl  \Name
        .type   \Name, @function
        .balign 16
\Name:
.endm

// Never returns.
ROUTINE LoopsForever
.Lforever:
        jmp     .Lforever
        .size   LoopsForever, . - LoopsForever

// Writes 0x41414141 over the 16 words above its return address, then
// compares correctly.
ROUTINE WritesCallerFrame
        mov     ecx, 2
.Lframe_word:
        mov     dword ptr [esp + ecx * 4], 0x41414141
        inc     ecx
        cmp     ecx, 18
        jne     .Lframe_word
        COMPARE_BYTES
        ret
        .size   WritesCallerFrame, . - WritesCallerFrame

// Zeroes EBX when P1 starts with a capital letter.
ROUTINE ClobbersEbxOnCapital
        movzx   ecx, byte ptr [eax]
        sub     ecx, 'A'
        cmp     ecx, 25
        ja      1f
        xor     ebx, ebx
1:      COMPARE_BYTES
        ret
        .size   ClobbersEbxOnCapital, . - ClobbersEbxOnCapital

// Zeroes ESI when P1 starts with a capital letter.
ROUTINE ClobbersEsiOnCapital
        movzx   ecx, byte ptr [eax]
        sub     ecx, 'A'
        cmp     ecx, 25
        ja      1f
        xor     esi, esi
1:      COMPARE_BYTES
        ret
        .size   ClobbersEsiOnCapital, . - ClobbersEsiOnCapital

// Returns with ESP 4 bytes low when P1 starts with a capital letter.
ROUTINE LeavesEspLowOnCapital
        movzx   ecx, byte ptr [eax]
        sub     ecx, 'A'
        cmp     ecx, 25
        ja      1f
        COMPARE_BYTES
        push    dword ptr [esp]
        ret
1:      COMPARE_BYTES
        ret
        .size   LeavesEspLowOnCapital, . - LeavesEspLowOnCapital

// Zeroes EBX once the strings agree in 32 bytes or more.
ROUTINE ClobbersEbxAfter32EqualBytes
        push    eax                     // P1 at the start
.Lwalk:
        movzx   ecx, byte ptr [eax]
        cmp     cl, byte ptr [edx]
        jne     .Lwalk_mismatch
        test    cl, cl
        jz      .Lwalk_equal
        inc     eax
        inc     edx
        jmp     .Lwalk
.Lwalk_mismatch:
        movzx   edx, byte ptr [edx]
        sub     ecx, edx
        jmp     .Lwalk_count
.Lwalk_equal:
        xor     ecx, ecx
.Lwalk_count:
        // EAX - P1: the bytes the two strings agreed in; ECX the result.
        sub     eax, [esp]
        add     esp, 4
        cmp     eax, 32
        jb      1f
        xor     ebx, ebx
1:      mov     eax, ecx
        ret
        .size   ClobbersEbxAfter32EqualBytes, . - ClobbersEbxAfter32EqualBytes

// Stores 0 at P1[0] and P2[0], then compares what is left.
ROUTINE WritesStringsBeforeAnswer
        mov     byte ptr [eax], 0
        mov     byte ptr [edx], 0
        COMPARE_BYTES
        ret
        .size   WritesStringsBeforeAnswer, . - WritesStringsBeforeAnswer

// Compares correctly, then stores 0 at P1[0] and P2[0].
ROUTINE WritesStringsAfterAnswer
        push    eax
        push    edx
        COMPARE_BYTES
        pop     edx
        pop     ecx
        mov     byte ptr [ecx], 0
        mov     byte ptr [edx], 0
        ret
        .size   WritesStringsAfterAnswer, . - WritesStringsAfterAnswer

// The exit system call with status 7, through int 0x80.
ROUTINE CallsExit
        mov     eax, 1
        mov     ebx, 7
        int     0x80
        ret
        .size   CallsExit, . - CallsExit

// write(1, P1, 1) through the vDSO's entry (sysenter), then compares.
ROUTINE CallsWrite
        push    ebx
        push    eax
        push    edx
        mov     ecx, eax
        mov     eax, 4
        mov     ebx, 1
        mov     edx, 1
        call    dword ptr gs:[0x10]
        pop     edx
        pop     eax
        pop     ebx
        COMPARE_BYTES
        ret
        .size   CallsWrite, . - CallsWrite

        .section .note.GNU-stack, "", @progbits
