#pragma once
// A pseudo-random generator for a run that must not draw from the program's
// shared generator (TRunContext::Seed): a fixed seed and a state of its own, so its
// draws come out the same in every run and on every build, and the inputs of
// the fifteen sub-tests and the benchmarks never move.
//
//   TPrivateRandom Draw(Seed, Stream);   // one stream of a seed, e.g. per case
//   const std::uint32_t Length = Draw.Below(512);
//
// xorshift32 (13, 17, 5) behind a finalising mix of the seed and the stream.

#include <cstdint>

class TPrivateRandom {
 public:
  explicit TPrivateRandom(std::uint32_t Seed, std::uint32_t Stream = 1) {
    // xorshift needs a state other than 0.
    std::uint32_t X = Seed ^ (Stream * 0x9E3779B9u);
    X ^= X >> 16, X *= 0x85EBCA6Bu, X ^= X >> 13, X *= 0xC2B2AE35u, X ^= X >> 16;
    State = X != 0 ? X : 0x6B43A9B5u;
  }
  std::uint32_t Next() {
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return State;
  }
  // A value 0 .. Bound - 1 (Bound >= 1).
  std::uint32_t Below(std::uint32_t Bound) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Next()) * Bound) >> 32);
  }

 private:
  std::uint32_t State;
};
