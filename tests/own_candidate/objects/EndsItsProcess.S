# Ends the process that calls it (the system call exit_group with status 3)
# when the first string is empty and the second is not; otherwise returns 0.
# The loader's register probe never passes such a pair; the first checks of
# the fifteen sub-tests and of the deep validation do.
        .intel_syntax noprefix
        .text
        .globl  StrComp_EndsItsProcess
        .type   StrComp_EndsItsProcess, @function
StrComp_EndsItsProcess:
        cmp     byte ptr [eax], 0
        jne     1f
        cmp     byte ptr [edx], 0
        je      1f
        mov     eax, 252
        mov     ebx, 3
        int     0x80
1:      xor     eax, eax
        ret
        .size   StrComp_EndsItsProcess, .-StrComp_EndsItsProcess

        .section .note.GNU-stack, "", @progbits
