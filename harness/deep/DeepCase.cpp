/*
 * Turns a deep-validation case into memory windows and into text, and reads that text back.
 * LayOutCase works in nominal offsets, finds whether one string shares the other's buffer, gives
 * each a readable window and then moves everything by whole 64 KiB blocks into the arena. CaseText
 * and ParseCaseText mirror each other phrase by phrase, so a change of wording or order in one
 * needs the same change in the other. The parser ends by running LayOutCase, so text that parses
 * but cannot be placed is refused. Failures in the layout come back in its Error field, while the
 * parser throws.
 */
#include "harness/deep/DeepCase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "base/text/Format.h"
#include "harness/deep/DeepVerdict.h"

namespace {

// Rounds towards minus infinity, where C++ division truncates towards zero; B must be positive.
// Nominal positions may be negative: FloorDiv(-1, 4096) is -1, not 0.
std::int64_t FloorDiv(std::int64_t A, std::int64_t B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }
std::int64_t PageFloor(std::int64_t X) { return FloorDiv(X, DeepPage) * DeepPage; }
// Rounding down the negated value rounds up: 4097 becomes -4097, then -8192, then 8192. A multiple
// of the page size stays as it is.
std::int64_t PageCeil(std::int64_t X) { return -PageFloor(-X); }
// The result lies in 0..M - 1 for negative X too: Modulo(-5, 4096) is 4091.
std::int64_t Modulo(std::int64_t X, std::int64_t M) { return X - FloorDiv(X, M) * M; }

// The first byte after the last byte a string has set (or guaranteed).
std::int64_t SetEnd(const TDeepString &S, std::int64_t P) {
  // The 1 is the terminator. The maximum counts one guaranteed byte behind it even when After is
  // empty, so three bytes at P with nothing after them end at P + 5.
  return P + static_cast<std::int64_t>(S.Bytes.size()) + 1 + std::max<std::int64_t>(1, S.After.size());
}

// Indexed like S and Position; the writer and the parser both use these names, which keeps their
// phrases equal.
const char *const Names[2] = {"P1", "P2"};

// A cursor over the text. Take leaves the position alone when the word does not match, which lets
// callers try optional phrases in turn; the other readers throw std::runtime_error with up to 40
// characters of what follows.
class TReader {
 public:
  explicit TReader(const std::string &Text) : Text(Text) {}
  bool Take(const std::string &Word) {
    if (Text.compare(At, Word.size(), Word) != 0) return false;
    At += Word.size();
    return true;
  }
  void Expect(const std::string &Word) {
    if (!Take(Word)) throw std::runtime_error("expected \"" + Word + "\" at \"" + Text.substr(At, 40) + "\"");
  }
  long long Number() {
    char *End = nullptr;
    const long long Value = std::strtoll(Text.c_str() + At, &End, 10);
    if (End == Text.c_str() + At) throw std::runtime_error("expected a number at \"" + Text.substr(At, 40) + "\"");
    At = static_cast<std::size_t>(End - Text.c_str());
    return Value;
  }
  unsigned char Hex() {
    const std::string Digits = Text.substr(At, 2);
    char *End = nullptr;
    const unsigned long Value = std::strtoul(Digits.c_str(), &End, 16);
    if (Digits.size() != 2 || End != Digits.c_str() + 2)
      throw std::runtime_error("expected two hexadecimal digits at \"" + Text.substr(At, 40) + "\"");
    At += 2;
    return static_cast<unsigned char>(Value);
  }
  std::string Literal() {
    Expect("\"");
    std::string Bytes;
    while (At < Text.size() && Text[At] != '"') {
      if (Text[At] != '\\') {
        Bytes += Text[At++];
        continue;
      }
      ++At;
      // After a backslash, x introduces two hexadecimal digits; another character stands for
      // itself, so an escaped quote does not end the literal.
      if (Take("x"))
        Bytes += static_cast<char>(Hex());
      else if (At < Text.size())
        Bytes += Text[At++];
    }
    Expect("\"");
    return Bytes;
  }
  // Pieces joined by " + " (DeepVerdict.h).
  std::string Pieces() {
    std::string Bytes;
    do {
      // Tried before the plain bracket, which is a prefix of it and would otherwise swallow the
      // start of a pattern run.
      if (Take("[pattern ")) {
        const long long From = Number();
        Expect("..");
        const long long To = Number();
        Expect("]");
        // To may be From - 1, which gives an empty run. The upper limit stops a damaged number
        // from building a huge string.
        if (From < 0 || To < From - 1 || To - From > 4 * DeepArenaBytes) throw std::runtime_error("bad pattern run");
        for (long long I = From; I <= To; ++I) Bytes += static_cast<char>(DeepPatternByte(static_cast<std::size_t>(I)));
      } else if (Take("[")) {
        const long long Units = Number();
        Expect(" x ");
        const std::string Unit = Literal();
        Expect("]");
        if (Units < 0 || Units * static_cast<long long>(Unit.size()) > 4 * DeepArenaBytes)
          throw std::runtime_error("bad repetition");
        for (long long I = 0; I < Units; ++I) Bytes += Unit;
      } else {
        Bytes += Literal();
      }
    } while (Take(" + "));
    return Bytes;
  }
  // Leaves the cursor on the word, not behind it, so that the caller can still read it with
  // Expect.
  void SkipTo(const std::string &Word) {
    const std::size_t Found = Text.find(Word, At);
    if (Found == std::string::npos) throw std::runtime_error("no \"" + Word + "\" in the text");
    At = Found;
  }

