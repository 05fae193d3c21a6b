#pragma once
// The alignment digit of an entry: the last upper-case hexadecimal digit of
// its routine's address, its offset modulo 16.

#include <cstdint>

#include "base/contract/StrCompContract.h"

inline char AlignmentDigitOf(std::uintptr_t Address) { return "0123456789ABCDEF"[Address & 0xF]; }

inline char AlignmentDigitOf(TStrCompFunction Routine) {
  return AlignmentDigitOf(reinterpret_cast<std::uintptr_t>(Routine));
}
