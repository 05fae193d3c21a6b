// The alignment digit of an address and of a routine.
#include "candidates/table/AlignmentDigit.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(AlignmentDigit, IsTheLastUpperCaseHexDigit) {
  EXPECT_EQ(AlignmentDigitOf(std::uintptr_t{0x08049A74}), '4');
  EXPECT_EQ(AlignmentDigitOf(std::uintptr_t{0x08049A80}), '0');
  EXPECT_EQ(AlignmentDigitOf(std::uintptr_t{0x08049A8C}), 'C');
  EXPECT_EQ(AlignmentDigitOf(std::uintptr_t{0xFFFFFFF9}), '9');
  EXPECT_EQ(AlignmentDigitOf(reinterpret_cast<TStrCompFunction>(std::uintptr_t{0x0804A00B})), 'B');
}
