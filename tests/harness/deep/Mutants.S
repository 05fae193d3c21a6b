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

// --- the misses of a deep validation that looked only near the start ------

// Bytes 0..31 one at a time, then 16 at a time where neither load reaches
// into the next page. The mistake: the vector path masks both blocks with
// 0xDF before comparing, so bytes that differ only in bit 5 ("a" and "A")
// compare equal there.
BEGIN CaseMaskAfter32
        push    esi
        push    edi
        mov     esi, eax
        mov     edi, edx
        xor     ecx, ecx
.Lmask_head:
        // ECX: the position; EAX, EDX: the bytes there.
        movzx   eax, byte ptr [esi + ecx]
        movzx   edx, byte ptr [edi + ecx]
        cmp     eax, edx
        jne     .Lmask_result
        test    eax, eax
        jz      .Lmask_result
        inc     ecx
        cmp     ecx, 32
        jb      .Lmask_head
.Lmask_block:
        // A 16-byte load from a page offset above 4080 would reach the next page.
        lea     eax, [esi + ecx]
        and     eax, 4095
        cmp     eax, 4080
        ja      .Lmask_byte
        lea     eax, [edi + ecx]
        and     eax, 4095
        cmp     eax, 4080
        ja      .Lmask_byte
        movdqu  xmm0, [esi + ecx]
        movdqu  xmm1, [edi + ecx]
        pxor    xmm3, xmm3
        pcmpeqb xmm3, xmm0
        mov     eax, 0xDFDFDFDF
        movd    xmm2, eax
        pshufd  xmm2, xmm2, 0
        pand    xmm0, xmm2
        pand    xmm1, xmm2
        pcmpeqb xmm0, xmm1
        // EAX: lanes that differ (after the mask) or where P1 ends.
        pmovmskb eax, xmm0
        pmovmskb edx, xmm3
        xor     eax, 0xFFFF
        or      eax, edx
        jnz     .Lmask_found
        add     ecx, 16
        jmp     .Lmask_block
.Lmask_found:
        bsf     eax, eax
        add     ecx, eax
        movzx   eax, byte ptr [esi + ecx]
        movzx   edx, byte ptr [edi + ecx]
        jmp     .Lmask_result
.Lmask_byte:
        movzx   eax, byte ptr [esi + ecx]
        movzx   edx, byte ptr [edi + ecx]
        cmp     eax, edx
        jne     .Lmask_result
        test    eax, eax
        jz      .Lmask_result
        inc     ecx
        jmp     .Lmask_block
.Lmask_result:
        sub     eax, edx
        pop     edi
        pop     esi
        ret
END CaseMaskAfter32

// A byte loop that orders the first difference as signed bytes when it lies
// at a position 1024..2047.
BEGIN SignedAt1024To2047
        push    esi
        push    edi
        mov     esi, eax
        mov     edi, edx
        xor     ecx, ecx
.Lsigned_mid_loop:
        movzx   eax, byte ptr [esi + ecx]
        movzx   edx, byte ptr [edi + ecx]
        cmp     eax, edx
        jne     .Lsigned_mid_stop
        test    eax, eax
        jz      .Lsigned_mid_stop
        inc     ecx
        jmp     .Lsigned_mid_loop
.Lsigned_mid_stop:
        // ECX: the stop position.
        cmp     ecx, 1024
        jb      .Lsigned_mid_result
        cmp     ecx, 2048
        jae     .Lsigned_mid_result
        movsx   eax, al
        movsx   edx, dl
.Lsigned_mid_result:
        sub     eax, edx
        pop     edi
        pop     esi
        ret
END SignedAt1024To2047

// Counts the compared bytes in CX: after 65,536 equal bytes the counter
// wraps to 0 and the strings are taken as equal.
BEGIN Counter16Equal
        push    ebx
        xor     ecx, ecx
.Lcounter_loop:
        movzx   ebx, byte ptr [eax]
        cmp     bl, byte ptr [edx]
        jne     .Lcounter_stop
        test    ebx, ebx
        jz      .Lcounter_equal
        inc     eax
        inc     edx
        inc     cx
        jnz     .Lcounter_loop
.Lcounter_equal:
        xor     eax, eax
        pop     ebx
        ret
.Lcounter_stop:
        movzx   edx, byte ptr [edx]
        mov     eax, ebx
        sub     eax, edx
        pop     ebx
        ret
END Counter16Equal

// A correct byte loop that stores every byte of P1 it reads back where it
// was: the string never changes, but the routine writes to it.
BEGIN WritesStringBack
        push    ebx
