/* strcomp_candidate.h: what a StrComp candidate of your own must be, so that
 * strcomp-bench can load it from its object file with
 *
 *     strcomp-bench --candidate mine.o --only --with StrComp_Vol_IA32_8
 *
 * Calling convention (GCC regparm(2), 32-bit x86):
 *   P1, the first string, arrives in EAX; P2, the second, in EDX;
 *   the result leaves in EAX; EBX, ESI, EDI and EBP are preserved
 *   (ECX, EDX, EAX and the arithmetic flags may be changed); the direction
 *   flag is clear on entry and must be clear on return, as must the
 *   alignment-check and trap flags; the x87 control word, the empty x87
 *   stack and the control bits of MXCSR are left as found.
 *
 * The rules of the contract:
 *   - Strings are 8-bit characters ended by the first byte 0. Compare them
 *     position by position from position 0; at the first position where the
 *     bytes differ, or where both strings end, compare the two bytes as
 *     unsigned values 0..255. No case folding, no locale: a byte 128..255
 *     sorts after every byte 0..127, and a proper prefix sorts first.
 *   - Return a negative number when P1 sorts before P2, 0 when the strings
 *     are equal, a positive number when P1 sorts after P2. Only the sign
 *     counts.
 *   - The caller passes no NULL pointer and leaves at least one readable
 *     byte after each terminator. P1 and P2 may be the same pointer, and the
 *     strings may overlap.
 *   - Only read: write neither string, read no byte before P1 or P2, keep no
 *     state between calls, allocate nothing, call nothing, return normally.
 *
 * What the loader needs of the object file:
 *   - ELF32 i386 relocatable (gcc -m32 -c ...), the routine a global
 *     function symbol with a size (C functions have both; in assembler
 *     write .type NAME, @function and .size NAME, .-NAME).
 *   - Its name starts with StrComp_ (or name it: --candidate mine.o:NAME),
 *     and is not one of the built-in candidates.
 *   - Self-contained code in one section: no call of another routine, no
 *     global or static data, no jump table (no relocation inside the
 *     routine). Constants go in instructions. Compile C with -O2 (or
 *     -fno-pie): without optimisation GCC's position-independent code sets
 *     up the global offset table even in a routine that reads no data. The code is copied to four
 *     places, at offsets 0, 20, 40 and 60 of 64-byte lines, and must run at
 *     any of them.
 *
 * Stack: a string routine is a leaf; it gets 16 KiB of stack (16384 bytes
 * below its return address), with an inaccessible page below. A routine
 * whose stack grows with the length of the strings faults there. Signals
 * may be delivered on its stack at any instruction, as on any thread: data
 * kept below ESP does not survive (the deep validation single-steps some
 * calls to show it).
 *
 * When it is loaded, the routine is called a few times on short strings to
 * check that it keeps EBX, ESI, EDI, EBP and the stack pointer; one that
 * does not is refused, naming the registers. A routine that faults, traps,
 * reads beyond the strings or leaves the direction flag, the x87 state or
 * MXCSR changed is reported as "Failed"; it runs with the rights of
 * strcomp-bench, no more.
 */
#ifndef STRCOMP_CANDIDATE_H
#define STRCOMP_CANDIDATE_H

#if !defined(__i386__)
#error "A StrComp candidate is 32-bit x86 code: compile it with -m32"
#endif

#ifdef __cplusplus
#define STRCOMP_CANDIDATE_LINKAGE extern "C"
#else
#define STRCOMP_CANDIDATE_LINKAGE
#endif

/* Declares or defines a candidate routine:
 *     STRCOMP_CANDIDATE(StrComp_Mine) { ... use P1 and P2 ... }
 */
#define STRCOMP_CANDIDATE(Name)                                                      \
  STRCOMP_CANDIDATE_LINKAGE __attribute__((regparm(2), visibility("default"))) int \
  Name(const char *P1, const char *P2)

#endif
