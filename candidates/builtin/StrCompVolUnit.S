// StrCompVolUnit, assembler part: StrComp_Vol_IA32_3, _4, _5, _7 and _8.
// The C++ candidates of the unit (StrComp_Vol_Pas_4, _5) are in
// StrCompVolUnitPas.cpp.
//
// All five keep one running pointer into one string and reach the other one
// through the distance between the two starts, computed once on entry. One
// pointer update per pass serves both strings; a pass has one backward jump.
#include "candidates/builtin/CandidatePlacement.inc"

        .intel_syntax noprefix
        .text

// StrComp_Vol_IA32_3 -- P1 in EAX, P2 in EDX, result in EAX.
// EAX walks P1, EDX holds the distance P1 -> P2, ECX the byte of P2.
// One byte per pass: read P2's byte, advance, stop when it is 0 or differs
// from P1's byte; the result is P1's byte minus P2's byte (difference).
.macro StrComp_Vol_IA32_3_Body
        sub     edx, eax
.Lpass\@:
        movzx   ecx, byte ptr [eax+edx]
        add     eax, 1
        test    ecx, ecx
        jz      .Lstop\@
        cmp     cl, byte ptr [eax-1]
        je      .Lpass\@
.Lstop\@:
        movzx   eax, byte ptr [eax-1]
        sub     eax, ecx
        ret
.endm

// StrComp_Vol_IA32_4 -- P1 in EAX, P2 in EDX, result in EAX.
// EAX walks P1, EDX holds the distance P1 -> P2, ECX the byte of P2.
// Two steps per pass (offsets 0, 1), each testing P2's byte for the
// terminator, then for equality with P1's byte. The pointer advances by 2
// before the second step's tests; that step's exit steps back by 2 and adds
// its offset 1, so the final read and subtraction use the stop position.
.macro StrComp_Vol_IA32_4_Body
        sub     edx, eax
.Lpass\@:
        movzx   ecx, byte ptr [eax+edx]
        test    ecx, ecx
        jz      .Lexit0\@
        cmp     cl, byte ptr [eax]
        jne     .Lexit0\@
        movzx   ecx, byte ptr [eax+edx+1]
        add     eax, 2
        test    ecx, ecx
        jz      .Lexit1\@
        cmp     cl, byte ptr [eax-1]
        je      .Lpass\@
.Lexit1\@:
        sub     eax, 2                  // back to the start of the pass
        add     eax, 1                  // offset of step 1
.Lexit0\@:
        movzx   eax, byte ptr [eax]
        sub     eax, ecx
        ret
.endm

// StrComp_Vol_IA32_5 -- P1 in EAX, P2 in EDX, result in EAX.
// EAX walks P1, EDX holds the distance P1 -> P2, ECX the byte of P2.
// Four steps per pass (offsets 0 to 3), terminator test on P2's byte before
// the equality test. The pointer advances by 4 before the fourth step's
// tests. The exits form a chain: the exit of step k adds 1 and falls into
// that of step k - 1, so step k's exit adds k in all; step 3's exit first
// steps back by 4.
.macro StrComp_Vol_IA32_5_Body
        sub     edx, eax
.Lpass\@:
        movzx   ecx, byte ptr [eax+edx]
        test    ecx, ecx
        jz      .Lexit0\@
        cmp     cl, byte ptr [eax]
        jne     .Lexit0\@
        movzx   ecx, byte ptr [eax+edx+1]
        test    ecx, ecx
        jz      .Lexit1\@
        cmp     cl, byte ptr [eax+1]
        jne     .Lexit1\@
        movzx   ecx, byte ptr [eax+edx+2]
        test    ecx, ecx
        jz      .Lexit2\@
        cmp     cl, byte ptr [eax+2]
        jne     .Lexit2\@
        movzx   ecx, byte ptr [eax+edx+3]
        add     eax, 4
        test    ecx, ecx
        jz      .Lexit3\@
        cmp     cl, byte ptr [eax-1]
        je      .Lpass\@
.Lexit3\@:
        sub     eax, 4                  // back to the start of the pass
        add     eax, 1
.Lexit2\@:
        add     eax, 1
.Lexit1\@:
        add     eax, 1
.Lexit0\@:
        movzx   eax, byte ptr [eax]
        sub     eax, ecx
        ret
.endm

