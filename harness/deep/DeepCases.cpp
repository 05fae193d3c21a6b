/*
 * Turns a case index into a pair of strings, laid in two memory regions and handed out in either
 * argument order. Each group splits the index by division and remainder into length, offset,
 * difference position and order, so a case depends on its index and the arena's settings rather
 * than on the cases before it. The strings stay in the arena between calls: a group that keeps
 * them rebuilds only when its outer parameters or the arena's layout number change, and otherwise
 * puts back the last changed byte and changes another. Laying a new string in a region wipes the
 * previous one there, so a returned pair holds only until the next.
 */
#include "harness/deep/DeepCases.h"

#include <algorithm>
#include <cstring>

#include "harness/deep/DeepRandom.h"

namespace {

// The largest size_t, so it can never pass a "less than the length" test and be taken for a
// position.
constexpr std::size_t NoDifference = ~std::size_t(0);

// Writes no terminator; Place has already set it. A byte depends only on its position, so one
// changed byte can later be restored without a saved copy.
void FillPattern(unsigned char *S, std::size_t From, std::size_t To) {
  for (std::size_t I = From; I < To; ++I) S[I] = DeepPatternByte(I);
}

unsigned char *Bytes(char *S) { return reinterpret_cast<unsigned char *>(S); }

TDeepPair Ordered(const void *First, const void *Second, bool Swap) {
  const char *A = static_cast<const char *>(First);
  const char *B = static_cast<const char *>(Second);
  return Swap ? TDeepPair{B, A} : TDeepPair{A, B};
}

}  // namespace

TDeepArena::TDeepArena(int Pages) : Region{TGuardedMemory(Pages), TGuardedMemory(Pages)} {
  for (TGuardedMemory &Memory : Region) std::memset(Memory.Begin(), DeepFillByte, Memory.End() - Memory.Begin());
}

// Moving the slack moves where strings belong, so the layout number goes up and groups that
// compare it rebuild instead of reusing pointers to the old places.
void TDeepArena::SetSlack(int After0, int After1, int Before0, int Before1) {
  SlackAfter[0] = After0, SlackAfter[1] = After1;
  SlackBefore[0] = Before0, SlackBefore[1] = Before1;
  ++LayoutNumber;
}

// Sets the terminator and records the span to wipe later, Length + 1 + Tail bytes from Start; the
// caller writes the characters. Bytes written beyond that span would survive the next Clear.
char *TDeepArena::Place(int Which, char *Start, std::size_t Length, std::size_t Tail) {
  const std::size_t From = static_cast<std::size_t>(Start - Region[Which].Begin());
  const std::size_t To = From + Length + 1 + Tail;
  // Equal bounds mean that nothing is dirty. They must not be merged with the new span, or its
  // lower bound would be pulled down to 0.
  if (DirtyFrom[Which] == DirtyTo[Which]) {
    DirtyFrom[Which] = From, DirtyTo[Which] = To;
  } else {
    DirtyFrom[Which] = std::min(DirtyFrom[Which], From);
    DirtyTo[Which] = std::max(DirtyTo[Which], To);
  }
  Start[Length] = 0;
  return Start;
}

// Wipes just the recorded span, so the cost follows the last string's size and not the region's.
void TDeepArena::Clear(int Which) {
  std::memset(Region[Which].Begin() + DirtyFrom[Which], DeepFillByte, DirtyTo[Which] - DirtyFrom[Which]);
  DirtyFrom[Which] = DirtyTo[Which] = 0;
}

// Unlike Clear, this also removes bytes written outside the recorded spans. It destroys strings
// that groups still point to, hence the new layout number.
void TDeepArena::Refill() {
  for (int Which = 0; Which < 2; ++Which) {
    std::memset(Region[Which].Begin(), DeepFillByte, Region[Which].End() - Region[Which].Begin());
    DirtyFrom[Which] = DirtyTo[Which] = 0;
  }
  ++LayoutNumber;
}

// Counts back from the region's end: with Length 5 and no slack or Extra the string starts at End
// - 6 and its terminator is the region's last byte. The region must have room for Length + 1 +
// slack + Extra bytes.
char *TDeepArena::AtEnd(int Which, std::size_t Length, std::size_t Extra) {
  Clear(Which);
  const std::size_t Behind = static_cast<std::size_t>(SlackAfter[Which]) + Extra;
  return Place(Which, Region[Which].End() - Behind - 1 - Length, Length);
}

char *TDeepArena::AtStart(int Which, std::size_t Length) {
  Clear(Which);
  return Place(Which, Region[Which].Begin() + SlackBefore[Which], Length);
}

