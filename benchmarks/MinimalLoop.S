// MinimalPairLoop -- the least a loop can do to make a workload's calls.
// cdecl: (const char *const *Pointers, int JCount, int KCount, int Repeats,
// TStrCompFunction Routine). Pointers holds the character pointers of the
// set's entries from the first J (and K) on, fetched once before timing, so
// no entry object is touched. Routine goes into a memory word of this file,
// so each call is made through memory as the product's loop makes it.
// Per pair: fetch K's pointer, call the routine forward and reverse, store
// both results. The pair loop's head is on a 64-byte boundary.
//
//   EBX  J's character pointer      ESI  address of K's pointer
//   EDI  K's character pointer      EBP  end of the K pointers
        .intel_syntax noprefix

        .bss
        .balign 8
        .globl  MinimalLastResults
MinimalLastResults:
        .skip   8
        .balign 4
MinimalRoutine:
        .skip   4

        .text
        .balign 64, 0xCC
        .globl  MinimalPairLoop
        .type   MinimalPairLoop, @function
MinimalPairLoop:
        push    ebp
        push    ebx
        push    esi
        push    edi
        sub     esp, 8
        // Frame: [esp] J pointer address, [esp+4] repeats left.
        mov     eax, [esp + 44]
        mov     [MinimalRoutine], eax
        mov     eax, [esp + 40]
        mov     [esp + 4], eax
.Lrepeat:
        mov     eax, [esp + 28]
        mov     [esp], eax
.Lnext_j:
        mov     eax, [esp]
        mov     ebx, [eax]
        mov     esi, [esp + 28]
        mov     ebp, [esp + 36]
        lea     ebp, [esi + 4 * ebp]
        jmp     .Lpair

        .balign 64, 0xCC
.Lpair:
        mov     edi, [esi]
        mov     eax, ebx
        mov     edx, edi
        call    dword ptr [MinimalRoutine]
        mov     [MinimalLastResults], eax
        mov     eax, edi
        mov     edx, ebx
        call    dword ptr [MinimalRoutine]
        mov     [MinimalLastResults + 4], eax
        add     esi, 4
        cmp     esi, ebp
        jne     .Lpair

        mov     eax, [esp]
        add     eax, 4
        mov     [esp], eax
        mov     ecx, [esp + 32]
        mov     edx, [esp + 28]
        lea     edx, [edx + 4 * ecx]
        cmp     eax, edx
        jne     .Lnext_j
        dec     dword ptr [esp + 4]
        jnz     .Lrepeat

        add     esp, 8
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
        .size   MinimalPairLoop, . - MinimalPairLoop

        .section .note.GNU-stack, "", @progbits
