// RunClockChain -- a fixed number of processor cycles: Steps times eight
// dependent register additions (one cycle each on every x86 of this
// program's targets; the loop counter runs beside them). cdecl:
// (uint32 Steps), Steps >= 1. EAX, ECX, EDX clobbered, as cdecl allows.
//
//   EAX  the chain's value      EDX  the added value (the step count,
//   ECX  steps left                  so no stage can fold it away)
        .intel_syntax noprefix

        .text
        .balign 64, 0xCC
        .globl  RunClockChain
        .type   RunClockChain, @function
RunClockChain:
        mov     ecx, [esp + 4]
        mov     edx, ecx
        xor     eax, eax
        .balign 16, 0x90
.Lstep:
        add     eax, edx
        add     eax, edx
        add     eax, edx
        add     eax, edx
        add     eax, edx
        add     eax, edx
        add     eax, edx
        add     eax, edx
        dec     ecx
        jnz     .Lstep
        ret
        .size   RunClockChain, . - RunClockChain

        .section .note.GNU-stack, "", @progbits
