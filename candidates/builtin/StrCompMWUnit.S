// StrCompMWUnit: StrComp_MW_IA32_1.
#include "candidates/builtin/CandidatePlacement.inc"

        .intel_syntax noprefix
        .text

// StrComp_MW_IA32_1 -- P1 in EAX, P2 in EDX, result in EAX.
// EAX and EDX run through the two strings; ECX is the working value with
// the byte of P1 in CL and the byte of P2 in CH, bits 16-31 clear.
// Technique: same pointer gives 0 without any read; a nil P1 gives +1 and
// a nil P2 gives -65536, so nil sorts after every string. Then one byte per
// pass, loaded into CL and CH, until P1's terminator or a difference; only
// at the exit are the two bytes separated and subtracted (difference form).
.macro StrComp_MW_IA32_1_Body
        cmp     eax, edx
        je      .Lsame\@
        test    eax, eax
        jz      .LnilP1\@
        test    edx, edx
        jz      .LnilP2\@
        xor     ecx, ecx
.Lpass\@:
        mov     cl, byte ptr [eax]
        inc     eax
        mov     ch, byte ptr [edx]
        inc     edx
        test    cl, cl
        jz      .Lstop\@
        cmp     cl, ch
        je      .Lpass\@
.Lstop\@:
        movzx   eax, cl
        shr     ecx, 8
        sub     eax, ecx
        ret
.LnilP1\@:
        mov     eax, 1
        ret
.LnilP2\@:
        mov     eax, -65536
        ret
.Lsame\@:
        xor     eax, eax
        ret
.endm

        STRCOMP_COPIES StrComp_MW_IA32_1_Body, StrComp_MW_IA32_1

        .section .note.GNU-stack, "", @progbits
