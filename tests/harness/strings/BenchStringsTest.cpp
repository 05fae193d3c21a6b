/*
 * Pins down the three string sets the benchmarks compare, since a changed byte would change the
 * work being timed. Set 1 is held against a literal table; set 3 against word lengths, letter
 * cases and the prefixes its entries may share; set 2, which is drawn at random, against the rules
 * of its growth and the state its draws leave behind. The fixture prepares the sets once for all
 * tests, and a test that needs the drawn set 2 generates it into a set of its own with a local
 * seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "harness/strings/BenchStrings.h"
#include "harness/strings/Random.h"
#include "tests/support/SplitText.h"

namespace {

// The sets as the first benchmark of a program finds them.
class BenchStringsTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, not before each one, so the tests share these
  // sets and must leave them unchanged.
  static void SetUpTestSuite() { PrepareBenchStrings(Strings); }
  static TBenchStrings Strings;
};
// A static member needs this definition outside the class; it exists before the suite's set-up
// fills it.
TBenchStrings BenchStringsTest::Strings;

// One row of the table. Bytes above 0x7F are written as hex escapes in literals of their own,
// because an escape swallows every hex digit that follows: in entry 57 the byte B4 stands before
// "0916354", and in a single literal those digits would become part of the escape. Length is given
// separately as a check on the content.
struct TExpected1 {
  int Entry;
  std::size_t Length;
  const char *Content;
};

// Entry, length in bytes and content of BenchStrings1.
const TExpected1 Expected1[] = {
    {0, 0, ""},
    {1, 1, "S"},
    {2, 2, "XY"},
    {3, 3, "ABC"},
    {4, 4, "DEFG"},
    {5, 5, "DEFGH"},
    {6, 6, "ADEFGH"},
    {7, 7, "ADEFGHI"},
    {8, 8, "SWERfghy"},
    {9, 10, "aqwedfgykj"},
    {10, 11, "aqwedhhdsfj"},
    {11, 12, "dddddddddddd"},
    {12, 13, "dddddddddddda"},
    {13, 14, "DDDDDDDDDDDDyy"},
    {14, 15, "xDDDDDDDDDDDDjk"},
    {15, 16, "123456789asdfgwe"},
    {16, 17, "123456789asdfgert"},
    {17, 18, "123456789asdfguiop"},
    {18, 19, "12345678awsdfhjWERT"},
    {19, 20, "abcdefghijdrtyuiPOIY"},
    {20, 22, "ABCDEFGHIJQWERTY,.-" "\xA8" "+0"},
    {21, 23, "ABCDEFjGHIJQWERTY,.-" "\xA8" "+0"},
    {22, 24, "ABCDEFjGHiIJQWERTY,.-" "\xA8" "+0"},
    {23, 25, "ABCDEFjGHiIJQWERTY,.-" "\xA8" "+0u"},
    {24, 26, "AhBCDEFjGHiIJQWERTY,.-" "\xA8" "+0u"},
    {25, 27, "aAaAaAaAaAaAaAaAaAaAaAaAaAa"},
    {26, 27, "AaAaAaAaAaAaAaAaAaAaAaAaAaA"},
    {27, 28, "AAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
    {28, 28, "aaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {29, 29, "abcdefghijklmnopqrstuvxyz1234"},
    {30, 29, "ABCDEFGHIJKLMNOPQRSTUVXYZ1234"},
    {31, 30, "pokijuhytgfredswqazxbghuithdlm"},
    {32, 30, "DERTFGYUIOPLKJHGFRDEWSQAZXCVFF"},
    {33, 31, "qWsedRtfGGyuHjikNbvGt567Cde" "\x22" "#)("},
    {34, 32, "SWErff677))0+08751" "\xA7" "qawrvnmd.-*" "\xA8" ","},
    {35, 33, "hdw3r6fkjg-.eoa8u633szwq1edcvythb"},
    {36, 34, "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"},
    {37, 34, "ssssssssssssssssssssssssssssssssss"},
    {38, 34, "SsSssSsSSsSsSsSsSsSsSsSsSsSsSsssSs"},
    {39, 34, "sSsssssSssssSSSSSssSSssSssSSssssSs"},
    {40, 34, "UUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUU"},
    {41, 34, "UuUUuUuuUUuuUUuuUuuuuUUUuuuuUUUUuu"},
    {42, 34, "UUUUUUUUUUUUUUUUUUytyrewqsdrrggghy"},
    {43, 36, "POKIJuhytGFredsswqaZXcvbnMjL,.-_:;" "\xA8" "^"},
    {44, 37, "gffseqgjsgdjbdjwgbdhgwqnfburefbjhgrhb"},
    {45, 38, "htytfgqfetqyjhcbwjgerbfwebrhwbnbvskheh"},
    {46, 39, "hhyrtyrndsbfjshfgiwlhjuhfygrtfdrqedaswp"},
    {47, 42, "aqswdefrgthyjukilopMNBVCXZASQWEDRFGTHYUKOP"},
    {48, 46, "drtGHYUJikloP!" "\x22" "#456778890?=)(/&%" "\xA4" "##" "\x22" "\x22" "!vdfgrtyw"},
    {49, 51, "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ"},
    {50, 59, "jhkgytd4527250c2.z-fmhcfu3t48nmzbducerdfsfsfsf24yenxznbcxms"},
    {51, 66, "aqwe45tgbhuikhtrewsddwwww22335679" "\xB4" "\xB4" "\xA8" "'--.,m" "\xE6" "\xF8" "lookjyffgfewqqazxsweed"},
    {52, 41, "hytrewqasxxcvbhggyujjnmkiljgffdccdssggfdd"},
    {53, 54, "iqwertyuiopasdfghjklzxvbnm098643211" "\xBD" "szvcvt,l" "\xF8" "poytedfbn"},
    {54, 49, "hfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfh"},
    {55, 80, "jdgdhftrgfhsduwjfhftythgjdkdiwjsgfuyejjhfgehfydvchfghvgfggvghfjhvcghfjhfhgdghdhd"},
    {56, 15, "gdgdfrefsgsgsgd"},
    {57, 63, "eqrwtetyrurtuhohpjhlhkfhdfgascz<vxbcnbv,mn,.x--" "\xA8" "+" "\xB4" "0916354DWQERF"},
    {58, 72, "VFGFREQQasdgHKKPPOiuuyDDDSwwwwDXdxssddxXXsssxXXXsssxxSSSSSSxxxxsssXXXssx"},
    {59, 45, "jhwieruweryuwi21645yqwgdkjabgdzmrjhe72jsahdaw"},
    {60, 17, "fafsgdshfdhfjgkjg"},
    {61, 20, "jhutorlfjshwetegdghd"},
    {62, 32, "okeriue84356hfbcnzt621h3vhfR##DG"},
    {63, 34, "GD#" "\x22" "!#EFGVJT%fgdu2364trvjFD#" "\xA4" "!" "\x22" "DHH"},
    {64, 4, "hdsg"},
    {65, 2, "sd"},
    {66, 2, "sd"},
    {67, 4, "rtyu"},
    {68, 6, "asfdsa"},
    {69, 11, "asdadadaadf"},
    {70, 13, "XXXXXXXXXXXXX"},
    {71, 16, "XXXXXXXXXXXXXXXX"},
    {72, 21, "XXXXXXXXXXXXXXXXXXXXX"},
    {73, 24, "XXXXXXXXXXXXXXXXXXXXXXXX"},
    {74, 26, "xxxxxxxxxxxxxxxxxxxxxxxxxx"},
    {75, 17, "ccccccccccccccccc"},
    {76, 14, "jrhushrfjshdjs"},
    {77, 11, "hdsfhhdfhhd"},
    {78, 8, "wsdqjh32"},
    {79, 8, "sadastuo"},
};

// Compares two ways to the same set, the prepared one and one filled directly, and then the
// prepared one with the table. The sizes are asserted first because the rows index both sets
// without a bounds check.
TEST_F(BenchStringsTest, BenchStrings1HoldsItsTable) {
  ASSERT_EQ(Strings.Set1.size(), 80u);
  TBenchStringSet Filled;
  FillBenchStrings1(Filled);
  ASSERT_EQ(Filled.size(), 80u);
  for (const TExpected1 &Row : Expected1) {
    const TBenchString &Entry = Strings.Set1[static_cast<std::size_t>(Row.Entry)];
    EXPECT_EQ(Filled[static_cast<std::size_t>(Row.Entry)].Text(), Entry.Text()) << "entry " << Row.Entry;
    EXPECT_EQ(Entry.Length(), Row.Length) << "entry " << Row.Entry;
    EXPECT_EQ(Entry.Text(), std::string(Row.Content)) << "entry " << Row.Entry;
  }
}

// Holds for every set, empty entries included: after the text come two zero bytes. An entry of
// length 4 has them at offsets 4 and 5, and an empty one at 0 and 1.
TEST_F(BenchStringsTest, EveryEntryIsTerminatedWithAReadableByteBehind) {
  // Before the first Benchmark2: 300 empty entries.
  ASSERT_EQ(Strings.Set2.size(), 300u);
  for (const TBenchString &Entry : Strings.Set2) EXPECT_EQ(Entry.Length(), 0u);
  // The generator works on a copy, because the loop below also checks the shared set in its empty
  // state.
  TBenchStringSet Set2 = Strings.Set2;
  std::uint32_t Seed = 0;
  GenerateBenchStrings2(Set2, Seed);
  for (const TBenchStringSet *Set : {&Strings.Set1, &Strings.Set2, &Set2, &Strings.Set3})
    for (const TBenchString &Entry : *Set) {
      // Asserted rather than expected, as the next lines read through the pointer.
      ASSERT_NE(Entry.Chars(), nullptr);
      EXPECT_EQ(Entry.Chars()[Entry.Length()], 0);
      EXPECT_EQ(Entry.Chars()[Entry.Length() + 1], 0);
      // A string built from the pointer stops at the first zero byte, so equal sizes prove that no
      // zero lies inside the text.
      EXPECT_EQ(std::string(Entry.Chars()).size(), Entry.Length());
    }
}

// Word lengths of the BenchStrings3 entries.
const std::vector<std::vector<std::size_t>> Expected3Words = {
    {11, 6},  // 0
    {6, 7},  // 1
    {5, 4},  // 2
    {4, 6},  // 3
    {6, 4},  // 4
    {6, 4},  // 5
    {8, 4},  // 6
    {8, 5, 4},  // 7
    {6, 5},  // 8
    {5, 4},  // 9
    {7, 5},  // 10
    {8, 5},  // 11
    {5, 3},  // 12
    {6, 4},  // 13
    {11, 5},  // 14
    {4, 7},  // 15
    {6, 5, 5},  // 16
    {6, 4},  // 17
    {9, 7},  // 18
    {6, 4},  // 19
    {6, 3},  // 20
    {5, 6},  // 21
    {5, 6},  // 22
    {3, 6},  // 23
    {5, 5},  // 24
    {9, 5},  // 25
    {5, 3},  // 26
    {6, 7},  // 27
    {4, 5},  // 28
    {7, 3},  // 29
    {6, 5},  // 30
    {6, 4},  // 31
    {8},  // 32
    {6, 7},  // 33
    {6, 4},  // 34
    {6, 4, 5},  // 35
    {6, 4},  // 36
    {8, 5, 4},  // 37
    {8, 6},  // 38
    {8, 6},  // 39
    {6, 5},  // 40
    {6, 6},  // 41
    {6, 3},  // 42
    {6, 5},  // 43
    {7, 4},  // 44
    {6, 4},  // 45
    {5, 5},  // 46
    {10, 5},  // 47
    {5, 7},  // 48
    {4, 6},  // 49
    {5, 8},  // 50
    {7, 6},  // 51
    {5, 5},  // 52
    {6, 9},  // 53
    {6, 6},  // 54
    {4, 6},  // 55
    {6, 4},  // 56
    {5, 8, 7},  // 57
    {5, 9},  // 58
    {4, 7},  // 59
    {9, 6},  // 60
    {9, 5},  // 61
    {9, 6},  // 62
    {9, 4},  // 63
    {4, 2, 7},  // 64
    {7, 2},  // 65
    {8, 7},  // 66
    {4, 7},  // 67
    {5, 5},  // 68
    {8, 6},  // 69
    {8, 6},  // 70
    {4, 2, 4},  // 71
    {6, 6},  // 72
    {4, 3},  // 73
    {4, 6},  // 74
    {7, 6},  // 75
    {6, 4},  // 76
    {10, 5},  // 77
    {9, 8},  // 78
    {8, 9},  // 79
};

// Expected3Words counts letters only, so an entry is as long as its word lengths plus one for each
// space between them.
std::vector<std::string> Words(const std::string &Text) { return SplitAt(Text, ' '); }

// Plain ranges, independent of the locale. The byte 0xE6 is in neither of them, whether char is
// signed or not, which is why entry 3 needs a case of its own below.
bool IsUpper(char C) { return C >= 'A' && C <= 'Z'; }
bool IsLower(char C) { return C >= 'a' && C <= 'z'; }

// Counts the equal bytes at the start, ending at the first difference or at the end of the shorter
// text: "abcd" and "abxy" give 2, and an empty text gives 0.
std::size_t CommonPrefix(const std::string &A, const std::string &B) {
  std::size_t N = 0;
  while (N < A.size() && N < B.size() && A[N] == B[N]) ++N;
  return N;
}

// Every word starts with a capital and goes on in small letters, but for three two-letter second
// words and one byte of entry 3.
TEST_F(BenchStringsTest, BenchStrings3WordsHaveTheirLengthsAndLetters) {
  ASSERT_EQ(Strings.Set3.size(), 80u);
  TBenchStringSet Filled;
  FillBenchStrings3(Filled);
  ASSERT_EQ(Filled.size(), 80u);
  for (int E = 0; E < 80; ++E) {
    const std::string Text = Strings.Set3[static_cast<std::size_t>(E)].Text();
    EXPECT_EQ(Filled[static_cast<std::size_t>(E)].Text(), Text) << "entry " << E;
    const std::vector<std::string> W = Words(Text);
    ASSERT_EQ(W.size(), Expected3Words[static_cast<std::size_t>(E)].size()) << "entry " << E << ": " << Text;
    for (std::size_t I = 0; I < W.size(); ++I) {
      ASSERT_EQ(W[I].size(), Expected3Words[static_cast<std::size_t>(E)][I]) << "entry " << E << ": " << Text;
      // The second words of entries 64 and 71 are all small letters, that of entry 65 all
      // capitals; the usual rule for the first letter would fail on the former, the rule for the
      // rest on the latter.
      const bool LowerPair = (E == 64 || E == 71) && I == 1;
      const bool UpperPair = E == 65 && I == 1;
      for (std::size_t P = 0; P < W[I].size(); ++P) {
        const char C = W[I][P];
        if (E == 3 && I == 0 && P == 2) {
          // Without the cast a signed char would hold this byte as -26 and never equal 0xE6.
          EXPECT_EQ(static_cast<unsigned char>(C), 0xE6);
        } else if (LowerPair) {
          EXPECT_TRUE(IsLower(C)) << "entry " << E;
        } else if (UpperPair || P == 0) {
          EXPECT_TRUE(IsUpper(C)) << "entry " << E << " word " << I;
        } else {
          EXPECT_TRUE(IsLower(C)) << "entry " << E << " word " << I;
        }
      }
    }
  }
}

// Sorts each of the 80 x 79 / 2 = 3160 pairs into one of four kinds: the same text, one text
// leading the other, the same first word, or unrelated. The kinds decide how far a comparison of
// the two must read, so a prefix shared by accident would alter the work.
TEST_F(BenchStringsTest, BenchStrings3SharesPrefixesOnlyWhereIntended) {
  const TBenchStringSet &BenchStrings3 = Strings.Set3;
  const std::vector<std::set<int>> Groups = {{0, 14},      {1, 4, 16, 33, 34, 43}, {5, 17, 31, 35, 40},
                                             {6, 7, 37},   {12, 21},               {27, 30, 45, 76},
                                             {32, 79},     {38, 39},               {60, 61, 62, 63}};
  const std::set<std::pair<int, int>> Identical = {{4, 34}, {7, 37}, {45, 76}};
  // Each pair has the smaller index first, as the loops below form them with A < B; a pair written
  // the other way round would never be found. The index says nothing about length: 43 is the
  // shorter of 16 and 43.
  const std::set<std::pair<int, int>> Prefixes = {{5, 35}, {16, 43}, {32, 79}};  // {longer/shorter sorted}
  auto GroupOf = [&](int E) {
    for (std::size_t G = 0; G < Groups.size(); ++G)
      if (Groups[G].count(E)) return static_cast<int>(G);
    // An entry in no group gets a negative number that no other entry has, such as -3 for entry 2,
    // so it matches neither a group's index nor another lone entry.
    return -1 - E;  // a group of its own
  };
  for (int A = 0; A < 80; ++A)
    for (int B = A + 1; B < 80; ++B) {
      const std::string TA = BenchStrings3[static_cast<std::size_t>(A)].Text();
      const std::string TB = BenchStrings3[static_cast<std::size_t>(B)].Text();
      const std::vector<std::string> WA = Words(TA), WB = Words(TB);
      // The identical and the prefix pairs are also members of the groups, so they must be picked
      // out before the group test: 4 and 34 would fail its demand for different second words, and
      // entry 32 has no second word at all.
      if (Identical.count({A, B})) {
        EXPECT_EQ(TA, TB) << A << " " << B;
      } else if (Prefixes.count({A, B})) {
        const std::string &Shorter = TA.size() < TB.size() ? TA : TB;
        const std::string &Longer = TA.size() < TB.size() ? TB : TA;
        // The space is compared too, so the shorter text must end where a word of the longer one
        // ends; a match in the middle of a word would not do.
        EXPECT_EQ(Longer.compare(0, Shorter.size() + 1, Shorter + ' '), 0) << A << " " << B;
        EXPECT_EQ(Words(Longer).size(), Words(Shorter).size() + 1) << A << " " << B;
      } else if (GroupOf(A) == GroupOf(B)) {
        EXPECT_EQ(WA[0], WB[0]) << A << " " << B;
        ASSERT_GE(WA.size(), 2u);
        ASSERT_GE(WB.size(), 2u);
        // Second words that differ in their first letter let a comparison of two group members end
        // just behind the shared word and its space.
        EXPECT_NE(WA[1][0], WB[1][0]) << A << " " << B;
      } else {
        EXPECT_NE(WA[0], WB[0]) << A << " " << B;
        // Unrelated entries may still begin alike, but by three bytes at the most.
        EXPECT_LE(CommonPrefix(TA, TB), 3u) << A << " " << B << ": " << TA << " / " << TB;
      }
    }
  // The prefix pairs in the order the table names them: shorter first.
  EXPECT_LT(BenchStrings3[5].Length(), BenchStrings3[35].Length());
  EXPECT_LT(BenchStrings3[43].Length(), BenchStrings3[16].Length());
  EXPECT_LT(BenchStrings3[32].Length(), BenchStrings3[79].Length());
}

// Entries 0 and 1 are fixed; from entry 2 on, each is the entry before it with one more byte.
// Checking every entry against its predecessor therefore covers the whole chain.
TEST_F(BenchStringsTest, BenchStrings2GrowsByOneDrawnBytePerEntry) {
  TBenchStringSet BenchStrings2;
  std::uint32_t Seed = 0;  // as after start-up with no draw made
  GenerateBenchStrings2(BenchStrings2, Seed);
  ASSERT_EQ(BenchStrings2.size(), 300u);
  EXPECT_EQ(BenchStrings2[0].Text(), "");
  EXPECT_EQ(BenchStrings2[1].Text(), "S");
  EXPECT_EQ(BenchStrings2[2].Text(), "SX");  // the first draw is 0
  // A draw of 0 cannot go in as it is, since a zero byte would end the string; an X is stored in
  // its place. That is why the bytes below run from 1 to 254 although draws start at 0.
  EXPECT_EQ(BenchStrings2[3].Text(), "SX\x08");
  EXPECT_EQ(BenchStrings2[4].Text(), "SX\x08\xDB");
  for (std::size_t I = 1; I < 300; ++I) {
    const std::string Text = BenchStrings2[I].Text();
    ASSERT_EQ(Text.size(), I);
    if (I > 1) {
      // Entry I - 1 has I - 1 bytes, so this compares all of it with the start of entry I.
      EXPECT_EQ(Text.compare(0, I - 1, BenchStrings2[I - 1].Text()), 0);
    }
    for (char C : Text) {
      EXPECT_GE(static_cast<unsigned char>(C), 1);
      EXPECT_LE(static_cast<unsigned char>(C), 254);
    }
  }
  // One draw for each of entries 2 .. 299, from the caller's state.
  std::uint32_t Expected = 0;
  // Replays 298 draws with the same bound from the same start. The final states agree only if the
  // generator drew once for each such entry, with no draw skipped or added.
  for (int Draw = 0; Draw < 298; ++Draw) RandomBelow(Expected, 255);
  EXPECT_EQ(Seed, Expected);
  const std::string First = BenchStrings2[299].Text();
  // A second call on the filled set must replace the entries, not lengthen them: still 300, and
  // still starting with S. The seed goes on from where the first call left it, so the drawn bytes
  // differ.
  GenerateBenchStrings2(BenchStrings2, Seed);
  EXPECT_NE(BenchStrings2[299].Text(), First);
  EXPECT_EQ(BenchStrings2[299].Text().substr(0, 1), "S");
  ASSERT_EQ(BenchStrings2.size(), 300u);
}

}  // namespace
