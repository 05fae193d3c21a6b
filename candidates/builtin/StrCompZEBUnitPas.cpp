// StrCompZEBUnit, C++ part: StrComp_ZEB_PAS_2.
//
// One byte per pass. The running pointer walks P1 and reaches P2 through the
// distance from P1's start to P2's, computed once on integers (the two
// strings are unrelated objects, so the pointers are not subtracted). P2's
// byte is tested for the terminator, then for equality with P1's byte; the
// result is P1's byte minus P2's byte at the stop position.
#include <cstdint>

#include "candidates/builtin/PasCopies.h"

#define ZEB_PAS_2_BODY(P1, P2)                                                          \
  const std::uintptr_t Distance =                                                       \
      reinterpret_cast<std::uintptr_t>(P2) - reinterpret_cast<std::uintptr_t>(P1);      \
  const unsigned char *Walk = reinterpret_cast<const unsigned char *>(P1);              \
  unsigned C2;                                                                          \
  for (;;) {                                                                            \
    C2 = *reinterpret_cast<const unsigned char *>(reinterpret_cast<std::uintptr_t>(Walk) + \
                                                  Distance);                            \
    if (C2 == 0) break;                                                                 \
    if (C2 != *Walk) break;                                                             \
    ++Walk;                                                                             \
  }                                                                                     \
  return static_cast<int>(*Walk) - static_cast<int>(C2);

STRCOMP_PAS_COPIES(ZEB_PAS_2_BODY, StrComp_ZEB_PAS_2, ".text.StrComp_ZEB_PAS_2")