// Ignores the slack: Offset counts from the region's start. Tail announces bytes the caller will
// write behind the terminator, so that the next Clear covers them too.
char *TDeepArena::At(int Which, std::size_t Offset, std::size_t Length, std::size_t Tail) {
  Clear(Which);
  return Place(Which, Region[Which].Begin() + Offset, Length, Tail);
}

int TDeepArena::RegionOf(const void *Address) const {
  const char *P = static_cast<const char *>(Address);
  for (int Which = 0; Which < 2; ++Which)
    if (P >= Region[Which].Begin() && P < Region[Which].End()) return Which;
  return -1;
}

// KeepWritable turns a request for read-only into one for writable. A request for the present
// state returns early and spares the protection changes.
void TDeepArena::SetReadOnly(bool ReadOnly) {
  if (ReadOnly && KeepWritable) ReadOnly = false;
  if (ReadOnly == IsReadOnly) return;
  for (TGuardedMemory &Memory : Region) Memory.SetReadOnly(ReadOnly);
  IsReadOnly = ReadOnly;
}

// Prepare writes into the arena, so a read-only group needs the pages writable around it, and they
// stay read-only on return. Other groups write at once and need an arena that is already writable.
TDeepPair TDeepGroup::Lay(int Index) {
  if (!ReadOnly()) return Prepare(Index);
  Arena.SetReadOnly(false);
  const TDeepPair Pair = Prepare(Index);
  Arena.SetReadOnly(true);
  return Pair;
}

// Yields 1..255, never a terminator: positions 0, 1, 2, 3 give 8, 97, 186, 20. As 89 and 255 share
// no factor, the pattern repeats only after 255 bytes, so strings read out of step by less than
// that do not match.
unsigned char DeepPatternByte(std::size_t Position) {
  return static_cast<unsigned char>(1 + (Position * 89 + 7) % 255);
}

// For a nonzero Byte the result is nonzero and different from it. Each special case catches the
// one value that would give 0 or itself: 0x80 with its top bit flipped, 0xFF plus one, 0x01 minus
// one, and 0x80, which is its own negative.
unsigned char DeepOtherByte(unsigned char Byte, unsigned Choice) {
  switch (Choice % 4) {
    case 0: return Byte == 0x80 ? 0x01 : Byte ^ 0x80;
    case 1: return Byte == 0xFF ? 0x01 : Byte + 1;
    case 2: return Byte == 0x01 ? 0xFF : Byte - 1;
    default: return Byte == 0x80 ? 0x7F : static_cast<unsigned char>(256 - Byte);
  }
}

// --- page end and page start -------------------------------------------

// Within length L: K outermost (one layout per K), then the difference
// position D (L: at P1's terminator, or none when K = 0), then the
// argument order. D is every position 0..L up to L = 32, and 0, 1, L / 2
// and L - 29..L beyond: what a routine reads at the page edge depends on
// where it stops near the end.
namespace {
constexpr int EdgeEveryPosition = 32;
constexpr int EdgePositions = EdgeEveryPosition + 1;

// Choice runs over 0..L for short lengths and over 0..32 beyond. For L = 100, choices 0, 1 and 2
// give 0, 1 and 50, and choices 3..32 give 71..100.
int EdgePosition(int L, int Choice) {
  if (L <= EdgeEveryPosition) return Choice;
  if (Choice == 0) return 0;
  if (Choice == 1) return 1;
  if (Choice == 2) return L / 2;
  return L - EdgeEveryPosition + Choice;
}
}  // namespace

// The index of the first case of length L. Lengths up to 32 have L + 1 positions each, longer ones
// 33: for L = 40 that is 561 + 33 * 7 = 792 positions, and with Ks = 2 the base is 2 * 2 * 792 =
// 3168.
long TPageEdgeCases::Base(int L) const {
  // The positions of all lengths below L.
  const long Below = L <= EdgePositions ? static_cast<long>(L) * (L + 1) / 2
                                        : EdgePositions * (EdgePositions + 1) / 2 + static_cast<long>(EdgePositions) * (L - EdgePositions);
  return 2L * Ks * Below;
}

TPageEdgeCases::TPageEdgeCases(TDeepArena &Arena, TEdge Edge, int Ks, int MaxLength)
    : TDeepGroup(Arena), Edge(Edge), Ks(Ks), MaxLength(MaxLength) {}

int TPageEdgeCases::Count() const { return static_cast<int>(Base(MaxLength + 1)); }

