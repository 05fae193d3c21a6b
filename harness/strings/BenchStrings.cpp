/*
 * Builds the three benchmark string sets as byte vectors that end in two zero bytes. Sets 1 and 3
 * are copied from fixed tables through Fill and take no random draws. Set 2 starts as empty
 * strings in PrepareBenchStrings and gets its texts from GenerateBenchStrings2, which grows each
 * entry from the one before and moves the caller's generator state on. Refilling a set may move
 * its bytes, so pointers from Chars have to be taken again afterwards.
 */
#include "harness/strings/BenchStrings.h"

#include "harness/strings/Random.h"

// The old contents are replaced as a whole. "AB" is stored as the four bytes A, B, 0, 0, and
// Length gets its 2 by subtracting the two zeros from the size, so both must be pushed even for an
// empty text.
void TBenchString::Assign(const std::string &Text) {
  Bytes.assign(Text.begin(), Text.end());
  Bytes.push_back(0);
  Bytes.push_back(0);
}

// Builds the longer text without a temporary string. Prefix must be another object than this one,
// because a vector may not be assigned from a range of its own elements. A C of 0 would be counted
// by Length although a reader of a zero-terminated string stops there, so the caller has to keep
// it out.
void TBenchString::AssignAppended(const TBenchString &Prefix, char C) {
  // The new text is one byte longer and the two zeros are needed again, so the old size plus 1 is
  // exactly enough and the pushes below never reallocate. For the prefix "S" that is 3 + 1 = 4
  // bytes: S, C, 0, 0.
  Bytes.reserve(Prefix.Bytes.size() + 1);
  // Stopping 2 short of the end leaves out the prefix's own zeros, which would otherwise end the
  // text before C. It relies on each string holding at least those two bytes.
  Bytes.assign(Prefix.Bytes.begin(), Prefix.Bytes.end() - 2);
  Bytes.push_back(C);
  Bytes.push_back(0);
  Bytes.push_back(0);
}

