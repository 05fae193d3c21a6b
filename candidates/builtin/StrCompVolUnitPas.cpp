// StrCompVolUnit, C++ part: StrComp_Vol_Pas_4 and StrComp_Vol_Pas_5.
//
// Both walk P2 with one running pointer and reach P1 through the distance
// from P2's start to P1's, computed once on integers (the two strings are
// unrelated objects, so the pointers are not subtracted). Each step tests
// P1's byte for the terminator first, then for equality with P2's byte; the
// pointer advances once per pass, and an exit from step k adds k so that the
// result, P1's byte minus P2's byte, is taken at the stop position.
#include <cstdint>

#include "candidates/builtin/PasCopies.h"

// The byte of the other string at Offset from the running pointer Walk.
#define VOL_OTHER_BYTE(Walk, Distance, Offset) \
  (*reinterpret_cast<const unsigned char *>(reinterpret_cast<std::uintptr_t>(Walk) + (Distance) + (Offset)))

// One step at Offset: leave the pass loop with Walk at the stop position.
#define VOL_PAS_STEP(Walk, Distance, C1, Offset) \
  C1 = VOL_OTHER_BYTE(Walk, Distance, Offset);   \
  if (C1 == 0 || C1 != Walk[Offset]) {           \
    Walk += Offset;                              \
    break;                                       \
  }

// Two steps per pass.
#define VOL_PAS_4_BODY(P1, P2)                                                          \
  const std::uintptr_t Distance =                                                       \
      reinterpret_cast<std::uintptr_t>(P1) - reinterpret_cast<std::uintptr_t>(P2);      \
  const unsigned char *Walk = reinterpret_cast<const unsigned char *>(P2);              \
  unsigned C1;                                                                          \
  for (;; Walk += 2) {                                                                  \
    VOL_PAS_STEP(Walk, Distance, C1, 0)                                                 \
    VOL_PAS_STEP(Walk, Distance, C1, 1)                                                 \
  }                                                                                     \
  return static_cast<int>(C1) - static_cast<int>(*Walk);

// Four steps per pass.
#define VOL_PAS_5_BODY(P1, P2)                                                          \
  const std::uintptr_t Distance =                                                       \
      reinterpret_cast<std::uintptr_t>(P1) - reinterpret_cast<std::uintptr_t>(P2);      \
  const unsigned char *Walk = reinterpret_cast<const unsigned char *>(P2);              \
  unsigned C1;                                                                          \
  for (;; Walk += 4) {                                                                  \
    VOL_PAS_STEP(Walk, Distance, C1, 0)                                                 \
    VOL_PAS_STEP(Walk, Distance, C1, 1)                                                 \
    VOL_PAS_STEP(Walk, Distance, C1, 2)                                                 \
    VOL_PAS_STEP(Walk, Distance, C1, 3)                                                 \
  }                                                                                     \
  return static_cast<int>(C1) - static_cast<int>(*Walk);

STRCOMP_PAS_COPIES(VOL_PAS_4_BODY, StrComp_Vol_Pas_4, ".text.StrComp_Vol_Pas_4")
STRCOMP_PAS_COPIES(VOL_PAS_5_BODY, StrComp_Vol_Pas_5, ".text.StrComp_Vol_Pas_5")
