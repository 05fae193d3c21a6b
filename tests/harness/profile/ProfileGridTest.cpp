// The profile's grid and the strings it places at each point.
#include "harness/profile/ProfileGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "harness/profile/ProfileStrings.h"

// Pins the order of the grid as well as its contents, since points refer to an alignment by its
// index.
TEST(ProfileGrid, LengthsAlignmentsAndPointsAreTheGridAsDesigned) {
  const std::vector<int> Lengths = {0,  1,  2,  3,  4,  5,  6,  7,  8,   9,   10,  11,   12,   13,   14,
                                    15, 16, 24, 32, 48, 63, 64, 65, 96, 128, 256, 512, 1024, 2048, 4096};
  EXPECT_EQ(ProfileLengths(), Lengths);
  // The last label is the page-end alignment: P2 starts 7 bytes before the end of a page. The loop
  // checks that the label leads back to its index and that index 5 alone has PageEnd set.
  const char *const Labels[] = {"0:0", "0:1", "1:3", "7:9", "0:15", "0:-7"};
  ASSERT_EQ(ProfileAlignments().size(), 6u);
  for (int A = 0; A < 6; ++A) {
    EXPECT_EQ(AlignmentLabel(ProfileAlignments()[A]), Labels[A]);
    EXPECT_EQ(AlignmentNamed(Labels[A]), A);
    EXPECT_EQ(ProfileAlignments()[A].PageEnd, A == 5);
  }
  EXPECT_EQ(AlignmentNamed("0:2"), -1);

  const std::vector<TProfilePoint> Points = ProfilePoints();
  // 2 layouts of 6 alignments of 30 lengths, 360 points. Index 31 is 1 * 30 + 1, the second length
  // of the second alignment; 180 is 6 * 30, where the Equal half starts.
  ASSERT_EQ(Points.size(), 2u * 6 * 30);
  // Layout, then alignment, then length.
  EXPECT_EQ(Points[31].Layout, TProfileLayout::Differ);
  EXPECT_EQ(Points[31].Alignment, 1);
  EXPECT_EQ(Points[31].Length, 1);
  EXPECT_EQ(Points[180].Layout, TProfileLayout::Equal);
  EXPECT_EQ(Points[359].Length, 4096);
  TProfileLayout Layout{};
  EXPECT_TRUE(LayoutNamed("equal", Layout));
  EXPECT_EQ(Layout, TProfileLayout::Equal);
  EXPECT_FALSE(LayoutNamed("same", Layout));
}

TEST(ProfileStrings, EveryPointPlacesItsTwoStringsAtItsOffsetsWithItsBytes) {
  TProfileStrings Strings;
  for (const TProfileLayout Layout : {TProfileLayout::Differ, TProfileLayout::Equal})
    for (int A = 0; A < static_cast<int>(ProfileAlignments().size()); ++A)
      for (const int L : {0, 1, 6, 7, 8, 15, 16, 63, 64, 65, 4096}) {
        // The lengths lie on both sides of where the page-end string crosses its page and of the
        // 16- and 64-byte marks.
        const TPointStrings Pair = Strings.Place({L, Layout, A});
        const TProfileAlignment &Alignment = ProfileAlignments()[A];
        const auto P1 = reinterpret_cast<std::uintptr_t>(Pair.P1);
        const auto P2 = reinterpret_cast<std::uintptr_t>(Pair.P2);
        SCOPED_TRACE(std::string(LayoutLabel(Layout)) + " " + AlignmentLabel(Alignment) + " L=" + std::to_string(L));
        // Offsets within the 16-byte block and within the page: the block
        // is at the start of a page.
        EXPECT_EQ(P1 % ProfilePageSize, static_cast<std::uintptr_t>(Alignment.P1Offset));
        if (Alignment.PageEnd) {
          EXPECT_EQ(P2 % ProfilePageSize, static_cast<std::uintptr_t>(ProfilePageSize - PageEndDistance));
          // 7 bytes before a page end is offset 16 - 7 = 9 in the last 16-byte block.
          EXPECT_EQ(P2 % 16, 9u);
        } else {
          EXPECT_EQ(P2 % ProfilePageSize, static_cast<std::uintptr_t>(Alignment.P2Offset));
        }
        // A Differ pair has L equal bytes and then the different one, so L = 0 still gives strings
        // of one character; an Equal pair of L = 0 is empty.
        const std::size_t Length = Layout == TProfileLayout::Differ ? L + 1 : L;
        ASSERT_EQ(std::strlen(Pair.P1), Length);
        ASSERT_EQ(std::strlen(Pair.P2), Length);
        // Equal up to L; at L the first is one lower (Differ), else both end.
        EXPECT_EQ(std::memcmp(Pair.P1, Pair.P2, L), 0);
        if (Layout == TProfileLayout::Differ) {
          // Compared as unsigned and added as int, so a byte that wrapped from 255 to 0 would fail
          // here instead of passing as one higher.
          EXPECT_EQ(static_cast<unsigned char>(Pair.P2[L]), static_cast<unsigned char>(Pair.P1[L]) + 1);
        }
        // The spare byte behind each terminator, and separate strings.
        EXPECT_EQ(Pair.P1[Length + 1], 0);
        EXPECT_EQ(Pair.P2[Length + 1], 0);
        // The 2 counts the terminator and the spare byte; the strings may touch but not overlap.
        EXPECT_TRUE(P1 + Length + 2 <= P2 || P2 + Length + 2 <= P1);
        for (std::size_t I = 0; I < static_cast<std::size_t>(L); ++I)
          ASSERT_EQ(Pair.P1[I], ProfilePatternByte(static_cast<int>(I))) << I;
      }
}

TEST(ProfileStrings, APageEndStringOfSevenBytesOrMoreRunsIntoTheNextPage) {
  TProfileStrings Strings;
  const TPointStrings Short = Strings.Place({5, TProfileLayout::Differ, 5});
  // Gives the number of the page an address lies on, not the address of its end.
  const auto End = [](const char *P) { return reinterpret_cast<std::uintptr_t>(P) / ProfilePageSize; };
  // Five bytes, the different one and the terminator: the page's last byte.
  EXPECT_EQ(End(Short.P2), End(Short.P2 + 6));
  // Seven equal bytes fill the page to its end, so the terminator at index 7 is the first byte of
  // the next one.
  const TPointStrings Long = Strings.Place({7, TProfileLayout::Equal, 5});
  EXPECT_EQ(End(Long.P2 + 7), End(Long.P2) + 1);
  EXPECT_EQ(Long.P2[7], 0);
}