 private:
  // A reference, so the text must outlive the reader.
  const std::string &Text;
  std::size_t At = 0;
};

}  // namespace

unsigned char DeepPatternByte(std::size_t Position) {
  // 89 has no common factor with 255, so 255 successive positions give each value 1..255 once: 8,
  // 97, 186, 20 and so on. Adding 1 after the remainder rules out 0, which would end a string
  // early. Reducing Position first keeps the product small.
  return static_cast<unsigned char>(1 + (89 * (Position % 255) + 7) % 255);
}

std::int64_t PositionAtPageEnd(std::int64_t Page, std::size_t Length, std::size_t After) {
  // The inverse of SetEnd, and so what the End check in LayOutCase accepts. For page 3, length 10
  // and nothing after, it gives 16384 - 10 - 1 - 1 = 16372, from which SetEnd leads back to 16384.
  return (Page + 1) * DeepPage - static_cast<std::int64_t>(Length) - 1 - std::max<std::int64_t>(1, After);
}

TDeepLayout LayOutCase(const TDeepCase &Case) {
  TDeepLayout L;
  const std::int64_t D = Case.Delta();
  const std::int64_t N0 = static_cast<std::int64_t>(Case.S[0].Bytes.size());
  const std::int64_t N1 = static_cast<std::int64_t>(Case.S[1].Bytes.size());
  // The length itself still counts as inside: the inner string then starts on the outer one's
  // terminator and is empty. Equal positions take this branch, with P1 as the outer string.
  if (D >= 0 && D <= N0)
    L.SharedIn = 0;
  else if (D < 0 && -D <= N1)
    L.SharedIn = 1;
  // Returns a copy of the layout as filled so far, so its addresses and windows mean nothing when
  // Valid is false.
  auto Fail = [&L](const std::string &Why) {
    L.Valid = false;
    L.Error = Why;
    return L;
  };
  if (L.SharedIn >= 0) {
    const int Outer = L.SharedIn, Inner = 1 - L.SharedIn;
    const std::size_t From = static_cast<std::size_t>(Outer == 0 ? D : -D);
    // One buffer cannot hold two contents, so the inner bytes must be exactly the outer suffix, up
    // to the shared terminator.
    if (Case.S[Inner].Bytes != Case.S[Outer].Bytes.substr(From))
      return Fail(std::string(Names[Inner]) + " lies inside " + Names[Outer] + " but its bytes are not " + Names[Outer] +
                  "'s from there");
    if (!Case.S[Inner].Before.empty() || !Case.S[Inner].After.empty())
      return Fail(std::string(Names[Inner]) + " lies inside " + Names[Outer] + ": its bytes around are " + Names[Outer] +
                  "'s");
  }
  for (int K = 0; K < 2; ++K) {
    const TDeepString &S = Case.S[K];
    const std::int64_t P = Case.Position[K];
    L.P[K] = P;
    const std::int64_t First = P - static_cast<std::int64_t>(S.Before.size());
    const std::int64_t End = SetEnd(S, P);
    const TDeepEdge Edge = L.SharedIn == 1 - K ? TDeepEdge::None : S.Edge;
    if (L.SharedIn == 1 - K) {
      // The inner string has the outer one's window.
      continue;
    }
    switch (Edge) {
      case TDeepEdge::End:
        // A window can end only at a page boundary, because protection works on whole pages. With
        // the string at 16372 from page 3, Hi is 16384 and Lo is 12288 - 4096 = 8192.
        if (Modulo(End, DeepPage) != 0) return Fail(std::string("the page after ") + Names[K] + " does not begin where its bytes end");
        L.Lo[K] = PageFloor(First) - DeepPage;
        L.Hi[K] = End;
        break;
      case TDeepEdge::Start:
        if (Modulo(First, DeepPage) != 0) return Fail(std::string("the page before ") + Names[K] + " does not end where its bytes begin");
        L.Lo[K] = First;
        L.Hi[K] = PageCeil(End) + DeepPage;
        break;
      case TDeepEdge::None:
        L.Lo[K] = PageFloor(First) - DeepPage;
        L.Hi[K] = PageCeil(End) + DeepPage;
        break;
    }
  }
  if (L.SharedIn >= 0) {
    const int Outer = L.SharedIn, Inner = 1 - Outer;
    L.Lo[Inner] = L.Lo[Outer];
    L.Hi[Inner] = L.Hi[Outer];
  } else if (!(L.Hi[0] + 2 * DeepPage <= L.Lo[1] || L.Hi[1] + 2 * DeepPage <= L.Lo[0])) {
    // Two inaccessible pages at least between them, so that a fault next to
    // one string's pages is not next to the other's.
    return Fail("fewer than two inaccessible pages between the readable pages of P1 and P2");
  }
  // Whole 64 KiB blocks up or down, so that an inaccessible page lies below
  // the lower window.
  const std::int64_t Low = std::min(L.Lo[0], L.Lo[1]), High = std::max(L.Hi[0], L.Hi[1]);
  // The extra page below Low keeps an inaccessible page inside the arena. Low = 0 gives a quotient
  // of -1 and a shift of 65536; Low = 8192 gives no shift. Afterwards the lower window starts at
  // least one page and less than a block plus a page into the arena, and offsets within blocks are
  // unchanged.
  const std::int64_t Shift = -FloorDiv(Low - DeepPage, DeepBlock) * DeepBlock;
  // Leaves one page free above the higher window as well.
  if (High + Shift > DeepArenaBytes - DeepPage) return Fail("the strings and their pages need more than 8 MiB");
  for (int K = 0; K < 2; ++K) L.P[K] += Shift, L.Lo[K] += Shift, L.Hi[K] += Shift;
  L.Valid = true;
  return L;
}