namespace {

// Bytes above 127 are written as separate hexadecimal literals so that a
// digit behind them never joins the escape.
const char *const BenchTexts1[BenchStrings1Size] = {
    "",
    "S",
    "XY",
    "ABC",
    "DEFG",
    "DEFGH",
    "ADEFGH",
    "ADEFGHI",
    "SWERfghy",
    "aqwedfgykj",
    "aqwedhhdsfj",
    "dddddddddddd",
    "dddddddddddda",
    "DDDDDDDDDDDDyy",
    "xDDDDDDDDDDDDjk",
    "123456789asdfgwe",
    "123456789asdfgert",
    "123456789asdfguiop",
    "12345678awsdfhjWERT",
    "abcdefghijdrtyuiPOIY",
    "ABCDEFGHIJQWERTY,.-" "\xA8" "+0",
    "ABCDEFjGHIJQWERTY,.-" "\xA8" "+0",
    "ABCDEFjGHiIJQWERTY,.-" "\xA8" "+0",
    "ABCDEFjGHiIJQWERTY,.-" "\xA8" "+0u",
    "AhBCDEFjGHiIJQWERTY,.-" "\xA8" "+0u",
    "aAaAaAaAaAaAaAaAaAaAaAaAaAa",
    "AaAaAaAaAaAaAaAaAaAaAaAaAaA",
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAA",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "abcdefghijklmnopqrstuvxyz1234",
    "ABCDEFGHIJKLMNOPQRSTUVXYZ1234",
    "pokijuhytgfredswqazxbghuithdlm",
    "DERTFGYUIOPLKJHGFRDEWSQAZXCVFF",
    "qWsedRtfGGyuHjikNbvGt567Cde" "\x22" "#)(",
    "SWErff677))0+08751" "\xA7" "qawrvnmd.-*" "\xA8" ",",
    "hdw3r6fkjg-.eoa8u633szwq1edcvythb",
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
    "ssssssssssssssssssssssssssssssssss",
    "SsSssSsSSsSsSsSsSsSsSsSsSsSsSsssSs",
    "sSsssssSssssSSSSSssSSssSssSSssssSs",
    "UUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUU",
    "UuUUuUuuUUuuUUuuUuuuuUUUuuuuUUUUuu",
    "UUUUUUUUUUUUUUUUUUytyrewqsdrrggghy",
    "POKIJuhytGFredsswqaZXcvbnMjL,.-_:;" "\xA8" "^",
    "gffseqgjsgdjbdjwgbdhgwqnfburefbjhgrhb",
    "htytfgqfetqyjhcbwjgerbfwebrhwbnbvskheh",
    "hhyrtyrndsbfjshfgiwlhjuhfygrtfdrqedaswp",
    "aqswdefrgthyjukilopMNBVCXZASQWEDRFGTHYUKOP",
    "drtGHYUJikloP!" "\x22" "#456778890?=)(/&%" "\xA4" "##" "\x22" "\x22" "!vdfgrtyw",
    "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ",
    "jhkgytd4527250c2.z-fmhcfu3t48nmzbducerdfsfsfsf24yenxznbcxms",
    "aqwe45tgbhuikhtrewsddwwww22335679" "\xB4" "\xB4" "\xA8" "'--.,m" "\xE6" "\xF8" "lookjyffgfewqqazxsweed",
    "hytrewqasxxcvbhggyujjnmkiljgffdccdssggfdd",
    "iqwertyuiopasdfghjklzxvbnm098643211" "\xBD" "szvcvt,l" "\xF8" "poytedfbn",
    "hfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfh",
    "jdgdhftrgfhsduwjfhftythgjdkdiwjsgfuyejjhfgehfydvchfghvgfggvghfjhvcghfjhfhgdghdhd",
    "gdgdfrefsgsgsgd",
    "eqrwtetyrurtuhohpjhlhkfhdfgascz<vxbcnbv,mn,.x--" "\xA8" "+" "\xB4" "0916354DWQERF",
    "VFGFREQQasdgHKKPPOiuuyDDDSwwwwDXdxssddxXXsssxXXXsssxxSSSSSSxxxxsssXXXssx",
    "jhwieruweryuwi21645yqwgdkjabgdzmrjhe72jsahdaw",
    "fafsgdshfdhfjgkjg",
    "jhutorlfjshwetegdghd",
    "okeriue84356hfbcnzt621h3vhfR##DG",
    "GD#" "\x22" "!#EFGVJT%fgdu2364trvjFD#" "\xA4" "!" "\x22" "DHH",
    "hdsg",
    "sd",
    "sd",
    "rtyu",
    "asfdsa",
    "asdadadaadf",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXX",
    "xxxxxxxxxxxxxxxxxxxxxxxxxx",
    "ccccccccccccccccc",
    "jrhushrfjshdjs",
    "hdsfhhdfhhd",
    "wsdqjh32",
    "sadastuo",
};

// Name-like texts. Entries that share a first word: {0, 14}, {1, 4, 16, 33,
// 34, 43}, {5, 17, 31, 35, 40}, {6, 7, 37}, {12, 21}, {27, 30, 45, 76},
// {32, 79}, {38, 39}, {60..63}; 34 = 4, 37 = 7, 76 = 45; 5 starts 35,
// 43 starts 16, 32 starts 79. Other first words differ within four bytes.
const char *const BenchTexts3[BenchStrings3Size] = {
    "Maximiliano Torres",     //  0
    "Andrew Collins",         //  1
    "Bruno Diaz",             //  2
    "Sk" "\xE6" "r Jensen",   //  3
    "Andrew Hall",            //  4
    "Robert King",            //  5
    "Leonardo Cruz",          //  6
    "Leonardo Silva Neto",    //  7
    "Gordon Brown",           //  8
    "Irene Cole",             //  9
    "Eleanor Vance",          // 10
    "Patricia Moore",         // 11
    "Susan Lee",              // 12
    "Walter Gray",            // 13
    "Maximiliano Gomez",      // 14
    "Hugo Almeida",           // 15
    "Andrew Baker Smith",     // 16
    "Robert Moss",            // 17
    "Frederick Johnson",      // 18
    "Oliver Hunt",            // 19
    "Thomas Orr",             // 20
    "Susan Parker",           // 21
    "Nancy Porter",           // 22
    "Ian Fisher",             // 23
    "Kevin Brook",            // 24
    "Alexandra Stone",        // 25
    "Clara Fox",              // 26
    "Samuel Jackson",         // 27
    "Vera Quinn",             // 28
    "Douglas Kay",            // 29
    "Samuel Adams",           // 30
    "Robert Ford",            // 31
    "Benjamin",               // 32
    "Andrew Douglas",         // 33
    "Andrew Hall",            // 34
    "Robert King Lewis",      // 35
    "Ursula Wolf",            // 36
    "Leonardo Silva Neto",    // 37
    "Isabella Turner",        // 38
    "Isabella Morgan",        // 39
    "Robert Evans",           // 40
    "Harold Becker",          // 41
    "Yvonne Ray",             // 42
    "Andrew Baker",           // 43
    "Michael Ward",           // 44
    "Samuel Ross",            // 45
    "Peter Lopez",            // 46
    "Konstantin Brand",       // 47
    "Diana Roberts",          // 48
    "Emil Schulz",            // 49
    "Felix Hartmann",         // 50
    "Gregory Wilson",         // 51
    "Helen Price",            // 52
    "Jasper Lancaster",       // 53
    "Lucius Barker",          // 54
    "Nora Bishop",            // 55
    "Oswald Pike",            // 56
    "Rufus Sterling Hawkins", // 57
    "Simon Underwood",        // 58
    "Theo Watkins",           // 59
    "Valentina Garcia",       // 60
    "Valentina Lopes",        // 61
    "Valentina Romero",       // 62
    "Valentina Cruz",         // 63
    "Henk de Jongman",        // 64
    "Charles IV",             // 65
    "Margaret Thomson",       // 66
    "Axel Nilsson",           // 67
    "Bella Grant",            // 68
    "Cornelia Archer",        // 69
    "Dorothea Keller",        // 70
    "Jean le Brun",           // 71
    "Edmund Carver",          // 72
    "Finn Roe",               // 73
    "Gina Howard",            // 74
    "Imogene Sawyer",         // 75
    "Samuel Ross",            // 76
    "Wilhelmina Stark",       // 77
    "Nathaniel Crawford",     // 78
    "Benjamin Rodriguez",     // 79
};

// Count has to match the table's declared size. A table with fewer texts than declared would end
// in null pointers, and std::string cannot be made from one.
void Fill(TBenchStringSet &Set, const char *const *Texts, int Count) {
  Set.resize(static_cast<std::size_t>(Count));
  // The conversion to std::string stops at the first zero byte, so the stored length is the one a
  // candidate sees.
  for (int I = 0; I < Count; ++I) Set[static_cast<std::size_t>(I)].Assign(Texts[I]);
}

}  // namespace

