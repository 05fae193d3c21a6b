#include "harness/deep/DeepDimensions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "harness/deep/DeepRandom.h"

namespace {

using TSize = std::size_t;

// Pattern bytes from position Origin on, read from a table.
const std::string &PatternTable() {
  static const std::string Table = [] {
    std::string T((1u << 21) + 1024, '\0');
    for (TSize I = 0; I < T.size(); ++I) T[I] = static_cast<char>(DeepPatternByte(I));
    return T;
  }();
  return Table;
}

void Pattern(std::string &Bytes, TSize Length, TSize Origin = 0) {
  const std::string &T = PatternTable();
  Bytes.assign(T, Origin % 255, Length);
}

// A case with both strings plain and no bytes set around them.
void Reset(TDeepCase &Case, const char *Group) {
  Case.Group = Group;
  for (TDeepString &S : Case.S) {
    S.Bytes.clear(), S.Before.clear(), S.After.clear();
    S.Edge = TDeepEdge::None;
  }
  Case.Position[0] = Case.Position[1] = 0;
  Case.Stepped = false;
}

// A byte other than Byte (both 1..255), by Kind: 0 bit 7 flipped, 1 bit 5
// flipped, 2 one above, 3 one below.
unsigned char Other(unsigned char Byte, int Kind) {
  int B = Byte;
  switch (Kind) {
    case 0: B ^= 0x80; break;
    case 1: B ^= 0x20; break;
    case 2: B = B == 255 ? 254 : B + 1; break;
    default: B = B == 1 ? 2 : B - 1; break;
  }
  if (B == 0) B = Byte ^ 0x81;
  return static_cast<unsigned char>(B);
}

// The first difference at At of two copies of one string: Kind 0..3 as in
// Other (the byte of P2 changed), 4 P1 ends at At, 5 P2 ends at At.
void Differ(TDeepCase &Case, TSize At, int Kind) {
  std::string &A = Case.S[0].Bytes, &B = Case.S[1].Bytes;
  if (At >= B.size()) return;
  if (Kind == 4)
    A.resize(At);
  else if (Kind == 5)
    B.resize(At);
  else
    B[At] = static_cast<char>(Other(static_cast<unsigned char>(B[At]), Kind));
}

// Two copies of the pattern, Length bytes.
void Same(TDeepCase &Case, TSize Length, TSize Origin = 0) {
  Pattern(Case.S[0].Bytes, Length, Origin);
  Case.S[1].Bytes = Case.S[0].Bytes;
}

// Shapes of a short pair: 0 equal, 1 differing at the last character (bit 7),
// 2 P1 one shorter, 3 P2 one shorter.
void Shape(TDeepCase &Case, TSize Length, int Kind) {
  Same(Case, Length);
  if (Length == 0) {
    if (Kind == 2) Case.S[1].Bytes = "\x01";
    if (Kind == 3) Case.S[0].Bytes = "\xFF";
    return;
  }
  if (Kind == 1) Differ(Case, Length - 1, 0);
  if (Kind == 2) Differ(Case, Length - 1, 4);
  if (Kind == 3) Differ(Case, Length - 1, 5);
}

// A string against the end of page Page (nominal pages from 0).
void AtPageEnd(TDeepCase &Case, int K, std::int64_t Page) {
  Case.S[K].Edge = TDeepEdge::End;
  Case.Position[K] = PositionAtPageEnd(Page, Case.S[K].Bytes.size(), Case.S[K].After.size());
}

void AtPageStart(TDeepCase &Case, int K, std::int64_t Page) {
  Case.S[K].Edge = TDeepEdge::Start;
  Case.Position[K] = Page * DeepPage + static_cast<std::int64_t>(Case.S[K].Before.size());
}

// The first page after P1's readable pages plus Gap pages: where P2 may go.
std::int64_t PagesAbove(const TDeepCase &Case, int K, std::int64_t Gap) {
  const std::int64_t End = Case.Position[K] + static_cast<std::int64_t>(Case.S[K].Bytes.size() + Case.S[K].After.size()) + 2;
  return (End + DeepPage - 1) / DeepPage + Gap;
}

// Mixed radix: the next digit of Index below Radix.
int Digit(int &Index, int Radix) {
  const int D = Index % Radix;
  Index /= Radix;
  return D;
}

const TSize ShortLengths[] = {0, 1, 3, 7, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100};

class TBlockOffsets : public TDeepGroup {
 public:
  const char *Name() const override { return "block offsets"; }
  int Count() const override { return 16 * 16 * 14 * 4; }
  void Make(int Index, TDeepCase &Case) const override {
    const int O1 = Digit(Index, 16), O2 = Digit(Index, 16), L = Digit(Index, 14), Kind = Digit(Index, 4);
    Reset(Case, Name());
    Shape(Case, ShortLengths[L], Kind);
    Case.Position[0] = 2 * DeepPage + 1024 + O1;
    Case.Position[1] = DeepBlock + 5 * DeepPage + 2048 + 16 * (L % 4) + O2;
  }
};

class TPageEnds : public TDeepGroup {
 public:
  const char *Name() const override { return "page ends"; }
  int Count() const override { return Both + Alone + Starts; }
  void Make(int Index, TDeepCase &Case) const override {
    Reset(Case, Name());
    if (Index < Both) {
      // Both against their page ends: every pair of block offsets.
      const int L1 = Digit(Index, 48), K = Digit(Index, 16), Kind = Digit(Index, 3);
      Same(Case, L1 + K);
      Case.S[0].Bytes.resize(L1);
      if (K == 0 && Kind == 0) Case.S[1].Bytes = Case.S[0].Bytes;
      if (Kind == 1 && L1 > 0) Case.S[1].Bytes[L1 - 1] = static_cast<char>(Other(Case.S[0].Bytes[L1 - 1], 0));
      if (Kind == 2 && L1 + K > 0) Case.S[1].Bytes[0] = static_cast<char>(Other(Case.S[1].Bytes[0], 2));
      AtPageEnd(Case, 0, 3);
      AtPageEnd(Case, 1, 16 + 7);
      return;
    }
    Index -= Both;
    const bool Start = Index >= Alone;
    if (Start) Index -= Alone;
    // One string against its page end (or start), the other in the middle
    // of a page at line offsets 0..63.
    const int Which = Digit(Index, 2), L = Digit(Index, 48), O = Digit(Index, 16), Kind = Digit(Index, 2);
    Shape(Case, L, Kind);
    const int Free = 1 - Which;
    if (Start)
      AtPageStart(Case, Which, 16 * Which + 3);
    else
      AtPageEnd(Case, Which, 16 * Which + 3);
    Case.Position[Free] = 16 * Free * DeepPage + 9 * DeepPage + 1024 + 4 * O + O % 4 * 16;
  }

