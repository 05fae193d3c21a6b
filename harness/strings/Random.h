#pragma once
// The program's pseudo-random generator, shared by validation and the
// benchmarks through the run context's state (TRunContext::Seed). It starts
// at 0 and is never seeded from the clock, so the inputs it makes depend
// only on how many draws came before.

#include <cstdint>

// Advances a state (x * 134775813 + 1 mod 2^32) and returns the upper half
// of the 64-bit product state * Bound: a value 0 .. Bound - 1.
inline std::uint32_t RandomBelow(std::uint32_t &Seed, std::uint32_t Bound) {
  Seed = Seed * 134775813u + 1u;
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Seed) * Bound) >> 32);
}