int ExpectedSign(const TDeepCase &Case) {
  // strcmp compares as unsigned char but promises only the sign of its result, hence the reduction
  // to -1, 0 or 1. It stops at the first byte 0, so Bytes must not contain one.
  const int Value = std::strcmp(Case.S[0].Bytes.c_str(), Case.S[1].Bytes.c_str());
  return (Value > 0) - (Value < 0);
}

std::string CaseText(const TDeepCase &Case) {
  const TDeepString &A = Case.S[0], &B = Case.S[1];
  const std::size_t At = FirstDifference(A.Bytes, B.Bytes);
  const bool Equal = At == A.Bytes.size() && At == B.Bytes.size();
  std::string Text = "P1 " + PiecesText(A.Bytes) + " P2 " + PiecesText(B.Bytes);
  Text += Format(" (lengths %d and %d, ", static_cast<int>(A.Bytes.size()), static_cast<int>(B.Bytes.size()));
  Text += Equal ? std::string("equal") : Format("first difference at %d", static_cast<int>(At));
  for (int K = 0; K < 2; ++K)
    Text += Format(", %s at %d in its 64 KiB block (page offset %d)", Names[K],
                   static_cast<int>(Modulo(Case.Position[K], DeepBlock)),
                   static_cast<int>(Modulo(Case.Position[K], DeepPage)));
  const std::int64_t D = Case.Delta();
  // Sign and magnitude are printed apart, with a space between, and the parser reads them that
  // way.
  Text += Format(", P2 = P1 %c %lld", D < 0 ? '-' : '+', static_cast<long long>(D < 0 ? -D : D));
  for (int K = 0; K < 2; ++K) {
    if (Case.S[K].Edge == TDeepEdge::End) Text += std::string(", the page after ") + Names[K] + " inaccessible";
    if (Case.S[K].Edge == TDeepEdge::Start) Text += std::string(", the page before ") + Names[K] + " inaccessible";
  }
  // Left out when both are empty, so the parser treats it as optional; the bytes after the
  // terminators are written in each case, even when empty.
  if (!A.Before.empty() || !B.Before.empty())
    Text += ", before the strings " + PiecesText(A.Before) + " and " + PiecesText(B.Before);
  Text += ", after the terminators " + PiecesText(A.After, static_cast<long>(A.Bytes.size()) + 1) + " and " +
          PiecesText(B.After, static_cast<long>(B.Bytes.size()) + 1);
  Text += Format(", every other byte \\x%.2x", static_cast<unsigned>(DeepFillByte));
  if (Case.Stepped) Text += ", signals on its stack";
  return Text + ")";
}

