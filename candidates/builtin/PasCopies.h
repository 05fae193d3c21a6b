#pragma once
// Placement of the four alignment copies of a candidate written in C++.
//
//   STRCOMP_PAS_COPIES(Body, Name, Section)
//
// takes a function-like macro Body(P1, P2) holding the statements of the body
// and defines Name_a .. Name_d in the text section Section, which holds this
// candidate alone and starts on a 4096-byte page. Each copy is preceded by a
// top-level asm that moves to a 64-byte boundary and then 20*k bytes further,
// so the copies start at offsets 0, 20, 40 and 60 of their 64-byte lines and
// at offsets within their page that depend only on the code, the same in
// every build and link order. After copy d the section is padded with int3 to
// whole pages. The unit is compiled without top-level reordering,
// identical-code folding or address-dependent padding, so the four copies
// stay byte-identical and in order; see cmake/CoreSources.cmake.

#include "base/contract/StrCompContract.h"

#define STRCOMP_PAS_COPY(Body, Name, Section, k)                                        \
  asm(".pushsection " Section ",\"ax\",@progbits\n\t"                             \
      ".if " #k " == 0\n\t.balign 4096, 0xCC\n\t.endif\n\t"                       \
      ".balign 64, 0xCC\n\t"                                                      \
      ".if " #k "\n\t.skip 20*" #k ", 0xCC\n\t.endif\n\t"                           \
      ".popsection");                                                             \
  extern "C" __attribute__((section(Section), noinline, used)) int STRCOMP_CALL   \
  Name(const char *P1, const char *P2) { Body(P1, P2) }

#define STRCOMP_PAS_COPIES(Body, Name, Section)                                   \
  STRCOMP_PAS_COPY(Body, Name##_a, Section, 0)                                    \
  STRCOMP_PAS_COPY(Body, Name##_b, Section, 1)                                    \
  STRCOMP_PAS_COPY(Body, Name##_c, Section, 2)                                    \
  STRCOMP_PAS_COPY(Body, Name##_d, Section, 3)                                    \
  asm(".pushsection " Section ",\"ax\",@progbits\n\t"                             \
      ".balign 4096, 0xCC\n\t"                                                    \
      ".popsection");
