/*
 * Turns the text of a failed comparison back into memory and calls a routine on it.
 * ParseCounterexample moves one reader forward through the field and fills a TReplay; text that
 * does not match throws, and the throw ends there as nullopt. Run then sizes two guarded buffers,
 * lays the strings out and passes their addresses to the routine. With a shared buffer one string
 * is written and the other is a pointer into it.
 */
#include "tests/harness/deep/Replay.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "harness/validation/ValidationSuite.h"
#include "platform/GuardedMemory.h"

namespace {

// Keeps a reference to the text, so the string has to outlive the reader.
class TReader {
 public:
  explicit TReader(const std::string &Text) : Text(Text) {}
  // A mismatch leaves At where it was, so the caller can try another word at the same place.
  bool Take(const std::string &Word) {
    if (Text.compare(At, Word.size(), Word) != 0) return false;
    At += Word.size();
    return true;
  }
  void Expect(const std::string &Word) {
    if (!Take(Word)) throw std::runtime_error("expected \"" + Word + "\" at " + Text.substr(At, 40));
  }
  long Number() {
    char *End = nullptr;
    const long Value = std::strtol(Text.c_str() + At, &End, 10);
    if (End == Text.c_str() + At) throw std::runtime_error("expected a number at " + Text.substr(At, 40));
    At = static_cast<std::size_t>(End - Text.c_str());
    return Value;
  }
  // Takes two digits and no more: \x415 is the byte 0x41 and then the character 5, where a C
  // literal would run on.
  unsigned char Hex() {
    const std::string Digits = Text.substr(At, 2);
    At += 2;
    return static_cast<unsigned char>(std::strtoul(Digits.c_str(), nullptr, 16));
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
      if (Take("x"))
        Bytes += static_cast<char>(Hex());
      else
        Bytes += Text[At++];
    }
    Expect("\"");
    return Bytes;
  }
  // Pieces joined by " + ".
  std::string Pieces() {
    std::string Bytes;
    do {
      // Has to be tried before the plain bracket, which would match here too and leave Number at a
      // word.
      if (Take("[pattern ")) {
        const long From = Number();
        Expect("..");
        const long To = Number();
        Expect("]");
        // Both ends count, and no byte comes out zero: 0..2 gives 8, 97 and 186.
        for (long I = From; I <= To; ++I) Bytes += static_cast<char>(1 + (89 * I + 7) % 255);
      } else if (Take("[")) {
        const long Units = Number();
        Expect(" x ");
        const std::string Unit = Literal();
        Expect("]");
        for (long I = 0; I < Units; ++I) Bytes += Unit;
      } else {
        Bytes += Literal();
      }
    } while (Take(" + "));
    return Bytes;
  }
  void SkipPast(const std::string &Word) {
    const std::size_t Found = Text.find(Word, At);
    if (Found == std::string::npos) throw std::runtime_error("no \"" + Word + "\"");
    At = Found + Word.size();
  }

 private:
  const std::string &Text;
  std::size_t At = 0;
};

// Lays one string out in Memory: Offset within a page, room before it.
char *LayOut(TGuardedMemory &Memory, const TReplayString &S, unsigned char Fill) {
  const std::size_t Page = Memory.PageSize();
  std::memset(Memory.Begin(), Fill, static_cast<std::size_t>(Memory.End() - Memory.Begin()));
  // Before rounded up to whole pages, plus one: with 4096-byte pages 0 bytes give 1 page and 1
  // byte gives 2, so at least a page of fill stays ahead of Before.
  const std::size_t Pages = (S.Before.size() + Page - 1) / Page + 1;
  char *P = Memory.Begin() + Pages * Page + S.Offset;
  std::memcpy(P - S.Before.size(), S.Before.data(), S.Before.size());
  std::memcpy(P, S.Bytes.data(), S.Bytes.size());
  P[S.Bytes.size()] = 0;
  std::memcpy(P + S.Bytes.size() + 1, S.After.data(), S.After.size());
  return P;
}

// LayOut's rounding and its extra page take at most 8191 bytes beyond the sizes summed here; the 4
// added pages cover that and the remainder the division drops.
std::size_t PagesFor(const TReplayString &S) {
  const std::size_t Need = S.Before.size() + S.Offset + S.Bytes.size() + 1 + S.After.size() + 64;
  return Need / 4096 + 4;
}

}  // namespace

int TReplay::Run(TStrCompFunction Routine, int *ReferenceSign) const {
  TGuardedMemory A(PagesFor(First)), B(PagesFor(Second));
  const char *P1, *P2;
  if (Shared < 0) {
    P1 = LayOut(A, First, Fill);
    P2 = LayOut(B, Second, Fill);
  } else if (SecondInFirst) {
    P1 = LayOut(A, First, Fill);
    P2 = P1 + Shared;
  } else {
    P2 = LayOut(A, Second, Fill);
    P1 = P2 + Shared;
  }
  // The reference goes first, so a routine that writes to its strings cannot change the answer it
  // is held against.
  if (ReferenceSign != nullptr) {
    const int Value = ReferenceStrComp(P1, P2);
    *ReferenceSign = (Value > 0) - (Value < 0);
  }
  return Routine(P1, P2);
}

std::optional<TReplay> ParseCounterexample(const std::string &Field) {
  try {
    TReplay Replay;
    TReader Read(Field);
    Read.SkipPast(": ");
    // Without a number both pointers are the same, a distance of 0; if neither form matches,
    // Shared stays -1 and Run uses two buffers.
    if (Read.Take("P2 = P1")) {
      Replay.Shared = Read.Take(" + ") ? static_cast<int>(Read.Number()) : 0;
      Read.Expect(", ");
    } else if (Read.Take("P1 = P2 + ")) {
      Replay.Shared = static_cast<int>(Read.Number());
      Replay.SecondInFirst = false;
      Read.Expect(", ");
    }
    Read.Expect("P1 ");
    Replay.First.Bytes = Read.Pieces();
    Read.Expect(" P2 ");
    Replay.Second.Bytes = Read.Pieces();
    Read.SkipPast(", page offsets ");
    Replay.First.Offset = static_cast<unsigned>(Read.Number());
    Read.Expect(" and ");
    Replay.Second.Offset = static_cast<unsigned>(Read.Number());
    if (Read.Take(", before the strings ")) {
      Replay.First.Before = Read.Pieces();
      Read.Expect(" and ");
      Replay.Second.Before = Read.Pieces();
    }
    Read.Expect(", after the terminators ");
    Replay.First.After = Read.Pieces();
    Read.Expect(" and ");
    Replay.Second.After = Read.Pieces();
    Read.Expect(", every other byte \\x");
    Replay.Fill = Read.Hex();
    Read.Expect("): expected ");
    Replay.Expected = static_cast<int>(Read.Number());
    Read.Expect(", result ");
    Replay.Result = static_cast<int>(Read.Number());
    return Replay;
  } catch (const std::exception &) {
    return std::nullopt;
  }
}
