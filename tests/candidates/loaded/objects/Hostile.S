# Candidates that misbehave where the load probe cannot see it, in one
# object; each is loaded by naming it (FILE.o:SYMBOL).
        .intel_syntax noprefix
        .text

# Never returns.
        .globl  StrComp_NeverReturns
        .type   StrComp_NeverReturns, @function
StrComp_NeverReturns:
        jmp     StrComp_NeverReturns
        .size   StrComp_NeverReturns, .-StrComp_NeverReturns

# The exit system call with status 0.
        .globl  StrComp_CallsExit
        .type   StrComp_CallsExit, @function
StrComp_CallsExit:
        mov     eax, 1
        xor     ebx, ebx
        int     0x80
        ret
        .size   StrComp_CallsExit, .-StrComp_CallsExit

# Compares the first bytes, then stores 0 at P1[0] and P2[0].
        .globl  StrComp_WritesItsStrings
        .type   StrComp_WritesItsStrings, @function
StrComp_WritesItsStrings:
        movzx   ecx, byte ptr [eax]
        mov     byte ptr [eax], 0
        movzx   eax, byte ptr [edx]
        mov     byte ptr [edx], 0
        sub     ecx, eax
        mov     eax, ecx
        ret
        .size   StrComp_WritesItsStrings, .-StrComp_WritesItsStrings

        .section .note.GNU-stack, "", @progbits
