// StrCompBNTUnit, portable part: StrComp_BNT_Pas_7.
//
// One running index into both strings; per position the order is tested
// before the terminator: P2's byte above P1's gives -1, below gives +1, and
// only equal bytes reach the terminator test (three-way result).
#include "candidates/builtin/PasCopies.h"

#define STRCOMP_BNT_PAS_7_BODY(P1, P2)                                     \
  const unsigned char *S1 = reinterpret_cast<const unsigned char *>(P1);   \
  const unsigned char *S2 = reinterpret_cast<const unsigned char *>(P2);   \
  for (unsigned I = 0;; ++I) {                                             \
    const unsigned C1 = S1[I];                                             \
    const unsigned C2 = S2[I];                                             \
    if (C2 > C1) return -1;                                                \
    if (C2 < C1) return 1;                                                 \
    if (C1 == 0) return 0;                                                 \
  }

STRCOMP_PAS_COPIES(STRCOMP_BNT_PAS_7_BODY, StrComp_BNT_Pas_7, ".text.StrComp_BNT_Pas_7")