TDeepCase ParseCaseText(const std::string &Text) {
  TDeepCase Case;
  TReader Read(Text);
  // The case starts at its first string, after the group and the finding.
  const std::size_t Start = [&Text] {
    for (const char *Mark : {": P1 \"", ": P1 ["}) {
      const std::size_t At = Text.find(Mark);
      if (At != std::string::npos) return At + 2;
    }
    return Text.rfind("P1 ", 0) == 0 ? std::size_t(0) : std::string::npos;
  }();
  if (Start == std::string::npos) throw std::runtime_error("no \"P1 \" followed by its bytes in the text");
  // Start is 0 when the text opens with the case itself, and Group then stays empty.
  if (Start > 2) Case.Group = Text.substr(0, Text.find(": "));
  Read.SkipTo(Text.substr(Start, 4));
  Read.Expect("P1 ");
  Case.S[0].Bytes = Read.Pieces();
  Read.Expect(" P2 ");
  Case.S[1].Bytes = Read.Pieces();
  Read.Expect(" (lengths ");
  // The lengths, the first difference and the page offsets are read past without being compared,
  // since they follow from the bytes and positions.
  Read.Number();
  Read.Expect(" and ");
  Read.Number();
  Read.Expect(", ");
  if (!Read.Take("equal")) {
    Read.Expect("first difference at ");
    Read.Number();
  }
  std::int64_t Offset[2];
  for (int K = 0; K < 2; ++K) {
    Read.Expect(std::string(", ") + Names[K] + " at ");
    Offset[K] = Read.Number();
    Read.Expect(" in its 64 KiB block (page offset ");
    Read.Number();
    Read.Expect(")");
    if (Offset[K] < 0 || Offset[K] >= DeepBlock) throw std::runtime_error("an offset in a 64 KiB block out of range");
  }
  Read.Expect(", P2 = P1 ");
  const bool Minus = Read.Take("- ");
  if (!Minus) Read.Expect("+ ");
  const std::int64_t D = Read.Number();
  if (D < 0 || D > DeepArenaBytes) throw std::runtime_error("P2 - P1 out of range");
  Case.Position[0] = Offset[0];
  // The block number of P1 is not in the text, so P1 lands in block 0 and P2 may be negative. With
  // P1 at 100 and a distance of -70000, P2 is at -69900, whose offset in its block must read
  // 61172.
  Case.Position[1] = Offset[0] + (Minus ? -D : D);
  if (Modulo(Case.Position[1], DeepBlock) != Offset[1]) throw std::runtime_error("P2's offset does not agree with P2 - P1");
  for (int K = 0; K < 2; ++K) {
    if (Read.Take(std::string(", the page after ") + Names[K] + " inaccessible")) Case.S[K].Edge = TDeepEdge::End;
    if (Read.Take(std::string(", the page before ") + Names[K] + " inaccessible")) Case.S[K].Edge = TDeepEdge::Start;
  }
  if (Read.Take(", before the strings ")) {
    Case.S[0].Before = Read.Pieces();
    Read.Expect(" and ");
    Case.S[1].Before = Read.Pieces();
  }
  Read.Expect(", after the terminators ");
  Case.S[0].After = Read.Pieces();
  Read.Expect(" and ");
  Case.S[1].After = Read.Pieces();
  Read.Expect(", every other byte \\x");
  // The fill is a constant and not part of the case, so text written with another one could not be
  // reproduced.
  if (Read.Hex() != DeepFillByte) throw std::runtime_error("a fill other than \\xa5");
  Case.Stepped = Read.Take(", signals on its stack");
  Read.Expect(")");
  for (const TDeepString &S : Case.S)
    if (S.Bytes.find('\0') != std::string::npos) throw std::runtime_error("a string with a byte 0 inside");
  // Checks page edges, overlap and room. The layout itself is dropped, and callers compute it
  // again from the returned case.
  const TDeepLayout Layout = LayOutCase(Case);
  if (!Layout.Valid) throw std::runtime_error(Layout.Error);
  return Case;
}