.Lwriteback_loop:
        movzx   ecx, byte ptr [eax]
        mov     byte ptr [eax], cl
        movzx   ebx, byte ptr [edx]
        cmp     ecx, ebx
        jne     .Lwriteback_stop
        inc     eax
        inc     edx
        test    ecx, ecx
        jnz     .Lwriteback_loop
.Lwriteback_stop:
        mov     eax, ecx
        sub     eax, ebx
        pop     ebx
        ret
END WritesStringBack

// --- more of the ways optimised routines go wrong ---------------------------

// The difference of the two bytes in 8 bits, sign-extended: 200 - 10 comes
// out negative.
BEGIN ByteWideDifference
        push    ebx
.Lnarrow_loop:
        movzx   ecx, byte ptr [eax]
        movzx   ebx, byte ptr [edx]
        cmp     ecx, ebx
        jne     .Lnarrow_stop
        inc     eax
        inc     edx
        test    ecx, ecx
        jnz     .Lnarrow_loop
.Lnarrow_stop:
        sub     cl, bl
        movsx   eax, cl
        pop     ebx
        ret
END ByteWideDifference

// Four bytes a step, unrolled; the terminator is tested after the first and
// third byte of a step only, so strings that end equal at the second or
// fourth byte are compared on past their terminators.
BEGIN UnrolledMissesTerminator
        push    ebx
.Lunrolled_loop:
        movzx   ecx, byte ptr [eax]
        movzx   ebx, byte ptr [edx]
        cmp     ecx, ebx
        jne     .Lunrolled_stop
        test    ecx, ecx
        jz      .Lunrolled_stop
        movzx   ecx, byte ptr [eax + 1]
        movzx   ebx, byte ptr [edx + 1]
        cmp     ecx, ebx
        jne     .Lunrolled_stop
        movzx   ecx, byte ptr [eax + 2]
        movzx   ebx, byte ptr [edx + 2]
        cmp     ecx, ebx
        jne     .Lunrolled_stop
        test    ecx, ecx
        jz      .Lunrolled_stop
        movzx   ecx, byte ptr [eax + 3]
        movzx   ebx, byte ptr [edx + 3]
        cmp     ecx, ebx
        jne     .Lunrolled_stop
        add     eax, 4
        add     edx, 4
        jmp     .Lunrolled_loop
.Lunrolled_stop:
        mov     eax, ecx
        sub     eax, ebx
        pop     ebx
        ret
END UnrolledMissesTerminator

// Four bytes a step where no load reaches the next page. Equal dwords end
// the compare when they hold a terminator; the mistake: the has-zero test
// (x - 0x01010101) & 0x80808080 lacks "& ~x", so any byte 0x81..0xFF looks
// like a terminator and the rest of the strings is never compared.
BEGIN HasZeroWithoutNot
        push    ebx
        push    esi
        push    edi
        mov     esi, eax
        mov     edi, edx
.Lhaszero_step:
        mov     eax, esi
        and     eax, 4095
        cmp     eax, 4092
        ja      .Lhaszero_byte
        mov     eax, edi
        and     eax, 4095
        cmp     eax, 4092
        ja      .Lhaszero_byte
        mov     ebx, dword ptr [esi]
        cmp     ebx, dword ptr [edi]
        jne     .Lhaszero_byte
        lea     eax, [ebx - 0x01010101]
        test    eax, 0x80808080
        jnz     .Lhaszero_equal
        add     esi, 4
        add     edi, 4
        jmp     .Lhaszero_step
.Lhaszero_byte:
        // One byte; the dwords differ or a load would cross a page.
        movzx   eax, byte ptr [esi]
        movzx   edx, byte ptr [edi]
        cmp     eax, edx
        jne     .Lhaszero_result
        test    eax, eax
        jz      .Lhaszero_result
        inc     esi
        inc     edi
        jmp     .Lhaszero_step
.Lhaszero_equal:
        xor     eax, eax
        xor     edx, edx
.Lhaszero_result:
        sub     eax, edx
        pop     edi
        pop     esi
        pop     ebx
        ret
END HasZeroWithoutNot

// Four bytes a step where no load reaches the next page, with an exact
// has-zero test. The mistake: two different dwords without a terminator
// are ordered as little-endian numbers, by their last differing byte
// instead of their first (no byte swap).
BEGIN DwordsInMemoryOrder
        push    ebx
        push    esi
        push    edi
        mov     esi, eax
        mov     edi, edx
