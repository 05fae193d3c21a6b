# Reads a global table: refused for its relocation.
        .intel_syntax noprefix
        .data
Table:  .long   0
        .text
        .globl  StrComp_ReadsGlobalData
        .type   StrComp_ReadsGlobalData, @function
StrComp_ReadsGlobalData:
        mov     eax, dword ptr [Table]
        ret
        .size   StrComp_ReadsGlobalData, .-StrComp_ReadsGlobalData
        .section .note.GNU-stack, "", @progbits
