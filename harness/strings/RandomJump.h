#pragma once
// Jumps the shared generator's state ahead without drawing: the state that
// Draws calls of RandomBelow would leave behind, from State.
//
//   const std::uint32_t Later = RandomStateAfter(Context.Seed, 4255);
//
// One step is x -> a*x + c (mod 2^32); k steps are x -> A*x + C with
// A = a^k and C = c*(a^(k-1) + ... + a + 1), both found by squaring in
// O(log k) steps.

#include <cstdint>

std::uint32_t RandomStateAfter(std::uint32_t State, std::uint64_t Draws);
