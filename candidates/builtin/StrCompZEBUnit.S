// StrCompZEBUnit, assembler part: StrComp_ZEB_IA32_5 and StrComp_ZEB_IA32_6.
// The C++ candidate of the unit (StrComp_ZEB_PAS_2) is in
// StrCompZEBUnitPas.cpp.
//
// Both walk P2 with one running pointer and reach P1 through the distance
// from P2's start to P1's, computed once on entry; a distance of 0 (the same
// pointer) returns 0 at once with no memory read. A difference leaves with
// the flags of the one comparison that found it: subtract-with-borrow of a
// register from itself gives -1 when P1's byte is below P2's and 0 when it is
// above, and setting bit 0 turns 0 into +1. No branch chooses the sign.
#include "candidates/builtin/CandidatePlacement.inc"

        .intel_syntax noprefix
        .text

// StrComp_ZEB_IA32_5 -- P1 in EAX, P2 in EDX, result in EAX.
// EDX walks P2, EAX holds the distance P2 -> P1, ECX the byte of P1.
// One byte per pass: compare, leave on a difference, advance, go on while
// P1's byte is not 0 (equality tested before the terminator).
.macro StrComp_ZEB_IA32_5_Body
        sub     eax, edx
        jz      .Ldone\@
.Lpass\@:
        movzx   ecx, byte ptr [edx+eax]
        cmp     cl, byte ptr [edx]
        jne     .Ldiffers\@
        add     edx, 1
        test    ecx, ecx
        jnz     .Lpass\@
        xor     eax, eax
.Ldone\@:
        ret
.Ldiffers\@:
        sbb     eax, eax
        or      eax, 1
        ret
.endm

// One step of StrComp_ZEB_IA32_6 at offset k: P1's byte (through the
// distance in EAX) into ECX, compared unsigned with P2's byte; a difference
// leaves for Differs, an equal terminator for Equal.
.macro ZEBEqualityStep k, Differs, Equal
        movzx   ecx, byte ptr [edx+eax+\k]
        cmp     cl, byte ptr [edx+\k]
        jne     \Differs
        test    ecx, ecx
        jz      \Equal
.endm

// StrComp_ZEB_IA32_6 -- P1 in EAX, P2 in EDX, result in EAX.
// EDX walks P2, EAX holds the distance P2 -> P1, ECX the byte of P1.
// StrComp_ZEB_IA32_5 with eight steps per pass (offsets 0 to 7) written out;
// after the comparison of step 7 the pointer advances by 8 and the pass
// repeats while that step's byte is not 0.
.macro StrComp_ZEB_IA32_6_Body
        sub     eax, edx
        jz      .Ldone\@
.Lpass\@:
        ZEBEqualityStep 0, .Ldiffers\@, .Lequal\@
        ZEBEqualityStep 1, .Ldiffers\@, .Lequal\@
        ZEBEqualityStep 2, .Ldiffers\@, .Lequal\@
        ZEBEqualityStep 3, .Ldiffers\@, .Lequal\@
        ZEBEqualityStep 4, .Ldiffers\@, .Lequal\@
        ZEBEqualityStep 5, .Ldiffers\@, .Lequal\@
        ZEBEqualityStep 6, .Ldiffers\@, .Lequal\@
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

        STRCOMP_COPIES StrComp_ZEB_IA32_5_Body, StrComp_ZEB_IA32_5
        STRCOMP_COPIES StrComp_ZEB_IA32_6_Body, StrComp_ZEB_IA32_6

        .section .note.GNU-stack, "", @progbits