// Both strings carry the same pattern, so with K = 0 they are equal, and otherwise P1 ends at L
// where P2 goes on.
void TPageEdgeCases::Build(int L, int K) {
  char *P1 = Edge == PageEnd ? Arena.AtEnd(0, L) : Arena.AtStart(0, L);
  char *P2 = Edge == PageEnd ? Arena.AtEnd(1, L + K) : Arena.AtStart(1, L + K);
  S1 = Bytes(P1), S2 = Bytes(P2);
  FillPattern(S1, 0, L);
  FillPattern(S2, 0, L + K);
  BuiltLength = L, BuiltK = K, BuiltLayout = Arena.Layout();
  Mutated = -1;
}

// Length is kept between calls and walked up or down until Base(Length) <= Index < Base(Length +
// 1), which is cheap for indices in sequence and right in any order. With Ks = 2, index 37 lands
// in length 3 (base 24): Rest = 13 and PerK = 8 give K = 1, D = 2 and the swapped order.
TDeepPair TPageEdgeCases::Prepare(int Index) {
  while (Index >= Base(Length + 1)) ++Length;
  while (Index < Base(Length)) --Length;
  const int L = Length;
  const long Rest = Index - Base(L);
  const int PerK = 2 * (L <= EdgeEveryPosition ? L + 1 : EdgePositions);
  const int K = static_cast<int>(Rest / PerK);
  const int D = EdgePosition(L, static_cast<int>(Rest % PerK) / 2);
  const bool Swap = Rest % 2 != 0;
  if (L != BuiltLength || K != BuiltK || Arena.Layout() != BuiltLayout) Build(L, K);
  // The two argument orders of one position follow each other and share the changed byte. D = L
  // changes nothing: the terminator of P1 decides, or the strings are equal.
  if (D != Mutated) {
    if (Mutated >= 0) S2[Mutated] = DeepPatternByte(Mutated);
    Mutated = -1;
    if (D < L) {
      S2[D] = DeepOtherByte(S2[D], static_cast<unsigned>(D + L));
      Mutated = D;
    }
  }
  return Ordered(S1, S2, Swap);
}

// --- page crossing ---------------------------------------------------------

namespace {

constexpr int CrossingStarts = 64;  // the last 64 bytes of a page
constexpr std::size_t CrossingShortLengths[] = {1,  2,  3,  4,  5,   7,   8,   9,   15,  16,  17,  31,  32,
                                                33, 63, 64, 65, 66,  100, 127, 128, 129, 255, 256, 257, 1000};
constexpr int CrossingLengths = sizeof CrossingShortLengths / sizeof CrossingShortLengths[0] + 1;  // + to the end
constexpr int CrossingDifferences = 12;

}  // namespace

TPageCrossingCases::TPageCrossingCases(TDeepArena &Arena) : TDeepGroup(Arena) {}

int TPageCrossingCases::Count() const { return CrossingStarts * CrossingLengths * CrossingDifferences * 2; }

// With 4096-byte pages, Start = 5 gives O1 = 12229 and O2 = 12228, on the third page. The two
// starts never coincide, because 36 * Start + 11 is odd and so no multiple of 64.
void TPageCrossingCases::Build(int Start, int LengthIndex) {
  const std::size_t Page = Arena.Region[0].PageSize();
  // Starts on the first three pages, so long strings have one to three
  // pages to cross; P2's start is another of the last 64 bytes.
  const std::size_t OnPage = Page * (Start % 3) + Page - CrossingStarts;
  const std::size_t O1 = OnPage + Start;
  const std::size_t O2 = OnPage + (Start * 37 + 11) % CrossingStarts;
  const char *B1 = Arena.Region[0].Begin();
  const char *B2 = Arena.Region[1].Begin();
  char *P1, *P2;
  if (LengthIndex < CrossingLengths - 1) {
    L1 = L2 = CrossingShortLengths[LengthIndex];
    P1 = Arena.At(0, O1, L1);
    P2 = Arena.At(1, O2, L2);
  } else {
    // The length is chosen so that AtEnd, counting back from the end, arrives at offset O1 again:
    // the start stays near its page's end while the terminator reaches the region's end. L1 and L2
    // then generally differ.
    L1 = static_cast<std::size_t>(Arena.Region[0].End() - B1) - O1 - Arena.SlackAfter[0] - 1;
    L2 = static_cast<std::size_t>(Arena.Region[1].End() - B2) - O2 - Arena.SlackAfter[1] - 1;
    P1 = Arena.AtEnd(0, L1);
    P2 = Arena.AtEnd(1, L2);
  }
  S1 = Bytes(P1), S2 = Bytes(P2);
  FillPattern(S1, 0, L1);
  FillPattern(S2, 0, L2);

  // The first position on the next page, for each string.
  const std::size_t C1 = Page - O1 % Page;
  const std::size_t C2 = Page - O2 % Page;
  const std::size_t Shortest = std::min(L1, L2);
  // C1 and C2 lie in 1..64 and Shortest is at least 1, so the subtractions cannot wrap. Positions
  // outside the shorter string become NoDifference: Start = 5 with length 100 has C1 = 59 and C2 =
  // 60, which keeps 0, 58..61, 50 and 99 and drops the two on later pages.
  const std::size_t Wanted[CrossingDifferences] = {
      0, C1 - 1, C1, C1 + 1, C2 - 1, C2, C2 + 1, C1 + Page, C2 + 2 * Page, Shortest / 2, Shortest - 1, NoDifference};
  for (int I = 0; I < CrossingDifferences; ++I)
    Differences[I] = Wanted[I] < Shortest ? Wanted[I] : NoDifference;

  BuiltStart = Start, BuiltLengthIndex = LengthIndex, BuiltLayout = Arena.Layout();
  Mutated = -1;
}

