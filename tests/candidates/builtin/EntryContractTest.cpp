// The contract, checked for every built entry: results and their form, the
// same pointer, and which bytes a call may read (guard pages catch the rest).
#include <gtest/gtest.h>

#include <string>

#include "platform/FaultGuard.h"
#include "base/contract/Sign.h"
#include "tests/candidates/builtin/CandidateProperties.h"
#include "tests/support/GuardedPages.h"

namespace {

int ExpectedDifference(const std::string &A, const std::string &B) {
  size_t I = 0;
  while (I < A.size() && I < B.size() && A[I] == B[I]) ++I;
  const int X = I < A.size() ? static_cast<unsigned char>(A[I]) : 0;
  const int Y = I < B.size() ? static_cast<unsigned char>(B[I]) : 0;
  return X - Y;
}


// Checks one result against the candidate's result form.
void ExpectResult(const TEntryUnderTest &E, const std::string &A, const std::string &B, int Result) {
  const int Expected = ExpectedDifference(A, B);
  switch (E.Properties->Form) {
    case TResultForm::Difference:
      EXPECT_EQ(Result, Expected) << E.Entry->Name << " \"" << A << "\" vs \"" << B << "\"";
      break;
    case TResultForm::ThreeWay:
      EXPECT_EQ(Result, Sign(Expected)) << E.Entry->Name << " \"" << A << "\" vs \"" << B << "\"";
      break;
    case TResultForm::PairDifference:
      // Its sign may be wrong (tested with the unit); equal strings give 0.
      if (Expected == 0) {
        EXPECT_EQ(Result, 0) << E.Entry->Name << " \"" << A << "\"";
      }
      break;
  }
}

int Call(const TEntryUnderTest &E, const char *P1, const char *P2) {
  int Result = 0;
  RunGuarded([&] { Result = E.Entry->Routine(P1, P2); });
  return Result;
}

// Two strings side by side in one buffer with a spare byte after each.
int CallOnCopies(const TEntryUnderTest &E, const std::string &A, const std::string &B) {
  std::string Buffer = A + '\0' + '\0' + B + '\0' + '\0';
  return Call(E, Buffer.data(), Buffer.data() + A.size() + 2);
}

const std::string Base17 = "ABCDEFGHIJKLMNOPQ";

}  // namespace

TEST(EntryContract, DifferenceAtEachPositionAndEqualStringsOfEachLength) {
  for (const TEntryUnderTest &E : AllEntries()) {
    for (size_t Length = 0; Length <= 17; ++Length) {
      const std::string S = Base17.substr(0, Length);
      ExpectResult(E, S, S, CallOnCopies(E, S, S));
    }
    for (size_t P = 0; P <= 16; ++P) {
      for (unsigned char Other : {static_cast<unsigned char>(Base17[P] + 1), static_cast<unsigned char>(200),
                                  static_cast<unsigned char>(0)}) {
        std::string A = Base17, B = Base17;
        if (Other == 0) B.resize(P); else B[P] = static_cast<char>(Other);
        ExpectResult(E, A, B, CallOnCopies(E, A, B));
        ExpectResult(E, B, A, CallOnCopies(E, B, A));
      }
    }
  }
}

TEST(EntryContract, UnsignedOrderAndEdgeValues) {
  const struct { std::string A, B; } Cases[] = {
      {"", ""},       {"a", ""},          {"", "a"},        {"abc", "abd"}, {"abd", "abc"},
      {"ab", "abc"},  {"abc", "ab"},      {"\x80", "\x7F"}, {"\xFF", "\x01"}, {"\x01", "\xFF"},
      {"A", "a"},     {"a\xC8x", "a\x41x"}};
  for (const TEntryUnderTest &E : AllEntries())
    for (const auto &Case : Cases) ExpectResult(E, Case.A, Case.B, CallOnCopies(E, Case.A, Case.B));
}

TEST(EntryContract, SamePointerGivesZero) {
  const std::string Long(300, 'q');
  for (const TEntryUnderTest &E : AllEntries())
    for (const std::string &S : {std::string(), std::string("x"), Long}) {
      std::string Buffer = S + '\0' + '\0';
      EXPECT_EQ(Call(E, Buffer.data(), Buffer.data()), 0) << E.Entry->Name << " length " << S.size();
    }
}

