// StrCompBNTUnit, assembler part: StrComp_BNT_IA32_11 and StrComp_BNT_IA32_24.
#include "candidates/builtin/CandidatePlacement.inc"

        .intel_syntax noprefix
        .text

// One step of StrComp_BNT_IA32_11: bytes at EAX and EDX into ECX and EBX,
// both pointers advanced; leaves to Differ on a difference, to Ended at a
// terminator.
.macro StrComp_BNT_IA32_11_Step Differ, Ended
        movzx   ecx, byte ptr [eax]
        movzx   ebx, byte ptr [edx]
        inc     eax
        inc     edx
        cmp     ecx, ebx
        jne     \Differ
        test    ecx, ecx
        jz      \Ended
        test    ebx, ebx
        jz      \Ended
.endm

// StrComp_BNT_IA32_11 -- P1 in EAX, P2 in EDX, result in EAX.
// EAX and EDX run through the two strings, ECX and EBX hold the current
// bytes widened to 32 bits; EBX is saved.
// Technique: four byte steps written out per pass, each with its own exits
// (difference, terminator), one backward jump per pass; the result is the
// difference of the two bytes at the stop position.
.macro StrComp_BNT_IA32_11_Body
        push    ebx
.Lpass\@:
        StrComp_BNT_IA32_11_Step .Ldiffer\@, .Lequal\@
        StrComp_BNT_IA32_11_Step .Ldiffer\@, .Lequal\@
        StrComp_BNT_IA32_11_Step .Ldiffer\@, .Lequal\@
        StrComp_BNT_IA32_11_Step .Ldiffer\@, .Lequal\@
        jmp     .Lpass\@
.Ldiffer\@:
        mov     eax, ecx
        sub     eax, ebx
        pop     ebx
        ret
.Lequal\@:
        xor     eax, eax
        pop     ebx
        ret
.endm

// StrComp_BNT_IA32_24 -- P1 in EAX, P2 in EDX, result in EAX.
// EAX and EDX run through the two strings two bytes at a time; CX and BX
// hold the current pair of each string (lower address in CL/BL, the next
// byte in CH/BH), zero-extended; EBX is saved.
// Technique: one 16-bit read per string per pass at positions 2k and 2k+1,
// with no alignment of the pointers; the two bytes of a pair are compared
// one after the other, and the result is the difference of the two 16-bit
// pair values. When the first bytes differ the second bytes enter the
// result too, so the sign can be theirs; the second byte of a pair whose
// first byte is a terminator is read, one byte past the stop position.
.macro StrComp_BNT_IA32_24_Body
        push    ebx
.Lpass\@:
        movzx   ecx, word ptr [eax]
        movzx   ebx, word ptr [edx]
        add     eax, 2
        add     edx, 2
        cmp     cl, bl
        jne     .Ldiffer\@
        test    cl, cl
        jz      .Lequal\@
        test    bl, bl
        jz      .Lequal\@
        cmp     ch, bh
        jne     .Ldiffer\@
        test    ch, ch
        jz      .Lequal\@
        test    bh, bh
        jz      .Lequal\@
        jmp     .Lpass\@
.Ldiffer\@:
        mov     eax, ecx
        sub     eax, ebx
        pop     ebx
        ret
.Lequal\@:
        xor     eax, eax
        pop     ebx
        ret
.endm

        STRCOMP_COPIES StrComp_BNT_IA32_11_Body, StrComp_BNT_IA32_11
        STRCOMP_COPIES StrComp_BNT_IA32_24_Body, StrComp_BNT_IA32_24

        .section .note.GNU-stack, "", @progbits
