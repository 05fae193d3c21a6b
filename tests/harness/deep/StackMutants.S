// Routines that misuse their stack, for the deep validation's tests. In:
// EAX = P1, EDX = P2; out: EAX; EBX, ESI, EDI and EBP preserved.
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

// A byte loop that keeps copies of both pointers below ESP, 256 bytes apart
// over 4 KiB, and reloads them from the copy at depth (position mod 16) at
// every step: right as long as nothing else writes below ESP, wrong once a
// signal is delivered on its stack.
BEGIN KeepsPointersBelowEsp
        push    ebx
        push    esi
        // .Lbelow_store: EBX runs from ESP down by 256 bytes, 16 times.
        mov     ebx, esp
        mov     esi, 16
.Lbelow_store:
        mov     [ebx - 8], eax
        mov     [ebx - 12], edx
        sub     ebx, 256
        dec     esi
        jnz     .Lbelow_store
        // .Lbelow_loop: ESI is the position; the pointers come from below ESP.
.Lbelow_loop:
        mov     ebx, esi
        and     ebx, 15
        shl     ebx, 8
        neg     ebx
        add     ebx, esp
        mov     eax, [ebx - 8]
        mov     edx, [ebx - 12]
        movzx   ecx, byte ptr [eax + esi]
        cmp     cl, [edx + esi]
        jne     .Lbelow_differ
        test    ecx, ecx
        jz      .Lbelow_equal
        inc     esi
        jmp     .Lbelow_loop
.Lbelow_differ:
        movzx   eax, byte ptr [edx + esi]
        sub     ecx, eax
        mov     eax, ecx
        jmp     .Lbelow_out
.Lbelow_equal:
        xor     eax, eax
.Lbelow_out:
        pop     esi
        pop     ebx
        ret
END KeepsPointersBelowEsp

// A byte loop that pushes every byte pair it compared and pops them all at
// the end: its stack grows by 4 bytes a character.
BEGIN StackGrowsWithLength
        push    ebx
        mov     ebx, esp
.Lgrow_loop:
        movzx   ecx, byte ptr [eax]
        push    ecx
        cmp     cl, [edx]
        jne     .Lgrow_differ
        inc     eax
        inc     edx
        test    ecx, ecx
        jnz     .Lgrow_loop
        xor     eax, eax
        jmp     .Lgrow_done
.Lgrow_differ:
        movzx   eax, byte ptr [edx]
        sub     ecx, eax
        mov     eax, ecx
.Lgrow_done:
        // Drop the pushed bytes.
        mov     esp, ebx
        pop     ebx
        ret
END StackGrowsWithLength

// Correct, with balanced x87 and MMX use on the way: loads and pops one
// x87 value, moves a byte through MM0 and leaves with EMMS.
BEGIN BalancedX87AndMmx
        fld1
        fstp    st(0)
        push    ebx
.Lx87_loop:
        movzx   ecx, byte ptr [eax]
        movd    mm0, ecx
        movd    ecx, mm0
        movzx   ebx, byte ptr [edx]
        cmp     ecx, ebx
        jne     .Lx87_stop
        inc     eax
        inc     edx
        test    ecx, ecx
        jnz     .Lx87_loop
.Lx87_stop:
        emms
        mov     eax, ecx
        sub     eax, ebx
        pop     ebx
        ret
END BalancedX87AndMmx

        .section .note.GNU-stack, "", @progbits