TEST(EntryContract, SamePointerAnsweredAtOnceReadsNothing) {
  TGuardedPage Page;
  for (const TEntryUnderTest &E : AllEntries()) {
    if (!E.Properties->SamePointerAtOnce) continue;
    EXPECT_EQ(Call(E, Page.Inaccessible(), Page.Inaccessible()), 0) << E.Entry->Name;
  }
}

TEST(EntryContract, OverlappingStringsCompareLikeSeparateOnes) {
  const std::string Text = "abcabcx";
  for (const TEntryUnderTest &E : AllEntries()) {
    std::string Buffer = Text + '\0' + '\0';
    ExpectResult(E, Text, Text.substr(2), Call(E, Buffer.data(), Buffer.data() + 2));
    ExpectResult(E, Text.substr(2), Text, Call(E, Buffer.data() + 2, Buffer.data()));
  }
}

// Read limits. Each string sits at the end of a readable page, cut so that
// only the bytes the candidate may read are readable: a read past them, or
// before a string placed at a page start, faults.
class ReadLimits : public ::testing::Test {
 protected:
  TGuardedPage Page1, Page2;

  // Readable bytes behind the stop position of each string for a candidate.
  static size_t Allowance(const TEntryUnderTest &E) {
    return E.Properties->ReadsPastStop == TReadsPastStop::OneBytePair ? 1 : 0;
  }

  // The first Readable bytes of Text (plus its terminator when they reach it)
  // placed so that the page ends right behind them; the bytes past the end
  // of the text are Fill.
  static const char *Place(const TGuardedPage &Page, const std::string &Text, size_t Readable) {
    if (Readable > Text.size()) return Page.AtEnd(Text, Readable - Text.size() - 1, 'Z');
    return Page.Unterminated(Text.substr(0, Readable));
  }

  // Calls E on A and B cut after their stop position; fails on a fault.
  void ExpectNoFault(const TEntryUnderTest &E, const std::string &A, const std::string &B) {
    size_t Stop = 0;
    while (Stop < A.size() && Stop < B.size() && A[Stop] == B[Stop]) ++Stop;
    const size_t Readable = Stop + 1 + Allowance(E);
    const char *P1 = Place(Page1, A, Readable);
    const char *P2 = E.Properties->ReadsPastStop == TReadsPastStop::WholeOfP2
                         ? Page2.AtEnd(B, 0)
                         : Place(Page2, B, Readable);
    try {
      ExpectResult(E, A, B, Call(E, P1, P2));
    } catch (const EProcessorFault &Fault) {
      ADD_FAILURE() << E.Entry->Name << " read outside \"" << A << "\" / \"" << B << "\": " << Fault.what();
    }
  }
};

TEST_F(ReadLimits, NothingPastTheStopPosition) {
  const std::string Long(64, 'm');
  for (const TEntryUnderTest &E : AllEntries())
    for (size_t Length = 0; Length <= 64; ++Length) {
      const std::string S = Long.substr(0, Length);
      ExpectNoFault(E, S, S);                       // equal: stop at the terminators
      ExpectNoFault(E, S, S + "n");                 // P1 a prefix of P2
      ExpectNoFault(E, S + "n", S);                 // P2 a prefix of P1
      ExpectNoFault(E, S + "a" + Long, S + "b" + Long);  // differ at Length
    }
}

TEST_F(ReadLimits, NothingBeforeEitherString) {
  const std::string Long(64, 'w');
  for (const TEntryUnderTest &E : AllEntries())
    for (size_t Length = 0; Length <= 64; Length += 1) {
      const std::string A = Long.substr(0, Length), B = A + "v";
      for (int Order = 0; Order < 2; ++Order) {
        const std::string &X = Order ? B : A, &Y = Order ? A : B;
        const char *P1 = Page1.AtStart(X);
        const char *P2 = Page2.AtStart(Y);
        try {
          ExpectResult(E, X, Y, Call(E, P1, P2));
        } catch (const EProcessorFault &Fault) {
          ADD_FAILURE() << E.Entry->Name << " read before a string of length " << X.size() << ": "
                        << Fault.what();
        }
      }
    }
}
