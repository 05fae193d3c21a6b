# A data object with a candidate's name: not a function symbol.
        .text
        .globl  StrComp_DataSymbol
        .type   StrComp_DataSymbol, @object
StrComp_DataSymbol:
        .byte   0x31, 0xC0, 0xC3
        .size   StrComp_DataSymbol, .-StrComp_DataSymbol
        .section .note.GNU-stack, "", @progbits
