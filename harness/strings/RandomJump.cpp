#include "harness/strings/RandomJump.h"

namespace {
constexpr std::uint32_t Multiplier = 134775813u;
constexpr std::uint32_t Increment = 1u;
}  // namespace

std::uint32_t RandomStateAfter(std::uint32_t State, std::uint64_t Draws) {
  // The step x -> Mul*x + Add is applied for each set bit of Draws, the
  // step doubling in length with every bit: composing it with itself gives
  // x -> Mul*Mul*x + (Mul + 1)*Add.
  std::uint32_t Mul = Multiplier;
  std::uint32_t Add = Increment;
  while (Draws != 0) {
    if (Draws & 1u) State = Mul * State + Add;
    Add = (Mul + 1u) * Add;
    Mul = Mul * Mul;
    Draws >>= 1;
  }
  return State;
}