 private:
  static constexpr int Both = 48 * 16 * 3, Alone = 2 * 48 * 16 * 2, Starts = 2 * 48 * 16 * 2;
};

const int PageOffsets[] = {0, 1, 15, 16, 17, 31, 32, 48, 63, 64, 65, 4031, 4032, 4033, 4047, 4048, 4064, 4080, 4081, 4094, 4095};
const TSize CrossingLengths[] = {1, 16, 63, 64, 65, 200, 4100};

class TLinesAndPages : public TDeepGroup {
 public:
  const char *Name() const override { return "lines and pages"; }
  int Count() const override { return 21 * 21 * 7 * 3; }
  void Make(int Index, TDeepCase &Case) const override {
    const int A = Digit(Index, 21), B = Digit(Index, 21), L = Digit(Index, 7), Kind = Digit(Index, 3);
    Reset(Case, Name());
    const TSize N = CrossingLengths[L];
    Same(Case, N);
    if (Kind == 1) Differ(Case, N / 2, 0);
    if (Kind == 2) Differ(Case, N - 1, 2);
    Case.Position[0] = 2 * DeepPage + PageOffsets[A];
    Case.Position[1] = 2 * DeepBlock + 3 * DeepPage + PageOffsets[B];
  }
};

// P2 - P1 for separate strings: whole pages and 64 KiB blocks (low 12 or 16
// bits shared), those plus a few bytes, either way.
const std::int64_t Distances[] = {7 * DeepPage, 11 * DeepPage, DeepBlock, 2 * DeepBlock, 7 * DeepBlock, DeepBlock + 3 * DeepPage};
const int Nudges[] = {0, 1, 15, 16, 64};
const TSize RelationLengths[] = {0, 1, 15, 16, 17, 63, 64, 100, 1000, 5000};
const TSize OverlapLengths[] = {0,  1,  2,  3,  4,  5,   6,   7,   8,    9,    10,    11, 12, 13, 14, 15,
                                16, 17, 31, 32, 33, 63, 64, 65, 100, 255, 256, 1000, 4097, 70000};
const int Shifts[] = {0, 1, 2, 3, 4, 7, 8, 15, 16, 17, 31, 32, 33, 64, -1};

class TAddressRelations : public TDeepGroup {
 public:
  const char *Name() const override { return "address relations"; }
  int Count() const override { return Separate + Overlap; }
  void Make(int Index, TDeepCase &Case) const override {
    Reset(Case, Name());
    if (Index < Separate) {
      const int Dist = Digit(Index, 6), Nudge = Digit(Index, 5), Down = Digit(Index, 2), L = Digit(Index, 10),
                Place = Digit(Index, 3), Kind = Digit(Index, 4);
      const TSize N = RelationLengths[L];
      Shape(Case, N, Kind);
      // P1 at a page start, against a page end, or inside a line.
      if (Place == 0) AtPageStart(Case, 0, 32);
      if (Place == 1) AtPageEnd(Case, 0, 32);
      if (Place == 2) Case.Position[0] = 32 * DeepPage + 100;
      std::int64_t D = Distances[Dist] + Nudges[Nudge];
      // Long strings need more room than a few pages.
      if (N >= 1000 && D < 7 * DeepPage + static_cast<std::int64_t>(N)) D += 2 * DeepBlock;
      Case.Position[1] = Case.Position[0] + (Down ? -D : D);
      return;
    }
    Index -= Separate;
    // One string inside the other: P2 = P1 + Shift or P1 = P2 + Shift.
    const int L = Digit(Index, 30), S = Digit(Index, 15), Fill = Digit(Index, 3), Inside = Digit(Index, 2),
              Edge = Digit(Index, 2);
    const TSize N = OverlapLengths[L];
    const TSize Shift = Shifts[S] < 0 ? N : std::min<TSize>(Shifts[S], N);
    const int Outer = Inside, Inner = 1 - Inside;
    std::string &Bytes = Case.S[Outer].Bytes;
    if (Fill == 0)
      Pattern(Bytes, N);
    else
      Bytes.assign(N, Fill == 1 ? 'a' : '\xFF');
    Case.S[Inner].Bytes = Bytes.substr(Shift);
    if (Edge == 0)
      AtPageEnd(Case, Outer, 40);
    else
      Case.Position[Outer] = 40 * DeepPage + 7;
    Case.Position[Inner] = Case.Position[Outer] + static_cast<std::int64_t>(Shift);
  }

