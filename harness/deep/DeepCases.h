#pragma once
// The case groups of the deep validation and the memory they put their
// strings in.
//
//   TDeepArena Arena;
//   TPageEndCases Cases(Arena);
//   for (int I = 0; I < Cases.Count(); ++I) {
//     const TDeepPair Pair = Cases.Prepare(I);   // writes the strings
//     ...call the routine on Pair.P1, Pair.P2...
//   }
//
// Every string is placed so that the bytes a routine may read (the string,
// its terminator and the one byte after it) are readable, and a read beyond
// them runs into an inaccessible page wherever the group says so: strings
// at a region's end have exactly Arena.SlackAfter readable bytes behind
// their terminator, strings at a region's start exactly Arena.SlackBefore
// readable bytes before them. The runner widens the slack to measure how far
// a faulting routine read; the groups then lay their strings out afresh.
//
// Prepare writes memory only: it allocates nothing and holds nothing that a
// fault's jump could skip, so the runner may call it inside a guarded region.

#include <cstddef>

#include "platform/GuardedMemory.h"

// The byte written after every terminator: not 0, so a routine whose result
// depends on it shows that.
constexpr unsigned char DeepAfterByte = 0xA5;

// Readable pages per string region.
constexpr int DeepRegionPages = 4;

struct TDeepPair {
  const char *P1;
  const char *P2;
};

class TDeepArena {
 public:
  TDeepArena();
  TGuardedMemory Region[2];

  // Readable bytes after a terminator at a region's end (1 is what every
  // caller guarantees) and before a string at a region's start.
  int SlackAfter[2] = {1, 1};
  int SlackBefore[2] = {0, 0};
  void SetSlack(int After0, int After1, int Before0, int Before1);
  void ResetSlack() { SetSlack(1, 1, 0, 0); }
  // Changes with every change of slack.
  unsigned Layout() const { return LayoutNumber; }

  // Room for a string of Length bytes that ends at region Which's end, with
  // Extra readable bytes besides the slack behind its terminator. Writes the
  // terminator and the bytes behind it; the caller writes the characters.
  char *AtEnd(int Which, std::size_t Length, std::size_t Extra = 0);
  // The same at region Which's start.
  char *AtStart(int Which, std::size_t Length);
  // The same at a given place; a string there must not reach the region end.
  static char *At(char *Start, std::size_t Length);

 private:
  unsigned LayoutNumber = 0;
};

// The characters the groups build strings from: every value 1..255, high
// and low mixed, different at neighbouring positions.
unsigned char DeepPatternByte(std::size_t Position);

// A byte other than Byte (both 1..255) in one of four relations chosen by
// Choice: across the signed boundary, one above, one below, mirrored.
unsigned char DeepOtherByte(unsigned char Byte, unsigned Choice);

class TDeepGroup {
 public:
  explicit TDeepGroup(TDeepArena &Arena) : Arena(Arena) {}
  virtual ~TDeepGroup() = default;
  virtual const char *Name() const = 0;
  virtual int Count() const = 0;
  virtual TDeepPair Prepare(int Index) = 0;

 protected:
  TDeepArena &Arena;
};

// Each string ends so that the byte after its terminator is the last
// readable one (page end) or begins at the first readable byte (page start).
// P1 has every length 0..MaxLength, P2 is K bytes longer for K = 0..Ks - 1,
// so at the page end both strings take every start offset 0..15; the first
// difference lies at every position of P1, at its terminator, or nowhere;
// both argument orders.
class TPageEdgeCases : public TDeepGroup {
 public:
  enum TEdge { PageEnd, PageStart };
  TPageEdgeCases(TDeepArena &Arena, TEdge Edge, int Ks, int MaxLength = 256);
  const char *Name() const override { return Edge == PageEnd ? "page end" : "page start"; }
  int Count() const override;
  TDeepPair Prepare(int Index) override;

 private:
  long Base(int L) const { return static_cast<long>(Ks) * L * (L + 1); }
  void Build(int L, int K);
  TEdge Edge;
  int Ks, MaxLength;
  int Length = 0;  // the length whose cases Prepare last decoded
  int BuiltLength = -1, BuiltK = -1;
  unsigned BuiltLayout = ~0u;
  int Mutated = -1;
  unsigned char *S1 = nullptr, *S2 = nullptr;
};

// Strings that start in the last 64 bytes of a page and run on into the
// next: short ones of set lengths, and long ones of several pages that end
// at the region's end; first differences at the start, around each page
// boundary either string crosses, in the middle, at the end, or none.
class TPageCrossingCases : public TDeepGroup {
 public:
  explicit TPageCrossingCases(TDeepArena &Arena);
  const char *Name() const override { return "page crossing"; }
  int Count() const override;
  TDeepPair Prepare(int Index) override;

 private:
  void Build(int Start, int LengthIndex);
  int BuiltStart = -1, BuiltLengthIndex = -1;
  unsigned BuiltLayout = ~0u;
  int Mutated = -1;
  std::size_t L1 = 0, L2 = 0;
  std::size_t Differences[12] = {};
  unsigned char *S1 = nullptr, *S2 = nullptr;
};

// Byte values: every pair 1..255 at the first difference (with the pair
// swapped behind it), runs of 0..16 equal bytes followed by every value, and
// all suffix pairs of two strings of mixed high and low bytes.
class TByteCases : public TDeepGroup {
 public:
  explicit TByteCases(TDeepArena &Arena) : TDeepGroup(Arena) {}
  const char *Name() const override { return "bytes"; }
  int Count() const override;
  TDeepPair Prepare(int Index) override;

 private:
  TDeepPair Pair(int Index);
  TDeepPair Run(int Index);
  TDeepPair Suffixes(int Index);
  unsigned BuiltLayout = ~0u;
  const char *A = nullptr, *B = nullptr;
};

// Seeded random pairs: lengths 0..511, bytes 1..255, random start offsets,
// a planted first difference (inside both strings or at P1's terminator) in
// three cases of four, none in the fourth; random argument order.
class TRandomCases : public TDeepGroup {
 public:
  TRandomCases(TDeepArena &Arena, int Pairs);
  const char *Name() const override { return "random"; }
  int Count() const override { return Pairs; }
  TDeepPair Prepare(int Index) override;

 private:
  int Pairs;
  unsigned char Pool[2048];
};

// The same pointer for both strings at every length 0..511, at a page end and
// at a page start; one string a suffix of the other in one buffer.
class TSamePointerCases : public TDeepGroup {
 public:
  explicit TSamePointerCases(TDeepArena &Arena) : TDeepGroup(Arena) {}
  const char *Name() const override { return "same pointer and overlap"; }
  int Count() const override;
  TDeepPair Prepare(int Index) override;
};
