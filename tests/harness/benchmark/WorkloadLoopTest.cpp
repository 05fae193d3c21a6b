// The pair loop of the timed workload: its head on a 64-byte boundary and
// the whole loop inside that one line, read from the symbol table of this
// test program and of the built product.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/elf/ElfImage.h"
#include "platform/OwnExecutable.h"

namespace {

std::vector<std::string> Executables() {
  std::vector<std::string> Files{OwnExecutableFileName()};
#ifdef STRCOMP_BENCH_EXE
  Files.push_back(STRCOMP_BENCH_EXE);
#endif
  return Files;
}

TEST(WorkloadLoop, PairLoopsFillTheStartOfOneCacheLine) {
  for (const std::string &File : Executables())
  for (const char *Symbol : {"WorkloadPairLoop", "PointPairLoop", "CheckedPairLoop"}) {
    SCOPED_TRACE(File + " " + Symbol);
    TElfImage Image;
    ASSERT_TRUE(Image.Load(File));
    const auto Loop = Image.FindSymbol(Symbol);
    ASSERT_TRUE(Loop.has_value());
    EXPECT_EQ(Loop->Value % 64, 0u) << std::hex << Loop->Value;
    EXPECT_GT(Loop->Size, 0u);
    EXPECT_LE(Loop->Size, 64u) << "the pair loop spills into a second line";
    // The loop ends in its backward jump to the head: jnz rel8.
    const std::vector<std::uint8_t> Bytes = Image.BytesAt(Loop->Value, Loop->Size);
    ASSERT_EQ(Bytes.size(), Loop->Size);
    EXPECT_EQ(Bytes[Bytes.size() - 2], 0x75);
    EXPECT_EQ(static_cast<std::int8_t>(Bytes.back()), -static_cast<int>(Loop->Size));
  }
}

}  // namespace
