# Compares as unsigned bytes, but makes the system call exit_group with
# status 3 when the first string is empty and the second is not. The
# loader's register probe never passes such a pair; the first checks of the
# fifteen sub-tests and of the deep validation do. A guarded call traps the
# system call, so the verdict is the routine's and its process lives on.
        .intel_syntax noprefix
        .text
        .globl  StrComp_EndsItsProcess
        .type   StrComp_EndsItsProcess, @function
StrComp_EndsItsProcess:
        cmp     byte ptr [eax], 0
        jne     .Lbyte_loop
        cmp     byte ptr [edx], 0
        je      .Lbyte_loop
        mov     eax, 252
        mov     ebx, 3
        int     0x80
# One byte pair a step; ECX holds P1's byte, the difference decides.
.Lbyte_loop:
        movzx   ecx, byte ptr [eax]
        cmp     cl, byte ptr [edx]
        jne     .Lmismatch
        test    cl, cl
        jz      .Lequal
        inc     eax
        inc     edx
        jmp     .Lbyte_loop
.Lmismatch:
        movzx   edx, byte ptr [edx]
        mov     eax, ecx
        sub     eax, edx
        ret
.Lequal:
        xor     eax, eax
        ret
        .size   StrComp_EndsItsProcess, .-StrComp_EndsItsProcess

        .section .note.GNU-stack, "", @progbits
