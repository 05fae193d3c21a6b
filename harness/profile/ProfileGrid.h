#pragma once
// The points of a profile: string lengths on a logarithmic grid, mutual
// alignments of the two strings, and two layouts of their bytes.
//
//   for (const TProfilePoint &Point : ProfilePoints()) ...
//
// Lengths: 0 to 16 each (where byte loops and word loops part), 24, 32, 48,
// 63, 64 and 65 (a vector routine's first blocks and the neighbours of 64),
// 96, then every power of two from 128 to 4096: 30 lengths.
// Alignments: the offsets of P1 and P2 within a 16-byte block, (0,0),
// (0,1), (1,3), (7,9), (0,15), and a sixth where P2 begins PageEndDistance
// bytes before the end of its page (P1 at offset 0), so that a string of
// that length or longer runs over into the next page.
// Layouts: the two strings equal in their first L bytes and different at
// byte L (each L + 1 long, P1 the lower), or equal strings of length L.

#include <string>
#include <vector>

// How far before its page's end P2 begins in the page-end alignment.
constexpr int PageEndDistance = 7;
constexpr int ProfilePageSize = 4096;

struct TProfileAlignment {
  int P1Offset = 0;       // within its 16-byte block
  int P2Offset = 0;       // within its 16-byte block; for the page-end one, -PageEndDistance
  bool PageEnd = false;   // P2 begins PageEndDistance bytes before its page's end
};

enum class TProfileLayout { Differ, Equal };

struct TProfilePoint {
  int Length = 0;
  TProfileLayout Layout = TProfileLayout::Differ;
  int Alignment = 0;  // index in ProfileAlignments()
};

const std::vector<int> &ProfileLengths();
const std::vector<TProfileAlignment> &ProfileAlignments();

// Every point: for each layout (Differ first), each alignment, each length
// in order of the lists above.
std::vector<TProfilePoint> ProfilePoints();

// "0:1"; the page-end alignment "0:-7" (P2 seven bytes before a page end).
std::string AlignmentLabel(const TProfileAlignment &Alignment);
// The index in ProfileAlignments() of a label, or -1.
int AlignmentNamed(const std::string &Label);

// "differ" or "equal"; the layout of a word, false for another word.
const char *LayoutLabel(TProfileLayout Layout);
bool LayoutNamed(const std::string &Label, TProfileLayout &Layout);
