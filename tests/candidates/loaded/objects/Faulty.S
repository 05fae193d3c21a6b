# Candidates that break the contract, in one object; each is loaded by
# naming it (FILE.o:SYMBOL).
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

# Uses EBX and ESI without saving them: breaks its caller's registers.
        .globl  StrComp_ClobbersEbxEsi
        .type   StrComp_ClobbersEbxEsi, @function
StrComp_ClobbersEbxEsi:
        xor     ebx, ebx
        mov     esi, eax
        xor     eax, eax
        ret
        .size   StrComp_ClobbersEbxEsi, .-StrComp_ClobbersEbxEsi

# Leaves the direction flag set.
        .globl  StrComp_LeavesDirectionSet
        .type   StrComp_LeavesDirectionSet, @function
StrComp_LeavesDirectionSet:
        std
        xor     eax, eax
        ret
        .size   StrComp_LeavesDirectionSet, .-StrComp_LeavesDirectionSet

# Pops one word too many: returns with ESP off by 4 (to the word above its
# return address, which is its caller's).
        .globl  StrComp_UnbalancesTheStack
        .type   StrComp_UnbalancesTheStack, @function
StrComp_UnbalancesTheStack:
        pop     ecx
        add     esp, 4
        xor     eax, eax
        jmp     ecx
        .size   StrComp_UnbalancesTheStack, .-StrComp_UnbalancesTheStack

        .section .note.GNU-stack, "", @progbits
