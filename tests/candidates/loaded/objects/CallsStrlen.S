# Calls another routine: refused for its relocation.
        .intel_syntax noprefix
        .text
        .globl  StrComp_CallsStrlen
        .type   StrComp_CallsStrlen, @function
StrComp_CallsStrlen:
        call    strlen
        ret
        .size   StrComp_CallsStrlen, .-StrComp_CallsStrlen
        .section .note.GNU-stack, "", @progbits