// One step of StrComp_Vol_IA32_7 and _8 at offset k: P1's byte (through the
// distance in EAX) into ECX, compared unsigned with P2's byte; a difference
// leaves for Differs, an equal terminator for Equal.
.macro VolEqualityStep k, Differs, Equal
        movzx   ecx, byte ptr [edx+eax+\k]
        cmp     cl, byte ptr [edx+\k]
        jne     \Differs
        test    ecx, ecx
        jz      \Equal
.endm

// StrComp_Vol_IA32_7 -- P1 in EAX, P2 in EDX, result in EAX.
// EDX walks P2, EAX holds the distance P2 -> P1, ECX the byte of P1.
// A distance of 0 (the same pointer) returns 0 at once, nothing read. Eight
// steps per pass in two groups of four (offsets 0 to 3), equality tested
// before the terminator; the pointer advances by 4 after each group's last
// comparison. The exits of both groups share one chain that adds the step's
// offset; the result re-reads P2's byte there: P1's byte minus P2's byte.
.macro StrComp_Vol_IA32_7_Body
        sub     eax, edx
        jz      .Ldone\@
.Lpass\@:
        VolEqualityStep 0, .Lexit0\@, .Lequal\@
        VolEqualityStep 1, .Lexit1\@, .Lequal\@
        VolEqualityStep 2, .Lexit2\@, .Lequal\@
        movzx   ecx, byte ptr [edx+eax+3]
        cmp     cl, byte ptr [edx+3]
        jne     .Lexit3\@
        add     edx, 4
        test    ecx, ecx
        jz      .Lequal\@
        VolEqualityStep 0, .Lexit0\@, .Lequal\@
        VolEqualityStep 1, .Lexit1\@, .Lequal\@
        VolEqualityStep 2, .Lexit2\@, .Lequal\@
        movzx   ecx, byte ptr [edx+eax+3]
        cmp     cl, byte ptr [edx+3]
        jne     .Lexit3\@
        add     edx, 4
        test    ecx, ecx
        jnz     .Lpass\@
.Lequal\@:
        xor     eax, eax
.Ldone\@:
        ret
.Lexit3\@:
        add     edx, 1
.Lexit2\@:
        add     edx, 1
.Lexit1\@:
        add     edx, 1
.Lexit0\@:
        movzx   eax, byte ptr [edx]
        sub     ecx, eax
        mov     eax, ecx
        ret
.endm

// StrComp_Vol_IA32_8 -- P1 in EAX, P2 in EDX, result in EAX.
// EDX walks P2, EAX holds the distance P2 -> P1, ECX the byte of P1.
// A distance of 0 (the same pointer) returns 0 at once, nothing read. Eight
// steps per pass (offsets 0 to 7), equality tested before the terminator;
// the pointer advances by 8 before the last step's terminator test. Every
// difference exit keeps the flags of the comparison that found it: the
// borrow gives -1 when P1's byte is below P2's, and setting bit 0 turns the
// other case into +1 (three-way).
.macro StrComp_Vol_IA32_8_Body
        sub     eax, edx
        jz      .Ldone\@
.Lpass\@:
        VolEqualityStep 0, .Ldiffers\@, .Lequal\@
        VolEqualityStep 1, .Ldiffers\@, .Lequal\@
        VolEqualityStep 2, .Ldiffers\@, .Lequal\@
        VolEqualityStep 3, .Ldiffers\@, .Lequal\@
        VolEqualityStep 4, .Ldiffers\@, .Lequal\@
        VolEqualityStep 5, .Ldiffers\@, .Lequal\@
        VolEqualityStep 6, .Ldiffers\@, .Lequal\@
        movzx   ecx, byte ptr [edx+eax+7]
        cmp     cl, byte ptr [edx+7]
        jne     .Ldiffers\@
        add     edx, 8
        test    ecx, ecx
        jnz     .Lpass\@
.Lequal\@:
        xor     eax, eax
.Ldone\@:
        ret
.Ldiffers\@:
        sbb     eax, eax
        or      eax, 1
        ret
.endm

        STRCOMP_COPIES StrComp_Vol_IA32_3_Body, StrComp_Vol_IA32_3
        STRCOMP_COPIES StrComp_Vol_IA32_4_Body, StrComp_Vol_IA32_4
        STRCOMP_COPIES StrComp_Vol_IA32_5_Body, StrComp_Vol_IA32_5
        STRCOMP_COPIES StrComp_Vol_IA32_7_Body, StrComp_Vol_IA32_7
        STRCOMP_COPIES StrComp_Vol_IA32_8_Body, StrComp_Vol_IA32_8

        .section .note.GNU-stack, "", @progbits
