/* A StrComp candidate in C. Rename StrComp_Template, change the loop, then
 *
 *     gcc -m32 -O2 -c template_candidate.c -o mine.o
 *     strcomp-bench --candidate mine.o --only --with StrComp_Vol_IA32_8
 */
#include "strcomp_candidate.h"

STRCOMP_CANDIDATE(StrComp_Template) {
  const unsigned char *A = (const unsigned char *)P1;
  const unsigned char *B = (const unsigned char *)P2;
  /* Walk both strings while the bytes agree and P1 has not ended. */
  while (*A != 0 && *A == *B) {
    ++A;
    ++B;
  }
  /* The difference of the unsigned bytes at the stop position. */
  return (int)*A - (int)*B;
}