// The order varies fastest, then the difference, the length and the start. Index 1000 gives Rest =
// 500, so difference 8, length index 14 and start 1.
TDeepPair TPageCrossingCases::Prepare(int Index) {
  const bool Swap = Index % 2 != 0;
  int Rest = Index / 2;
  const int DifferenceIndex = Rest % CrossingDifferences;
  Rest /= CrossingDifferences;
  const int LengthIndex = Rest % CrossingLengths;
  const int Start = Rest / CrossingLengths;
  if (Start != BuiltStart || LengthIndex != BuiltLengthIndex || Arena.Layout() != BuiltLayout)
    Build(Start, LengthIndex);
  const std::size_t D = Differences[DifferenceIndex];
  // The old byte goes back before the new one is derived, so DeepOtherByte works on the pattern
  // byte even when D repeats.
  if (Mutated >= 0) S2[Mutated] = DeepPatternByte(Mutated);
  Mutated = -1;
  if (D != NoDifference) {
    S2[D] = DeepOtherByte(S2[D], static_cast<unsigned>(D));
    Mutated = static_cast<int>(D);
  }
  return Ordered(S1, S2, Swap);
}

// --- byte values -----------------------------------------------------------

namespace {

constexpr int PairCases = 255 * 255;
constexpr unsigned char RunBytes[] = {0x01, 0x41, 0x7F, 0x80, 0xFF};
constexpr int RunLengths = 17;  // 0..16
constexpr int RunCases = 5 * RunLengths * 256 * 2;
constexpr unsigned char Motif[] = {0x61, 0xE1, 0x61, 0x01, 0xFF, 0x80};
constexpr int SuffixA = 48, SuffixB = 47;
constexpr int SuffixCases = (SuffixA + 1) * (SuffixB + 1) * 2;

}  // namespace

int TByteCases::Count() const { return PairCases + RunCases + SuffixCases; }

TDeepPair TByteCases::Prepare(int Index) {
  if (Index < PairCases) return Pair(Index);
  Index -= PairCases;
  if (Index < RunCases) return Run(Index);
  return Suffixes(Index - RunCases);
}

// Byte A against byte B behind a prefix of 0..7 pattern bytes, then the two
// bytes the other way round, then "x" against "y".
TDeepPair TByteCases::Pair(int Index) {
  const unsigned char First = static_cast<unsigned char>(1 + Index / 255);
  const unsigned char Second = static_cast<unsigned char>(1 + Index % 255);
  const std::size_t Prefix = (First + Second) % 8;
  unsigned char *S1 = Bytes(Arena.AtEnd(0, Prefix + 3));
  unsigned char *S2 = Bytes(Arena.AtEnd(1, Prefix + 3));
  FillPattern(S1, 0, Prefix);
  FillPattern(S2, 0, Prefix);
  S1[Prefix] = First, S1[Prefix + 1] = Second, S1[Prefix + 2] = 'x';
  S2[Prefix] = Second, S2[Prefix + 1] = First, S2[Prefix + 2] = 'y';
  // AtEnd has wiped the strings that Suffixes keeps, so its record is made invalid and it builds
  // them again.
  BuiltLayout = ~0u;
  return {reinterpret_cast<const char *>(S1), reinterpret_cast<const char *>(S2)};
}

