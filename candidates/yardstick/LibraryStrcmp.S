// The C library's strcmp behind the candidates' contract, so the timed loop
// and the call site can call it like any entry.
//
// LibraryStrcmpThunk -- P1 in EAX, P2 in EDX, result in EAX; EBX, ESI, EDI
// and EBP preserved (EBP is the frame pointer, put back by leave). The
// stack is aligned to 16 bytes at the call, as the i386 System V ABI asks
// of every caller of a C function; the library's strcmp (the one the
// process links, chosen by the dynamic linker for this processor) keeps
// EBX, ESI, EDI and EBP itself and may change ECX and EDX, which the
// candidates' contract lets go too.
//
// ThunkOverReturnAtOnce -- the same thunk around a C function that returns
// 0 at once: its time minus the time of ReturnAtOnce is what the thunk adds
// to every call of the C library's strcmp.
        .intel_syntax noprefix

        .macro  CDECL_THUNK name, target
        .text
        .balign 64, 0xCC
        .globl  \name
        .type   \name, @function
\name:
        push    ebp
        mov     ebp, esp
        and     esp, -16
        sub     esp, 8
        push    edx
        push    eax
        call    \target
        leave
        ret
        .size   \name, . - \name
        .endm

        CDECL_THUNK LibraryStrcmpThunk, strcmp
        CDECL_THUNK ThunkOverReturnAtOnce, CdeclReturnAtOnce

// CdeclReturnAtOnce -- cdecl (P1, P2): returns 0 without reading anything.
        .balign 64, 0xCC
        .globl  CdeclReturnAtOnce
        .type   CdeclReturnAtOnce, @function
CdeclReturnAtOnce:
        xor     eax, eax
        ret
        .size   CdeclReturnAtOnce, . - CdeclReturnAtOnce

        .section .note.GNU-stack, "", @progbits
