#pragma once
// The deep validation's own pseudo-random numbers: a fixed seed, its own
// state, so the program's shared generator (TRunContext::Seed) and with it the
// inputs of the fifteen sub-tests and the benchmarks never move.
//
//   TDeepRandom Draw(DeepRandomSeed, CaseIndex);   // the draws of one case
//   const unsigned Length = Draw.Below(512);
//
// Each case starts from its own state, derived from the seed and its index,
// so any case can be made again on its own.

#include <cstdint>

#include "harness/strings/PrivateRandom.h"

constexpr std::uint32_t DeepRandomSeed = 0x5EED1234u;

using TDeepRandom = TPrivateRandom;