// R bytes C then the value V (none for 0) against R + 1 bytes C.
TDeepPair TByteCases::Run(int Index) {
  const bool Swap = Index % 2 != 0;
  const int Value = (Index / 2) % 256;
  const int R = (Index / 512) % RunLengths;
  const unsigned char C = RunBytes[Index / (512 * RunLengths)];
  const std::size_t Length1 = R + (Value != 0 ? 1 : 0);
  unsigned char *S1 = Bytes(Arena.AtEnd(0, Length1));
  unsigned char *S2 = Bytes(Arena.AtEnd(1, R + 1));
  std::memset(S1, C, R);
  if (Value != 0) S1[R] = static_cast<unsigned char>(Value);
  std::memset(S2, C, R + 1);
  BuiltLayout = ~0u;
  return Ordered(S1, S2, Swap);
}

// A + I against B + J: A repeats a six-byte motif of high and low bytes,
// B is A one byte shorter with one byte changed, so suffixes in step compare
// far before they differ.
TDeepPair TByteCases::Suffixes(int Index) {
  if (BuiltLayout != Arena.Layout()) {
    unsigned char *S1 = Bytes(Arena.AtEnd(0, SuffixA));
    unsigned char *S2 = Bytes(Arena.AtEnd(1, SuffixB));
    for (int I = 0; I < SuffixA; ++I) S1[I] = Motif[I % 6];
    for (int I = 0; I < SuffixB; ++I) S2[I] = Motif[I % 6];
    // The motif has 0xFF at this position (40 % 6 = 4), so this is a real difference.
    S2[40] = 0x7F;
    A = reinterpret_cast<const char *>(S1), B = reinterpret_cast<const char *>(S2);
    BuiltLayout = Arena.Layout();
  }
  const bool Swap = Index % 2 != 0;
  const int J = (Index / 2) % (SuffixB + 1);
  const int I = (Index / 2) / (SuffixB + 1);
  return Ordered(A + I, B + J, Swap);
}

// --- random pairs ------------------------------------------------------------

namespace {
constexpr std::uint32_t PoolStream = 0xFFFFFFFFu;
constexpr std::size_t MaxRandomLength = 511;
}  // namespace

TRandomCases::TRandomCases(TDeepArena &Arena, int Pairs) : TDeepGroup(Arena), Pairs(Pairs) {
  // Case streams are numbered by a nonnegative int index, so none of them is the pool's stream.
  // The pool holds no zero byte, which would end a string early.
  TDeepRandom Draw(DeepRandomSeed, PoolStream);
  for (unsigned char &Byte : Pool) Byte = static_cast<unsigned char>(1 + Draw.Below(255));
}

// The stream is seeded from the index alone, so a case can be repeated by itself. The order and
// number of draws are part of that: another draw in between changes the cases.
TDeepPair TRandomCases::Prepare(int Index) {
  TDeepRandom Draw(DeepRandomSeed, static_cast<std::uint32_t>(Index));
  const std::size_t L1 = Draw.Below(MaxRandomLength + 1);
  std::size_t L2 = L1;
  std::size_t D = NoDifference;
  // L2 is at least D + 1, so P2 has a byte at D, and at most 511. With D = 510 the draw is
  // Below(1), never Below(0).
  if (Draw.Below(4) != 0) {
    D = Draw.Below(static_cast<std::uint32_t>(L1 + 1));
    if (D < L1)
      L2 = D + 1 + Draw.Below(static_cast<std::uint32_t>(MaxRandomLength - D));
    else if (L1 < MaxRandomLength)
      L2 = L1 + 1 + Draw.Below(static_cast<std::uint32_t>(MaxRandomLength - L1));
    else
      D = NoDifference;  // P1 already has the longest length: no room behind its terminator
  }
  // Pool must hold at least 1023 + 511 = 1534 bytes for the farthest copy.
  const std::size_t From1 = Draw.Below(1024), From2 = Draw.Below(1024);
  unsigned char *S1 = Bytes(Arena.AtEnd(0, L1, Draw.Below(16)));
  unsigned char *S2 = Bytes(Arena.AtEnd(1, L2, Draw.Below(16)));
  std::memcpy(S1, Pool + From1, L1);
  if (D == NoDifference) {
    std::memcpy(S2, S1, L2);
  } else {
    std::memcpy(S2, S1, D);
    std::size_t Tail = D;
    // If D = L1 no byte needs changing: P2 goes on with a nonzero pool byte where P1 has its
    // terminator.
    if (D < L1) S2[Tail++] = DeepOtherByte(S1[D], Draw.Next());
    std::memcpy(S2 + Tail, Pool + From2, L2 - Tail);
  }
  return Ordered(S1, S2, Draw.Below(2) != 0);
}

// --- same pointer and overlap --------------------------------------------------

