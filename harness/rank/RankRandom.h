#pragma once
// The ranking's own pseudo-random numbers: a fixed seed and a state of its
// own, so the order of its rounds and its intervals come out
// the same in every run and the program's shared generator (TRunContext::Seed) is
// never drawn from.
//
//   TRankRandom Draw(RankOrderSeed);
//   const std::uint32_t Index = Draw.Below(16);
//
// The same seed gives the same sequence on every build, unlike the standard
// library's distributions.

#include <cstdint>

#include "harness/strings/PrivateRandom.h"

constexpr std::uint32_t RankOrderSeed = 0x52414E4Bu;      // the rounds' order
constexpr std::uint32_t RankBootstrapSeed = 0x42535452u;  // the intervals' resampling

using TRankRandom = TPrivateRandom;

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
