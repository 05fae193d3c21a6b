// The four copies of every candidate: equal sizes, identical bytes, and entry
// addresses at offsets 0, 20, 40 and 60 of a 64-byte line for copies a to d,
// so their offsets modulo 16 are the four multiples of 4; and at offsets
// within their 4096-byte page that follow from the code alone (copy a at the
// start of a page, each next copy in the next 64-byte line after the one
// before it), so no build or link order can move them. Read from this test
// executable's own symbol table and code.
#include <gtest/gtest.h>
#include <elf.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "candidates/table/CandidateTable.h"
#include "base/elf/ElfImage.h"
#include "platform/OwnExecutable.h"

namespace {

const TElfImage &Executable() {
  static TElfImage Image;
  static bool Loaded = Image.Load(OwnExecutableFileName());
  EXPECT_TRUE(Loaded);
  return Image;
}

// Where copy k of a candidate whose copies are Size bytes long starts within
// its page: copy a at 0, then the next 64-byte line after the copy before it,
// 20*k bytes in.
std::uint32_t PageOffsetOfCopy(int Copy, std::uint32_t Size) {
  std::uint32_t Start = 0;
  for (int K = 1; K <= Copy; ++K) Start = (Start + Size + 63) / 64 * 64 + 20u * K;
  return Start % 4096;
}

}  // namespace

TEST(CopyPlacement, PageOffsetsFollowFromTheCopySize) {
  const struct { int Copy; std::uint32_t Size, Offset; } Cases[] = {
      {0, 30, 0}, {1, 30, 84}, {2, 30, 168}, {3, 30, 316}, {1, 64, 84}, {1, 65, 148}, {3, 1400, 4412 % 4096},
  };
  for (const auto &Case : Cases) EXPECT_EQ(PageOffsetOfCopy(Case.Copy, Case.Size), Case.Offset) << Case.Size;
}

TEST(CopyPlacement, EveryCandidateHasFourIdenticalCopiesAtFourPlacesOfALine) {
  const TElfImage &Image = Executable();
  for (int Candidate = 0; Candidate < CandidateCount; ++Candidate) {
    const TCandidateEntry *Copies = &CandidateTable[Candidate * CopiesPerCandidate];
    SCOPED_TRACE(Copies[0].Name);

    std::vector<std::uint8_t> FirstBytes;
    std::uint32_t FirstSize = 0;
    for (int Copy = 0; Copy < CopiesPerCandidate; ++Copy) {
      const auto Symbol = Image.FindSymbol(Copies[Copy].Name);
      ASSERT_TRUE(Symbol.has_value()) << Copies[Copy].Name;
      EXPECT_EQ(Symbol->Type, STT_FUNC) << Copies[Copy].Name;
      EXPECT_EQ(Symbol->Value, reinterpret_cast<std::uintptr_t>(Copies[Copy].Routine))
          << "the table's routine is the symbol of that name: " << Copies[Copy].Name;
      ASSERT_GT(Symbol->Size, 0u);
      const std::vector<std::uint8_t> Bytes = Image.BytesAt(Symbol->Value, Symbol->Size);
      ASSERT_EQ(Bytes.size(), Symbol->Size);
      if (Copy == 0) {
        FirstSize = Symbol->Size;
        FirstBytes = Bytes;
      } else {
        EXPECT_EQ(Symbol->Size, FirstSize) << Copies[Copy].Name;
        EXPECT_EQ(Bytes, FirstBytes) << Copies[Copy].Name << " differs from copy a";
      }
      EXPECT_EQ(Symbol->Value % 64, 20u * Copy) << Copies[Copy].Name;
      EXPECT_EQ(Symbol->Value % 4096, PageOffsetOfCopy(Copy, Symbol->Size)) << Copies[Copy].Name;
    }
  }
}

TEST(CandidateTable, EntryNamesFollowTheListOrder) {
  // Entry i is copy i mod 4 of candidate i div 4 + 1.
  const struct { int Index; const char *Name; } Cases[] = {
      {0, "StrComp_RTL_IA32_1_a"}, {3, "StrComp_RTL_IA32_1_d"},   {4, "StrComp_MW_IA32_1_a"},
      {13, "StrComp_BNT_IA32_24_b"}, {30, "StrComp_Vol_IA32_4_c"}, {39, "StrComp_Vol_Pas_4_d"},
      {55, "StrComp_ZEB_PAS_2_d"},  {63, "StrComp_ZEB_IA32_6_d"}};
  for (const auto &Case : Cases) EXPECT_STREQ(CandidateTable[Case.Index].Name, Case.Name);
}
