#pragma once
// Checks shared by the candidate unit tests: calls under the fault guard,
// tables of listed values run on all four copies of a candidate, and the
// positional checks (a difference at every position 0..16, prefixes, equal
// strings of lengths 0..17) with strings at the edge of a guarded page, so
// that a read past what the candidate may read faults.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "candidates/table/CandidateTable.h"
#include "platform/FaultGuard.h"
#include "tests/candidates/builtin/CandidateProperties.h"
#include "tests/support/GuardedPages.h"

// The four entries a..d of the candidate with this name.
inline const TCandidateEntry *CopiesOf(const std::string &Candidate) {
  for (int Index = 0; Index < EntryCount; Index += CopiesPerCandidate)
    if (Candidate + "_a" == CandidateTable[Index].Name) return &CandidateTable[Index];
  ADD_FAILURE() << "no candidate " << Candidate;
  return nullptr;
}

// One call; a fault inside the candidate throws EProcessorFault.
inline int GuardedCall(TStrCompFunction Routine, const char *P1, const char *P2) {
  volatile int Result = 0;
  RunGuarded([&] { Result = Routine(P1, P2); });
  return Result;
}

// Two strings, each followed by its terminator and one chosen byte.
struct TValueCase {
  std::string Text1;
  std::string Text2;
  int Expected;
  unsigned char After1 = 0;
  unsigned char After2 = 0;
};

inline std::string Terminated(const std::string &Text, unsigned char After) {
  return Text + '\0' + static_cast<char>(After);
}

inline void ExpectValues(const std::string &Candidate, const std::vector<TValueCase> &Cases) {
  const TCandidateEntry *Copies = CopiesOf(Candidate);
  ASSERT_NE(Copies, nullptr);
  for (const TValueCase &Case : Cases) {
    const std::string S1 = Terminated(Case.Text1, Case.After1);
    const std::string S2 = Terminated(Case.Text2, Case.After2);
    for (int Copy = 0; Copy < CopiesPerCandidate; ++Copy)
      EXPECT_EQ(GuardedCall(Copies[Copy].Routine, S1.data(), S2.data()), Case.Expected)
          << Copies[Copy].Name << " \"" << Case.Text1 << "\" against \"" << Case.Text2 << "\"";
  }
}

namespace CandidateChecks {

const std::string Base = "abcdefghijklmnopq";  // 17 characters
constexpr unsigned char HighByte = 0xF0;

inline int ByteAt(const std::string &Text, size_t Position) {
  return Position < Text.size() ? static_cast<unsigned char>(Text[Position]) : 0;
}

// The pair reader fetches position k + 1 with k when k is even.
inline size_t ReadAhead(TResultForm Form, size_t Position) {
  return Form == TResultForm::PairDifference && Position % 2 == 0 ? 1 : 0;
}

// The result when the first unequal bytes, at Position, are B1 of P1 and B2
// of P2, B1 > B2. NextDifference is P1's minus P2's byte at Position + 1,
// which the pair form adds in when Position is even.
inline int ExpectedFor(TResultForm Form, size_t Position, int B1, int B2, int NextDifference) {
  switch (Form) {
    case TResultForm::Difference: return B1 - B2;
    case TResultForm::ThreeWay: return 1;
    case TResultForm::PairDifference:
      return Position % 2 == 0 ? (B1 - B2) + 256 * NextDifference : 256 * (B1 - B2);
  }
  return 0;
}

}  // namespace CandidateChecks

// A difference at each position 0..16 (one changed byte, and one string a
// prefix of the other), both orders, and equal strings of lengths 0..17, on
// all four copies. The bytes readable behind each string are exactly those
// the candidate may read; one more read faults.
inline void ExpectPositionalResults(const std::string &Candidate, TResultForm Form) {
  using namespace CandidateChecks;
  const TCandidateEntry *Copies = CopiesOf(Candidate);
  ASSERT_NE(Copies, nullptr);
  TGuardedPage Page1, Page2;
  const std::string Full = Base + '\0';

  for (int Copy = 0; Copy < CopiesPerCandidate; ++Copy) {
    const TStrCompFunction Routine = Copies[Copy].Routine;
    SCOPED_TRACE(Copies[Copy].Name);
    for (size_t K = 0; K <= 16; ++K) {
      SCOPED_TRACE(testing::Message() << "position " << K);
      const size_t Readable = K + 1 + ReadAhead(Form, K);

      // One byte changed to a high byte: P1's letter sorts first.
      std::string Changed = Full;
      Changed[K] = static_cast<char>(HighByte);
      const char *Low = Page1.Unterminated(Full.substr(0, Readable));
      const char *High = Page2.Unterminated(Changed.substr(0, Readable));
      const int Expected = ExpectedFor(Form, K, HighByte, ByteAt(Base, K), 0);
      EXPECT_EQ(GuardedCall(Routine, High, Low), Expected);
      EXPECT_EQ(GuardedCall(Routine, Low, High), -Expected);

      // A prefix of length K against the whole: the prefix sorts first. The
      // byte behind the prefix's terminator is 0.
      const char *Prefix = Page1.AtEnd(Base.substr(0, K), ReadAhead(Form, K), '\0');
      const char *Whole = Page2.Unterminated(Full.substr(0, Readable));
      const int Longer = ExpectedFor(Form, K, ByteAt(Base, K), 0, ByteAt(Base, K + 1));
      EXPECT_EQ(GuardedCall(Routine, Whole, Prefix), Longer);
      EXPECT_EQ(GuardedCall(Routine, Prefix, Whole), -Longer);
    }
    for (size_t Length = 0; Length <= 17; ++Length) {
      SCOPED_TRACE(testing::Message() << "equal strings of length " << Length);
      const std::string Text = Base.substr(0, Length);
      const size_t Extra = ReadAhead(Form, Length);
      const char *S1 = Page1.AtEnd(Text, Extra, 'x');
      const char *S2 = Page2.AtEnd(Text, Extra, 'y');
      EXPECT_EQ(GuardedCall(Routine, S1, S2), 0);
      EXPECT_EQ(GuardedCall(Routine, S2, S1), 0);
      EXPECT_EQ(GuardedCall(Routine, S1, S1), 0);
    }
  }
}

// The same pointer, into an inaccessible page and nil, on all four copies:
// 0 without reading a byte.
inline void ExpectSamePointerAnsweredWithoutARead(const std::string &Candidate) {
  const TCandidateEntry *Copies = CopiesOf(Candidate);
  ASSERT_NE(Copies, nullptr);
  TGuardedPage Page;
  for (int Copy = 0; Copy < CopiesPerCandidate; ++Copy) {
    EXPECT_EQ(GuardedCall(Copies[Copy].Routine, Page.Inaccessible(), Page.Inaccessible()), 0) << Copies[Copy].Name;
    EXPECT_EQ(GuardedCall(Copies[Copy].Routine, nullptr, nullptr), 0) << Copies[Copy].Name;
  }
}
