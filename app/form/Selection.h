#pragma once
// The routine under test and the alignment digit of its entry address.

#include <cstdint>

#include "base/contract/StrCompContract.h"

// Set only by the selection; every validation, benchmark and alignment check
// calls the candidate through it, directly.
extern TStrCompFunction StrCompFunction;

// The last upper-case hexadecimal digit of an address: its offset modulo 16.
char AlignmentDigitOf(std::uintptr_t Address);

// The alignment digit of the routine held in StrCompFunction.
char AlignmentDigit();
