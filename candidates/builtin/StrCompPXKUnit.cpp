// StrCompPXKUnit: StrComp_PXK_Pas_6.
//
// Two running pointers, four byte steps written out per pass and one jump
// back per pass. A step leaves for the exit on unequal bytes and returns 0
// at a terminator; the exit compares the two bytes once more and gives -1
// or +1 (three-way result).
#include "candidates/builtin/PasCopies.h"

// One step: the next byte of each string, both pointers advanced.
#define STRCOMP_PXK_PAS_6_STEP                                             \
  C1 = *S1++;                                                              \
  C2 = *S2++;                                                              \
  if (C1 != C2) goto Differ;                                               \
  if (C1 == 0) return 0;                                                   \
  if (C2 == 0) return 0;

#define STRCOMP_PXK_PAS_6_BODY(P1, P2)                                     \
  const unsigned char *S1 = reinterpret_cast<const unsigned char *>(P1);   \
  const unsigned char *S2 = reinterpret_cast<const unsigned char *>(P2);   \
  unsigned C1, C2;                                                         \
  for (;;) {                                                               \
    STRCOMP_PXK_PAS_6_STEP                                                 \
    STRCOMP_PXK_PAS_6_STEP                                                 \
    STRCOMP_PXK_PAS_6_STEP                                                 \
    STRCOMP_PXK_PAS_6_STEP                                                 \
  }                                                                        \
  Differ:                                                                  \
  return C2 > C1 ? -1 : 1;

STRCOMP_PAS_COPIES(STRCOMP_PXK_PAS_6_BODY, StrComp_PXK_Pas_6, ".text.StrComp_PXK_Pas_6")
