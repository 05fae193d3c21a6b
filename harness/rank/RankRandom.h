#pragma once
// The ranking's own pseudo-random numbers: a fixed seed and a state of its
// own, so the order of its rounds and its intervals come out
// the same in every run and the program's shared generator (RandomSeed) is
// never drawn from.
//
//   TRankRandom Draw(RankOrderSeed);
//   const std::uint32_t Index = Draw.Below(16);
//
// xorshift32 behind a finalising mix of the seed; the same seed gives the
// same sequence on every build, unlike the standard library's distributions.

#include <cstdint>

constexpr std::uint32_t RankOrderSeed = 0x52414E4Bu;      // the rounds' order
constexpr std::uint32_t RankBootstrapSeed = 0x42535452u;  // the intervals' resampling

class TRankRandom {
 public:
  explicit TRankRandom(std::uint32_t Seed) {
    std::uint32_t X = Seed ^ 0x9E3779B9u;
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

// Puts the values in an order drawn from Draw (Fisher-Yates).
template <class T>
void RankShuffle(T *Values, std::uint32_t Count, TRankRandom &Draw) {
  for (std::uint32_t I = Count; I > 1; --I) {
    const std::uint32_t J = Draw.Below(I);
    T Swap = Values[I - 1];
    Values[I - 1] = Values[J];
    Values[J] = Swap;
  }
}
