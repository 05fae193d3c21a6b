// Routines with the candidate contract that are wrong in one way each, for
// the deep validation's tests. In: EAX = P1, EDX = P2; out: EAX; EBX, ESI,
// EDI and EBP preserved.
        .intel_syntax noprefix
        .text

.macro BEGIN name
        .globl  \name
        .type   \name, @function
        .balign 16
\name:
.endm

.macro END name
        .size   \name, . - \name
.endm

// A correct byte loop, the others' starting point.
BEGIN ByteLoopStrComp
        push    ebx
.Lbyte_loop:
        // ECX, EBX: the bytes at the current position, widened unsigned.
        movzx   ecx, byte ptr [eax]
        movzx   ebx, byte ptr [edx]
        cmp     ecx, ebx
        jne     .Lbyte_stop
        inc     eax
        inc     edx
        test    ecx, ecx
        jnz     .Lbyte_loop
.Lbyte_stop:
        // The stop position: difference of the two bytes.
        mov     eax, ecx
        sub     eax, ebx
        pop     ebx
        ret
END ByteLoopStrComp

// Widens the bytes as signed values: 0x80..0xFF sort before 0x00..0x7F.
BEGIN SignedByteStrComp
        push    ebx
.Lsigned_loop:
        movsx   ecx, byte ptr [eax]
        movsx   ebx, byte ptr [edx]
        cmp     ecx, ebx
        jne     .Lsigned_stop
        inc     eax
        inc     edx
        test    ecx, ecx
        jnz     .Lsigned_loop
.Lsigned_stop:
        mov     eax, ecx
        sub     eax, ebx
        pop     ebx
        ret
END SignedByteStrComp

// Reads the byte before P1 first, then compares correctly.
BEGIN ReadsByteBeforeP1
        movzx   ecx, byte ptr [eax - 1]
        jmp     ByteLoopStrComp
END ReadsByteBeforeP1

// Compares correctly, and at the stop position reads the byte Distance
// bytes on from each terminator found there (1 is within the contract).
.macro READS_PAST name, distance
BEGIN \name
        push    ebx
        push    esi
.Lpast_loop\@:
        movzx   ecx, byte ptr [eax]
        movzx   ebx, byte ptr [edx]
        cmp     ecx, ebx
        jne     .Lpast_stop\@
        test    ecx, ecx
        jz      .Lpast_stop\@
        inc     eax
        inc     edx
        jmp     .Lpast_loop\@
.Lpast_stop\@:
        // EAX, EDX at the stop position; a 0 there is a terminator.
        test    ecx, ecx
        jnz     .Lpast_second\@
        movzx   esi, byte ptr [eax + \distance]
.Lpast_second\@:
        test    ebx, ebx
        jnz     .Lpast_result\@
        movzx   esi, byte ptr [edx + \distance]
.Lpast_result\@:
        mov     eax, ecx
        sub     eax, ebx
        pop     esi
        pop     ebx
        ret
END \name
.endm

READS_PAST ReadsOnePastTerminator, 1
READS_PAST ReadsTwoPastTerminator, 2
READS_PAST ReadsFourPastTerminator, 4
READS_PAST ReadsEightPastTerminator, 8

// Looks at no more than the first 16 bytes: strings equal that far are
// taken as equal.
BEGIN FirstSixteenOnly
        push    ebx
        push    esi
        mov     esi, 16
.Lsixteen_loop:
        movzx   ecx, byte ptr [eax]
        movzx   ebx, byte ptr [edx]
        cmp     ecx, ebx
        jne     .Lsixteen_stop
        test    ecx, ecx
        jz      .Lsixteen_stop
        inc     eax
        inc     edx
        dec     esi
        jnz     .Lsixteen_loop
        xor     ecx, ecx
        xor     ebx, ebx
.Lsixteen_stop:
        mov     eax, ecx
        sub     eax, ebx
        pop     esi
        pop     ebx
        ret
END FirstSixteenOnly

// Measures both strings; when their lengths are equal it never looks at
// the last character.
BEGIN IgnoresLastOfEqualLength
        push    ebx
        push    esi
        push    edi
        mov     esi, eax
        mov     edi, edx
        xor     ecx, ecx
.Llast_length1:
        // ECX: the length of P1.
        cmp     byte ptr [esi + ecx], 0
        je      .Llast_length2
        inc     ecx
        jmp     .Llast_length1
.Llast_length2:
        // EBX: the length of P2.
        xor     ebx, ebx
.Llast_length2_loop:
        cmp     byte ptr [edi + ebx], 0
        je      .Llast_limit
        inc     ebx
        jmp     .Llast_length2_loop
.Llast_limit:
        // EDX: how many positions are compared; all unless the lengths are
        // equal, then one fewer.
        mov     edx, -1
        cmp     ecx, ebx
        jne     .Llast_loop
        lea     edx, [ecx - 1]
.Llast_loop:
        test    edx, edx
        jz      .Llast_equal
        movzx   ecx, byte ptr [esi]
        movzx   ebx, byte ptr [edi]
        cmp     ecx, ebx
        jne     .Llast_stop
        test    ecx, ecx
        jz      .Llast_stop
        inc     esi
        inc     edi
        dec     edx
        jmp     .Llast_loop
.Llast_equal:
        xor     ecx, ecx
        xor     ebx, ebx
.Llast_stop:
        mov     eax, ecx
        sub     eax, ebx
        pop     edi
        pop     esi
        pop     ebx
        ret
END IgnoresLastOfEqualLength

// Correct up to position 299; a first difference at 300 or later gets the
// opposite sign.
BEGIN WrongPast300
        push    ebx
        push    esi
        xor     esi, esi
.Lfar_loop:
        // ESI: the position.
        movzx   ecx, byte ptr [eax + esi]
        movzx   ebx, byte ptr [edx + esi]
        cmp     ecx, ebx
        jne     .Lfar_stop
        test    ecx, ecx
        jz      .Lfar_stop
        inc     esi
        jmp     .Lfar_loop
.Lfar_stop:
        mov     eax, ecx
        sub     eax, ebx
        cmp     esi, 300
        jb      .Lfar_done
        neg     eax
.Lfar_done:
        pop     esi
        pop     ebx
        ret
END WrongPast300

        .section .note.GNU-stack, "", @progbits
