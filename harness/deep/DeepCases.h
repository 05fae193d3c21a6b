#pragma once
// The case groups of the deep validation and the memory they put their
// strings in.
//
//   TDeepArena Arena;
//   TPageEdgeCases Cases(Arena, TPageEdgeCases::PageEnd, 16);
//   for (int I = 0; I < Cases.Count(); ++I) {
//     const TDeepPair Pair = Cases.Lay(I);   // writes the strings
//     ...call the routine on Pair.P1, Pair.P2...
//   }
//
// Every readable byte of the arena holds DeepFillByte except the bytes the
// current case placed: its strings, their terminators and the bytes it sets
// on purpose before or after them. A group clears what the case before it
// placed, so no byte of an earlier case is left over to decide a result,
// and a counterexample is the placed bytes, their offsets within the page
// and the fill.
//
// Strings are placed so that the bytes a routine may read (the string, its
// terminator and the one byte after it) are readable, and a read beyond them
// runs into an inaccessible page wherever the group says so: strings at a
// region's end have exactly Arena.SlackAfter readable bytes behind their
// terminator, strings at a region's start exactly Arena.SlackBefore readable
// bytes before them. The runner widens the slack to measure how far a
// faulting routine read; the groups then lay their strings out afresh.
// Groups whose ReadOnly() is true hand the routine strings on read-only
// pages; Lay takes the right to write away after writing them.
//
// Lay writes memory only (and changes page protection): it allocates
// nothing and holds nothing that a fault's jump could skip, so the runner
// may call it inside a guarded region.

#include <cstddef>

#include "platform/GuardedMemory.h"

// What every readable byte holds that no case placed: not 0, so a routine
// whose result depends on it shows that.
constexpr unsigned char DeepFillByte = 0xA5;

// Readable pages per string region; the long strings have regions of their own.
constexpr int DeepRegionPages = 4;
constexpr int DeepLongRegionPages = 34;

struct TDeepPair {
  const char *P1;
  const char *P2;
};

class TDeepArena {
 public:
  explicit TDeepArena(int Pages = DeepRegionPages);
  TGuardedMemory Region[2];

  // Readable bytes after a terminator at a region's end (1 is what every
  // caller guarantees) and before a string at a region's start.
  int SlackAfter[2] = {1, 1};
  int SlackBefore[2] = {0, 0};
  void SetSlack(int After0, int After1, int Before0, int Before1);
  void ResetSlack() { SetSlack(1, 1, 0, 0); }
  // Changes with every change of slack and every refill.
  unsigned Layout() const { return LayoutNumber; }

  // Each of these clears region Which, then places one string of Length
  // bytes and writes its terminator; the caller writes the characters and
  // up to Tail bytes after the terminator.
  // At region Which's end, with Extra readable bytes besides the slack
  // behind its terminator.
  char *AtEnd(int Which, std::size_t Length, std::size_t Extra = 0);
  // At region Which's start.
  char *AtStart(int Which, std::size_t Length);
  // Offset bytes into region Which; the string must not reach the region end.
  char *At(int Which, std::size_t Offset, std::size_t Length, std::size_t Tail = 0);
  // Places one more string without clearing.
  char *Place(int Which, char *Start, std::size_t Length, std::size_t Tail = 0);
  // Puts the fill back where the last case placed bytes.
  void Clear(int Which);
  // Puts the fill back in every readable byte, wherever a routine may have
  // written, and makes every group lay its strings out afresh.
  void Refill();

  // The bytes placed since region Which was cleared, as offsets from its start.
  std::size_t PlacedFrom(int Which) const { return DirtyFrom[Which]; }
  std::size_t PlacedTo(int Which) const { return DirtyTo[Which]; }
  // 0 or 1 for an address in that region's readable bytes, else -1.
  int RegionOf(const void *Address) const;

  // Both regions read-only or writable again; while KeepWritable is set,
  // SetReadOnly(true) leaves them writable.
  void SetReadOnly(bool ReadOnly);
  bool ReadOnly() const { return IsReadOnly; }
  bool KeepWritable = false;

 private:
  unsigned LayoutNumber = 0;
  std::size_t DirtyFrom[2] = {0, 0}, DirtyTo[2] = {0, 0};
  bool IsReadOnly = false;
};

// The characters the groups build strings from: every value 1..255, high
// and low mixed, different at neighbouring positions:
// 1 + (89 × Position + 7) mod 255.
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
  virtual bool ReadOnly() const { return false; }
  // Case Index on the pages as the group wants them.
  TDeepPair Lay(int Index);
  TDeepArena &Memory() const { return Arena; }

 protected:
  // Writes case Index into the arena.
  virtual TDeepPair Prepare(int Index) = 0;
  TDeepArena &Arena;
};

