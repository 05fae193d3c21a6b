# Two candidates that break the contract at run time, and one that keeps it,
# in one object; each is loaded by naming it.
        .intel_syntax noprefix
        .text

# Reads through a nil pointer: SIGSEGV.
        .globl  StrComp_ReadsNil
        .type   StrComp_ReadsNil, @function
StrComp_ReadsNil:
        xor     eax, eax
        movzx   eax, byte ptr [eax]
        ret
        .size   StrComp_ReadsNil, .-StrComp_ReadsNil

# Has no return: runs off its end into the int3 padding of its copy.
        .globl  StrComp_RunsOffItsEnd
        .type   StrComp_RunsOffItsEnd, @function
StrComp_RunsOffItsEnd:
        xor     eax, eax
        .size   StrComp_RunsOffItsEnd, .-StrComp_RunsOffItsEnd
        nop
        ret

        .section .note.GNU-stack, "", @progbits