 private:
  static constexpr int Separate = 6 * 5 * 2 * 10 * 3 * 4, Overlap = 30 * 15 * 3 * 2 * 2;
};

std::vector<TSize> LengthGrid() {
  std::vector<TSize> Grid;
  for (int K = 0; K <= 20; ++K) {
    const TSize P = TSize(1) << K;
    Grid.insert(Grid.end(), {P - 1, P, P + 1});
    if (K >= 1) Grid.push_back(3 * P / 2);
  }
  std::sort(Grid.begin(), Grid.end());
  Grid.erase(std::unique(Grid.begin(), Grid.end()), Grid.end());
  return Grid;
}

class TLengths : public TDeepGroup {
 public:
  TLengths() : Grid(LengthGrid()) {}
  const char *Name() const override { return "lengths"; }
  int Count() const override { return static_cast<int>(Grid.size()) * 5 * 4; }
  void Make(int Index, TDeepCase &Case) const override {
    const int L = Digit(Index, static_cast<int>(Grid.size())), Mode = Digit(Index, 5), Kind = Digit(Index, 4);
    Reset(Case, Name());
    const TSize N = Grid[L];
    Same(Case, N);
    if (Kind == 1 && N > 0) Differ(Case, N - 1, 4);
    if (Kind == 2 && N > 0) Differ(Case, N - 1, 0);
    if (Kind == 3 && N > 0) Differ(Case, 0, 2);
    // Five mutual alignments: both against page ends; P1 there and P2 one
    // byte further in its page; P1 inside a block, P2 against a page end;
    // P1 at a page start, P2 against a page end; P1 at offset 4095, P2 at 1.
    const std::int64_t Apart = (2 * static_cast<std::int64_t>(N) / DeepBlock + 2) * DeepBlock;
    switch (Mode) {
      case 0:
        AtPageEnd(Case, 0, 8);
        AtPageEnd(Case, 1, 8 + Apart / DeepPage);
        break;
      case 1:
        AtPageEnd(Case, 0, 8);
        Case.Position[1] = Case.Position[0] + Apart + 1;
        break;
      case 2:
        Case.Position[0] = 8 * DeepPage + 8;
        AtPageEnd(Case, 1, 8 + Apart / DeepPage);
        break;
      case 3:
        AtPageStart(Case, 0, 8);
        AtPageEnd(Case, 1, 8 + Apart / DeepPage);
        break;
      default:
        Case.Position[0] = 8 * DeepPage + 4095;
        Case.Position[1] = 8 * DeepPage + Apart + 1;
        break;
    }
  }