// Each string ends so that the byte after its terminator is the last
// readable one (page end) or begins at the first readable byte (page start).
// P1 has every length 0..MaxLength, P2 is K bytes longer for K = 0..Ks - 1,
// so at the page end both strings take every start offset 0..15; the first
// difference lies at every position of P1 up to 32 bytes, at the start, the
// middle and the last 30 positions of a longer P1, at its terminator, or
// nowhere; both argument orders.
class TPageEdgeCases : public TDeepGroup {
 public:
  enum TEdge { PageEnd, PageStart };
  TPageEdgeCases(TDeepArena &Arena, TEdge Edge, int Ks, int MaxLength = 256);
  const char *Name() const override { return Edge == PageEnd ? "page end" : "page start"; }
  int Count() const override;

 protected:
  TDeepPair Prepare(int Index) override;

 private:
  long Base(int L) const;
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

 protected:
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

 protected:
  TDeepPair Prepare(int Index) override;

 private:
  TDeepPair Pair(int Index);
  TDeepPair Run(int Index);
  TDeepPair Suffixes(int Index);
  unsigned BuiltLayout = ~0u;
  const char *A = nullptr, *B = nullptr;
};

// The first difference at every position 0..4096 of two pattern strings
// that go on 32 bytes past it, in five classes: bit 7 flipped (high against
// low), bit 5 flipped (what a case-folding mask hides), one above, one bit
// flipped that moves through bits 0..7 with the position, and P1 ending
// there; each class with its own start offsets; both argument orders.
class TPositionCases : public TDeepGroup {
 public:
  explicit TPositionCases(TDeepArena &Arena) : TDeepGroup(Arena) {}
  const char *Name() const override { return "every position"; }
  int Count() const override;

 protected:
  TDeepPair Prepare(int Index) override;

 private:
  void Build(int Class);
  void Restore();
  int BuiltClass = -1;
  unsigned BuiltLayout = ~0u;
  int Mutated = -1;
  unsigned char *S1 = nullptr, *S2 = nullptr;
};

// All 255 × 255 pairs of byte values at positions past any unrolled head
// or vector block: 33, 100, 1000, and 61, the first byte on P1's next page;
// the strings go on 16 bytes behind.
class TDeepPairCases : public TDeepGroup {
 public:
  explicit TDeepPairCases(TDeepArena &Arena) : TDeepGroup(Arena) {}
  const char *Name() const override { return "byte pairs deep"; }
  int Count() const override;

 protected:
  TDeepPair Prepare(int Index) override;

 private:
  int BuiltPosition = -1;
  unsigned BuiltLayout = ~0u;
  unsigned char *S1 = nullptr, *S2 = nullptr;
};

// Every length 0..64 at every pair of start offsets 0..15, with the 32
// bytes after each terminator set by the case and different in the two
// strings: equal strings, strings that differ at their last character,
// and one string a character longer, each way round.
class TAfterTerminatorCases : public TDeepGroup {
 public:
  explicit TAfterTerminatorCases(TDeepArena &Arena) : TDeepGroup(Arena) {}
  const char *Name() const override { return "after the terminator"; }
  int Count() const override;

 protected:
  TDeepPair Prepare(int Index) override;

 private:
  int BuiltLayout = -1;
  unsigned BuiltArena = ~0u;
  unsigned char *S1 = nullptr, *S2 = nullptr;
};

// Seeded random pairs: lengths 0..511, bytes 1..255, random start offsets,
// a planted first difference (inside both strings or at P1's terminator) in
// three cases of four, none in the fourth; random argument order.
class TRandomCases : public TDeepGroup {
 public:
  TRandomCases(TDeepArena &Arena, int Pairs);
  const char *Name() const override { return "random"; }
  int Count() const override { return Pairs; }

 protected:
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

 protected:
  TDeepPair Prepare(int Index) override;
};

// Both strings on read-only pages: every length 0..64 at every start
// offset 0..15 of P1, in turn equal, differing at the last character, and P2
// a character shorter. A routine that writes to a string faults here.
class TReadOnlyCases : public TDeepGroup {
 public:
  explicit TReadOnlyCases(TDeepArena &Arena) : TDeepGroup(Arena) {}
  const char *Name() const override { return "read-only"; }
  int Count() const override;
  bool ReadOnly() const override { return true; }

 protected:
  TDeepPair Prepare(int Index) override;
};

// Long strings on read-only pages at a region's end (the arena needs
// DeepLongRegionPages): equal strings of every length 2^k - 1, 2^k and
// 2^k + 1 for k = 0..17, then strings of 131,105 bytes with the first
// difference at each of those positions (bit 7 flipped, one above, or P1
// ending there), both argument orders. Counters of 8, 16 and 17 bits and
// limits at a power of two show here.
class TLongCases : public TDeepGroup {
 public:
  explicit TLongCases(TDeepArena &Arena);
  const char *Name() const override { return "long strings"; }
  int Count() const override;
  bool ReadOnly() const override { return true; }

 protected:
  TDeepPair Prepare(int Index) override;

 private:
  std::size_t Positions[64];
  int PositionCount = 0;
  int BuiltLength = -1;  // index into Positions, or PositionCount for the full length
  unsigned BuiltLayout = ~0u;
  int Mutated = -1;
  unsigned char *S1 = nullptr, *S2 = nullptr;
};
