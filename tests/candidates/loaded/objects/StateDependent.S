# A comparison that is right except where the first difference lies at
# position 200 or later and the second string's byte there is 0 or 1: then
# its sign is wrong. Of the fifteen sub-tests only the random bytes of
# sub-test 3 reach such a pair, so whether it fails, and after how many
# draws of the shared generator, depends on the generator's state.
        .intel_syntax noprefix
        .text
        .globl  StrComp_StateDependent
        .type   StrComp_StateDependent, @function
StrComp_StateDependent:
        cmp     eax, edx
        je      3f
        push    ebx
        push    esi
        mov     esi, eax
        xor     ecx, ecx
1:      movzx   eax, byte ptr [esi+ecx]
        movzx   ebx, byte ptr [edx+ecx]
        cmp     eax, ebx
        jne     2f
        test    eax, eax
        je      4f
        inc     ecx
        jmp     1b
2:      sub     eax, ebx
        cmp     ecx, 200
        jb      4f
        cmp     ebx, 2
        jae     4f
        neg     eax
4:      pop     esi
        pop     ebx
        ret
3:      xor     eax, eax
        ret
        .size   StrComp_StateDependent, .-StrComp_StateDependent

        .section .note.GNU-stack, "", @progbits