namespace {
constexpr int SamePointerLengths = 512;  // 0..511
constexpr int OverlapMaxLength = 64;
constexpr int OverlapCases = (OverlapMaxLength + 1) * (OverlapMaxLength + 2);  // both orders
}  // namespace

int TSamePointerCases::Count() const { return 2 * SamePointerLengths + OverlapCases; }

TDeepPair TSamePointerCases::Prepare(int Index) {
  if (Index < 2 * SamePointerLengths) {
    const std::size_t L = Index % SamePointerLengths;
    unsigned char *S = Bytes(Index < SamePointerLengths ? Arena.AtEnd(0, L) : Arena.AtStart(0, L));
    FillPattern(S, 0, L);
    return Ordered(S, S, false);
  }
  // S against S + K, K = 0..L, in both orders; S alternates two bytes, so a
  // suffix at an even distance matches S up to its own terminator.
  int Rest = Index - 2 * SamePointerLengths;
  // Length L takes L + 1 distances, and the loop strips whole lengths: Rest = 7 loses 1, 2 and 3
  // and leaves L = 3 with distance 1. Distance L is the empty string at the terminator.
  const bool Swap = Rest % 2 != 0;
  Rest /= 2;
  int L = 0;
  while (Rest >= L + 1) Rest -= L + 1, ++L;
  unsigned char *S = Bytes(Arena.AtEnd(0, L));
  for (int I = 0; I < L; ++I) S[I] = I % 2 != 0 ? 0xE1 : 0x61;
  return Ordered(S, S + Rest, Swap);
}

// --- every position ------------------------------------------------------------

namespace {

constexpr int PositionLast = 4096;
constexpr int PositionsPerClass = PositionLast + 1;
// Leaves 32 equal characters behind the last tested position, so that difference is not next to
// the terminator.
constexpr std::size_t PositionLength = PositionLast + 33;
constexpr int PositionClasses = 5;
// Start offsets of P1 and P2 within their regions, per class.
constexpr std::size_t PositionOffsets[PositionClasses][2] = {{64, 64}, {67, 67}, {69, 76}, {79, 65}, {72, 73}};

// Keeps a flipped bit from making a terminator by accident: class 1 would turn 0x20 into 0, so it
// uses 0x20 ^ 0x60 = 0x40 instead.
unsigned char NotZero(unsigned char Byte, unsigned char Instead) { return Byte != 0 ? Byte : Instead; }

}  // namespace

int TPositionCases::Count() const { return PositionClasses * PositionsPerClass * 2; }

void TPositionCases::Build(int Class) {
  S1 = Bytes(Arena.At(0, PositionOffsets[Class][0], PositionLength));
  S2 = Bytes(Arena.At(1, PositionOffsets[Class][1], PositionLength));
  FillPattern(S1, 0, PositionLength);
  FillPattern(S2, 0, PositionLength);
  BuiltClass = Class, BuiltLayout = Arena.Layout();
  Mutated = -1;
}

// Mutated does not say which string was changed, so the byte is put back in both.
void TPositionCases::Restore() {
  if (Mutated < 0) return;
  S1[Mutated] = S2[Mutated] = DeepPatternByte(static_cast<std::size_t>(Mutated));
  Mutated = -1;
}

TDeepPair TPositionCases::Prepare(int Index) {
  const bool Swap = Index % 2 != 0;
  const int D = (Index / 2) % PositionsPerClass;
  const int Class = (Index / 2) / PositionsPerClass;
  if (Class != BuiltClass || Arena.Layout() != BuiltLayout) Build(Class);
  // Must come before S2[D] is read, which would otherwise be the last case's byte when D repeats.
  Restore();
  const unsigned char Byte = S2[D];
  switch (Class) {
    case 0: S2[D] = DeepOtherByte(Byte, 0); break;
    case 1: S2[D] = NotZero(Byte ^ 0x20, Byte ^ 0x60); break;
    case 2: S2[D] = DeepOtherByte(Byte, 1); break;
    case 3: S2[D] = NotZero(Byte ^ (1u << (D % 8)), Byte ^ (1u << ((D + 1) % 8))); break;
    // P1 ends at D, but its bytes behind still match P2, so a routine that misses the terminator
    // runs on through equal characters.
    default: S1[D] = 0; break;
  }
  Mutated = D;
  return Ordered(S1, S2, Swap);
}

// --- byte pairs deep in the string -------------------------------------------------

namespace {

constexpr int DeepPairPositions = 4;
constexpr std::size_t DeepPairAt[DeepPairPositions] = {33, 100, 1000, 61};
constexpr std::size_t DeepPairTail = 16;

}  // namespace

