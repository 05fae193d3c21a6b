# An x86-64 routine, assembled without -m32.
        .text
        .globl  StrComp_SixtyFourBit
        .type   StrComp_SixtyFourBit, @function
StrComp_SixtyFourBit:
        xorl    %eax, %eax
        ret
        .size   StrComp_SixtyFourBit, .-StrComp_SixtyFourBit
        .section .note.GNU-stack, "", @progbits