void PrepareBenchStrings(TBenchStrings &Strings) {
  FillBenchStrings1(Strings.Set1);
  // Replaces whatever the set held with 300 copies of an empty string, each with its own two zero
  // bytes, so even an entry not generated yet can be handed out as a valid pointer.
  Strings.Set2.assign(BenchStrings2Size, TBenchString());
  FillBenchStrings3(Strings.Set3);
}

void FillBenchStrings1(TBenchStringSet &Set) { Fill(Set, BenchTexts1, BenchStrings1Size); }

void FillBenchStrings3(TBenchStringSet &Set) { Fill(Set, BenchTexts3, BenchStrings3Size); }

void GenerateBenchStrings2(TBenchStringSet &Set, std::uint32_t &Seed) {
  // Resizing keeps entries that already exist, and entry 0 is not written below: it is empty when
  // the set was new or came from PrepareBenchStrings.
  Set.resize(BenchStrings2Size);
  Set[1].Assign("S");
  // The order must be ascending, since each entry reads the finished one before it.
  for (int I = 2; I < BenchStrings2Size; ++I) {
    std::uint32_t C = RandomBelow(Seed, 255);
    // A zero byte would end the string early for a candidate, and every later entry would inherit
    // it. From a Seed of 0 the first draw moves the state to 1 and gives 1 * 255 >> 32 = 0, so
    // entry 2 becomes "SX"; the second draw gives 8, so entry 3 is "SX" followed by byte 8.
    if (C == 0) C = 'X';
    // Draws run from 0 to 254, so byte 255 does not occur. Values above 127 keep their bits in the
    // cast, also where char is signed.
    Set[I].AssignAppended(Set[I - 1], static_cast<char>(C));
  }
}
