#pragma once
// The smallest correct routine, for tests that time a routine of their own:
// the timed loop's last results are checked against the reference, so a
// routine that answers anything else gets no figure.

#include "base/contract/StrCompContract.h"

inline int STRCOMP_CALL QuickStrComp(const char *P1, const char *P2) {
  while (*P1 != 0 && *P1 == *P2) ++P1, ++P2;
  return static_cast<unsigned char>(*P1) - static_cast<unsigned char>(*P2);
}