.Lendian_step:
        mov     eax, esi
        and     eax, 4095
        cmp     eax, 4092
        ja      .Lendian_byte
        mov     eax, edi
        and     eax, 4095
        cmp     eax, 4092
        ja      .Lendian_byte
        mov     ebx, dword ptr [esi]
        mov     ecx, dword ptr [edi]
        // EAX: the has-zero bits of P1's dword, EDX those of P2's.
        lea     eax, [ebx - 0x01010101]
        mov     edx, ebx
        not     edx
        and     eax, edx
        and     eax, 0x80808080
        lea     edx, [ecx - 0x01010101]
        push    ecx
        not     ecx
        and     edx, ecx
        pop     ecx
        and     edx, 0x80808080
        or      eax, edx
        jnz     .Lendian_byte
        cmp     ebx, ecx
        jne     .Lendian_order
        add     esi, 4
        add     edi, 4
        jmp     .Lendian_step
.Lendian_order:
        mov     eax, 1
        ja      .Lendian_done
        mov     eax, -1
        jmp     .Lendian_done
.Lendian_byte:
        movzx   eax, byte ptr [esi]
        movzx   edx, byte ptr [edi]
        cmp     eax, edx
        jne     .Lendian_result
        test    eax, eax
        jz      .Lendian_result
        inc     esi
        inc     edi
        jmp     .Lendian_step
.Lendian_result:
        sub     eax, edx
.Lendian_done:
        pop     edi
        pop     esi
        pop     ebx
        ret
END DwordsInMemoryOrder

// Four bytes a step where no load reaches the next page. Equal dwords with
// a terminator end the compare (0); different dwords are searched for their
// first differing byte. The mistake: that search does not stop at a
// terminator, so equal strings whose bytes after the terminators differ
// come out unequal.
BEGIN DwordDifferencePastTerminator
        push    ebx
        push    esi
        push    edi
        mov     esi, eax
        mov     edi, edx
.Lpastdiff_step:
        mov     eax, esi
        and     eax, 4095
        cmp     eax, 4092
        ja      .Lpastdiff_byte
        mov     eax, edi
        and     eax, 4095
        cmp     eax, 4092
        ja      .Lpastdiff_byte
        mov     ebx, dword ptr [esi]
        cmp     ebx, dword ptr [edi]
        jne     .Lpastdiff_search
        lea     eax, [ebx - 0x01010101]
        not     ebx
        and     eax, ebx
        test    eax, 0x80808080
        jnz     .Lpastdiff_equal
        add     esi, 4
        add     edi, 4
        jmp     .Lpastdiff_step
.Lpastdiff_search:
        // The first differing byte of the two dwords, terminator or not.
        movzx   eax, byte ptr [esi]
        movzx   edx, byte ptr [edi]
        cmp     eax, edx
        jne     .Lpastdiff_result
        inc     esi
        inc     edi
        jmp     .Lpastdiff_search
.Lpastdiff_byte:
        movzx   eax, byte ptr [esi]
        movzx   edx, byte ptr [edi]
        cmp     eax, edx
        jne     .Lpastdiff_result
        test    eax, eax
        jz      .Lpastdiff_result
        inc     esi
        inc     edi
        jmp     .Lpastdiff_step
.Lpastdiff_equal:
        xor     eax, eax
        xor     edx, edx
.Lpastdiff_result:
        sub     eax, edx
        pop     edi
        pop     esi
        pop     ebx
        ret
END DwordDifferencePastTerminator

// 16 bytes a step with unaligned loads and no page check: at a page end the
// load runs up to 15 bytes past the terminator into the next page.
BEGIN UnalignedVectorNoPageCheck
        push    esi
        push    edi
        mov     esi, eax
        mov     edi, edx
.Lnocheck_block:
        movdqu  xmm0, [esi]
        movdqu  xmm1, [edi]
        pxor    xmm2, xmm2
        pcmpeqb xmm2, xmm0
        pcmpeqb xmm1, xmm0
        pmovmskb eax, xmm1
        pmovmskb edx, xmm2
        xor     eax, 0xFFFF
        or      eax, edx
        jnz     .Lnocheck_found
        add     esi, 16
        add     edi, 16
        jmp     .Lnocheck_block
.Lnocheck_found:
        bsf     ecx, eax
        movzx   eax, byte ptr [esi + ecx]
        movzx   edx, byte ptr [edi + ecx]
        sub     eax, edx
        pop     edi
        pop     esi
        ret
END UnalignedVectorNoPageCheck

// --- correct routines that look wrong ---------------------------------------

// Byte steps until P1 is 16-byte aligned, then aligned 16-byte loads of P1
// (which read past its terminator, but only within the aligned block) and
// unaligned loads of P2 where they stay within P2's page; 16 single steps
// where they would not.
BEGIN AlignedVectorStrComp
        push    esi
        push    edi
        mov     esi, eax
        mov     edi, edx