int TDeepPairCases::Count() const { return DeepPairPositions * PairCases; }

// Both bytes at D are written anew in each case, so nothing has to be restored. The 16 characters
// behind D are equal, which leaves the result to D alone, and the index covers both orders of a
// pair.
TDeepPair TDeepPairCases::Prepare(int Index) {
  const int Position = Index / PairCases;
  const std::size_t D = DeepPairAt[Position];
  if (Position != BuiltPosition || Arena.Layout() != BuiltLayout) {
    const std::size_t Page = Arena.Region[0].PageSize();
    // The last: P1's position D is the first byte of its next page, P2's the second.
    const std::size_t Offsets[DeepPairPositions][2] = {
        {64, 64}, {68, 73}, {77, 66}, {Page - D, Page - D + 1}};
    S1 = Bytes(Arena.At(0, Offsets[Position][0], D + 1 + DeepPairTail));
    S2 = Bytes(Arena.At(1, Offsets[Position][1], D + 1 + DeepPairTail));
    FillPattern(S1, 0, D + 1 + DeepPairTail);
    FillPattern(S2, 0, D + 1 + DeepPairTail);
    BuiltPosition = Position, BuiltLayout = Arena.Layout();
  }
  const int Pair = Index % PairCases;
  S1[D] = static_cast<unsigned char>(1 + Pair / 255);
  S2[D] = static_cast<unsigned char>(1 + Pair % 255);
  return Ordered(S1, S2, false);
}

// --- bytes after the terminator -------------------------------------------------------

namespace {

constexpr int AfterMaxLength = 64;
constexpr int AfterVariants = 8;
constexpr std::size_t AfterTail = 32;
constexpr int AfterLayouts = (AfterMaxLength + 1) * 16 * 16;

// Writes a string of Length pattern characters, its terminator, AfterTail
// bytes Tail and, up to the room of Length + 1 characters, the fill.
void WriteWithTail(unsigned char *S, std::size_t Room, std::size_t Length, unsigned char Tail) {
  FillPattern(S, 0, Length);
  S[Length] = 0;
  std::memset(S + Length + 1, Tail, AfterTail);
  // A string of Room characters ends its tail one byte later than one of Room - 1. Without this
  // write, that last tail byte of an earlier variant would remain behind the shorter string.
  if (Length < Room) S[Length + 1 + AfterTail] = DeepFillByte;
}

}  // namespace

int TAfterTerminatorCases::Count() const { return AfterLayouts * AfterVariants; }

// Layout (L, O1, O2) outermost, the variant within.
TDeepPair TAfterTerminatorCases::Prepare(int Index) {
  const int Variant = Index % AfterVariants;
  const int Layout = Index / AfterVariants;
  const std::size_t L = static_cast<std::size_t>(Layout / 256);
  const std::size_t O1 = static_cast<std::size_t>(Layout / 16 % 16), O2 = static_cast<std::size_t>(Layout % 16);
  if (Layout != BuiltLayout || Arena.Layout() != BuiltArena) {
    // Room for L + 1 characters and the tail behind them.
    S1 = Bytes(Arena.At(0, 64 + O1, L + 1, AfterTail));
    S2 = Bytes(Arena.At(1, 64 + O2, L + 1, AfterTail));
    BuiltLayout = Layout, BuiltArena = Arena.Layout();
  }
  // Tails of P1 and P2 per variant; the first four are equal strings.
  static const unsigned char Tails[AfterVariants][2] = {{0xFF, 0x01}, {0x01, 0xFF}, {0x00, 0x80}, {0x80, 0x00},
                                                        {0xFF, 0x01}, {0x01, 0xFF}, {0xFF, 0x01}, {0x01, 0xFF}};
  // In variants 4 to 7 the tails order the strings opposite to the true result, so a routine that
  // lets bytes behind the terminator decide gets the wrong sign. With L = 0, variants 4 and 5 are
  // two empty strings.
  const unsigned char T1 = Tails[Variant][0], T2 = Tails[Variant][1];
  switch (Variant) {
    case 6:  // P2 a character longer: P1 ends where P2 has its lowest byte
      WriteWithTail(S1, L + 1, L, T1);
      WriteWithTail(S2, L + 1, L + 1, T2);
      // Has to follow WriteWithTail, which put a pattern character here.
      S2[L] = 0x01;
      break;
    case 7:  // P1 a character longer
      WriteWithTail(S1, L + 1, L + 1, T1);
      WriteWithTail(S2, L + 1, L, T2);
      S1[L] = 0x01;
      break;
    default:
      WriteWithTail(S1, L + 1, L, T1);
      WriteWithTail(S2, L + 1, L, T2);
      if (L > 0 && Variant == 4) S1[L - 1] = 0x41, S2[L - 1] = 0x42;
      if (L > 0 && Variant == 5) S1[L - 1] = 0x42, S2[L - 1] = 0x41;
      break;
  }
  return Ordered(S1, S2, false);
}

