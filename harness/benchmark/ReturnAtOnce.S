// ReturnAtOnce -- P1 in EAX, P2 in EDX, result 0 in EAX.
// The cheapest routine of the candidate contract: what remains of a timed
// workload with it is the harness's own loop and call cost. The calibration
// around every sub-benchmark times it; on a line of its own, so its time
// does not depend on the build.
        .intel_syntax noprefix
        .text
        .globl  ReturnAtOnce
        .type   ReturnAtOnce, @function
        .balign 64, 0xCC
ReturnAtOnce:
        xor     eax, eax
        ret
        .size   ReturnAtOnce, . - ReturnAtOnce

        .section .note.GNU-stack, "", @progbits
