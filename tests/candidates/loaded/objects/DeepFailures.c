/* Candidates of a user's own that the deep validation fails, for the
 * --replay test: each reads or orders wrongly for one layout only. */
#include "strcomp_candidate.h"

/* Reads the 16-byte block before P1's own when P1 starts a block. */
STRCOMP_CANDIDATE(StrComp_ReadsBlockBeforeP1) {
  const unsigned char *A = (const unsigned char *)P1;
  const unsigned char *B = (const unsigned char *)P2;
  if (((unsigned long)P1 & 15) == 0) {
    volatile unsigned char Before = *(A - 16);
    (void)Before;
  }
  while (*A != 0 && *A == *B) ++A, ++B;
  return (int)*A - (int)*B;
}

/* Orders the strings the wrong way when P2 lies below P1 at a distance
 * whose low 16 bits are 0. */
STRCOMP_CANDIDATE(StrComp_WrongBelowAtBlockDistance) {
  const unsigned char *A = (const unsigned char *)P1;
  const unsigned char *B = (const unsigned char *)P2;
  const int Flip = P2 < P1 && (((unsigned long)P1 - (unsigned long)P2) & 0xFFFF) == 0;
  int Result;
  while (*A != 0 && *A == *B) ++A, ++B;
  Result = (int)*A - (int)*B;
  return Flip ? (Result == 0 ? 1 : -Result) : Result;
}
