// Routines wrong along one dimension of the deep validation's cases each,
// written in C++ on a plain byte loop, and correct ones that read in words.
#include "tests/harness/deep/DimensionMutants.h"

#include <cstdint>
#include <cstring>

namespace {

std::uintptr_t Address(const char *P) { return reinterpret_cast<std::uintptr_t>(P); }

// The unsigned byte order; *Stop: where it stopped.
int Compare(const char *P1, const char *P2, std::size_t *Stop = nullptr) {
  std::size_t I = 0;
  while (P1[I] != 0 && P1[I] == P2[I]) ++I;
  if (Stop != nullptr) *Stop = I;
  return static_cast<unsigned char>(P1[I]) - static_cast<unsigned char>(P2[I]);
}

int Wrong(int Result) { return Result == 0 ? 1 : -Result; }

// Keeps a read the compiler cannot drop.
volatile char Sink;

}  // namespace

int STRCOMP_CALL WrongAtBlockOffsets13And6(const char *P1, const char *P2) {
  const int R = Compare(P1, P2);
  return Address(P1) % 16 == 13 && Address(P2) % 16 == 6 && P1[0] != 0 ? Wrong(R) : R;
}

int STRCOMP_CALL ReadsBeforePageAlignedP2(const char *P1, const char *P2) {
  if (Address(P2) % 4096 == 0 && Address(P1) % 4096 != 0) Sink = P2[-1];
  return Compare(P1, P2);
}

int STRCOMP_CALL WrongWhenLow16BitsShared(const char *P1, const char *P2) {
  const int R = Compare(P1, P2);
  return P1 != P2 && (Address(P2) - Address(P1)) % 65536 == 0 ? Wrong(R) : R;
}

int STRCOMP_CALL ReadsPastP1WhenP2Below(const char *P1, const char *P2) {
  if (P2 < P1) Sink = P1[std::strlen(P1) + 2];
  return Compare(P1, P2);
}

int STRCOMP_CALL Counter19Bits(const char *P1, const char *P2) {
  // Counts positions in 19 bits: strings equal for 2^19 bytes come out equal.
  std::size_t Stop;
  const int R = Compare(P1, P2, &Stop);
  return Stop >= (1u << 19) ? 0 : R;
}

int STRCOMP_CALL WrongInLane13PastHead(const char *P1, const char *P2) {
  std::size_t Stop;
  const int R = Compare(P1, P2, &Stop);
  return Stop >= 128 && Stop % 16 == 13 && P1[Stop] != 0 && P2[Stop] != 0 ? Wrong(R) : R;
}

int STRCOMP_CALL WrongForFEAgainst02(const char *P1, const char *P2) {
  std::size_t Stop;
  const int R = Compare(P1, P2, &Stop);
  return static_cast<unsigned char>(P1[Stop]) == 0xFE && P2[Stop] == 2 ? -1 : R;
}

int STRCOMP_CALL ReadsAlignedBlockBeforeP1(const char *P1, const char *P2) {
  // The 16-byte block before P1's own, when P1 starts a block.
  if (Address(P1) % 16 == 0) Sink = *reinterpret_cast<const char *>((Address(P1) & ~std::uintptr_t(15)) - 16);
  return Compare(P1, P2);
}

int STRCOMP_CALL WrongPastPageCrossingOfP2(const char *P1, const char *P2) {
  // Wrong when the first difference lies on P2's next page and P1 does not cross.
  std::size_t Stop;
  const int R = Compare(P1, P2, &Stop);
  const bool P2Crossed = Address(P2) / 4096 != Address(P2 + Stop) / 4096;
  const bool P1Crossed = Address(P1) / 4096 != Address(P1 + Stop) / 4096;
  return P2Crossed && !P1Crossed && Stop < 80 && P1[Stop] != 0 && P2[Stop] != 0 ? Wrong(R) : R;
}

int STRCOMP_CALL UnalignedWordsCheckedAgainstPageEnd(const char *P1, const char *P2) {
  // Four bytes at a time wherever neither read can cross into the next page.
  std::size_t I = 0;
  for (;;) {
    if (Address(P1 + I) % 4096 <= 4092 && Address(P2 + I) % 4096 <= 4092) {
      std::uint32_t A, B;
      std::memcpy(&A, P1 + I, 4);
      std::memcpy(&B, P2 + I, 4);
      const bool Zero = ((A - 0x01010101u) & ~A & 0x80808080u) != 0;
      if (A == B && !Zero) {
        I += 4;
        continue;
      }
    }
    for (int K = 0; K < 4; ++K, ++I)
      if (P1[I] != P2[I] || P1[I] == 0) return static_cast<unsigned char>(P1[I]) - static_cast<unsigned char>(P2[I]);
  }
}

int STRCOMP_CALL AlignedWordsExactZeroTest(const char *P1, const char *P2) {
  // Bytes up to P1's word boundary, then aligned words of P1 and unaligned
  // ones of P2 where P2's page allows, with the exact zero test
  // (x - 0x01010101) & ~x & 0x80808080.
  std::size_t I = 0;
  while (Address(P1 + I) % 4 != 0) {
    if (P1[I] != P2[I] || P1[I] == 0) return static_cast<unsigned char>(P1[I]) - static_cast<unsigned char>(P2[I]);
    ++I;
  }
  for (;;) {
    std::uint32_t A;
    std::memcpy(&A, P1 + I, 4);
    if (((A - 0x01010101u) & ~A & 0x80808080u) == 0 && Address(P2 + I) % 4096 <= 4092) {
      std::uint32_t B;
      std::memcpy(&B, P2 + I, 4);
      if (A == B) {
        I += 4;
        continue;
      }
    }
    for (int K = 0; K < 4; ++K, ++I)
      if (P1[I] != P2[I] || P1[I] == 0) return static_cast<unsigned char>(P1[I]) - static_cast<unsigned char>(P2[I]);
  }
}

int STRCOMP_CALL SamePointerShortcut(const char *P1, const char *P2) { return P1 == P2 ? 0 : Compare(P1, P2); }

int STRCOMP_CALL LeavesDirectionFlagForOneLayout(const char *P1, const char *P2) {
  const int R = Compare(P1, P2);
  if (Address(P2) % 4096 == 0 && Address(P1) % 4096 != 0) asm volatile("std");
  return R;
}

int STRCOMP_CALL LeavesX87ValueAtLengthFive(const char *P1, const char *P2) {
  const int R = Compare(P1, P2);
  if (std::strlen(P1) == 5) asm volatile("fld1");
  return R;
}
