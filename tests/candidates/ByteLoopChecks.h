#pragma once
// Checks shared by the tests of the byte-loop candidates (Vol and ZEB units):
// each runs over the four copies of a candidate, taken from the candidate
// table, and compares with a plain byte-by-byte comparison in the candidate's
// result form.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "candidates/CandidateTable.h"
#include "platform/FaultGuard.h"
#include "tests/support/GuardedPages.h"

enum class TResultForm { Difference, ThreeWay };

struct TByteLoopCandidate {
  const char *Name;
  TResultForm Form;
  bool SamePointerAtOnce;  // answers 0 for the same pointer without a read
};

inline std::ostream &operator<<(std::ostream &Stream, const TByteLoopCandidate &Candidate) {
  return Stream << Candidate.Name;
}

// The four entries of a candidate, copies a to d, in table order.
inline std::vector<TCandidateEntry> CopiesOf(const char *Candidate) {
  std::vector<TCandidateEntry> Copies;
  const std::string Prefix = std::string(Candidate) + "_";
  for (const TCandidateEntry &Entry : CandidateTable) {
    const std::string Name = Entry.Name;
    if (Name.size() == Prefix.size() + 1 && Name.compare(0, Prefix.size(), Prefix) == 0)
      Copies.push_back(Entry);
  }
  return Copies;
}

// Unsigned byte difference at the stop position.
inline int PlainDifference(const char *P1, const char *P2) {
  const unsigned char *A = reinterpret_cast<const unsigned char *>(P1);
  const unsigned char *B = reinterpret_cast<const unsigned char *>(P2);
  for (int I = 0;; ++I)
    if (A[I] != B[I] || A[I] == 0) return static_cast<int>(A[I]) - static_cast<int>(B[I]);
}

inline int InForm(int Difference, TResultForm Form) {
  if (Form == TResultForm::Difference) return Difference;
  return (Difference > 0) - (Difference < 0);
}

// One call under the fault guard.
struct TGuardedCall {
  bool Faulted = false;
  int Result = 0;
};

inline TGuardedCall CallGuarded(TStrCompFunction Routine, const char *P1, const char *P2) {
  TGuardedCall Call;
  volatile int Result = 0;
  try {
    RunGuarded([&] { Result = Routine(P1, P2); });
  } catch (const EProcessorFault &) {
    Call.Faulted = true;
  }
  Call.Result = Result;
  return Call;
}

// Every copy of the candidate gives Expected for (P1, P2), without a fault.
inline void ExpectCopiesGive(const TByteLoopCandidate &Candidate, const char *P1, const char *P2,
                             int Expected, const std::string &What) {
  const std::vector<TCandidateEntry> Copies = CopiesOf(Candidate.Name);
  ASSERT_EQ(Copies.size(), 4u) << Candidate.Name;
  for (const TCandidateEntry &Copy : Copies) {
    ASSERT_NE(Copy.Routine, nullptr) << Copy.Name;
    const TGuardedCall Call = CallGuarded(Copy.Routine, P1, P2);
    EXPECT_FALSE(Call.Faulted) << Copy.Name << ": " << What;
    if (!Call.Faulted) {
      EXPECT_EQ(Call.Result, Expected) << Copy.Name << ": " << What;
    }
  }
}

// The strings compared at distinct addresses, with the expected value from
// the plain comparison in the candidate's form.
inline void ExpectPlainResult(const TByteLoopCandidate &Candidate, const std::string &S1,
                              const std::string &S2, const std::string &What) {
  const std::vector<char> A(S1.c_str(), S1.c_str() + S1.size() + 2);
  const std::vector<char> B(S2.c_str(), S2.c_str() + S2.size() + 2);
  ExpectCopiesGive(Candidate, A.data(), B.data(),
                   InForm(PlainDifference(A.data(), B.data()), Candidate.Form), What);
}

// A text of Length distinct non-zero bytes, some of them above 127.
inline std::string PassText(size_t Length) {
  std::string Text;
  for (size_t I = 0; I < Length; ++I) Text += static_cast<char>(I % 2 ? 0x41 + I : 0xC1 + I);
  return Text;
}

constexpr int LastPosition = 16;  // positions 0..16 cover two passes of eight and more

// A difference at each position p of 0..16, P1's byte below, above, and
// unsigned-above (high bit set) P2's byte.
inline void CheckDifferenceAtEveryPosition(const TByteLoopCandidate &Candidate) {
  const struct { unsigned char Byte1, Byte2; } Pairs[] = {{'a', 'f'}, {'z', 'b'}, {0xF0, 0x10}, {0x01, 0xFF}};
  for (int P = 0; P <= LastPosition; ++P)
    for (const auto &Pair : Pairs) {
      std::string S1 = PassText(LastPosition + 4), S2 = S1;
      S1[P] = static_cast<char>(Pair.Byte1);
      S2[P] = static_cast<char>(Pair.Byte2);
      ExpectPlainResult(Candidate, S1, S2, "difference at " + std::to_string(P));
    }
}

