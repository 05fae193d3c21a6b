// RegisterProbe: calls a routine of the candidate contract once with known
// values in the registers it must preserve, and reports which it changed.
//
// unsigned ProbeRegisters(TStrCompFunction Routine, const char *P1,
//                         const char *P2)   -- cdecl
// Returns a mask: 1 EBX, 2 ESI, 4 EDI, 8 EBP, 16 ESP. The flags and the
// floating-point state are the calling-contract check's
// (harness/contract/CallingContract.h). The caller's registers, its stack pointer and the return
// address are kept in memory of the probe's own, not on the stack the
// routine may have written, and are restored whatever the routine did; a
// fault inside the routine is the fault guard's.

        .intel_syntax noprefix

        .bss
        .balign 4
SavedEbx:       .skip   4
SavedEsi:       .skip   4
SavedEdi:       .skip   4
SavedEbp:       .skip   4
SavedReturn:    .skip   4
SavedStack:     .skip   4
ReturnedStack:  .skip   4

        .text
        .globl  ProbeRegisters
        .type   ProbeRegisters, @function
ProbeRegisters:
        mov     dword ptr [SavedEbx], ebx
        mov     dword ptr [SavedEsi], esi
        mov     dword ptr [SavedEdi], edi
        mov     dword ptr [SavedEbp], ebp
        mov     ecx, [esp]
        mov     dword ptr [SavedReturn], ecx
        mov     dword ptr [SavedStack], esp
        mov     ecx, [esp + 4]                  # Routine
        mov     eax, [esp + 8]                  # P1
        mov     edx, [esp + 12]                 # P2
        mov     ebx, 0x0B1B2B3B
        mov     esi, 0x05152535
        mov     edi, 0x0D1D2D3D
        mov     ebp, 0x0E1E2E3E
        call    ecx

// .Lcompare: the routine has returned. The stack pointer it left is kept
// aside and ours restored before anything is pushed; ECX collects the mask.
        mov     dword ptr [ReturnedStack], esp
        mov     esp, dword ptr [SavedStack]
        xor     ecx, ecx
        cmp     ebx, 0x0B1B2B3B
        je      1f
        or      ecx, 1
1:      cmp     esi, 0x05152535
        je      2f
        or      ecx, 2
2:      cmp     edi, 0x0D1D2D3D
        je      3f
        or      ecx, 4
3:      cmp     ebp, 0x0E1E2E3E
        je      4f
        or      ecx, 8
4:      mov     eax, dword ptr [ReturnedStack]  # as before the call after a proper return
        cmp     eax, dword ptr [SavedStack]
        je      5f
        or      ecx, 16

// .Lrestore: the caller's registers and return address from the probe's
// own memory.
5:      mov     eax, ecx
        mov     ebx, dword ptr [SavedEbx]
        mov     esi, dword ptr [SavedEsi]
        mov     edi, dword ptr [SavedEdi]
        mov     ebp, dword ptr [SavedEbp]
        mov     ecx, dword ptr [SavedReturn]
        mov     dword ptr [esp], ecx
        ret
        .size   ProbeRegisters, . - ProbeRegisters

        .section .note.GNU-stack, "", @progbits