 private:
  std::vector<TSize> Grid;
};

const int Lanes[] = {8, 15, 16, 31, 63, 64, 255, 256};
const int Crossings[] = {1, 2, 3, 4, 7, 8, 15, 16, 17, 31, 32, 33, 63, 64};
const TSize LongEnds[] = {65535, 65536, 65537, 131077, 1048576};
const int FromEnd[] = {1, 2, 3, 4, 7, 8, 15, 16, 17, 31, 32, 33};

class TDifferencePositions : public TDeepGroup {
 public:
  const char *Name() const override { return "difference positions"; }
  int Count() const override { return Head + Page + Block + Ends; }
  void Make(int Index, TDeepCase &Case) const override {
    Reset(Case, Name());
    if (Index < Head) {
      // Positions 0..130, then every lane of the blocks listed.
      const int P = Digit(Index, 131 + 8 * 16), Kind = Digit(Index, 6), Offsets = Digit(Index, 3);
      const TSize At = P < 131 ? static_cast<TSize>(P) : static_cast<TSize>(16 * Lanes[(P - 131) / 16] + (P - 131) % 16);
      Same(Case, At + 40, At);
      Differ(Case, At, Kind);
      static const int Off[3][2] = {{0, 0}, {5, 11}, {13, 2}};
      Case.Position[0] = 2 * DeepPage + Off[Offsets][0];
      Case.Position[1] = DeepBlock + 2 * DeepPage + Off[Offsets][1];
      return;
    }
    Index -= Head;
    if (Index < Page + Block) {
      const bool Wide = Index >= Page;
      if (Wide) Index -= Page;
      // The difference around the place where P1, P2 or both cross a page
      // (or a 64 KiB block): C bytes before the boundary, at C + Near.
      const int C = Digit(Index, 14), Near = Digit(Index, 5) - 2, Who = Digit(Index, 3), Kind = Digit(Index, 2);
      const std::int64_t Boundary = Wide ? DeepBlock : DeepPage;
      const int Cross = Crossings[C];
      const TSize At = static_cast<TSize>(std::max(0, Cross + Near));
      Same(Case, At + 48, 3);
      Differ(Case, At, Kind == 0 ? 0 : 4);
      Case.Position[0] = Who != 1 ? 3 * Boundary - Cross : 3 * Boundary + 8;
      Case.Position[1] = Who != 0 ? 10 * Boundary - Cross : 10 * Boundary + 24;
      return;
    }
    Index -= Page + Block;
    // Near the end of long strings, and at 64 KiB inside them.
    const int L = Digit(Index, 5), E = Digit(Index, 13), Kind = Digit(Index, 2);
    const TSize N = LongEnds[L];
    const TSize At = E < 12 ? N - FromEnd[E] : 65535;
    Same(Case, N);
    Differ(Case, At, Kind == 0 ? 0 : 4);
    AtPageEnd(Case, 0, 4);
    Case.Position[1] = Case.Position[0] + (static_cast<std::int64_t>(N) / DeepBlock + 2) * DeepBlock + 7;
  }

