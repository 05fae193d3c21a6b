# A StrComp candidate in GNU assembler (Intel syntax). Rename
# StrComp_Template_IA32 (three places), change the body, then
#
#     gcc -m32 -c template_candidate.S -o mine.o
#     strcomp-bench --candidate mine.o --only --with StrComp_Vol_IA32_8
#
# In: EAX = P1, EDX = P2. Out: EAX = byte of P1 - byte of P2 at the stop
# position. Uses ECX only; EBX, ESI, EDI and EBP are untouched. Only local
# jumps: no call, no data, no jump table.

        .intel_syntax noprefix
        .text
        .globl  StrComp_Template_IA32
        .type   StrComp_Template_IA32, @function
StrComp_Template_IA32:

# .Lbyte_loop: ECX holds the byte of P1; the bytes before it were equal.
.Lbyte_loop:
        movzx   ecx, byte ptr [eax]
        cmp     cl, byte ptr [edx]
        jne     .Lmismatch
        inc     eax
        inc     edx
        test    cl, cl
        jnz     .Lbyte_loop
        xor     eax, eax                # both ended together: equal
        ret

# .Lmismatch: CL is P1's byte, [EDX] P2's; they differ.
.Lmismatch:
        movzx   eax, byte ptr [edx]
        sub     ecx, eax
        mov     eax, ecx
        ret
        .size   StrComp_Template_IA32, .-StrComp_Template_IA32

        .section .note.GNU-stack, "", @progbits
