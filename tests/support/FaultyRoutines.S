// Routines with the candidate contract that fault on purpose.
        .intel_syntax noprefix
        .text

// Reads the byte at address 0: SIGSEGV.
        .globl  ReadsAddressZero
        .type   ReadsAddressZero, @function
ReadsAddressZero:
        xor     eax, eax
        movzx   eax, byte ptr [eax]
        ret
        .size   ReadsAddressZero, . - ReadsAddressZero

// An undefined instruction: SIGILL.
        .globl  ExecutesUd2
        .type   ExecutesUd2, @function
ExecutesUd2:
        ud2
        ret
        .size   ExecutesUd2, . - ExecutesUd2

// Integer division by zero: SIGFPE.
        .globl  DividesByZero
        .type   DividesByZero, @function
DividesByZero:
        xor     ecx, ecx
        cdq
        idiv    ecx
        ret
        .size   DividesByZero, . - DividesByZero

        .section .note.GNU-stack, "", @progbits
