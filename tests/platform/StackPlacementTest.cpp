/*
 * Checks that a body run at a chosen stack offset sees the same offset however deep its caller
 * stands. A helper lowers the stack by a given depth, and the tests compare the offsets seen from
 * many depths.
 */
#include "platform/StackPlacement.h"

#include <alloca.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

// The offset Body sees when the caller's stack stands Depth bytes lower.
__attribute__((noinline)) std::size_t OffsetSeenBelow(std::size_t Depth, std::size_t Offset) {
  // The volatile writes before and after the call keep the compiler from dropping the gap.
  volatile char *Gap = static_cast<volatile char *>(alloca(Depth + 16));
  Gap[0] = 0;
  std::size_t Seen = 0;
  RunAtStackOffset(Offset, [&Seen] { Seen = StackOffsetHere(); });
  Gap[0] = 0;
  return Seen;
}

}  // namespace

TEST(StackPlacement, BodySeesOneOffsetWhereverTheCallerStandsAndAnotherOffsetMovesIt) {
  std::set<std::size_t> Seen;
  for (std::size_t Depth = 0; Depth < 3 * StackPeriod; Depth += 1000) {
    Seen.insert(OffsetSeenBelow(Depth, StackPlaceOffset));
  }
  EXPECT_EQ(Seen.size(), 1u);
  const std::size_t Other = OffsetSeenBelow(100, StackPlaceOffset + 512);
  // Adding StackPeriod first keeps the unsigned difference from passing below zero when the moved
  // offset has wrapped round.
  EXPECT_EQ((Other + StackPeriod - *Seen.begin()) % StackPeriod, 512u);
  EXPECT_THROW(RunAtStackOffset(StackPlaceOffset, [] { throw std::runtime_error("passes through"); }), std::runtime_error);
}