// --- read-only pages ---------------------------------------------------------------------

namespace {
constexpr int ReadOnlyVariants = 3;
}  // namespace

// One variant per length and offset, in turn: every page protection change
// costs a system call.
int TReadOnlyCases::Count() const { return (AfterMaxLength + 1) * 16; }

// Variant 0 is equal strings, 1 differs in the last character, and 2 has P2 one character shorter;
// at L = 0 all three are empty strings. Index 100 gives variant 1, L = 6, O1 = 4 and O2 = 7. The
// offsets never coincide, since 4 * O1 + 3 is odd.
TDeepPair TReadOnlyCases::Prepare(int Index) {
  const int Variant = Index % ReadOnlyVariants;
  const std::size_t O1 = static_cast<std::size_t>(Index % 16);
  const std::size_t L = static_cast<std::size_t>(Index / 16);
  const std::size_t O2 = (O1 * 5 + 3) % 16;
  const std::size_t L2 = Variant == 2 && L > 0 ? L - 1 : L;
  unsigned char *S1 = Bytes(Arena.At(0, 64 + O1, L));
  unsigned char *S2 = Bytes(Arena.At(1, 64 + O2, L2));
  FillPattern(S1, 0, L);
  FillPattern(S2, 0, L2);
  if (Variant == 1 && L > 0) S1[L - 1] = DeepOtherByte(S1[L - 1], static_cast<unsigned>(L));
  return Ordered(S1, S2, false);
}

// --- long strings ------------------------------------------------------------------------

namespace {
constexpr int LongPowers = 17;  // 2^0 .. 2^17
// The largest position is 2^17 + 1, so even there the full-length string has 31 characters left
// before its terminator.
constexpr std::size_t LongLength = (std::size_t(1) << LongPowers) + 1 + 32;
constexpr int LongClasses = 3;
}  // namespace

// The values come in rising order, so comparing with the last one drops repeats: K = 0 adds 0, 1,
// 2, K = 1 only 3, K = 2 only 4 and 5. That makes 51 positions, which the array must hold.
TLongCases::TLongCases(TDeepArena &Arena) : TDeepGroup(Arena) {
  for (int K = 0; K <= LongPowers; ++K)
    for (const std::size_t P : {(std::size_t(1) << K) - 1, std::size_t(1) << K, (std::size_t(1) << K) + 1})
      if (PositionCount == 0 || P > Positions[PositionCount - 1]) Positions[PositionCount++] = P;
}

int TLongCases::Count() const { return PositionCount + PositionCount * LongClasses * 2; }

TDeepPair TLongCases::Prepare(int Index) {
  // First the equal strings, one length each, then the differences in the
  // full-length strings.
  const int Wanted = Index < PositionCount ? Index : PositionCount;
  // Wanted = PositionCount stands for the full-length strings, so the difference cases share one
  // build instead of filling over 128 KB twice for each.
  if (Wanted != BuiltLength || Arena.Layout() != BuiltLayout) {
    const std::size_t L = Wanted < PositionCount ? Positions[Wanted] : LongLength;
    S1 = Bytes(Arena.AtEnd(0, L));
    S2 = Bytes(Arena.AtEnd(1, L));
    FillPattern(S1, 0, L);
    FillPattern(S2, 0, L);
    BuiltLength = Wanted, BuiltLayout = Arena.Layout();
    Mutated = -1;
  }
  if (Index < PositionCount) return Ordered(S1, S2, false);
  const int Rest = Index - PositionCount;
  const bool Swap = Rest % 2 != 0;
  const int Class = Rest / 2 % LongClasses;
  const std::size_t D = Positions[Rest / 2 / LongClasses];
  // Class 2 changes P1 and the other classes P2, so both get their pattern byte back before the
  // next change.
  if (Mutated >= 0) S1[Mutated] = S2[Mutated] = DeepPatternByte(static_cast<std::size_t>(Mutated));
  if (Class == 2)
    S1[D] = 0;
  else
    S2[D] = DeepOtherByte(S2[D], static_cast<unsigned>(Class));
  Mutated = static_cast<int>(D);
  return Ordered(S1, S2, Swap);
}