// Equal strings of lengths 0..17 at distinct addresses give 0, and a string
// against itself gives 0.
inline void CheckEqualStrings(const TByteLoopCandidate &Candidate) {
  for (size_t Length = 0; Length <= LastPosition + 1; ++Length) {
    const std::string Text = PassText(Length);
    ExpectPlainResult(Candidate, Text, Text, "equal, length " + std::to_string(Length));
    const std::vector<char> Same(Text.c_str(), Text.c_str() + Length + 2);
    ExpectCopiesGive(Candidate, Same.data(), Same.data(), 0, "same pointer, length " + std::to_string(Length));
  }
  const std::vector<char> Long(1001, 'q');
  std::vector<char> Terminated = Long;
  Terminated.push_back(0);
  ExpectCopiesGive(Candidate, Terminated.data(), Terminated.data(), 0, "same pointer, 1000 characters");
}

// One string ends at position L (0..16) where the other goes on.
inline void CheckStringEndingInsideAPass(const TByteLoopCandidate &Candidate) {
  const std::string Long = PassText(LastPosition + 4);
  for (size_t L = 0; L <= LastPosition; ++L) {
    const std::string Short = Long.substr(0, L);
    ExpectPlainResult(Candidate, Short, Long, "P1 ends at " + std::to_string(L));
    ExpectPlainResult(Candidate, Long, Short, "P2 ends at " + std::to_string(L));
  }
}

// Both strings inside one buffer, P2 behind P1 and P1 behind P2, so the
// distance is positive and negative.
inline void CheckStringsInOneBuffer(const TByteLoopCandidate &Candidate) {
  const char Buffer[] = "xyabcdefghijklmnopqrstuvw\0";
  for (int Shift = 1; Shift <= 9; ++Shift) {
    ExpectCopiesGive(Candidate, Buffer, Buffer + Shift,
                     InForm(PlainDifference(Buffer, Buffer + Shift), Candidate.Form),
                     "P2 at P1 + " + std::to_string(Shift));
    ExpectCopiesGive(Candidate, Buffer + Shift, Buffer,
                     InForm(PlainDifference(Buffer + Shift, Buffer), Candidate.Form),
                     "P1 at P2 + " + std::to_string(Shift));
  }
}

// Read limits. The stop byte is the last readable byte of its page, so a
// read past the stop position faults; strings at a page start fault on a
// read before them.
inline void CheckReadLimits(const TByteLoopCandidate &Candidate) {
  TGuardedPage Page1, Page2;
  const std::string Text = PassText(LastPosition + 2);
  for (int P = 0; P <= LastPosition; ++P) {
    const std::string Prefix = Text.substr(0, P);
    const std::string At = " at " + std::to_string(P);
    // A difference at P, both strings unterminated behind it.
    const char *A = Page1.Unterminated(Prefix + "K");
    const char *B = Page2.Unterminated(Prefix + "M");
    ExpectCopiesGive(Candidate, A, B, InForm('K' - 'M', Candidate.Form), "difference" + At);
    ExpectCopiesGive(Candidate, B, A, InForm('M' - 'K', Candidate.Form), "difference" + At);
    // One string ends at P, with nothing readable behind its terminator.
    A = Page1.AtEnd(Prefix, 0);
    B = Page2.Unterminated(Prefix + "K");
    ExpectCopiesGive(Candidate, A, B, InForm(-'K', Candidate.Form), "P1 ends" + At);
    ExpectCopiesGive(Candidate, B, A, InForm('K', Candidate.Form), "P2 ends" + At);
    // Equal strings, both ending at the page end.
    B = Page2.AtEnd(Prefix, 0);
    ExpectCopiesGive(Candidate, A, B, 0, "equal" + At);
    // Both at the start of their pages.
    A = Page1.AtStart(Prefix + "K");
    B = Page2.AtStart(Prefix + "M");
    ExpectCopiesGive(Candidate, A, B, InForm('K' - 'M', Candidate.Form), "page start" + At);
    ExpectCopiesGive(Candidate, B, A, InForm('M' - 'K', Candidate.Form), "page start" + At);
  }
}

// The same pointer gives 0 without a read: an inaccessible pointer, and nil
// for both, must not fault.
inline void CheckSamePointerReadsNothing(const TByteLoopCandidate &Candidate) {
  TGuardedPage Page;
  ExpectCopiesGive(Candidate, Page.Inaccessible(), Page.Inaccessible(), 0, "inaccessible pointer");
  ExpectCopiesGive(Candidate, nullptr, nullptr, 0, "nil for both");
}
