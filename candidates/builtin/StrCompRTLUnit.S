// StrCompRTLUnit: the reference candidate StrComp_RTL_IA32_1.
#include "candidates/builtin/CandidatePlacement.inc"

        .intel_syntax noprefix
        .text

// StrComp_RTL_IA32_1 -- P1 in EAX, P2 in EDX, result in EAX.
// ESI walks P1, EDI walks P2, ECX counts; ESI and EDI are saved.
// Technique: REPNE SCASB from a count of 0xFFFFFFFF measures P2 (the
// complemented count is its length plus the terminator), then REPE CMPSB
// compares at most that many pairs; the last pair compared, widened as
// unsigned bytes, gives the difference. Relies on the direction flag being
// clear, which the ABI guarantees at every call.
.macro StrComp_RTL_IA32_1_Body
        push    edi
        push    esi
        mov     esi, eax
        mov     edi, edx
        mov     ecx, 0xFFFFFFFF
        xor     eax, eax
        repne   scasb
        not     ecx
        mov     edi, edx
        repe    cmpsb
        movzx   eax, byte ptr [esi-1]
        movzx   edx, byte ptr [edi-1]
        sub     eax, edx
        pop     esi
        pop     edi
        ret
.endm

        STRCOMP_COPIES StrComp_RTL_IA32_1_Body, StrComp_RTL_IA32_1

        .section .note.GNU-stack, "", @progbits
