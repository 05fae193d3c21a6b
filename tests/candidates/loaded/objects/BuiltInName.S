# A routine that takes the name of a built-in candidate.
        .intel_syntax noprefix
        .text
        .globl  StrComp_Vol_IA32_8
        .type   StrComp_Vol_IA32_8, @function
StrComp_Vol_IA32_8:
        xor     eax, eax
        ret
        .size   StrComp_Vol_IA32_8, .-StrComp_Vol_IA32_8
        .section .note.GNU-stack, "", @progbits