.Laligned_head:
        test    esi, 15
        jz      .Laligned_block
        movzx   eax, byte ptr [esi]
        movzx   edx, byte ptr [edi]
        cmp     eax, edx
        jne     .Laligned_result
        test    eax, eax
        jz      .Laligned_result
        inc     esi
        inc     edi
        jmp     .Laligned_head
.Laligned_block:
        mov     eax, edi
        and     eax, 4095
        cmp     eax, 4080
        ja      .Laligned_bytes
        movdqa  xmm0, [esi]
        movdqu  xmm1, [edi]
        pxor    xmm2, xmm2
        pcmpeqb xmm2, xmm0
        pcmpeqb xmm1, xmm0
        // EAX: lanes that differ or where P1 ends.
        pmovmskb eax, xmm1
        pmovmskb edx, xmm2
        xor     eax, 0xFFFF
        or      eax, edx
        jnz     .Laligned_found
        add     esi, 16
        add     edi, 16
        jmp     .Laligned_block
.Laligned_found:
        bsf     ecx, eax
        movzx   eax, byte ptr [esi + ecx]
        movzx   edx, byte ptr [edi + ecx]
        jmp     .Laligned_result
.Laligned_bytes:
        mov     ecx, 16
.Laligned_step:
        movzx   eax, byte ptr [esi]
        movzx   edx, byte ptr [edi]
        cmp     eax, edx
        jne     .Laligned_result
        test    eax, eax
        jz      .Laligned_result
        inc     esi
        inc     edi
        dec     ecx
        jnz     .Laligned_step
        jmp     .Laligned_block
.Laligned_result:
        sub     eax, edx
        pop     edi
        pop     esi
        ret
END AlignedVectorStrComp

// SSE4.2: pcmpistri "equal each, negative polarity" finds the first
// position where the bytes differ or one string has ended; 16 bytes a step
// where neither load reaches the next page, one byte otherwise.
BEGIN PcmpistriStrComp
        push    esi
        push    edi
        mov     esi, eax
        mov     edi, edx
.Lsse42_block:
        mov     eax, esi
        and     eax, 4095
        cmp     eax, 4080
        ja      .Lsse42_byte
        mov     eax, edi
        and     eax, 4095
        cmp     eax, 4080
        ja      .Lsse42_byte
        movdqu  xmm0, [esi]
        pcmpistri xmm0, [edi], 0x18
        // CF: a difference or one end at ECX; ZF without CF: both ended equal.
        jc      .Lsse42_found
        jz      .Lsse42_equal
        add     esi, 16
        add     edi, 16
        jmp     .Lsse42_block
.Lsse42_found:
        movzx   eax, byte ptr [esi + ecx]
        movzx   edx, byte ptr [edi + ecx]
        jmp     .Lsse42_result
.Lsse42_equal:
        xor     eax, eax
        xor     edx, edx
        jmp     .Lsse42_result
.Lsse42_byte:
        movzx   eax, byte ptr [esi]
        movzx   edx, byte ptr [edi]
        cmp     eax, edx
        jne     .Lsse42_result
        test    eax, eax
        jz      .Lsse42_result
        inc     esi
        inc     edi
        jmp     .Lsse42_block
.Lsse42_result:
        sub     eax, edx
        pop     edi
        pop     esi
        ret
END PcmpistriStrComp

// A byte loop that answers with the extremes: INT_MIN before, INT_MAX after.
BEGIN ExtremeResults
        push    ebx
.Lextreme_loop:
        movzx   ecx, byte ptr [eax]
        movzx   ebx, byte ptr [edx]
        cmp     ecx, ebx
        jne     .Lextreme_stop
        inc     eax
        inc     edx
        test    ecx, ecx
        jnz     .Lextreme_loop
        xor     eax, eax
        pop     ebx
        ret
.Lextreme_stop:
        mov     eax, 0x7FFFFFFF
        ja      .Lextreme_done
        mov     eax, 0x80000000
.Lextreme_done:
        pop     ebx
        ret
END ExtremeResults

// A byte loop that answers -1, 0 or +1 only.
BEGIN ThreeWayResults
        push    ebx
.Lthreeway_loop:
        movzx   ecx, byte ptr [eax]
        movzx   ebx, byte ptr [edx]
        cmp     ecx, ebx
        jne     .Lthreeway_stop
        inc     eax
        inc     edx
        test    ecx, ecx
        jnz     .Lthreeway_loop
.Lthreeway_stop:
        // seta - setb: +1, 0 or -1.
        seta    al
        setb    dl
        sub     al, dl
        movsx   eax, al
        pop     ebx
        ret
END ThreeWayResults

        .section .note.GNU-stack, "", @progbits