 private:
  static constexpr int Head = (131 + 8 * 16) * 6 * 3, Page = 14 * 5 * 3 * 2, Block = 14 * 5 * 3 * 2, Ends = 5 * 13 * 2;
};

const TSize TailLengths[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12,  13,   14,   15,
                             16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,  27,  28,  29,   30,   31,
                             32, 33, 34, 35, 47, 48, 63, 64, 65, 100, 127, 128, 255, 256, 1000, 4097};
const int EqualFor[] = {0, 1, 3, 4, 7, 8, 15, 16, 31, 32};

class TAfterTerminator : public TDeepGroup {
 public:
  const char *Name() const override { return "after the terminator"; }
  int Count() const override { return 48 * 10 * 3 * 2 * 4; }
  void Make(int Index, TDeepCase &Case) const override {
    const int L = Digit(Index, 48), E = Digit(Index, 10), Kind = Digit(Index, 3), Up = Digit(Index, 2),
              Offsets = Digit(Index, 4);
    Reset(Case, Name());
    const TSize N = TailLengths[L];
    // Equal strings, or one a character shorter.
    Same(Case, N + (Kind != 0 ? 1 : 0));
    if (Kind == 1) Case.S[0].Bytes.resize(N);
    if (Kind == 2) Case.S[1].Bytes.resize(N);
    // 48 bytes after each terminator: equal for EqualFor[E] bytes, then
    // different (P1's higher or lower), then different again.
    for (int K = 0; K < 2; ++K) {
      const TSize Origin = Case.S[K].Bytes.size() + 1;
      Pattern(Case.S[K].After, 48, Origin + 5 * K);
      for (int I = 0; I < EqualFor[E]; ++I) Case.S[K].After[I] = static_cast<char>(DeepPatternByte(I + 200));
      Case.S[K].After[EqualFor[E]] = (K == 0) == (Up != 0) ? '\xFF' : '\x01';
    }
    // A tail against the other string's characters: at the shorter one's
    // terminator the longer one has a character, the tail shows beside it.
    static const int Off[4][2] = {{0, 0}, {3, 9}, {8, 8}, {13, 6}};
    Case.Position[0] = 2 * DeepPage + 512 + Off[Offsets][0];
    Case.Position[1] = DeepBlock + 2 * DeepPage + 1024 + Off[Offsets][1];
  }
};

const unsigned char Sample[16] = {1, 2, 0x20, 0x3F, 0x40, 0x41, 0x7E, 0x7F, 0x80, 0x81, 0xBF, 0xC0, 0xDF, 0xE0, 0xFE, 0xFF};
const unsigned char Runs[4] = {0x01, 0x7F, 0x80, 0xFF};

class TByteValues : public TDeepGroup {
 public:
  const char *Name() const override { return "byte values"; }
  int Count() const override { return 2 * Pairs + RunCases; }
  void Make(int Index, TDeepCase &Case) const override {
    Reset(Case, Name());
    Case.Position[0] = 2 * DeepPage + 7;
    Case.Position[1] = DeepBlock + 2 * DeepPage + 3;
    if (Index < 2 * Pairs) {
      const bool Deep = Index >= Pairs;
      if (Deep) Index -= Pairs;
      const int A = Digit(Index, 255) + 1, B = Digit(Index, 255) + 1;
      // At position 0, or at 37 behind high bytes; the pattern behind.
      std::string &P = Case.S[0].Bytes;
      P.clear();
      if (Deep)
        for (int I = 0; I < 37; ++I) P += static_cast<char>(0x80 | DeepPatternByte(I));
      const TSize At = P.size();
      Pattern(Case.S[1].Bytes, 3, At + 1);
      P += static_cast<char>(A);
      P += Case.S[1].Bytes;
      Case.S[1].Bytes = P;
      Case.S[1].Bytes[At] = static_cast<char>(B);
      return;
    }
    Index -= 2 * Pairs;
    // A run of one byte value of 0..40 bytes, then a sampled pair or a terminator.
    const int R = Digit(Index, 4), N = Digit(Index, 41), A = Digit(Index, 17), B = Digit(Index, 17);
    Case.S[0].Bytes.assign(N, static_cast<char>(Runs[R]));
    Case.S[1].Bytes = Case.S[0].Bytes;
    if (A < 16) Case.S[0].Bytes += static_cast<char>(Sample[A]);
    if (B < 16) Case.S[1].Bytes += static_cast<char>(Sample[B]);
    Case.S[0].Bytes += "z";
    Case.S[1].Bytes += "z";
  }

