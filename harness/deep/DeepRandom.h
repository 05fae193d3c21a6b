#pragma once
// The deep validation's own pseudo-random numbers: a fixed seed, its own
// state, so the program's shared generator (RandomSeed) and with it the
// inputs of the fifteen sub-tests and the benchmarks never move.
//
//   TDeepRandom Draw(DeepRandomSeed, CaseIndex);   // the draws of one case
//   const unsigned Length = Draw.Below(512);
//
// Each case starts from its own state, derived from the seed and its index,
// so any case can be made again on its own.

#include <cstdint>

constexpr std::uint32_t DeepRandomSeed = 0x5EED1234u;

class TDeepRandom {
 public:
  TDeepRandom(std::uint32_t Seed, std::uint32_t Stream) {
    // A finalising mix of seed and stream; xorshift needs a state other than 0.
    std::uint32_t X = Seed ^ (Stream * 0x9E3779B9u);
    X ^= X >> 16, X *= 0x85EBCA6Bu, X ^= X >> 13, X *= 0xC2B2AE35u, X ^= X >> 16;
    State = X != 0 ? X : 0x6B43A9B5u;
  }
  // xorshift32: 13, 17, 5.
  std::uint32_t Next() {
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return State;
  }
  // A value 0 .. Bound - 1.
  std::uint32_t Below(std::uint32_t Bound) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Next()) * Bound) >> 32);
  }

 private:
  std::uint32_t State;
};