 private:
  static constexpr int Pairs = 255 * 255, RunCases = 4 * 41 * 17 * 17;
};

const TSize SignalLengths[] = {0, 1, 2, 3, 4, 7, 8, 15, 16, 17, 31, 32, 33, 64};

class TSignals : public TDeepGroup {
 public:
  const char *Name() const override { return "signals"; }
  int Count() const override { return 14 * 4; }
  void Make(int Index, TDeepCase &Case) const override {
    const int L = Digit(Index, 14), Kind = Digit(Index, 4);
    Reset(Case, Name());
    Shape(Case, SignalLengths[L], Kind);
    Case.Position[0] = 2 * DeepPage + 7;
    Case.Position[1] = DeepBlock + 2 * DeepPage + 12;
    Case.Stepped = true;
  }
};

class TRandomCases : public TDeepGroup {
 public:
  explicit TRandomCases(int Cases) : Cases(Cases) {}
  const char *Name() const override { return "random"; }
  int Count() const override { return Cases; }
  bool Budgeted() const override { return true; }
  void Make(int Index, TDeepCase &Case) const override {
    TDeepRandom Draw(DeepRandomSeed, static_cast<std::uint32_t>(Index));
    Reset(Case, Name());
    // Log-uniform lengths: 2^(20·u) - 1, most of them short.
    const double U = Draw.Below(1u << 20) / double(1u << 20);
    const TSize N = static_cast<TSize>(std::exp2(20.0 * U * U)) - 1;
    std::string &A = Case.S[0].Bytes;
    switch (Draw.Below(3)) {
      case 0: Pattern(A, N, Draw.Below(255)); break;
      case 1:
        A.resize(N);
        for (char &C : A) C = static_cast<char>(1 + Draw.Below(255));
        break;
      default:
        A.resize(N);
        for (char &C : A) C = static_cast<char>(0x80 | (1 + Draw.Below(127)));
        break;
    }
    Case.S[1].Bytes = A;
    // A planted first difference in three cases of four.
    if (N > 0 && Draw.Below(4) != 0) {
      const TSize At = std::min<TSize>(N - 1, static_cast<TSize>(std::exp2(Draw.Below(1000) / 1000.0 * std::log2(double(N) + 1))) - 1);
      Differ(Case, At, static_cast<int>(Draw.Below(6)));
    }
    for (int K = 0; K < 2; ++K) {
      TDeepString &S = Case.S[K];
      const int Edge = static_cast<int>(Draw.Below(3));
      if (Edge != 1) {
        S.After.resize(Draw.Below(40));
        for (char &C : S.After) C = static_cast<char>(Draw.Below(256));
      }
      if (Edge != 2) {
        S.Before.resize(Draw.Below(8));
        for (char &C : S.Before) C = static_cast<char>(Draw.Below(256));
      }
      const std::int64_t Base = K == 0 ? 4 * DeepPage : PagesAbove(Case, 0, 3) * DeepPage;
      if (Edge == 1)
        AtPageEnd(Case, K, Base / DeepPage + static_cast<std::int64_t>(S.Before.size() + S.Bytes.size()) / DeepPage + 1);
      else if (Edge == 2)
        AtPageStart(Case, K, Base / DeepPage);
      else
        Case.Position[K] = Base + DeepPage + static_cast<std::int64_t>(Draw.Below(4096 * 15));
    }
    // The distance: as drawn, or moved to share the low 12 or 16 bits, and
    // P2 below P1 half the time.
    const std::int64_t Drawn = Case.Position[1] - Case.Position[0];
    std::int64_t D = Drawn;
    const int Relation = static_cast<int>(Draw.Below(4));
    if (Relation == 1 && Case.S[1].Edge == TDeepEdge::None) D = (D + DeepPage - 1) / DeepPage * DeepPage;
    if (Relation == 2 && Case.S[1].Edge == TDeepEdge::None) D = (D + DeepBlock - 1) / DeepBlock * DeepBlock;
    if (Draw.Below(2) != 0) {
      // The same placement mirrored: P2 below P1 by the same amount of room.
      const std::int64_t Room = D + static_cast<std::int64_t>(Case.S[0].Bytes.size() + Case.S[0].Before.size()) +
                                static_cast<std::int64_t>(Case.S[1].Bytes.size() + Case.S[1].After.size()) + 4 * DeepPage;
      D = -((Room + DeepBlock - 1) / DeepBlock * DeepBlock) + (D % DeepBlock);
    }
    Case.Position[1] = Case.Position[0] + D;
    if (!LayOutCase(Case).Valid) Case.Position[1] = Case.Position[0] + Drawn;
  }

 private:
  int Cases;
};

}  // namespace

std::vector<std::unique_ptr<TDeepGroup>> DeepGroups(int RandomCases) {
  std::vector<std::unique_ptr<TDeepGroup>> Groups;
  Groups.emplace_back(new TBlockOffsets);
  Groups.emplace_back(new TPageEnds);
  Groups.emplace_back(new TLinesAndPages);
  Groups.emplace_back(new TAddressRelations);
  Groups.emplace_back(new TLengths);
  Groups.emplace_back(new TDifferencePositions);
  Groups.emplace_back(new TAfterTerminator);
  Groups.emplace_back(new TByteValues);
  Groups.emplace_back(new TSignals);
  Groups.emplace_back(new TRandomCases(RandomCases));
  return Groups;
}
